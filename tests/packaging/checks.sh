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

# check_metainfo FILE SCREENSHOT_URL: appstreamcli validate --no-net finds
# nothing but pedantic remarks, with one exception: it asks for a web address
# where the screenshot is a file of the package (file://…), which is what
# the package has to show. That remark must be about SCREENSHOT_URL.
check_metainfo() {
    local file=$1 url=$2 report issues
    report=$(appstreamcli validate --no-net --format=yaml "$file" 2>&1)
    # One line per issue: tag|severity|hint.
    issues=$(awk '
        function flush() { if (tag != "") print tag "|" sev "|" hint; tag = sev = hint = "" }
        /^- tag: /        { flush(); tag = $3; next }
        /^  severity: /   { sev = $2; next }
        /^  hint: /       { sub(/^  hint: /, ""); hint = $0; next }
        END               { flush() }' <<<"$report" | grep -v '|pedantic|')
    [ "$issues" = "web-url-expected|error|$url" ] && return 0
    echo "appstreamcli validate $file:" >&2
    echo "$report" >&2
    echo "expected exactly one remark, web-url-expected for $url" >&2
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
