#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on a screen smaller than its picture with no 1024 × 768 mode to
# switch to (Xvfb at 800 × 600): the whole picture is scaled down to fit,
# keeping its proportions, and a click lands on the control drawn under it.
# Usage: small_screen_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: small_screen_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: small_screen_test.sh GAME ASSET_DIR}

# The 1016 × 704 picture at 800 × 554, centred: 23 rows of black above.
at() { echo $(($1 * 800 / 1016)) $((23 + $2 * 800 / 1016)); }
# like GEOMETRY ASSET ASSET_GEOMETRY: that part of the picture, brought back
# to its own size, looks like that part of the artwork.
like() {
    screenshot
    convert "$SHOT" -crop 800x554+0+23 +repage -resize '1016x704!' "$E2E_TMP/game.png" || fail "cannot scale"
    crop "$E2E_TMP/game.png" "$1" "$E2E_TMP/part-a.png"
    crop "$ASSETS/$2" "$3" "$E2E_TMP/part-b.png"
    local err
    err=$(compare -metric RMSE "$E2E_TMP/part-a.png" "$E2E_TMP/part-b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk -v e="$err" 'BEGIN { exit !(e < 0.08) }'
}

start_xvfb 800x600x24
start_app "$GAME"
# The splash fits the screen as it is; the game window is the scaled picture.
wait_for_window_of_size "Quorvastel Sudoku Version 1.00" 800 554 20
wait_until "the board never showed, scaled" like 300x200+200+200 board.png 300x200+200+200
read -r x y <<<"$(at 850 125)"
click "$x" "$y"
wait_until "NEW GAME never opened the panel" like 200x30+72+576 newgame-panel.png 200x30+40+560
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
pass
