// The walking engine's fuzz world with its two facades: every facade seed of the fuzz target loads there,
// names its facade and steps on without a fault.
#include "MundoPeaton.h"

#include "../../FlujoPrueba.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "tests/fuzz/FachadasFuzz.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Loads the facade table inside the test body, so a load that fails stops the test there. gtest
// still runs TearDown after a fatal assertion, which frees the facades before the base fixture
// goes.
class SemillasFachada : public PruebaPeaton {
protected:
    void TearDown() override {
        FreeFachadasMundo();
        PruebaPeaton::TearDown();
    }
};

TEST_F(SemillasFachada, LasSemillasDeFachadaLleganASusFachadas) {
    ASSERT_EQ(LoadFachadasMundo(Nodo(kFachadasFuzzPeaton)), 0);
    ASSERT_EQ(GetNumFachadasMundo(), 2);
    CBicho* unidad = Crea("SOLDADO_1", 3, 4);
    ASSERT_NE(unidad, nullptr);
    const std::string carpeta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton";
    int fachadas = 0;
    for (const char* nombre : {"FACHADA_COLGADO", "FACHADA_SUBIENDO", "FACHADA_ESQUINA"}) {
        SCOPED_TRACE(nombre);
        std::ifstream f(carpeta + "/" + nombre + ".bin", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
        // A seed file that cannot be opened reads as an empty vector, so it is caught here and not
        // as a load error.
        ASSERT_FALSE(bytes.empty());
        MotorPeaton motor;
        CFlujoPrueba entrada(bytes);
        ASSERT_EQ(0, motor.Serialize(0, &entrada));
        // The bool adds 0 or 1 and is read before ResolveReferencias: the facade must come from
        // the load alone.
        fachadas += motor.GetFachada() != nullptr;
        motor.ResolveReferencias();
        for (int i = 0; i < 6; i++)
            motor.Update();
        motor.Stop();
        motor.Update();
        motor.Reset();
    }
    EXPECT_EQ(3, fachadas);
}

} // namespace
