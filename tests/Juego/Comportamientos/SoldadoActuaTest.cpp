// The soldier's activities on a small world: the attack decision and the start of an investigation
// (lookout range, facing, the parapet soldier), the alarm and its merging, the passive modes
// (knocked out, renewed, woken; tied and released) and the saved form of a soldier at work.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "utils/Grabacion/CFlujoMemoria.h"

namespace {

// A guard who may walk, of the demo's rifleman appearance, with extra keys.
std::string Soldado(const std::string& token, float x, float y, int angulo, const std::string& extra = "") {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] )"
           " .VISTA ( VistaTriangular [ .AMPLITUD 60 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XF.ANI\" .ASPECTO \"Fusilero\" ]"
           " .GESTOR_MOVIMIENTO [ ] " +
           extra + " ] ) .LISTAS ( VISI CHOC EJEC ) ]";
}

class SoldadoActua : public EntornoSentidos {
protected:
    ComporAlemanScript* S(const char* n) { return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento()); }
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
        // A parapet soldier whom the enemy faces takes cover, unless told not to; from behind he investigates.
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
        ASSERT_EQ(g->GetModo(), 9);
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
    Ticks(110);
    EXPECT_EQ(g->GetModo(), 2);
    EXPECT_EQ(g->GetActividad(), 31);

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
    Ticks(110);
    EXPECT_EQ(g->GetModo(), 2);
    EXPECT_EQ(g->GetActividad(), 31);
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
