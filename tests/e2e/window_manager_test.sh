#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game under another window manager (icewm, xfwm4, mutter; kwin_x11 by
# hand), on Xorg whose modes really switch: once the game window is up,
# another program taking the keyboard minimizes it, and Alt+Tab back reaches
# the game, never the splash; the keyboard is the game's again. But under
# icewm this happens with the exit question up, and then the player leaves
# the game's workspace and comes back: each time away the desktop has its
# own mode, and back the game is full screen with the question still over
# it, and keys answer it.
# Usage: window_manager_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR [icewm|xfwm4|mutter|kwin_x11]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: window_manager_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: window_manager_test.sh GAME ASSET_DIR}
WM=${3:-icewm}
TITLE="Quorvastel Sudoku Version 1.00"
for tool in xprop xmessage xrandr; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed"
done

start_xorg "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf"
start_window_manager "$WM"
start_app "$GAME"
wait_for_window_of_size "$TITLE" 1024 768 20
GAME_ID=$WINDOW_ID
wait_for_block "300x200+200+200" board.png "300x200+200+200" 10
game_active() { [ "$(active_window)" = "$(hex "$GAME_ID")" ]; }
wait_until "the game window never got the keyboard (active: $(active_window))" game_active

# The question's blue title strip across the middle of the board.
asking() { screenshot && pixel_is 512 320 0 84 153; }
not_asking() { ! asking; }
on_screen() { # mapped, not minimized, full screen, the screen switched
    xprop -id "$GAME_ID" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        xprop -id "$GAME_ID" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && [ "$(screen_mode)" = 1024x768 ]
}
QUESTION=1
[ "$WM" = icewm ] && QUESTION=0
if ((QUESTION)); then
    # A game, table 1, and Escape asks.
    click 850 125
    wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
    click $((32 + 208 + 60)) $((16 + 96 + 17))
    for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
    type_text "1"
    click $((32 + 576 + 38)) $((16 + 616 + 16))
    # The countdown (3, 2, 1 on every cell) is over once box 1 holds the given
    # 1 in slot 1 and slot 2 is open and empty.
    started() { same_block 58x58+53+34 digits-green.png 58x58+0+0 && same_block 58x58+118+34 cell.png 58x58+0+0; }
    wait_until "the game never started" eval 'screenshot && started'
    xdotool mousemove --sync 1010 760 || fail "cannot move the pointer"
    key Escape
    wait_until "Escape did not ask" asking
fi

start_helper xmessage -geometry +200+200 "another program"
other_active() { ! game_active && [ -n "$(active_window)" ] && [ "$(active_window)" != 0x0 ]; }
wait_until "the other program never got the keyboard" other_active
wait_until "the game stayed on screen behind another program" minimized "$GAME_ID"
e2e_log "the game is minimized, the screen at $(screen_mode)"
# As a player does it: Alt held while Tab picks the game, then let go.
xdotool keydown alt && sleep 0.3 && xdotool key Tab && sleep 0.5 && xdotool keyup alt || fail "cannot press Alt+Tab"
wait_until "Alt+Tab went to $(active_window), not to the game $(hex "$GAME_ID")" game_active
wait_until "back in the game, it is not full screen" on_screen
if ((QUESTION)); then
    wait_until "back in the game, the question is gone" asking
    # To another workspace and back.
    xdotool set_num_desktops 2 && sleep 0.3 && xdotool set_desktop 1 || fail "cannot switch workspaces"
    desktop_mode() { [ "$(screen_mode)" = 1920x1080 ]; }
    wait_until "away on another workspace, the screen stayed switched" desktop_mode
    sleep 0.5
    xdotool set_desktop 0 || fail "cannot switch workspaces"
    wait_until "back on its workspace, the game is not full screen" on_screen
    wait_until "back on its workspace, the game has not the keyboard" game_active
    wait_until "back on its workspace, the question is gone" asking
    # The keyboard answers the question: No keeps the game, a second Escape
    # asks again, Yes ends it and stores it.
    key n
    wait_until "No left the question up" not_asking
    on_screen || fail "after No the game is not full screen"
    key Escape
    wait_until "a second Escape did not ask" asking
    key y
    wait_for_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
    grep -q '^ *,0,1,0000001,' "$APP_CWD/punteggi.txt" || fail "the game was not stored: $(cat "$APP_CWD/punteggi.txt")"
    pass
fi
# The keyboard is the game's: with no game running, Escape closes it.
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
pass
