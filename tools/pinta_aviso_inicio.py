#!/usr/bin/env python3
# Paints the demo's start notice, the picture shown full screen before the logo clips, as the text
# source that escritor_grl reads:
#   python3 tools/pinta_aviso_inicio.py > demo/fuentes/MSGINICIAL.txt
# Two lines of block capitals on a framed plate, drawn from a 5 x 7 cell font scaled up.
import sys

from pinta_mision_completa import filas

COLORES = [
    (6, 8, 12),       # 0 backdrop
    (34, 42, 60),     # 1 plate
    (120, 132, 160),  # 2 plate edge
    (235, 230, 215),  # 3 letters
    (200, 160, 60),   # 4 rule
]

ANCHO, ALTO = 800, 600
ESCALA = 4
LINEAS = [("VERSION DE", 220), ("DEMOSTRACION", 300)]
NOTA = ("PULSE UNA TECLA", 420, 2)

# Each letter: seven rows of five cells, "#" lit.
LETRAS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    " ": ["....."] * 7,
}


def texto(px, linea, y0, escala):
    paso = 6 * escala
    x0 = (ANCHO - len(linea) * paso + escala) // 2
    for n, c in enumerate(linea):
        for fy, fila in enumerate(LETRAS[c]):
            for fx, celda in enumerate(fila):
                if celda != "#":
                    continue
                for y in range(y0 + fy * escala, y0 + (fy + 1) * escala):
                    for x in range(x0 + n * paso + fx * escala, x0 + n * paso + (fx + 1) * escala):
                        px[y][x] = 3


def main():
    px = [[0] * ANCHO for _ in range(ALTO)]
    x0, y0, x1, y1 = 120, 170, ANCHO - 120, 480
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = 2 if x in (x0, x1 - 1) or y in (y0, y1 - 1) else 1
    for linea, y in LINEAS:
        texto(px, linea, y, ESCALA)
    for x in range(x0 + 60, x1 - 60):
        px[380][x] = px[381][x] = 4
    texto(px, NOTA[0], NOTA[1], NOTA[2])
    print("# Source of DATA/INTERFAZ/MSGINICIALCHINO.GRL, the start notice shown before the logo clips,")
    print("# painted by tools/pinta_aviso_inicio.py.")
    print("COLORES AVISO " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
    print(f"IMAGEN MsgInicialChino 0 {ANCHO} {ALTO} 0 0")
    print("\n".join(filas(px)))


if __name__ == "__main__":
    sys.exit(main())
