// Deaths in the demo mission that the whole game saves: a sentry thrown by a blast, saved in mid-flight,
// and the pool of blood his body leaves in the world.
#include "EntornoEnemigo.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Contratos/EfectosAnimador.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/BarandaValla.h"
#include "Juego/Motores/Peaton/EstadosPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

#include "../FlujoPrueba.h"
#include "../CortesPartida.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class MuerteDemo : public EntornoEnemigo {
protected:
    // A hit of that cause from the centre given, by the player's soldier.
    void Golpe(CBicho* victima, int32_t causa, const float* centro, int32_t valor) {
        CDatosImpacto d;
        d.fuente = Bicho("SOLDADO_1");
        d.causa.Set(causa, valor, nullptr);
        std::memcpy(d.pos, centro, sizeof d.pos);
        d.sector = GetMundo()->GetSectorBajo(victima->GetEscenario(), centro);
        victima->RecibeMensaje(MSG_IMPACTO, &d);
    }
    // ZELMAR_ESCRIBE_SEMILLAS keeps the game as it is now as a seed of the saved-game fuzz target.
    void Semilla(const char* nombre) {
        if (!std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) return;
        const std::vector<uint8_t> b = Guarda();
        std::ofstream(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_partida/" + nombre,
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    std::vector<uint8_t> Fichero(const char* nombre) const {
        std::ifstream f(std::filesystem::path(carpeta) / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // The saved game cut at 150 places along it, each with a header and a last chunk that say so: every
    // one is refused.
    void CompruebaCortes(const std::vector<uint8_t>& entera) {
        ParaCadaCorte(entera, 150, [&](size_t n, const std::vector<uint8_t>& corta) {
            Escribe("CORTA.SAV", corta);
            ASSERT_EQ(mision.LoadPartida("CORTA.SAV"), 1) << n;
        });
    }
    // The simple animated models the world holds: in these tests, the pools of blood.
    std::vector<const CObjetoAnimSimple*> Charcos() const {
        std::vector<const CObjetoAnimSimple*> r;
        for (const auto& o : GetMundo()->GetEfectos()->GetEspeciales())
            if (auto* a = dynamic_cast<const CObjetoAnimSimple*>(o.get())) r.push_back(a);
        return r;
    }
};

} // namespace

TEST_F(MuerteDemo, ABlastThrowsTheSentrySavedMidFlightHeGoesOnAlikeAndLeavesAPoolOfBloodThatIsSaved) {
    ASSERT_TRUE(CargaDemoCompleta());
    SinNino();
    Tick(2);
    CBicho* g = Bicho("CENTINELA");
    auto* motor = dynamic_cast<MotorPeaton*>(g->GetMotor());
    ASSERT_NE(motor, nullptr) << "the sentry walks with the walking engine";
    const size_t antes = Charcos().size();
    const float* p = g->GetPosicion();
    const float centro[3] = {p[0] - 30.0f, p[1], p[2]};
    const float x0 = p[0];
    Golpe(g, 11, centro, 900);
    auto& muerte = Soldado("CENTINELA")->GetMuerte();
    ASSERT_EQ(muerte.GetTipoMuerte(), 14) << Todo();
    Tick(1);
    ASSERT_FALSE(motor->IsVueloTerminado()) << "still in the air";
    EXPECT_EQ(muerte.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    Semilla("demo_vuelo_explosion");
    // The walking engine's own record in mid-flight: every cut of it is refused, the whole one reads back
    // to the same bytes.
    {
        CFlujoPrueba grabado;
        ASSERT_EQ(motor->Serialize(1, &grabado), 0);
        const std::vector<uint8_t> bytes = grabado.Datos();
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
            std::ofstream(std::string(ZELMAR_SOURCE_DIR) +
                              "/tests/fuzz/semillas/fuzz_motor_peaton/VUELO_EXPLOSION.bin",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 97) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(motor->Serialize(0, &corto), 0) << n;
        }
        CFlujoPrueba lectura(bytes);
        ASSERT_EQ(motor->Serialize(0, &lectura), 0);
        motor->RestauraTrasCarga();
        CFlujoPrueba reescrito;
        ASSERT_EQ(motor->Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), bytes);
        ASSERT_FALSE(motor->IsVueloTerminado()) << "read back in the air";
    }
    ASSERT_EQ(mision.SavePartida("VUELO.SAV"), 0);
    const std::vector<uint8_t> enVuelo = Fichero("VUELO.SAV");
    // Saved in mid-flight: the same bytes and the same 200 ticks after a reload; he lands in them.
    CompruebaGuardadoYRecarga();
    g = Bicho("CENTINELA");
    EXPECT_TRUE(dynamic_cast<MotorPeaton*>(g->GetMotor())->IsVueloTerminado());
    EXPECT_EQ(Soldado("CENTINELA")->GetMuerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_GT(g->GetPosicion()[0], x0 + 1.0f) << "thrown away from the blast";
    // Once in the play as saved and once as loaded.
    EXPECT_EQ(Cuenta("Muerte CENTINELA: deja un charco de sangre"), 2) << Todo();
    // The pool lies in the world under him, on the ground's drawing layer, saved with the world.
    const std::vector<const CObjetoAnimSimple*> charcos = Charcos();
    ASSERT_EQ(charcos.size(), antes + 1);
    const CObjetoAnimSimple* c = charcos.back();
    CModeloAnimado& modelo = const_cast<CObjetoAnimSimple*>(c)->GetModelo();
    ASSERT_TRUE(modelo.IsAbierto()) << "the demo has its model";
    EXPECT_EQ(modelo.GetCapa(), 1);
    EXPECT_NEAR(modelo.GetPosicion()[0], g->GetPosicion()[0], 0.5f);
    EXPECT_NEAR(modelo.GetPosicion()[2], g->GetPosicion()[2] - 1.0f, 0.5f);
    EXPECT_GT(c->GetRetardo(), 0) << "it fades only after its delay";
    EXPECT_FLOAT_EQ(c->GetAlfa(), 0.7f);
    Semilla("demo_charco_sangre");
    CompruebaGuardadoYRecarga();
    EXPECT_EQ(Charcos().size(), antes + 1) << "read back with the world";
    CompruebaCortes(enVuelo);
}

TEST_F(MuerteDemo, TheFlamethrowerSetsTheSentryAlightAndALoadedGameShowsHimBurningUntilHeBurnsOut) {
    ASSERT_TRUE(CargaDemoCompleta());
    SinNino();
    Tick(2);
    const auto ardiendo = [&] {
        const Animador* a = Bicho("CENTINELA")->GetAnimador();
        return a && TieneLlamasCuerpo(a->GetEfectos());
    };
    // The burnt look: the soldiers' common figure in its aspect 2, charred cloth on every part of him.
    const auto quemado = [&] {
        const Animador* a = Bicho("CENTINELA")->GetAnimador();
        const int32_t* fila = a && a->GetFigura() ? a->GetFigura()->GetFilaAspecto(a->GetAspecto()) : nullptr;
        const int32_t carbon = a && a->GetFigura() ? a->GetFigura()->FindMaterial("CARBON") : -1;
        return a && a->GetNombreFichero() && std::strcmp(a->GetNombreFichero(), "XP.ANI") == 0 &&
               a->GetAspecto() == 2 && fila && carbon >= 0 &&
               fila[a->GetFigura()->FindMaterial("UNIFORME")] == carbon &&
               fila[a->GetFigura()->FindMaterial("PIEL")] == carbon;
    };
    EXPECT_FALSE(ardiendo());
    EXPECT_FALSE(quemado());
    Golpe(Bicho("CENTINELA"), 10, Bicho("SOLDADO_1")->GetPosicion(), 900);
    EXPECT_TRUE(ardiendo()) << "he runs with the flames on him: " << Todo();
    EXPECT_TRUE(quemado()) << Todo();
    Tick(3);
    ASSERT_EQ(mision.SavePartida("ARDE.SAV"), 0);
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("ARDE.SAV"), 0);
    EXPECT_TRUE(ardiendo()) << "the flames are drawn again on a loaded game";
    EXPECT_TRUE(quemado()) << "a loaded game shows him burnt";
    auto muerto = [&] {
        return Soldado("CENTINELA")->GetMuerte().GetEstadoMuerte() == CComponenteMuerte::MUERTO;
    };
    for (int t = 0; t < 600 && !muerto(); ++t)
        Tick(1);
    ASSERT_TRUE(muerto()) << Todo();
    Tick(40);
    EXPECT_FALSE(ardiendo()) << "the body burns out";
    EXPECT_TRUE(quemado()) << "and lies burnt";
    EXPECT_EQ(Cuenta("Muerte CENTINELA: se apaga el fuego"), 1) << Todo();
    // The body lying burnt: saved, it reloads byte for byte and plays on alike.
    CompruebaGuardadoYRecarga();
    EXPECT_TRUE(quemado());
}

// The sentry shot dead: saved while he falls and again once his corpse is filed, each game reloads to
// the same bytes and plays 200 ticks alike, and every cut of the mid-fall game is refused.
TEST_F(MuerteDemo, TheSentryShotDeadSavedWhileFallingAndOnceFiledReloadsAlike) {
    ASSERT_TRUE(CargaDemoCompleta());
    SinNino();
    Tick(2);
    CBicho* g = Bicho("CENTINELA");
    Golpe(g, 4, Bicho("SOLDADO_1")->GetPosicion(), 900);
    auto muerte = [&]() -> CComponenteMuerte& { return Soldado("CENTINELA")->GetMuerte(); };
    ASSERT_EQ(muerte().GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << Todo();
    EXPECT_NE(dynamic_cast<MotorPeaton*>(g->GetMotor())->m_congelado, 0) << "his engine takes him as dead";
    Semilla("demo_muriendo");
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        CFlujoPrueba motor;
        ASSERT_EQ(g->GetMotor()->Serialize(1, &motor), 0);
        std::ofstream(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/MUERTO_CONGELADO.bin",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(motor.Datos().data()), std::streamsize(motor.Datos().size()));
    }
    ASSERT_EQ(mision.SavePartida("MURIENDO.SAV"), 0);
    const std::vector<uint8_t> muriendo = Fichero("MURIENDO.SAV");
    CompruebaGuardadoYRecarga();
    // The 200 ticks took him past his fall and the filing of his corpse.
    g = Bicho("CENTINELA");
    EXPECT_EQ(muerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_EQ(muerte().GetTicksCadaver(), -1);
    EXPECT_EQ(g->GetFlags(1), 0x4u | 0x400000u) << "filed";
    EXPECT_EQ(Cuenta("Muerte CENTINELA: cadaver archivado"), 2) << "as saved and as loaded: " << Todo();
    Semilla("demo_cadaver_archivado");
    CompruebaGuardadoYRecarga();
    EXPECT_NE(dynamic_cast<MotorPeaton*>(Bicho("CENTINELA")->GetMotor())->m_congelado, 0);
    CompruebaCortes(muriendo);
}

// A fall that ends away from where it began moves the lying body there when the way is free, and leaves it
// where it is when the place is beyond the ground: a body must never be put where nobody can stand.
TEST_F(MuerteDemo, TheBodyIsMovedWhereItsFallEndsOnlyWhenItFitsThere) {
    struct Caso {
        const char* nombre;
        float distancia;
        bool mueve;
        const char* traza;
    } casos[] = {{"a step ahead", 20.0f, true, "Muerte CENTINELA: el cuerpo queda donde acaba su caida"},
                 {"off the map", 50000.0f, false, "Muerte CENTINELA: su caida acaba donde no cabe: queda donde esta"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        Tick(2);
        CBicho* g = Bicho("CENTINELA");
        Golpe(g, 4, Bicho("SOLDADO_1")->GetPosicion(), 900);
        CComponenteMuerte& m = Soldado("CENTINELA")->GetMuerte();
        const int32_t caida = m.GetAnimacionEstado();
        ASSERT_GE(caida, 0) << "the demo figure has its fall";
        // The figure's own record of the fall, shared by every unit of the figure: put back below.
        auto* def = const_cast<CDatosDefinicion*>(g->GetAnimador()->GetFigura()->GetAnimacion(caida));
        ASSERT_NE(def, nullptr);
        const float antes[3] = {def->posRelGen[0], def->posRelGen[1], def->posRelGen[2]};
        def->posRelGen[0] = 0.0f;
        def->posRelGen[1] = c.distancia;
        def->posRelGen[2] = 0.0f;
        for (int t = 0; t < 200 && m.GetEstadoMuerte() != CComponenteMuerte::MUERTO; ++t)
            Tick(1);
        const float x = g->GetPosicion()[0], y = g->GetPosicion()[1];
        const double a = double(g->GetAngulo()) * (3.14159265358979323846 / 2147483648.0);
        Tick(1);
        std::memcpy(def->posRelGen, antes, sizeof antes);
        EXPECT_TRUE(TrazaContiene(c.traza)) << Todo();
        const float ex = c.mueve ? x + c.distancia * float(std::cos(a)) : x;
        const float ey = c.mueve ? y + c.distancia * float(std::sin(a)) : y;
        EXPECT_NEAR(g->GetPosicion()[0], ex, 0.5f);
        EXPECT_NEAR(g->GetPosicion()[1], ey, 0.5f);
        mision.Free();
    }
}

// The soldier shot dead on the cellar's ladder falls off it with the walking engine; saved mid-fall the
// game reloads alike and goes on alike (the seed of the saved-game fuzz target with a fall under way).
TEST_F(MuerteDemo, TheSoldierShotOnTheCellarLadderSavedMidFallReloadsAlike) {
    ASSERT_TRUE(CargaDemoCompleta());
    SinNino();
    CBicho* s = Bicho("SOLDADO_1");
    auto* motor = dynamic_cast<MotorPeaton*>(s->GetMotor());
    ASSERT_NE(motor, nullptr);
    const int32_t e = GetMundo()->GetNumEscenario("INTERIOR");
    const float p[3] = {50.0f, 50.0f, 0.0f};
    s->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
    Tick(2);
    motor->StartEscala(intptr_t(Bicho("ESCALA_ALCANTARILLA")), 1, MotorPeaton::ArgDeFloat(-1.0f));
    for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_ESCALA_TREPAR; ++t)
        Tick(1);
    ASSERT_EQ(motor->GetEstadoPeaton(), EP_ESCALA_TREPAR) << Todo();
    Tick(20);
    s->SetVida(0);
    Golpe(s, 4, Bicho("CENTINELA")->GetPosicion(), 900);
    Tick(3);
    auto* compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
    ASSERT_TRUE(compor && compor->GetMuerte());
    ASSERT_EQ(compor->GetMuerte()->GetTipoMuerte(), 4) << Todo();
    ASSERT_EQ(compor->GetMuerte()->GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    ASSERT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE) << "still falling";
    Semilla("demo_cae_escala");
    CompruebaGuardadoYRecarga();
    compor = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_1")->GetComportamiento());
    EXPECT_EQ(compor->GetMuerte()->GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_EQ(Cuenta("Muerte SOLDADO_1: el motor acaba su caida (estado 2)"), 2) << "as saved and as loaded";
}

// Shot dead in mid-jump over the bridge's railing, the soldier comes down on the road below as his
// walking engine lands the frozen jump, and his dying ends when the engine says so, early or late in the
// arc.
TEST_F(MuerteDemo, ShotDeadInMidJumpOverTheRailingHeComesDownOnTheRoadAndDiesWhenTheEngineLandsHim) {
    struct Caso {
        const char* nombre;
        uint32_t quedan; // ticks of the arc left when the shot kills him (0: at its first)
    } casos[] = {{"early in the arc", 0}, {"at its last tick", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        trazas.clear();
        CBicho* s = Bicho("SOLDADO_1");
        auto* motor = dynamic_cast<MotorPeaton*>(s->GetMotor());
        ASSERT_NE(motor, nullptr);
        const int32_t e = GetMundo()->GetNumEscenario("EXTERIOR");
        const float p[3] = {250.0f, 70.0f, 30.0f};
        s->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
        motor->TeletransportaSimple(s->GetSector(), p, 0x40000000u, 0);
        Tick(2);
        const CInfoValla* valla = GetServiciosVolumenes()->FindValla("VALLA_PUENTE");
        ASSERT_NE(valla, nullptr);
        const CBarandaSalto baranda = BarandaDeValla(*valla);
        motor->SaltarValla(intptr_t(&baranda));
        for (int t = 0; t < 100 && motor->GetEstadoPeaton() != EP_SALTO_BARANDA; ++t)
            Tick();
        ASSERT_EQ(motor->GetEstadoPeaton(), EP_SALTO_BARANDA) << Todo();
        for (int t = 0; t < 100 && c.quedan && motor->m_ticksAnimacion > c.quedan; ++t)
            Tick();
        ASSERT_EQ(s->GetPostura(), 9) << "ticks left " << motor->m_ticksAnimacion;
        ASSERT_GT(s->GetPosicion()[2], 10.0f) << "in the air";
        s->SetVida(0);
        Golpe(s, 4, Bicho("CENTINELA")->GetPosicion(), 900);
        auto* compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
        ASSERT_TRUE(compor && compor->GetMuerte());
        CComponenteMuerte& m = *compor->GetMuerte();
        ASSERT_EQ(m.GetTipoMuerte(), 8) << Todo();
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
        int t = 0;
        for (; t < 200 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "tick " << t << "\n" << Todo();
            Tick();
        }
        EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO) << Todo();
        EXPECT_EQ(Cuenta("PEATON SOLDADO_1: cae herido de la baranda"), 1) << Todo();
        EXPECT_EQ(Cuenta("PEATON SOLDADO_1: cae al suelo en (250, 120, 0)"), 1) << Todo();
        Tick();
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
        EXPECT_EQ(Cuenta("Muerte SOLDADO_1: el motor acaba su caida (estado 2)"), 1) << Todo();
        const float* f = s->GetPosicion();
        EXPECT_GT(f[1], 98.0f) << "over the railing";
        EXPECT_NEAR(f[2], 0.0f, 1.0f) << "on the road, not in the air";
        EXPECT_EQ(motor->GetEstadoPeaton(), EP_MUERTO);
    }
}
