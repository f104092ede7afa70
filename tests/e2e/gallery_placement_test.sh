#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The component gallery under a real X server: a collapsible panel rolls up
# and down, a hyperlink hands its address to the desktop's opener (a stub on
# PATH here), and the window, moved, reopens where it was left.
# Usage: gallery_test.sh PATH_TO_quorvastel-gallery
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GALLERY=${1:?usage: gallery_test.sh PATH_TO_GALLERY}
TITLE="Quorvastel component gallery"
PAGE=(226 230 238)

# The opener records how it was called: argument count, working directory,
# the address.
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<STUB
#!/bin/sh
{ printf '%s\n' "\$#" "\$PWD"; printf '%s' "\$1"; } >"$E2E_TMP/opened.part" && mv "$E2E_TMP/opened.part" "$E2E_TMP/opened"
STUB
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

start_xvfb
start_app "$GALLERY" Kel_Internet
wait_for_window "$TITLE"

# A first run: at (1, 1), the size it was designed for.
read -r X Y W H <<<"$(window_geometry)"
[ "$X $Y" = "1 1" ] || fail "first run at $X,$Y, expected 1,1"
((W >= 900 && H >= 400)) || fail "window only ${W}x$H"
# Page items start 16 pixels in, under a 32-pixel tab row and a heading.
ITEM_X=$((X + 16)) ITEM_Y=$((Y + 32 + 38))
# A point of the page's own colour on every page, and on the screen: the
# margin under the tab row, right of where headings end.
wait_for_pixel $((X + 700)) $((Y + 40)) "${PAGE[@]}"

# The project's page link: pressed, it opens through the stub, in the home
# folder, as one argument.
click $((ITEM_X + 12)) $((ITEM_Y + 6))
wait_for_output "KelLink opened https://example.org/quorvastel"
for ((i = 0; i < 50; i++)); do
    [ -e "$E2E_TMP/opened" ] && break
    sleep 0.1
done
[ -e "$E2E_TMP/opened" ] || fail "the opener was never started"
expected=$(printf '1\n%s\nhttps://example.org/quorvastel' "$(readlink -f "$APP_HOME")")
[ "$(cat "$E2E_TMP/opened")" = "$expected" ] || fail "the opener got: $(cat "$E2E_TMP/opened")"

# Kel_Panel, three pages on: the Player panel rolls up under its header and
# down again.
key ctrl+Next ctrl+Next ctrl+Next
INSIDE_X=$((ITEM_X + 200)) INSIDE_Y=$((ITEM_Y + 150))
BUTTON_X=$((ITEM_X + 14 + 20)) BUTTON_Y=$((ITEM_Y + 76 + 4))
HEADER_X=$((ITEM_X + 100)) HEADER_Y=$((ITEM_Y + 8))
# The margin has the page colour on every page, also while the pages change
# over: wait for the Player panel's own button-face colour instead.
wait_for_pixel "$INSIDE_X" "$INSIDE_Y" 212 208 200
screenshot "$E2E_TMP/down.png"
pixel_is "$INSIDE_X" "$INSIDE_Y" "${PAGE[@]}" && fail "the panel is not there"
PANEL_RGB=$(pixel "$INSIDE_X" "$INSIDE_Y")
BUTTON_RGB=$(pixel "$BUTTON_X" "$BUTTON_Y")

click "$HEADER_X" "$HEADER_Y"
wait_for_output "The Player panel rolled up"
wait_for_pixel "$INSIDE_X" "$INSIDE_Y" "${PAGE[@]}"
# The slide goes on after the click: the button goes once the panel passes it.
wait_for_pixel "$BUTTON_X" "$BUTTON_Y" "${PAGE[@]}" 0 2
# Away and back (two quick presses would make a double click).
xdotool mousemove $((X + W - 30)) $((Y + H - 60))
sleep 0.6
click "$HEADER_X" "$HEADER_Y"
wait_for_output "The Player panel rolled down"
wait_for_pixel "$INSIDE_X" "$INSIDE_Y" $PANEL_RGB
wait_for_pixel "$BUTTON_X" "$BUTTON_Y" $BUTTON_RGB 0 2

# Moved (there is no window manager: xdotool moves it), closed, started
# again: it is where it was left.
xdotool windowmove "$WINDOW_ID" 140 90
for ((i = 0; i < 50; i++)); do
    [ "$(window_geometry)" = "140 90 $W $H" ] && break
    sleep 0.1
done
[ "$(window_geometry)" = "140 90 $W $H" ] || fail "the window did not move: $(window_geometry)"
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the gallery ended with exit code $EXIT_CODE"
grep -q '^GalleryForm_LEFT=s:140$' "$APP_HOME/.config/quorvastel/settings" ||
    fail "placement not stored: $(cat "$APP_HOME/.config/quorvastel/settings")"

start_app "$GALLERY"
wait_for_window "$TITLE"
[ "$(window_geometry)" = "140 90 $W $H" ] || fail "reopened at $(window_geometry), expected 140 90 $W $H"
wait_for_pixel $((140 + 700)) $((90 + 40)) "${PAGE[@]}"
key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the gallery ended with exit code $EXIT_CODE"
pass
