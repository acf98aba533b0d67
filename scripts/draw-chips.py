#!/usr/bin/env python3
"""Draws the pictures of the chip designers as SVG files.

  274  the 8-pin Corvane controller of the single-stage PFC flyback designer, with its pin names
  279  the logo area of the MT7930 PSR designer

Run it from anywhere; it rewrites resources/pictures/<number>.svg.
"""
import os

CJK = "WenQuanYi Micro Hei, AR PL UMing CN, sans-serif"
LATIN = "DejaVu Sans, Arial, sans-serif"


def chip_274():
    w, h = 115, 135
    left = ["INV", "COMP", "MULT", "CS"]    # pins 1 to 4, top to bottom
    right = ["VCC", "GD", "GND", "ZCD"]     # pins 8 to 5, top to bottom
    bx0, bx1, by0, by1 = 31, 84, 20, 126
    ys = [38, 62, 86, 110]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
           '  <!-- The 8-pin Corvane controller: pins 1-4 down the left, 8-5 down the right. -->',
           f'  <rect width="{w}" height="{h}" fill="#f4f6f8"/>',
           f'  <text x="{w / 2:g}" y="12" font-family="{LATIN}" font-size="9" font-weight="bold" '
           f'text-anchor="middle" fill="#1f3f6a">Corvane</text>']
    for i, y in enumerate(ys):
        out.append(f'  <rect x="22" y="{y - 3}" width="10" height="6" fill="#b8bec6" stroke="#6b737c" stroke-width="0.6"/>')
        out.append(f'  <rect x="83" y="{y - 3}" width="10" height="6" fill="#b8bec6" stroke="#6b737c" stroke-width="0.6"/>')
        out.append(f'  <text x="18" y="{y + 3}" font-family="{LATIN}" font-size="7" text-anchor="end" fill="#333">{i + 1}</text>')
        out.append(f'  <text x="97" y="{y + 3}" font-family="{LATIN}" font-size="7" fill="#333">{8 - i}</text>')
    out.append(f'  <rect x="{bx0}" y="{by0}" width="{bx1 - bx0}" height="{by1 - by0}" rx="3" fill="#23272d" stroke="#0d0f12" stroke-width="1"/>')
    cx = (bx0 + bx1) / 2
    out.append(f'  <path d="M{cx - 6:g} {by0} A6 6 0 0 0 {cx + 6:g} {by0}" fill="#f4f6f8" stroke="#0d0f12" stroke-width="0.8"/>')
    out.append(f'  <circle cx="{bx0 + 6}" cy="{by0 + 8}" r="2" fill="#5b636d"/>')
    for name, y in zip(left, ys):
        out.append(f'  <text x="{bx0 + 3}" y="{y + 2.6}" font-family="{LATIN}" font-size="7.2" fill="#f0f0f0">{name}</text>')
    for name, y in zip(right, ys):
        out.append(f'  <text x="{bx1 - 3}" y="{y + 2.6}" font-family="{LATIN}" font-size="7.2" text-anchor="end" fill="#f0f0f0">{name}</text>')
    out.append(f'  <text x="{cx:g}" y="{by1 - 4}" font-family="{LATIN}" font-size="5.5" text-anchor="middle" fill="#9aa3ad">TM PFC</text>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def logo_279():
    w, h = 201, 93
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
           '  <!-- The logo area of the MT7930 designer: the maker\'s name and the chip. -->',
           '  <defs>',
           '    <linearGradient id="band" x1="0" y1="0" x2="1" y2="1">',
           '      <stop offset="0" stop-color="#0b4f8a"/>',
           '      <stop offset="1" stop-color="#0a2d52"/>',
           '    </linearGradient>',
           '  </defs>',
           f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="8" fill="url(#band)"/>',
           # A small chip emblem: a package with three pins each side and a light pulse over it.
           '  <g transform="translate(12 20)">',
           '    <rect x="6" y="0" width="34" height="46" rx="3" fill="#f2a516"/>',
           '    <g fill="#d0dbe6">',
           '      <rect x="0" y="7" width="6" height="4"/><rect x="0" y="21" width="6" height="4"/><rect x="0" y="35" width="6" height="4"/>',
           '      <rect x="40" y="7" width="6" height="4"/><rect x="40" y="21" width="6" height="4"/><rect x="40" y="35" width="6" height="4"/>',
           '    </g>',
           '    <path d="M10 29 L17 29 L20 17 L25 39 L28 29 L36 29" fill="none" stroke="#0a2d52" stroke-width="2.4" stroke-linejoin="round" stroke-linecap="round"/>',
           '  </g>',
           f'  <text x="68" y="43" font-family="{CJK}" font-size="25" font-weight="bold" fill="#ffffff">美芯晟</text>',
           f'  <text x="69" y="66" font-family="{LATIN}" font-size="17" font-weight="bold" fill="#f2a516">MT7930</text>',
           f'  <text x="69" y="81" font-family="{LATIN}" font-size="8.5" fill="#c9d6e3">PSR LED Driver</text>',
           '</svg>']
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "resources", "pictures")
    for number, text in ((274, chip_274()), (279, logo_279())):
        with open(os.path.join(folder, f"{number}.svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
