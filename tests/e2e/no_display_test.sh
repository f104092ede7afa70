#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no display can be opened, the game says so in one line on
# stderr and ends with status 1, instead of running unseen for ever.
# Usage: no_display_test.sh PATH_TO_quorvastel-sudoku
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
GAME=${1:?usage: no_display_test.sh GAME}

# A display nobody serves: no socket, no lock, far above the numbers the
# other tests' servers take.
N=2000
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
export DISPLAY=":$N"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Without a runtime folder the Wayland library has a complaint of its own on
# the way; it must not add lines.
for runtime in none private; do
    if [ "$runtime" = none ]; then
        unset XDG_RUNTIME_DIR
    else
        export XDG_RUNTIME_DIR="$E2E_TMP/run"
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    fi
    e2e_log "DISPLAY=$DISPLAY, runtime folder: $runtime"
    start_app "$GAME"
    wait_for_exit 10
    [ "$EXIT_CODE" = 1 ] || fail "ended with $EXIT_CODE, expected 1"
    [ "$(wc -l <"$APP_STDERR")" = 1 ] || fail "stderr holds $(wc -l <"$APP_STDERR") lines, expected one"
    grep -qF "display \":$N\"" "$APP_STDERR" || fail "stderr does not name the display: $(cat "$APP_STDERR")"
done
pass
