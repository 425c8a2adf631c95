#!/usr/bin/env python3
"""Writes the GRL text sources of the sprite emitters' libraries under demo/fuentes/: the chimney and
train smoke puff HUMOTREN (picture "1"), three spinning casings CASQUILLOS ("1".."3") and three exhaust
puffs HUMO_AUTO ("1".."3"). Usage: fx_emisores.py <demo/fuentes folder>"""
import math
import os
import sys


def puff(lado, radio, densidad, k=0):
    c = lado / 2
    filas = []
    for y in range(lado):
        fila = []
        for x in range(lado):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / radio
            if d > 1.0:
                fila.append('.')
                continue
            h = ((x * 73856093) ^ (y * 19349663) ^ (k * 83492791)) & 0xFF
            v = int(max(1, min(255, densidad * (1.0 - d * d) + (h % 21) - 10)))
            fila.append(str(v))
        filas.append(' '.join(fila))
    return filas


def casquillo(k):
    # A small brass bar turning a quarter turn a frame.
    lado = 5
    filas = []
    for y in range(lado):
        fila = []
        for x in range(lado):
            dentro = {0: y == 2, 1: x == y, 2: x == 2}[k] and 0 < x + y < 8
            fila.append('230' if dentro else '.')
        filas.append(' '.join(fila))
    return filas


def escribe(ruta, cabecera, imagenes):
    with open(ruta, 'w') as f:
        f.write(cabecera)
        for orden, filas in imagenes:
            f.write(orden + '\n')
            f.write('\n'.join(filas) + '\n')


def main():
    carpeta = sys.argv[1]
    escribe(os.path.join(carpeta, 'HUMOTREN.txt'),
            '# Source of DATA/FX/HUMOTREN.GRL (tools/fx_emisores.py): the chimney smoke puff.\n'
            'VERSION 101\nPALETA Humo 256 40 40 40 235 235 235\n',
            [('IMAGEN 1 0 16 16 8 8', puff(16, 7.5, 200))])
    escribe(os.path.join(carpeta, 'CASQUILLOS.txt'),
            '# Source of DATA/FX/CASQUILLOS.GRL (tools/fx_emisores.py): a spinning casing.\n'
            'VERSION 101\nPALETA Laton 256 60 40 0 255 220 120\n',
            [('IMAGEN %d 0 5 5 2 2' % (k + 1), casquillo(k)) for k in range(3)])
    escribe(os.path.join(carpeta, 'HUMO_AUTO.txt'),
            '# Source of DATA/FX/HUMO_AUTO.GRL (tools/fx_emisores.py): exhaust puffs growing.\n'
            'VERSION 101\nPALETA Escape 256 20 20 20 160 160 170\n',
            [('IMAGEN %d 0 10 10 5 5' % (k + 1), puff(10, 2.5 + 1.2 * k, 150, k)) for k in range(3)])


if __name__ == '__main__':
    main()
