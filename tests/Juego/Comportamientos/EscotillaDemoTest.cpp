// Leaving by a hatch on the demo field: the unit walks up and asks the hatch; a hatch that refuses ends
// the action at once, one that accepts holds it until it says it is done.
#include "EntornoEnemigo.h"

#include "Juego/AccionesUsuario/AUUsarEscotilla.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// A hatch that answers the unit's request with the reply it is given.
class EscotillaPrueba : public CBicho {
public:
    int32_t respuesta = 0, peticiones = 0;
    void RecibeMensaje(int32_t codigo, void* datos) override {
        if (codigo != AUUsarEscotilla::MSG_PIDE_SALIDA) return CBicho::RecibeMensaje(codigo, datos);
        ++peticiones;
        static_cast<AUUsarEscotilla::CPeticionSalida*>(datos)->respuesta = respuesta;
    }
};

class EscotillaDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        accion.Load(nullptr);
        accion.Attach(soldado, compor);
        escotilla.SetNombre("ESCOTILLA_PRUEBA");
        const float p[3] = {480.0f, 190.0f, 0.0f};
        escotilla.SetPosicionYSector(soldado->GetEscenario(), p, soldado->GetSector());
        trazas.clear();
    }
    void TearDown() override {
        accion.End(FIN_PROPIO);
        EntornoEnemigo::TearDown();
    }
    void Ordena() {
        COrdenBicho o;
        o.Verbo = V_SAL_POR_ESCOTILLA;
        o.SetRef(0, &escotilla);
        EXPECT_TRUE(accion.OnNuevaOrden(&o));
    }
    // The action is not among the unit's own: it is ticked here beside the world.
    void TickHastaPeticion(int limite) {
        for (int t = 0; t < limite && accion.GetFase() == AUUsarEscotilla::FASE_YENDO; ++t) {
            Tick();
            accion.Tick();
        }
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AUUsarEscotilla accion;
    EscotillaPrueba escotilla;
};

TEST_F(EscotillaDemo, AnAcceptingHatchHoldsTheUnitUntilItIsDone) {
    Ordena();
    ASSERT_EQ(accion.GetFase(), AUUsarEscotilla::FASE_YENDO) << Cuenta("no llega");
    TickHastaPeticion(300);
    EXPECT_EQ(escotilla.peticiones, 1);
    ASSERT_EQ(accion.GetFase(), AUUsarEscotilla::FASE_SALIENDO);
    EXPECT_FALSE(accion.IsInterrumpible()) << "going out is not cut by another order";
    accion.RecibeMensaje(AUUsarEscotilla::MSG_SALIDA_HECHA, nullptr);
    EXPECT_FALSE(accion.IsActiva());
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(EscotillaDemo, ARefusingHatchEndsTheActionAtOnce) {
    escotilla.respuesta = 1;
    Ordena();
    TickHastaPeticion(300);
    EXPECT_EQ(escotilla.peticiones, 1);
    EXPECT_FALSE(accion.IsActiva());
    EXPECT_EQ(Cuenta("la escotilla ESCOTILLA_PRUEBA no le deja salir"), 1);
}

} // namespace
