// Deaths off a hold in the village: the soldier shot dead on a ladder, a pole, a cable, the gutter or the
// house's front falls off it as his walking engine plays that fall, and his dying lasts until the engine
// says the fall is over; whatever else ends a fall (a failed fall, an engine that stops running it, a body
// lifted off it, a fall that never ends) ends the dying too. Saved mid-fall, the whole game reloads to the
// same bytes and goes on alike.
#include "../CortesPartida.h"
#include "../Motores/Peaton/EntornoPueblo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/EstadosPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

class MuerteAgarre : public EntornoPueblo {
public: // the holds are taken through member pointers in the tables

    CComponenteMuerte& Muerte() const {
        auto* c = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        EXPECT_TRUE(c && c->GetMuerte());
        return *c->GetMuerte();
    }
    // The village afresh, for a case after one that left a body.
    void Recarga() {
        mision.Free();
        mision.Init();
        ASSERT_FALSE(mision.LoadMIS(1, true)) << Todo();
        soldado = Bicho("SOLDADO_1");
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        frente = FindFachadaMundo(1);
        ASSERT_TRUE(motor && frente);
    }
    void PonEn(const char* escenario, float x, float y, float z) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario(escenario);
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(e, p, mundo->GetEscenario(e)->GetSectorBajo(x, y, z + 1.0f));
        motor->TeletransportaSimple(soldado->GetSector(), p, soldado->GetAngulo(), 0);
        soldado->SetPostura(1);
        soldado->SetAngulo(0);
        Tick(2);
    }
    void Espera(int max) {
        for (int t = 0; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t)
            Tick();
    }
    // Onto each hold, at rest there (the ladder while climbing it).
    void Escala() {
        PonEn("PUEBLO", 80, 250, 0);
        motor->StartEscala(intptr_t(Bicho("ESCALA_CASA")), 1, MotorPeaton::ArgDeFloat(-1.0f));
        for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_ESCALA_TREPAR; ++t)
            Tick();
        Tick(25);
    }
    void Poste() {
        PonEn("PUEBLO", 60, 230, 0);
        motor->StartPoste(intptr_t(Bicho("POSTE_CAMPO")), 1);
        Espera(800);
    }
    void Cable() {
        Poste();
        motor->MoverPoste(1);
        Espera(800);
    }
    void Canalon() {
        PonEn("CASA", 190, 14, 0);
        motor->SaltarVentanaB(intptr_t(Bicho("VENTANA_CANALON")));
        Espera(400);
    }
    void Fachada() {
        PonEn("PUEBLO", 150, 180, 0);
        motor->StartFachadaA(intptr_t(frente));
        Espera(400);
    }
    // A rifle shot from the street that kills him (his life already taken, as the impact manager
    // takes it before the behaviour hears of the hit).
    void Mata() {
        soldado->SetVida(0);
        CDatosImpacto d;
        d.fuente = Bicho("TANQUISTA_1");
        d.causa.Set(4, 5000, nullptr);
        std::memcpy(d.pos, d.fuente->GetPosicion(), sizeof d.pos);
        d.sector = d.fuente->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
    }
    // A pistol shot from the street that wounds him.
    void Hiere(int32_t vida) {
        soldado->SetVida(vida);
        CDatosImpacto d;
        d.fuente = Bicho("TANQUISTA_1");
        d.causa.Set(1, 100, nullptr);
        std::memcpy(d.pos, d.fuente->GetPosicion(), sizeof d.pos);
        d.sector = d.fuente->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
    }
    std::vector<uint8_t> Guarda() {
        std::vector<uint8_t> b;
        EXPECT_EQ(mision.GuardaEnMemoria(b), 0);
        return b;
    }
    std::vector<uint64_t> Hashes(int n) {
        std::vector<uint64_t> h;
        for (int i = 0; i < n; ++i) {
            mision.Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
};

} // namespace

// What starts each fall: the hold he is on gives the death's kind and the engine's own fall off it; what
// ends it: the engine's word that the fall is over, and the body lies on the ground below.
TEST_F(MuerteAgarre, EachHoldsFallIsTheEnginesAndTheDyingEndsWhenTheEngineEndsIt) {
    struct Caso {
        const char* nombre;
        void (MuerteAgarre::*sube)();
        int32_t postura, tipo;
        const char* caida;
    } casos[] = {
        {"ladder", &MuerteAgarre::Escala, 2, 4, "PEATON SOLDADO_1: cae herido de la escala"},
        {"pole", &MuerteAgarre::Poste, 20, 3, "PEATON SOLDADO_1: cae herido del poste"},
        {"cable", &MuerteAgarre::Cable, 3, 5, "PEATON SOLDADO_1: cae herido del cable"},
        {"gutter", &MuerteAgarre::Canalon, 22, 6, "PEATON SOLDADO_1: cae herido del cable"},
        {"facade", &MuerteAgarre::Fachada, 37, 2, "PEATON SOLDADO_1: cae herido de la fachada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case in a fresh village: the one before left a body.
        if (c.postura != 2) Recarga();
        trazas.clear();
        (this->*c.sube)();
        ASSERT_EQ(soldado->GetPostura(), c.postura) << Todo();
        const float alto = soldado->GetPosicion()[2];
        Mata();
        CComponenteMuerte& m = Muerte();
        ASSERT_EQ(m.GetTipoMuerte(), c.tipo) << Todo();
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
        EXPECT_TRUE(TrazaContiene(c.caida)) << Todo();
        int t = 0;
        for (; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "tick " << t << "\n" << Todo();
            Tick();
        }
        EXPECT_GT(t, 1) << "the fall plays";
        EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO) << Todo();
        Tick();
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
        EXPECT_TRUE(TrazaContiene("Muerte SOLDADO_1: el motor acaba su caida (estado 2)")) << Todo();
        const float* p = soldado->GetPosicion();
        EXPECT_NEAR(p[2], soldado->GetSector()->GetAltura(p[0], p[1]), 1.0f) << "he lies on the ground";
        if (alto > 20.0f) {
            EXPECT_LT(p[2], alto - 20.0f) << "he fell";
        }
    }
}

// Every other end of a fall off a hold ends the dying, and none waits for ever.
TEST_F(MuerteAgarre, AFailedFallAnEngineThatStopsALiftedBodyOrAFallThatNeverEndsEndTheDying) {
    struct Caso {
        const char* nombre;
        std::function<void()> corta;
        int ticks; // the most it may take
        const char* traza;
    } casos[] = {
        {"the fall fails", [this] { motor->FailOrden(); }, 1, "Muerte SOLDADO_1: el motor acaba su caida (estado 3)"},
        {"the engine no longer runs it", [this] { motor->Descongela(); }, 1,
         "Muerte SOLDADO_1: ningun motor lleva su caida"},
        {"lifted off it", [this] { Muerte().TomaCadaver(Bicho("TANQUISTA_1")); }, 1,
         "Muerte SOLDADO_1: lo recogen mientras muere"},
        // An engine that no longer steps: its fall stays under way for good.
        {"it never ends", [this] { motor->m_bEnganchado = 0; }, CComponenteMuerte::TICKS_MAX_CAIDA + 1,
         "Muerte SOLDADO_1: su caida acaba sin el motor (estado 1)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Recarga();
        trazas.clear();
        Escala();
        Mata();
        CComponenteMuerte& m = Muerte();
        ASSERT_EQ(m.GetTipoMuerte(), 4);
        Tick(2);
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
        c.corta();
        int t = 0;
        for (; t < 1000 && m.GetEstadoMuerte() == CComponenteMuerte::MURIENDO; ++t)
            Tick();
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Todo();
        EXPECT_LE(t, c.ticks);
        EXPECT_TRUE(TrazaContiene(c.traza)) << Todo();
        EXPECT_EQ(m.GetTicksCaida(), -1);
    }
}

// Saved while he falls off the ladder, the game reloads to the same bytes and plays 200 ticks alike (his
// fall ends in them), and every cut of it is refused.
TEST_F(MuerteAgarre, AGameSavedWhileHeFallsOffTheLadderReloadsAlikeAndEveryCutIsRefused) {
    SetFuenteModelos(&GetFuenteModelosJuego());
    mision.SetFabrica(GetFabricaPartesInterfaz());
    Recarga();
    Escala();
    Mata();
    Tick(3);
    ASSERT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    ASSERT_GT(Muerte().GetTicksCaida(), 0);
    ASSERT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE) << "still falling";
    const std::vector<uint8_t> primera = Guarda();
    ASSERT_EQ(mision.SavePartida("CAIDA.SAV"), 0);
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();
    EXPECT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Todo();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("CAIDA.SAV"), 0) << Todo();
    soldado = Bicho("SOLDADO_1");
    motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    EXPECT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    // Every cut of the mid-fall game, its header and last chunk saying so, is refused.
    std::ifstream f(std::filesystem::path(carpeta) / "CAIDA.SAV", std::ios::binary);
    const std::vector<uint8_t> entera{std::istreambuf_iterator<char>(f), {}};
    ASSERT_GT(entera.size(), 16u);
    ParaCadaCorte(entera, 150, [&](size_t n, const std::vector<uint8_t>& corta) {
        Escribe("CORTA.SAV", corta);
        ASSERT_EQ(mision.LoadPartida("CORTA.SAV"), 1) << n;
    });
}

// A wound lets him go off the cable and the gutter only: the engine plays his fall off it, the wound
// lasts until it lands him, and he gets up there alive with his engine his own again. On the ladder, the
// pole and the house's front a wound leaves him on his hold.
TEST_F(MuerteAgarre, AWoundOnTheCableOrTheGutterDropsHimAndHeGetsUpBelowElsewhereHeHoldsOn) {
    struct Caso {
        const char* nombre;
        void (MuerteAgarre::*sube)();
        int32_t postura, tipo;
        const char* suelta; // null: he holds on
    } casos[] = {
        {"ladder", &MuerteAgarre::Escala, 2, 4, nullptr},
        {"pole", &MuerteAgarre::Poste, 20, 3, nullptr},
        {"cable", &MuerteAgarre::Cable, 3, 5, "Muerte SOLDADO_1: herido, se suelta del cable"},
        {"gutter", &MuerteAgarre::Canalon, 22, 6, "Muerte SOLDADO_1: herido, se suelta del canalon"},
        {"facade", &MuerteAgarre::Fachada, 37, 2, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Recarga();
        trazas.clear();
        (this->*c.sube)();
        ASSERT_EQ(soldado->GetPostura(), c.postura) << Todo();
        const float alto = soldado->GetPosicion()[2];
        Hiere(300);
        const int32_t vida = soldado->GetVida();
        ASSERT_GT(vida, 0) << Todo();
        CComponenteMuerte& m = Muerte();
        ASSERT_EQ(m.GetTipoMuerte(), c.tipo) << Todo();
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::HERIDO) << Todo();
        if (!c.suelta) {
            EXPECT_EQ(m.GetTicksCaida(), -1);
            for (int t = 0; t < 200 && m.GetEstadoMuerte() == CComponenteMuerte::HERIDO; ++t)
                Tick();
            EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::NORMAL) << Todo();
            EXPECT_EQ(soldado->GetPostura(), c.postura) << "still on his hold";
            EXPECT_FALSE(motor->m_congelado);
            EXPECT_FALSE(TrazaContiene("cae herido")) << Todo();
            continue;
        }
        EXPECT_TRUE(TrazaContiene(c.suelta)) << Todo();
        EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_1: cae herido del cable")) << Todo();
        EXPECT_GT(m.GetTicksCaida(), 0);
        int t = 0;
        for (; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::HERIDO) << "tick " << t << "\n" << Todo();
            Tick();
        }
        EXPECT_GT(t, 1) << "the fall plays";
        EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO) << Todo();
        Tick();
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::NORMAL) << Todo();
        EXPECT_EQ(m.GetEstado(), CComponenteMuerte::ASENTADO);
        EXPECT_EQ(m.GetTicksCaida(), -1);
        EXPECT_FALSE(motor->m_congelado) << "his engine is his own again";
        EXPECT_EQ(soldado->GetVida(), vida);
        const float* p = soldado->GetPosicion();
        EXPECT_NEAR(p[2], soldado->GetSector()->GetAltura(p[0], p[1]), 1.0f) << "on the ground";
        EXPECT_LT(p[2], alto - 20.0f) << "he fell";
        EXPECT_NE(soldado->GetPostura(), c.postura);
    }
}

// Shot again while he falls wounded off the cable, he dies when the fall ends, not in the air.
TEST_F(MuerteAgarre, KilledWhileHeFallsWoundedHeDiesWhenTheFallEnds) {
    Recarga();
    Cable();
    ASSERT_EQ(soldado->GetPostura(), 3) << Todo();
    Hiere(300);
    Tick(3);
    ASSERT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE) << "still falling";
    Mata();
    CComponenteMuerte& m = Muerte();
    ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    for (int t = 0; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "tick " << t << "\n" << Todo();
        Tick();
    }
    for (int t = 0; t < 100 && m.GetEstadoMuerte() == CComponenteMuerte::MURIENDO; ++t)
        Tick();
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Todo();
    EXPECT_TRUE(TrazaContiene("Muerte SOLDADO_1: el motor acaba su caida (estado 2)")) << Todo();
    const float* p = soldado->GetPosicion();
    EXPECT_NEAR(p[2], soldado->GetSector()->GetAltura(p[0], p[1]), 1.0f) << "he lies on the ground";
}

// Saved while he falls wounded off the cable, the game reloads to the same bytes and plays 200 ticks
// alike: he lands and gets up in them.
TEST_F(MuerteAgarre, AGameSavedWhileHeFallsWoundedOffTheCableReloadsAlike) {
    SetFuenteModelos(&GetFuenteModelosJuego());
    mision.SetFabrica(GetFabricaPartesInterfaz());
    Recarga();
    Cable();
    Hiere(300);
    Tick(3);
    ASSERT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::HERIDO);
    ASSERT_GT(Muerte().GetTicksCaida(), 0);
    ASSERT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE) << "still falling";
    const std::vector<uint8_t> primera = Guarda();
    ASSERT_EQ(mision.SavePartida("HERIDO.SAV"), 0);
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();
    EXPECT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::NORMAL) << Todo();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("HERIDO.SAV"), 0) << Todo();
    soldado = Bicho("SOLDADO_1");
    motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    EXPECT_EQ(Muerte().GetEstadoMuerte(), CComponenteMuerte::NORMAL);
    EXPECT_FALSE(motor->m_congelado);
}
