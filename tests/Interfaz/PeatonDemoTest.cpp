// The demo soldier's moves on foot by clicks through the real interface: a run off the ledge jumps
// down and lands with its noise, and a click on the river's far shore swims him across.
#include "InterfazDemo.h"

#include "Juego/Geometria/CSector.h"

namespace prueba {
namespace {

class PeatonDemo : public InterfazDemo {
protected:
    // The soldier selected with the go tool in hand, put at a point of the outdoor scenario.
    CBicho* Prepara(float x, float y) {
        interfaz->SetDestinoOrdenes(nullptr);
        CBicho* soldado = Bicho("SOLDADO_1");
        SeleccionaConClic(soldado);
        interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
        CSector* s = escenario->GetSector(x, y);
        const float p[3] = {x, y, s ? s->GetAltura(x, y) : 0.0f};
        EXPECT_TRUE(soldado->Teletransporta(p, 0, 0, s, 0));
        return soldado;
    }
    // Ticks until the soldier's walk ends; false when it does not within the limit.
    bool HastaFin(int limite = 600) {
        for (int i = 0; i < limite; ++i) {
            if (TrazaContiene("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO")) return true;
            mision.Tick(true);
            int32_t p = Bicho("SOLDADO_1")->GetPostura();
            posturas |= 1u << (p & 31);
        }
        return false;
    }
    uint32_t posturas = 0;
};

TEST_F(PeatonDemo, UnaCarreraDesdeElRiscoSaltaAbajoYAterrizaConRuido) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Prepara(750.0f, 350.0f);
    ASSERT_FLOAT_EQ(60.0f, soldado->GetPosicion()[2]);
    const CSeleccionMundo abajo = PickMundo(640.0f, 350.0f);
    ASSERT_NE(abajo.sector, nullptr);
    // A walk does not jump; a run (double click) does.
    trazas.clear();
    Raton(EV_BOTON1_DOBLE, abajo);
    ASSERT_TRUE(TrazaContiene("ORDEN SOLDADO_1: toma V_VETE_A_PUNTO"));
    ASSERT_TRUE(HastaFin());
    EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"));
    EXPECT_TRUE(TrazaContiene("Seguidor: SOLDADO_1 salta un acantilado"));
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_1: aterriza con ruido tras caer"));
    EXPECT_TRUE(posturas & (1u << 8)) << "in the air";
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_NEAR(abajo.mundo[0], soldado->GetPosicion()[0], 2.0f);
    EXPECT_EQ(1, soldado->GetPostura());
}

TEST_F(PeatonDemo, UnClicEnLaOtraOrillaLoLlevaNadandoPorElRio) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Prepara(640.0f, 50.0f);
    const CSeleccionMundo orilla = PickMundo(640.0f, 250.0f);
    ASSERT_NE(orilla.sector, nullptr);
    ASSERT_EQ(MEDIO_ORILLA, orilla.sector->medio);
    trazas.clear();
    Raton(EV_BOTON1_ABAJO, orilla);
    ASSERT_TRUE(HastaFin());
    EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"));
    EXPECT_TRUE(posturas & (1u << 5)) << "swimming on the way";
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_EQ(orilla.sector, soldado->GetSector());
    EXPECT_NEAR(orilla.mundo[1], soldado->GetPosicion()[1], 2.0f);
}

} // namespace
} // namespace prueba
