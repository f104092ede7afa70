#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages render with man -l without a warning and give whatis
# entries; the puzzle printer's page shows what the program really prints.
# Usage: manpages_test.sh MAN_DIR PUZZLE_PRINTER
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
DIR=${1:?usage: manpages_test.sh MAN_DIR PUZZLE_PRINTER}
PUZZLE=${2:?usage: manpages_test.sh MAN_DIR PUZZLE_PRINTER}
need_tools man lexgrog || exit 1
check_manpage "$DIR/quorvastel-sudoku.6" quorvastel-sudoku || exit 1
check_manpage "$DIR/quorvastel-puzzle.6" quorvastel-puzzle || exit 1

# The example: the command line, then its output, indented alike.
page=$(render_manpage "$DIR/quorvastel-puzzle.6")
example=$(sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$page" | sed -n 's/^ *\$ quorvastel-puzzle //p')
[ -n "$example" ] || { echo "the puzzle printer's page has no example" >&2; exit 1; }
shown=$(sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$page" | sed '1,/^ *\$ quorvastel-puzzle/d; /^SEE ALSO/d; /^ *$/d; s/^ *//')
read -r -a args <<<"$example"
printed=$("$PUZZLE" "${args[@]}")
[ "$shown" = "$printed" ] || {
    echo "the example of quorvastel-puzzle $example shows:" >&2
    echo "$shown" >&2
    echo "but the program prints:" >&2
    echo "$printed" >&2
    exit 1
}
echo "the manual pages render"
