#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry is valid, and the menu starts the game in the player's
# data folder, made first: for each way XDG_DATA_HOME can be set, with awkward
# characters in the path, and when the folder cannot be made (the game starts
# all the same). GLib's launcher reads the entry as a desktop does; a
# stand-in for the game records where it was started.
# Usage: desktop_entry_test.sh DESKTOP_FILE
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
ENTRY=$(readlink -f "${1:?usage: desktop_entry_test.sh DESKTOP_FILE}")
need_tools desktop-file-validate gio || exit 1
check_desktop_entry "$ENTRY" || exit 1

TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-desktop.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$TMP/bin" "$TMP/start" "$TMP/kept/quorvastel-sudoku"
cat >"$TMP/bin/quorvastel-sudoku" <<'STANDIN'
#!/bin/sh
{ echo "$#"; pwd -P; } >"$QV_RECORD.part" && mv "$QV_RECORD.part" "$QV_RECORD"
STANDIN
chmod +x "$TMP/bin/quorvastel-sudoku"
: >"$TMP/a-file"
echo "ANNA        ,1,1,0000001,00:05:00:00,3" >"$TMP/kept/quorvastel-sudoku/punteggi.txt"
ODD="$TMP/it's \$HOME \"quoted\" \`x\` \\ %f"

failures=0
# launch NAME EXPECTED_FOLDER [XDG_DATA_HOME]: the entry started by gio from
# $TMP/start, with a home of its own; XDG_DATA_HOME unset when not given.
launch() {
    local name=$1 expected=$2 record="$TMP/record-$1" got i
    local -a data=(-u XDG_DATA_HOME)
    [ $# -ge 3 ] && data=("XDG_DATA_HOME=$3")
    if ! (cd "$TMP/start" && env "${data[@]}" HOME="$TMP/home-$name" PATH="$TMP/bin:$PATH" QV_RECORD="$record" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$TMP/no-bus" gio launch "$ENTRY" 2>"$TMP/gio-$name.log"); then
        echo "FAIL $name: gio launch failed: $(cat "$TMP/gio-$name.log")"
        failures=$((failures + 1))
        return
    fi
    for ((i = 0; i < 100; i++)); do
        [ -e "$record" ] && break
        sleep 0.1
    done
    got=$(cat "$record" 2>/dev/null)
    if [ -z "$got" ]; then
        echo "FAIL $name: the game did not start"
        failures=$((failures + 1))
    elif [ "$got" != "0"$'\n'"$expected" ]; then
        echo "FAIL $name: the game started with '${got//$'\n'/' arguments in '}', expected 0 arguments in '$expected'"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

launch set "$TMP/data home/quorvastel-sudoku" "$TMP/data home"
launch odd-characters "$ODD/quorvastel-sudoku" "$ODD"
launch unset "$TMP/home-unset/.local/share/quorvastel-sudoku"
launch empty "$TMP/home-empty/.local/share/quorvastel-sudoku" ""
launch relative "$TMP/home-relative/.local/share/quorvastel-sudoku" "data"
launch existing "$TMP/kept/quorvastel-sudoku" "$TMP/kept"
launch cannot-make "$TMP/start" "$TMP/a-file"

[ -e "$TMP/start/data" ] && echo "FAIL relative: a relative XDG_DATA_HOME made a folder" && failures=$((failures + 1))
[ "$(cat "$TMP/kept/quorvastel-sudoku/punteggi.txt")" = "ANNA        ,1,1,0000001,00:05:00:00,3" ] ||
    { echo "FAIL existing: the score file was touched"; failures=$((failures + 1)); }
((failures == 0)) || exit 1
echo "the desktop entry is valid and starts the game in the data folder"
