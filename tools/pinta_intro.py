#!/usr/bin/env python3
# Paints the picture the demo mission's opening cut-scene shows (the unit's emblem over the orders' map) as
# the text source that escritor_grl reads: python3 tools/pinta_intro.py > demo/fuentes/INTRO.txt

COLORES = [(0, 0, 0), (214, 200, 160), (120, 100, 70), (92, 130, 60), (180, 60, 40), (60, 90, 160)]
ANCHO, ALTO = 128, 96


def emblema():
    c = [[1] * ANCHO for _ in range(ALTO)]
    for x in range(ANCHO):
        c[0][x] = c[1][x] = c[ALTO - 1][x] = c[ALTO - 2][x] = 2
    for y in range(ALTO):
        c[y][0] = c[y][1] = c[y][ANCHO - 1] = c[y][ANCHO - 2] = 2
    # A green shield with a red arrow from the bridge (west) to the ledge (east).
    cx, cy = ANCHO // 2, ALTO // 2
    for y in range(12, ALTO - 12):
        semiancho = 40 - max(0, y - 56)
        for x in range(cx - semiancho, cx + semiancho):
            c[y][x] = 3
    for x in range(28, 100):
        for d in (-1, 0, 1):
            c[cy + d][x] = 4
    for i in range(10):
        for d in range(-i, i + 1):
            c[cy + d][100 - i] = 4
    # The river across the shield.
    for y in range(14, ALTO - 14):
        for x in (54, 55, 56):
            if c[y][x] == 3:
                c[y][x] = 5
    return c


print("# Source of DATA/BRIEFING/INTRO.GRL, painted by tools/pinta_intro.py: the emblem the demo mission's")
print("# opening cut-scene shows.")
print("COLORES INTRO " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
pic = emblema()
print(f"IMAGEN EMBLEMA 0 {ANCHO} {ALTO} 0 0")
for fila in pic:
    print(" ".join(str(v) for v in fila))
