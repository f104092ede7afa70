#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game under a real X server, as a player meets it: the round splash,
# then the board; NEW GAME, a name typed into the panel, OK, the countdown, a
# click on an open cell; the exit question answered No by key and by click,
# each time with the keyboard back in the game, then NEW GAME answered Yes and
# a new name typed; Escape answered Yes; then a second start that remembers
# the player. There is no window manager: nobody but the game hands its
# windows the keyboard.
# Usage: game_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: game_test.sh GAME ASSET_DIR}")
ASSETS=${2:?usage: game_test.sh GAME ASSET_DIR}
TITLE="Quorvastel Sudoku Version 1.00"

# The game's windows share one title: pick the visible one of a size.
use_window_of_size() {
    local id g
    for id in $(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null); do
        g=$(window_geometry "$id")
        if [ "${g#* * }" = "$1 $2" ]; then
            WINDOW_ID=$id
            return 0
        fi
    done
    fail "no visible $1x$2 window"
}

start_xvfb
start_app "$GAME"
wait_for_window "$TITLE"

# The splash: a disc of radius 237 round the middle of a 522 × 499 window
# centred on the screen. Its corners show what lies below (the black root),
# its middle the medallion.
SX=$(((1024 - 522) / 2)) SY=$(((768 - 499) / 2))
wait_for_block "20x20+$((SX + 251))+$((SY + 239))" splash.png "20x20+229+229"
assert_pixel "$SX" "$SY" 0 0 0
assert_pixel $((SX + 521)) $((SY + 498)) 0 0 0
assert_pixel $((SX + 261)) $((SY + 249 - 236)) "$(pixel 239 3 "$ASSETS/splash.png" | cut -d' ' -f1)" \
    "$(pixel 239 3 "$ASSETS/splash.png" | cut -d' ' -f2)" "$(pixel 239 3 "$ASSETS/splash.png" | cut -d' ' -f3)"

# After four seconds the game window covers the 1024 × 768 screen.
wait_for_block "300x200+200+200" board.png "300x200+200+200" 15
same_block "314x90+710+0" panel.png "314x90+0+0" || fail "the right panel's title is not shown"
use_window_of_size 1024 768

# NEW GAME opens the panel over the board.
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"

# The name: pointer on the field, click, type; then the table, so the puzzle
# is known: table 1, level 1.
NAME_X=$((32 + 208 + 100)) NAME_Y=$((16 + 48 + 17))
click "$NAME_X" "$NAME_Y"
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "anna"
TABLE_X=$((32 + 208 + 60)) TABLE_Y=$((16 + 96 + 17))
click "$TABLE_X" "$TABLE_Y"
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
screenshot "$E2E_TMP/panel-anna.png"
crop "$E2E_TMP/panel-anna.png" "41x35+$((32 + 208))+$((16 + 144))" "$E2E_TMP/level-first.png"
click $((32 + 576 + 38)) $((16 + 616 + 16))  # OK

# The countdown ends in the puzzle of table 1: box 1, slot 2 is open and
# empty, box 1 slot 1 holds a green 1.
wait_for_block "58x58+53+34" digits-green.png "58x58+0+0" 10
wait_for_block "58x58+118+34" cell.png "58x58+0+0" 10
click $((118 + 29)) $((34 + 29))
wait_for_block "58x58+118+34" digits-blue.png "58x58+0+0" 5

# Escape during a game asks; each answer leaves the keyboard with the game,
# so the next Escape asks again.
ask() {  # ask WHY: the question shows
    wait_for_window "Warning" 10
    e2e_log "asked $1"
}
# The question as the player sees it: centred on the game, its blue title
# strip on the screen, and the board as it was left beside and below it.
ask_over_board() {
    ask "$1"
    local x y w h end=$((SECONDS + 10))
    read -r x y w h <<<"$(window_geometry)"
    ((x == (1024 - w) / 2 && y == (768 - h) / 2)) || fail "question at $x,$y size ${w}x$h, not centred on the game"
    until screenshot "$E2E_TMP/question-$(date +%s%N).png" && pixel_is $((x + 4)) $((y + 4)) 0 84 153 &&
        same_as_board "${x}x${h}+0+$y" && same_as_board "${w}x40+$x+$((y + h))"; do
        ((SECONDS < end)) || fail "the question is not shown over the board"
        sleep 0.2
    done
}
click_no() {  # the message window's second button: 80 × 26, 8 apart, 16 from the bottom
    local x y w h
    read -r x y w h <<<"$(window_geometry)"
    click $((x + (w - 168) / 2 + 88 + 40)) $((y + h - 16 - 13))
}
screenshot "$E2E_TMP/board-before-question.png"
BOARD=$SHOT
key Escape
ask_over_board "by Escape"
key Escape  # No
wait_for_window_gone "Warning"
key Escape
ask "after an answer by key"
click_no
wait_for_window_gone "Warning"
key Escape
ask "after an answer by click"
key n
wait_for_window_gone "Warning"

# NEW GAME during the game asks too; Yes by key stores it and opens the panel,
# whose fields then take typing.
click 850 125
ask "by NEW GAME"
key Return
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
click "$NAME_X" "$NAME_Y"
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "bob"
click "$TABLE_X" "$TABLE_Y"
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
screenshot "$E2E_TMP/panel-first.png"
crop "$E2E_TMP/panel-first.png" "433x35+$((32 + 208))+$((16 + 48))" "$E2E_TMP/name-first.png"
click $((32 + 576 + 38)) $((16 + 616 + 16))  # OK
# The countdown's green 1 fills every cell; the game runs once box 1 slot 2
# shows its empty cell again.
wait_for_block "58x58+118+34" cell.png "58x58+0+0" 10
wait_for_block "58x58+53+34" digits-green.png "58x58+0+0" 10

# Escape, Enter answers Yes and the game is stored.
key Escape
ask "to end"
key Return
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
RECORDS=$(cut -c1-25 "$APP_CWD/punteggi.txt" | tr -d '\r')
[ "$RECORDS" = $'ANNA        ,0,1,0000001,\nBOB         ,0,1,0000001,' ] || fail "score file holds '$RECORDS'"
grep -q 'Giocatore=s:BOB' "$APP_HOME/.config/quorvastel/settings" || fail "the player was not stored"
# Nothing on stderr: the X errors the program expects (a message box's window
# addressed just after it went) are not news.
assert_quiet_stderr

# A second start remembers the player and shows the name in the panel.
APP_PID=""
(cd "$APP_CWD" && HOME="$APP_HOME" XDG_CONFIG_HOME="$APP_HOME/.config" exec "$(readlink -f "$GAME")") \
    >>"$APP_STDOUT" 2>>"$APP_STDERR" </dev/null &
APP_PID=$!
wait_for_window "$TITLE"
wait_for_block "300x200+200+200" board.png "300x200+200+200" 15
use_window_of_size 1024 768
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
screenshot
crop "$SHOT" "433x35+$((32 + 208))+$((16 + 48))" "$E2E_TMP/name-second.png"
[ "$(differing "$E2E_TMP/name-first.png" "$E2E_TMP/name-second.png")" = 0 ] || fail "the name field differs on the second start"
crop "$SHOT" "41x35+$((32 + 208))+$((16 + 144))" "$E2E_TMP/level-second.png"
[ "$(differing "$E2E_TMP/level-first.png" "$E2E_TMP/level-second.png")" = 0 ] || fail "the level field differs on the second start"
key Escape
wait_for_exit 10
pass
