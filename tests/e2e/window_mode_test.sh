#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --window under a window manager (openbox) on Xorg whose modes really
# switch: an ordinary framed window, the desktop's mode never changed.
# Resized by the window manager, the picture follows, scaled and sharp, and
# a click lands; another program taking the keyboard leaves the window as it
# is. F11 goes full screen (the switch to 1024 × 768) and back to the window
# as it was; the last choice is remembered for the next start.
# Usage: window_mode_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
wait_until_quiet() { local end=$((SECONDS + 10)); until "$@"; do ((SECONDS < end)) || return 1; sleep 0.1; done; }
GAME=${1:?usage: window_mode_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: window_mode_test.sh GAME ASSET_DIR}
TITLE="Quorvastel Sudoku Version 1.00"
for tool in xprop xmessage xrandr; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed"
done

start_xorg "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf"
start_window_manager openbox
start_app "$GAME" --window
wait_for_window_of_size "$TITLE" 1024 768 20
GAME_ID=$WINDOW_ID
# The window manager's frame: a title bar above the client area.
framed() { xprop -id "$GAME_ID" _NET_FRAME_EXTENTS | grep -Eq '= [0-9]+, [0-9]+, [1-9][0-9]*, [0-9]+$'; }
# The client area's place on the screen now (as xwininfo tells it: xdotool
# counts a framed window's offset in its frame twice), and the picture
# scaled into it.
placed() {
    local x y w h
    read -r x y w h <<<"$(xwininfo -id "$GAME_ID" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
    [ "$w $h" = "$1 $2" ] || return 1
    picture_on "$w" "$h" "$x" "$y"
}
framed || fail "the window has no frame: $(xprop -id "$GAME_ID" _NET_FRAME_EXTENTS)"
[ "$(screen_mode)" = 1920x1080 ] || fail "the screen was switched to $(screen_mode)"
placed 1024 768 || fail "the window is not 1024x768"
wait_until "the board never showed in the window" sharp_block board.png 240x160+200+200 200 200

# The window manager makes it larger: the picture fills it, sharp, and a
# click on NEW GAME lands.
xdotool windowsize "$GAME_ID" 1400 1050 || fail "cannot resize the window"
wait_until "the window never became 1400x1050" placed 1400 1050
wait_until "the picture did not follow the window" sharp_block board.png 240x160+200+200 200 200
press_picture 850 125
wait_until "the new-game panel never opened" sharp_block newgame-panel.png 200x30+40+560 72 576
[ "$(screen_mode)" = 1920x1080 ] || fail "the screen was switched to $(screen_mode)"

# Another program takes the keyboard: a window stays as it is.
start_helper xmessage -geometry +40+40 "another program"
other_active() { [ "$(active_window)" != "$(hex "$GAME_ID")" ] && [ -n "$(active_window)" ] && [ "$(active_window)" != 0x0 ]; }
wait_until "the other program never got the keyboard" other_active
sleep 1
! minimized "$GAME_ID" || fail "the window was minimized when another program took the keyboard"
xdotool windowactivate --sync "$GAME_ID" || fail "cannot give the game the keyboard"

# F11: full screen, switched; F11 again: the window as it was.
key F11
switched() { [ "$(screen_mode)" = 1024x768 ]; }
WAIT_SECONDS=10 wait_until_quiet switched || { xwininfo -id "$GAME_ID" | grep -E "Absolute|Width|Height|Map State" >&2; xprop -id "$GAME_ID" _NET_WM_STATE WM_STATE >&2; xrandr >&2; fail "F11 did not switch"; }
wait_until "F11 did not cover the screen" placed 1024 768
wait_until "full screen, the panel is not shown" sharp_block newgame-panel.png 200x30+40+560 72 576
key F11
wait_until "F11 did not give the desktop its mode back (it is $(screen_mode))" test "$(screen_mode)" = 1920x1080
wait_until "F11 did not bring the window back at 1400x1050" placed 1400 1050
wait_until "the window came back without its frame" framed
wait_until "back in the window, the panel is not shown" sharp_block newgame-panel.png 200x30+40+560 72 576

# The keyboard is the game's: with no game running, Escape closes it; the
# window is remembered for the next start.
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
[ "$(screen_mode)" = 1920x1080 ] || fail "the game left the screen at $(screen_mode)"
grep -qx 'Finestra=i:1' "$APP_HOME/.config/quorvastel/settings" ||
    fail "the window was not remembered: $(cat "$APP_HOME/.config/quorvastel/settings")"
pass
