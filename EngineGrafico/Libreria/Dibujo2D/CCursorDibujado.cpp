// Drawn cursor: position with the relative-mouse conversion, clipping of the cursor rectangle to the
// window and the composition of arrow, badge and tool picture.
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"

#include <algorithm>

namespace {
CCursorDibujado::FuncionConversion s_conversion = nullptr;

// One axis of the cursor rectangle cut to 0..limite. Sizes and hot spots come from picture files:
// the sums are made in 64 bits, and what is left fits the window.
void CortaEje(int64_t pos, int64_t largo, int32_t limite, int32_t& posCortada, int32_t& largoCortado) {
    if (pos < 0) {
        largo += pos;
        pos = 0;
    }
    if (pos > limite) pos = limite;
    if (pos + largo > limite) largo = limite - pos;
    posCortada = int32_t(pos);
    largoCortado = int32_t(std::max<int64_t>(largo, 0));
}
} // namespace

void CCursorDibujado::SetConversion(FuncionConversion funcion) {
    s_conversion = funcion;
}

int CCursorDibujado::Init(CBufferPixels* ventana) {
    if (m_flags & FLAG_CREADO) m_superficie.ClearBuffer();
    m_ventana = ventana;
    m_x = m_y = kPosicionFuera;
    m_z = 0;
    m_flags = FLAG_CREADO;
    m_convertido = false;
    return 0;
}

void CCursorDibujado::Free() {
    if (!(m_flags & FLAG_CREADO)) return;
    m_superficie.ClearBuffer();
    m_flags = 0;
}

void CCursorDibujado::SetPosicion(int32_t x, int32_t y, int32_t z) {
    if (m_convertido && s_conversion) s_conversion(&x, &y);
    if (x == m_x && y == m_y && z == m_z) return;
    m_x = x;
    m_y = y;
    m_z = z;
}

void CCursorDibujado::Draw(CSuperficieDibujo*) {
    if (!m_ventana || !m_ventana->IsCreado()) return;
    m_flags &= ~uint32_t(FLAG_SEGUNDO);
    CImagen* principal = m_principal;
    if (!(m_flags & FLAG_VISIBLE) || !principal || !principal->m_ancho) return;

    CRectangulo r{};
    CortaEje(int64_t(m_x) - principal->m_hotX, principal->m_ancho, m_ventana->GetAncho(), r.x, r.ancho);
    CortaEje(int64_t(m_y) - principal->m_hotY, principal->m_alto, m_ventana->GetAlto(), r.y, r.alto);
    if (r.ancho <= 0 || r.alto <= 0) return;
    m_ultimoRect = r;

    // The whole window: the arrow and badge of a composed cursor reach beyond the tool picture.
    m_superficie.SetBufferRect(m_ventana, {0, 0, m_ventana->GetAncho(), m_ventana->GetAlto()});
    if (m_segunda == principal) {
        DrawImagenTransparente(m_superficie, m_x, m_y, principal, nullptr, 1.0f);
    } else {
        DrawImagenTransparente(m_superficie, m_x, m_y, m_segunda, nullptr, 1.0f);
        DrawImagenTransparente(m_superficie, m_x, m_y + 6, m_tercera, nullptr, 1.0f);
        DrawImagenTransparente(m_superficie, m_x + 16, m_y + 4, principal, nullptr, 1.0f);
    }
    m_superficie.ClearBuffer();
}
