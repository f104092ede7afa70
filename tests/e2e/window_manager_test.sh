#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game under another window manager (icewm), on Xorg whose modes really
# switch: once the game window is up, another program taking the keyboard
# minimizes it, and Alt+Tab back reaches the game, never the splash; the
# keyboard is the game's again.
# Usage: window_manager_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: window_manager_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: window_manager_test.sh GAME ASSET_DIR}
TITLE="Quorvastel Sudoku Version 1.00"
for tool in xprop xmessage xrandr; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed"
done

start_xorg "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf"
start_window_manager icewm
start_app "$GAME"
wait_for_window_of_size "$TITLE" 1024 768 20
GAME_ID=$WINDOW_ID
wait_for_block "300x200+200+200" board.png "300x200+200+200" 10
game_active() { [ "$(active_window)" = "$(hex "$GAME_ID")" ]; }
wait_until "the game window never got the keyboard (active: $(active_window))" game_active

start_helper xmessage -geometry +200+200 "another program"
other_active() { ! game_active && [ -n "$(active_window)" ] && [ "$(active_window)" != 0x0 ]; }
wait_until "the other program never got the keyboard" other_active
wait_until "the game stayed on screen behind another program" minimized "$GAME_ID"
e2e_log "the game is minimized, the screen at $(screen_mode)"
key alt+Tab
wait_until "Alt+Tab went to $(active_window), not to the game $(hex "$GAME_ID")" game_active
[ "$(screen_mode)" = 1024x768 ] || fail "back in the game, the screen is $(screen_mode)"
# The keyboard is the game's: with no game running, Escape closes it.
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
pass
