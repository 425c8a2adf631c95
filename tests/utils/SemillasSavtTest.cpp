// The save container's fuzz seeds: containers holding the values in the order the target reads them
// (text, name, point list, fence name, optional record, word), whole, and one whose values stop early.
#include "FicheroMemoria.h"
#include "tests/SemillaFuzz.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Grabacion/Serializacion.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One turn of the target's cycle, with the optional record present or not.
void EscribeCiclo(CFlujoMemoriaEscritura& w, bool conRegistro) {
    char texto[16] = "ALDEA";
    char nombre[kTamNombre] = "SOLDADO_1";
    char valla[kTamNombre] = "VALLA_HUERTO";
    CPoligono2D p;
    ASSERT_EQ(p.Resize(3), 0);
    p[0] = {0.f, 0.f};
    p[1] = {120.5f, -8.f};
    p[2] = {64.f, 300.f};
    uint8_t presente = conRegistro ? 1 : 0, registro[108];
    std::memset(registro, 0x5A, sizeof registro);
    uint32_t palabra = 0x12345678u;
    ASSERT_EQ(SerializeCadena(1, texto, sizeof texto, &w), 0);
    ASSERT_EQ(SerializeNombre32(1, nombre, &w), 0);
    ASSERT_EQ(SerializeArrayPares(1, &p, &w), 0);
    ASSERT_EQ(SerializeNombreValla(1, valla, &w), 0);
    ASSERT_EQ(SerializeRegistroOpcional(1, &presente, registro, sizeof registro, &w), 0);
    ASSERT_EQ(SerializeDatos(&w, 1, &palabra, 4), 0);
}

std::vector<uint8_t> Contenedor(CFlujoMemoriaEscritura& w) {
    CFicheroMemoria f;
    EXPECT_EQ(w.SaveFichero(&f), 0);
    return f.m_datos;
}

} // namespace

TEST(SemillasSavt, EachSeedIsAContainerOfTheTargetsCycle) {
    CFlujoMemoriaEscritura dos(1024, 1024);
    EscribeCiclo(dos, true);
    EscribeCiclo(dos, false);
    CompruebaSemillaFuzz("fuzz_savt", "dos_ciclos", {}, Contenedor(dos));

    // Cut inside the point list: the reader stops there with a clean failure.
    CFlujoMemoriaEscritura corto(1024, 1024);
    char texto[16] = "X";
    char nombre[kTamNombre] = "Y";
    uint32_t cuenta = 1000;
    ASSERT_EQ(SerializeCadena(1, texto, sizeof texto, &corto), 0);
    ASSERT_EQ(SerializeNombre32(1, nombre, &corto), 0);
    ASSERT_EQ(SerializeDatos(&corto, 1, &cuenta, 4), 0);
    CompruebaSemillaFuzz("fuzz_savt", "lista_cortada", {}, Contenedor(corto));
}
