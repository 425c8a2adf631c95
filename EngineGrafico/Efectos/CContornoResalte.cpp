// The outline glow on both drawing paths.
#include "EngineGrafico/Efectos/CContornoResalte.h"

#include <cmath>

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/Geometria/Finitos.h"

namespace {

// Outlines a shape in its highlight's colour while that highlight is active. SetCilindro or
// SetPoligono stores the shape, Update projects it for one camera into a list of picture points
// and a rectangle, and the two Draw methods turn those points into lines. A new shape therefore
// shows only after the next Update of that camera. The drawing paths differ just in the colour
// format they hand to Dibuja.
const CTinte* TinteActivo(const void* resalte) {
    const auto* t = static_cast<const CTinte*>(resalte);
    return t && t->IsActivo() ? t : nullptr;
}

// GetPuntosPantalla returns a reference, so its empty answer needs an object that outlives the
// call.
const std::vector<float> kNinguno;

} // namespace

void CContornoResalte::SetCilindro(float radio, float altura) {
    m_bCilindro = true;
    m_radio = radio;
    m_altura = altura;
    m_puntos.clear();
}

int32_t CContornoResalte::SetPoligono(int32_t n, const float* puntos, float altura) {
    if (!puntos || n < 1 || n > MAX_PUNTOS) return 1;
    m_bCilindro = false;
    m_puntos.assign(puntos, puntos + 2 * n);
    m_altura = altura;
    return 0;
}

void CContornoResalte::Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                              const CVistaDibujo*, int32_t) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    std::vector<float>& salida = m_pantalla[camara];
    // Emptied before any early return, so a shape that cannot be projected leaves no outline or
    // rectangle from an earlier frame.
    salida.clear();
    m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
    if (!proyeccion || !pos) return;
    // The outline's projection is the ordering's own: the glow follows exactly what the shape covers.
    CContornoBase forma;
    if (m_bCilindro) {
        forma.SetCilindro(m_radio, m_altura);
    } else {
        const uint32_t n = uint32_t(m_puntos.size() / 2);
        // Coefficients of the plane z = m_altura, the top of the shape: a height of 20 gives (0,
        // 0, 1, -20).
        const float plano[4] = {0.0f, 0.0f, 1.0f, -m_altura};
        if (n == 0 || forma.SetPuntos(n, plano) != 0) return;
        for (uint32_t i = 0; i < 2 * n; ++i)
            forma.GetPuntos()[i] = m_puntos[i];
    }
    CContextoCamara contexto;
    proyeccion->GetYaw(&contexto.yaw);
    proyeccion->GetPitch(&contexto.pitch);
    contexto.proyeccion = proyeccion;
    // Practically unlimited clip, so the outline is not cut at the view. The quarter and half
    // ranges keep x + width within 32 bits: -536870912 + 1073741823 = 536870911.
    const CRectPantalla todo{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 2, INT32_MAX / 2};
    CParteDibujable parte;
    if (forma.Proyecta(&parte, pos, angulo, contexto, &todo, nullptr) != 0) return;
    const int32_t n = parte.silueta.GetNum();
    salida.reserve(size_t(2 * n));
    for (int32_t i = 0; i < n; ++i) {
        salida.push_back(parte.silueta[i].x);
        salida.push_back(parte.silueta[i].y);
    }
    m_rect[camara] = m_rectDibujo[camara] = parte.rect;
}

const std::vector<float>& CContornoResalte::GetPuntosPantalla(int32_t camara) const {
    return camara >= 0 && camara < NUM_CAMARAS_DIBUJO ? m_pantalla[camara] : kNinguno;
}

void CContornoResalte::Dibuja(CSuperficieDibujo* s, int32_t camara, uint32_t color) const {
    const std::vector<float>& p = GetPuntosPantalla(camara);
    const size_t n = p.size() / 2;
    if (!s || n < 2) return;
    // Two pixels thick: a one-pixel line over a busy background is lost.
    for (size_t i = 0; i < n; ++i) {
        // The remainder closes the outline: with 4 points, the last one (3) joins back to 0.
        const size_t j = (i + 1) % n;
        float a[2], b[2];
        // Points are stored in picture coordinates and converted on drawing, so the lines follow
        // the view current at that moment.
        ImagenAPantallaActual(&p[2 * i], a);
        ImagenAPantallaActual(&p[2 * j], b);
        // Floor, not a plain cast, keeps the rounding direction the same on both sides of zero:
        // -0.5 becomes -1, while a cast would give 0.
        const auto ax = EnteroAcotado(std::floor(a[0])), ay = EnteroAcotado(std::floor(a[1]));
        const auto bx = EnteroAcotado(std::floor(b[0])), by = EnteroAcotado(std::floor(b[1]));
        s->DrawLinea(ax, ay, bx, by, color, 1);
        s->DrawLinea(ax, ay + 1, bx, by + 1, color, 1);
    }
}

void CContornoResalte::DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                    const CRectPantalla*, void*) {
    if (const CTinte* t = TinteActivo(m_pResalte)) Dibuja(s, camara, t->GetColorPleno565());
}

void CContornoResalte::DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*, const CVistaDibujo*,
                                    void*) {
    // The same full colour the software path draws, so both paths give the same frame.
    if (const CTinte* t = TinteActivo(m_pResalte)) {
        const uint32_t c = t->GetColorPleno565();
        // Moves the 5, 6 and 5 bit channels to the top of their bytes with full alpha and leaves
        // the low bits zero: 0xF800 becomes 0xFFF80000 and 0xFFFF becomes 0xFFF8FCF8.
        Dibuja(s, camara, 0xFF000000u | ((c >> 11) & 0x1F) << 19 | ((c >> 5) & 0x3F) << 10 | (c & 0x1F) << 3);
    }
}
