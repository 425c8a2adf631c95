// Drawing passes over the graphic objects of a drawable.
#include "EngineGrafico/Render/PasadasDibujable.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CoberturaMascaras.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "utils/Geometria/Finitos.h"

namespace {

// The objects of the drawable in order; `conExcluido` also visits the excluded one.
template <class F> void ParaCadaObjeto(CDibujable* d, bool conExcluido, F f) {
    // m_objetoExcluido is an index compared as signed, so a negative value leaves no object out.
    // Empty slots are skipped in both modes, which is why the callbacks use their object without a
    // null test.
    for (uint32_t i = 0; i < d->GetNumElementos(); ++i) {
        CObjetoGrafico* o = d->GetElemento(i);
        if (!o || (!conExcluido && int32_t(i) == d->m_objetoExcluido)) continue;
        f(o);
    }
}

// Both preparing walks call this right before an object prepares, so the object works with the
// drawable's current scenario, sector, render vector and mode and not with what it held from an
// earlier frame.
void CopiaDatosDibujable(const CDibujable* d, CObjetoGrafico* o) {
    o->m_escenario = d->m_escenario;
    o->m_pSector = d->m_pSector;
    for (int k = 0; k < 3; ++k)
        o->m_vectorRender[k] = d->m_vectorRender[k];
    o->SetModoDrawable(d->m_bCacheable);
}

// The height above the drawn position where the bar stands: the base outline's, none for owners of kind 2.
float AlturaBarra(const CDibujable* d) {
    if (d->m_tipoDueno == 2) return 0.0f;
    const CContornoBase& c = d->m_contorno;
    if (c.GetTipo() == CContornoBase::TIPO_POLIGONO) return c.GetAlturaPoligono();
    return c.GetTipo() == CContornoBase::TIPO_CILINDRO ? c.GetAlturaCilindro() : 0.0f;
}

// The framing of the renderer drawing now, for the bars of the second pass.
const CEncuadre* EncuadreActual() {
    const CElementoGrafico* r = CElementoGrafico::GetActual();
    return r ? r->GetEncuadre() : nullptr;
}

} // namespace

// The first pass goes in a fixed order: modes reset, objects prepared, anchor worked out from the
// rectangle of the objects, modes kept. GuardaModosOclusion has to stay after the walk and
// ResetModosOclusion before it, so that nothing from the drawable handled before gets mixed in.
void DrawPasada1(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                 const CVistaDibujo* info, IVistaMosaico* mosaico, int32_t detalle, bool ajeno) {
    ResetModosOclusion();
    // Cleared before the walk and set again by any object that prepares, so the flag tells about
    // this frame; without this a drawable that has stopped drawing would keep the mark of an
    // earlier one.
    d->m_flags &= ~CDibujable::FL_PRIMER_PASE;
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) {
        CopiaDatosDibujable(d, o);
        if (o->PrepareDispositivo(s, vista, proyeccion, info, mosaico, detalle, ajeno ? 1 : 0))
            d->m_flags |= CDibujable::FL_PRIMER_PASE;
    });
    CRectPantalla caja;
    // With no rectangle for the view there is nothing to anchor to, and CalculaAnclaje is not
    // called.
    if (d->GetRectObjetos(&caja, vista)) CalculaAnclaje(d, vista, proyeccion, caja);
    GuardaModosOclusion(d);
    // DrawPasadaHardware hands a register in this state to the objects as null, so they draw
    // without it until something prepares it.
    d->m_registro.estado = CRegistroOclusion::SIN_PREPARAR;
}

// Keeps the same flag rule as DrawPasada1 but leaves the occlusion modes, the anchor and the
// register as they are.
void DrawListaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion) {
    d->m_flags &= ~CDibujable::FL_PRIMER_PASE;
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) {
        CopiaDatosDibujable(d, o);
        if (o->PrepareDispositivo2(s, vista, proyeccion)) d->m_flags |= CDibujable::FL_PRIMER_PASE;
    });
}

void DrawPasadaSoftware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CColeccionMascaras* mascaras) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) {
        CRectPantalla r;
        // Leaves the callback for this object alone; the walk goes on with the next one.
        if (!o->GetRectDibujo(&r, vista)) return;
        // The masks are narrowed to the object's own rectangle. The selection is null without
        // masks, and both the object and its model image are then drawn with none.
        CColeccionMascaras* seleccion = mascaras ? mascaras->Seleccion({r.x, r.y, r.ancho, r.alto}) : nullptr;
        o->DrawSoftware(s, vista, proyeccion, info, &r, seleccion);
        // A model leaves its image for the pass to lay over the picture, behind the scenery in front of it.
        if (o->m_tipo == 4) {
            // Type 4 is what makes the cast to CModelo3D valid. The image goes at the rectangle
            // GetRect gives, asked for apart from the draw rectangle `r`; a model without one
            // leaves no image.
            CRectPantalla principal;
            const auto* m = static_cast<const CModelo3D*>(o);
            if (m->GetRect(&principal, vista))
                DrawImagenModelo(s, m->GetImagen(vista), principal, seleccion, EncuadreActual());
        }
        // Released last, since DrawImagenModelo still reads the selection, and through the
        // collection it was taken from.
        if (seleccion) mascaras->LiberaSeleccion(seleccion);
    });
    // After the walk, so the bar lies over the objects instead of under them.
    if (d->m_barra.bMostrada) DrawBarra(d, s, proyeccion, EncuadreActual());
}

// Walks the destination pixels inside the clip and looks up the source pixel of each by dividing
// by the zoom, so enlarging leaves no holes. At zoom 2 a 10-pixel row covers 20 columns, and
// column 5 reads source pixel 5 / 2 = 2. Opaque pixels are written, translucent ones blended, and
// those over the key colour are collected for the device.
void DrawImagenModelo(CSuperficieDibujo* s, const CImagenModelo3D& im, const CRectPantalla& r,
                      CColeccionMascaras* mascaras, const CEncuadre* encuadre) {
    // The sides are tested for being positive before they are cast to size_t, and the product is
    // taken in size_t so it can't overflow 32 bits. A pixel vector shorter than that would be read
    // past its end.
    if (!s || !im.valida || im.ancho <= 0 || im.alto <= 0 ||
        im.pixels.size() < size_t(im.ancho) * size_t(im.alto))
        return;
    const float z = encuadre ? encuadre->GetEscala() : 1.0f;
    const float esquina[2] = {float(r.x), float(r.y)};
    float p[2] = {esquina[0], esquina[1]};
    if (encuadre) encuadre->ImagenAPantalla(p, esquina);
    // The corner rounds down and the size up, so a partly covered last column is still drawn: 5
    // pixels at zoom 0.5 take 3 columns.
    const int32_t x0 = EnteroAcotado(std::floor(p[0])), y0 = EnteroAcotado(std::floor(p[1]));
    const int32_t w = EnteroAcotado(std::ceil(float(im.ancho) * z)),
                  h = EnteroAcotado(std::ceil(float(im.alto) * z));
    const CRectangulo& clip = s->GetClip();
    CBufferPixels* buffer = s->GetBuffer();
    CDescriptorBuffer* desc = nullptr;
    if (!buffer || buffer->Lock(&desc) != 0 || !desc) return;
    // If the coverage isn't valid or the image's width does not fit in it, the whole image is
    // drawn unmasked.
    const bool conMascaras =
        mascaras && IsCoberturaValida(mascaras) && CabeEnCobertura(mascaras, im.ancho, 0);
    // Where the software frame drew nothing the device's picture shows through, so a translucent pixel
    // (a cast shadow) blended there would darken the key colour into an opaque one. Those pixels are
    // left as they are and laid over the device's picture instead, one run of equal pixels at a time.
    const bool sobreDispositivo = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
    // x1 is one past the last pixel. All the coordinates are the surface's, with the clip's corner
    // added, and argb holds the alpha after the edge halving.
    struct Tramo {
        int32_t x0, x1, y;
        uint32_t argb;
    };
    std::vector<Tramo> tramos;
    // Rows are written as 16-bit pixels; a buffer of another depth is left untouched.
    if (desc->bytesPixel == 2) {
        for (int32_t sy = std::max(0, y0); sy < std::min(clip.alto, y0 + h); ++sy) {
            // The quotient stays below the height in exact arithmetic; the min holds it there when
            // float rounding reaches the height itself.
            const int32_t y = std::min(im.alto - 1, int32_t(float(sy - y0) / z));
            // Coverage of the image's row, relative to its rectangle: 0 open, 1 edge, 2 covered.
            const uint8_t* cobertura =
                conMascaras ? GetCoberturaFila(mascaras, y, 0, im.ancho, 0, 1.0f) : nullptr;
            // With masks in use, a row without coverage data is left undrawn.
            if (conMascaras && !cobertura) continue;
            // The pitch is in bytes, so the row is found on the byte pointer first and clip.x is
            // added after the cast, in pixels.
            auto* fila = reinterpret_cast<uint16_t*>(desc->bits + size_t(clip.y + sy) * desc->pitch) + clip.x;
            for (int32_t sx = std::max(0, x0); sx < std::min(clip.ancho, x0 + w); ++sx) {
                const int32_t x = std::min(im.ancho - 1, int32_t(float(sx - x0) / z));
                const uint32_t px = im.pixels[size_t(y) * size_t(im.ancho) + size_t(x)];
                uint32_t alfa = px >> 24;
                const uint8_t c = cobertura ? cobertura[x] : 0;
                if (c >= 2) continue;
                // An edge pixel counts half: an opaque 255 becomes 127 and is blended from here
                // on. An alpha of 1 becomes 0 and is dropped by the next test.
                if (c == 1) alfa >>= 1;
                if (!alfa) continue;
                // An opaque pixel replaces the key colour directly; the test picks out just the
                // translucent ones.
                if (alfa < 255 && sobreDispositivo && fila[sx] == kPixelNadaDibujado) {
                    const int32_t xp = clip.x + sx, yp = clip.y + sy;
                    const uint32_t argb = alfa << 24 | (px & 0xFFFFFF);
                    // Only the last run can grow, and only with the next pixel of its row in the
                    // same colour: equal pixels at 10, 11 and 12 end as one run from 10 to 13.
                    if (!tramos.empty() && tramos.back().y == yp && tramos.back().x1 == xp &&
                        tramos.back().argb == argb)
                        ++tramos.back().x1;
                    else
                        tramos.push_back({xp, xp + 1, yp, argb});
                    continue;
                }
                const uint16_t color = RGB565De(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF);
                // The blend weight is the alpha brought from 0..255 to 0..32 with rounding: 127
                // gives 131 >> 3 = 16, 254 gives 32, and 3 or less gives 0.
                fila[sx] = alfa >= 255 ? color : GetMezclaPeso16(fila[sx], color, (alfa + 4) >> 3);
            }
        }
    }
    // The buffer is given back before the device draws the runs. Runs exist only when the device
    // was found created above, so the pointer needs no second test below.
    buffer->Unlock(&desc);
    if (tramos.empty()) return;
    g_pDispositivoD3D->SetRenderTarget(-1);
    g_pDispositivoD3D->SetViewport(CRectD3D{clip.x, clip.y, clip.ancho, clip.alto}, 0.0f, 1.0f);
    for (const Tramo& t : tramos)
        DrawBandaDispositivo(float(t.x0), float(t.y), float(t.x1), float(t.y + 1), t.argb, t.argb);
}

void DrawPasadaHardware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CRegistroOclusion* registro) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) {
        CRectPantalla r;
        if (!o->GetRectDibujo(&r, vista)) return;
        // A register that isn't prepared is treated like a missing one.
        o->DrawHardware(s, vista, proyeccion, info,
                        registro && registro->estado != CRegistroOclusion::SIN_PREPARAR ? registro : nullptr);
    });
    if (d->m_barra.bMostrada) DrawBarra(d, s, proyeccion, EncuadreActual());
}

// Unlike the two picture passes, this one asks for no draw rectangle: each object but the excluded
// one is offered to the render lists.
void DrawPasadaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) { o->AddRenderList(s, vista, proyeccion); });
    if (d->m_barra.bMostrada) DrawBarra3D(d, s, proyeccion);
}

void DrawPasadaReflejo(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                       int32_t alturaReflejo) {
    ParaCadaObjeto(d, false, [&](CObjetoGrafico* o) { o->DrawExtra(s, vista, proyeccion, alturaReflejo); });
}

void DrawProfundidadModelos(CDibujable* d, int32_t camara, const CTablaSombra& tabla, float escalaTeselas,
                            const float* offset) {
    // The excluded object casts its depth too. Objects of other types than 4 add nothing here.
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) {
        if (o->m_tipo == 4) static_cast<CModelo3D*>(o)->DrawSombra(camara, tabla, escalaTeselas, offset);
    });
}

bool LlenaFilasProfundidad(uint16_t* tabla, size_t celdas, int32_t ancho, int32_t filas, float arriba,
                           float abajo) {
    constexpr int32_t kPitch = 512;
    // Each row takes up 512 cells whatever its width: 2 rows of 10 cells need a table of 1024. The
    // product is made in 64 bits so that a huge row count can't wrap round and pass the test.
    if (!tabla || ancho <= 0 || filas <= 0 || ancho > kPitch || uint64_t(filas) * kPitch > celdas)
        return false;
    // From 100 to 140 in 4 rows the step is 40 / 4 + 1 = 11, and the rows hold 300, 311, 322 and
    // 333.
    const float paso = (abajo - arriba) / float(filas) + 1.0f;
    float valor = arriba + 200.0f;
    for (int32_t y = 0; y < filas; ++y, valor += paso) {
        // Held to the 16-bit range before the cast, because converting a float outside it is
        // undefined; the fraction is cut off.
        const uint16_t v = uint16_t(std::clamp(valor, 0.0f, 65535.0f));
        std::fill_n(tabla + size_t(y) * kPitch, ancho, v);
    }
    return true;
}

// Each component has to be within 0..255: in the ARGB form they are only shifted into place, and a
// larger one would spill into its neighbour.
uint32_t GetColorOpaco(uint32_t r, uint32_t g, uint32_t b) {
    const bool dispositivo =
        CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
    return dispositivo ? 0xFF000000u | r << 16 | g << 8 | b : RGB565De(r, g, b);
}

// The bar runs from red when empty to green when full, over a grey rest. With w 30, a maximum of
// 200 and a value of 50 the fraction is 0.25: 7.5 rounds to 8 filled columns and 22 grey ones, and
// the colour is (191, 64, 0).
void DrawBarraEn(CSuperficieDibujo* s, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t maximo,
                 int32_t valor, bool marco) {
    // A maximum of 0 has no fraction to show: the bar stays empty; values past the ends are held to them.
    const double fraccion = maximo > 0 ? std::clamp(double(valor) / double(maximo), 0.0, 1.0) : 0.0;
    const int32_t lleno = int32_t(std::lround(fraccion * double(w)));
    const uint32_t gris = GetColorOpaco(128, 128, 128);
    const uint32_t color = GetColorOpaco(uint32_t(std::lround((1.0 - fraccion) * 255.0)),
                                         uint32_t(std::lround(fraccion * 255.0)), 0);
    // The inside starts one pixel right of and below the corner, leaving row y0 and column x0 to
    // the outline whether or not it is drawn.
    for (int32_t y = y0 + 1; y <= y0 + h; ++y) {
        if (w - lleno > 0) s->DrawLineaH(x0 + lleno + 1, y, w - lleno, gris, 1);
        if (lleno > 0) s->DrawLineaH(x0 + 1, y, lleno, color, 1);
    }
    if (!marco) return;
    const uint32_t negro = GetColorOpaco(0, 0, 0);
    // The four lengths differ so that no outline pixel is drawn twice: the top takes both its
    // corners, the bottom takes the left one, and the right side runs one pixel longer to close
    // the last.
    s->DrawLineaH(x0, y0, w + 2, negro, 3);
    s->DrawLineaH(x0, y0 + h + 1, w + 1, negro, 3);
    s->DrawLineaV(x0, y0 + 1, h, negro, 3);
    s->DrawLineaV(x0 + w + 1, y0 + 1, h + 1, negro, 3);
}

void DrawBarra(const CDibujable* d, CSuperficieDibujo* s, const CProyeccion* proyeccion,
               const CEncuadre* encuadre) {
    if (!d->m_pDueno || !proyeccion || !s) return;
    const CBarraDibujable& b = d->m_barra;
    const float z = encuadre ? encuadre->GetEscala() : 1.0f;
    float p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = d->m_posDibujo[k];
    if (b.bOffset) {
        // The angle is a fraction of a turn in 32 bits, so 0x40000000 is 90 degrees and turns an
        // offset of (10, 0) into (0, 10). The cast to unsigned makes a negative angle count as the
        // rest of the turn.
        const double a = double(uint32_t(d->m_anguloDibujo)) * (2.0 * 3.14159265358979323846 / 4294967296.0);
        const float c = float(std::cos(a)), si = float(std::sin(a));
        p[0] += c * b.offset[0] - si * b.offset[1];
        p[1] += si * b.offset[0] + c * b.offset[1];
        p[2] += b.offset[2];
    } else {
        p[2] += AlturaBarra(d) + 20.0f;
    }
    float imagen[2], pantalla[2];
    proyeccion->TransformPunto2D(imagen, p);
    if (encuadre)
        encuadre->ImagenAPantalla(pantalla, imagen);
    else
        pantalla[0] = imagen[0], pantalla[1] = imagen[1];
    // Both forms centre the bar on the projected point and scale with the zoom. At zoom 1 and
    // point (100, 50) the offset form has its corner at (88, 47) and the other at (85, 48), the
    // inside beginning one pixel further in.
    if (b.bOffset)
        DrawBarraEn(s, EnteroAcotado(std::floor(pantalla[0] - 11.0f * z - 0.5f)),
                    EnteroAcotado(std::floor(pantalla[1] - z - 1.49f)), EnteroAcotado(std::ceil(22.0f * z)),
                    EnteroAcotado(std::ceil(3.0f * z)), b.maximo, b.valor, b.bMarco != 0);
    else
        DrawBarraEn(s, EnteroAcotado(std::ceil(pantalla[0])) - EnteroAcotado(std::ceil(15.0f * z)),
                    EnteroAcotado(std::ceil(pantalla[1])) - EnteroAcotado(std::ceil(2.0f * z)),
                    EnteroAcotado(std::ceil(30.0f * z)), EnteroAcotado(std::ceil(4.0f * z)), b.maximo,
                    b.valor, b.bMarco != 0);
}

// Reads neither bOffset nor bMarco, and takes the projected point as the screen position with no
// framing: a point at (100, 50) gives the corner (85, 50).
void DrawBarra3D(const CDibujable* d, CSuperficieDibujo* s, const CProyeccion* proyeccion) {
    if (!d->m_pDueno || !proyeccion || !s) return;
    const float p[3] = {d->m_posDibujo[0], d->m_posDibujo[1], d->m_posDibujo[2] + AlturaBarra(d) + 20.0f};
    float pantalla[2];
    proyeccion->TransformPunto2D(pantalla, p);
    const int32_t x = EnteroAcotado(std::floor(pantalla[0])), y = EnteroAcotado(std::floor(pantalla[1]));
    DrawBarraEn(s, x - 15, y, 30, 4, d->m_barra.maximo, d->m_barra.valor, true);
}

void SetModoActivo(CDibujable* d, uint8_t activo) {
    d->m_bModoActivo = activo;
}

int32_t CreateTinte(CDibujable* d, void* contexto) {
    delete d->m_pTinte;
    // The nothrow form gives null when memory runs out, which is what lets the function answer 1;
    // the drawable is then left with no tint, as the old one is already gone.
    d->m_pTinte = new (std::nothrow) CTinte();
    if (!d->m_pTinte) return 1;
    d->m_pTinte->Init(contexto, d);
    return 0;
}

void SetTinte(CDibujable* d, int32_t tipo, uint8_t r, uint8_t g, uint8_t b, uint8_t mezcla) {
    if (d->m_pTinte) d->m_pTinte->Set(tipo, r, g, b, mezcla);
}

bool UpdateTinte(CDibujable* d) {
    // Update runs once per call and advances the state, so this should be called once per frame.
    // The result reaches the excluded object as well.
    const bool activo = d->m_pTinte && d->m_pTinte->Update();
    ParaCadaObjeto(d, true, [&](CObjetoGrafico* o) { o->m_pResalte = activo ? d->m_pTinte : nullptr; });
    return activo;
}

// The corner stays where it is: a 10 x 5 rectangle at 0.5 becomes 5 x 3.
CRectPantalla EscalaTamanoRect(const CRectPantalla& r, float f) {
    return {r.x, r.y, int32_t(std::ceil(float(r.ancho) * f)), int32_t(std::ceil(float(r.alto) * f))};
}

// Rounding up moves a negative corner towards zero: -3 at 0.5 becomes -1, not -2.
CRectPantalla EscalaRect(const CRectPantalla& r, float f) {
    return {int32_t(std::ceil(float(r.x) * f)), int32_t(std::ceil(float(r.y) * f)),
            int32_t(std::ceil(float(r.ancho) * f)), int32_t(std::ceil(float(r.alto) * f))};
}

// Halves round away from zero: 3 at 0.5 gives 2 and -3 gives -2.
void EscalaAnclaje(const int32_t* anclaje, float f, int32_t* salida) {
    salida[0] = int32_t(std::lround(float(anclaje[0]) * f));
    salida[1] = int32_t(std::lround(float(anclaje[1]) * f));
}
