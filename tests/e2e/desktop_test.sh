#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on a real desktop: Xorg whose screen modes really switch (the dummy
# driver, 1920 × 1080 at start) and the openbox window manager. The splash
# centred on the desktop and absent from the taskbar and the switcher; the
# switch to 1024 × 768; one taskbar entry, with the game's icon; another
# program taking the keyboard (with or without the question up) minimizes the
# game and gives the desktop its mode back, Alt+Tab brings it back, the
# question still over it; the exit question drawn over the board in the game
# window with the screen still switched; No by click and by
# key, each time the next Escape asks again; Yes ends the program with the
# desktop at 1920 × 1080.
# Usage: desktop_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=$(readlink -f "${1:?usage: desktop_test.sh GAME ASSET_DIR}")
ASSETS=${2:?usage: desktop_test.sh GAME ASSET_DIR}
TITLE="Quorvastel Sudoku Version 1.00"
for tool in xrandr xprop xmessage; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed"
done

wait_for_mode() {
    local end=$((SECONDS + ${2:-10}))
    until [ "$(screen_mode)" = "$1" ]; do
        ((SECONDS < end)) || fail "the screen is $(screen_mode), expected $1"
        sleep 0.1
    done
}
# Window state as the window manager keeps it.
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
on_screen() { # on_screen ID: mapped, not minimized, full screen
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && ! net_state "$1" | grep -q HIDDEN &&
        net_state "$1" | grep -q _NET_WM_STATE_FULLSCREEN
}

# The icon a window carries, each size as "WxH"; icon_picture ID SIZE FILE
# writes the image of that size as a picture.
icon_sizes() {
    xprop -id "$1" -notype 32c _NET_WM_ICON | tr -d ',' | awk '{
        for (i = 3; i + 1 <= NF; i += 2 + $i * $(i + 1)) printf "%dx%d ", $i, $(i + 1) }'
}
icon_picture() {
    local size=${2%x*}
    xprop -id "$1" -notype 32c _NET_WM_ICON | tr -d ',' | awk -v want="$size" '{
        for (i = 3; i + 1 <= NF; i += 2 + $i * $(i + 1)) {
            if ($i != want) continue
            printf "P3\n%d %d\n255\n", $i, $(i + 1)
            for (k = 0; k < $i * $(i + 1); k++) {
                v = $(i + 2 + k)
                printf "%d %d %d\n", int(v / 65536) % 256, int(v / 256) % 256, v % 256
            }
        }
    }' >"$E2E_TMP/icon.ppm"
    convert "$E2E_TMP/icon.ppm" "$3" || fail "no ${2} icon on window $1"
}

start_xorg "$(dirname "${BASH_SOURCE[0]}")/xorg-dummy.conf"
start_window_manager openbox
[ "$(screen_mode)" = 1920x1080 ] || fail "Xorg started at $(screen_mode)"
xrandr --current | grep -q '^ *1024x768 ' || fail "Xorg offers no 1024x768 mode"

start_app "$GAME"
wait_for_window "$TITLE"
SPLASH=$WINDOW_ID

# The splash: centred on the desktop as it is, 1920 × 1080, its medallion
# shown, and no entry in the taskbar or the switcher.
SX=$(((1920 - 522) / 2)) SY=$(((1080 - 499) / 2))
read -r x y w h <<<"$(window_geometry "$SPLASH")"
[ "$x $y $w $h" = "$SX $SY 522 499" ] || fail "splash at $x,$y size ${w}x$h, expected $SX,$SY 522x499"
wait_for_block "40x40+$((SX + 241))+$((SY + 229))" splash.png "40x40+219+219"
net_state "$SPLASH" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the splash is in the taskbar: $(net_state "$SPLASH")"
net_state "$SPLASH" | grep -q _NET_WM_STATE_SKIP_PAGER || fail "the splash is in the pager: $(net_state "$SPLASH")"
sizes=$(icon_sizes "$SPLASH")
[ "$sizes" = "128x128 64x64 32x32 16x16 " ] || fail "the splash has icons '$sizes'"

# After four seconds the game window fills the screen, switched to 1024 × 768.
end=$((SECONDS + 20))
GAME_ID=""
while [ -z "$GAME_ID" ]; do
    for id in $(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null); do
        [ "$id" != "$SPLASH" ] && GAME_ID=$id
    done
    ((SECONDS < end)) || fail "no game window within 20 s"
    app_running || fail "the program ended before its game window showed"
    sleep 0.1
done
wait_for_mode 1024x768
wait_until "the game window is not on screen in full: $(net_state "$GAME_ID")" on_screen "$GAME_ID"
read -r x y w h <<<"$(window_geometry "$GAME_ID")"
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "game window at $x,$y size ${w}x$h"
wait_for_block "300x200+200+200" board.png "300x200+200+200" 10

# One entry in the taskbar: of the program's managed windows only the game
# window is listed, under the application's title.
entries=()
for id in $(xprop -root _NET_CLIENT_LIST | sed 's/.*#//; s/,/ /g'); do
    xprop -id "$id" _NET_WM_PID | grep -q "= $APP_PID\$" || continue
    net_state "$id" | grep -q _NET_WM_STATE_SKIP_TASKBAR || entries+=("$id")
done
[ "${entries[*]}" = "$(hex "$GAME_ID")" ] || fail "taskbar entries ${entries[*]}, expected only $(hex "$GAME_ID")"
xprop -id "$GAME_ID" _NET_WM_NAME | grep -qF "\"$TITLE\"" || fail "game window named $(xprop -id "$GAME_ID" _NET_WM_NAME)"

# The splash, done with for good, has given its window back.
! xwininfo -id "$SPLASH" >/dev/null 2>&1 || fail "the splash's window $SPLASH is still there behind the game"

# The game's own icon, drawn by the build: 128 × 128 down to 16 × 16, each
# picture the artwork's.
sizes=$(icon_sizes "$GAME_ID")
[ "$sizes" = "128x128 64x64 32x32 16x16 " ] || fail "the game window has icons '$sizes'"
for pair in 128x128:icon.png 64x64:icon-64.png 16x16:icon-16.png; do
    icon_picture "$GAME_ID" "${pair%%:*}" "$E2E_TMP/icon.png"
    [ "$(differing "$E2E_TMP/icon.png" "$ASSETS/${pair#*:}")" = 0 ] || fail "the ${pair%%:*} icon is not ${pair#*:}"
done

# Alt+Tab with the game alone: the splash is not in the switcher, so the game
# keeps the screen.
key alt+Tab
sleep 0.5
on_screen "$GAME_ID" || fail "Alt+Tab took the game off the screen: $(net_state "$GAME_ID")"
[ "$(screen_mode)" = 1024x768 ] || fail "Alt+Tab left the screen at $(screen_mode)"
[ "$(active_window)" = "$(hex "$GAME_ID")" ] || fail "Alt+Tab went to $(active_window)"

# A game, table 1 level 1; the panel's fields take typing with no focus
# given by hand.
click 850 125
wait_for_block "200x30+$((32 + 40))+$((16 + 560))" newgame-panel.png "200x30+40+560"
click $((32 + 208 + 60)) $((16 + 96 + 17))
for _ in 1 2 3 4 5 6 7 8; do key BackSpace; done
type_text "1"
click $((32 + 576 + 38)) $((16 + 616 + 16)) # OK
wait_for_block "58x58+53+34" digits-green.png "58x58+0+0" 10

# Another program takes the keyboard: the game steps aside, minimized, and the
# desktop has its own mode again; Alt+Tab brings the game back, switched.
other_active() { [ "$(active_window)" != "$(hex "$GAME_ID")" ]; }
step_aside_and_back() {
    start_helper xmessage -geometry +200+200 "another program"
    wait_until "the other program never got the keyboard" other_active
    wait_until "the game stayed on screen behind another program" minimized "$GAME_ID"
    wait_for_mode 1920x1080
    key alt+Tab
    wait_until "Alt+Tab did not bring the game back" on_screen "$GAME_ID"
    wait_for_mode 1024x768
    kill "${HELPER_PIDS[@]}" 2>/dev/null
    wait "${HELPER_PIDS[@]}" 2>/dev/null
    HELPER_PIDS=()
}
step_aside_and_back
wait_for_block "58x58+53+34" digits-green.png "58x58+0+0" 10
sleep 0.5
screenshot "$E2E_TMP/board.png"
BOARD=$SHOT

# The exit question stands over the board, centred on it, drawn in the game
# window itself (one window, whatever the window manager makes of owned ones
# when the player switches away and back), while the screen stays switched
# and the game on it. Where it is: the part of the board's picture that
# differs from the board as it was left (the clock and the scrolling list,
# right of the board, aside).
question_place() { # question_place: prints "X Y W H" from the last screenshot, or nothing
    crop "$SHOT" 700x768+0+0 "$E2E_TMP/now.png"
    crop "$BOARD" 700x768+0+0 "$E2E_TMP/before.png"
    compare "$E2E_TMP/before.png" "$E2E_TMP/now.png" -compose src -highlight-color white -lowlight-color black \
        "$E2E_TMP/diff.png" 2>/dev/null
    convert "$E2E_TMP/diff.png" -format '%@' info: 2>/dev/null | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\3 \4 \1 \2/p'
}
ask() { # ask WHY: the question shows over the board; sets x y w h
    local end=$((SECONDS + 10)) place
    e2e_log "asking $1"
    until screenshot "$E2E_TMP/question-$(date +%s%N).png" && place=$(question_place) && [ -n "$place" ] &&
        read -r x y w h <<<"$place" && ((x == (1024 - w) / 2 && y == (768 - h) / 2 && w > 100 && h > 60)) &&
        pixel_is $((x + 4)) $((y + 4)) 0 84 153 && same_as_board "${x}x${h}+0+$y" &&
        same_as_board "${w}x40+$x+$((y + h))"; do
        ((SECONDS < end)) || fail "the question is not over the board, centred (${place:-nothing drawn})"
        sleep 0.2
    done
    e2e_log "asked $1, the question at $x,$y size ${w}x$h"
    [ "$(screen_mode)" = 1024x768 ] || fail "the question left the screen at $(screen_mode)"
    on_screen "$GAME_ID" || fail "the question took the game off the screen: $(net_state "$GAME_ID")"
    [ -z "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] ||
        fail "the question has a window of its own over the full-screen game"
}
click_no() { # the question's second button: 80 × 26, 8 apart, 16 from the bottom
    click $((x + (w - 168) / 2 + 88 + 40)) $((y + h - 16 - 13))
}
answered() {
    local end=$((SECONDS + 10))
    until screenshot && same_as_board "${w}x${h}+$x+$y"; do
        ((SECONDS < end)) || fail "the question stayed over the board after the answer"
        sleep 0.2
    done
    on_screen "$GAME_ID" || fail "after the answer the game is off the screen: $(net_state "$GAME_ID")"
    [ "$(screen_mode)" = 1024x768 ] || fail "after the answer the screen is $(screen_mode)"
}

key Escape
ask "by Escape"
# Switching away while the question is up minimizes the game too; back, the
# question still stands over it.
step_aside_and_back
ask "back from another program"
click_no
answered
key Escape
ask "after No by click"
key n
answered
key Escape
ask "after No by key"
key Return
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the game ended with $EXIT_CODE"
# Nothing on stderr: the X errors the program expects are not news.
assert_quiet_stderr
wait_for_mode 1920x1080
grep -q '^ *,0,1,0000001,' "$APP_CWD/punteggi.txt" || fail "the game was not stored: $(cat "$APP_CWD/punteggi.txt")"
pass
