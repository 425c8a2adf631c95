#!/usr/bin/env python3
# Paints the village's garage door, the picture its door rolls up and down, as the text source that
# escritor_grl reads:
#   python3 tools/pinta_garaje.py > demo/fuentes/GARAJE.txt
# One picture GARAJE of a corrugated steel door: horizontal slats of two shades with a dark seam between
# them, a darker frame down both edges and a handle near the foot. The hot spot is its bottom left corner.
ANCHO, ALTO = 60, 70
COLORES = [(70, 74, 80), (128, 134, 140), (158, 164, 170), (40, 42, 46)]


def pixel(x, y):
    if x < 2 or x >= ANCHO - 2:
        return 0
    if ALTO - 9 <= y <= ALTO - 7 and ANCHO // 2 - 5 <= x <= ANCHO // 2 + 5:
        return 3
    franja = y % 6
    if franja == 5:
        return 0
    return 2 if franja < 3 else 1


def main():
    print("# Source of DATA/ANIMS/GRL/GARAJE.GRL: the village's garage door (tools/pinta_garaje.py). The hot")
    print("# spot is the picture's bottom left corner.")
    print("VERSION 101")
    print("COLORES Garaje " + "  ".join(" ".join(str(c) for c in col) for col in COLORES))
    print("IMAGEN GARAJE 0 %d %d 0 %d" % (ANCHO, ALTO, ALTO - 1))
    for y in range(ALTO):
        print(" ".join(str(pixel(x, y)) for x in range(ANCHO)))


main()
