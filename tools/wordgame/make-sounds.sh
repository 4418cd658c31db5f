#!/usr/bin/env bash
# Makes the word game's sounds into its content folder (argument 1, default
# content/wordgame): every catalogue word spoken in English and then in
# Mandarin, the 26 letter names, the game's sound effects and a gentle music
# loop. Files that already exist are kept, so a second run costs nothing.
set -euo pipefail
# shellcheck source=../lib/require-programs.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/require-programs.sh"
require_programs espeak-ng:espeak-ng sox:sox
content="${1:-content/wordgame}"
mkdir -p "$content/clips" "$content/sounds/letters" "$content/sounds/sfx"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Writes through a temporary name, so an interrupted run leaves no half file.
finish() { mv -f "$1" "$2"; }

speak() { # voice text out.wav
  espeak-ng -v "$1" -s 140 -a 180 -w "$work/raw.wav" "$2"
  sox -q "$work/raw.wav" -r 22050 -c 1 -b 16 "$3" norm -1
}

# word|Mandarin (Traditional characters, read by the cmn voice)
words="cat|貓 dog|狗 sun|太陽 fish|魚 tree|樹 bird|鳥 moon|月亮 star|星星 frog|青蛙 book|書 cake|蛋糕 ball|球
pig|豬 cow|牛 bus|公車 egg|雞蛋 car|汽車 duck|鴨子 lion|獅子 milk|牛奶 boat|船 rice|米飯 apple|蘋果 train|火車
plane|飛機 truck|卡車 house|房子 panda|熊貓 grapes|葡萄 rabbit|兔子 carrot|紅蘿蔔 banana|香蕉 flower|花
rocket|火箭 school|學校 pencil|鉛筆"
for pair in $words; do
  word="${pair%%|*}"
  chinese="${pair##*|}"
  out="$content/clips/$word.wav"
  [ -s "$out" ] && continue
  speak en-us "$word" "$work/en.wav"
  speak cmn "$chinese" "$work/zh.wav"
  sox -q -n -r 22050 -c 1 -b 16 "$work/gap.wav" trim 0 0.35
  sox -q "$work/en.wav" "$work/gap.wav" "$work/zh.wav" "$work/word.wav"
  finish "$work/word.wav" "$out"
done

for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
  out="$content/sounds/letters/$letter.wav"
  [ -s "$out" ] && continue
  speak en-us "$letter" "$work/letter.wav"
  finish "$work/letter.wav" "$out"
done

effect() { # name sox-synth-arguments...
  local name="$1"
  shift
  local out="$content/sounds/sfx/$name.wav"
  [ -s "$out" ] && return 0
  sox -q -n -r 22050 -c 1 -b 16 "$work/fx.wav" "$@"
  finish "$work/fx.wav" "$out"
}
effect click synth 0.05 sine 1400 fade 0 0.05 0.04 gain -6
effect connected synth 0.12 sine 880:1320 fade 0 0.12 0.08 gain -4
effect locked synth 0.22 square 220:160 fade 0 0.22 0.15 gain -12
effect move synth 0.04 sine 660 fade 0 0.04 0.03 gain -10
effect increase synth 0.3 sine 523:1046 fade 0 0.3 0.1 gain -4
effect dropstar synth 0.45 sine 1200:300 fade 0 0.45 0.2 gain -6
effect explode synth 0.6 brownnoise fade 0 0.6 0.5 gain -2
effect aww synth 0.7 sine 440:220 tremolo 6 60 fade 0 0.7 0.3 gain -6
# A rising arpeggio: C E G C.
if [ ! -s "$content/sounds/sfx/stars.wav" ]; then
  for f in 523 659 784 1046; do sox -q -n -r 22050 -c 1 -b 16 "$work/n$f.wav" synth 0.1 sine $f fade 0 0.1 0.05; done
  sox -q "$work/n523.wav" "$work/n659.wav" "$work/n784.wav" "$work/n1046.wav" "$work/stars.wav" gain -4
  finish "$work/stars.wav" "$content/sounds/sfx/stars.wav"
fi
if [ ! -s "$content/sounds/sfx/completed.wav" ]; then
  for f in 523 659 784 1046 1318; do sox -q -n -r 22050 -c 1 -b 16 "$work/c$f.wav" synth 0.16 pluck $f fade 0 0.16 0.08; done
  sox -q "$work/c523.wav" "$work/c659.wav" "$work/c784.wav" "$work/c1046.wav" "$work/c1318.wav" "$work/done.wav" gain -2
  finish "$work/done.wav" "$content/sounds/sfx/completed.wav"
fi
# Eight bars of soft plucked notes over a pentatonic scale, looped by the game.
if [ ! -s "$content/sounds/music.wav" ]; then
  notes="523 587 659 784 880 784 659 587 523 659 784 880 1046 880 784 659"
  parts=()
  i=0
  for f in $notes; do
    sox -q -n -r 22050 -c 1 -b 16 "$work/m$i.wav" synth 0.5 pluck $f fade 0 0.5 0.3 gain -14
    parts+=("$work/m$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$work/music.wav"
  finish "$work/music.wav" "$content/sounds/music.wav"
fi
echo "wordgame sounds: ready in $content"
