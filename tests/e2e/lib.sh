# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests: a private X server (Xvfb, or Xorg with the
# dummy driver and a window manager), the program under test in the
# background, xdotool input and screenshot pixels. Source it from bash.
#
#   source lib.sh
#   e2e_init                 # temp dir, traps, tool check
#   start_xvfb               # or: start_xorg CONFIG; start_window_manager openbox
#   start_app /path/to/program
#   wait_for_window "Title"
#   click 100 200; key Escape; type_text "abc"; screenshot; assert_pixel 10 10 0 0 0
#   wait_for_exit 10; [ "$EXIT_CODE" = 0 ] || fail "..."
#   pass
#
# On failure the temp dir (screenshots, the program's stdout and stderr) is
# kept and its path printed. A sanitizer report on the program's stderr fails
# the test, whatever the program's exit status.

set -u

E2E_TMP=""
SESSION_BUS=""
XSERVER_PID=""
WM_PID=""
HELPER_PIDS=()
APP_PID=""
APP_STDOUT=""
APP_STDERR=""
WINDOW_ID=""
SHOT=""
EXIT_CODE=""
E2E_KEEP=0

e2e_log() { printf '[e2e %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

e2e_init() {
    local tool
    for tool in Xvfb xdotool import convert; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "e2e: '$tool' is not installed" >&2
            exit 1
        }
    done
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'fail "interrupted"' INT TERM
}

e2e_cleanup() {
    local rc=$?
    if app_running; then
        # Asked to end, a program gets the time to: a sanitized one checks for
        # leaks on its way out, and a kill then loses the report and leaves
        # the symbolizer, cut off mid-answer, writing errors of its own
        # ("pure virtual method called") to the program's stderr.
        kill "$APP_PID" 2>/dev/null
        local end=$((SECONDS + 6))
        while app_running && ((SECONDS < end)); do sleep 0.05; done
        kill -9 "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    local pid
    for pid in "${HELPER_PIDS[@]}" $WM_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    stop_xserver
    if [ "$rc" -eq 0 ] && [ "$E2E_KEEP" -eq 0 ]; then
        rm -rf "$E2E_TMP"
    elif [ -n "$E2E_TMP" ]; then
        echo "e2e: kept $E2E_TMP" >&2
    fi
}

# Prints what helps to see why, keeps the temp dir and ends the test.
fail() {
    echo "FAIL: $*" >&2
    E2E_KEEP=1
    local report
    if report=$(sanitizer_report); then
        echo "--- sanitizer report in the program's stderr ($APP_STDERR):" >&2
        printf '%s\n' "$report" >&2
    elif [ -n "$APP_STDERR" ] && [ -s "$APP_STDERR" ]; then
        echo "--- program stderr ($APP_STDERR):" >&2
        tail -n 40 "$APP_STDERR" >&2
    fi
    if [ -n "$APP_STDOUT" ] && [ -s "$APP_STDOUT" ]; then
        echo "--- program stdout ($APP_STDOUT):" >&2
        tail -n 20 "$APP_STDOUT" >&2
    fi
    [ -n "$SHOT" ] && echo "--- last screenshot: $SHOT" >&2
    exit 1
}

# Prints the head of the first AddressSanitizer, LeakSanitizer or UBSan
# report in the program's stderr (what it found and where); false when there
# is none.
sanitizer_report() {
    [ -n "$APP_STDERR" ] &&
        grep -m1 -A40 -E 'ERROR: [A-Za-z]*Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' "$APP_STDERR" 2>/dev/null
}

# Fails the test when the program's stderr holds a sanitizer report.
check_sanitizers() {
    if sanitizer_report >/dev/null; then fail "the program reported a memory or undefined-behaviour error"; fi
}

# assert_quiet_stderr [NOISE]: the program wrote nothing to stderr, lines
# holding NOISE (text of someone else's library) aside.
assert_quiet_stderr() {
    if [ -n "${1:-}" ]; then
        ! grep -v -F -e "$1" "$APP_STDERR" | grep -q . || fail "stderr holds: $(head -n 5 "$APP_STDERR")"
    else
        [ ! -s "$APP_STDERR" ] || fail "stderr holds: $(head -n 5 "$APP_STDERR")"
    fi
}

pass() {
    check_sanitizers
    e2e_log "passed"
    exit 0
}

# Waits until the X server started as XSERVER_PID writes its display number
# to FILE, then exports DISPLAY. wait_for_display NAME FILE LOG TIMEOUT
wait_for_display() {
    local end=$((SECONDS + $4))
    while :; do
        if grep -q '^[0-9]\+$' "$2" 2>/dev/null; then
            export DISPLAY=":$(head -n1 "$2")"
            e2e_log "$1 $XSERVER_PID on $DISPLAY"
            return 0
        fi
        kill -0 "$XSERVER_PID" 2>/dev/null || break
        ((SECONDS < end)) || break
        sleep 0.05
    done
    tail -n 30 "$3" >&2
    fail "$1 did not start"
}

# Starts a private Xvfb on a free display (the server picks and reports it)
# and exports DISPLAY.
start_xvfb() {
    local size=${1:-1024x768x24} dfile="$E2E_TMP/display"
    : >"$dfile"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$dfile" 2>"$E2E_TMP/xvfb.log" &
    XSERVER_PID=$!
    wait_for_display Xvfb "$dfile" "$E2E_TMP/xvfb.log" 10
}

# start_xorg CONFIG: a real Xorg server on a free display, configured by the
# file (the dummy driver: screen modes that can really be switched), with a
# log of its own and no system configuration snippets.
start_xorg() {
    local conf dfile="$E2E_TMP/display" xorg=/usr/lib/xorg/Xorg
    conf=$(readlink -f "$1") || fail "no Xorg configuration '$1'"
    # The server itself, not the wrapper that only lets a console user in.
    [ -x "$xorg" ] || xorg=$(command -v Xorg) || fail "Xorg is not installed"
    mkdir -p "$E2E_TMP/xorg.conf.d"
    : >"$dfile"
    "$xorg" -displayfd 3 -config "$conf" -configdir "$E2E_TMP/xorg.conf.d" -noreset -nolisten tcp \
        -novtswitch -sharevts -logfile "$E2E_TMP/xorg.log" 3>"$dfile" >"$E2E_TMP/xorg.out" 2>&1 &
    XSERVER_PID=$!
    wait_for_display Xorg "$dfile" "$E2E_TMP/xorg.out" 30
}

stop_xserver() {
    if [ -n "$XSERVER_PID" ]; then
        kill "$XSERVER_PID" 2>/dev/null
        wait "$XSERVER_PID" 2>/dev/null
        XSERVER_PID=""
    fi
}

# start_session_bus: a D-Bus session bus of the test's own, ended with it;
# its address in SESSION_BUS.
start_session_bus() {
    local end=$((SECONDS + 10))
    : >"$E2E_TMP/bus"
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >/dev/null 2>&1 </dev/null &
    HELPER_PIDS+=($!)
    until grep -q . "$E2E_TMP/bus"; do
        ((SECONDS < end)) || fail "no session bus"
        sleep 0.05
    done
    SESSION_BUS=$(head -n1 "$E2E_TMP/bus")
}

# start_window_manager openbox|icewm|xfwm4|mutter|kwin_x11: the window
# manager with its stock configuration (not the user's), once it manages the
# screen.
start_window_manager() {
    local wm=$1 end
    command -v "$wm" >/dev/null 2>&1 || fail "$wm is not installed"
    mkdir -p "$E2E_TMP/wm-home"
    case $wm in
    openbox) set -- openbox --sm-disable ;;
    # These read their settings over a session bus (xfconf, GSettings, KConfig).
    xfwm4)
        start_session_bus
        set -- env DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" xfwm4 --sm-client-disable
        ;;
    mutter)
        start_session_bus
        set -- env DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" XDG_SESSION_TYPE=x11 GSETTINGS_BACKEND=memory \
            mutter --x11 --sm-disable
        ;;
    kwin_x11)
        start_session_bus
        set -- env DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" QT_QPA_PLATFORM=xcb kwin_x11
        ;;
    *) set -- "$wm" ;;
    esac
    HOME="$E2E_TMP/wm-home" XDG_CONFIG_HOME="$E2E_TMP/wm-home" ICEWM_PRIVCFG="$E2E_TMP/wm-home/icewm" \
        "$@" >"$E2E_TMP/$wm.log" 2>&1 </dev/null &
    WM_PID=$!
    end=$((SECONDS + 15))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null || fail "$wm ended at start: $(tail -n 5 "$E2E_TMP/$wm.log")"
        ((SECONDS < end)) || fail "$wm did not take the screen"
        sleep 0.05
    done
    e2e_log "$wm $WM_PID"
}

# The X screen's mode in use, as "WxH".
screen_mode() { xrandr --current | sed -n 's/^ *\([0-9]*x[0-9]*\) .*\*.*/\1/p' | head -n1; }
# The window the window manager calls active, and a window id written as it
# writes them.
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
hex() { printf '0x%x' "$1"; }
# minimized ID: iconic, or hidden as the window manager keeps it.
minimized() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' ||
        xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q HIDDEN
}

# start_weston [xwayland]: the weston compositor as a desktop of the X
# screen's size, drawn in software into a window on it (its x11 backend), so
# xdotool and screenshots of the X display reach what it shows. Exports
# XDG_RUNTIME_DIR and WESTON_SOCKET for Wayland programs; with xwayland, also
# WESTON_X_DISPLAY, the X server it runs for X programs. WESTON_SCALE=2 makes
# its output a HiDPI one: the same pixels, a desktop half as large.
start_weston() {
    command -v weston >/dev/null 2>&1 || fail "weston is not installed"
    local size w h end scale=${WESTON_SCALE:-1}
    size=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) .*/\1/p')
    w=${size%x*} h=${size#*x}
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime" WESTON_SOCKET=wayland-qv
    mkdir -p "$XDG_RUNTIME_DIR" "$E2E_TMP/wm-home"
    chmod 700 "$XDG_RUNTIME_DIR"
    HOME="$E2E_TMP/wm-home" XDG_CONFIG_HOME="$E2E_TMP/wm-home" weston --backend=x11-backend.so --use-pixman \
        --width="$((w / scale))" --height="$((h / scale))" --scale="$scale" --socket="$WESTON_SOCKET" \
        --idle-time=0 ${1:+--xwayland} \
        >"$E2E_TMP/weston.log" 2>&1 </dev/null &
    WM_PID=$!
    end=$((SECONDS + 20))
    until [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ] && grep -q 'launching.*desktop-shell' "$E2E_TMP/weston.log" &&
        { [ -z "${1:-}" ] || grep -q 'xserver listening on display' "$E2E_TMP/weston.log"; }; do
        kill -0 "$WM_PID" 2>/dev/null || fail "weston ended at start: $(tail -n 5 "$E2E_TMP/weston.log")"
        ((SECONDS < end)) || fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"
        sleep 0.05
    done
    # Its x11 backend starts its pointer at 0, 0 and follows the X pointer's
    # moves, stopping at its edges: a move to the corner puts both at 0, 0,
    # and from there they agree.
    xdotool mousemove --sync 0 0 && sleep 0.2 && xdotool mousemove --sync "$((w / 2))" "$((h / 2))" ||
        fail "cannot move the pointer"
    if [ -n "${1:-}" ]; then
        WESTON_X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log" | head -n1)
        export WESTON_X_DISPLAY
    fi
    e2e_log "weston $WM_PID on $DISPLAY, ${size}${1:+, X programs on $WESTON_X_DISPLAY}"
}

# start_helper COMMAND...: another program on the same display, ended with
# the test.
start_helper() {
    "$@" >>"$E2E_TMP/helpers.log" 2>&1 </dev/null &
    HELPER_PIDS+=($!)
}

# Runs the program in the background with a fresh home, config dir and
# working directory, in English whatever the caller's locale (a test of
# another language starts it through env with its own LANG); its output goes
# to files.
start_app() {
    [ -x "$1" ] || fail "no program at '$1'"
    set -- "$(readlink -f "$1")" "${@:2}"  # it runs in another directory
    export APP_HOME="$E2E_TMP/home" APP_CWD="$E2E_TMP/cwd"
    mkdir -p "$APP_HOME/.config" "$APP_CWD"
    APP_STDOUT="$E2E_TMP/app.stdout"
    APP_STDERR="$E2E_TMP/app.stderr"
    (cd "$APP_CWD" && unset LANGUAGE LC_ALL LC_MESSAGES &&
        HOME="$APP_HOME" XDG_CONFIG_HOME="$APP_HOME/.config" LANG=C.UTF-8 exec "$@") \
        >"$APP_STDOUT" 2>"$APP_STDERR" </dev/null &
    APP_PID=$!
    e2e_log "started $(basename "$1") as $APP_PID"
}

# True while the program runs (an ended but unreaped child counts as ended).
app_running() {
    [ -n "$APP_PID" ] || return 1
    local stat
    stat=$(cat "/proc/$APP_PID/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

# Waits for a visible window whose name matches; sets WINDOW_ID.
wait_for_window() {
    local name=$1 timeout=${2:-20} end id
    end=$((SECONDS + timeout))
    while ((SECONDS < end)); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            WINDOW_ID=$id
            e2e_log "window '$name' is $id"
            return 0
        fi
        app_running || fail "the program ended before its window '$name' appeared"
        sleep 0.1
    done
    fail "no window '$name' within ${timeout}s"
}

# Waits until no visible window's name matches.
wait_for_window_gone() {
    local end=$((SECONDS + ${2:-10}))
    while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        ((SECONDS < end)) || fail "window '$1' still shown after ${2:-10}s"
        sleep 0.1
    done
}

# Prints "X Y W H" of a window.
window_geometry() {
    # A window gone meanwhile (the splash, given back) has no geometry: 0 0 0 0.
    local X=0 Y=0 WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "${1:-$WINDOW_ID}")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# click X Y [button: 1 left, 2 middle, 3 right], in screen coordinates.
click() {
    timeout 5 xdotool mousemove --sync "$1" "$2" || fail "cannot move the pointer to $1,$2"
    sleep 0.05
    xdotool click "${3:-1}" || fail "cannot click"
}

# Keys go wherever the X server's keyboard focus is, as a player's would:
# the program has to hold it by itself.
key() {
    xdotool key --delay 30 "$@" || fail "cannot press $*"
}

type_text() {
    xdotool type --delay 30 "$1" || fail "cannot type"
}

# screenshot [FILE]: the whole screen; sets SHOT.
screenshot() {
    SHOT=${1:-"$E2E_TMP/shot-$(date +%s%N).png"}
    import -window root "$SHOT" 2>>"$E2E_TMP/import.log" || fail "screenshot failed"
}

# pixel X Y [FILE] prints "R G B" of the screenshot, 0..255 each.
pixel() {
    local x=$1 y=$2 file=${3:-$SHOT}
    convert "$file" -format \
        "%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)]" info:
}

# True when pixel X Y of the screenshot is R G B within the tolerance.
pixel_is() {
    local x=$1 y=$2 r=$3 g=$4 b=$5 tol=${6:-0} got
    got=$(pixel "$x" "$y") || return 1
    set -- $got
    local dr=$(($1 - r)) dg=$(($2 - g)) db=$(($3 - b))
    ((${dr#-} <= tol && ${dg#-} <= tol && ${db#-} <= tol))
}

# assert_pixel X Y R G B [TOLERANCE], on the last screenshot.
assert_pixel() {
    pixel_is "$@" || fail "pixel $1,$2 is $(pixel "$1" "$2"), expected $3 $4 $5 (±${6:-0})"
}

# wait_for_pixel X Y R G B [TOLERANCE] [TIMEOUT]: screenshots until it holds.
wait_for_pixel() {
    local end=$((SECONDS + ${7:-10}))
    while :; do
        screenshot
        pixel_is "$1" "$2" "$3" "$4" "$5" "${6:-0}" && return 0
        ((SECONDS < end)) || break
        sleep 0.2
    done
    fail "pixel $1,$2 stayed $(pixel "$1" "$2"), expected $3 $4 $5"
}

# wait_for_output TEXT [TIMEOUT]: until the program's stdout has a line equal to TEXT.
wait_for_output() {
    local end=$((SECONDS + ${2:-10}))
    while ! grep -qxF "$1" "$APP_STDOUT" 2>/dev/null; do
        ((SECONDS < end)) || fail "stdout never showed '$1'"
        sleep 0.1
    done
}

# wait_until WHAT COMMAND...: polls the command until it holds, for
# WAIT_SECONDS (20) at most; fails saying WHAT, at once when the program
# under test has ended meanwhile.
wait_until() {
    local what=$1 end=$((SECONDS + ${WAIT_SECONDS:-20}))
    shift
    until "$@"; do
        ((SECONDS < end)) || fail "$what"
        [ -z "$APP_PID" ] || app_running || fail "the program ended: $what"
        sleep 0.1
    done
}

# wait_for_exit [TIMEOUT]: sets EXIT_CODE; fails when the program is still running.
wait_for_exit() {
    local end=$((SECONDS + ${1:-10}))
    while app_running; do
        if ((SECONDS >= end)); then
            fail "the program did not end within ${1:-10}s"
        fi
        sleep 0.1
    done
    wait "$APP_PID"
    EXIT_CODE=$?
    APP_PID=""
    e2e_log "program ended with $EXIT_CODE"
    check_sanitizers
}

# Waits for a visible window of the given size whose name matches; sets
# WINDOW_ID. For programs whose windows share one title.
wait_for_window_of_size() {
    local name=$1 w=$2 h=$3 timeout=${4:-20} end id g
    end=$((SECONDS + timeout))
    while ((SECONDS < end)); do
        for id in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
            g=$(window_geometry "$id")
            if [ "${g#* * }" = "$w $h" ]; then
                WINDOW_ID=$id
                e2e_log "window '$name' of ${w}x$h is $id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no visible ${w}x$h window '$name' within ${timeout}s"
}

# same_picture GEOMETRY FILE FILE_GEOMETRY: true when the part GEOMETRY
# (WxH+X+Y) of the last screenshot equals the part FILE_GEOMETRY of FILE,
# pixel for pixel.
same_picture() {
    convert "$SHOT" -crop "$1" +repage "$E2E_TMP/part-a.png" || fail "cannot crop $SHOT"
    convert "$2" -crop "$3" +repage "$E2E_TMP/part-b.png" || fail "cannot crop $2"
    [ "$(compare -metric AE "$E2E_TMP/part-a.png" "$E2E_TMP/part-b.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}

# wait_for_picture GEOMETRY FILE FILE_GEOMETRY [TIMEOUT]: screenshots until
# the screen shows that part of FILE there.
wait_for_picture() {
    local end=$((SECONDS + ${4:-10}))
    while :; do
        screenshot
        same_picture "$1" "$2" "$3" && return 0
        ((SECONDS < end)) || fail "screen $1 never showed $3 of $2"
        sleep 0.2
    done
}

# crop FILE GEOMETRY OUT: the part WxH+X+Y of a picture, as a file.
crop() { convert "$1" -crop "$2" +repage "$3" || fail "cannot crop $1"; }
# differing A B: the number of pixels two pictures of one size differ in.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# For programs drawn from artwork in $ASSETS: same_block SHOT_GEOMETRY ASSET
# ASSET_GEOMETRY is true when that part of the last screenshot is that part
# of the artwork file; wait_for_block … [TIMEOUT] screenshots until it is.
same_block() { same_picture "$1" "$ASSETS/$2" "$3"; }
wait_for_block() { wait_for_picture "$1" "$ASSETS/$2" "$3" "${4:-10}"; }

# same_as_board GEOMETRY: that part of the last screenshot is as it was on
# the screenshot $BOARD.
same_as_board() {
    crop "$SHOT" "$1" "$E2E_TMP/now.png"
    crop "$BOARD" "$1" "$E2E_TMP/before.png"
    [ "$(differing "$E2E_TMP/now.png" "$E2E_TMP/before.png")" = 0 ]
}

# --- The game's 1024 × 768 picture scaled to the area it is shown in: the
# largest size with its proportions, centred (as TPictureView places it).
# picture_on W H [X Y] sets PIC_X PIC_Y PIC_W PIC_H, where it shows on the
# screen in an area of W × H at (X, Y).
picture_on() {
    local w=$1 h=$2
    if ((1024 * h >= 768 * w)); then
        PIC_W=$w PIC_H=$((768 * w / 1024))
    else
        PIC_W=$((1024 * h / 768)) PIC_H=$h
    fi
    PIC_X=$((${3:-0} + (w - PIC_W) / 2)) PIC_Y=$((${4:-0} + (h - PIC_H) / 2))
}
# on_screen X Y: the screen point in the middle of what a point of the
# picture shows on; press_picture X Y clicks there.
on_screen() { echo $((PIC_X + (2 * $1 + 1) * PIC_W / 2048)) $((PIC_Y + (2 * $2 + 1) * PIC_H / 1536)); }
press_picture() {
    local x y
    read -r x y <<<"$(on_screen "$1" "$2")"
    click "$x" "$y"
}
# shows_pixel X Y R G B [TOLERANCE]: the screen's pixel there now is that
# colour, from a screenshot of that pixel alone (a large screen's whole
# picture takes seconds to write and read).
shows_pixel() {
    SHOT="$E2E_TMP/pixel.png"
    import -window root -crop "1x1+$1+$2" +repage "$SHOT" 2>>"$E2E_TMP/import.log" || return 1
    pixel_is 0 0 "${@:3}"
}
# sharp_block ASSET WxH+X+Y PX PY: that part of the artwork file, drawn at
# (PX, PY) of the picture, shows on the screen now, sharp: every screen pixel
# that lies inside one picture pixel is exactly that pixel (only those on an
# edge between two mix them). From a screenshot of that area alone.
sharp_block() {
    local asset=$1 geom=$2 px=$3 py=$4 w h rest x0 y0 x1 y1
    w=${geom%%x*} rest=${geom#*x}
    h=${rest%%+*}
    x0=$((PIC_X + px * PIC_W / 1024)) y0=$((PIC_Y + py * PIC_H / 768))
    x1=$((PIC_X + ((px + w) * PIC_W + 1023) / 1024)) y1=$((PIC_Y + ((py + h) * PIC_H + 767) / 768))
    SHOT="$E2E_TMP/area.png"
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$SHOT" 2>>"$E2E_TMP/import.log" || return 1
    convert "$ASSETS/$asset" -crop "$geom" +repage -depth 8 txt:- >"$E2E_TMP/asset.txt" || return 1
    convert "$SHOT" -depth 8 txt:- >"$E2E_TMP/screen.txt" || return 1
    awk -v x0="$x0" -v y0="$y0" -v px="$px" -v py="$py" -v w="$w" -v h="$h" -v PX="$PIC_X" -v PY="$PIC_Y" \
        -v PW="$PIC_W" -v PH="$PIC_H" '
        function colour(f) { return toupper(substr(f, 1, 7)) }
        /^#/ { next }
        FNR == NR { split($1, at, /[,:]/); want[at[1] "," at[2]] = colour($3); next }
        {
            split($1, at, /[,:]/)
            sx = x0 + at[1] - PX; sy = y0 + at[2] - PY
            # the picture pixels under the first and the last of the screen pixel
            fx = int(sx * 1024 / PW); lx = int(((sx + 1) * 1024 - 1) / PW)
            fy = int(sy * 768 / PH); ly = int(((sy + 1) * 768 - 1) / PH)
            if (fx != lx || fy != ly) next
            ix = fx - px; iy = fy - py
            if (ix < 0 || iy < 0 || ix >= w || iy >= h) next
            checked++
            if (colour($3) != want[ix "," iy]) bad++
        }
        END { exit !(checked > 0 && bad == 0) }' "$E2E_TMP/asset.txt" "$E2E_TMP/screen.txt"
}
