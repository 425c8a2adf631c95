#!/usr/bin/env python3
# Paints the world cursor's pictures, the ones the animation DATA/ANIMS/CURSORMUNDO.AN2 shows, as the text
# source that escritor_grl reads:
#   python3 tools/pinta_cursor_mundo.py > demo/fuentes/CURSORMUNDO.txt
# MUNDO01..04: the ordinary sign, a ring on the ground under an arrow that bobs down to it;
# CABLE01..04: the sign on a cable, the same in the cable's colours with a hook for the arrow.
# The hot spot is the ring's centre, the picked point.
import math

COLORES = [(250, 220, 60), (160, 120, 20), (40, 30, 10), (90, 220, 250), (20, 90, 140)]


def lienzo(ancho, alto):
    return [["."] * ancho for _ in range(alto)]


def pon(celdas, x, y, tono):
    if 0 <= y < len(celdas) and 0 <= x < len(celdas[0]):
        celdas[y][x] = str(tono)


def signo(bajada, claro, oscuro, gancho):
    ancho, alto = 21, 30
    c = lienzo(ancho, alto)
    cx, cy = ancho // 2, alto - 5
    # The ring, flattened as the ground is seen from above at a slant.
    for y in range(alto):
        for x in range(ancho):
            d = math.hypot((x - cx) / 9.5, (y - cy) / 4.0)
            if 0.72 <= d <= 1.0:
                pon(c, x, y, claro if d < 0.88 else oscuro)
    # The arrow: a shaft and a head whose tip comes down toward the ring's centre.
    punta = cy - 3 + bajada - 3
    for y in range(punta - 7, punta + 1):
        medio = max(0, (y - (punta - 7)) * 5 // 8)
        medio = 5 - medio
        for x in range(cx - medio, cx + medio + 1):
            pon(c, x, y, claro if abs(x - cx) < medio else oscuro)
    for y in range(punta - 16, punta - 7):
        for x in range(cx - 1, cx + 2):
            pon(c, x, y, claro if x == cx else oscuro)
    if gancho:
        for x in range(cx, cx + 5):
            pon(c, x, punta - 16, oscuro)
        for y in range(punta - 16, punta - 12):
            pon(c, cx + 4, y, oscuro)
    return c, cx, cy


def imprime(nombre, celdas, hx, hy):
    print("IMAGEN %s 0 %d %d %d %d" % (nombre, len(celdas[0]), len(celdas), hx, hy))
    for fila in celdas:
        print(" ".join(fila))


def main():
    print("# Source of DATA/ANIMS/GRL/CURSORMUNDO.GRL: the world cursor's two signs, four frames each")
    print("# (tools/pinta_cursor_mundo.py). The hot spot is the picked point, at the ring's centre.")
    print("VERSION 101")
    print("COLORES CursorMundo " + "  ".join(" ".join(str(v) for v in col) for col in COLORES))
    for n, bajada in enumerate((0, 1, 2, 1)):
        c, hx, hy = signo(bajada, 0, 2, False)
        imprime("MUNDO%02d" % (n + 1), c, hx, hy)
    for n, bajada in enumerate((0, 1, 2, 1)):
        c, hx, hy = signo(bajada, 3, 4, True)
        imprime("CABLE%02d" % (n + 1), c, hx, hy)


main()
