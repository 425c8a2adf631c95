#!/usr/bin/env python3
"""Writes the demo effects library's explosion and smoke pictures (GRL text orders) to stdout: the
fireball frames ExplosionTocha01.. on the "Fuego" ramp and the soft smoke puff on the grey ramp."""
import math

FRAMES = 12
LADO = 48


def ruido(x, y, k):
    # A fixed hash: the pictures are the same on every build.
    h = (x * 73856093 ^ y * 19349663 ^ k * 83492791) & 0xFFFF
    return (h % 41) - 20


def bola(k):
    t = k / (FRAMES + 1)
    radio = 6 + 17 * math.sin(math.pi * min(1.0, t * 1.6) / 2)
    brillo = 1.0 - 0.65 * t
    c = LADO / 2
    filas = []
    for y in range(LADO):
        fila = []
        for x in range(LADO):
            d = math.hypot(x + 0.5 - c, (y + 0.5 - c) * 1.15) / radio
            if d > 1.0:
                fila.append('.')
                continue
            v = int(max(0, min(255, 255 * brillo * (1.0 - 0.7 * d * d) + ruido(x, y, k))))
            fila.append(('t%d' % v) if d > 0.75 or t > 0.7 else str(v))
        filas.append(' '.join(fila))
    return filas


def humo():
    lado = 24
    c = lado / 2
    filas = []
    for y in range(lado):
        fila = []
        for x in range(lado):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / (lado / 2)
            if d > 1.0:
                fila.append('.')
            else:
                fila.append('t%d' % int(90 + 80 * (1 - d) + ruido(x, y, 99) // 2))
        filas.append(' '.join(fila))
    return filas


print('# Explosions (tools/fx_explosiones.py)')
print('PALETA Fuego 256 60 0 0 255 250 200')
for k in range(1, FRAMES + 1):
    print('IMAGEN ExplosionTocha%02d 4 %d %d %d %d' % (k, LADO, LADO, LADO // 2, LADO - 8))
    print('\n'.join(bola(k)))
print('IMAGEN Smoke 2 24 24 12 12')
print('\n'.join(humo()))
