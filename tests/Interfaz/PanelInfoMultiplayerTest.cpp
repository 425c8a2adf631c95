// The network game's statistics overlay: the objective lines by game type, the score tables of a game
// with and without teams (rows by slot, sums by side, bar pictures and fill), the Unicode font's
// offsets, and the key that closes it.
#include "Interfaz/ControlTerminal/CPanelInfoMultiplayer.h"
#include "Interfaz/Mando/AccionesMapeadas.h"

#include <gtest/gtest.h>

namespace {

using P = CPanelInfoMultiplayer;

// Builds the game the score tests share, with three players in slots 0, 2 and 5. The gaps at 1, 3
// and 4 show whether a row is placed by slot or by order. Sides 0, 1 and 0 give side sums of 5 and
// 100 against 1 and 10.
P::CPartida Partida(bool equipos) {
    P::CPartida p;
    p.equipos = equipos;
    p.limites[0] = 200;
    p.limites[1] = 50;
    auto pon = [&p](int32_t slot, const char* nombre, int32_t bando, int32_t a, int32_t b) {
        P::CJugador& j = p.jugadores[size_t(slot)];
        j.enUso = true;
        j.nombre = nombre;
        j.bando = bando;
        j.contadores[0] = a;
        j.contadores[1] = b;
    };
    pon(0, "ANA", 0, 3, 40);
    pon(2, "BEA", 1, 1, 10);
    pon(5, "CAR", 0, 2, 60);
    return p;
}

// Returns the first match in composition order, or null. An empty valor accepts whatever value the
// text has, and an empty id finds texts that carry only a value, such as names and counters. The
// pointer leads into c.textos, so the composition must outlive it.
const P::CTexto* Busca(const P::CComposicion& c, const std::string& id, const std::string& valor = "") {
    for (const P::CTexto& t : c.textos)
        if (t.id == id && (valor.empty() || t.valor == valor)) return &t;
    return nullptr;
}

// Picks the objective lines by height, from 120 up to but not including 185, and joins id and
// value with a space, as in "OBP3 7". The order is that of the composition, so the comparison
// checks order too.
std::vector<std::string> Objetivos(const P::CComposicion& c) {
    std::vector<std::string> r;
    for (const P::CTexto& t : c.textos)
        if (t.y >= 120 && t.y < 185) r.push_back(t.id + (t.valor.empty() ? "" : " " + t.valor));
    return r;
}

} // namespace

TEST(PanelInfoMultiplayer, ObjectiveLinesFollowTheGameTypeAndSubMode) {
    struct Caso {
        int32_t tipo, subModo;
        std::vector<std::string> lineas;
        bool quince;
    };
    const Caso casos[] = {
        {0, 0, {"OBP1", "OBP2", "OBP3 7"}, false}, {0, 2, {"FPKA"}, false}, {0, 5, {"FPVD"}, false},
        {0, 6, {"FPVD"}, true},  {1, 1, {"OBP4", "OBP5", "OBP6", "OBP7 9"}, false}, {1, 6, {"FPYC"}, false},
        {0, 1, {}, false},       {1, 0, {}, false}, {2, 0, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.subModo));
        P::CPartida p = Partida(false);
        p.tipo = c.tipo;
        p.subModo = c.subModo;
        // Different values show which field each line reads: 7 must appear in OBP3 for type 0, and
        // 9 in OBP7 for type 1.
        p.valor27 = 7;
        p.valor28 = 9;
        const P::CComposicion comp = P::Compone(p);
        EXPECT_EQ(Objetivos(comp), c.lineas);
        if (!c.lineas.empty()) {
            // The first four characters are the id, without the value that Objetivos may have
            // appended.
            EXPECT_EQ(Busca(comp, c.lineas[0].substr(0, 4))->quinceATreinta, c.quince);
        }
        // The heading must be there even for the types and submodes that expect no objective
        // lines.
        ASSERT_NE(Busca(comp, "OBJC"), nullptr);
    }
}

TEST(PanelInfoMultiplayer, WithoutTeamsOneRowPerPlayerInUseBySlotAndNoSecondTable) {
    P::CPartida p = Partida(false);
    const P::CComposicion c = P::Compone(p);
    EXPECT_EQ(Busca(c, "INMA"), nullptr) << "no second table";
    // Fatal on failure, because the loop below indexes three bars.
    ASSERT_EQ(c.barras.size(), 3u);
    // Row r is the slot: slots not in use leave gaps; the bar's pictures are the row's side + 1.
    const struct {
        const char* nombre;
        int32_t y, equipo, porcentaje;
    } filas[] = {{"ANA", 220, 1, 20}, {"BEA", 250, 2, 5}, {"CAR", 295, 1, 30}};
    // Names sit at 220 + 15 * slot, so BEA in slot 2 is at 250 and CAR in slot 5 at 295. ANA's bar
    // is 40 of 200, which is 20 percent.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(filas[i].nombre);
        const P::CTexto* t = Busca(c, "", filas[i].nombre);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->y, filas[i].y);
        EXPECT_EQ(t->color, P::GetColorEquipo(filas[i].equipo));
        EXPECT_EQ(c.barras[i].y, filas[i].y - 10);
        EXPECT_EQ(c.barras[i].equipo, filas[i].equipo);
        EXPECT_EQ(c.barras[i].porcentaje, filas[i].porcentaje) << "the second counter against the first limit";
    }
    EXPECT_NE(Busca(c, "", "040"), nullptr) << "the second counter as %03d";
    EXPECT_NE(Busca(c, "", "03"), nullptr) << "the first counter as %02d";
}

TEST(PanelInfoMultiplayer, TeamsSumTheirPlayersAndEveryPlayerHasASecondRow) {
    P::CPartida p = Partida(true);
    p.tipo = 1;
    p.subModo = 3; // the second limit scales the bars
    p.selectorBarra = 1;
    const P::CComposicion c = P::Compone(p);
    const P::CTexto* uno = Busca(c, "INMT", "1");
    const P::CTexto* dos = Busca(c, "INMT", "2");
    ASSERT_TRUE(uno && dos);
    EXPECT_EQ(uno->color, 0xffe38181u);
    EXPECT_EQ(dos->color, 0xff5ed65eu);
    // No single player has 5 as first counter, so "05" can only be the sum 3 + 2.
    EXPECT_NE(Busca(c, "", "05"), nullptr) << "team 1's first counters summed";
    EXPECT_NE(Busca(c, "", "100"), nullptr) << "team 1's second counters summed";
    ASSERT_NE(Busca(c, "INMA"), nullptr);
    // Two team bars come first, then one for each of the three players.
    ASSERT_EQ(c.barras.size(), 5u);
    EXPECT_EQ(c.barras[0].porcentaje, 10) << "5 of the first counters against 50";
    EXPECT_EQ(c.barras[1].porcentaje, 2);
    const P::CTexto* car = Busca(c, "", "CAR");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->y, 320 + 5 * 15);
    // Any other bar selector fills nothing; a zero scale too.
    p.selectorBarra = 3;
    // The reference to the barras member keeps the whole temporary composition alive during the
    // loop.
    for (const P::CBarra& b : P::Compone(p).barras)
        EXPECT_EQ(b.porcentaje, 0);
    p.selectorBarra = 0;
    // This game type scales by the second limit, so the zero reaches the divisor and the fill must
    // still come out as 0.
    p.limites[1] = 0;
    for (const P::CBarra& b : P::Compone(p).barras)
        EXPECT_EQ(b.porcentaje, 0);
}

TEST(PanelInfoMultiplayer, AUnicodeFontMovesTheRowsAndLiftsTheCentredTexts) {
    P::CPartida p = Partida(false);
    p.unicode = true;
    const P::CComposicion c = P::Compone(p);
    EXPECT_EQ(Busca(c, "OBJC")->y, 110);
    EXPECT_EQ(c.cajas[1].x, 80);
    const P::CTexto* bea = Busca(c, "", "BEA");
    ASSERT_NE(bea, nullptr);
    // Rows start at 230 and are 18 apart here, against 220 and 15 with the other font.
    EXPECT_EQ(bea->y, 230 + 2 * 18);
    EXPECT_EQ(c.barras[1].y, bea->y - 22);
    EXPECT_EQ(Busca(c, "", "010")->y, bea->y - 13);
}

TEST(PanelInfoMultiplayer, OnlyTheStatisticsActionClosesItAndWithoutPicturesItDoesNotStart) {
    // Recognises one action, and only through the event query; the held-key query answers false
    // throughout.
    struct Mapeador : IAccionesMapeadas {
        int32_t accion;
        explicit Mapeador(int32_t a) : accion(a) {}
        bool IsAccionActiva(int32_t) const override { return false; }
        bool IsAccionEnEvento(const CEventoEntrada&, int32_t a) const override { return a == accion; }
    };
    const Mapeador estadisticas(202), otra(14);
    CPanelInfoMultiplayer panel;
    CEventoEntrada e;
    e.codigo = EV_ACCION;
    EXPECT_TRUE(panel.OnInput(e, &estadisticas));
    EXPECT_FALSE(panel.OnInput(e, &otra));
    EXPECT_FALSE(panel.OnInput(e, nullptr));
    // The mapper would still accept this event, so the refusal must come from its code not being
    // EV_ACCION.
    e.codigo = EV_BOTON1_ABAJO;
    EXPECT_FALSE(panel.OnInput(e, &estadisticas));
    // No mission, no picture library: the panel stays off.
    EXPECT_EQ(panel.Init(), 1);
    EXPECT_FALSE(panel.IsInicializada());
}
