// The trapdoor jump of a door passage on the first demo's cellar door: a unit whose figure has the jump
// plays it before it passes and the passage waits for its last frame, never longer than the frames and a
// margin; a unit without it, or a door of another kind, passes with no sequence.
#include "../Manejables/EntornoJugador.h"
#include "../Motores/Peaton/AnimadorGrabador.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class SecuenciaTrampilla : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        puerta = Bicho("PUERTA_SOTANO");
        ASSERT_TRUE(puerta && dynamic_cast<ComporPuerta*>(puerta->GetComportamiento()));
        gestor = std::make_unique<CGestorMovimiento>();
        ASSERT_EQ(0, gestor->Init(nullptr));
        ASSERT_EQ(0, gestor->SetBicho(soldado));
        gestor->SetEstadoPostura(&postura);
        const float* p = puerta->GetPosicion();
        const float aqui[3] = {p[0], p[1] - 15.0f, p[2]};
        soldado->SetPosicionYSector(puerta->GetEscenario(), aqui,
                                    GetServiciosMundo()->GetSectorBajo(puerta->GetEscenario(), aqui));
    }
    void TearDown() override {
        gestor.reset();
        EntornoJugador::TearDown();
    }
    void Trampilla(int32_t codigo) {
        const auto* c = dynamic_cast<ComporPuerta*>(puerta->GetComportamiento());
        const_cast<CDatosPuerta&>(c->GetDatos()).animAntes = codigo;
    }
    CBicho* puerta = nullptr;
    CEstadoAnimacionUnidad postura;
    std::unique_ptr<CGestorMovimiento> gestor;
};

} // namespace

TEST_F(SecuenciaTrampilla, OnlyATrapdoorAndAFigureWithTheJumpPlayItAndItsWaitIsBounded) {
    const int32_t salto = IndexOfAnimacion("SALTAR_POR_TRAMPILLA");
    ASSERT_GE(salto, 0);
    struct Caso {
        const char* nombre;
        int32_t codigo;
        bool figuraConSalto;
        bool juega;
    };
    const Caso casos[] = {
        {"a trapdoor and the jump", 0, true, true},
        {"a trapdoor, no jump", 0, false, false},
        {"a hatch", 1, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto* animador = new AnimadorGrabador;
        if (c.figuraConSalto) animador->Define("SALTAR_POR_TRAMPILLA", 30);
        soldado->SetAnimadorObjeto(animador);
        Trampilla(c.codigo);
        trazas.clear();
        gestor->RunAtravesarTr(puerta, 3.0f, 0, 0, 0, 6, 75);
        bool lanzada = false;
        int t = 0;
        for (; t < 600 && gestor->GetEstado() == GESTOR_EN_MARCHA; ++t) {
            Tick();
            gestor->Update();
            lanzada = lanzada || gestor->IsSecuenciaLanzada();
        }
        const auto& log = animador->Log();
        const bool pedida = std::any_of(log.begin(), log.end(),
                                        [&](const auto& p) { return p.op == "Play" && p.valor == salto; });
        EXPECT_EQ(c.juega, pedida) << Todo();
        EXPECT_EQ(c.juega, lanzada);
        if (c.juega) {
            // The recording figure never reaches a frame: the wait gives up after 30 frames and the margin.
            EXPECT_EQ(GESTOR_FALLADO, gestor->GetEstado()) << Todo();
            EXPECT_TRUE(TrazaContiene(("la secuencia " + std::to_string(salto) + " no llega a su ultimo cuadro").c_str()))
                << Todo();
            EXPECT_FALSE(gestor->IsSecuenciaLanzada());
            EXPECT_TRUE(gestor->GetColaTransiciones().empty());
        } else {
            EXPECT_FALSE(TrazaContiene(("secuencia " + std::to_string(salto)).c_str())) << Todo();
        }
    }
}
