#!/usr/bin/env bash
# Draws the word-and-tone practice cards' pictures and stars as SVG, in the
# learning content's style (the same faces, outlines and colours, art.sh):
#   bash tools/speech/make-tone-art.sh [content/speech/sprites/tone]
# Small files kept in git; run again after changing a drawing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../content/art.sh
source "$here/../content/art.sh"
out="${1:-$here/../../content/speech/sprites/tone}"
mkdir -p "$out"

draw_apple() {
  cat <<SVG
<g><path d="M 0 -58 C -40 -92 -112 -70 -104 4 C -98 70 -44 108 0 86 C 44 108 98 70 104 4 C 112 -70 40 -92 0 -58 Z" fill="#F0524F"/>
<path d="M -62 -30 C -74 -10 -74 14 -64 30" stroke="#FF8A80" stroke-width="12" fill="none" stroke-linecap="round"/>
<path d="M 0 -58 Q 4 -86 18 -100" stroke="#8D5A3B" stroke-width="10" fill="none" stroke-linecap="round"/>
<path d="M 10 -82 Q 44 -112 70 -84 Q 40 -64 10 -82 Z" fill="#5DBB63"/>
$(face 26 0 34)</g>
SVG
}

# A child's round face and hair, for the greeting words.
child() { # hair colour
  cat <<SVG
<circle cx="0" cy="0" r="70" fill="#FFD8B5"/>
<path d="M -70 -6 Q -70 -78 0 -80 Q 70 -78 70 -6 Q 50 -46 0 -48 Q -50 -46 -70 -6 Z" fill="$1"/>
$(face 24 -2 26)
SVG
}

draw_hello() {
  cat <<SVG
<g><rect x="-52" y="62" width="104" height="60" rx="26" fill="#5DADE2"/>
$(child "#4A3A2A")
<path d="M 64 58 Q 92 20 100 -20" stroke="#FFD8B5" stroke-width="22" fill="none" stroke-linecap="round"/>
<circle cx="102" cy="-32" r="20" fill="#FFD8B5"/>
<path d="M 126 -62 Q 138 -48 132 -30 M 140 -78 Q 158 -52 148 -22" stroke="#F5B041" stroke-width="6" fill="none" stroke-linecap="round"/></g>
SVG
}

draw_goodbye() {
  cat <<SVG
<g><rect x="-52" y="62" width="104" height="60" rx="26" fill="#AF7AC5"/>
$(child "#6D4C41")
<path d="M -64 58 Q -92 20 -100 -20" stroke="#FFD8B5" stroke-width="22" fill="none" stroke-linecap="round"/>
<circle cx="-102" cy="-32" r="20" fill="#FFD8B5"/>
<path d="M -126 -62 Q -138 -48 -132 -30 M -140 -78 Q -158 -52 -148 -22" stroke="#F5B041" stroke-width="6" fill="none" stroke-linecap="round"/>
<path d="M 80 -50 L 118 -50 M 108 -62 L 120 -50 L 108 -38" stroke="#6B5B4B" stroke-width="6" fill="none" stroke-linecap="round" stroke-linejoin="round"/></g>
SVG
}

draw_thanks() {
  cat <<SVG
<g><rect x="-80" y="-20" width="160" height="110" rx="14" fill="#F5B041"/>
<rect x="-90" y="-44" width="180" height="36" rx="10" fill="#F8C471"/>
<rect x="-14" y="-44" width="28" height="134" fill="#E74C3C"/>
<path d="M 0 -46 C -30 -96 -78 -70 -44 -48 Z M 0 -46 C 30 -96 78 -70 44 -48 Z" fill="#E74C3C"/>
<path d="M 0 -104 C -10 -124 -40 -116 -30 -94 L 0 -70 L 30 -94 C 40 -116 10 -124 0 -104 Z" fill="#FF6B8A"/>
$(face 36 30 56)</g>
SVG
}

draw_teacher() {
  cat <<SVG
<g><rect x="-62" y="60" width="124" height="64" rx="28" fill="#48C9B0"/>
<circle cx="0" cy="0" r="68" fill="#FFE0C2"/>
<path d="M -70 0 Q -74 -82 0 -80 Q 74 -82 70 0 Q 60 -40 40 -50 Q 0 -20 -44 -48 Q -62 -36 -70 0 Z" fill="#2E2E2E"/>
$(face 24 -2 26)
<circle cx="-24" cy="-2" r="17" fill="none" stroke="#4A3A2A" stroke-width="5"/><circle cx="24" cy="-2" r="17" fill="none" stroke="#4A3A2A" stroke-width="5"/>
<path d="M -7 -2 L 7 -2" stroke="#4A3A2A" stroke-width="5"/>
<rect x="66" y="20" width="56" height="72" rx="6" fill="#5DADE2" transform="rotate(12 94 56)"/>
<path d="M 80 40 L 110 46 M 78 56 L 106 62" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" transform="rotate(12 94 56)"/></g>
SVG
}

draw_up() {
  cat <<SVG
<g><path d="M 0 36 Q -12 70 6 100 Q 18 120 4 140" stroke="#6B5B4B" stroke-width="4" fill="none"/>
<ellipse cx="0" cy="-20" rx="62" ry="74" fill="#EC7063"/>
<path d="M -8 52 L 8 52 L 0 40 Z" fill="#EC7063"/>
<path d="M -32 -60 Q -46 -40 -40 -14" stroke="#F5B7B1" stroke-width="10" fill="none" stroke-linecap="round"/>
$(face 20 -22 4)
<path d="M 96 40 L 96 -70 M 72 -44 L 96 -72 L 120 -44" stroke="#27AE60" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/></g>
SVG
}

draw_down() {
  cat <<SVG
<g><path d="M 0 -84 C 30 -40 58 -4 58 30 C 58 66 30 86 0 86 C -30 86 -58 66 -58 30 C -58 -4 -30 -40 0 -84 Z" fill="#5DADE2"/>
<path d="M -30 10 Q -36 34 -24 54" stroke="#AED6F1" stroke-width="10" fill="none" stroke-linecap="round"/>
$(face 20 24 50)
<path d="M 100 -70 L 100 40 M 76 14 L 100 42 L 124 14" stroke="#E67E22" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/></g>
SVG
}

# Small smiling stars, counted out.
star_at() { printf '<g transform="translate(%s %s) scale(%s)">%s</g>\n' "$1" "$2" "$3" "$(draw_star)"; }
draw_three() { printf '<g>%s%s%s</g>\n' "$(star_at -80 10 1.5)" "$(star_at 0 -40 1.5)" "$(star_at 80 10 1.5)"; }

draw_five() {
  cat <<SVG
<g><path d="M -54 20 Q -60 110 0 112 Q 60 110 58 20 Z" fill="#FFD8B5"/>
<rect x="-58" y="-64" width="24" height="96" rx="12" fill="#FFD8B5"/><rect x="-28" y="-92" width="24" height="120" rx="12" fill="#FFD8B5"/>
<rect x="2" y="-96" width="24" height="124" rx="12" fill="#FFD8B5"/><rect x="32" y="-80" width="24" height="110" rx="12" fill="#FFD8B5"/>
<rect x="52" y="0" width="24" height="80" rx="12" fill="#FFD8B5" transform="rotate(-40 64 40)"/>
$(face 18 50 82)</g>
SVG
}

draw_ten() {
  local dots="" i colour
  for i in 0 1 2 3 4; do
    colour=$([ $((i % 2)) -eq 0 ] && echo "#F5B041" || echo "#EC7063")
    dots+="<circle cx=\"$((-96 + i * 48))\" cy=\"-30\" r=\"20\" fill=\"$colour\"/><circle cx=\"$((-96 + i * 48))\" cy=\"30\" r=\"20\" fill=\"#5DADE2\"/>"
  done
  printf '<g><rect x="-124" y="-64" width="248" height="128" rx="30" fill="#FFF3D6" stroke="#F2B84B" stroke-width="6"/>%s</g>\n' "$dots"
}

for name in apple hello goodbye thanks teacher up down three five ten; do
  { svg_open 300 300; place "$name" 150 150 1.0; svg_close; } >"$out/$name.svg"
done
# The loudspeaker on the buttons that play a voice.
{
  svg_open 120 120
  printf '<path d="M 22 46 L 44 46 L 70 22 L 70 98 L 44 74 L 22 74 Z" fill="#FFFFFF" stroke="#4A3A2A" stroke-width="5" stroke-linejoin="round"/>\n'
  printf '<path d="M 82 44 Q 94 60 82 76 M 92 32 Q 112 60 92 88" stroke="#4A3A2A" stroke-width="6" fill="none" stroke-linecap="round"/>\n'
  svg_close
} >"$out/speaker.svg"
# The answer's stars: lit gold with a face, and waiting pale.
{ svg_open 120 120; place star 60 62 1.4; printf '<g transform="translate(60 62)">%s</g>\n' "$(face 10 -2 10)"; svg_close; } >"$out/star-on.svg"
{
  svg_open 120 120
  printf '<g transform="translate(60 62) scale(1.4)"><path d="M0 -40 L 11 -13 L 40 -12 L 17 6 L 25 34 L 0 18 L -25 34 L -17 6 L -40 -12 L -11 -13 Z" fill="#ECE6DA" stroke="#D5CBB8" stroke-width="3"/></g>\n'
  svg_close
} >"$out/star-off.svg"
echo "pictures in $out"
