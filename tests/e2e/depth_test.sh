#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on an 8-bit screen, where SDL can give no window surface: the
# program either shows the board or says so in one line on stderr and ends
# with status 1, never runs on unseen.
# Usage: depth_test.sh PATH_TO_quorvastel-sudoku ASSET_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: depth_test.sh GAME ASSET_DIR}
ASSETS=${2:?usage: depth_test.sh GAME ASSET_DIR}

start_xvfb 1024x768x8
start_app "$GAME"
end=$((SECONDS + 20))
while app_running && ((SECONDS < end)); do
    screenshot
    if same_block "300x200+200+200" board.png "300x200+200+200"; then
        e2e_log "the board shows"
        pass
    fi
    sleep 0.3
done
app_running && fail "neither the board nor an end within 20 s"
wait_for_exit 1
[ "$EXIT_CODE" = 1 ] || fail "ended with $EXIT_CODE, expected 1"
[ "$(wc -l <"$APP_STDERR")" = 1 ] || fail "stderr holds more or less than one line"
grep -q '^quorvastel: .*no surface' "$APP_STDERR" || fail "stderr says: $(cat "$APP_STDERR")"
pass
