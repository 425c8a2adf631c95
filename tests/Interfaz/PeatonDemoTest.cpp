// The demo soldier's moves on foot by clicks and keys through the real interface: a run off the ledge
// jumps down and lands with its noise, a click on the river's far shore swims him across, and a click on
// the river swims him out, the dive key takes him down into the riverbed, the surface key brings him up
// and a click on the far shore brings him out of the water.
#include "InterfazDemo.h"

#include "Juego/Geometria/CSector.h"

#include <string>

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
    // Ticks until the soldier's walk ends, noting the postures he takes; false when it does not end
    // within the limit.
    bool HastaFin(const char* nombre = "SOLDADO_1", int limite = 600) {
        const std::string fin = std::string("ORDEN ") + nombre + ": fin V_VETE_A_PUNTO";
        for (int i = 0; i < limite; ++i) {
            if (TrazaContiene(fin.c_str())) return true;
            mision.Tick(true);
            posturas |= 1u << (Bicho(nombre)->GetPostura() & 31);
        }
        return false;
    }
    uint32_t posturas = 0;
};

// The second soldier, whose arrival does not end the mission, is clicked up the ledge and then
// run off it: he jumps down and lands with the landing's noise. A walk would not jump.
TEST_F(PeatonDemo, UnaCarreraDesdeElRiscoSaltaAbajoYAterrizaConRuido) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes(nullptr);
    CBicho* soldado = Bicho("SOLDADO_2");
    SeleccionaConClic(soldado);
    interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
    const struct {
        float x, y;
        int32_t codigo;
        float altura;
        const char* paso;
    } tramos[] = {{250.0f, 50.0f, EV_BOTON1_ABAJO, 30.0f, "se encarama"},
                  {750.0f, 350.0f, EV_BOTON1_ABAJO, 60.0f, "se encarama"},
                  {640.0f, 350.0f, EV_BOTON1_DOBLE, 0.0f, "salta un acantilado"}};
    for (const auto& t : tramos) {
        SCOPED_TRACE(t.paso);
        const CSeleccionMundo pick = PickMundo(t.x, t.y);
        ASSERT_NE(pick.sector, nullptr);
        trazas.clear();
        posturas = 0;
        Raton(t.codigo, pick);
        ASSERT_TRUE(HastaFin("SOLDADO_2"));
        EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_2: fin V_VETE_A_PUNTO terminada (2)"));
        EXPECT_TRUE(TrazaContiene((std::string("Seguidor: SOLDADO_2 ") + t.paso).c_str()));
        EXPECT_FLOAT_EQ(t.altura, soldado->GetPosicion()[2]);
        EXPECT_NEAR(pick.mundo[0], soldado->GetPosicion()[0], 2.0f);
    }
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_2: aterriza con ruido tras caer 60.0"));
    EXPECT_TRUE(posturas & (1u << 8)) << "in the air";
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_FALSE(TrazaContiene("Guion: fin de mision"));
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

TEST_F(PeatonDemo, NadaAlRioSeSumergeConLaTeclaEmergeYSaleALaOtraOrilla) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Prepara(640.0f, 50.0f);
    const int32_t exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    const CSeleccionMundo rio = PickMundo(600.0f, 150.0f);
    ASSERT_NE(rio.sector, nullptr);
    ASSERT_EQ(MEDIO_AGUA, rio.sector->medio);
    // The swim order comes once the swim action publishes that the unit can swim.
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    trazas.clear();
    Raton(EV_BOTON1_ABAJO, rio);
    for (int i = 0; i < 300 && !TrazaContiene("ORDEN SOLDADO_1: fin V_NADA_A_PUNTO"); ++i)
        mision.Tick(true);
    ASSERT_TRUE(TrazaContiene("ORDEN SOLDADO_1: toma V_NADA_A_PUNTO")) << "the click gives the swim order: " << (trazas.empty() ? "" : trazas.front());
    ASSERT_TRUE(TrazaContiene("Accion de SOLDADO_1: termina de nadar"));
    EXPECT_EQ(5, soldado->GetPostura()) << "swimming";
    ASSERT_TRUE(Accion(143)) << "the dive key";
    mision.Tick(true);
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_1: se sumerge en el escenario"));
    EXPECT_EQ(GetMundo()->GetNumEscenario("FONDORIO"), soldado->GetEscenario());
    EXPECT_EQ(6, soldado->GetPostura()) << "diving";
    mision.Tick(true);
    ASSERT_TRUE(Accion(142)) << "the surface key";
    for (int i = 0; i < 200 && !TrazaContiene("ha salido a la superficie"); ++i)
        mision.Tick(true);
    ASSERT_TRUE(TrazaContiene("Accion de SOLDADO_1: ha salido a la superficie"));
    EXPECT_EQ(exterior, soldado->GetEscenario());
    EXPECT_EQ(5, soldado->GetPostura());
    const CSeleccionMundo orilla = PickMundo(640.0f, 250.0f);
    ASSERT_NE(orilla.sector, nullptr);
    Raton(EV_BOTON1_ABAJO, orilla);
    for (int i = 0; i < 300 && soldado->GetPostura() != 1; ++i)
        mision.Tick(true);
    mision.Tick(true);
    EXPECT_EQ(1, soldado->GetPostura()) << "out of the water";
    EXPECT_EQ(orilla.sector, soldado->GetSector());
}

} // namespace
} // namespace prueba
