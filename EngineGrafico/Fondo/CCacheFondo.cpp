/*
 * Keeps a copy of a rectangle of the render target in a system-memory texture, together with the
 * key words that describe how it was drawn. A frame calls Empieza and appends its own words, then
 * tries Restaura; if that fails it draws and calls Guarda, which stores the pixels under the same
 * key. The order matters because Restaura and Guarda both work on the key last filled.
 */
#include "EngineGrafico/Fondo/CCacheFondo.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Recursos.h"

namespace {

// The device's current target, without the reference GetRenderTarget adds (the device keeps one).
d3d::CSuperficie* Destino(const CDispositivoD3D& d) {
    d3d::CDispositivo* dispositivo = d.GetDispositivo();
    d3d::CSuperficie* s = nullptr;
    if (!dispositivo || d3d::Fallo(dispositivo->GetRenderTarget(&s)) || !s) return nullptr;
    s->Release();
    return s;
}

// The rectangle must be non-empty and wholly inside; the 64-bit sums keep a large position from
// wrapping past the test.
bool Dentro(const d3d::CSuperficie& s, const CRectD3D& r) {
    return r.x >= 0 && r.y >= 0 && r.ancho > 0 && r.alto > 0 && int64_t(r.x) + r.ancho <= s.GetAncho() &&
           int64_t(r.y) + r.alto <= s.GetAlto();
}

} // namespace

bool CCacheFondo::IsUsable(const CDispositivoD3D& d) {
    return d.GetDispositivo() && d.GetDispositivo()->GetTipo() == d3d::TipoDispositivo::SOFTWARE && Destino(d);
}

std::vector<uint64_t>& CCacheFondo::Empieza(const CDispositivoD3D& d) {
    m_clave.clear();
    const d3d::CSuperficie* s = Destino(d);
    m_clave.push_back(uint64_t(reinterpret_cast<uintptr_t>(d.GetDispositivo())));
    m_clave.push_back(uint64_t(reinterpret_cast<uintptr_t>(s)));
    // The creation count makes the key differ once resources have been created again, even if the
    // pointers happen to match.
    m_clave.push_back(d.GetNumCreacionesRecursos());
    if (s) m_clave.push_back(uint64_t(s->GetAncho()) << 40 | uint64_t(s->GetAlto()) << 16 | s->GetFormato());
    return m_clave;
}

bool CCacheFondo::Restaura(CDispositivoD3D& d) {
    if (!m_valida || !m_copia || m_clave != m_claveGuardada) return false;
    const CRectD3D& rect = m_rect;
    d3d::CSuperficie* s = Destino(d);
    if (!s || !Dentro(*s, rect) || !Dentro(*m_copia->GetSuperficie(), rect)) return false;
    // The copy has the target's size, so the same coordinates serve as source and destination.
    const d3d::RECT r{rect.x, rect.y, rect.x + rect.ancho, rect.y + rect.alto};
    const d3d::POINT p{rect.x, rect.y};
    return d3d::Exito(d.GetDispositivo()->CopyRects(m_copia->GetSuperficie(), &r, 1, s, &p));
}

void CCacheFondo::Guarda(CDispositivoD3D& d, const CRectD3D& rect) {
    // Invalid until the copy has succeeded, so an early return cannot leave old pixels paired with
    // a new key.
    m_valida = false;
    d3d::CSuperficie* s = Destino(d);
    if (!s || !Dentro(*s, rect)) return;
    // The texture is kept between frames and replaced only when the target's size or format
    // changes.
    if (m_copia && (m_copia->GetAncho() != s->GetAncho() || m_copia->GetAlto() != s->GetAlto() ||
                    m_copia->GetFormato() != s->GetFormato()))
        Suelta();
    if (!m_copia && d3d::Fallo(d.GetDispositivo()->CreateTexture(s->GetAncho(), s->GetAlto(), 1, 0,
                                                                 s->GetFormato(), d3d::D3DPOOL_SYSTEMMEM,
                                                                 &m_copia)))
        return;
    const d3d::RECT r{rect.x, rect.y, rect.x + rect.ancho, rect.y + rect.alto};
    const d3d::POINT p{rect.x, rect.y};
    if (d3d::Fallo(d.GetDispositivo()->CopyRects(s, &r, 1, m_copia->GetSuperficie(), &p))) return;
    m_claveGuardada = m_clave;
    m_rect = rect;
    m_valida = true;
}

void CCacheFondo::Suelta() {
    if (m_copia) m_copia->Release();
    m_copia = nullptr;
    m_valida = false;
}
