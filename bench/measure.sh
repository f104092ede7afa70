#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program figures of the real game under a private Xvfb (1024x768x24,
# or the size QV_SCREEN asks for),
# and of GNOME Sudoku beside it where that is installed, run after run in
# turn: start to first window mapped (the splash) and to the game window
# mapped and its first frame, peak resident memory (VmHWM) once the window is
# up and again in a game, CPU over idle seconds and while a game's clock
# runs, and the latency of a click on an open cell of a running game, from
# the XTest click to the first DAMAGE event on the window that touches the
# cell (median and 90th percentile of CLICKS clicks). Prints each run and the
# median of the runs.
#
# Usage: bench/measure.sh [RUNS (5)] [SECONDS (10)] [CLICKS (30)]
#   QV_GAME=path/to/quorvastel-sudoku overrides the program (default
#   build-release/bin/quorvastel-sudoku, built with `make release` if missing).
#   QV_CLICK=path/to/qv-click-latency overrides the measuring client (default
#   built in build-release/bench/ on demand).
#   QV_GNOME_SUDOKU=path overrides where GNOME Sudoku is looked for; "none"
#   leaves it out.
#   QV_SCREEN=3840x2160 runs on a screen of that size instead of 1024x768:
#   one without a 1024x768 mode, where the game covers the screen and scales
#   its picture up to fill it; the clicks and the areas watched follow it.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
RUNS=${1:-5}
SPAN=${2:-10}
CLICKS=${3:-30}
GAME=${QV_GAME:-$root/build-release/bin/quorvastel-sudoku}
CLICK=${QV_CLICK:-$root/build-release/bench/qv-click-latency}

SCREEN=${QV_SCREEN:-1024x768}
[[ $SCREEN =~ ^[0-9]+x[0-9]+$ ]] || { echo "measure: QV_SCREEN is WIDTHxHEIGHT, not '$SCREEN'" >&2; exit 1; }
SCREEN_W=${SCREEN%x*} SCREEN_H=${SCREEN#*x}
SPLASH_SIZE="522x499"
# The game window covers the screen: switched to 1024x768 where that is the
# screen, else over the screen as it is.
GAME_SIZE=$SCREEN
# Where the game's 1024x768 picture shows in its window: the largest size
# with its proportions, centred.
if ((1024 * SCREEN_H >= 768 * SCREEN_W)); then
    PIC_W=$SCREEN_W PIC_H=$((768 * SCREEN_W / 1024))
else
    PIC_W=$((1024 * SCREEN_H / 768)) PIC_H=$SCREEN_H
fi
PIC_X=$(((SCREEN_W - PIC_W) / 2)) PIC_Y=$(((SCREEN_H - PIC_H) / 2))
# In picture coordinates.
NEW_GAME_X=850 NEW_GAME_Y=125
OK_X=$((32 + 576 + 38)) OK_Y=$((16 + 616 + 16))
CLOCK_AREA="150x30+830+162" # right of "Time:", plain until a game runs
FRAME_AREA="48x48+50+30"    # the top-left cells of the board
# The centres of the 81 cells; the client clicks the first one that answers.
# A picture point in window coordinates: the middle of what it shows on.
pic_x() { echo $((PIC_X + (2 * $1 + 1) * PIC_W / 2048)); }
pic_y() { echo $((PIC_Y + (2 * $1 + 1) * PIC_H / 1536)); }
CELLS=()
for y in 34 100 165 258 324 389 482 548 613; do
    for x in 53 118 182 274 339 403 498 563 627; do CELLS+=("$(pic_x $((x + 29))),$(pic_y $((y + 29)))"); done
done

# GNOME Sudoku 43 at its first size (740x686): "Easy" on the difficulty
# page, and its 9x9 board of 578 pixels from (81, 77). An open cell is white
# near its top-left corner, where no digit reaches.
GNOME_EASY_X=369 GNOME_EASY_Y=204
GNOME_CELLS=()
for j in 0 1 2 3 4 5 6 7 8; do
    for i in 0 1 2 3 4 5 6 7 8; do GNOME_CELLS+=("$((81 + i * 578 / 9 + 12)),$((77 + j * 578 / 9 + 12))"); done
done
if [ "${QV_GNOME_SUDOKU:-}" = none ]; then
    GNOME=""
elif [ -n "${QV_GNOME_SUDOKU:-}" ]; then
    GNOME=$QV_GNOME_SUDOKU
else
    GNOME=$(PATH="$PATH:/usr/games" command -v gnome-sudoku || true)
fi

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "measure: '$tool' is not installed (make deps)" >&2; exit 1; }
done
if [ ! -x "$GAME" ]; then
    [ -z "${QV_GAME:-}" ] || { echo "measure: no program at $GAME" >&2; exit 1; }
    echo "measure: building the release program (make release)" >&2
    make -C "$root" release >&2 || exit 1
fi
if [ -z "${QV_CLICK:-}" ]; then
    # Not part of the Release build's default targets; cheap when up to date.
    cmake --build "$root/build-release" --target qv-click-latency >/dev/null ||
        { echo "measure: cannot build qv-click-latency (libxtst-dev, libxdamage-dev: make deps)" >&2; exit 1; }
fi
[ -x "$CLICK" ] || { echo "measure: no click client at $CLICK" >&2; exit 1; }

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
Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp -noreset 3>"$TMP/display" 2>"$TMP/xvfb.log" &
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

# Time on a CPU of all the program's threads, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}

# Peak resident memory of the program so far, in MiB.
peak_mib() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status" 2>/dev/null; }

# Waits (polling about every 10 ms) for a visible window of the given size;
# prints "ID MS" with MS counted from $2.
wait_window() {
    local size=$1 t0=$2 limit=$3 id g
    local end=$(($(now_ms) + limit))
    while (($(now_ms) < end)); do
        # A window may take its size after it shows (one covering a screen
        # without the game's mode): each is asked again.
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            g=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')
            if [ -z "$size" ] || [ "$g" = "$size" ]; then
                echo "$id $(($(now_ms) - t0))"
                return 0
            fi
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
click_at() { xdotool mousemove --sync $(($1 + WIN_X)) $(($2 + WIN_Y)) click 1; }
area() {
    local wh=${1%%+*} xy=${1#*+}
    echo "$wh+$((${xy%%+*} + WIN_X))+$((${xy#*+} + WIN_Y))"
}
# The same for a point and an area of the game's picture.
click_picture() { click_at "$(pic_x "$1")" "$(pic_y "$2")"; }
picture_area() {
    local w=${1%%x*} rest=${1#*x} h x y x0 y0
    h=${rest%%+*} rest=${rest#*+}
    x=${rest%%+*} y=${rest#*+}
    x0=$((PIC_X + x * PIC_W / 1024)) y0=$((PIC_Y + y * PIC_H / 768))
    area "$((PIC_X + ((x + w) * PIC_W + 1023) / 1024 - x0))x$((PIC_Y + ((y + h) * PIC_H + 767) / 768 - y0))+$x0+$y0"
}
window_origin() {
    local X Y
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
    WIN_X=$X WIN_Y=$Y
}

# Waits until the game clock shows; false after the given seconds.
wait_clock() {
    local end=$((SECONDS + $1))
    while ((SECONDS < end)); do
        has_ink "$(picture_area "$CLOCK_AREA")" && return 0
        sleep 0.2
    done
    return 1
}

# CPU of the program over SPAN seconds as a share of one core, from the
# scheduler's nanosecond counts.
cpu_share() {
    local n0 n1 w0 w1
    n0=$(cpu_ns "$APP_PID") w0=$(now_ms)
    sleep "$SPAN"
    n1=$(cpu_ns "$APP_PID") w1=$(now_ms)
    kill -0 "$APP_PID" 2>/dev/null || return 1
    awk -v n=$((n1 - n0)) -v w=$((w1 - w0)) 'BEGIN { printf "%.3f", n / 1e4 / w }'
}

# The end of a run in a game: the clicks through the client (its options,
# the window, the candidate points; its report in DIR/clicks), then the peak
# in the game. The program is stopped after, as at a session's end.
finish_run() {
    local key=$1 what=$2 dir=$3 line median p90
    shift 3
    if ! "$CLICK" --clicks "$CLICKS" "$@" >"$dir/clicks" 2>&1 || ! line=$(grep '^clicks ' "$dir/clicks"); then
        echo "$what: clicks on the board were not measured" >&2
        cat "$dir/clicks" >&2
        return 1
    fi
    read -r _ _ _ median _ p90 <<<"$line"
    R[$key,click]=$median R[$key,p90]=$p90
    R[$key,peak1]=$(peak_mib)
    stop_app
}

# A fresh home and working directory for a program; starts it, sets APP_PID
# and returns the start time in T0. One locale for every run, whatever the
# caller's: the input method Xlib opens for it (and its compose table) is
# part of each program's memory.
start_program() {
    local dir=$1
    shift
    mkdir -p "$dir/home/.config" "$dir/home/.local/share" "$dir/home/.cache" "$dir/cwd"
    T0=$(now_ms)
    (cd "$dir/cwd" && unset "${!LC_@}" && LANG=C.UTF-8 HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
        XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache" exec "$@") \
        >"$dir/stdout" 2>"$dir/stderr" </dev/null &
    APP_PID=$!
}

# One row per program and run: splash, window, frame, peak at start, peak in
# a game, idle CPU, clock CPU, click median, click p90.
declare -A R

run_game() {
    local n=$1 key="qv $1" dir="$TMP/qv$1" out id ms f end
    start_program "$dir" "$GAME"
    mkdir -p "$dir/frames"

    out=$(wait_window "$SPLASH_SIZE" "$T0" 10000) || { echo "run $n: no splash window" >&2; return 1; }
    R[$key,splash]=${out#* }

    out=$(wait_window "$GAME_SIZE" "$T0" 15000) || { echo "run $n: no game window" >&2; return 1; }
    id=${out% *}
    R[$key,window]=${out#* }
    window_origin "$id"
    # First frame: the first grab of the board that already looks as it does
    # once settled. Grabs for a second, then compares.
    local frames=()
    end=$(($(now_ms) + 1000))
    while (($(now_ms) < end)); do
        ms=$(($(now_ms) - T0))
        grab "$(picture_area "$FRAME_AREA")" "$dir/frames/$ms" && frames+=("$ms")
    done
    sleep 0.5
    grab "$(picture_area "$FRAME_AREA")" "$dir/settled"
    R[$key,frame]=""
    for f in "${frames[@]}"; do
        if cmp -s "$dir/frames/$f" "$dir/settled"; then
            R[$key,frame]=$f
            break
        fi
    done
    [ -n "${R[$key,frame]}" ] || { echo "run $n: the game window never showed its board" >&2; return 1; }
    R[$key,peak0]=$(peak_mib)

    R[$key,idle]=$(cpu_share) || { echo "run $n: the game ended while idle" >&2; return 1; }

    # A game: NEW GAME, then the countdown; when a panel asks first, its OK.
    click_picture "$NEW_GAME_X" "$NEW_GAME_Y"
    if ! wait_clock 7; then
        click_picture "$OK_X" "$OK_Y"
        wait_clock 8 || { echo "run $n: the game clock never started" >&2; return 1; }
    fi
    sleep 0.5
    R[$key,clock]=$(cpu_share) || { echo "run $n: the game ended during play" >&2; return 1; }

    finish_run "$key" "run $n" "$dir" "$id" "${CELLS[@]}"
}

run_gnome() {
    local n=$1 key="gnome $1" dir="$TMP/gnome$1" out id
    start_program "$dir" "$GNOME"
    out=$(wait_window "" "$T0" 15000) || { echo "GNOME run $n: no window" >&2; return 1; }
    id=${out% *}
    R[$key,splash]=${out#* }
    window_origin "$id"
    sleep 1
    R[$key,peak0]=$(peak_mib)
    R[$key,idle]=$(cpu_share) || { echo "GNOME run $n: ended while idle" >&2; return 1; }

    click_at "$GNOME_EASY_X" "$GNOME_EASY_Y"
    sleep 2
    R[$key,clock]=$(cpu_share) || { echo "GNOME run $n: ended during play" >&2; return 1; }

    # A click on an open cell opens the number chooser; the next one closes it.
    finish_run "$key" "GNOME run $n (another layout?)" "$dir" --colour ffffff --dismiss "$id" "${GNOME_CELLS[@]}"
}

median() {
    [ $# -gt 0 ] || { echo "-"; return; }
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

COLUMNS_=(splash window frame peak0 peak1 idle clock click p90)
fmt="%-14s %7s %7s %7s %7s %7s %7s %7s %8s %8s\n"
row() {
    local key=$1 label=$2 c values=()
    for c in "${COLUMNS_[@]}"; do values+=("${R[$key,$c]:--}"); done
    printf "$fmt" "$label" "${values[@]}"
}
median_row() {
    local prefix=$1 label=$2 c i values=() vs
    for c in "${COLUMNS_[@]}"; do
        vs=()
        for ((i = 1; i <= RUNS; i++)); do
            [ -n "${R[$prefix $i,$c]:-}" ] && vs+=("${R[$prefix $i,$c]}")
        done
        values+=("$(median "${vs[@]}")")
    done
    printf "$fmt" "$label" "${values[@]}"
}

echo "program: $GAME"
if [ -n "$GNOME" ]; then
    echo "beside it: $GNOME"
elif [ "${QV_GNOME_SUDOKU:-}" = none ]; then
    echo "GNOME Sudoku left out: the game alone"
else
    echo "GNOME Sudoku is not installed: the game alone"
fi
echo "Xvfb $DISPLAY ${SCREEN}x24, $RUNS runs, CPU over ${SPAN} s, $CLICKS clicks, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "$fmt" "" "first" "game" "first" "peak" "peak" "idle" "clock" "click" "click"
printf "$fmt" "run" "window" "window" "frame" "start" "in game" "CPU" "CPU" "median" "p90"
printf "$fmt" "" "ms" "ms" "ms" "MiB" "MiB" "%" "%" "ms" "ms"
# The first GTK program on a new display probes GL for its visuals and keeps
# the choice on the root window (GDK_VISUALS), which alone costs it some
# 50 MiB; on a desktop some GTK program has done that long before. So GNOME
# Sudoku is started once, unmeasured, to leave the display as a desktop has it.
if [ -n "$GNOME" ]; then
    start_program "$TMP/gnome0" "$GNOME"
    wait_window "" "$T0" 15000 >/dev/null || echo "measure: GNOME Sudoku showed no window" >&2
    stop_app
fi
ok=0 failed=0
for ((i = 1; i <= RUNS; i++)); do
    if run_game "$i"; then
        row "qv $i" "game $i"
        ok=$((ok + 1))
    else
        stop_app
        tail -n 5 "$TMP/qv$i/stderr" >&2
        failed=$((failed + 1))
    fi
    if [ -n "$GNOME" ]; then
        if run_gnome "$i"; then
            row "gnome $i" "GNOME $i"
        else
            stop_app
            tail -n 5 "$TMP/gnome$i/stderr" >&2
            failed=$((failed + 1))
        fi
    fi
done
((ok > 0)) || exit 1
median_row qv "game median"
[ -n "$GNOME" ] && median_row gnome "GNOME median"
((failed == 0))
