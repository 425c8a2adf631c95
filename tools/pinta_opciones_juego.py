#!/usr/bin/env python3
# Paints the game options window's pictures as the text source that escritor_grl reads:
#   python3 tools/pinta_opciones_juego.py > demo/fuentes/GAMEOPTIONS.txt
# "gameoptions" is the main menu's background behind the window (the test button at (193, 151), the
# loading and tooltip sliders under it), "gameoptionsingame" the in-game menus' (the tooltip slider
# alone), and "check" the performance test's button: a ticked box.
import sys

from pinta_mision_completa import filas

COLORES = [
    (10, 14, 22),     # 0 backdrop, darkest
    (18, 24, 36),     # 1 backdrop
    (26, 34, 50),     # 2 backdrop
    (60, 70, 92),     # 3 panel edge
    (30, 38, 56),     # 4 panel
    (120, 132, 160),  # 5 panel light edge
    (200, 160, 60),   # 6 gold (the tick)
    (250, 220, 120),  # 7 gold light
    (230, 230, 236),  # 8 box face
    (90, 96, 110),    # 9 box shadow
]

ANCHO, ALTO = 800, 600


def fondo():
    # Three bands, darker lower down, with faint scan lines.
    px = []
    for y in range(ALTO):
        banda = 2 - min(2, y * 3 // ALTO)
        px.append([max(0, banda - 1) if y % 5 == 0 else banda for _ in range(ANCHO)])
    return px


def panel(px, x0, y0, x1, y1):
    for y in range(y0, y1):
        for x in range(x0, x1):
            borde = x in (x0, x1 - 1) or y in (y0, y1 - 1)
            luz = y == y0 + 1 or x == x0 + 1
            px[y][x] = 3 if borde else 5 if luz else 4


def check(lado=32):
    # A box with a shadowed edge and a gold tick across it.
    px = [[8] * lado for _ in range(lado)]
    for i in range(lado):
        for b in (0, lado - 1):
            px[b][i] = px[i][b] = 9
    for x in range(5, lado - 4):
        # The tick: down to its foot a third of the way, then up to the far corner.
        pie = lado // 3 + 2
        y = lado // 2 + (x - 5) if x < pie else lado // 2 + (pie - 5) - (x - pie) * (lado // 2) // (lado - 4 - pie)
        for g in range(-2, 3):
            if 1 <= y + g < lado - 1:
                px[y + g][x] = 7 if g < 0 else 6
    return px


def main():
    menu = fondo()
    # Behind the test button, the loading slider and the tooltip slider of the main menu's window.
    panel(menu, 170, 130, 630, 205)
    panel(menu, 230, 235, 630, 335)
    panel(menu, 230, 355, 630, 455)
    juego = fondo()
    # Behind the in-game window's title, its detail slider and its tooltip slider.
    panel(juego, 250, 150, 550, 410)
    print("# Source of DATA/ANIMS/GRL/DATA/MENUS/gameoptions.GRL, the game options window's backgrounds and")
    print("# its test button, painted by tools/pinta_opciones_juego.py.")
    print("COLORES OPCIONES " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
    print(f"IMAGEN gameoptions 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(menu)))
    print(f"IMAGEN gameoptionsingame 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(juego)))
    c = check()
    print(f"IMAGEN check 0 {len(c[0])} {len(c)} 0 0")
    print("\n".join(filas(c)))


if __name__ == "__main__":
    sys.exit(main())
