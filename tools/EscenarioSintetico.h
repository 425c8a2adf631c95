// A small picture scenario built in memory for the frame tool, the tests and the benchmark: one camera at
// 40 degrees, a wall element with its mask, and cylinder drawables behind, in front of and beside it.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "tools/EscritorEscenario.h"
#include "tools/ObjetoImagenEscenario.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

constexpr int32_t kAnchoEscena = 320, kAltoEscena = 240;
constexpr uint16_t kColorFondoEscena = 0x3186;
constexpr uint16_t kColorDetras = 0x07E0, kColorDelante = 0xFFE0, kColorLejos = 0xF800, kColorCerca = 0x001F;
// A pixel where the near and far drawables overlap.
constexpr int32_t kSolapeX = 225, kSolapeY = 175;

struct CEscenaSintetica {
    CEscenarioGrafico escenario;
    CElementoGrafico* renderer = nullptr;
    std::vector<CDibujable*> dibujables;

    CEscenaSintetica() = default;
    CEscenaSintetica(const CEscenaSintetica&) = delete;
    CEscenaSintetica& operator=(const CEscenaSintetica&) = delete;
    // A scenario built in memory is never loaded, so its Free leaves renderers and drawables to their maker.
    ~CEscenaSintetica() {
        if (renderer) escenario.DestroyElementoGrafico(renderer);
        for (CDibujable* d : dibujables)
            escenario.DestroyDibujable(d);
    }

    // 0 on success.
    int32_t Crea(int32_t ancho = kAnchoEscena, int32_t alto = kAltoEscena) {
        // The fill colour is read as ARGB on the device path and as RGB565 in software.
        escenario.SetColorFondo(CSuperficieDibujo::IsAceleracion2D() ? int32_t(0xFF313031u)
                                                                     : kColorFondoEscena);
        if (escenario.CreaCamaras(1) || escenario.CreaElementos(1)) return 1;
        CCamaraEscenario* cam = escenario.GetCamara(0);
        cam->Init(&escenario, 0);
        const float origen[2] = {160.0f, 180.0f};
        cam->SetVista(0, int32_t(ANGULO_40), origen);
        // The wall: 80 x 10 units, 60 high, at the world origin.
        CElementoEscenario* muro = escenario.GetElemento(0);
        const float plano[4] = {0.0f, 0.0f, 1.0f, -60.0f};
        if (muro->contorno.SetPuntos(4, plano)) return 1;
        const float puntos[8] = {-40, -5, 40, -5, 40, 5, -40, 5};
        std::memcpy(muro->contorno.GetPuntos(), puntos, sizeof(puntos));
        // Its mask over the wall's picture rectangle.
        if (cam->AllocMascaras(1, 0) || cam->GetGrupo(0)->CreateTramos(muro, 1)) return 1;
        CGrupoMascaras* grupo = cam->GetGrupo(0);
        if (!esg::ATramos(esg::MascaraRectangulo(0, 120, 131, 81, 53), *grupo->GetMascaraTramos(0))) return 1;
        grupo->CalculaUnion();
        AddCilindro(0, {0.0f, 30.0f, 0.0f}, kColorDetras);     // behind the wall
        AddCilindro(0, {-30.0f, -25.0f, 0.0f}, kColorDelante); // in front of it
        AddCilindro(0, {66.0f, -14.0f, 0.0f}, kColorCerca);    // listed first, nearer
        AddCilindro(0, {60.0f, -10.0f, 0.0f}, kColorLejos);
        renderer = escenario.CreateElementoGrafico();
        if (!renderer) return 1;
        renderer->SetTamano(ancho, alto);
        renderer->SetCamara(cam, false);
        return 0;
    }

    CDibujable* AddCilindro(int32_t capa, const std::array<float, 3>& pos, uint16_t color,
                            uint32_t radio = 10) {
        return AddCilindroEscenario(escenario, dibujables, capa, pos, color, radio);
    }

    // What the scenery states do to the wall: its masks hidden or shown on the camera.
    void SetMascarasVisibles(bool visibles) {
        CGrupoMascaras* g = escenario.GetCamara(0)->GetGrupo(0);
        for (uint32_t i = 0; i < g->GetNum(); ++i)
            g->GetMascara(i)->visible = visibles ? 1 : 0;
    }
};

inline void LlenaBuffer(CBufferMemoria16& b, uint16_t v) {
    CDescriptorBuffer* d = nullptr;
    if (b.Lock(&d) != 0 || !d) return;
    for (int32_t y = 0; y < d->alto; ++y) {
        auto* f = reinterpret_cast<uint16_t*>(d->bits + size_t(y) * d->pitch);
        for (int32_t x = 0; x < d->ancho; ++x)
            f[x] = v;
    }
    b.Unlock(&d);
}

inline std::vector<uint16_t> LeeBuffer(CBufferMemoria16& b) {
    std::vector<uint16_t> v;
    CDescriptorBuffer* d = nullptr;
    if (b.Lock(&d) != 0 || !d) return v;
    v.resize(size_t(d->ancho) * d->alto);
    for (int32_t y = 0; y < d->alto; ++y)
        std::memcpy(&v[size_t(y) * d->ancho], d->bits + size_t(y) * d->pitch, size_t(d->ancho) * 2);
    b.Unlock(&d);
    return v;
}
