// Occlusion records of the device path.
#include "EngineGrafico/Render/OclusionDispositivo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Fondo/MascaraOclusion.h"
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "EngineGrafico/Render/CoberturaMascaras.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Render/PasadasDibujable.h"

namespace {

// Raised by PrepararOclusion for cacheable units only, and it stays raised over any number of
// later successes until ClearDesbordeAtlas. One failing unit in a frame is therefore enough to be
// noticed afterwards.
bool s_desborde = false;
// The depth table of a model's silhouette: 512 cells a row, room for the tallest box an atlas region takes.
constexpr int32_t kAnchoTabla = 512, kFilasTabla = 512;
// One table serves every drawable, so its contents mean something only between the fill and the
// SetOclusionTabla call inside a single LlenaTablaModelo. Two preparations must not run at once.
std::array<uint16_t, size_t(kAnchoTabla) * kFilasTabla> s_tabla;

// The record holds a slot number, not a pointer, so the texture is looked up afresh each time.
// Without a device, a texture manager or a slot of zero or more the answer is null.
CTexturaD3D* TexturaRegistro(const CRegistroOclusion& r) {
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    return pool && r.textura >= 0 ? pool->GetTextura(r.textura) : nullptr;
}

// The region's texels for writing; null without a region or when refused.
uint8_t* Bloquea(const CRegistroOclusion& r, CTexturaD3D*& t, int32_t& pitch) {
    // `t` can be non-null even when null is returned (an empty region or a refused lock), so
    // callers must test the returned pointer. Each success needs a matching t->Unlock(). The lock
    // covers only the region, and callers index its rows and columns from zero.
    t = TexturaRegistro(r);
    if (!t || r.region.ancho <= 0 || r.region.alto <= 0) return nullptr;
    const CRectD3D rect{r.region.x, r.region.y, r.region.ancho, r.region.alto};
    return t->Lock(&rect, &pitch);
}

CMosaicoFondo* MosaicoDe(const CRegistroOclusion& r) {
    return r.mosaico ? r.mosaico->GetMosaicoFondo() : nullptr;
}

// The cache keeps the record's values (not its addresses) in the entry's 68 bytes.
constexpr int32_t kEnterosCache = 12;
static_assert(kEnterosCache * 4 + 3 * 4 <= kTamResultado, "the occlusion record fits the cache entry");

// Twelve 32-bit integers and three floats take 48 + 12 = 60 bytes. The order here must match
// LeeDeCache index for index; a new field has to be added to both and to kEnterosCache.
void GuardaEnCache(const CRegistroOclusion& r, uint8_t* b) {
    const int32_t v[kEnterosCache] = {r.estado,       r.fallido,     r.caja.x,   r.caja.y,
                                      r.caja.ancho,   r.caja.alto,   r.region.x, r.region.y,
                                      r.region.ancho, r.region.alto, r.textura,  r.camara};
    std::memcpy(b, v, sizeof v);
    std::memcpy(b + sizeof v, r.valoresCamara, sizeof r.valoresCamara);
}

// The position and tile view pointers are not restored here; PrepararOclusion sets them again
// after a hit, since stored addresses could be stale.
void LeeDeCache(CRegistroOclusion& r, const uint8_t* b) {
    int32_t v[kEnterosCache];
    std::memcpy(v, b, sizeof v);
    r.estado = v[0];
    r.fallido = v[1];
    r.caja = {v[2], v[3], v[4], v[5]};
    r.region = {v[6], v[7], v[8], v[9]};
    r.textura = v[10];
    r.camara = v[11];
    std::memcpy(r.valoresCamara, b + sizeof v, sizeof r.valoresCamara);
}

// Halves round away from zero: a box 101 pixels wide at scale 0.5 gives 50.5 and so 51 texels.
int32_t Redondea(float v) {
    return int32_t(std::lround(v));
}

// Whether a 3D model writes its own depth silhouette instead of a ramp.
bool HayObjetoEspecial(CDibujable* d, float escala) {
    // With this mode byte set, no silhouette is used and the caller goes on to choose a ramp.
    if (d->m_modosOclusion[1]) return false;
    const uint32_t contorno = d->m_contorno.GetTipo();
    for (uint32_t i = 0; i < d->GetNumElementos(); ++i) {
        CObjetoGrafico* o = d->GetElemento(i);
        if (!o || o->m_tipo != 4) continue;
        auto* m = static_cast<CModelo3D*>(o);
        // One qualifying model is enough. A polygon contour accepts any model; a cylinder contour
        // needs both a large enough scale and a model with m_siempreProfundidad set. Any other
        // contour leaves the drawable to the ramps. The cast above relies on kind 4 objects being
        // CModelo3D.
        if (contorno == CContornoBase::TIPO_POLIGONO ||
            (contorno == CContornoBase::TIPO_CILINDRO && escala >= CModelo3D::ESCALA_SOMBRA_MALLA &&
             m->m_siempreProfundidad))
            return true;
    }
    return false;
}

// The depth rows behind the box and the models' silhouettes over them, then the record's mask from them.
bool LlenaTablaModelo(CRegistroOclusion& r, CDibujable* d, int32_t camara, const CProyeccion* proyeccion,
                      const CRectPantalla& caja, float escala) {
    const IProfundidadEscena* prof = GetProfundidadEscena();
    if (!prof || !proyeccion) return false;
    const float* p = d->m_posDibujo;
    float arriba[3], abajo[3];
    const float esquinaArriba[2] = {float(caja.x), float(caja.y)};
    const float esquinaAbajo[2] = {float(caja.x), float(caja.y + caja.alto)};
    // Both corners lie on the box's left edge and are unprojected at the height of the drawn
    // position, so the two depths differ only by going from the top row to the bottom one. They
    // use the unscaled box, while the table is sized by the record's scaled one.
    proyeccion->DesTransforma(arriba, esquinaArriba, p[2]);
    proyeccion->DesTransforma(abajo, esquinaAbajo, p[2]);
    const int32_t ancho = r.caja.ancho, filas = r.caja.alto;
    if (!LlenaFilasProfundidad(s_tabla.data(), s_tabla.size(), ancho, filas,
                               prof->GetProfundidad(arriba, camara), prof->GetProfundidad(abajo, camara)))
        return false;
    CTablaSombra t;
    t.celdas = s_tabla.data();
    t.clip = {0, 0, ancho, filas};
    t.offsetColumna = r.caja.x;
    t.offsetFila = r.caja.y;
    t.pitch = kAnchoTabla;
    if (!prof->GetPlano(camara, t.plano, &t.escalaPlano)) return false;
    // The order matters: the rows must be in the table before the models draw over them, and both
    // must be done before the table is compared with the background.
    DrawProfundidadModelos(d, camara, t, escala, nullptr);
    return SetOclusionTabla(r, s_tabla.data());
}

// A region of (w + 2) x (h + 2) texels of the atlas becomes the record's, less its 1-pixel border.
bool TomaRegion(CRegistroOclusion& r, int32_t ancho, int32_t alto, int32_t atlas) {
    // The sums are 64-bit so that a huge box cannot wrap around and pass the test. The largest
    // side accepted is 509: 509 + 2 = 511 passes, 510 + 2 = 512 is refused. That also keeps a
    // region inside the 512-wide depth table. On failure the record is left as it was.
    const int64_t w = int64_t(ancho) + 2, h = int64_t(alto) + 2;
    CPlazaAtlas plaza{};
    if (ancho <= 0 || alto <= 0 || w >= 512 || h >= 512 ||
        !PlaceRectAtlas(atlas, uint32_t(w), uint32_t(h), &plaza) || !plaza.pagina)
        return false;
    r.region = {plaza.x + 1, plaza.y + 1, plaza.ancho - 2, plaza.alto - 2};
    r.textura = plaza.pagina->m_slotTextura;
    return true;
}

// The folding of FundeMascarasOclusion, from a selection of masks that holds some.
bool FundeCobertura(CRegistroOclusion& r, CColeccionMascaras* sel, float escala) {
    // A negative slot means no mask was prepared, so a region is taken here and the scenery masks
    // alone fill it. Otherwise they are merged into the depth mask already there.
    const bool nueva = r.textura < 0;
    if (nueva && !TomaRegion(r, Redondea(float(r.caja.ancho) * escala), Redondea(float(r.caja.alto) * escala),
                             ATLAS_FRAME))
        return false;
    CTexturaD3D* t = nullptr;
    int32_t pitch = 0;
    uint8_t* bits = Bloquea(r, t, pitch);
    if (!bits) {
        // The slot goes back to none, so GetMascaraDibujo does not hand out a region whose texels
        // were never written.
        if (nueva) r.textura = -1;
        return false;
    }
    // The three mask values depend on the atlas format, so they must be prepared before
    // g_ValoresMascara is copied.
    PreparaValoresMascara(GetFormatoAtlas());
    const ValoresMascara v = g_ValoresMascara;
    const uint8_t valores[3] = {v.v0, v.v1, v.v2};
    for (int32_t k = 0; k < r.region.alto; ++k) {
        // A row the masks do not answer counts as hidden, as the software drawing leaves it out.
        const uint8_t* cob = GetCoberturaFila(sel, k, 0, r.region.ancho, 0, 1.0f / escala);
        // Only the last byte of each texel carries the mask: with 2 bytes per texel that is offset
        // 1, with 4 it is offset 3. The other bytes are left alone.
        uint8_t* fila = bits + size_t(k) * size_t(pitch) + v.bytes - 1;
        for (int32_t i = 0; i < r.region.ancho; ++i) {
            uint8_t& texel = fila[size_t(i) * v.bytes];
            // Coverage above 2 is treated as 2, which keeps the index inside the three values.
            const uint8_t m = cob ? valores[std::min<uint8_t>(cob[i], 2)] : v.v2;
            // A fresh region holds whatever the atlas had: the masks alone decide it.
            texel = nueva ? m : std::max(texel, m);
        }
    }
    t->Unlock();
    return true;
}

} // namespace

bool InitRegistroOclusion(CRegistroOclusion& r, int32_t estado, int32_t fallido, const CRectPantalla& caja,
                          const float* posicion, IVistaMosaico* mosaico, const float* valoresCamara,
                          int32_t camara, bool cacheable) {
    r.estado = estado;
    r.fallido = fallido;
    r.caja = caja;
    r.posicion = posicion;
    r.mosaico = mosaico;
    for (int k = 0; k < 3; ++k)
        r.valoresCamara[k] = valoresCamara ? valoresCamara[k] : 0.0f;
    r.camara = camara;
    // The region and slot are cleared before the early return, so a simple or failed record cannot
    // keep pointing at a region from an earlier use.
    r.region = {0, 0, 0, 0};
    r.textura = -1;
    if (estado || fallido) return true;
    // A cacheable unit needs a region that outlives the frame, because later cache hits draw from
    // the same texels without writing them again.
    if (TomaRegion(r, caja.ancho, caja.alto, cacheable ? ATLAS_ESCENA : ATLAS_FRAME)) return true;
    r.fallido = 1;
    return false;
}

bool IsDesbordeAtlas() {
    return s_desborde;
}

void ClearDesbordeAtlas() {
    s_desborde = false;
}

bool SetOclusionRampa(CRegistroOclusion& r, const CRampaProfundidad& rampa, float escala) {
    CMosaicoFondo* m = MosaicoDe(r);
    CTexturaD3D* t = nullptr;
    int32_t pitch = 0;
    // The tile view is tested before locking, so this exit cannot leave the texture locked.
    if (!m) return false;
    uint8_t* bits = Bloquea(r, t, pitch);
    if (!bits) return false;
    CPeticionOclusion p{};
    p.x = r.caja.x;
    p.y = r.caja.y;
    // The size comes from the region and not from the box, which keeps the writes inside the
    // locked rectangle.
    p.ancho = r.region.ancho;
    p.alto = r.region.alto;
    p.filaSuelo = rampa.filaAncla;
    p.profundidad = rampa.inicio;
    p.pasoArriba = rampa.pasoArriba;
    p.pasoAbajo = rampa.pasoAbajo;
    p.pasoColumna = rampa.pasoColumna;
    p.escalaVista = escala;
    int32_t codigo = OCLUSION_MASCARA;
    CreaMascaraOclusion(*m, p, GetFormatoAtlas(), bits, pitch, &codigo);
    // A settled box leaves the texels alone: they get the one value.
    if (codigo != OCLUSION_MASCARA) {
        PreparaValoresMascara(GetFormatoAtlas());
        const ValoresMascara v = g_ValoresMascara;
        const uint8_t valor = codigo == OCLUSION_OCULTO ? v.v2 : v.v0;
        for (int32_t k = 0; k < p.alto; ++k)
            for (int32_t i = 0; i < p.ancho; ++i)
                bits[size_t(k) * size_t(pitch) + size_t(i) * v.bytes + v.bytes - 1] = valor;
    }
    t->Unlock();
    return true;
}

bool SetOclusionTabla(CRegistroOclusion& r, const uint16_t* tabla) {
    CMosaicoFondo* m = MosaicoDe(r);
    CTexturaD3D* t = nullptr;
    int32_t pitch = 0;
    if (!m || !tabla) return false;
    uint8_t* bits = Bloquea(r, t, pitch);
    if (!bits) return false;
    // The last argument is the table's row stride, so a caller's table must have 512 cells a row
    // however narrow the region is.
    CreaMascaraOclusionZ(*m, r.caja.x, r.caja.y, r.region.ancho, r.region.alto, GetFormatoAtlas(), bits,
                         pitch, tabla, kAnchoTabla);
    t->Unlock();
    return true;
}

void PrepararOclusion(CDibujable* d, int32_t vista, int32_t camara, const CProyeccion* proyeccion,
                      IVistaMosaico* mosaico, const float* valoresCamara) {
    CRectPantalla caja;
    if (!d || !d->GetRectObjetos(&caja, vista)) return;
    const float escala = mosaico ? mosaico->GetEscalaImagen() : 1.0f;
    const bool cacheable = d->m_bCacheable != 0;
    CCacheAtlas* cache = cacheable ? GetCacheAtlas() : nullptr;
    CEntradaResultado* entrada = nullptr;
    if (cache) {
        CEntradaResultado clave;
        clave.objeto = d;
        clave.entero = camara;
        clave.real = escala;
        bool encontrada = false;
        // An entry that comes back without being found is a slot to fill at the end. With no entry
        // at all the work is the same but nothing is kept. The scale is part of the key, so a
        // change of zoom prepares a new mask.
        entrada = cache->FindResultado(clave, encontrada);
        if (entrada && encontrada) {
            LeeDeCache(d->m_registro, entrada->resultado);
            d->m_registro.deCache = true;
            d->m_registro.posicion = d->m_posDibujo;
            d->m_registro.mosaico = mosaico;
            return;
        }
    }
    CRegistroOclusion& r = d->m_registro;
    r.deCache = false;
    // A record left unprepared this frame must not point at an earlier frame's atlas region.
    r.fallido = 0;
    r.region = {0, 0, 0, 0};
    r.textura = -1;
    const CObjetoGrafico* primero = d->GetNumElementos() ? d->GetElemento(0) : nullptr;
    if (d->m_tipoOclusion == 0) {
        if (HayObjetoEspecial(d, escala)) {
            if (primero && primero->m_byteTipos != 3) {
                const CRectPantalla escalada = {caja.x, caja.y, Redondea(float(caja.ancho) * escala),
                                                Redondea(float(caja.alto) * escala)};
                if (InitRegistroOclusion(r, 0, 0, escalada, d->m_posDibujo, mosaico, valoresCamara, camara,
                                         cacheable) &&
                    !LlenaTablaModelo(r, d, camara, proyeccion, caja, escala) && cacheable)
                    s_desborde = true;
            }
        } else {
            // The shape ramp counts for any first object the rasterizer draws: kinds 0, 3, 4 and 6.
            TipoRampa tipo = EligeRampa(d, primero ? primero->m_tipo : -1);
            // EligeRampa was given the first object's own kind, so its kind test cannot reject it;
            // this list does the narrowing. A first object of kind 5, for example, ends up without
            // a ramp.
            if (tipo == RAMPA_FORMA && primero && primero->m_tipo != 0 && primero->m_tipo != 3 &&
                primero->m_tipo != 4 && primero->m_tipo != 6)
                tipo = RAMPA_NINGUNA;
            CRampaProfundidad rampa;
            // Without a ramp the full set-up still holds for the scenery masks, folded in when drawn.
            r.estado = CRegistroOclusion::COMPLETO;
            if (tipo != RAMPA_NINGUNA && CalculaRampa(tipo, d, camara, proyeccion, caja, &rampa)) {
                const CRectPantalla escalada = EscalaTamanoRect(caja, escala);
                const bool bien = InitRegistroOclusion(r, 0, 0, escalada, d->m_posDibujo, mosaico,
                                                       valoresCamara, camara, cacheable) &&
                                  SetOclusionRampa(r, rampa, escala);
                if (!bien && cacheable) s_desborde = true;
            }
        }
    } else if (d->m_tipoOclusion == 1) {
        // The failed flag is passed as 1, so no atlas region is taken, and both
        // FundeMascarasOclusion and GetMascaraDibujo turn the record down.
        InitRegistroOclusion(r, CRegistroOclusion::SIMPLE, 1, EscalaRect(caja, escala), d->m_posDibujo,
                             mosaico, valoresCamara, camara, cacheable);
    }
    // The record is stored whatever the outcome, so a failed or ramp-less result is also what
    // later hits get while the entry lasts.
    if (entrada) GuardaEnCache(r, entrada->resultado);
}

bool FundeMascarasOclusion(CRegistroOclusion& r, CColeccionMascaras* mascaras, float escala) {
    // The scale is later used as a divisor. Writing the test as a negated comparison rejects NaN
    // along with zero and negatives, and isfinite rejects infinity.
    if (r.estado != CRegistroOclusion::COMPLETO || r.fallido || !IsCoberturaValida(mascaras) ||
        !(escala > 0.0f) || !std::isfinite(escala))
        return false;
    // A static unit's cached region holds the fold already: the same masks, the same texels.
    if (r.deCache && r.textura >= 0) return true;
    // The selection must be handed back through LiberaSeleccion even when it holds no usable
    // coverage, hence the single exit below. A cached record without a region also gets here, and
    // takes a new frame region each time.
    CColeccionMascaras* sel = mascaras->Seleccion({r.caja.x, r.caja.y, r.caja.ancho, r.caja.alto});
    const bool hecho = IsCoberturaValida(sel) && FundeCobertura(r, sel, escala);
    if (sel) mascaras->LiberaSeleccion(sel);
    return hecho;
}

bool GetMascaraDibujo(const CRegistroOclusion* r, float escala, CSegundaTextura& mascara) {
    if (!r || r->estado != CRegistroOclusion::COMPLETO || r->fallido || r->textura < 0 ||
        r->region.ancho <= 0 || r->region.alto <= 0 || !(escala > 0.0f))
        return false;
    // The offsets are those of the region inside its 1-pixel border, in atlas texels.
    mascara.slot = r->textura;
    mascara.desplX = float(r->region.x);
    mascara.desplY = float(r->region.y);
    mascara.escala = escala;
    return true;
}
