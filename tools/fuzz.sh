#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/fuzz_*.cpp) with clang into
# build/fuzz and runs them side by side, each for the given number of seconds
# (FUZZ_SECONDS, default 60), from the seed corpus in tests/fuzz/corpus/<target>.
# New inputs collect in build/fuzz/corpus/<target>; the seeds are only read.
# A crash, a sanitizer finding or a failed property stops that target; its
# input is left in build/fuzz/artifacts/<target>/ and the script fails.
#
#   tools/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECS=${1:-${FUZZ_SECONDS:-60}}
[ $# -gt 0 ] && shift
BUILD=build/fuzz

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DZV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
fi
mkdir -p "$BUILD"
if ! cmake --build "$BUILD" -j "$(nproc)" >"$BUILD/build.log" 2>&1; then
    cat "$BUILD/build.log"
    exit 1
fi

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for src in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

declare -A pids
for t in "${targets[@]}"; do
    mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t"
    opts=(-max_total_time="$SECS" -timeout=25 -print_final_stats=1
          -artifact_prefix="$BUILD/artifacts/$t/")
    # The store reads whole files: let them grow to 4 KB.
    case $t in
        fuzz_store) opts+=(-max_len=4096) ;;
    esac
    "$BUILD/$t" "${opts[@]}" "$BUILD/corpus/$t" "tests/fuzz/corpus/$t" >"$BUILD/$t.log" 2>&1 &
    pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
    rc=0
    wait "${pids[$t]}" || rc=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/$t.log" | tail -n 1)
    if [ "$rc" = 0 ]; then
        printf 'fuzz: %-14s %10s executions, %ss, no finding\n' "$t" "${execs:-?}" "$SECS"
    else
        failed=1
        printf 'fuzz: %-14s FAILED (exit %s) after %s executions; log %s\n' \
            "$t" "$rc" "${execs:-?}" "$BUILD/$t.log"
        grep -E 'ERROR|runtime error|property failed|Test unit written' "$BUILD/$t.log" | head -n 10 || true
    fi
done
exit $failed
