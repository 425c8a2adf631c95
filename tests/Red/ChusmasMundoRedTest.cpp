// A network game's world: start slots drawn alike on every machine, crowd units built from their
// macros with names by player and dressed in their side's colours, a player's units locked while he is
// in an exchange, the game's start pass, and the units of a player who leaves struck down.
#include "../Juego/Intendencia/EntornoGuion.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Red/CPropietariosRed.h"
#include "utils/Etiquetas/CMacros.h"

#include <algorithm>
#include <array>

namespace {

class ChusmasMundoRed : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        // The mission's macros live only for its load: the crowd units here are built with a set of
        // their own.
        macros.Init();
        GetRedMundo().datos.macros = &macros;
        // Two crowd types of the pack's kind: the unit type's macro takes the name, side, angle and place.
        for (const char* tipo : {"CHUSMAPISTOLERO", "CHUSMABAZOKERO", "CHUSMASUBFUSIL"})
            Escribe(std::string("DATA/MACROS/") + tipo + ".MAC",
                    "P Token\nP Bando\nP Angulo\nP PosMundo\n"
                    "---[ .TOKEN $Token .POS $PosMundo .BANDO $Bando .ANGULO $Angulo .VIDA 100 ]");
    }
    void TearDown() override {
        GetRedMundo().datos = {};
        CPropietariosRed& p = GetPropietariosRed();
        p.Reset();
        p.indiceJugador = nullptr;
        p.jugadorFuera = nullptr;
        EntornoGuion::TearDown();
    }
    std::array<int32_t, 4> Salidas(const char* semilla, int32_t n) {
        GetRedMundo().aleatorio.Set(semilla);
        SorteaSalidasRed(n);
        std::array<int32_t, 4> s{};
        for (int32_t i = 0; i < 4; ++i)
            s[size_t(i)] = GetRedMundo().salidas[i];
        return s;
    }
    // A network game whose first two controllable units belong to the players given.
    void Red(int32_t primero, int32_t segundo) {
        CMundo* mundo = GetMundo();
        ASSERT_GE(mundo->GetNumManejables(), 2);
        CPropietariosRed& p = GetPropietariosRed();
        p.SetRed(true);
        p.SetPartida(true);
        p.AllocPropietarios(mundo->GetNumManejables());
        for (int32_t i = 0; i < mundo->GetNumManejables(); ++i)
            p.SetPropietarioPorIndice(i, i == 0 ? primero : segundo);
        p.indiceJugador = [](int32_t id) { return id >= 0x10 && id < 0x20 ? id - 0x10 : -1; };
    }
    void Ordena(CBicho* b, int32_t verbo, int32_t jugador) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Jugador = jugador;
        b->GetComportamiento()->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    }
    CBibliotecaMacros macros;
};

} // namespace

TEST_F(ChusmasMundoRed, StartSlotsAreAPermutationOfThePlayersDrawnAlikeFromTheSameSeed) {
    const std::array<int32_t, 4> cuatro = Salidas("ABCDEFGHIJKLMNOPQRS", 4);
    std::array<int32_t, 4> orden = cuatro;
    std::sort(orden.begin(), orden.end());
    EXPECT_EQ(orden, (std::array<int32_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(Salidas("ABCDEFGHIJKLMNOPQRS", 4), cuatro);
    // With two players only the first two slots are given.
    const std::array<int32_t, 4> dos = Salidas("ZYXWVUTSRQPONMLKJIH", 2);
    EXPECT_EQ(dos[0] + dos[1], 1);
    EXPECT_EQ(dos[2], -1);
    EXPECT_EQ(dos[3], -1);
}

TEST_F(ChusmasMundoRed, CrowdUnitsAreNamedByPlayerAndBuiltFromTheirTypesMacro) {
    CMundo* mundo = GetMundo();
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "CHUSMAPISTOLERO", 50, 50, 0, "EXTERIOR", 90, 0), 0);
    ASSERT_EQ(CreateBichoMultijugador(mundo, 1, "CHUSMABAZOKERO", 60, 50, 0, "EXTERIOR", 0, 1), 0);
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "CHUSMAPISTOLERO", 50, 60, 0, "EXTERIOR", 0, 0), 0);
    const CBicho* a = mundo->FindBicho("13MPJUG001300000");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(mundo->FindBicho("13MPJUG011300000"), nullptr);
    EXPECT_NE(mundo->FindBicho("13MPJUG001300001"), nullptr);
    EXPECT_EQ(a->GetBando(), 0);
    EXPECT_EQ(mundo->FindBicho("13MPJUG011300000")->GetBando(), 1);
    EXPECT_EQ(LeeNumeroJugadorRed(a->GetNombre()), 0);
    // A type without a macro builds nothing.
    EXPECT_NE(CreateBichoMultijugador(mundo, 2, "NOEXISTE", 50, 50, 0, "EXTERIOR", 0, 2), 0);
    EXPECT_NE(CreateBichoMultijugador(mundo, 2, "", 50, 50, 0, "EXTERIOR", 0, 2), 0);
    EXPECT_EQ(mundo->FindBicho("13MPJUG021300000"), nullptr);
}

TEST_F(ChusmasMundoRed, CrowdUnitsKeepTheirPlaceAndTheSubmachineGunnersStartOutdoors) {
    CMundo* mundo = GetMundo();
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "CHUSMASUBFUSIL", 50, 50, 0, "INTERIOR", 0, 0), 0);
    const CBicho* a = mundo->FindBicho("13MPJUG001300000");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(GetRedMundo().IsLlegado(a));
    EXPECT_EQ(a->GetEscenario(), mundo->GetNumEscenario("EXTERIOR"));
    // The type's name in another case starts outdoors too; any crowd unit keeps its place at the start.
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "chusmasubfusil", 50, 60, 0, "INTERIOR", 0, 0), 0);
    ASSERT_EQ(CreateBichoMultijugador(mundo, 1, "CHUSMABAZOKERO", 60, 60, 0, "EXTERIOR", 0, 1), 0);
    const CBicho* b = mundo->FindBicho("13MPJUG001300001");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetEscenario(), mundo->GetNumEscenario("EXTERIOR"));
    EXPECT_TRUE(GetRedMundo().IsLlegado(mundo->FindBicho("13MPJUG011300000")));
    EXPECT_FALSE(GetRedMundo().IsLlegado(mundo->GetManejable(0)));
}

TEST(AspectoChusmaRed, EachBaseLookTakesItsSidesVariantAndAnyOtherIsKept) {
    struct Caso {
        int32_t base;
        int32_t variantes[4];
    } casos[] = {
        {'+', {'S', 'V', 'U', 'T'}}, {',', {'W', 'Z', 'Y', 'X'}}, {'.', {'[', '^', ']', 0x5C}},
        {'_', {'a', 'b', 0x60, '_'}}, {'c', {'e', 'f', 'd', 'c'}}, {'g', {'i', 'j', 'h', 'g'}},
        {'k', {'m', 'n', 'l', 'k'}}, {'o', {'q', 'r', 'p', 'o'}},
    };
    for (const Caso& c : casos)
        for (int32_t bando = 0; bando < 4; ++bando)
            EXPECT_EQ(AspectoPorBando(c.base, bando), c.variantes[bando]) << char(c.base) << " bando " << bando;
    EXPECT_EQ(AspectoPorBando('+', 4), '+');
    EXPECT_EQ(AspectoPorBando('+', -1), '+');
    EXPECT_EQ(AspectoPorBando('S', 1), 'S');
    EXPECT_EQ(AspectoPorBando(0, 2), 0);
}

TEST(BanderasRed, TheFlagsLeftAreDistinctIndicesOfTheMapDrawnAlikeFromTheSameSeed) {
    struct Caso {
        int32_t k, t, quedan;
    } casos[] = {{3, 10, 3}, {9, 10, 9}, {1, 1, 50}, {11, 10, 50}, {0, 5, 0}, {5, 60, 5}};
    for (const Caso& c : casos) {
        uint8_t a[50], b[50];
        SorteaBanderasRed("PARTIDA", c.k, c.t, a);
        SorteaBanderasRed("PARTIDA", c.k, c.t, b);
        int32_t n = 0, fuera = 0;
        for (int32_t i = 0; i < 50; ++i) {
            n += a[i];
            fuera += a[i] && i >= c.t;
        }
        EXPECT_EQ(n, c.quedan) << c.k << " de " << c.t;
        if (c.quedan < 50) {
            EXPECT_EQ(fuera, 0);
        }
        EXPECT_TRUE(std::equal(a, a + 50, b));
    }
}

TEST_F(ChusmasMundoRed, APlayerInAnExchangeHasAllHisUnitsLockedUntilItCloses) {
    Red(0x10, 0x11);
    CMundo* mundo = GetMundo();
    CBicho* mio = mundo->GetManejable(0);
    CBicho* otro = mundo->GetManejable(1);
    CPropietariosRed& red = GetPropietariosRed();
    EXPECT_EQ(BloqueaUnidadesJugador(0x12), 0);
    Ordena(mio, V_ABRE_INVENTARIO, 0x10);
    EXPECT_TRUE(red.IsBichoBloqueado(mio));
    EXPECT_FALSE(red.IsBichoBloqueado(otro));
    // A locked unit opens no second exchange.
    mio->Flags(11) &= ~0x1000000u;
    trazas.clear();
    Ordena(mio, V_ABRE_INVENTARIO, 0x10);
    EXPECT_EQ(Cuenta("V_ABRE_INVENTARIO sin efecto"), 1);
    // Closing it, from any unit of the player, frees them all.
    Ordena(mio, V_DEJA_DE_EXAMINAR, 0x10);
    EXPECT_FALSE(red.IsBichoBloqueado(mio));
    EXPECT_EQ(BloqueaUnidadesJugador(0x11), mundo->GetNumManejables() - 1);
    EXPECT_EQ(DesbloqueaUnidadesJugador(0x11), mundo->GetNumManejables() - 1);
    EXPECT_FALSE(red.IsBichoBloqueado(otro));
    // Outside a network game an exchange locks nothing.
    red.SetRed(false);
    mio->Flags(11) &= ~0x1000000u;
    Ordena(mio, V_ABRE_INVENTARIO, 0x10);
    EXPECT_FALSE(red.IsBichoBloqueado(mio));
}

TEST_F(ChusmasMundoRed, APlayerWhoLeavesHasHisUnitsStruckDownAtTheTickGiven) {
    Red(0x10, 0x11);
    CMundo* mundo = GetMundo();
    const int32_t vida0 = mundo->GetManejable(0)->GetVida();
    const int32_t vida1 = mundo->GetManejable(1)->GetVida();
    EXPECT_EQ(SetValorJugador(0x11, mundo->GetNumTicks() + 2), 1);
    // Slots of 12 and above, and unknown players, note nothing.
    EXPECT_EQ(SetValorJugador(0x10 + 12, 5), 12);
    EXPECT_EQ(SetValorJugador(0x05, 5), -1);
    EXPECT_EQ(GetRedMundo().valoresJugador[0][1], -1);
    Tick(1);
    EXPECT_EQ(mundo->GetManejable(1)->GetVida(), vida1);
    Tick(3);
    // Struck down, whatever his life: a unit whose player is gone never stands on wounded.
    EXPECT_GT(vida1, 500);
    EXPECT_EQ(mundo->GetManejable(1)->GetVida(), 0);
    EXPECT_EQ(mundo->GetManejable(0)->GetVida(), vida0);
    EXPECT_EQ(GetRedMundo().valoresJugador[1][1], -1) << "a slot strikes once";
    EXPECT_GE(Cuenta("cae con su jugador"), 1);
}

TEST_F(ChusmasMundoRed, TheStartPassPutsThePlayersUnitsAtTheirSidesStartAndLeavesTheRestOut) {
    Red(0x10, 0x10);
    CMundo* mundo = GetMundo();
    CPropietariosRed& p = GetPropietariosRed();
    p.jugadorFuera = [](int32_t id) { return id != 0x10; };
    p.SetTipoPartida(1);
    CBicho* uno = mundo->GetManejable(0);
    CBicho* dos = mundo->GetManejable(1);
    uno->m_puntosMuerte = 7;
    dos->m_puntosMuerte = 5;
    // The second arrived by itself: it keeps its place.
    GetRedMundo().MarcaLlegada(dos);
    const float antes[3] = {dos->GetPosicion()[0], dos->GetPosicion()[1], dos->GetPosicion()[2]};
    CRedMundo& rm = GetRedMundo();
    for (int32_t s = 0; s < 4; ++s)
        rm.salidas[s] = -1;
    rm.salidas[2] = uno->GetBando();
    rm.datos.salidas[2] = {80, 60, 0, "EXTERIOR"};
    // Enemy soldiers leave when the variant is not 0.
    p.SetAjuste(CPropietariosRed::AJ_OPCION38, 1);
    mundo->PreparaPartidaRed();
    EXPECT_NEAR(uno->GetPosicion()[0], 80.0f, 0.01f);
    EXPECT_NEAR(uno->GetPosicion()[1], 60.0f, 0.01f);
    EXPECT_EQ(dos->GetPosicion()[0], antes[0]);
    EXPECT_EQ(dos->GetPosicion()[1], antes[1]);
    int32_t soldados = 0, fuera = 0;
    const CLista<CBicho*>& lista = mundo->GetBichos().GetElementos();
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b->GetTipoObjeto() != TPB_SOLDADO) continue;
        ++soldados;
        fuera += !b->m_bPintable && b->m_categoriasMundo == 0;
    }
    EXPECT_GT(soldados, 0);
    EXPECT_EQ(fuera, soldados);
    // The points total sets the target: 20 above it in a game of type 1.
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_VALOR_TIPO), 7 + 5 + 20);
    EXPECT_TRUE(uno->m_bPintable);
    // A unit whose player is out of the session leaves the game.
    p.SetPropietarioPorIndice(1, 0x12);
    mundo->PreparaPartidaRed();
    EXPECT_FALSE(dos->m_bPintable);
    EXPECT_EQ(dos->m_categoriasMundo, 0);
    // Outside a network game nothing happens.
    p.SetRed(false);
    uno->SetPintable(1);
    p.SetPropietarioPorIndice(0, 0x12);
    mundo->PreparaPartidaRed();
    EXPECT_TRUE(uno->m_bPintable);
}
