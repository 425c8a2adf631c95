#!/usr/bin/env python3
"""Writes the expectation files the behaviour-table tests compare the built-in tables with.

Usage: tablas_esperadas.py TEXTO SALIDA_DIR
TEXTO is the text that describes the tables (markdown): the interaction table (rows "| N | shot |
range | cause | checks | source | target | switches |"), the verb vocabulary ("N `V_NAME`" items)
and the verb groups of the user actions ("- `AUName` (N): "V_A", "V_B" ...").
It writes interacciones.txt (one line per row: the row's columns, cells joined by ' | ') and
verbos.txt (one line per verb: number, name, user-action type)."""
import os
import re
import sys


def interacciones(texto):
    filas = {}
    for linea in texto.splitlines():
        m = re.match(r'^\| (\d+) \| [^|]+ \| (\d+) \| (\d+) \| ([^|]+) \| ([^|]+) \| ([^|]+) \| ([^|]+) \|$', linea)
        if not m:
            continue
        fila = int(m.group(1))
        if fila in filas or fila > 90:
            continue
        filas[fila] = [c.strip() for c in m.groups()]
    if sorted(filas) != list(range(91)):
        sys.exit('interaction table incomplete: %d rows' % len(filas))
    return [' | '.join(filas[i]) for i in range(91)]


def verbos(texto):
    nombres = {}
    for m in re.finditer(r'(\d+) `(V_\w+)`', texto):
        n = int(m.group(1))
        if n < 328:
            nombres.setdefault(n, m.group(2))
    if sorted(nombres) != list(range(328)):
        sys.exit('verb vocabulary incomplete: %d verbs' % len(nombres))
    tipo = {}
    for m in re.finditer(r'^- `AU\w+` \((\d+)\): (.*)$', texto, re.M):
        for v in re.findall(r'"(V_\w+)"', m.group(2)):
            tipo[v] = int(m.group(1))
    return ['%d %s %d' % (i, nombres[i], tipo.get(nombres[i], 0)) for i in range(328)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    texto = open(sys.argv[1], encoding='utf-8').read()
    os.makedirs(sys.argv[2], exist_ok=True)
    for nombre, lineas in (('interacciones.txt', interacciones(texto)), ('verbos.txt', verbos(texto))):
        with open(os.path.join(sys.argv[2], nombre), 'w', encoding='utf-8') as f:
            f.write('\n'.join(lineas) + '\n')


if __name__ == '__main__':
    main()
