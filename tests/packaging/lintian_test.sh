#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lintian finds no error and no warning in what `make deb` built: the source
# package, the game's package and the library's development package. Every
# other tag it reports, the pedantic ones included, is printed as a note; the
# hardening tags fail too, though lintian counts them as information: every
# program is built with dpkg-buildflags' hardening.
# Usage: QV_PACKAGE_DIR=DIR lintian_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
[ -n "${QV_PACKAGE_DIR:-}" ] || skip "QV_PACKAGE_DIR is not set (make test builds the packages and sets it)"
need_tools lintian dpkg || exit 1

changes=("$QV_PACKAGE_DIR"/*_"$(dpkg --print-architecture)".changes)
[ -f "${changes[0]}" ] && [ ${#changes[@]} -eq 1 ] || fail "not one .changes file in $QV_PACKAGE_DIR (make deb makes it)"
for part in .dsc quorvastel-sudoku_ libquorvastel-kel-dev_; do
    grep -q " [^ ]*$part[^ ]*\$" "${changes[0]}" || fail "${changes[0]} names no $part file"
done

report=$(lintian --fail-on error,warning --pedantic --display-info --show-overrides --tag-display-limit 0 \
    "${changes[0]}" 2>&1)
status=$?
echo "$report" | sed 's/^/note: lintian: /'
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit status $status)"
grep -E '^[A-Z]: [^ ]+: hardening-' <<<"$report" >&2 && fail "programs built without hardening"
echo "lintian finds no error or warning in $(basename "${changes[0]}")"
