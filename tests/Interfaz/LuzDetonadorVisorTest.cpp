// The demo detonator's blinking light in the world viewer's frame: lit, its red shows over the
// detonator's own model where the view projects the light; dark, nothing of it is left there.
#include "MisionVisor.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"

namespace {

// Pixels of the frames that differ within `radio` of a screen point.
size_t Cambiados(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int32_t ancho, const int32_t* p,
                 int32_t radio) {
    size_t n = 0;
    const int32_t alto = int32_t(a.size()) / ancho;
    for (int32_t y = std::max(p[1] - radio, 0); y < std::min(p[1] + radio, alto); ++y)
        for (int32_t x = std::max(p[0] - radio, 0); x < std::min(p[0] + radio, ancho); ++x)
            n += a[size_t(y) * size_t(ancho) + size_t(x)] != b[size_t(y) * size_t(ancho) + size_t(x)];
    return n;
}

} // namespace

TEST_F(MisionVisor, TheDetonatorsLightBlinksOverItsOwnModel) {
    // The effects' library, which the game loads at start-up, holds the light's picture.
    ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    struct Libera {
        ~Libera() { g_PaletasFX.Free(); }
    } libera;
    ASSERT_TRUE(Carga());
    ASSERT_NE(Vista(), nullptr);
    CBicho* detonador = GetMundo()->FindBicho("DETONADOR_1");
    ASSERT_NE(detonador, nullptr);
    auto* compor = dynamic_cast<ComporDetonadorAlicates*>(detonador->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    // Ticks until the light is in the state asked for; the frame then drawn.
    auto Hasta = [&](bool encendida) {
        for (int i = 0; i < 2 * CLuzDetonador::PERIODO && compor->m_luzVisible.IsEncendida() != encendida; ++i)
            mision.Tick(true);
        return Fotograma();
    };
    mision.Tick(true);
    ASSERT_TRUE(compor->m_luzVisible.IsCreada()) << "the detonator's light was not made";
    CDibujable* luz = compor->m_luzVisible.GetDibujable();
    auto* sprite = static_cast<CSpriteEfecto*>(luz->GetElemento(0));
    // Ordered with the models it stands among, not drawn under them all: the light sits on top of
    // the detonator's model, which a list drawn before the models' own would paint over.
    ASSERT_NE(detonador->GetAnimador(), nullptr);
    ASSERT_NE(detonador->GetAnimador()->GetDibujable(), nullptr);
    EXPECT_EQ(luz->m_capa, detonador->GetAnimador()->GetDibujable()->m_capa);

    const std::vector<uint16_t> oscura = Hasta(false);
    EXPECT_EQ(sprite->GetImagen(), nullptr) << "dark";
    const std::vector<uint16_t> encendida = Hasta(true);
    ASSERT_TRUE(compor->m_luzVisible.IsEncendida());
    ASSERT_NE(sprite->GetImagen(), nullptr);
    EXPECT_EQ(sprite->GetImagen()->m_ancho, 7u);
    const std::vector<uint16_t> otraOscura = Hasta(false);
    int32_t p[2];
    ASSERT_TRUE(Pantalla(compor->m_luz.pos, p));
    EXPECT_GE(Cambiados(oscura, encendida, kAncho, p, 6), 20u) << "no light at " << p[0] << "," << p[1];
    EXPECT_EQ(Cambiados(oscura, otraOscura, kAncho, p, 6), 0u) << "the dark light left something behind";
}
