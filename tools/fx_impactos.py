#!/usr/bin/env python3
"""Writes the demo effects library's bullet-hit pictures (GRL text orders) to stdout: the palette "Polvo",
a ramp from black (nothing added: the pictures are drawn adding light) to the spark's pale yellow, and three hits BalaExpl_1_1..7, BalaExpl_2_1..7 and BalaExpl_3_1..7,
seven pictures each that follow each other in the library: a bright spark at the point struck, then a
puff of dust thrown up that spreads and thins. The three differ in the puff's lean and its grit."""
import math

FRAMES = 7
LADO = 16
# The hot spot: where the bullet meets the ground.
HX, HY = LADO // 2, LADO - 4
# The palette's index: it follows the library's seven palettes (fx_explosiones.py, fx_iconos.py,
# the detonator's light, fx_salpicadura.py).
POLVO = 7
# Per hit: the puff's lean sideways and the seed of its grit.
VARIANTES = ((-0.6, 11), (0.0, 23), (0.7, 37))


def ruido(x, y, k):
    # A fixed hash: the pictures are the same on every build.
    h = (x * 73856093 ^ y * 19349663 ^ k * 83492791) & 0xFFFF
    return (h % 37) - 18


def fotograma(k, inclinacion, semilla):
    t = (k - 1) / (FRAMES - 1)
    filas = []
    # The puff rises from the point struck and grows as it thins.
    radio = 2.0 + 5.0 * math.sqrt(t)
    cx = HX + inclinacion * 5.0 * t
    cy = HY - 1.0 - 5.0 * math.sqrt(t)
    for y in range(LADO):
        fila = []
        for x in range(LADO):
            d = math.hypot(x + 0.5 - cx, (y + 0.5 - cy) * 1.2) / radio
            chispa = math.hypot(x + 0.5 - HX, y + 0.5 - HY)
            if k <= 2 and chispa < 2.5 - k * 0.5:
                # The spark: the ramp's brightest end, solid.
                fila.append('255')
                continue
            grano = ruido(x, y, semilla + k)
            if d > 1.0 or (d > 0.7 and grano > 8):
                fila.append('.')
                continue
            v = int(max(0, min(230, 200 * (1.0 - 0.6 * t) * (1.0 - 0.5 * d * d) + 30 + grano)))
            # The puff's heart solid, its fringe see-through.
            fila.append(('%d' if d < 0.6 else 't%d') % v)
        filas.append(' '.join(fila))
    return filas


print('# The bullet hits (tools/fx_impactos.py)')
print('PALETA Polvo 256 0 0 0 255 225 150')
for n, (inclinacion, semilla) in enumerate(VARIANTES, 1):
    for k in range(1, FRAMES + 1):
        print('IMAGEN BalaExpl_%d_%d %d %d %d %d %d' % (n, k, POLVO, LADO, LADO, HX, HY))
        print('\n'.join(fotograma(k, inclinacion, semilla)))
