#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as the desktop's menu starts it, from the files of the Debian
# package: GLib's launcher runs the desktop entry's Exec line with a fresh
# XDG_DATA_HOME; the game runs in its data folder, made for it, and a game
# left there is stored in that folder's score file, not where the launcher
# stood.
# Usage: QV_PACKAGE_DIR=DIR launcher_test.sh VERSION
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
VERSION=${1:?usage: launcher_test.sh VERSION}
if [ -z "${QV_PACKAGE_DIR:-}" ]; then
    echo "SKIP: QV_PACKAGE_DIR is not set (make test builds the package and sets it)"
    exit 77
fi
e2e_init
command -v gio >/dev/null || fail "'gio' is not installed (scripts/install-deps.sh installs it)"
TITLE="Quorvastel Sudoku Version 1.00"

debs=("$QV_PACKAGE_DIR"/quorvastel-sudoku_*_"$(dpkg --print-architecture)".deb)
DEB=${debs[0]}
[ -f "$DEB" ] || fail "no package quorvastel-sudoku in $QV_PACKAGE_DIR (make deb builds it)"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "$DEB is not version $VERSION"
ROOT="$E2E_TMP/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "cannot unpack $DEB"
ENTRY="$ROOT/usr/share/applications/quorvastel-sudoku.desktop"
ASSETS="$ROOT/usr/share/quorvastel-sudoku/assets"

HOME_DIR="$E2E_TMP/home" DATA="$E2E_TMP/data home" LAUNCHER_CWD="$E2E_TMP/launcher"
mkdir -p "$HOME_DIR/.config" "$LAUNCHER_CWD"
# /proc names the folders without symbolic links.
ROOT=$(readlink -f "$ROOT") DATA="$(readlink -f "$E2E_TMP")/data home"
start_xvfb
(cd "$LAUNCHER_CWD" && HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$DATA" \
    PATH="$ROOT/usr/games:$PATH" DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus" \
    gio launch "$ENTRY") >"$E2E_TMP/gio.log" 2>&1 || fail "gio launch failed: $(cat "$E2E_TMP/gio.log")"

# The launcher has gone; the game is found by its window.
end=$((SECONDS + 20))
until id=$(xdotool search --name "$TITLE" 2>/dev/null | head -n1) && [ -n "$id" ]; do
    ((SECONDS < end)) || fail "no window '$TITLE' within 20s: $(cat "$E2E_TMP/gio.log")"
    sleep 0.1
done
APP_PID=$(xdotool getwindowpid "$id") || fail "the window has no process id"
e2e_log "the game runs as $APP_PID"
[ "$(readlink "/proc/$APP_PID/exe")" = "$ROOT/usr/games/quorvastel-sudoku" ] ||
    fail "the window belongs to $(readlink "/proc/$APP_PID/exe")"
[ "$(readlink "/proc/$APP_PID/cwd")" = "$DATA/quorvastel-sudoku" ] ||
    fail "the game runs in '$(readlink "/proc/$APP_PID/cwd")', expected '$DATA/quorvastel-sudoku'"

# A game of table 1 at level 1, left at once: Escape, and Yes.
wait_for_window_of_size "$TITLE" 1024 768 15
wait_for_picture "300x200+200+200" "$ASSETS/board.png" "300x200+200+200" 10
click 850 125
wait_for_picture "200x30+72+576" "$ASSETS/newgame-panel.png" "200x30+40+560"
click 300 129
key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
type_text 1
click 260 177
key BackSpace BackSpace
type_text 1
click 646 648
# The countdown shows digits in every cell: the puzzle is there once box 1,
# slot 2 is empty beside the given 1.
wait_for_picture "58x58+118+34" "$ASSETS/cell.png" "58x58+0+0" 10
wait_for_picture "58x58+53+34" "$ASSETS/digits-green.png" "58x58+0+0" 2
key Escape
sleep 0.5
key Return
end=$((SECONDS + 10))
while app_running; do
    ((SECONDS < end)) || fail "the game did not end"
    sleep 0.1
done
APP_PID=""

RECORD=$(cut -c13-25 "$DATA/quorvastel-sudoku/punteggi.txt" 2>/dev/null)
[ "$RECORD" = ",0,1,0000001," ] || fail "the data folder's score file holds '$RECORD'"
for dir in "$LAUNCHER_CWD" "$HOME_DIR" "$ROOT/usr/games"; do
    [ -e "$dir/punteggi.txt" ] && fail "a score file was written in $dir"
done
pass
