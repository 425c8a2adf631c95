// The fuzz target's seeds are real saved forms: each loads through its reader in a small world that
// knows units "A" and "B" and sector 0 of scenario 0, and writes back to the same bytes.
#include "EntornoSentidos.h"
#include "../../fuzz/MundoSentidosFuzz.h"

#include "Juego/Mundo/CGestorRuidos.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

template <class T> std::vector<uint8_t> LeeYGraba(const std::vector<uint8_t>& bytes) {
    T objeto;
    CFlujoBytes f(bytes);
    EXPECT_EQ(objeto.Serialize(0, &f), 0);
    CFlujoMemoriaEscritura w(256, 256);
    EXPECT_EQ(objeto.Serialize(1, &w), 0);
    return {w.GetDatos(), w.GetDatos() + w.GetTamano()};
}

} // namespace

TEST(SemillasSentidos, EverySeedLoadsAndWritesBackItsOwnBytes) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    for (const char* nombre :
         {"ruidos.bin", "sentidos.bin", "soldado.bin", "soldado-muerto.bin", "vista.bin", "vacios.bin"}) {
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_sentidos/" + nombre,
                        std::ios::binary);
        const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), {});
        ASSERT_GT(semilla.size(), 1u) << nombre;
        const std::vector<uint8_t> cuerpo(semilla.begin() + 1, semilla.end());
        std::vector<uint8_t> vuelta;
        switch (semilla[0] % 4) {
        case 0:
            vuelta = LeeYGraba<CGestorRuidos>(cuerpo);
            break;
        case 1:
            vuelta = LeeYGraba<CSentidos>(cuerpo);
            break;
        case 2:
            vuelta = LeeYGraba<ComporAlemanScript>(cuerpo);
            break;
        default:
            vuelta = LeeYGraba<VistaTriangular>(cuerpo);
            break;
        }
        EXPECT_EQ(vuelta, cuerpo) << nombre;
    }
    SetServiciosMundo(nullptr);
}
