#!/usr/bin/env bash
# Builds the libFuzzer binaries (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build/fuzz) and fuzzes every target of fuzz/, several at once, each over its seed corpus
# under a memory limit. Prints a table of each target's executions and findings; exits
# non-zero when any target found something.
#
#   scripts/fuzz.sh [-t seconds] [-n runs] [-j processes] [-p target=count]...
#                   [-r rss_mb] [-m malloc_mb] [-b tree] [target...]
#
#   -t  longest time of one target (600 s)     -n  stop a target after this many executions
#   -j  fuzzing processes at once (4)          -p  fuzz a slow target with several processes
#   -r  resident memory limit (2048 MB)        -m  largest single allocation (1024 MB)
#   -b  build tree (build/fuzz)
# Targets run in the order given (all of fuzz/ by default), so put slow ones first.
#
# New inputs go to <tree>/corpus/<target>/ (fuzz/corpus/ is only read), findings to
# <tree>/findings/<target>/, logs to <tree>/logs/. A finding is mended and then kept as a
# corpus file in fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
runs=-1
parallel=4
rss_mb=2048
malloc_mb=1024
tree=build/fuzz
declare -A processes=()
while getopts "t:n:j:p:r:m:b:h" opt; do
    case $opt in
    t) seconds=$OPTARG ;;
    n) runs=$OPTARG ;;
    j) parallel=$OPTARG ;;
    p) processes[${OPTARG%%=*}]=${OPTARG#*=} ;;
    r) rss_mb=$OPTARG ;;
    m) malloc_mb=$OPTARG ;;
    b) tree=$OPTARG ;;
    *)
        sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))

# Configured as scripts/check.sh configures build/fuzz, so the two share the tree.
CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKILN_FUZZ=ON \
    -DKILN_BENCH=OFF -DKILN_WERROR=ON >/dev/null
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

# One fuzzing process; the processes of one target share its corpus folder and pick up
# each other's new inputs.
run_one() {
    local n=$1 k=$2 share=$3
    local work=$tree/corpus/$n findings=$tree/findings/$n
    local seeds=()
    [ -d "fuzz/corpus/$n" ] && seeds=("fuzz/corpus/$n")
    "$tree/fuzz/fuzz_$n" -max_total_time="$seconds" -runs="$share" -rss_limit_mb="$rss_mb" \
        -malloc_limit_mb="$malloc_mb" -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "${seeds[@]}" >"$tree/logs/$n.$k.log" 2>&1 || true
}

running=0
rm -rf "$tree/logs"
mkdir -p "$tree/logs"
for n in "${targets[@]}"; do
    if [ ! -x "$tree/fuzz/fuzz_$n" ]; then
        echo "no fuzz binary for $n" >&2
        exit 2
    fi
    rm -rf "$tree/findings/$n"
    mkdir -p "$tree/corpus/$n" "$tree/findings/$n"
    count=${processes[$n]:-1}
    share=$runs
    [ "$runs" -lt 0 ] || share=$(((runs + count - 1) / count))
    for ((k = 1; k <= count; ++k)); do
        run_one "$n" "$k" "$share" &
        running=$((running + 1))
        if [ "$running" -ge "$parallel" ]; then
            wait -n || true
            running=$((running - 1))
        fi
    done
done
wait

# The sum of a statistic over a target's processes.
stat_sum() {
    cat "$tree/logs/$1".*.log | sed -n "s/^stat::$2: *//p" | awk '{ s += $1 } END { print s + 0 }'
}

status=0
printf '%-16s %9s %9s %14s %10s %8s %9s\n' target processes seconds executions "exec/s" corpus findings
for n in "${targets[@]}"; do
    execs=$(stat_sum "$n" number_of_executed_units)
    rate=$(stat_sum "$n" average_exec_per_sec)
    took=$(cat "$tree/logs/$n".*.log | sed -n 's/.*Done [0-9]* runs in \([0-9]*\) second.*/\1/p' | sort -n | tail -1)
    finished=$(cat "$tree/logs/$n".*.log | grep -c '^stat::number_of_executed_units' || true)
    corpus=$(find "$tree/corpus/$n" -type f | wc -l)
    found=$(find "$tree/findings/$n" -type f | wc -l)
    # A process that ended without its final statistics stopped on a finding.
    [ "$finished" -eq "${processes[$n]:-1}" ] || [ "$found" -gt 0 ] || found=1
    [ "$found" -eq 0 ] || status=1
    printf '%-16s %9s %9s %14s %10s %8s %9s\n' "$n" "${processes[$n]:-1}" "${took:--}" "$execs" "$rate" \
        "$corpus" "$found"
done
[ "$status" -eq 0 ] || echo "findings: $tree/findings/<target>/, logs: $tree/logs/<target>.<process>.log"
exit "$status"
