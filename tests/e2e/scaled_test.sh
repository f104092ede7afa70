#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game full screen on a large screen whose mode is not switched: the
# 1024 × 768 picture scaled up as tall as the screen, centred on black and
# sharp (every screen pixel inside one picture pixel shows it exactly), the
# board over 80 % of the screen's height. A game started by clicks on the
# scaled panel, a click on a cell lands on it; Escape asks over the board and
# No keeps the game going; Yes ends it and stores it.
#   x11:    Xvfb at 3840 × 2160, which has no 1024 × 768 mode
#   wayland: weston at 2560 × 1440, natively
#   hidpi:  weston with an output scale of 2 (3840 × 2160 pixels): the game
#           draws in the output's pixels, never enlarged by the compositor
# Usage: scaled_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR x11|wayland|hidpi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: scaled_test.sh GAME ASSET_DIR MODE}")
ASSETS=${2:?usage: scaled_test.sh GAME ASSET_DIR MODE}
MODE=${3:?usage: scaled_test.sh GAME ASSET_DIR x11|wayland|hidpi}

case $MODE in
x11)
    start_xvfb 3840x2160x24
    start_app "$GAME"
    ;;
wayland | hidpi)
    if [ "$MODE" = hidpi ]; then
        start_xvfb 3840x2160x24
        WESTON_SCALE=2 start_weston
    else
        start_xvfb 2560x1440x24
        start_weston
    fi
    start_app /usr/bin/env -u DISPLAY WAYLAND_DISPLAY="$WESTON_SOCKET" "$GAME"
    ;;
*) fail "no mode '$MODE'" ;;
esac
read -r W H <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
picture_on "$W" "$H"
e2e_log "the picture at ${PIC_W}x$PIC_H+$PIC_X+$PIC_Y"
# The pointer waits on the black beside the picture, and goes back there
# after a click on a cell (a compositor draws it into the screenshots).
away() { xdotool mousemove --sync $((W - 5)) $((H / 2)) || fail "cannot move the pointer"; }
away

wait_until "the board never showed, scaled and sharp" sharp_block board.png 240x160+200+200 200 200
# As tall as the screen, black beside it.
black() { shows_pixel "$1" "$2" 0 0 0; }
black $((PIC_X - 1)) $((H / 2)) && black $((PIC_X + PIC_W)) $((H / 2)) || fail "no black beside the picture"
! black $((PIC_X + 2)) 0 && ! black $((PIC_X + 2)) $((H - 1)) || fail "the picture is not as tall as the screen"
# The board's first and last rows of cells, where they show.
sharp_block board.png 58x58+53+34 53 34 && sharp_block board.png 58x58+627+613 627 613 ||
    fail "the board's corner cells are not where the picture puts them"
read -r _ top <<<"$(on_screen 53 34)"
read -r _ bottom <<<"$(on_screen 627 670)"
((100 * (bottom - top) >= 80 * H)) || fail "the board is $((bottom - top)) of $H pixels high"

# A game, table 1: NEW GAME, the table typed, OK; then box 1 holds a given 1
# in slot 1 and slot 2 is open and empty.
press_picture 850 125
wait_until "the new-game panel never opened" sharp_block newgame-panel.png 200x30+40+560 72 576
press_picture $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
key 1
press_picture $((32 + 576 + 38)) $((16 + 616 + 16))
started() { sharp_block digits-green.png 58x58+0+0 53 34 && sharp_block cell.png 58x58+0+0 118 34; }
wait_until "the game never started" started
press_picture $((118 + 29)) $((34 + 29))
away
wait_until "a click on the cell did not put a 1 in it" sharp_block digits-blue.png 58x58+0+0 118 34

# The question over the board: its blue title strip across the middle.
asking() { shows_pixel $(on_screen 512 320) 0 84 153 40; }
key Escape
wait_until "Escape did not ask" asking
key n
wait_until "No left the question up" eval '! asking'
press_picture $((118 + 35)) $((34 + 35))
away
wait_until "after No the game does not go on" sharp_block digits-blue.png 58x58+58+0 118 34
key Escape
wait_until "a second Escape did not ask" asking
key y
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
grep -q '^ *,0,1,0000001,' "$APP_CWD/punteggi.txt" || fail "the game was not stored: $(cat "$APP_CWD/punteggi.txt")"
pass
