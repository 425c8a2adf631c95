// The village's talker, played as the game plays it with the soldier left on the street: the comrade behind
// the house sees him free, walks up and they chat. A game saved while he walks up and again while they chat
// reloads byte for byte, goes on for 200 ticks as the game never saved, and cut short it does not load.
#include "../DiferenciaPartida.h"
#include "../EntornoMisionDemo.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"
#include "Juego/Vehiculos/ComporTanque.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using A = CActividadesSoldado;

class OcioPueblo : public EntornoMisionDemo {
protected:
    OcioPueblo() : EntornoMisionDemo("PUEBLO.MIS", "PUEBLO") {}
    void TearDown() override {
        // A test that stopped short leaves no views of its own behind for the mission's last steps.
        if (vistas) SetVistasDramaticas(nullptr);
        EntornoMisionDemo::TearDown();
    }
    ComporAlemanScript* S(const char* n) {
        CBicho* b = GetMundo()->FindBicho(n);
        return b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr;
    }
    bool En(const char* n, int32_t actividad, int32_t subestado = -1) {
        ComporAlemanScript* s = S(n);
        return s && s->GetModo() == 2 && s->GetActividad() == actividad &&
               (subestado < 0 || s->GetSubestado() == subestado);
    }
    template <class F> bool Hasta(int max, F hecho) {
        for (int i = 0; i < max && !hecho(); i++)
            mision->Tick(true);
        return hecho();
    }
    // The trace's lines that hold any of the texts (the animators' left out), up to 12000 characters.
    std::string Lineas(std::initializer_list<const char*> textos) const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find("Animador") == std::string::npos && t.size() < 12000 &&
                std::any_of(textos.begin(), textos.end(), [&](const char* x) { return l.find(x) != std::string::npos; }))
                t += l + "\n";
        return t;
    }
    bool Hay(const char* texto) const {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }
    // The lever at the street's west end thrown, and the soldier set in the west field facing the landing
    // place north-north-east.
    bool TiraLaPalancaDelCampo() {
        CMundo* m = GetMundo();
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        CBicho* palanca = m->FindBicho("PALANCA_PARAPETO");
        if (!soldado || !palanca) return false;
        palanca->RecibeMensaje(46, nullptr);
        float campo[3] = {60, 231, 1000};
        CSector* s = m->GetSectorBajo(0, campo);
        if (!s) return false;
        campo[2] = m->GetAlturaPlano(s, campo[0], campo[1]);
        return soldado->Teletransporta(campo, uint32_t(75.0 / 360.0 * 4294967296.0), soldado->GetEscenario(), s, 0);
    }
    // The dramatic views a test watches: a mission's world viewer hands its own down as the mission loads.
    IVistasDramaticas* vistas = nullptr;
    // The game saved now reloads byte for byte with `sigue` still true, goes on for 200 ticks as the
    // game never saved, and cut short it does not load.
    template <class F> void CompruebaGuardadoAMitad(F sigue) {
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        const std::vector<uint64_t> antes = Hashes(200);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        const std::vector<uint8_t> despues = Lee("QS2.SAV");

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        if (vistas) SetVistasDramaticas(vistas);
        ASSERT_TRUE(sigue());
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), antes);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(despues, Lee("QS2.SAV")), "");
        for (size_t corte : {fichero.size() - 1, fichero.size() * 3 / 4, fichero.size() / 2, size_t(9)}) {
            Escribe("CORTO.SAV", std::vector<uint8_t>(fichero.begin(), fichero.begin() + long(corte)));
            EXPECT_NE(mision->LoadPartida("CORTO.SAV"), 0) << corte;
        }
    }
};

} // namespace

TEST_F(OcioPueblo, TheTalkerBehindTheHouseIsChattedWithAndTheGameSavedMidChatGoesOnAlike) {
    // Sub-state 75: walking up to the talker; 76: chatting.
    for (int32_t subestado : {75, 76}) {
        SCOPED_TRACE(subestado);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        ASSERT_TRUE(S("CHARLA_CASA") && S("CHARLA_CAMPO"));
        ASSERT_TRUE(Hasta(1500, [&] { return En("CHARLA_CAMPO", A::ACT_ECHAR_CHARLA, subestado); }));
        ASSERT_TRUE(En("CHARLA_CASA", A::ACT_ECHAR_CHARLA));
        EXPECT_TRUE(Hay("Soldado CHARLA_CAMPO: modo 2 actividad 21: propone una charla a CHARLA_CASA"));
        CompruebaGuardadoAMitad([&] { return En("CHARLA_CAMPO", A::ACT_ECHAR_CHARLA, subestado); });
    }
    // The reloaded game played on ends the chat on both sides.
    ASSERT_TRUE(Hasta(1500, [&] { return !En("CHARLA_CAMPO", A::ACT_ECHAR_CHARLA); }));
    EXPECT_TRUE(Hay("Soldado CHARLA_CAMPO: modo 2 actividad 21 subestado 76: acaba la charla"));
    EXPECT_TRUE(Hay("Soldado CHARLA_CASA: modo 2 actividad 21 subestado 76: su companero acaba la charla"));
}

// The unarmed farmhand who sees the soldier walk up to his field goes at him with his fists: the soldier
// he keeps seeing while he stares is the fight's own sighting, so the fight goes on to the blows and is
// started once.
TEST_F(OcioPueblo, TheFarmhandWhoSeesTheSoldierFightsHimWithoutStartingOver) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_TRUE(soldado && S("MOZO_CAMPO"));
    auto pon = [&](float x, float y) {
        float p[3] = {x, y, 1000};
        CSector* s = m->GetSectorBajo(0, p);
        ASSERT_NE(s, nullptr);
        p[2] = m->GetAlturaPlano(s, x, y);
        soldado->SetPosicion(p, s, 0);
    };
    auto suyas = [&] {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find("MOZO_CAMPO") != std::string::npos && l.find("Animador") == std::string::npos &&
                t.size() < 8000)
                t += l + "\n";
        return t;
    };
    // The soldier on the square sends the farmhand to his place at the west of the field, looking east;
    // there he sees him as he goes on up.
    pon(441, 260);
    ASSERT_TRUE(Hasta(1500, [&] { return Hay("GMOV MOZO_CAMPO: ocupa la posicion CAMPO_OESTE_1"); })) << suyas();
    pon(440, 470);
    ASSERT_TRUE(Hasta(1500, [&] { return En("MOZO_CAMPO", A::ACT_GOLPEAR, 127); })) << suyas();
    EXPECT_EQ(std::count_if(trazas.begin(), trazas.end(),
                            [](const std::string& l) {
                                return l.find("MOZO_CAMPO: modo 2 actividad 36 subestado 0: pelea cuerpo a cuerpo") !=
                                       std::string::npos;
                            }),
              1)
        << suyas();
    // A game saved as he strikes reloads byte for byte, goes on for 200 ticks alike, and cut short it does
    // not load.
    CompruebaGuardadoAMitad([&] { return En("MOZO_CAMPO", A::ACT_GOLPEAR, 127); });
}

// The paratrooper knocked out and tied where he landed, west of the house, lies in the way of the round
// guard, who sees him as he looks south from the round's end, walks up, unties him and goes back to his
// round; the paratrooper, up again, goes to look at the village's point of interest. A game saved as the
// guard walks up and as he unties reloads byte for byte, goes on for 200 ticks alike, and cut short it
// does not load.
TEST_F(OcioPueblo, TheRoundGuardFreesTheTiedParatrooperAndTheGameSavedMidReleaseGoesOnAlike) {
    auto suyas = [&] { return Lineas({"RONDA_CAMPO", "PARACAIDISTA_1"}); };
    constexpr uint32_t COND_ATADO = 0x8000000u;
    for (int32_t subestado : {21, 22}) {
        SCOPED_TRACE(subestado);
        trazas.clear();
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CMundo* m = GetMundo();
        CBicho* para = m->FindBicho("PARACAIDISTA_1");
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(para && soldado && S("RONDA_CAMPO"));
        ASSERT_TRUE(Hasta(600, [&] { return Hay("Soldado PARACAIDISTA_1: deja el paracaidas y vuelve a su rutina"); }))
            << suyas();
        // Down for a long while and tied, as the soldier's blow and gag leave him.
        int32_t ticks = 3000;
        para->RecibeMensaje(144, &ticks);
        Hasta(40, [] { return false; });
        para->RecibeMensaje(145, soldado);
        Hasta(5, [] { return false; });
        ASSERT_TRUE(para->GetFlags(1) & COND_ATADO) << suyas();
        ASSERT_TRUE(Hasta(1500, [&] { return En("RONDA_CAMPO", A::ACT_LIBERAR, subestado); })) << suyas();
        EXPECT_TRUE(Hay("Sentidos RONDA_CAMPO: percepcion 29 de PARACAIDISTA_1")) << suyas();
        CompruebaGuardadoAMitad([&] { return En("RONDA_CAMPO", A::ACT_LIBERAR, subestado); });
    }
    ASSERT_TRUE(Hasta(600, [&] { return !En("RONDA_CAMPO", A::ACT_LIBERAR); })) << suyas();
    EXPECT_TRUE(Hay("Soldado RONDA_CAMPO: modo 2 actividad 4 subestado 22: desata a PARACAIDISTA_1")) << suyas();
    CBicho* para = GetMundo()->FindBicho("PARACAIDISTA_1");
    EXPECT_FALSE(para->GetFlags(1) & COND_ATADO) << suyas();
    ASSERT_TRUE(Hasta(600, [&] { return Hay("Soldado PARACAIDISTA_1: modo 2 actividad 31: va al punto (40 230)"); }))
        << suyas();
}

// The paratrooper killed at his post west of the house is found by the round guard as he comes down: he
// runs to the body, examines it, looks round and shouts the alarm. A game saved as he walks up to it and
// as he looks round reloads byte for byte, goes on for 200 ticks alike, and cut short it does not load.
TEST_F(OcioPueblo, TheRoundGuardFindsTheParatroopersBodyAndTheGameSavedMidSearchGoesOnAlike) {
    auto suyas = [&] { return Lineas({"Soldado RONDA_CAMPO"}); };
    for (int32_t subestado : {27, 29}) {
        SCOPED_TRACE(subestado);
        trazas.clear();
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CBicho* para = GetMundo()->FindBicho("PARACAIDISTA_1");
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        ASSERT_TRUE(para && soldado && S("RONDA_CAMPO"));
        ASSERT_TRUE(Hasta(600, [&] { return Hay("Soldado PARACAIDISTA_1: deja el paracaidas y vuelve a su rutina"); }));
        EnviaImpactoSalvaje(para, soldado);
        ASSERT_TRUE(Hasta(1500, [&] { return En("RONDA_CAMPO", A::ACT_DESCUBRIR_CADAVER, subestado); })) << suyas();
        CompruebaGuardadoAMitad([&] { return En("RONDA_CAMPO", A::ACT_DESCUBRIR_CADAVER, subestado); });
    }
    ASSERT_TRUE(Hasta(900, [&] { return !En("RONDA_CAMPO", A::ACT_DESCUBRIR_CADAVER); })) << suyas();
    EXPECT_TRUE(Hay("Soldado RONDA_CAMPO: modo 2 actividad 6: descubre el cadaver de PARACAIDISTA_1")) << suyas();
    EXPECT_TRUE(Hay("Soldado RONDA_CAMPO: modo 2 actividad 6: examina a PARACAIDISTA_1 y mira alrededor")) << suyas();
    EXPECT_TRUE(Hay("Soldado RONDA_CAMPO: modo 2 actividad 6: grita la alarma")) << suyas();
}

// The soldier's decoy set down on the street before the house and switched on from afar by its remote
// control once the two guards behind the house have chatted: one of them hears it, turns to it, walks to
// a point beyond it, waits there, walks up and searches by it, and goes back. A game saved as he walks beyond it and as he waits there
// reloads byte for byte, goes on for 200 ticks alike, and cut short it does not load.
TEST_F(OcioPueblo, AGuardChecksTheDecoySwitchedOnBeforeTheHouseAndTheGameSavedMidCheckGoesOnAlike) {
    std::string quien;
    auto comprueba = [&](int32_t subestado) {
        for (const char* n : {"CHARLA_CASA", "CHARLA_CAMPO"})
            if (En(n, A::ACT_SENUELO, subestado)) {
                quien = n;
                return true;
            }
        return false;
    };
    auto suyas = [&] { return Lineas({"CHARLA_", "SENUELO_1", "AUManejarSenuelo"}); };
    for (int32_t subestado : {67, 68}) {
        SCOPED_TRACE(subestado);
        trazas.clear();
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CMundo* m = GetMundo();
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        CBicho* senuelo = m->FindBicho("SENUELO_1");
        ASSERT_TRUE(soldado && senuelo && senuelo->GetPortador() == soldado);
        ASSERT_TRUE(Hasta(2000, [&] { return Hay("Soldado CHARLA_CAMPO: modo 2 actividad 21 subestado 76: acaba la charla"); }))
            << suyas();
        Hasta(50, [] { return false; });
        float p[3] = {160, 185, 1000};
        CSector* s = m->GetSectorBajo(0, p);
        ASSERT_NE(s, nullptr);
        p[2] = m->GetAlturaPlano(s, p[0], p[1]);
        // Set down as his decoy tool does: on his side; he then waits in the house's upper room behind its
        // guard, out of every checker's sight.
        senuelo->SetBandoActual(soldado->GetBandoActual());
        soldado->DropItemEn(senuelo, p, s, 0);
        const int32_t casa = m->FindBicho("VENTANA_SALTO")->GetEscenario();
        float lejos[3] = {150, 25, 1000};
        CSector* sl = m->GetSectorBajo(casa, lejos);
        ASSERT_NE(sl, nullptr);
        lejos[2] = m->GetAlturaPlano(sl, lejos[0], lejos[1]);
        ASSERT_TRUE(soldado->Teletransporta(lejos, 0, casa, sl, 0));
        // Switched on from afar by his remote control, as its panel button orders it.
        COrdenBicho enciende;
        enciende.Verbo = V_ACTIVA_SENUELO;
        ASSERT_EQ(mision->AddOrden(soldado, enciende), 0);
        ASSERT_TRUE(Hasta(5, [&] { return Hay("SENUELO_1: encendido"); })) << suyas();
        ASSERT_TRUE(Hasta(1500, [&] { return comprueba(subestado); })) << suyas();
        CompruebaGuardadoAMitad([&] { return En(quien.c_str(), A::ACT_SENUELO, subestado); });
    }
    ASSERT_TRUE(Hasta(900, [&] { return !En(quien.c_str(), A::ACT_SENUELO); })) << suyas();
    EXPECT_TRUE(Hay(("Soldado " + quien + ": modo 2 actividad 18 subestado 66: oye un senuelo (vez 1)").c_str())) << suyas();
    EXPECT_TRUE(Hay(("Soldado " + quien + ": modo 2 actividad 18 subestado 69: busca junto al senuelo").c_str())) << suyas();
}

// The farmhand goes at the soldier wherever he stands in his sight: on the grass below the hill's rock
// step, on the step, and on its very border, where a climb ends and where the step's sector, by its own
// test, does not hold him. He runs there and strikes instead of raising the alarm.
TEST_F(OcioPueblo, TheFarmhandRunsAtTheSoldierOnTheRockStepAndOnItsBorder) {
    struct Caso {
        const char* donde;
        float x, y, z;
        float xSector; // a point inside the sector he is put in
    };
    const Caso casos[] = {
        {"on the grass below the step", 590.0f, 345.9f, 0.0f, 550.0f},
        {"on the step", 620.0f, 345.9f, 30.0f, 650.0f},
        {"on the step's border, where a climb ends", 600.0f, 345.9f, 30.0f, 650.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        trazas.clear();
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CMundo* m = GetMundo();
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(soldado && S("MOZO_CAMPO"));
        float p[3] = {441, 260, 0};
        soldado->SetPosicion(p, m->GetSectorBajo(0, p), 0);
        ASSERT_TRUE(Hasta(1500, [&] { return Hay("GMOV MOZO_CAMPO: ocupa la posicion CAMPO_OESTE_1"); }));
        const float dentro[3] = {c.xSector, c.y, 1000.0f};
        CSector* s = m->GetSectorBajo(0, dentro);
        ASSERT_NE(s, nullptr);
        ASSERT_FLOAT_EQ(m->GetAlturaPlano(s, c.xSector, c.y), c.z);
        const float aqui[3] = {c.x, c.y, c.z};
        soldado->SetPosicion(aqui, s, 0);
        ASSERT_TRUE(Hasta(1500, [&] { return En("MOZO_CAMPO", A::ACT_GOLPEAR, 127); }));
        EXPECT_FALSE(Hay("MOZO_CAMPO: modo 2 actividad 36 subestado 126: no puede correr hacia el"));
        EXPECT_FALSE(Hay("Soldado MOZO_CAMPO: da la alarma"));
    }
}

// The soldier who takes the square's tank and drives it north into the grenadier's sight is an enemy at the
// wheel: the grenadier throws his grenades at the tank. A game saved as he throws and as he waits after a
// throw reloads byte for byte, goes on for 200 ticks alike, and cut short it does not load.
TEST_F(OcioPueblo, TheGrenadierThrowsAtTheTankTheSoldierDrivesAndTheGameSavedMidThrowGoesOnAlike) {
    // Sub-state 42: the throw; 44: waiting for the next one.
    for (int32_t subestado : {42, 44}) {
        SCOPED_TRACE(subestado);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        CBicho* tanque = GetMundo()->FindBicho("TANQUE_PLAZA");
        ASSERT_TRUE(soldado && tanque && S("GRANADERO_CAMPO"));
        auto manda = [&](int32_t verbo, float x, float y) {
            COrdenBicho o;
            o.Verbo = verbo;
            if (verbo == V_MONTA_VEHICULO) o.SetRef(0, tanque);
            if (verbo == V_CONDUCE_A_PUNTO) {
                const float p[3] = {x, y, 0.0f};
                o.SetPunto(0, {x, y, 0.0f});
                o.SetRef(3, GetMundo()->GetSectorBajo(tanque->GetEscenario(), p));
            }
            ASSERT_EQ(mision->AddOrden(soldado, o), 0);
        };
        manda(V_MONTA_VEHICULO, 0, 0);
        // In once the tank no longer holds him for the hatch's entry sequence.
        auto* compor = dynamic_cast<ComporTanque*>(tanque->GetComportamiento());
        ASSERT_TRUE(compor);
        ASSERT_TRUE(Hasta(900, [&] {
            return compor->GetPasajeros().IsQuieto() && soldado->GetOcupacionAsiento() &&
                   soldado->GetOcupacionAsiento()->IsDentro() && soldado->GetOcupacionAsiento()->GetEstado() == 1;
        }));
        // The trace gathers every game of the loop: the first one tells.
        if (subestado == 42) {
            EXPECT_FALSE(Hay("Sentidos GRANADERO_CAMPO:")) << "he saw nothing of the way to the tank";
        }
        manda(V_CONDUCE_A_PUNTO, 400, 375);
        ASSERT_TRUE(Hasta(600, [&] { return En("GRANADERO_CAMPO", A::ACT_GRANADA_ENEMIGO, subestado); }));
        EXPECT_TRUE(Hay("Sentidos GRANADERO_CAMPO: percepcion 7 de TANQUE_PLAZA"));
        EXPECT_TRUE(Hay("Soldado GRANADERO_CAMPO: modo 2 actividad 10 subestado 0: granada contra TANQUE_PLAZA"));
        CompruebaGuardadoAMitad([&] { return En("GRANADERO_CAMPO", A::ACT_GRANADA_ENEMIGO, subestado); });
    }
    // Played on, his grenades land.
    EXPECT_TRUE(Hay("Soldado GRANADERO_CAMPO: modo 2 actividad 10 subestado 42: suelta la granada en"));
}

// An alert guard killed in the house's upper room flags its window on the street for the grenadiers and
// sends the nearest one there: the grenadier of the field comes round, sees the flagged window and throws
// a grenade through it, which explodes in the room, not on the street. A game saved while he throws reloads byte for byte, goes on alike and cut short does not load.
TEST_F(OcioPueblo, AGuardKilledInTheHouseDrawsAGrenadeThroughItsWindowIntoTheRoom) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    CBicho* granadero = m->FindBicho("GRANADERO_CAMPO");
    CBicho* guardia = m->FindBicho("GUARDIA_SALA");
    CBicho* salto = m->FindBicho("VENTANA_SALTO");
    ASSERT_TRUE(soldado && granadero && guardia && salto && S("GUARDIA_SALA"));
    const int32_t casa = salto->GetEscenario();
    ASSERT_GT(casa, 0);
    auto pon = [&](CBicho* b, int32_t esc, float x, float y, float grados) {
        float p[3] = {x, y, 1000};
        CSector* s = m->GetSectorBajo(esc, p);
        ASSERT_NE(s, nullptr) << x << " " << y;
        p[2] = m->GetAlturaPlano(s, x, y);
        b->Teletransporta(p, uint32_t(int64_t(grados / 180.0f * 2147483648.0f)), esc, s, 0);
    };
    auto suyas = [&] {
        std::string t;
        for (const std::string& l : trazas)
            if ((l.find("GRANADERO_CAMPO") != std::string::npos || l.find("GUARDIA_SALA") != std::string::npos ||
                 l.find("Ventana") != std::string::npos) &&
                l.find("Animador") == std::string::npos && t.size() < 12000)
                t += l + "\n";
        return t;
    };
    ASSERT_EQ(guardia->GetEscenario(), casa);
    // In the room the soldier walks round before the guard, who sees him, and is shot.
    pon(soldado, casa, 150, 90, 270);
    ASSERT_TRUE(Hasta(100, [&] { return Hay("Sentidos GUARDIA_SALA: percepcion"); })) << suyas();
    Hasta(20, [] { return false; });
    EnviaImpactoSalvaje(guardia, soldado);
    ASSERT_TRUE(Hasta(100, [&] { return Hay("Soldado GUARDIA_SALA: modo 4: avisa por la ventana C_VENTANA_ALTA_2"); })) << suyas();
    ASSERT_TRUE(Hasta(200, [&] { return En("GRANADERO_CAMPO", A::ACT_GRANADA_VENTANA, 37); })) << suyas();
    CompruebaGuardadoAMitad([&] { return En("GRANADERO_CAMPO", A::ACT_GRANADA_VENTANA, 37); });
    EXPECT_TRUE(Hay("Sentidos GRANADERO_CAMPO: percepcion 12 en (255 195 0)")) << suyas();
    EXPECT_TRUE(Hay("Sentidos GRANADERO_CAMPO: percepcion 4 de VENTANA_ALTA_2")) << suyas();
    // The grenade lands at the window's other side, in the room.
    ASSERT_TRUE(Hasta(300, [&] { return Hay("GRANADERO_CAMPO: modo 2 actividad 9 subestado 37: suelta la granada en"); }));
    EXPECT_TRUE(Hay("GRANADERO_CAMPO: modo 2 actividad 9 subestado 37: suelta la granada en (95 20 0)")) << suyas();
    EXPECT_FALSE(GetMundo()->FindBicho("VENTANA_ALTA_2")->GetFlags(ComporVentana::PALABRA_OCUPADA) &
                 ComporVentana::MUNDO_GRANADEROS);
}

// The soldier who walks north-west over the shadowed field north-west of the house leaves footprints
// every 60 units; the tracker on the field's north edge sees them, though not the soldier in the shadow, and
// follows them. A game saved as he walks to a footprint and as he scans there reloads byte for byte
// (the walker's footprint count and the footprints themselves with it), goes on for 200 ticks alike, and
// cut short it does not load.
TEST_F(OcioPueblo, TheTrackerFollowsTheSoldiersFootprintsAndTheGameSavedMidFollowGoesOnAlike) {
    auto suyas = [&] {
        std::string t;
        for (const std::string& l : trazas)
            if ((l.find("Soldado RASTREADOR_CAMPO") != std::string::npos ||
                 l.find("Sentidos RASTREADOR_CAMPO") != std::string::npos || l.find("Pisadas") != std::string::npos) &&
                t.size() < 8000)
                t += l + "\n";
        return t;
    };
    for (int32_t subestado : {56, 57}) {
        SCOPED_TRACE(subestado);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        CMundo* m = GetMundo();
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(soldado && S("RASTREADOR_CAMPO"));
        auto anda = [&](float x, float y) {
            COrdenBicho o;
            o.Verbo = V_VETE_A_PUNTO;
            const float p[3] = {x, y, 0.0f};
            CSector* s = m->GetSectorBajo(soldado->GetEscenario(), p);
            ASSERT_NE(s, nullptr);
            o.SetPunto(0, {x, y, m->GetAlturaPlano(s, x, y)});
            o.SetRef(3, s);
            ASSERT_EQ(mision->AddOrden(soldado, o), 0);
        };
        // North-west over the field; once the tracker is on his trail, the soldier is put back on the
        // street, out of his sight, so that the trail alone leads him.
        anda(10, 390);
        ASSERT_TRUE(Hasta(900, [&] { return En("RASTREADOR_CAMPO", A::ACT_SEGUIR_HUELLAS, 56); })) << suyas();
        float calle[3] = {50, 120, 1000};
        CSector* s = m->GetSectorBajo(0, calle);
        ASSERT_NE(s, nullptr);
        calle[2] = m->GetAlturaPlano(s, calle[0], calle[1]);
        ASSERT_TRUE(soldado->Teletransporta(calle, 0, soldado->GetEscenario(), s, 0));
        anda(50, 120);
        ASSERT_TRUE(Hasta(900, [&] { return En("RASTREADOR_CAMPO", A::ACT_SEGUIR_HUELLAS, subestado); }))
            << suyas();
        EXPECT_TRUE(Hay("Pisadas SOLDADO_1: deja PISADA"));
        EXPECT_TRUE(Hay("Sentidos RASTREADOR_CAMPO: percepcion 35"));
        // The trace gathers every game of the loop: the first one tells.
        if (subestado == 56) {
            EXPECT_FALSE(Hay("Sentidos RASTREADOR_CAMPO: percepcion 3 de SOLDADO_1") ||
                         Hay("Sentidos RASTREADOR_CAMPO: percepcion 9 de SOLDADO_1"))
                << "the shadow hides him";
            // None on the street's asphalt, which keeps no prints; one each 60 units over the grass.
            std::vector<std::pair<float, float>> pisadas;
            for (const std::string& l : trazas) {
                float x = 0, y = 0;
                const size_t en = l.find(") en ");
                if (l.find("Pisadas SOLDADO_1: deja") != std::string::npos && en != std::string::npos &&
                    std::sscanf(l.c_str() + en + 5, "%f,%f", &x, &y) == 2)
                    pisadas.emplace_back(x, y);
            }
            ASSERT_GE(pisadas.size(), 3u);
            for (size_t i = 0; i < pisadas.size(); i++) {
                EXPECT_GE(pisadas[i].second, 200.0f) << i;
                if (i == 0) continue;
                // The walk's step is about 3.5 units a tick.
                const float d = std::hypot(pisadas[i].first - pisadas[i - 1].first,
                                           pisadas[i].second - pisadas[i - 1].second);
                EXPECT_GE(d, 59.0f) << i;
                EXPECT_LE(d, 65.0f) << i;
            }
        }
        CompruebaGuardadoAMitad([&] { return En("RASTREADOR_CAMPO", A::ACT_SEGUIR_HUELLAS, subestado); });
    }
    // Played on, he turns the way the step went and searches there, then goes back to his post.
    EXPECT_TRUE(Hay("Soldado RASTREADOR_CAMPO: modo 2 actividad 15 subestado 59: busca donde iba la huella"))
        << suyas();
    ASSERT_TRUE(Hasta(900, [&] { return !En("RASTREADOR_CAMPO", A::ACT_SEGUIR_HUELLAS); })) << suyas();
    EXPECT_FALSE(Hay("Sentidos RASTREADOR_CAMPO: percepcion 3 de SOLDADO_1")) << suyas();
}

// The lever at the street's west end drops the corner guard: landed by the house's north-west corner, he
// sees the soldier who faces him from the west field and fights him from the corner. A game saved while he
// is pressed to the wall and while he fires from it (the sniper dropped with him aiming) reloads byte for
// byte, goes on for 200 ticks alike, and cut short it does not load.
TEST_F(OcioPueblo, TheLeverDropsTheCornerGuardWhoFightsFromTheHouseAndTheGameSavedMidFightGoesOnAlike) {
    auto suyas = [&] {
        std::string t;
        for (const std::string& l : trazas)
            if ((l.find("PARAPETO_CAMPO") != std::string::npos || l.find("PALANCA_PARAPETO") != std::string::npos) &&
                l.find("Animador") == std::string::npos && t.size() < 8000)
                t += l + "\n";
        return t;
    };
    for (int32_t subestado : {141, 143}) {
        SCOPED_TRACE(subestado);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        ASSERT_TRUE(S("PARAPETO_CAMPO"));
        // Nothing brings him in but the lever (the trace gathers every game of the loop: the first tells).
        if (subestado == 141) {
            Hasta(300, [] { return false; });
            EXPECT_FALSE(Hay("Soldado PARAPETO_CAMPO: salta en paracaidas"));
        }
        ASSERT_TRUE(TiraLaPalancaDelCampo());
        ASSERT_TRUE(Hasta(2500, [&] { return En("PARAPETO_CAMPO", A::ACT_PARAPETARSE, subestado); })) << suyas();
        EXPECT_TRUE(Hay("Interruptor PALANCA_PARAPETO: lanza el evento PARP"));
        EXPECT_TRUE(Hay("Soldado PARAPETO_CAMPO: modo 2 actividad 41 subestado 140: corre a parapetarse en (112 301)"))
            << suyas();
        CompruebaGuardadoAMitad([&] { return En("PARAPETO_CAMPO", A::ACT_PARAPETARSE, subestado); });
    }
}

namespace {

// The world viewer's dramatic views as the game asks for them: each opening and closing with the game's
// tick it came at.
struct VistasConTick : IVistasDramaticas {
    const std::unique_ptr<CMision>* mision = nullptr;
    int32_t siguiente = 30;
    std::vector<std::pair<int32_t, int32_t>> abiertas, cerradas; // (tick, id)
    int32_t AddVista(CBicho*, int32_t, CBicho*, int32_t, int32_t) override {
        abiertas.emplace_back((*mision)->GetTicks(), siguiente);
        return siguiente++;
    }
    void RemoveVista(int32_t id) override { cerradas.emplace_back((*mision)->GetTicks(), id); }
};

} // namespace

// The sniper the lever drops aims at the soldier far off in the west field and opens the view on himself.
// A game saved while that view is open reloads byte for byte, goes on for 200 ticks alike, and the view
// closes at the same tick as in the game never saved.
TEST_F(OcioPueblo, TheSnipersViewOnHimselfSavedOpenClosesAfterTheReloadAtTheSameTick) {
    VistasConTick propias;
    propias.mision = &mision;
    vistas = &propias;
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    SetVistasDramaticas(vistas);
    ASSERT_TRUE(S("TIRADOR_CAMPO"));
    ASSERT_TRUE(TiraLaPalancaDelCampo());
    auto abierta = [&] {
        const COrdenesSoldado& o = S("TIRADOR_CAMPO")->GetOrdenes();
        return o.GetIdVista() >= 0 && o.GetCuentaVista() > 0;
    };
    ASSERT_TRUE(Hasta(2500, abierta)) << "the sniper never opened his view";
    EXPECT_TRUE(Hay("Soldado TIRADOR_CAMPO: vista dramatica sobre si mismo (75 ticks, vista 30)"));
    // Halfway through its time.
    ASSERT_TRUE(Hasta(30, [] { return false; }) || abierta());
    ASSERT_TRUE(abierta());
    const int32_t id = S("TIRADOR_CAMPO")->GetOrdenes().GetIdVista();
    const int32_t cuenta = S("TIRADOR_CAMPO")->GetOrdenes().GetCuentaVista();
    ASSERT_GT(cuenta, 1);
    const size_t antes = propias.cerradas.size();
    CompruebaGuardadoAMitad([&] { return abierta() && S("TIRADOR_CAMPO")->GetOrdenes().GetCuentaVista() == cuenta; });
    // Both games closed the saved view once, at the same tick: the countdown's end.
    std::vector<int32_t> ticks;
    for (size_t i = antes; i < propias.cerradas.size(); ++i)
        if (propias.cerradas[i].second == id) ticks.push_back(propias.cerradas[i].first);
    std::string todas;
    for (auto [t, i] : propias.cerradas) todas += std::to_string(t) + ":" + std::to_string(i) + " ";
    ASSERT_EQ(ticks.size(), 2u) << "closed in each game " << todas;
    EXPECT_EQ(ticks[0], ticks[1]);
    EXPECT_TRUE(Hay("Soldado TIRADOR_CAMPO: cierra la vista dramatica 30"));
    SetVistasDramaticas(nullptr);
    vistas = nullptr;
}

// The lookout on the hill's west rock looks north off the hill until the square is crossed: the soldier on
// the west field's north edge before that is not his to see. Once the square is crossed he looks west-south-
// west past the house's north-west corner, sees the soldier back on that edge more than 400 units off
// through his binoculars and calls the gunner seated at the static cannon on the hilltop; the cannon turns
// to the soldier's place and fires a shell that lands there. A game saved in the shell's flight goes on
// alike.
TEST_F(OcioPueblo, TheLookoutSeesTheSoldierInTheFieldAndHasTheStaticCannonFireAtHim) {
    auto suyas = [&] { return Lineas({"VIGIA_COLINA", "ARTILLERO_FIJO", "CANON_FIJO", "ORDEN SOLDADO_1"}); };
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_TRUE(soldado && S("VIGIA_COLINA") && S("ARTILLERO_FIJO"));
    ASSERT_TRUE(Hasta(100, [&] { return En("ARTILLERO_FIJO", A::ACT_EN_CANON); })) << suyas();
    // Walks to (x, y) and stands there.
    auto va = [&](float x, float y) {
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        const float p[3] = {x, y, 0.0f};
        CSector* s = m->GetSectorBajo(soldado->GetEscenario(), p);
        ASSERT_NE(s, nullptr);
        o.SetPunto(0, {p[0], p[1], m->GetAlturaPlano(s, p[0], p[1])});
        o.SetRef(3, s);
        ASSERT_EQ(mision->AddOrden(soldado, o), 0);
        ASSERT_TRUE(Hasta(600, [&] {
            return std::hypot(soldado->GetPosicion()[0] - x, soldado->GetPosicion()[1] - y) < 4.0f;
        })) << x << " " << y << "\n" << suyas();
    };
    // The west field's north edge, by the west field (the way behind the house passes the chatting guards).
    va(80, 265);
    va(50, 290);
    Hasta(60, [] { return false; });
    EXPECT_FALSE(Hay("Soldado VIGIA_COLINA: modo 2 actividad 24")) << suyas();
    va(80, 265);
    va(330, 220);
    ASSERT_TRUE(Hay("Guion: VIGIA_COLINA empieza el script OESTE")) << suyas();
    va(80, 265);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    const float p[3] = {50.0f, 290.0f, 0.0f};
    CSector* s = m->GetSectorBajo(soldado->GetEscenario(), p);
    o.SetPunto(0, {p[0], p[1], m->GetAlturaPlano(s, p[0], p[1])});
    o.SetRef(3, s);
    ASSERT_EQ(mision->AddOrden(soldado, o), 0);
    ASSERT_TRUE(Hasta(600, [&] { return Hay("ArmaEstatica: CANON_FIJO dispara un obus a"); })) << suyas();
    EXPECT_TRUE(Hay("Soldado VIGIA_COLINA: modo 2 actividad 24: vigila a SOLDADO_1 para la artilleria")) << suyas();
    EXPECT_TRUE(Hay("Soldado VIGIA_COLINA: pide a ARTILLERO_FIJO fuego sobre")) << suyas();
    EXPECT_TRUE(Hay("por ARTILLERO_FIJO")) << suyas();
    EXPECT_TRUE(En("ARTILLERO_FIJO", A::ACT_EN_CANON)) << "the gunner stays at his cannon";
    // The cannon as the world now holds it (a load makes it anew).
    auto vuela = [&] {
        CBicho* b = GetMundo()->FindBicho("CANON_FIJO");
        auto* canon = b ? dynamic_cast<ComporArmaEstatica*>(b->GetComportamiento()) : nullptr;
        return canon && canon->GetCanon().GetFase() == CLogicaCanon::VUELO;
    };
    ASSERT_TRUE(Hasta(100, vuela)) << suyas();
    CompruebaGuardadoAMitad(vuela);
    EXPECT_TRUE(Hasta(200, [&] { return Hay("CLogicaCanon: CANON_FIJO impacto en"); })) << suyas();
}

// The drinker in the west field walks to the bottle lying before him, looks at it, pockets it and later,
// at his post, drinks it and staggers. A game saved as he walks to it, as he looks at it and as he drinks
// reloads byte for byte, goes on for 200 ticks alike, and cut short it does not load.
TEST_F(OcioPueblo, TheDrinkerFetchesTheBottleAndDrinksItLaterAndTheGameSavedMidDrinkGoesOnAlike) {
    // Sub-state 121: walking to the bottle; 122: looking at it; 124: drinking.
    for (int32_t subestado : {121, 122, 124}) {
        SCOPED_TRACE(subestado);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        ASSERT_TRUE(S("BEBEDOR_CAMPO"));
        ASSERT_TRUE(Hasta(3000, [&] { return En("BEBEDOR_CAMPO", A::ACT_BEBER, subestado); }))
            << Lineas({"BEBEDOR_CAMPO"});
        CompruebaGuardadoAMitad([&] { return En("BEBEDOR_CAMPO", A::ACT_BEBER, subestado); });
    }
    ASSERT_TRUE(Hasta(1000, [&] { return !En("BEBEDOR_CAMPO", A::ACT_BEBER); }));
    EXPECT_TRUE(Hay("Soldado BEBEDOR_CAMPO: modo 2 actividad 35: va por la botella BOTELLA_CAMPO"));
    EXPECT_TRUE(Hay("Soldado BEBEDOR_CAMPO: modo 2 actividad 35: bebe de BOTELLA_CAMPO"));
    EXPECT_FALSE(GetMundo()->FindBicho("BOTELLA_CAMPO")) << "drunk up";
}

// A harbour guard startled into looking round, throwing a grenade from a place at a point of the quay, or
// searching round an object there: a game saved mid-way reloads byte for byte, goes on for 200 ticks alike, and cut short it does not
// load.
TEST_F(OcioPueblo, AGameSavedAsAGuardLooksRoundThrowsFromAPlaceOrSearchesRoundAnObjectGoesOnAlike) {
    struct Caso {
        int32_t actividad;
        std::function<void(CActividadesSoldado&)> empieza;
    };
    const std::vector<Caso> casos = {
        {A::ACT_MIRAR_ALREDEDOR, [](CActividadesSoldado& a) { a.StartMirarAlrededor(); }},
        {A::ACT_GRANADA_LUGAR,
         [&](CActividadesSoldado& a) {
             const float lugar[3] = {640, 60, 0}, punto[3] = {700, 150, 0};
             a.StartGranadaLugar(lugar, GetMundo()->GetSectorBajo(0, lugar), punto, GetMundo()->GetSectorBajo(0, punto));
         }},
        // He walks round the steamer's valve on the quay, far from the player's soldier.
        {A::ACT_BUSCAR_OBJETO,
         [&](CActividadesSoldado&) {
             S("GUARDIA_PUERTO_1")->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO,
                                                       CBichoConPos::De(GetMundo()->FindBicho("LLAVE_VAPOR")));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.actividad);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        ASSERT_TRUE(S("GUARDIA_PUERTO_1"));
        Hasta(5, [] { return false; });
        c.empieza(S("GUARDIA_PUERTO_1")->GetActividades());
        Hasta(3, [] { return false; });
        ASSERT_TRUE(En("GUARDIA_PUERTO_1", c.actividad)) << Lineas({"GUARDIA_PUERTO_1"});
        CompruebaGuardadoAMitad([&] { return En("GUARDIA_PUERTO_1", c.actividad); });
    }
}

// At night the talker's torch is his own lamp: his eyes list the soldier on the field ahead of him only
// while the beam lights him, the lit soldier knows it and is in the beam's lit list, and a game saved
// while he stands in the beam goes on alike.
TEST_F(OcioPueblo, TheTorchBearerSeesTheSoldierOnlyInHisBeam) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    CBicho* guardia = m->FindBicho("CHARLA_CASA");
    ASSERT_TRUE(soldado && guardia);
    mision->Tick(true);
    CConoLuz* cono = FindConoLuz(*m, "CHARLA_CASA");
    Vista* v = guardia->GetVista();
    ASSERT_TRUE(cono && v);
    EXPECT_TRUE(v->GetFlags() & Vista::FL_SOLO_ILUMINADOS) << Lineas({"CHARLA_CASA"});
    // The soldier put `atras` back from where the beam meets the floor, towards the lamp, and `lado` across
    // it, either way (the beam's far end may lie past the village's edge); false where no floor is.
    auto pon = [&](float atras, float lado) {
        const float dx = cono->GetFin()[0] - cono->GetInicio()[0], dy = cono->GetFin()[1] - cono->GetInicio()[1];
        const float l = std::hypot(dx, dy);
        for (float k : {1.0f, -1.0f}) {
            float p[3] = {cono->GetFin()[0] - atras * dx / l + k * lado * dy / l,
                          cono->GetFin()[1] - atras * dy / l - k * lado * dx / l, 1000};
            if (CSector* s = m->GetSectorBajo(0, p)) {
                p[2] = m->GetAlturaPlano(s, p[0], p[1]);
                soldado->SetPosicion(p, s, 0);
                return true;
            }
        }
        return false;
    };
    // Asked of the world of the moment: a loaded game has units of its own.
    auto visto = [&] {
        CBicho* g = GetMundo()->FindBicho("CHARLA_CASA");
        CBicho* s = GetMundo()->FindBicho("SOLDADO_1");
        const Vista* w = g ? g->GetVista() : nullptr;
        return w && std::any_of(w->GetVistos().begin(), w->GetVistos().end(),
                                [&](const CRegistroVisto& r) { return s && r.objetivo.Get() == s; });
    };
    constexpr uint32_t ILUMINADO = 0x400;
    // Beside the lit zone, in the dark but well inside his sight: never listed.
    for (int i = 0; i < 12; i++) {
        ASSERT_TRUE(pon(12.0f, cono->GetB() + 20.0f)) << i;
        mision->Tick(true);
        ASSERT_FALSE(cono->ContienePunto(soldado->GetPosicion()));
        EXPECT_FALSE(visto()) << i;
        EXPECT_FALSE(soldado->GetFlags(11) & ILUMINADO) << i;
    }
    // In the beam: lit, in the beam's list, and seen.
    bool visto2 = false;
    for (int i = 0; i < 6 && !visto2; i++) {
        ASSERT_TRUE(pon(12.0f, 0.0f)) << i;
        mision->Tick(true);
        visto2 = visto();
    }
    EXPECT_TRUE(visto2) << Lineas({"Vista CHARLA_CASA", "CHARLA_CASA"});
    EXPECT_TRUE(soldado->GetFlags(11) & ILUMINADO);
    EXPECT_NE(cono->iluminados.FindNodo(soldado), nullptr);
    // Beside the beam again with eyes that need no light he is seen: the dark alone hid him.
    v->SetFlags(v->GetFlags() & ~Vista::FL_SOLO_ILUMINADOS);
    bool aOscuras = false;
    for (int i = 0; i < 6 && !aOscuras; i++) {
        ASSERT_TRUE(pon(12.0f, cono->GetB() + 20.0f)) << i;
        mision->Tick(true);
        aOscuras = visto() && !(soldado->GetFlags(11) & ILUMINADO);
    }
    EXPECT_TRUE(aOscuras);
    v->SetFlags(v->GetFlags() | Vista::FL_SOLO_ILUMINADOS);
    ASSERT_TRUE(pon(12.0f, 0.0f));
    mision->Tick(true);
    // The night test by the world's filter: sepia or a tint lights nothing, no filter lights everything.
    const float lejos[3] = {10, 10, 0};
    CListasMundo& l = m->GetListasMundo();
    const int32_t filtro = l.filtroVisual;
    const struct {
        int32_t filtro;
        bool luz;
    } casos[] = {{2, false}, {3, false}, {0, true}, {1, false}};
    for (const auto& k : casos) {
        l.filtroVisual = k.filtro;
        EXPECT_EQ(TestFiltro(*m, lejos, 0), k.luz) << k.filtro;
    }
    l.filtroVisual = filtro;
    EXPECT_TRUE(TestFiltro(*m, cono->GetFin(), 0)) << "where the beam meets the floor";
    CompruebaGuardadoAMitad([&] { return visto() && FindConoLuz(*GetMundo(), "CHARLA_CASA"); });
}
