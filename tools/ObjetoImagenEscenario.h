// A plain graphic object for frames built by tools, tests and benchmarks: one run-length sprite standing on
// the drawable's projected position (its hot spot there), drawn through the scenery masks the renderer gives
// (in software) or through its occlusion record's mask (on the device).
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CFuenteBytes.h"
#include "EngineGrafico/Libreria/CSpriteRLE.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "tools/EscritorRLC.h"

// Pixels of a sprite: an RGB565 value, or rlc::TRANSPARENTE.
struct CPixelsSprite {
    uint32_t ancho = 0, alto = 0;
    int32_t hotX = 0, hotY = 0;
    std::vector<int32_t> pixels;
};

class CObjetoImagenEscenario : public CObjetoGrafico {
public:
    explicit CObjetoImagenEscenario(const CPixelsSprite& p) : m_pixels(p) {
        m_tipo = 6;
        std::vector<std::vector<uint8_t>> filas;
        for (uint32_t y = 0; y < p.alto; ++y)
            filas.push_back(rlc::Fila(
                std::vector<int32_t>(p.pixels.begin() + y * p.ancho, p.pixels.begin() + (y + 1) * p.ancho)));
        const std::vector<uint8_t> bloque = rlc::EscribeRLC(p.ancho, filas);
        CFuenteMemoria fuente(bloque.data(), bloque.size());
        m_sprite.Load(&fuente);
        m_sprite.m_hotX = p.hotX;
        m_sprite.m_hotY = p.hotY;
        m_argb.reserve(p.pixels.size());
        for (int32_t v : p.pixels)
            m_argb.push_back(v < 0 ? 0u : 0xFF000000u | RGBDe565(uint32_t(v)));
    }

    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t, const CVistaDibujo*,
                int32_t) override {
        if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO || !proyeccion) return;
        float p[2];
        proyeccion->TransformPunto2D(p, pos);
        const CRectPantalla r{int32_t(std::floor(p[0])) - m_pixels.hotX,
                              int32_t(std::floor(p[1])) - m_pixels.hotY, int32_t(m_pixels.ancho),
                              int32_t(m_pixels.alto)};
        m_rect[camara] = r;
        m_rectDibujo[camara] = r;
    }

    void DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void* mascara) override {
        float p[2];
        const float zoom = Pantalla(camara, p);
        s->DrawImagenEscalada(p[0], p[1], zoom, &m_sprite, 0, nullptr, MODO_NORMAL, 0, 0,
                              static_cast<CColeccionMascaras*>(mascara), 0, 1.0f);
    }

    // The device draws the picture from the picture atlas as one sprite quad at zoom 1, the way sprites
    // draw: through the unit's occlusion mask, with the scenery masks in front folded into it, when its
    // record holds a full one; without a mask (stage 1 cleared) for a failed, simple or absent record.
    void DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                      void* extra) override {
        CPlazaAtlas plaza;
        if (!g_pDispositivoD3D || !s ||
            UploadTexelesAtlas(&m_sprite, m_argb.data(), m_pixels.ancho, m_pixels.alto, &plaza) ||
            !plaza.pagina)
            return;
        auto* registro = static_cast<CRegistroOclusion*>(extra);
        const float escala = EscalaMascara();
        if (registro) FundeMascarasOclusion(*registro, registro->mascaras, escala);
        CSegundaTextura mascara{};
        const bool conMascara = GetMascaraDibujo(registro, escala, mascara);
        float p[2];
        Pantalla(camara, p);
        const CRectangulo& clip = s->GetClip();
        const CRectPantalla& r = m_rect[camara];
        g_pDispositivoD3D->ApplyEstado(conMascara ? EstadoConOclusion(10) : 10);
        g_pDispositivoD3D->SetTextureFactor(0xFF000000u);
        g_pDispositivoD3D->SetFiltroTexturas(false, false);
        if (!conMascara) g_pDispositivoD3D->ClearTextura(1);
        DrawSprite(*s, plaza, plaza.pagina->m_slotTextura,
                   float(clip.x + int32_t(std::floor(p[0])) - m_pixels.hotX),
                   float(clip.y + int32_t(std::floor(p[1])) - m_pixels.hotY), 1.0f, 1.0f, 1.0f, 0xFF000000u,
                   conMascara ? &mascara : nullptr, conMascara ? float(r.x - registro->caja.x) : 0.0f,
                   conMascara ? float(r.y - registro->caja.y) : 0.0f);
    }

private:
    // The screen point of the sprite's hot spot and the framing's zoom.
    float Pantalla(int32_t camara, float* p) const {
        const float imagen[2] = {float(m_rect[camara].x + m_pixels.hotX),
                                 float(m_rect[camara].y + m_pixels.hotY)};
        CElementoGrafico* r = CElementoGrafico::GetActual();
        if (!r || !r->GetEncuadre()) {
            p[0] = imagen[0];
            p[1] = imagen[1];
            return 1.0f;
        }
        r->GetEncuadre()->ImagenAPantalla(p, imagen);
        return r->GetEncuadre()->GetEscala();
    }

    // Texels of the occlusion mask per screen pixel: the tile view's scale.
    static float EscalaMascara() {
        CElementoGrafico* r = CElementoGrafico::GetActual();
        IVistaMosaico* m = r ? r->GetMosaico() : nullptr;
        return m ? m->GetEscalaImagen() : 1.0f;
    }

    CPixelsSprite m_pixels;
    CSpriteRLE m_sprite;
    std::vector<uint32_t> m_argb; // the picture in the atlas's texels, transparent pixels of alpha 0
};

// A standing figure of a cylinder's look: a lit column with a darker rim and a round top.
inline CPixelsSprite SpriteCilindro(uint32_t ancho, uint32_t alto, uint16_t color) {
    CPixelsSprite p;
    p.ancho = ancho;
    p.alto = alto;
    p.hotX = int32_t(ancho / 2);
    p.hotY = int32_t(alto - 1);
    p.pixels.assign(size_t(ancho) * alto, rlc::TRANSPARENTE);
    const float rx = float(ancho) / 2.0f, ry = float(ancho) / 4.0f;
    for (uint32_t y = 0; y < alto; ++y)
        for (uint32_t x = 0; x < ancho; ++x) {
            const float dx = (float(x) + 0.5f - rx) / rx;
            const float arriba = (float(y) + 0.5f - ry) / ry,
                        abajo = (float(y) + 0.5f - (float(alto) - ry)) / ry;
            bool dentro = (float(y) >= ry && float(y) <= float(alto) - ry) ||
                          dx * dx + arriba * arriba <= 1.0f || dx * dx + abajo * abajo <= 1.0f;
            if (!dentro) continue;
            const bool borde = std::fabs(dx) > 0.75f;
            p.pixels[size_t(y) * ancho + x] = borde ? int32_t((color >> 1) & 0x7BEF) : int32_t(color);
        }
    return p;
}

// A cylinder unit of the scenario's layer `capa` standing at `pos`, shown by a cylinder sprite; kept in
// `hechos`. Null when the scenario refuses it.
inline CDibujable* AddCilindroEscenario(CEscenarioGrafico& escenario, std::vector<CDibujable*>& hechos,
                                        int32_t capa, const std::array<float, 3>& pos, uint16_t color,
                                        uint32_t radio) {
    CDibujable* d = escenario.CreateDibujable(capa);
    if (!d) return nullptr;
    hechos.push_back(d);
    d->m_contorno.SetCilindro(float(radio), 50.0f);
    for (int k = 0; k < 3; ++k)
        d->m_pos[k] = d->m_posDibujo[k] = pos[k];
    if (d->SetNumElementos(1)) return d;
    d->SetElemento(new CObjetoImagenEscenario(SpriteCilindro(2 * radio, 50, color)), 0);
    return d;
}
