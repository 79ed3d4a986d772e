#!/usr/bin/env bash
# Lighthouse's four scores of the web page (performance, accessibility, best practices, SEO),
# for a desktop and for a mobile visit, with Debian's Chromium headless, the site served from
# 127.0.0.1 with its Brotli copies as a server set up as the README shows sends them.
#   bash bench/lighthouse.sh     (WEB_BUILD_DIR=... for the site's build, build-web/ by default)
# Lighthouse (npm, version pinned below) is installed once into the cache folder the static Qts
# use (TARVELIO_CACHE, else /var/cache/tarvelio as root, else ~/.cache/tarvelio); it needs node
# and npm (Debian 12: apt-get install nodejs npm) and the npm registry the first time. The
# reports go to $WEB_BUILD_DIR/lighthouse/ (JSON), and every audit below its full mark is listed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
version=12.8.2
# shellcheck source=scripts/cache.sh
. "$root/scripts/cache.sh"
for tool in node npm; do
    command -v "$tool" >/dev/null || {
        echo "lighthouse.sh: $tool is missing (Debian 12: apt-get install nodejs npm)" >&2
        exit 1
    }
done
lighthouse=$cache/lighthouse-$version/node_modules/.bin/lighthouse
if [ ! -x "$lighthouse" ]; then
    mkdir -p "$cache/lighthouse-$version"
    npm install --prefix "$cache/lighthouse-$version" --no-audit --no-fund \
        "lighthouse@$version" >/dev/null
fi
[ -f "$build/site/index.html" ] || BUILD_DIR=$build bash "$root/scripts/web.sh" >/dev/null

port=$(/usr/bin/python3 -c \
    'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
/usr/bin/python3 "$root/bench/web.py" --serve "$build/site" --port "$port" --log "$log" \
    --encoding br &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

out=$build/lighthouse
mkdir -p "$out"
echo "Lighthouse $version, $(chromium --version 2>/dev/null | head -n1), load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for form in desktop mobile; do
    preset=()
    [ "$form" = desktop ] && preset=(--preset=desktop)
    CHROME_PATH=/usr/bin/chromium "$lighthouse" "http://127.0.0.1:$port/index.html" \
        "${preset[@]}" --quiet --output=json --output-path="$out/$form.json" \
        --chrome-flags="--headless --no-sandbox --disable-gpu --disable-dev-shm-usage"
    /usr/bin/python3 - "$out/$form.json" "$form" <<'EOF'
import json
import sys

report = json.load(open(sys.argv[1], encoding="utf-8"))
scores = {c["title"]: round(100 * c["score"]) for c in report["categories"].values()}
print(f"{sys.argv[2]:8} " + ", ".join(f"{name} {score}" for name, score in scores.items()))
for category in report["categories"].values():
    for ref in category["auditRefs"]:
        audit = report["audits"][ref["id"]]
        if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
            value = audit.get("displayValue", "")
            print(f"         {category['title']}: {audit['title']} ({audit['score']}) {value}")
EOF
done
