#!/usr/bin/env python3
# Paints the demo's minimap pages, seen from above, from the scenarios' sector sources, as the text source
# that escritor_grl reads:
#   python3 tools/pinta_minimapa.py demo/fuentes > demo/fuentes/MINIMAPA.txt
# One picture a scenario: the outdoor one (scenario 0) with the world's y growing downwards, the cellar
# with it growing upwards, as the minimap window maps its pages. Each sector takes its terrain's colour,
# walls their own; the ground beyond the sectors is dark.
import re
import sys

COLORES = {
    "FUERA": (22, 20, 18),
    "HIERBA": (76, 128, 58),
    "ADOQUINES": (136, 128, 116),
    "ASFALTO": (74, 76, 80),
    "MADERA": (140, 96, 56),
    "ROCAS": (122, 112, 98),
    "ORILLA": (192, 172, 122),
    "AGUA_PROFUNDA": (36, 78, 140),
    "BARRO": (104, 80, 50),
    "TIERRA": (90, 74, 54),
    "MURO": (176, 168, 150),
}
ORDEN = list(COLORES)

# (source, picture name, width, height, world bounds, y grows downwards)
PAGINAS = [
    ("EXTERIOR.SEC.txt", "MINI_EXTERIOR", 160, 100, (0, 0, 800, 500), True),
    ("INTERIOR.SEC.txt", "MINI_INTERIOR", 110, 100, (0, 0, 300, 270), False),
]


def lee(ruta):
    texto = open(ruta).read()
    texto = "\n".join(l.split("#")[0] for l in texto.splitlines())
    verts = texto[texto.index(".VERTICES"):texto.index(".SECTORES")]
    vertices = [(float(a), float(b)) for a, b in re.findall(r"\(\s*(-?[\d.]+)\s+(-?[\d.]+)\s*\)", verts)]
    sectores = []
    for bloque in re.findall(r"\[\s*\.V\s*\(([^)]*)\)(.*?)\]", texto[texto.index(".SECTORES"):], re.S):
        indices = [int(i) for i in bloque[0].split()]
        terreno = re.search(r"\.TERRENO\s+(\w+)", bloque[1])
        muro = "OCLUSOR" in bloque[1]
        nombre = "MURO" if muro else terreno.group(1) if terreno and terreno.group(1) in COLORES else "TIERRA"
        sectores.append(([vertices[i] for i in indices], nombre))
    return sectores


def dentro(p, poligono):
    x, y = p
    d = False
    for i in range(len(poligono)):
        (x0, y0), (x1, y1) = poligono[i], poligono[i - 1]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            d = not d
    return d


def pinta(sectores, ancho, alto, limites, abajo):
    x0, y0, x1, y1 = limites
    filas = []
    for py in range(alto):
        fila = []
        for px in range(ancho):
            wx = x0 + (px + 0.5) * (x1 - x0) / ancho
            f = (py + 0.5) / alto
            wy = y0 + f * (y1 - y0) if abajo else y1 - f * (y1 - y0)
            color = "FUERA"
            for poligono, nombre in sectores:
                if dentro((wx, wy), poligono):
                    color = nombre
            fila.append(ORDEN.index(color))
        filas.append(fila)
    return filas


def rle(fila):
    out, i = [], 0
    while i < len(fila):
        j = i
        while j < len(fila) and fila[j] == fila[i]:
            j += 1
        out.append(f"{j - i}x{fila[i]}" if j - i > 1 else str(fila[i]))
        i = j
    return " ".join(out)


def main():
    carpeta = sys.argv[1] if len(sys.argv) > 1 else "demo/fuentes"
    print("# Source of DATA/MISIONES/DEMO/MINIDEMO, the demo's minimap pages painted from above by")
    print("# tools/pinta_minimapa.py from EXTERIOR.SEC.txt and INTERIOR.SEC.txt.")
    print("COLORES MINI " + "  ".join("%d %d %d" % COLORES[n] for n in ORDEN))
    for fuente, nombre, ancho, alto, limites, abajo in PAGINAS:
        print(f"IMAGEN {nombre} 0 {ancho} {alto} 0 0")
        for fila in pinta(lee(f"{carpeta}/{fuente}"), ancho, alto, limites, abajo):
            print(rle(fila))


if __name__ == "__main__":
    sys.exit(main())
