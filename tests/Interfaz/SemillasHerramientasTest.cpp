// Every registered interface tool's record is a seed of the interface fuzz target (selector 4, then its
// slot; 5 for the tools of a whole selection), and reads back into the tool to the same bytes.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/SemillaFuzz.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazMultiple.h"
#include "Interfaz/Mando/RegistroHerramientas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SemillasHerramientas, EveryToolsRecordRoundTripsAndKeepsItsSeed) {
    ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
    int32_t herramientas = 0;
    for (int32_t slot = 0; slot < NUM_HERRAMIENTAS_INTERFAZ; ++slot) {
        CAccionInterfaz* h = GetHerramientaInterfaz(slot);
        if (!h) continue;
        SCOPED_TRACE(slot);
        CFlujoPrueba escrito;
        ASSERT_EQ(h->Serialize(1, &escrito), 0);
        CFlujoPrueba lectura(escrito.Datos());
        ASSERT_EQ(h->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba reescrito;
        ASSERT_EQ(h->Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), escrito.Datos());
        CompruebaSemillaFuzz("fuzz_interfaz", ("herramienta_" + std::to_string(slot)).c_str(),
                             {4, uint8_t(slot)}, escrito.Datos());
        ++herramientas;
    }
    FreeHerramientasInterfaz();
    EXPECT_GT(herramientas, 60);
}

TEST(SemillasHerramientas, EverySelectionToolsRecordRoundTripsAndKeepsItsSeed) {
    ASSERT_EQ(RegisterHerramientasMultiples(), 0);
    int32_t herramientas = 0;
    for (int32_t slot = 0; slot < NUM_HERRAMIENTAS_MULTIPLES; ++slot) {
        CAccionInterfazMultiple* h = GetHerramientaMultiple(slot);
        if (!h) continue;
        SCOPED_TRACE(slot);
        CFlujoPrueba escrito;
        ASSERT_EQ(h->Serialize(1, &escrito), 0);
        CFlujoPrueba lectura(escrito.Datos());
        ASSERT_EQ(h->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CompruebaSemillaFuzz("fuzz_interfaz", ("grupo_" + std::to_string(slot)).c_str(), {5, uint8_t(slot)},
                             escrito.Datos());
        ++herramientas;
    }
    FreeHerramientasMultiples();
    EXPECT_EQ(herramientas, 6);
}

} // namespace
