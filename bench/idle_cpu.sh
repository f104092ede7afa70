#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU the demo uses while it sits on screen (its 100 ms counter running, no
# input), under a private Xvfb, as a share of one core.
# Usage: bench/idle_cpu.sh [PATH_TO_quorvastel-demo] [SECONDS]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/e2e/lib.sh"
e2e_init
DEMO=${1:-$here/../build/tools/demo/quorvastel-demo}
SECONDS_TO_MEASURE=${2:-10}

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || fail "process $1 is gone"
    stat=${stat##*) }  # fields from the state on; utime and stime are the 12th and 13th
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

start_xvfb
start_app "$DEMO"
wait_for_window "Quorvastel demo"
sleep 1  # past start-up: fonts, first paint

hz=$(getconf CLK_TCK)
t0=$(cpu_ticks "$APP_PID")
n0=$(date +%s%N)
sleep "$SECONDS_TO_MEASURE"
t1=$(cpu_ticks "$APP_PID")
n1=$(date +%s%N)
app_running || fail "the demo ended during the measurement"

cpu_ms=$(((t1 - t0) * 1000 / hz))
wall_ms=$(((n1 - n0) / 1000000))
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$APP_PID/status")
awk -v c="$cpu_ms" -v w="$wall_ms" -v r="$rss_kb" 'BEGIN {
    printf "demo idle: %.2f %% of one core (%d ms CPU in %d ms), resident %.1f MiB\n", 100 * c / w, c, w, r / 1024 }'

key Escape
wait_for_exit 10
exit 0
