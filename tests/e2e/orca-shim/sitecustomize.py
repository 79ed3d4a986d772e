# Run at the start of the Orca the journeys start (PYTHONPATH): its debug file, named by
# TARVELIO_ORCA_LOG, is written line by line, so that the journey reads what Orca has said so
# far while it runs.
import builtins
import os

_open = builtins.open
_log = os.environ.get("TARVELIO_ORCA_LOG")


def _open_lines(file, mode="r", *args, **kwargs):
    if _log and file == _log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_lines
