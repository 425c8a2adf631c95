#!/usr/bin/env python3
# Paints the demo's score page pictures as the text source that escritor_grl reads:
#   python3 tools/pinta_puntuacion.py > demo/fuentes/SCORE.txt
# The places follow the score window's fixed layout: the time, count and note texts at x 465 on rows
# 128, 288 and 368, the eight grades and the score as medals from x 209 on rows 66, 101, 283, 137, 192,
# 248, 321, 358 and 395 (a medal every 40 pixels, five at most), the continue button centred at
# (320, 447). Each row gets a plate under it; the background fills the whole 800 x 600 screen.
import sys

COLORES = [
    (10, 14, 22),     # 0 backdrop
    (18, 24, 36),     # 1 backdrop line
    (60, 70, 92),     # 2 plate edge
    (34, 42, 60),     # 3 plate
    (120, 132, 160),  # 4 light edge
    (46, 58, 84),     # 5 header strip
    (200, 160, 60),   # 6 gold
    (250, 220, 120),  # 7 gold light
    (130, 90, 30),    # 8 gold dark
    (150, 30, 40),    # 9 ribbon red
    (30, 50, 140),    # 10 ribbon blue
    (90, 100, 120),   # 11 plate for the button
]

ANCHO, ALTO = 800, 600
FILAS_NOTAS = [66, 101, 283, 137, 192, 248, 321, 358, 395]
FILAS_TEXTOS = [128, 288, 368]


def lienzo():
    # Faint scan lines over the backdrop.
    return [[1 if y % 6 == 0 else 0 for x in range(ANCHO)] for y in range(ALTO)]


def placa(px, x0, y0, x1, y1, relleno=3):
    for y in range(max(y0, 0), min(y1, ALTO)):
        for x in range(max(x0, 0), min(x1, ANCHO)):
            borde = x in (x0, x1 - 1) or y in (y0, y1 - 1)
            luz = y == y0 + 1 or x == x0 + 1
            px[y][x] = 2 if borde else 4 if luz else relleno


def fondo_puntos():
    px = lienzo()
    placa(px, 20, 16, 780, 44, 5)  # header strip
    for f in FILAS_NOTAS:
        placa(px, 196, f - 17, 420, f + 17)
    for f in FILAS_TEXTOS:
        placa(px, 452, f - 24, 620, f + 10)
    placa(px, 320 - 113, 447 - 18, 320 + 113, 447 + 18, 11)
    return px


def fondo_condecoracion():
    px = lienzo()
    placa(px, 20, 16, 780, 44, 5)
    placa(px, 250, 150, 550, 420)
    # A large medal on its ribbon in the middle of the plate.
    for y in range(170, 260):
        for x in range(370, 430):
            px[y][x] = 9 if (x - 370) // 12 % 2 == 0 else 10
    for y in range(260, 360):
        for x in range(350, 450):
            d = (x - 400) ** 2 + (y - 310) ** 2
            if d <= 48 * 48:
                px[y][x] = 8 if d > 42 * 42 else 7 if (x - 400) + (y - 310) < -20 else 6
    placa(px, 320 - 113, 447 - 18, 320 + 113, 447 + 18, 11)
    return px


def medalla():
    lado = 30
    px = [["." for _ in range(lado)] for _ in range(lado)]
    for y in range(0, 10):
        for x in range(9, 21):
            px[y][x] = "9" if (x - 9) // 4 % 2 == 0 else "10"
    for y in range(8, lado):
        for x in range(lado):
            d = (x - 14.5) ** 2 + (y - 19) ** 2
            if d <= 10.5 ** 2:
                px[y][x] = "8" if d > 9 ** 2 else "7" if (x - 14.5) + (y - 19) < -5 else "6"
    return px


def filas(px):
    out = []
    for fila in px:
        tokens, i = [], 0
        while i < len(fila):
            j = i
            while j < len(fila) and fila[j] == fila[i]:
                j += 1
            n = j - i
            tokens.append(f"{n}x{fila[i]}" if n > 1 else f"{fila[i]}")
            i = j
        out.append(" ".join(tokens))
    return out


def main():
    print("# Source of DATA/ANIMS/GRL/DATA/MENUS/SCORE.GRL, the score window's pictures, painted by")
    print("# tools/pinta_puntuacion.py: the score page's background, the decoration page's and the medal.")
    print("COLORES PUNTOS " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
    print(f"IMAGEN BackGroundPuntos 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(fondo_puntos())))
    print(f"IMAGEN BackGroundCondecoracion 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(fondo_condecoracion())))
    print("IMAGEN MEDALLA 0 30 30 0 0")
    print("\n".join(filas(medalla())))


if __name__ == "__main__":
    sys.exit(main())
