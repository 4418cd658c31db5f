#!/usr/bin/env bash
# Makes one story video of S seconds at W×H for the video benchmarks, from the
# drawings of art.sh (the screens' own content is made by
# make-learning-content.py).
#
#   make-learning-content.sh --video OUT.mp4 W H S
#
# The output is cached: a key made of this script, the drawings and the tools'
# versions is kept beside it; when it matches, nothing is made again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../lib/require-programs.sh
source "$here/../lib/require-programs.sh"
require_programs espeak-ng:espeak-ng sox:sox ffmpeg:ffmpeg
# shellcheck source=art.sh
source "$here/art.sh"

quiet_ffmpeg() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
say() { # out.wav pinyin [espeak options...]
  local out=$1 text=$2; shift 2
  espeak-ng -v cmn-latn-pinyin -s 130 "$@" -w "$out.tmp.wav" "$text" 2>/dev/null
  # Our mixer's rate, mono, with a short breath of silence at both ends.
  sox -q "$out.tmp.wav" -r 22050 -c 1 -b 16 "$out" pad 0.05 0.1 norm -3
  rm -f "$out.tmp.wav"
}
raster() { # in.svg out.png [width height]
  if [ $# -ge 4 ]; then
    quiet_ffmpeg -i "$1" -vf "scale=$3:$4" -pix_fmt rgba "$2"
  else
    quiet_ffmpeg -i "$1" -pix_fmt rgba "$2"
  fi
}

# ---------------------------------------------------------------- story scenes
# A story is three scenes of four seconds: a background with its subtitle, and
# one character that moves over it.
story_background() { # story scene width height → SVG on stdout
  local story=$1 scene=$2 w=$3 h=$4
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 640 360">\n' "$w" "$h"
  case $story in
  Story1)
    sky 640 360 "#8FD3FF" "#DFF4FF"
    place sun 560 70 0.4
    hills 640 360
    place tree 90 190 0.7
    [ "$scene" = 3 ] && place carrot 470 250 0.6
    case $scene in
    1) caption 320 340 30 "#5A3E1B" "小兔子肚子餓了" ;;
    2) caption 320 340 30 "#5A3E1B" "牠跳呀跳，去找紅蘿蔔" ;;
    3) caption 320 340 30 "#5A3E1B" "找到了！真好吃！" ;;
    esac
    ;;
  Story2)
    sky 640 360 "#3FA9E0" "#0E5A8A"
    printf '<path d="M0 320 Q 160 290 320 320 T 640 315 V 360 H 0 Z" fill="#E8D29A"/>\n'
    printf '<path d="M 60 330 Q 40 260 70 200 M 80 330 Q 100 270 85 220 M 580 330 Q 560 250 590 210" stroke="#3BAA5C" stroke-width="12" fill="none" stroke-linecap="round"/>\n'
    local b
    for b in "500 80 10" "530 140 6" "120 100 8" "300 60 5"; do
      set -- $b
      printf '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#CFEFFF" stroke-width="3"/>\n' "$1" "$2" "$3"
    done
    [ "$scene" != 1 ] && place fish 470 150 0.45
    case $scene in
    1) caption 320 345 30 "#FFFFFF" "小魚在水裡游呀游" ;;
    2) caption 320 345 30 "#FFFFFF" "牠遇見了好朋友" ;;
    3) caption 320 345 30 "#FFFFFF" "我們一起玩吧！" ;;
    esac
    ;;
  esac
  svg_close
}
story_actor() { case $1 in Story1) echo rabbit ;; Story2) echo fish ;; esac; }
story_lines() { # story → three pinyin lines
  case $1 in
  Story1) printf '%s\n' "xiao3 tu4 zi5 du4 zi5 e4 le5" "ta1 tiao4 ya5 tiao4, qu4 zhao3 hong2 luo2 bo5" "zhao3 dao4 le5! zhen1 hao3 chi1!" ;;
  Story2) printf '%s\n' "xiao3 yu2 zai4 shui3 li3 you2 ya5 you2" "ta1 yu4 jian4 le5 hao3 peng2 you3" "wo3 men5 yi4 qi3 wan2 ba5!" ;;
  esac
}

# A gentle plucked arpeggio of four bars (C, F, G, C), repeated to the length.
music_bed() { # out.wav seconds work
  local out=$1 seconds=$2 d=$3 parts=() i=0 note
  mkdir -p "$d"
  for note in C4 E4 G4 E4 F4 A4 C5 A4 G4 B4 D5 B4 C5 G4 E4 G4; do
    sox -q -n -r 44100 -c 2 "$d/$i.wav" synth 0.25 pluck "$note" vol 0.6 fade 0 0.25 0.05
    parts+=("$d/$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$d/phrase.wav"
  local repeats
  repeats=$(awk "BEGIN{print int($seconds / 4)}")
  sox -q "$d/phrase.wav" "$out" repeat "$repeats" trim 0 "$seconds" fade 0.1 "$seconds" 0.5
}

# One story video: the scenes with the moving character, and the music bed as
# its sound track (the narration is a clip of its own).
make_story_video() { # story out.mp4 width height seconds work
  local story=$1 out=$2 w=$3 h=$4 seconds=$5 work=$6
  local scene_seconds
  scene_seconds=$(awk "BEGIN{print $seconds/3}")
  local actor_px=$((h * 150 / 360))
  svg_open 240 240 >"$work/$story-actor.svg"
  place "$(story_actor "$story")" 120 130 0.85 >>"$work/$story-actor.svg"
  svg_close >>"$work/$story-actor.svg"
  raster "$work/$story-actor.svg" "$work/$story-actor-$h.png" "$actor_px" "$actor_px"
  local inputs=() filters="" s
  for s in 1 2 3; do
    story_background "$story" "$s" "$w" "$h" >"$work/$story-$s-$h.svg"
    raster "$work/$story-$s-$h.svg" "$work/$story-$s-$h.png"
    inputs+=(-loop 1 -framerate 24 -t "$scene_seconds" -i "$work/$story-$s-$h.png")
  done
  inputs+=(-loop 1 -framerate 24 -i "$work/$story-actor-$h.png")
  # The character crosses each scene, bouncing; x and y in picture pixels.
  for s in 0 1 2; do
    filters+="[3]trim=duration=$scene_seconds,setpts=PTS-STARTPTS[a$s];"
    filters+="[$s][a$s]overlay=x='W*0.08+t*W*0.13':y='H*0.42-abs(sin(t*4))*H*0.12':shortest=1,format=yuv420p[v$s];"
  done
  filters+="[v0][v1][v2]concat=n=3:v=1:a=0[v]"
  music_bed "$work/$story-bed.wav" "$seconds" "$work/$story-notes"
  quiet_ffmpeg "${inputs[@]}" -i "$work/$story-bed.wav" -filter_complex "$filters" -map "[v]" -map 4:a \
    -c:v libx264 -preset veryfast -tune animation -g 24 -pix_fmt yuv420p -r 24 -t "$seconds" \
    -c:a aac -b:a 96k -shortest -movflags +faststart "$out"
}

if [ "${1:-}" = "--video" ]; then
  out=$2 w=$3 h=$4 seconds=$5
  key="$(cat "$0" "$here/art.sh" | sha1sum | cut -c1-16)-$w-$h-$seconds"
  if [ -f "$out" ] && [ "$(cat "$out.key" 2>/dev/null)" = "$key" ]; then exit 0; fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$(dirname "$out")"
  make_story_video Story1 "$out.tmp.mp4" "$w" "$h" "$seconds" "$work"
  mv "$out.tmp.mp4" "$out"
  echo "$key" >"$out.key"
  exit 0
fi

echo "usage: make-learning-content.sh --video OUT.mp4 W H S (the screens' content: make-learning-content.py)" >&2
exit 2
