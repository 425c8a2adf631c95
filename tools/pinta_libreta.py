#!/usr/bin/env python3
# Paints the demo mission's notebook (its paper and the square map of the exterior scenario) as the text
# source that escritor_grl reads: python3 tools/pinta_libreta.py > demo/fuentes/LIBRETA.txt
# The map's scale matches the mission's notebook settings: 0.2 pixels a world unit, the world's origin at
# the map's pixel (0, 130), north up.

COLORES = [
    (0, 0, 0), (214, 200, 160), (120, 100, 70), (92, 130, 60), (60, 90, 160), (150, 150, 150),
    (180, 60, 40), (70, 60, 50),
]
LADO = 160


def lienzo(w, h, fondo):
    return [[fondo] * w for _ in range(h)]


def rect(c, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(c), y1)):
        for x in range(max(0, x0), min(len(c[0]), x1)):
            c[y][x] = color


def pixel(x, y):
    return int(0.2 * x), 130 - int(0.2 * y)


def mapa():
    c = lienzo(LADO, LADO, 3)
    # The river, the road along it, the house and the cliff to the east.
    x0, y0 = pixel(500, 150)
    x1, y1 = pixel(700, 100)
    rect(c, x0, y0, x1, y1, 4)
    x0, y0 = pixel(0, 120)
    x1, y1 = pixel(500, 90)
    rect(c, x0, y0, x1, y1, 5)
    x0, y0 = pixel(550, 260)
    x1, y1 = pixel(650, 220)
    rect(c, x0, y0, x1, y1, 6)
    x0, _ = pixel(700, 0)
    rect(c, x0, 0, LADO, LADO, 7)
    for i in range(0, LADO, 20):
        for j in range(LADO):
            if c[j][i] == 3:
                c[j][i] = 2
    return c


def libreta():
    c = lienzo(176, 200, 1)
    for x in range(176):
        c[0][x] = c[199][x] = 2
    for y in range(200):
        c[y][0] = c[y][175] = 2
    for y in range(186, 196, 4):
        rect(c, 8, y, 168, y + 1, 2)
    return c


def escribe(nombre, c):
    print(f"IMAGEN {nombre} 0 {len(c[0])} {len(c)} 0 0")
    for fila in c:
        print(" ".join(str(v) for v in fila))


print("# Source of DATA/MISIONES/DEMO/LIBRETA.GRL, painted by tools/pinta_libreta.py: the demo mission's")
print("# notebook and its map of the exterior scenario.")
print("COLORES LIBRETA " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
escribe("LIBRETA", libreta())
escribe("LIBRETAMapa", mapa())
