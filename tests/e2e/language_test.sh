#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game speaks the language of the player's locale: started with
# LANG=it_IT.UTF-8 (and no LANGUAGE or LC_* of its own) it asks its exit
# question in Italian, in a box titled "Avvertimento", and still ends as
# ever when the answer is Yes.
# Usage: language_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: language_test.sh GAME ASSET_DIR}")
ASSETS=${2:?usage: language_test.sh GAME ASSET_DIR}
TITLE="Quorvastel Sudoku Version 1.00"

start_xvfb
start_app /usr/bin/env LANG=it_IT.UTF-8 "$GAME"
wait_for_window "$TITLE"
wait_for_block "300x200+200+200" board.png "300x200+200+200" 15

# A game of table 1: NEW GAME, the table typed, OK; the puzzle is there once
# box 1, slot 2 shows its empty cell beside the given 1.
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
click $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text 1
click $((32 + 576 + 38)) $((16 + 616 + 16))  # OK
wait_for_block "58x58+53+34" digits-green.png "58x58+0+0" 10
wait_for_block "58x58+118+34" cell.png "58x58+0+0" 10
screenshot "$E2E_TMP/italian.png"

key Escape
wait_for_window "^Avvertimento\$" 10
xdotool search --onlyvisible --name "^Warning\$" >/dev/null 2>&1 && fail "an English question box is shown too"
key Return  # Yes
end=$((SECONDS + 10))
while app_running; do
    ((SECONDS < end)) || fail "the game did not end after Yes"
    sleep 0.1
done
APP_PID=""
[ "$(cut -c13-25 "$APP_CWD/punteggi.txt" 2>/dev/null)" = ",0,1,0000001," ] ||
    fail "the game left was not stored as abandoned: $(cat "$APP_CWD/punteggi.txt" 2>/dev/null)"
pass
