#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A whole game played by keyboard alone under a real X server, the pointer
# never moved: N opens the new-game panel with the name field taking the
# typing, Tab goes on to the table and the level, Return starts. The arrow
# keys then walk the board row by row, to and fro, and the digits of the
# solution quorvastel-puzzle prints for that table and level go into every
# cell, the main row's on some rows and the keypad's on others (the given
# cells take them and stay as they are). On the way a wrong digit, C and H
# show the cursor over a red-marked cell and cost their two minutes. The
# win is stored, and Escape leaves without a question.
# Usage: keyboard_test.sh PATH_TO_quorvastel-sudoku PATH_TO_quorvastel-puzzle ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
USAGE="usage: keyboard_test.sh GAME PUZZLE_PRINTER ASSET_DIR"
GAME=$(readlink -f "${1:?$USAGE}")
PUZZLE=$(readlink -f "${2:?$USAGE}")
ASSETS=${3:?$USAGE}
TITLE="Quorvastel Sudoku Version 1.00"
TABLE=7 LEVEL=1
# The cursor's frame: 3 pixels wide, 2 inside the cell's 58 × 58 stamp.
CURSOR="255 214 0"

mapfile -t ROWS < <("$PUZZLE" "$TABLE" "$LEVEL")
((${#ROWS[@]} == 18)) || fail "quorvastel-puzzle $TABLE $LEVEL printed ${#ROWS[@]} lines"
puzzle() { echo "${ROWS[$1]:$2:1}"; }         # puzzle ROW COL, from 0: a digit or "."
solution() { echo "${ROWS[$((9 + $1))]:$2:1}"; }
CELL_X=(53 118 182 274 339 403 498 563 627)
CELL_Y=(34 100 165 258 324 389 482 548 613)

# The first row holds a given and an open cell, the wrong digit's place.
GIVEN_COL="" OPEN_COL=""
for c in 0 1 2 3 4 5 6 7 8; do
    if [ "$(puzzle 0 "$c")" = . ]; then
        [ -n "$OPEN_COL" ] || OPEN_COL=$c
    else
        [ -n "$GIVEN_COL" ] || GIVEN_COL=$c
    fi
done
[ -n "$GIVEN_COL" ] && [ -n "$OPEN_COL" ] || fail "table $TABLE level $LEVEL has no given and open cell in row 1"
WRONG=$(puzzle 0 "$GIVEN_COL")

# cursor_at ROW COL: the frame shows on all four sides of the cell.
cursor_at() {
    local x=${CELL_X[$2]} y=${CELL_Y[$1]}
    pixel_is $((x + 3)) $((y + 29)) $CURSOR && pixel_is $((x + 54)) $((y + 29)) $CURSOR &&
        pixel_is $((x + 29)) $((y + 3)) $CURSOR && pixel_is $((x + 29)) $((y + 54)) $CURSOR
}
shows_cursor_at() { screenshot && cursor_at "$@"; }
shows_no_cursor_at() { screenshot && ! cursor_at "$@"; }
wait_for_cursor() {
    WAIT_SECONDS=5 wait_until "no cursor on row $(($1 + 1)), column $(($2 + 1))" shows_cursor_at "$1" "$2"
}
# The puzzle in row 1: the given's green digit and the open cell empty.
shows_puzzle() {
    screenshot &&
        same_block "58x58+${CELL_X[$GIVEN_COL]}+${CELL_Y[0]}" digits-green.png "58x58+$((58 * (WRONG - 1)))+0" &&
        same_block "58x58+${CELL_X[$OPEN_COL]}+${CELL_Y[0]}" cell.png "58x58+0+0"
}
shows_red_wrong_digit() {
    screenshot && same_block "46x46+$((X + 6))+$((Y + 6))" digits-red.png "46x46+$((58 * (WRONG - 1) + 6))+6"
}
win_stored() { grep -q '^KIM         ,1,' "$APP_CWD/punteggi.txt" 2>/dev/null; }

start_xvfb
start_app "$GAME"
wait_for_window "$TITLE"
wait_for_block "300x200+200+200" board.png "300x200+200+200" 15

# N: no game runs, so no question; the panel shows with the name field
# outlined, taking the typing.
key n
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
NAME_LEFT=$((32 + 208)) NAME_TOP=$((16 + 48))
assert_pixel "$NAME_LEFT" "$NAME_TOP" 0 0 0
type_text "kim"
key Tab
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "$TABLE"
key Tab BackSpace BackSpace "KP_$LEVEL"
key Return

# The countdown ends in the puzzle: in row 1 the given shows its green digit
# and the open cell is empty (the board before the countdown is all empty,
# the countdown all digits).
WAIT_SECONDS=10 wait_until "the puzzle of table $TABLE, level $LEVEL is not shown" shows_puzzle
cursor_at 0 0 && fail "a cursor shows before any arrow key"

# The first arrow key shows the cursor at the top-left; then the wrong
# digit into the open cell, checked and so marked red under the cursor.
key Right
wait_for_cursor 0 0
MOVES=()
for ((c = 0; c < OPEN_COL; c++)); do MOVES+=(Right); done
key "${MOVES[@]}" "$WRONG" c
X=${CELL_X[$OPEN_COL]} Y=${CELL_Y[0]}
wait_for_cursor 0 "$OPEN_COL"
WAIT_SECONDS=5 wait_until "the wrong digit is not red under the cursor" shows_red_wrong_digit
screenshot "$E2E_TMP/cursor-over-red.png"
key h

# Back to the top-left, and the whole board row by row.
KEYS=()
for ((c = 0; c < OPEN_COL; c++)); do KEYS+=(Left); done
for r in 0 1 2 3 4 5 6 7 8; do
    if ((r % 2 == 0)); then cols=(0 1 2 3 4 5 6 7 8) step=Right; else cols=(8 7 6 5 4 3 2 1 0) step=Left; fi
    for i in 0 1 2 3 4 5 6 7 8; do
        d=$(solution "$r" "${cols[$i]}")
        ((r % 3 == 1)) && d="KP_$d"
        KEYS+=("$d")
        ((i < 8)) && KEYS+=("$step")
    done
    ((r < 8)) && KEYS+=(Down)
done
key "${KEYS[@]}"

# The win is stored, with the two minutes of the check and the hint and two
# checks left; the cursor goes with the colour show.
WAIT_SECONDS=10 wait_until "no win stored in punteggi.txt (kept with the run)" win_stored
RECORD=$(tr -d '\r' <"$APP_CWD/punteggi.txt")
[[ "$RECORD" =~ ^KIM\ {9},1,$LEVEL,$(printf %07d "$TABLE"),00:02:[0-5][0-9]:[0-9][0-9],2$ ]] ||
    fail "the score file holds '$RECORD'"
WAIT_SECONDS=2 wait_until "the cursor stays after the win" shows_no_cursor_at 8 8

key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
grep -q 'Giocatore=s:KIM' "$APP_HOME/.config/quorvastel/settings" || fail "the player was not stored"
pass
