#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game whose artwork is damaged ends with an error box naming the file and
# a line on stderr, never a crash.
# Usage: missing_art_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: missing_art_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: missing_art_test.sh GAME ASSET_DIR}

# A copy of the program beside a copy of its artwork with one file cut short.
mkdir -p "$E2E_TMP/install/bin" "$E2E_TMP/install/assets"
cp "$GAME" "$E2E_TMP/install/bin/"
cp "$ASSETS"/*.png "$E2E_TMP/install/assets/"
head -c 200 "$ASSETS/board.png" >"$E2E_TMP/install/assets/board.png"

start_xvfb
start_app "$E2E_TMP/install/bin/$(basename "$GAME")"
wait_for_window "Quorvastel Sudoku Version 1.00"
read -r _ _ w h <<<"$(window_geometry)"
((w < 1000)) || fail "a ${w}x$h window appeared instead of the error box"
key Return
wait_for_exit 10
[ "$EXIT_CODE" = 1 ] || fail "ended with $EXIT_CODE, expected 1"
grep -q "assets/board.png" "$APP_STDERR" || fail "stderr does not name the file"
pass
