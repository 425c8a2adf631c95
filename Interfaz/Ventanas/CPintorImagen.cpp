// The interface's picture painter (the palette's 16-bit colours and the two drawing paths) and its
// holder of a library's use.
#include "Interfaz/Ventanas/CPintorImagen.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Draws a library picture straight into a surface's 16-bit buffer, or, with 2D acceleration or no
// buffer, from a copy painted into memory first. Both paths use one private palette, so Draw must
// settle it before Copia paints with it; a change of source palette also drops the copies, which
// hold finished colours. CLibreriaUsada keeps the library the pictures come from in use until
// Release.
void CPintorImagen::Draw(CSuperficieDibujo& s, int32_t x, int32_t y, const CImagen* i) {
    const CPaleta* origen = i ? i->m_paleta : nullptr;
    if (!origen || !origen->GetNumColores()) return;
    if (origen != m_origen) {
        // Forgotten before the rebuild: if Create or CreateCache16 fails, nothing matches and the
        // next call tries again instead of drawing with a half-built palette.
        m_origen = nullptr;
        m_copias.clear();
        if (m_paleta.Create(origen->GetNumColores(), 1) != 0 || m_paleta.CreateCache16() != 0) return;
        std::copy(origen->GetColores(), origen->GetColores() + size_t(origen->GetNumColores()) * 3,
                  m_paleta.GetColores());
        m_paleta.BuildRampa(g_FormatoRGB565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
        m_origen = origen;
    }
    if (!CSuperficieDibujo::IsAceleracion2D() && s.GetBuffer()) {
        s.DrawImagen(x, y, i, 0, &m_paleta, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
        return;
    }
    // The copy is placed by its corner: hot spot (4, 6) drawn at (100, 50) puts it at (96, 44).
    if (const CCopia* c = Copia(i))
        DrawImagenHardware(s, c->filas.data(), c->ancho, c->alto, x - i->m_hotX, y - i->m_hotY, 0xFFFFFFFF);
}

const CPintorImagen::CCopia* CPintorImagen::Copia(const CImagen* i) {
    // A freed library may have left its pictures' places to others: every copy may be stale.
    if (m_liberadas != CLibreriaGrafica::GetLiberadas()) {
        m_copias.clear();
        m_liberadas = CLibreriaGrafica::GetLiberadas();
    }
    for (const CCopia& c : m_copias)
        if (c.imagen == i && c.ancho == i->m_ancho && c.alto == i->m_alto) return &c;
    CBufferMemoria16 memoria;
    CSuperficieDibujo copia;
    if (memoria.Create(int(i->m_ancho), int(i->m_alto)) != 0 || copia.SetBuffer(&memoria) != 0)
        return nullptr;
    copia.DrawImagen(0, 0, i, 0, &m_paleta, MODO_NORMAL, 0, 0, nullptr, 0, 1.0f);
    CDescriptorBuffer* d = nullptr;
    if (memoria.Lock(&d) != 0 || !d) return nullptr;
    CCopia nueva{i, i->m_ancho, i->m_alto, std::vector<uint16_t>(size_t(i->m_ancho) * i->m_alto)};
    // Copied row by row because the buffer's pitch, in bytes, may exceed the width times 2; the
    // kept rows are packed.
    for (uint32_t f = 0; f < i->m_alto; ++f)
        std::memcpy(&nueva.filas[size_t(f) * i->m_ancho], d->bits + size_t(f) * size_t(d->pitch),
                    size_t(i->m_ancho) * 2);
    memoria.Unlock(&d);
    ++m_pintadas;
    // A window draws a handful of pictures; one that cycles through more keeps the latest.
    constexpr size_t kMaxCopias = 16;
    if (m_copias.size() >= kMaxCopias) m_copias.erase(m_copias.begin());
    m_copias.push_back(std::move(nueva));
    // Points into the vector, so it holds only until the next copy is added or the list is
    // cleared.
    return &m_copias.back();
}

// With a library already held the path is not looked at: Release must come before taking another.
bool CLibreriaUsada::Take(const char* ruta) {
    if (m_libreria) return true;
    m_libreria = g_pFactoriaGRL && ruta ? g_pFactoriaGRL->Load(ruta) : nullptr;
    if (!m_libreria && g_pFactoriaGRL) plat::Traza("Ventanas: no se lee la libreria %s", ruta ? ruta : "");
    return m_libreria != nullptr;
}

void CLibreriaUsada::Release() {
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
}

const CImagen* CLibreriaUsada::GetImagen(const char* nombre) const {
    const CImagen* i = m_libreria && nombre ? m_libreria->GetImagen(nombre) : nullptr;
    // A picture without pixels counts as missing, so callers need only test for null.
    return i && i->m_ancho > 0 && i->m_alto > 0 ? i : nullptr;
}
