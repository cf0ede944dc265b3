#!/usr/bin/env python3
"""Draws the skin's SVG sources (modules/img/skin1/... and modules/img/background.svg).

The SVG files are the sources the build renders; this script is how they were drawn and can
redraw them after a change of style. Texts become outlines through the textpath helper
(target kx_textpath of modules/img/CMakeLists.txt), so the SVGs hold no <text> elements.

Usage: drawskin.py <textpath executable>   (run with QT_QPA_PLATFORM=offscreen)
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
IMG = os.path.dirname(HERE)
SKIN = os.path.join(IMG, "skin1")

# Palette
BLACK = "#0e0e0e"
BASE = "#1a1a1a"
GREY1 = "#262626"
GREY2 = "#333333"
GREY3 = "#4a4a4a"
GREY4 = "#626262"
GREY5 = "#8a8a8a"
GREY6 = "#c0c0c0"
RED1 = "#4f1717"
RED2 = "#761212"
REDLINE = "#4e3434"
ORANGE = "#ea5413"
ORANGE2 = "#fa6726"

SANS = "DejaVu Sans"
CJK = "WenQuanYi Micro Hei"

TEXTPATH = None
_glyph_cache = {}


def outline(s, size, bold=False, family=SANS):
    key = (s, size, bold, family)
    if key not in _glyph_cache:
        out = subprocess.run([TEXTPATH, family, str(size), "1" if bold else "0", s],
                             check=True, capture_output=True, text=True).stdout.strip()
        adv, _, d = out.partition(" ")
        _glyph_cache[key] = (float(adv), d)
    return _glyph_cache[key]


def text(s, x, y, size, fill, bold=False, anchor="start", family=SANS, opacity=1.0):
    """Text outline with its baseline at y; anchor start, middle or end at x."""
    adv, d = outline(s, size, bold, family)
    if anchor == "middle":
        x -= adv / 2
    elif anchor == "end":
        x -= adv
    op = f' fill-opacity="{opacity}"' if opacity != 1.0 else ""
    return f'<path transform="translate({x:.2f},{y:.2f})" fill="{fill}"{op} d="{d}"/>'


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}\n{body}\n</svg>\n')


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f"{s}</linearGradient>")


def linu(gid, stops, x1, y1, x2, y2):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{s}</linearGradient>')


def rad(gid, stops, cx, cy, r):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" '
            f'r="{r}">{s}</radialGradient>')


WRITTEN = []


def write(rel, content):
    path = os.path.join(IMG, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    WRITTEN.append(rel)


def skin(prefix, name, content):
    write(os.path.join("skin1", prefix, name + ".svg"), content)


# ---------------------------------------------------------------- shared pieces

def emblem(cx, cy, s, gid):
    """The brand mark: an angular claw of three blades in a hexagon, scale s (1 = 40 px)."""
    def p(x, y):
        return f"{cx + x * s:.2f},{cy + y * s:.2f}"
    hexagon = " ".join(p(20 * math.cos(math.radians(a)), 20 * math.sin(math.radians(a)))
                       for a in range(30, 390, 60))
    blades = []
    for dx in (-8, 0, 8):
        blades.append(f'<polygon points="{p(dx - 5, 12)} {p(dx + 1, -14)} {p(dx + 5, -14)} '
                      f'{p(dx - 1, 12)}" fill="url(#{gid})"/>')
    return (f'<polygon points="{hexagon}" fill="{BLACK}" stroke="url(#{gid})" '
            f'stroke-width="{2.2 * s:.2f}"/>' + "".join(blades))


def button_face(w, h, state, chamfer=4, gid="g"):
    """A chamfered button body in normal, hover or pressed look."""
    c = chamfer
    pts = f"{c},0.5 {w - 0.5},0.5 {w - 0.5},{h - c} {w - c},{h - 0.5} 0.5,{h - 0.5} 0.5,{c}"
    if state == "normal":
        defs = lin(gid, [(0, "#5a1c1c"), (1, "#3a1010")])
        stroke, accent = "#6e2a2a", GREY4
    elif state == "hover":
        defs = lin(gid, [(0, "#8a1a1a"), (1, "#5c0f0f")])
        stroke, accent = ORANGE, ORANGE2
    else:
        defs = lin(gid, [(0, "#c2440f"), (1, "#7a1f08")])
        stroke, accent = ORANGE2, "#ffd3b0"
    body = (f'<polygon points="{pts}" fill="url(#{gid})" stroke="{stroke}" stroke-width="1"/>'
            f'<line x1="{c + 1}" y1="1.5" x2="{w - 1.5}" y2="1.5" stroke="#ffffff" '
            f'stroke-opacity="{0.08 if state != "pressed" else 0.0}" stroke-width="1"/>'
            f'<polygon points="0.5,{c} {c},0.5 {c + 3},0.5 0.5,{c + 3}" fill="{accent}"/>'
            f'<polygon points="{w - 0.5},{h - c} {w - c},{h - 0.5} {w - c - 3},{h - 0.5} '
            f'{w - 0.5},{h - c - 3}" fill="{accent}"/>')
    return defs, body


def dialog(w, h, header=30, title_accent=True):
    """Dialog background: dark body, header band, red frame, orange accent under the header."""
    defs = (lin("body", [(0, "#202020"), (1, "#141414")]) +
            lin("head", [(0, "#262626"), (1, "#1b1b1b")]) +
            linu("accent", [(0, ORANGE2), (0.55, ORANGE, 0.6), (1, ORANGE, 0)], 0, 0, w, 0))
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="2" fill="url(#body)" '
            f'stroke="{REDLINE}"/>'
            f'<rect x="1" y="1" width="{w - 2}" height="{header - 1}" fill="url(#head)"/>')
    if title_accent:
        body += (f'<rect x="1" y="{header}" width="{w - 2}" height="1" fill="url(#accent)"/>'
                 f'<polygon points="1,1 14,1 1,14" fill="{ORANGE}"/>')
    # slanted bars at the right of the header, clear of a close button at the right edge
    if w >= 300:
        for i in range(4):
            x = w - 110 + 9 * i
            body += (f'<polygon points="{x},{header - 8} {x + 8},8 {x + 12},8 {x + 4},{header - 8}" '
                     f'fill="{RED1 if i < 3 else ORANGE}" fill-opacity="{0.9 if i < 3 else 0.7}"/>')
    # a faint brand mark in large dialogs
    if w * h >= 100000:
        body += (f'<g opacity="0.05">{emblem(w - 60, h - 70, 1.6, "mark")}</g>')
        defs += lin("mark", [(0, "#ffffff"), (1, "#ffffff")])
    # a faint corner bracket at the lower right
    body += (f'<polyline points="{w - 18},{h - 5} {w - 5},{h - 5} {w - 5},{h - 18}" fill="none" '
             f'stroke="{GREY3}" stroke-width="1.5"/>')
    return defs, body


# ---------------------------------------------------------------- background

def draw_background():
    w, h = 1000, 640
    defs = (lin("bg", [(0, "#181818"), (0.5, "#121212"), (1, "#0c0c0c")]) +
            rad("glow", [(0, "#5a1414", 0.75), (0.45, RED1, 0.35), (1, RED1, 0)], 515, 300, 360) +
            rad("glow2", [(0, ORANGE, 0.10), (1, ORANGE, 0)], 515, 470, 220) +
            linu("topline", [(0, ORANGE, 0), (0.5, ORANGE, 0.9), (1, ORANGE, 0)], 260, 0, 740, 0) +
            linu("floor", [(0, ORANGE2, 0), (0.5, ORANGE2, 0.55), (1, ORANGE2, 0)], 300, 0, 730, 0))
    parts = [f'<rect width="{w}" height="{h}" fill="url(#bg)"/>',
             f'<rect width="{w}" height="{h}" fill="url(#glow)"/>']
    # diagonal hatching, strongest behind the mouse
    for i in range(-640, 1000, 22):
        parts.append(f'<line x1="{i}" y1="640" x2="{i + 640}" y2="0" stroke="#ffffff" '
                     f'stroke-opacity="0.018" stroke-width="1"/>')
    # hexagon ring behind the mouse
    for r, op in ((250, 0.10), (215, 0.06)):
        pts = " ".join(f"{515 + r * math.cos(math.radians(a)):.1f},"
                       f"{300 + r * math.sin(math.radians(a)):.1f}" for a in range(0, 360, 60))
        parts.append(f'<polygon points="{pts}" fill="none" stroke="{ORANGE}" '
                     f'stroke-opacity="{op}" stroke-width="1.5"/>')
    parts.append(f'<rect width="{w}" height="{h}" fill="url(#glow2)"/>')
    # floor line under the mouse and the view buttons
    parts.append('<rect x="300" y="512" width="430" height="1" fill="url(#floor)"/>')
    # title strip
    parts.append(f'<rect width="{w}" height="26" fill="#000000" fill-opacity="0.35"/>'
                 '<rect x="0" y="26" width="1000" height="1" fill="url(#topline)"/>')
    # frame and corner marks
    parts.append(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" '
                 f'stroke="{REDLINE}"/>')
    for (x, y, dx, dy) in ((6, 6, 1, 1), (994, 634, -1, -1), (6, 634, 1, -1), (994, 6, -1, 1)):
        parts.append(f'<polyline points="{x},{y + 26 * dy} {x},{y} {x + 26 * dx},{y}" '
                     f'fill="none" stroke="{ORANGE}" stroke-width="2"/>')
    # bottom strip behind the profile and reset buttons
    parts.append(f'<rect x="0" y="598" width="{w}" height="42" fill="#000000" '
                 f'fill-opacity="0.30"/>'
                 f'<rect x="0" y="598" width="{w}" height="1" fill="{REDLINE}"/>')
    write("background.svg", svg(w, h, "\n".join(parts), defs))


# ---------------------------------------------------------------- index

def draw_index():
    og = lin("og", [(0, "#ffa25e"), (0.5, ORANGE2), (1, "#c23a0a")])
    # main logo 200 x 60
    body = (emblem(26, 30, 1.15, "og") +
            text("TORVA", 58, 30, 24, "#ffffff", bold=True) +
            f'<rect x="58" y="36" width="136" height="1.5" fill="{ORANGE}"/>' +
            text("KX720", 58, 52, 13, ORANGE2, bold=True) +
            text("GAMING MOUSE", 194, 52, 9, GREY5, anchor="end"))
    skin("index", "mainLogo", svg(200, 60, body, og))
    # power-on logo 360 x 140
    defs = og + rad("halo", [(0, ORANGE, 0.35), (1, ORANGE, 0)], 180, 52, 90)
    body = (f'<rect width="360" height="140" fill="url(#halo)"/>' + emblem(180, 50, 1.9, "og") +
            text("TORVA", 180, 112, 28, "#ffffff", bold=True, anchor="middle") +
            f'<rect x="70" y="120" width="220" height="1.5" fill="{ORANGE}"/>' +
            text("KX720 GAMING MOUSE", 180, 135, 11, ORANGE2, bold=True, anchor="middle"))
    skin("index", "powerOnLogo", svg(360, 140, body, defs))

    # title-bar buttons 15 x 15
    glyphs = {
        "minimize": '<rect x="4" y="9.5" width="7" height="1.6" rx="0.5" fill="{c}"/>',
        "close": '<path d="M4.5 4.5 L10.5 10.5 M10.5 4.5 L4.5 10.5" stroke="{c}" '
                 'stroke-width="1.6" stroke-linecap="round"/>',
        "help": '<path d="M5.2 5.6 C5.2 3.2 9.8 3.2 9.8 5.6 C9.8 7.4 7.5 7.3 7.5 9.2" '
                'fill="none" stroke="{c}" stroke-width="1.5" stroke-linecap="round"/>'
                '<circle cx="7.5" cy="11.6" r="0.95" fill="{c}"/>',
    }
    for name, g in glyphs.items():
        normal = (f'<rect x="0.5" y="0.5" width="14" height="14" rx="2" fill="{GREY1}" '
                  f'stroke="{GREY3}"/>' + g.format(c=GREY6))
        hover_fill = "#c0280f" if name == "close" else ORANGE
        hover = (f'<rect x="0.5" y="0.5" width="14" height="14" rx="2" fill="{hover_fill}" '
                 f'stroke="{ORANGE2}"/>' + g.format(c="#ffffff"))
        skin("index", name, svg(15, 15, normal))
        skin("index", name + "Hover", svg(15, 15, hover))

    for state, suffix in (("normal", "Normal"), ("hover", "Hover"), ("pressed", "Pressed")):
        defs, body = button_face(57, 24, state)
        skin("index", "reset" + suffix, svg(57, 24, body, defs))
        defs, body = button_face(54, 28, state)
        skin("index", "save" + suffix, svg(54, 28, body, defs))

    defs = lin("tr", [(0, "#0a0a0a"), (0.5, "#141414"), (1, "#0a0a0a")], 0, 0, 1, 0)
    body = (f'<rect x="0.5" y="0.5" width="7" height="562" rx="3.5" fill="url(#tr)" '
            f'stroke="{GREY1}"/>')
    skin("index", "scrollTrack", svg(8, 563, body, defs))

    for name, (w, h) in (("macroKeyBg", (400, 300)), ("singleKeyBg", (400, 300)),
                         ("sureBg", (427, 102)), ("insertKeyBg", (240, 81)),
                         ("cancelRecordBg", (320, 102))):
        defs, body = dialog(w, h)
        if name == "singleKeyBg":
            # a key cap watermark behind the key name field
            body += (f'<rect x="150" y="70" width="100" height="100" rx="12" fill="none" '
                     f'stroke="{GREY2}" stroke-width="3"/><rect x="166" y="82" width="68" '
                     f'height="62" rx="8" fill="#ffffff" fill-opacity="0.02" stroke="{GREY1}" '
                     f'stroke-width="2"/>')
        if name == "macroKeyBg":
            body += (f'<line x1="200" y1="60" x2="200" y2="240" stroke="{GREY2}"/>'
                     f'<rect x="1" y="{300 - 42}" width="398" height="41" fill="#000000" '
                     f'fill-opacity="0.25"/>')
        skin("index", name, svg(w, h, body, defs))

    on = (f'<circle cx="7" cy="7" r="6" fill="{BLACK}" stroke="{ORANGE}" stroke-width="1.2"/>'
          f'<path d="M4 7.2 L6.2 9.6 L10.2 4.6" fill="none" stroke="{ORANGE2}" '
          f'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>')
    off = f'<circle cx="7" cy="7" r="6" fill="{BLACK}" stroke="{GREY4}" stroke-width="1.2"/>'
    skin("index", "tickOn", svg(14, 14, on))
    skin("index", "tickOff", svg(14, 14, off))


# ---------------------------------------------------------------- mouse
# Shapes are drawn in window coordinates; each image translates its own corner to the origin.

TOP_ORIGIN = (310, 72, 380, 420)
SIDE_ORIGIN = (280, 96, 440, 268)

TOP_BOXES = {0: (371, 82, 132, 210), 1: (547, 82, 130, 210), 2: (507, 178, 36, 50),
             3: (345, 248, 22, 62), 4: (345, 319, 22, 28), 5: (505, 251, 36, 28),
             6: (355, 350, 18, 26), 7: (507, 233, 36, 24), 8: (507, 263, 36, 24)}
SIDE_BOXES = {0: (378, 190, 92, 40), 1: (325, 194, 56, 56), 2: (415, 297, 30, 30),
              3: (465, 320, 42, 22), 4: (510, 310, 44, 22), 5: (479, 127, 38, 24),
              6: (558, 310, 40, 22), 7: (473, 184, 24, 22), 8: (500, 184, 24, 22)}

CX = 524  # centre line of the top view

TOP_BODY = (f"M{CX} 78 C600 76 676 84 684 112 C690 150 684 210 672 262 "
            f"C664 300 662 330 670 380 C676 430 640 488 {CX} 490 "
            f"C408 488 372 430 378 380 C384 332 374 300 370 262 "
            f"C360 210 358 150 364 112 C372 84 448 76 {CX} 78 Z")

TOP_SHAPES = {
    0: "M375 116 C377 94 430 84 499 86 L499 262 C460 270 410 282 384 288 "
       "C380 240 374 180 375 116 Z",
    1: "M549 86 C618 84 671 94 673 116 C674 180 668 240 664 288 "
       "C638 282 588 270 549 262 Z",
    2: "M524 182 C532 182 535 186 535 192 L535 214 C535 220 532 224 524 224 "
       "C516 224 513 220 513 214 L513 192 C513 186 516 182 524 182 Z",
    3: "M361 252 C352 252 349 262 349 280 C349 298 352 306 361 306 L365 306 L365 252 Z",
    4: "M361 323 C353 323 349 326 349 333 C349 340 353 343 361 343 L365 343 L365 323 Z",
    5: "M512 256 L534 256 C537 256 537 258 537 261 L537 269 C537 272 536 274 533 274 "
       "L513 274 C510 274 509 272 509 269 L509 261 C509 258 509 256 512 256 Z",
    6: "M366 354 C360 354 359 358 359 363 C359 368 360 372 366 372 L369 372 L369 354 Z",
    7: "M514 237 L534 237 C538 237 539 239 539 242 L539 249 C539 252 538 253 534 253 "
       "L514 253 C510 253 511 252 511 249 L511 242 C511 239 510 237 514 237 Z",
    8: "M514 267 L534 267 C538 267 539 269 539 272 L539 279 C539 282 538 283 534 283 "
       "L514 283 C510 283 511 282 511 279 L511 272 C511 269 510 267 514 267 Z",
}

SIDE_BODY = ("M330 330 C312 316 304 290 308 262 C312 232 324 208 346 198 "
             "C380 186 430 166 470 140 C490 126 506 118 526 118 "
             "C572 120 622 144 660 182 C694 218 712 254 714 290 "
             "C716 318 708 338 690 346 C620 352 480 354 380 350 C356 348 342 342 330 330 Z")
SIDE_SHINE = ("M336 206 C380 190 430 170 470 144 C490 130 506 123 526 123 "
              "C570 125 618 148 654 184")

SIDE_SHAPES = {
    1: "M331 244 C327 228 331 214 340 206 C350 200 362 198 376 198 L376 226 "
       "C362 232 346 240 331 244 Z",
    0: "M382 198 C410 196 440 190 466 184 L466 204 C440 210 410 218 382 226 Z",
    7: "M478 188 L492 188 C494 188 494 190 494 192 L494 200 C494 202 493 202 491 202 "
       "L478 202 C476 202 476 200 476 198 L476 191 C476 189 476 188 478 188 Z",
    8: "M505 188 L519 188 C521 188 521 190 521 192 L521 198 C521 200 521 202 519 202 "
       "L506 202 C504 202 503 201 503 199 L503 191 C503 189 504 188 505 188 Z",
    5: "M486 131 C494 129 504 129 512 131 C514 133 514 143 512 146 C504 148 494 148 486 146 "
       "C484 143 484 133 486 131 Z",
    2: "M430 300 A12 12 0 1 1 429.99 300 Z",
    3: "M476 323 L498 323 C502 323 504 327 504 331 C504 335 502 339 498 339 L476 339 "
       "C471 339 468 335 468 331 C468 327 471 323 476 323 Z",
    4: "M520 313 L544 313 C548 313 551 317 551 321 C551 325 548 329 544 329 L520 329 "
       "C516 329 513 325 513 321 C513 317 516 313 520 313 Z",
    6: "M568 313 L588 313 C592 313 595 317 595 321 C595 325 592 329 588 329 L568 329 "
       "C564 329 561 325 561 321 C561 317 564 313 568 313 Z",
}


def plain_button(d, gid, wheel=False, disc=False):
    out = f'<path d="{d}" fill="url(#{gid})" stroke="#050505" stroke-width="1.2"/>'
    out += f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.07" stroke-width="0.8"/>'
    if wheel:
        out += wheel_ribs()
    if disc:
        out += disc_ribs()
    return out


def disc_ribs():
    """The scroll wheel seen from the side: a tyre with ribs round a hub."""
    out = ""
    for i in range(16):
        a = math.radians(i * 22.5)
        out += (f'<line x1="{430 + 8.5 * math.cos(a):.2f}" y1="{312 + 8.5 * math.sin(a):.2f}" '
                f'x2="{430 + 11.5 * math.cos(a):.2f}" y2="{312 + 11.5 * math.sin(a):.2f}" '
                f'stroke="#000000" stroke-opacity="0.6" stroke-width="1.2"/>')
    return out + ('<circle cx="430" cy="312" r="4" fill="#000000" fill-opacity="0.45"/>'
                  '<circle cx="430" cy="312" r="8" fill="none" stroke="#000000" '
                  'stroke-opacity="0.4"/>')


def wheel_ribs():
    return "".join(f'<line x1="515" y1="{y}" x2="533" y2="{y}" stroke="#000000" '
                   f'stroke-opacity="0.55" stroke-width="1"/>' for y in range(187, 222, 4))


def glow_button(d, wheel=False, disc=False):
    out = "".join(f'<path d="{d}" fill="none" stroke="{ORANGE2}" stroke-opacity="{op}" '
                  f'stroke-width="{sw}" stroke-linejoin="round"/>'
                  for sw, op in ((8, 0.12), (5, 0.22), (2.5, 0.45)))
    out += (f'<path d="{d}" fill="url(#hot)" fill-opacity="0.92"/>'
            f'<path d="{d}" fill="url(#sheen)"/>'
            f'<path d="{d}" fill="none" stroke="#ffc89a" stroke-width="1"/>')
    if wheel:
        out += wheel_ribs()
    if disc:
        out += disc_ribs()
    return out


def mouse_defs(top):
    if top:
        shell = lin("shell", [(0, "#2e2e2e"), (0.55, "#1d1d1d"), (1, "#121212")], 0, 0, 1, 1)
        key = lin("key", [(0, "#3a3a3a"), (1, "#222222")], 0, 0, 0, 1)
    else:
        shell = lin("shell", [(0, "#333333"), (0.5, "#1f1f1f"), (1, "#0f0f0f")], 0, 0, 0, 1)
        key = lin("key", [(0, "#3c3c3c"), (1, "#202020")], 0, 0, 0, 1)
    return (shell + key +
            lin("hot", [(0, "#ffa264"), (0.45, ORANGE2), (1, "#b8360a")], 0, 0, 0, 1) +
            lin("sheen", [(0, "#ffffff", 0.35), (0.4, "#ffffff", 0.05), (1, "#ffffff", 0)],
                0, 0, 0, 1) +
            linu("led", [(0, ORANGE2, 0), (0.5, ORANGE2, 1), (1, ORANGE2, 0)], 0, 300, 0, 470) +
            linu("ledh", [(0, ORANGE2, 0), (0.3, ORANGE2, 1), (0.8, ORANGE, 1), (1, ORANGE, 0)],
                 320, 0, 710, 0) +
            lin("gloss", [(0, "#ffffff", 0.09), (1, "#ffffff", 0.01)], 0, 0, 0, 1) +
            rad("palm", [(0, "#ffffff", 0.10), (1, "#ffffff", 0)], CX, 330, 120) +
            lin("og", [(0, "#ffa25e"), (0.5, ORANGE2), (1, "#c23a0a")]))


def draw_top_view():
    ox, oy, w, h = TOP_ORIGIN
    parts = []
    # shadow
    parts.append(f'<ellipse cx="{CX}" cy="296" rx="170" ry="196" fill="#000000" '
                 f'fill-opacity="0.35"/>')
    # thumb buttons sit under the shell edge
    for k in (3, 4):
        parts.append(plain_button(TOP_SHAPES[k], "key"))
    parts.append(f'<path d="{TOP_BODY}" fill="url(#shell)" stroke="#050505" stroke-width="2"/>')
    parts.append(f'<path d="{TOP_BODY}" fill="url(#palm)"/>')
    # side LED strips
    parts.append('<path d="M382 300 C388 340 384 380 392 420" fill="none" stroke="url(#led)" '
                 'stroke-width="3" stroke-linecap="round"/>')
    parts.append('<path d="M666 300 C660 340 664 380 656 420" fill="none" stroke="url(#led)" '
                 'stroke-width="3" stroke-linecap="round"/>')
    # centre ridge and wheel well
    parts.append(f'<path d="M502 86 L546 86 L546 300 C540 306 508 306 502 300 Z" fill="#101010" '
                 f'stroke="#050505"/>')
    parts.append('<rect x="510" y="178" width="28" height="52" rx="8" fill="#050505"/>')
    # front vents on the ridge
    for y in (104, 116, 128, 140):
        parts.append(f'<rect x="514" y="{y}" width="20" height="4" rx="2" fill="#050505" '
                     f'stroke="#2a2a2a" stroke-width="0.6"/>')
    for k in (0, 1, 5):
        parts.append(plain_button(TOP_SHAPES[k], "key"))
    parts.append(plain_button(TOP_SHAPES[2], "key", wheel=True))
    # palm emblem
    parts.append(emblem(CX, 392, 0.9, "og"))
    return svg(w, h, f'<g transform="translate({-ox},{-oy})">' + "\n".join(parts) + "</g>",
               mouse_defs(True))


def draw_side_view():
    ox, oy, w, h = SIDE_ORIGIN
    parts = []
    parts.append('<ellipse cx="512" cy="354" rx="210" ry="9" fill="#000000" fill-opacity="0.5"/>')
    parts.append(f'<path d="{SIDE_BODY}" fill="url(#shell)" stroke="#050505" stroke-width="2"/>')
    parts.append('<path d="M330 246 C380 228 440 212 500 206 C580 200 660 216 712 262 '
                 'C704 232 688 208 660 182 C622 144 572 120 526 118 C506 118 490 126 470 140 '
                 'C430 166 380 186 346 198 C326 208 318 226 330 246 Z" fill="url(#gloss)"/>')
    parts.append('<path d="M470 141 C472 170 472 190 470 209" fill="none" stroke="#050505" '
                 'stroke-width="1.5"/>')
    parts.append(f'<path d="{SIDE_SHINE}" fill="none" stroke="#ffffff" stroke-opacity="0.13" '
                 f'stroke-width="3" stroke-linecap="round"/>')
    # seam between top shell and flank
    parts.append('<path d="M330 246 C380 228 440 212 500 206 C580 200 660 216 712 262" '
                 'fill="none" stroke="#050505" stroke-width="2"/>')
    parts.append('<path d="M331 249 C380 231 440 215 500 209 C580 203 660 219 712 265" '
                 'fill="none" stroke="#ffffff" stroke-opacity="0.06" stroke-width="1"/>')
    # thumb rest grip
    parts.append('<path d="M456 302 C520 290 600 290 640 302 C646 314 644 322 640 330 '
                 'C580 336 500 336 458 330 C452 322 452 312 456 302 Z" '
                 'fill="#111111" stroke="#050505"/>')
    for x in range(464, 634, 7):
        parts.append(f'<line x1="{x}" y1="329" x2="{x + 6}" y2="299" '
                     f'stroke="#232323" stroke-width="1"/>')
    # wheel housing
    parts.append('<circle cx="430" cy="312" r="15" fill="#050505"/>')
    # bottom LED strip and skirt
    parts.append('<path d="M338 334 C420 342 560 343 702 334" fill="none" stroke="url(#ledh)" '
                 'stroke-width="2.5"/>')
    parts.append('<path d="M384 350 C480 354 620 352 690 346" fill="none" stroke="#000000" '
                 'stroke-width="3"/>')
    # logo on the rear flank
    parts.append(emblem(600, 256, 0.55, "og"))
    for k in (0, 1, 2, 3, 4, 5):
        parts.append(plain_button(SIDE_SHAPES[k], "key", disc=k == 2))
    return svg(w, h, f'<g transform="translate({-ox},{-oy})">' + "\n".join(parts) + "</g>",
               mouse_defs(False))


def draw_overlays(view, boxes, shapes):
    for k, (x, y, w, h) in boxes.items():
        wheel = view == "top" and k == 2
        disc = view == "side" and k == 2
        for selected in (False, True):
            body = (glow_button(shapes[k], wheel, disc) if selected else
                    plain_button(shapes[k], "key", wheel, disc))
            name = f"{view}Button{k}" + ("Selected" if selected else "")
            skin("mouse", name, svg(w, h, f'<g transform="translate({-x},{-y})">{body}</g>',
                                    mouse_defs(view == "top")))


def draw_mouse():
    skin("mouse", "topView", draw_top_view())
    skin("mouse", "sideView", draw_side_view())
    draw_overlays("top", TOP_BOXES, TOP_SHAPES)
    draw_overlays("side", SIDE_BOXES, SIDE_SHAPES)
    for state in ("Normal", "Hover", "Selected"):
        fill = {"Normal": GREY1, "Hover": "#2f2f2f", "Selected": RED1}[state]
        stroke = {"Normal": GREY3, "Hover": ORANGE, "Selected": RED2}[state]
        body = f'<rect x="0.5" y="0.5" width="61" height="23" rx="2" fill="{fill}" stroke="{stroke}"/>'
        if state == "Selected":
            body += f'<rect x="6" y="20" width="50" height="2" rx="1" fill="{ORANGE2}"/>'
        skin("mouse", "viewButton" + state, svg(62, 24, body))


# ---------------------------------------------------------------- sliders and panels

def rail(w, h, x0, x1, fill_to, ticks, defs_id="fill"):
    cy = h / 2
    out = (f'<rect x="{x0}" y="{cy - 2.5}" width="{x1 - x0}" height="5" rx="2.5" fill="{BLACK}" '
           f'stroke="{GREY2}"/>')
    if fill_to > x0:
        out += (f'<rect x="{x0}" y="{cy - 2.5}" width="{fill_to - x0}" height="5" rx="2.5" '
                f'fill="url(#{defs_id})"/>')
    for t in ticks:
        colour = ORANGE2 if t <= fill_to else GREY3
        out += f'<circle cx="{t}" cy="{cy}" r="1.2" fill="{colour}"/>'
    return out


def draw_xy():
    centres = [10, 30, 52, 74, 95, 116, 137, 159, 180, 200]
    defs = lin("fill", [(0, RED2), (1, ORANGE2)], 0, 0, 1, 0)
    for v, c in enumerate(centres):
        skin("xySetting", f"xy{v}", svg(210, 12, rail(210, 12, 4, 206, c, centres), defs))
    defs = rad("kn", [(0, "#ffb07a"), (0.7, ORANGE2), (1, "#a53208")], 5, 4, 7)
    body = (f'<circle cx="6" cy="6" r="5.4" fill="url(#kn)" stroke="#2a0c02" stroke-width="0.8"/>'
            f'<circle cx="6" cy="6" r="2" fill="{BASE}"/>')
    skin("xySetting", "knob", svg(12, 12, body, defs))
    body = "".join(text(str(i + 1), c, 10, 9, GREY5, anchor="middle")
                   for i, c in enumerate(centres))
    skin("xySetting", "numberPlate", svg(210, 12, body))


def draw_profile():
    icon = ('<path d="M7 7 L16 7 L16 17 L7 17 Z" fill="none" stroke="{c}" stroke-width="1.4"/>'
            '<path d="M10 4 L19 4 L19 14" fill="none" stroke="{c}" stroke-opacity="0.6" '
            'stroke-width="1.4"/>')
    looks = {"Normal": (GREY1, GREY3, GREY6), "Hover": ("#2f2f2f", ORANGE, ORANGE2),
             "Selected": (RED1, RED2, ORANGE2)}
    for state, (fill, stroke, ic) in looks.items():
        body = (f'<rect x="0.5" y="0.5" width="71" height="23" rx="2" fill="{fill}" '
                f'stroke="{stroke}"/>' + f'<g transform="translate(0,1)">{icon.format(c=ic)}</g>')
        skin("profile", "profile" + state, svg(72, 24, body))

    defs, body = dialog(264, 599, header=31)
    body += (f'<rect x="1" y="31" width="262" height="544" fill="#000000" fill-opacity="0.18"/>'
             f'<rect x="1" y="575" width="262" height="1" fill="{REDLINE}"/>'
             f'<rect x="1" y="576" width="262" height="22" fill="#000000" fill-opacity="0.25"/>')
    skin("profile", "profileBg", svg(264, 599, body, defs))

    c = GREY6
    icons = {
        "iconNew": f'<circle cx="8" cy="8" r="6.5" fill="none" stroke="{ORANGE2}" stroke-width="1.3"/>'
                   f'<path d="M8 4.5 L8 11.5 M4.5 8 L11.5 8" stroke="{c}" stroke-width="1.6"/>',
        "iconEdit": f'<path d="M3 13 L4 9.5 L11 2.5 L13.5 5 L6.5 12 Z" fill="none" stroke="{c}" '
                    f'stroke-width="1.3" stroke-linejoin="round"/>'
                    f'<path d="M9.5 4 L12 6.5" stroke="{ORANGE2}" stroke-width="1.3"/>'
                    f'<path d="M3 14.5 L13 14.5" stroke="{ORANGE2}" stroke-width="1"/>',
        "iconCopy": f'<rect x="2.5" y="2.5" width="8" height="9" rx="1" fill="none" stroke="{GREY5}" '
                    f'stroke-width="1.2"/><rect x="5.5" y="5.5" width="8" height="9" rx="1" '
                    f'fill="{BASE}" stroke="{c}" stroke-width="1.2"/>',
        "iconDelete": f'<path d="M3 4.5 L13 4.5 M6 4.5 L6 2.5 L10 2.5 L10 4.5" fill="none" '
                      f'stroke="{c}" stroke-width="1.3"/><path d="M4.5 6 L5.3 14 L10.7 14 '
                      f'L11.5 6 Z" fill="none" stroke="{c}" stroke-width="1.3" '
                      f'stroke-linejoin="round"/><path d="M7 8 L7 12 M9 8 L9 12" '
                      f'stroke="{ORANGE2}" stroke-width="1"/>',
    }
    teeth = " ".join(f"{8 + (7 if i % 2 == 0 else 5.2) * math.cos(math.radians(i * 22.5)):.2f},"
                     f"{8 + (7 if i % 2 == 0 else 5.2) * math.sin(math.radians(i * 22.5)):.2f}"
                     for i in range(16))
    icons["iconSetting"] = (f'<polygon points="{teeth}" fill="none" stroke="{c}" '
                            f'stroke-width="1.2" stroke-linejoin="round"/>'
                            f'<circle cx="8" cy="8" r="2.2" fill="none" stroke="{ORANGE2}" '
                            f'stroke-width="1.3"/>')
    for name, body in icons.items():
        skin("profile", name, svg(16, 16, body))
    x = '<path d="M4 4 L10 10 M10 4 L4 10" stroke="{c}" stroke-width="1.6" stroke-linecap="round"/>'
    skin("profile", "close", svg(14, 14, x.format(c=GREY6)))
    skin("profile", "closeHover", svg(14, 14, f'<circle cx="7" cy="7" r="6.8" fill="{ORANGE}"/>' +
                                      x.format(c="#ffffff")))


def draw_light():
    centres = [4, 34, 63, 93, 122]
    defs = lin("fill", [(0, RED2), (1, ORANGE2)], 0, 0, 1, 0)
    for v, c in enumerate(centres):
        skin("lightControl", f"lightLevel{v}", svg(128, 12, rail(128, 12, 1, 127, c, centres),
                                                    defs))
    on = (f'<circle cx="6" cy="6" r="5.2" fill="{BLACK}" stroke="{ORANGE}" stroke-width="1.2"/>'
          f'<circle cx="6" cy="6" r="2.6" fill="{ORANGE2}"/>')
    off = f'<circle cx="6" cy="6" r="5.2" fill="{BLACK}" stroke="{GREY4}" stroke-width="1.2"/>'
    skin("lightControl", "radioOn", svg(12, 12, on))
    skin("lightControl", "radioOff", svg(12, 12, off))
    # option scales: slow ... fast, dim ... bright, 1 ... 5
    chev = lambda x, n: "".join(f'<path d="M{x + 3.2 * i} 2 L{x + 3.2 * i + 3} 5 L{x + 3.2 * i} 8" '
                                f'fill="none" stroke="{{c}}" stroke-width="1.2"/>' for i in range(n))
    s0 = (chev(1, 1).format(c=GREY5) + chev(114, 4).format(c=ORANGE2) +
          f'<path d="M12 5 L108 5" stroke="{GREY3}" stroke-width="1" stroke-dasharray="2,3"/>')
    skin("lightControl", "optionText0", svg(128, 10, s0))

    def sun(cx, r, rays, colour):
        out = f'<circle cx="{cx}" cy="5" r="{r}" fill="{colour}"/>'
        for i in range(8):
            a = math.radians(i * 45)
            out += (f'<line x1="{cx + (r + 1) * math.cos(a):.2f}" y1="{5 + (r + 1) * math.sin(a):.2f}" '
                    f'x2="{cx + (r + rays) * math.cos(a):.2f}" y2="{5 + (r + rays) * math.sin(a):.2f}" '
                    f'stroke="{colour}" stroke-width="1"/>')
        return out
    s1 = (sun(4, 1.3, 2.2, GREY4) + sun(123, 1.8, 3, ORANGE2) +
          f'<path d="M12 5 L113 5" stroke="{GREY3}" stroke-width="1" stroke-dasharray="2,3"/>')
    skin("lightControl", "optionText1", svg(128, 10, s1))
    s2 = "".join(text(str(i + 1), c, 9, 9, GREY5 if i < 4 else ORANGE2, anchor="middle")
                 for i, c in enumerate([5, 34, 63, 93, 122]))
    skin("lightControl", "optionText2", svg(128, 10, s2))


def draw_dpi():
    # panel body 242 x 233; five tracks of 7 px, 32 px apart, centred, from y 12
    defs = (lin("bd", [(0, "#1d1d1d"), (1, "#141414")]) +
            linu("scale", [(0, ORANGE2), (1, RED2)], 0, 20, 0, 174))
    parts = [f'<rect width="242" height="233" fill="url(#bd)"/>',
             f'<rect x="0" y="0" width="242" height="1" fill="{REDLINE}"/>']
    x_first = (242 - (4 * 32 + 7)) / 2
    for dpi in (200, 2000, 4000, 6000, 8000, 10000):
        y = 12 + 162 - (dpi - 200) * 154 / 9800
        parts.append(f'<line x1="{x_first - 6:.1f}" y1="{y:.1f}" x2="{x_first + 4 * 32 + 13:.1f}" '
                     f'y2="{y:.1f}" stroke="#ffffff" stroke-opacity="0.05"/>')
        label = f"{dpi // 1000}K" if dpi >= 1000 else str(dpi)
        parts.append(text(label, x_first - 10, y + 3, 8, GREY4, anchor="end"))
    parts.append(f'<rect x="10" y="20" width="2" height="154" fill="url(#scale)"/>')
    # bracket around the slider block
    parts.append(f'<polyline points="{x_first - 12:.1f},8 {x_first - 14:.1f},8 '
                 f'{x_first - 14:.1f},190 {x_first - 12:.1f},190" fill="none" stroke="{GREY2}"/>')
    parts.append(f'<polyline points="{242 - x_first + 12:.1f},8 {242 - x_first + 14:.1f},8 '
                 f'{242 - x_first + 14:.1f},190 {242 - x_first + 12:.1f},190" fill="none" '
                 f'stroke="{GREY2}"/>')
    parts.append(text("DPI", 242 - x_first + 24, 20, 8, ORANGE, bold=True))
    skin("dpiSetting", "dpiBg", svg(242, 233, "\n".join(parts), defs))

    defs = lin("gr", [(0, "#050505"), (0.5, "#111111"), (1, "#050505")], 0, 0, 1, 0)
    body = (f'<rect x="0.5" y="2.5" width="6" height="165" rx="3" fill="url(#gr)" '
            f'stroke="{GREY2}"/>')
    for y in range(24, 168, 22):
        body += f'<rect x="2.5" y="{y}" width="2" height="1" fill="{GREY2}"/>'
    skin("dpiSetting", "track", svg(7, 170, body, defs))

    for i in range(5):
        on = (f'<rect x="0.5" y="0.5" width="21" height="13" rx="3" fill="{RED2}" '
              f'stroke="{ORANGE}"/>' + text(str(i + 1), 11, 10.5, 10, "#ffffff", bold=True,
                                           anchor="middle"))
        off = (f'<rect x="0.5" y="0.5" width="21" height="13" rx="3" fill="{GREY1}" '
               f'stroke="{GREY3}"/>' + text(str(i + 1), 11, 10.5, 10, GREY4, bold=True,
                                           anchor="middle"))
        skin("dpiSetting", f"stageOn{i}", svg(22, 14, on))
        skin("dpiSetting", f"stageOff{i}", svg(22, 14, off))

    hue = linu("hue", [(i / 6, c) for i, c in enumerate(
        ["#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff", "#ff0000"])],
        0, 0, 128, 0)
    body = (f'<rect x="0" y="0" width="128" height="12" rx="2" fill="url(#hue)"/>'
            f'<rect x="0.5" y="0.5" width="127" height="11" rx="2" fill="none" stroke="#000000" '
            f'stroke-opacity="0.6"/>')
    skin("dpiSetting", "hueBar", svg(128, 12, body, hue))
    body = (f'<rect x="0.5" y="0.5" width="5" height="21" rx="1.5" fill="#f4f4f4" '
            f'stroke="{BASE}"/><rect x="2.5" y="4" width="1" height="14" fill="{GREY4}"/>')
    skin("dpiSetting", "hueKnob", svg(6, 22, body))


def draw_report_rate():
    # quadrants around the centre: UL 125, LL 250, UR 1000, LR 500
    tiles = {125: (4, 4), 250: (4, 62), 1000: (102, 4), 500: (102, 62)}
    defs = (lin("on", [(0, "#d84a12"), (1, "#7a1a08")]) + lin("off", [(0, "#262626"), (1, "#1a1a1a")]))
    for lang, unit, centre, family in (("Cn", "赫兹", "回报率", CJK), ("Tw", "赫茲", "回報率", CJK),
                                       ("Ru", "Гц", "ОПРОС", SANS), ("En", "Hz", "RATE", SANS)):
        for rate in (125, 250, 500, 1000):
            parts = []
            for r, (x, y) in tiles.items():
                sel = r == rate
                parts.append(f'<rect x="{x + 0.5}" y="{y + 0.5}" width="93" height="53" rx="4" '
                             f'fill="url(#{"on" if sel else "off"})" '
                             f'stroke="{ORANGE2 if sel else GREY2}"/>')
                left = x < 100
                tx = x + (30 if left else 64)
                parts.append(text(str(r), tx, y + 30, 15, "#ffffff" if sel else GREY5, bold=True,
                                  anchor="middle"))
                parts.append(text(unit, tx, y + 44, 9, "#ffd0b0" if sel else GREY4, anchor="middle",
                                  family=family))
            parts.append(f'<circle cx="100" cy="60" r="22" fill="{BASE}" stroke="{GREY3}" '
                         f'stroke-width="1.5"/><circle cx="100" cy="60" r="18" fill="none" '
                         f'stroke="{ORANGE}" stroke-opacity="0.5"/>')
            cjk = family == CJK
            parts.append(text(centre, 100, 63.5, 9 if cjk else 8, ORANGE2, bold=not cjk,
                              anchor="middle", family=family))
            skin("reportRate", f"rate{rate}{lang}", svg(200, 120, "\n".join(parts), defs))


def draw_gauges():
    cx, cy, r_out, r_in = 71.5, 70, 64, 52
    defs = (linu("seg", [(0, RED2), (0.5, ORANGE), (1, ORANGE2)], 7, 0, 136, 0) +
            rad("hub", [(0, "#3a3a3a"), (1, "#111111")], cx, cy - 3, 12))

    def pt(angle, r):
        a = math.radians(angle)
        return cx - r * math.cos(a), cy - r * math.sin(a)

    def segment(a0, a1):
        x0, y0 = pt(a0, r_out)
        x1, y1 = pt(a1, r_out)
        x2, y2 = pt(a1, r_in)
        x3, y3 = pt(a0, r_in)
        return (f"M{x0:.2f} {y0:.2f} A{r_out} {r_out} 0 0 1 {x1:.2f} {y1:.2f} "
                f"L{x2:.2f} {y2:.2f} A{r_in} {r_in} 0 0 0 {x3:.2f} {y3:.2f} Z")

    for v in range(11):
        parts = [f'<path d="{segment(-2, 182)}" fill="#0a0a0a" stroke="{GREY2}"/>']
        for k in range(1, 11):
            a0, a1 = (k - 1) * 18 + 1.2, k * 18 - 1.2
            parts.append(f'<path d="{segment(a0, a1)}" fill="{"url(#seg)" if k <= v else GREY1}"/>')
        for k in range(11):
            x0, y0 = pt(k * 18, r_in - 3)
            x1, y1 = pt(k * 18, r_in - 8 if k % 5 else r_in - 11)
            parts.append(f'<line x1="{x0:.2f}" y1="{y0:.2f}" x2="{x1:.2f}" y2="{y1:.2f}" '
                         f'stroke="{GREY4 if k > v else ORANGE2}" stroke-width="1.2"/>')
        tip = pt(v * 18, r_in - 4)
        base_l = pt(v * 18 + 90, 3.2)
        base_r = pt(v * 18 - 90, 3.2)
        parts.append(f'<polygon points="{tip[0]:.2f},{tip[1]:.2f} {base_l[0]:.2f},{base_l[1]:.2f} '
                     f'{base_r[0]:.2f},{base_r[1]:.2f}" fill="#ffffff"/>')
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="11" fill="url(#hub)" stroke="{ORANGE}" '
                     f'stroke-width="1.2"/>')
        parts.append(text(str(v), cx, cy + 3.6, 10, ORANGE2, bold=True, anchor="middle"))
        skin("mouseRate", f"mouseRate{v}", svg(143, 83, "\n".join(parts), defs))


def draw_scroll():
    on = (f'<circle cx="6" cy="6" r="5.2" fill="{BLACK}" stroke="{ORANGE}" stroke-width="1.2"/>'
          f'<circle cx="6" cy="6" r="2.6" fill="{ORANGE2}"/>')
    off = f'<circle cx="6" cy="6" r="5.2" fill="{BLACK}" stroke="{GREY4}" stroke-width="1.2"/>'
    skin("scrollRate", "radioOn", svg(12, 12, on))
    skin("scrollRate", "radioOff", svg(12, 12, off))
    skin("scrollRate", "inputBox", svg(37, 16, f'<rect x="0.5" y="0.5" width="36" height="15" '
                                               f'rx="2" fill="{BLACK}" stroke="{REDLINE}"/>'))
    for name, pts in (("up", "2,6.5 6,1.5 10,6.5"), ("down", "2,1.5 6,6.5 10,1.5")):
        skin("scrollRate", name, svg(12, 8, f'<polygon points="{pts}" fill="{GREY5}"/>'))
        skin("scrollRate", name + "Hover", svg(12, 8, f'<polygon points="{pts}" fill="{ORANGE2}"/>'))


def draw_macros():
    for state, suffix in (("normal", "Normal"), ("hover", "Hover"), ("pressed", "Pressed")):
        for name, (w, h) in (("macroButton", (120, 26)), ("new", (64, 25)),
                             ("record", (100, 25)), ("save", (64, 25))):
            defs, body = button_face(w, h, state, chamfer=5)
            if name == "record":
                body += (f'<circle cx="10" cy="{h / 2}" r="3.5" fill="#ff2a10" stroke="#ffffff" '
                         f'stroke-opacity="0.4" stroke-width="0.8"/>')
            skin("macros", name + suffix, svg(w, h, body, defs))
    defs, body = dialog(414, 430)
    body += (f'<rect x="1" y="{430 - 40}" width="412" height="39" fill="#000000" '
             f'fill-opacity="0.25"/><rect x="1" y="{430 - 40}" width="412" height="1" '
             f'fill="{REDLINE}"/>')
    skin("macros", "macroBg", svg(414, 430, body, defs))
    on = (f'<rect x="0.5" y="0.5" width="11" height="11" rx="2" fill="{BLACK}" stroke="{ORANGE}"/>'
          f'<path d="M2.8 6 L5 8.4 L9.4 3.4" fill="none" stroke="{ORANGE2}" stroke-width="1.7" '
          f'stroke-linecap="round" stroke-linejoin="round"/>')
    off = f'<rect x="0.5" y="0.5" width="11" height="11" rx="2" fill="{BLACK}" stroke="{GREY4}"/>'
    skin("macros", "tickOn", svg(12, 12, on))
    skin("macros", "tickOff", svg(12, 12, off))
    cap = f'<rect x="0.5" y="0.5" width="13" height="13" rx="2.5" fill="{GREY1}" stroke="{GREY4}"/>'
    skin("macros", "keyDown", svg(14, 14, cap + f'<path d="M7 3 L7 10 M4 7.5 L7 10.5 L10 7.5" '
                                  f'fill="none" stroke="{ORANGE2}" stroke-width="1.5" '
                                  f'stroke-linecap="round" stroke-linejoin="round"/>'))
    skin("macros", "keyUp", svg(14, 14, cap + f'<path d="M7 11 L7 4 M4 6.5 L7 3.5 L10 6.5" '
                                f'fill="none" stroke="{GREY6}" stroke-width="1.5" '
                                f'stroke-linecap="round" stroke-linejoin="round"/>'))
    skin("macros", "delay", svg(14, 14, f'<circle cx="7" cy="7" r="6" fill="{GREY1}" '
                                f'stroke="{GREY5}" stroke-width="1.2"/><path d="M7 3.5 L7 7 L9.5 8.5" '
                                f'fill="none" stroke="{ORANGE2}" stroke-width="1.4" '
                                f'stroke-linecap="round"/>'))
    body = (f'<rect x="0.5" y="0.5" width="149" height="129" rx="2" fill="#1b1b1b" '
            f'stroke="#5e5e5e"/><rect x="1" y="1" width="2" height="128" fill="{ORANGE}"/>')
    skin("macros", "menuBg", svg(150, 130, body))


def draw_gun():
    body = (f'<polygon points="11,1.5 21,18.5 1,18.5" fill="{ORANGE}" stroke="#ffb48a" '
            f'stroke-width="1" stroke-linejoin="round"/>'
            f'<rect x="10" y="7" width="2" height="6.5" rx="1" fill="{BASE}"/>'
            f'<circle cx="11" cy="15.8" r="1.2" fill="{BASE}"/>')
    skin("gun", "lengthWarning", svg(22, 20, body))


def main():
    global TEXTPATH
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    TEXTPATH = sys.argv[1]
    draw_background()
    draw_index()
    draw_mouse()
    draw_xy()
    draw_profile()
    draw_light()
    draw_dpi()
    draw_report_rate()
    draw_gauges()
    draw_scroll()
    draw_macros()
    draw_gun()
    print(f"{len(WRITTEN)} images drawn")


if __name__ == "__main__":
    main()
