#!/usr/bin/env python3
# Draws the room's pictures (assets/sprites/room/): the backdrop, the eight
# elements at their six levels, the room pieces, and the tutorial's hand
# (assets/sprites/ui/tutorial_hand.svg). Run from anywhere; it rewrites them.
import os, math
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
OUT = os.path.join(ROOT, 'sprites', 'room')
os.makedirs(OUT, exist_ok=True)
INK = '#2B2140'
GREY, GREY_RIM, GREY_SH = '#C4C0CC', '#8A8A9C', '#A6A2B2'
def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + '</svg>\n')
def rect(x, y, w, h, fill, rx=14, sw=6, stroke=INK, extra=''):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" ry="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"{extra}/>\n')
def circ(cx, cy, r, fill, sw=6, stroke=INK):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n'
def ell(cx, cy, rx, ry, fill, sw=6, stroke=INK, op=None):
    o = f' fill-opacity="{op}"' if op else ''
    s = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ''
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{o}{s}/>\n'
def path(d, fill='none', sw=6, stroke=INK, op=None):
    o = f' fill-opacity="{op}"' if op else ''
    return (f'<path d="{d}" fill="{fill}"{o} stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')
def line(d, color, sw=5):
    return path(d, 'none', sw, color)
def shine(x, y, rx, ry):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-35 {x} {y})"/>\n'
def sparkle(cx, cy, s):
    d = f'M{cx} {cy-s} Q{cx+s*0.2} {cy-s*0.2} {cx+s} {cy} Q{cx+s*0.2} {cy+s*0.2} {cx} {cy+s} Q{cx-s*0.2} {cy+s*0.2} {cx-s} {cy} Q{cx-s*0.2} {cy-s*0.2} {cx} {cy-s} Z'
    return path(d, '#FFD23F', 4)
def sparkles(pts):
    return ''.join(sparkle(x, y, s) for x, y, s in pts)

def pal(level, colored, worn=(GREY, GREY_RIM)):
    return colored if level >= 1 else worn

# --- elements: (name, width, height, draw(level)) ---
def sofa(L):
    face, rim = pal(L, ('#FF8FB1', '#D9577F'))
    b = ''
    b += rect(30, 150, 22, 50, '#8A5A3C' if L else GREY_RIM, 6)
    b += rect(368, 150, 22, 50, '#8A5A3C' if L else GREY_RIM, 6)
    b += rect(40, 30, 340, 110, rim, 40)          # back
    b += rect(10, 90, 400, 80, face, 30)           # seat
    b += rect(6, 70, 70, 110, rim, 30)             # arms
    b += rect(344, 70, 70, 110, rim, 30)
    b += shine(90, 55, 30, 10)
    if L == 0:
        b += rect(250, 100, 60, 40, '#E8E4EE', 6, 4)  # a patch
        b += line('M258 108 L302 132 M302 108 L258 132', INK, 3)
    if L >= 2:
        b += rect(90, 55, 90, 70, '#FFD23F', 26)
        b += rect(240, 55, 90, 70, '#FFD23F', 26)
    if L >= 3:
        b += line('M30 128 H390', '#FFFFFF', 4)
        b += circ(41, 200, 10, '#FFC928', 4); b += circ(379, 200, 10, '#FFC928', 4)
    if L >= 4:
        b += path('M250 90 H370 V160 Q330 175 290 160 Q262 150 250 160 Z', '#4DA3FF', 5)
        b += path('M150 80 C130 60 100 80 125 105 L150 125 L175 105 C200 80 170 60 150 80 Z', '#FF5A5A', 5)
    if L >= 5:
        b += sparkles([(30, 30, 18), (395, 40, 14), (210, 20, 12)])
    return b

def rug(L):
    face, rim = pal(L, ('#6CCB4E', '#3E8E1F'))
    b = ell(300, 70, 290, 62, rim)
    b += ell(300, 64, 260, 48, face, 5)
    if L == 0:
        b += line('M180 60 L220 74 M380 52 L410 70', INK, 3)
    if L >= 2:
        b += ell(300, 64, 190, 32, '#FFF4DE', 5)
    if L >= 3:
        b += ell(300, 64, 110, 18, '#FFD23F', 4)
        for x in range(40, 580, 40):
            b += line(f'M{x} {128 - abs(x-300)//14} v8', rim, 4)
    if L >= 4:
        for x in (170, 240, 360, 430):
            b += circ(x, 64, 8, '#FF5A5A', 3)
    if L >= 5:
        b += sparkles([(60, 20, 14), (540, 30, 14)])
    return b

def lamp(L):
    shade, rim = pal(L, ('#FFD23F', '#E39A00'))
    b = ''
    if L >= 3:
        b += ell(60, 70, 56, 40, '#FFE68A', 0, op='0.6')
    b += rect(52, 110, 16, 220, '#8A5A3C' if L else GREY_RIM, 6, 5)
    b += ell(60, 340, 46, 14, '#8A5A3C' if L else GREY_RIM, 5)
    b += path('M20 110 L40 30 H80 L100 110 Z', shade, 6)
    b += shine(46, 58, 8, 18)
    if L == 0:
        b += line('M50 40 L62 70 L56 96', INK, 3)
    if L >= 2:
        b += line('M28 92 H92', rim, 5); b += line('M34 66 H86', rim, 5)
    if L >= 4:
        b += circ(60, 20, 10, '#FF5A5A', 4)
    if L >= 5:
        b += sparkles([(12, 20, 12), (108, 150, 10)])
    return b

def plant(L):
    pot, prim = pal(L, ('#FF6A2B', '#D8341F'))
    leaf = '#6CCB4E' if L >= 1 else '#A6A29A'
    b = ''
    n = 3 + min(L, 4)
    for i in range(n):
        a = -70 + i * (140 / max(n - 1, 1))
        x = 70 + 60 * math.sin(math.radians(a)); y = 130 - 90 * math.cos(math.radians(a))
        b += path(f'M70 140 Q{(70+x)/2 - 10} {(140+y)/2} {x:.0f} {y:.0f} Q{(70+x)/2 + 14} {(140+y)/2 + 6} 70 140 Z', leaf, 5)
    if L >= 3:
        b += circ(40, 60, 12, '#FF8FB1', 4); b += circ(104, 52, 12, '#FF8FB1', 4)
    if L >= 4:
        b += circ(72, 30, 14, '#FFD23F', 4)
    b += path('M30 140 H110 L100 210 H40 Z', pot, 6)
    b += rect(24, 130, 92, 24, prim, 10, 6)
    if L == 0:
        b += line('M60 160 L70 180 L62 196', INK, 3)
    if L >= 2:
        b += line('M46 180 H94', '#FFF4DE', 5)
    if L >= 5:
        b += sparkles([(16, 30, 12), (126, 100, 12)])
    return b

def shelf(L):
    wood, rim = pal(L, ('#C98A4B', '#8A5A3C'))
    b = rect(8, 8, 184, 364, wood, 14)
    b += rect(22, 22, 156, 336, rim, 8, 5)
    for y in (130, 240):
        b += rect(16, y, 168, 16, wood, 6, 5)
    books = ['#4DA3FF', '#FF5A5A', '#FFD23F', '#5BD16B', '#FF8FB1', '#B07CFF']
    rows = [(40, 126), (150, 236), (260, 352)]
    nbooks = [1, 3, 5, 6, 7, 7][L]
    k = 0
    for top, bottom in rows:
        x = 30
        for j in range(min(nbooks, 6)):
            if k >= nbooks * 2: break
            w = 20 + (j * 7) % 12
            h = (bottom - top) - (j * 13) % 28
            col = books[(k + j) % 6] if L >= 1 else GREY
            b += rect(x, bottom - h, w, h, col, 4, 4)
            x += w + 4
            k += 1
            if x > 150: break
    if L >= 3:
        b += circ(150, 225 - 12, 14, '#FFC928', 4)
    if L >= 4:
        b += path('M100 8 Q120 -10 140 8', '#5BD16B', 5)
    if L == 0:
        b += line('M60 60 L90 90 M120 280 L150 300', INK, 3)
    if L >= 5:
        b += sparkles([(20, 20, 14), (180, 360, 12)])
    return b

def picture(L):
    frame, rim = pal(L, ('#FFC928', '#E39A00'))
    b = rect(8, 8, 204, 154, frame, 16)
    b += rect(28, 28, 164, 114, '#8FD6F5' if L >= 1 else '#DCD8E0', 6, 5)
    if L >= 1:
        b += path('M28 120 L80 70 L120 110 L150 84 L192 124 V136 H28 Z', '#6CCB4E', 5)
    if L >= 2:
        b += circ(160, 56, 14, '#FFD23F', 4)
    if L >= 3:
        b += path('M100 28 V12 M120 28 V12', rim, 4)
        b += line('M16 16 H204', '#FFE68A', 4)
    if L >= 4:
        b += circ(14, 14, 9, '#FF5A5A', 4); b += circ(206, 14, 9, '#FF5A5A', 4)
        b += circ(14, 156, 9, '#FF5A5A', 4); b += circ(206, 156, 9, '#FF5A5A', 4)
    if L == 0:
        b += line('M40 40 L90 100 L70 130', INK, 3)
    if L >= 5:
        b += sparkles([(200, 30, 14), (20, 140, 12)])
    return b

def clock(L):
    face, rim = pal(L, ('#FFF4DE', '#4DA3FF'), ('#E8E4EE', GREY_RIM))
    b = ''
    if L >= 4:
        b += path('M48 120 L40 150 M72 120 L80 150', INK, 5)
        b += circ(40, 154, 8, '#FFC928', 4); b += circ(80, 154, 8, '#FFC928', 4)
    b += circ(60, 60, 54, rim)
    b += circ(60, 60, 42, face, 5)
    ticks = 4 if L >= 2 else (0 if L == 0 else 2)
    for i in range(ticks):
        a = math.radians(i * 360 / ticks)
        b += line(f'M{60+34*math.sin(a):.0f} {60-34*math.cos(a):.0f} L{60+40*math.sin(a):.0f} {60-40*math.cos(a):.0f}', INK, 4)
    b += line('M60 60 V32 M60 60 L80 70', INK, 5)
    if L >= 3:
        b += circ(60, 60, 6, '#FFC928', 3)
        b += circ(60, 6, 9, '#FFC928', 4)
    if L == 0:
        b += line('M30 40 L48 56', INK, 3)
    b += shine(40, 34, 12, 6)
    if L >= 5:
        b += sparkles([(110, 14, 12), (10, 110, 10)])
    return b

def table(L):
    top, rim = pal(L, ('#C98A4B', '#8A5A3C'))
    b = rect(30, 56, 16, 90, rim, 6, 5) + rect(114, 56, 16, 90, rim, 6, 5)
    if L >= 3:
        b += line('M38 120 H122', rim, 5)
    b += rect(8, 44, 144, 24, top, 10)
    if L == 0:
        b += line('M60 52 L90 60', INK, 3)
    if L >= 2:
        b += path('M56 44 L62 14 H98 L104 44 Z', '#4DA3FF', 5)
        b += path('M80 14 Q70 -4 60 4 M80 14 Q92 -6 102 2', '#5BD16B', 4)
    if L >= 4:
        b += path('M8 58 Q30 80 52 58 Q74 80 96 58 Q118 80 152 58', '#FFF4DE', 4)
    if L >= 5:
        b += sparkles([(14, 20, 12), (146, 24, 12)])
    return b

ELEMENTS = [
    ('sofa', 420, 210, sofa),
    ('rug', 600, 140, rug),
    ('lamp', 120, 360, lamp),
    ('plant', 140, 220, plant),
    ('bookshelf', 200, 380, shelf),
    ('picture', 220, 170, picture),
    ('clock', 120, 165, clock),
    ('table', 160, 150, table),
]
for name, w, h, draw in ELEMENTS:
    for L in range(6):
        # Room for the sparkles and the lamp glow that reach past the edges.
        body = draw(L)
        open(f'{OUT}/{name}_{L}.svg', 'w').write(svg(w, h, body))

# The room itself: a papered wall and a wooden floor.
W, H = 1000, 860
b = rect(6, 6, 988, 848, '#FFE9C7', 44, 8)
for x in range(120, 1000, 180):
    b += line(f'M{x} 40 V560', '#F6D7A8', 26)
b += path('M10 600 L990 600 L990 810 A44 44 0 0 1 946 854 L54 854 A44 44 0 0 1 10 810 Z', '#E8C48A', 8)
b += line('M10 680 H990 M10 770 H990 M240 600 L226 680 M640 680 L626 770 M420 770 L404 854 M820 600 L806 680', '#C9A06A', 6)
b += rect(10, 580, 980, 26, '#C98A4B', 10, 6)
b += rect(6, 6, 988, 848, 'none', 44, 8)
open(f'{OUT}/room_backdrop.svg', 'w').write(svg(W, H, b))

# Room pieces: a puzzle-piece sticker in the element's colour, with a star.
PIECE_COLOURS = {'sofa': ('#FF8FB1', '#D9577F'), 'rug': ('#6CCB4E', '#3E8E1F'),
                 'lamp': ('#FFD23F', '#E39A00'), 'plant': ('#FF6A2B', '#D8341F'),
                 'bookshelf': ('#C98A4B', '#8A5A3C'), 'picture': ('#FFC928', '#E39A00'),
                 'clock': ('#4DA3FF', '#2A6FCC'), 'table': ('#B07CFF', '#7A4FCC')}
PIECE = ('M24 36 H50 A14 14 0 1 1 78 36 H104 V62 A14 14 0 1 1 104 90 V108 A6 6 0 0 1 98 114 '
         'H30 A6 6 0 0 1 24 108 V90 A14 14 0 1 0 24 62 Z')
def star(cx, cy, r):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f'{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'
for name, (face, rim) in PIECE_COLOURS.items():
    b = path(PIECE, rim, 6)
    b += f'<path d="{PIECE}" fill="{face}" transform="translate(6 -4) scale(0.92)"/>\n'
    b += path(star(64, 76, 24), '#FFFFFF', 4)
    b += shine(44, 50, 10, 5)
    open(f'{OUT}/piece_{name}.svg', 'w').write(svg(128, 128, b))
    open(f'{OUT}/piece_{name}.sprite.json', 'w').write('{"pixelsPerUnit": 200}\n')

# The tutorial's pointing hand (fingertip at the top centre).
hand = ('M52 8 A12 12 0 0 1 76 8 V62 A11 11 0 0 1 98 64 A11 11 0 0 1 118 72 V118 '
        'Q118 150 92 156 H58 Q36 150 28 124 L12 88 A11 11 0 0 1 32 78 L52 100 Z')
b = path(hand, '#FFF4DE', 7)
b += line('M76 62 V92 M98 66 V94', '#F3D9A8', 5)
b += ell(64, 20, 6, 9, '#FFFFFF', 0, op='0.8')
open(os.path.join(ROOT, 'sprites', 'ui', 'tutorial_hand.svg'), 'w').write(svg(130, 164, b))
