// Every class the registry makes of the families fuzz_clases reads has two seeds there: its parameter
// block (for the families read from mission text) and the saved record of the object that block gives,
// which must read back into a fresh object of the class and write the same bytes.
// ZELMAR_ESCRIBE_SEMILLAS writes them anew.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/SemillaFuzz.h"
#include "tests/fuzz/ClasesFuzz.h"
#include "tests/utils/EntornoFicheros.h"

#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace clases_fuzz;

namespace {

class SemillasClases : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        InitTablasFactoria();
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        SetServiciosMundo(&mundo);
    }
    void TearDown() override {
        SetServiciosMundo(nullptr);
        g_pParametrosGlobales = nullptr;
        EntornoFicheros::TearDown();
    }
    CParametrosGlobales parametros;
    MundoClases mundo;
};

const char* const kFamilias[] = {"accion", "condicion", "operacion", "comportamiento", "modelo",
                                 "animador", "motor",     "volumen",   "forma",          "area",
                                 "ente"};

TEST_F(SemillasClases, EveryRegisteredClassRoundTripsItsRecordAndKeepsItsSeeds) {
    size_t clases = 0;
    std::vector<std::string> refusan;
    for (int f = 0; f < NUM_FAMILIAS; ++f) {
        const Familia familia = Familia(f);
        for (const std::string& nombre : Nombres(familia)) {
            SCOPED_TRACE(nombre);
            const std::string base = std::string(kFamilias[f]) + "_" + nombre;
            mundo.RenuevaEntidad();
            std::unique_ptr<Objeto> o = Crea(familia, nombre.c_str(), mundo);
            ASSERT_NE(o, nullptr);
            if (LeeTexto(familia)) {
                const std::string texto = TextoSemilla(familia, nombre);
                CompruebaSemillaFuzz("fuzz_clases", (base + "_texto").c_str(), {},
                                     Entrada(familia, true, nombre, std::vector<uint8_t>(texto.begin(), texto.end())));
                // A class that needs keys keeps the record of its unread object.
                CFicheroEtiquetas* doc = parser.ParseTexto(("[ " + texto + " ]").c_str(), nullptr);
                ASSERT_NE(doc, nullptr);
                if (o->Carga(doc->GetRaiz()) != 0) o = Crea(familia, nombre.c_str(), mundo);
                parser.Release(doc);
            }
            CFlujoPrueba escrito;
            ASSERT_EQ(o->Graba(1, &escrito), 0);
            o.reset();
            // A loaded object's record names what the tables the last mission left give (a suit's
            // aspect), so the stored seed is held to reading back, not to these bytes.
            const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_clases/" + base;
            const std::vector<uint8_t> entrada = Entrada(familia, false, nombre, escrito.Datos());
            if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
                std::ofstream(ruta, std::ios::binary)
                    .write(reinterpret_cast<const char*>(entrada.data()), std::streamsize(entrada.size()));
            std::ifstream f(ruta, std::ios::binary);
            const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const size_t cabecera = nombre.size() + 2;
            ASSERT_GT(semilla.size(), cabecera) << ruta;
            ASSERT_EQ(std::vector<uint8_t>(semilla.begin(), semilla.begin() + long(cabecera)),
                      std::vector<uint8_t>(entrada.begin(), entrada.begin() + long(cabecera)));
            // Some classes refuse the record of an object no mission gave them (a door with no leaves, a
            // lift with no stops): the seed still reaches the reader. What reads must come back byte for
            // byte.
            const std::vector<uint8_t> registro(semilla.begin() + long(cabecera), semilla.end());
            std::unique_ptr<Objeto> otro = Crea(familia, nombre.c_str(), mundo);
            CFlujoPrueba lectura(registro);
            if (otro->Graba(0, &lectura) == 0) {
                EXPECT_EQ(lectura.Quedan(), 0u);
                CFlujoPrueba reescrito;
                ASSERT_EQ(otro->Graba(1, &reescrito), 0);
                EXPECT_EQ(reescrito.Datos(), registro);
            } else {
                refusan.push_back(nombre);
            }
            ++clases;
        }
    }
    EXPECT_GT(clases, 150u);
    EXPECT_EQ(refusan, (std::vector<std::string>{"ComporPuerta", "ComporVallaElectrificable", "ComporPuertaSector",
                                                 "MotorPuntos"}));
}

// A condition's record holds its class's own part only when the condition is valid, and no class's empty
// parameter block makes one valid: each condition class has a seed of a valid condition's header too (a
// period of one, one answer needed), followed by zeros for the class's part to read as empty names and
// zero counts. Reading it enters the class's reader, whatever the class makes of the zeros.
TEST_F(SemillasClases, EveryConditionClassHasASeedOfAValidRecord) {
    // Valid (twice), until the first true, negated, holds, periodic, three of padding.
    std::vector<uint8_t> valida = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    // The period, its count, the answers needed and those so far; then the answer.
    for (uint32_t v : {1u, 0u, 1u, 0u})
        for (int k = 0; k < 4; ++k)
            valida.push_back(uint8_t(v >> (8 * k)));
    valida.push_back(0);
    valida.resize(valida.size() + 64, 0);
    size_t clases = 0;
    for (const std::string& nombre : Nombres(CONDICION)) {
        SCOPED_TRACE(nombre);
        mundo.RenuevaEntidad();
        std::unique_ptr<Objeto> o = Crea(CONDICION, nombre.c_str(), mundo);
        ASSERT_NE(o, nullptr);
        CFlujoPrueba lectura(valida);
        o->Graba(0, &lectura);
        CompruebaSemillaFuzz("fuzz_clases", ("condicion_" + nombre + "_valida").c_str(), {},
                             Entrada(CONDICION, false, nombre, valida));
        ++clases;
    }
    EXPECT_GT(clases, 20u);
}

} // namespace
