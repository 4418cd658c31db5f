#!/usr/bin/env bash
# Makes the learning screens' packaged content on this machine: picture-book
# pages with their read-aloud clips, pinyin tone clips, vocabulary cards, songs,
# story videos and picture-show pictures. Pictures are drawn in SVG (art.sh) and
# rasterised by ffmpeg, speech comes from espeak-ng's tone-numbered pinyin
# voice, music from sox, videos from ffmpeg (H.264/AAC).
#
#   make-learning-content.sh CONTENT_DIR             everything the screens play
#   make-learning-content.sh --video OUT.mp4 W H S   one story video of S seconds at W×H
#
# The output is cached: a key made of this script, the drawings and the tools'
# versions is written last; when it matches, nothing is made again.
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

root=${1:?usage: make-learning-content.sh CONTENT_DIR}
tools_version="$(ffmpeg -version | head -1) $(espeak-ng --version | head -1) $(sox --version 2>&1 | head -1)"
key="$( (cat "$0" "$here/art.sh"; echo "$tools_version") | sha1sum | cut -c1-16)"
stamp="$root/.generated"
if [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then exit 0; fi

# Two builds may ask at once; the second waits and then finds the stamp.
mkdir -p "$root"
exec 9>"$root/.generating.lock"
flock 9
if [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then exit 0; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in BookText BookPictures Pinyin Words Vocabulary Songs Stories Pictures Icons Boards; do
  rm -rf "${root:?}/$folder"
done
pids=()
background() { "$@" & pids+=($!); }
finish() { local p; for p in "${pids[@]}"; do wait "$p"; done; pids=(); }

# ---------------------------------------------------------------- picture book
book_page() { # n caption pinyin drawing...
  local n=$1 text=$2 pinyin=$3
  shift 3
  mkdir -p "$root/BookText/Unit1/A" "$root/BookPictures/Unit1"
  {
    svg_open 800 600
    "$@"
    printf '<rect x="40" y="500" width="720" height="80" rx="30" fill="#FFFFFF" opacity="0.85"/>\n'
    caption 400 558 44 "#4A3A2A" "$text"
    svg_close
  } >"$work/page$n.svg"
  raster "$work/page$n.svg" "$root/BookPictures/Unit1/p0$n.png"
  say "$root/BookText/Unit1/A/p0$n.wav" "$pinyin"
}
page1() { sky 800 600 "#FFC98B" "#FFF1D6"; place sun 400 230 1.1; hills 800 600; }
page2() { sky 800 600 "#BFE8FF" "#EFFAFF"; hills 800 600; place cat 400 330 1.3; }
page3() { sky 800 600 "#A8E0FF" "#E8F8FF"; hills 800 600; place tree 400 280 1.4; place bird 470 170 0.5; }
page4() {
  sky 800 600 "#1F2B5A" "#3A4A8A"; place moon 560 170 1.1
  place star 150 100 0.8; place star 300 200 0.5; place star 220 330 0.6; place star 680 380 0.5
  hills 800 600
}
background book_page 1 "太陽公公起床了" "tai4 yang2 gong1 gong1 qi3 chuang2 le5" page1
background book_page 2 "小貓喵喵叫" "xiao3 mao1 miao1 miao1 jiao4" page2
background book_page 3 "小鳥在樹上唱歌" "xiao3 niao3 zai4 shu4 shang4 chang4 ge1" page3
background book_page 4 "月亮說晚安" "yue4 liang4 shuo1 wan3 an1" page4

# ---------------------------------------------------------------- pinyin tones
# Clip "6N" holds tone N of the syllable; 60 is the neutral tone (5 in pinyin).
tone_clips() { # initial final tones...
  local up=$1 down=$2
  shift 2
  mkdir -p "$root/Pinyin/$up/$down"
  local t spoken
  for t in "$@"; do
    spoken=$t
    [ "$t" = 0 ] && spoken=5
    say "$root/Pinyin/$up/$down/6$t.wav" "$up$down$spoken" -s 110
  done
}
# The board that shows the chosen syllable, and the note for one not recorded yet.
board() { # name text size colour
  {
    svg_open 500 200
    caption 250 $((100 + $3 * 35 / 100)) "$3" "$4" "$2"
    svg_close
  } >"$work/board-$1.svg"
  raster "$work/board-$1.svg" "$root/Boards/$1.png"
}
mkdir -p "$root/Boards"
for syllable in ma ba hao ni zhong; do background board "$syllable" "$syllable" 150 "#5E35B1"; done
background board missing "這個音節還沒有聲音喔！" 40 "#D84315"
# The learning menu's card titles, drawn so that they close with their panel.
for entry in "menu-book:看圖書" "menu-pinyin:學拼音" "menu-songs:唱唱歌" "menu-stories:聽故事" "menu-show:動物園"; do
  background board "${entry%%:*}" "${entry#*:}" 90 "#4E342E"
done
background tone_clips m a 0 1 2 3 4
background tone_clips b a 1 2 3 4
background tone_clips h ao 1 3
background tone_clips n i 2 3

# ---------------------------------------------------------------- vocabulary
# Cards are numbered so that their folder order is the order of the lesson.
card() { # number name caption pinyin
  mkdir -p "$root/Vocabulary/Animals" "$root/Words" "$root/Pictures/Animals"
  {
    svg_open 400 400
    printf '<rect x="8" y="8" width="384" height="384" rx="40" fill="#FFF8E7" stroke="#F2B84B" stroke-width="10"/>\n'
    place "$2" 200 170 0.95
    caption 200 360 52 "#4A3A2A" "$3"
    svg_close
  } >"$work/card-$2.svg"
  raster "$work/card-$2.svg" "$root/Vocabulary/Animals/$1-$2.png"
  {
    svg_open 300 300
    place "$2" 150 150 1.0
    svg_close
  } >"$work/animal-$2.svg"
  raster "$work/animal-$2.svg" "$root/Pictures/Animals/$2.png"
  say "$root/Words/$2.wav" "$4"
}
background card 01 cat "貓" "mao1"
background card 02 dog "狗" "gou3"
background card 03 rabbit "兔子" "tu4 zi5"
background card 04 panda "熊貓" "xiong2 mao1"
background card 05 lion "獅子" "shi1 zi5"
background card 06 fish "魚" "yu2"
background card 07 bird "小鳥" "xiao3 niao3"
finish

# ---------------------------------------------------------------- button icons
icon() { # name shape
  {
    svg_open 128 128
    printf '<circle cx="64" cy="64" r="60" fill="#FFFFFF"/><circle cx="64" cy="64" r="52" fill="%s"/>\n' "$3"
    printf '%s\n' "$2"
    svg_close
  } >"$work/icon-$1.svg"
  raster "$work/icon-$1.svg" "$root/Icons/$1.png"
}
mkdir -p "$root/Icons"
background icon play '<path d="M 50 36 L 94 64 L 50 92 Z" fill="#FFFFFF"/>' "#43B581"
background icon pause '<rect x="42" y="38" width="16" height="52" rx="5" fill="#FFFFFF"/><rect x="70" y="38" width="16" height="52" rx="5" fill="#FFFFFF"/>' "#F28C38"
background icon next '<path d="M 40 38 L 72 64 L 40 90 Z M 70 38 L 98 64 L 70 90 Z" fill="#FFFFFF"/>' "#4A90D9"
background icon previous '<path d="M 88 38 L 56 64 L 88 90 Z M 58 38 L 30 64 L 58 90 Z" fill="#FFFFFF"/>' "#4A90D9"
background icon listen '<path d="M 34 52 H 50 L 70 34 V 94 L 50 76 H 34 Z" fill="#FFFFFF"/><path d="M 80 48 Q 92 64 80 80 M 88 40 Q 106 64 88 88" stroke="#FFFFFF" stroke-width="7" fill="none" stroke-linecap="round"/>' "#E5577A"
background icon restart '<path d="M 88 50 A 28 28 0 1 0 92 70" stroke="#FFFFFF" stroke-width="10" fill="none" stroke-linecap="round"/><path d="M 78 36 L 100 44 L 88 62 Z" fill="#FFFFFF"/>' "#8E6BD8"
finish

# ---------------------------------------------------------------- songs
# Each syllable is sung on its note: the pinyin voice at a pitch that follows
# the melody, over a plucked note of the same length.
sing() { # out title "syllable:note:beats ..."
  local out=$1 name=$2 notes=$3 i=0 beat=0.42 parts=()
  local d="$work/song-$name"
  mkdir -p "$d"
  local item syl note beats len pitch
  for item in $notes; do
    IFS=: read -r syl note beats <<<"$item"
    len=$(awk "BEGIN{print $beat*$beats}")
    case $note in
    C4) pitch=30 ;; D4) pitch=38 ;; E4) pitch=46 ;; F4) pitch=50 ;; G4) pitch=58 ;; A4) pitch=66 ;; B4) pitch=72 ;;
    C5) pitch=78 ;; D5) pitch=84 ;; *) pitch=50 ;;
    esac
    espeak-ng -v cmn-latn-pinyin -s 170 -p "$pitch" -w "$d/v$i.raw.wav" "$syl" 2>/dev/null
    sox -V1 -q "$d/v$i.raw.wav" -r 22050 -c 1 "$d/v$i.wav" pad 0 "$len" trim 0 "$len"
    sox -q -n -r 22050 -c 1 "$d/n$i.wav" synth "$len" pluck "$note" synth "$len" sine "$note" vol 0.5 fade 0.01 "$len" 0.08
    sox -q -m "$d/v$i.wav" "$d/n$i.wav" "$d/m$i.wav"
    parts+=("$d/m$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" -b 16 "$d/all.wav" norm -2
  mkdir -p "$(dirname "$out")"
  sox -q "$d/all.wav" "$out" pad 0.2 0.5 fade 0 0 0.3
}
background sing "$root/Songs/小星星.wav" twinkle \
  "yi1:C4:1 shan3:C4:1 yi1:G4:1 shan3:G4:1 liang4:A4:1 jing1:A4:1 jing1:G4:2 man3:F4:1 tian1:F4:1 dou1:E4:1 shi4:E4:1 xiao3:D4:1 xing1:D4:1 xing1:C4:2"
background sing "$root/Songs/兩隻老虎.wav" tigers \
  "liang3:C4:1 zhi1:D4:1 lao3:E4:1 hu3:C4:1 liang3:C4:1 zhi1:D4:1 lao3:E4:1 hu3:C4:1 pao3:E4:1 de2:F4:1 kuai4:G4:2 pao3:E4:1 de2:F4:1 kuai4:G4:2"
background sing "$root/Songs/生日快樂.wav" birthday \
  "zhu4:G4:1 ni3:G4:1 sheng1:A4:2 ri4:G4:2 kuai4:C5:2 le4:B4:3 zhu4:G4:1 ni3:G4:1 sheng1:A4:2 ri4:G4:2 kuai4:D5:2 le4:C5:3"

# ---------------------------------------------------------------- stories
mkdir -p "$root/Stories"
narration() { # story
  local i=0 parts=() line
  while read -r line; do
    say "$work/$1-line$i.wav" "$line"
    # Each line fills its four-second scene.
    sox -V1 -q "$work/$1-line$i.wav" "$work/$1-scene$i.wav" pad 0.3 4 trim 0 4
    parts+=("$work/$1-scene$i.wav")
    i=$((i + 1))
  done < <(story_lines "$1")
  sox -q "${parts[@]}" "$root/Stories/$1-narration.wav"
}
for story in Story1 Story2; do
  background make_story_video "$story" "$root/Stories/$story.mp4" 640 360 12 "$work"
  background narration "$story"
done
finish

echo "$key" >"$stamp"
echo "okavel: learning content made in $root"
