#!/usr/bin/env python3
# Paints the demo terminal's gauges as the text source that escritor_grl reads:
#   python3 tools/pinta_tribarra.py > demo/fuentes/TRIBARRA.txt
# A soldier's oxygen, effort and cold gauges lie in three columns of one picture size, each picture
# opaque only in its own column, so the terminal can draw them over one another in any order; the
# glass covers all three with their frames and a translucent shine. The plate only gives the size.
ANCHO, ALTO = 34, 48
COLUMNAS = ((3, 11), (13, 21), (23, 31))  # x from, x to (exclusive)
ARRIBA, ABAJO = 3, 45

COLORES = [
    (0, 0, 0), (92, 104, 60), (32, 40, 32), (60, 120, 220), (230, 170, 40), (200, 230, 250),
    (250, 250, 240), (150, 150, 160),
]
TRANSPARENTE = "."


def lienzo(valor):
    return [[valor] * ANCHO for _ in range(ALTO)]


def escribe(nombre, c):
    print(f"IMAGEN {nombre} 0 {ANCHO} {ALTO} 0 0")
    for fila in c:
        print(" ".join(str(v) for v in fila))


def indicador(columna, color, sombra):
    c = lienzo(TRANSPARENTE)
    x0, x1 = COLUMNAS[columna]
    for y in range(ARRIBA, ABAJO):
        for x in range(x0, x1):
            # A darker band every eighth row marks the scale.
            c[y][x] = sombra if (ABAJO - y) % 8 == 0 else color
    return c


def cristal():
    c = lienzo(TRANSPARENTE)
    for x0, x1 in COLUMNAS:
        for y in range(ARRIBA - 1, ABAJO + 1):
            c[y][x0 - 1] = c[y][x1] = 7
        for x in range(x0 - 1, x1 + 1):
            c[ARRIBA - 1][x] = c[ABAJO][x] = 7
        for y in range(ARRIBA + 2, ABAJO - 6):
            c[y][x0 + 1] = "t6"
    return c


def chapa():
    c = lienzo(1)
    for x in range(ANCHO):
        c[0][x] = c[ALTO - 1][x] = 2
    for y in range(ALTO):
        c[y][0] = c[y][ANCHO - 1] = 2
    return c


print("# Source of DATA/INTERFAZ/TRIBARRA.GRL, painted by tools/pinta_tribarra.py: the gauges of a soldier's")
print("# panel (oxygen, effort, cold), their glass and their plate.")
print("COLORES TRIBARRA " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
escribe("CHAPATRIBARRA", chapa())
escribe("BARRAOXIGENO", indicador(0, 3, 2))
escribe("BARRAESFUERZO", indicador(1, 4, 2))
escribe("BARRARESISTENCIA", indicador(2, 5, 2))
escribe("CRISTALTRIBARRA", cristal())
