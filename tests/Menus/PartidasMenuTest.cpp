// The pieces of the saved-game and option windows that stand alone: the slider's arithmetic, the rule
// of a save's name, the preview's reduction of the screen and its reading from a saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menus/Partidas/FilasPartida.h"
#include "Menus/Partidas/MiniaturaPartida.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaMenu.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/LittleEndian.h"

#include "../utils/EntornoFicheros.h"

namespace {

class Padre : public CVentanaMenu {
public:
    void Notify(void*, int32_t codigo, int32_t) override { codigos.push_back(codigo); }
    std::vector<int32_t> codigos;
};

CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}

// A slider 140 wide with a 20-pixel margin and a 0 x 30 thumb: its track starts at 20 and is 100 long.
struct Deslizador {
    Padre padre;
    CDeslizadorHorizontal* d = new CDeslizadorHorizontal;
    Deslizador(int32_t maximo, int32_t valor, int32_t anchoBoton = 0) {
        d->Init(140 + anchoBoton, 30, 20, anchoBoton, 30, 0);
        d->SetPos(0, 0);
        d->SetRango(0, maximo, valor);
        padre.AddHijo(d);
    }
};

TEST(Deslizador, DraggingRoundsHalfAStepDownAndClicksBesideTheThumbMoveAFifthOfTheRange) {
    // Dragged to p pixels past the track's start, with the range 0-1.
    for (const auto& [p, esperado] : {std::pair{49, 0}, {50, 0}, {51, 1}, {-30, 0}, {400, 1}}) {
        Deslizador s(1, 0, 4);
        const CRectangulo b = s.d->GetRectBoton();
        s.d->OnMouse(0, Raton(EV_BOTON1_ABAJO, b.x + 1, b.y + 1));
        ASSERT_TRUE(s.d->IsArrastrando());
        s.d->OnMouse(0, Raton(EV_RATON_MOVER, s.d->GetInicioPista() + p, 200));
        EXPECT_EQ(s.d->GetValor(), esperado) << p;
        s.d->OnMouse(0, Raton(EV_BOTON1_ARRIBA, 0, 0));
        EXPECT_FALSE(s.d->IsArrastrando());
    }
    // Clicks left and right of the thumb.
    struct Caso {
        int32_t maximo, valor;
        bool derecha;
        int32_t esperado;
    };
    for (const Caso c : {Caso{1, 1, false, 0}, Caso{20, 10, false, 6}, Caso{7, 3, false, 1},
                         Caso{7, 3, true, 4}, Caso{7, 7, true, 7}}) {
        Deslizador s(c.maximo, c.valor, 4);
        const CRectangulo b = s.d->GetRectBoton();
        s.d->OnMouse(0, Raton(EV_BOTON1_ABAJO, c.derecha ? b.x + b.ancho + 3 : b.x - 3, 15));
        EXPECT_EQ(s.d->GetValor(), c.esperado) << c.maximo << " " << c.valor << " " << c.derecha;
        EXPECT_EQ(s.padre.codigos, std::vector<int32_t>{CDeslizadorHorizontal::kCambio});
    }
    // Beside the thumb within its extent: nothing; losing the capture ends a drag without a word;
    // an inactive slider ignores the mouse.
    Deslizador s(1, 0, 4);
    const CRectangulo b = s.d->GetRectBoton();
    s.d->OnMouse(0, Raton(EV_BOTON1_ABAJO, b.x + 1, b.y + b.alto + 2));
    s.d->OnMouse(0, Raton(EV_BOTON1_ABAJO, b.x + 1, b.y + 1));
    s.d->OnCapturaPerdida();
    EXPECT_FALSE(s.d->IsArrastrando());
    s.d->m_bActivo = false;
    s.d->OnMouse(0, Raton(EV_BOTON1_ABAJO, 130, 15));
    s.d->OnMouse(0, Raton(EV_BOTON2_ABAJO, 130, 15));
    EXPECT_TRUE(s.padre.codigos.empty());
    EXPECT_EQ(s.d->GetValor(), 0);
}

TEST(NombrePartida, NamesThatCouldNameAPathOrAreEmptyAreRefused) {
    const struct {
        std::u16string nombre;
        bool valido;
    } casos[] = {
        {u"Antes del puente", true},
        {u"..", true},
        {u"", false},
        {u"   ", false},
        {u"a/b", false},
        {u"a\\b", false},
        {u"c:d", false},
        {u"x\ty", false},
        {u"x\u007fy", false},
        {u"a*b", false},
        {u"a?b", false},
        {u"a|b", false},
        {std::u16string(256, u'x'), true},
        {std::u16string(257, u'x'), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IsNombrePartidaValido(c.nombre), c.valido) << c.nombre.size();
}

TEST(Miniatura, TheScreenIsSampledEverySixPixelsAt800x600AndSmallSourcesStayInBounds) {
    for (const auto& [ancho, alto] : {std::pair{800, 600}, {640, 480}, {1280, 1024}}) {
        std::vector<uint8_t> origen(size_t(ancho) * alto * 2);
        for (int y = 0; y < alto; y++)
            for (int x = 0; x < ancho; x++)
                le::Store16(origen.data() + (size_t(y) * ancho + x) * 2, uint16_t(x * 7 + y * 3));
        std::vector<uint16_t> destino(kPixelsMiniatura, 0xffff);
        MuestreaMiniatura(origen.data(), ancho, alto, ancho * 2, destino.data());
        // Whole source columns per step (the fraction is not carried), rows in 16.16 fixed point.
        const int32_t pasoX = ancho / 133, pasoY = int32_t(double(alto) * 0.01);
        const int64_t sy = int64_t(double(alto) * 0.01 * 65536.0);
        for (int r : {0, 1, 50, 99})
            for (int c : {0, 1, 66, 132})
                EXPECT_EQ(destino[size_t(r) * 133 + c], uint16_t(c * pasoX * 7 + int32_t((r * sy) >> 16) * 3))
                    << ancho << " " << r << " " << c;
        if (ancho == 800) {
            EXPECT_EQ(pasoX, 6);
            EXPECT_EQ(pasoY, 6);
        }
    }
    // A source smaller than the preview fills what it reaches and reads nothing past itself.
    std::vector<uint8_t> pequeno(3 * 2 * 2, 0x11);
    std::vector<uint16_t> destino(kPixelsMiniatura, 0);
    MuestreaMiniatura(pequeno.data(), 3, 2, 6, destino.data());
    EXPECT_EQ(destino[0], 0x1111);
    EXPECT_EQ(destino[kPixelsMiniatura - 1], 0);
}

class MiniaturaFichero : public EntornoFicheros {};

TEST_F(MiniaturaFichero, APreviewIsReadBeforeTheIdAndAShortOrMissingFileShowsNone) {
    std::vector<uint8_t> partida = {'S', 'A', 'V', 'T', 0, 0, 0, 0, 9, 9, 9};
    for (int32_t i = 0; i < kPixelsMiniatura; i++) {
        partida.push_back(uint8_t(i));
        partida.push_back(uint8_t(i >> 8));
    }
    for (uint8_t b : {7, 0, 0, 0})
        partida.push_back(b);
    Escribe("OUTPUT/P0000000.SAV", partida);
    std::vector<uint16_t> leida(kPixelsMiniatura, 0xffff);
    ASSERT_TRUE(LoadMiniatura("OUTPUT\\P0000000.SAV", leida.data()));
    EXPECT_EQ(leida[0], 0);
    EXPECT_EQ(leida[kPixelsMiniatura - 1], uint16_t(kPixelsMiniatura - 1));

    // Cut short (as a quick save is, which carries none), or missing: no picture, and a black buffer.
    for (size_t largo : {size_t(0), size_t(12), partida.size() - 12}) {
        Escribe("OUTPUT/CORTA.SAV", std::vector<uint8_t>(partida.begin(), partida.begin() + long(largo)));
        leida.assign(kPixelsMiniatura, 0xffff);
        EXPECT_FALSE(LoadMiniatura("OUTPUT\\CORTA.SAV", leida.data())) << largo;
        EXPECT_EQ(leida[0], 0);
        EXPECT_EQ(leida[kPixelsMiniatura - 1], 0);
    }
    EXPECT_FALSE(LoadMiniatura("OUTPUT\\NOESTA.SAV", leida.data()));
}

} // namespace
