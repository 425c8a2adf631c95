#!/usr/bin/env python3
"""The hostile-word sweep of a saved game, through the program itself.

Every PASO-th 4-byte word of a save (from its header's end) is set in turn to values no counter, index,
length or position of the game holds (the largest and smallest integers, -1, a huge float, a NaN); the
program quick-loads the damaged save and saves it again at once. A refused load is fine. An accepted one
must save a game that loads and saves again to the same bytes (load, save, load, save is a fixed point),
and must not write the hostile word back as it was read.

  tools/barrido_partida.py <program> <demo install folder> <save> <save's tick> [PASO] [JOBS] [FROM] [TO]

FROM and TO bound the swept bytes (a record's span, from the names the report shows).

One line per case on standard output: the offset, the value, what came of it (R refused, with the
reason the load gave; B a fixed point; I the bad word written back unchanged; N the save after the load
does not load; D that save saves again otherwise), the size change of the save after the load, and the
names saved before the word (the records it lies in). A sanitizer's stop counts as N or D with its
report's first line. The last line counts each outcome.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from multiprocessing import Pool

# ZELMAR_BARRIDO_VALORES (hexadecimal words, by commas) sweeps fewer.
VALORES = tuple(int(v, 16) for v in os.environ.get("ZELMAR_BARRIDO_VALORES", "").split(",") if v) or (
    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7F7FFFFF, 0x7FC00000)


def registros(base, i):
    """The last three names saved before byte i and how far past the last one it lies."""
    nombres, corrida, fin = [], b"", 0
    desde = max(0, i - 4096)
    for k in range(desde, i):
        c = base[k]
        if 32 <= c < 127:
            corrida += bytes([c])
            continue
        if len(corrida) >= 4:
            nombres = (nombres + [corrida.decode()])[-3:]
            fin = k
        corrida = b""
    return " ".join("[%s]" % n for n in nombres) + " +%d" % (i - fin)


class Trabajo:
    def __init__(self, programa, demo, tick):
        self.programa, self.demo, self.tick = programa, demo, tick
        self.carpeta = None

    def prepara(self, raiz):
        self.carpeta = tempfile.mkdtemp(dir=raiz)
        shutil.copytree(self.demo, self.carpeta, dirs_exist_ok=True)

    def carga_y_guarda(self, datos):
        """(None, reason) when the load is refused; else (the save written after it, sanitizer line)."""
        qs = os.path.join(self.carpeta, "QS.SAV")
        with open(qs, "wb") as f:
            f.write(datos)
        entorno = dict(os.environ, ZELMAR_VIDEO="null", ZELMAR_AUDIO="null", SDL_VIDEODRIVER="dummy",
                       SDL_AUDIODRIVER="dummy", ZELMAR_FRAMES="250",
                       ZELMAR_REGISTRO=os.path.join(self.carpeta, "registro.cfg"),
                       ZELMAR_CERROJO=os.path.join(self.carpeta, "cerrojo.lock"),
                       ASAN_OPTIONS="detect_leaks=0")
        r = subprocess.run([self.programa, "-NoLimitedFps", "-Warp", "1", "-NoDraw", "-QuickLoad",
                            "-QuickSaveAt", str(self.tick)], cwd=self.carpeta, env=entorno,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
        traza = r.stderr.decode("latin-1").splitlines()
        sanitizer = next((l for l in traza if "runtime error" in l or "ERROR: AddressSanitizer" in l), "")
        ok = "partida QS.SAV cargada tras %d ticks: ok" % self.tick
        if not any(ok in l for l in traza):
            # The reason is the last line before the load's refusal that is not the tearing down.
            motivo = ""
            for l in traza:
                if "partida QS.SAV no cargada" in l:
                    break
                if "liberada tras" not in l and "no se carga" not in l and "no se puede leer" not in l:
                    motivo = l
            return None, sanitizer or motivo
        if not any("partida QS.SAV grabada tras" in l and ": ok" in l for l in traza):
            return b"", sanitizer or "no graba"
        with open(qs, "rb") as f:
            return f.read(), sanitizer


TRABAJO = None


def inicia(programa, demo, tick, raiz):
    global TRABAJO
    TRABAJO = Trabajo(programa, demo, tick)
    TRABAJO.prepara(raiz)


def caso(args):
    base, donde, valor = args
    mala = bytearray(base)
    struct.pack_into("<I", mala, donde, valor)
    primera, nota = TRABAJO.carga_y_guarda(bytes(mala))
    if primera is None:
        return donde, valor, "R", 0, nota
    if nota:
        return donde, valor, "N", len(primera) - len(mala), nota
    if primera == bytes(mala):
        return donde, valor, "I", 0, ""
    segunda, nota = TRABAJO.carga_y_guarda(primera)
    if segunda is None or not segunda:
        return donde, valor, "N", len(primera) - len(mala), nota
    return donde, valor, "B" if segunda == primera and not nota else "D", len(primera) - len(mala), nota


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    programa, demo, ruta, tick = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
    paso = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    trabajos = int(sys.argv[6]) if len(sys.argv) > 6 else 4
    desde = int(sys.argv[7]) if len(sys.argv) > 7 else 8
    hasta = int(sys.argv[8]) if len(sys.argv) > 8 else None
    with open(ruta, "rb") as f:
        base = f.read()
    # Each worker's copy of the install folder lies in one scratch folder, removed at the end.
    raiz = tempfile.mkdtemp(prefix="barrido_")
    try:
        barre(programa, demo, base, tick, paso, trabajos, raiz, desde, hasta)
    finally:
        shutil.rmtree(raiz, ignore_errors=True)


def barre(programa, demo, base, tick, paso, trabajos, raiz, desde, hasta):
    comprobacion = Trabajo(programa, demo, tick)
    comprobacion.prepara(raiz)
    vuelta, nota = comprobacion.carga_y_guarda(base)
    if vuelta != base:
        sys.exit("la partida misma no vuelve igual: %s" % nota)
    casos = [(base, d, v) for d in range(max(8, desde), min(len(base), hasta or len(base)) - 3, 4 * paso) for v in VALORES
             if struct.unpack_from("<I", base, d)[0] != v]
    cuenta = {}
    with Pool(trabajos, initializer=inicia, initargs=(programa, demo, tick, raiz)) as pool:
        for donde, valor, que, delta, nota in pool.imap(caso, casos, chunksize=4):
            cuenta[que] = cuenta.get(que, 0) + 1
            print("%d %08x %s %+d %s %s" % (donde, valor, que, delta, registros(base, donde), nota), flush=True)
    print("fin: %d casos: %s" % (len(casos), " ".join("%s %d" % (k, cuenta.get(k, 0)) for k in "RBIND")))


if __name__ == "__main__":
    main()
