#!/usr/bin/env bash
# make run: starts dist/zelvanta.exe under Wine in the Japanese locale.
#   With a reachable display ($DISPLAY): runs it there, attached to this
#   terminal, with the prefix build/run-prefix (made on first use).  Its
#   settings file is dist/zelvanta.ini.
#   Without one: starts a private Xvfb and prefix, runs a copy of the program
#   in a temporary folder until its window is up, writes a screenshot of the
#   window to build/screenshot.png, prints that path and ends everything it
#   started.
# Arguments are passed to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=$top/dist/zelvanta.exe
[ -f "$exe" ] || { echo "run.sh: $exe is not built (make)" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    prefix=$top/build/run-prefix
    [ -d "$prefix" ] || "$top/tests/rig/prefix.sh" "$prefix" >/dev/null
    export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LC_ALL=ja_JP.UTF-8
    cd "$top/dist"
    exec wine zelvanta.exe "$@"
fi

out=$top/build/screenshot.png
ZV_TOP=$top ZV_EXE=$exe exec python3 - "$out" "$@" <<'PY'
import os
import sys

sys.path.insert(0, os.path.join(os.environ["ZV_TOP"], "tests", "rig"))
import rig

out, args = sys.argv[1], sys.argv[2:]
with rig.Session() as s:
    s.start(args)
    w = s.main_window(timeout=60)
    # Wait for the window to be painted: its title strip is no longer the
    # black of the empty screen.
    try:
        rig.wait_for(lambda: s.pixel(w.right - 8, w.top + 4) != (0, 0, 0),
                     timeout=20, what="the window painted")
    except rig.Timeout:
        pass
    sw, sh = s.screen_size
    m = 12
    crop = (max(0, w.left - m), max(0, w.top - m), min(sw, w.right + m), min(sh, w.bottom + m))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    s.screenshot(out, crop=crop)
print(out)
PY
