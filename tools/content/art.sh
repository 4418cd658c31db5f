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
place() { # drawing x y scale [drawing's own arguments...]
  local drawing=$1
  printf '<g transform="translate(%s %s) scale(%s)">\n' "$2" "$3" "$4"
  shift 4
  "draw_$drawing" "$@"
  printf '</g>\n'
}

draw_duck() {
  cat <<SVG
<g><ellipse cx="0" cy="40" rx="85" ry="55" fill="#FFE14D"/>
<path d="M -70 30 Q -120 0 -90 -10 Q -70 10 -50 20 Z" fill="#FFD21F"/>
<circle cx="40" cy="-40" r="50" fill="#FFE14D"/>
<path d="M 10 40 Q 40 80 -30 70" stroke="#F2C200" stroke-width="8" fill="none" stroke-linecap="round"/>
<circle cx="55" cy="-52" r="9" fill="#2B2B2B"/><circle cx="58" cy="-55" r="3" fill="#FFF"/>
<path d="M 80 -35 Q 125 -40 122 -22 Q 100 -12 80 -20 Z" fill="#FF8C1A"/>
<ellipse cx="30" cy="-20" rx="11" ry="6" fill="#FF9AA8" opacity="0.7"/></g>
SVG
}

draw_pig() {
  cat <<SVG
<g><ellipse cx="0" cy="70" rx="75" ry="50" fill="#F7A8B8"/>
<path d="M -58 -60 L -62 -108 L -22 -78 Z" fill="#F28FA5"/><path d="M 58 -60 L 62 -108 L 22 -78 Z" fill="#F28FA5"/>
<circle cx="0" cy="-18" r="68" fill="#FBB9C6"/>
$(face 26 -40 32)
<ellipse cx="0" cy="4" rx="26" ry="18" fill="#F28FA5"/>
<ellipse cx="-9" cy="4" rx="5" ry="7" fill="#B8546A"/><ellipse cx="9" cy="4" rx="5" ry="7" fill="#B8546A"/></g>
SVG
}

draw_apple() { # [colour]
  cat <<SVG
<g><path d="M 0 -55 C -40 -85 -100 -60 -95 5 C -90 70 -40 100 0 80 C 40 100 90 70 95 5 C 100 -60 40 -85 0 -55 Z" fill="${1:-#E53935}"/>
<ellipse cx="-45" cy="-20" rx="14" ry="24" fill="#FFFFFF" opacity="0.35"/>
<path d="M 0 -55 Q 5 -85 18 -100" stroke="#6D4C41" stroke-width="9" fill="none" stroke-linecap="round"/>
<path d="M 10 -80 Q 45 -110 70 -85 Q 40 -65 10 -80 Z" fill="#66BB6A"/></g>
SVG
}

draw_banana() {
  cat <<SVG
<g><path d="M -90 -40 Q -60 80 90 40 Q 100 30 92 22 Q -20 40 -60 -50 Z" fill="#FFD93D" stroke="#E0B000" stroke-width="5"/>
<path d="M -90 -40 L -96 -60 L -78 -56 Z" fill="#6D4C41"/><circle cx="92" cy="30" r="7" fill="#6D4C41"/></g>
SVG
}

draw_watermelon() {
  cat <<SVG
<g><path d="M -100 -20 A 100 100 0 0 0 100 -20 Z" fill="#43A047"/>
<path d="M -88 -20 A 88 88 0 0 0 88 -20 Z" fill="#F1F8E9"/>
<path d="M -80 -20 A 80 80 0 0 0 80 -20 Z" fill="#EF5350"/>
<g fill="#2B2B2B"><ellipse cx="-40" cy="10" rx="5" ry="8"/><ellipse cx="0" cy="25" rx="5" ry="8"/><ellipse cx="40" cy="10" rx="5" ry="8"/><ellipse cx="-20" cy="40" rx="5" ry="8"/><ellipse cx="20" cy="40" rx="5" ry="8"/></g></g>
SVG
}

draw_egg() {
  cat <<SVG
<g><ellipse cx="0" cy="10" rx="100" ry="70" fill="#FFFFFF" stroke="#E0E0E0" stroke-width="4"/>
<circle cx="0" cy="10" r="40" fill="#FFC107"/><circle cx="-12" cy="-2" r="10" fill="#FFE082"/></g>
SVG
}

draw_milk() {
  cat <<SVG
<g><path d="M -50 -60 L 50 -60 L 50 100 L -50 100 Z" fill="#FFFFFF" stroke="#90CAF9" stroke-width="6"/>
<path d="M -50 -60 L -30 -100 L 30 -100 L 50 -60 Z" fill="#E3F2FD" stroke="#90CAF9" stroke-width="6"/>
<rect x="-50" y="0" width="100" height="50" fill="#42A5F5"/>
<path d="M -20 25 Q 0 5 20 25" stroke="#FFFFFF" stroke-width="6" fill="none"/></g>
SVG
}

draw_rice() {
  cat <<SVG
<g><path d="M -90 0 Q -90 90 0 90 Q 90 90 90 0 Z" fill="#EF6C00"/>
<path d="M -60 45 L 60 45" stroke="#FFE0B2" stroke-width="8"/>
<path d="M -88 0 Q -70 -60 0 -60 Q 70 -60 88 0 Z" fill="#FFFFFF" stroke="#EEEEEE" stroke-width="3"/>
<path d="M 40 -80 L 110 -130 M 55 -70 L 120 -115" stroke="#8D6E63" stroke-width="7" stroke-linecap="round"/></g>
SVG
}

draw_noodles() {
  cat <<SVG
<g><path d="M -95 0 Q -95 90 0 90 Q 95 90 95 0 Z" fill="#E53935"/>
<path d="M -60 0 Q -50 -40 -30 0 Q -10 -40 10 0 Q 30 -40 50 0" stroke="#FFE082" stroke-width="10" fill="none" stroke-linecap="round"/>
<rect x="-95" y="-8" width="190" height="16" rx="8" fill="#FFCDD2"/>
<circle cx="-40" cy="-10" r="16" fill="#66BB6A"/><ellipse cx="30" cy="-10" rx="22" ry="12" fill="#FFFFFF" stroke="#FFC107" stroke-width="5"/>
<path d="M 20 -20 L 80 -120 M 40 -15 L 95 -110" stroke="#8D6E63" stroke-width="7" stroke-linecap="round"/></g>
SVG
}

draw_cake() {
  cat <<SVG
<g><rect x="-90" y="-10" width="180" height="90" rx="14" fill="#F8BBD0"/>
<path d="M -90 10 Q -70 35 -45 10 Q -22 35 0 10 Q 22 35 45 10 Q 70 35 90 10 L 90 -10 L -90 -10 Z" fill="#FFFFFF"/>
<rect x="-8" y="-70" width="16" height="60" rx="4" fill="#64B5F6"/>
<path d="M 0 -100 Q 14 -82 0 -72 Q -14 -82 0 -100 Z" fill="#FFB300"/>
<circle cx="-50" cy="45" r="9" fill="#E53935"/><circle cx="0" cy="50" r="9" fill="#E53935"/><circle cx="50" cy="45" r="9" fill="#E53935"/></g>
SVG
}

draw_car() { # [colour]
  cat <<SVG
<g><path d="M -100 30 L -100 -10 Q -95 -25 -70 -28 L -45 -70 Q -40 -78 -25 -78 L 40 -78 Q 55 -78 62 -65 L 85 -28 Q 100 -25 100 -10 L 100 30 Z" fill="${1:-#E53935}"/>
<path d="M -35 -65 L 0 -65 L 0 -30 L -55 -30 Z M 12 -65 L 45 -65 L 68 -30 L 12 -30 Z" fill="#BBDEFB"/>
<circle cx="-55" cy="32" r="24" fill="#37474F"/><circle cx="-55" cy="32" r="10" fill="#CFD8DC"/>
<circle cx="55" cy="32" r="24" fill="#37474F"/><circle cx="55" cy="32" r="10" fill="#CFD8DC"/>
<circle cx="92" cy="-8" r="7" fill="#FFF59D"/></g>
SVG
}

draw_bus() {
  cat <<SVG
<g><rect x="-110" y="-80" width="220" height="120" rx="20" fill="#FFB300"/>
<g fill="#BBDEFB"><rect x="-95" y="-65" width="40" height="40" rx="6"/><rect x="-45" y="-65" width="40" height="40" rx="6"/><rect x="5" y="-65" width="40" height="40" rx="6"/><rect x="55" y="-65" width="40" height="70" rx="6"/></g>
<rect x="-110" y="-5" width="165" height="10" fill="#F57C00"/>
<circle cx="-60" cy="42" r="22" fill="#37474F"/><circle cx="-60" cy="42" r="9" fill="#CFD8DC"/>
<circle cx="60" cy="42" r="22" fill="#37474F"/><circle cx="60" cy="42" r="9" fill="#CFD8DC"/></g>
SVG
}

draw_truck() {
  cat <<SVG
<g><rect x="-110" y="-70" width="140" height="100" rx="8" fill="#43A047"/>
<path d="M 35 -40 L 80 -40 L 108 -5 L 108 30 L 35 30 Z" fill="#1E88E5"/>
<path d="M 45 -32 L 76 -32 L 96 -8 L 45 -8 Z" fill="#BBDEFB"/>
<circle cx="-70" cy="35" r="22" fill="#37474F"/><circle cx="-70" cy="35" r="9" fill="#CFD8DC"/>
<circle cx="70" cy="35" r="22" fill="#37474F"/><circle cx="70" cy="35" r="9" fill="#CFD8DC"/></g>
SVG
}

draw_train() {
  cat <<SVG
<g><rect x="-110" y="-40" width="150" height="80" rx="10" fill="#1E88E5"/>
<rect x="20" y="-90" width="80" height="130" rx="10" fill="#E53935"/>
<rect x="35" y="-75" width="50" height="40" rx="6" fill="#BBDEFB"/>
<rect x="-85" y="-110" width="30" height="70" rx="4" fill="#455A64"/>
<circle cx="-70" cy="-130" r="18" fill="#ECEFF1"/><circle cx="-45" cy="-150" r="14" fill="#ECEFF1"/>
<g fill="#37474F"><circle cx="-80" cy="48" r="20"/><circle cx="-25" cy="48" r="20"/><circle cx="60" cy="48" r="22"/></g>
<g fill="#FFD54F"><circle cx="-80" cy="48" r="7"/><circle cx="-25" cy="48" r="7"/><circle cx="60" cy="48" r="8"/></g></g>
SVG
}

draw_plane() {
  cat <<SVG
<g><path d="M -110 0 Q -110 -25 -60 -25 L 80 -25 Q 120 -20 120 0 Q 120 20 80 25 L -60 25 Q -110 25 -110 0 Z" fill="#ECEFF1" stroke="#90A4AE" stroke-width="4"/>
<path d="M -10 -20 L 30 -100 L 55 -100 L 40 -20 Z" fill="#42A5F5"/><path d="M -10 20 L 30 100 L 55 100 L 40 20 Z" fill="#42A5F5"/>
<path d="M -100 -10 L -120 -60 L -95 -60 L -70 -15 Z" fill="#E53935"/>
<g fill="#64B5F6"><circle cx="-40" cy="-5" r="8"/><circle cx="-15" cy="-5" r="8"/><circle cx="10" cy="-5" r="8"/><circle cx="35" cy="-5" r="8"/></g>
<path d="M 90 -18 Q 112 -12 112 0 L 90 0 Z" fill="#1565C0"/></g>
SVG
}

draw_boat() {
  cat <<SVG
<g><path d="M -110 20 L 110 20 L 80 75 L -80 75 Z" fill="#8D6E63"/>
<rect x="-5" y="-110" width="10" height="130" fill="#5D4037"/>
<path d="M 10 -105 L 95 5 L 10 5 Z" fill="#FFFFFF" stroke="#E0E0E0" stroke-width="3"/>
<path d="M -10 -85 L -80 5 L -10 5 Z" fill="#FF7043"/>
<path d="M -120 85 Q -90 70 -60 85 T 0 85 T 60 85 T 120 85" stroke="#29B6F6" stroke-width="8" fill="none"/></g>
SVG
}

draw_bicycle() {
  cat <<SVG
<g fill="none" stroke-linecap="round" stroke-linejoin="round">
<circle cx="-60" cy="30" r="45" stroke="#37474F" stroke-width="10"/><circle cx="60" cy="30" r="45" stroke="#37474F" stroke-width="10"/>
<path d="M -60 30 L -20 -40 L 40 -40 L 60 30 M -20 -40 L 5 30 L 40 -40 M 5 30 L -60 30" stroke="#E53935" stroke-width="9"/>
<path d="M -35 -55 L -5 -55 M 40 -40 L 35 -70 L 55 -75" stroke="#37474F" stroke-width="9"/></g>
SVG
}

draw_rocket() {
  cat <<SVG
<g><path d="M 0 -120 Q 50 -70 45 40 L -45 40 Q -50 -70 0 -120 Z" fill="#ECEFF1" stroke="#B0BEC5" stroke-width="4"/>
<circle cx="0" cy="-40" r="20" fill="#42A5F5" stroke="#1565C0" stroke-width="5"/>
<path d="M -45 0 L -80 60 L -45 40 Z M 45 0 L 80 60 L 45 40 Z" fill="#E53935"/>
<path d="M -25 40 Q 0 120 25 40 Z" fill="#FFB300"/><path d="M -12 40 Q 0 90 12 40 Z" fill="#FFF176"/></g>
SVG
}

draw_balloon() { # [colour]
  cat <<SVG
<g><path d="M 0 70 Q 10 100 -5 130" stroke="#757575" stroke-width="3" fill="none"/>
<ellipse cx="0" cy="-20" rx="72" ry="88" fill="${1:-#E53935}"/>
<path d="M -8 66 L 8 66 L 0 78 Z" fill="${1:-#E53935}"/>
<ellipse cx="-28" cy="-55" rx="14" ry="26" fill="#FFFFFF" opacity="0.4"/></g>
SVG
}

draw_flower() { # [colour]
  local petals="" a
  for a in 0 60 120 180 240 300; do
    petals+="<ellipse cx=\"0\" cy=\"-62\" rx=\"24\" ry=\"34\" fill=\"${1:-#EC407A}\" transform=\"rotate($a 0 -30)\"/>"
  done
  cat <<SVG
<g><path d="M 0 0 Q 10 60 0 120" stroke="#43A047" stroke-width="10" fill="none"/>
<path d="M 4 70 Q 50 50 60 80 Q 30 95 4 80 Z" fill="#66BB6A"/>
$petals<circle cx="0" cy="-30" r="24" fill="#FFD54F"/></g>
SVG
}

# A person: skin, hair and shirt colours; a ponytail when the fourth argument is "long".
draw_person() { # skin hair shirt [long]
  local long=""
  [ "${4:-}" = long ] && long="<path d=\"M -58 -60 Q -80 20 -50 40 L -40 -40 Z M 58 -60 Q 80 20 50 40 L 40 -40 Z\" fill=\"$2\"/>"
  cat <<SVG
<g>$long<path d="M -60 130 Q -60 40 0 40 Q 60 40 60 130 Z" fill="$3"/>
<circle cx="0" cy="-30" r="58" fill="$1"/>
<path d="M -60 -35 Q -60 -95 0 -95 Q 60 -95 60 -35 Q 30 -70 -60 -35 Z" fill="$2"/>
$(face 20 -30 -2)</g>
SVG
}
draw_mother() { draw_person "#FFDDC1" "#4E342E" "#EC407A" long; }
draw_father() { draw_person "#F5CBA7" "#212121" "#1E88E5"; }
draw_grandma() { draw_person "#FFDDC1" "#BDBDBD" "#8E24AA" long; }
draw_grandpa() { draw_person "#F5CBA7" "#E0E0E0" "#6D4C41"; }
draw_boy() { draw_person "#FFE0C7" "#3E2723" "#43A047"; }
draw_girl() { draw_person "#FFE0C7" "#5D4037" "#FFB300" long; }
draw_baby() { draw_person "#FFE9D6" "#A1887F" "#81D4FA"; }

draw_house() {
  cat <<SVG
<g><rect x="-90" y="-20" width="180" height="130" fill="#FFE0B2"/>
<path d="M -115 -15 L 0 -110 L 115 -15 Z" fill="#E57373"/>
<rect x="-25" y="40" width="50" height="70" rx="6" fill="#8D6E63"/>
<rect x="-75" y="10" width="38" height="38" rx="4" fill="#BBDEFB"/><rect x="37" y="10" width="38" height="38" rx="4" fill="#BBDEFB"/></g>
SVG
}

draw_school() {
  cat <<SVG
<g><rect x="-120" y="-40" width="240" height="150" fill="#FFF3E0"/>
<path d="M -130 -35 L 0 -110 L 130 -35 Z" fill="#EF6C00"/>
<circle cx="0" cy="-60" r="18" fill="#FFFFFF" stroke="#5D4037" stroke-width="4"/><path d="M 0 -70 L 0 -60 L 8 -56" stroke="#5D4037" stroke-width="3" fill="none"/>
<rect x="-22" y="40" width="44" height="70" fill="#6D4C41"/>
<g fill="#90CAF9"><rect x="-100" y="-15" width="40" height="35"/><rect x="60" y="-15" width="40" height="35"/><rect x="-100" y="45" width="40" height="35"/><rect x="60" y="45" width="40" height="35"/></g>
<rect x="-4" y="-170" width="6" height="62" fill="#5D4037"/><path d="M 2 -170 L 50 -156 L 2 -142 Z" fill="#E53935"/></g>
SVG
}

draw_bag() {
  cat <<SVG
<g><path d="M -40 -70 Q -40 -110 0 -110 Q 40 -110 40 -70" stroke="#1565C0" stroke-width="12" fill="none"/>
<rect x="-80" y="-75" width="160" height="170" rx="30" fill="#42A5F5"/>
<rect x="-55" y="10" width="110" height="60" rx="14" fill="#1E88E5"/>
<circle cx="0" cy="-30" r="10" fill="#FFD54F"/></g>
SVG
}

draw_pencil() {
  cat <<SVG
<g transform="rotate(-35)"><rect x="-100" y="-18" width="160" height="36" fill="#FFCA28"/>
<rect x="-120" y="-18" width="24" height="36" rx="6" fill="#F48FB1"/><rect x="-100" y="-18" width="10" height="36" fill="#B0BEC5"/>
<path d="M 60 -18 L 105 0 L 60 18 Z" fill="#FFE0B2"/><path d="M 90 -6 L 105 0 L 90 6 Z" fill="#424242"/></g>
SVG
}

draw_book() {
  cat <<SVG
<g><path d="M 0 -60 Q -50 -85 -105 -65 L -105 70 Q -50 50 0 75 Z" fill="#FFFFFF" stroke="#5C6BC0" stroke-width="6"/>
<path d="M 0 -60 Q 50 -85 105 -65 L 105 70 Q 50 50 0 75 Z" fill="#FFFFFF" stroke="#5C6BC0" stroke-width="6"/>
<path d="M -80 -30 Q -45 -42 -20 -30 M -80 0 Q -45 -12 -20 0 M 20 -30 Q 45 -42 80 -30 M 20 0 Q 45 -12 80 0" stroke="#9FA8DA" stroke-width="5" fill="none"/></g>
SVG
}

draw_ball() {
  cat <<SVG
<g><circle r="80" fill="#FFFFFF" stroke="#E53935" stroke-width="6"/>
<path d="M -80 0 Q 0 -40 80 0" stroke="#E53935" stroke-width="14" fill="none"/><path d="M -70 40 Q 0 5 70 40" stroke="#1E88E5" stroke-width="14" fill="none"/></g>
SVG
}

draw_cloud() {
  printf '<g fill="#FFFFFF"><circle cx="-40" cy="0" r="36"/><circle cx="0" cy="-20" r="46"/><circle cx="44" cy="0" r="34"/><rect x="-76" y="0" width="154" height="34" rx="17"/></g>\n'
}

draw_frog() {
  cat <<SVG
<g><ellipse cx="0" cy="50" rx="90" ry="60" fill="#66BB6A"/>
<circle cx="-40" cy="-30" r="32" fill="#66BB6A"/><circle cx="40" cy="-30" r="32" fill="#66BB6A"/>
<circle cx="-40" cy="-34" r="18" fill="#FFFFFF"/><circle cx="40" cy="-34" r="18" fill="#FFFFFF"/>
<circle cx="-38" cy="-32" r="9" fill="#2B2B2B"/><circle cx="42" cy="-32" r="9" fill="#2B2B2B"/>
<path d="M -45 30 Q 0 60 45 30" stroke="#2E7D32" stroke-width="6" fill="none" stroke-linecap="round"/>
<ellipse cx="-60" cy="20" rx="12" ry="7" fill="#FF9AA8" opacity="0.7"/><ellipse cx="60" cy="20" rx="12" ry="7" fill="#FF9AA8" opacity="0.7"/></g>
SVG
}

draw_cow() {
  cat <<SVG
<g><ellipse cx="0" cy="75" rx="75" ry="48" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/>
<ellipse cx="-30" cy="70" rx="22" ry="16" fill="#3E2723"/><ellipse cx="35" cy="85" rx="18" ry="12" fill="#3E2723"/>
<path d="M -50 -70 Q -80 -100 -70 -110 M 50 -70 Q 80 -100 70 -110" stroke="#BCAAA4" stroke-width="12" fill="none" stroke-linecap="round"/>
<ellipse cx="-72" cy="-40" rx="26" ry="13" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/><ellipse cx="72" cy="-40" rx="26" ry="13" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/>
<circle cx="0" cy="-25" r="62" fill="#FFFFFF" stroke="#DDD" stroke-width="3"/>
<ellipse cx="30" cy="-55" rx="20" ry="16" fill="#3E2723"/>
$(face 24 -35 30)
<ellipse cx="0" cy="14" rx="40" ry="24" fill="#F8BBD0"/><ellipse cx="-14" cy="14" rx="5" ry="7" fill="#AD5A6B"/><ellipse cx="14" cy="14" rx="5" ry="7" fill="#AD5A6B"/></g>
SVG
}

# Indoor and outdoor grounds for a page or a story scene.
room() { # width height wall floor
  printf '<rect width="%s" height="%s" fill="%s"/><rect y="%s" width="%s" height="%s" fill="%s"/>\n' "$1" "$2" "$3" "$(($2 * 72 / 100))" "$1" "$(($2 * 28 / 100))" "$4"
  printf '<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="#BBDEFB" stroke="#FFFFFF" stroke-width="12"/>\n' "$(($1 * 70 / 100))" "$(($2 * 15 / 100))" "$(($1 * 18 / 100))" "$(($2 * 25 / 100))"
}
sea() { # width height
  sky "$1" "$2" "#4FC3F7" "#01579B"
  printf '<path d="M0 %s Q %s %s %s %s T %s %s V %s H 0 Z" fill="#E8D29A"/>\n' "$(($2 * 88 / 100))" "$(($1 / 4))" "$(($2 * 82 / 100))" "$(($1 / 2))" "$(($2 * 88 / 100))" "$1" "$(($2 * 87 / 100))" "$2"
}

draw_grapes() {
  local g="" p
  for p in "-40 -40" "0 -40" "40 -40" "-20 -5" "20 -5" "-40 30" "0 30" "40 30" "-20 65" "20 65" "0 100"; do
    set -- $p
    g+="<circle cx=\"$1\" cy=\"$2\" r=\"24\" fill=\"#8E24AA\"/><circle cx=\"$(($1 - 8))\" cy=\"$(($2 - 8))\" r=\"6\" fill=\"#CE93D8\"/>"
  done
  cat <<SVG
<g><path d="M 0 -64 Q 5 -100 20 -110" stroke="#6D4C41" stroke-width="8" fill="none" stroke-linecap="round"/>
<path d="M 5 -90 Q 50 -120 70 -90 Q 40 -75 5 -90 Z" fill="#66BB6A"/>$g</g>
SVG
}

rainbow() { # centre-x baseline-y radius
  local r=$3 c
  for c in "#E53935" "#FB8C00" "#FDD835" "#43A047" "#1E88E5" "#3949AB" "#8E24AA"; do
    printf '<path d="M %s %s A %s %s 0 0 1 %s %s" stroke="%s" stroke-width="26" fill="none"/>\n' "$(($1 - r))" "$2" "$r" "$r" "$(($1 + r))" "$2" "$c"
    r=$((r - 26))
  done
  place cloud $(($1 - $3)) $(($2 - 10)) 1.1
  place cloud $(($1 + $3)) $(($2 - 10)) 1.1
}

# The number counted on a page, in a round badge at the top left.
count_badge() { # number
  printf '<circle cx="90" cy="90" r="64" fill="#FFFFFF" stroke="#FF7043" stroke-width="10"/>\n'
  printf '<text x="90" y="120" font-family="Noto Sans CJK TC, sans-serif" font-size="84" font-weight="bold" fill="#FF7043" text-anchor="middle">%s</text>\n' "$1"
}
