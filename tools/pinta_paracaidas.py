#!/usr/bin/env python3
# Paints the parachute's pictures, the ones the animations DATA/ANIMS/PARACAIDAS.AN2, SOMBRAS.AN2 and
# PARACSUELO.AN2 show, as the text source that escritor_grl reads:
#   python3 tools/pinta_paracaidas.py > demo/fuentes/PARACAIDAS.txt
# PARAC01..02: the open canopy with its lines, swaying; PARAC03..08: the canopy crumpling down to a heap;
# SOMBRA01: the round shadow under a falling unit; PARACSUELO01: the cloth lying flat on the ground.
import math

COLORES = [(70, 90, 60), (120, 140, 95), (180, 190, 150), (30, 30, 30)]


def lienzo(ancho, alto):
    return [["."] * ancho for _ in range(alto)]


def pon(celdas, x, y, tono):
    if 0 <= y < len(celdas) and 0 <= x < len(celdas[0]):
        celdas[y][x] = str(tono)


def linea(celdas, x0, y0, x1, y1, tono):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        pon(celdas, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), tono)


def vela(ancho, alto, altura, vaiven, lineas):
    """A dome `altura` tall on top of the picture, its lines down to the hot spot at the bottom."""
    c = lienzo(ancho, alto)
    cx = ancho / 2 + vaiven
    radio = ancho / 2 - 1
    for y in range(int(altura)):
        t = y / max(altura, 1)
        medio = radio * math.sqrt(max(0.0, 1 - (1 - t) ** 2))
        for x in range(ancho):
            d = abs(x - cx)
            if d <= medio:
                tono = 2 if d < medio * 0.35 else (1 if d < medio * 0.75 else 0)
                pon(c, x, y, tono)
    if lineas:
        for k in (-1.0, -0.5, 0.5, 1.0):
            linea(c, round(cx + k * radio), int(altura) - 1, ancho // 2, alto - 1, 3)
    return c


def sombra(ancho, alto):
    c = lienzo(ancho, alto)
    for y in range(alto):
        for x in range(ancho):
            d = math.hypot((x - ancho / 2 + 0.5) / (ancho / 2), (y - alto / 2 + 0.5) / (alto / 2))
            if d <= 1.0:
                pon(c, x, y, 3)
    return c


def suelo(ancho, alto):
    c = lienzo(ancho, alto)
    for y in range(alto):
        for x in range(ancho):
            borde = 2 + 2 * math.sin(x * 0.7) + 1.5 * math.cos(y * 1.3)
            if borde <= x < ancho - borde and 1 <= y < alto - 1:
                pon(c, x, y, 1 if (x + 2 * y) % 7 else 0)
    return c


def imprime(nombre, celdas, hx, hy):
    print("IMAGEN %s 0 %d %d %d %d" % (nombre, len(celdas[0]), len(celdas), hx, hy))
    for fila in celdas:
        print(" ".join(fila))


def main():
    print("# Source of DATA/ANIMS/GRL/PARACAIDAS.GRL: the parachute's canopy falling and crumpling, its")
    print("# shadow and the cloth left lying (tools/pinta_paracaidas.py). A canopy's hot spot is where its")
    print("# lines meet, above the unit's head.")
    print("VERSION 101")
    print("COLORES Paracaidas " + "  ".join(" ".join(str(v) for v in col) for col in COLORES))
    ancho, alto = 40, 44
    for n, vaiven in enumerate((-1, 1)):
        imprime("PARAC%02d" % (n + 1), vela(ancho, alto, 18, vaiven, True), ancho // 2, alto - 1)
    for n in range(6):
        altura = 18 * (1 - (n + 1) / 7.0) + 3
        c = vela(ancho, alto, altura, 0, False)
        # The crumpling canopy sinks: its dome slides down toward the unit.
        baja = int((alto - altura) * (n + 1) / 7.0)
        c = lienzo(ancho, baja) + c[: alto - baja]
        imprime("PARAC%02d" % (n + 3), c, ancho // 2, alto - 1)
    imprime("SOMBRA01", sombra(24, 12), 12, 6)
    imprime("PARACSUELO01", suelo(36, 14), 18, 7)


main()
