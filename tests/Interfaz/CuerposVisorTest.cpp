// A dead guard lying in the demo's field is picked where his body is drawn: the world view's pick at the
// middle of the pixels his figure covers names him, and so do most of those pixels (a zone as small as
// a standing man's leaves his head and feet unpickable: about half of the pixels).
#include "MisionVisor.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <algorithm>

namespace {

class CuerposVisor : public MisionVisor {
protected:
    CBicho* Bicho(const char* nombre) const { return GetMundo()->FindBicho(nombre); }
    // The screen pixels near the unit that change when his figure is hidden (the water and the weather
    // change from frame to frame elsewhere).
    std::vector<std::pair<int32_t, int32_t>> Figura(CBicho* b) {
        int32_t p[2];
        if (!Pantalla(b->GetPosicion(), p)) return {};
        const std::vector<uint16_t> con = Fotograma();
        b->GetAnimador()->SetVisible(false);
        const std::vector<uint16_t> sin = Fotograma();
        b->GetAnimador()->SetVisible(true);
        std::vector<std::pair<int32_t, int32_t>> px;
        for (int32_t y = std::max(p[1] - 60, 0); y < std::min(p[1] + 60, kAlto); ++y)
            for (int32_t x = std::max(p[0] - 60, 0); x < std::min(p[0] + 60, kAncho); ++x)
                if (con[size_t(y) * kAncho + x] != sin[size_t(y) * kAncho + x]) px.emplace_back(x, y);
        return px;
    }
    CBicho* PickEn(int32_t x, int32_t y) {
        CSeleccionMundo s;
        return Vista() && Vista()->PickPantalla(&s, x, y) ? s.bicho : nullptr;
    }
};

} // namespace

TEST_F(CuerposVisor, ADeadGuardIsPickedWhereHisBodyIsDrawn) {
    ASSERT_TRUE(Carga());
    for (int i = 0; i < 4; ++i)
        mision.Tick(true);
    ASSERT_NE(Vista(), nullptr);
    Vista()->GetCamara().SetPosicion(0, 0, 1.0f);
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_NE(guardia, nullptr);
    // Shot where he stands until he falls; then his figure settles lying on the ground.
    for (int i = 0; i < 6 && guardia->GetVida() > 0; ++i) {
        CDatosImpacto d;
        d.causa.Set(1, -1, nullptr);
        std::copy(guardia->GetPosicion(), guardia->GetPosicion() + 3, d.pos);
        d.sector = guardia->GetSector();
        guardia->RecibeMensaje(MSG_IMPACTO, &d);
        mision.Tick(true);
    }
    for (int i = 0; i < 300 && !(guardia->GetFlags(11) & EST_MUERTO); ++i)
        mision.Tick(true);
    ASSERT_TRUE(guardia->GetFlags(11) & EST_MUERTO) << guardia->GetVida();
    for (int i = 0; i < 50; ++i)
        mision.Tick(true);
    const auto px = Figura(guardia);
    ASSERT_GT(px.size(), 50u) << "the body is drawn";
    int64_t sx = 0, sy = 0;
    for (const auto& [x, y] : px)
        sx += x, sy += y;
    const int32_t cx = int32_t(sx / int64_t(px.size())), cy = int32_t(sy / int64_t(px.size()));
    int32_t pies[2] = {};
    Pantalla(guardia->GetPosicion(), pies);
    EXPECT_EQ(PickEn(cx, cy), guardia) << "the middle of the body at " << cx << "," << cy << ", his feet at "
                                       << pies[0] << "," << pies[1] << ", " << px.size() << " pixels";
    // Most of the body's pixels name him.
    size_t aciertos = 0;
    for (const auto& [x, y] : px)
        aciertos += PickEn(x, y) == guardia;
    EXPECT_GT(aciertos * 4, px.size() * 3) << aciertos << " of " << px.size();
}
