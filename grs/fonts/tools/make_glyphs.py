#!/usr/bin/env python3
"""Writes the glyph tables of the built-in stroke fonts.

The proportional family is drawn here with moves, lines, arcs and circles in
font units (capitals 1000 high, x-height 720, descenders to -300). The
fixed-pitch family is derived from it: arcs and circles become chords and
every glyph is fitted into the fixed advance. Run it from this folder; it
rewrites ../grs_helvetica_glyphs.inc and ../grs_courier_glyphs.inc.
"""
import math
import os

# A glyph is (advance, ops); ops are tuples:
#   ('m', x, y) move, ('l', x, y) line, ('o', cx, cy, r) circle,
#   ('a', cx, cy, r, a, s) arc, pen to its end (angles in degrees, s > 0),
#   ('r', cx, cy, r, a, s) the same arc, pen to its start.


def M(x, y):
    return [('m', x, y)]


def L(*pts):
    return [('l', pts[i], pts[i + 1]) for i in range(0, len(pts), 2)]


def ML(*pts):
    return M(pts[0], pts[1]) + L(*pts[2:])


def ccw(cx, cy, r, a1, a2):
    s = (a2 - a1) % 360 or 360
    return [('a', cx, cy, r, a1, s)]


def cw(cx, cy, r, a1, a2):
    # From a1 clockwise to a2: the counter-clockwise arc a2..a1, pen to a2.
    s = (a1 - a2) % 360 or 360
    return [('r', cx, cy, r, a2 % 360, s)]


def O(cx, cy, r):
    return [('o', cx, cy, r)]


def pt(cx, cy, r, ang):
    t = math.radians(ang)
    return (round(cx + r * math.cos(t)), round(cy + r * math.sin(t)))


def dot(x, y):
    # Dots are short strokes: the stroke width makes them round.
    return ML(x, y, x, y + 70)


def bowl(x0, x1, y0=0, y1=720):
    r = (x1 - x0) / 2
    cx = (x0 + x1) / 2
    yb, yt = y0 + r, y1 - r
    if abs(yt - yb) < 1:
        return O(cx, yb, r)
    return (ML(x0, yb, x0, yt) + cw(cx, yt, r, 180, 0) + L(x1, yb) + cw(cx, yb, r, 0, 180))


def arch(x0, x1, top=720, down=0):
    r = (x1 - x0) / 2
    cx = (x0 + x1) / 2
    return M(x0, top - r) + cw(cx, top - r, r, 180, 0) + L(x1, down)


# ---------------------------------------------------------------- transforms
def transform(ops, f, dx, dy):
    out = []
    for op in ops:
        k = op[0]
        if k in 'ml':
            out.append((k, op[1] * f + dx, op[2] * f + dy))
        elif k == 'o':
            out.append((k, op[1] * f + dx, op[2] * f + dy, op[3] * f))
        else:
            out.append((k, op[1] * f + dx, op[2] * f + dy, op[3] * f, op[4], op[5]))
    return out


def turn(ops, w, h):
    """Turned by 180 degrees inside the box w x h (for inverted marks)."""
    out = []
    for op in ops:
        k = op[0]
        if k in 'ml':
            out.append((k, w - op[1], h - op[2]))
        elif k == 'o':
            out.append((k, w - op[1], h - op[2], op[3]))
        else:
            out.append((k, w - op[1], h - op[2], op[3], (op[4] + 180) % 360, op[5]))
    return out


def mirror_x(ops, w):
    out = []
    for op in ops:
        k = op[0]
        if k in 'ml':
            out.append((k, w - op[1], op[2]))
        elif k == 'o':
            out.append((k, w - op[1], op[2], op[3]))
        else:
            # (x, y) -> (w - x, y): angle a -> 180 - a, sweep kept by
            # starting at the mirrored end; the pen end swaps the operation.
            a, s = op[4], op[5]
            out.append(('r' if k == 'a' else 'a', w - op[1], op[2], op[3], (180 - a - s) % 360, s))
    return out


# ---------------------------------------------------------------- ASCII
G = {}

G[32] = (385, [])
G[33] = (385, ML(192, 1000, 192, 280) + dot(192, 0))
G[34] = (490, ML(150, 1000, 150, 700) + ML(340, 1000, 340, 700))
G[35] = (769, ML(250, 0, 330, 1000) + ML(470, 0, 550, 1000) + ML(80, 320, 690, 320) + ML(110, 680, 720, 680))
G[36] = (769, M(*pt(385, 690, 190, 20)) + ccw(385, 690, 190, 20, 270) + cw(385, 310, 190, 90, 200) + ML(385, 1000, 385, 0))
G[37] = (1230, O(260, 760, 170) + O(970, 240, 170) + ML(200, 0, 1030, 1000))
G[38] = (923, ML(860, 0, 260, 660) + cw(390, 820, 170, 225, 315) + L(150, 300) + ccw(400, 260, 250, 170, 300) + L(800, 350))
G[39] = (385, ML(192, 1000, 192, 700))
G[40] = (460, ccw(1021, 375, 881, 135, 225))
G[41] = (460, mirror_x(G[40][1], 460))
G[42] = (540, ML(270, 1000, 270, 640) + ML(110, 930, 430, 710) + ML(430, 930, 110, 710))
G[43] = (810, ML(405, 80, 405, 620) + ML(135, 350, 675, 350))
G[44] = (385, ML(192, 80, 192, 0, 120, -160))
G[45] = (460, ML(100, 370, 360, 370))
G[46] = (385, dot(192, 0))
G[47] = (385, ML(0, -20, 385, 1000))
G[48] = (769, bowl(100, 670, 0, 1000))
G[49] = (769, ML(200, 800, 430, 1000, 430, 0))
G[50] = (769, M(*pt(385, 715, 275, 160)) + cw(385, 715, 275, 160, 330) + L(110, 0, 670, 0))
G[51] = (769, M(*pt(380, 760, 240, 150)) + cw(380, 760, 240, 150, 270) + ML(300, 520, 380, 520) + cw(380, 260, 260, 90, 210))
G[52] = (769, ML(520, 0, 520, 1000, 90, 300, 690, 300))
G[53] = (769, ML(640, 1000, 160, 1000) + L(*pt(390, 330, 300, 141)) + cw(390, 330, 300, 141, 210))
G[54] = (769, M(*pt(385, 715, 285, 30)) + ccw(385, 715, 285, 30, 180) + L(100, 285) + O(385, 285, 285))
G[55] = (769, ML(90, 1000, 670, 1000, 300, 0))
G[56] = (769, O(385, 765, 235) + O(385, 265, 265))
G[57] = (769, turn(G[54][1], 770, 1000))
G[58] = (385, dot(192, 0) + dot(192, 650))
G[59] = (385, dot(192, 650) + ML(192, 70, 192, 0, 120, -160))
G[60] = (810, ML(660, 620, 140, 350, 660, 80))
G[61] = (810, ML(135, 240, 675, 240) + ML(135, 460, 675, 460))
G[62] = (810, ML(150, 620, 670, 350, 150, 80))
G[63] = (770, M(*pt(385, 740, 260, 160)) + cw(385, 740, 260, 160, 300) + L(385, 400, 385, 250) + dot(385, 0))
G[64] = (1410, O(620, 450, 190) + ML(810, 640, 810, 300, 880, 240) + ccw(620, 450, 480, 330, 300))
G[65] = (1000, ML(115, 0, 500, 1000, 885, 0) + ML(231, 308, 769, 308))
G[66] = (923, ML(115, 0, 115, 1000, 550, 1000) + cw(550, 750, 250, 90, 270) + L(115, 500) + ML(115, 500, 600, 500) + cw(600, 250, 250, 90, 270) + L(115, 0))
G[67] = (1150, ccw(615, 500, 500, 40, 320))
G[68] = (1115, ML(115, 0, 115, 1000, 500, 1000) + cw(500, 500, 500, 90, 270) + L(115, 0))
G[69] = (923, ML(800, 1000, 115, 1000, 115, 0, 800, 0) + ML(115, 520, 700, 520))
G[70] = (846, ML(780, 1000, 115, 1000, 115, 0) + ML(115, 520, 680, 520))
G[71] = (1231, ccw(615, 500, 500, 40, 360) + L(650, 500))
G[72] = (1000, ML(115, 0, 115, 1000) + ML(885, 0, 885, 1000) + ML(115, 520, 885, 520))
G[73] = (385, ML(192, 0, 192, 1000))
G[74] = (923, ML(700, 1000, 700, 300) + cw(400, 300, 300, 0, 200))
G[75] = (1000, ML(115, 0, 115, 1000) + ML(885, 1000, 115, 330) + ML(400, 580, 885, 0))
G[76] = (846, ML(115, 1000, 115, 0, 780, 0))
G[77] = (1154, ML(115, 0, 115, 1000, 577, 0, 1039, 1000, 1039, 0))
G[78] = (1000, ML(115, 0, 115, 1000, 885, 0, 885, 1000))
G[79] = (1231, O(615, 500, 500))
G[80] = (923, ML(115, 0, 115, 1000, 600, 1000) + cw(600, 750, 250, 90, 270) + L(115, 500))
G[81] = (1231, O(615, 500, 500) + ML(720, 280, 1100, -60))
G[82] = (1000, G[80][1] + ML(520, 500, 885, 0))
G[83] = (923, M(*pt(460, 755, 245, 30)) + ccw(460, 755, 245, 30, 270) + cw(460, 255, 255, 90, 210))
G[84] = (846, ML(423, 0, 423, 1000) + ML(40, 1000, 806, 1000))
G[85] = (1000, ML(115, 1000, 115, 385) + ccw(500, 385, 385, 180, 360) + L(885, 1000))
G[86] = (923, ML(60, 1000, 462, 0, 863, 1000))
G[87] = (1308, ML(40, 1000, 330, 0, 654, 850, 978, 0, 1268, 1000))
G[88] = (923, ML(80, 1000, 843, 0) + ML(80, 0, 843, 1000))
G[89] = (923, ML(60, 1000, 462, 480, 863, 1000) + ML(462, 480, 462, 0))
G[90] = (846, ML(80, 1000, 766, 1000, 80, 0, 766, 0))
G[91] = (385, ML(330, 1040, 130, 1040, 130, -290, 330, -290))
G[92] = (385, ML(0, 1000, 385, -20))
G[93] = (385, ML(55, 1040, 255, 1040, 255, -290, 55, -290))
G[94] = (650, ML(120, 560, 325, 1000, 530, 560))
G[95] = (770, ML(0, -190, 770, -190))
G[96] = (460, ML(150, 1000, 300, 830))
G[97] = (769, bowl(100, 600) + ML(600, 720, 600, 0))
G[98] = (769, ML(100, 1000, 100, 0) + bowl(100, 600))
G[99] = (700, M(*pt(350, 470, 250, 30)) + ccw(350, 470, 250, 30, 180) + L(100, 250) + ccw(350, 250, 250, 180, 330))
G[100] = (769, bowl(100, 600) + ML(600, 1000, 600, 0))
G[101] = (769, ML(100, 360, 600, 360, 600, 470) + ccw(350, 470, 250, 0, 180) + L(100, 250) + ccw(350, 250, 250, 180, 330))
G[102] = (500, ML(200, 0, 200, 800) + cw(400, 800, 200, 180, 30) + ML(40, 720, 450, 720))
G[103] = (769, bowl(100, 600) + ML(600, 720, 600, -80) + cw(380, -80, 220, 0, 200))
G[104] = (700, ML(100, 1000, 100, 0) + arch(100, 550))
G[105] = (300, ML(150, 0, 150, 720) + dot(150, 920))
G[106] = (420, ML(300, 720, 300, -100) + cw(100, -100, 200, 0, 250) + dot(300, 920))
G[107] = (660, ML(100, 0, 100, 1000) + ML(560, 720, 100, 260) + ML(280, 440, 600, 0))
G[108] = (300, ML(150, 0, 150, 1000))
G[109] = (960, ML(100, 720, 100, 0) + arch(100, 480) + arch(480, 860))
G[110] = (700, ML(100, 720, 100, 0) + arch(100, 550))
G[111] = (769, bowl(100, 600))
G[112] = (769, ML(100, 720, 100, -300) + bowl(100, 600))
G[113] = (769, bowl(100, 600) + ML(600, 720, 600, -300))
G[114] = (480, ML(100, 720, 100, 0) + M(100, 470) + cw(330, 470, 230, 180, 60))
G[115] = (660, M(*pt(330, 540, 180, 20)) + ccw(330, 540, 180, 20, 270) + cw(330, 180, 180, 90, 200))
G[116] = (520, ML(220, 920, 220, 150) + ccw(420, 150, 150, 180, 290) + ML(50, 720, 450, 720))
G[117] = (700, ML(100, 720, 100, 225) + ccw(325, 225, 225, 180, 360) + ML(550, 720, 550, 0))
G[118] = (700, ML(60, 720, 350, 0, 640, 720))
G[119] = (920, ML(40, 720, 230, 0, 460, 600, 690, 0, 880, 720))
G[120] = (680, ML(80, 720, 600, 0) + ML(80, 0, 600, 720))
G[121] = (700, ML(60, 720, 350, 0) + ML(640, 720, 300, -170, 240, -260, 130, -300))
G[122] = (680, ML(80, 720, 600, 720, 80, 0, 600, 0))
G[123] = (465, ML(380, 1040, 270, 1000, 240, 500, 130, 375, 240, 250, 270, -250, 380, -290))
G[124] = (360, ML(180, 1040, 180, -290))
G[125] = (465, mirror_x(G[123][1], 465))
G[126] = (810, M(150, 330) + cw(270, 330, 120, 180, 0) + ccw(510, 330, 120, 180, 360))

# ---------------------------------------------------------------- symbols
def circled(ch):
    adv, ops = G[ch]
    f = 0.6
    return (1430, O(715, 500, 600) + transform(ops, f, 715 - adv * f / 2, 500 - 1000 * f / 2))


G[20] = circled(65)
G[21] = circled(66)
G[22] = circled(67)
G[23] = circled(68)
G[24] = (1130, ML(115, 0, 1015, 0, 1015, 900, 115, 900, 115, 0))
G[25] = (810, transform(G[126][1], 1, 0, -120) + transform(G[126][1], 1, 0, 120))
G[27] = (1130, ML(115, 0, 1015, 0) + ML(565, 0, 565, 900))
G[29] = (1231, ML(115, 0, 1115, 1000) + O(615, 500, 500) + M(1115, 1000))
G[30] = (636, O(212, 884, 116))
G[31] = (750, ML(189, 215, 580, 215) + ML(385, 324, 385, 715) + ML(580, 520, 189, 520))

# ---------------------------------------------------------------- Latin-1
def accent(kind, cx, base):
    """An accent centred over cx; base 1000 for capitals, 720 for small letters."""
    y = base + 100
    if kind == 'grave':
        return ML(cx - 90, y + 200, cx + 60, y)
    if kind == 'acute':
        return ML(cx - 60, y, cx + 90, y + 200)
    if kind == 'circ':
        return ML(cx - 150, y, cx, y + 180, cx + 150, y)
    if kind == 'tilde':
        return M(cx - 200, y + 60) + cw(cx - 100, y + 60, 100, 180, 0) + ccw(cx + 100, y + 60, 100, 180, 360)
    if kind == 'dier':
        return dot(cx - 130, y + 30) + dot(cx + 130, y + 30)
    if kind == 'ring':
        return O(cx, y + 90, 90)
    raise ValueError(kind)


def accented(base, kind):
    adv, ops = G[base]
    top = 1000 if base < 97 else 720
    return (adv, ops + accent(kind, adv / 2, top))


def cedilla(adv):
    cx = adv / 2
    return ML(cx, 0, cx, -100, cx + 80, -180, cx - 60, -280)


dotless_i = (300, ML(150, 0, 150, 720))
ACCENTS = {
    192: (65, 'grave'), 193: (65, 'acute'), 194: (65, 'circ'), 195: (65, 'tilde'), 196: (65, 'dier'), 197: (65, 'ring'),
    200: (69, 'grave'), 201: (69, 'acute'), 202: (69, 'circ'), 203: (69, 'dier'),
    204: (73, 'grave'), 205: (73, 'acute'), 206: (73, 'circ'), 207: (73, 'dier'),
    209: (78, 'tilde'),
    210: (79, 'grave'), 211: (79, 'acute'), 212: (79, 'circ'), 213: (79, 'tilde'), 214: (79, 'dier'),
    217: (85, 'grave'), 218: (85, 'acute'), 219: (85, 'circ'), 220: (85, 'dier'), 221: (89, 'acute'),
    224: (97, 'grave'), 225: (97, 'acute'), 226: (97, 'circ'), 227: (97, 'tilde'), 228: (97, 'dier'), 229: (97, 'ring'),
    232: (101, 'grave'), 233: (101, 'acute'), 234: (101, 'circ'), 235: (101, 'dier'),
    241: (110, 'tilde'),
    242: (111, 'grave'), 243: (111, 'acute'), 244: (111, 'circ'), 245: (111, 'tilde'), 246: (111, 'dier'),
    249: (117, 'grave'), 250: (117, 'acute'), 251: (117, 'circ'), 252: (117, 'dier'),
    253: (121, 'acute'), 255: (121, 'dier'),
}
for code, (base, kind) in ACCENTS.items():
    G[code] = accented(base, kind)
for code, kind in ((236, 'grave'), (237, 'acute'), (238, 'circ'), (239, 'dier')):
    G[code] = (dotless_i[0], dotless_i[1] + accent(kind, 150, 720))
G[199] = (G[67][0], G[67][1] + cedilla(1231))
G[231] = (G[99][0], G[99][1] + cedilla(700))


def sup(code):
    adv, ops = G[code]
    f = 0.55
    return (round(adv * f) + 40, transform(ops, f, 20, 450))


G[161] = (385, turn(G[33][1], 385, 720))
G[162] = (769, transform(G[99][1], 1, 35, 0) + ML(385, -100, 385, 820))
G[163] = (769, M(*pt(450, 770, 230, 20)) + ccw(450, 770, 230, 20, 180) + L(220, 200, 120, 0, 680, 0) + ML(90, 500, 500, 500))
G[164] = (769, O(385, 400, 200) + ML(165, 180, 243, 258) + ML(605, 180, 527, 258) + ML(165, 620, 243, 542) + ML(605, 620, 527, 542))
G[165] = (769, ML(60, 1000, 385, 520, 710, 1000) + ML(385, 520, 385, 0) + ML(150, 420, 620, 420) + ML(150, 220, 620, 220))
G[166] = (360, ML(180, 1040, 180, 480) + ML(180, 270, 180, -290))
G[167] = (769, transform(G[115][1], 0.8, 120, 380) + transform(G[115][1], 0.8, 120, -80))
G[168] = (460, dot(100, 830) + dot(360, 830))
G[169] = (1230, O(615, 500, 500) + transform(G[67][1], 0.45, 340, 275))
G[170] = (520, transform(G[97][1], 0.6, 20, 550) + ML(60, 460, 440, 460))
G[171] = (769, ML(380, 600, 120, 360, 380, 120) + ML(650, 600, 390, 360, 650, 120))
G[172] = (810, ML(135, 460, 675, 460, 675, 200))
G[173] = G[45]
G[174] = (1230, O(615, 500, 500) + transform(G[82][1], 0.45, 390, 275))
G[175] = (460, ML(60, 1100, 400, 1100))
G[176] = G[30]
G[177] = G[31]
G[178] = sup(50)
G[179] = sup(51)
G[180] = (460, ML(160, 830, 310, 1000))
G[181] = (700, ML(100, 720, 100, -300) + M(100, 225) + ccw(325, 225, 225, 180, 360) + ML(550, 720, 550, 0))
G[182] = (769, ML(420, -200, 420, 1000) + ML(620, -200, 620, 1000, 350, 1000) + cw(350, 780, 220, 90, 270) + L(420, 560))
G[183] = (385, dot(192, 330))
G[184] = (460, cedilla(460))
G[185] = sup(49)
G[186] = (520, transform(G[111][1], 0.6, 40, 550) + ML(60, 460, 440, 460))
G[187] = (769, mirror_x(G[171][1], 769))


def fraction(num, den):
    f = 0.45
    a = transform(G[num][1], f, 40, 550)
    b = transform(G[den][1], f, 620, 0)
    return (1150, a + b + ML(230, 0, 920, 1000))


G[188] = fraction(49, 52)
G[189] = fraction(49, 50)
G[190] = fraction(51, 52)
G[191] = (770, turn(G[63][1], 770, 720))
G[198] = (1350, ML(115, 0, 650, 1000, 1250, 1000) + ML(650, 1000, 650, 0, 1250, 0) + ML(300, 350, 650, 350) + ML(650, 520, 1150, 520))
G[208] = (1115, G[68][1] + ML(0, 500, 350, 500))
G[215] = (810, ML(170, 115, 640, 585) + ML(170, 585, 640, 115))
G[216] = (1231, O(615, 500, 500) + ML(115, -30, 1115, 1030))
G[222] = (923, ML(115, 0, 115, 1000) + ML(115, 800, 600, 800) + cw(600, 550, 250, 90, 270) + L(115, 300))
G[223] = (769, ML(100, 0, 100, 780) + cw(320, 780, 220, 180, 320) + L(340, 520) + cw(380, 270, 270, 90, 240))
G[230] = (1200, bowl(100, 600) + ML(600, 720, 600, 0) + transform(G[101][1], 1, 500, 0))
G[240] = (769, bowl(100, 600) + ML(250, 1000, 600, 720) + ML(300, 830, 480, 930))
G[247] = (810, ML(135, 350, 675, 350) + dot(405, 520) + dot(405, 110))
G[248] = (769, bowl(100, 600) + ML(60, -30, 640, 750))
G[254] = (769, ML(100, 1000, 100, -300) + bowl(100, 600))

BLANKS = list(range(0, 20)) + [26, 28] + list(range(128, 161))
for c in BLANKS:
    G[c] = (385, [])
G[127] = (385, [])

assert all(c in G for c in range(256)), [c for c in range(256) if c not in G]


# ---------------------------------------------------------------- encoding
def iround(v):
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def encode(adv, ops):
    words = [iround(adv)]
    for op in ops:
        k = op[0]
        if k == 'm':
            words += [1, iround(op[1]), iround(op[2])]
        elif k == 'l':
            words += [2, iround(op[1]), iround(op[2])]
        elif k == 'o':
            words += [4, iround(op[1]), iround(op[2]), iround(op[3])]
        else:
            words += [3 if k == 'a' else 5, iround(op[1]), iround(op[2]), iround(op[3]),
                      iround(op[4] * 64), iround(op[5] * 64)]
    # Every glyph ends at its advance.
    words += [1, iround(adv), 0, 0]
    for w in words:
        assert -32768 <= w <= 32767
    return words


def flatten(ops):
    """Moves and lines only: arcs and circles become chords."""
    out = []
    for op in ops:
        k = op[0]
        if k in 'ml':
            out.append(op)
            continue
        cx, cy, r = op[1], op[2], op[3]
        if k == 'o':
            a, s = 0, 360
        else:
            a, s = op[4], op[5]
        n = max(2, math.ceil(s / 15))
        pts = [(cx + r * math.cos(math.radians(a + s * j / n)), cy + r * math.sin(math.radians(a + s * j / n)))
               for j in range(n + 1)]
        if k == 'r':
            pts.reverse()
        out.append(('m',) + pts[0])
        out += [('l',) + p for p in pts[1:]]
    return out


COURIER_ADVANCE = 889


def courier(code):
    if code == 17:
        return 0, []
    if code == 127:
        return 385, []
    adv, ops = G[code]
    f = min(1.0, 760 / adv)
    dx = COURIER_ADVANCE / 2 - adv * f / 2
    fitted = []
    for op in flatten(ops):
        fitted.append((op[0], op[1] * f + dx, op[2]))
    return COURIER_ADVANCE, fitted


def write(path, prefix, glyph):
    index = []
    words = []
    for code in range(256):
        index.append(len(words))
        words += encode(*glyph(code))
    with open(path, 'w') as out:
        out.write('// Generated by tools/make_glyphs.py; edit the generator, not this file.\n')
        out.write('// Glyph programs of the %s family: %d words.\n' % (prefix, len(words)))
        out.write('static const int32_t %s_glyph_index[256] = {\n' % prefix)
        for i in range(0, 256, 12):
            out.write('    ' + ', '.join(str(v) for v in index[i:i + 12]) + ',\n')
        out.write('};\n')
        out.write('static const int16_t %s_glyph_words[%d] = {\n' % (prefix, len(words)))
        for i in range(0, len(words), 16):
            out.write('    ' + ', '.join(str(v) for v in words[i:i + 16]) + ',\n')
        out.write('};\n')


here = os.path.dirname(os.path.abspath(__file__))
write(os.path.join(here, '..', 'grs_helvetica_glyphs.inc'), 'helvetica', lambda c: G[c])
write(os.path.join(here, '..', 'grs_courier_glyphs.inc'), 'courier', courier)
