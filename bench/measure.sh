#!/usr/bin/env bash
# Whole-program figures of the real game under a private Xvfb (1024x768x24):
# start to splash window mapped, start to game window mapped and to its first
# frame, peak resident memory, CPU over idle seconds with the game window up
# and CPU while a game's clock runs. Prints each run and the median.
#
# Usage: bench/measure.sh [RUNS (5)] [SECONDS (10)]
#   QV_GAME=path/to/quorvastel-sudoku overrides the program (default
#   build-release/bin/quorvastel-sudoku, built with `make release` if missing).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
RUNS=${1:-5}
SPAN=${2:-10}
GAME=${QV_GAME:-$root/build-release/bin/quorvastel-sudoku}

SPLASH_SIZE="522x499"
GAME_SIZE="1024x768"
# In game-window coordinates.
NEW_GAME_X=850 NEW_GAME_Y=125
OK_X=$((32 + 576 + 38)) OK_Y=$((16 + 616 + 16))
CLOCK_AREA="150x30+830+162"  # right of "Time:", plain until a game runs
FRAME_AREA="48x48+50+30"     # the top-left cells of the board

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "measure: '$tool' is not installed (make deps)" >&2; exit 1; }
done
if [ ! -x "$GAME" ]; then
    [ -z "${QV_GAME:-}" ] || { echo "measure: no program at $GAME" >&2; exit 1; }
    echo "measure: building the release program (make release)" >&2
    make -C "$root" release >&2 || exit 1
fi

TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-measure.XXXXXX")
XVFB_PID="" APP_PID=""

stop_app() {
    [ -n "$APP_PID" ] || return 0
    if kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$APP_PID" 2>/dev/null
    fi
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
cleanup() {
    stop_app
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The server picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 200); do
    grep -q '^[0-9]\+$' "$TMP/display" 2>/dev/null && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
done
grep -q '^[0-9]\+$' "$TMP/display" 2>/dev/null || {
    cat "$TMP/xvfb.log" >&2
    echo "measure: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$(head -n1 "$TMP/display")"

# utime + stime of a process, in milliseconds.
cpu_ms() {
    local stat f
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }  # fields from the state on; utime and stime are the 12th and 13th
    read -r -a f <<<"$stat"
    echo $(((f[11] + f[12]) * 1000 / $(getconf CLK_TCK)))
}

# Time on a CPU of all the program's threads, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}

# Waits (polling about every 10 ms) for a visible window of the given size;
# prints "ID MS" with MS counted from $2.
wait_window() {
    local size=$1 t0=$2 limit=$3 id g
    local -A seen=()
    local end=$(($(now_ms) + limit))
    while (($(now_ms) < end)); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [ -n "${seen[$id]:-}" ] && continue
            g=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')
            if [ "$g" = "$size" ]; then
                echo "$id $(($(now_ms) - t0))"
                return 0
            fi
            seen[$id]=1
        done
        kill -0 "$APP_PID" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}

# A screen area as raw RGB bytes into a file.
grab() { import -window root -crop "$1" +repage "rgb:$2" 2>/dev/null; }

# True when a screen area holds more than one colour.
has_ink() {
    local sd
    sd=$(import -window root -crop "$1" +repage png:- 2>/dev/null | convert png:- -format '%[fx:standard_deviation]' info:)
    awk -v s="${sd:-0}" 'BEGIN { exit !(s > 0.02) }'
}

# Window coordinates to screen coordinates, for a point and for WxH+X+Y.
click_game() { xdotool mousemove --sync $(($1 + WIN_X)) $(($2 + WIN_Y)) click 1; }
area() {
    local wh=${1%%+*} xy=${1#*+}
    echo "$wh+$((${xy%%+*} + WIN_X))+$((${xy#*+} + WIN_Y))"
}

# Waits until the game clock shows; false after the given seconds.
wait_clock() {
    local end=$((SECONDS + $1))
    while ((SECONDS < end)); do
        has_ink "$(area "$CLOCK_AREA")" && return 0
        sleep 0.2
    done
    return 1
}

# CPU of the program over SPAN seconds: "MS PERCENT", MS from utime + stime
# (10 ms ticks), PERCENT of one core from the scheduler's nanosecond counts.
cpu_share() {
    local c0 c1 n0 n1 w0 w1
    c0=$(cpu_ms "$APP_PID") n0=$(cpu_ns "$APP_PID") w0=$(now_ms)
    sleep "$SPAN"
    c1=$(cpu_ms "$APP_PID") n1=$(cpu_ns "$APP_PID") w1=$(now_ms)
    [ -n "$c0" ] && [ -n "$c1" ] || return 1
    awk -v c=$((c1 - c0)) -v n=$((n1 - n0)) -v w=$((w1 - w0)) 'BEGIN { printf "%d %.3f", c, n / 1e4 / w }'
}

declare -a R_SPLASH R_MAP R_FRAME R_PEAK R_IDLE_MS R_IDLE R_CLOCK_MS R_CLOCK

run_once() {
    local n=$1 dir="$TMP/run$1" t0 out id ms f end X Y
    mkdir -p "$dir/home/.config" "$dir/cwd" "$dir/frames"
    t0=$(now_ms)
    (cd "$dir/cwd" && HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" exec "$GAME") \
        >"$dir/stdout" 2>"$dir/stderr" </dev/null &
    APP_PID=$!

    out=$(wait_window "$SPLASH_SIZE" "$t0" 10000) || { echo "run $n: no splash window" >&2; return 1; }
    R_SPLASH[n]=${out#* }

    out=$(wait_window "$GAME_SIZE" "$t0" 15000) || { echo "run $n: no game window" >&2; return 1; }
    id=${out% *}
    R_MAP[n]=${out#* }
    eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y)=')"
    WIN_X=$X WIN_Y=$Y
    # First frame: the first grab of the board that already looks as it does
    # once settled. Grabs for a second, then compares.
    local frames=()
    end=$(($(now_ms) + 1000))
    while (($(now_ms) < end)); do
        ms=$(($(now_ms) - t0))
        grab "$(area "$FRAME_AREA")" "$dir/frames/$ms" && frames+=("$ms")
    done
    sleep 0.5
    grab "$(area "$FRAME_AREA")" "$dir/settled"
    R_FRAME[n]=""
    for f in "${frames[@]}"; do
        if cmp -s "$dir/frames/$f" "$dir/settled"; then
            R_FRAME[n]=$f
            break
        fi
    done
    [ -n "${R_FRAME[n]}" ] || { echo "run $n: the game window never showed its board" >&2; return 1; }

    out=$(cpu_share) || { echo "run $n: the game ended while idle" >&2; return 1; }
    R_IDLE_MS[n]=${out% *} R_IDLE[n]=${out#* }

    # A game: NEW GAME, then the countdown; when a panel asks first, its OK.
    click_game "$NEW_GAME_X" "$NEW_GAME_Y"
    if ! wait_clock 7; then
        click_game "$OK_X" "$OK_Y"
        wait_clock 8 || { echo "run $n: the game clock never started" >&2; return 1; }
    fi
    sleep 0.5
    out=$(cpu_share) || { echo "run $n: the game ended during play" >&2; return 1; }
    R_CLOCK_MS[n]=${out% *} R_CLOCK[n]=${out#* }

    R_PEAK[n]=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")

    # Escape ends the program; whatever is left is stopped.
    xdotool key Escape 2>/dev/null
    for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$APP_PID" 2>/dev/null && echo "run $n: still running 3 s after Escape; stopped" >&2
    stop_app
    return 0
}

median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "program: $GAME"
echo "Xvfb $DISPLAY 1024x768x24, $RUNS runs, CPU over ${SPAN} s, $(nproc) cores"
fmt="%-6s %9s %9s %9s %8s %8s %7s %8s %7s\n"
printf "$fmt" "" splash window "first" peak "idle" "idle" "clock" "clock"
printf "$fmt" run "ms" "ms" "frame ms" "MiB" "CPU ms" "CPU %" "CPU ms" "CPU %"
ok=0
for ((i = 1; i <= RUNS; i++)); do
    if run_once "$i"; then
        printf "$fmt" "$i" "${R_SPLASH[i]}" "${R_MAP[i]}" "${R_FRAME[i]}" "${R_PEAK[i]}" \
            "${R_IDLE_MS[i]}" "${R_IDLE[i]}" "${R_CLOCK_MS[i]}" "${R_CLOCK[i]}"
        ok=$((ok + 1))
    else
        stop_app
        tail -n 5 "$TMP/run$i/stderr" >&2
    fi
done
((ok > 0)) || exit 1
printf "$fmt" median "$(median "${R_SPLASH[@]}")" "$(median "${R_MAP[@]}")" "$(median "${R_FRAME[@]}")" \
    "$(median "${R_PEAK[@]}")" "$(median "${R_IDLE_MS[@]}")" "$(median "${R_IDLE[@]}")" \
    "$(median "${R_CLOCK_MS[@]}")" "$(median "${R_CLOCK[@]}")"
((ok == RUNS))
