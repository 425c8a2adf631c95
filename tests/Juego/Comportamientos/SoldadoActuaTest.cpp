// The soldier's activities on a small world: the attack decision and the start of an investigation
// (lookout range, facing, the parapet soldier), the alarm and its merging, the passive modes
// (knocked out, renewed, woken; tied and released), hits, dying and the revival, the short modes,
// watching a suspect, viewpoints, the first tick by role and the saved form of a soldier at work.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <set>

namespace {

std::string Soldado(const std::string& token, float x, float y, int angulo, const std::string& extra = "") {
    return SoldadoAndante(token, x, y, angulo, extra);
}

// A look component that turns the head and body where the activities ask.
const std::string kMira = ".VIGILADOR [ .MAX_ANG_BARRIDO 45 ]";

class SoldadoActua : public EntornoSentidos {
protected:
    ComporAlemanScript* S(const char* n) {
        return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento());
    }
    CRegistroEstimulo De(const char* n) {
        CRegistroEstimulo e;
        e.SetBicho(Bicho(n));
        return e;
    }
    CGestorZonasAlarma* Zonas() { return mundo.GetGestorZonasAlarma(); }
};

} // namespace

TEST_F(SoldadoActua, TheAttackDecisionByRoleDistanceAndFacing) {
    struct Caso {
        const char* nombre;
        std::string extra;
        float gx, jx, jy;
        uint32_t rumboJugador;
        int32_t opciones;
        int32_t actividad;
        bool mira; // sub-state 1: he turns to the stimulus first
    } casos[] = {
        // The lookout calls the guns beyond 400 units, and at exactly 400 goes after the enemy himself.
        {"vigia a 400", ".SOY_VIGIA 1", 90, 490, 150, 0, 0, 1, false},
        {"vigia a 401", ".SOY_VIGIA 1", 90, 491, 150, 0, 0, 24, false},
        // Facing the stimulus within 5 degrees he does not turn first; at 11 degrees he does.
        {"de frente", "", 300, 400, 157, 0, 0, 1, false},
        {"de lado", "", 300, 400, 170, 0, 0, 1, true},
        // A parapet soldier whom the enemy faces takes cover, unless told not to; from behind he
        // investigates.
        {"parapeto encarado", ".ME_PARAPETO 1", 300, 400, 150, 0x80000000u, 0, 41, false},
        {"parapeto sin cobertura", ".ME_PARAPETO 1", 300, 400, 150, 0x80000000u, 1, 1, false},
        {"parapeto de espaldas", ".ME_PARAPETO 1", 300, 400, 150, 0, 0, 1, false},
        // One who may not leave his post defends it.
        {"quieto", ".QUEDARSE_EN_EL_SITIO 1", 300, 400, 150, 0, 0, 12, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        Carga(Soldado("G", c.gx, 150, 0, c.extra) + Jugador("J", c.jx, c.jy));
        Coloca(Bicho("J"), c.jx, c.jy, c.rumboJugador);
        Ticks(1);
        ComporAlemanScript* g = S("G");
        // A lookout looks out through his binoculars (mode 3); the others hold their posts.
        ASSERT_EQ(g->GetModo(), c.extra == ".SOY_VIGIA 1" ? 3 : 9);
        g->StartReaccionEstimulo(De("J"), c.opciones);
        EXPECT_EQ(g->GetModo(), 2);
        EXPECT_EQ(g->GetActividad(), c.actividad);
        if (c.actividad == 1) {
            EXPECT_EQ(g->GetSubestado() == 1, c.mira) << g->GetSubestado();
        }
    }
}

TEST_F(SoldadoActua, ANervousSoldierStartingAfreshRaisesOneAlarmAndNearbyAlarmsMerge) {
    Carga(Soldado("G", 300, 150, 0) + Soldado("H", 350, 180, 0) + Jugador("J", 400, 170));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ComporAlemanScript* h = S("H");
    ASSERT_NE(Zonas(), nullptr);
    // Calm, he investigates and raises nothing.
    g->GetActividades().StartInvestigar(De("J"));
    EXPECT_EQ(Zonas()->GetNumZonas(), 0u);
    EXPECT_EQ(g->GetActividad(), 1);
    // Nervous (as the sight of his enemy makes him) and back at his post, the next investigation raises
    // the alarm.
    g->RestoreActividad();
    g->GetActividades().Enerva();
    trazas.clear();
    g->GetActividades().StartInvestigar(De("J"));
    EXPECT_EQ(Zonas()->GetNumZonas(), 1u) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: da la alarma"));
    // A restart while investigating raises nothing more.
    g->GetActividades().StartInvestigar(De("J"));
    EXPECT_EQ(Zonas()->GetNumZonas(), 1u);
    // A restart while he turns to or fires at his target is the same sighting; one after he had lost
    // it (walking towards it, scanning) is a new one, which the zone already there takes in.
    for (int32_t sub : {1, 5, 2, 3}) {
        g->GetActividades().StartInvestigar(De("J"));
        ASSERT_EQ(g->GetActividad(), 1);
        g->SetEstado(sub);
        trazas.clear();
        g->GetActividades().StartInvestigar(De("J"));
        EXPECT_EQ(TrazaContiene("Soldado G: la alarma ya se dio aqui"), sub == 2 || sub == 3) << sub;
    }
    EXPECT_EQ(Zonas()->GetNumZonas(), 1u);
    // Within 800 units the alarm is the same one: he shouts, but no new zone.
    struct Caso {
        ComporAlemanScript* quien;
        float x, y;
        bool nueva;
    } casos[] = {{g, 300, 150, false}, {h, 350, 180, false}, {h, 760, 450, false}};
    for (const Caso& c : casos) {
        Coloca(c.quien == g ? Bicho("G") : Bicho("H"), c.x, c.y);
        EXPECT_EQ(c.quien->GetActividades().DaAlarma(false), c.nueva) << c.x;
    }
    EXPECT_EQ(Zonas()->GetNumZonas(), 1u);
    // The zone ages out; the same place raises a new alarm then.
    for (int t = 0; t <= Zonas()->GetDuracion() + 1; ++t)
        Zonas()->Update();
    EXPECT_EQ(Zonas()->GetNumZonas(), 0u);
    EXPECT_TRUE(h->GetActividades().DaAlarma(false));
    EXPECT_EQ(Zonas()->GetNumZonas(), 1u);
}

TEST_F(SoldadoActua, KnockedOutRenewedWokenTiedAndReleased) {
    Carga(Soldado("G", 300, 150, 0));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CActividadesSoldado& a = g->GetActividades();
    CBicho* b = Bicho("G");
    // Knocked out: he falls (step 0), lies (3, 4) with his senses off.
    a.StartAtontado(40);
    EXPECT_EQ(g->GetModo(), 10);
    EXPECT_EQ(a.GetPasoAtontado(), 0);
    EXPECT_NE(b->GetFlags(1) & (1u << 20), 0u);
    EXPECT_EQ(g->GetSentidos()->m_bActivo, 0);
    Ticks(3);
    ASSERT_EQ(a.GetPasoAtontado(), 4);
    const int32_t abajo = a.GetCuentaAtontado();
    EXPECT_GE(abajo, 38) << "the extra time and up to 25 ticks more";
    EXPECT_LE(abajo, 65);
    // Hit again while down: only the time down starts over, no new fall.
    a.StartAtontado(0);
    EXPECT_EQ(a.GetPasoAtontado(), 4);
    EXPECT_GT(a.GetCuentaAtontado(), 0);
    // Woken by a comrade (message 146): up at once, looks round, then searches.
    b->RecibeMensaje(146, nullptr);
    Ticks(1);
    EXPECT_EQ(a.GetPasoAtontado(), 5);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 10: despierta"));
    EXPECT_EQ(b->GetFlags(1) & (1u << 20), 0u);
    EXPECT_EQ(g->GetSentidos()->m_bActivo, 1);
    // Then he visits the point of interest near him (the road by the corporal's post), and back at his post.
    Ticks(110);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 31: visita 1 puntos")) << Trazas();
    for (int t = 0; t < 900 && g->GetModo() != 9; ++t)
        Ticks(1);
    ASSERT_EQ(g->GetModo(), 9) << Trazas();

    // Tied while knocked out (message 145), he lies tied until released (message 146).
    a.StartAtontado(1000);
    Ticks(3);
    b->RecibeMensaje(145, nullptr);
    EXPECT_EQ(g->GetModo(), 12);
    EXPECT_NE(b->GetFlags(1) & (1u << 27), 0u);
    Ticks(5);
    EXPECT_EQ(a.GetPasoAtado(), 2);
    Ticks(50);
    EXPECT_EQ(a.GetPasoAtado(), 2) << "no release asked";
    b->RecibeMensaje(146, nullptr);
    Ticks(2);
    EXPECT_EQ(b->GetFlags(1) & (1u << 27), 0u);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 12: liberado"));
    // Loose again, he searches round about, by the same point, and goes back to his post.
    for (int t = 0; t < 900 && g->GetModo() != 9; ++t)
        Ticks(1);
    EXPECT_EQ(g->GetModo(), 9) << Trazas();
    // A tie message to a soldier on his feet does nothing.
    g->RestoreActividad();
    b->RecibeMensaje(145, nullptr);
    EXPECT_EQ(g->GetModo(), 9);
}

TEST_F(SoldadoActua, AnInvestigatingKnockedOutSoldierSavesAndLoadsByteForByte) {
    Carga(Soldado("G", 300, 150, 0) + Jugador("J", 400, 170));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    g->GetActividades().StartInvestigar(De("J"));
    Ticks(5);
    for (int vez = 0; vez < 2; ++vez) {
        CFlujoMemoriaEscritura f(4096, 4096);
        ASSERT_EQ(g->Serialize(1, &f), 0);
        const std::vector<uint8_t> bytes(f.GetDatos(), f.GetDatos() + f.GetTamano());
        CFlujoBytes l(bytes);
        ASSERT_EQ(g->Serialize(0, &l), 0);
        CFlujoMemoriaEscritura f2(4096, 4096);
        ASSERT_EQ(g->Serialize(1, &f2), 0);
        EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), bytes);
        // A cut save fails whole.
        ComporAlemanScript otro;
        CFlujoBytes corto(std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
        EXPECT_NE(otro.Serialize(0, &corto), 0);
        g->GetActividades().StartAtontado(10);
        Ticks(2);
    }
}

TEST_F(SoldadoActua, AnUnarmedSoldierShoutsAtHisEnemyOnTheSpotWithoutAnAlarmZone) {
    // The mechanic's uniform gives him no weapon.
    std::string m = Soldado("M", 300, 150, 0);
    m.replace(m.find("\"XF.ANI\" .ASPECTO \"Fusilero\""), std::strlen("\"XF.ANI\" .ASPECTO \"Fusilero\""),
              "\"XP.ANI\" .ASPECTO \"Mecanico\"");
    Carga(m + Jugador("J", 400, 170));
    Ticks(1);
    ComporAlemanScript* s = S("M");
    ASSERT_NE(s->GetFlags() & CActividadesSoldado::FL_SIN_ARMA, 0u);
    trazas.clear();
    ASSERT_EQ(s->StartAccionEstimulo(CActividadesSoldado::ACT_GRITAR_QUIETO, De("J")), 0);
    EXPECT_EQ(s->GetActividad(), CActividadesSoldado::ACT_GRITAR_QUIETO);
    int t = 0;
    while (t < 400 && s->GetModo() == 2 && s->GetActividad() == CActividadesSoldado::ACT_GRITAR_QUIETO) {
        Ticks(1);
        ++t;
    }
    EXPECT_GE(t, 100) << "no shorter than a hundred ticks";
    EXPECT_LT(t, 400) << Trazas();
    size_t gritos = 0;
    for (const std::string& l : trazas)
        gritos += l.find("Soldado M: modo 2 actividad 39 subestado 138: grita") != std::string::npos ? 1 : 0;
    EXPECT_EQ(gritos, 1u) << Trazas();
    EXPECT_EQ(Zonas()->GetNumZonas(), 0u) << "the noise and the speech, no alarm zone";
}

namespace {

// The routines a test gives its soldiers: the seat they belong to.
struct RutinasPrueba : CRutinasSoldado {
    CBicho* asiento = nullptr;
    bool IsEscuadraEnMarcha(const CBicho*) const override { return false; }
    void EjecutaAvisoEscuadra(CBicho*) override {}
    bool TieneScript(const CBicho*) const override { return false; }
    CBicho* GetEntidadAsiento(const CBicho*) const override { return asiento; }
};

class SoldadoImpactos : public SoldadoActua {
protected:
    void TearDown() override {
        SetRutinasSoldado(nullptr);
        SoldadoActua::TearDown();
    }
    // A hit on `quien` from `fuente` with the given damage.
    static void Golpea(CBicho* quien, CBicho* fuente, int32_t causa, int32_t valor) {
        CDatosImpacto d;
        d.fuente = fuente;
        d.causa.Set(causa, valor, nullptr);
        std::memcpy(d.pos, fuente->GetPosicion(), sizeof d.pos);
        d.sector = fuente->GetSector();
        quien->RecibeMensaje(MSG_IMPACTO, &d);
    }
    // Ticks until the test holds or the limit runs out; the ticks it took.
    template <class F> int TicksHasta(F cumple, int limite) {
        int t = 0;
        while (!cumple() && t < limite) {
            Ticks(1);
            ++t;
        }
        return t;
    }
    RutinasPrueba rutinas;
};

} // namespace

TEST_F(SoldadoImpactos, AWoundedSoldierTurnsOnHisShooterAndARestrainedOneForgetsHim) {
    Carga(Soldado("G", 300, 150, 0) + Jugador("J", 400, 170));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    CBicho* j = Bicho("J");
    trazas.clear();
    Golpea(b, j, 1, 30);
    EXPECT_NE(g->GetFlags() & ComporAlemanScript::FL_HERIDO, 0u);
    EXPECT_EQ(g->GetActividades().GetTirador().bicho.Get(), j);
    EXPECT_NE(b->GetFlags(1) & (1u << 10), 0u) << "shot at";
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 9 actividad 0: impacto (causa 1, vida")) << Trazas();
    // While the wound plays out his routine stands still; then he goes after the shooter.
    const int t = TicksHasta([&] { return !(g->GetFlags() & ComporAlemanScript::FL_HERIDO); }, 200);
    EXPECT_LT(t, 200);
    EXPECT_TRUE(TrazaContiene("busca a quien le ha disparado")) << Trazas();

    // Knocked out, a hit tells him nothing of who fired.
    g->GetActividades().StartAtontado(500);
    Ticks(3);
    Golpea(b, j, 1, 5);
    EXPECT_TRUE(g->GetActividades().GetTirador().IsVacio());
}

TEST_F(SoldadoImpactos, AKilledSoldierDiesInModeFourAndOnlyOneWithALiveSeatRevivesAtHisPost) {
    enum Asiento { NINGUNO, VIVO, CAIDO };
    enum Fin { MUERTO, REVIVE, DESAPARECE, LIBERADO };
    struct Caso {
        const char* nombre;
        Asiento asiento;
        bool atado; // knocked out and tied rather than killed
        Fin fin;
    } casos[] = {
        {"sin asiento", NINGUNO, false, MUERTO},
        {"asiento vivo", VIVO, false, REVIVE},
        {"asiento caido", CAIDO, false, DESAPARECE},
        {"atado, asiento vivo", VIVO, true, LIBERADO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        Carga(Soldado("G", 300, 150, 0, ".RESUCITASDK 1") + Jugador("J", 400, 170) + Jugador("A", 100, 100));
        SetRutinasSoldado(&rutinas);
        rutinas.asiento = c.asiento == NINGUNO ? nullptr : Bicho("A");
        if (c.asiento == CAIDO) Bicho("A")->Flags(11) |= EST_INACTIVO;
        Ticks(1);
        ComporAlemanScript* g = S("G");
        CBicho* b = Bicho("G");
        // He comes back where he was bound, wherever he fell.
        Coloca(b, 360, 160);
        if (c.atado) {
            g->GetActividades().StartAtontado(5000);
            Ticks(3);
            b->RecibeMensaje(145, nullptr);
        } else {
            Golpea(b, Bicho("J"), 4, 500);
        }
        Ticks(1);
        if (!c.atado) {
            EXPECT_EQ(g->GetModo(), 4);
        }
        // Only one who holds a seat starts fading out: dead at once, tied once he lies tied.
        const int t = TicksHasta([&] { return g->GetActividades().GetCuentaRevivir() >= 0; }, 200);
        EXPECT_EQ(t < 200, c.asiento != NINGUNO) << Trazas();
        Ticks(100);
        switch (c.fin) {
        case MUERTO:
            EXPECT_EQ(g->GetModo(), 4);
            EXPECT_FALSE(b->EstaVivo());
            break;
        case REVIVE:
            EXPECT_EQ(g->GetModo(), 9) << Trazas();
            EXPECT_TRUE(b->EstaVivo());
            EXPECT_EQ(b->GetVida(), b->GetVidaMaxima());
            EXPECT_NEAR(b->GetPosicion()[0], 300.0f, 0.5f);
            EXPECT_TRUE(TrazaContiene("Soldado G: modo 4: revive en su puesto"));
            break;
        case DESAPARECE:
            EXPECT_FALSE(b->EstaVivo());
            EXPECT_TRUE(TrazaContiene("Soldado G: modo 4: no revive, desaparece"));
            break;
        case LIBERADO:
            EXPECT_TRUE(TrazaContiene("Soldado G: modo 12: vuelve a su puesto, pide que le suelten"))
                << Trazas();
            EXPECT_TRUE(TrazaContiene("Soldado G: modo 12: liberado"));
            EXPECT_NEAR(b->GetPosicion()[0], 300.0f, 0.5f);
            EXPECT_EQ(b->GetFlags(1) & (1u << 27), 0u);
            break;
        }
        SetRutinasSoldado(nullptr);
    }
}

TEST_F(SoldadoImpactos, TheShortModesLastTheirTimeAndGoBackToTheRoutine) {
    Carga(Soldado("G", 300, 150, 0) + Jugador("J", 400, 170));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CActividadesSoldado& a = g->GetActividades();
    // The pause: 50 ticks.
    a.StartPausa();
    EXPECT_EQ(g->GetModo(), 18);
    EXPECT_EQ(TicksHasta([&] { return g->GetModo() != 18; }, 100), 51);
    // Staggering kneeling-less (posture 3) plays nothing but still lasts its ticks.
    g->GetPostura().SetModo(3, nullptr);
    a.StartTambaleo(30);
    EXPECT_EQ(g->GetModo(), 19);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 19: se tambalea 30 ticks (postura 3)")) << Trazas();
    EXPECT_EQ(TicksHasta([&] { return g->GetModo() != 19; }, 100), 31);
    g->GetPostura().SetModo(0, nullptr);
    // Running to a point (message 158) ends where it arrives (or fails).
    float lejos[3] = {330, 150, 0};
    Bicho("G")->RecibeMensaje(158, lejos);
    EXPECT_EQ(g->GetModo(), 15);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 15: corre a (330 150)"));
    EXPECT_LT(TicksHasta([&] { return g->GetModo() != 15; }, 300), 300);
    EXPECT_EQ(g->GetModo(), 9);
}

TEST_F(SoldadoActua, WatchingASuspectRetargetsOnASecondOneAndAPostBoundSoldierOnlyScans) {
    Carga(Soldado("G", 300, 150, 0, kMira) + Soldado("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1") +
          Jugador("J", 400, 170) + Jugador("K", 420, 120));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CActividadesSoldado& a = g->GetActividades();
    ASSERT_EQ(g->StartAccionEstimulo(CActividadesSoldado::ACT_VIGILAR, De("J")), 0);
    EXPECT_EQ(g->GetActividad(), 13);
    EXPECT_EQ(g->GetSubestado(), 49);
    EXPECT_EQ(a.GetSospechoso().bicho.Get(), Bicho("J"));
    // Firing at him (the shot over), a sighting of another suspect restarts the watch on him.
    g->SetEstado(50);
    g->GetDisparo().SetReposo();
    g->ClearIndicador();
    CPercepcion p;
    p.tipo = 7;
    p.estimulo.SetBicho(Bicho("K"));
    g->GetSentidos()->GetAgenda().InsertaPrimera(p);
    g->GetSentidos()->m_bCabezaCambiada = 1;
    a.UpdateVigilar();
    EXPECT_EQ(a.GetSospechoso().bicho.Get(), Bicho("K"));
    EXPECT_EQ(g->GetSubestado(), 49);
    EXPECT_TRUE(g->IsIndicadorMostrado());

    // Left alone, the one who may walk goes to where he saw him; the one bound to his post scans.
    ComporAlemanScript* q = S("Q");
    ASSERT_EQ(q->StartAccionEstimulo(CActividadesSoldado::ACT_VIGILAR, De("J")), 0);
    ASSERT_EQ(g->StartAccionEstimulo(CActividadesSoldado::ACT_VIGILAR, De("J")), 0);
    // Out of sight from now on.
    mundo.RemoveBichoListas(Bicho("J"), CMundo::CAT_VISI);
    mundo.RemoveBichoListas(Bicho("K"), CMundo::CAT_VISI);
    std::set<int32_t> subG, subQ;
    for (int t = 0; t < 400 && (g->GetActividad() == 13 || q->GetActividad() == 13); ++t) {
        Ticks(1);
        if (g->GetModo() == 2 && g->GetActividad() == 13) subG.insert(g->GetSubestado());
        if (q->GetModo() == 2 && q->GetActividad() == 13) subQ.insert(q->GetSubestado());
    }
    EXPECT_TRUE(subG.count(51)) << Trazas();
    EXPECT_FALSE(subQ.count(51)) << Trazas();
    EXPECT_TRUE(subQ.count(52)) << Trazas();
}

TEST_F(SoldadoActua, AViewpointServesOneSoldierAndATriggeredOneEndsTheVisit) {
    // The viewpoint: an unseen, neutral entity without a body.
    Carga(Soldado("G", 300, 150, 0, kMira) + Soldado("H", 350, 180, 0, kMira) +
          Soldado("Q", 300, 250, 0, kMira + " .QUEDARSE_EN_EL_SITIO 1") +
          "[ .TOKEN M .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 120 0 ) ] .LISTAS ( EJEC ) ]");
    Ticks(1);
    CBicho* m = Bicho("M");
    // An available viewpoint: the first soldier walks to it.
    m->Flags(2) |= 0x80;
    ComporAlemanScript* g = S("G");
    ASSERT_EQ(g->StartAccionBicho(CActividadesSoldado::ACT_IR_A_MARCADOR, m, 0), 0);
    EXPECT_EQ(g->GetActividad(), 42);
    EXPECT_EQ(g->GetSubestado(), 149);
    // Taken (as the viewpoint does on the first announcement), the second resumes his routine at once.
    m->Flags(2) &= ~0x80u;
    ComporAlemanScript* h = S("H");
    h->StartAccionBicho(CActividadesSoldado::ACT_IR_A_MARCADOR, m, 0);
    EXPECT_EQ(h->GetModo(), 9);
    // Triggered (message 265), the visit ends on the next tick.
    Bicho("G")->RecibeMensaje(265, nullptr);
    Ticks(1);
    EXPECT_EQ(g->GetModo(), 9);
    // One bound to his post shrugs and ignores viewpoints for a while.
    m->Flags(2) |= 0x80;
    ComporAlemanScript* q = S("Q");
    q->StartAccionBicho(CActividadesSoldado::ACT_IR_A_MARCADOR, m, 0);
    EXPECT_EQ(q->GetActividad(), CActividadesSoldado::ACT_ENCOGERSE);
    EXPECT_FALSE(q->GetSentidos()->IsReaccionDisponible(48));
    // Reached, he scans there and goes back.
    ASSERT_EQ(g->StartAccionBicho(CActividadesSoldado::ACT_IR_A_MARCADOR, m, 0), 0);
    std::set<int32_t> subs;
    for (int t = 0; t < 500 && g->GetModo() == 2 && g->GetActividad() == 42; ++t) {
        Ticks(1);
        subs.insert(g->GetSubestado());
    }
    EXPECT_TRUE(subs.count(150)) << Trazas();
    EXPECT_EQ(g->GetModo(), 9);
}

TEST_F(SoldadoActua, TheViewpointTellsItsVisitorWhenTriggeredAndLeavesTheWorld) {
    Carga(Soldado("G", 300, 150, 0, kMira) + Soldado("H", 350, 180, 0, kMira) +
          "[ .TOKEN M .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 120 0 ) ] .LISTAS ( EJEC VISI ) "
          ".COMPORTAMIENTO ( ComporMarcadorVista [ ] ) ]");
    Ticks(1);
    CBicho* m = Bicho("M");
    ASSERT_NE(m, nullptr);
    auto* marcador = dynamic_cast<ComporMarcadorVista*>(m->GetComportamiento());
    ASSERT_NE(marcador, nullptr);
    EXPECT_EQ(m->GetTipoObjeto(), TPB_MARCADOR_VISTA);
    EXPECT_TRUE(m->GetFlags(2) & ComporMarcadorVista::FLAG_LIBRE) << "available from the start";
    ComporAlemanScript* g = S("G");
    ASSERT_EQ(g->StartAccionBicho(CActividadesSoldado::ACT_IR_A_MARCADOR, m, 0), 0);
    EXPECT_EQ(marcador->GetVisitante(), Bicho("G"));
    // Triggered: the announced visitor is told and ends his visit; the viewpoint leaves the world.
    m->RecibeMensaje(ComporMarcadorVista::MSG_QUITAR, nullptr);
    EXPECT_TRUE(marcador->IsQuitado());
    // A soldier announcing himself now is sent on at once.
    ComporAlemanScript* h = S("H");
    m->RecibeMensaje(ComporMarcadorVista::MSG_ANUNCIA_VISITA, Bicho("H"));
    Ticks(1);
    EXPECT_NE(g->GetActividad(), CActividadesSoldado::ACT_IR_A_MARCADOR);
    EXPECT_NE(h->GetActividad(), CActividadesSoldado::ACT_IR_A_MARCADOR);
    EXPECT_EQ(GetMundo()->FindBicho("M"), nullptr) << Trazas();
}

TEST_F(SoldadoActua, AMissedSoldierOutOfActionLeavesAViewpointAtHisPostThatGoesWhenHeIsBack) {
    // H looks toward G's post; only G is missed.
    Carga(Soldado("G", 300, 150, 0, kMira + " .ME_ECHAN_DE_MENOS 1") + Soldado("H", 420, 150, 180, kMira) +
          Soldado("K", 300, 300, 0, kMira));
    Ticks(1);
    CActividadesSoldado& g = S("G")->GetActividades();
    CBicho* b = Bicho("G");
    EXPECT_EQ(g.GetMarcadorAusencia(), nullptr) << "at his post, nobody misses him";
    // Knocked out and tied away from his post: a viewpoint appears at his post, the comrade who sees
    // it goes there.
    Coloca(b, 200, 320);
    g.StartAtontado(1000);
    Ticks(3);
    b->RecibeMensaje(145, nullptr);
    ASSERT_NE(b->GetFlags(1) & (1u << 27), 0u);
    Ticks(1);
    CBicho* m = g.GetMarcadorAusencia();
    ASSERT_NE(m, nullptr) << Trazas();
    EXPECT_EQ(m->GetTipoObjeto(), TPB_MARCADOR_VISTA);
    EXPECT_EQ(m->GetPosicion()[0], 300.0f);
    EXPECT_EQ(m->GetPosicion()[1], 150.0f);
    EXPECT_EQ(m->GetBando(), BANDO_NEUTRAL);
    EXPECT_EQ(GetMundo()->FindBicho(m->GetNombre()), m);
    EXPECT_EQ(std::string(m->GetNombre()).rfind("MARCADOR_VISTA", 0), 0u);
    ComporAlemanScript* h = S("H");
    for (int t = 0; t < 200 && h->GetActividad() != CActividadesSoldado::ACT_IR_A_MARCADOR; ++t)
        Ticks(1);
    EXPECT_EQ(h->GetActividad(), CActividadesSoldado::ACT_IR_A_MARCADOR) << Trazas();
    Ticks(1);
    EXPECT_EQ(g.GetMarcadorAusencia(), m) << "one viewpoint while he stays out";

    // Back: the viewpoint is triggered, tells its visitor and leaves the world.
    const std::string nombre = m->GetNombre();
    b->Flags(1) &= ~(1u << 27);
    Ticks(2);
    EXPECT_EQ(g.GetMarcadorAusencia(), nullptr);
    EXPECT_EQ(GetMundo()->FindBicho(nombre.c_str()), nullptr) << Trazas();
    EXPECT_NE(h->GetActividad(), CActividadesSoldado::ACT_IR_A_MARCADOR);
    // Out again later: a new one. A soldier nobody misses leaves none.
    b->Flags(11) |= EST_INACTIVO;
    Bicho("K")->Flags(11) |= EST_INACTIVO;
    Ticks(1);
    ASSERT_NE(g.GetMarcadorAusencia(), nullptr);
    EXPECT_NE(g.GetMarcadorAusencia()->GetNombre(), nombre);
    EXPECT_EQ(S("K")->GetActividades().GetMarcadorAusencia(), nullptr);
}

TEST_F(SoldadoActua, TheDistractedLookFollowsLooksAndWalksWhereToldAndEndsWithoutNews) {
    Carga(Soldado("G", 300, 150, 0, kMira) + Jugador("J", 340, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CActividadesSoldado& a = g->GetActividades();
    CBicho* j = Bicho("J");
    Bicho("G")->RecibeMensaje(MSG_DISTRAIDO, j);
    ASSERT_EQ(g->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO) << Trazas();
    // While the unit keeps talking he keeps listening.
    for (int t = 0; t < 30; ++t) {
        Bicho("G")->RecibeMensaje(MSG_DISTRAIDO, j);
        Ticks(1);
    }
    EXPECT_EQ(g->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO);
    // Told to walk, he walks; told to look while walking, he stops and turns to the point.
    CPuntoDistraccion p;
    p.pos[0] = 330, p.pos[1] = 200, p.pos[2] = 0;
    p.sector = mundo.GetSectorBajo(0, p.pos);
    Bicho("G")->RecibeMensaje(MSG_DISTRAIDO_VE_A_PUNTO, &p);
    Ticks(1);
    EXPECT_EQ(a.GetPasoDistraido(), 1);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 3: va al punto (330 200)")) << Trazas();
    Bicho("G")->RecibeMensaje(MSG_DISTRAIDO_MIRA_PUNTO, &p);
    Ticks(1);
    EXPECT_EQ(a.GetPasoDistraido(), 2);
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 3: mira el punto (330 200)")) << Trazas();
    // He saves and loads byte for byte while looking.
    CFlujoMemoriaEscritura f(4096, 4096);
    ASSERT_EQ(g->Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes(f.GetDatos(), f.GetDatos() + f.GetTamano());
    CFlujoBytes l(bytes);
    ASSERT_EQ(g->Serialize(0, &l), 0) << Trazas();
    CFlujoMemoriaEscritura f2(4096, 4096);
    ASSERT_EQ(g->Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), bytes);
    // Left alone, he looks a while and goes back to his post.
    int t = 0;
    for (; t < 500 && g->GetActividad() == CActividadesSoldado::ACT_MIRAR_DISTRAIDO; ++t)
        Ticks(1);
    EXPECT_GT(t, 50) << "the look's countdown runs first";
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 3 subestado 0: se cansa de mirar")) << Trazas();
    // Requests outside the distracted look are not taken.
    Bicho("G")->RecibeMensaje(MSG_DISTRAIDO_VE_A_PUNTO, &p);
    EXPECT_NE(g->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO);
}

TEST_F(SoldadoActua, ABodyTakesThreeExaminersAndTheFourthIgnoresItForAThousandTicks) {
    Carga(Soldado("G", 300, 150, 0) + Soldado("H", 350, 180, 0) + Soldado("I", 250, 200, 0) +
          Soldado("K", 320, 260, 0) + Jugador("C", 300, 200));
    Ticks(1);
    CBicho* cuerpo = Bicho("C");
    for (const char* n : {"G", "H", "I"}) {
        S(n)->GetActividades().StartDescubrirCadaver(De("C"));
        EXPECT_EQ(S(n)->GetActividad(), CActividadesSoldado::ACT_DESCUBRIR_CADAVER) << n;
    }
    EXPECT_EQ(CActividadesSoldado::GetExaminadores(cuerpo), 3);
    trazas.clear();
    S("K")->GetActividades().StartDescubrirCadaver(De("C"));
    EXPECT_NE(S("K")->GetActividad(), CActividadesSoldado::ACT_DESCUBRIR_CADAVER);
    EXPECT_EQ(CActividadesSoldado::GetExaminadores(cuerpo), 3);
    EXPECT_TRUE(TrazaContiene("Soldado K: C ya tiene 3 examinadores: lo ignora 1000 ticks")) << Trazas();
    // One of the three carries on with the same body: he is not turned away.
    S("G")->GetActividades().StartDescubrirCadaver(De("C"));
    EXPECT_EQ(S("G")->GetActividad(), CActividadesSoldado::ACT_DESCUBRIR_CADAVER);
}

TEST_F(SoldadoActua, TheFirstTickStartsEachRoleItsOwnWay) {
    struct Caso {
        const char* nombre;
        std::string extra;
        int32_t modo, rol;
    } casos[] = {
        {"ninguno", "", 9, -1},
        {"dormilon sin vehiculo", ".SOY_UN_DORMILON 1", 9, -1},
        {"invasor sin red", ".INVASION [ .NODO_INICIAL N1 ]", 6, -1},
        {"artillero sin canon", ".SOY_ARTILLERO 1", 9, -1},
        {"francotirador", ".SOY_FRANCOTIRADOR 1", 9, 1},
        {"con esquema de huida",
         ".ESQUEMAHUIDA [ .ZONAS_INTENDENCIA_ALIADO ( Z1 ) .ZONAS_HUIDA_BICHO ( ( P1 ) ) .TABLA_ACCIONES ( [ "
         ".IND 1 ] ) ]",
         22, 1},
    };
    RutinasPrueba rutinas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        Carga(Soldado("G", 300, 150, 0, c.extra));
        SetRutinasSoldado(&rutinas);
        Ticks(1);
        SetRutinasSoldado(nullptr);
        ComporAlemanScript* g = S("G");
        EXPECT_EQ(g->GetModo(), c.modo) << Trazas();
        EXPECT_EQ(g->GetRol(), c.rol);
    }
    // The absent invader is out of sight and never moves again.
    ComporAlemanScript* g = nullptr;
    mundo.Free();
    Carga(Soldado("G", 300, 150, 0, ".INVASION [ .NODO_INICIAL N1 ]") + Jugador("J", 400, 170));
    Ticks(30);
    g = S("G");
    EXPECT_EQ(g->GetModo(), 6);
    EXPECT_EQ(Bicho("G")->m_categoriasMundo, 0u);
}
