#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The gallery, a framed window, on a real desktop: Xorg with the dummy driver
# and openbox. Its title bar is on the screen from the first run on, where the
# player can grab it; closed with the window manager's close and started
# again, it comes back to the same place without creeping.
# Usage: gallery_desktop_test.sh PATH_TO_quorvastel-gallery
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GALLERY=${1:?usage: gallery_desktop_test.sh PATH_TO_GALLERY}
TITLE="Quorvastel component gallery"
command -v xprop >/dev/null 2>&1 || fail "'xprop' is not installed"

# "LEFT RIGHT TOP BOTTOM" of the frame the window manager put round the window.
frame_extents() {
    xprop -id "$WINDOW_ID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p'
}
# "X Y W H" of the client area on the screen, as the X server has it.
client_area() {
    xwininfo -id "$WINDOW_ID" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
# Waits until the window is framed and its frame rests with its top-left
# corner on the screen; sets CLIENT to the client area's "X Y W H". (Not run
# in a subshell: its fail has to end the test.)
framed_on_screen() {
    local end=$((SECONDS + 10)) left right top bottom x y w h
    while ((SECONDS < end)); do
        read -r left right top bottom <<<"$(frame_extents)"
        read -r x y w h <<<"$(client_area)"
        if [ -n "$top" ] && ((top > 0 && x - left >= 0 && y - top >= 0)); then
            CLIENT="$x $y $w $h"
            return 0
        fi
        sleep 0.1
    done
    fail "frame ${left:-?},${right:-?},${top:-?},${bottom:-?} round a client area at $x,$y: the title bar is off the screen"
}

# The window manager hands a new window the keyboard a moment after it shows;
# keys sent before that go nowhere.
wait_for_keyboard() {
    local end=$((SECONDS + 10))
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW_ID" ]; do
        ((SECONDS < end)) || fail "the window never got the keyboard"
        sleep 0.05
    done
}

# Alt+F4 to openbox, which asks the window to close as its close button does;
# the gallery ends with 0. Openbox may still be busy with the new window and
# miss the first press, so it is pressed again after a while.
close_by_window_manager() {
    local try
    wait_for_keyboard
    for try in 1 2 3; do
        key alt+F4
        for ((i = 0; i < 20; i++)); do
            app_running || break 2
            sleep 0.1
        done
        e2e_log "still open after Alt+F4 number $try"
    done
    wait_for_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "the gallery ended with exit code $EXIT_CODE"
}

start_xorg "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf"
start_window_manager openbox
start_app "$GALLERY" Kel_Button
wait_for_window "$TITLE"
framed_on_screen
FIRST=$CLIENT
e2e_log "first run: client area $FIRST, frame $(frame_extents)"
# The window manager names the frame after the form's caption.
xprop -id "$WINDOW_ID" _NET_WM_NAME WM_NAME | grep -q "\"$TITLE\"" || fail "the window is not named '$TITLE'"

close_by_window_manager

for run in 2 3; do
    start_app "$GALLERY" Kel_Button
    wait_for_window "$TITLE"
    framed_on_screen
    [ "$CLIENT" = "$FIRST" ] || fail "run $run placed the client area at $CLIENT, the first at $FIRST"
    close_by_window_manager
done
pass
