#!/bin/sh
# Runs one fuzz target of a fuzz build for a number of seconds:
#   run_fuzzer.sh BUILD_DIR TARGET SECONDS [--fresh]
# The corpus grows in BUILD_DIR/fuzz-corpus/TARGET from the target's generated seeds and
# its past findings; with --fresh it starts from those alone in a scratch folder, so that
# the run takes its seconds however large the kept corpus has grown (libFuzzer first runs
# every input it is given). A new finding is saved in BUILD_DIR/fuzz-findings/TARGET/ and
# fails the run. The last line says how many inputs ran and how fast.
set -eu
build=$1
target=$2
seconds=$3
here=$(cd "$(dirname "$0")" && pwd)

fuzzer=$build/tests/fuzz/orv_fuzz_$target
driver=$build/tests/fuzz/orv_fuzz_${target}_driver
corpus=$build/fuzz-corpus/$target
if [ "${4:-}" = "--fresh" ]; then
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
fi
seeds=$build/fuzz-seeds/$target
findings=$build/fuzz-findings/$target
regressions=$here/regressions/$target
log=$build/fuzz-logs/$target.log
mkdir -p "$corpus" "$findings" "$(dirname "$log")"

case $target in
    chunk) max_len=40000 ;;
    preset_file) max_len=8000 ;;
    value_text) max_len=128 ;;
    factory_cell) max_len=4096 ;;
    *) max_len=8192 ;;
esac

"$driver" --write-seeds "$seeds" >/dev/null
dirs="$corpus $seeds"
[ -d "$regressions" ] && dirs="$dirs $regressions"

# libFuzzer's link puts the C++ library ahead of the shared sanitizer runtime, which must
# come first; preloading it restores the order.
runtime=$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)

# The entropic schedule counts every feature of every run, which here costs as much as the
# run itself; the plain schedule gives about twice the executions.
status=0
# shellcheck disable=SC2086
LD_PRELOAD=$runtime ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$fuzzer" -max_total_time="$seconds" -max_len=$max_len -len_control=0 -entropic=0 -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" $dirs >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
size=$(find "$corpus" -type f | wc -l)
if [ "$status" -ne 0 ]; then
    tail -60 "$log"
    echo "fuzz $target: FINDING after ${runs:-?} runs; input saved in $findings/"
    exit 1
fi
echo "fuzz $target: ${runs:-0} runs in $seconds s, ${rate:-0} exec/s, corpus $size inputs"
