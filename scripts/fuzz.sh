#!/usr/bin/env bash
# Builds the libFuzzer binaries (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build/fuzz) and fuzzes every target of fuzz/ for the same time, several at once, each
# over its seed corpus, under a memory limit. Prints a table of each target's executions
# and findings; exits non-zero when any target found something.
#
#   scripts/fuzz.sh [-t seconds] [-j parallel] [-r rss_mb] [-m malloc_mb] [target...]
#
# New inputs go to build/fuzz/corpus/<target>/ (fuzz/corpus/ is only read); findings to
# build/fuzz/findings/<target>/, logs to build/fuzz/logs/<target>.log. A finding is
# mended and then kept as a corpus file in fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
parallel=4
rss_mb=2048
malloc_mb=1024
while getopts "t:j:r:m:h" opt; do
    case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    r) rss_mb=$OPTARG ;;
    m) malloc_mb=$OPTARG ;;
    *)
        sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))

tree=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKILN_FUZZ=ON \
    -DKILN_BENCH=OFF >/dev/null
cmake --build "$tree" --target fuzz_targets

# Every fuzz/<name>.cpp is a target (replay_main.cpp is the replay driver).
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/*.cpp; do
        n=$(basename "$f" .cpp)
        [ "$n" = replay_main ] || targets+=("$n")
    done
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
    local n=$1
    local work=$tree/corpus/$n findings=$tree/findings/$n log=$tree/logs/$n.log
    local seeds=()
    [ -d "fuzz/corpus/$n" ] && seeds=("fuzz/corpus/$n")
    mkdir -p "$work" "$findings" "$tree/logs"
    "$tree/fuzz/fuzz_$n" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" \
        -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" >"$log" 2>&1 ||
        true
}

running=0
for n in "${targets[@]}"; do
    if [ ! -x "$tree/fuzz/fuzz_$n" ]; then
        echo "no fuzz binary for $n" >&2
        exit 2
    fi
    rm -rf "$tree/findings/$n"
    run_one "$n" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-16s %8s %14s %10s %8s %9s\n' target seconds executions "exec/s" corpus findings
for n in "${targets[@]}"; do
    log=$tree/logs/$n.log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    took=$(sed -n 's/.*Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    corpus=$(find "$tree/corpus/$n" -type f | wc -l)
    found=$(find "$tree/findings/$n" -type f | wc -l)
    # A run that ended without its final statistics stopped on a finding.
    if [ -z "$execs" ]; then
        execs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
        [ "$found" -gt 0 ] || found=1
    fi
    [ "$found" -eq 0 ] || status=1
    printf '%-16s %8s %14s %10s %8s %9s\n' "$n" "${took:--}" "${execs:-0}" "${rate:--}" "$corpus" "$found"
done
[ "$status" -eq 0 ] || echo "findings: $tree/findings/<target>/, logs: $tree/logs/<target>.log"
exit "$status"
