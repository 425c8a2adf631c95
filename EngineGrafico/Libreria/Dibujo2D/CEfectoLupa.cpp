// Magnifier lens: the disc mesh (three rings and a centre, texture radii shrinking faster than the
// positions), the copy of the frame's square and the indexed draw.
#include "EngineGrafico/Libreria/Dibujo2D/CEfectoLupa.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

#include <cmath>
#include <cstring>
#include <new>

using namespace d3d;

namespace {

// CopiaCuadrado needs a lockable back buffer; both draws call it first and then apply one of these
// state blocks, the second one when a second texture is laid over the disc.
constexpr int32_t kBloqueLupa = 29, kBloqueLupaTextura = 10;
// Texture radii for position radii of 48, 32 and 16. The inner disc shows 8 texels over 16 pixels,
// a magnification of 2; the middle band shows 12 over 16, about 1.33; the outer band squeezes 18
// into 16.
constexpr float kRadiosTextura[3] = {38.0f, 20.0f, 8.0f};

// Degrees through the binary angle (2^32 a turn, truncated) into radians.
double RadianesDeGrados(int32_t grados) {
    // 30 degrees give 357913941 after truncation. A full 360 would wrap to 0 in the 32-bit cast.
    // Negative degrees must not be passed, because a negative double has no defined conversion to
    // an unsigned integer; Init passes 0 to 330.
    uint32_t binario = uint32_t(uint64_t(double(grados) * 4294967296.0 / 360.0));
    return double(binario) * (2.0 * 3.14159265358979323846 / 4294967296.0);
}

} // namespace

// Builds the mesh once in lens units, for scale 1 and centred on (0, 0); the draws scale and move
// it. Returns 1 with everything freed when an allocation fails, so the arrays exist either all
// together or not at all.
int CEfectoLupa::Init() {
    Free();
    m_posiciones.reset(new (std::nothrow) float[2 * kNumPuntos]);
    m_coordenadas.reset(new (std::nothrow) float[2 * kNumPuntos]);
    m_indices.reset(new (std::nothrow) uint16_t[kNumIndices]);
    if (!m_posiciones || !m_coordenadas || !m_indices) {
        Free();
        return 1;
    }
    // Coordinates are stored as fractions of an atlas page, as if the 96-texel square lay in the
    // page's corner: its centre is 48 / 512 = 0.09375. The real corner is added at draw time.
    float lado = float(kLadoPaginaAtlas);
    for (int32_t anillo = 0; anillo < 3; anillo++) {
        // Radii 48, 32 and 16, from the rim inwards.
        float radio = float((3 - anillo) * 16);
        for (int32_t k = 0; k < 12; k++) {
            double a = RadianesDeGrados(k * 30);
            float c = float(std::cos(a)), s = float(std::sin(a));
            int32_t i = 12 * anillo + k;
            m_posiciones[2 * i] = radio * c;
            m_posiciones[2 * i + 1] = radio * s;
            m_coordenadas[2 * i] = (48.0f + kRadiosTextura[anillo] * c) / lado;
            m_coordenadas[2 * i + 1] = (48.0f + kRadiosTextura[anillo] * s) / lado;
        }
    }
    // Floats 72 and 73 belong to point 36, the centre, which follows the 3 x 12 ring points.
    m_posiciones[72] = m_posiciones[73] = 0.0f;
    m_coordenadas[72] = m_coordenadas[73] = 48.0f / lado;

    uint16_t* ind = m_indices.get();
    // Two bands of 12 quads take 144 indices and the inner fan 36, which fills kNumIndices
    // exactly. The modulo closes each ring: after k = 11 comes k = 0. The two triangles of a quad
    // wind in opposite directions, so culling in either direction would drop half of a band.
    for (int32_t anillo = 0; anillo < 2; anillo++) {
        for (int32_t k = 0; k < 12; k++) {
            int32_t a = 12 * anillo + k, b = 12 * anillo + (k + 1) % 12;
            *ind++ = uint16_t(a), *ind++ = uint16_t(a + 12), *ind++ = uint16_t(b);
            *ind++ = uint16_t(a + 12), *ind++ = uint16_t(b), *ind++ = uint16_t(b + 12);
        }
    }
    for (int32_t k = 0; k < 12; k++) {
        *ind++ = uint16_t(24 + k), *ind++ = 36, *ind++ = uint16_t(24 + (k + 1) % 12);
    }
    m_creado = 1;
    return 0;
}

// Clearing m_creado makes CopiaCuadrado refuse, and so both draws, until Init runs again. Repeated
// calls do no harm.
void CEfectoLupa::Free() {
    m_posiciones.reset();
    m_coordenadas.reset();
    m_indices.reset();
    m_creado = 0;
}

bool CEfectoLupa::CopiaCuadrado(const CSuperficieDibujo& superficie, int32_t cx, int32_t cy, float escala,
                                CPlazaAtlas& plaza) {
    CDispositivoD3D* d = g_pDispositivoD3D;
    // The negated comparison also rejects a NaN scale, and the upper bound keeps the side computed
    // below within 6144.
    if (!m_creado || !d || !d->GetDispositivo() || !(escala > 0.0f) || escala > 64.0f) return false;
    // Ends the scene with what has been drawn so far before the back buffer is read, and opens
    // another for the lens itself.
    d->EndScene();
    d->BeginScene();
    // The side is rounded up and the half side down: scale 1.1 gives a square of 106 whose corner
    // lies 52 before the centre.
    int32_t n = int32_t(std::ceil(96.0f * escala));
    int32_t h = int32_t(std::floor(48.0f * escala));
    if (!PlaceRectAtlas(uint32_t(n), uint32_t(n), &plaza)) return false;
    CRectangulo dst;
    int32_t offset[2];
    // Near an edge only part of the square exists. The offset moves that part to its place inside
    // the placement, so the lens centre stays at the same texel.
    if (!superficie.ClipRect(dst, offset, {cx - h, cy - h, n, n})) return false;

    CTexturaD3D* t =
        d->GetGestorTexturas() ? d->GetGestorTexturas()->GetTextura(plaza.pagina->m_slotTextura) : nullptr;
    CSuperficie* bb = nullptr;
    // GetBackBuffer adds a reference, so each path from here on must release the surface.
    if (!t || Fallo(d->GetDispositivo()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb)) || !bb) return false;
    RECT rOrigen{dst.x, dst.y, dst.x + dst.ancho, dst.y + dst.alto};
    CRectD3D rDestino{plaza.x + offset[0], plaza.y + offset[1], dst.ancho, dst.alto};
    D3DLOCKED_RECT origen;
    if (Fallo(bb->LockRect(&origen, &rOrigen, D3DLOCK_READONLY))) {
        bb->Release();
        return false;
    }
    int32_t pitch = 0;
    uint8_t* destino = t->Lock(&rDestino, &pitch);
    if (destino) {
        // Row by row because the two pitches may differ. Two bytes per pixel: the back buffer must
        // have 16-bit pixels like the R5G6B5 atlas, since nothing is converted.
        for (int32_t fila = 0; fila < dst.alto; fila++)
            std::memcpy(destino + ptrdiff_t(fila) * pitch,
                        static_cast<uint8_t*>(origen.pBits) + ptrdiff_t(fila) * origen.Pitch,
                        size_t(dst.ancho) * 2);
        t->Unlock();
    }
    // Reached also when the texture could not be locked, so the back buffer is never left locked;
    // the result then tells the caller not to draw.
    bb->UnlockRect();
    bb->Release();
    return destino != nullptr;
}

// Uses the device and the index array unchecked: callers must have had a true result from
// CopiaCuadrado, which tests both.
bool CEfectoLupa::CopiaIndices() {
    uint16_t* ind = g_pDispositivoD3D->LockIndices(kNumIndices);
    if (!ind) return false;
    std::memcpy(ind, m_indices.get(), sizeof(uint16_t) * kNumIndices);
    g_pDispositivoD3D->UnlockIndices();
    return true;
}

bool CEfectoLupa::Draw(const CSuperficieDibujo& superficie, int32_t x, int32_t y, float escala) {
    CPlazaAtlas plaza;
    if (!CopiaCuadrado(superficie, x, y, escala, plaza)) return false;
    CDispositivoD3D* d = g_pDispositivoD3D;
    const CRectangulo& clip = superficie.GetClip();
    auto* v = static_cast<CVerticeTextura*>(d->LockVertices(VERT_RHW_COLOR_TEX1, kNumPuntos));
    if (!v) return false;
    float esquinaU = float(plaza.x) / float(kLadoPaginaAtlas),
          esquinaV = float(plaza.y) / float(kLadoPaginaAtlas);
    // Positions and texture coordinates take the same scale, so the enlargement at the centre
    // doesn't depend on it. At scale 2 the first rim point lies 96 pixels from the centre and
    // samples texel 2 x 86 = 172 of the placement, 76 from its centre.
    for (int32_t i = 0; i < kNumPuntos; i++) {
        v[i] = {float(clip.x + x) + escala * m_posiciones[2 * i],
                float(clip.y + y) + escala * m_posiciones[2 * i + 1],
                1.0f,
                1.0f,
                0xFFFFFFFFu,
                escala * m_coordenadas[2 * i] + esquinaU,
                escala * m_coordenadas[2 * i + 1] + esquinaV};
    }
    d->UnlockVertices(VERT_RHW_COLOR_TEX1);
    if (!CopiaIndices()) return false;
    d->GetGestorTexturas()->SetTextura(plaza.pagina->m_slotTextura, 0);
    d->SetFiltroTexturas(true, true);
    d->ApplyEstado(kBloqueLupa);
    d->DrawPrimitivaIndexada(VERT_RHW_COLOR_TEX1, D3DPT_TRIANGLELIST, kNumIndices / 3);
    return true;
}

bool CEfectoLupa::DrawConTextura(const CSuperficieDibujo& superficie, int32_t x, int32_t y, float escala,
                                 const CSegundaTextura& segunda, float origenX, float origenY) {
    const CRectangulo& clip = superficie.GetClip();
    CPlazaAtlas plaza;
    // CopiaCuadrado expects surface coordinates, so the clip origin is taken off here; the
    // vertices below use the screen position as it is.
    if (!CopiaCuadrado(superficie, x - clip.x, y - clip.y, escala, plaza)) return false;
    CDispositivoD3D* d = g_pDispositivoD3D;
    auto* v = static_cast<CVerticeTextura2*>(d->LockVertices(VERT_RHW_COLOR_TEX2, kNumPuntos));
    if (!v) return false;
    float iw, ih;
    GetInversosTextura(segunda.slot, iw, ih);
    float esquinaU = float(plaza.x) / float(kLadoPaginaAtlas),
          esquinaV = float(plaza.y) / float(kLadoPaginaAtlas);
    // The second pair of coordinates runs from 0 to 96 across the disc before the second texture's
    // own scale and offsets. The lens scale doesn't enter, so a larger lens stretches that texture
    // along with it.
    for (int32_t i = 0; i < kNumPuntos; i++) {
        float px = m_posiciones[2 * i], py = m_posiciones[2 * i + 1];
        v[i] = {float(x) + escala * px,
                float(y) + escala * py,
                1.0f,
                1.0f,
                0xFFFFFFFFu,
                escala * m_coordenadas[2 * i] + esquinaU,
                escala * m_coordenadas[2 * i + 1] + esquinaV,
                ((px + 48.0f) * segunda.escala + segunda.desplX + origenX) * iw,
                ((py + 48.0f) * segunda.escala + segunda.desplY + origenY) * ih};
    }
    d->UnlockVertices(VERT_RHW_COLOR_TEX2);
    if (!CopiaIndices()) return false;
    CGestorTexturas* pool = d->GetGestorTexturas();
    pool->SetTextura(plaza.pagina->m_slotTextura, 0);
    pool->SetTextura(segunda.slot, 1);
    d->SetFiltroTexturas(true, true);
    d->SetTextureFactor(0xFF000000u);
    d->ApplyEstado(kBloqueLupaTextura);
    d->DrawPrimitivaIndexada(VERT_RHW_COLOR_TEX2, D3DPT_TRIANGLELIST, kNumIndices / 3);
    return true;
}
