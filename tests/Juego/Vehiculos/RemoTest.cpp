// The dinghy's rowing: the rower's driving animation sounds its stroke once each time it passes the
// stroke mark, however long it stays on that frame, and not where the paddle dips over no ground.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "tests/Juego/Figuras/FiguraPrueba.h"
#include "tests/Juego/Geometria/EscenarioPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Juego/Vehiculos/VehiculosPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Remo : public FiguraPrueba {
protected:
    void SetUp() override {
        FiguraPrueba::SetUp();
        // Rowing forward is ANDAR: its stroke at frame 5, its splash at 12.
        Figura("REMERO.ANI", R"([ .FIGRAF "PRUEBA.ABI" .FILTRO "NINGUNO" .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS (
            [ .SEC "QUIETO" .CICLICA 1 ]
            [ .SEC "ANDAR" .CICLICA 1 .MARCAS_TIEMPO ( [ .NOMBRE "SONIDO_REMAR" .POS 5 ] [ .NOMBRE "CHAPUZON_REMO" .POS 12 ] ) ] ) ] ) ])");
        ASSERT_EQ(InitSistemaAnimacion(), 0);
        SetServiciosMundo(&mundo);
        escenario = prueba::Carga(prueba::Compila(
            "[ .VERTICES ( ( 0 0 ) ( 200 0 ) ( 200 200 ) ( 0 200 ) ) .SECTORES ( "
            "[ .V ( 0 1 2 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) .MEDIO AGUA ] ) ]",
            0));
        ASSERT_TRUE(escenario);
        bote.Init("BOTE", "NEUTRAL", "");
        bote.SetMotor(&motor);
        bote.SetAnimadorObjeto(new Animador);
        // A car's seat description serves for the rower's: the pose logic's kind makes the dinghy.
        auto h = prueba::Nodo("[ .TIPO WILLIS .DATOS ( [ .FLAGS ( COND PINT ) ] ) "
                              ".ANIM_CONDUCIR_HACIA_DELANTE ANDAR .ANIM_CONDUCIR_HACIA_ATRAS QUIETO ]");
        auto* o = new COcupacionVehiculo;
        ASSERT_EQ(o->Load(&bote, h.get()), 0);
        bote.SetOcupacionVehiculo(o);
        remero.Init("REMERO", "ALIADO", "");
        remero.Flags(4) = 0x1;
        remero.Flags(1) |= FV_PRESENTE;
        auto* a = new Animador;
        CFicheroEtiquetas* d = parser.ParseTexto("[ .ANIM \"REMERO.ANI\" ]", nullptr);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(a->Init("REMERO", d->GetRaiz(), 0, 1), 0);
        parser.Release(d);
        remero.SetAnimadorObjeto(a);
        ASSERT_NE(o->Monta(&remero, 0), nullptr);
        auto n = prueba::Nodo("[ .TIPO ZODIAC .MODO LIBRE ]");
        ASSERT_EQ(logica.Load(n.get()), 0);
        ASSERT_EQ(logica.Attach(&bote, &estado), 0);
    }
    void TearDown() override {
        bote.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
        FiguraPrueba::TearDown();
    }
    void Pon(float x, float y) {
        const float p[3] = {x, y, 0};
        bote.SetPosicion(p, escenario->GetSector(x, y), 0);
        remero.SetPosicion(p, escenario->GetSector(x, y), 0);
    }
    // The rower's driving animation at a frame, then one tick; true when a stroke sounded on it.
    bool Tick(float frame) {
        Animador& a = *remero.GetAnimador();
        if (a.GetAnimacionActual() != ANIM_ANDAR) a.StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true);
        a.SetFrameActual(frame);
        const size_t antes = Paladas();
        logica.Update();
        return Paladas() > antes;
    }
    size_t Paladas() const {
        size_t n = 0;
        for (const std::string& t : trazas)
            n += t.find("BOTE da una palada") != std::string::npos ? 1 : 0;
        return n;
    }

    CGestorParser parser;
    CServiciosMundo mundo;
    std::unique_ptr<CEscenario> escenario;
    CBicho bote, remero;
    prueba::MotorFijo motor;
    CMotorVehiculo estado;
    CLogicaVehiculo logica;
};

TEST_F(Remo, AStrokeSoundsOncePerPassOverItsMark) {
    logica.InitRemo(true);
    EXPECT_EQ(logica.GetMarcaRemo(0), 5);
    EXPECT_EQ(logica.GetMarcaRemo(1), CLogicaVehiculo::NINGUNA_MARCA) << "rowing back has no stroke mark";
    Pon(100, 100);
    motor.orden = 1.0f;
    const struct {
        float frame;
        bool palada;
    } pasos[] = {{3, false}, {4, false}, {5, true}, {5, false}, {5.5f, false}, {6, false}, {19, false},
                 {0, false}, {5, true},  {7, false}};
    for (const auto& p : pasos)
        EXPECT_EQ(Tick(p.frame), p.palada) << "frame " << p.frame;
    // Stopped, the rower's animation passes the mark in silence.
    motor.orden = 0.0f;
    EXPECT_FALSE(Tick(5));
    EXPECT_FALSE(Tick(6));
    // Over no ground (the paddle's point off the water's edge) no stroke sounds.
    motor.orden = 1.0f;
    Pon(100, 100);
    logica.Update();
    const float fuera[3] = {250, 100, 0};
    remero.SetPosicion(fuera, nullptr, 0);
    EXPECT_FALSE(Tick(5));
    EXPECT_FALSE(logica.IsRemoDado());
}

TEST_F(Remo, OnlyTheDinghysDriverTakesTheOars) {
    logica.InitRemo(false);
    EXPECT_EQ(logica.GetMarcaRemo(0), CLogicaVehiculo::NINGUNA_MARCA) << "a passenger's seat";
    CLogicaVehiculo lancha;
    auto n = prueba::Nodo("[ .TIPO LANCHA_MOTORA .MODO LIBRE ]");
    ASSERT_EQ(lancha.Load(n.get()), 0);
    CBicho otro;
    otro.SetAnimadorObjeto(new Animador);
    ASSERT_EQ(lancha.Attach(&otro, &estado), 0);
    lancha.InitRemo(true);
    EXPECT_EQ(lancha.GetMarcaRemo(0), CLogicaVehiculo::NINGUNA_MARCA) << "the motor boat is not rowed";
}

} // namespace
