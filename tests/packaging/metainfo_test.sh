#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The software-centre data validates with nothing but pedantic remarks, its
# newest release is the version built, and it names the desktop entry the
# menu shows.
# Usage: metainfo_test.sh METAINFO_FILE VERSION DESKTOP_FILE
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
FILE=${1:?usage: metainfo_test.sh METAINFO_FILE VERSION DESKTOP_FILE}
VERSION=${2:?usage: metainfo_test.sh METAINFO_FILE VERSION DESKTOP_FILE}
ENTRY=${3:?usage: metainfo_test.sh METAINFO_FILE VERSION DESKTOP_FILE}
need_tools appstreamcli || exit 1
check_metainfo "$FILE" || exit 1
check_metainfo_release "$FILE" "$VERSION" || exit 1
grep -qF "<launchable type=\"desktop-id\">$(basename "$ENTRY")</launchable>" "$FILE" ||
    { echo "$FILE does not launch $(basename "$ENTRY")" >&2; exit 1; }
echo "the software-centre data is valid"
