// The soldier's fighting and searching activities on the small world: each one's phases, its end, and
// a sighting breaking in; the grenade starts that are refused; the saved form of a soldier in each.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace {

using A = CActividadesSoldado;

const std::string kMira = ".VIGILADOR [ .MAX_ANG_BARRIDO 45 ]";

class SoldadoCombate : public EntornoSentidos {
protected:
    ComporAlemanScript* S(const char* n) {
        return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento());
    }
    CRegistroEstimulo De(const char* n) {
        CRegistroEstimulo e;
        e.SetBicho(Bicho(n));
        return e;
    }
    void Percibe(ComporAlemanScript* g, const CPercepcion& p) {
        // A weapon still going away keeps any reaction off: it is put away first.
        for (int t = 0; t < 10 && g->GetDisparo().GetEstado() == 3; ++t)
            Ticks(1);
        g->GetSentidos()->GetAgenda().InsertaPrimera(p);
        g->GetSentidos()->m_bCabezaCambiada = 1;
    }
    // An enemy seen: the sighting that breaks into every activity here.
    void Avistamiento(ComporAlemanScript* g, const char* quien) {
        CPercepcion p;
        p.tipo = 3;
        p.estimulo = De(quien);
        Percibe(g, p);
    }
    // Ticks while the soldier stays in the activity (at most `n`), the sub-states seen on the way.
    std::set<int32_t> Mientras(ComporAlemanScript* g, int32_t actividad, int n) {
        std::set<int32_t> subs;
        for (int t = 0; t < n && g->GetModo() == 2 && g->GetActividad() == actividad; ++t) {
            subs.insert(g->GetSubestado());
            Ticks(1);
        }
        return subs;
    }
    // The activities' saved form survives a round trip byte for byte; every cut of it fails. (The whole
    // soldier with a path tool goes back only with the whole game: the demo mission's test.)
    void IdaYVuelta(ComporAlemanScript* g) {
        A& a = g->GetActividades();
        CFlujoMemoriaEscritura f(8192, 8192);
        ASSERT_EQ(a.Serialize(1, &f), 0);
        const std::vector<uint8_t> bytes(f.GetDatos(), f.GetDatos() + f.GetTamano());
        CFlujoBytes l(bytes);
        ASSERT_EQ(a.Serialize(0, &l), 0);
        CFlujoMemoriaEscritura f2(8192, 8192);
        ASSERT_EQ(a.Serialize(1, &f2), 0);
        EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), bytes);
        for (size_t k = 0; k < bytes.size(); ++k) {
            ComporAlemanScript otro;
            A b(&otro);
            CFlujoBytes corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(k)));
            EXPECT_NE(b.Serialize(0, &corto), 0) << k;
        }
    }
    // The decoy's noise as the soldier `quien` hears it: kind 39 at (x, y) on his floor, from `fuente`.
    CPercepcion RuidoSenuelo(const char* quien, const char* fuente, float x, float y) {
        CPercepcion r;
        r.tipo = 39;
        r.bloqueC.pos[0] = x;
        r.bloqueC.pos[1] = y;
        r.bloqueC.sector = Bicho(quien)->GetSector();
        r.bloqueC.fuente.Set(Bicho(fuente));
        return r;
    }
    static bool En(const ComporAlemanScript* g, int32_t actividad) {
        return g->GetModo() == 2 && g->GetActividad() == actividad;
    }
    uint32_t Granadas() { return mundo.GetGestorGranadas() ? mundo.GetGestorGranadas()->GetNumGranadas() : 0; }
};

} // namespace

TEST_F(SoldadoCombate, GrenadesAtAnEnemyOrAPointAndTheThrowsRefused) {
    Carga(SoldadoAndante("G", 300, 150, 0) + SoldadoAndante("H", 300, 300, 0, kMira + " .NUM_GRANADAS 3") +
          Jugador("J", 560, 150) + Jugador("K", 330, 150));
    Ticks(1);
    ComporAlemanScript* g = S("H");
    CBicho* yo = Bicho("H");
    EXPECT_TRUE(yo->GetFlags(11) & 0x800000u) << "a soldier with grenades is a grenadier";
    // At an enemy 260 units away: the throw, its frames, the release, the wait; two grenades on him.
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GRANADA_ENEMIGO, De("J")), 0);
    EXPECT_EQ(g->GetSubestado(), 42);
    int lanzadas = 0;
    for (int t = 0; t < 400 && g->GetNumGranadas() > 1; ++t) {
        const int antes = g->GetNumGranadas();
        Ticks(1);
        if (g->GetNumGranadas() < antes) {
            ++lanzadas;
            EXPECT_EQ(g->GetSubestado(), 44);
            EXPECT_EQ(Granadas(), 1u) << "in flight with its fuse";
        }
        // The enemy keeps being seen: the wait ends in another throw.
        if (g->GetSubestado() == 44) {
            CPercepcion p;
            p.tipo = 2;
            p.estimulo = De("J");
            Percibe(g, p);
        }
    }
    EXPECT_EQ(lanzadas, 2) << Trazas();
    Ticks(12);
    EXPECT_EQ(Granadas(), 0u) << "exploded 10 ticks after the release";
    // An enemy within 100 units is not grenaded: the soldier attacks by other means.
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GRANADA_ENEMIGO, De("K")), 0);
    Coloca(Bicho("K"), 320, 300);
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_GRANADA_ENEMIGO)) << Trazas();
    // At a point in sight: one throw from where he stands, and the routine even with grenades left.
    g->RestoreActividad();
    Coloca(yo, 300, 150);
    Coloca(Bicho("G"), 300, 40);
    CLugarPercibido l;
    l.pos[0] = 420;
    l.pos[1] = 130;
    l.sector = mundo.GetSectorBajo(0, l.pos);
    ASSERT_EQ(g->StartAccionPos(A::ACT_GRANADA_ENEMIGO, l), 0);
    EXPECT_EQ(g->GetSubestado(), 43);
    Mientras(g, A::ACT_GRANADA_ENEMIGO, 200);
    EXPECT_EQ(g->GetNumGranadas(), 0);
    EXPECT_FALSE(yo->GetFlags(11) & 0x800000u) << "the last grenade takes the grenadier's flag";
    EXPECT_NE(g->GetModo(), 2);
    // No landing place, his own feet, another scenario: refused, nothing thrown.
    A& a = g->GetActividades();
    EXPECT_EQ(a.StartGranadaPunto(l.pos, nullptr, true), 1);
    EXPECT_EQ(a.StartGranadaPunto(yo->GetPosicion(), yo->GetSector(), true), 1);
    const float interior[3] = {100, 100, 0};
    CSector* s = mundo.GetSectorBajo(1, interior);
    if (s) {
        EXPECT_EQ(a.StartGranadaPunto(interior, s, true), 1);
    }
    EXPECT_FALSE(a.HayLineaLanzamiento(yo->GetPosicion(), yo->GetSector()));
    EXPECT_EQ(a.StartGranadaLugar(l.pos, l.sector, l.pos, nullptr), 1);
}

TEST_F(SoldadoCombate, AGrenadeFromAPlaceGivesUpAtAnyNewsAndOtherwiseThrowsOnce) {
    Carga(SoldadoAndante("H", 300, 150, 0, kMira + " .NUM_GRANADAS 2") + Jugador("J", 560, 150));
    mundo.RemoveBichoListas(Bicho("J"), CMundo::CAT_VISI);
    Ticks(1);
    ComporAlemanScript* g = S("H");
    A& a = g->GetActividades();
    const float lugar[3] = {340, 150, 0}, punto[3] = {460, 150, 0};
    CSector* s = mundo.GetSectorBajo(0, lugar);
    ASSERT_EQ(a.StartGranadaLugar(lugar, s, punto, s), 0);
    EXPECT_EQ(g->GetSubestado(), 46);
    const std::set<int32_t> subs = Mientras(g, A::ACT_GRANADA_LUGAR, 600);
    for (int32_t sub : {46, 47, 48})
        EXPECT_TRUE(subs.count(sub)) << sub << Trazas();
    EXPECT_EQ(g->GetNumGranadas(), 1);
    // Any news on the way: the throw is given up.
    ASSERT_EQ(a.StartGranadaLugar(lugar, s, punto, s), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_GRANADA_LUGAR));
    EXPECT_EQ(g->GetNumGranadas(), 1);
}

TEST_F(SoldadoCombate, AGrenadeAtSomethingNotAWindowPlaysTheThrowAndExplodesNothing) {
    Carga(SoldadoAndante("H", 300, 300, 0, kMira + " .NUM_GRANADAS 1") + Jugador("J", 420, 300));
    Ticks(1);
    ComporAlemanScript* g = S("H");
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GRANADA_VENTANA, De("J")), 0);
    EXPECT_EQ(g->GetSubestado(), 37);
    const std::set<int32_t> subs = Mientras(g, A::ACT_GRANADA_VENTANA, 200);
    EXPECT_FALSE(subs.count(38)) << "no look after the last grenade";
    EXPECT_EQ(g->GetNumGranadas(), 0);
    EXPECT_EQ(Granadas(), 0u);
    EXPECT_GE(std::count_if(trazas.begin(), trazas.end(),
                            [](const std::string& t) { return t.find("no tiene donde caer") != std::string::npos; }),
              1);
    EXPECT_EQ(g->GetModo(), 9) << "with the last grenade gone he resumes without the look";
}

// Through a window: standing he throws "LANZA_GRANADA", lying "LANZA_GRANADA_EN_TIERRA"; a target still
// seen as the look after a throw ends draws another grenade, and the last one ends the activity.
TEST_F(SoldadoCombate, AWindowGrenadeIsThrownAgainAtATargetStillSeenLyingOrStanding) {
    Carga(SoldadoAndante("H", 300, 300, 0, kMira + " .NUM_GRANADAS 3") +
          SoldadoAndante("L", 300, 200, 0, kMira + " .NUM_GRANADAS 1") + Jugador("J", 420, 300));
    Ticks(1);
    ComporAlemanScript* g = S("H");
    const int32_t dePie = IndexOfAnimacion("LANZA_GRANADA"), enTierra = IndexOfAnimacion("LANZA_GRANADA_EN_TIERRA");
    ASSERT_GE(dePie, 0);
    ASSERT_GE(enTierra, 0);
    ASSERT_NE(dePie, enTierra);
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GRANADA_VENTANA, De("J")), 0);
    EXPECT_EQ(g->GetReproductor().GetAnimacion(), dePie);
    std::vector<int32_t> cuentas;
    for (int t = 0; t < 600 && En(g, A::ACT_GRANADA_VENTANA); ++t) {
        const int antes = g->GetNumGranadas();
        // Seen at the window through every look.
        if (g->GetSubestado() == 38) {
            CPercepcion p;
            p.tipo = 4;
            p.estimulo = De("J");
            Percibe(g, p);
        }
        Ticks(1);
        if (g->GetNumGranadas() < antes) cuentas.push_back(g->GetNumGranadas());
        if (g->GetNumGranadas() == 1 && g->GetSubestado() == 37 && cuentas.size() == 2) {
            EXPECT_EQ(g->GetReproductor().GetAnimacion(), dePie);
        }
    }
    EXPECT_EQ(cuentas, (std::vector<int32_t>{2, 1, 0})) << Trazas();
    EXPECT_NE(g->GetModo(), 2);

    // Lying, the throw is made from the ground.
    Bicho("L")->SetPostura(11);
    ASSERT_EQ(S("L")->StartAccionEstimulo(A::ACT_GRANADA_VENTANA, De("J")), 0);
    EXPECT_EQ(S("L")->GetReproductor().GetAnimacion(), enTierra);
}

// Going to a window, a target beyond the window-throw distance (400) is walked on to; one within it is
// thrown at.
TEST_F(SoldadoCombate, AWindowTargetBeyondTheThrowDistanceIsWalkedOnTo) {
    Carga(SoldadoAndante("H", 300, 150, 0, kMira + " .NUM_GRANADAS 1") + Jugador("J", 760, 150));
    Ticks(1);
    ComporAlemanScript* g = S("H");
    const float lugar[3] = {340, 150, 0};
    ASSERT_EQ(g->GetActividades().StartGranadaVentanaPunto(lugar, mundo.GetSectorBajo(0, lugar)), 0);
    ASSERT_EQ(g->GetSubestado(), 36) << Trazas();
    auto Ve = [&] {
        CPercepcion p;
        p.tipo = 4;
        p.estimulo = De("J");
        Percibe(g, p);
        Ticks(1);
    };
    Ve();
    ASSERT_EQ(g->GetSubestado(), 36) << "460 away: he walks on" << Trazas();
    Coloca(Bicho("J"), Bicho("H")->GetPosicion()[0] + 150, 150);
    Ve();
    EXPECT_EQ(g->GetSubestado(), 37) << Trazas();
}

TEST_F(SoldadoCombate, MeleeStaresRunsStrikesAndLosesTheEnemy) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 340, 150) + Jugador("K", 300, 260));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    A& a = g->GetActividades();
    auto ve = [&](const char* quien) {
        CPercepcion p;
        p.tipo = 3;
        p.estimulo = De(quien);
        g->GetSentidos()->GetAgenda().InsertaPrimera(p);
    };
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GOLPEAR, De("J")), 0);
    EXPECT_EQ(g->GetSubestado(), 125) << "a calm soldier stares first";
    // Seen standing still: the stare counts down two a tick, then the run and the blows at close range.
    std::set<int32_t> subs;
    for (int t = 0; t < 200 && g->GetActividad() == A::ACT_GOLPEAR; ++t) {
        ve("J");
        subs.insert(g->GetSubestado());
        g->UpdateAccion();
        Ticks(1);
        g->GetSentidos()->GetAgenda().Vacia();
    }
    EXPECT_TRUE(subs.count(126)) << Trazas();
    EXPECT_TRUE(subs.count(127)) << Trazas();
    EXPECT_GE(std::count_if(trazas.begin(), trazas.end(),
                            [](const std::string& l) { return l.find("golpea a J") != std::string::npos; }),
              1)
        << Trazas();
    // A tick without him: the chase; then the scan and the routine.
    g->RestoreActividad();
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GOLPEAR, De("J")), 0);
    EXPECT_EQ(g->GetSubestado(), 126) << "a nervous soldier runs at once";
    g->GetSentidos()->GetAgenda().Vacia();
    g->UpdateAccion();
    EXPECT_EQ(g->GetSubestado(), 128);
    EXPECT_EQ(a.GetCombate().flagsGolpe & 0x10u, 0x10u);
    const std::set<int32_t> fin = Mientras(g, A::ACT_GOLPEAR, 600);
    EXPECT_FALSE(En(g, A::ACT_GOLPEAR)) << Trazas();
    // Another kind of news takes him elsewhere.
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GOLPEAR, De("J")), 0);
    CPercepcion p;
    p.tipo = 24;
    p.pos[0] = 300;
    p.pos[1] = 100;
    p.sector = Bicho("G")->GetSector();
    Percibe(g, p);
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_GOLPEAR));
}

// Staring at an enemy off to his side, the soldier turns his sight cone to him, never his body: the body
// turns only for the blow.
TEST_F(SoldadoCombate, MeleeStaresWithHisHeadAndKeepsHisBodyFacing) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 300, 230));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CBicho* yo = Bicho("G");
    const uint32_t rumbo = yo->GetAngulo();
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GOLPEAR, De("J")), 0);
    ASSERT_EQ(g->GetSubestado(), 125);
    CComponenteVista& vista = g->GetVista();
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::CABEZA_A_PUNTO);
    ASSERT_NE(g->GetGestorMovimiento(), nullptr);
    EXPECT_NE(g->GetGestorMovimiento()->GetEstado(), GESTOR_EN_MARCHA) << "no turn of the body asked for";
    for (int t = 0; t < 12; ++t)
        vista.Update(1);
    EXPECT_EQ(yo->GetAngulo(), rumbo);
    const VistaTriangular* v = yo->GetVista();
    ASSERT_NE(v, nullptr);
    // The enemy stands a right angle to his left: the cone's head turns there, the most it turns.
    EXPECT_NEAR(double(int32_t(v->GetDireccionCabeza())) * 180.0 / 2147483648.0, 90.0, 1.0);
}

TEST_F(SoldadoCombate, TheStartledLookAroundScansOnceAndAnythingBreaksIn) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 400, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ASSERT_EQ(g->StartReaccion(A::ACT_MIRAR_ALREDEDOR), 0);
    EXPECT_EQ(g->GetActividad(), A::ACT_MIRAR_ALREDEDOR);
    Mientras(g, A::ACT_MIRAR_ALREDEDOR, 600);
    EXPECT_EQ(g->GetModo(), 9) << Trazas();
    ASSERT_EQ(g->StartReaccion(A::ACT_MIRAR_ALREDEDOR), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_MIRAR_ALREDEDOR));
}

TEST_F(SoldadoCombate, FootprintsAreFollowedStepByStep) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 500, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CPercepcion h;
    h.tipo = 35;
    h.bloqueB.autor.Set(Bicho("J"));
    const float noventa = 90.0f;
    std::memcpy(&h.bloqueB.valores[0], &noventa, sizeof noventa);
    h.bloqueB.secuencia = 4;
    h.bloqueB.pos[0] = 340;
    h.bloqueB.pos[1] = 150;
    h.bloqueB.sector = Bicho("G")->GetSector();
    g->GetSentidos()->GetAgenda().Vacia();
    ASSERT_EQ(g->GetActividades().StartSeguirHuellas(h), 0);
    EXPECT_EQ(g->GetSubestado(), 56);
    EXPECT_TRUE(g->IsIndicadorMostrado());
    // 90 degrees: the point lies 10 units along +y.
    const std::set<int32_t> subs = Mientras(g, A::ACT_SEGUIR_HUELLAS, 800);
    for (int32_t sub : {56, 57, 58, 59})
        EXPECT_TRUE(subs.count(sub)) << sub << Trazas();
    EXPECT_GT(Bicho("G")->GetPosicion()[0], 320.0f) << "walked to the footprint";
    EXPECT_EQ(g->GetModo(), 9);
    // A newer footprint seen on the way starts the activity again from it; a sighting ends it.
    ASSERT_EQ(g->GetActividades().StartSeguirHuellas(h), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_SEGUIR_HUELLAS)) << Trazas();
}

TEST_F(SoldadoCombate, ADecoyIsCheckedTwiceAndKickedTheThirdTime) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 500, 260) +
          "[ .TOKEN SENUELO .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 150 0 ) ] .LISTAS ( VISI EJEC ) ]");
    Ticks(1);
    ComporAlemanScript* g = S("G");
    A& a = g->GetActividades();
    const CPercepcion r = RuidoSenuelo("G", "SENUELO", 360, 150);
    for (int vez = 1; vez <= 3; ++vez) {
        g->GetSentidos()->GetAgenda().Vacia();
        ASSERT_EQ(g->GetActividades().StartSenuelo(r), 0);
        EXPECT_EQ(g->GetSubestado(), 66);
        const std::set<int32_t> subs = Mientras(g, A::ACT_SENUELO, 1500);
        for (int32_t sub : {66, 67, 68, 69})
            EXPECT_TRUE(subs.count(sub)) << vez << " " << sub << Trazas();
        EXPECT_EQ(subs.count(70) != 0, vez == 3) << vez << Trazas();
        EXPECT_EQ(a.IsSenuelosAgotados(), vez == 3);
    }
    EXPECT_EQ(a.GetCombate().vecesSenuelo, 3);
    // A sighting while he waits takes him away; the countdown keeps what was left.
    ASSERT_EQ(g->GetActividades().StartSenuelo(r), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_SENUELO));
}

// A decoy that goes on sounding is heard again while he checks it: the check goes on, not counted again.
// After three checks the reaction heeds no decoy.
TEST_F(SoldadoCombate, ADecoyHeardAgainKeepsHisCheckAndThreeChecksLeaveHimDeafToDecoys) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) +
          "[ .TOKEN SENUELO .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 150 0 ) ] .LISTAS ( VISI EJEC ) ]");
    Ticks(1);
    ComporAlemanScript* g = S("G");
    A& a = g->GetActividades();
    const CPercepcion r = RuidoSenuelo("G", "SENUELO", 360, 150);
    ASSERT_EQ(a.StartSenuelo(r), 0);
    for (int t = 0; t < 5; ++t) {
        Percibe(g, r);
        g->UpdateAccion();
        ASSERT_TRUE(En(g, A::ACT_SENUELO)) << t << Trazas();
    }
    EXPECT_EQ(a.GetCombate().vecesSenuelo, 1);
    for (int vez = 2; vez <= 3; ++vez) {
        g->RestoreActividad();
        ASSERT_EQ(a.StartSenuelo(r), 0);
    }
    ASSERT_TRUE(a.IsSenuelosAgotados());
    g->RestoreActividad();
    g->GetSentidos()->GetAgenda().Vacia();
    Percibe(g, r);
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_SENUELO));
}

TEST_F(SoldadoCombate, CheckingAPositionWalksThereLooksAroundAndEnds) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + SoldadoAndante("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1") +
          Jugador("J", 500, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    const float p[3] = {360, 150, 0};
    CSector* s = Bicho("G")->GetSector();
    ASSERT_EQ(g->GetActividades().StartRevisarPos(p, s, nullptr, nullptr), 0);
    EXPECT_EQ(g->GetSubestado(), 34);
    const std::set<int32_t> subs = Mientras(g, A::ACT_REVISAR_POS, 1000);
    EXPECT_TRUE(subs.count(35)) << Trazas();
    EXPECT_EQ(g->GetModo(), 9);
    // Bound to his post he does not go.
    ComporAlemanScript* q = S("Q");
    ASSERT_EQ(q->GetActividades().StartRevisarPos(p, s, nullptr, nullptr), 0);
    EXPECT_NE(q->GetActividad(), A::ACT_REVISAR_POS);
    ASSERT_EQ(g->GetActividades().StartRevisarPos(p, s, nullptr, nullptr), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_REVISAR_POS));
}

TEST_F(SoldadoCombate, ReleasingAComradeOnceAndOnlyByOne) {
    // Both stand by him: the first to start takes the release mark.
    Carga(SoldadoAndante("G", 380, 200, 180, kMira) + SoldadoAndante("H", 340, 200, 0, kMira) +
          SoldadoAndante("T", 360, 200, 0) + Jugador("J", 500, 150));
    Coloca(Bicho("G"), 380, 200, 0x80000000u);
    Coloca(Bicho("H"), 340, 200, 0);
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ComporAlemanScript* h = S("H");
    CBicho* t = Bicho("T");
    t->Flags(1) |= 0x8000000u; // tied
    ASSERT_EQ(g->StartAccionBichoPos(A::ACT_LIBERAR, CBichoConPos::De(De("T"))), 0);
    ASSERT_EQ(h->StartAccionBichoPos(A::ACT_LIBERAR, CBichoConPos::De(De("T"))), 0);
    EXPECT_EQ(g->GetSubestado(), 22) << "beside him and facing him: no walk";
    EXPECT_EQ(h->GetSubestado(), 22);
    std::set<int32_t> subs;
    for (int k = 0; k < 800 && (g->GetActividad() == A::ACT_LIBERAR || h->GetActividad() == A::ACT_LIBERAR); ++k) {
        if (g->GetActividad() == A::ACT_LIBERAR) subs.insert(g->GetSubestado());
        Ticks(1);
    }
    EXPECT_TRUE(subs.count(22)) << Trazas();
    int desata = 0, espera = 0;
    for (const std::string& l : trazas) {
        desata += l.find("desata a T") != std::string::npos;
        espera += l.find("espera junto a T") != std::string::npos;
    }
    EXPECT_EQ(desata, 1) << Trazas();
    EXPECT_EQ(espera, 1) << "the second stands by without a word" << Trazas();
    EXPECT_FALSE(t->GetFlags(11) & 0x4000000u) << "the release mark is given back";
    // A sighting on the way breaks in.
    ASSERT_EQ(g->StartAccionBichoPos(A::ACT_LIBERAR, CBichoConPos::De(De("T"))), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_LIBERAR));
}

TEST_F(SoldadoCombate, TheFallenCreatureIsWalkedPastAndLookedAround) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + SoldadoAndante("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1") +
          Jugador("J", 380, 150) + Jugador("K", 500, 260));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ASSERT_EQ(g->StartAccionBicho(A::ACT_IR_A_VER_CAIDO, Bicho("J"), 0), 0);
    EXPECT_EQ(g->GetSubestado(), 32);
    const std::set<int32_t> subs = Mientras(g, A::ACT_IR_A_VER_CAIDO, 1200);
    EXPECT_TRUE(subs.count(33)) << Trazas();
    EXPECT_GT(Bicho("G")->GetPosicion()[0], 385.0f) << "past the spot";
    EXPECT_EQ(g->GetModo(), 9);
    // Bound to his post he shrugs instead.
    ComporAlemanScript* q = S("Q");
    q->StartAccionBicho(A::ACT_IR_A_VER_CAIDO, Bicho("J"), 0);
    EXPECT_EQ(q->GetActividad(), A::ACT_ENCOGERSE);
    ASSERT_EQ(g->StartAccionBicho(A::ACT_IR_A_VER_CAIDO, Bicho("J"), 0), 0);
    Avistamiento(g, "K");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_IR_A_VER_CAIDO));
}

TEST_F(SoldadoCombate, TheSniperTurnsToHisEnemyAndWatchesWhereHeLostHim) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 400, 190) + Jugador("K", 520, 150));
    Coloca(Bicho("J"), 400, 190);
    Ticks(3);
    ComporAlemanScript* g = S("G");
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_FRANCOTIRADOR, De("J")), 0);
    EXPECT_EQ(g->GetActividad(), A::ACT_FRANCOTIRADOR);
    EXPECT_EQ(g->GetSubestado(), 14) << "off his facing: he turns first";
    mundo.RemoveBichoListas(Bicho("J"), CMundo::CAT_VISI);
    const std::set<int32_t> subs = Mientras(g, A::ACT_FRANCOTIRADOR, 800);
    EXPECT_TRUE(subs.count(15)) << Trazas();
    EXPECT_EQ(g->GetModo(), 9);
    // Another enemy seen while he watches takes him to that one.
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_FRANCOTIRADOR, De("J")), 0);
    Avistamiento(g, "K");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_FRANCOTIRADOR) && g->GetActividades().GetCombate().enemigo.bicho.Get() == Bicho("J"));
}

// The world viewer's dramatic views as the sniper asks for them: each view filed and taken away.
class VistasAnotadas : public IVistasDramaticas {
public:
    int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t, int32_t) override {
        pedidas.push_back({bicho, tipo, objetivo});
        return 7;
    }
    void RemoveVista(int32_t id) override { quitadas.push_back(id); }
    struct Pedida {
        CBicho* bicho;
        int32_t tipo;
        CBicho* objetivo;
    };
    std::vector<Pedida> pedidas;
    std::vector<int32_t> quitadas;
};

// A far enemy gets the sniper's long aim with the wandering marker over him and, when his description
// asks for it, a view on the sniper himself; a near one is shot after one tick with neither; losing him
// takes the marker away.
TEST_F(SoldadoCombate, AFarEnemyGetsTheSnipersLongAimItsMarkerAndAViewOnHim) {
    VistasAnotadas vistas;
    SetVistasDramaticas(&vistas);
    struct Caso {
        const char* nombre;
        float x;
        int32_t apuntado;
        bool marca;
    } casos[] = {{"lejos", 480, 40, true}, {"cerca", 400, 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        trazas.clear();
        vistas.pedidas.clear();
        vistas.quitadas.clear();
        Carga(SoldadoAndante("G", 250, 150, 0,
                             ".VIGILADOR [ .MAX_ANG_BARRIDO 5 .LONG_CORTA 300 .LONG_NORMAL 300 .LONG_LARGA 300 ]"
                             " .TIEMPO_ESPERA_DISPARO_FRANCO 40 .PONER_DRAMATICA_CUANDO_MATA 1") +
              Jugador("J", c.x, 150));
        Ticks(3);
        Reconocible(Bicho("J"));
        ComporAlemanScript* g = S("G");
        ASSERT_EQ(g->StartAccionEstimulo(A::ACT_FRANCOTIRADOR, De("J")), 0);
        ASSERT_EQ(g->GetSubestado(), 16) << "ahead and in sight: he aims at once" << Trazas();
        const CEstadoCombate& e = g->GetActividades().GetCombate();
        EXPECT_EQ(e.ticksApuntado, c.apuntado);
        ASSERT_EQ(vistas.pedidas.size(), c.marca ? 1u : 0u) << Trazas();
        if (c.marca) {
            EXPECT_EQ(vistas.pedidas[0].bicho, Bicho("G"));
            EXPECT_EQ(vistas.pedidas[0].tipo, 4);
            EXPECT_EQ(vistas.pedidas[0].objetivo, nullptr);
        }
        Ticks(1);
        EXPECT_EQ(e.hayMarca != 0, c.marca) << Trazas();
        if (!c.marca) continue;
        // The marker wanders beside and above the enemy, full width on the first aim.
        const float* j = Bicho("J")->GetPosicion();
        EXPECT_LT(std::fabs(e.marcaMira[0] - j[0]), 1.0f) << "sideways is across the line of fire";
        EXPECT_LT(std::fabs(e.marcaMira[1] - j[1]), 85.0f);
        EXPECT_GE(e.marcaMira[2], j[2] + 20.0f);
        EXPECT_TRUE(std::any_of(trazas.begin(), trazas.end(), [](const std::string& l) {
            return l.find("muestra su marca de mira sobre J") != std::string::npos;
        })) << Trazas();
        // The view closes on its own 75 ticks after it opened.
        Ticks(80);
        EXPECT_EQ(vistas.quitadas, std::vector<int32_t>{7}) << Trazas();
        // Out of sight: the marker goes with the aim.
        Coloca(Bicho("J"), 250, 450);
        for (int t = 0; t < 50 && g->GetSubestado() == 16; ++t)
            Ticks(1);
        EXPECT_EQ(g->GetSubestado(), 15) << Trazas();
        EXPECT_EQ(e.hayMarca, 0);
        EXPECT_TRUE(std::any_of(trazas.begin(), trazas.end(), [](const std::string& l) {
            return l.find("quita su marca de mira") != std::string::npos;
        })) << Trazas();
    }
    SetVistasDramaticas(nullptr);
}

// Shooting at a creature: the turn, the aim, the hit and the routine; a creature who goes, and a point
// ahead when there is none. (Nothing he perceives breaks in: the shot is his to finish.)
TEST_F(SoldadoCombate, ShootingAtACreatureTurnsAimsAndEndsAsTheTargetSays) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + Jugador("J", 300, 260) + Jugador("K", 520, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    auto dice = [&](const char* texto) {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    ASSERT_EQ(g->StartAccionBicho(A::ACT_DISPARAR_A, Bicho("J"), 0), 0);
    EXPECT_EQ(g->GetSubestado(), 19) << "off his facing: he turns first";
    const std::set<int32_t> subs = Mientras(g, A::ACT_DISPARAR_A, 600);
    EXPECT_TRUE(subs.count(20)) << Trazas();
    EXPECT_FALSE(En(g, A::ACT_DISPARAR_A)) << Trazas();
    EXPECT_TRUE(dice("Soldado G: modo 2 actividad 2 subestado 20: acierta a J") ||
                dice("Soldado G: modo 2 actividad 2 subestado 20: se queda sin disparar"))
        << Trazas();
    struct Caso {
        const char* que;
        std::function<void()> entre; // what happens after the start
        const char* traza;
    };
    const Caso casos[] = {
        {"the creature leaves the world", [&] { mundo.RemoveBicho(Bicho("J")); }, "el blanco ya no esta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        g->RestoreActividad();
        trazas.clear();
        ASSERT_EQ(g->StartAccionBicho(A::ACT_DISPARAR_A, Bicho("J"), 0), 0);
        ASSERT_TRUE(En(g, A::ACT_DISPARAR_A));
        c.entre();
        Ticks(2);
        EXPECT_FALSE(En(g, A::ACT_DISPARAR_A)) << Trazas();
        if (c.traza) {
            EXPECT_TRUE(dice(c.traza)) << Trazas();
        }
    }
    // No creature: a point 50 ahead, in his own scenario.
    g->RestoreActividad();
    ASSERT_EQ(g->GetActividades().StartDisparoA(nullptr, 0), 0);
    ASSERT_TRUE(En(g, A::ACT_DISPARAR_A));
    const CPuntoCombate& q = g->GetActividades().GetCombate().posDisparo;
    EXPECT_NE(q.sector, nullptr);
    EXPECT_NEAR(std::hypot(q.pos[0] - 300.0f, q.pos[1] - 150.0f), 50.0f, 2.0f);
    Mientras(g, A::ACT_DISPARAR_A, 600);
    EXPECT_FALSE(En(g, A::ACT_DISPARAR_A)) << Trazas();
}

// The two ways of checking a point built here: after a warning he runs until the point is in sight and
// looks around, or watches it from a post he may not leave; walking to a point he scans it and the
// same news does not send him again at once.
TEST_F(SoldadoCombate, CheckingAWarnedPointAndWalkingToScan) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) +
          SoldadoAndante("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1 .TIEMPO_MIRANDO_FIJO_ATD 40") +
          Jugador("J", 520, 400));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ComporAlemanScript* q = S("Q");
    const std::array<float, 3> donde = {360, 150, 50};
    CSector* s = GetServiciosMundo()->GetSectorBajo(Bicho("G")->GetEscenario(), donde.data());
    ASSERT_NE(s, nullptr);
    const CLugarPercibido punto = CLugarPercibido::En(std::array<float, 3>{360, 150, 0}.data(), s);
    struct Caso {
        ComporAlemanScript* quien;
        int32_t codigo;
        int32_t primero;   // the first sub-state
        int32_t siguiente; // the activity it hands over to (0: his routine)
    };
    const Caso casos[] = {
        {g, A::ACT_IR_Y_ESCANEAR, 132, 0},
        {g, A::ACT_COMPROBAR_AVISO, 80, A::ACT_MIRAR_ALREDEDOR},
        {q, A::ACT_COMPROBAR_AVISO, 82, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        c.quien->RestoreActividad();
        ASSERT_EQ(c.quien->StartAccionPos(c.codigo, punto), 0);
        ASSERT_TRUE(En(c.quien, c.codigo)) << Trazas();
        EXPECT_EQ(c.quien->GetSubestado(), c.primero);
        int ticks = 0;
        for (; ticks < 900 && En(c.quien, c.codigo); ++ticks)
            Ticks(1);
        EXPECT_FALSE(En(c.quien, c.codigo)) << Trazas();
        if (c.siguiente) {
            EXPECT_EQ(c.quien->GetActividad(), c.siguiente) << Trazas();
        }
        if (c.quien == q) {
            EXPECT_NEAR(ticks, 41, 2) << "his own watching time";
        }
        if (c.codigo == A::ACT_IR_Y_ESCANEAR) {
            EXPECT_TRUE(std::any_of(trazas.begin(), trazas.end(), [](const std::string& l) {
                return l.find("Soldado G: modo 2 actividad 37: escanea") != std::string::npos;
            })) << Trazas();
        }
    }
    // A second warning while he watches is ignored: the first watch runs out on its own time. A point in
    // no scenario sends him back; a sighting breaks in.
    q->RestoreActividad();
    ASSERT_EQ(q->StartAccionPos(A::ACT_COMPROBAR_AVISO, punto), 0);
    Ticks(10);
    ASSERT_EQ(q->StartAccionPos(A::ACT_COMPROBAR_AVISO, CLugarPercibido::En(std::array<float, 3>{200, 250, 0}.data(), s)), 0);
    EXPECT_EQ(q->GetSubestado(), 82);
    int resto = 0;
    for (; resto < 100 && En(q, A::ACT_COMPROBAR_AVISO); ++resto)
        Ticks(1);
    EXPECT_NEAR(resto, 31, 2) << "not started over";
    q->RestoreActividad();
    ASSERT_EQ(q->StartAccionPos(A::ACT_COMPROBAR_AVISO, CLugarPercibido::En(std::array<float, 3>{100, 100, 0}.data(), nullptr)), 0);
    EXPECT_FALSE(En(q, A::ACT_COMPROBAR_AVISO));
    ASSERT_EQ(q->StartAccionPos(A::ACT_COMPROBAR_AVISO, punto), 0);
    Avistamiento(q, "J");
    q->UpdateAccion();
    EXPECT_FALSE(En(q, A::ACT_COMPROBAR_AVISO));
}

// A sniper with nothing that fires goes at his enemy hand to hand.
TEST_F(SoldadoCombate, AnUnarmedSniperFightsHandToHand) {
    std::string m = SoldadoAndante("M", 300, 150, 0, kMira);
    m.replace(m.find("\"XF.ANI\" .ASPECTO \"Fusilero\""), std::strlen("\"XF.ANI\" .ASPECTO \"Fusilero\""),
              "\"XP.ANI\" .ASPECTO \"Mecanico\"");
    Carga(m + Jugador("J", 360, 150));
    Ticks(1);
    ComporAlemanScript* g = S("M");
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_FRANCOTIRADOR, De("J")), 0);
    EXPECT_TRUE(En(g, A::ACT_GOLPEAR)) << Trazas();
}

TEST_F(SoldadoCombate, CoverAtAWallOnHisOwnSideWhenTheEnemyFacesHim) {
    // The soldier on the river shore east of the rock block by the house; the enemy in the field south-west
    // of the block faces him. Behind the block's east face, at its south end, he is out of the enemy's
    // sight, and round that end he sees him.
    const uint32_t haciaG = uint32_t(int64_t(std::atan2(230.0f - 150.0f, 545.0f - 450.0f) * 2147483648.0 * 0.31830987));
    Carga(SoldadoAndante("G", 545, 230, 0, kMira + " .ME_PARAPETO 1") + Jugador("J", 450, 150) +
          Jugador("K", 420, 120));
    Coloca(Bicho("J"), 450, 150, haciaG);
    Coloca(Bicho("K"), 420, 120, 0xC0000000u);
    Ticks(1);
    ComporAlemanScript* g = S("G");
    // Facing away: investigated instead.
    ASSERT_EQ(g->GetActividades().StartParapetarse(De("K")), 0);
    EXPECT_EQ(g->GetActividad(), A::ACT_INVESTIGAR);
    g->RestoreActividad();
    ASSERT_EQ(g->StartReaccionEstimulo(De("J"), 0), 0);
    ASSERT_EQ(g->GetActividad(), A::ACT_PARAPETARSE) << Trazas();
    EXPECT_EQ(g->GetSubestado(), 140);
    const CEstadoCombate& c = g->GetActividades().GetCombate();
    // The wall place: the shore by the block's east face, a few units in from its south end; the peeking
    // spot lies past that end, along the face.
    EXPECT_NEAR(c.pared.pos[0], 501.2f, 0.1f);
    EXPECT_NEAR(c.pared.pos[1], 212.0f, 0.1f);
    EXPECT_NEAR(c.paredSegundo[0], 500.0f, 0.1f);
    EXPECT_NEAR(c.paredSegundo[1], 188.0f, 0.1f);
    std::set<int32_t> subs;
    for (int t = 0; t < 900 && g->GetActividad() == A::ACT_PARAPETARSE && !subs.count(143); ++t) {
        subs.insert(g->GetSubestado());
        Ticks(1);
    }
    EXPECT_TRUE(subs.count(141)) << Trazas();
    // His walking engine pressed him to the corner, he peeks round it, turns to the enemy he finds
    // there and fires at him.
    auto dice = [&](const char* texto) {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    EXPECT_TRUE(dice("PEATON G: se pega a la esquina")) << Trazas();
    EXPECT_TRUE(subs.count(142)) << Trazas();
    EXPECT_TRUE(dice("PEATON G: se asoma por la esquina")) << Trazas();
    EXPECT_TRUE(subs.count(144)) << Trazas();
    ASSERT_EQ(g->GetSubestado(), 143) << Trazas();
    EXPECT_TRUE(dice("dispara desde la pared")) << Trazas();
    // The enemy looks his way: the shot done, he ducks back behind the corner and waits there again.
    subs.clear();
    for (int t = 0; t < 400 && En(g, A::ACT_PARAPETARSE) && g->GetSubestado() != 141; ++t) {
        subs.insert(g->GetSubestado());
        Ticks(1);
    }
    EXPECT_TRUE(subs.count(145)) << Trazas();
    ASSERT_EQ(g->GetSubestado(), 141) << Trazas();
    // A sighting of another enemy while hooked: he leaves the wall at once, standing free.
    Avistamiento(g, "K");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_PARAPETARSE));
    EXPECT_NE(Bicho("G")->GetPostura(), 28) << "still pressed to the corner";
}

TEST_F(SoldadoCombate, TheSearchAroundAnObjectStopsAtTheNearestCornerAndTheOneTwoOn) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira) + SoldadoAndante("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1") +
          Jugador("J", 500, 300) +
          "[ .TOKEN CAJON .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 380 150 0 ) ] .VOLCOLISION ( Poligono [ "
          ".ALTURA 30 .VERTICES ( ( -10 -10 ) ( -10 10 ) ( 10 10 ) ( 10 -10 ) ) ] ) .LISTAS ( VISI EJEC ) ]");
    Ticks(1);
    ComporAlemanScript* g = S("G");
    const CEstadoCombate& c = g->GetActividades().GetCombate();
    ASSERT_EQ(g->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO, CBichoConPos::De(De("CAJON"))), 0);
    EXPECT_EQ(g->GetSubestado(), 53);
    std::vector<int32_t> paradas;
    for (int t = 0; t < 2000 && g->GetActividad() == A::ACT_BUSCAR_OBJETO; ++t) {
        Ticks(1);
        if (g->GetSubestado() == 55 && c.faseRodeo == 3 && c.ticksPausa == 39) paradas.push_back(c.verticeActual);
    }
    ASSERT_EQ(paradas.size(), 2u) << Trazas();
    EXPECT_EQ((paradas[1] - paradas[0] + 4) % 4, 2) << "the corner between is passed without a stop";
    EXPECT_EQ(g->GetModo(), 9);
    // Bound to his post he shrugs; a sighting breaks in.
    ComporAlemanScript* q = S("Q");
    q->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO, CBichoConPos::De(De("CAJON")));
    EXPECT_EQ(q->GetActividad(), A::ACT_ENCOGERSE);
    ASSERT_EQ(g->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO, CBichoConPos::De(De("CAJON"))), 0);
    Avistamiento(g, "J");
    g->UpdateAccion();
    EXPECT_FALSE(En(g, A::ACT_BUSCAR_OBJETO));
}

TEST_F(SoldadoCombate, EveryActivitySavedMidWayReadsBackByteForByte) {
    Carga(SoldadoAndante("G", 300, 150, 0, kMira + " .NUM_GRANADAS 3") + Jugador("J", 560, 150) +
          SoldadoAndante("T", 360, 200, 0));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    A& a = g->GetActividades();
    const float p[3] = {360, 150, 0};
    CSector* s = Bicho("G")->GetSector();
    CPercepcion h;
    h.tipo = 35;
    h.bloqueB.pos[0] = 340;
    h.bloqueB.pos[1] = 150;
    h.bloqueB.sector = s;
    CPercepcion r;
    r.tipo = 39;
    r.bloqueC.pos[0] = 360;
    r.bloqueC.pos[1] = 150;
    r.bloqueC.sector = s;
    const std::vector<std::pair<int32_t, std::function<void()>>> starts = {
        {A::ACT_GRANADA_ENEMIGO, [&] { g->StartAccionEstimulo(A::ACT_GRANADA_ENEMIGO, De("J")); }},
        {A::ACT_GRANADA_VENTANA, [&] { a.StartGranadaVentanaPunto(p, s); }},
        {A::ACT_GRANADA_LUGAR, [&] { a.StartGranadaLugar(p, s, p, s); }},
        {A::ACT_PARAPETARSE, [&] { a.StartParapetarse(De("J")); }},
        {A::ACT_BUSCAR_OBJETO, [&] { a.StartBuscarObjeto(De("T")); }},
        {A::ACT_LIBERAR, [&] { a.StartLiberar(De("T")); }},
        {A::ACT_SEGUIR_HUELLAS, [&] { a.StartSeguirHuellas(h); }},
        {A::ACT_GOLPEAR, [&] { a.StartGolpear(De("J")); }},
        {A::ACT_MIRAR_ALREDEDOR, [&] { a.StartMirarAlrededor(); }},
        {A::ACT_SENUELO, [&] { a.StartSenuelo(r); }},
        {A::ACT_REVISAR_POS, [&] { a.StartRevisarPos(p, s, nullptr, nullptr); }},
        {A::ACT_FRANCOTIRADOR, [&] { a.StartFrancotirador(De("J")); }},
        {A::ACT_DEFENDER_PUESTO, [&] { a.StartDefenderPuesto(De("J")); }},
        {A::ACT_IR_A_VER_CAIDO, [&] { a.StartIrAVerCaido(De("T")); }},
        {A::ACT_DISPARAR_A, [&] { a.StartDisparoA(Bicho("J"), 1); }},
        {A::ACT_COMPROBAR_AVISO, [&] { a.StartComprobarPuntoAviso(p, s); }},
        {A::ACT_IR_Y_ESCANEAR, [&] { a.StartIrYEscanear(p, s); }},
    };
    for (const auto& [actividad, start] : starts) {
        g->RestoreActividad();
        start();
        Ticks(4);
        SCOPED_TRACE(actividad);
        IdaYVuelta(g);
    }
}
