#!/usr/bin/env python3
# Paints the demo's tips window and tutorial panel pictures as the text sources that escritor_grl reads:
#   python3 tools/pinta_ventanas.py manual > demo/fuentes/MANUALZ3.txt
#   python3 tools/pinta_ventanas.py tutorial > demo/fuentes/TUTORIALWND.txt
#   python3 tools/pinta_ventanas.py teclado > demo/fuentes/CONFTECLADO.txt
# The places inside the pictures follow the windows' fixed layout at 800 x 600: the tips box is
# centred, its close button sits at (400, 383) on the screen, its caption on row 218 and its scroll
# bar hangs on its right edge with the arrows where the window takes their clicks; the tutorial
# panel's arrows are at (258, 27) and (258, 184) of the panel and its orders box where the demo's
# panel file puts it. The key configuration window's background holds the group list (x 21-316,
# y 100-420) with its arrows at (273, 90) and (273, 381), the owner grid (x 330-620) with its arrows at
# (592, 90) and (592, 381), and the letter bar's strip on row 456.
import sys

COLORES = [
    (16, 16, 12),     # 0 outline
    (32, 40, 32),     # 1 background
    (158, 143, 122),  # 2 frame
    (214, 200, 164),  # 3 light edge
    (62, 58, 46),     # 4 dark edge
    (52, 66, 46),     # 5 caption strip
    (84, 96, 70),     # 6 button plate
    (231, 231, 206),  # 7 lit arrow
    (22, 28, 22),     # 8 text well
    (110, 104, 88),   # 9 dim arrow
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


def caja(c, x0, y0, x1, y1, relleno):
    """A raised plate: an outline, a bronze frame with a light and a dark edge, and its filling."""
    rect(c, x0, y0, x1, y1, 0)
    rect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 2)
    marco(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 3, 4)
    rect(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, relleno)


def pozo(c, x0, y0, x1, y1):
    """A sunk well for text: dark edge above and left."""
    rect(c, x0, y0, x1, y1, 8)
    marco(c, x0, y0, x1, y1, 4, 3)


def flecha(c, x0, y0, w, h, arriba, color):
    """A triangle pointing up or down, centred in the rectangle."""
    alto = min(h - 6, (w - 4) // 2 + 1)
    top = y0 + (h - alto) // 2
    cx = x0 + w // 2
    for i in range(alto):
        fila = top + i
        media = i if arriba else alto - 1 - i
        rect(c, cx - media, fila, cx + media + 1, fila + 1, color)


def boton_flecha(w, h, arriba, lit):
    c = lienzo(w, h, 6 if lit else 1)
    caja(c, 0, 0, w, h, 6 if lit else 1)
    flecha(c, 0, 0, w, h, arriba, 7 if lit else 9)
    return c


def imagen(nombre, c, caliente=(0, 0)):
    print("IMAGEN %s 0 %d %d %d %d" % (nombre, len(c[0]), len(c), caliente[0], caliente[1]))
    for fila in c:
        runs, i = [], 0
        while i < len(fila):
            j = i
            while j < len(fila) and fila[j] == fila[i]:
                j += 1
            runs.append(str(fila[i]) if j - i == 1 else "%dx%d" % (j - i, fila[i]))
            i = j
        print(" ".join(runs))


def cabecera(fichero, que):
    print("# Source of %s, painted by tools/pinta_ventanas.py: %s." % (fichero, que))
    print("COLORES VENTANAS " + "  ".join("%d %d %d" % c for c in COLORES))


def manual():
    cabecera("DATA/INTERFAZ/ManualZ3.grl", "the tips window's box and its scroll bar, the in-game manual's pictures")
    # The box: 429 x 206, at (186, 197) on an 800 x 600 screen.
    c = lienzo(429, 206, 1)
    caja(c, 0, 0, 429, 206, 1)
    rect(c, 4, 6, 425, 26, 5)            # the caption's strip, about row 21
    rect(c, 4, 26, 425, 27, 2)
    pozo(c, 14, 28, 424, 164)            # the tip's text: (20, 30) and 400 x 130
    caja(c, 214, 185, 374, 204, 6)       # the close button, (400, 383) 160 x 20 on the screen
    imagen("VentanaTips", c)
    # The scroll bar, drawn at the box's right edge less 2 and 11 rows down; its arrows take the
    # clicks of rows 24-51 and 136-163 of the box.
    b = lienzo(17, 153, 8)
    marco(b, 0, 0, 17, 153, 4, 3)
    rect(b, 7, 41, 10, 125, 2)
    for y0, arriba in ((13, True), (125, False)):
        flecha_c = boton_flecha(17, 28, arriba, True)
        for y in range(28):
            b[y0 + y] = flecha_c[y]
    imagen("BarraScrollTips", b)
    # The in-game manual's pictures, which share this library: its background in three parts (the top,
    # a middle part stacked five times and the bottom: 510 x 440 centred on the screen, each narrower
    # than the device's picture pages) with the topic list's well at (3, 37) and the text's at (173, 37)
    # of the background, the thumbs' tracks beside them, the lit button plate over the button under the
    # pointer (116 x 24) and the two panes' scroll thumbs (17 x 34), pressed or not. The plate and the
    # thumbs are placed by their hot spots, which the manual puts where its buttons and thumbs take the
    # clicks: the plate's centre, and the thumb's point 7 across and 17 down.
    fondo = lienzo(510, 440, 1)
    caja(fondo, 0, 0, 510, 440, 1)
    rect(fondo, 4, 6, 506, 30, 5)        # the title's strip, row 97 of the screen
    pozo(fondo, 4, 37, 154, 407)         # the topics, from (cx - 251, cy - 183)
    pozo(fondo, 158, 42, 176, 406)       # the topics' thumb track at cx - 97
    pozo(fondo, 173, 37, 483, 395)       # the text, from (cx - 82, cy - 183)
    pozo(fondo, 486, 42, 504, 406)       # the text's thumb track at cx + 231
    for x0 in (172, 279, 386):           # the previous, exit and next buttons' plates
        caja(fondo, x0, 400, x0 + 116, 424, 6)
    imagen("FondoArriba", fondo[:60])
    imagen("FondoMedio", fondo[60:124])
    imagen("FondoAbajo", fondo[380:440])
    lit = lienzo(116, 24, 3)
    caja(lit, 0, 0, 116, 24, 3)
    imagen("BotonIluminado", lit, (58, 12))
    for nombre, relleno in (("Slider", 6), ("SliderPulsado", 3)):
        t = lienzo(17, 34, relleno)
        caja(t, 0, 0, 17, 34, relleno)
        for y in (12, 16, 20):
            rect(t, 4, y, 13, y + 1, 7 if relleno == 6 else 0)
        imagen(nombre, t, (7, 17))


def tutorial():
    cabecera("DATA/INTERFAZ/TUTORIALWND.GRL", "the tutorial and orders panel and its arrows")
    c = lienzo(290, 215, 1)
    caja(c, 0, 0, 290, 215, 1)
    rect(c, 4, 3, 286, 21, 5)            # the caption, centred on (140, 11)
    rect(c, 4, 21, 286, 22, 2)
    rect(c, 40, 52, 250, 53, 4)          # under the orders' heading at (45, 40)
    pozo(c, 16, 57, 264, 183)            # the orders box of the demo's panel: (20, 60) 240 x 120
    # The arrows' places, dim; the lit pictures below are drawn over them.
    for (x, y, w, h, arriba) in ((258, 27, 17, 19, True), (258, 184, 17, 24, False)):
        d = boton_flecha(w, h, arriba, False)
        for j in range(h):
            c[y + j][x:x + w] = d[j]
    imagen("TutorialWnd", c)
    imagen("FlechaUp_Ordenes", boton_flecha(17, 19, True, True))
    imagen("FlechaDown_Ordenes", boton_flecha(17, 24, False, True))


def teclado():
    cabecera("DATA/MENUS/ConfTeclado.GRL",
             "the key configuration window's background, reset button and scroll bars' thumb")
    c = lienzo(800, 600, 1)
    caja(c, 8, 60, 792, 480, 1)
    pozo(c, 15, 86, 300, 425)            # the group list
    pozo(c, 326, 86, 625, 425)           # the owner grid
    pozo(c, 15, 438, 785, 466)           # the letter bar
    for (x, y, arriba) in ((273, 90, True), (273, 381, False), (592, 90, True), (592, 381, False)):
        d = boton_flecha(18, 18, arriba, True)
        for j in range(18):
            c[y + j][x:x + 18] = d[j]
    imagen("Fondo", c)
    r = lienzo(140, 30, 6)
    caja(r, 0, 0, 140, 30, 6)
    imagen("RESET2", r)
    # The thumb of both scroll bars, 30 x 23: the bars hang at x 265 and 584 between the arrows.
    m = lienzo(30, 23, 6)
    caja(m, 0, 0, 30, 23, 6)
    rect(m, 8, 8, 22, 9, 3)
    rect(m, 8, 11, 22, 12, 3)
    rect(m, 8, 14, 22, 15, 3)
    imagen("Movil", m)


if __name__ == "__main__":
    {"manual": manual, "tutorial": tutorial, "teclado": teclado}[sys.argv[1]]()
