#!/usr/bin/env python3
# Paints the shadow a bombardment's aircraft cast as they sweep over a scenario, the picture the animation
# DATA/ANIMS/SOMBRAAVIONES.AN2 shows, as the text source that escritor_grl reads:
#   python3 tools/pinta_sombra_aviones.py > demo/fuentes/SOMBRAAVIONES.txt
# Three aircraft in a V flying diagonally down to the left, the way the passes cross a scenario; two
# frames whose propeller discs differ. The shadow is translucent so the ground shows through it.
import math

LADO = 180


def avion(celdas, cx, cy, escala, helice):
    # The aircraft drawn along its own axis (nose towards +u), then turned by 135 degrees.
    ang = math.radians(135.0)
    c, s = math.cos(ang), math.sin(ang)
    for y in range(LADO):
        for x in range(LADO):
            dx, dy = (x - cx) / escala, (y - cy) / escala
            u = dx * c + dy * s
            v = -dx * s + dy * c
            fuselaje = -14 <= u <= 14 and abs(v) <= 2.2 - max(0.0, u - 10) * 0.4
            ala = -2 <= u <= 4 - abs(v) * 0.12 and abs(v) <= 17
            cola = -14 <= u <= -10 and abs(v) <= 6
            disco = helice and abs(u - 15) <= 0.8 and abs(v) <= 4
            if fuselaje or ala or cola or disco:
                celdas[y][x] = "t0"


def cuadro(helice):
    celdas = [["."] * LADO for _ in range(LADO)]
    centro = LADO / 2
    r = math.sqrt(0.5)
    avion(celdas, centro - 12, centro + 12, 2.2, helice)
    for lado in (-1, 1):
        # The wingmen fly behind the leader (up and to the right), one to each side of his track.
        atras, aparte = 48, 42
        bx = centro - 8 + atras * r + aparte * lado * r
        by = centro + 8 - atras * r + aparte * lado * r
        avion(celdas, bx, by, 1.8, not helice)
    return celdas


def main():
    print("# Source of DATA/ANIMS/GRL/SOMBRAAVIONES.GRL: the shadow of a bombardment's aircraft, three in a V")
    print("# (tools/pinta_sombra_aviones.py). The hot spot is the picture's centre.")
    print("VERSION 101")
    print("COLORES SombraAviones 20 22 26")
    for n in range(2):
        print("IMAGEN SOMBRAAVIONES%02d 0 %d %d %d %d" % (n + 1, LADO, LADO, LADO // 2, LADO // 2))
        for fila in cuadro(n == 0):
            print(" ".join(fila))


main()
