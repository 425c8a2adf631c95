// Rippling overlay mesh: reading it, its per-frame wobble and its drawing through the device.
#include "EngineGrafico/Fondo3D/CMallaOndulada.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/Traza.h"
#include "utils/CAleatorio.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

namespace {

// The C library's generator formula, started at its start state, shared by every mesh.
CAleatorio& Aleatorio() {
    // The lambda runs once, on the first call, so every mesh draws from one running sequence and
    // loading one mesh shifts the numbers the next one gets.
    static CAleatorio a = [] {
        CAleatorio g;
        g.SetEstado(1);
        return g;
    }();
    return a;
}

constexpr double GRADOS = 3.14159265358979323846 / 180.0;

// A zero-length read succeeds without touching the file. A length that does not fit in 32 bits, or
// a short read, counts as failure.
bool Lee(CFichero* f, void* destino, size_t n) {
    return n == 0 || (n <= 0xFFFFFFFFu && f->Read(destino, uint32_t(n)) == uint32_t(n));
}

} // namespace

// Changes the sequence for meshes loaded afterwards; phases already drawn stay. Repeating a wobble
// exactly needs the same state and the same order of loads.
void CMallaOndulada::SetSemilla(uint32_t estado) {
    Aleatorio().SetEstado(estado);
}

// Returns true on failure and false once the mesh is ready. The previous mesh is released first,
// so it is gone even when the new one cannot be read.
bool CMallaOndulada::Load(IOverlayOndulado* overlay, CFichero* f) {
    Free();
    m_validar = 1;
    m_estado43Valido = 0;
    uint8_t cabecera[20];
    bool ok = f && Lee(f, cabecera, sizeof(cabecera));
    if (ok) {
        m_cabecera[0] = le::Load32(cabecera);
        m_cabecera[1] = le::Load32(cabecera + 4);
        m_numVertices = le::Load32(cabecera + 8);
        m_numTriangulos = le::Load32(cabecera + 12);
        m_imagen = le::Load32(cabecera + 16);
        // Triangles name their vertices in 16 bits; the counts also bound what is allocated before reading.
        ok = m_numVertices <= MAX_VERTICES_ONDULADOS && m_numTriangulos <= MAX_TRIANGULOS_ONDULADOS;
        if (!ok)
            plat::Traza("Rippling mesh: %u vertices or %u triangles is too many", m_numVertices,
                        m_numTriangulos);
    }
    std::vector<uint8_t> datos;
    if (ok) {
        try {
            // One block holds all vertex records followed by three 16-bit indices per triangle.
            // Decoding below reaches byte 40 of a record, so TAM_VERTICE_ONDULADO must be at least
            // 41.
            datos.resize(size_t(m_numVertices) * TAM_VERTICE_ONDULADO + size_t(m_numTriangulos) * 6);
            m_vertices.resize(m_numVertices);
            m_triangulos.resize(size_t(m_numTriangulos) * 3);
            m_reposo.resize(size_t(m_numVertices) * 2);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        ok = ok && Lee(f, datos.data(), datos.size());
    }
    if (ok) {
        for (uint32_t i = 0; i < m_numVertices; ++i) {
            const uint8_t* p = datos.data() + size_t(i) * TAM_VERTICE_ONDULADO;
            CVerticeOndulado& v = m_vertices[i];
            v.x = le::LoadF32(p);
            v.y = le::LoadF32(p + 4);
            v.u = le::LoadF32(p + 8);
            v.v = le::LoadF32(p + 12);
            // Speeds are degrees added per Anima call: 10 in the file becomes 3, a full cycle in
            // 120 calls.
            v.velU = le::LoadF32(p + 16) * 0.3f;
            v.velV = le::LoadF32(p + 20) * 0.3f;
            v.alfa = p[24];
            v.faseU = le::LoadF32(p + 25);
            v.faseV = le::LoadF32(p + 29);
            for (int k = 0; k < 8; ++k)
                v.resto[k] = p[33 + k];
            // Starting phases are whole degrees from 0 to 359, so vertices do not swing in step.
            // Each vertex takes two numbers, U before V.
            v.faseU = float(Aleatorio().Next() % 360);
            v.faseV = float(Aleatorio().Next() % 360);
            // The rest position is kept apart because Anima overwrites u and v.
            m_reposo[size_t(i) * 2] = v.u;
            m_reposo[size_t(i) * 2 + 1] = v.v;
        }
        const uint8_t* t = datos.data() + size_t(m_numVertices) * TAM_VERTICE_ONDULADO;
        for (size_t i = 0; i < m_triangulos.size(); ++i) {
            m_triangulos[i] = le::Load16(t + i * 2);
            // Draw copies the indices to the device unchecked, so one out of range rejects the
            // whole mesh here.
            if (m_triangulos[i] >= m_numVertices) ok = false;
        }
        if (!ok)
            plat::Traza("Rippling mesh: a triangle names a vertex beyond the %u vertices", m_numVertices);
    }
    if (!ok) {
        Free();
        m_validar = 1;
        return true;
    }
    // Must be set before UpdateEscala, which asks the overlay for its scale. The pointer is only
    // borrowed: Free drops it without deleting, so the overlay has to outlive its use here.
    m_overlay = overlay;
    m_offset[0] = m_offset[1] = 0.0f;
    UpdateEscala();
    return false;
}

// The zero count and null overlay left here make Draw return early.
void CMallaOndulada::Free() {
    m_vertices = {};
    m_triangulos = {};
    m_reposo = {};
    m_numVertices = m_numTriangulos = 0;
    m_overlay = nullptr;
}

// Anima reads only the scaled copy, so this must run again whenever the offset or the overlay's
// scale changes. An offset of 8 at scale 0.5 gives 4.
void CMallaOndulada::UpdateEscala() {
    const float e = m_overlay ? m_overlay->GetEscala() : 1.0f;
    m_offsetEscalado[0] = m_offset[0] * e;
    m_offsetEscalado[1] = m_offset[1] * e;
}

// Saturates instead of wrapping: 200 plus 100 gives 255. Draw relies on that when it shifts the
// result into the top byte.
uint32_t CMallaOndulada::GetAlfaVertice(uint32_t i) const {
    const uint32_t a = uint32_t(m_sesgoAlfa) + m_vertices[i].alfa;
    return a > 255 ? 255 : a;
}

// Positions are rebuilt from rest each time, so rounding does not build up in them. With rest u
// 100, phase 60 and no offset, u is 100 + 7 * 0.5 = 103.5. It advances one step per call, so the
// speed follows the drawing rate, not elapsed time.
void CMallaOndulada::Anima() {
    for (uint32_t i = 0; i < m_numVertices; ++i) {
        CVerticeOndulado& v = m_vertices[i];
        v.u = float(double(m_reposo[size_t(i) * 2]) + 7.0 * std::cos(double(v.faseU) * GRADOS) +
                    m_offsetEscalado[0]);
        v.v = float(double(m_reposo[size_t(i) * 2 + 1]) + 5.0 * std::cos(double(v.faseV) * GRADOS) +
                    m_offsetEscalado[1]);
        v.faseU += v.velU;
        v.faseV += v.velV;
    }
}

void CMallaOndulada::Draw(CSuperficieDibujo* superficie, const float* origen,
                          const CVistaTeselasOndulada& teselas, float escala) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !dev->IsCreado() || !dev->IsDisponible() || !superficie || m_numVertices == 0 || !m_overlay)
        return;
    // The image number comes from the file and Load does not check it against the overlay.
    if (m_imagen >= m_overlay->GetNumImagenes()) return;
    // Asked once per load, on the first draw to get this far; later draws reuse the answer.
    if (m_validar) {
        m_estado43Valido = dev->ValidateEstado(43) ? 1 : 0;
        m_validar = 0;
    }
    dev->EndScene();
    dev->BeginScene();
    CGestorTexturas* pool = dev->GetGestorTexturas();
    if (teselas.textura >= 0)
        pool->SetTextura(teselas.textura, 0);
    else
        dev->ClearTextura(0);
    const int32_t imagen = m_overlay->GetTexturaImagen(m_imagen);
    if (imagen >= 0)
        pool->SetTextura(imagen, 1);
    else
        dev->ClearTextura(1);
    auto* v = static_cast<CVerticeTextura2*>(dev->LockVertices(VERT_RHW_COLOR_TEX2, m_numVertices));
    if (!v) return;
    // Runs after the lock succeeds, so a frame without a vertex buffer does not advance the
    // ripple.
    Anima();
    const CRectangulo& r = superficie->GetClip();
    const float cx = float(r.x), cy = float(r.y);
    // The origin is rounded down to whole pixels: 10.7 becomes 10 and -0.5 becomes -1.
    const float ox = std::floor(origen[0]), oy = std::floor(origen[1]);
    for (uint32_t i = 0; i < m_numVertices; ++i) {
        const CVerticeOndulado& m = m_vertices[i];
        const float x = cx + escala * m.x + ox, y = cy + escala * m.y + oy;
        // The first texture pair comes from the screen position, scaled about the clip corner:
        // with cx 0, tile scale 2 and x 512, U is 0.25 plus the offset. The second pair is the
        // rippling one, in 256ths.
        v[i] = {x,
                y,
                1.0f,
                1.0f,
                GetAlfaVertice(i) << 24 | 0xFFFFFFu,
                (x - cx) / (teselas.escala * 1024.0f) + cx / 1024.0f + teselas.offsetU,
                (y - cy) / (teselas.escala * 1024.0f) + cy / 1024.0f + teselas.offsetV,
                m.u / 256.0f,
                m.v / 256.0f};
    }
    uint16_t* indices = dev->LockIndices(uint32_t(m_triangulos.size()));
    if (!indices) {
        // The vertex buffer is still locked here and must be released before leaving.
        dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
        return;
    }
    std::copy(m_triangulos.begin(), m_triangulos.end(), indices);
    dev->UnlockIndices();
    if (m_estado43Valido) {
        dev->ApplyEstado(43);
        // Set after ApplyEstado so that the state cannot replace it. The fallback below reduces
        // the reference to two values, 198 for non-zero and 255 for zero.
        dev->GetDispositivo()->SetRenderState(d3d::D3DRS_ALPHAREF, m_referenciaAlfa);
    } else {
        dev->ApplyEstado(44);
        dev->GetDispositivo()->SetRenderState(d3d::D3DRS_ALPHAREF, m_referenciaAlfa ? 198 : 255);
    }
    // The factor's alpha is inverted: m_alfaFactor 55 gives 200, and 0 gives full alpha.
    dev->SetTextureFactor(uint32_t(255 - m_alfaFactor) << 24 | 0xFFFFFFu);
    dev->SetFiltroTexturas(true, true);
    dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
    dev->DrawPrimitivaIndexada(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLELIST, m_numTriangulos);
}
