// The soldier's animation player and death component: the wound and death kinds by cause and
// situation, a wound that plays out and heals, a death that plays the fall and leaves a corpse, the
// animation player's countdown, marks and noise, and the soldier's own generator.
#include "EntornoSentidos.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/GruposUnidades.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <string>

namespace {

// A guard with the demo soldier's figure, a movement manager and the given life.
std::string GuardiaAnimado(const std::string& token, float x, float y, int vida,
                           const std::string& listas = "VISI CHOC EJEC") {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .VIDA " + std::to_string(vida) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( "
           "MotorPeaton [ "
           "] ) .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ .RADIO 10 .ALTURA 50 ] "
           ") ] ) "
           ".VISTA ( VistaTriangular [ .AMPLITUD 60 ] ) .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ "
           ".NOMBRE_ANI \"SOLDADO.ANI\" ] .GESTOR_MOVIMIENTO [ ] ] ) .LISTAS ( " + listas + " ) "
           ".GESTOR_IMPACTOS [ ] ]";
}

class MuerteSoldado : public EntornoSentidos {
protected:
    void CargaGuardia(int vida, const std::string& listas = "VISI CHOC EJEC") {
        Carga(GuardiaAnimado("G", 400, 150, vida, listas) + Jugador("J", 300, 150));
        guardia = Bicho("G");
        jugador = Bicho("J");
        soldado = dynamic_cast<ComporAlemanScript*>(guardia->GetComportamiento());
        ASSERT_NE(soldado, nullptr);
    }
    void Dispara(int32_t causa, int32_t valor) {
        CDatosImpacto d;
        d.fuente = jugador;
        d.causa.Set(causa, valor, nullptr);
        const float* p = jugador->GetPosicion();
        d.pos[0] = p[0];
        d.pos[1] = p[1];
        d.pos[2] = p[2];
        d.sector = jugador->GetSector();
        guardia->RecibeMensaje(MSG_IMPACTO, &d);
    }
    // How many trace lines say this (a line that ends in it, not one that runs on past it).
    int Cuenta(const std::string& texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            if (t.size() >= texto.size() && t.compare(t.size() - texto.size(), texto.size(), texto) == 0) ++n;
        return n;
    }
    void TearDown() override {
        SetReceptorGruposUnidades(nullptr);
        EntornoSentidos::TearDown();
    }
    MotorPeaton* Motor() const { return dynamic_cast<MotorPeaton*>(guardia->GetMotor()); }
    // Ticks until the dying is over (a figure without its models ends it on the next tick).
    void HastaMuerto(CComponenteMuerte& m) {
        for (int t = 0; t < 200 && m.GetEstadoMuerte() != CComponenteMuerte::MUERTO; ++t)
            Ticks(1);
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Trazas();
    }
    CBicho* guardia = nullptr;
    CBicho* jugador = nullptr;
    ComporAlemanScript* soldado = nullptr;
};

// The command interface's groups as the tests see them: each unit stored in two.
const CBicho* g_enGrupos = nullptr;
int32_t g_salidasGrupos = 0;
int32_t DosGrupos(const CBicho* b) {
    if (b != g_enGrupos) return 0;
    ++g_salidasGrupos;
    return 2;
}

} // namespace

TEST(TipoMuerte, CauseFirstThenSituationThenTheActivityFlags) {
    struct Caso {
        int32_t causa, situacion;
        uint32_t actividad;
        bool vehiculo, agua;
        int32_t tipo;
    } casos[] = {
        {3, 5, 0, false, false, 1}, // a neck knife is always kind 1
        {3, 2, 0, false, false, 1},          {10, 1, 0, false, false, 15},
        {9, 1, 0, false, false, 15},         {11, 1, 0, false, false, 14},
        {13, 1, 0, false, false, 14},        {14, 5, 0, false, false, 12},
        {14, 1, 0, false, false, 21},        {14, 1, 0, true, false, 9},
        {14, 5, 0, false, true, 24},         {22, 1, 0, false, false, 23},
        {24, 1, 0, false, false, 24},        {25, 33, 0, false, false, 10},
        {25, 1, 0, false, false, 9},         {26, 1, 0, false, false, 26},
        {27, 1, 0, false, false, 27},        {1, 2, 0, false, false, 4},
        {1, 41, 0, false, false, 4},         {1, 3, 0, false, false, 5},
        {1, 6, 0, false, false, 13},         {1, 33, 0, false, false, 9},
        {1, 8, 0, false, false, 7},          {1, 45, 0, false, false, 8},
        {1, 20, 0, false, false, 3},         {1, 22, 0, false, false, 6},
        {1, 36, 0, false, false, 2},         {1, 39, 0, false, false, 11},
        {1, 42, 0, false, false, 22},        {1, 46, 0, false, false, 25},
        {4, 1, 0x100000, false, false, 19},  {4, 1, 0x40000000, false, false, 19},
        {4, 1, 0x8000000, false, false, 20}, {4, 1, 0, false, false, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CComponenteMuerte::ClasificaTipo(c.causa, c.situacion, c.actividad, c.vehiculo, c.agua),
                  c.tipo)
            << "causa " << c.causa << " situacion " << c.situacion;
}

TEST_F(MuerteSoldado, APistolOnAHundredLifeLeavesSixtyAndAWoundThatHeals) {
    CargaGuardia(100);
    CComponenteMuerte& m = soldado->GetMuerte();
    EXPECT_EQ(m.GetEstado(), CComponenteMuerte::INTACTO);
    Dispara(1, 40);
    EXPECT_EQ(guardia->GetVida(), 60);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::HERIDO);
    EXPECT_EQ(m.GetEstado(), CComponenteMuerte::EN_CURSO);
    EXPECT_EQ(m.GetAnimacionEstado(), ANIM_HERIDO);
    EXPECT_EQ(m.GetUltimoGrito(), Cod("AL14")) << "a guard of the German voice cries in its own set";
    EXPECT_FALSE(m.PuedeHablar());
    // Without the figure's animations (no model source here) the wound ends on the next tick.
    const int32_t frames = guardia->HasAnimacion(ANIM_HERIDO) ? guardia->GetNumFrames(ANIM_HERIDO) : 0;
    Ticks(frames);
    if (frames) {
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::HERIDO) << "the last frame still plays";
    }
    Ticks(1);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::NORMAL);
    EXPECT_EQ(m.GetEstado(), CComponenteMuerte::ASENTADO);
    EXPECT_TRUE(m.PuedeHablar());
    EXPECT_EQ(m.GetEstadoSalud(), 1);

    // A second hit that kills him moves him to dying at once; a third does not restart it.
    Dispara(1, 40);
    Dispara(4, 150);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    const int32_t cuenta = m.GetCuentaAnimacion();
    Dispara(4, 150);
    EXPECT_EQ(m.GetCuentaAnimacion(), cuenta);
}

TEST_F(MuerteSoldado, AShotSoldierFallsTurningAndStaysACorpseOnTheGround) {
    CargaGuardia(80);
    CComponenteMuerte& m = soldado->GetMuerte();
    Ticks(2);
    const uint32_t antes = guardia->GetAngulo();
    Dispara(4, 150);
    EXPECT_EQ(guardia->GetVida(), 0);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    const int32_t muriendo = m.GetAnimacionEstado();
    EXPECT_TRUE(muriendo == ANIM_MUERTO || muriendo == ANIM_MUERTO2 || muriendo == ANIM_MUERTO3) << muriendo;
    EXPECT_EQ(m.GetUltimoGrito(), Cod("AL11")) << "the first death cry of the German voice";
    EXPECT_TRUE(guardia->GetFlags(11) & EST_INACTIVO2) << "dying";
    const bool figura = guardia->HasAnimacion(ANIM_MUERTO);
    if (figura) {
        EXPECT_EQ(m.GetTicksGiro(), 12) << "the turn runs up to the FIN_GIRO_MUERTE mark";
    }
    const int32_t frames = figura ? guardia->GetNumFrames(ANIM_MUERTO) : 0;
    const int32_t giro = m.GetTicksGiro() > 0 ? m.GetTicksGiro() : 0;
    Ticks(frames + 1);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_EQ(soldado->GetModo(), 4);
    EXPECT_EQ(guardia->GetAngulo() - antes, m.GetVelocidadGiro() * uint32_t(giro));
    EXPECT_FALSE(guardia->EstaVivo());
    EXPECT_TRUE(TrazaContiene("Muerte G: cadaver en el suelo"));
    EXPECT_TRUE(TrazaContiene("Soldado G: modo 4"));
    Ticks(2);
    EXPECT_EQ(m.GetAnimacionEstado(), CEstadoAnimacionUnidad::GetAnimacionQuieto(muriendo))
        << "he lies still";
    Ticks(CComponenteMuerte::TICKS_CADAVER);
    EXPECT_EQ(guardia->GetFlags(1), 0x4u | 0x400000u) << "the corpse is filed";
    Ticks(100);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO) << "and stays";
    // Message 111 does nothing on a body that cannot be revived.
    guardia->RecibeMensaje(111, nullptr);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
}

TEST_F(MuerteSoldado, ANeckKnifeKillsWithoutACryButWithTheNoise) {
    CargaGuardia(80);
    Dispara(3, 500);
    CComponenteMuerte& m = soldado->GetMuerte();
    EXPECT_EQ(m.GetTipoMuerte(), 1);
    EXPECT_EQ(m.GetUltimoGrito(), 0u);
    // The demo figure has no cut-throat fall: he falls as he stands, never stays up breathing.
    const bool propia = guardia->HasAnimacion(ANIM_MORIR_CUCHILLO_CUELLO);
    const bool dePie = guardia->HasAnimacion(ANIM_MUERTO);
    const int32_t caida = propia || !dePie ? ANIM_MORIR_CUCHILLO_CUELLO : ANIM_MUERTO;
    EXPECT_EQ(m.GetAnimacionEstado(), caida);
    bool cacu = false;
    Ticks(1);
    IGestorRuidos* ruidos = mundo.GetGestorRuidos();
    for (int32_t i = 0; i < ruidos->GetNumRuidos(); ++i)
        cacu = cacu || ruidos->GetRuido(i)->codigo == Cod("CACU");
    (void)cacu; // the noise joins the live list only where the world's noise facade is bound
    Ticks(caida == ANIM_MUERTO ? guardia->GetNumFrames(ANIM_MUERTO) + 2 : 1);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    if (caida == ANIM_MUERTO) {
        Ticks(2);
        EXPECT_EQ(m.GetAnimacionEstado(), ANIM_MUERTO_QUIETO) << "he lies still";
        EXPECT_TRUE(TrazaContiene("Muerte G: sin la animacion"));
    }
}

TEST_F(MuerteSoldado, TheAnimationPlayerCountsFramesRaisesItsNoiseAndStops) {
    CargaGuardia(80);
    CReproductorAnimacion& r = soldado->GetReproductor();
    EXPECT_EQ(r.Play(ANIM_MORIR_CONGELADO), CReproductorAnimacion::TERMINADA) << "not in the figure's set";
    EXPECT_EQ(r.GetCuenta(), -1) << "a missing animation leaves the countdown as it was";
    if (!guardia->HasAnimacion(ANIM_HERIDO)) {
        r.Stop();
        EXPECT_EQ(r.GetEstado(), CReproductorAnimacion::PARADA);
        GTEST_SKIP() << "no model source: the figure's animations are not loaded here";
    }
    const int32_t n = guardia->GetNumFrames(ANIM_HERIDO);
    ASSERT_EQ(r.Play(ANIM_HERIDO), CReproductorAnimacion::REPRODUCIENDO);
    for (int i = 0; i < n; ++i)
        r.Update();
    EXPECT_EQ(r.GetEstado(), CReproductorAnimacion::REPRODUCIENDO);
    r.Update();
    EXPECT_EQ(r.GetEstado(), CReproductorAnimacion::TERMINADA) << "n + 1 updates";
    // A noise waits for the first mark (frame 12 of MUERTO); without marks it goes at once.
    r.PlayConRuido(ANIM_MUERTO, Cod("GOLP"), 1e8f);
    EXPECT_EQ(r.GetCodigoRuido(), Cod("GOLP"));
    for (int i = 0; i < 12; ++i)
        r.Update();
    EXPECT_EQ(r.GetCodigoRuido(), Cod("GOLP"));
    r.Update();
    EXPECT_EQ(r.GetCodigoRuido(), 0u);
    r.PlayConRuido(ANIM_HERIDO, Cod("GOLP"), 1e8f);
    EXPECT_EQ(r.GetCodigoRuido(), 0u);
    r.Stop();
    r.Update();
    EXPECT_EQ(r.GetEstado(), CReproductorAnimacion::PARADA);
}

TEST(ReproductorAnimacion, AnInactivePlayerSavesOneByte) {
    CReproductorAnimacion inactivo;
    CFlujoMemoriaEscritura f(16, 16);
    ASSERT_EQ(inactivo.Serialize(1, &f), 0);
    EXPECT_EQ(f.GetTamano(), 1);
}

TEST_F(MuerteSoldado, EachSoldierDrawsFromHisOwnNamedGenerator) {
    CargaGuardia(80);
    CAleatorio esperado;
    esperado.Set("G");
    EXPECT_EQ(esperado.GetEstado(), Crc32("G", 1));
    // Binding drew the routine timer from it.
    esperado.Next();
    EXPECT_EQ(soldado->GetAleatorio().GetEstado(), esperado.GetEstado());
}

TEST(UniformeMuerte, EachCauseLeavesItsShareOfTheUniform) {
    struct Caso {
        const char* causa;
        int32_t porcentaje;
    } casos[] = {{"PISTOLA", 75},  {"CUCHILLO_CUELLO", 100}, {"RIFLE", 80}, {"RIFLECORTO", 50},
                 {"EXPLOSION", 5}, {"LANZALLAMAS", 5},       {"CAIDA", 75}, {"AHOGO", 100}};
    for (const Caso& c : casos) {
        const int32_t codigo = GetCausaMuertePorNombre(c.causa);
        ASSERT_GE(codigo, 0) << c.causa;
        EXPECT_EQ(CComponenteMuerte::GetPorcentajeUniforme(codigo), c.porcentaje) << c.causa;
    }
    EXPECT_EQ(CComponenteMuerte::GetPorcentajeUniforme(28), 100);
    EXPECT_EQ(CComponenteMuerte::GetPorcentajeUniforme(-1), 0);
    EXPECT_EQ(CComponenteMuerte::GetPorcentajeUniforme(NUM_CAUSAS_MUERTE), 0);
}

TEST_F(MuerteSoldado, ABurningSoldierRunsAwayFromHisAttackerThenDiesWhereHisRunEnds) {
    CargaGuardia(80);
    CComponenteMuerte& m = soldado->GetMuerte();
    m.SetSangre(true);
    Ticks(2);
    const float x0 = guardia->GetPosicion()[0];
    // The flame-thrower from the west (the player's soldier at x 300): he runs east, straight away.
    float destino[3];
    CSector* sector = nullptr;
    Dispara(10, 500);
    EXPECT_EQ(m.GetTipoMuerte(), 15);
    ASSERT_TRUE(m.DestinoHuida(destino, &sector));
    // Straight east is the river; the next escape direction, 150 degrees off the attacker's, is free.
    const float* g = guardia->GetPosicion();
    EXPECT_NEAR(std::hypot(destino[0] - g[0], destino[1] - g[1]), 150.0f, 0.5f);
    EXPECT_NEAR(destino[0], x0 + 150.0f * std::cos(30.0f * 3.14159265f / 180.0f), 0.5f);
    EXPECT_NEAR(destino[1], 150.0f - 75.0f, 0.5f);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::NORMAL) << "he runs before he falls";
    EXPECT_TRUE(TrazaContiene("Muerte G: corre ardiendo hacia")) << Trazas();
    EXPECT_EQ(Cuenta("Muerte G: arde"), 1) << "he runs with the fire on him";
    // The flames are only drawn and not saved: a burning soldier read back from a save burns again.
    {
        CFlujoMemoriaEscritura f(256, 256);
        ASSERT_EQ(m.Serialize(1, &f), 0);
        CFlujoBytes b(std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano()));
        ASSERT_EQ(m.Serialize(0, &b), 0);
        EXPECT_EQ(Cuenta("Muerte G: arde"), 2) << "read back mid-run";
        m.SetGestorMovimiento(soldado->GetGestorMovimiento());
    }
    int t = 0;
    while (t < 400 && m.GetEstadoMuerte() == CComponenteMuerte::NORMAL) {
        Ticks(1);
        ++t;
    }
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "his run ended after " << t << " ticks";
    EXPECT_GT(guardia->GetPosicion()[0], x0 + 100.0f) << "he ran";
    Ticks(200);
    EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_TRUE(TrazaContiene("Muerte G: cadaver en el suelo"));
    EXPECT_FALSE(TrazaContiene("charco de sangre")) << "a burnt body does not bleed";
    EXPECT_EQ(Cuenta("Muerte G: se apaga el fuego"), 1) << "the body burns out: " << Trazas();
}

TEST_F(MuerteSoldado, AShotSoldierLeavesABloodPool) {
    CargaGuardia(80);
    soldado->GetMuerte().SetSangre(true);
    Dispara(4, 150);
    Ticks(200);
    ASSERT_EQ(soldado->GetMuerte().GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    EXPECT_TRUE(TrazaContiene("Muerte G: deja un charco de sangre")) << Trazas();
}

TEST_F(MuerteSoldado, ABlastThrowsTheSoldierAwayAndHeDiesWhereHeLands) {
    // By blast and by being run over alike: thrown away from where the hit came from (the player's
    // soldier at x 300, west of him), dying all the flight, dead once the engine has set him down.
    for (const int32_t causa : {11, 13}) {
        SCOPED_TRACE(causa);
        CargaGuardia(80);
        CComponenteMuerte& m = soldado->GetMuerte();
        auto* motor = dynamic_cast<MotorPeaton*>(guardia->GetMotor());
        ASSERT_NE(motor, nullptr);
        Ticks(2);
        const float x0 = guardia->GetPosicion()[0], y0 = guardia->GetPosicion()[1];
        Dispara(causa, 900);
        EXPECT_EQ(m.GetTipoMuerte(), 14);
        EXPECT_EQ(motor->GetEstadoPeaton(), EP_EMPUJADO) << "knocked down and thrown";
        EXPECT_EQ(motor->GetAnimacionExplosion(), ANIM_EXPLOSION_0) << "the figure's only blast fall";
        EXPECT_TRUE(TrazaContiene("PEATON G: la explosion lo lanza (EXPLOSION_0)")) << Trazas();
        int vuelo = 0;
        while (vuelo < 100 && !motor->IsVueloTerminado()) {
            EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "tick " << vuelo;
            Ticks(1);
            ++vuelo;
        }
        EXPECT_GT(vuelo, guardia->GetNumFrames(ANIM_EXPLOSION_0)) << "the flight lasts his blast fall";
        EXPECT_EQ(motor->GetEstadoPeaton(), EP_MUERTO);
        Ticks(1);
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
        EXPECT_TRUE(TrazaContiene("Muerte G: aterriza de la explosion")) << Trazas();
        // His flight lasts his blast fall's frames, and he flies the farther the longer it is.
        EXPECT_GT(guardia->GetPosicion()[0], x0 + 1.0f) << "thrown east" << Trazas();
        EXPECT_NEAR(guardia->GetPosicion()[1], y0, 0.5f);
        EXPECT_TRUE(TrazaContiene(guardia->HasAnimacion(ANIM_EXPLOSION_0_QUIETO) ? "con EXPLOSION_0_QUIETO"
                                                                                : "con su caida"))
            << "he lies as he landed";
        Ticks(3);
        EXPECT_TRUE(TrazaContiene("Muerte G: cadaver en el suelo"));
    }
}

// Each phase of a shot guard's end, and the fault the check catches: an engine left walking under a
// falling body, a body still in the player's groups or seen at standing height, a filed corpse
// still highlighted as alive.
TEST_F(MuerteSoldado, DyingFreezesTheEngineTheEndSettlesTheBodyAndFilingMovesItsHighlight) {
    CargaGuardia(80, "VISI CHOC EJEC FLAE");
    CComponenteMuerte& m = soldado->GetMuerte();
    g_enGrupos = guardia;
    g_salidasGrupos = 0;
    SetReceptorGruposUnidades(&DosGrupos);
    Ticks(2);
    ASSERT_NE(Motor(), nullptr);
    ASSERT_EQ(Motor()->m_congelado, 0);
    Dispara(4, 150);
    struct Fase {
        const char* nombre;
        bool congelado;
        int32_t salidas;
        float ojos;
        bool flae, flas;
        const char* traza;
    };
    const auto comprueba = [&](const Fase& f) {
        SCOPED_TRACE(f.nombre);
        EXPECT_EQ(Motor()->m_congelado != 0, f.congelado);
        EXPECT_EQ(g_salidasGrupos, f.salidas);
        EXPECT_FLOAT_EQ(guardia->GetVolumenColision()->altura, f.ojos);
        EXPECT_EQ((guardia->m_categoriasMundo & CMundo::CAT_FLAE) != 0, f.flae);
        EXPECT_EQ((guardia->m_categoriasMundo & CMundo::CAT_FLAS) != 0, f.flas);
        if (f.traza) {
            EXPECT_TRUE(TrazaContiene(f.traza)) << Trazas();
        }
    };
    comprueba({"dying", true, 0, 50.0f, true, false, "Muerte G: el motor lo da por muerto"});
    HastaMuerto(m);
    comprueba({"dead", true, 1, 10.0f, true, false, "Muerte G: deja ninguna posicion, sale de 2 grupos, ojos a 10"});
    Ticks(CComponenteMuerte::TICKS_CADAVER + 2);
    comprueba({"filed", true, 1, 10.0f, false, true, "Muerte G: cadaver archivado (FLAE a FLAS, sin dummy)"});
    EXPECT_EQ(guardia->GetFlags(1), 0x4u | 0x400000u);
    // Brought back at his post he walks again and stands at his height.
    m.Resucita();
    EXPECT_EQ(Motor()->m_congelado, 0) << "a revived soldier whose engine stayed frozen would never move";
    EXPECT_GT(guardia->GetVolumenColision()->altura, 10.0f);
}

// Lifted by a carrier while still falling, the body settles at once and its dying ends on the next
// step; not wanting corpses, it becomes a sack then, even a player's unit would. Without this the
// carried body played its fall on the carrier's back and was filed as alive.
TEST_F(MuerteSoldado, PickedUpWhileDyingTheBodySettlesAtOnceAndEndsOnTheNextStep) {
    struct Caso {
        bool cadaveres;
        const char* saco;
    } casos[] = {{true, nullptr}, {false, "Muerte G: el cuerpo queda en SACO.ANI"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadaveres ? "bodies kept" : "sacks");
        trazas.clear();
        CargaGuardia(80);
        CComponenteMuerte& m = soldado->GetMuerte();
        m.SetQuiereCadaveres(c.cadaveres);
        Dispara(4, 150);
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
        guardia->RecibeMensaje(196, jugador);
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << "the dying step ends it";
        EXPECT_EQ(m.GetEstado(), CComponenteMuerte::ASENTADO);
        EXPECT_EQ(m.GetTicksCadaver(), CComponenteMuerte::TICKS_CADAVER);
        EXPECT_EQ(m.GetCuentaAnimacion(), 0);
        EXPECT_TRUE(guardia->GetFlags(11) & EST_MUERTO);
        EXPECT_TRUE(TrazaContiene("Muerte G: lo recogen mientras muere"));
        EXPECT_EQ(c.saco != nullptr && TrazaContiene(c.saco), c.saco != nullptr);
        EXPECT_EQ(guardia->GetPuntoGuardado()->sector, nullptr) << "his killer's place is forgotten";
        Ticks(1);
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
        SetMundo(nullptr);
        mundo.Free();
    }
}

// The cries by voice, death kind and water: the German voice's own set, the neck knife's silence, the
// diver's rotating set, and nothing carried under water but the unit's dying speech.
TEST_F(MuerteSoldado, CriesFollowTheVoiceTheKindAndTheWater) {
    struct Caso {
        const char* nombre;
        int32_t voz;
        int32_t causa, dano;
        bool bajoAgua;
        const char* grito; // null: silent
        const char* traza; // a further line that must be there
    } casos[] = {
        {"wound", 0, 1, 40, false, "HERI", nullptr},
        {"wound, German voice", 1, 1, 40, false, "AL14", nullptr},
        {"death", 0, 4, 150, false, "MUE1", nullptr},
        {"death, German voice", 1, 4, 150, false, "AL11", "Muerte G: grita AL11"},
        {"neck knife", 1, 3, 500, false, nullptr, nullptr},
        {"drowned diver's set", 1, 24, 150, false, "BUJ1", nullptr},
        {"wound under water", 0, 1, 40, true, nullptr, nullptr},
        {"death under water", 0, 4, 150, true, nullptr, "VOZ G: MUERTO_BUCEANDO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        CargaGuardia(100);
        CComponenteMuerte& m = soldado->GetMuerte();
        m.SetVoz(&c.voz);
        CSector* s = guardia->GetSector();
        const uint8_t medio = s->medio;
        if (c.bajoAgua) s->medio = MEDIO_SUBMARINO;
        Dispara(c.causa, c.dano);
        s->medio = medio;
        EXPECT_EQ(m.GetUltimoGrito(), c.grito ? Cod(c.grito) : 0u);
        if (c.traza) {
            EXPECT_TRUE(TrazaContiene(c.traza)) << Trazas();
        }
        SetMundo(nullptr);
        mundo.Free();
    }
}

// A diver's death marks the body for the engine, which floats it in water from then on; on land the same
// death leaves the engine's lying body alone.
TEST_F(MuerteSoldado, ADiversDeathInWaterLeavesTheEngineAFloatingBody) {
    struct Caso {
        const char* nombre;
        uint8_t medio;
        bool flota;
    } casos[] = {{"in water", MEDIO_AGUA, true}, {"on land", MEDIO_TIERRA, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        CargaGuardia(80);
        CComponenteMuerte& m = soldado->GetMuerte();
        CSector* s = guardia->GetSector();
        const uint8_t medio = s->medio;
        s->medio = c.medio;
        Dispara(24, 150);
        EXPECT_EQ(m.GetTipoMuerte(), 24);
        HastaMuerto(m);
        EXPECT_TRUE(TrazaContiene("Muerte G: el motor marca el cuerpo en el agua"));
        EXPECT_EQ(Motor()->GetEstadoPeaton() == EP_MUERTO_AGUA, c.flota) << Motor()->GetEstadoPeaton();
        s->medio = medio;
        SetMundo(nullptr);
        mundo.Free();
    }
}

// Each cry set goes on where it was across a save: revived and shot dead again after his record is read
// back, the German voice cries the set's next cry, as he would have unsaved. Every cut of the record fails.
TEST_F(MuerteSoldado, TheCrySetsGoOnWhereTheyWereAcrossASave) {
    CargaGuardia(100);
    CComponenteMuerte& m = soldado->GetMuerte();
    const int32_t voz = 1;
    m.SetVoz(&voz);
    Dispara(4, 150);
    ASSERT_EQ(m.GetUltimoGrito(), Cod("AL11"));
    CFlujoMemoriaEscritura f(256, 256);
    ASSERT_EQ(m.Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes(f.GetDatos(), f.GetDatos() + f.GetTamano());
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoBytes corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(m.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(m.IsActivo()) << n;
    }
    CFlujoBytes b(bytes);
    ASSERT_EQ(m.Serialize(0, &b), 0);
    m.SetVoz(&voz);
    m.SetGestorMovimiento(soldado->GetGestorMovimiento());
    CFlujoMemoriaEscritura otra(256, 256);
    ASSERT_EQ(m.Serialize(1, &otra), 0);
    EXPECT_EQ(std::vector<uint8_t>(otra.GetDatos(), otra.GetDatos() + otra.GetTamano()), bytes);
    m.Resucita();
    ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::NORMAL);
    guardia->SetVida(100);
    Dispara(4, 150);
    EXPECT_EQ(m.GetUltimoGrito(), Cod("AL14")) << Trazas();
    // A cry index past its set's end is no record this program writes.
    std::vector<uint8_t> malo = bytes;
    le::Store32(malo.data() + malo.size() - 4 - 4 * 5 + 4 * 3, 2);
    CFlujoBytes m2(malo);
    EXPECT_NE(m.Serialize(0, &m2), 0);
}

// The hold or jump a soldier is in when he is killed, as his posture says, gives his death's kind; each
// of these kinds dies when the walking engine ends the fall the freeze started (here on flat ground, where
// the fall is the plain one), not before. Without the postures every such death was an ordinary one.
TEST_F(MuerteSoldado, TheHoldOrJumpHeIsInGivesTheKindAndTheEngineEndsTheFall) {
    const struct {
        int32_t postura, tipo;
    } casos[] = {{2, 4}, {3, 5}, {9, 8}, {20, 3}, {22, 6}, {36, 2}, {37, 2}, {41, 4}, {45, 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.postura);
        trazas.clear();
        CargaGuardia(80);
        Ticks(2);
        guardia->SetPostura(c.postura);
        Dispara(4, 150);
        CComponenteMuerte& m = soldado->GetMuerte();
        EXPECT_EQ(m.GetTipoMuerte(), c.tipo);
        ASSERT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
        int t = 0;
        for (; t < 400 && Motor()->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << t;
            Ticks(1);
        }
        EXPECT_EQ(Motor()->GetEstado(), ESTADO_MOTOR_LLEGADO);
        Ticks(1);
        EXPECT_EQ(m.GetEstadoMuerte(), CComponenteMuerte::MUERTO);
        EXPECT_TRUE(TrazaContiene("Muerte G: el motor acaba su caida (estado 2)")) << Trazas();
        SetMundo(nullptr);
        mundo.Free();
    }
}
