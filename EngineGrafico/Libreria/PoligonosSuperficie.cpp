// Convex polygon fills of the drawing context: through the device as one triangle fan, or scan-converted
// row by row into the surface's pixels through the span table, plain or through a mask.
#include <algorithm>
#include <cmath>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CFuenteMascaraPoligono.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/Primitivas2D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"

namespace {

// Points beyond this range are refused, so that no rectangle or row arithmetic can overflow.
constexpr int32_t LIMITE_COORDENADA = 1 << 24;
constexpr int32_t BYTES_FILA_MASCARA = 4096;
uint8_t s_filaMascara[BYTES_FILA_MASCARA];

// The common start: rows of the points, the top point, the bounding box cut to the clip rectangle.
struct Marco {
    uint32_t n;
    const ParFloat* p;
    int32_t yi[MAX_VERTICES_POLIGONO];
    uint32_t top;
    int32_t ymin;
    CRectangulo cortado;
    int32_t izquierda, derecha, fondo; // local bounds; right and bottom exclusive
};

bool Prepara(const CSuperficieDibujo& s, uint32_t n, const ParFloat* p, Marco& m) {
    if (!p || n < 3 || n > MAX_VERTICES_POLIGONO) return false;
    int32_t xmin = 0, xmax = 0, ymax = 0;
    m.n = n;
    m.p = p;
    m.top = 0;
    for (uint32_t k = 0; k < n; ++k) {
        if (!(std::fabs(p[k].x) <= LIMITE_COORDENADA) || !(std::fabs(p[k].y) <= LIMITE_COORDENADA))
            return false;
        const int32_t x = FloorRaster(p[k].x);
        m.yi[k] = FloorRaster(p[k].y);
        if (k == 0 || m.yi[k] < m.ymin) {
            m.ymin = m.yi[k];
            m.top = k;
        }
        xmin = k == 0 ? x : std::min(xmin, x);
        xmax = k == 0 ? x : std::max(xmax, x);
        ymax = k == 0 ? m.yi[k] : std::max(ymax, m.yi[k]);
    }
    int32_t offset[2];
    if (!s.ClipRect(m.cortado, offset, CRectangulo{xmin, m.ymin, xmax - xmin, ymax - m.ymin})) return false;
    m.izquierda = xmin + offset[0];
    m.derecha = m.izquierda + m.cortado.ancho;
    m.fondo = m.ymin + offset[1] + m.cortado.alto;
    return true;
}

// The buffer locked for one fill.
class Bloqueo {
public:
    explicit Bloqueo(CBufferPixels* b) : m_buffer(b) {
        m_error = b ? b->Lock(&m_desc) : 1;
        if (m_error == 0 && (!m_desc || !m_desc->bits || m_desc->bytesPixel != 2)) {
            b->Unlock(&m_desc);
            m_desc = nullptr;
            m_error = 1;
        }
    }
    int32_t Suelta() {
        if (!m_desc) return m_error;
        const int32_t r = m_buffer->Unlock(&m_desc);
        m_desc = nullptr;
        return r;
    }
    ~Bloqueo() { Suelta(); }
    bool Ok() const { return m_desc != nullptr; }
    int32_t Error() const { return m_error; }
    CDescriptorBuffer* Desc() const { return m_desc; }

private:
    CBufferPixels* m_buffer;
    CDescriptorBuffer* m_desc = nullptr;
    int32_t m_error;
};

// Walks the rows from the top point; fila(r, pointer to local column 0 of row r, start, end) for every
// row inside the clip rectangle. The left side runs forward from the top point, the right side backward.
template <class Fila>
void Recorre(const Marco& m, const CDescriptorBuffer& d, const CRectangulo& clip, Fila&& fila) {
    const int32_t pitch = d.pitch / 2;
    uint16_t* puntero = reinterpret_cast<uint16_t*>(d.bits) + ptrdiff_t(pitch) * m.cortado.y + clip.x;
    EstadoLados& l = g_EstadoLados;
    uint32_t finIzq = m.top, finDer = m.top;
    int32_t sigIzq = m.ymin, sigDer = m.ymin;
    auto filaDe = [&](uint32_t i) { return m.yi[i]; };
    for (int32_t r = m.ymin; r < m.fondo;) {
        uint32_t a;
        if (r == sigIzq) {
            SiguienteArista(m.n, finIzq, r, true, filaDe, a);
            ArrancaLado(l.ladoIzq, m.p[a].x, m.p[a].y, m.p[finIzq].x, m.p[finIzq].y);
            sigIzq = m.yi[finIzq];
        }
        if (r == sigDer) {
            SiguienteArista(m.n, finDer, r, false, filaDe, a);
            ArrancaLado(l.ladoDer, m.p[a].x, m.p[a].y, m.p[finDer].x, m.p[finDer].y);
            sigDer = m.yi[finDer];
        }
        if (r >= 0) {
            const int32_t inicio = std::max(l.ladoIzq.x, m.izquierda), fin = std::min(l.ladoDer.x, m.derecha);
            fila(r, puntero, inicio, fin);
            puntero += pitch;
        }
        if (++r >= m.fondo) break;
        AvanzaLado(l.ladoIzq);
        AvanzaLado(l.ladoDer);
    }
}

bool PuedeDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// Modes 0 and 6..10 test a depth this fill does not prepare: the software path leaves them out.
bool ModoConProfundidad(int32_t modo) {
    return modo == 0 || (modo >= 6 && modo <= 10);
}

} // namespace

int32_t CSuperficieDibujo::FillPoligono(uint32_t n, const ParFloat* puntos, uint32_t color, int32_t modo,
                                        int32_t) {
    modo &= 15;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return 0;
    if (PuedeDispositivo()) {
        const int32_t estado = GetEstadoPrimitiva(modo, color);
        auto* v = static_cast<CVerticeColor*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR, n));
        if (!v) return 0;
        for (uint32_t i = 0; i < n; ++i)
            v[i] = {float(m_clip.x) + puntos[i].x, float(m_clip.y) + puntos[i].y, 1.0f, 1.0f, color};
        g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR);
        g_pDispositivoD3D->ApplyEstado(estado);
        g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLEFAN, n - 2);
        return 1;
    }
    if (ModoConProfundidad(modo)) return 0;
    const RutinaSpan rutina = TablaSpans[19 + modo];
    if (!rutina) return 0;
    EstadoSpan& e = g_EstadoSpan;
    e.color = (color & 0xFFFF) | (color & 0xFFFF) << 16;
    Bloqueo b(m_buffer);
    if (!b.Ok()) return b.Error();
    Recorre(m, *b.Desc(), m_clip, [&](int32_t, uint16_t* fila, int32_t inicio, int32_t fin) {
        if (fin <= inicio) return;
        e.destino = fila + inicio;
        e.cuenta = fin - inicio;
        rutina();
    });
    return b.Suelta();
}

void CSuperficieDibujo::FillPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY,
                                            uint32_t color, CFuenteMascaraPoligono* mascara, bool invertir,
                                            int32_t modo) {
    FillPoligonoMascaraEscalada(n, puntos, origenX, origenY, 1.0f, color, mascara, invertir, modo);
}

void CSuperficieDibujo::FillPoligonoMascaraEscalada(uint32_t n, const ParFloat* puntos, float origenX,
                                                    float origenY, float escala, uint32_t color,
                                                    CFuenteMascaraPoligono* mascara, bool invertir,
                                                    int32_t modo) {
    modo &= 15;
    if (!mascara || modo < 1 || modo > 5 || !(escala > 0.0f) || !std::isfinite(escala)) return;
    if (!std::isfinite(origenX) || !std::isfinite(origenY)) return;
    const RutinaSpan parcial = TablaSpans[(invertir ? 44 : 39) + modo];
    const RutinaSpan cubierta = invertir ? nullptr : TablaSpans[19 + modo];
    if (!parcial) return;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return;
    const bool unidad = escala == 1.0f;
    const int64_t paso = unidad ? 0x10000 : int64_t(65536.0 / double(escala));
    EstadoSpan& e = g_EstadoSpan;
    e.pasoZ = int32_t(std::clamp<int64_t>(paso, 1, INT32_MAX));
    e.color = (color & 0xFFFF) | (color & 0xFFFF) << 16;
    const int32_t desplazamiento = std::clamp(-mascara->m_desplazamiento, 0, 8);
    if (int64_t(m.cortado.ancho) << desplazamiento >= BYTES_FILA_MASCARA && unidad) return;
    const int32_t ox = FloorRaster(origenX), oy = FloorRaster(origenY);
    Bloqueo b(m_buffer);
    if (!b.Ok()) return;
    // The scaled mask row advances in 16.16 on drawn rows only.
    int64_t filaMascara = int64_t((double(m.ymin + (m.ymin < 0 ? -m.ymin : 0)) - origenY) * 65536.0 / escala);
    Recorre(m, *b.Desc(), m_clip, [&](int32_t r, uint16_t* fila, int32_t inicio, int32_t fin) {
        const int32_t cuenta = fin - inicio;
        int32_t filaM, columna, pedidas;
        if (unidad) {
            filaM = r - oy;
            columna = inicio - ox;
            pedidas = cuenta;
            e.z = 0;
        } else {
            filaM = int32_t(filaMascara >> 16);
            filaMascara += paso;
            const int64_t col = int64_t((double(inicio) + 1.0 - origenX) * 65536.0 / escala);
            columna = int32_t(col >> 16);
            e.z = int32_t(col & 0xFFFF);
            pedidas = int32_t(std::ceil(1.0 / escala + cuenta / double(escala))) + 1;
        }
        if (cuenta <= 0) return;
        if (pedidas <= 0 || (int64_t(pedidas) << desplazamiento) >= BYTES_FILA_MASCARA) return;
        e.lineaMascara = s_filaMascara;
        e.destino = fila + inicio;
        e.cuenta = cuenta;
        if (mascara->GetFilaMascara(filaM, columna, pedidas, s_filaMascara, 0)) {
            if (cubierta) cubierta();
        } else {
            parcial();
        }
    });
}

void CSuperficieDibujo::DrawPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY,
                                            float escala, uint32_t color, CFuenteMascaraPoligono* mascara,
                                            bool invertir, int32_t modo) {
    if (mascara && mascara->IsLista()) {
        if (escala != 1.0f)
            FillPoligonoMascaraEscalada(n, puntos, origenX, origenY, escala, color, mascara, invertir, modo);
        else
            FillPoligonoMascara(n, puntos, origenX, origenY, color, mascara, invertir, modo);
        return;
    }
    if (!invertir) FillPoligono(n, puntos, color, modo, 32);
}
