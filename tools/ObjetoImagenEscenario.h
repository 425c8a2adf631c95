// A plain graphic object for frames built by tools, tests and benchmarks: one run-length sprite standing on
// the drawable's projected position (its hot spot there), drawn through the scenery masks the renderer gives.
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
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"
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

    // The device draws the sprite's visible runs at zoom 1; covered pixels and hidden rows are left out.
    void DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                      void* extra) override {
        auto* registro = static_cast<CRegistroOclusion*>(extra);
        const CRectPantalla& r = m_rect[camara];
        CColeccionMascaras* seleccion = registro && registro->mascaras
                                            ? registro->mascaras->Seleccion({r.x, r.y, r.ancho, r.alto})
                                            : nullptr;
        const bool conMascaras = seleccion && seleccion->IsValida();
        float p[2];
        Pantalla(camara, p);
        const int32_t x0 = int32_t(std::floor(p[0])) - m_pixels.hotX,
                      y0 = int32_t(std::floor(p[1])) - m_pixels.hotY;
        std::vector<uint16_t> fila(m_pixels.ancho);
        std::vector<uint8_t> cobertura(m_pixels.ancho, 0);
        for (uint32_t y = 0; y < m_pixels.alto; ++y) {
            if (conMascaras &&
                seleccion->EscribeFila(int32_t(y), 0, int32_t(m_pixels.ancho), cobertura.data(), 0))
                continue;
            const int32_t* src = m_pixels.pixels.data() + size_t(y) * m_pixels.ancho;
            auto visible = [&](uint32_t k) { return src[k] >= 0 && (!conMascaras || cobertura[k] != 2); };
            for (uint32_t x = 0; x < m_pixels.ancho;) {
                if (!visible(x)) {
                    ++x;
                    continue;
                }
                uint32_t fin = x;
                for (; fin < m_pixels.ancho && visible(fin); ++fin)
                    fila[fin] = uint16_t(src[fin]);
                DrawImagenHardware(*s, fila.data() + x, fin - x, 1, x0 + int32_t(x), y0 + int32_t(y),
                                   0xFFFFFFFFu);
                x = fin;
            }
        }
        if (seleccion) registro->mascaras->LiberaSeleccion(seleccion);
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

    CPixelsSprite m_pixels;
    CSpriteRLE m_sprite;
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
