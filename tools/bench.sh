#!/usr/bin/env bash
# Runs every benchmark (make bench): each prints its figures against a
# baseline measured in the same run; last, the shipped program's size.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Every benchmark runs on the same four cores (the machine's last four), its
# X server and Wine's server with it, so that a figure and its baseline meet
# the same cores and the rest of the machine's work less often. A machine
# with fewer cores runs unpinned.
pin=()
cores=$(nproc)
if [ "$cores" -ge 4 ] && command -v taskset >/dev/null; then
    pin=(taskset -c "$((cores - 4))-$((cores - 1))")
fi
for b in "$top"/build/cross/bench/bench_*.exe; do
    [ -e "$b" ] || continue
    echo "== $(basename "$b" .exe)"
    # Each runs in a folder of its own, so its settings file is its own; the
    # start-up benchmark finds the program and its baseline beside it, the
    # switch benchmark the program that owns the windows it moves.
    dir=$(mktemp -d /tmp/zvbench.XXXXXX)
    cp "$b" "$top/build/cross/bench/bare_window.exe" "$top/build/cross/bench/window_owner.exe" \
        "$top/dist/zelvanta.exe" "$dir/"
    "${pin[@]}" "$top/tests/rig/winerun.sh" "$dir/$(basename "$b")" || echo "(failed: $?)"
    rm -rf "$dir"
done
echo "== exe size (at most 300 KB)"
"$top/tests/check_size.sh" "$top/dist/zelvanta.exe" | sed -n 1p
