#!/usr/bin/env bash
# Writes the word game's word pictures that the learning content's drawings
# already show (tools/content/art.sh), so a rabbit in the game is the rabbit of
# the picture books: content/wordgame/pictures/<word>.svg, 256 x 256.
#
#   make-word-pictures.sh [PICTURES_DIR] word...
#
# Pictures drawn by hand for the game (cat, dog, sun, ...) are not among the
# words passed and are left as they are.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../content/art.sh
source "$here/../content/art.sh"
out="${1:?usage: make-word-pictures.sh PICTURES_DIR word...}"
shift
mkdir -p "$out"
for word in "$@"; do
  {
    svg_open 256 256
    place "$word" 128 142 0.68
    svg_close
  } >"$out/$word.svg.tmp"
  mv "$out/$word.svg.tmp" "$out/$word.svg"
done
