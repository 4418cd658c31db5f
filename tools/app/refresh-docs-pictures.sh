#!/usr/bin/env bash
# Makes the README's pictures (docs/*.png, 480 x 270) from the screenshots the
# walkthrough test leaves in <build>/walkthrough. Run the walkthrough first:
#   ctest --test-dir build/asan -R app_walkthrough
#   bash tools/app/refresh-docs-pictures.sh [build/asan]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
shots="${1:-$root/build/asan}/walkthrough"
[ -d "$shots" ] || { echo "refresh-docs-pictures: no $shots; run the walkthrough test first" >&2; exit 2; }

# README picture <- the walkthrough's screen (its last screenshot of that name).
pictures=(
  home:Home login:Login book:Book pinyin:Pinyin-hao game:Game-won parent:Parent
  practice:Practice-heard recorder:Recorder-playing
)
for entry in "${pictures[@]}"; do
  picture="${entry%%:*}" screen="${entry#*:}"
  shot=$(find "$shots" -maxdepth 1 -name "[0-9][0-9]-$screen.png" | sort | tail -1)
  if [ -z "$shot" ]; then
    echo "refresh-docs-pictures: the walkthrough made no $screen screenshot" >&2
    exit 1
  fi
  ffmpeg -v error -y -i "$shot" -vf "scale=480:270:flags=lanczos" -frames:v 1 "$root/docs/$picture.png"
  echo "docs/$picture.png <- $(basename "$shot")"
done
