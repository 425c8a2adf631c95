#!/usr/bin/env python3
# Paints the foam of the waves breaking on the village harbour's shore, the pictures of
# DATA/ANIMS/GRL/OLA.GRL, as the text source that escritor_grl reads:
#   python3 tools/pinta_ola.py > demo/fuentes/OLA.txt
# Eight pictures of 64 x 32: the foam runs along the picture's width (the shore) and rolls in from its top
# (the sea) to its bottom (the land): a bright crest with a wash of foam behind it, its edge rippling
# along the shore. Black adds nothing to the water under it.
import math

ANCHO, ALTO, CUADROS = 64, 32, 8


def cuadro(n):
    filas = []
    for y in range(ALTO):
        fila = []
        for x in range(ANCHO):
            cresta = 6 + 3 * n + 1.6 * math.sin(x * 0.35 + n * 1.7) + 0.8 * math.sin(x * 0.9 + n)
            d = y - cresta
            if -2.0 <= d <= 1.5:
                c = 3
            elif -7.0 <= d < -2.0:
                c = 2
            elif -12.0 <= d < -7.0 and (x + y + n) % 3 != 0:
                c = 1
            elif 1.5 < d <= 3.0 and (x * 7 + n) % 4 == 0:
                c = 2
            else:
                c = 0
            fila.append(c)
        filas.append(fila)
    return filas


def runs(fila):
    out, i = [], 0
    while i < len(fila):
        j = i
        while j < len(fila) and fila[j] == fila[i]:
            j += 1
        n = j - i
        out.append(str(fila[i]) if n == 1 else "%dx%d" % (n, fila[i]))
        i = j
    return " ".join(out)


def main():
    print("# Source of DATA/ANIMS/GRL/OLA.GRL: a wave breaking on the harbour's shore, 8 pictures of 64 x 32")
    print("# (tools/pinta_ola.py); the foam line runs along the picture's width and rolls in from its top (the")
    print("# sea) to its bottom (the land), a bright crest with a wash behind it. Black adds nothing to the")
    print("# water under it.")
    print("VERSION 101")
    print("COLORES P 0 0 0 120 150 180 200 215 230 250 252 255")
    for n in range(CUADROS):
        print("IMAGEN F%d 0 %d %d" % (n, ANCHO, ALTO))
        for fila in cuadro(n):
            print(runs(fila))


main()
