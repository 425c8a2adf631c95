// On the demo with its house window made a ground window units may squeeze through: a window that does
// not admit the unit ends the action at once.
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
        std::string t = Demo();
        Cambia(t, "( AUUsarTransfer [ ] ) ( AUUsarVehiculo [ ] ) )",
               "( AUUsarTransfer [ ] ) ( AUUsarVehiculo [ ] ) ( AUColarsePorTransfer [ ] ) )");
        Cambia(t, ".MIRA 1 .PASA 1 .SALTA 1", ".MIRA 1 .PASA 1 .SALTA 1 .COLARSE 1");
        Cambia(t, ".BICHOS_ASOCIADOS ( VENTANA_CASA )", "");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        ASSERT_FALSE(mision.LoadMIS(7, true));
        soldado = Bicho("SOLDADO_1");
        ventana = Bicho("VENTANA_CASA");
        ASSERT_TRUE(soldado && ventana);
        info = GetInfoVentana(ventana);
        auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(info && compor);
        accion = dynamic_cast<AUColarsePorTransfer*>(compor->FindAccionTipo(40));
        ASSERT_NE(accion, nullptr);
        Coloca("SOLDADO_1", 274.0f, 186.0f, 0.0f);
        Tick(2);
    }
    static void Cambia(std::string& t, const std::string& de, const std::string& a) {
        const size_t i = t.find(de);
        ASSERT_NE(i, std::string::npos) << de;
        t.replace(i, de.size(), a);
    }
    void Ordena() {
        COrdenBicho o;
        o.Verbo = V_CUELATE_POR_TRANSFER;
        o.SetRef(0, ventana);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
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

TEST_F(ColarseVentanaAccion, UnaVentanaQueNoAdmiteTerminaLaAccion) {
    info->colarse = 0;
    trazas.clear();
    Ordena();
    Tick(3);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(1, Cuenta("AUColarsePorTransfer: SOLDADO_1 no puede colarse por VENTANA_CASA")) << Todo();
}

} // namespace
