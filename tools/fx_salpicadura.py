#!/usr/bin/env python3
"""Writes the demo effects library's water splash (GRL text orders) to stdout: the palette "Agua", a
ramp from deep blue to foam white, and the 20 pictures JumpSplash01..JumpSplash20 that a unit or a body
falling into water shows: a ring of foam and a crown of drops that rises, spreads and falls back. The
pictures follow each other in the library: the splash steps through them by index."""
import math

FRAMES = 20
ANCHO, ALTO = 40, 40
# The hot spot: where the splash meets the water.
HX, HY = ANCHO // 2, ALTO - 8
# The palette's index: it follows the library's six palettes (tools/fx_explosiones.py, fx_iconos.py).
AGUA = 6


def ruido(x, y, k):
    # A fixed hash: the pictures are the same on every build.
    h = (x * 73856093 ^ y * 19349663 ^ k * 83492791) & 0xFFFF
    return (h % 31) - 15


def fotograma(k):
    t = (k - 1) / (FRAMES - 1)
    # The crown is thrown up at once and slows: most of its height comes in the first pictures.
    s = math.sqrt(t)
    v = [[0.0] * ANCHO for _ in range(ALTO)]

    def punto(x, y, r, brillo):
        for yy in range(int(y - r) - 1, int(y + r) + 2):
            for xx in range(int(x - r) - 1, int(x + r) + 2):
                if 0 <= xx < ANCHO and 0 <= yy < ALTO:
                    d = math.hypot(xx + 0.5 - x, yy + 0.5 - y) / max(r, 0.01)
                    if d <= 1:
                        v[yy][xx] = max(v[yy][xx], brillo * (1 - 0.5 * d * d))

    # The foam ring on the water, spreading and fading.
    radio = 5 + 13 * s
    for i in range(48):
        a = 2 * math.pi * i / 48
        punto(HX + radio * math.cos(a), HY + 0.4 * radio * math.sin(a), 1.6, 1.0 - 0.8 * t)
    # The crown's drops: thrown up and out, falling back.
    for i in range(14):
        a = 2 * math.pi * i / 14 + 0.3
        vx = (5 + 7 * ((i * 37) % 5) / 4) * math.cos(a)
        vy = 0.4 * (5 + 7 * ((i * 37) % 5) / 4) * math.sin(a)
        alto = (20 + 6 * (i % 3)) * (s * (2 - s) - t * t)
        punto(HX + vx * s * 1.6, HY + vy * s - alto, 2.2 - t, 1.0 - 0.6 * t)
    # The column in the middle, early on.
    if t < 0.6:
        for j in range(int(22 * (1 - t / 0.6))):
            punto(HX, HY - j, 3.0 * (1 - t), 0.95)
    filas = []
    for y in range(ALTO):
        fila = []
        for x in range(ANCHO):
            b = v[y][x]
            if b < 0.08:
                fila.append('.')
                continue
            n = int(max(0, min(255, 90 + 165 * b + ruido(x, y, k))))
            fila.append('t%d' % n)
        filas.append(' '.join(fila))
    return filas


print('# The water splash (tools/fx_salpicadura.py)')
print('PALETA Agua 256 20 60 140 235 245 255')
for k in range(1, FRAMES + 1):
    print('IMAGEN JumpSplash%02d %d %d %d %d %d' % (k, AGUA, ANCHO, ALTO, HX, HY))
    print('\n'.join(fotograma(k)))
