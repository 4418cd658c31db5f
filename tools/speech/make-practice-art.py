#!/usr/bin/env python3
"""Draws the practice screen's pictures (a smiling sun, a microphone) as PNG files.

Shapes are distance functions sampled 4x4 per pixel for smooth edges; only the
standard library is used, so the pictures can be remade anywhere:
    python3 tools/speech/make-practice-art.py content/speech/sprites
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def render(size, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)); later layers paint over earlier ones."""
    pixels = bytearray(size * size * 4)
    steps = 4
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(steps):
                for sx in range(steps):
                    x = (px + (sx + 0.5) / steps) / size * 2 - 1
                    y = 1 - (py + (sy + 0.5) / steps) / size * 2
                    colour = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            colour = rgb
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            i = (py * size + px) * 4
            if a:
                pixels[i:i + 4] = bytes((int(r / a), int(g / a), int(b / a), int(255 * a / steps ** 2)))
    return pixels


def capsule(x, y, cx, y0, y1, radius):
    cy = min(max(y, y0), y1)
    return math.hypot(x - cx, y - cy) <= radius


def sun():
    rays = lambda x, y: 0.62 < math.hypot(x, y) < 0.97 and math.cos(10 * math.atan2(y, x)) > 0.55
    return [
        (rays, (255, 196, 60)),
        (lambda x, y: math.hypot(x, y) < 0.6, (255, 213, 74)),
        (lambda x, y: math.hypot(x + 0.2, y - 0.12) < 0.075 or math.hypot(x - 0.2, y - 0.12) < 0.075,
         (110, 70, 40)),
        (lambda x, y: abs(math.hypot(x, y + 0.02) - 0.3) < 0.045 and y < -0.12, (110, 70, 40)),
        (lambda x, y: math.hypot(x + 0.36, y + 0.1) < 0.09 or math.hypot(x - 0.36, y + 0.1) < 0.09,
         (255, 150, 120)),
    ]


def microphone():
    white = (255, 255, 255)
    holder = lambda x, y: abs(math.hypot(x, y - 0.05) - 0.5) < 0.07 and y < 0.08
    return [
        (lambda x, y: capsule(x, y, 0, 0.05, 0.55, 0.3), white),
        (holder, white),
        (lambda x, y: abs(x) < 0.07 and -0.8 < y < -0.42, white),
        (lambda x, y: capsule(-y, x, 0.8, -0.35, 0.35, 0.08), white),
    ]


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/speech/sprites")
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "Sun.png", 128, 128, render(128, sun()))
    write_png(out / "Microphone.png", 96, 96, render(96, microphone()))


if __name__ == "__main__":
    main()
