# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Checks shared by the packaging tests: the desktop entry, the software-centre
# data, manual pages, icons, and the package itself. Source it from bash; each
# check prints what is wrong and returns non-zero.

set -u

# Ends the test as skipped (ctest's SKIP_RETURN_CODE).
skip() {
    echo "SKIP: $*"
    exit 77
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# package_file NAME: the one binary package NAME of this machine's
# architecture that `make deb` left in QV_PACKAGE_DIR, whatever its version
# (check_control says whether the version is the one wanted).
package_file() {
    local -a found
    found=("$QV_PACKAGE_DIR/$1"_*_"$(dpkg --print-architecture)".deb)
    [ -f "${found[0]}" ] || fail "no package $1 in $QV_PACKAGE_DIR (make deb builds it)"
    [ ${#found[@]} -eq 1 ] || fail "more than one package $1 in $QV_PACKAGE_DIR: ${found[*]}"
    echo "${found[0]}"
}

# check_control DEB NAME VERSION SECTION: the package's control data names
# it, its version, this machine's architecture and its section, with a
# maintainer and a description.
check_control() {
    local deb=$1 want key got
    for want in "Package=$2" "Version=$3" "Architecture=$(dpkg --print-architecture)" "Section=$4"; do
        key=${want%%=*}
        got=$(dpkg-deb -f "$deb" "$key")
        [ "$got" = "${want#*=}" ] || {
            echo "$deb: $key is '$got'" >&2
            return 1
        }
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] && [ -n "$(dpkg-deb -f "$deb" Description)" ] && return 0
    echo "$deb: no Maintainer or Description" >&2
    return 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "'$tool' is not installed (scripts/install-deps.sh installs it)" >&2
            return 1
        }
    done
}

# desktop-file-validate with nothing to say, not even a hint.
check_desktop_entry() {
    local out
    out=$(desktop-file-validate "$1" 2>&1)
    [ $? -eq 0 ] && [ -z "$out" ] && return 0
    echo "desktop-file-validate $1:" >&2
    echo "$out" >&2
    return 1
}

# check_metainfo FILE: appstreamcli validate --no-net has no error, warning
# or info to report, only pedantic remarks, which are printed as notes.
check_metainfo() {
    local file=$1 report status others
    report=$(appstreamcli validate --no-net --strict --pedantic --format=yaml "$file" 2>&1)
    status=$?
    # The severity of each issue: even with --strict the exit status lets
    # info remarks pass.
    others=$(sed -n 's/^  severity: //p' <<<"$report" | grep -vx pedantic)
    if [ "$status" -ne 0 ] || [ -n "$others" ] || grep -q '^Passed: no' <<<"$report"; then
        echo "appstreamcli validate $file (exit status $status):" >&2
        echo "$report" >&2
        return 1
    fi
    sed -n 's/^- tag: /note: appstreamcli remarks (pedantic): /p' <<<"$report"
    return 0
}

# check_metainfo_release FILE VERSION: the first (newest) release listed is
# VERSION, with a date.
check_metainfo_release() {
    local got
    got=$(grep -o '<release [^>]*>' "$1" | head -n 1)
    grep -qE "^<release version=\"$2\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\">$" <<<"$got" && return 0
    echo "$1: the newest release is '$got', expected version $2 with a date" >&2
    return 1
}

# check_manpage FILE NAME: renders with man -l without a warning, and its NAME
# line gives the whatis entry of NAME.
check_manpage() {
    local file=$1 name=$2 out err
    err=$(mktemp)
    out=$(MANWIDTH=80 man --warnings -l "$file" 2>"$err")
    if [ $? -ne 0 ] || [ -s "$err" ] || [ -z "$out" ]; then
        echo "man -l $file failed or warned:" >&2
        cat "$err" >&2
        rm -f "$err"
        return 1
    fi
    rm -f "$err"
    lexgrog "$file" 2>&1 | grep -q "\"$name - " || {
        echo "$file: no whatis entry for $name: $(lexgrog "$file" 2>&1)" >&2
        return 1
    }
}

# The text of a rendered manual page, plain.
render_manpage() { MANWIDTH=80 man -l "$1" 2>/dev/null; }

# check_icon FILE SIZE: a SIZE × SIZE PNG with a transparent corner and an
# opaque middle.
check_icon() {
    local file=$1 size=$2 got
    got=$(identify -format '%w %h' "$file" 2>&1)
    [ "$got" = "$size $size" ] || {
        echo "$file is '$got', expected $size $size" >&2
        return 1
    }
    got=$(convert "$file" -format "%[fx:int(255*p{0,0}.a+0.5)] %[fx:int(255*p{$((size / 2)),$((size / 2))}.a+0.5)]" info:)
    [ "$got" = "0 255" ] || {
        echo "$file: alpha of the corner and the middle is '$got', expected '0 255'" >&2
        return 1
    }
}
