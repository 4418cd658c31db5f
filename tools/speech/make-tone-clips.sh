#!/usr/bin/env bash
# Makes the word-and-tone practice's sounds into CONTENT/tone/clips: each word of
# CONTENT/tone/words.json said by espeak-ng's tone-numbered pinyin voice, and the
# star sound (the word game's rising chime of stars). Made at build time; a clip
# newer than the word list is kept.
#   bash tools/speech/make-tone-clips.sh content/speech
set -euo pipefail
content="$1"
words="$content/tone/words.json"
out="$content/tone/clips"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# "picture<TAB>pinyin" a line, read without anything beyond the shell and python3.
python3 -c 'import json,sys; [print(w["picture"] + "\t" + w["pinyin"]) for w in json.load(open(sys.argv[1]))]' "$words" |
while IFS=$'\t' read -r picture pinyin; do
  clip="$out/$picture.wav"
  [ -s "$clip" ] && [ "$clip" -nt "$words" ] && continue
  espeak-ng -v cmn-latn-pinyin -s 120 -w "$tmp/raw.wav" "$pinyin" 2>/dev/null
  # The mixer's rate, mono, a breath of silence at both ends, loud and clear.
  sox -q "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$clip" pad 0.05 0.15 norm -3
done

if [ ! -s "$out/stars.wav" ]; then
  for f in 523 659 784 1046; do
    sox -q -n -r 22050 -c 1 -b 16 "$tmp/n$f.wav" synth 0.12 sine "$f" fade 0 0.12 0.05
  done
  sox -q "$tmp/n523.wav" "$tmp/n659.wav" "$tmp/n784.wav" "$tmp/n1046.wav" "$out/stars.wav" gain -4
fi
