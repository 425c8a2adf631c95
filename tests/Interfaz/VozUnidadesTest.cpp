// The units' speech on the demo mission: a line a unit's action says reaches the command interface,
// which speaks it in the cautious mood with a living foe close by and in sight, and never for a wound.
#include "InterfazDemo.h"

#include "Interfaz/Mando/EnemigoCerca.h"
#include "Juego/Contratos/VozBicho.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Sonido/CVocesESA.h"

#include <string>
#include <vector>

namespace prueba {
namespace {

TEST_F(InterfazDemo, AUnitSpeaksCautiouslyOnlyWithALivingFoeCloseByAndNeverForAWound) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    // The guards stand within earshot of each other: they are knocked out all together.
    std::vector<CBicho*> guardias;
    std::vector<uint32_t> estado;
    const CLista<CBicho*>& lista = GetMundo()->GetBichos().GetElementos();
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* e = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!e || !IsBichoEnemigo(e, soldado)) continue;
        guardias.push_back(e);
        estado.push_back(e->GetFlags(lectura::PALABRA_CONDICION));
    }
    ASSERT_GE(guardias.size(), 3u);
    EXPECT_EQ(soldado->m_sonidosEsa, CVocesESA::GetHablante("ESA_RATERO"));
    const struct {
        const char* caso;
        float x, y;
        bool aturdidos; // the guards knocked out
        int32_t voz;
        bool cerca;
        const char* linea;
    } casos[] = {
        {"beside the sentry", 450, 110, false, CVocesESA::MOVIMIENTO, true,
         "Interfaz: voz 1 de SOLDADO_1 precavida"},
        {"beside him, a done order", 450, 110, false, CVocesESA::ORDEN_CUMPLIDA, true,
         "Interfaz: voz 4 de SOLDADO_1 precavida"},
        {"beside him, wounded", 450, 110, false, CVocesESA::HERIDO, true, "Interfaz: voz 5 de SOLDADO_1"},
        {"beside the guards knocked out", 450, 110, true, CVocesESA::MOVIMIENTO, false,
         "Interfaz: voz 1 de SOLDADO_1"},
        {"far from every guard", 10, 495, false, CVocesESA::MOVIMIENTO, false,
         "Interfaz: voz 1 de SOLDADO_1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const float p[3] = {c.x, c.y, 0.0f};
        soldado->SetPosicion(p, soldado->GetSector(), soldado->GetAngulo());
        for (size_t i = 0; i < guardias.size(); ++i)
            guardias[i]->Flags(lectura::PALABRA_CONDICION) =
                c.aturdidos ? estado[i] | EST_INACTIVO2 : estado[i];
        EXPECT_EQ(HayEnemigoCerca(soldado), c.cerca);
        trazas.clear();
        // Said by the unit's own action, heard through the interface that runs the mission.
        ::PlayVozBicho(soldado, c.voz);
        bool exacta = false;
        for (const std::string& t : trazas)
            exacta |= t == c.linea;
        EXPECT_TRUE(exacta) << c.linea;
    }
    for (size_t i = 0; i < guardias.size(); ++i)
        guardias[i]->Flags(lectura::PALABRA_CONDICION) = estado[i];
    EXPECT_FALSE(HayEnemigoCerca(nullptr));
}

} // namespace
} // namespace prueba
