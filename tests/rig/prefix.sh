#!/usr/bin/env bash
# Prints the path of a fresh Wine prefix for one test, copied from a template
# that is made once (wineboot, 15 to 35 s) and kept under build/.
# Usage: prefix.sh DEST   (DEST must not exist)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
template=${ZV_PREFIX_TEMPLATE:-$top/build/wineprefix}
dest=$1

export WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

mkdir -p "$(dirname "$template")"
(
    flock 9
    if [ ! -f "$template/.ready" ]; then
        rm -rf "$template"
        WINEPREFIX="$template" wineboot -i >/dev/null 2>&1 || true
        WINEPREFIX="$template" wineserver -w || true
        # No window manager on the test displays: Wine draws the frames itself;
        # a crash ends the process instead of opening a debugger window.
        cat > "$template/zv.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
        WINEPREFIX="$template" wine regedit /S "Z:${template//\//\\}\\zv.reg" >/dev/null 2>&1 || true
        WINEPREFIX="$template" wineserver -w || true
        touch "$template/.ready"
    fi
) 9>"$template.lock"

# Hard links for everything read-only, real copies of the registry files,
# which Wine rewrites.
cp -al "$template" "$dest"
for f in "$template"/*.reg; do
    cp --remove-destination "$f" "$dest/$(basename "$f")"
done
# Files that Wine rewrites in place (WriteProfileString on win.ini truncates
# the file it opened) get real copies too, or a test would change the
# template through the hard link.
find "$dest/drive_c" -type f -iname '*.ini' -exec sh -c \
    'for f; do cp "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
cp "$template/.update-timestamp" "$dest/.update-timestamp.copy" 2>/dev/null &&
    mv -f "$dest/.update-timestamp.copy" "$dest/.update-timestamp"
rm -f "$dest/.ready"
echo "$dest"
