#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The clean-up that ends every end-to-end test gives a program still running
# the time to end when asked (a sanitized one checks for leaks on its way
# out, taking a good fraction of a second on a busy machine), and still ends
# one that does not. Stand-ins play the program: no display is needed.
# Usage: cleanup_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init

# stand_in NAME ON_TERM: a program that says "started", then, on SIGTERM,
# runs ON_TERM.
stand_in() {
    printf '#!/usr/bin/env bash\ntrap %q TERM\necho started\nwhile :; do sleep 0.05; done\n' "$2" >"$E2E_TMP/$1"
    chmod +x "$E2E_TMP/$1"
}
# cleaned_up NAME: runs the stand-in and the clean-up in a subshell of their
# own (the test's files kept), and prints the stand-in's stderr.
cleaned_up() {
    (
        start_app "$E2E_TMP/$1"
        wait_for_output started 10
        E2E_KEEP=1
        e2e_cleanup
        app_running && echo "still running"
        cat "$APP_STDERR"
    ) 2>&1
}

stand_in slow 'sleep 1; echo "ended in its own time" >&2; exit 0'
out=$(cleaned_up slow)
grep -q "ended in its own time" <<<"$out" || fail "the clean-up killed a program that was ending: $out"

stand_in stubborn 'echo "asked to end" >&2'
start=$SECONDS
out=$(cleaned_up stubborn)
grep -q "asked to end" <<<"$out" || fail "the clean-up never asked the program to end: $out"
! grep -q "still running" <<<"$out" || fail "the clean-up left a program running that did not end when asked"
((SECONDS - start <= 15)) || fail "the clean-up took $((SECONDS - start)) s"
pass
