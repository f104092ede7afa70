#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages the Debian way: dpkg-buildpackage with debhelper
# (debian/), in a copy of the tree's own files, so the work tree stays as it
# is. Leaves the source package, the binary packages, their debugging symbols
# and the .changes file in OUT_DIR, and nothing else of an earlier build.
# Usage: build-deb.sh OUT_DIR [dpkg-buildpackage options...]
# (DEB_BUILD_OPTIONS=nocheck skips the unit and headless suites.)
set -euo pipefail
SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${1:?usage: build-deb.sh OUT_DIR [dpkg-buildpackage options...]}
shift
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
case "$SRC/" in "$OUT/"*) echo "build-deb: $OUT holds the source tree; name a folder of its own" >&2; exit 1 ;; esac

name=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -SSource)
version=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -SVersion)
copy="$OUT/$name-$version"
# What an earlier build left: the tests take whatever package they find here.
rm -rf "$copy" "$OUT"/*.deb "$OUT"/*.ddeb "$OUT"/*.dsc "$OUT"/*.tar.* "$OUT"/*.changes "$OUT"/*.buildinfo
mkdir -p "$copy"

# The tree's files, committed or not, without what builds leave in it (the
# build folders, ignored by git). Outside git: all but the build folders.
if git -C "$SRC" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$SRC" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"
        done | tar --null -T - -cf -) | tar -C "$copy" -xf -
else
    tar -C "$SRC" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$copy" -xf -
fi

echo "build-deb: building $name $version in $copy"
(cd "$copy" && dpkg-buildpackage --no-sign "$@")
# The copy and its build folder have served; the packages stay.
rm -rf "$copy"
ls -1 "$OUT"
