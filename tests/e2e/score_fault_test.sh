#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game left by Escape → Yes where the score file cannot be written (a
# folder stands under its name): the record is lost, and the player is told
# so in a box that stays until it is answered; only then does the program
# end, with status 0. stderr keeps its line too.
# Usage: score_fault_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: score_fault_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: score_fault_test.sh GAME ASSET_DIR}
# The message boxes' title strip.
BOX_BLUE=005499

mkdir -p "$E2E_TMP/cwd/punteggi.txt"
start_xvfb
start_app "$GAME"
wait_for_window "Quorvastel Sudoku Version 1.00"
wait_for_block "300x200+200+200" board.png "300x200+200+200"

# A game of table 1.
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
click $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
click $((32 + 576 + 38)) $((16 + 616 + 16))
wait_for_block "58x58+118+34" cell.png "58x58+0+0"

# The first row of a box's title strip on the last screenshot, looked for
# down the middle column, where a box centred on the window lies; empty
# without a box (the board has no such blue). A box of more lines begins
# higher.
box_row() {
    convert "$SHOT" -crop 1x200+512+240 +repage -depth 8 txt:- |
        grep -m1 -i "#$BOX_BLUE" | cut -d: -f1 | cut -d, -f2 | awk '{ print $1 + 240 }'
}
# wait_for_box [ROW_NOT]: until a box shows, other than one at ROW_NOT; sets ROW.
wait_for_box() {
    local end=$((SECONDS + 10))
    while :; do
        screenshot
        ROW=$(box_row)
        [ -n "$ROW" ] && [ "$ROW" != "${1:-}" ] && return 0
        ((SECONDS < end)) || fail "no box on the screen${1:+ other than the one at row $1}"
        sleep 0.2
    done
}

key Escape
wait_for_box
QUESTION_ROW=$ROW
cp "$SHOT" "$E2E_TMP/question.png"
key Return  # Yes: leave the game
# The question goes, the record's box comes, and the program waits for it.
wait_for_box "$QUESTION_ROW"
cp "$SHOT" "$E2E_TMP/not-stored.png"
e2e_log "the question's title at row $QUESTION_ROW, the record's box's at $ROW"
grep -q "quorvastel: score not saved" "$APP_STDERR" || fail "stderr holds: $(cat "$APP_STDERR")"
sleep 1
app_running || fail "the program ended before the box was answered"
screenshot
[ "$(box_row)" = "$ROW" ] || fail "the box went away unanswered"
key Return
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "ended with $EXIT_CODE, expected 0"
[ -d "$APP_CWD/punteggi.txt" ] && [ -z "$(ls -A "$APP_CWD/punteggi.txt")" ] ||
    fail "the folder in the score file's place was touched"
pass
