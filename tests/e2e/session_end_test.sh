#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The session ends in the middle of a game, by SIGTERM (as at logout or
# shutdown) or by the X server going away (as a logout may, before any
# signal reaches the game), on Xvfb or through XWayland under weston (the
# compositor ends, and XWayland with it): the game is stored as abandoned
# without a question, the settings are written, and the program ends with
# status 0, saying only why.
# Usage: session_end_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR [signal|display|xwayland]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: session_end_test.sh GAME ASSET_DIR}")
ASSETS=${2:?usage: session_end_test.sh GAME ASSET_DIR}
HOW=${3:-signal}

# Where the game's picture shows on the screen: at its origin on Xvfb; on
# weston's 1920 × 1080 desktop, which keeps its mode, scaled up as tall as
# the screen.
picture_on 1024 768
if [ "$HOW" = xwayland ]; then
    start_xvfb 1920x1080x24
    start_weston xwayland
    picture_on 1920 1080
    xdotool mousemove --sync 1900 540 || fail "cannot move the pointer"
    start_app /usr/bin/env -u WAYLAND_DISPLAY DISPLAY="$WESTON_X_DISPLAY" "$GAME"
else
    start_xvfb
    start_app "$GAME"
    wait_for_window "Quorvastel Sudoku Version 1.00"
fi
block() { # block X Y W H ASSET ASSET_X ASSET_Y: that part of the game's picture shows the artwork
    wait_until "the game's picture never showed $3x$4+$6+$7 of $5 at $1,$2" sharp_block "$5" "$3x$4+$6+$7" "$1" "$2"
}
press() { # press X Y: a click on a point of the game's picture
    local x y
    read -r x y <<<"$(on_screen "$1" "$2")"
    click "$x" "$y"
}
block 200 200 300 200 board.png 200 200

# A game of table 1 for EVE.
press 850 125
block $((32 + 40)) $((16 + 560)) 200 30 newgame-panel.png 40 560
press $((32 + 208 + 100)) $((16 + 48 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "eve"
press $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
press $((32 + 576 + 38)) $((16 + 616 + 16))
# The countdown (3, 2, 1 on every cell) is over once box 1 holds the given 1
# in slot 1 and slot 2 shows the empty cell (as it does before the game too).
block 53 34 58 58 digits-green.png 0 0
block 118 34 58 58 cell.png 0 0

if [ "$HOW" = display ]; then
    stop_xserver
elif [ "$HOW" = xwayland ]; then
    kill "$WM_PID"
else
    kill -TERM "$APP_PID"
fi
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "ended with $EXIT_CODE after the session's end by $HOW, expected 0"
[ -f "$APP_CWD/punteggi.txt" ] || fail "no score file"
[ "$(wc -l <"$APP_CWD/punteggi.txt")" = 1 ] || fail "the score file holds $(wc -l <"$APP_CWD/punteggi.txt") records"
RECORD=$(head -c 25 "$APP_CWD/punteggi.txt")
[ "$RECORD" = "EVE         ,0,1,0000001," ] || fail "score file holds '$RECORD'"
SETTINGS="$APP_HOME/.config/quorvastel/settings"
grep -q 'Giocatore=s:EVE' "$SETTINGS" || fail "the player was not stored"
grep -q 'Tabella=s:000001' "$SETTINGS" || fail "the table was not stored"
# One line says why the game ended, and nothing else is said.
if [ "$HOW" != signal ]; then
    [ "$(cat "$APP_STDERR")" = "quorvastel: the display has gone; the running game is stored and the program ends" ] ||
        fail "stderr holds: $(cat "$APP_STDERR")"
else
    assert_quiet_stderr
fi
pass
