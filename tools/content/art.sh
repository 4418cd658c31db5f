# Drawings for the learning content, as SVG fragments: each animal or thing is
# one function that prints a group centred on (0, 0) about 200 units wide, so the
# same cat appears in the book, on its vocabulary card and in the story videos.
# Sourced by make-learning-content.sh.

svg_open() { # width height
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' "$1" "$2" "$1" "$2"
}
svg_close() { printf '</svg>\n'; }

# A caption in the learners' script, centred at (x, y).
caption() { # x y size colour text
  printf '<text x="%s" y="%s" font-family="Noto Sans CJK TC, Noto Sans CJK HK, sans-serif" font-size="%s" font-weight="bold" fill="%s" text-anchor="middle" stroke="#FFFFFF" stroke-width="%s" paint-order="stroke">%s</text>\n' \
    "$1" "$2" "$3" "$4" "$(($3 / 8))" "$5"
}

sky() { # width height top bottom
  cat <<SVG
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="$3"/><stop offset="1" stop-color="$4"/></linearGradient></defs>
<rect width="$1" height="$2" fill="url(#sky)"/>
SVG
}

hills() { # width height
  local w=$1 h=$2
  cat <<SVG
<path d="M0 $((h * 70 / 100)) Q $((w / 4)) $((h * 55 / 100)) $((w / 2)) $((h * 70 / 100)) T $w $((h * 68 / 100)) V $h H 0 Z" fill="#8BD17C"/>
<path d="M0 $((h * 80 / 100)) Q $((w / 3)) $((h * 70 / 100)) $((w * 2 / 3)) $((h * 82 / 100)) T $w $((h * 78 / 100)) V $h H 0 Z" fill="#6DBE5E"/>
SVG
}

face() { # eye spacing, eye y, mouth y
  cat <<SVG
<circle cx="-$1" cy="$2" r="9" fill="#2B2B2B"/><circle cx="$1" cy="$2" r="9" fill="#2B2B2B"/>
<circle cx="-$(($1 - 3))" cy="$(($2 - 3))" r="3" fill="#FFFFFF"/><circle cx="$(($1 + 3))" cy="$(($2 - 3))" r="3" fill="#FFFFFF"/>
<ellipse cx="-$(($1 + 16))" cy="$(($2 + 22))" rx="12" ry="7" fill="#FF9AA8" opacity="0.7"/><ellipse cx="$(($1 + 16))" cy="$(($2 + 22))" rx="12" ry="7" fill="#FF9AA8" opacity="0.7"/>
<path d="M -12 $3 Q -6 $(($3 + 8)) 0 $3 Q 6 $(($3 + 8)) 12 $3" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/>
SVG
}

draw_cat() {
  cat <<SVG
<g><ellipse cx="0" cy="70" rx="70" ry="50" fill="#F6A94C"/>
<path d="M 60 90 Q 120 80 100 20" stroke="#F6A94C" stroke-width="18" fill="none" stroke-linecap="round"/>
<path d="M -62 -40 L -50 -105 L -10 -65 Z" fill="#F6A94C"/><path d="M 62 -40 L 50 -105 L 10 -65 Z" fill="#F6A94C"/>
<path d="M -52 -52 L -46 -88 L -24 -66 Z" fill="#FFD3B0"/><path d="M 52 -52 L 46 -88 L 24 -66 Z" fill="#FFD3B0"/>
<circle cx="0" cy="-20" r="68" fill="#F9B85F"/>
<path d="M -20 -80 L -14 -60 M 0 -86 L 0 -62 M 20 -80 L 14 -60" stroke="#E08A2E" stroke-width="6" stroke-linecap="round"/>
$(face 24 -25 12)
<path d="M -6 0 L 6 0 L 0 7 Z" fill="#E86A7A"/>
<path d="M -30 2 L -80 -6 M -30 10 L -78 14 M 30 2 L 80 -6 M 30 10 L 78 14" stroke="#8A5A2B" stroke-width="3" stroke-linecap="round"/></g>
SVG
}

draw_dog() {
  cat <<SVG
<g><ellipse cx="0" cy="72" rx="68" ry="48" fill="#C98B5A"/>
<circle cx="0" cy="-18" r="66" fill="#E2A876"/>
<ellipse cx="-64" cy="-20" rx="22" ry="48" fill="#8A5A3C" transform="rotate(18 -64 -20)"/>
<ellipse cx="64" cy="-20" rx="22" ry="48" fill="#8A5A3C" transform="rotate(-18 64 -20)"/>
<ellipse cx="0" cy="10" rx="34" ry="26" fill="#F5D6B8"/>
$(face 24 -30 22)
<ellipse cx="0" cy="2" rx="12" ry="9" fill="#3A2A20"/>
<path d="M -8 30 Q 0 48 8 30" fill="#E86A7A"/></g>
SVG
}

draw_rabbit() {
  cat <<SVG
<g><ellipse cx="0" cy="72" rx="62" ry="50" fill="#FFFFFF" stroke="#E5E0EA" stroke-width="4"/>
<ellipse cx="-28" cy="-110" rx="18" ry="58" fill="#FFFFFF" stroke="#E5E0EA" stroke-width="4"/>
<ellipse cx="28" cy="-110" rx="18" ry="58" fill="#FFFFFF" stroke="#E5E0EA" stroke-width="4"/>
<ellipse cx="-28" cy="-110" rx="8" ry="42" fill="#FFB7C8"/><ellipse cx="28" cy="-110" rx="8" ry="42" fill="#FFB7C8"/>
<circle cx="0" cy="-16" r="62" fill="#FFFFFF" stroke="#E5E0EA" stroke-width="4"/>
$(face 22 -22 14)
<ellipse cx="0" cy="2" rx="7" ry="5" fill="#FF8FA8"/>
<rect x="-8" y="18" width="7" height="12" rx="2" fill="#FFFFFF" stroke="#BBB" stroke-width="2"/><rect x="1" y="18" width="7" height="12" rx="2" fill="#FFFFFF" stroke="#BBB" stroke-width="2"/></g>
SVG
}

draw_panda() {
  cat <<SVG
<g><ellipse cx="0" cy="72" rx="72" ry="52" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/>
<ellipse cx="-52" cy="80" rx="22" ry="30" fill="#2E2E2E"/><ellipse cx="52" cy="80" rx="22" ry="30" fill="#2E2E2E"/>
<circle cx="-56" cy="-70" r="24" fill="#2E2E2E"/><circle cx="56" cy="-70" r="24" fill="#2E2E2E"/>
<circle cx="0" cy="-18" r="68" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/>
<ellipse cx="-26" cy="-26" rx="18" ry="24" fill="#2E2E2E" transform="rotate(25 -26 -26)"/>
<ellipse cx="26" cy="-26" rx="18" ry="24" fill="#2E2E2E" transform="rotate(-25 26 -26)"/>
<circle cx="-24" cy="-26" r="7" fill="#FFFFFF"/><circle cx="24" cy="-26" r="7" fill="#FFFFFF"/>
<ellipse cx="0" cy="4" rx="10" ry="7" fill="#2E2E2E"/>
<path d="M -12 18 Q 0 28 12 18" stroke="#2E2E2E" stroke-width="4" fill="none" stroke-linecap="round"/>
<ellipse cx="-46" cy="4" rx="11" ry="6" fill="#FF9AA8" opacity="0.7"/><ellipse cx="46" cy="4" rx="11" ry="6" fill="#FF9AA8" opacity="0.7"/></g>
SVG
}

draw_lion() {
  local mane="" a
  for a in 0 30 60 90 120 150 180 210 240 270 300 330; do
    mane+="<ellipse cx=\"0\" cy=\"-78\" rx=\"30\" ry=\"40\" fill=\"#D9792B\" transform=\"rotate($a 0 -18)\"/>"
  done
  cat <<SVG
<g><ellipse cx="0" cy="78" rx="70" ry="46" fill="#F2C15A"/>
$mane
<circle cx="0" cy="-18" r="62" fill="#F7CF6B"/>
<circle cx="-44" cy="-66" r="14" fill="#F7CF6B"/><circle cx="44" cy="-66" r="14" fill="#F7CF6B"/>
$(face 22 -28 16)
<path d="M -9 -2 L 9 -2 L 0 8 Z" fill="#7A4A2A"/></g>
SVG
}

draw_fish() {
  cat <<SVG
<g><path d="M 70 0 L 125 -45 L 118 0 L 125 45 Z" fill="#FF8A3D"/>
<ellipse cx="0" cy="0" rx="90" ry="58" fill="#FFA94D"/>
<path d="M -20 -56 Q 10 -95 40 -52" fill="#FF8A3D"/>
<path d="M 10 -40 Q 30 0 10 40 M 35 -34 Q 52 0 35 34" stroke="#FFD08A" stroke-width="6" fill="none"/>
<circle cx="-48" cy="-12" r="14" fill="#FFFFFF"/><circle cx="-50" cy="-12" r="8" fill="#2B2B2B"/>
<path d="M -84 14 Q -74 24 -64 16" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/></g>
SVG
}

draw_bird() {
  cat <<SVG
<g><ellipse cx="0" cy="10" rx="70" ry="56" fill="#5BB6F0"/>
<ellipse cx="10" cy="28" rx="44" ry="30" fill="#BDE6FF"/>
<path d="M -10 0 Q -60 -10 -50 40 Q -20 30 -10 0" fill="#3A95D6"/>
<circle cx="30" cy="-20" r="10" fill="#2B2B2B"/><circle cx="33" cy="-23" r="3" fill="#FFF"/>
<path d="M 62 -8 L 96 2 L 62 14 Z" fill="#FFB020"/>
<path d="M -68 0 L -104 -20 L -96 12 Z" fill="#3A95D6"/></g>
SVG
}

draw_sun() {
  local rays="" a
  for a in 0 45 90 135 180 225 270 315; do
    rays+="<rect x=\"-8\" y=\"-110\" width=\"16\" height=\"34\" rx=\"8\" fill=\"#FFC93C\" transform=\"rotate($a)\"/>"
  done
  cat <<SVG
<g>$rays<circle r="66" fill="#FFD93D"/>$(face 22 -10 18)</g>
SVG
}

draw_tree() {
  cat <<SVG
<g><rect x="-20" y="20" width="40" height="120" rx="10" fill="#9B6A43"/>
<circle cx="0" cy="-30" r="80" fill="#5DBB63"/><circle cx="-60" cy="10" r="50" fill="#4EA856"/><circle cx="60" cy="10" r="50" fill="#4EA856"/>
<circle cx="-30" cy="-40" r="9" fill="#FF6B6B"/><circle cx="36" cy="-10" r="9" fill="#FF6B6B"/><circle cx="0" cy="20" r="9" fill="#FF6B6B"/></g>
SVG
}

draw_moon() {
  cat <<SVG
<g><circle r="70" fill="#FFF1A8"/><circle cx="34" cy="-22" r="62" fill="#1F2B5A"/>
<circle cx="-30" cy="-6" r="6" fill="#2B2B2B"/><path d="M -44 20 Q -34 30 -24 22" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/></g>
SVG
}

draw_carrot() {
  cat <<SVG
<g><path d="M -18 -40 L 18 -40 L 0 70 Z" fill="#FF8C2B"/>
<path d="M -8 -10 L 6 -10 M -6 15 L 6 15" stroke="#E06A10" stroke-width="4"/>
<path d="M 0 -40 Q -30 -80 -20 -90 M 0 -40 Q 0 -90 0 -95 M 0 -40 Q 30 -80 22 -90" stroke="#4CAF50" stroke-width="10" fill="none" stroke-linecap="round"/></g>
SVG
}

draw_star() {
  printf '<path d="M0 -40 L 11 -13 L 40 -12 L 17 6 L 25 34 L 0 18 L -25 34 L -17 6 L -40 -12 L -11 -13 Z" fill="#FFE066"/>\n'
}

# One drawing, placed and scaled.
place() { # drawing x y scale
  printf '<g transform="translate(%s %s) scale(%s)">\n' "$2" "$3" "$4"
  "draw_$1"
  printf '</g>\n'
}
