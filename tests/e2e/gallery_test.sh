#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The component gallery under a real X server, used with the mouse and keys as
# a person would: pages change by key and by tab; a segment display steps on a
# click, a switch flips, a round button shows its pressed look while held and
# clicks on release, a caption-bar button clicks; Escape ends the program.
# Usage: gallery_test.sh PATH_TO_quorvastel-gallery
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GALLERY=${1:?usage: gallery_test.sh PATH_TO_GALLERY}

start_xvfb 1280x1024x24
start_app "$GALLERY"
wait_for_window "Quorvastel component gallery"
read -r FX FY _ _ <<<"$(window_geometry)"
# at X Y: screen coordinates of a point of the gallery window.
at() { echo $((FX + $1)) $((FY + $2)); }
# The pages sit under a 32-pixel row of tabs, the first one at the left.
PAGE=32

# Kel_HumanInterface, two pages to the right of Kel_Button: the first row of
# digits spells "Quorvastel" from (16, 38) of the page; Q lights its top
# bar S1, R also the centre stroke S12.
key ctrl+Next ctrl+Next ctrl+Next
DX=16 DY=$((PAGE + 38))
wait_for_pixel $(at $((DX + 1)) $((DY + 1))) 192 192 192
assert_pixel $(at $((DX + 11)) $((DY + 6))) 0 255 0
assert_pixel $(at $((DX + 16)) $((DY + 28))) 7 7 7
click $(at $((DX + 16)) $((DY + 24)))
wait_for_output 'KelDigit shows R'
wait_for_pixel $(at $((DX + 16)) $((DY + 28))) 0 255 0

# The first switch, lever up, at (16, 390) of the page: a press flips it and
# its knob moves from the top to the bottom of the plate.
SX=16 SY=$((PAGE + 390))
screenshot
assert_pixel $(at $((SX + 18)) $((SY + 9))) 0 0 0
assert_pixel $(at $((SX + 18)) $((SY + 53))) 192 192 192
click $(at $((SX + 8)) $((SY + 48)))
wait_for_output 'Power switch down'
wait_for_pixel $(at $((SX + 18)) $((SY + 53))) 0 0 0
assert_pixel $(at $((SX + 18)) $((SY + 9))) 192 192 192

# Back to Kel_Button by its tab (third from the left; the first tab alone
# has a known place, so go there and step right).
click $(at 20 20)
key ctrl+Next ctrl+Next
# The Standard "OK" round button at (16, 254) of the page, 64 × 32: raised
# (white inner rim at the top) when up, sunken (dark grey) while held.
RX=16 RY=$((PAGE + 254))
wait_for_pixel $(at $((RX + 32)) $((RY + 2))) 255 255 255
timeout 5 xdotool mousemove --sync $(at $((RX + 32)) $((RY + 16))) || fail "cannot move the pointer"
xdotool mousedown 1
wait_for_pixel $(at $((RX + 32)) $((RY + 2))) 127 127 127
xdotool mouseup 1
wait_for_output 'KelBtRound Standard "OK" clicked'
wait_for_pixel $(at $((RX + 32)) $((RY + 2))) 255 255 255

# The first caption-bar button, minimise, at (16, 365) of the page.
click $(at 24 $((PAGE + 365 + 7)))
wait_for_output 'KelBtWinControl wcMinimize clicked'

key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the gallery ended with exit code $EXIT_CODE"
pass
