// The soldier's leisure and gun-post activities on a small world: chatting, smoking, drinking, the
// binoculars and the artillery lookout, the gunner and the static gun, the blue cone, sleeping, points
// of interest and knocks on a wall; each through its phases, broken off by a stronger perception and
// ended by what it needs going away; and games saved in the middle of each.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using A = CActividadesSoldado;

// A guard who may walk, with a look component that turns his head and body where the activities ask.
std::string Soldado(const std::string& token, float x, float y, int angulo, const std::string& extra = "") {
    return SoldadoAndante(token, x, y, angulo, ".VIGILADOR [ .MAX_ANG_BARRIDO 45 ] " + extra);
}
// A soldier seated at a seat-bearing entity (a gun, a bed) of that kind.
std::string Asiento(const std::string& token, const std::string& tipo, float x, float y, const std::string& dentro) {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 12 .ALTURA 20 ] ) .HABITACULO [ .TIPO " +
           tipo + " .DATOS ( [ .FLAGS ( COND ) ] ) ] .LISTAS ( VISI EJEC ) .BICHOS ( " + dentro + " ) ]";
}
std::string Objeto(const std::string& token, const std::string& compor, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .PESOENGRAMOS 100 .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ]"
           " .COMPORTAMIENTO ( " + compor + " [ ] ) .LISTAS ( VISI EJEC ) ]";
}
// A guard with the inventory he needs to take things.
std::string ConMochila(const std::string& soldado) {
    std::string s = soldado;
    const std::string clave = " .GESTOR_IMPACTOS [ ]";
    s.replace(s.find(clave), clave.size(), clave + " .MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 ]");
    return s;
}
std::string Sentado(const std::string& token, float x, float y, const std::string& rol) {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON"
           " .MOTOR ( MotorPeaton [ ] ) .USAHAB [ ] .PUEDE_CONDUCIR ( NIDO_AMETRALLADORAS CAMA ) .GESTOR_IMPACTOS [ ] .VISTA ( VistaTriangular [ .AMPLITUD 60 ] )"
           " .OIDO ( Oido ) .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XF.ANI\" .ASPECTO "
           "\"Fusilero\" ] .GESTOR_MOVIMIENTO [ ] .VIGILADOR [ .MAX_ANG_BARRIDO 45 ] " +
           rol + " ] ) .LISTAS ( VISI CHOC EJEC ) ]";
}

class OcioSoldado : public EntornoSentidos {
protected:
    ComporAlemanScript* S(const char* n) { return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento()); }
    CRegistroEstimulo De(const char* n) {
        CRegistroEstimulo e;
        e.SetBicho(Bicho(n));
        return e;
    }
    // Mode, activity and sub-state.
    std::string Estado(const char* n) {
        ComporAlemanScript* s = S(n);
        return std::to_string(s->GetModo()) + "/" + std::to_string(s->GetModo() == 2 ? s->GetActividad() : s->GetDetalle()) +
               "/" + std::to_string(s->GetSubestado());
    }
    // Ticks until the soldier's state is the one given (at most n); true when it came.
    bool Hasta(const char* /*quien*/, const std::function<bool()>& cond, int maximo = 400) {
        for (int t = 0; t < maximo; ++t) {
            if (cond()) return true;
            Ticks(1);
        }
        return cond();
    }
    // A creature speaks to the soldier about another (message 116).
    void Llama(const char* soldado, const char* quien, const char* deQue) {
        CDatosInteres d;
        d.objeto = Bicho(quien);
        d.estimulo = De(deQue);
        Bicho(soldado)->RecibeMensaje(MensajeSentidos::INTERES, &d);
    }
    // A knock heard on the ground at (x, y).
    CBloqueC Golpe(float x, float y) {
        CBloqueC b;
        b.pos[0] = x, b.pos[1] = y;
        b.sector = mundo.GetSectorBajo(0, b.pos);
        return b;
    }
    bool EnActividad(const char* n, int32_t a) { return S(n)->GetModo() == 2 && S(n)->GetActividad() == a; }
    // A player's unit in plain sight of the soldier, within 200 units and recognisable.
    void Aparece(const char* jugador, float x, float y) {
        Coloca(Bicho(jugador), x, y);
        Reconocible(Bicho(jugador));
    }
    // The whole small world's behaviours, senses and places, in order.
    std::vector<uint8_t> Graba() {
        CFlujoMemoriaEscritura f(8192, 8192);
        EXPECT_EQ(mundo.GetGestorRuidos()->Serialize(1, &f), 0);
        for (CBicho* b : Todos()) {
            float p[3] = {b->GetPosicion()[0], b->GetPosicion()[1], b->GetPosicion()[2]};
            f.Write(p, sizeof p);
            uint32_t ang = b->GetAngulo();
            f.Write(&ang, sizeof ang);
            uint32_t flags[3] = {b->GetFlags(1), b->GetFlags(2), b->GetFlags(11)};
            f.Write(flags, sizeof flags);
            if (b->GetComportamiento()) {
                EXPECT_EQ(b->GetComportamiento()->Serialize(1, &f), 0) << b->GetNombre();
            }
            if (b->GetVista()) {
                EXPECT_EQ(b->GetVista()->Serialize(1, &f), 0);
            }
        }
        return {f.GetDatos(), f.GetDatos() + f.GetTamano()};
    }
    int32_t Lee(const std::vector<uint8_t>& a) {
        // As a whole-game load does, every behaviour lets its path tool go before any takes one back.
        for (CBicho* b : Todos())
            if (b->GetComportamiento()) b->GetComportamiento()->Reset();
        CFlujoBytes f(a);
        if (mundo.GetGestorRuidos()->Serialize(0, &f)) return 1;
        for (CBicho* b : Todos()) {
            float p[3];
            uint32_t ang, flags[3];
            if (f.Read(p, sizeof p) != sizeof p || f.Read(&ang, sizeof ang) != sizeof ang ||
                f.Read(flags, sizeof flags) != sizeof flags)
                return 2;
            b->SetPosicion(p, mundo.GetSectorBajo(0, p), ang);
            b->Flags(1) = flags[0], b->Flags(2) = flags[1], b->Flags(11) = flags[2];
            if (b->GetComportamiento() && b->GetComportamiento()->Serialize(0, &f)) {
                ADD_FAILURE() << b->GetNombre() << " does not load back";
                return 3;
            }
            if (b->GetVista() && b->GetVista()->Serialize(0, &f)) return 4;
        }
        return 0;
    }
    std::vector<CBicho*> Todos() {
        std::vector<CBicho*> r;
        const CLista<CBicho*>& l = mundo.GetBichos().GetElementos();
        for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig)
            r.push_back(static_cast<const CNodoLista<CBicho*>*>(n)->m_item);
        return r;
    }
    std::vector<std::string> Recorre(int n, const std::vector<const char*>& quienes) {
        std::vector<std::string> r;
        for (int t = 0; t < n; ++t) {
            Ticks(1);
            std::string linea;
            for (const char* q : quienes) {
                const float* p = Bicho(q)->GetPosicion();
                linea += Estado(q) + "@" + std::to_string(int(p[0] * 100)) + "," + std::to_string(int(p[1] * 100)) + " ";
            }
            r.push_back(linea);
        }
        return r;
    }
    // Saved mid-activity: loads back byte for byte, goes on alike for 200 ticks, and the soldier's own
    // chunk cut anywhere fails to load.
    // (The units' own motors are not in this small save: a soldier saved while he walks is only
    // compared byte for byte; the whole-game saves of the village mission cover the walks.)
    void CompruebaGrabado(const char* quien, const std::vector<const char*>& quienes, bool quieto = true) {
        SCOPED_TRACE(quien);
        const std::vector<uint8_t> a = Graba();
        ASSERT_EQ(Lee(a), 0) << Trazas();
        ASSERT_EQ(Graba(), a) << "byte for byte";
        if (quieto) {
            const std::vector<std::string> primera = Recorre(200, quienes);
            ASSERT_EQ(Lee(a), 0);
            EXPECT_EQ(Recorre(200, quienes), primera);
        }
        ASSERT_EQ(Lee(a), 0);
        CFlujoMemoriaEscritura f(4096, 4096);
        ASSERT_EQ(S(quien)->Serialize(1, &f), 0);
        const std::vector<uint8_t> propio(f.GetDatos(), f.GetDatos() + f.GetTamano());
        for (size_t n = 0; n < propio.size(); ++n) {
            CFlujoBytes corto(std::vector<uint8_t>(propio.begin(), propio.begin() + std::ptrdiff_t(n)));
            ASSERT_NE(S(quien)->Serialize(0, &corto), 0) << "cut at " << n << " of " << propio.size();
        }
        ASSERT_EQ(Lee(a), 0);
    }
};

} // namespace

TEST_F(OcioSoldado, TwoGuardsChatOnTheSpotOrAfterAWalkAndEachEndsWhenTheOtherGoes) {
    struct Caso {
        const char* nombre;
        float hx;
        bool anda;
    } casos[] = {{"al lado", 323, false}, {"lejos", 420, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        trazas.clear();
        Carga(Soldado("G", 300, 150, 0) + Soldado("H", c.hx, 150, 180));
        Ticks(1);
        S("G")->StartAccionBichoPos(A::ACT_ECHAR_CHARLA, CBichoConPos::De(Bicho("H")));
        EXPECT_TRUE(EnActividad("G", A::ACT_ECHAR_CHARLA)) << Trazas();
        EXPECT_TRUE(EnActividad("H", A::ACT_ECHAR_CHARLA)) << "the proposal makes him wait for the chat";
        EXPECT_EQ(S("G")->GetSubestado(), c.anda ? 75 : 76);
        EXPECT_EQ(S("G")->GetActividades().GetOcio().bAcercando, c.anda ? 1 : 0);
        EXPECT_TRUE(TrazaContiene("Soldado H: modo 2 actividad 21: espera la charla de G")) << Trazas();
        ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetSubestado() == 76; })) << Estado("G") << " L" << S("G")->GetVista().GetEstado() << " A" << int(S("G")->GetActividades().GetOcio().bAcercando) << Trazas();
        EXPECT_TRUE(Hasta("H", [&] { return S("H")->GetSubestado() == 76; }, 3)) << "113 starts his side";
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_ECHAR_CHARLA); })) << Trazas();
        EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 21 subestado 76: acaba la charla")) << Trazas();
        EXPECT_FALSE(EnActividad("H", A::ACT_ECHAR_CHARLA)) << "114 ends his side";
        EXPECT_TRUE(TrazaContiene("Soldado H: modo 2 actividad 21 subestado 76: su companero acaba la charla"));
    }
    // A partner who leaves the world ends the chat of the one who waits for him.
    mundo.Free();
    trazas.clear();
    Carga(Soldado("G", 300, 150, 0) + Soldado("H", 420, 150, 180));
    Ticks(1);
    S("G")->StartAccionBichoPos(A::ACT_ECHAR_CHARLA, CBichoConPos::De(Bicho("H")));
    mundo.RemoveBicho(Bicho("G"));
    Ticks(3);
    EXPECT_FALSE(EnActividad("H", A::ACT_ECHAR_CHARLA));
    EXPECT_TRUE(TrazaContiene("Soldado H: modo 2 actividad 21 subestado 75: con quien charlaba ya no esta")) << Trazas();
}

// A talker at his post is one his comrades chat with: the guard who sees him comes and they chat, the same
// sight starts no new chat for a while, and a talker knocked down shows no mark.
TEST_F(OcioSoldado, ATalkerAtHisPostDrawsTheComradeWhoSeesHimAndIsLeftAloneAfterTheChat) {
    constexpr uint32_t MARCA = 1u << 18;
    Carga(Soldado("G", 300, 150, 0) + Soldado("H", 380, 150, 180, ".CHARLATAN 1"));
    ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", A::ACT_ECHAR_CHARLA); }, 200)) << Estado("G") << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion 40 de H")) << Trazas();
    EXPECT_FALSE(Bicho("G")->GetFlags(1) & MARCA) << "only the talker carries the mark";
    Ticks(1);
    EXPECT_FALSE(Bicho("H")->GetFlags(1) & MARCA) << "chatting, he is free for nobody else";
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_ECHAR_CHARLA); })) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 21 subestado 76: acaba la charla")) << Trazas();
    ASSERT_TRUE(Hasta("H", [&] { return (Bicho("H")->GetFlags(1) & MARCA) != 0; }, 200)) << Estado("H");
    trazas.clear();
    Ticks(300);
    EXPECT_FALSE(TrazaContiene("propone una charla")) << Trazas();
    int32_t extra = 0;
    Bicho("H")->RecibeMensaje(144, &extra);
    Ticks(1);
    EXPECT_FALSE(Bicho("H")->GetFlags(1) & MARCA) << Estado("H");
}

TEST_F(OcioSoldado, AChatBrokenOffByASightingTellsThePartnerAndSavesMidWalk) {
    Carga(Soldado("G", 300, 150, 0) + Soldado("H", 420, 150, 180) + Jugador("J", 900, 900));
    Ticks(1);
    S("G")->StartAccionBichoPos(A::ACT_ECHAR_CHARLA, CBichoConPos::De(Bicho("H")));
    Ticks(3);
    ASSERT_EQ(S("G")->GetSubestado(), 75);
    CompruebaGrabado("G", {"G", "H"}, false);
    // A player's unit in sight breaks in: a chat gives way to any enemy.
    Aparece("J", 360, 160);
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_ECHAR_CHARLA); }, 40)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion")) << Trazas();
    Ticks(2);
    EXPECT_FALSE(EnActividad("H", A::ACT_ECHAR_CHARLA)) << Trazas();
}

TEST_F(OcioSoldado, AnsweringACallerInFrontSkipsTheTurnAndThenInvestigates) {
    struct Caso {
        const char* nombre;
        int angulo;
        int32_t primer;
    } casos[] = {{"de frente", 0, 72}, {"de espaldas", 180, 71}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        Carga(Soldado("G", 300, 150, c.angulo) + Jugador("N", 340, 150) + Jugador("J", 340, 250));
        Ticks(1);
        Llama("G", "N", "J");
        ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", A::ACT_ATENDER_LLAMADA); }, 3)) << Trazas();
        EXPECT_EQ(S("G")->GetSubestado(), c.primer);
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_ATENDER_LLAMADA); }, 200)) << Trazas();
        EXPECT_TRUE(EnActividad("G", A::ACT_INVESTIGAR)) << Trazas();
    }
    // With the caller gone he gives up.
    mundo.Free();
    trazas.clear();
    Carga(Soldado("G", 300, 150, 180) + Jugador("N", 340, 150) + Jugador("J", 340, 250));
    Ticks(1);
    Llama("G", "N", "J");
    ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", A::ACT_ATENDER_LLAMADA); }, 3)) << Trazas();
    mundo.RemoveBicho(Bicho("N"));
    Ticks(2);
    EXPECT_FALSE(EnActividad("G", A::ACT_ATENDER_LLAMADA));
    EXPECT_TRUE(TrazaContiene("quien le hablaba ya no esta")) << Trazas();
}

TEST_F(OcioSoldado, ASoldierSmokesALyingCigaretteInThreePhasesAndItsLossEndsIt) {
    Carga(ConMochila(Soldado("G", 300, 150, 0)) + Objeto("P", "ComporTabaco", 340, 150) + Jugador("J", 900, 900));
    Ticks(1);
    S("G")->StartAccionBicho(A::ACT_FUMAR, Bicho("P"), 0);
    ASSERT_TRUE(EnActividad("G", A::ACT_FUMAR)) << Trazas();
    EXPECT_EQ(S("G")->GetSubestado(), 87);
    // He walks, looks at it, takes it, smokes it through.
    std::vector<int32_t> vistos;
    for (int t = 0; t < 1000 && EnActividad("G", A::ACT_FUMAR); ++t) {
        const int32_t sub = S("G")->GetSubestado() * 10 + S("G")->GetActividades().GetOcio().fase;
        if (vistos.empty() || vistos.back() != sub) vistos.push_back(sub);
        if (sub == 902 && S("G")->GetActividades().GetOcio().cuenta == 100) CompruebaGrabado("G", {"G"});
        Ticks(1);
    }
    EXPECT_EQ(vistos, (std::vector<int32_t>{870, 880, 890, 901, 902, 903})) << Trazas();
    EXPECT_EQ(Bicho("P")->GetPortador(), Bicho("G"));
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 27 subestado 90: acaba el pitillo")) << Trazas();
    // His own cigarette he smokes at once; an enemy in sight breaks in.
    S("G")->StartAccionBicho(A::ACT_FUMAR, Bicho("P"), 0);
    EXPECT_EQ(S("G")->GetSubestado(), 90);
    Ticks(5);
    Aparece("J", 360, 160);
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_FUMAR); }, 40)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion"));
    // A cigarette taken out of the world while he goes for it ends the walk.
    mundo.Free();
    trazas.clear();
    Carga(ConMochila(Soldado("G", 300, 150, 0)) + Objeto("P", "ComporTabaco", 400, 150));
    Ticks(1);
    S("G")->StartAccionBicho(A::ACT_FUMAR, Bicho("P"), 0);
    Ticks(2);
    mundo.RemoveBicho(Bicho("P"));
    Ticks(2);
    EXPECT_FALSE(EnActividad("G", A::ACT_FUMAR));
    EXPECT_TRUE(TrazaContiene("el pitillo ha desaparecido") || TrazaContiene("no llega al pitillo")) << Trazas();
}

// A cigarette one guard has gone for is taken: a second guard who sees it lets it be, and goes for it
// once the first has let it go.
TEST_F(OcioSoldado, ACigaretteAnotherGuardHasTakenIsLeftAlone) {
    Carga(ConMochila(Soldado("G", 300, 150, 0)) + ConMochila(Soldado("H", 420, 150, 180)) +
          Objeto("P", "ComporTabaco", 340, 150));
    Ticks(1);
    S("G")->StartAccionBicho(A::ACT_FUMAR, Bicho("P"), 0);
    ASSERT_TRUE(EnActividad("G", A::ACT_FUMAR)) << Trazas();
    Ticks(40);
    ASSERT_TRUE(EnActividad("G", A::ACT_FUMAR)) << Trazas();
    EXPECT_FALSE(TrazaContiene("Soldado H: reacciona a la percepcion 43 de P")) << Trazas();
    // Let go, the cigarette lies at the first guard's feet and he would go for it again: he is made to
    // ignore cigarettes, as after a shrug, so the second guard's turn shows.
    S("G")->GetSentidos()->SetTimerReaccion(43, 3000);
    S("G")->RestoreActividad();
    EXPECT_TRUE(Hasta("H", [&] { return EnActividad("H", A::ACT_FUMAR); }, 100)) << Trazas();
}

TEST_F(OcioSoldado, ABottleIsTakenThenDrunkWhenTheRoutineOffersItAndADruggedOneKnocksHimOut) {
    struct Caso {
        const char* nombre;
        bool narcotizada;
        int32_t modoFinal;
    } casos[] = {{"normal", false, 19}, {"narcotizada", true, 10}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        trazas.clear();
        Carga(ConMochila(Soldado("G", 300, 150, 0)) + Objeto("B", "ComporBotella", 340, 150));
        Ticks(1);
        if (c.narcotizada) Bicho("B")->RecibeMensaje(235, nullptr);
        S("G")->StartAccionEstimulo(A::ACT_BEBER, De("B"));
        ASSERT_TRUE(EnActividad("G", A::ACT_BEBER)) << Trazas();
        EXPECT_EQ(S("G")->GetSubestado(), 121);
        EXPECT_NE(Bicho("B")->GetFlags(2) & 0x40u, 0u) << "reserved";
        ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetSubestado() == 122; })) << Trazas();
        // The pick-up ahead changes his inventory, which this small save leaves out.
        if (!c.narcotizada) CompruebaGrabado("G", {"G"}, false);
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_BEBER); })) << Trazas();
        EXPECT_EQ(Bicho("B")->GetPortador(), Bicho("G"));
        EXPECT_NE(S("G")->GetFlags() & A::FL_TIENE_BOTELLA, 0u);
        // The offer comes once the drinking countdown runs out, at his post.
        ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", A::ACT_BEBER); }, 3000)) << Trazas();
        EXPECT_EQ(S("G")->GetSubestado(), 124);
        EXPECT_TRUE(TrazaContiene("Soldado G: le apetece beber de B")) << Trazas();
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_BEBER); }, 200)) << Trazas();
        EXPECT_EQ(S("G")->GetModo(), c.modoFinal) << Trazas();
        EXPECT_EQ(mundo.FindBicho("B") == nullptr || Bicho("B")->GetPortador() == nullptr, true) << "used up";
    }
    // A bottle gone while he walks to it ends the walk.
    mundo.Free();
    trazas.clear();
    Carga(ConMochila(Soldado("G", 300, 150, 0)) + Objeto("B", "ComporBotella", 420, 150));
    Ticks(1);
    S("G")->StartAccionEstimulo(A::ACT_BEBER, De("B"));
    Ticks(2);
    mundo.RemoveBicho(Bicho("B"));
    Ticks(2);
    EXPECT_FALSE(EnActividad("G", A::ACT_BEBER));
    EXPECT_TRUE(TrazaContiene("la botella ha desaparecido")) << Trazas();
}

TEST_F(OcioSoldado, BinocularsComeOutLookAndGoAwayAfterTheirTimeAndAnEnemyEndsThem) {
    Carga(Soldado("G", 300, 150, 0, ".SOY_VIGIA 1") + Jugador("J", 900, 900));
    Ticks(1);
    // A lookout looks out for good from his first tick.
    EXPECT_EQ(Estado("G"), "3/3/0") << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 3 orden 3: saca los prismaticos (-1 ticks)"));
    Ticks(300);
    EXPECT_EQ(Estado("G"), "3/3/0") << "no limit";
    CompruebaGrabado("G", {"G"});
    // With a time, they go away N + 1 ticks on.
    S("G")->GetActividades().StartPrismaticos(20);
    int t = 0;
    for (; t < 100 && !TrazaContiene("Soldado G: modo 3 actividad 0 subestado 0: guarda los prismaticos"); ++t)
        Ticks(1);
    EXPECT_LE(t, 25) << Trazas();
    // An enemy in sight takes him off them.
    S("G")->GetActividades().StartPrismaticos(-1);
    Aparece("J", 400, 160);
    ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetModo() != 3; }, 40)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion")) << Trazas();
    // The enemy gone, he walks back to his post and looks out again there.
    mundo.RemoveBicho(Bicho("J"));
    ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetModo() == 3 && S("G")->GetDetalle() == 3; }, 1500)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: en su puesto")) << Trazas();
}

TEST_F(OcioSoldado, TheLookoutCallsTheGunnerOnlyForAFarSuspectInsideTheZone) {
    Carga(Soldado("G", 100, 150, 0, ".SOY_VIGIA 1 .ARTILLERO K .ZONA_DISPARO_CANON NINGUNA") +
          Soldado("K", 100, 300, 0) + Jugador("J", 600, 160));
    Ticks(1);
    Reconocible(Bicho("J"));
    S("G")->StartAccionEstimulo(A::ACT_VIGIA_ARTILLERIA, De("J"));
    ASSERT_TRUE(EnActividad("G", A::ACT_VIGIA_ARTILLERIA)) << Trazas();
    EXPECT_EQ(S("G")->GetSubestado(), 83);
    // A comrade's news of the same suspect every tick (kind 16: the comrade deals with him) is news he has
    // already: the watch goes on to the call rather than starting over.
    int inicios = 0;
    ASSERT_TRUE(Hasta("G", [&] {
        CPercepcion p;
        p.tipo = 16;
        p.estimulo = De("J");
        S("G")->GetSentidos()->GetAgenda().InsertaPrimera(p);
        S("G")->GetSentidos()->m_bCabezaCambiada = 1;
        inicios = int(std::count_if(trazas.begin(), trazas.end(), [](const std::string& l) {
            return l.find("vigila a J para la artilleria") != std::string::npos;
        }));
        return S("G")->GetSubestado() != 83;
    }, 100)) << Trazas();
    EXPECT_EQ(inicios, 1) << Trazas();
    // Outside the zone nothing is sent, and the next call still waits its 100 ticks.
    if (S("G")->GetSubestado() == 85) {
        Ticks(2);
        EXPECT_TRUE(TrazaContiene("el sospechoso no esta al alcance del canon")) << Trazas();
        EXPECT_FALSE(TrazaContiene("pide a K fuego"));
        CompruebaGrabado("G", {"G"});
    }
    // The suspect gone ends it.
    mundo.RemoveBicho(Bicho("J"));
    Ticks(2);
    EXPECT_FALSE(EnActividad("G", A::ACT_VIGIA_ARTILLERIA));
}

// The lookout's call reaches the static cannon through the gunner seated at it: the cannon turns to the
// point, fires a shell that flies and explodes there, and tells its gunner the shot is done; saved in the
// shell's flight, the game reads back alike. A point over no floor is refused.
TEST_F(OcioSoldado, TheLookoutsCallFiresTheStaticCannonHisGunnerSitsAt) {
    // The gunner faces away from the suspect: it is the lookout's to see him.
    std::string artillero = Sentado("K", 150, 120, ".SOY_ARTILLERO 1");
    artillero.replace(artillero.find("NIDO_AMETRALLADORAS CAMA"), std::strlen("NIDO_AMETRALLADORAS CAMA"), "CANON");
    artillero.replace(artillero.find(".ANGULO 0"), std::strlen(".ANGULO 0"), ".ANGULO 180");
    const std::string canon =
        "[ .TOKEN CANON .BANDO NEUTRAL .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( 150 120 0 ) ]"
        " .VOLCOLISION ( Cilindro [ .RADIO 12 .ALTURA 20 ] ) .HABITACULO [ .TIPO CANION_ESTATICO .DATOS ( [ .FLAGS ( COND ) ] ) ]"
        " .ANIMADOR ( AnimadorSimple [ .ANIM \"METRALLON.ANI\" .VOL ( Cilindro [ .RADIO 12 .ALTURA 20 ] ) ] )"
        " .COMPORTAMIENTO ( ComporArmaEstatica [ .GESTOR_ANIMACIONES [ .EXPL_VEL_BALA 40 .HACER_EXPLOSION 1 ] ] )"
        " .LISTAS ( VISI EJEC ) .BICHOS ( " + artillero + " ) ]";
    Carga(canon + Jugador("J", 470, 150));
    Ticks(2);
    ASSERT_TRUE(EnActividad("K", A::ACT_EN_CANON)) << Trazas();
    auto* arma = dynamic_cast<ComporArmaEstatica*>(Bicho("CANON")->GetComportamiento());
    ASSERT_NE(arma, nullptr);
    ASSERT_TRUE(arma->IsCanon());
    // The lookout's call, as he sends it to his gunner.
    CDisparoA llamada{{470, 150, 0}, 0};
    Bicho("K")->RecibeMensaje(24, &llamada);
    EXPECT_TRUE(TrazaContiene("ArmaEstatica: CANON dispara un obus a (470, 150, 0) por K")) << Trazas();
    // Turned to the point along the shell's way, and flying.
    const double rumbo = double(int64_t(std::atan2(30.0f, 320.0f) * 2147483648.0 * 0.31830987));
    EXPECT_NEAR(double(int32_t(Bicho("CANON")->GetAngulo())), rumbo, 1e5);
    ASSERT_TRUE(Hasta("K", [&] { return arma->GetCanon().GetFase() == CLogicaCanon::VUELO; }, 100)) << Trazas();
    CompruebaGrabado("K", {"K"});
    {
        // The cannon's own record, shell and all, refuses every cut.
        const std::vector<uint8_t> partida = Graba();
        CFlujoMemoriaEscritura f(4096, 4096);
        ASSERT_EQ(arma->Serialize(1, &f), 0);
        const std::vector<uint8_t> propio(f.GetDatos(), f.GetDatos() + f.GetTamano());
        for (size_t n = 0; n < propio.size(); ++n) {
            CFlujoBytes corto(std::vector<uint8_t>(propio.begin(), propio.begin() + std::ptrdiff_t(n)));
            ASSERT_NE(arma->Serialize(0, &corto), 0) << "cut at " << n << " of " << propio.size();
        }
        ASSERT_EQ(Lee(partida), 0);
        arma = dynamic_cast<ComporArmaEstatica*>(Bicho("CANON")->GetComportamiento());
        ASSERT_NE(arma, nullptr);
    }
    trazas.clear();
    ASSERT_TRUE(Hasta("K", [&] { return TrazaContiene("ArmaEstatica: CANON termina el disparo"); }, 200)) << Trazas();
    EXPECT_TRUE(TrazaContiene("CLogicaCanon: CANON impacto en (470, 150, 0)")) << Trazas();
    EXPECT_EQ(arma->GetEstado(), ComporArmaEstatica::LISTA);
    // Over no floor the order is not taken.
    CMensajeDisparoArma fuera{{5000, 5000, 0}, 0};
    Bicho("CANON")->RecibeMensaje(ComporArmaEstatica::MSG_DISPARA, &fuera);
    EXPECT_EQ(fuera.acepta, 0);
    EXPECT_TRUE(TrazaContiene("ArmaEstatica: CANON no dispara a (5000, 5000, 0): no hay suelo")) << Trazas();
}

TEST_F(OcioSoldado, TheGunnerAndTheStaticGunOperatorManTheirGunsAndLeaveThemToANearEnemy) {
    struct Caso {
        const char* nombre;
        std::string rol;
        int32_t actividad;
    } casos[] = {{"artillero", ".SOY_ARTILLERO 1", A::ACT_EN_CANON},
                 {"arma estatica", ".SOY_CONDUCTOR_ARMA_ESTATICA 1", A::ACT_ARMA_ESTATICA}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        trazas.clear();
        Carga(Asiento("NIDO", "NIDO_AMETRALLADORAS", 300, 150, Sentado("G", 300, 150, c.rol)) + Jugador("J", 900, 900));
        Ticks(2);
        ASSERT_TRUE(EnActividad("G", c.actividad)) << Trazas();
        EXPECT_EQ(S("G")->GetActividades().GetArma(), Bicho("NIDO"));
        ASSERT_NE(Bicho("G")->GetOcupacionAsiento(), nullptr);
        EXPECT_TRUE(Bicho("G")->GetOcupacionAsiento()->IsDentro());
        Ticks(5);
        if (c.actividad == A::ACT_ARMA_ESTATICA) {
            EXPECT_EQ(S("G")->GetSubestado(), 95) << "at rest";
        }
        CompruebaGrabado("G", {"G"});
        // An enemy glimpsed is first watched under the blue cone, off the gun.
        Aparece("J", 400, 150);
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", c.actividad); }, 40)) << Trazas();
        EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 33: vigila a J (cono azul)")) << Trazas();
        EXPECT_TRUE(TrazaContiene("Asiento: G baja de NIDO")) << Trazas();
    }
    // Without his gun he stops being its man.
    mundo.Free();
    trazas.clear();
    Carga(Soldado("G", 300, 150, 0, ".SOY_CONDUCTOR_ARMA_ESTATICA 1"));
    Ticks(2);
    EXPECT_EQ(S("G")->GetRol(), -1);
    EXPECT_TRUE(TrazaContiene("Soldado G: sin arma estatica: deja de ser su servidor")) << Trazas();
}

TEST_F(OcioSoldado, AGunnerShotDeadFallsOutOfHisSeatAndASeatInsideItsInteriorKeepsHisBody) {
    CAsientoVehiculo fuera, dentro;
    std::snprintf(dentro.interior, sizeof dentro.interior, "CABINA");
    EXPECT_TRUE(CComponenteMuerte::AsientoDejaMuertos(fuera));
    EXPECT_FALSE(CComponenteMuerte::AsientoDejaMuertos(dentro));

    Carga(Asiento("NIDO", "NIDO_AMETRALLADORAS", 300, 150, Sentado("G", 300, 150, ".SOY_ARTILLERO 1")) +
          Jugador("J", 900, 900));
    Ticks(2);
    CBicho* g = Bicho("G");
    ASSERT_TRUE(g->GetOcupacionAsiento() && g->GetOcupacionAsiento()->IsDentro()) << Trazas();
    CDatosImpacto d;
    d.fuente = Bicho("J");
    d.causa.Set(4, 500, nullptr);
    std::memcpy(d.pos, Bicho("J")->GetPosicion(), sizeof d.pos);
    d.sector = Bicho("J")->GetSector();
    g->RecibeMensaje(MSG_IMPACTO, &d);
    EXPECT_FALSE(g->GetOcupacionAsiento()->IsDentro()) << Trazas();
    EXPECT_TRUE(TrazaContiene("Muerte G: cae muerto de su asiento de NIDO")) << Trazas();
    Ticks(60);
    EXPECT_EQ(S("G")->GetMuerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Trazas();
    EXPECT_FALSE(g->GetOcupacionAsiento()->IsDentro());
    EXPECT_GT(std::hypot(g->GetPosicion()[0] - 300.0f, g->GetPosicion()[1] - 150.0f), 10.0f)
        << "he lies beside the nest";
}

TEST_F(OcioSoldado, ABurningGunnerGetsOutOfHisSeatBeforeHisRun) {
    Carga(Asiento("NIDO", "NIDO_AMETRALLADORAS", 300, 150, Sentado("G", 300, 150, ".SOY_ARTILLERO 1")) +
          Jugador("J", 200, 150));
    Ticks(2);
    CBicho* g = Bicho("G");
    ASSERT_TRUE(g->GetOcupacionAsiento() && g->GetOcupacionAsiento()->IsDentro()) << Trazas();
    CDatosImpacto d;
    d.fuente = Bicho("J");
    d.causa.Set(10, 500, nullptr);
    std::memcpy(d.pos, Bicho("J")->GetPosicion(), sizeof d.pos);
    d.sector = Bicho("J")->GetSector();
    g->RecibeMensaje(MSG_IMPACTO, &d);
    EXPECT_FALSE(g->GetOcupacionAsiento()->IsDentro()) << Trazas();
    EXPECT_TRUE(TrazaContiene("Muerte G: sale ardiendo de su asiento de NIDO")) << Trazas();
    EXPECT_TRUE(TrazaContiene("Muerte G: corre ardiendo hacia")) << Trazas();
    EXPECT_EQ(S("G")->GetMuerte().GetEstadoMuerte(), CComponenteMuerte::NORMAL) << "he runs before he falls";
    ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetMuerte().GetEstadoMuerte() == CComponenteMuerte::MUERTO; }, 400))
        << Trazas();
    EXPECT_GT(g->GetPosicion()[0], 330.0f) << "he ran away from the flame, out of the nest: " << Trazas();
}

TEST_F(OcioSoldado, TheDeathsThatStartOutOfTheSeatThrowTheGunnerOutAndTheOthersKeepHim) {
    // A seat inside its vehicle's interior keeps a body a plain death leaves in it; an outside seat shows
    // its man at the gun.
    const std::string interior = ".INFO_INTERIOR [ .PUERTA CABINA ] ";
    const std::string exterior = ".EXTERIOR [ .XYZ_FUERA ( 25 0 0 ) .ANGULOFUERA 0 ] ";
    struct Caso {
        const char* que;
        std::string asiento;
        int32_t causa;
        bool delVehiculo;  // the cause's source is the gunner's own vehicle
        int32_t postura;   // -1: as the seat puts him
        int32_t tipo;
        bool sale;
    };
    const Caso casos[] = {
        {"shot inside", interior, 4, false, -1, 9, true},
        {"shot at an outside seat", exterior, 4, false, -1, 11, true},
        {"blast at an outside seat", exterior, 11, false, -1, 14, true},
        {"blast inside", interior, 11, false, -1, 14, false},
        {"his vehicle's impact while he gets out", interior, 25, true, POSTURA_SALIENDO_VEHICULO, 10, true},
        {"another's impact while he gets out", interior, 25, false, POSTURA_SALIENDO_VEHICULO, 10, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        mundo.Free();
        trazas.clear();
        std::string nido = Asiento("NIDO", "NIDO_AMETRALLADORAS", 300, 150, Sentado("G", 300, 150, ".SOY_ARTILLERO 1"));
        nido.replace(nido.find(".FLAGS ( COND ) ]"), 17, ".FLAGS ( COND ) " + c.asiento + "]");
        Carga(nido + Jugador("J", 900, 900));
        Ticks(2);
        CBicho* g = Bicho("G");
        ASSERT_TRUE(g->GetOcupacionAsiento() && g->GetOcupacionAsiento()->IsDentro()) << Trazas();
        if (c.postura >= 0) g->SetPostura(c.postura);
        CDatosImpacto d;
        d.fuente = Bicho("J");
        d.causa.Set(c.causa, 500, c.delVehiculo ? Bicho("NIDO") : Bicho("J"));
        std::memcpy(d.pos, Bicho("J")->GetPosicion(), sizeof d.pos);
        d.sector = Bicho("J")->GetSector();
        g->RecibeMensaje(MSG_IMPACTO, &d);
        EXPECT_EQ(S("G")->GetMuerte().GetTipoMuerte(), c.tipo) << Trazas();
        EXPECT_FALSE(TrazaContiene("cae muerto de su asiento")) << "these seats do not let a plain death out";
        const std::string sale = "Muerte G: sale de NIDO al morir (tipo " + std::to_string(c.tipo) + ")";
        EXPECT_EQ(TrazaContiene(sale.c_str()), c.sale) << Trazas();
        EXPECT_EQ(g->GetOcupacionAsiento()->GetEstado() != 0, !c.sale) << Trazas();
        ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetMuerte().GetEstadoMuerte() == CComponenteMuerte::MUERTO; }, 200))
            << Trazas();
        if (c.sale) {
            EXPECT_GT(std::hypot(g->GetPosicion()[0] - 300.0f, g->GetPosicion()[1] - 150.0f), 10.0f)
                << "he lies beside the nest";
        }
    }
}

TEST_F(OcioSoldado, TheBlueConeAlertsANearSightingAndRestoresItsColour) {
    Carga(Soldado("G", 300, 150, 0) + Jugador("J", 380, 150));
    Ticks(1);
    Vista* v = Bicho("G")->GetVista();
    uint8_t r0, g0, b0;
    v->GetColor(&r0, &g0, &b0);
    S("G")->StartAccionEstimulo(A::ACT_VISTA_AZUL, De("J"));
    ASSERT_TRUE(EnActividad("G", A::ACT_VISTA_AZUL)) << Trazas();
    uint8_t r, g, b;
    v->GetColor(&r, &g, &b);
    EXPECT_EQ(b, 129);
    // Without sightings he goes back within five ticks, his cone as it was.
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_VISTA_AZUL); }, 10)) << Trazas();
    v->GetColor(&r, &g, &b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({r0, g0, b0}));
    S("G")->StartAccionEstimulo(A::ACT_VISTA_AZUL, De("J"));
    CompruebaGrabado("G", {"G"});
}

TEST_F(OcioSoldado, ASleeperSleepsBlindWakesAtANoiseLooksThereAndGoesBackToBed) {
    Carga(Asiento("CAMA_1", "CAMA", 300, 150, Sentado("G", 300, 150, ".SOY_UN_DORMILON 1")) + Jugador("J", 900, 900));
    Ticks(2);
    ASSERT_TRUE(EnActividad("G", A::ACT_DORMIR)) << Trazas();
    EXPECT_EQ(S("G")->GetSubestado(), 105) << "already in bed: asleep at once";
    EXPECT_FALSE(Bicho("G")->GetVista()->IsActiva());
    CompruebaGrabado("G", {"G"});
    // A noise wakes him; he gets his sight back, goes to look and comes back to bed.
    const float ruido[3] = {380, 200, 0};
    mundo.GetGestorRuidos()->AddRuido(Cod("ALAR"), ruido, mundo.GetSectorBajo(0, ruido), Bicho("J"));
    ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetSubestado() != 105; }, 20)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 32 subestado 106: se despierta")) << Trazas();
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_DORMIR) || S("G")->GetSubestado() >= 107; }, 150));
    EXPECT_TRUE(Bicho("G")->GetVista()->IsActiva());
    // The bed gone ends the sleeper's post.
    mundo.RemoveBicho(Bicho("CAMA_1"));
    Ticks(3);
    EXPECT_EQ(S("G")->GetRol(), -1) << Trazas();
}

TEST_F(OcioSoldado, PointsOfInterestAreVisitedNearestFirstAndFarPathsSkipped) {
    Carga(Soldado("G", 300, 150, 0) + Soldado("F", 760, 450, 0));
    Ticks(1);
    CActividadesSoldado& a = S("G")->GetActividades();
    // Two at the same distance: the earlier first.
    const float p1[3] = {360, 150, 0}, p2[3] = {240, 150, 0};
    a.AddPuntoInteres(p1, mundo.GetSectorBajo(0, p1));
    a.AddPuntoInteres(p2, mundo.GetSectorBajo(0, p2));
    S("G")->StartReaccion(A::ACT_VISITAR_PUNTOS);
    ASSERT_TRUE(EnActividad("G", A::ACT_VISITAR_PUNTOS)) << Trazas();
    EXPECT_EQ(S("G")->GetSubestado(), 102);
    EXPECT_EQ(a.GetOcio().puntos.size(), 1u) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 31: va al punto (360 150)")) << Trazas();
    // He walks to the point: his engine's walk is not in this small save.
    CompruebaGrabado("G", {"G"}, false);
    ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetSubestado() == 103; }, 200)) << Trazas();
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_VISITAR_PUNTOS); }, 600)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 31: va al punto (240 150)"));
    EXPECT_TRUE(TrazaContiene("ha visitado todos los puntos"));
    // After a knock-out his scenario's point of interest within 400 units of him (the road by the
    // corporal's post); one farther off gives none, and he goes back to his routine at once.
    trazas.clear();
    a.StartVisitarPuntos();
    EXPECT_TRUE(EnActividad("G", A::ACT_VISITAR_PUNTOS));
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 2 actividad 31: va al punto (330 230)")) << Trazas();
    S("F")->GetActividades().StartVisitarPuntos();
    EXPECT_FALSE(EnActividad("F", A::ACT_VISITAR_PUNTOS));
    EXPECT_TRUE(TrazaContiene("no hay puntos de interes cerca")) << Trazas();
}

TEST_F(OcioSoldado, AKnockOnAWallIsLookedAtWalkedToAndSearchedOrShruggedAt) {
    struct Caso {
        const char* nombre;
        std::string extra;
        int32_t tras;
    } casos[] = {{"puede ir", "", 61}, {"quieto", ".QUEDARSE_EN_EL_SITIO 1", -40}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mundo.Free();
        trazas.clear();
        Carga(Soldado("G", 300, 150, 0, c.extra) + Jugador("J", 900, 900));
        Ticks(1);
        S("G")->StartAccionRuido(A::ACT_GOLPE_PARED, Golpe(400, 180));
        ASSERT_TRUE(EnActividad("G", A::ACT_GOLPE_PARED)) << Trazas();
        EXPECT_EQ(S("G")->GetSubestado(), 60);
        if (c.tras > 0) {
            ASSERT_TRUE(Hasta("G", [&] { return S("G")->GetSubestado() == c.tras; }, 100)) << Trazas();
            CompruebaGrabado("G", {"G"});
            ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_GOLPE_PARED); }, 800)) << Trazas();
            EXPECT_TRUE(TrazaContiene("no encuentra a nadie")) << Trazas();
        } else {
            ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", A::ACT_ENCOGERSE); }, 100)) << Trazas();
        }
    }
    // An enemy in sight breaks in while he turns.
    mundo.Free();
    trazas.clear();
    Carga(Soldado("G", 300, 150, 0) + Jugador("J", 900, 900));
    Ticks(1);
    S("G")->StartAccionRuido(A::ACT_GOLPE_PARED, Golpe(400, 180));
    Aparece("J", 360, 160);
    ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", A::ACT_GOLPE_PARED); }, 40)) << Trazas();
    EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion"));
}

// An enemy in sight breaks into the walk to a bottle, the visit of his points of interest and the answer
// to a caller, each under way: he reacts to the sighting.
TEST_F(OcioSoldado, AnEnemyInSightBreaksIntoTheIdleWalks) {
    struct Caso {
        int32_t actividad;
        std::function<void()> empieza;
    };
    const float punto[3] = {420, 150, 0};
    const std::vector<Caso> casos = {
        {A::ACT_BEBER, [&] { S("G")->StartAccionEstimulo(A::ACT_BEBER, De("B")); }},
        {A::ACT_VISITAR_PUNTOS,
         [&] {
             S("G")->GetActividades().AddPuntoInteres(punto, mundo.GetSectorBajo(0, punto));
             S("G")->StartReaccion(A::ACT_VISITAR_PUNTOS);
         }},
        {A::ACT_ATENDER_LLAMADA, [&] { Llama("G", "H", "H"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.actividad);
        mundo.Free();
        trazas.clear();
        Carga(ConMochila(Soldado("G", 300, 150, 0)) + Objeto("B", "ComporBotella", 440, 150) +
              Soldado("H", 520, 150, 180) + Jugador("J", 900, 900));
        Ticks(1);
        c.empieza();
        Ticks(2);
        ASSERT_TRUE(EnActividad("G", c.actividad)) << Estado("G") << Trazas();
        Aparece("J", 360, 160);
        ASSERT_TRUE(Hasta("G", [&] { return !EnActividad("G", c.actividad); }, 40)) << Trazas();
        EXPECT_TRUE(TrazaContiene("Soldado G: reacciona a la percepcion")) << Trazas();
    }
}

// Saved mid-way, a grenade thrown from a place (as he aims), the search round a box (at a corner) and the
// startled look-around load back byte for byte and every cut of the soldier fails; the throw, standing,
// goes on alike for 200 ticks.
TEST_F(OcioSoldado, AGrenadeFromAPlaceTheSearchRoundABoxAndTheLookAroundSavedMidWay) {
    const float lugar[3] = {340, 150, 0}, punto[3] = {460, 150, 0};
    struct Caso {
        int32_t actividad, subestado;
        bool quieto;
        std::function<void()> empieza;
    };
    const std::vector<Caso> casos = {
        {A::ACT_GRANADA_LUGAR, 47, true,
         [&] {
             S("G")->GetActividades().StartGranadaLugar(lugar, mundo.GetSectorBajo(0, lugar), punto,
                                                        mundo.GetSectorBajo(0, punto));
         }},
        {A::ACT_BUSCAR_OBJETO, 55, false,
         [&] { S("G")->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO, CBichoConPos::De(De("CAJON"))); }},
        // He turns on the spot, as his motor (not in this small save) turns him: the whole village game
        // saved as he looks round plays on alike.
        {A::ACT_MIRAR_ALREDEDOR, -1, false, [&] { S("G")->GetActividades().StartMirarAlrededor(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.actividad);
        mundo.Free();
        trazas.clear();
        Carga(Soldado("G", 300, 150, 0, ".NUM_GRANADAS 2") + Jugador("J", 900, 900) +
              "[ .TOKEN CAJON .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 380 200 0 ) ] .VOLCOLISION ( Poligono [ "
              ".ALTURA 30 .VERTICES ( ( -10 -10 ) ( -10 10 ) ( 10 10 ) ( 10 -10 ) ) ] ) .LISTAS ( VISI EJEC ) ]");
        Ticks(1);
        c.empieza();
        Ticks(2);
        ASSERT_TRUE(Hasta("G", [&] { return EnActividad("G", c.actividad) && (c.subestado < 0 || S("G")->GetSubestado() == c.subestado); }, 300))
            << Estado("G") << Trazas();
        CompruebaGrabado("G", {"G"}, c.quieto);
    }
}
