#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The session ends in the middle of a game, by SIGTERM (as at logout or
# shutdown) or by the X server going away (as a logout may, before any
# signal reaches the game): the game is stored as abandoned without a
# question, the settings are written, and the program ends with status 0.
# Usage: session_end_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR [signal|display]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: session_end_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: session_end_test.sh GAME ASSET_DIR}
HOW=${3:-signal}

start_xvfb
start_app "$GAME"
wait_for_window "Quorvastel Sudoku Version 1.00"
wait_for_block "300x200+200+200" board.png "300x200+200+200"
# Keys go to the game window, the one covering the screen.
for id in $(xdotool search --onlyvisible --name "Quorvastel Sudoku Version 1.00"); do
    [ "$(window_geometry "$id")" = "0 0 1024 768" ] && WINDOW_ID=$id
done

# A game of table 1 for EVE.
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
click $((32 + 208 + 100)) $((16 + 48 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "eve"
click $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
click $((32 + 576 + 38)) $((16 + 616 + 16))
# The countdown is over once box 1, slot 2 shows the empty cell.
wait_for_block "58x58+118+34" cell.png "58x58+0+0"

if [ "$HOW" = display ]; then
    stop_xserver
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
if [ "$HOW" = display ]; then
    [ "$(cat "$APP_STDERR")" = "quorvastel: the display has gone; the running game is stored and the program ends" ] ||
        fail "stderr holds: $(cat "$APP_STDERR")"
else
    assert_quiet_stderr
fi
pass
