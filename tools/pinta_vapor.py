#!/usr/bin/env python3
# Paints the steam vent's puff, the pictures the animation DATA/ANIMS/VAPOR.AN2 shows, as the text
# source that escritor_grl reads:
#   python3 tools/pinta_vapor.py > demo/fuentes/VAPOR.txt
# Six frames of a column of steam rising from its foot: VAPOR01..03 grow, VAPOR04..06 billow at full
# height. Each frame is a stack of soft discs whose place wobbles with the frame number.
import math

ANCHO, ALTO = 28, 60
COLORES = [(150, 160, 170), (195, 200, 208), (235, 238, 242)]


def cuadro(n):
    altura = ALTO * min(1.0, (n + 1) / 3.0)
    celdas = [["."] * ANCHO for _ in range(ALTO)]
    discos = []
    paso = 6
    for k in range(int(altura // paso) + 1):
        y = ALTO - 1 - k * paso
        r = 3 + k * 0.55
        x = ANCHO / 2 + math.sin(k * 0.9 + n * 1.3) * (1 + k * 0.35)
        discos.append((x, y, r))
    for x0, y0, r in discos:
        for y in range(ALTO):
            for x in range(ANCHO):
                d = math.hypot(x - x0, y - y0)
                if d > r:
                    continue
                tono = 2 if d < r * 0.45 else (1 if d < r * 0.8 else 0)
                actual = celdas[y][x]
                if actual == "." or int(actual) < tono:
                    celdas[y][x] = str(tono)
    return celdas


def main():
    print("# Source of DATA/ANIMS/GRL/VAPOR.GRL: the steam vent's puff (tools/pinta_vapor.py). The hot spot")
    print("# is the column's foot.")
    print("VERSION 101")
    print("COLORES Vapor " + "  ".join(" ".join(str(c) for c in col) for col in COLORES))
    for n in range(6):
        print("IMAGEN VAPOR%02d 0 %d %d %d %d" % (n + 1, ANCHO, ALTO, ANCHO // 2, ALTO - 1))
        for fila in cuadro(n):
            print(" ".join(fila))


main()
