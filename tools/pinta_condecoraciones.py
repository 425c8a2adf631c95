#!/usr/bin/env python3
# Paints the demo's decorations window pictures as the text source that escritor_grl reads:
#   python3 tools/pinta_condecoraciones.py > demo/fuentes/CONDEC.txt
# "Fondo" fills the 800 x 600 screen with ten plates, one under each medal place of the window's fixed
# layout (medals drawn at x 47, 161, 275, 389, 503 on rows 74 and 267; the mouse finds a place in the
# 88 x 110 area below its medal); "Condec" is the medal drawn on a won place.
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
]

ANCHO, ALTO = 800, 600
COLUMNAS = [47, 161, 275, 389, 503]
FILAS = [(74, 144), (267, 338)]


def placa(px, x0, y0, x1, y1, relleno=3):
    for y in range(max(y0, 0), min(y1, ALTO)):
        for x in range(max(x0, 0), min(x1, ANCHO)):
            borde = x in (x0, x1 - 1) or y in (y0, y1 - 1)
            luz = y == y0 + 1 or x == x0 + 1
            px[y][x] = 2 if borde else 4 if luz else relleno


def fondo():
    px = [[1 if y % 6 == 0 else 0 for _ in range(ANCHO)] for y in range(ALTO)]
    placa(px, 20, 16, 780, 44, 5)
    for dibujo, area in FILAS:
        for x in COLUMNAS:
            placa(px, x - 4, dibujo - 4, x + 92, area + 114)
    return px


def medalla():
    ancho, alto = 88, 64
    # On the plate's own colour: the medal's box blends into its place.
    px = [["3" for _ in range(ancho)] for _ in range(alto)]
    for y in range(0, 22):
        for x in range(32, 56):
            px[y][x] = "9" if (x - 32) // 6 % 2 == 0 else "10"
    for y in range(18, alto):
        for x in range(ancho):
            d = (x - 43.5) ** 2 + (y - 41) ** 2
            if d <= 21 ** 2:
                px[y][x] = "8" if d > 18 ** 2 else "7" if (x - 43.5) + (y - 41) < -10 else "6"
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
    print("# Source of DATA/ANIMS/GRL/DATA/MENUS/CONDEC.GRL, the decorations window's pictures, painted by")
    print("# tools/pinta_condecoraciones.py: the background with its ten places and the medal.")
    print("COLORES CONDEC " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
    print(f"IMAGEN Fondo 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(fondo())))
    print("IMAGEN Condec 0 88 64 0 0")
    print("\n".join(filas(medalla())))


if __name__ == "__main__":
    sys.exit(main())
