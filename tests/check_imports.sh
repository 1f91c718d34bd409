#!/usr/bin/env bash
# Checks the program's PE headers: a 32-bit (PE32, i386) executable for the
# Windows GUI subsystem that imports from the system's own DLLs only, and
# exports its four procedures by name.  Usage: check_imports.sh EXE
set -uo pipefail
exe=${1:?usage: check_imports.sh EXE}
[ -f "$exe" ] || { echo "no such file: $exe"; exit 1; }

objdump=i686-w64-mingw32-objdump
command -v "$objdump" >/dev/null || objdump=objdump
dump=$("$objdump" -p "$exe") || { echo "objdump cannot read $exe"; exit 1; }

fail=0
bad() { echo "FAIL: $*"; fail=1; }

format=$(sed -n 's/.*file format \(.*\)$/\1/p' <<<"$dump" | head -n1)
echo "format: $format"
[ "$format" = "pei-i386" ] || bad "not a PE32 i386 image (format $format)"

subsystem=$(awk '$1 == "Subsystem" {print $2, $3, $4}' <<<"$dump")
echo "subsystem: $subsystem"
case "$subsystem" in
    00000002*) ;;
    *) bad "subsystem is not Windows GUI (2)" ;;
esac

allowed=" kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll msvcrt.dll "
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
echo "imports:"
[ -n "$dlls" ] || bad "no import table found"
while read -r dll; do
    [ -n "$dll" ] || continue
    lower=$(tr 'A-Z' 'a-z' <<<"$dll")
    if [[ "$allowed" == *" $lower "* ]]; then
        echo "  $dll"
    else
        echo "  $dll   <- not a system DLL"
        bad "imports $dll"
    fi
done <<<"$dlls"

# The names of the export table: the rows after "[Ordinal/Name Pointer] Table".
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
               on && /^[[:space:]]*\[/ {print $NF; next}
               on {exit}' <<<"$dump")
echo "exports:"
sed 's/^/  /' <<<"$exports"
for name in WndProc IconWndProc BtnDialogProc AbtDlgProc; do
    grep -qx "$name" <<<"$exports" || bad "$name is not exported by name"
done

[ "$fail" = 0 ] && echo "OK"
exit "$fail"
