#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project carries the SPDX line of its licence at
# its top, in the file's own comment syntax (after a shebang or an XML
# declaration). Without arguments, adds the line to the files that lack it,
# so it can run again after a merge brings new files. With --check, changes
# nothing: lists each file that lacks the line, or is of a kind this script
# does not know, and fails if there is one.
# Usage: scripts/spdx.sh [--check]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
CHECK=0
[ "${1:-}" = --check ] && CHECK=1
TAG="SPDX-License-Identifier: MIT"

# The SPDX line for a file, by its kind; "data" for what is no source (texts,
# the fuzzers' seeds, the looks the tests keep, the package's own
# descriptions: debian/copyright covers them); nothing for a kind not known here.
spdx_line() {
    case "$1" in
    *.cpp | *.h) echo "// $TAG" ;;
    *.sh | *.py | *.cmake | *.cmake.in | CMakeLists.txt | */CMakeLists.txt | Makefile | debian/rules | .ci/run | \
        *.desktop | *.pc.in | *.supp | *.conf | .clang-format | .gitignore) echo "# $TAG" ;;
    *.[1-9]) echo ".\\\" $TAG" ;;
    *.xml | *.xml.in) echo "<!-- $TAG -->" ;;
    LICENSE | *.md | fuzz/corpus/* | tests/golden/*.png | debian/changelog | debian/control | debian/copyright | debian/source/* | \
        debian/*.install) echo data ;;
    esac
}

# Where the line goes: first, or second after a shebang or an XML declaration.
line_number() {
    case "$(head -c 5 "$1")" in
    '#!'* | '<?xml') echo 2 ;;
    *) echo 1 ;;
    esac
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_files() { git ls-files -z --cached --others --exclude-standard; }
else
    [ "$CHECK" = 1 ] && { echo "SKIP: not a git work tree: the files of the project are not known"; exit 77; }
    echo "spdx: not a git work tree" >&2
    exit 1
fi

missing=0 unknown=0 added=0
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    line=$(spdx_line "$file")
    [ "$line" = data ] && continue
    if [ -z "$line" ]; then
        echo "spdx: $file is of a kind scripts/spdx.sh does not know: give it a comment syntax or call it data" >&2
        unknown=$((unknown + 1))
        continue
    fi
    n=$(line_number "$file")
    [ "$(sed -n "${n}p" "$file")" = "$line" ] && continue
    if [ "$CHECK" = 1 ]; then
        echo "spdx: $file lacks '$line' as line $n" >&2
        missing=$((missing + 1))
    else
        # The line itself, quoted for sed's a and i commands.
        text=${line//\\/\\\\}
        if [ "$n" = 2 ]; then sed -i "1a\\
$text" "$file"; else sed -i "1i\\
$text" "$file"; fi
        added=$((added + 1))
    fi
done < <(list_files)

if [ "$CHECK" = 1 ]; then
    ((missing == 0 && unknown == 0)) || exit 1
    echo "every source file has its SPDX line"
else
    echo "spdx: added the line to $added files"
    ((unknown == 0)) || exit 1
fi
