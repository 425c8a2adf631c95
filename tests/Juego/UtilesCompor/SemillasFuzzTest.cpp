// The fuzz target's seeds are valid saved records that round-trip.
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace prueba;

namespace {

// A missing file reads as no bytes, and a file holding the selector alone also comes back empty,
// so the caller's one emptiness check catches both.
std::vector<uint8_t> Semilla(const char* nombre) {
    std::ifstream f((std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_servicios_unidad/") + nombre,
                    std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The empty case is returned as it is, because begin() + 1 on an empty vector would step past
    // its end.
    return d.empty() ? d : std::vector<uint8_t>(d.begin() + 1, d.end()); // past the selector byte
}

// With ZELMAR_ESCRIBE_SEMILLAS set a seed is written afresh from a record the test builds.
template <class T> void EscribeSemilla(const char* nombre, uint8_t selector, T& registro) {
    if (!std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) return;
    CFlujoPrueba escrito;
    // Writing to memory first means that a record that fails to serialize leaves the seed on disk
    // untouched, since opening the ofstream truncates it.
    ASSERT_EQ(registro.Serialize(1, &escrito), 0);
    std::ofstream f((std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_servicios_unidad/") + nombre,
                    std::ios::binary);
    f.put(char(selector));
    f.write(reinterpret_cast<const char*>(escrito.Datos().data()), long(escrito.Datos().size()));
}

template <class T> void CompruebaSemilla(const char* nombre) {
    const std::vector<uint8_t> bytes = Semilla(nombre);
    ASSERT_FALSE(bytes.empty()) << nombre;
    CFlujoPrueba f(bytes);
    T a;
    ASSERT_EQ(a.Serialize(0, &f), 0) << nombre;
    // A record that loads but leaves bytes unread fails here.
    EXPECT_EQ(f.Quedan(), 0u);
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);
    EXPECT_EQ(escrito.Datos(), bytes) << nombre;
}

TEST(SemillasServiciosUnidad, SeedsAreValidRecords) {
    ServiciosPrueba servicios;
    std::vector<std::unique_ptr<CBicho>> bichos;
    for (const char* n : {"SOLDADO", "VENTANA_1", "TIRADOR", "U1", "U2", "TURVANO", "POSTE"}) {
        bichos.push_back(std::make_unique<CBicho>());
        bichos.back()->SetNombre(n);
        // The world holds plain pointers and bichos owns the units, whose addresses stay put when
        // that vector grows.
        servicios.bichos.push_back(bichos.back().get());
    }
    CompruebaSemilla<CEstadoAnimacionUnidad>("postura");
    CompruebaSemilla<CRafagaBarrido>("rafaga");
    // A scripted unit's runner, set up on its unit with no script running.
    CScriptManejable script;
    ASSERT_EQ(script.Init(), 0);
    // Index 5 counts from zero and picks TURVANO, so the order of the names above matters.
    ASSERT_EQ(script.SetBicho(bichos[5].get(), nullptr), 0);
    // Writing comes before checking, so a run that refreshes the seed also reads back the new
    // file.
    EscribeSemilla("script", 2, script);
    CompruebaSemilla<CScriptManejable>("script");
}

} // namespace
