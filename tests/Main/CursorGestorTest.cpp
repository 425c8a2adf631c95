// The cursor table bound to a picture library: pictures by id, outline cursors, fallbacks to the arrow,
// the substitution of the replaceable cursors and the frame step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Main/Cursores/CGestorCursores.h"
#include "tests/Main/LibreriaCursoresPrueba.h"

namespace {

// Writes a small picture library in memory from a list of names, binds the cursor table to it and
// checks what each cursor id gives back. Expected pictures are looked up by name in the same
// library and compared as pointers, so a match means that the table hands out the library's own
// object. The switch for the replaceable cursors is static and outlives a test, which is why
// TearDown turns it off again.
class CursorGestor : public ::testing::Test {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, which would go on with
    // an unbound table.
    void Carga(const std::vector<std::string>& nombres) {
        std::vector<uint8_t> datos = LibreriaNombres(nombres);
        ASSERT_EQ(0, m_lib.LoadMemoria(datos.data(), datos.size()));
        ASSERT_EQ(0, m_gestor.Load(&m_lib));
    }
    void TearDown() override { CGestorCursores::SetNoVioletas(false); }

    // Declared before the table, and so destroyed after it, because the table is bound to it by
    // pointer.
    CLibreriaGrafica m_lib;
    CGestorCursores m_gestor;
};

// "Pistola" is left out so that id 3 has to fall back. The escape \xF1 is one byte and ends at the
// u, which is no hex digit.
const std::vector<std::string> kNombres = {
    "Flecha",  "enganche",     "Sensi1",        "RomperCuello",        "Se\xF1uelo",           "NBombaLapa",
    "Bandeja", "CONTORNOLUPA", "NCONTORNOLUPA", "CONTORNOLUPA_ALEMAN", "NCONTORNOLUPA_ALEMAN", "Vista0"};

TEST_F(CursorGestor, ImagenesPorId) {
    EXPECT_FALSE(m_gestor.IsCargado());
    Carga(kNombres);
    EXPECT_TRUE(m_gestor.IsCargado());
    struct {
        int32_t id;
        const char* nombre;
    } casos[] = {{0, "Flecha"},
                 {1, "Flecha"},
                 {2, "enganche"},
                 {21, "Vista0"},
                 {22, "Vista0"},
                 {101, "RomperCuello"},
                 {155, "Se\xF1uelo"},
                 {178, "Bandeja"},
                 {182, "NBombaLapa"},
                 // Out of range, or a picture the library lacks ("Pistola"): the arrow.
                 {-1, "Flecha"},
                 {183, "Flecha"},
                 {3, "Flecha"}};
    // Two null pointers would also compare equal, so the names expected here have to be in
    // kNombres.
    for (auto& c : casos)
        EXPECT_EQ(m_lib.GetImagen(c.nombre), m_gestor.GetImagen(c.id)) << c.id;
}

TEST_F(CursorGestor, CursoresDeContorno) {
    Carga(kNombres);
    const char* contornos[4] = {"CONTORNOLUPA", "NCONTORNOLUPA", "CONTORNOLUPA_ALEMAN",
                                "NCONTORNOLUPA_ALEMAN"};
    // The ids map to names by id - 28: 30 gives contornos[2], "CONTORNOLUPA_ALEMAN", and being
    // even it has mode 1; 29 gives "NCONTORNOLUPA" with mode 2.
    for (int32_t id = 28; id <= 31; id++) {
        // An outline cursor gives null here and not the arrow, although the arrow is loaded.
        EXPECT_EQ(nullptr, m_gestor.GetImagen(id));
        EXPECT_EQ(m_lib.GetImagen(contornos[id - 28]), m_gestor.GetImagenContorno(id));
        EXPECT_NE(nullptr, m_gestor.GetImagenContorno(id));
        EXPECT_EQ(id % 2 ? 2 : 1, m_gestor.GetModoContorno(id));
        EXPECT_FALSE(m_gestor.Step(id));
    }
    EXPECT_EQ(nullptr, m_gestor.GetImagenContorno(0));
    EXPECT_EQ(0, m_gestor.GetModoContorno(0));
    EXPECT_EQ(nullptr, m_gestor.GetImagenContorno(183));
}

TEST_F(CursorGestor, SustitucionDeReemplazables) {
    Carga(kNombres);
    // Set after Load: the substitution takes effect at the lookup, with no reload, and leaves the
    // cursor's own picture in place for when it is turned off.
    CGestorCursores::SetNoVioletas(true);
    EXPECT_EQ(m_lib.GetImagen("Sensi1"), m_gestor.GetImagen(101));
    EXPECT_EQ(m_lib.GetImagen("enganche"), m_gestor.GetImagen(2)); // not replaceable
    CGestorCursores::SetNoVioletas(false);
    EXPECT_EQ(m_lib.GetImagen("RomperCuello"), m_gestor.GetImagen(101));
}

TEST_F(CursorGestor, PasoDeFramesYReset) {
    Carga(kNombres);
    // One frame a list: the current frame never changes, whatever its duration.
    for (int i = 0; i < 7; i++) {
        EXPECT_FALSE(m_gestor.Step(22));
        EXPECT_FALSE(m_gestor.Step(3)); // its picture is missing
    }
    EXPECT_EQ(m_lib.GetImagen("Vista0"), m_gestor.GetImagen(22));
    EXPECT_FALSE(m_gestor.Step(183));
    EXPECT_FALSE(m_gestor.Step(-1));
    // Ids outside the table must be ignored, leaving the state of the valid ones as it was.
    m_gestor.Reset(183);
    m_gestor.Reset(-7);
    m_gestor.Reset(22);
    EXPECT_EQ(m_lib.GetImagen("Vista0"), m_gestor.GetImagen(22));
}

TEST_F(CursorGestor, SinLibreriaNoHayImagenes) {
    CGestorCursores gestor;
    CLibreriaGrafica vacia;
    EXPECT_EQ(0, gestor.Load(&vacia));
    // The fallback has nothing to give when the arrow itself is missing, so callers must expect
    // null even for id 0.
    EXPECT_EQ(nullptr, gestor.GetImagen(0));
    EXPECT_EQ(nullptr, gestor.GetImagen(500));
    EXPECT_EQ(nullptr, gestor.GetImagenContorno(28));
}

} // namespace
