#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzzer for a bounded time: first over every seed (the regression
# cases among them), then on its own. What it learns goes to WORK/corpus, a
# crashing input to WORK/crash-*; the seeds are only read.
# Usage: run.sh FUZZER SEEDS WORK SECONDS [libFuzzer options...]
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# What system libraries keep on purpose; `make` passes the same file.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$(readlink -f "$0")")/../tests/lsan.supp:print_suppressions=0}
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds" >"$work/log" 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
    grep -E '^(#[0-9]+\s+DONE|stat::)' "$work/log" || tail -n 5 "$work/log"
    exit 0
fi
# The report, and the input that caused it (add it to the seeds once fixed).
grep -m1 -A60 -E 'ERROR:|runtime error|broken:|Test unit written' "$work/log" || tail -n 60 "$work/log"
echo "fuzz: $(basename "$fuzzer") failed ($status); full log in $work/log" >&2
find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) >&2
exit "$status"
