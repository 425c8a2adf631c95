// The demo's key catalogue against the game's commands: every listed button's action is one the input
// mapper knows and the game answers, its letter is the shipped key, and the mapping written back from an
// unchanged catalogue binds every action as the shipped one does.
#include "EntornoAplicacion.h"

#include <filesystem>
#include <set>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Menus/Teclas/CCatalogoTeclas.h"

namespace {

namespace fs = std::filesystem;

class TeclasDemo : public EntornoFicherosMain {
protected:
    void SetUp() override {
        EntornoFicherosMain::SetUp();
        for (const char* f : {"INTERFAZ.MSB", "MAPEADOINPUT.MSB", "GRUPOSACCIONES.MSB", "TERMINALDEMO.GRL"}) {
            fs::create_directories(fs::path(carpeta) / "DATA/INTERFAZ");
            fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / "DATA/INTERFAZ" / f, fs::path(carpeta) / "DATA/INTERFAZ" / f);
        }
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    void TearDown() override {
        catalogo.Free();
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        EntornoFicherosMain::TearDown();
    }
    CFactoriaGRL factoria;
    CCatalogoTeclas catalogo;
};

} // namespace

TEST_F(TeclasDemo, EveryListedActionIsAGameCommandWithItsShippedKey) {
    ASSERT_TRUE(catalogo.Load(true));
    CMapeadorInput mapeador;
    ASSERT_EQ(mapeador.Load(), 0);
    const std::set<std::pair<std::string, char>> esperadas = {
        {"BOTON_PISTOLA", 'P'},   {"BOTON_CUCHILLO", 'K'},          {"BOTON_GRANADA", 'B'},
        {"BOTON_AGACHARSE", 'C'}, {"BOTON_LEVANTARSE_NORMAL", 'X'},
    };
    std::set<std::pair<std::string, char>> listadas;
    for (int32_t i = 0; i < catalogo.GetNumEntradas(); ++i) {
        if (!catalogo.IsVisible(i)) continue;
        const EntradaTecla& e = catalogo.GetEntradas()[size_t(i)];
        SCOPED_TRACE(e.accion);
        listadas.insert({e.accion, e.letra});
        const int accion = FindAccion(e.accion.c_str());
        ASSERT_NE(accion, ACCION_NINGUNA) << "the mapper knows the action";
        EXPECT_TRUE(CSupraInterfaz::IsAccionPropia(accion)) << "the game answers it";
        ASSERT_EQ(mapeador.GetNumAlternativas(accion), 1);
        char texto[64];
        mapeador.GetTextoAccion(accion, texto, sizeof(texto), false);
        EXPECT_EQ(std::string(texto), std::string(1, e.letra));
    }
    EXPECT_EQ(listadas, esperadas);

    // Written back unchanged, the mapping binds every action as the shipped one.
    ASSERT_EQ(catalogo.SaveMapeado(), 0);
    ASSERT_TRUE(CMapeadorInput::IsMapeadoSano(CMapeadorInput::kFicheroUsuario));
    CMapeadorInput escrito;
    ASSERT_EQ(escrito.Load(), 0);
    for (int a = 0; a < NUM_ACCIONES; ++a) {
        char uno[96], otro[96];
        mapeador.GetTextoAccion(a, uno, sizeof(uno), false);
        escrito.GetTextoAccion(a, otro, sizeof(otro), false);
        EXPECT_EQ(escrito.GetNumAlternativas(a), mapeador.GetNumAlternativas(a)) << GetNombreAccion(a);
        EXPECT_STREQ(otro, uno) << GetNombreAccion(a);
    }
}
