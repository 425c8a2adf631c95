// On the demo's low window: the soldier walks to it, squeezes in and back out through its clone, and
// the walk there asks for its path a few times, not on every tick; a window that does not admit the
// unit ends the action at once.
#include "../Intendencia/EntornoGuion.h"

#include "Juego/AccionesUsuario/AUColarsePorTransfer.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <string>

namespace {

class ColarseVentanaAccion : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        ventana = Bicho("VENTANA_BAJA");
        ASSERT_TRUE(soldado && ventana);
        info = GetInfoVentana(ventana);
        auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(info && compor);
        accion = dynamic_cast<AUColarsePorTransfer*>(compor->FindAccionTipo(40));
        ASSERT_NE(accion, nullptr);
        Coloca("SOLDADO_1", 214.0f, 150.0f, 0.0f);
        Tick(2);
    }
    void Ordena(CBicho* v) {
        COrdenBicho o;
        o.Verbo = V_CUELATE_POR_TRANSFER;
        o.SetRef(0, v);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    }
    // Ticks until the action ends; the ticks taken.
    int HastaFin(int max) {
        Tick();
        int t = 1;
        for (; t < max && accion->IsActiva(); ++t)
            Tick();
        return t;
    }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }
    CBicho* soldado = nullptr;
    CBicho* ventana = nullptr;
    CInfoVentana* info = nullptr;
    AUColarsePorTransfer* accion = nullptr;
};

TEST_F(ColarseVentanaAccion, TheSoldierSqueezesInAndBackOutAndHisWalksDoNotReplanEveryTick) {
    struct Paso {
        const char* ventana;
        const char* lado;
        float y;
    } pasos[] = {{"VENTANA_BAJA", "PEATON SOLDADO_1: al otro lado de VENTANA_BAJA", 215.0f},
                 {"C_VENTANA_BAJA", "PEATON SOLDADO_1: al otro lado de C_VENTANA_BAJA", 195.0f}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.ventana);
        CBicho* v = Bicho(p.ventana);
        ASSERT_NE(v, nullptr);
        trazas.clear();
        Ordena(v);
        const int ticks = HastaFin(600);
        ASSERT_FALSE(accion->IsActiva()) << Todo();
        EXPECT_EQ(Cuenta(p.lado), 1) << Todo();
        EXPECT_NEAR(soldado->GetPosicion()[1], p.y, 0.5f);
        // The walk to the window asks its path when it sets out and once more on arrival; none when
        // the soldier already stands within reach of it (back out of the window he came in by).
        const int caminos = Cuenta("GMOV SOLDADO_1: camino al punto de manejo");
        EXPECT_LE(caminos, 4) << "of " << ticks << " ticks\n" << Todo();
        Tick(3);
    }
}

TEST_F(ColarseVentanaAccion, UnaVentanaQueNoAdmiteTerminaLaAccion) {
    info->colarse = 0;
    trazas.clear();
    Ordena(ventana);
    Tick(3);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(1, Cuenta("AUColarsePorTransfer: SOLDADO_1 no puede colarse por VENTANA_BAJA")) << Todo();
}

} // namespace
