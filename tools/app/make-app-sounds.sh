#!/usr/bin/env bash
# Makes the app's own sounds with sox into content/app/sounds/app: the soft
# click of every tap (a short wooden knock) and the start screen's chime. Small
# files, kept in git; run again after changing a sound.
set -euo pipefail
# shellcheck source=../lib/require-programs.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/require-programs.sh"
require_programs sox:sox
out="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/content/app/sounds/app}"
mkdir -p "$out"
sox -n -r 44100 -c 1 -b 16 "$out/tap.wav" synth 0.07 sine 1400 sine 2100 remix 1-2 fade q 0.002 0.07 0.06 gain -6
sox -n -r 22050 -c 1 -b 16 "$out/chime.wav" synth 0.25 sine 784 : synth 0.25 sine 988 : synth 0.6 sine 1175 fade q 0.01 0.6 0.5 gain -8
echo "sounds in $out"
