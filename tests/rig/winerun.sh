#!/usr/bin/env bash
# Runs one Windows test program under Wine on a private Xvfb with a private
# prefix, in the Japanese locale unless ZV_LOCALE says otherwise, and ends only
# what it started.  Usage: winerun.sh PROGRAM.exe [ARGS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/zvtest.XXXXXX)
xpid=""
cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1 || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: Xvfb picks one and tells us through -displayfd.
Xvfb -displayfd 1 -screen 0 ${ZV_SCREEN:-1024x768x24} -nolisten tcp >"$work/display" 2>/dev/null &
xpid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

export WINEPREFIX
WINEPREFIX=$("$here/prefix.sh" "$work/prefix")
export WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=${ZV_LOCALE:-ja_JP.UTF-8}

# A scaled display (ZV_LOGPIXELS=144: 150 %), set before the program starts.
if [ -n "${ZV_LOGPIXELS:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ZV_LOGPIXELS" /f >/dev/null 2>&1
    wineserver -w
fi

wine "$@"
rc=$?
exit $rc
