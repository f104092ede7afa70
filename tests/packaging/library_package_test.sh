#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The component library's development package, used as a programmer outside
# this tree would: unpacked into a scratch root, every header it holds
# compiles against it alone, and a copy of the library example builds there
# twice, with pkg-config and with CMake's find_package, and runs under Xvfb
# as the example's end-to-end test checks it. Its control data depends on
# the -dev packages of what it links, on no exact version.
# Usage: QV_PACKAGE_DIR=DIR library_package_test.sh VERSION EXAMPLE_SOURCE_DIR EXAMPLE_E2E_TEST
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
VERSION=${1:?usage: library_package_test.sh VERSION EXAMPLE_SOURCE_DIR EXAMPLE_E2E_TEST}
EXAMPLE=${2:?usage: library_package_test.sh VERSION EXAMPLE_SOURCE_DIR EXAMPLE_E2E_TEST}
E2E=${3:?usage: library_package_test.sh VERSION EXAMPLE_SOURCE_DIR EXAMPLE_E2E_TEST}
[ -n "${QV_PACKAGE_DIR:-}" ] || skip "QV_PACKAGE_DIR is not set (make test builds the package and sets it)"
need_tools dpkg dpkg-deb pkg-config cmake c++ || exit 1

NAME=libquorvastel-kel-dev
DEB=$(package_file "$NAME") || exit 1
TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-library.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
ROOT="$TMP/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
export PKG_CONFIG_PATH="$ROOT/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig"
PC=quorvastel-kel
[ "$(pkg-config --modversion "$PC")" = "$VERSION" ] || fail "pkg-config finds no $PC $VERSION in $PKG_CONFIG_PATH"

# Control data.
check_control "$DEB" "$NAME" "$VERSION" libdevel || fail "control data"
# Depends: exactly the packages that hold the modules the pkg-config file
# requires, found on this machine, with no version pinned.
depends=$(dpkg-deb -f "$DEB" Depends)
grep -q '[(=<>]' <<<"$depends" && fail "Depends pins a version: $depends"
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//' | sort >"$TMP/depends"
for module in $(pkg-config --print-requires "$PC" | cut -d' ' -f1); do
    file=$(pkg-config --path "$module") || fail "no pkg-config module $module on this machine"
    dpkg -S "$file" | cut -d: -f1
done | sort -u >"$TMP/requires"
diff -u "$TMP/requires" "$TMP/depends" >&2 ||
    fail "Depends differs from the packages of the modules $PC requires (- missing, + extra)"

dpkg-deb -c "$DEB" >"$TMP/listing" || fail "dpkg-deb -c failed"
awk '$2 != "root/root" { print }' "$TMP/listing" | grep . >&2 && fail "entries not owned by root"
awk '$1 ~ /^-/ && $1 != "-rw-r--r--" { print }' "$TMP/listing" | grep . >&2 && fail "files with odd permissions"
for doc in copyright changelog.gz; do
    grep -q " \./usr/share/doc/$NAME/$doc\$" "$TMP/listing" || fail "no /usr/share/doc/$NAME/$doc"
done

# Every header compiles against the package, warning-free, in one unit: a
# header that includes one the package lacks fails here.
INCLUDE="$ROOT/usr/include/quorvastel"
(cd "$INCLUDE" && find . -name '*.h' | sed 's|^\./||' | sort) >"$TMP/headers"
[ -s "$TMP/headers" ] || fail "no headers in $INCLUDE"
grep -qxF components/KelSL.h "$TMP/headers" || fail "no components/KelSL.h in $INCLUDE"
sed 's/.*/#include "&"/' "$TMP/headers" >"$TMP/all-headers.cpp"
# shellcheck disable=SC2046  # the flags are words
c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only $(pkg-config --cflags "$PC") "$TMP/all-headers.cpp" ||
    fail "the $(wc -l <"$TMP/headers") headers of the package do not compile on their own"

# The example, out of the tree, both ways.
cp -r "$EXAMPLE" "$TMP/example"
# shellcheck disable=SC2046
c++ -std=c++20 -o "$TMP/example-pkg-config" "$TMP/example/main.cpp" $(pkg-config --cflags --libs "$PC") ||
    fail "the example does not build with pkg-config"
cmake -S "$TMP/example" -B "$TMP/example-cmake" -DCMAKE_PREFIX_PATH="$ROOT/usr" >"$TMP/cmake.log" 2>&1 &&
    cmake --build "$TMP/example-cmake" >>"$TMP/cmake.log" 2>&1 ||
    { cat "$TMP/cmake.log" >&2; fail "the example does not build with find_package(QuorvastelKel)"; }
# Against the package, not against something else installed.
grep -qF "QuorvastelKel_DIR:PATH=$ROOT/usr/" "$TMP/example-cmake/CMakeCache.txt" ||
    fail "find_package took QuorvastelKel from elsewhere: $(grep QuorvastelKel_DIR "$TMP/example-cmake/CMakeCache.txt")"

for program in "$TMP/example-pkg-config" "$TMP/example-cmake/quorvastel-library-example"; do
    echo "running $program"
    bash "$E2E" "$program" || fail "the example built out of the tree ($program) does not run as it should"
done
echo "the development package builds and runs the library example both ways"
