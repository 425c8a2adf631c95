// The sprite's glow on both drawing paths.
#include "EngineGrafico/Efectos/CSpriteTinte.h"

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"

namespace {

const CTinte* TinteActivo(const void* resalte) {
    const auto* t = static_cast<const CTinte*>(resalte);
    return t && t->IsEncendido() ? t : nullptr;
}

} // namespace

CSpriteTinte::CSpriteTinte(float escala) : CSpriteEfecto(MODO_TINTE, escala) {}

void CSpriteTinte::DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                const CRectPantalla*, void* mascara) {
    const CTinte* t = TinteActivo(m_pResalte);
    float p[2], zoom;
    if (!s || !t || !PuntoDibujo(camara, p, &zoom)) return;
    // The picture's own colour weighs 32 - level/2 of 32: at full level half the pixel is the tint's.
    const int32_t peso = 32 - int32_t(t->GetNivelDibujo() / 2);
    s->DrawImagenEscalada(p[0], p[1], zoom * GetEscala(), GetImagen(), FilaAlfaEfecto(GetImagen(), 255), nullptr,
                          MODO_TINTE, peso, t->GetColorPleno565(), static_cast<CColeccionMascaras*>(mascara), 0,
                          1.0f);
}

void CSpriteTinte::DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                void*) {
    const CTinte* t = TinteActivo(m_pResalte);
    float p[2], zoom;
    if (!s || !t || !PuntoDibujo(camara, p, &zoom)) return;
    // The device adds the picture once more, coloured by the tint at its level.
    DrawImagenEfectoDispositivo(*s, GetImagen(), p, zoom * GetEscala(), MODO_ADITIVO, t->GetColorARGB());
}
