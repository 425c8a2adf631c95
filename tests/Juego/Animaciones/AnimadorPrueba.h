// An install folder with the demo soldier's model and a figure over it, the model side installed behind
// the figures' seam and one animator of the class under test, stepped by hand.
#pragma once

#include <memory>
#include <string>

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "tests/Juego/Animaciones/FiguraPrueba.h"
#include "tests/Juego/Modelos/ModelosPrueba.h"

// The demo figure: the file's own animations plus catalogue animations that borrow them.
constexpr const char* FIGURA_PRUEBA = R"([ .FIGRAF SOLDADO.ABI .FILTRO NINGUNO
  .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS (
    [ .SEC QUIETO_DE_PIE .CICLICA 1 ]
    [ .SEC ANDAR .CICLICA 1 .PASOAVANCEPORVALOR 52
      .MARCAS_TIEMPO ( [ .NOMBRE APOYO .POS 10 ] )
      .SONIDOS ( [ .FLI PAS1 .MARCA APOYO .LOGICO 0 ] [ .FLI NADA .MARCA NINGUNA .LOGICO 0 ] )
      .MARCAS_TIEMPO_PASOS ( [ .POS 5 .PIE DERECHO ] [ .POS 15 .PIE IZQUIERDO ] ) ]
    [ .SEC ABRIR_PUERTA .USAR ANDAR .AVANCE_MANUAL 1 ]
    [ .SEC CORRER .CICLICA 1 ]
    [ .SEC ANDAR_SIGILO .USAR ANDAR .CICLICA 1 ]
    [ .SEC ANDAR_HERIDO .USAR ANDAR .CICLICA 1 ]
    [ .SEC CORRER_FRENADA .USAR CORRER ]
    [ .SEC SALTITO .USAR QUIETO_GIRO_90_DRH .PONERYOLVIDAR 1 ]
    [ .SEC HERIDO .USAR QUIETO_GIRO_90_IZQ ]
    [ .SEC QUIETO_GIRO_90_DRH ] [ .SEC QUIETO_GIRO_90_IZQ ]
    [ .SEC COMIENZA_ANDAR_GIRO_90_DRH .USAR QUIETO_GIRO_90_DRH ]
    [ .SEC COMIENZA_ANDAR_GIRO_90_IZQ .USAR QUIETO_GIRO_90_IZQ ]
    [ .SEC CORRER_GIRO_IZQ .USAR QUIETO_GIRO_90_IZQ ]
    [ .SEC QUIETO .USAR QUIETO_DE_PIE .CICLICA 1 ] [ .SEC PARADO .USAR QUIETO_DE_PIE ]
    [ .SEC MOVIENDOSE .USAR ANDAR .CICLICA 1 ] [ .SEC NADAR .USAR CORRER .CICLICA 1 ]
  ) ] ) ])";

// Fixture for tests of one animator class T, which needs a default constructor and the Init,
// UpdatePose and GetInstancia calls used below. SetUp installs the model source and builds the
// animator, Tick moves the unit and passes the new pose on, and Instancia exposes the model's
// channels so that a test can check exact frames.
template <class T> class AnimadorPrueba : public CarpetaModelos {
protected:
    // Order matters: the source and the animation system come first, and SOLDADO.ANI must be on
    // disk before Nuevo names it. A fatal failure here, also one inside Nuevo, makes GoogleTest
    // skip the test body.
    void SetUp() override {
        CarpetaModelos::SetUp();
        SetFuenteModelos(&fuente);
        ASSERT_EQ(InitSistemaAnimacion(), 0);
        Escribe("DATA/ANIMS/SOLDADO.ANI", FIGURA_PRUEBA);
        Nuevo();
    }
    // Undoes SetUp backwards: the animator goes while the animation system and the model source
    // still exist, and the source is uninstalled before the base fixture is torn down.
    void TearDown() override {
        animador.reset();
        FreeSistemaAnimacion();
        fuente.ClearDefiniciones();
        SetFuenteModelos(nullptr);
        CarpetaModelos::TearDown();
    }
    void Nuevo() {
        animador = std::make_unique<T>();
        // Init takes a mutable node while docs hands out const ones, hence the cast. The node
        // stays valid for the whole test because docs keeps its document.
        ASSERT_EQ(
            animador->Init("SOLDADO_1", const_cast<CNodoEtiqueta*>(docs.Nodo(".ANIM SOLDADO.ANI")), -1, 0),
            0);
        ASSERT_NE(animador->GetFigura(), nullptr);
        animador->SetVisible(true);
    }
    // One tick: the unit moved by (dx, dy) and turned by giro.
    void Tick(float dx = 0, float dy = 0, uint32_t giro = 0) {
        // Position and angle accumulate, so Tick(5) twice ends at x = 10 and a bare Tick() is a
        // step without movement. The unsigned angle wraps at a full turn.
        pos[0] += dx;
        pos[1] += dy;
        angulo += giro;
        animador->UpdatePose(&sector, angulo, pos, 0);
    }
    CInstanciaABI& Instancia() {
        return dynamic_cast<CInstanciaModeloABI*>(animador->GetInstancia()->GetInstanciaModelo())
            ->GetInstanciaABI();
    }
    const char* Actual() { return GetNombreAnimacion(animador->GetAnimacionActual()); }

    CFuenteModelosABI fuente{&cache};
    Documentos docs;
    std::unique_ptr<T> animador;
    CSector sector;
    float pos[3] = {0, 0, 0};
    uint32_t angulo = 0;
};
