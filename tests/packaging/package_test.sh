#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package `make deb` built: its name, its control data with the
# dependencies found from the shared libraries, exactly the files it should
# hold with root as owner (the programs in /usr/games, the licence as
# debian/copyright), and each of them sound: the programs run, hardened, the
# desktop entry and the software-centre data validate, the icons have their
# sizes, the manual pages render.
# Usage: QV_PACKAGE_DIR=DIR package_test.sh VERSION ASSET_DIR SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
VERSION=${1:?usage: package_test.sh VERSION ASSET_DIR SOURCE_DIR}
ASSETS=${2:?usage: package_test.sh VERSION ASSET_DIR SOURCE_DIR}
SOURCE=${3:?usage: package_test.sh VERSION ASSET_DIR SOURCE_DIR}
[ -n "${QV_PACKAGE_DIR:-}" ] || skip "QV_PACKAGE_DIR is not set (make test builds the package and sets it)"
need_tools dpkg dpkg-deb desktop-file-validate appstreamcli man lexgrog identify convert readelf || exit 1

DEB=$(package_file quorvastel-sudoku) || exit 1
TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-package.XXXXXX")
trap 'rm -rf "$TMP"' EXIT

# Control data.
check_control "$DEB" quorvastel-sudoku "$VERSION" games || fail "control data"
depends=$(dpkg-deb -f "$DEB" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for lib in libc6 libstdc++6 libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 fonts-dejavu-core; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
# A libdecor plugin, which apt installs by default: window frames on Wayland.
recommends=$(dpkg-deb -f "$DEB" Recommends)
[ "$recommends" = "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1" ] || fail "Recommends is '$recommends'"

# Exactly these files, and every entry owned by root.
SIZES=(16 22 24 32 48 64 128 256)
{
    echo usr/games/quorvastel-puzzle
    echo usr/games/quorvastel-sudoku
    echo usr/share/applications/quorvastel-sudoku.desktop
    echo usr/share/doc/quorvastel-sudoku/changelog.gz
    echo usr/share/doc/quorvastel-sudoku/copyright
    for s in "${SIZES[@]}"; do echo "usr/share/icons/hicolor/${s}x$s/apps/quorvastel-sudoku.png"; done
    echo usr/share/man/man6/quorvastel-puzzle.6.gz
    echo usr/share/man/man6/quorvastel-sudoku.6.gz
    echo usr/share/metainfo/org.quorvastel.sudoku.metainfo.xml
    for f in "$ASSETS"/*.png; do echo "usr/share/quorvastel-sudoku/assets/$(basename "$f")"; done
} | sort >"$TMP/expected"
dpkg-deb -c "$DEB" >"$TMP/listing" || fail "dpkg-deb -c failed"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$TMP/listing" | sort >"$TMP/files"
diff -u "$TMP/expected" "$TMP/files" >&2 || fail "the package holds other files than expected (- missing, + extra)"
awk '$2 != "root/root" { print }' "$TMP/listing" | grep . >&2 && fail "entries not owned by root"
awk '$6 ~ /^\.\/usr\/games\/./ && $1 != "-rwxr-xr-x" { print }' "$TMP/listing" | grep . >&2 && fail "programs not executable"
awk '$1 ~ /^-/ && $6 !~ /^\.\/usr\/games\// && $1 != "-rw-r--r--" { print }' "$TMP/listing" | grep . >&2 &&
    fail "data files with odd permissions"

# The files themselves.
ROOT="$TMP/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
[ "$("$ROOT/usr/games/quorvastel-puzzle" 1 1 | wc -l)" = 18 ] || fail "the packaged puzzle printer does not print a puzzle"
cmp -s "$ROOT/usr/share/doc/quorvastel-sudoku/copyright" "$SOURCE/debian/copyright" ||
    fail "the package's copyright file is not debian/copyright"
# Built with dpkg-buildflags' hardening: position independent, relocations
# read-only and bound at start, the checked string and memory functions.
for program in quorvastel-sudoku quorvastel-puzzle; do
    elf="$ROOT/usr/games/$program"
    readelf -h "$elf" | grep -q 'Type: *DYN' || fail "$program is not position independent"
    readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
    readelf -dW "$elf" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "$program is not bound at start (bindnow)"
done
readelf --dyn-syms -W "$ROOT/usr/games/quorvastel-sudoku" | grep -q '__[a-z]*_chk@' ||
    fail "quorvastel-sudoku calls none of the checked functions (_FORTIFY_SOURCE)"
check_desktop_entry "$ROOT/usr/share/applications/quorvastel-sudoku.desktop" || fail "desktop entry"
META="$ROOT/usr/share/metainfo/org.quorvastel.sudoku.metainfo.xml"
check_metainfo "$META" && check_metainfo_release "$META" "$VERSION" || fail "software-centre data"
grep -qF '<launchable type="desktop-id">quorvastel-sudoku.desktop</launchable>' "$META" ||
    fail "the software-centre data does not launch the packaged desktop entry"
for s in "${SIZES[@]}"; do
    check_icon "$ROOT/usr/share/icons/hicolor/${s}x$s/apps/quorvastel-sudoku.png" "$s" || fail "icon"
done
check_manpage "$ROOT/usr/share/man/man6/quorvastel-sudoku.6.gz" quorvastel-sudoku || fail "manual page"
check_manpage "$ROOT/usr/share/man/man6/quorvastel-puzzle.6.gz" quorvastel-puzzle || fail "manual page"

echo "the package holds what it should"
