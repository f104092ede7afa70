#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The demo program under a real X server: its window sits centred with the
# expected pixels, a real click reaches its button, Escape ends it cleanly.
# Usage: demo_test.sh PATH_TO_quorvastel-demo
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
DEMO=${1:?usage: demo_test.sh PATH_TO_DEMO}

# The demo's layout: a 400 × 300 form centred on the 1024 × 768 screen.
FX=$(((1024 - 400) / 2))
FY=$(((768 - 300) / 2))
GROUND=(138 150 244)
IMAGE_X=$((FX + 40)) IMAGE_Y=$((FY + 40))
BUTTON_X=$((FX + 150 + 50)) BUTTON_Y=$((FY + 200 + 16))

start_xvfb
start_app "$DEMO"
wait_for_window "Quorvastel demo"

read -r x y w h <<<"$(window_geometry)"
[ "$x $y $w $h" = "$FX $FY 400 300" ] || fail "window at $x,$y size ${w}x$h, expected $FX,$FY 400x300"

# The first frame may still be on its way.
wait_for_pixel $((FX + 2)) $((FY + 2)) "${GROUND[@]}"
assert_pixel "$FX" "$FY" "${GROUND[@]}"
assert_pixel $((FX + 399)) $((FY + 299)) "${GROUND[@]}"
assert_pixel $((FX - 1)) $((FY - 1)) 0 0 0
assert_pixel $((FX + 400)) $((FY + 299)) 0 0 0
assert_pixel $((FX + 399)) $((FY + 300)) 0 0 0
assert_pixel "$IMAGE_X" "$IMAGE_Y" 98 90 132
assert_pixel $((IMAGE_X - 1)) "$IMAGE_Y" "${GROUND[@]}"

click "$BUTTON_X" "$BUTTON_Y"
wait_for_output "clicked 1"
wait_for_pixel "$IMAGE_X" "$IMAGE_Y" 40 160 80
assert_pixel $((IMAGE_X + 319)) $((IMAGE_Y + 119)) 40 160 80
[ "$(grep -c '^clicked' "$APP_STDOUT")" = 1 ] || fail "one click printed $(grep -c '^clicked' "$APP_STDOUT") lines"

key Escape
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the demo ended with exit code $EXIT_CODE"
pass
