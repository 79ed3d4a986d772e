# shellcheck shell=bash
# Sourced: sets cache, the folder outside the repository that keeps what is built or fetched
# once for every later run (the static Qts, their source, the test tools): TARVELIO_CACHE, else
# /var/cache/tarvelio as root, else the user's cache folder.
if [ -n "${TARVELIO_CACHE:-}" ]; then
    cache=$TARVELIO_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache=/var/cache/tarvelio
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvelio
fi
