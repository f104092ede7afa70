#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The example program built only against the library's public headers, under
# a real X server: each component's results on stdout, the catalogue dialog
# centred on the screen, "Copia" putting the listing on the real clipboard,
# Escape closing it, and the program ending cleanly without leaving the
# exchange files behind.
# Usage: library_example_test.sh PATH_TO_quorvastel-library-example
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
EXAMPLE=${1:?usage: library_example_test.sh PATH_TO_EXAMPLE}
command -v xclip >/dev/null 2>&1 || fail "xclip is not installed"

# The dialog: a 657 × 457 client area centred on the 1024 × 768 screen.
DX=$(((1024 - 657) / 2))
DY=$(((768 - 457) / 2))
FACE=(212 208 200)
WHITE=(255 255 255)

start_xvfb
unset XDG_CACHE_HOME  # the exchange files go under the program's own home
start_app "$EXAMPLE"
wait_for_output "KelLib: showing the dialog" 20

expect_line() { grep -qxF "$1" "$APP_STDOUT" || fail "stdout lacks: $1"; }
expect_line "KelSL: read Punti=-42 Nome=Città di prova Attivo=1 ErroreN=0"
expect_line "KelMp3ID: Title=Titolo Artist=Artista Album=Album Year=1999 Comment=Commento FileSize=2176"
expect_line "KelLibrary: Rtrim=[  perché] Ltrim=[perché  ] Substr=[cdef] Mettispazi=[ab  ]"
expect_line "KelLibrary: NumToStr=[001234567][  1234567][1234567][   1.234.567] StrToNum=42"
expect_line "KelLibrary: CreaDirMultipla=1 CopiaFile=1 CopiaFile(missing)=named"
expect_line "KelLibrary: LeggiRisoluzione=1024x768x24 CambiaRisoluzione(old)=1024x768"
expect_line "KelLib: 11 entries"

wait_for_window "Informazioni sulla funzione"
read -r x y w h <<<"$(window_geometry)"
[ "$x $y $w $h" = "$DX $DY 657 457" ] || fail "dialog at $x,$y size ${w}x$h, expected $DX,$DY 657x457"
wait_for_pixel $((DX + 4)) $((DY + 4)) "${FACE[@]}"
# The two memos' insides, clear of text.
assert_pixel $((DX + 600)) $((DY + 190)) "${WHITE[@]}"
assert_pixel $((DX + 600)) $((DY + 440)) "${WHITE[@]}"

# "Copia": the whole listing of Substr, as the desktop's text.
click $((DX + 150)) $((DY + 204))
clip=""
for ((i = 0; i < 50; i++)); do
    clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ -n "$clip" ] && break
    sleep 0.1
done
[ "$(sed -n 1p <<<"$clip")" = "//$(printf -- '-%.0s' {1..75})" ] || fail "clipboard starts with: $(head -c 100 <<<"$clip")"
sed -n 2p <<<"$clip" | grep -q '^void KelLibrary::Substr(const std::string& origine' || fail "no Substr signature on the clipboard"
[ "$(tail -n 1 <<<"$clip")" = "}" ] || fail "the clipboard ends with: $(tail -n 1 <<<"$clip")"
grep -q $'\r' <<<"$clip" && fail "CR bytes on the clipboard"

key Escape
wait_for_output "KelLib: dialog closed"
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "the example ended with exit code $EXIT_CODE"
cache="$APP_HOME/.cache/quorvastel"
[ -d "$cache" ] || fail "no $cache"
[ "$(stat -c %a "$cache")" = 700 ] || fail "$cache has mode $(stat -c %a "$cache")"
[ -z "$(ls -A "$cache")" ] || fail "left behind in $cache: $(ls -A "$cache")"
pass
