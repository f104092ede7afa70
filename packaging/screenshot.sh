#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshot the software centre shows: the real game under a
# private Xvfb, a player part of the way through a puzzle, beside the high
# scores of its level. Drives the game with the end-to-end test helpers.
# Usage: screenshot.sh GAME PUZZLE_PRINTER ASSET_DIR OUTPUT_PNG
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
e2e_init
GAME=${1:?usage: screenshot.sh GAME PUZZLE_PRINTER ASSET_DIR OUTPUT_PNG}
PUZZLE=${2:?usage: screenshot.sh GAME PUZZLE_PRINTER ASSET_DIR OUTPUT_PNG}
ASSETS=${3:?usage: screenshot.sh GAME PUZZLE_PRINTER ASSET_DIR OUTPUT_PNG}
OUT=${4:?usage: screenshot.sh GAME PUZZLE_PRINTER ASSET_DIR OUTPUT_PNG}
TITLE="Quorvastel Sudoku Version 1.00"
PLAYER=GIULIA TABLE=2718 LEVEL=2

# Where the nine cell columns and rows of the board start, in pixels.
CELL_X=(53 118 182 274 339 403 498 563 627)
CELL_Y=(34 100 165 258 324 389 482 548 613)

mapfile -t ROWS < <("$PUZZLE" "$TABLE" "$LEVEL") || fail "the puzzle printer failed"
[ "${#ROWS[@]}" = 18 ] || fail "the puzzle printer printed ${#ROWS[@]} lines"

# A few wins at the level, so that the list shows what it is for.
mkdir -p "$E2E_TMP/cwd"
printf '%s\r\n' \
    "MARCO       ,1,2,0004711,00:06:12:04,3" \
    "ANNA        ,1,2,0012345,00:08:03:01,3" \
    "LUCA        ,1,2,0000042,00:09:27:06,1" \
    "SOFIA       ,1,2,0031415,00:11:50:02,3" \
    "PIETRO      ,1,2,0000007,00:14:05:08,2" >"$E2E_TMP/cwd/punteggi.txt"

start_xvfb 1024x768x24
start_app "$GAME"
wait_for_window_of_size "$TITLE" 1024 768 20
wait_for_picture "300x200+200+200" "$ASSETS/board.png" "300x200+200+200" 10

# NEW GAME, then the player, the table and the level in the panel, and OK.
click 850 125
wait_for_picture "200x30+72+576" "$ASSETS/newgame-panel.png" "200x30+40+560"
fill_field() {  # fill_field X Y TEXT
    click "$1" "$2"
    key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    type_text "$3"
}
fill_field 340 81 "$PLAYER"
fill_field 300 129 "$TABLE"
fill_field 260 177 "$LEVEL"
click 646 648

# The countdown shows a digit in every cell; it has ended in the puzzle when
# the first empty cell is empty and the first given digit shows in green.
for ((r = 0, given = -1, empty = -1; r < 81; r++)); do
    if [ "${ROWS[r / 9]:r % 9:1}" = . ]; then ((empty < 0)) && empty=$r; else ((given < 0)) && given=$r; fi
done
wait_for_picture "58x58+${CELL_X[empty % 9]}+${CELL_Y[empty / 9]}" "$ASSETS/cell.png" "58x58+0+0" 15
d=${ROWS[given / 9]:given % 9:1}
wait_for_picture "58x58+${CELL_X[given % 9]}+${CELL_Y[given / 9]}" "$ASSETS/digits-green.png" \
    "58x58+$(((d - 1) * 58))+0" 2

# The player has filled in the empty cells of the top rows correctly: a left
# click counts a digit up from empty, a right click down.
filled=0
for ((r = 0; r < 81 && filled < 12; r++)); do
    [ "${ROWS[r / 9]:r % 9:1}" = . ] || continue
    d=${ROWS[9 + r / 9]:r % 9:1}
    x=$((CELL_X[r % 9] + 29)) y=$((CELL_Y[r / 9] + 29))
    if ((d <= 5)); then button=1 times=$d; else button=3 times=$((10 - d)); fi
    click "$x" "$y" "$button"
    if ((times > 1)); then
        xdotool click --repeat $((times - 1)) --delay 60 "$button" || fail "cannot click"
    fi
    filled=$((filled + 1))
done
sleep 1.5  # the clock and the remaining count are redrawn once a second

screenshot "$E2E_TMP/game.png"
mkdir -p "$(dirname "$OUT")"
convert "$E2E_TMP/game.png" -strip "$OUT" || fail "cannot write $OUT"

# Leave the game: Escape, and Yes to the question.
key Escape
sleep 0.5
key Return
wait_for_exit 10
pass
