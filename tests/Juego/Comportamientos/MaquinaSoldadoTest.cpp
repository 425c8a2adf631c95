// The soldier's machine: the sub-state table as its rows give it, what a sub-state does to the
// reactions, the masks of mode entry and exit, the reaction to each perception kind (busy and not),
// the order of RestoreActividad, and the demo guard turning to the soldier who walks into his cone.
#include "EntornoSentidos.h"
#include "RecorridoPrueba.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Comportamientos/Soldado/MensajesSoldado.h"
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

TEST(TablaSubEstados, RowsGiveTheirClassesDisabledKindsAndEngineSwitch) {
    // Spot rows across the table: {sub-state, look, class, class priority, disabled kinds}.
    struct Fila {
        int32_t s, mirada, clase, prioridad;
        std::set<int32_t> anuladas;
    } filas[] = {
        {0, 1, 0, 0, {}},
        {1, 2, 7, 1850, {}},
        {3, 2, 35, 950, {34, 32, 33}},
        {19, 2, 0, 0, {}},
        {32, 3, 28, 1030, {28, 27}},
        {46, 1, 24, 1101, {12, 13, 2}},
        {49, 2, 37, 250, {20, 5, 18, 19}},
        {64, 2, 44, 10, {}},
        {92, 2, 3, 2020, {3}},
        {109, 3, 10, 1845, {}},
        {114, 3, 41, 50, {}},
        {125, 3, 7, 1850, {}},
        {140, 1, 2, 2030, {}},
        {148, 3, 0, 0, {}},
        {151, 2, 0, 0, {}},
    };
    for (const Fila& f : filas) {
        const CFilaSubEstado& r = g_subEstados[f.s];
        EXPECT_EQ(r.mirada, f.mirada) << f.s;
        EXPECT_EQ(r.clase, f.clase) << f.s;
        EXPECT_EQ(GetPrioridad(r.clase), f.prioridad) << f.s;
        std::set<int32_t> anuladas;
        for (int32_t k : r.anuladas)
            if (k) anuladas.insert(k);
        EXPECT_EQ(anuladas, f.anuladas) << f.s;
    }
    // Every row: a known look, a class among the kinds, disabled kinds only of the listed set.
    const std::set<int32_t> enListas = {2, 3, 5, 11, 12, 13, 18, 19, 20, 23, 27, 28, 32, 33, 34, 40, 41, 43};
    for (int32_t s = 0; s < NUM_SUBESTADOS; ++s) {
        const CFilaSubEstado& r = g_subEstados[s];
        EXPECT_TRUE(r.mirada >= 1 && r.mirada <= 3) << s;
        EXPECT_TRUE(r.clase >= 0 && r.clase < NUM_TIPOS_PERCEPCION) << s;
        for (int32_t k : r.anuladas)
            EXPECT_TRUE(k == 0 || enListas.count(k)) << s;
    }
    // The engine switch is the helpers' off-list of mode 2, and nothing above 151 changes it.
    const std::set<int32_t> apagado = {1,   9,   14,  19,  24,  28,  37,  38,  42,  43,  44,  49,  54,
                                       58,  60,  62,  66,  68,  70,  71,  72,  74,  76,  79,  82,  83,
                                       84,  88,  89,  90,  96,  98,  100, 101, 105, 106, 111, 112, 116,
                                       117, 118, 120, 122, 123, 124, 127, 130, 131, 135, 143, 144};
    for (int32_t s = 0; s < NUM_SUBESTADOS; ++s)
        EXPECT_EQ(GetAutomaticoSubEstado(2, s), apagado.count(s) ? 0 : 1) << s;
    EXPECT_EQ(GetAutomaticoSubEstado(2, 152), -1);
    EXPECT_EQ(GetAutomaticoSubEstado(3, 31), -1);
    EXPECT_EQ(GetAutomaticoSubEstado(20, 3), 0);
    EXPECT_EQ(GetAutomaticoSubEstado(20, 10), 1);
    EXPECT_EQ(GetAutomaticoSubEstado(9, 0), 1);
}

TEST(TablaSubEstados, MasksOfEveryModeAndActivity) {
    const uint32_t modos[24] = {0,       0,       0x18006, 0x18006, 0x10,    0x8000,  0,       0x18006,
                                0x18006, 0x18006, 0x18016, 0x18016, 0x18016, 0x18006, 0x18016, 0x18006,
                                0x18006, 0x8000,  0x18006, 0x8016,  0x18006, 0,       0x18006, 0x18006};
    for (int32_t m = 0; m <= 23; ++m)
        EXPECT_EQ(GetMascaraModo(m), modos[m]) << m;
    EXPECT_EQ(GetMascaraModo(24), 0u);
    const std::set<int32_t> e = {14, 15, 18, 19, 20, 21, 26, 27, 28, 29, 33, 35, 36, 37, 40, 42, 43};
    for (int32_t a = 1; a <= 43; ++a)
        EXPECT_EQ(GetMascaraActividad(a), e.count(a) ? 0x1800Eu : 0x18006u) << a;
}

namespace {

class MaquinaSoldado : public EntornoSentidos {
protected:
    void CargaDemo() {
        CFicheroEtiquetas* m = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMO.MIS", nullptr);
        ASSERT_NE(m, nullptr);
        documentos.push_back(m);
        SetMundo(&mundo);
        ASSERT_EQ(mundo.LoadMundo(m->GetRaiz()->GetHijo("MUNDO"), MundoBase(), CARPETA), 0) << Trazas();
        guardia = Bicho("CENTINELA");
        jugador = Bicho("SOLDADO_1");
        ASSERT_TRUE(guardia && jugador);
        soldado = dynamic_cast<ComporAlemanScript*>(guardia->GetComportamiento());
        ASSERT_NE(soldado, nullptr);
        Reconocible(jugador);
    }
    // Files a perception of a kind about the player's soldier (and an object) as the new head of the agenda.
    void Percibe(int32_t tipo, CBicho* objeto = nullptr) {
        CSentidos* s = soldado->GetSentidos();
        CPercepcion p;
        p.tipo = tipo;
        p.estimulo.SetBicho(jugador);
        if (objeto) p.estimulo.objeto.Set(objeto);
        const float* q = jugador->GetPosicion();
        p.pos[0] = q[0];
        p.pos[1] = q[1];
        p.pos[2] = q[2];
        p.sector = jugador->GetSector();
        // A caller speaks about the stimulus; a knock or a decoy is heard where it was.
        if (tipo == 34) p.objeto.Set(jugador);
        if (tipo == 31 || tipo == 39) {
            std::copy(q, q + 3, p.bloqueC.pos);
            p.bloqueC.sector = jugador->GetSector();
        }
        s->GetAgenda().InsertaPrimera(p);
        s->m_bCabezaCambiada = 1;
    }
    CBicho* guardia = nullptr;
    CBicho* jugador = nullptr;
    ComporAlemanScript* soldado = nullptr;
};

} // namespace

TEST_F(MaquinaSoldado, TheGuardStartsAtHisPostSweepingAndASubStateSetsTheReactions) {
    CargaDemo();
    Ticks(1);
    EXPECT_EQ(soldado->GetModo(), 9);
    EXPECT_EQ(soldado->GetVista().GetEstado(), CComponenteVista::BARRIDO);
    // The post's mask, and the demo sentry's description lets him be questioned too.
    EXPECT_EQ(FindMascarasBicho(guardia).mascaras[0], 0x1800Eu | 0x400u);
    Ticks(20);
    EXPECT_NE(Cono(guardia)->GetDireccionCabeza(), 0u) << "the head turns on the sweep";

    CSentidos* s = soldado->GetSentidos();
    soldado->EnterActividad(13, 0);
    soldado->SetEstado(49);
    for (int32_t k : {20, 5, 18, 19})
        EXPECT_FALSE(s->IsReaccionDisponible(k)) << k;
    EXPECT_EQ(soldado->GetVista().GetEstado(), CComponenteVista::AL_FRENTE);
    soldado->SetEstado(53);
    EXPECT_TRUE(s->IsReaccionDisponible(20)) << "the next sub-state re-enables what the last disabled";
    soldado->SetEstado(151);
    EXPECT_EQ(soldado->GetSubestado(), 151) << "an unused row behaves like the others";

    // Leaving mode 2 clears exactly the activity's and the mode's mask bits.
    GetMascarasBicho(guardia).mascaras[0] = 0xFFFFFFFFu;
    EXPECT_EQ(soldado->ExitModo(1), 0);
    EXPECT_EQ(FindMascarasBicho(guardia).mascaras[0], ~0x18006u);
}

TEST_F(MaquinaSoldado, EachPerceptionKindStartsItsReactionOrNone) {
    CargaDemo();
    Ticks(1);
    struct Caso {
        int32_t tipo;
        bool reacciona;
        int32_t actividad, subEstado;
    } casos[] = {
        {0, false, 0, 0},    {1, false, 0, 0},   {15, false, 0, 0},   {2, false, 0, 0}, // no grenades
        // The demo guard holds his post: he defends it, and looks at a point from where he stands.
        {3, true, 12, 9},    {6, true, 12, 9},   {9, true, 33, 109},  {10, true, 33, 109},
        {23, true, 22, 79},  {26, true, 22, 79}, {24, true, 17, 64},  {44, true, 17, 64},
        {25, true, 17, 64},  {22, true, 23, 82}, {42, true, 40, 148}, {43, true, 40, 148},
        {29, true, 40, 148}, {34, true, 19, 71},  {31, true, 16, 60},  {39, true, 18, 66},
        {45, true, 35, 121}, {46, true, 40, 148},  {47, true, 37, 132},
        // Not his to take up from his post, or nothing to take it with.
        {35, false, 0, 0},   {41, false, 0, 0},   {14, false, 0, 0},   {11, false, 0, 0},
        {37, false, 0, 0},   {30, false, 0, 0},
    };
    for (const Caso& c : casos) {
        soldado->RestoreActividad();
        soldado->GetSentidos()->GetAgenda().Vacia();
        Percibe(c.tipo);
        EXPECT_EQ(soldado->ReactPercepcion(1), c.reacciona) << c.tipo;
        EXPECT_EQ(soldado->GetModo(), c.reacciona ? 2 : 9) << c.tipo;
        if (c.reacciona) {
            EXPECT_EQ(soldado->GetActividad(), c.actividad) << c.tipo;
            EXPECT_EQ(soldado->GetSubestado(), c.subEstado) << c.tipo;
        }
    }
    // What he shrugs at stays quiet for 3000 ticks.
    EXPECT_FALSE(soldado->GetSentidos()->IsReaccionDisponible(42));
    // An activity is no business: defending his post, a new sighting of another kind still takes him.
    soldado->RestoreActividad();
    Percibe(3);
    ASSERT_TRUE(soldado->ReactPercepcion(1));
    Percibe(24);
    EXPECT_TRUE(soldado->ReactPercepcion(1));
    EXPECT_EQ(soldado->GetActividad(), 17);
    // A reaction that drops what it handled leaves nothing new for the activity it started; one that
    // keeps it, or no reaction at all, leaves the senses' own flag of this tick alone.
    for (const auto& [suelta, tipo, queda] :
         {std::tuple{1, 24, false}, std::tuple{0, 24, true}, std::tuple{1, 35, true}}) {
        soldado->RestoreActividad();
        soldado->GetSentidos()->GetAgenda().Vacia();
        Percibe(tipo);
        soldado->GetSentidos()->m_bCabezaCambiadaTick = 1;
        EXPECT_EQ(soldado->ReactPercepcion(suelta), tipo != 35) << suelta << " " << tipo;
        EXPECT_EQ(soldado->GetSentidos()->m_bCabezaCambiadaTick != 0, queda) << suelta << " " << tipo;
    }
    // Busy is his weapon at work: while it comes out he takes none of the kinds that need him free.
    soldado->RestoreActividad();
    soldado->GetDisparo().Desenfunda();
    const int32_t d = soldado->GetDisparo().GetEstado();
    ASSERT_TRUE(d == 1 || d == 3 || d == 5) << d;
    for (int32_t k : {3, 9, 23, 24, 34, 42, 45, 47}) {
        Percibe(k);
        EXPECT_FALSE(soldado->ReactPercepcion(1)) << k;
        EXPECT_EQ(soldado->GetModo(), 9) << k;
    }
    // The filtered form lets a kind 4 through to nothing and clears the flags.
    Percibe(4);
    EXPECT_FALSE(soldado->ReactPercepcionFiltrada(1));
    EXPECT_EQ(soldado->GetSentidos()->m_bCabezaCambiada, 0);
}

namespace {
// A squad under way that keeps the reports its members send.
struct EscuadraQueOye : CRutinasSoldado {
    bool IsEscuadraEnMarcha(const CBicho*) const override { return enMarcha; }
    void EjecutaAvisoEscuadra(CBicho*) override {}
    bool TieneScript(const CBicho*) const override { return false; }
    void AvisaEscuadra(CBicho*, int32_t tipo, const CRegistroEstimulo*) override { avisos.push_back(tipo); }
    bool enMarcha = true;
    std::vector<int32_t> avisos;
};
} // namespace

// Busy or not, an enemy seen and a squad warning reach the squad; a squad on the march keeps its man
// from checking a sound's place.
TEST_F(MaquinaSoldado, KindsSevenAndThirtySevenReportToTheSquadEvenWhenBusy) {
    CargaDemo();
    Ticks(1);
    EscuadraQueOye escuadra;
    SetRutinasSoldado(&escuadra);
    Percibe(22);
    EXPECT_FALSE(soldado->ReactPercepcion(1)) << "on the march he does not go to check";
    soldado->GetDisparo().Desenfunda();
    Percibe(7);
    soldado->ReactPercepcion(1);
    Percibe(37);
    EXPECT_FALSE(soldado->ReactPercepcion(1));
    EXPECT_EQ(escuadra.avisos, (std::vector<int32_t>{10, 10}));
    escuadra.enMarcha = false;
    Percibe(7);
    soldado->ReactPercepcion(1);
    EXPECT_EQ(escuadra.avisos.size(), 2u) << "kind 7 reports only to a squad under way";
    SetRutinasSoldado(nullptr);
}

// An object seen that he has no grenade for: the nearest comrade who carries some is asked to throw at
// it, and takes the place as a perception of his own; the soldier goes to see it himself.
TEST_F(MaquinaSoldado, AnObjectSeenWithoutGrenadesIsPassedToTheNearestGrenadier) {
    CargaDemo();
    Ticks(1);
    CBicho* cabo = Bicho("CENTINELA_2");
    CBicho* caja = Bicho("CAJA_2");
    ASSERT_TRUE(cabo && caja);
    Percibe(5, caja);
    EXPECT_TRUE(soldado->ReactPercepcion(1)) << "he goes to see it";
    EXPECT_FALSE(TrazaContiene("una granada")) << "nobody carries grenades";
    cabo->Flags(11) |= 0x800000u;
    soldado->RestoreActividad();
    Percibe(5, caja);
    EXPECT_TRUE(soldado->ReactPercepcion(1));
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: pide a CENTINELA_2 una granada (mensaje 207)")) << Trazas();
    Ticks(1);
    EXPECT_TRUE(TrazaContiene("Sentidos CENTINELA_2: percepcion 12")) << Trazas();
}

// Bound to his post, the sentry fires at the soldier he sees: with his rifle far off, with his pistol
// close in.
TEST_F(MaquinaSoldado, TheSentryDefendsHisPostWithTheRifleFarAndThePistolNear) {
    CargaDemo();
    for (const char* otro : {"NINO_1", "SOLDADO_2"})
        mundo.RemoveBichoListas(Bicho(otro), 0xFFFFu);
    jugador->SetVida(1 << 30);
    const float* g = guardia->GetPosicion();
    auto dispara = [&](float dx, float dy) {
        trazas.clear();
        for (int t = 0; t < 150 && !TrazaContiene("actividad 12: dispara con"); ++t) {
            Coloca(jugador, g[0] + dx, g[1] + dy);
            mundo.Update();
        }
        return TrazaContiene("actividad 12: dispara con");
    };
    ASSERT_TRUE(dispara(-50.0f, -110.0f)) << Trazas();
    EXPECT_EQ(soldado->GetActividad(), CActividadesSoldado::ACT_DEFENDER_PUESTO);
    EXPECT_TRUE(TrazaContiene("elige fusil de francotirador (RIFLE_CENTINELA)")) << Trazas();
    EXPECT_TRUE(TrazaContiene("dispara con fusil")) << Trazas();
    ASSERT_TRUE(dispara(0.0f, -40.0f)) << Trazas();
    EXPECT_TRUE(TrazaContiene("elige pistola (PISTOLA_CENTINELA)")) << Trazas();
    EXPECT_TRUE(TrazaContiene("dispara con pistola")) << Trazas();
}

// The enemy he fired at goes out of sight: the sentry watches where he was for 30 ticks, waits 40
// more, and only then goes back to his post.
TEST_F(MaquinaSoldado, TheSentryWhoLosesHisEnemyWatchesAndWaitsSeventyTicksBeforeGoingBack) {
    CargaDemo();
    for (const char* otro : {"NINO_1", "SOLDADO_2", "CENTINELA_2"})
        mundo.RemoveBichoListas(Bicho(otro), 0xFFFFu);
    jugador->SetVida(1 << 30);
    const float* g = guardia->GetPosicion();
    for (int t = 0; t < 150 && !TrazaContiene("actividad 12: dispara con"); ++t) {
        Coloca(jugador, g[0] - 50.0f, g[1] - 110.0f);
        mundo.Update();
    }
    ASSERT_EQ(soldado->GetActividad(), CActividadesSoldado::ACT_DEFENDER_PUESTO) << Trazas();
    Coloca(jugador, 50.0f, 50.0f); // far beyond his sight
    int pierde = -1, vuelve = -1;
    for (int t = 0; t < 300 && vuelve < 0; ++t) {
        mundo.Update();
        if (pierde < 0 && TrazaContiene("le pierde de vista: mira donde estaba")) pierde = t;
        if (TrazaContiene("no le ve mas: vuelve a su puesto")) vuelve = t;
    }
    ASSERT_GE(pierde, 0) << Trazas();
    ASSERT_GE(vuelve, 0) << Trazas();
    EXPECT_EQ(vuelve - pierde, 70);
    EXPECT_NE(soldado->GetModo(), 2) << "the engagement is over";
}

TEST_F(MaquinaSoldado, RestoreDropsTheHandledPerceptionMarksTheNextAndReturnsToThePost) {
    CargaDemo();
    Ticks(1);
    Percibe(24);
    Percibe(3);
    ASSERT_TRUE(soldado->ReactPercepcion(1));
    CSentidos* s = soldado->GetSentidos();
    ASSERT_EQ(s->GetAgenda().GetNum(), 2);
    soldado->RestoreActividad();
    EXPECT_EQ(s->GetAgenda().GetNum(), 1);
    EXPECT_EQ(s->GetAgenda().GetCabeza()->tipo, 24);
    EXPECT_EQ(s->m_bRetomarCabeza, 1) << "the next one is handled on the next step";
    EXPECT_EQ(soldado->GetModo(), 9);
    EXPECT_EQ(soldado->GetVista().GetEstado(), CComponenteVista::BARRIDO);
}

TEST_F(MaquinaSoldado, TheGuardTurnsHeadAndBodyToTheSoldierInHisCone) {
    CargaDemo();
    // The child would run to tell him about the soldier first, and the corporal's alarm, or the window
    // guard's once the soldier has walked under his cone, turn him away.
    for (const char* otro : {"NINO_1", "CENTINELA_2", "CENTINELA_CASA"})
        mundo.RemoveBichoListas(Bicho(otro), 0xFFFFu);
    ASSERT_NE(soldado->GetGestorMovimiento(), nullptr) << "the demo guard turns his body through his manager";
    const uint32_t rumbo = guardia->GetAngulo();
    bool reacciona = false, sigue = false;
    uint32_t giroMaximo = 0;
    for (int t = 0; t < 140; ++t) {
        Coloca(jugador, 50.0f + float(t) * 5.0f, 50);
        mundo.Update();
        reacciona = reacciona || soldado->GetModo() == 2;
        const int32_t e = soldado->GetVista().GetEstado();
        sigue = sigue || e == CComponenteVista::SIGUIENDO || e == CComponenteVista::MIRANDO;
        const uint32_t d = guardia->GetAngulo() - rumbo;
        giroMaximo = std::max(giroMaximo, int32_t(d) < 0 ? 0u - d : d);
    }
    EXPECT_TRUE(reacciona);
    EXPECT_TRUE(sigue) << "his look follows the soldier" << Trazas();
    // The soldier walks from the guard's right across his front: the body follows him past the
    // head's threshold, by more than the cone's half width.
    EXPECT_GT(giroMaximo, uint32_t(30.0 / 360.0 * 4294967296.0)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: reacciona a la percepcion")) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: modo 2 (actividad"));
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: subestado"));
}

TEST_F(MaquinaSoldado, AReactingGuardRoundTripsAndResumesTheSame) {
    CargaDemo();
    for (int t = 0; t < 90; ++t) {
        Coloca(jugador, 50.0f + float(t) * 5.0f, 50);
        mundo.Update();
    }
    ASSERT_EQ(soldado->GetModo(), 2);
    CFlujoMemoriaEscritura f(4096, 4096);
    ASSERT_EQ(soldado->Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    CFlujoMemoriaEscritura fd(4096, 4096);
    const std::vector<CComportamiento*> demas = Demas(soldado);
    for (CComportamiento* c : demas)
        ASSERT_EQ(c->Serialize(1, &fd), 0);
    for (CComportamiento* c : demas)
        c->Reset();
    CFlujoBytes l(a);
    ASSERT_EQ(soldado->Serialize(0, &l), 0);
    CFlujoBytes ld(std::vector<uint8_t>(fd.GetDatos(), fd.GetDatos() + fd.GetTamano()));
    for (CComportamiento* c : demas)
        ASSERT_EQ(c->Serialize(0, &ld), 0);
    CFlujoMemoriaEscritura f2(4096, 4096);
    ASSERT_EQ(soldado->Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a) << "byte for byte";
    for (size_t n = 0; n < a.size(); n += (n < 200 ? 1 : 5)) {
        ComporAlemanScript s;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        ASSERT_NE(s.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(s.IsCargado());
        EXPECT_EQ(s.GetSentidos(), nullptr);
        EXPECT_EQ(s.GetGestorMovimiento(), nullptr);
    }
}

TEST_F(MaquinaSoldado, EveryModeEntersWithItsMaskAndLeavesWithItsCleanUp) {
    CargaDemo();
    Ticks(1);
    CComponenteDisparo& arma = soldado->GetDisparo();
    // {mode, entry, mask on entry, weapon drawn leaves it pending (1)}.
    struct Caso {
        int32_t modo;
        std::function<void()> entra;
        uint32_t entrada;
        int32_t conArma;
    };
    auto modo = [&](int32_t m) { return [&, m] { soldado->EnterModo(m, 0); }; };
    const Caso casos[] = {
        {1, modo(1), 0, 0},
        {2, [&] { soldado->EnterActividad(27, 0); }, 0x1800E, 1},
        {3, [&] { soldado->EnterOrden(16, 0); }, 0x18006, 1},
        {4, modo(4), 0x10, 0},
        {5, [&] { soldado->EnterRuta(2, 1); }, 0x18006, 1},
        {6, modo(6), 0, 0},
        {7, modo(7), 0x18006, 0},
        {8, modo(8), 0x18006, 0},
        {9, [&] { soldado->EnterPuesto(1); }, 0x1800E, 1},
        {10, modo(10), 0x18016, 0},
        {11, modo(11), 0x18016, 0},
        {12, modo(12), 0x18016, 0},
        {13, modo(13), 0x18006, 0},
        {14, modo(14), 0x18016, 0},
        {15, modo(15), 0x18006, 0},
        {16, modo(16), 0x18006, 0},
        {17, modo(17), 0x8000, 0},
        {18, modo(18), 0x18006, 0},
        {19, modo(19), 0x8016, 0},
        {20, [&] { soldado->EnterRutina(1); }, 0x18006, 1},
        {21, modo(21), 0, 0},
        {22, [&] { soldado->EnterHuida(3); }, 0x18006, 1},
        {23, [&] { soldado->EnterPasajero(3); }, 0x18006, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        for (bool desenfundada : {false, true}) {
            soldado->RestoreActividad();
            arma.Enfunda();
            c.entra();
            ASSERT_EQ(soldado->GetModo(), c.modo);
            // The demo sentry can be questioned in every mode that offers anything.
            EXPECT_EQ(FindMascarasBicho(guardia).mascaras[0], c.entrada ? (c.entrada | 0x400u) : 0u);
            if (desenfundada) {
                ASSERT_TRUE(arma.Desenfunda());
            }
            guardia->Flags(1) |= 1u << 10;
            guardia->Flags(11) |= 1u << 3;
            GetMascarasBicho(guardia).mascaras[0] = 0xFFFFFFFFu;
            EXPECT_EQ(soldado->ExitModo(0), desenfundada ? c.conArma : 0);
            // Exactly the mode's bits (and the activity's in mode 2) go; the impact mark always.
            const uint32_t salida = GetMascaraModo(c.modo) | (c.modo == 2 ? GetMascaraActividad(27) : 0u);
            EXPECT_EQ(FindMascarasBicho(guardia).mascaras[0], ~salida);
            EXPECT_EQ(guardia->GetFlags(1) & (1u << 10), 0u);
            EXPECT_EQ((guardia->GetFlags(11) >> 3) & 1u, c.modo == 5 ? 0u : 1u) << "only a route clears it";
            EXPECT_EQ(soldado->ExitModo(1), 0) << "allowed to keep his weapon, nothing waits";
        }
    }
    guardia->Flags(11) &= ~(1u << 3);
    // A soldier who may not stun loses bit 0x10 on entry too; a knocked-out one leaves with the
    // notebook colour of his side.
    soldado->EnterModo(10, 0);
    soldado->ExitModo(1);
    EXPECT_EQ(guardia->m_colorLibreta, 2);
    // The weapon drawn: the start waits in mode 7 and goes on once the weapon is away.
    soldado->RestoreActividad();
    ASSERT_TRUE(arma.Desenfunda());
    RecorridoPrueba::puntos = {{450, 150}, {450, 200}};
    SetFabricaRecorridoRuta(RecorridoPrueba::Crea);
    ASSERT_TRUE(soldado->GetRutina().SetNodoRuta("N1"));
    SetFabricaRecorridoRuta(nullptr);
    soldado->StartRuta(2);
    EXPECT_EQ(soldado->GetModo(), 7);
    EXPECT_EQ(soldado->GetModoPendiente(), 5);
    for (int t = 0; t < 100 && soldado->GetModo() == 7; ++t)
        mundo.Update();
    EXPECT_EQ(soldado->GetModo(), 5);
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: modo 5 (ruta 2)")) << Trazas();
}

namespace {

// The routines of a soldier as a test sets them.
struct RutinasPrueba : CRutinasSoldado {
    bool escuadra = false, asiento = false, script = false;
    int avisos = 0;
    bool IsEscuadraEnMarcha(const CBicho*) const override { return escuadra; }
    void EjecutaAvisoEscuadra(CBicho*) override { ++avisos; }
    bool TieneScript(const CBicho*) const override { return script; }
};

} // namespace

TEST_F(MaquinaSoldado, RestoreGoesBackToTheFirstRoutineHeHasInItsOrder) {
    CargaDemo();
    Ticks(1);
    RutinasPrueba rutinas;
    SetRutinasSoldado(&rutinas);
    RecorridoPrueba::puntos = {{450, 150}, {450, 200}};
    SetFabricaRecorridoRuta(RecorridoPrueba::Crea);
    ASSERT_TRUE(soldado->GetRutina().SetNodoRuta("N1"));
    // {squad, route pending, seat, script, flee state} -> {mode, detail}.
    struct Caso {
        bool escuadra, ruta, asiento, script;
        int32_t huida;
        int32_t modo, detalle;
    } casos[] = {
        {true, true, true, true, 4, 20, 4},
        {false, true, true, true, 4, 5, 2},
        {false, false, true, true, 4, 23, 3},
        {false, false, false, true, 4, 3, 16},
        // Back to the position he last went for; one he never had leaves him covering where he is.
        {false, false, false, false, 4, 22, 4},
        {false, false, false, false, 3, 22, 1},
        {false, false, false, false, 0, 9, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + "/" + std::to_string(c.detalle));
        rutinas.escuadra = c.escuadra;
        soldado->GetRutina().SetTransporte(c.asiento ? Bicho("COCHE") : nullptr);
        rutinas.script = c.script;
        soldado->GetRutina().LoadEsquemaHuida(c.huida ? Doc("[ .ALIADO_DEL_QUE_HUIMOS SOLDADO_1 "
                                                            ".ZONAS_INTENDENCIA_ALIADO ( Z1 ) "
                                                            ".ZONAS_HUIDA_BICHO ( ( P1 ) ) "
                                                            ".TABLA_ACCIONES ( [ .IND 1 ] ) ]")
                                                      : nullptr);
        if (c.huida) {
            // The flee state he left mode 22 in.
            soldado->EnterHuida(c.huida);
            soldado->ExitModo(1);
        }
        soldado->EnterActividad(40, 0);
        soldado->SetRutaPendiente(c.ruta);
        const int avisos = rutinas.avisos;
        soldado->RestoreActividad();
        EXPECT_EQ(soldado->GetModo(), c.modo);
        EXPECT_EQ(c.modo == 2 ? soldado->GetActividad() : soldado->GetDetalle(), c.detalle);
        EXPECT_EQ(rutinas.avisos - avisos, c.escuadra ? 1 : 0) << "a free squad member takes his report";
        soldado->SetRutaPendiente(false);
    }
    // A tied squad member stays in the squad routine without taking a report.
    rutinas = RutinasPrueba();
    rutinas.escuadra = true;
    guardia->Flags(1) |= 1u << 27;
    soldado->EnterActividad(40, 0);
    soldado->RestoreActividad();
    EXPECT_EQ(soldado->GetModo(), 20);
    EXPECT_EQ(soldado->GetDetalle(), 4);
    EXPECT_EQ(rutinas.avisos, 0);
    guardia->Flags(1) &= ~(1u << 27);
    SetRutinasSoldado(nullptr);
    SetFabricaRecorridoRuta(nullptr);
}

// Each action entry starts the codes it lists (here the demo guard at his post, where the activities
// not yet written take the placeholder under their own number) and nothing for any other code.
TEST_F(MaquinaSoldado, EachActionEntryStartsItsCodesAndNoOther) {
    CargaDemo();
    Ticks(1);
    enum Entrada { LLAMADA, BICHO_POS, BICHO, HUELLAS, ESTIMULO, REACCION, POS, RUIDO, DOS_POS };
    struct Fila {
        Entrada entrada;
        std::vector<int32_t> codigos;
    };
    // Codes whose own activity may refuse this stimulus (a live soldier is no corpse, fallen comrade or
    // marker, no object to search round, no cigarette; no wall to hide at, no second place, no grenade in
    // the belt; no cannon, static gun, bed or point of interest near this guard) are left out of the
    // "started" check.
    const Fila filas[] = {
        {LLAMADA, {19}},
        {BICHO_POS, {4, 13, 20, 21}},
        {BICHO, {2}},
        {HUELLAS, {15}},
        {ESTIMULO, {9, 10, 24, 26, 33, 35, 36, 39}},
        {REACCION, {34, 40, 43}},
        {POS, {9, 10, 17, 22, 23, 37, 38}},
        {RUIDO, {16, 18}},
    };
    const std::vector<std::vector<int32_t>> listados = {
        // With a stimulus also the post defence and the sniper's watch (12, 25) and the suspect's (13).
        {19}, {4, 5, 6, 7, 13, 14, 20, 21}, {2, 3, 5, 7, 27, 42}, {}, {9, 10, 12, 13, 24, 25, 26, 33, 35, 36, 39, 41},
        {28, 29, 30, 31, 32, 34, 40, 43}, {9, 10, 17, 22, 23, 30, 37, 38}, {16, 18}, {8, 11}};
    CRegistroEstimulo e;
    e.SetBicho(jugador);
    CLugarPercibido lugar;
    std::copy(jugador->GetPosicion(), jugador->GetPosicion() + 3, lugar.pos);
    lugar.sector = jugador->GetSector();
    CBloqueB pisada;
    std::copy(lugar.pos, lugar.pos + 3, pisada.pos);
    pisada.sector = lugar.sector;
    CBloqueC ruido;
    std::copy(lugar.pos, lugar.pos + 3, ruido.pos);
    ruido.sector = lugar.sector;
    CBloqueA dos;
    std::copy(lugar.pos, lugar.pos + 3, dos.pos[0]);
    dos.sector[0] = lugar.sector;
    auto lanza = [&](Entrada en, int32_t codigo) {
        switch (en) {
        case LLAMADA: return soldado->StartAccionLlamada(codigo, jugador, CBichoConPos::De(jugador));
        case BICHO_POS: return soldado->StartAccionBichoPos(codigo, CBichoConPos::De(jugador));
        case BICHO: return soldado->StartAccionBicho(codigo, jugador, 0);
        case HUELLAS: return soldado->StartAccionHuellas(codigo, pisada);
        case ESTIMULO: return soldado->StartAccionEstimulo(codigo, e);
        case REACCION: return soldado->StartReaccion(codigo);
        case POS: return soldado->StartAccionPos(codigo, lugar);
        case RUIDO: return soldado->StartAccionRuido(codigo, ruido);
        case DOS_POS: return soldado->StartAccionDosPos(codigo, dos);
        }
        return 1;
    };
    auto empezado = [&](int32_t codigo) {
        return (soldado->GetModo() == 2 && soldado->GetActividad() == codigo) ||
               (soldado->GetModoPendiente() == 2 && soldado->GetDetallePendiente() == codigo);
    };
    for (const Fila& f : filas)
        for (int32_t codigo : f.codigos) {
            soldado->RestoreActividad();
            EXPECT_EQ(lanza(f.entrada, codigo), 0) << f.entrada << " " << codigo;
            EXPECT_TRUE(empezado(codigo)) << f.entrada << " " << codigo;
        }
    // Footprints take no code: whatever is asked, the trail is followed.
    soldado->RestoreActividad();
    EXPECT_EQ(lanza(HUELLAS, 3), 0);
    EXPECT_TRUE(empezado(15));
    for (int en = LLAMADA; en <= DOS_POS; ++en) {
        if (en == HUELLAS) continue;
        const std::vector<int32_t>& suyos = listados[size_t(en)];
        for (int32_t codigo = 0; codigo <= 44; ++codigo) {
            if (std::find(suyos.begin(), suyos.end(), codigo) != suyos.end()) continue;
            soldado->RestoreActividad();
            const int32_t modo = soldado->GetModo();
            EXPECT_EQ(lanza(Entrada(en), codigo), 1) << en << " " << codigo;
            EXPECT_EQ(soldado->GetModoPendiente(), 0) << en << " " << codigo;
            EXPECT_TRUE(soldado->GetModo() == modo || soldado->GetActividad() == 0) << en << " " << codigo;
        }
    }
}

// Every code the soldier's handler lists is his, in rising order, a code he lets pass says why, and a
// code that is not his is let pass with a line; each code is acted on as its row says.
TEST_F(MaquinaSoldado, EveryMessageCodeIsHandledOrLetPassWithAReason) {
    size_t n = 0;
    const CMensajeSoldado* tabla = GetTablaMensajesSoldado(&n);
    ASSERT_GT(n, 0u);
    for (size_t i = 0; i < n; ++i) {
        if (i) {
            EXPECT_LT(tabla[i - 1].codigo, tabla[i].codigo) << tabla[i].codigo;
        }
        EXPECT_TRUE(tabla[i].motivo && tabla[i].motivo[0]) << tabla[i].codigo;
    }
    for (int32_t c : {2,   5,   24,  38,  50,  81,  83,  84,  89,  90,  92,  93,  94,  95,  96,  97,  98,  99,  100,
                      112, 113, 114, 115, 116, 144, 145, 146, 147, 148, 149, 151, 152, 153, 158, 167, 168, 169, 170, 196, 197, 200, 201,
                      205, 206, 207, 208, 209, 214, 215, 216, 232, 237, 241, 242, 249, 261, 262, 265, 271, 272})
        EXPECT_NE(FindMensajeSoldado(c), nullptr) << c;

    CargaDemo();
    Ticks(1);
    ASSERT_EQ(soldado->GetModo(), 9);
    for (int32_t c : {0, 1, 3, 273, 300, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        trazas.clear();
        guardia->RecibeMensaje(c, nullptr);
        const std::string linea = "Soldado CENTINELA: el mensaje " + std::to_string(c) + " no es suyo";
        EXPECT_EQ(std::count_if(trazas.begin(), trazas.end(),
                                [&](const std::string& t) { return t.find(linea) != std::string::npos; }),
                  1)
            << c;
        EXPECT_EQ(soldado->GetModo(), 9) << c;
    }
    // Let pass: nothing changes.
    for (size_t i = 0; i < n; ++i) {
        if (tabla[i].atiende) continue;
        trazas.clear();
        guardia->RecibeMensaje(tabla[i].codigo, nullptr);
        EXPECT_TRUE(trazas.empty()) << tabla[i].codigo;
        EXPECT_EQ(soldado->GetModo(), 9) << tabla[i].codigo;
    }
    // The answers: what he deals with in an activity, nothing at his post.
    CBichoConPos mitad;
    mitad.bicho.Set(guardia);
    guardia->RecibeMensaje(83, &mitad);
    EXPECT_TRUE(mitad.bicho.IsNula());
    uint8_t guion = 7;
    guardia->RecibeMensaje(94, &guion);
    EXPECT_EQ(guion, 1) << "at his post";
    ASSERT_EQ(soldado->StartAccionBicho(3, jugador, 0), 0);
    guardia->RecibeMensaje(83, &mitad);
    EXPECT_EQ(mitad.bicho.Get(), jugador);
    guardia->RecibeMensaje(94, &guion);
    EXPECT_EQ(guion, 0) << "in an activity";
    // Back to his routine, and the look's sweep and reset.
    guardia->RecibeMensaje(168, nullptr);
    EXPECT_EQ(soldado->GetModo(), 9);
    guardia->RecibeMensaje(100, nullptr);
    EXPECT_EQ(soldado->GetVista().GetEstado(), CComponenteVista::BARRIDO);
    guardia->RecibeMensaje(99, nullptr);
    EXPECT_NE(soldado->GetVista().GetEstado(), CComponenteVista::BARRIDO);
    // Without a parent, 24 stays with him.
    guardia->RecibeMensaje(24, nullptr);
    // Every handled code with no data at all is dropped or acted on without a fault.
    for (size_t i = 0; i < n; ++i)
        if (tabla[i].atiende && tabla[i].codigo != 5) guardia->RecibeMensaje(tabla[i].codigo, nullptr);
}
