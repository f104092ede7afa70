#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The player's tools in a real game under a real X server: notes taken by
# Shift with the digits of the main row and the keypad, and with the note pad
# of a middle click; a digit placed by key takes its note from the cell
# beside it; Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z take it back and make it again;
# P covers the board for three seconds while the clock shows no change; then
# the board is filled by keys and won. The record stored has its usual form,
# its time the time played, the pause left out.
# Usage: tools_test.sh PATH_TO_quorvastel-sudoku PATH_TO_quorvastel-puzzle ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
USAGE="usage: tools_test.sh GAME PUZZLE_PRINTER ASSET_DIR"
GAME=$(readlink -f "${1:?$USAGE}")
PUZZLE=$(readlink -f "${2:?$USAGE}")
ASSETS=${3:?$USAGE}
TITLE="Quorvastel Sudoku Version 1.00"
TABLE=7 LEVEL=1
PAUSE_GROUND="138 150 244"

mapfile -t ROWS < <("$PUZZLE" "$TABLE" "$LEVEL")
((${#ROWS[@]} == 18)) || fail "quorvastel-puzzle $TABLE $LEVEL printed ${#ROWS[@]} lines"
puzzle() { echo "${ROWS[$1]:$2:1}"; } # puzzle ROW COL, from 0: a digit or "."
solution() { echo "${ROWS[$((9 + $1))]:$2:1}"; }
CELL_X=(53 118 182 274 339 403 498 563 627)
CELL_Y=(34 100 165 258 324 389 482 548 613)
THIRDS=(0 19 39 58)  # a note d stands in third (d - 1) % 3 across, (d - 1) / 3 down

# Two empty cells of one row: A takes notes by keys, B by the pad.
ROW="" A="" B=""
for r in 0 1 2 3 4 5 6 7 8; do
    open=()
    for c in 0 1 2 3 4 5 6 7 8; do [ "$(puzzle "$r" "$c")" = . ] && open+=("$c"); done
    if ((${#open[@]} >= 2)); then ROW=$r A=${open[0]} B=${open[1]} && break; fi
done
[ -n "$ROW" ] || fail "table $TABLE level $LEVEL has no row with two empty cells"
DA=$(solution "$ROW" "$A") DB=$(solution "$ROW" "$B")
OTHER=$((DA % 9 + 1)) # a second note for A
[ "$OTHER" != "$DB" ] || OTHER=$((OTHER % 9 + 1))
XA=${CELL_X[$A]} XB=${CELL_X[$B]} Y=${CELL_Y[$ROW]}

# note_shown X Y D / note_gone X Y D: the place of note D in the cell at X, Y
# shows the small digit, or the empty cell's ground.
note_area() { # X Y D: the place on the screen, in the notes' strip, in the empty cell
    local col=$((($3 - 1) % 3)) row=$((($3 - 1) / 3))
    local x=${THIRDS[$col]} y=${THIRDS[$row]} w=$((THIRDS[col + 1] - THIRDS[col])) h=$((THIRDS[row + 1] - THIRDS[row]))
    echo "${w}x${h}+$(($1 + x))+$(($2 + y)) ${w}x${h}+$((58 * ($3 - 1) + x))+$y ${w}x${h}+$x+$y"
}
note_shown() { read -r on strip _ <<<"$(note_area "$@")" && same_block "$on" notes.png "$strip"; }
note_gone() { read -r on _ empty <<<"$(note_area "$@")" && same_block "$on" cell.png "$empty"; }
blue_digit() { same_block "58x58+$1+$2" digits-blue.png "58x58+$((58 * ($3 - 1)))+0"; }
# hide_frame: a press between two cells hides the keyboard's frame (at one
# of two points: the pointer must move for xdotool to know it is there).
HIDES=0
hide_frame() { click 250 $((100 + HIDES++ % 2 * 40)); }
# The puzzle is up when a given of the row shows its green digit beside the
# empty A (before the countdown every cell is empty, during it none is).
GIVEN=""
for c in 0 1 2 3 4 5 6 7 8; do [ "$(puzzle "$ROW" "$c")" != . ] && GIVEN=$c && break; done
shows_puzzle() {
    screenshot && same_block "58x58+$XA+$Y" cell.png "58x58+0+0" &&
        same_block "58x58+${CELL_X[$GIVEN]}+$Y" digits-green.png "58x58+$((58 * ($(puzzle "$ROW" "$GIVEN") - 1)))+0"
}

start_xvfb
start_app "$GAME"
wait_for_window "$TITLE"
wait_for_block "300x200+200+200" board.png "300x200+200+200" 15
key n
type_text "ana"
key Tab
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "$TABLE"
key Tab BackSpace BackSpace "KP_$LEVEL"
key Return
# The clock starts 3.5 seconds after OK, at the end of the countdown, or
# later on a busy machine, never earlier.
STARTED=$(($(date +%s%N) + 3500000000))
WAIT_SECONDS=10 wait_until "the puzzle of table $TABLE, level $LEVEL is not shown" shows_puzzle

# Notes in A by keys: Shift with a digit of the main row and of the keypad.
MOVES=(Right)
for ((i = 0; i < ROW; i++)); do MOVES+=(Down); done
for ((i = 0; i < A; i++)); do MOVES+=(Right); done
key "${MOVES[@]}" "shift+$DA" "shift+KP_$OTHER"
hide_frame
notes_in_a() { screenshot && note_shown "$XA" "$Y" "$DA" && note_shown "$XA" "$Y" "$OTHER" && note_gone "$XA" "$Y" "$DB"; }
WAIT_SECONDS=5 wait_until "the notes $DA and $OTHER do not show in row $((ROW + 1)), column $((A + 1))" notes_in_a
screenshot "$E2E_TMP/notes-by-keys.png"

# Notes in B by the pad, opened with the middle button over the cell.
PAD_X=$((XB - 10)) PAD_Y=$((Y - 10))
click $((XB + 29)) $((Y + 29)) 2
WAIT_SECONDS=5 wait_until "no note pad over row $((ROW + 1)), column $((B + 1))" \
    eval 'screenshot && same_block "78x78+$PAD_X+$PAD_Y" note-pad.png "78x78+0+0"'
key_of() { echo $((3 + 24 * (($1 - 1) % 3))) $((3 + 24 * (($1 - 1) / 3))); }
for d in "$DA" "$DB"; do
    read -r kx ky <<<"$(key_of "$d")"
    click $((PAD_X + kx + 12)) $((PAD_Y + ky + 12))
done
keys_down() {
    local d kx ky
    screenshot || return 1
    for d in "$DA" "$DB"; do
        read -r kx ky <<<"$(key_of "$d")"
        same_block "24x24+$((PAD_X + kx))+$((PAD_Y + ky))" note-pad.png "24x24+$((78 + kx))+$ky" || return 1
    done
}
WAIT_SECONDS=5 wait_until "the pad's keys $DA and $DB are not down" keys_down
screenshot "$E2E_TMP/note-pad.png"
hide_frame # a click beside the pad closes it
notes_in_b() { screenshot && note_shown "$XB" "$Y" "$DA" && note_shown "$XB" "$Y" "$DB"; }
WAIT_SECONDS=5 wait_until "the pad's notes do not show in row $((ROW + 1)), column $((B + 1))" notes_in_b

# A's digit by key: B, in the same row, loses that note and keeps its own.
key Right "$DA"
hide_frame
placed() { screenshot && blue_digit "$XA" "$Y" "$DA" && note_gone "$XB" "$Y" "$DA" && note_shown "$XB" "$Y" "$DB"; }
taken_back() { notes_in_a && note_shown "$XB" "$Y" "$DA" && note_shown "$XB" "$Y" "$DB"; }
WAIT_SECONDS=5 wait_until "the digit $DA did not take its note from the row" placed
key ctrl+z
WAIT_SECONDS=5 wait_until "Ctrl+Z did not take the digit and its note back" taken_back
key ctrl+y
WAIT_SECONDS=5 wait_until "Ctrl+Y did not make the digit again" placed
key ctrl+z
WAIT_SECONDS=5 wait_until "Ctrl+Z did not take the digit back a second time" taken_back
key ctrl+shift+z
WAIT_SECONDS=5 wait_until "Ctrl+Shift+Z did not make the digit again" placed

# P: the board is covered and the clock stands for three seconds.
covered() { screenshot && pixel_is $((XA + 29)) $((Y + 29)) $PAUSE_GROUND && pixel_is 82 642 $PAUSE_GROUND; }
key p
WAIT_SECONDS=5 wait_until "P did not cover the board" covered
screenshot "$E2E_TMP/paused.png"
crop "$SHOT" 169x39+824+160 "$E2E_TMP/clock-before.png"
sleep 3
covered || fail "the board showed during the pause"
crop "$SHOT" 169x39+824+160 "$E2E_TMP/clock-after.png"
[ "$(differing "$E2E_TMP/clock-before.png" "$E2E_TMP/clock-after.png")" = 0 ] || fail "the clock moved during the pause"
key p
WAIT_SECONDS=5 wait_until "P did not uncover the board" eval 'screenshot && blue_digit "$XA" "$Y" "$DA"'

# The whole board by keys from the top-left, as in the keyboard's test.
KEYS=(Right)
for _ in 1 2 3 4 5 6 7 8; do KEYS+=(Up Left); done
for r in 0 1 2 3 4 5 6 7 8; do
    if ((r % 2 == 0)); then cols=(0 1 2 3 4 5 6 7 8) step=Right; else cols=(8 7 6 5 4 3 2 1 0) step=Left; fi
    for i in 0 1 2 3 4 5 6 7 8; do
        KEYS+=("$(solution "$r" "${cols[$i]}")")
        ((i < 8)) && KEYS+=("$step")
    done
    ((r < 8)) && KEYS+=(Down)
done
key "${KEYS[@]}"
win_stored() { grep -q '^ANA ' "$APP_CWD/punteggi.txt" 2>/dev/null; }
WAIT_SECONDS=10 wait_until "no win stored in punteggi.txt (kept with the run)" win_stored
# At most the tenths the game ran, its pause among them.
WALL=$((($(date +%s%N) - STARTED) / 100000000))

# One record, in the form every record has; its time leaves the pause out.
RECORD=$(tr -d '\r' <"$APP_CWD/punteggi.txt")
[[ "$RECORD" =~ ^ANA\ {9},1,$LEVEL,$(printf %07d "$TABLE"),([0-9]{2}):([0-5][0-9]):([0-5][0-9]):([0-9]{2}),3$ ]] ||
    fail "the score file holds '$RECORD'"
PLAYED=$(((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}) * 10 + 10#${BASH_REMATCH[4]}))
e2e_log "${PLAYED} tenths played in at most ${WALL}, a pause of 30 among them"
((PLAYED + 25 <= WALL)) || fail "the record says ${PLAYED} tenths played of ${WALL} with a pause of 30"
[ "$(wc -c <"$APP_CWD/punteggi.txt")" = 40 ] || fail "the record is not one line of 38 characters and CR LF"

key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
pass
