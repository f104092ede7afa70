#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Includes point down, folder by folder. The game's model (game/model/) builds
# without the framework, so its files may include only the model and the
# shared plain headers; only the SDL backend sees SDL or X11, and only the font
# engine sees FreeType.
set -u
src=${1:?usage: layers_test.sh SRC_DIR}
cd "$src" || exit 2
status=0
fail() {
  echo "layers: $*"
  status=1
}

# Every file of the model's folder and of common/ may include only those
# two folders (a bare name is a file beside it), and <...> headers.
while IFS= read -r line; do
  fail "the model includes more than the model: $line"
done < <(grep -rHn '#include "' game/model common | grep -vE ':#include "(game/model/|common/)' |
         while IFS= read -r hit; do
           file=${hit%%:*}
           name=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$hit")
           [[ $name != */* && -e $(dirname "$file")/$name ]] || echo "$hit"
         done)

while IFS= read -r line; do
  fail "SDL or X11 outside the SDL backend: $line"
done < <(grep -rHnE '#include [<"](SDL|X11/)' . | grep -v '^\./framework/backend/sdl/')

while IFS= read -r line; do
  fail "FreeType outside the font engine: $line"
done < <(grep -rHnE '#include [<"](ft2build|freetype)' . | grep -v '^\./framework/FontEngine\.cpp:')

while IFS= read -r line; do
  fail "a lower layer includes a higher one: $line"
done < <(grep -rHnE '#include "(components|game)/' framework common; grep -rHn '#include "game/' components)

exit $status
