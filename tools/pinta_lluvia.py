#!/usr/bin/env python3
# Paints the rain layers the weather draws over a world view, as the text sources escritor_grl reads:
#   python3 tools/pinta_lluvia.py normal > demo/fuentes/ATMLluviaHard.txt
#   python3 tools/pinta_lluvia.py fuerte > demo/fuentes/ATMLluviaTAHard.txt
# The layer is added to the view (black adds nothing), so a picture is black but for thin streaks, dim
# enough that the world shows through them. The weather strength sets the rain: strength 1 (rain) gives
# sparse, faint streaks, strength 2 (heavy rain) twice as many, a little longer and brighter. Each
# streak falls slightly slanted; from one picture to the next every streak moves down its own step, so
# that the shown pictures loop. The library holds one picture more than the loop, a copy of the first:
# the weather never shows a library's last picture.
import sys

LADO = 256
CUADROS = 8  # pictures in the loop; the library holds one more
# Streaks per picture, their length in texels and their brightest colour index, per strength.
LLUVIAS = {
    "normal": {"fuerza": 1, "gotas": 70, "largo": (10, 16), "tono": 2},
    "fuerte": {"fuerza": 2, "gotas": 140, "largo": (12, 20), "tono": 3},
}
# Index 0 adds nothing; 1..3 add a faint cold grey, about an eighth, a fifth and a quarter of white.
COLORES = [(0, 0, 0), (26, 28, 34), (42, 46, 56), (58, 64, 78)]


class Aleatorio:
    def __init__(self, semilla):
        self.x = semilla

    def __call__(self, n):
        self.x = (self.x * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.x >> 8) % n


def gotas(lluvia):
    a = Aleatorio(7 + lluvia["fuerza"])
    lista = []
    for _ in range(lluvia["gotas"]):
        largo = lluvia["largo"][0] + a(lluvia["largo"][1] - lluvia["largo"][0] + 1)
        # A fall of a whole number of sides over the loop: the last picture leads into the first.
        paso = LADO * (2 + a(3)) // CUADROS
        lista.append((a(LADO), a(LADO), largo, paso))
    return lista


def cuadro(lluvia, lista, n):
    celdas = [[0] * LADO for _ in range(LADO)]
    for x0, y0, largo, paso in lista:
        y = (y0 + paso * n) % LADO
        for k in range(largo):
            # One texel across for every five down; the head is the brightest, the tail fades.
            x = (x0 + (k // 5)) % LADO
            tono = max(1, lluvia["tono"] - (largo - 1 - k) * lluvia["tono"] // largo)
            fila = (y + k) % LADO
            celdas[fila][x] = max(celdas[fila][x], tono)
    return celdas


def fila_texto(fila):
    partes = []
    i = 0
    while i < len(fila):
        j = i
        while j < len(fila) and fila[j] == fila[i]:
            j += 1
        simbolo = "." if fila[i] == 0 else str(fila[i])
        partes.append(simbolo if j - i == 1 else "%dx%s" % (j - i, simbolo))
        i = j
    return " ".join(partes)


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in LLUVIAS:
        sys.exit("uso: pinta_lluvia.py normal|fuerte")
    nombre = sys.argv[1]
    lluvia = LLUVIAS[nombre]
    lista = gotas(lluvia)
    print("# Source of DATA/ATM/%s.GRL: the %s layer (tools/pinta_lluvia.py %s), %d pictures of"
          % ("ATMLluviaHard" if nombre == "normal" else "ATMLluviaTAHard",
             "rain" if nombre == "normal" else "heavy rain", nombre, CUADROS + 1))
    print("# thin faint streaks on black, added to the view; the last repeats the first.")
    print("VERSION 101")
    print("COLORES P " + "  ".join(" ".join(str(c) for c in col) for col in COLORES))
    for n in range(CUADROS + 1):
        print("IMAGEN F%d 0 %d %d" % (n, LADO, LADO))
        for fila in cuadro(lluvia, lista, n % CUADROS):
            print(fila_texto(fila))


main()
