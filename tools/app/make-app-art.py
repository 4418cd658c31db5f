#!/usr/bin/env python3
"""Draws the app's own pictures (home screen cards, home and parent buttons,
start screen) as SVG into content/app/sprites/app. Run it after changing a
drawing; the output is small and kept in git."""
import pathlib
import sys

OUT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                   pathlib.Path(__file__).resolve().parents[2] / "content/app/sprites/app")


def svg(body, w=256, h=256, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def grad(name, top, bottom):
    # Percentages, not fractions: the engine's SVG reader (SDL_image) takes a bare
    # "1" as one pixel even in the shape's own box, which drew every gradient as a
    # one-pixel line of its top colour above a flat bottom colour.
    return (f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


PICTURES = {
    # An open picture book with a red ribbon.
    "book": svg(
        '<ellipse cx="128" cy="220" rx="100" ry="14" fill="#000" opacity="0.12"/>'
        '<path d="M24 60 Q76 40 126 64 L126 206 Q76 184 24 204 Z" fill="url(#p)" stroke="#8A5A2B" stroke-width="6"/>'
        '<path d="M232 60 Q180 40 130 64 L130 206 Q180 184 232 204 Z" fill="url(#p)" stroke="#8A5A2B" stroke-width="6"/>'
        '<circle cx="72" cy="100" r="18" fill="#F6B93B"/>'
        '<path d="M40 170 L70 130 L100 170 Z" fill="#78C850"/>'
        '<rect x="148" y="92" width="64" height="9" rx="4" fill="#B9A58A"/>'
        '<rect x="148" y="116" width="56" height="9" rx="4" fill="#B9A58A"/>'
        '<rect x="148" y="140" width="62" height="9" rx="4" fill="#B9A58A"/>'
        '<path d="M160 56 L160 100 L170 90 L180 100 L180 52" fill="#E74C3C"/>',
        defs=grad("p", "#FFFFFF", "#F3E6CF")),
    # A speech bubble with the five tone marks.
    "pinyin": svg(
        '<path d="M40 40 H216 Q236 40 236 60 V160 Q236 180 216 180 H110 L70 220 L78 180 H40 Q20 180 20 160 V60 Q20 40 40 40 Z"'
        ' fill="url(#b)" stroke="#2E86C1" stroke-width="6"/>'
        '<rect x="52" y="78" width="30" height="8" rx="4" fill="#E74C3C"/>'
        '<path d="M96 102 L124 74" stroke="#F39C12" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M136 78 L150 100 L164 78" stroke="#27AE60" stroke-width="8" fill="none" stroke-linecap="round"/>'
        '<path d="M178 74 L206 102" stroke="#8E44AD" stroke-width="8" stroke-linecap="round"/>'
        '<circle cx="88" cy="136" r="16" fill="#FFFFFF" stroke="#2E86C1" stroke-width="6"/>'
        '<circle cx="128" cy="136" r="16" fill="#FFFFFF" stroke="#2E86C1" stroke-width="6"/>'
        '<circle cx="168" cy="136" r="16" fill="#FFFFFF" stroke="#2E86C1" stroke-width="6"/>',
        defs=grad("b", "#D6EAF8", "#AED6F1")),
    # Two beamed notes.
    "songs": svg(
        '<circle cx="128" cy="128" r="110" fill="url(#s)"/>'
        '<path d="M96 70 L196 48 L196 160" stroke="#5B2C6F" stroke-width="14" fill="none" stroke-linejoin="round"/>'
        '<path d="M96 70 L96 182" stroke="#5B2C6F" stroke-width="14"/>'
        '<path d="M96 70 L196 48 L196 76 L96 98 Z" fill="#5B2C6F"/>'
        '<ellipse cx="74" cy="184" rx="28" ry="20" fill="#5B2C6F"/>'
        '<ellipse cx="174" cy="162" rx="28" ry="20" fill="#5B2C6F"/>'
        '<circle cx="52" cy="62" r="8" fill="#FFFFFF"/><circle cx="214" cy="200" r="6" fill="#FFFFFF"/>',
        defs=grad("s", "#F9E79F", "#F5B041")),
    # A television with a play triangle.
    "videos": svg(
        '<path d="M92 30 L128 64 L164 30" stroke="#5D6D7E" stroke-width="8" fill="none" stroke-linecap="round"/>'
        '<rect x="20" y="62" width="216" height="150" rx="24" fill="#E67E22" stroke="#A04000" stroke-width="6"/>'
        '<rect x="40" y="80" width="150" height="114" rx="14" fill="url(#v)"/>'
        '<path d="M96 108 L96 166 L146 137 Z" fill="#FFFFFF"/>'
        '<circle cx="212" cy="104" r="10" fill="#FDEBD0"/><circle cx="212" cy="140" r="10" fill="#FDEBD0"/>'
        '<rect x="56" y="212" width="20" height="20" rx="4" fill="#A04000"/><rect x="180" y="212" width="20" height="20" rx="4" fill="#A04000"/>',
        defs=grad("v", "#5DADE2", "#1B4F72")),
    # A framed picture of hills under the sun.
    "pictureshow": svg(
        '<rect x="22" y="34" width="212" height="180" rx="16" fill="#C0392B"/>'
        '<rect x="40" y="52" width="176" height="144" rx="8" fill="url(#f)"/>'
        '<circle cx="170" cy="92" r="22" fill="#F7DC6F"/>'
        '<path d="M40 170 Q90 110 140 170 Z" fill="#58D68D"/><path d="M100 196 Q160 120 216 180 L216 196 Z" fill="#28B463"/>'
        '<rect x="40" y="170" width="176" height="26" fill="#28B463"/>'
        '<path d="M70 80 q10 -10 20 0 q10 -10 20 0" stroke="#FFFFFF" stroke-width="5" fill="none"/>',
        defs=grad("f", "#AED6F1", "#EBF5FB")),
    # A microphone with a red recording light.
    "recorder": svg(
        '<rect x="88" y="24" width="80" height="124" rx="40" fill="url(#m)" stroke="#2C3E50" stroke-width="6"/>'
        '<path d="M110 60 H146 M110 84 H146 M110 108 H146" stroke="#2C3E50" stroke-width="5" stroke-linecap="round"/>'
        '<path d="M64 112 Q64 184 128 184 Q192 184 192 112" stroke="#2C3E50" stroke-width="10" fill="none" stroke-linecap="round"/>'
        '<path d="M128 184 V222 M92 226 H164" stroke="#2C3E50" stroke-width="10" stroke-linecap="round"/>'
        '<circle cx="210" cy="44" r="20" fill="#E74C3C"/><circle cx="210" cy="44" r="8" fill="#FADBD8"/>',
        defs=grad("m", "#D5DBDB", "#85929E")),
    # A smiling face speaking in waves.
    "speech": svg(
        '<circle cx="104" cy="132" r="84" fill="url(#h)" stroke="#B9770E" stroke-width="6"/>'
        '<circle cx="76" cy="112" r="10" fill="#4A2A0A"/><circle cx="130" cy="112" r="10" fill="#4A2A0A"/>'
        '<ellipse cx="110" cy="162" rx="26" ry="18" fill="#C0392B"/>'
        '<circle cx="58" cy="146" r="10" fill="#F5B7B1"/><circle cx="152" cy="146" r="10" fill="#F5B7B1"/>'
        '<path d="M196 104 Q212 132 196 160" stroke="#2E86C1" stroke-width="9" fill="none" stroke-linecap="round"/>'
        '<path d="M218 88 Q242 132 218 176" stroke="#5DADE2" stroke-width="9" fill="none" stroke-linecap="round"/>',
        defs=grad("h", "#FDEBD0", "#F8C471")),
    # A grid of letter tiles with a star.
    "wordgame": svg(
        ''.join(f'<rect x="{28 + c * 68}" y="{40 + r * 68}" width="60" height="60" rx="12" fill="{col}" '
                f'stroke="#FFFFFF" stroke-width="4"/>'
                for r, row in enumerate([["#E74C3C", "#F39C12", "#27AE60"], ["#2E86C1", "#8E44AD", "#E74C3C"],
                                         ["#F39C12", "#27AE60", "#2E86C1"]]) for c, col in enumerate(row))
        + '<path d="M200 24 L210 50 L238 52 L216 70 L224 96 L200 82 L176 96 L184 70 L162 52 L190 50 Z"'
          ' fill="#F7DC6F" stroke="#B7950B" stroke-width="4"/>'),
    # A little house for "back home".
    "home": svg(
        '<circle cx="128" cy="128" r="120" fill="url(#g)"/>'
        '<path d="M48 128 L128 56 L208 128" stroke="#FFFFFF" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M72 120 V196 H184 V120" fill="#FFFFFF"/>'
        '<rect x="112" y="148" width="32" height="48" rx="6" fill="#E67E22"/>'
        '<rect x="160" y="64" width="18" height="36" fill="#FFFFFF"/>',
        defs=grad("g", "#58D68D", "#239B56")),
    # A grown-up and a child, for the parent corner.
    "parent": svg(
        '<circle cx="128" cy="128" r="120" fill="url(#q)"/>'
        '<circle cx="100" cy="82" r="26" fill="#FFFFFF"/><path d="M58 200 Q58 122 100 122 Q142 122 142 200 Z" fill="#FFFFFF"/>'
        '<circle cx="168" cy="122" r="18" fill="#FDEBD0"/><path d="M140 200 Q140 150 168 150 Q196 150 196 200 Z" fill="#FDEBD0"/>',
        defs=grad("q", "#85C1E9", "#2874A6")),
    # A back arrow.
    "back": svg(
        '<circle cx="128" cy="128" r="120" fill="url(#r)"/>'
        '<path d="M150 64 L86 128 L150 192" stroke="#FFFFFF" stroke-width="26" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
        defs=grad("r", "#F5B041", "#CA6F1E")),
    # A rounded white card that the scenes tint.
    "card": svg('<rect x="6" y="6" width="244" height="244" rx="44" fill="#FFFFFF"/>'
                '<rect x="6" y="206" width="244" height="44" rx="22" fill="#000000" opacity="0.06"/>'),
    # The start screen's friend: a smiling sun over a rainbow.
    "sun": svg(
        '<path d="M16 240 A112 112 0 0 1 240 240" stroke="#E74C3C" stroke-width="14" fill="none"/>'
        '<path d="M32 240 A96 96 0 0 1 224 240" stroke="#F39C12" stroke-width="14" fill="none"/>'
        '<path d="M48 240 A80 80 0 0 1 208 240" stroke="#F7DC6F" stroke-width="14" fill="none"/>'
        '<path d="M64 240 A64 64 0 0 1 192 240" stroke="#58D68D" stroke-width="14" fill="none"/>'
        '<path d="M80 240 A48 48 0 0 1 176 240" stroke="#5DADE2" stroke-width="14" fill="none"/>'
        + ''.join(f'<rect x="122" y="8" width="12" height="30" rx="6" fill="#F5B041" transform="rotate({a} 128 100)"/>'
                  for a in range(0, 360, 45))
        + '<circle cx="128" cy="100" r="50" fill="#F7DC6F" stroke="#F5B041" stroke-width="6"/>'
          '<circle cx="110" cy="92" r="7" fill="#4A2A0A"/><circle cx="146" cy="92" r="7" fill="#4A2A0A"/>'
          '<path d="M106 114 Q128 134 150 114" stroke="#4A2A0A" stroke-width="6" fill="none" stroke-linecap="round"/>'),
    # A sky with hills, behind every app screen.
    "sky": svg(
        '<rect width="1280" height="720" fill="url(#k)"/>'
        '<ellipse cx="200" cy="130" rx="90" ry="34" fill="#FFFFFF" opacity="0.9"/>'
        '<ellipse cx="260" cy="110" rx="60" ry="36" fill="#FFFFFF" opacity="0.9"/>'
        '<ellipse cx="1040" cy="90" rx="80" ry="28" fill="#FFFFFF" opacity="0.85"/>'
        '<path d="M0 610 Q320 500 640 600 T1280 580 V720 H0 Z" fill="#82E0AA"/>'
        '<path d="M0 660 Q400 590 800 660 T1280 650 V720 H0 Z" fill="#58D68D"/>',
        w=1280, h=720, defs=grad("k", "#AED6F1", "#FEF9E7")),
}

OUT.mkdir(parents=True, exist_ok=True)
for name, text in PICTURES.items():
    (OUT / f"{name}.svg").write_text(text)
print(f"{len(PICTURES)} pictures in {OUT}")
