// The demo's doors lead somewhere the player can go on from: no door puts his soldier where every walk
// fails.
#include "EntornoManos.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class PuertasDemo : public EntornoManos {
protected:
    // Sends the soldier walking to a point of the outdoor scenario; true when he stands there within
    // the ticks given.
    bool AndaHasta(float x, float y, int ticks) {
        CMundo* mundo = GetMundo();
        const int32_t exterior = mundo->GetNumEscenario("EXTERIOR");
        const float p[3] = {x, y, 0.0f};
        CSector* s = mundo->GetSectorBajo(exterior, p);
        if (!s) return false;
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.SetPunto(0, {x, y, mundo->GetAlturaPlano(s, x, y)});
        o.SetRef(3, s);
        if (mision.AddOrden(soldado, o) != 0) return false;
        return TickHasta(
            [&] {
                const float* q = soldado->GetPosicion();
                return soldado->GetEscenario() == exterior && std::hypot(q[0] - x, q[1] - y) < 30.0f;
            },
            ticks);
    }
};

} // namespace

// With the wall blown (the breach open, the front room filled with rubble), the soldier put on the far
// side of each door he walks through walks back to the field where he starts. A door only swum or dived
// through leads on by the water's own ways, which no walk takes.
TEST_F(PuertasDemo, FromTheFarSideOfEveryDoorTheSoldierWalksBackToTheField) {
    ASSERT_TRUE(CargaVariante());
    CBicho* brecha = Bicho("BRECHA_MURO");
    ASSERT_NE(brecha, nullptr);
    const auto* puertaBrecha = dynamic_cast<const ComporPuerta*>(brecha->GetComportamiento());
    ASSERT_NE(puertaBrecha, nullptr);
    // The soldier waits in the back rooms, out of every guard's way, while the wall is blown.
    Coloca("SOLDADO_1", 150, 350, 0);
    ASSERT_TRUE(TickHasta([&] { return !puertaBrecha->GetDatos().bloqueada; }, 900)) << "the wall is blown";
    Tick(50);
    std::vector<std::string> probadas;
    const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
    std::vector<CBicho*> puertas;
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig)
        if (CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            b && dynamic_cast<const ComporPuerta*>(b->GetComportamiento()))
            puertas.push_back(b);
    for (CBicho* b : puertas) {
        const CDatosPuerta& d = static_cast<const ComporPuerta*>(b->GetComportamiento())->GetDatos();
        // 2 and 4: the door is entered diving or swimming.
        if (d.modoEntrada == 2 || d.modoEntrada == 4 || !d.sectorSalida) continue;
        SCOPED_TRACE(b->GetNombre());
        soldado->SetPosicionYSector(d.escenarioSalida, d.puntoSalida, d.sectorSalida);
        Tick(2);
        trazas.clear();
        EXPECT_TRUE(AndaHasta(60, 60, 1500)) << Trazas();
        probadas.push_back(b->GetNombre());
    }
    EXPECT_GE(probadas.size(), 4u) << "the house's door pair and the breach both ways";
}
