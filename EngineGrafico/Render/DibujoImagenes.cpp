// The software picture operations of the drawing context: pictures at whole or float positions, scaled,
// wavy, through occlusion masks, mask coverage in a colour, grabs of the surface and the fade to a colour.
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Rasterizador/EstadoSpan.h"
#include "EngineGrafico/Render/CoberturaMascaras.h"
#include "utils/Geometria/Finitos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The buffer locked for one operation; nothing is drawn when it is not a 16-bit buffer.
class CBloqueoBuffer {
public:
    // Takes the descriptor only when Lock returns 0 and the buffer has bits at two bytes per
    // pixel. A descriptor that came back but can't be used is returned at once and m_desc goes
    // null, so the destructor won't unlock it a second time. Callers test the object before the
    // first Fila.
    explicit CBloqueoBuffer(CBufferPixels* b) : m_buffer(b) {
        if (m_buffer && m_buffer->Lock(&m_desc) == 0 && m_desc && m_desc->bits && m_desc->bytesPixel == 2)
            return;
        if (m_buffer && m_desc) m_buffer->Unlock(&m_desc);
        m_desc = nullptr;
    }
    // m_desc is non-null only after a usable lock, which also means m_buffer is non-null here.
    ~CBloqueoBuffer() {
        if (m_desc) m_buffer->Unlock(&m_desc);
    }
    // A copy would hold the same descriptor and unlock the buffer twice.
    CBloqueoBuffer(const CBloqueoBuffer&) = delete;
    CBloqueoBuffer& operator=(const CBloqueoBuffer&) = delete;
    // The pitch counts bytes and x counts pixels: with a pitch of 2048, pixel (3, 2) lies at byte
    // 4096 + 6 = 4102. Nothing is range checked, so x and y must come from a clipped rectangle.
    uint16_t* Fila(int32_t x, int32_t y) const {
        return reinterpret_cast<uint16_t*>(m_desc->bits + size_t(y) * size_t(m_desc->pitch)) + x;
    }
    explicit operator bool() const { return m_desc != nullptr; }

private:
    CBufferPixels* m_buffer;
    CDescriptorBuffer* m_desc = nullptr;
};

// The caller's palette wins over the picture's own, which is used only when neither the 16 nor the
// 32 bit flag is set. A null result means no colour row is handed to the row routine.
const uint16_t* FilaPaleta(const CImagen* imagen, const CPaleta* paleta, uint32_t fila) {
    if (paleta) return paleta->GetRampa16(fila);
    if (imagen->m_paleta && !(imagen->m_flags & (IMG_16BITS | IMG_32BITS)))
        return imagen->m_paleta->GetRampa16(fila);
    return nullptr;
}

bool MascarasUsables(CColeccionMascaras* mascaras) {
    return mascaras && IsCoberturaValida(mascaras);
}

// Placement of a picture scaled by `escala` at (x, y): the destination rectangle, local to the clip, and
// the 16.16 step through the source per destination pixel.
struct CColocacionEscalada {
    CRectangulo destino;
    int32_t paso;
};

bool ColocaEscalada(float x, float y, float escala, const CImagen* imagen, CColocacionEscalada& c) {
    // Written as a negated comparison so that a NaN scale is refused as well.
    if (!(escala > 0.0f) || !std::isfinite(escala)) return false;
    double paso = 65536.0 / double(escala);
    // A step under 1 would be cut to 0 and then divide the sizes below.
    if (paso < 1.0 || paso > double(INT32_MAX)) return false;
    c.paso = int32_t(paso);
    // Destination pixels k with k x step still inside the picture.
    int64_t ancho = (int64_t(imagen->m_ancho) * 65536 + c.paso - 1) / c.paso;
    int64_t alto = (int64_t(imagen->m_alto) * 65536 + c.paso - 1) / c.paso;
    // Floor rather than a cast, so that positions left of zero round the same way as those right
    // of it.
    double izq = std::floor(double(x) - double(imagen->m_hotX) * escala);
    double arr = std::floor(double(y) - double(imagen->m_hotY) * escala);
    if (ancho > INT32_MAX / 2 || alto > INT32_MAX / 2 || std::fabs(izq) > 1e9 || std::fabs(arr) > 1e9)
        return false;
    c.destino = {int32_t(izq), int32_t(arr), int32_t(ancho), int32_t(alto)};
    return true;
}

// The wave of a row: how far it is pushed right.
int32_t Onda(double t) {
    // For a finite t the two waves sum to between -3 and 3, so the push lies between 3 and 9. At t
    // = 0 it is floor(0.75) + 6 = 6, the same 6 that DrawImagenOndulada takes off x.
    int32_t v = int32_t(std::floor(2.25 * std::sin(0.032 * t) + 0.75 * std::cos(0.025 * t))) + 6;
    return v < 0 ? 0 : v;
}

} // namespace

// Returns 1 only when the buffer can't be locked. Bad arguments, a picture wholly clipped away or
// a missing row routine return 0 with nothing drawn.
int CSuperficieDibujo::DrawImagen(int32_t x, int32_t y, const CImagen* imagen, uint32_t filaPaleta,
                                  const CPaleta* paleta, uint32_t flags, int32_t parametroFila,
                                  uint32_t segundaPaleta, CColeccionMascaras* mascaras, int32_t nivel,
                                  float escalaMascara) {
    if (!imagen || imagen->m_ancho == 0 || !m_buffer) return 0;
    // Hot spots come from picture files: the sums are made wide and cut to the int range.
    const CRectangulo rect{
        int32_t(std::clamp<int64_t>(int64_t(x) - imagen->m_hotX, INT32_MIN / 2, INT32_MAX / 2)),
        int32_t(std::clamp<int64_t>(int64_t(y) - imagen->m_hotY, INT32_MIN / 2, INT32_MAX / 2)),
        int32_t(imagen->m_ancho), int32_t(imagen->m_alto)};
    CRectangulo d;
    int32_t offset[2];
    // d receives the visible part and offset the columns and rows cut off at the left and top,
    // which makes offset the first picture column and row to draw.
    if (!ClipRect(d, offset, rect)) return 0;
    const uint16_t* filaColores = FilaPaleta(imagen, paleta, filaPaleta);
    const bool conMascaras = MascarasUsables(mascaras);
    const int32_t modo = int32_t(flags & (0xF | MODO_BIT_ESPEJO));
    RutinaFila rutina = imagen->GetRutinaFila(modo, parametroFila, segundaPaleta, false, conMascaras);
    if (!rutina) return 0;
    if (conMascaras && !CabeEnCobertura(mascaras, d.ancho, nivel)) return 0;
    CBloqueoBuffer b(m_buffer);
    if (!b) return 1;
    int32_t columna = offset[0];
    // A mirrored picture starts from the columns cut at the right. With a width of 100, 10 columns
    // cut at the left and 60 visible, it starts at 100 - 60 - 10 = 30. The coverage below is still
    // asked for from offset[0], in screen order.
    if (modo & MODO_BIT_ESPEJO) columna = std::max(0, rect.ancho - d.ancho - offset[0]);
    for (int32_t f = 0; f < d.alto; ++f) {
        const int32_t fila = offset[1] + f;
        const uint8_t* cobertura = nullptr;
        if (conMascaras) {
            cobertura = GetCoberturaFila(mascaras, fila, offset[0], d.ancho, nivel, escalaMascara);
            // A row without coverage is skipped whole, not drawn unmasked.
            if (!cobertura) continue;
        }
        rutina(imagen, fila, b.Fila(d.x, d.y + f), d.ancho, columna, 0, filaColores, cobertura);
    }
    return 0;
}

void CSuperficieDibujo::DrawImagenEscalada(float x, float y, float escala, const CImagen* imagen,
                                           uint32_t filaPaleta, const CPaleta* paleta, uint32_t flags,
                                           int32_t parametroFila, uint32_t segundaPaleta,
                                           CColeccionMascaras* mascaras, int32_t nivel, float escalaMascara) {
    // Exactly 1 goes through the unscaled routines, which take whole columns and a step of 0. The
    // return value is dropped, so a failed lock goes unreported here.
    if (escala == 1.0f) {
        DrawImagen(EnteroAcotado(std::floor(x)), EnteroAcotado(std::floor(y)), imagen, filaPaleta, paleta,
                   flags, parametroFila, segundaPaleta, mascaras, nivel, escalaMascara);
        return;
    }
    if (!imagen || imagen->m_ancho == 0 || !m_buffer) return;
    CColocacionEscalada c;
    if (!ColocaEscalada(x, y, escala, imagen, c)) return;
    CRectangulo d;
    int32_t offset[2];
    if (!ClipRect(d, offset, c.destino)) return;
    const bool conMascaras = MascarasUsables(mascaras);
    RutinaFila rutina =
        imagen->GetRutinaFila(int32_t(flags & 0xF), parametroFila, segundaPaleta, true, conMascaras);
    if (!rutina) return;
    const uint16_t* filaColores = FilaPaleta(imagen, paleta, filaPaleta);
    CBloqueoBuffer b(m_buffer);
    if (!b) return;
    // Source position of the first visible pixel in 16.16. With a step of 32768, 5 columns cut and
    // 4 visible, it is 163840, so primera is 2 (from 2.5), ultima is 262144 >> 16 = 4, and three
    // coverage columns are needed.
    const int64_t posicion = int64_t(offset[0]) * c.paso;
    const int32_t primera = int32_t(posicion >> 16);
    const int32_t ultima = int32_t((posicion + int64_t(d.ancho - 1) * c.paso) >> 16);
    if (conMascaras && !CabeEnCobertura(mascaras, ultima - primera + 1, nivel)) return;
    for (int32_t f = 0; f < d.alto; ++f) {
        const int32_t fila = int32_t((int64_t(offset[1] + f) * c.paso) >> 16);
        // Source rows only grow with f, so the first one past the picture ends the loop.
        if (fila >= int32_t(imagen->m_alto)) break;
        const uint8_t* cobertura = nullptr;
        // Scaled routines read the coverage per source column, from the first one drawn.
        if (conMascaras) {
            cobertura = GetCoberturaFila(mascaras, fila, primera, ultima - primera + 1, nivel, escalaMascara);
            if (!cobertura) continue;
        }
        rutina(imagen, fila, b.Fila(d.x, d.y + f), d.ancho, int32_t(posicion), c.paso, filaColores,
               cobertura);
    }
}

// Each row is shifted right by its own wave while the rectangle stays put. The base lies 6 pixels
// further left, so rows sway about 3 pixels either side of x, and the strip uncovered at the left
// edge gets colorRelleno.
void CSuperficieDibujo::DrawImagenOndulada(float x, float y, float escala, float fase, uint16_t colorRelleno,
                                           const CImagen* imagen, uint32_t filaPaleta, const CPaleta* paleta,
                                           uint32_t flags, CColeccionMascaras* mascaras, int32_t nivel) {
    if (!imagen || imagen->m_ancho == 0 || !m_buffer) return;
    CColocacionEscalada c;
    const bool escalada = escala != 1.0f;
    if (escalada) {
        if (!ColocaEscalada(x - 6.0f, y, escala, imagen, c)) return;
    } else {
        // A step of exactly one lets the loop below serve both cases: source rows and columns then
        // equal destination ones.
        c.paso = 65536;
        c.destino = {EnteroAcotado(std::floor(x)) - 6 - imagen->m_hotX,
                     EnteroAcotado(std::floor(y)) - imagen->m_hotY, int32_t(imagen->m_ancho),
                     int32_t(imagen->m_alto)};
    }
    CRectangulo d;
    int32_t offset[2];
    if (!ClipRect(d, offset, c.destino)) return;
    const bool conMascaras = MascarasUsables(mascaras);
    RutinaFila rutina = imagen->GetRutinaFila(int32_t(flags & 0xF), 0, 0, escalada, conMascaras);
    if (!rutina) return;
    const uint16_t* filaColores = FilaPaleta(imagen, paleta, filaPaleta);
    CBloqueoBuffer b(m_buffer);
    if (!b) return;
    // Starting from the rows cut at the top keeps each picture row's wave the same however much is
    // clipped: with 10 rows cut, the first visible one has t = 20 + fase.
    double t = 2.0 * offset[1] + double(fase);
    for (int32_t f = 0; f < d.alto; ++f, t += 2.0) {
        const int32_t fila = int32_t((int64_t(offset[1] + f) * c.paso) >> 16);
        if (fila >= int32_t(imagen->m_alto)) break;
        const int32_t v = Onda(t);
        uint16_t* destino = b.Fila(d.x, d.y + f);
        int32_t saltados = 0,
                desde = offset[0] - v; // destination pixels filled, first source column (unscaled)
        // With v = 8 and 3 columns cut at the left, 5 pixels are filled and the picture starts at
        // column 0. With 12 cut, nothing is filled and it starts at column 4.
        if (v > offset[0]) {
            saltados = std::min(v - offset[0], d.ancho);
            std::fill(destino, destino + saltados, colorRelleno);
            desde = 0;
        }
        const int32_t cuenta = d.ancho - saltados;
        // The filler took the whole visible row, so no picture pixel is left.
        if (cuenta <= 0) continue;
        const int64_t posicion = int64_t(desde) * c.paso;
        const uint8_t* cobertura = nullptr;
        if (conMascaras) {
            const int32_t primera = int32_t(posicion >> 16);
            const int32_t n =
                escalada ? int32_t((posicion + int64_t(cuenta - 1) * c.paso) >> 16) - primera + 1 : cuenta;
            // Tested per row because the span changes with the wave. The filler is already written
            // by now, so the masks don't cut it.
            if (!CabeEnCobertura(mascaras, n, nivel)) continue;
            cobertura = GetCoberturaFila(mascaras, fila, primera, n, nivel, 1.0f);
            if (!cobertura) continue;
        }
        // The scaled routine takes its start in 16.16, the unscaled one as a whole column.
        rutina(imagen, fila, destino + saltados, cuenta, escalada ? int32_t(posicion) : desde, c.paso,
               filaColores, cobertura);
    }
}

// Paints the coverage itself in one colour, with x and y as the top left corner and ancho by alto
// as the unscaled size. The masks are read at level 0 with a mask scale of 1.
void CSuperficieDibujo::DrawMascara(float x, float y, float escala, int32_t ancho, int32_t alto,
                                    uint16_t color, CColeccionMascaras* mascaras, int32_t modo) {
    if (!m_buffer || !mascaras || ancho <= 0 || alto <= 0) return;
    RutinaSpan rutina = GetRutinaSpan(9, modo & 0xF); // flat colour where the coverage is not 0
    if (!rutina) return;
    int32_t paso = 65536;
    CRectangulo rect{EnteroAcotado(std::floor(x)), EnteroAcotado(std::floor(y)), ancho, alto};
    if (escala != 1.0f) {
        // Keeps the step between 1 and 1e9, so that it fits an int and can divide the sizes.
        if (!(escala > 0.0f) || !std::isfinite(escala) || 65536.0 / escala < 1.0 || 65536.0 / escala > 1e9)
            return;
        paso = int32_t(65536.0 / double(escala));
        rect.ancho = int32_t(std::min<int64_t>((int64_t(ancho) * 65536 + paso - 1) / paso, INT32_MAX / 2));
        rect.alto = int32_t(std::min<int64_t>((int64_t(alto) * 65536 + paso - 1) / paso, INT32_MAX / 2));
    }
    CRectangulo d;
    int32_t offset[2];
    if (!ClipRect(d, offset, rect)) return;
    const int64_t posicion = int64_t(offset[0]) * paso;
    const int32_t primera = int32_t(posicion >> 16);
    const int32_t n = int32_t((posicion + int64_t(d.ancho - 1) * paso) >> 16) - primera + 1;
    if (!CabeEnCobertura(mascaras, n, 0)) return;
    CBloqueoBuffer b(m_buffer);
    if (!b) return;
    EstadoSpan& e = g_EstadoSpan;
    for (int32_t f = 0; f < d.alto; ++f) {
        const int32_t fila = int32_t((int64_t(offset[1] + f) * paso) >> 16);
        const uint8_t* cobertura = GetCoberturaFila(mascaras, fila, primera, n, 0, 1.0f);
        if (!cobertura) continue;
        // The 16-bit colour fills both halves of the word: 0x1234 becomes 0x12341234.
        e.color = uint32_t(color) | (uint32_t(color) << 16);
        e.lineaMascara = cobertura;
        // The position is made relative to the first coverage column fetched: 163840 with primera
        // 2 gives 32768, half a column in. The span routine takes no arguments, so all these
        // fields must be set before the call.
        e.z = int32_t(posicion - (int64_t(primera) << 16));
        e.pasoZ = paso;
        e.destino = b.Fila(d.x, d.y + f);
        e.cuenta = d.ancho;
        rutina();
    }
}

// Grabs the whole clip rectangle and returns 0 on success, 1 on failure. The picture is created
// again only when its size or format doesn't match, so repeated grabs reuse its memory.
int CSuperficieDibujo::CopiaAImagen(CImagenMemoria* imagen) {
    if (!imagen || !m_buffer || m_clip.ancho <= 0 || m_clip.alto <= 0) return 1;
    if (imagen->m_ancho != uint32_t(m_clip.ancho) || imagen->m_alto != uint32_t(m_clip.alto) ||
        !(imagen->m_flags & IMG_16BITS)) {
        if (imagen->Create(uint32_t(m_clip.ancho), uint32_t(m_clip.alto), 16)) return 1;
    }
    imagen->m_hotX = imagen->m_hotY = 0;
    CBloqueoBuffer b(m_buffer);
    if (!b) {
        // Frees the picture so that old or unset pixels can't pass for a fresh grab.
        imagen->Free();
        return 1;
    }
    for (int32_t f = 0; f < m_clip.alto; ++f)
        memcpy(imagen->GetPixelsFila(uint32_t(f)), b.Fila(m_clip.x, m_clip.y + f), size_t(m_clip.ancho) * 2);
    return 0;
}

// Fills only the part of the picture that falls inside the clip. With offset 10 at the left,
// picture columns 0 to 9 keep their former pixels. A rectangle wholly outside returns 0 and
// changes nothing.
int CSuperficieDibujo::CopiaRectAImagen(CImagenMemoria* imagen, int32_t x, int32_t y) {
    if (!imagen || !m_buffer || imagen->m_ancho == 0 || !(imagen->m_flags & IMG_16BITS)) return 1;
    CRectangulo d;
    int32_t offset[2];
    if (!ClipRect(d, offset, {x, y, int32_t(imagen->m_ancho), int32_t(imagen->m_alto)})) return 0;
    CBloqueoBuffer b(m_buffer);
    if (!b) {
        imagen->Free();
        return 1;
    }
    for (int32_t f = 0; f < d.alto; ++f)
        memcpy(imagen->GetPixelsFila(uint32_t(offset[1] + f)) + size_t(offset[0]) * 2, b.Fila(d.x, d.y + f),
               size_t(d.ancho) * 2);
    return 0;
}

void CSuperficieDibujo::FundeColor(float factor, uint16_t color) {
    if (!m_buffer || m_clip.ancho <= 0 || m_clip.alto <= 0) return;
    // NaN counts as 0, which leaves the picture as it was.
    const float fc = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
    // The weights are in 32nds and add up to 32, which the shift by 5 divides out again. A factor
    // under 1/32 therefore changes nothing.
    const uint32_t f = uint32_t(fc * 32.0f), g = 32 - f;
    // Red and blue share one product and green has its own, so the gaps between fields hold the
    // five extra bits. White 0xffff faded halfway to black gives 0x780f and 0x3e0, together
    // 0x7bef.
    const uint32_t rb = (color & 0xf81fu) * f, verde = (color & 0x7e0u) * f;
    CBloqueoBuffer b(m_buffer);
    if (!b) return;
    for (int32_t fila = 0; fila < m_clip.alto; ++fila) {
        uint16_t* p = b.Fila(m_clip.x, m_clip.y + fila);
        for (int32_t i = 0; i < m_clip.ancho; ++i) {
            const uint32_t px = p[i];
            p[i] = uint16_t((((rb + (px & 0xf81fu) * g) >> 5) & 0xf81fu) |
                            (((verde + (px & 0x7e0u) * g) >> 5) & 0x7e0u));
        }
    }
}
