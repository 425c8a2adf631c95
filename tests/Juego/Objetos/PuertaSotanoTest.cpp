// The soldier ordered into the cellar on his own engine: the house door opens for him with its leaf
// model turning, he passes into the cellar and the door closes behind him, each state in the trace.
#include "../Intendencia/EntornoGuion.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <string>

namespace {

class PuertaSotano : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        casa = Bicho("PUERTA_SOTANO");
        ASSERT_TRUE(soldado && casa);
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        puerta = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
        ASSERT_TRUE(compor && puerta);
    }
    CBicho* soldado = nullptr;
    CBicho* casa = nullptr;
    ComporUsuario* compor = nullptr;
    ComporPuerta* puerta = nullptr;
};

} // namespace

TEST_F(PuertaSotano, TheSoldierOrderedIntoTheCellarPassesTheDoorWhoseLeafTurnsOpenAndShut) {
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    const float p[3] = {250.0f, 150.0f, 0.0f};
    CSector* s = mundo->GetSectorBajo(interior, p);
    ASSERT_NE(s, nullptr);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    o.SetPunto(0, {p[0], p[1], mundo->GetAlturaPlano(s, p[0], p[1])});
    o.SetRef(3, s);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    const CModeloAnimado& hoja = puerta->GetHoja(0);
    ASSERT_TRUE(hoja.IsAbierto());
    const uint32_t cerrada = hoja.GetAngulo();
    bool abierta = false;
    int t = 0;
    while (t < 1500 && soldado->GetEscenario() != interior) {
        Tick();
        ++t;
        if (puerta->GetEstado() == PUERTA_ABIERTA && !abierta) {
            EXPECT_NEAR(int32_t(hoja.GetAngulo() - cerrada), 0x40000000, 16) << "open by a quarter turn";
            abierta = true;
        }
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    ASSERT_EQ(soldado->GetEscenario(), interior) << todo;
    EXPECT_TRUE(abierta);
    int u = 0;
    while (u < 200 && puerta->GetEstado() != PUERTA_CERRADA) {
        Tick();
        ++u;
    }
    EXPECT_EQ(puerta->GetEstado(), PUERTA_CERRADA);
    EXPECT_EQ(hoja.GetAngulo(), cerrada) << "shut again behind him";
    for (const char* linea : {"Puerta PUERTA_SOTANO: se abre", "Puerta PUERTA_SOTANO: abierta",
                              "Puerta PUERTA_SOTANO: se cierra", "Puerta PUERTA_SOTANO: cerrada"})
        EXPECT_EQ(Cuenta(linea), 1) << linea << "\n" << todo;
}
