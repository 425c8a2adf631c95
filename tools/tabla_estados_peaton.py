#!/usr/bin/env python3
"""Turns the written table of the walking engine's states (a Markdown table whose rows read
| state | identifier | kind | siguiente | propiedades | handler | ... |) into the expectation file the
state-table test reads: one line per state, `state identifier kind siguiente propiedades handler`.

usage: tabla_estados_peaton.py TABLE_TEXT > tests/Juego/Motores/Peaton/tabla_estados.txt
"""
import re
import sys


def filas(texto):
    vistas = {}
    for linea in texto.splitlines():
        m = re.match(r"^\|\s*(\d+)\s*\|\s*`(EP_\w+)`\s*\|\s*(\d+)\s+`TEP_\w+`\s*\|\s*(\d+)\s*\|([^|]*)\|\s*(yes|no)\s*\|", linea)
        if not m:
            continue
        estado, nombre, tipo, siguiente, props, manejador = m.groups()
        bits = 0
        for b in re.findall(r"0x[0-9a-fA-F]+", props):
            bits |= int(b, 16)
        fila = (int(estado), nombre, int(tipo), int(siguiente), bits, 1 if manejador == "yes" else 0)
        previa = vistas.get(fila[0])
        if previa is not None and previa != fila:
            sys.exit(f"state {fila[0]} is written twice with different values")
        vistas[fila[0]] = fila
    return vistas


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        vistas = filas(f.read())
    if sorted(vistas) != list(range(193)):
        sys.exit(f"expected states 0..192, found {len(vistas)}")
    print("# state identifier kind siguiente propiedades handler")
    for e in range(193):
        n, nombre, tipo, sig, bits, man = vistas[e]
        print(f"{n} {nombre} {tipo} {sig} 0x{bits:x} {man}")


if __name__ == "__main__":
    main()
