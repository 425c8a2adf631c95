#!/usr/bin/env python3
"""Writes the demo effects library's muzzle flash and status icons (GRL text orders) to stdout: the
radial flash RadRays95 on the "Flare16" ramp and the animated icons shown over units (selection ring,
exclamation, question, surprise, sleep, daze, boss) on the "Fuego" palette."""
import math

FLARE, FUEGO = 1, 4


def imagen(nombre, paleta, lado, pixel, hot=None):
    hx, hy = hot if hot else (lado // 2, lado // 2)
    print('IMAGEN %s %d %d %d %d %d' % (nombre, paleta, lado, lado, hx, hy))
    for y in range(lado):
        print(' '.join(pixel(x, y) for x in range(lado)))


def rayos(x, y):
    c = 15.5
    d = math.hypot(x - c, y - c) / 16
    if d > 1:
        return '.'
    a = math.atan2(y - c, x - c)
    v = (1 - d) * (0.35 + 0.65 * abs(math.cos(4 * a)) ** 6)
    return 't%d' % int(255 * v) if v > 0.04 else '.'


# Glyphs of 7 x 7: '#' lit.
GLIFOS = {
    '!': ['...#...', '...#...', '...#...', '...#...', '.......', '...#...', '.......'],
    '?': ['..###..', '.#...#.', '.....#.', '...##..', '...#...', '.......', '...#...'],
    'z': ['.......', '#####..', '...#...', '..#....', '.#.....', '#####..', '.......'],
    '*': ['...#...', '.#.#.#.', '..###..', '#######', '..###..', '.#.#.#.', '...#...'],
    'W': ['#.....#', '#..#..#', '#.###.#', '#######', '#######', '.......', '.......'],
}


def glifo(g, dx=0, dy=0, valor=230):
    filas = GLIFOS[g]

    def pixel(x, y):
        gx, gy = x - 2 - dx, y - 2 - dy
        if 0 <= gx < 7 and 0 <= gy < 7 and filas[gy][gx] == '#':
            return str(valor)
        return '.'
    return pixel


def anillo(k):
    def pixel(x, y):
        d = math.hypot(x - 5.5, y - 5.5)
        if not 4 <= d <= 5.6:
            return '.'
        a = (math.atan2(y - 5.5, x - 5.5) / (2 * math.pi) * 10 + k) % 10
        return '240' if a < 5 else 't120'
    return pixel


def union(*pixeles):
    def pixel(x, y):
        for p in pixeles:
            v = p(x, y)
            if v != '.':
                return v
        return '.'
    return pixel


print('# Muzzle flash and status icons (tools/fx_iconos.py)')
imagen('RadRays95', FLARE, 32, rayos)
for k in range(10):
    imagen('Seleccion%02d' % k, FUEGO, 12, anillo(k))
imagen('Admira', FUEGO, 12, glifo('!', 0, 0))
imagen('Expinterrog', FUEGO, 12, glifo('?', 0, 0))
imagen('Sorpresa', FUEGO, 12, union(glifo('!', -2, 0), glifo('?', 2, 0)))
for k in range(16):
    imagen('Durmiendo%02d' % k, FUEGO, 12, glifo('z', (k // 4) % 2, 2 - (k % 8) // 2, 200))
for k in range(9):
    imagen('atolondrao%02d' % k, FUEGO, 12, glifo('*', round(1.5 * math.cos(k * 0.7)), round(1.5 * math.sin(k * 0.7))))
for k in range(9):
    imagen('Boss%02d' % k, FUEGO, 12, glifo('W', 0, 0, 180 + 8 * k))
