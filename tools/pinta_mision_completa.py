#!/usr/bin/env python3
# Paints the demo's success window background as the text source that escritor_grl reads:
#   python3 tools/pinta_mision_completa.py > demo/fuentes/INTENDENCIA_PLUS.txt
# The success window draws the mission's end text centred on x 320 at y 260: a plate lies under it, an
# emblem of laurels and a star above it, on a backdrop that darkens towards the bottom of the screen.
import math
import sys

COLORES = [
    (8, 12, 20),      # 0 backdrop, darkest
    (14, 20, 32),     # 1 backdrop
    (20, 28, 44),     # 2 backdrop
    (26, 36, 56),     # 3 backdrop, lightest
    (60, 70, 92),     # 4 plate edge
    (34, 42, 60),     # 5 plate
    (120, 132, 160),  # 6 plate light edge
    (200, 160, 60),   # 7 gold
    (250, 220, 120),  # 8 gold light
    (130, 90, 30),    # 9 gold dark
    (40, 110, 50),    # 10 laurel
    (70, 150, 70),    # 11 laurel light
]

ANCHO, ALTO = 800, 600
CX, TEXTO_Y = 320, 260


def fondo():
    # Four bands, darker lower down, with faint scan lines.
    px = []
    for y in range(ALTO):
        banda = 3 - min(3, y * 4 // ALTO)
        px.append([max(0, banda - 1) if y % 6 == 0 else banda for _ in range(ANCHO)])
    return px


def placa(px, x0, y0, x1, y1):
    for y in range(y0, y1):
        for x in range(x0, x1):
            borde = x in (x0, x1 - 1) or y in (y0, y1 - 1)
            luz = y == y0 + 1 or x == x0 + 1
            px[y][x] = 4 if borde else 6 if luz else 5


def estrella(px, cx, cy, r):
    # A five-pointed star: a point is inside when its radius is under the star's edge at its angle.
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            if d > r:
                continue
            a = (math.atan2(dy, dx) + math.pi / 2) % (2 * math.pi / 5)
            borde = r * (0.45 + 0.55 * abs(a - math.pi / 5) / (math.pi / 5))
            if d <= borde:
                px[y][x] = 8 if dx + dy < -r // 4 else 9 if d > borde - 2 else 7


def laureles(px, cx, cy, r):
    # Two arcs of leaves round the star, open at the top.
    for lado in (-1, 1):
        for k in range(9):
            ang = math.radians(200 + k * 17) if lado < 0 else math.radians(340 - k * 17)
            lx, ly = cx + int(r * math.cos(ang)), cy - int(r * math.sin(ang))
            for y in range(ly - 6, ly + 7):
                for x in range(lx - 4, lx + 5):
                    if ((x - lx) / 4.5) ** 2 + ((y - ly) / 6.5) ** 2 <= 1:
                        px[y][x] = 11 if x < lx else 10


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
    px = fondo()
    laureles(px, CX, 150, 62)
    estrella(px, CX, 150, 40)
    placa(px, CX - 200, TEXTO_Y - 28, CX + 200, TEXTO_Y + 22)
    print("# Source of DATA/ANIMS/GRL/DATA/INTENDENCIA/INTENDENCIA_PLUS.GRL, the success window's background,")
    print("# painted by tools/pinta_mision_completa.py.")
    print("COLORES MISION " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
    print(f"IMAGEN MISION_COMPLETA 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(px)))


if __name__ == "__main__":
    sys.exit(main())
