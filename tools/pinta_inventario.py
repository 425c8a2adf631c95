#!/usr/bin/env python3
# Paints the exchange window's pictures and the demo's item pictures as the text sources escritor_grl
# reads, one library per picture (each named after its picture):
#   python3 tools/pinta_inventario.py demo/fuentes/INVENTARIO
# The grid backgrounds follow the window's fixed layout: cells of 51 pixels from (17, 40), the unit's
# name on a strip at the top; the "43" pair serves grids of 4 rows, the other pair grids of 6, both
# five columns wide.
import os
import sys

COLORES = [
    (16, 16, 12),     # 0 outline
    (32, 40, 32),     # 1 background
    (158, 143, 122),  # 2 frame
    (214, 200, 164),  # 3 light edge
    (62, 58, 46),     # 4 dark edge
    (52, 66, 46),     # 5 caption strip / cell
    (84, 96, 70),     # 6 cell edge
    (231, 231, 206),  # 7 light
    (150, 40, 30),    # 8 red
    (90, 90, 96),     # 9 steel
    (120, 80, 40),    # 10 wood
    (60, 90, 50),     # 11 olive
    (200, 180, 60),   # 12 brass
]


def lienzo(w, h, fondo):
    return [[fondo] * w for _ in range(h)]


def rect(c, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(c), y1)):
        for x in range(max(0, x0), min(len(c[0]), x1)):
            c[y][x] = color


def marco(c, x0, y0, x1, y1, claro, oscuro):
    rect(c, x0, y0, x1, y0 + 1, claro)
    rect(c, x0, y0, x0 + 1, y1, claro)
    rect(c, x0, y1 - 1, x1, y1, oscuro)
    rect(c, x1 - 1, y0, x1, y1, oscuro)


def filas(c):
    out = []
    for fila in c:
        partes, i = [], 0
        while i < len(fila):
            j = i
            while j < len(fila) and fila[j] == fila[i]:
                j += 1
            v = '.' if fila[i] is None else str(fila[i])
            partes.append(v if j - i == 1 else '%dx%s' % (j - i, v))
            i = j
        out.append(' '.join(partes))
    return out


def fondo_rejilla(columnas, filas_rejilla):
    # The two grids stand 300 pixels apart: five columns and their margins fill one.
    w = 300
    h = 40 + filas_rejilla * 51 + 17
    c = lienzo(w, h, 1)
    rect(c, 0, 0, w, h, 0)
    rect(c, 1, 1, w - 1, h - 1, 2)
    marco(c, 1, 1, w - 1, h - 1, 3, 4)
    rect(c, 4, 4, w - 4, h - 4, 1)
    rect(c, 100, 6, w - 8, 30, 5)
    for r in range(filas_rejilla):
        for k in range(columnas):
            x, y = 17 + k * 51, 40 + r * 51
            rect(c, x, y, x + 51, y + 51, 5)
            marco(c, x, y, x + 51, y + 51, 4, 6)
    return c


def boton(color):
    c = lienzo(56, 24, 0)
    rect(c, 1, 1, 55, 23, color)
    marco(c, 1, 1, 55, 23, 3, 4)
    return c


def objeto(w, h, dibujo):
    c = lienzo(w * 51 - 4, h * 51 - 4, None)
    dibujo(c, w * 51 - 4, h * 51 - 4)
    return c


def arma(largo, color):
    def d(c, w, h):
        rect(c, 4, h // 2 - 4, w - 4, h // 2 + 3, color)
        rect(c, 8, h // 2 + 3, 20, h // 2 + 16, 10)
        marco(c, 4, h // 2 - 4, w - 4, h // 2 + 3, 7, 0)
    return d


def bloque(color, borde=0):
    def d(c, w, h):
        rect(c, 8, 8, w - 8, h - 8, color)
        marco(c, 8, 8, w - 8, h - 8, 7, borde)
    return d


def pinta(nombre, c, hot=(0, 0)):
    lineas = ['# Source of DATA/INTERFAZ/%s.GRL, painted by tools/pinta_inventario.py.' % nombre,
              'COLORES INVENTARIO ' + '  '.join('%d %d %d' % col for col in COLORES),
              'IMAGEN %s 0 %d %d %d %d' % (nombre, len(c[0]), len(c), hot[0], hot[1])]
    return '\n'.join(lineas + filas(c)) + '\n'


def mitades(c):
    corte = len(c) // 2
    return c[:corte], c[corte:]


def main(destino):
    imagenes = {}
    for filas_rejilla, pareja in ((6, ('FondoInventario1', 'FondoInventario2')),
                                  (4, ('FondoInventario43_1', 'FondoInventario43_2'))):
        arriba, abajo = mitades(fondo_rejilla(5, filas_rejilla))
        imagenes[pareja[0]], imagenes[pareja[1]] = arriba, abajo
    imagenes['BotonInvBlanco'] = boton(7)
    imagenes['BotonInvIluminado'] = boton(6)
    imagenes['BotonInvRojo'] = boton(8)
    imagenes['CellCuadGrid'] = lienzo(51, 51, 5)
    imagenes['IcoTraje'] = lienzo(16, 16, 6)
    imagenes['IcoTrajeI'] = lienzo(16, 16, 7)
    # The demo's items: pistol, pliers, magazine, knife, sniper rifle, flame thrower, grenade, bomb,
    # binoculars and lockpick.
    imagenes['CPISTOLA'] = objeto(2, 1, arma(2, 9))
    imagenes['CTENAZAS'] = objeto(1, 1, bloque(9))
    imagenes['CCARGAP'] = objeto(1, 1, bloque(12))
    imagenes['CCUCHI'] = objeto(1, 1, arma(1, 7))
    imagenes['CRIFLEF'] = objeto(3, 1, arma(3, 10))
    imagenes['CLANZALL'] = objeto(2, 1, arma(2, 11))
    imagenes['CGRANA'] = objeto(1, 1, bloque(11))
    imagenes['CBOMBA'] = objeto(1, 1, bloque(8))
    imagenes['CPRISMAT'] = objeto(1, 1, bloque(9, 7))
    imagenes['CGANZUA'] = objeto(1, 1, bloque(12, 0))
    os.makedirs(destino, exist_ok=True)
    for nombre, c in imagenes.items():
        with open(os.path.join(destino, nombre + '.txt'), 'w') as f:
            f.write(pinta(nombre, c))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'demo/fuentes/INVENTARIO')
