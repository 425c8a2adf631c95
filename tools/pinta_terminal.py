#!/usr/bin/env python3
# Paints the demo terminal's pictures (portraits and item buttons) as the text source that escritor_grl
# reads: python3 tools/pinta_terminal.py > demo/fuentes/TERMINALDEMO.txt
import math

COLORES = [
    (0, 0, 0), (158, 143, 122), (32, 40, 32), (222, 182, 140), (92, 104, 60), (40, 30, 20),
    (172, 172, 184), (122, 82, 40), (250, 250, 240), (200, 40, 32), (60, 80, 140), (142, 122, 80),
]


def lienzo(w, h, fondo):
    return [[fondo] * w for _ in range(h)]


def marco(c, color):
    h, w = len(c), len(c[0])
    for x in range(w):
        c[0][x] = c[h - 1][x] = color
    for y in range(h):
        c[y][0] = c[y][w - 1] = color


def rect(c, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(c), y1)):
        for x in range(max(0, x0), min(len(c[0]), x1)):
            c[y][x] = color


def elipse(c, cx, cy, rx, ry, color):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                c[y][x] = color


def retrato(casco, fondo):
    c = lienzo(48, 49, fondo)
    rect(c, 10, 38, 38, 49, casco)  # shoulders
    elipse(c, 24, 26, 11, 13, 3)  # face
    elipse(c, 24, 15, 14, 8, casco)  # helmet or hat
    rect(c, 9, 15, 39, 18, casco)
    rect(c, 18, 24, 21, 27, 5)  # eyes
    rect(c, 27, 24, 30, 27, 5)
    rect(c, 20, 33, 28, 35, 7)  # mouth
    marco(c, 1)
    return c


def boton(dibujo, lit):
    c = lienzo(36, 36, 2)
    dibujo(c)
    marco(c, 8 if lit else 1)
    return c


def pistola(c):
    rect(c, 7, 12, 29, 18, 6)
    rect(c, 9, 18, 15, 28, 7)
    rect(c, 15, 18, 19, 21, 6)


def cuchillo(c):
    for i in range(16):
        rect(c, 9 + i, 24 - i, 12 + i, 26 - i, 6)
    rect(c, 6, 25, 12, 30, 7)


def mochila(c):
    rect(c, 9, 10, 27, 30, 11)
    rect(c, 12, 6, 24, 10, 7)
    rect(c, 11, 16, 25, 19, 7)


def mapa(c):
    rect(c, 7, 8, 29, 28, 11)
    for x in range(9, 27, 3):
        c[12 + (x % 5)][x] = 9
    rect(c, 17, 13, 19, 24, 10)


def salir(c):
    # A door frame with an arrow pointing out of it: leave the vehicle.
    rect(c, 7, 7, 17, 29, 11)
    rect(c, 9, 9, 15, 27, 5)
    rect(c, 15, 17, 27, 20, 8)
    for i in range(5):
        rect(c, 26 - i, 13 + i, 27 - i, 24 - i, 8)


def flecha(c, abajo):
    # A soldier's head and body beside an arrow: crouch (down) or stand up (up).
    elipse(c, 11, 10, 3, 3, 3)
    rect(c, 9, 14, 14, 28 if not abajo else 22, 4)
    rect(c, 23, 8, 26, 28, 8)
    for i in range(6):
        y = 27 - i if abajo else 8 + i
        rect(c, 19 + i, y, 30 - i, y + 1, 8)


def agacharse(c):
    flecha(c, True)


def levantarse(c):
    flecha(c, False)


def granada(c):
    elipse(c, 18, 21, 8, 9, 4)
    rect(c, 15, 8, 21, 12, 6)
    rect(c, 21, 9, 26, 11, 6)


def paracaidas(c):
    # An open canopy over its lines and the small figure hanging from them: the parachute radio.
    elipse(c, 18, 12, 12, 6, 8)
    rect(c, 5, 12, 32, 18, 2)
    for i in range(9):
        c[13 + i][8 + i] = 6
        c[13 + i][28 - i] = 6
    elipse(c, 18, 24, 2, 2, 3)
    rect(c, 16, 26, 21, 32, 4)


def mascara(c):
    # The gas mask: its face piece, the two round glasses and the filter below.
    elipse(c, 18, 17, 11, 12, 7)
    elipse(c, 13, 14, 3, 3, 8)
    elipse(c, 23, 14, 3, 3, 8)
    rect(c, 14, 27, 23, 33, 6)


def ganzua(c):
    # The lock pick: a thin bent rod over a keyhole.
    elipse(c, 12, 14, 4, 4, 5)
    rect(c, 11, 14, 14, 24, 5)
    rect(c, 16, 10, 30, 12, 6)
    rect(c, 28, 10, 30, 16, 6)
    rect(c, 8, 26, 28, 29, 11)


def ojo(c, pupila):
    elipse(c, 18, pupila, 12, 6, 8)
    elipse(c, 18, pupila, 4, 4, 10)


def espiamirar(c):
    # The spy has the soldier look: an eye over a pointing hand.
    ojo(c, 12)
    rect(c, 8, 24, 24, 28, 3)
    rect(c, 24, 25, 30, 27, 3)


def espiaira(c):
    # The spy sends the soldier on: a walking figure and an arrow ahead of him.
    elipse(c, 11, 9, 3, 3, 3)
    rect(c, 9, 13, 14, 22, 4)
    rect(c, 8, 22, 11, 30, 4)
    rect(c, 13, 22, 16, 30, 4)
    rect(c, 18, 17, 28, 20, 8)
    for i in range(5):
        rect(c, 27 + i, 14 + i, 28 + i, 23 - i, 8)


def arpon(c):
    # The harpoon gun: its stock, the barrel and the barbed head.
    rect(c, 5, 18, 27, 21, 6)
    rect(c, 7, 21, 12, 28, 7)
    for i in range(4):
        rect(c, 27 + i, 16 + i, 28 + i, 23 - i, 8)


def bombalapa(c):
    # The limpet mine: a flat charge under a hull's curve.
    rect(c, 4, 8, 32, 11, 11)
    for x in range(4, 32):
        c[11 + abs(18 - x) // 5][x] = 11
    elipse(c, 18, 22, 9, 5, 4)
    rect(c, 16, 26, 20, 30, 9)


def senuelo(c, sonando):
    # The decoy's remote: the decoy box with its speaker, and while it sounds, the waves from it.
    rect(c, 6, 14, 20, 28, 7)
    elipse(c, 13, 21, 4, 4, 5)
    if sonando:
        for r in (6, 10):
            for y in range(len(c)):
                for x in range(22, 34):
                    d = math.hypot(x - 20, y - 21)
                    if r - 0.6 <= d <= r + 0.6 and abs(y - 21) < x - 18:
                        c[y][x] = 8
    else:
        rect(c, 24, 20, 32, 23, 9)


def cuchillolanzable(c):
    # The knife in flight: the blade level, the handle behind and the lines it leaves.
    rect(c, 14, 16, 30, 19, 6)
    for i in range(3):
        c[16 + i][30 + (1 if i == 1 else 0)] = 6
    rect(c, 8, 15, 14, 20, 7)
    for y in (11, 17, 23):
        rect(c, 3, y, 7, y + 1, 8)


def escribe(nombre, c):
    print(f"IMAGEN {nombre} 0 {len(c[0])} {len(c)} 0 0")
    for fila in c:
        print(" ".join(str(v) for v in fila))


print("# Source of DATA/INTERFAZ/TERMINALDEMO.GRL, painted by tools/pinta_terminal.py: the demo terminal's")
print("# portraits and item buttons (each button plain and lit).")
print("COLORES TERMINALDEMO " + "  ".join(f"{r} {g} {b}" for r, g, b in COLORES))
escribe("CARATURVANO", retrato(4, 2))
escribe("CARAESPIA", retrato(5, 10))


# The non-weapon item tools' buttons: drugged bottle and dog food, mine, time bomb, mine detector, syringe
# and rope.
def botella(c, tapon):
    rect(c, 15, 6, 21, 12, tapon)
    rect(c, 14, 12, 22, 16, 4)
    rect(c, 11, 16, 25, 31, 4)


def botellanarco(c):
    # The drugged bottle: a bottle with a red stopper and a drop beside it.
    botella(c, 9)
    elipse(c, 29, 24, 3, 4, 9)


def comidanarco(c):
    # The drugged dog food: a bone over a bowl, a red drop on it.
    elipse(c, 18, 27, 13, 5, 7)
    rect(c, 10, 13, 26, 17, 8)
    elipse(c, 9, 15, 3, 4, 8)
    elipse(c, 27, 15, 3, 4, 8)
    elipse(c, 18, 9, 3, 3, 9)


def mina(c):
    # The mine: a flat round charge with its pressure plate.
    elipse(c, 18, 22, 13, 7, 4)
    elipse(c, 18, 19, 6, 3, 6)
    rect(c, 17, 13, 20, 18, 6)


def bombatiempo(c):
    # The time bomb: three sticks under a clock.
    for x in (8, 15, 22):
        rect(c, x, 16, x + 6, 31, 9)
    elipse(c, 18, 10, 7, 6, 8)
    rect(c, 17, 6, 19, 11, 5)
    rect(c, 18, 10, 23, 12, 5)


def detector(c):
    # The mine detector: a shaft down to a flat ring.
    rect(c, 24, 4, 27, 24, 6)
    rect(c, 22, 4, 30, 7, 5)
    elipse(c, 14, 27, 11, 5, 10)
    elipse(c, 14, 27, 6, 2, 2)


def jeringuilla(c):
    # The syringe: a barrel, its plunger and needle.
    rect(c, 8, 15, 26, 21, 8)
    rect(c, 10, 16, 20, 20, 10)
    rect(c, 26, 17, 33, 19, 6)
    rect(c, 3, 17, 8, 19, 6)
    rect(c, 2, 13, 4, 23, 6)


def cuerda(c):
    # The rope: a coil with a loose end.
    elipse(c, 17, 18, 12, 10, 11)
    elipse(c, 17, 18, 8, 6, 2)
    elipse(c, 17, 18, 5, 3, 11)
    rect(c, 27, 18, 31, 32, 11)


def escenario(c, siguiente):
    # A scene's frame with an arrow through it: the main view's next or previous scenario.
    rect(c, 8, 9, 28, 27, 10)
    rect(c, 10, 11, 26, 25, 4)
    rect(c, 11, 17, 25, 20, 8)
    for i in range(6):
        x = 24 - i if siguiente else 11 + i
        rect(c, x, 12 + i, x + 1, 25 - i, 8)


for nombre, dibujo in (("BOTELLANARCO", botellanarco), ("COMIDANARCO", comidanarco), ("MINA", mina),
                       ("BOMBATIEMPO", bombatiempo), ("DETECTOR", detector), ("JERINGUILLA", jeringuilla),
                       ("CUERDA", cuerda)):
    escribe(f"BOT_{nombre}", boton(dibujo, False))
    escribe(f"BOT_{nombre}_L", boton(dibujo, True))
# End of the non-weapon item tools' buttons.


for nombre, dibujo in (("PISTOLA", pistola), ("CUCHILLO", cuchillo), ("MOCHILA", mochila), ("MAPA", mapa),
                       ("SALIR", salir), ("AGACHARSE", agacharse), ("LEVANTARSE", levantarse), ("GRANADA", granada),
                       ("PARACAIDAS", paracaidas), ("MASCARA", mascara), ("GANZUA", ganzua),
                       ("ESPIAMIRAR", espiamirar), ("ESPIAIRA", espiaira), ("ARPON", arpon),
                       ("BOMBALAPA", bombalapa), ("SENUELOON", lambda c: senuelo(c, True)),
                       ("SENUELOOFF", lambda c: senuelo(c, False)), ("CUCHILLOLANZ", cuchillolanzable),
                       ("ESCSIG", lambda c: escenario(c, True)), ("ESCANT", lambda c: escenario(c, False))):
    escribe(f"BOT_{nombre}", boton(dibujo, False))
    escribe(f"BOT_{nombre}_L", boton(dibujo, True))
