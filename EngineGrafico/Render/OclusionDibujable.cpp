// Depth ramps of the units of a picture frame and the masks cut with them.
#include "EngineGrafico/Render/OclusionDibujable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Render/CMascaraPlana.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "utils/Geometria/Finitos.h"

namespace {

// The pictures are taken at a fixed pitch of 40 degrees.
constexpr float kCos40 = 0.76604444f, kSin40 = 0.64278761f;

// Process-wide modes, overwritten as drawables are processed. GuardaModosOclusion copies them into
// a drawable, and EligeRampa reads that copy.
CModosOclusion s_modos;
// Not owned. The ramp functions test it for null before they call Prof, which doesn't.
const IProfundidadEscena* s_profundidad = nullptr;
FnAnclaje s_anclaje = nullptr;

// Horizontal look direction of camera i: a quarter turn per index.
void Mirada(int32_t camara, float* m) {
    // Only the low two bits count, so camera 5 looks the same way as camera 1. Index 0 gives (0,
    // -1), 1 gives (1, 0) and 2 gives (0, 1).
    const double a = double(camara & 3) * (3.14159265358979323846 / 2.0);
    m[0] = float(std::sin(a));
    m[1] = float(-std::cos(a));
}

float Prof(const float* p, int32_t camara) {
    return s_profundidad->GetProfundidad(p, camara);
}

// Slopes, start and extremes from the depths at the top (U), the position (P) and the bottom (D).
void RampaTresPuntos(float dU, float d0, float dD, int32_t ay, int32_t alto, CRampaProfundidad* r) {
    // Slopes are depth per row times 256. Depths of 1100 at the top and 1000 at an anchor row of
    // 50 give 100 x 256 / 50 = 512. An anchor on the top row or above has no upper part, and the
    // slope stays 0 instead of dividing by 0.
    r->pasoArriba = ay > 0 ? int32_t((dU - d0) * 256.0f / float(ay)) : 0;
    r->pasoAbajo = ay < alto ? int32_t((dD - d0) * 256.0f / float(alto - ay)) : 0;
    r->pasoColumna = 0;
    r->inicio = int32_t(dU * 256.0f);
    r->filaAncla = ay;
    r->maxima = std::max({dU, d0, dD});
    r->minima = std::min({dU, d0, dD});
}

// The three points of a ramp about P: U at the top row, D at the bottom row.
bool RampaPuntos(const float* p, const float* u, const float* dpt, int32_t camara, int32_t ay,
                 const CRectPantalla& caja, CRampaProfundidad* r) {
    RampaTresPuntos(Prof(u, camara), Prof(p, camara), Prof(dpt, camara), ay, caja.alto, r);
    return true;
}

void Eleva(float* q, const float* p, float h) {
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2] + h;
}

// Moves along the ground only; the height is kept.
void Avanza(float* q, const float* p, const float* dir, float d) {
    q[0] = p[0] + dir[0] * d;
    q[1] = p[1] + dir[1] * d;
    q[2] = p[2];
}

} // namespace

CModosOclusion& GetModosOclusion() {
    return s_modos;
}

// The copies already stored in drawables are not touched.
void ResetModosOclusion() {
    s_modos = CModosOclusion();
}

// Only the pointer is kept, so the object must live until another or null is set.
void SetProfundidadEscena(const IProfundidadEscena* profundidad) {
    s_profundidad = profundidad;
}

const IProfundidadEscena* GetProfundidadEscena() {
    return s_profundidad;
}

void SetCalculoAnclaje(FnAnclaje f) {
    s_anclaje = f;
}

FnAnclaje GetCalculoAnclaje() {
    return s_anclaje;
}

void CalculaAnclaje(CDibujable* d, int32_t vista, const CProyeccion* proyeccion, const CRectPantalla& caja) {
    if (s_anclaje)
        s_anclaje(d, vista, proyeccion, caja);
    else
        CalculaAnclajeBase(d, vista, proyeccion, caja);
}

// Gives the drawn position's pixel relative to the box corner: projected at (120.4, 80.6) with the
// box at (100, 50), the anchor is (20, 31). It isn't held inside the box, so it may be negative or
// beyond its size.
bool AnclajeProyectado(const CDibujable* d, const CProyeccion* proyeccion, const CRectPantalla& caja,
                       int32_t ancla[2]) {
    if (!d || !proyeccion) return false;
    float s[2];
    proyeccion->TransformPunto2D(s, d->m_posDibujo);
    ancla[0] = EnteroAcotado(std::round(s[0])) - caja.x;
    ancla[1] = EnteroAcotado(std::round(s[1])) - caja.y;
    return true;
}

void CalculaAnclajeBase(CDibujable* d, int32_t, const CProyeccion* proyeccion, const CRectPantalla& caja) {
    // A null drawable passes a null anchor, which is never written because AnclajeProyectado
    // refuses the drawable first. On failure both stored anchors keep their values.
    if (!AnclajeProyectado(d, proyeccion, caja, d ? d->m_anclaje : nullptr)) return;
    d->m_anclajeCamara[0] = d->m_anclaje[0];
    d->m_anclajeCamara[1] = d->m_anclaje[1];
}

void GuardaModosOclusion(CDibujable* d) {
    d->m_modosOclusion[0] = s_modos.rampaCamara;
    d->m_modosOclusion[1] = s_modos.encarado;
    d->m_modosOclusion[2] = s_modos.tercero;
}

TipoRampa EligeRampa(const CDibujable* d, int32_t tipoForma) {
    // The drawable's own copy: the process-wide bytes belong to whichever drawable had its first pass last.
    if (!d) return RAMPA_NINGUNA;
    // Without the camera mode, only a drawable whose first element has the given type gets a ramp.
    // With it, the second mode picks between the facing ramp and the camera ramp.
    if (!d->m_modosOclusion[0]) {
        const CObjetoGrafico* o = d->GetNumElementos() ? d->GetElemento(0) : nullptr;
        return o && o->m_tipo == tipoForma ? RAMPA_FORMA : RAMPA_NINGUNA;
    }
    return d->m_modosOclusion[1] ? RAMPA_ENCARADA : RAMPA_CAMARA;
}

bool RampaCamara(CDibujable* d, int32_t camara, const CProyeccion* proyeccion, const CRectPantalla& caja,
                 CRampaProfundidad* r) {
    if (!d || !proyeccion || !s_profundidad || !r) return false;
    const float* p = d->m_posDibujo;
    // Refreshes the camera anchor in the drawable, a side effect AplicaRampaSoftware relies on. It
    // can't fail here, as both pointers were tested above.
    AnclajeProyectado(d, proyeccion, caja, d->m_anclajeCamara);
    const int32_t ay = d->m_anclajeCamara[1];
    float mirada[2], u[3], dpt[3];
    Mirada(camara, mirada);
    // At this pitch a height shows cos 40 of its length on screen and a ground distance along the
    // view sin 40. With 100 rows above the anchor the point rises 130.5 units; 100 rows below it
    // would be 155.6 units along the ground.
    Eleva(u, p, float(ay) / kCos40);
    Avanza(dpt, p, mirada, float(caja.alto - ay) / kSin40);
    return RampaPuntos(p, u, dpt, camara, ay, caja, r);
}

bool RampaForma(const CDibujable* d, int32_t camara, const CProyeccion* proyeccion, const CRectPantalla& caja,
                CRampaProfundidad* r) {
    if (!d || !proyeccion || !s_profundidad || !r || !d->GetNumElementos() || !d->GetElemento(0))
        return false;
    const float* p = d->m_posDibujo;
    // Reads the stored anchor without computing it, so CalculaAnclaje must have run for this view
    // and box.
    const int32_t ay = d->m_anclaje[1];
    float mirada[2], u[3], dpt[3];
    Mirada(camara, mirada);
    switch (d->GetElemento(0)->m_byteTipos) {
    case 1: // a flat shape lying back from its foot
        // A negative distance goes up the screen, away from the foot, so both ends of the ramp
        // stay on the ground.
        Avanza(u, p, mirada, -float(ay) / kSin40);
        Avanza(dpt, p, mirada, float(caja.alto - ay) / kSin40);
        break;
    case 2: // an upright shape
        Eleva(u, p, float(ay) / kCos40);
        Eleva(dpt, p, -float(caja.alto - ay) / kCos40);
        break;
    default:
        Eleva(u, p, float(ay) / kCos40);
        Avanza(dpt, p, mirada, float(caja.alto - ay) / kSin40);
        break;
    }
    return RampaPuntos(p, u, dpt, camara, ay, caja, r);
}

bool RampaEncarada(const CDibujable* d, int32_t camara, const CProyeccion* proyeccion, const CRectPantalla&,
                   CRampaProfundidad* r) {
    if (!d || !proyeccion || !s_profundidad || !r) return false;
    const float* p = d->m_posDibujo;
    // A full turn is 2^32 angle units, so 0x40000000 is 90 degrees. The unsigned cast keeps the
    // upper half of the range from turning negative.
    const double a = double(uint32_t(d->m_anguloDibujo)) * (2.0 * 3.14159265358979323846 / 4294967296.0);
    const float f[3] = {p[0] + 1000.0f * float(std::cos(a)), p[1] + 1000.0f * float(std::sin(a)), p[2]};
    float sp[2], sf[2];
    proyeccion->TransformPunto2D(sp, p);
    proyeccion->TransformPunto2D(sf, f);
    // G: F raised back to P's screen row, so that G - P runs along the row.
    float g[3], rr[3], sg[2];
    // If F falls 40 rows below P, it is raised 40 / cos 40 = 52.2 units, and the depth difference
    // between G and P then depends on columns alone.
    Eleva(g, f, (sf[1] - sp[1]) / kCos40);
    const int32_t ax = d->m_anclaje[0], ay = d->m_anclaje[1];
    Eleva(rr, p, float(ay) / kCos40);
    proyeccion->TransformPunto2D(sg, g);
    const float dP = Prof(p, camara), dG = Prof(g, camara), dR = Prof(rr, camara);
    const float columnas = sg[0] - sp[0];
    // When G projects onto P's own column there is no slope to measure, and the ramp is treated as
    // having none across.
    const float pasoColumna = columnas != 0.0f ? (dG - dP) / columnas : 0.0f;
    r->pasoArriba = ay != 0 ? int32_t((dR - dP) * 256.0f / float(ay)) : 0;
    // With a column slope, ProfundidadFilaRampa carries the upper slope on below the anchor and
    // ignores this one. Without it, the depth stays level from the anchor down.
    r->pasoAbajo = 0;
    r->pasoColumna = int32_t(pasoColumna * 256.0f);
    // dR belongs to the top row at the anchor column, so ax columns of slope are taken off to
    // reach column 0.
    r->inicio = int32_t((dR - pasoColumna * float(ax)) * 256.0f);
    r->filaAncla = ay;
    // Extremes of the three sampled points, not of the whole box.
    r->maxima = std::max({dP, dG, dR});
    r->minima = std::min({dP, dG, dR});
    return true;
}

bool CalculaRampa(TipoRampa tipo, CDibujable* d, int32_t camara, const CProyeccion* proyeccion,
                  const CRectPantalla& caja, CRampaProfundidad* rampa) {
    switch (tipo) {
    case RAMPA_CAMARA:
        return RampaCamara(d, camara, proyeccion, caja, rampa);
    case RAMPA_FORMA:
        return RampaForma(d, camara, proyeccion, caja, rampa);
    case RAMPA_ENCARADA:
        return RampaEncarada(d, camara, proyeccion, caja, rampa);
    default:
        return false;
    }
}

// Depth times 256 at row k, in 64 bits so the products can't overflow. With a start of 281600, an
// upper slope of 512, the anchor at row 50 and a lower slope of -256, row 60 gives 281600 - 25600
// - 2560 = 253440, a depth of 990.
int64_t ProfundidadFilaRampa(const CRampaProfundidad& r, int32_t k, int32_t filas) {
    // Below the anchor row the depth follows the lower slope; with a column slope the upper one holds.
    const int32_t ancla = std::clamp(r.filaAncla, 0, std::max(filas, 0));
    if (r.pasoColumna != 0 || k <= ancla) return int64_t(r.inicio) - int64_t(k) * r.pasoArriba;
    return int64_t(r.inicio) - int64_t(ancla) * r.pasoArriba + int64_t(k - ancla) * r.pasoAbajo;
}

// The caller owns the returned mask; null means it could not be created.
CMascaraPlana* CreaMascaraRampa(IVistaMosaico& mosaico, const CRectPantalla& caja,
                                const CRampaProfundidad& r) {
    auto m = std::make_unique<CMascaraPlana>();
    if (!m->Create({caja.x, caja.y, caja.ancho, caja.alto})) return nullptr;
    m->propiaBorrar = 1;
    const float paso = mosaico.GetEscalaImagen() > 0.0f ? mosaico.GetEscalaImagen() : 1.0f;
    std::vector<uint16_t> capa1(size_t(caja.ancho)), capa2(size_t(caja.ancho));
    for (int32_t k = 0; k < caja.alto; ++k) {
        // A row without heights is left as Create made it.
        if (!mosaico.GetAlturasFila(caja.x, caja.y + k, paso, caja.ancho, capa1.data(), capa2.data()))
            continue;
        // The same margins as the device's mask: 200 units in front of the unit's depth without a column
        // slope, 5 with one.
        int64_t umbral8 = (ProfundidadFilaRampa(r, k, caja.alto) >> 8) + (r.pasoColumna ? 5 : 200);
        // Back to 256ths after the whole-unit margin, so that the column slope can build up across
        // the row in fractions.
        umbral8 <<= 8;
        uint8_t* fila = m->GetFila(k);
        for (int32_t i = 0; i < caja.ancho; ++i, umbral8 += r.pasoColumna) {
            const int64_t d = umbral8 >> 8;
            // For a depth of 1000 and no column slope the threshold is 1200: a first layer of 1150
            // gives 2, a first of 1300 with a second of 1100 gives 1, and both at 1200 or more
            // give 0.
            fila[i] = capa1[size_t(i)] < d ? 2 : capa2[size_t(i)] < d ? 1 : 0;
        }
    }
    return m.release();
}

// True means that a new mask was added. False covers no ramp, the camera ramp, no tile view and
// any failure, with the mask set left unclipped.
bool AplicaRampaSoftware(CConjuntoMascaras& mascaras, CDibujable* d, const CRectPantalla& caja,
                         int32_t camara, const CProyeccion* proyeccion, IVistaMosaico* mosaico) {
    const TipoRampa tipo = EligeRampa(d, 6);
    CRampaProfundidad rampa;
    // The ramp is computed before the camera case is turned away, because that computation is what
    // updates the drawable's camera anchor.
    if (tipo == RAMPA_NINGUNA || !CalculaRampa(tipo, d, camara, proyeccion, caja, &rampa)) return false;
    // The camera ramp only goes to the device; in software it just keeps its anchor.
    if (tipo == RAMPA_CAMARA || !mosaico) return false;
    CMascaraPlana* m = CreaMascaraRampa(*mosaico, caja, rampa);
    if (!m) return false;
    // Add takes over the mask when it returns 0; otherwise it still belongs here and is deleted.
    if (mascaras.Add(m) != 0) {
        delete m;
        return false;
    }
    // Runs after Add so that the new mask is clipped to the box along with those already in the
    // set.
    mascaras.ClipAll({caja.x, caja.y, caja.ancho, caja.alto});
    return true;
}
