#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The packages in a clean room, as Debian's own machines treat a package:
#  1. the source package that `make deb` made is built again in a fresh
#     chroot of this machine's Debian release holding build-essential and the
#     Build-Depends of debian/control alone, the unit and headless suites
#     included: Build-Depends that miss a package fail here;
#  2. piuparts installs what that build made in another fresh chroot, with
#     the dependencies from the archive, removes and purges it, and fails on
#     any file left behind or any maintainer script that fails. Given
#     OLD_DIR, a folder with the packages of an earlier build, piuparts
#     installs those first and upgrades them to the new ones before the
#     purge.
# Needs root, the Debian archive of this machine's apt sources, and some
# twenty minutes; `make test` does not run it. Everything it makes stays in
# DEB_DIR/cleanroom/ (the chroots are removed).
# Usage: scripts/deb-cleanroom.sh DEB_DIR [OLD_DIR]
set -euo pipefail
DEB_DIR=$(cd "${1:?usage: deb-cleanroom.sh DEB_DIR [OLD_DIR]}" && pwd)
OLD_DIR=${2:+$(cd "$2" && pwd)}
[ "$(id -u)" -eq 0 ] || { echo "deb-cleanroom: needs root (chroots)" >&2; exit 1; }
for tool in debootstrap piuparts dpkg-scanpackages; do
    command -v "$tool" >/dev/null || { echo "deb-cleanroom: no $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

DIST=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The archive this machine installs from.
MIRROR=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v -- -security | head -n 1)
[ -n "$MIRROR" ] || MIRROR=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list)
[ -n "$MIRROR" ] || { echo "deb-cleanroom: no Debian archive in the apt sources" >&2; exit 1; }
dsc=("$DEB_DIR"/*.dsc)
[ -f "${dsc[0]}" ] || { echo "deb-cleanroom: no source package in $DEB_DIR (make deb makes it)" >&2; exit 1; }

OUT="$DEB_DIR/cleanroom"
# The chroots live beside the results, away from the shared temporary folder.
WORK="$OUT/work"
ROOT="$WORK/build-root"
cleanup() {
    local m
    for m in "$ROOT/dev/pts" "$ROOT/proc"; do
        mountpoint -q "$m" || continue
        umount "$m" || umount -l "$m" || { echo "deb-cleanroom: $m stays mounted; $WORK is kept" >&2; return 1; }
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
cleanup || exit 1
rm -rf "$OUT"
mkdir -p "$WORK"

echo "== 1. building ${dsc[0]##*/} in a fresh $DIST chroot with only its Build-Depends"
debootstrap --variant=buildd "$DIST" "$ROOT" "$MIRROR" >"$OUT/debootstrap.log" 2>&1 ||
    { tail -n 20 "$OUT/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$ROOT/proc"
mount -t devpts devpts "$ROOT/dev/pts"
mkdir "$ROOT/build"
cp "${dsc[0]}" "$DEB_DIR"/*.tar.* "$ROOT/build/"
chroot "$ROOT" /bin/sh -ec "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
    apt-get update -qq
    apt-get build-dep -y -qq --no-install-recommends /build/${dsc[0]##*/}
    dpkg-query -W -f='\${Package}\n' | sort >/build/installed.txt
    cd /build && dpkg-source -x ${dsc[0]##*/} src
    cd src && dpkg-buildpackage --no-sign -j$(nproc)
" >"$OUT/build.log" 2>&1 || { tail -n 40 "$OUT/build.log" >&2; echo "deb-cleanroom: the clean build failed (log: $OUT/build.log)" >&2; exit 1; }
cp "$ROOT/build/installed.txt" "$ROOT/build"/*.deb "$ROOT/build"/*.changes "$ROOT/build"/*.buildinfo "$OUT/"
echo "built with $(wc -l <"$OUT/installed.txt") packages installed; the packages are in $OUT"

echo "== 2. piuparts: install, remove and purge${OLD_DIR:+, upgrading from the packages in $OLD_DIR}"
args=(-d "$DIST" -m "$MIRROR" --no-eatmydata --tmpdir "$WORK" -l "$OUT/piuparts.log")
if [ -n "$OLD_DIR" ]; then
    # The earlier build as an archive of its own, for apt in the chroot.
    mkdir "$WORK/old"
    cp "$OLD_DIR"/*.deb "$WORK/old/"
    (cd "$WORK/old" && dpkg-scanpackages . >Packages 2>/dev/null)
    args+=(--bindmount="$WORK/old" --extra-repo="deb [trusted=yes] file://$WORK/old ./")
fi
debs=()
for f in "$OUT"/*.deb; do
    case "$f" in *-dbgsym_*) ;; *) debs+=("$f") ;; esac
done
piuparts "${args[@]}" "${debs[@]}" >"$OUT/piuparts.out" 2>&1 ||
    { tail -n 40 "$OUT/piuparts.out" >&2; echo "deb-cleanroom: piuparts failed (log: $OUT/piuparts.log)" >&2; exit 1; }
grep -E 'PASS|upgrade|Installing|purg' "$OUT/piuparts.log" | tail -n 20
echo "the packages build from their Build-Depends alone and leave nothing behind"
