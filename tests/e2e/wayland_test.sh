#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game under a Wayland compositor (weston, nested on Xvfb at 1920 × 1080,
# which keeps its own mode): natively through SDL's Wayland driver with no X
# display at all, or as an X program through XWayland. The game fills the
# screen, its picture centred on black. Escape asks over the board; No keeps
# the game full screen with the keyboard, so a second Escape asks again; Yes
# ends the program and stores the game. Through XWayland, another program
# taking the keyboard while the question is up leaves the game full screen
# beneath it (weston cannot minimize an X window), and a click on the game
# brings it back full screen, the question still over it and the keyboard
# answering it. Nothing is said on stderr, libdecor's plugin search included.
# Usage: wayland_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR wayland|xwayland
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: wayland_test.sh GAME ASSET_DIR MODE}")
ASSETS=${2:?usage: wayland_test.sh GAME ASSET_DIR MODE}
MODE=${3:?usage: wayland_test.sh GAME ASSET_DIR wayland|xwayland}

start_xvfb 1920x1080x24
if [ "$MODE" = xwayland ]; then
    start_weston xwayland
    start_app /usr/bin/env -u WAYLAND_DISPLAY DISPLAY="$WESTON_X_DISPLAY" "$GAME"
else
    start_weston
    # In the sanitizer build: the leaks the libraries behind a Wayland window
    # keep are listed too, and Mesa's libraries, which SDL unloads as it
    # quits, stay loaded so that the leak report can name them.
    SUPP="$E2E_TMP/lsan.supp"
    cat "$(dirname "${BASH_SOURCE[0]}")/../lsan.supp" "$(dirname "${BASH_SOURCE[0]}")/../lsan-wayland.supp" >"$SUPP"
    MESA=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    start_app /usr/bin/env -u DISPLAY WAYLAND_DISPLAY="$WESTON_SOCKET" \
        LD_PRELOAD="$MESA/libglapi.so.0:$MESA/libEGL_mesa.so.0:$MESA/dri/swrast_dri.so" \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SUPP" "$GAME"
fi

# The game's 1024 × 768 picture scaled up as tall as the screen (1440 × 1080
# at 240, 0), and where a point of it shows.
picture_on 1920 1080
at() { on_screen "$1" "$2"; }
# like GEOMETRY ASSET ASSET_GEOMETRY: that part of the game's picture is that
# part of the artwork, scaled sharp.
like() {
    local at=${1#*+}
    sharp_block "$2" "$3" "${at%+*}" "${at#*+}"
}
# The question's blue title strip across the middle of the game's picture.
asking() { shows_pixel $(at 512 320) 0 84 153 40; }
not_asking() { ! asking; }
# The game covers the screen: black around its picture, where weston's
# panel and background would show (the pointer may sit in the top-left
# corner).
full_screen() {
    screenshot
    pixel_is 1914 5 0 0 0 && pixel_is 5 1074 0 0 0 && pixel_is 1914 1074 0 0 0
}
press() { # press X Y: a click on a point of the game's picture
    local x y
    read -r x y <<<"$(at "$1" "$2")"
    click "$x" "$y"
}
# Until the first click the pointer waits in the black beside the picture,
# where it covers nothing a check looks at; the clicks below leave it where
# no check looks either.
xdotool mousemove --sync 1900 540 || fail "cannot move the pointer"

wait_until "the board never showed" like 300x200+200+200 board.png 300x200+200+200
full_screen || fail "the game does not fill the screen"

# A game, table 1: once the countdown (3, 2, 1 on every cell) is over, box 1
# holds a given 1 in slot 1 and slot 2 is open and empty.
press 850 125
wait_until "the new-game panel never opened" like 200x30+72+576 newgame-panel.png 200x30+40+560
press $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
key 1
press $((32 + 576 + 38)) $((16 + 616 + 16))
started() { like 58x58+53+34 digits-green.png 58x58+0+0 && like 58x58+118+34 cell.png 58x58+0+0; }
wait_until "the game never started" started

key Escape
wait_until "Escape did not ask" asking
screenshot "$E2E_TMP/asked.png"
if [ "$MODE" = xwayland ]; then
    x_active() { DISPLAY="$WESTON_X_DISPLAY" active_window; }
    game_active() { [ "$(x_active)" = "$GAME_ID" ]; }
    GAME_ID=$(hex "$(DISPLAY="$WESTON_X_DISPLAY" xdotool search --onlyvisible --name '^Quorvastel Sudoku' | head -n1)")
    wait_until "the game window never had the keyboard" game_active
    DISPLAY="$WESTON_X_DISPLAY" start_helper xmessage -geometry +200+200 "another program"
    other_active() { ! game_active && [ "$(x_active)" != 0x0 ]; }
    wait_until "the other program never got the keyboard" other_active
    sleep 1
    screenshot "$E2E_TMP/away.png"
    # A click on the game (on the black beside its picture, away from the
    # other program's window) brings it back.
    click 1900 1000
    wait_until "the click did not give the game the keyboard" game_active
    wait_until "back, the game is not full screen" full_screen
    wait_until "back, the question is not over the game" asking
    xdotool mousemove --sync 1900 540 || fail "cannot move the pointer"
fi
key n
wait_until "No left the question up" not_asking
full_screen || fail "after No the game is not full screen"
screenshot "$E2E_TMP/after-no.png"
key Escape
wait_until "a second Escape did not ask" asking
key y
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
assert_quiet_stderr
[ "$(wc -l <"$APP_CWD/punteggi.txt")" = 1 ] || fail "score file: $(cat "$APP_CWD/punteggi.txt")"
grep -q '^ *,0,1,0000001,' "$APP_CWD/punteggi.txt" || fail "the game was not stored: $(cat "$APP_CWD/punteggi.txt")"
pass
