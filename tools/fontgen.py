#!/usr/bin/python3
"""Generates the glyph tables of the stroke and outline fonts.

Writes src/draw/font_data.cpp (the 19 point and index tables as constexpr
arrays) and docs/font-charts.md (which letter each key gives in the Greek,
mathematical, Cyrillic, script and italic alphabets). The library build
needs neither this script nor its sources; the test font_data_generated
runs it again and compares (tools/check_fontgen.sh).

Sources, read only here:
  - the Hershey vector fonts of Debian's hershey-fonts-data
    (/usr/share/hershey-fonts/*.jhf; acknowledgement in NOTICE),
  - the DejaVu fonts of Debian's fonts-dejavu-core and fonts-dejavu-extra,
    read with python3-fonttools (licence in NOTICE),
  - the fixed-pitch font of velalf, drawn for this library (fixedfont.py).

Table layout (see src/draw/font_data.h): an index table is a chain of glyph
records; a record is its length word followed by stroke entries (n, start)
or, with an offset word, (-n, start, offset). Points are packed words
(x low byte, y high byte) for stroke fonts and separate x and y tables for
outline fonts. The offset word holds dx in its low byte and dy in its high
byte, in half units for stroke fonts and in steps of 2 units for outlines.

Usage: fontgen.py [--out DIR] [--preview FILE.ps]
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fixedfont  # noqa: E402

HERSHEY_DIR = '/usr/share/hershey-fonts'
DEJAVU_DIR = '/usr/share/fonts/truetype/dejavu'

GERMAN = 'ÄÖÜäöüß'                       # codes 127..133
NATIONAL = ('ÄÖÜäöüß' 'ÅØÆåøæ' 'Ññ' 'ÇçËÏëï'
            'ÁÉÍÓÚáéíóú' 'ÀÈÌÒÙàèìòù' 'ÂÊÎÔÛâêîôû')   # codes 127..177
ASCII = ''.join(chr(c) for c in range(33, 127))

# ---------------------------------------------------------------------------
# Glyphs. A stroke glyph is a list of (points, (dx, dy)): a run of integer
# points in font units and the offset (font units) at which it is drawn.


def glyph(runs):
    return [(tuple(map(tuple, pts)), (0, 0)) for pts in runs]


def moved(g, dx, dy):
    return [(pts, (ox + dx, oy + dy)) for pts, (ox, oy) in g]


def bbox(g):
    xs = [x + ox for pts, (ox, oy) in g for x, y in pts]
    ys = [y + oy for pts, (ox, oy) in g for x, y in pts]
    return min(xs), max(xs), min(ys), max(ys)


def top_center(g):
    """x centre of the top third of a glyph (follows the slant of italics)."""
    x0, x1, y0, y1 = bbox(g)
    limit = y1 - (y1 - y0) / 3.0
    xs = [x + ox for pts, (ox, oy) in g for x, y in pts if y + oy >= limit]
    return (min(xs) + max(xs)) / 2.0


def bottom_center(g):
    x0, x1, y0, y1 = bbox(g)
    limit = y0 + (y1 - y0) / 3.0
    xs = [x + ox for pts, (ox, oy) in g for x, y in pts if y + oy <= limit]
    return (min(xs) + max(xs)) / 2.0


def half(v):
    """Rounds to the half-unit grid of stroke offsets (halves away from 0)."""
    return math.floor(v * 2 + 0.5) / 2.0 if v >= 0 else -math.floor(-v * 2 + 0.5) / 2.0


def scaled(g, f):
    return [(tuple((round(x * f), round(y * f)) for x, y in pts), off) for pts, off in g]


def sheared(g, k):
    return [(tuple((x + round(k * y), y) for x, y in pts), off) for pts, off in g]


def flipped_y(g, height):
    return [(tuple((x, height - y) for x, y in pts), off) for pts, off in g]


def normalized(g):
    """Moves a glyph's points so that its box starts at (0, 0)."""
    x0, _, y0, _ = bbox(g)
    return [(tuple((x - x0, y - y0) for x, y in pts), off) for pts, off in g]


def circle(cx, cy, r, n):
    pts = [(round(cx + r * math.cos(2 * math.pi * i / n)),
            round(cy + r * math.sin(2 * math.pi * i / n))) for i in range(n)]
    return pts + [pts[0]]


# ---------------------------------------------------------------------------
# Hershey fonts.

_hershey_cache = {}


def hershey_font(name):
    """The 96 glyphs (codes 32..127) of a Hershey .jhf file in font units:
    x from the glyph's left margin, y up from the baseline."""
    if name not in _hershey_cache:
        glyphs = []
        with open(os.path.join(HERSHEY_DIR, name + '.jhf'), encoding='ascii') as f:
            lines = [line.rstrip('\n') for line in f if line.strip()]
        for line in lines:
            n = int(line[5:8])
            body = line[8:]
            left = ord(body[0]) - ord('R')
            runs, cur = [], []
            for i in range(1, n):
                a, b = body[2 * i], body[2 * i + 1]
                if a == ' ' and b == 'R':
                    if cur:
                        runs.append(cur)
                    cur = []
                else:
                    cur.append((ord(a) - ord('R') - left, 9 - (ord(b) - ord('R'))))
            if cur:
                runs.append(cur)
            glyphs.append(glyph(runs))
        _hershey_cache[name] = glyphs
    return _hershey_cache[name]


def hg(font, ch):
    g = hershey_font(font)[(ord(ch) if isinstance(ch, str) else ch) - 32]
    assert g, (font, ch)
    return g


def split_dot(g):
    """Splits a letter such as i into its body (the strokes that reach down
    to the baseline and everything up to their top) and its dot (the strokes
    wholly above that)."""
    top = max(y + oy for pts, (ox, oy) in g if min(y + oy for x, y in pts) <= 2 for x, y in pts)
    body = [(pts, off) for pts, off in g if min(y + off[1] for x, y in pts) <= top]
    dots = [(pts, off) for pts, off in g if min(y + off[1] for x, y in pts) > top]
    return body, dots


def dot_of(font):
    """The dot of the font's i, used for umlauts."""
    _, dots = split_dot(hg(font, 'i'))
    assert dots, font
    return normalized(dots)


def place_above(base, accent, gap, cx=None):
    """The accent moved so that it is centred over the base, gap above it."""
    ax0, ax1, ay0, _ = bbox(accent)
    _, _, _, by1 = bbox(base)
    if cx is None:
        cx = top_center(base)
    return moved(accent, half(cx - (ax0 + ax1) / 2.0), half(by1 + gap - ay0))


def umlaut(base, dot, spread, gap=2):
    """Base letter plus two dots, placed with the offset word."""
    cx = top_center(base)
    left = place_above(base, dot, gap, cx - spread)
    right = place_above(base, dot, gap, cx + spread)
    return base + left + right


def weighted(runs, copies, step=1.0):
    """Hand-drawn strokes made heavier by repeating them side by side."""
    g = glyph(runs)
    out = []
    for i in range(copies):
        out += moved(g, i * step, 0)
    return out


# Hand-drawn shapes in the units of the 21-unit fonts.
SHARP_S = [[(4, 0), (4, 15), (5, 18), (7, 20), (9, 21), (11, 21), (13, 20), (14, 18),
            (14, 16), (13, 14), (10, 13)],
           [(10, 13), (13, 12), (15, 10), (16, 8), (16, 5), (15, 2), (14, 1), (12, 0),
            (9, 0)]]
FINAL_SIGMA = [[(14, 12), (13, 13), (11, 14), (8, 14), (6, 13), (4, 11), (3, 8), (3, 6),
                (4, 3), (6, 1), (9, 0), (11, -1), (12, -3), (11, -5), (9, -6)]]

# ---------------------------------------------------------------------------
# Charts of the mapped alphabets: the letter each key gives.

GREEK_SEQUENCE = 'ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ'          # Hershey order, keys A..X
GREEK_CHART = ('ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ'
               'αβχδεφγηιϕκλμνοπθρστυϖωξψζ')
GREEK_NAMES = {
    'ϑ': 'theta symbol', 'ς': 'final sigma', 'ϕ': 'phi symbol', 'ϖ': 'pi symbol',
}

MATH_CHART = [
    ('A', '∀'), ('B', '⊥'), ('C', '⊂'), ('D', '∂'), ('E', '∃'), ('F', '∴'),
    ('G', '≥'), ('H', '↔'), ('I', '∫'), ('J', '∮'), ('K', '⊗'), ('L', '≤'),
    ('M', '∩'), ('N', '≠'), ('O', '∅'), ('P', '∏'), ('Q', '≡'), ('R', '√'),
    ('S', '∑'), ('T', '∇'), ('U', '∪'), ('V', '∨'), ('W', '∧'), ('X', '×'),
    ('Y', 'ℵ'), ('Z', '∠'),
    ('a', '≈'), ('b', '⊃'), ('c', '⊆'), ('d', '÷'), ('e', '∈'), ('f', '∉'),
    ('g', '≫'), ('h', '⊕'), ('i', '∞'), ('j', '′'), ('k', '″'), ('l', '≪'),
    ('m', '∓'), ('n', '¬'), ('o', '°'), ('p', '±'), ('q', '∼'), ('r', '→'),
    ('s', '§'), ('t', '⊇'), ('u', '↑'), ('v', '↓'), ('w', '←'), ('x', '·'),
    ('y', '∝'), ('z', '∥'),
]

# Cyrillic: the key gives the letter that sounds like it; the keys are the
# 66 that the Cyrillic alphabet serves, in glyph order.
CYRILLIC_CHART = [
    ('$', 'Ы'), ('%', 'ц'), ('&', 'ы'), ('<', 'Ц'), ('=', 'Ь'), ('>', 'ё'),
    ('A', 'А'), ('B', 'Б'), ('C', 'Э'), ('D', 'Д'), ('E', 'Й'), ('F', 'Ф'),
    ('G', 'Г'), ('H', 'Ж'), ('I', 'И'), ('J', 'Ч'), ('K', 'К'), ('L', 'Л'),
    ('M', 'М'), ('N', 'Н'), ('O', 'О'), ('P', 'П'), ('Q', 'Ш'), ('R', 'Р'),
    ('S', 'С'), ('T', 'Т'), ('U', 'Ю'), ('V', 'В'), ('W', 'Щ'), ('X', 'Х'),
    ('Y', 'У'), ('Z', 'З'), ('[', 'Е'), ('\\', 'Ё'), (']', 'Ъ'), ('^', 'Я'),
    ('a', 'а'), ('b', 'б'), ('c', 'э'), ('d', 'д'), ('e', 'й'), ('f', 'ф'),
    ('g', 'г'), ('h', 'ж'), ('i', 'и'), ('j', 'ч'), ('k', 'к'), ('l', 'л'),
    ('m', 'м'), ('n', 'н'), ('o', 'о'), ('p', 'п'), ('q', 'ш'), ('r', 'р'),
    ('s', 'с'), ('t', 'т'), ('u', 'ю'), ('v', 'в'), ('w', 'щ'), ('x', 'х'),
    ('y', 'у'), ('z', 'з'), ('{', 'е'), ('|', 'ъ'), ('}', 'я'), ('~', 'ь'),
]
# Hershey sources: cyrilc_1 holds А..Щ at the keys A..Z (upper and lower
# case); the other letters come from cyrillic.
CYRILLIC_ALPHABETICAL = 'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩ'
CYRILLIC_OTHERS = {'Ъ': ']', 'Ы': '$', 'Ь': '_', 'Э': 'C', 'Ю': 'U', 'Я': '^',
                   'ъ': '|', 'ы': '&', 'ь': '~', 'э': 'c', 'ю': 'u', 'я': '}'}

LETTERS = [chr(c) for c in range(65, 91)] + [chr(c) for c in range(97, 123)]

# ---------------------------------------------------------------------------
# The stroke tables.


def hershey_latin(font, chars):
    return [hg(font, c) for c in chars]


def german_letters(font, sharp_s, spread_cap=4.0, spread_small=3.5):
    """Ä Ö Ü ä ö ü and ß of a Hershey font."""
    dot = dot_of(font)
    out = []
    for c in 'AOUaou':
        spread = spread_cap if c.isupper() else spread_small
        out.append(umlaut(hg(font, c), dot, spread))
    out.append(sharp_s)
    return out


def sharp_s_roman(copies):
    return weighted(SHARP_S, copies)


def fixed_roman():
    out = []
    for c in ASCII:
        out.append(glyph(fixedfont.strokes(fixedfont.ROMAN[c])))
    dieresis = glyph(fixedfont.strokes(fixedfont.DIERESIS))
    for c in 'AOUaou':
        base = glyph(fixedfont.strokes(fixedfont.ROMAN[c]))
        out.append(base + moved(dieresis, 0, 8 if c.isupper() else 6))
    out.append(glyph(fixedfont.strokes(fixedfont.ROMAN['ß'])))
    return out


def fixed_greek():
    return [glyph(fixedfont.strokes(fixedfont.GREEK[c])) for c in LETTERS]


def greek(font, roman, copies):
    """The Greek chart from a Hershey Greek font in Hershey order; the four
    variant letters and the closed theta are composed."""
    def letter(ch):
        if ch.isupper():
            return hg(font, chr(65 + GREEK_SEQUENCE.index(ch)))
        return hg(font, chr(97 + GREEK_SEQUENCE.index(ch.upper())))
    out = []
    for ch in GREEK_CHART:
        if ch == 'ϑ':
            g = hg(font, 'h')                 # Hershey's small theta is the open form
        elif ch == 'θ':                       # the digit zero, slanted, with a bar
            zero = hg(roman, '0')
            x0, x1, y0, y1 = bbox(zero)
            ym = (y0 + y1) // 2
            g = sheared(zero + glyph([[(x0 + 1, ym), (x1 - 1, ym)]]), 0.2)
        elif ch == 'ς':
            g = weighted(FINAL_SIGMA, copies)
        elif ch == 'ϕ':
            o = letter('ο')
            x0, x1, y0, y1 = bbox(o)
            cx = round((x0 + x1) / 2.0)
            g = o + weighted([[(cx, y1 + 3), (cx, -7)]], copies)
        elif ch == 'ϖ':
            w = letter('ω')
            x0, x1, y0, y1 = bbox(w)
            g = w + weighted([[(x0 - 1, y1), (x1 + 1, y1)]], 1)
        else:
            g = letter(ch)
        out.append(g)
    return out


def math_table():
    up = lambda c: hg('mathupp', c)  # noqa: E731
    tilde = [hg('mathupp', 127)[0]]
    bar = glyph([[(4, -3), (20, -3)]])
    ring = hg('mathupp', '`')
    rx0, rx1, ry0, ry1 = bbox(ring)
    plus_circle = glyph([circle(12, 9, 8, 16)])
    small_gt = glyph([[(4, 15), (14, 9), (4, 3)]])
    small_lt = glyph([[(14, 15), (4, 9), (14, 3)]])
    recipes = {
        '∀': flipped_y(up('A'), 21),
        '⊥': up('z'), '⊂': up('d'), '∂': up('m'), '∃': up('v'), '∴': up('~'),
        '≥': up("'"), '↔': up('i') + up('k'), '∫': up('p'),
        '∮': up('p') + moved(ring, 12 - (rx0 + rx1) / 2.0, 9 - (ry0 + ry1) / 2.0),
        '⊗': plus_circle + glyph([[(6, 3), (18, 15)], [(6, 15), (18, 3)]]),
        '≤': up('&'), '∩': up('g'), '≠': up('?'),
        '∅': up('O') + glyph([[(1, -2), (21, 23)]]),
        '∏': up(':'), '≡': up('@'), '√': up('b'), '∑': up(';'), '∇': up('n'),
        '∪': up('e'), '∨': glyph([[(4, 16), (12, 2), (20, 16)]]),
        '∧': glyph([[(4, 2), (12, 16), (20, 2)]]), '×': up('#'), 'ℵ': up('w'),
        '∠': up('|'),
        '≈': moved(tilde, 0, 3) + moved(tilde, 0, -3),
        '⊃': up('f'), '⊆': up('d') + bar, '÷': up('x'),
        '∈': up('h'), '∉': up('h') + glyph([[(8, -2), (16, 20)]]),
        '≫': small_gt + moved(small_gt, 8, 0),
        '⊕': plus_circle + glyph([[(12, 1), (12, 17)], [(4, 9), (20, 9)]]),
        '∞': up('_'), '′': glyph([[(9, 21), (7, 14)]]),
        '″': glyph([[(7, 21), (5, 14)], [(11, 21), (9, 14)]]),
        '≪': small_lt + moved(small_lt, 8, 0),
        '∓': up('"'), '¬': glyph([[(4, 12), (20, 12), (20, 6)]]), '°': ring,
        '±': up('!'), '∼': tilde, '→': up('i'), '§': hg('symbolic', 'i'),
        '⊇': up('f') + bar, '↑': up('j'), '↓': up('l'), '←': up('k'),
        '·': up('$'), '∝': up('^'), '∥': up('y'),
    }
    return [recipes[sym] for _, sym in MATH_CHART]


def cyrillic_table():
    dot = dot_of('timesr')            # the Cyrillic i has no dot

    def letter(ch):
        if ch in 'Ёё':
            base = letter('Е' if ch == 'Ё' else 'е')
            return umlaut(base, dot, 4.0 if ch == 'Ё' else 3.5)
        if ch.upper() in CYRILLIC_ALPHABETICAL:
            i = CYRILLIC_ALPHABETICAL.index(ch.upper())
            return hg('cyrilc_1', chr((65 if ch.isupper() else 97) + i))
        if ch == 'э':                          # the Hershey set has only the capital
            return scaled(letter('Э'), 2.0 / 3.0)
        return hg('cyrillic', CYRILLIC_OTHERS[ch])
    return [letter(ch) for _, ch in CYRILLIC_CHART]


def script_table():
    out = hershey_latin('scriptc', LETTERS)
    beta = hg('greekc', 'b')                  # the cursive sharp s
    out += german_letters('scriptc', beta, 4.0, 3.0)
    return out


def gothic_script_table():
    out = hershey_latin('gothgrt', LETTERS)
    # Fraktur draws I and J alike; this J reaches below the baseline.
    out[LETTERS.index('J')] = moved(hg('gothgrt', 'J'), 0, -4)
    long_s = hg('gothgrt', 's')
    z = hg('gothgrt', 'z')
    _, sx1, _, _ = bbox(long_s)
    zx0, _, _, _ = bbox(z)
    sharp_s = long_s + moved(z, half(sx1 - zx0 - 2), 0)
    out += german_letters('gothgrt', sharp_s, 4.5, 3.5)
    return out


def complex_italic_table():
    dot = dot_of('timesi')
    out = hershey_latin('timesi', [chr(c) for c in range(97, 123)])
    out += [umlaut(hg('timesi', c), dot, 3.5) for c in 'aou']
    return out


def complex_roman_table():
    font = 'timesr'
    out = hershey_latin(font, ASCII)
    dot = dot_of(font)
    letter = {c: hg(font, c) for c in 'AEIOUNCaeiounc'}
    letter['i'] = split_dot(letter['i'])[0]      # dotless i for the accents
    ring = glyph([circle(3, 3, 3, 12)])
    acute = glyph([[(0, 0), (4, 5)], [(1, 0), (5, 5)]])
    grave = glyph([[(5, 0), (1, 5)], [(4, 0), (0, 5)]])
    circumflex = glyph([[(0, 0), (4, 4), (8, 0)], [(0, 0), (4, 3), (8, 0)]])
    tilde = normalized(scaled([hg(font, '~')[0]], 0.5))
    cedilla = glyph([[(1, 1), (1, -1), (3, -2), (3, -4), (1, -5), (0, -5)]])

    def accented(base, accent, gap=2):
        return base + place_above(base, accent, gap)

    def slashed(base):
        x0, x1, y0, y1 = bbox(base)
        return base + glyph([[(x0 - 1, y0 - 1), (x1 + 1, y1 + 1)]])

    A, E, a, e = hg(font, 'A'), hg(font, 'E'), hg(font, 'a'), hg(font, 'e')
    extra = {}
    extra.update({c: g for c, g in zip(GERMAN, german_letters(font, sharp_s_roman(2)))})
    extra['Å'] = accented(letter['A'], ring, 1)
    extra['å'] = accented(letter['a'], ring, 2)
    extra['Ø'] = slashed(letter['O'])
    extra['ø'] = slashed(letter['o'])
    extra['Æ'] = [A[0], A[3], A[4]] + moved(E, 5, 0)    # left leg, bar, serif of A
    extra['æ'] = a + moved(e, 10, 0)
    extra['Ñ'] = accented(letter['N'], tilde)
    extra['ñ'] = accented(letter['n'], tilde)
    for base, ch in (('C', 'Ç'), ('c', 'ç')):
        g = letter[base]
        cx = bottom_center(g)
        cx0, cx1, _, _ = bbox(cedilla)
        extra[ch] = g + moved(cedilla, half(cx - (cx0 + cx1) / 2.0), half(bbox(g)[2] - 1))
    for base, ch in (('E', 'Ë'), ('I', 'Ï'), ('e', 'ë'), ('i', 'ï')):
        extra[ch] = umlaut(letter[base], dot, 4.0 if base.isupper() else 3.0)
    for accent, chars in ((acute, 'ÁÉÍÓÚáéíóú'), (grave, 'ÀÈÌÒÙàèìòù'),
                          (circumflex, 'ÂÊÎÔÛâêîôû')):
        for base, ch in zip('AEIOUaeiou', chars):
            extra[ch] = accented(letter[base], accent)
    out += [extra[c] for c in NATIONAL]
    return out


def roman_101(font, sharp_s):
    return hershey_latin(font, ASCII) + german_letters(font, sharp_s)


# ---------------------------------------------------------------------------
# Outline fonts from DejaVu.

OUTLINE_FONTS = {
    'sans': 'DejaVuSans.ttf',
    'sans2': 'DejaVuSansCondensed.ttf',
    'sans3': 'DejaVuSans-Bold.ttf',
    'serif': 'DejaVuSerif.ttf',
}
CAP_HEIGHT = 200
MAX_OUTLINE_POINTS = 157
MAX_CROSSINGS = 20


def crossings(polygon, steps=360):
    """Greatest number of edges of a closed polygon that one straight line
    crosses, over lines at `steps` angles in half a turn."""
    n = len(polygon)
    best = 0
    for i in range(steps):
        t = math.pi * i / steps
        s, c = math.sin(t), math.cos(t)
        proj = [y * c - x * s for x, y in polygon]
        events = []
        for j in range(n):
            a, b = proj[j], proj[(j + 1) % n]
            if a != b:
                events.append((min(a, b), 1))
                events.append((max(a, b), -1))
        events.sort()
        count = 0
        k = 0
        while k < len(events):
            v = events[k][0]
            while k < len(events) and events[k][0] == v:
                count += events[k][1]
                k += 1
            best = max(best, count)
    return best


def chain(contours):
    """The fill polygon of a glyph: the contours one after the other, each
    later one followed by the point before it (the first contour's start)."""
    poly = []
    for i, c in enumerate(contours):
        before = poly[-1] if poly else None
        poly.extend(c)
        if i > 0:
            poly.append(before)
    return poly


def outline_glyphs(fontfile):
    from fontTools.pens.basePen import BasePen
    from fontTools.ttLib import TTFont

    font = TTFont(os.path.join(DEJAVU_DIR, fontfile))
    cmap = font.getBestCmap()
    gset = font.getGlyphSet()
    scale = CAP_HEIGHT / float(font['glyf'][cmap[ord('H')]].yMax)

    class FlatPen(BasePen):
        def __init__(self, tol):
            BasePen.__init__(self, gset)
            self.tol, self.contours, self.cur = tol, [], None

        def _moveTo(self, p):
            self.cur = [p]

        def _lineTo(self, p):
            self.cur.append(p)

        def _qCurveToOne(self, p1, p2):
            p0 = self.cur[-1]
            d = math.hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]) * scale
            n = max(1, math.ceil(math.sqrt(d / (8 * self.tol))))
            for i in range(1, n + 1):
                t = i / n
                u = 1 - t
                self.cur.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                                 u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))

        def _curveToOne(self, p1, p2, p3):
            p0 = self.cur[-1]
            d = max(math.hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]),
                    math.hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]))
            n = max(1, math.ceil(math.sqrt(0.75 * d * scale / self.tol)))
            for i in range(1, n + 1):
                t = i / n
                u = 1 - t
                self.cur.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d_
                                      for a, b, c, d_ in zip(p0, p1, p2, p3)))

        def _closePath(self):
            if self.cur and len(self.cur) > 1:
                self.contours.append(self.cur)
            self.cur = None

        _endPath = _closePath

    def contours_of(name, tol, xshift):
        pen = FlatPen(tol)
        gset[name].draw(pen)
        out = []
        for c in pen.contours:
            pts = []
            for x, y in c:
                p = (round(x * scale) - xshift, round(y * scale))
                if not pts or p != pts[-1]:
                    pts.append(p)
            if pts[0] == pts[-1]:
                pts.pop()
            # drop points on a straight line between their neighbours
            changed = True
            while changed and len(pts) > 3:
                changed = False
                for i in range(len(pts)):
                    a, b, c2 = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
                    if (b[0] - a[0]) * (c2[1] - a[1]) == (b[1] - a[1]) * (c2[0] - a[0]):
                        del pts[i]
                        changed = True
                        break
            if len(pts) >= 3:
                out.append(pts)
        return out

    def arrange(contours):
        """Picks the first contour and every start point so that the joins
        from the first contour's start are short; returns closed runs."""
        best = None
        for fi, first in enumerate(contours):
            for p in first:
                total = 0.0
                for k, c in enumerate(contours):
                    if k != fi:
                        total += min(math.hypot(q[0] - p[0], q[1] - p[1]) for q in c)
                key = (total, fi, first.index(p))
                if best is None or key < best:
                    best = key
        _, fi, pi = best
        p0 = contours[fi][pi]
        order = [fi] + [k for k in range(len(contours)) if k != fi]
        runs = []
        for k in order:
            c = contours[k]
            s = pi if k == fi else min(range(len(c)), key=lambda j: (
                math.hypot(c[j][0] - p0[0], c[j][1] - p0[1]), j))
            run = c[s:] + c[:s]
            runs.append(tuple(run + [run[0]]))
        return runs

    def flattened(name, xshift, budget):
        tol = 0.5
        while True:
            runs = arrange(contours_of(name, tol, xshift))
            if len(chain(runs)) <= budget:
                return runs
            tol *= 1.25

    glyphs = []
    shifts = {}
    for ch in ASCII + 'AOUaouß':
        name = cmap[ord(ch)]
        xshift = round(font['glyf'][name].xMin * scale)
        shifts[ch] = xshift
    for ch in ASCII:
        glyphs.append([(r, (0, 0)) for r in flattened(cmap[ord(ch)], shifts[ch], 147)])
    # Umlauts: the base letter's contours and the accent's, placed where the
    # font's own composite glyph puts them.
    accents = {}
    for ch in 'ÄÖÜäöü':
        comp = font['glyf'][cmap[ord(ch)]].components
        base_name, accent = comp[0].glyphName, comp[1]
        assert base_name == cmap[ord({'Ä': 'A', 'Ö': 'O', 'Ü': 'U', 'ä': 'a', 'ö': 'o',
                                       'ü': 'u'}[ch])]
        if accent.glyphName not in accents:
            accents[accent.glyphName] = [(r, (0, 0)) for r in
                                         arrange(contours_of(accent.glyphName, 0.5, 0))]
        base = glyphs[ASCII.index(base_name)]
        dx = 2 * round((accent.x * scale - shifts[base_name]) / 2.0)
        dy = 2 * round(accent.y * scale / 2.0)
        glyphs.append(base + moved(accents[accent.glyphName], dx, dy))
    name = cmap[ord('ß')]
    glyphs.append([(r, (0, 0)) for r in flattened(name, shifts['ß'], 147)])
    return glyphs


# ---------------------------------------------------------------------------
# Encoding.


class Pool:
    """Point table shared by one or more index tables; identical runs are
    stored once."""

    def __init__(self, packed):
        self.packed = packed
        self.points = []
        self.where = {}

    def add(self, pts):
        if pts not in self.where:
            self.where[pts] = len(self.points)
            self.points.extend(pts)
        return self.where[pts]


def s16(v):
    return v - 0x10000 if v >= 0x8000 else v


def pack(x, y):
    assert -128 <= x <= 127 and -128 <= y <= 127, (x, y)
    return s16(((y & 0xFF) << 8) | (x & 0xFF))


class Table:
    def __init__(self, ident, title, pool, nchar, owns_points=True):
        self.ident, self.title, self.pool = ident, title, pool
        self.nchar, self.owns_points = nchar, owns_points
        self.index = []
        self.records = 0
        self.glyphs = []

    def add(self, g):
        unit = 0.5 if self.pool.packed else 2.0
        words = []
        for pts, (dx, dy) in g:
            start = self.pool.add(pts) + 1
            if dx == 0 and dy == 0:
                words += [len(pts), start]
            else:
                a, b = dx / unit, dy / unit
                assert a == int(a) and b == int(b), (self.title, dx, dy)
                words += [-len(pts), start, pack(int(a), int(b))]
        self.index += [len(words) + 1] + words
        self.records += 1
        self.glyphs.append(g)


def canonical(g):
    """A glyph as drawn: the set of its strokes with offsets applied."""
    return tuple(sorted(tuple((x + ox, y + oy) for x, y in pts) for pts, (ox, oy) in g))


def check_distinct(table):
    seen = {}
    for i, g in enumerate(table.glyphs):
        key = canonical(g)
        assert key not in seen, '%s: records %d and %d are equal' % (table.title, seen[key] + 1, i + 1)
        seen[key] = i


def check_outline(table):
    for i, g in enumerate(table.glyphs):
        runs = [tuple((x + ox, y + oy) for x, y in pts) for pts, (ox, oy) in g]
        for r in runs:
            assert r[0] == r[-1], (table.title, i)
        poly = chain(runs)
        assert len(poly) <= MAX_OUTLINE_POINTS, (table.title, i, len(poly))
        n = crossings(poly)
        assert n <= MAX_CROSSINGS, (table.title, i + 33, n)


def build():
    tables = []

    def stroke_table(ident, title, glyphs, nchar, pool=None):
        owns = pool is None
        pool = pool or Pool(True)
        t = Table(ident, title, pool, nchar, owns)
        for g in glyphs:
            t.add(g)
        tables.append(t)
        return t

    fixed = stroke_table('FixedRoman', 'fixed-pitch Roman', fixed_roman(), 102)
    stroke_table('FixedGreek', 'fixed-pitch Greek', fixed_greek(), 95, fixed.pool)
    stroke_table('Math', 'mathematical', math_table(), 95)
    stroke_table('Cyrillic', 'Cyrillic', cyrillic_table(), 95)
    stroke_table('Script', 'script', script_table(), 102)
    stroke_table('ComplexRoman', 'complex Roman', complex_roman_table(), 146)
    stroke_table('ComplexGreek', 'complex Greek', greek('greekc', 'timesr', 2), 95)
    stroke_table('ComplexItalic', 'complex italic', complex_italic_table(), 102)
    simplex = stroke_table('SimplexRoman', 'simplex Roman', roman_101('rowmans', sharp_s_roman(1)), 102)
    stroke_table('SimplexGreek', 'simplex Greek', greek('greeks', 'rowmans', 1), 95, simplex.pool)
    stroke_table('DuplexRoman', 'duplex Roman', roman_101('rowmand', sharp_s_roman(2)), 102)
    stroke_table('TriplexRoman', 'triplex Roman', roman_101('rowmant', sharp_s_roman(3)), 102)
    stroke_table('GothicRoman', 'gothic Roman', hershey_latin('gothgbt', ASCII), 95)
    stroke_table('GothicItalic', 'gothic italic', hershey_latin('gothitt', LETTERS), 95)
    stroke_table('GothicScript', 'gothic script', gothic_script_table(), 102)
    for ident, title, key in (('OutlineSans', 'outline sans-serif', 'sans'),
                              ('OutlineSans2', 'outline sans-serif, second cut', 'sans2'),
                              ('OutlineSans3', 'outline sans-serif, third cut', 'sans3'),
                              ('OutlineSerif', 'outline serif', 'serif')):
        t = Table(ident, title, Pool(False), 102)
        for g in outline_glyphs(OUTLINE_FONTS[key]):
            t.add(g)
        tables.append(t)

    expected = [101, 52, 52, 66, 59, 145, 52, 29, 101, 52, 101, 101, 94, 52, 59,
                101, 101, 101, 101]
    assert [t.records for t in tables] == expected, [t.records for t in tables]
    for t in tables:
        # Every chart maps its keys to distinct letters. The Roman tables
        # keep their sources' shapes (simplex I and l are one stroke alike),
        # except the fixed-pitch one, which was drawn to tell them apart.
        if t.ident not in ('ComplexRoman', 'SimplexRoman', 'DuplexRoman', 'TriplexRoman',
                           'GothicRoman') and t.pool.packed:
            check_distinct(t)
        if not t.pool.packed:
            check_outline(t)
    return tables


# ---------------------------------------------------------------------------
# Output.

HEADER = """\
// GENERATED FILE, do not edit: written by tools/fontgen.py, which
// tools/check_fontgen.sh runs again to compare.
//
// The glyph tables of the stroke and outline fonts. Stroke shapes come from
// the Hershey vector fonts and the fixed-pitch font drawn for this library;
// outline shapes from the DejaVu fonts (see NOTICE). Layout: font_data.h.
"""


def c_array(name, values):
    lines = []
    line = '   '
    for v in values:
        item = ' %d,' % v
        if len(line) + len(item) > 100:
            lines.append(line)
            line = '   '
        line += item
    lines.append(line)
    return 'constexpr int16_t %s[] = {\n%s\n};\n' % (name, '\n'.join(lines))


def write_cpp(tables, path):
    out = [HEADER, '#include "draw/font_data.h"\n', 'namespace {\n']
    for t in tables:
        if t.owns_points:
            pts = t.pool.points
            if t.pool.packed:
                out.append(c_array('k%sPoints' % t.ident, [pack(x, y) for x, y in pts]))
            else:
                out.append(c_array('k%sX' % t.ident, [x for x, y in pts]))
                out.append(c_array('k%sY' % t.ident, [y for x, y in pts]))
        out.append(c_array('k%sIndex' % t.ident, t.index))
    out.append('}  // namespace\n')
    out.append('const FontTable kFontTables[kFontTableCount] = {')
    owner = None
    for t in tables:
        if t.owns_points:
            owner = t
        xs = 'k%s%s' % (owner.ident, 'Points' if t.pool.packed else 'X')
        ys = 'k%s%s' % (owner.ident, 'Points' if t.pool.packed else 'Y')
        n = len(t.pool.points) * (1 if t.pool.packed else -1)
        out.append('    {"%s", %s, %s, %d, %s, k%sIndex, %d, %d, %d},' % (
            t.title, xs, ys, n, 'false' if t.owns_points else 'true', t.ident,
            len(t.index), t.records, t.nchar))
    out.append('};\n')
    text = '\n'.join(out)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def write_charts(path):
    lines = [
        '<!-- GENERATED FILE, do not edit: written by tools/fontgen.py. -->',
        '# Charts of the alphabets',
        '',
        'Inside a text, the alphabets GREE, MATH, RUSS, SCRI and ITAL (chosen with',
        '`basalf`, `smxalf` or the instruction alphabet) give the letters below for',
        'the keys typed. Every font that has the alphabet follows the same chart; a',
        'key that an alphabet does not serve is drawn from the standard alphabet.',
        '',
        '`scripts/demo` draws every font with its six alphabets, each code from 33',
        'to 177, into `out/font-<name>.ps` (the program `examples/fontcharts.c`):',
        'those pictures show what each code gives in each alphabet, and "?" where',
        'the font has nothing.',
        '',
        '## Greek (GREE)',
        '',
        '| key | letter | key | letter |',
        '|---|---|---|---|',
    ]
    for i in range(26):
        up, lo = GREEK_CHART[i], GREEK_CHART[26 + i]
        lines.append('| %s | %s%s | %s | %s%s |' % (
            chr(65 + i), up, ' (%s)' % GREEK_NAMES[up] if up in GREEK_NAMES else '',
            chr(97 + i), lo, ' (%s)' % GREEK_NAMES[lo] if lo in GREEK_NAMES else ''))
    lines += ['', '## Mathematical symbols (MATH)', '', '| key | symbol | key | symbol |',
              '|---|---|---|---|']
    for i in range(26):
        (k1, s1), (k2, s2) = MATH_CHART[i], MATH_CHART[26 + i]
        lines.append('| %s | %s | %s | %s |' % (k1, s1, k2, s2))
    lines += ['', '## Cyrillic (RUSS)', '',
              'Keys are chosen by sound; the six letters beyond the Latin alphabet',
              'sit on the keys below.', '',
              '| key | letter | key | letter |', '|---|---|---|---|']
    pairs = {k: v for k, v in CYRILLIC_CHART}
    upper_keys = [k for k, v in CYRILLIC_CHART if v.isupper()]
    lower_keys = [k for k, v in CYRILLIC_CHART if v.islower()]
    for k1, k2 in zip(upper_keys, lower_keys):
        # Inside a code span only the pipe needs its backslash (the table
        # would split on it); a backslash key is shown as it is typed.
        e1 = '\\|' if k1 == '|' else k1
        e2 = '\\|' if k2 == '|' else k2
        lines.append('| `%s` | %s | `%s` | %s |' % (e1, pairs[k1], e2, pairs[k2]))
    lines += ['', '## Script (SCRI) and italic (ITAL)', '',
              'Script gives cursive letters for A to Z and a to z and the German',
              'letters Ä Ö Ü ä ö ü ß (codes 127 to 133); other keys are the standard',
              'characters, slanted. Italic is the standard alphabet slanted, except in',
              '`complx`, whose italic has its own small letters a to z and ä ö ü, and in',
              '`gothic`, whose italic has its own letters A to Z and a to z.', '']
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def write_preview(tables, path):
    """PostScript chart of every table, drawn from the encoded words."""
    ps = ['%!PS-Adobe-3.0', '/Helvetica findfont 7 scalefont setfont', '0.4 setlinewidth',
          '1 setlinecap 1 setlinejoin']
    page = 0
    for t in tables:
        page += 1
        ps.append('%%%%Page: %d %d' % (page, page))
        ps.append('40 800 moveto (%s: %d records) show' % (t.title, t.records))
        pts = t.pool.points
        packed = t.pool.packed
        unit = 0.5 if packed else 2.0
        size = 7.0 if t.ident.startswith('Fixed') else (21.0 if packed else 200.0)
        scale = 28.0 / size
        rec = 0
        for r in range(t.records):
            length = t.index[rec]
            col, row = r % 12, r // 12
            ox, oy = 40 + col * 44, 740 - row * 62
            ps.append('%d %d moveto (%d) show' % (ox, oy + 38, r + 1))
            ps.append('gsave 0.8 setgray %d %d moveto 30 0 rlineto stroke grestore' % (ox, oy))
            pos = 1
            while pos < length:
                n, start = t.index[rec + pos], t.index[rec + pos + 1] - 1
                pos += 2
                dx = dy = 0.0
                if n < 0:
                    n = -n
                    w = t.index[rec + pos] & 0xFFFF
                    a, b = w & 0xFF, w >> 8
                    dx = (a - 256 if a > 127 else a) * unit
                    dy = (b - 256 if b > 127 else b) * unit
                    pos += 1
                coords = []
                for p in pts[start:start + n]:
                    coords.append('%.2f %.2f' % (ox + (p[0] + dx) * scale, oy + (p[1] + dy) * scale))
                if coords:
                    ps.append(coords[0] + ' moveto ' + ' '.join(c + ' lineto' for c in coords[1:])
                              + ' stroke')
            rec += length
        ps.append('showpage')
    with open(path, 'w', encoding='ascii') as f:
        f.write('\n'.join(ps) + '\n')


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=top, help='top directory to write into')
    ap.add_argument('--preview', help='also write a PostScript chart of every table')
    args = ap.parse_args()
    tables = build()
    os.makedirs(os.path.join(args.out, 'src', 'draw'), exist_ok=True)
    os.makedirs(os.path.join(args.out, 'docs'), exist_ok=True)
    write_cpp(tables, os.path.join(args.out, 'src', 'draw', 'font_data.cpp'))
    write_charts(os.path.join(args.out, 'docs', 'font-charts.md'))
    if args.preview:
        write_preview(tables, args.preview)


if __name__ == '__main__':
    main()
