// The effects' sprite.
#include "EngineGrafico/Efectos/CSpriteEfecto.h"

#include "EngineGrafico/Efectos/CImagenFotograma.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "utils/Geometria/Finitos.h"

#include <algorithm>
#include <cmath>

float ImagenAPantallaActual(const float* imagen, float* pantalla) {
    CElementoGrafico* r = CElementoGrafico::GetActual();
    if (!r || !r->GetEncuadre()) {
        pantalla[0] = imagen[0];
        pantalla[1] = imagen[1];
        return 1.0f;
    }
    r->GetEncuadre()->ImagenAPantalla(pantalla, imagen);
    return r->GetEncuadre()->GetEscala();
}

// The palette row a palettised picture is drawn with. Every ramp is black at row 0; the picture's own
// colours are at the middle row of a brightness ramp and at the last row of the effects' own ramps. Full
// alpha takes that row and a fading sprite a darker one (which, added or subtracted, weighs less).
uint32_t FilaAlfaEfecto(const CImagen* imagen, int32_t alfa) {
    const CPaleta* p = imagen->m_paleta;
    const uint32_t filas = p ? p->GetNumFilas() : 0;
    if (filas == 0) return 0;
    const uint32_t plena = p->GetTransformacion() ? filas / 2 : filas - 1;
    return uint32_t(int64_t(plena) * std::clamp(alfa, 0, 255) / 255);
}

CSpriteEfecto::CSpriteEfecto(int32_t modo, float escala) : m_modoSprite(modo), m_escala(escala) {
    m_tipo = 6;
}

void CSpriteEfecto::Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t,
                           const CVistaDibujo*, int32_t) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    if (!proyeccion || !m_imagen || m_imagen->m_ancho == 0) {
        m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
        return;
    }
    const float punto[3] = {pos[0] + m_desplazamiento[0], pos[1] + m_desplazamiento[1], pos[2] + m_desplazamiento[2]};
    float p[2];
    proyeccion->TransformPunto2D(p, punto);
    const float ancho = float(m_imagen->m_ancho) * m_escala, alto = float(m_imagen->m_alto) * m_escala;
    const CRectPantalla r{EnteroAcotado(std::floor(p[0] - float(m_imagen->m_hotX) * m_escala)),
                          EnteroAcotado(std::floor(p[1] - float(m_imagen->m_hotY) * m_escala)),
                          EnteroAcotado(std::ceil(ancho)) + 1, EnteroAcotado(std::ceil(alto)) + 1};
    m_rect[camara] = r;
    m_rectDibujo[camara] = r;
}

bool CSpriteEfecto::PuntoDibujo(int32_t camara, float* p, float* zoom) const {
    if (!m_imagen || camara < 0 || camara >= NUM_CAMARAS_DIBUJO || m_rect[camara].ancho <= 0) return false;
    // The draw takes the hot spot's point: undo the scaled offset the rectangle's corner took.
    const float imagen[2] = {float(m_rect[camara].x) + float(m_imagen->m_hotX) * m_escala,
                             float(m_rect[camara].y) + float(m_imagen->m_hotY) * m_escala};
    *zoom = ImagenAPantallaActual(imagen, p);
    return true;
}

void CSpriteEfecto::DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*,
                                 const CVistaDibujo*, const CRectPantalla*, void* mascara) {
    float p[2], zoom;
    if (!s || !PuntoDibujo(camara, p, &zoom)) return;
    s->DrawImagenEscalada(p[0], p[1], zoom * m_escala, m_imagen, FilaAlfaEfecto(m_imagen, GetAlfaEfecto()), nullptr,
                          uint32_t(m_modoSprite), 0, 0,
                          static_cast<CColeccionMascaras*>(mascara), 0, 1.0f);
}

bool DrawImagenEfectoDispositivo(CSuperficieDibujo& s, const CImagen* imagen, const float* punto,
                                 float escala, int32_t modo, uint32_t color) {
    if (!g_pDispositivoD3D || !imagen) return false;
    CPlazaAtlas plaza{};
    int32_t slot = -1;
    if (const auto* fotograma = dynamic_cast<const CImagenFotograma*>(imagen)) {
        // A rewritten picture has a texture of its own, its pixels from the corner.
        slot = fotograma->GetTexturaDispositivo();
        plaza = CPlazaAtlas{nullptr, 0, 0, int32_t(imagen->m_ancho), int32_t(imagen->m_alto)};
    } else if (const auto* rle = dynamic_cast<const CImagenRLE*>(imagen);
               rle && UploadImagenAtlas(rle, &plaza) == 0 && plaza.pagina) {
        slot = plaza.pagina->m_slotTextura;
    }
    if (slot < 0) return false;
    // Plain pictures blend by their alpha, added ones add it, subtracted ones take it away.
    const int32_t estado = (modo & 0xF) == MODO_ADITIVO ? 11 : (modo & 0xF) == MODO_SUSTRACTIVO ? 12 : 10;
    g_pDispositivoD3D->ApplyEstado(estado);
    g_pDispositivoD3D->SetTextureFactor(0xFF000000u);
    g_pDispositivoD3D->ClearTextura(1);
    const CRectangulo& clip = s.GetClip();
    DrawSprite(s, plaza, slot,
               float(clip.x) + punto[0] - float(imagen->m_hotX) * escala,
               float(clip.y) + punto[1] - float(imagen->m_hotY) * escala, escala, 1.0f, 1.0f, color);
    return true;
}

void CSpriteEfecto::DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*,
                                 const CVistaDibujo*, void*) {
    float p[2], zoom;
    if (!s || !PuntoDibujo(camara, p, &zoom)) return;
    DrawImagenEfectoDispositivo(*s, m_imagen, p, zoom * m_escala, m_modoSprite,
                                uint32_t(std::clamp(GetAlfaEfecto(), 0, 255)) << 24 | 0xFFFFFFu);
}
