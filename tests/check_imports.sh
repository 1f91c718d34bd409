#!/usr/bin/env bash
# Checks the program's PE headers: a 32-bit (PE32, i386) executable for the
# Windows GUI subsystem, version 6.0 (Windows Vista, the oldest system the
# program starts on: older loaders refuse a higher subsystem version), with
# its manifest among the resources; it imports from the system's own DLLs
# only, the shell not among them, and none of their functions that came
# after Windows Vista (those are looked up at run time where the system has
# them), and it exports its four procedures by name.  Usage: check_imports.sh EXE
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

for field in MajorSubsystemVersion:6 MinorSubsystemVersion:0 MajorOSystemVersion:6 MinorOSystemVersion:0; do
    name=${field%%:*} want=${field##*:}
    got=$(awk -v f="$name" '$1 == f {print $2}' <<<"$dump")
    echo "$name: $got"
    [ "$got" = "$want" ] || bad "$name is $got, not $want (Windows Vista)"
done

# A manifest resource: resource type 24 (RT_MANIFEST), id 1, read from the
# image's resource directory.
if command -v python3 >/dev/null; then
    manifest=$(python3 "$(dirname "$0")/read_manifest.py" "$exe" 2>&1)
    if [ $? = 0 ]; then
        echo "manifest: $(wc -c <<<"$manifest") bytes"
        for want in 'level="asInvoker"' '{e2011457-1546-43c5-a5fe-008deee3d3f0}' \
                    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '<dpiAwareness'; do
            grep -qF -- "$want" <<<"$manifest" || bad "the manifest lacks $want"
        done
        # Common controls 6 only in the second manifest, which the tooltips,
        # the dialogs and the boxes activate: the start uses the system's classes.
        grep -qF -- 'Microsoft.Windows.Common-Controls' <<<"$manifest" && bad "the manifest names common controls 6"
        second=$(python3 "$(dirname "$0")/read_manifest.py" "$exe" 2 2>&1) || bad "no second manifest: $second"
        grep -qF -- 'Microsoft.Windows.Common-Controls' <<<"$second" || bad "the second manifest lacks common controls 6"
    else
        bad "no manifest resource: $manifest"
    fi
fi

# The shell (shell32) is loaded at its first use, not at the start, whose
# loading of it cost a start 1.5 ms before the program's first line ran.
allowed=" kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll "
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
echo "imports:"
[ -n "$dlls" ] || bad "no import table found"
while read -r dll; do
    [ -n "$dll" ] || continue
    lower=$(tr 'A-Z' 'a-z' <<<"$dll")
    if [[ "$allowed" == *" $lower "* ]]; then
        echo "  $dll"
    else
        echo "  $dll   <- not a system DLL the start may load"
        bad "imports $dll"
    fi
done <<<"$dlls"

# Functions of those DLLs that came after Windows Vista, with the system that
# brought each (the "Minimum supported client" of its page in Microsoft's
# documentation, learn.microsoft.com/en-us/windows/win32/api/).  Imported
# statically, any of them keeps the program from starting on the older
# systems; the program looks them up with GetProcAddress instead.
newer="
SetThreadDpiAwarenessContext:10-1607 GetThreadDpiAwarenessContext:10-1607 GetWindowDpiAwarenessContext:10-1607
GetAwarenessFromDpiAwarenessContext:10-1607 AreDpiAwarenessContextsEqual:10-1607 IsValidDpiAwarenessContext:10-1607
SetProcessDpiAwarenessContext:10-1703 GetDpiForWindow:10-1607 GetDpiForSystem:10-1607 GetSystemMetricsForDpi:10-1607
AdjustWindowRectExForDpi:10-1607 SystemParametersInfoForDpi:10-1607 EnableNonClientDpiScaling:10-1607
GetDpiFromDpiAwarenessContext:10-1803 SetThreadDpiHostingBehavior:10-1803 GetDpiForMonitor:8.1
LogicalToPhysicalPointForPerMonitorDPI:8.1 PhysicalToLogicalPointForPerMonitorDPI:8.1
ChangeWindowMessageFilterEx:7 CalculatePopupWindowPosition:7 SetWindowDisplayAffinity:7 GetWindowDisplayAffinity:7
QueryDisplayConfig:7 GetDisplayConfigBufferSizes:7 SetDisplayConfig:7 DisplayConfigGetDeviceInfo:7
RegisterTouchWindow:7 IsTouchWindow:7 IsImmersiveProcess:8 GetPointerInfo:8 EnableMouseInPointer:8
GetCurrentInputMessageSource:8 IsWindowArranged:10
GetSystemTimePreciseAsFileTime:8 CreateFile2:8 CopyFile2:8 SetDefaultDllDirectories:8 AddDllDirectory:8
RemoveDllDirectory:8 GetCurrentPackageFullName:8 GetCurrentPackageId:8 GetOverlappedResultEx:8
SetProcessMitigationPolicy:8 GetProcessMitigationPolicy:8 GetFirmwareType:8 SetThreadDescription:10-1607
GetThreadDescription:10-1607 PowerCreateRequest:7 PowerSetRequest:7 PowerClearRequest:7
GetActiveProcessorCount:7 GetLogicalProcessorInformationEx:7 QueryUnbiasedInterruptTime:7 CreateRemoteThreadEx:7
TryAcquireSRWLockExclusive:7 TryAcquireSRWLockShared:7 K32EnumProcesses:7 K32GetModuleFileNameExA:7
SetCurrentProcessExplicitAppUserModelID:7 GetCurrentProcessExplicitAppUserModelID:7 SHGetPropertyStoreForWindow:7
Shell_NotifyIconGetRect:7 CoGetApartmentType:7
"
functions=$(awk '/DLL Name:/ {on = 1; next}
                 on && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print $3}' <<<"$dump")
[ -n "$functions" ] || bad "no imported functions found"
late=0
for entry in $newer; do
    name=${entry%%:*}
    if grep -qx "$name" <<<"$functions"; then
        bad "imports $name (Windows ${entry##*:}) statically"
        late=1
    fi
done
[ "$late" = 1 ] || echo "functions imported: $(wc -l <<<"$functions"), none newer than Windows Vista"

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
