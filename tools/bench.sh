#!/usr/bin/env bash
# Runs every benchmark (make bench): each prints its figures against a
# baseline measured in the same run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
for b in "$top"/build/cross/bench/bench_*.exe; do
    [ -e "$b" ] || continue
    echo "== $(basename "$b" .exe)"
    # Each runs in a folder of its own, so its settings file is its own; the
    # start-up benchmark finds the program and its baseline beside it.
    dir=$(mktemp -d /tmp/zvbench.XXXXXX)
    cp "$b" "$top/build/cross/bench/bare_window.exe" "$top/dist/zelvanta.exe" "$dir/"
    "$top/tests/rig/winerun.sh" "$dir/$(basename "$b")" || echo "(failed: $?)"
    rm -rf "$dir"
done
