#!/usr/bin/env bash
# The software-centre data validates (but for its local screenshot, see
# check_metainfo) and names the desktop entry the menu shows.
# Usage: metainfo_test.sh METAINFO_FILE SCREENSHOT_URL DESKTOP_FILE
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
FILE=${1:?usage: metainfo_test.sh METAINFO_FILE SCREENSHOT_URL DESKTOP_FILE}
URL=${2:?usage: metainfo_test.sh METAINFO_FILE SCREENSHOT_URL DESKTOP_FILE}
ENTRY=${3:?usage: metainfo_test.sh METAINFO_FILE SCREENSHOT_URL DESKTOP_FILE}
need_tools appstreamcli || exit 1
check_metainfo "$FILE" "$URL" || exit 1
grep -qF "<launchable type=\"desktop-id\">$(basename "$ENTRY")</launchable>" "$FILE" ||
    { echo "$FILE does not launch $(basename "$ENTRY")" >&2; exit 1; }
echo "the software-centre data is valid"
