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

// The tools of every slot the registry fills, each round-tripped and kept as the seed prefijo_<slot>;
// how many there were.
template <class Herramienta>
int32_t CompruebaHerramientas(Herramienta* (*get)(int32_t), int32_t slots, uint8_t selector, const char* prefijo) {
    int32_t herramientas = 0;
    for (int32_t slot = 0; slot < slots; ++slot) {
        Herramienta* h = get(slot);
        if (!h) continue;
        SCOPED_TRACE(slot);
        CFlujoPrueba escrito;
        EXPECT_EQ(h->Serialize(1, &escrito), 0);
        CFlujoPrueba lectura(escrito.Datos());
        EXPECT_EQ(h->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba reescrito;
        EXPECT_EQ(h->Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), escrito.Datos());
        CompruebaSemillaFuzz("fuzz_interfaz", (std::string(prefijo) + std::to_string(slot)).c_str(),
                             {selector, uint8_t(slot)}, escrito.Datos());
        ++herramientas;
    }
    return herramientas;
}

TEST(SemillasHerramientas, EveryToolsRecordRoundTripsAndKeepsItsSeed) {
    ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
    EXPECT_GT(CompruebaHerramientas(GetHerramientaInterfaz, NUM_HERRAMIENTAS_INTERFAZ, 4, "herramienta_"), 60);
    FreeHerramientasInterfaz();
}

TEST(SemillasHerramientas, EverySelectionToolsRecordRoundTripsAndKeepsItsSeed) {
    ASSERT_EQ(RegisterHerramientasMultiples(), 0);
    EXPECT_EQ(CompruebaHerramientas(GetHerramientaMultiple, NUM_HERRAMIENTAS_MULTIPLES, 5, "grupo_"), 6);
    FreeHerramientasMultiples();
}

} // namespace
