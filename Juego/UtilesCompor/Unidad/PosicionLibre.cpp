// The free-position searches (see the header).
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

namespace {

constexpr float LIMITE_PASO = 10.0f;      // step up and down of the straight walks
constexpr float TOLERANCIA_HUELLA = 0.2f; // of the footprint's sector flood
constexpr float HUECO_JUNTO = 0.5f;
constexpr float HUECO_PRIMERO = 1.0f, HUECO_RESTO = 2.0f;
constexpr int32_t COLISION_ATRAVESABLE = 7;

// An obstacle list set by SetBichosColisionPosicion replaces the world's for every search until it
// is reset; g_bichosPropios tells which of the two is in force.
const CLista<CBicho*>* g_bichos = nullptr;
bool g_bichosPropios = false;
// Counts the candidates tried since the last FindPosicionLibre or FindPosicionObjetoYBicho began,
// both of which reset it. The plain position tests do not touch it.
int32_t g_probados = 0;

// Null here means there is no world, which IsPosicionLibreDeBichos takes as nothing standing in
// the way.
const CLista<CBicho*>* Colisionables() {
    if (g_bichosPropios) return g_bichos;
    CMundo* mundo = GetMundo();
    return mundo ? &mundo->GetLista(CMundo::CAT_CHOC).GetElementos() : nullptr;
}

// Accepts a null sector and answers false, so the public sector tests built on it can be called
// before the pointer is checked; FindPosicionObjetoYBicho does that with its destination.
bool Apto(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) &&
           !s->HasFlags(FlagSector::AUTOTRANSFER_PEATONES | FlagSector::AUTOTRANSFER_VEHICULOS);
}

// An unknown kind gives a null rule, which the searches and TestPosicionLibre treat as failure.
// The boat's rule matters when a given position is tested; its search in FindPosicionLibre judges
// the sectors itself.
ReglaSectorPosicion Regla(int32_t tipo) {
    switch (tipo) {
    case POS_AGUA:
        return TestSectorAgua;
    case POS_TIERRA:
        return TestSectorTierra;
    case POS_TRANSITABLE:
    case POS_BARCA:
        return TestSectorTransitable;
    case POS_TIERRA_ORILLA:
    case POS_JUNTO_OBJETO:
        return TestSectorTierraOrilla;
    default:
        return nullptr;
    }
}

// Carries the rule through the callback's void pointer, which cannot portably hold a function
// pointer. HuellaPasa keeps it on its stack, so it is valid only during that call.
struct CFiltroRegla {
    ReglaSectorPosicion regla;
};
bool FiltroRegla(CSector* s, void* usuario) {
    return static_cast<const CFiltroRegla*>(usuario)->regla(s);
}

// A shape that is passed in wins over the object's own volume. The result is null when there is
// neither, and callers must check for it.
CForma* Huella(CBicho* objeto, CForma* forma) {
    return forma ? forma : objeto ? objeto->GetVolumenColision() : nullptr;
}

CPunto3D P(const float* p) {
    return {p[0], p[1], p[2]};
}

// The straight walk from a place to a point in plan; the sector it arrives on, null when it does not.
CSector* Camina(CSector* desde, const CPunto3D& a, const CPunto3D& b) {
    if (!desde || !desde->escenario) return nullptr;
    CSector* llegada = nullptr;
    CPunto3D fin;
    // The target takes the start's height, so the z of b plays no part in the walk.
    const CPunto3D destino{b.x, b.y, a.z};
    if (!desde->escenario->IsLineaLibre(a, destino, desde, LIMITE_PASO, LIMITE_PASO, &llegada, &fin, nullptr))
        return nullptr;
    return llegada;
}

// Steps 1 to 4 of a candidate: walked to, its floor, on the map and at about the unit's height.
bool Alcanza(CBicho* ref, float x, float y, CPunto3D* c, CSector** sector) {
    // Counted before any test, so candidates that cannot be reached are included.
    ++g_probados;
    const CPunto3D r = ref->GetPunto();
    CSector* s = Camina(ref->GetSector(), r, {x, y, r.z});
    if (!s) return false;
    *c = {x, y, s->GetAltura(x, y)};
    *sector = s;
    // The point and sector are already written when this last test fails, so they mean something
    // only when the result is true.
    return !s->HasFlags(FlagSector::FUERA_MAPA) && std::fabs(c->z - r.z) <= DESNIVEL_POSICION_MAX;
}

bool HuellaPasa(CForma* huella, const CPunto3D& c, CSector* s, uint32_t a, ReglaSectorPosicion regla) {
    CFiltroRegla f{regla};
    return GetSectoresBajoForma(huella, c, s, a, FiltroRegla, &f, TOLERANCIA_HUELLA, false);
}

// The order of the tests matters: Alcanza fills the point and the sector that the next two read.
// Passing &c->x as a position relies on x, y and z lying one after another in CPunto3D.
bool Candidato(CBicho* ref, CBicho* objeto, CForma* forma, CForma* huella, float x, float y, uint32_t a,
               ReglaSectorPosicion regla, CPunto3D* c, CSector** s) {
    return Alcanza(ref, x, y, c, s) && HuellaPasa(huella, *c, *s, a, regla) &&
           IsPosicionLibreDeBichos(objeto, &c->x, a, ref->GetEscenario(), forma);
}

// Either output may be null. The searches call this only once they have a result, so a failed one
// leaves the caller's position untouched.
void Saca(const CPunto3D& c, CSector* s, float* pos, CSector** sector) {
    if (pos) pos[0] = c.x, pos[1] = c.y, pos[2] = c.z;
    if (sector) *sector = s;
}

// The unit's own sector counts as a neighbour too; beyond it, only sectors that share a border
// with it do.
bool EsVecino(const CSector* s, const CSector* propio) {
    if (s == propio) return true;
    for (int32_t i = 0; propio && i < propio->numBordes; ++i)
        if (propio->bordes[i].GetVecino() == s) return true;
    return false;
}

} // namespace

// Shore sectors pass both this rule and TestSectorTierraOrilla, but not TestSectorTierra.
bool TestSectorAgua(const CSector* s) {
    return Apto(s) && (s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO);
}
bool TestSectorTierra(const CSector* s) {
    return Apto(s) && (s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE);
}
bool TestSectorTransitable(const CSector* s) {
    return Apto(s);
}
bool TestSectorTierraOrilla(const CSector* s) {
    return Apto(s) && (s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE || s->medio == MEDIO_ORILLA);
}

// Fans out from the start angle to alternate sides: i = 0, 1, 2, 3, 4 gives steps 0, +1, -1, +2,
// -2. A search that stops at the first fit therefore prefers headings near the start. Unsigned
// arithmetic wraps past a full turn.
uint32_t GetAnguloCandidato(uint32_t inicio, int32_t i) {
    const int32_t paso = (i + 1) / 2;
    return i % 2 ? inicio + uint32_t(paso) * PASO_CANDIDATO_POSICION
                 : inicio - uint32_t(paso) * PASO_CANDIDATO_POSICION;
}

// The list is only pointed to, so it must outlive its use here; null goes back to the world's
// collision list.
void SetBichosColisionPosicion(const CLista<CBicho*>* lista) {
    g_bichos = lista;
    g_bichosPropios = lista != nullptr;
}

int32_t GetCandidatosProbados() {
    return g_probados;
}

// Tells whether the footprint at this place touches no unit that can block it. A unit blocks only
// when its collision type is not above the object's: an object of type 3 is stopped by types 2 and
// 3 but not by 5. Without an object, every type except the one that can be walked through blocks.
// Units in another scenario, or without a sector or volume, are ignored.
bool IsPosicionLibreDeBichos(CBicho* objeto, const float* pos, uint32_t angulo, int32_t escenario,
                             CForma* forma) {
    CForma* huella = Huella(objeto, forma);
    const CLista<CBicho*>* lista = Colisionables();
    // A missing footprint or position counts as not free, while a missing list counts as free.
    if (!huella || !pos) return false;
    if (!lista) return true;
    const CPunto3D p = P(pos);
    for (const CNodoListaBase* n = lista->GetCabeza()->m_sig; n != lista->GetCabeza(); n = n->m_sig) {
        CBicho* u = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!u || u == objeto || !u->GetSector()) continue;
        // The engines' own footprint test is not built: every unit is tried by its volume.
        if (u->GetEscenario() != escenario || !u->GetVolumenColision() ||
            u->m_tipoColision == COLISION_ATRAVESABLE ||
            (objeto && objeto->m_tipoColision < u->m_tipoColision))
            continue;
        if (IntersectaFormas(huella, p, angulo, u->GetVolumenColision(), u->GetPunto(), u->GetAngulo()))
            return false;
    }
    return true;
}

// Judges a place that is already chosen. Unlike the searches it does not check that the unit can
// walk there, and the height difference is tested only on request. Obstacles are looked for in the
// scenario of ref, not in that of the sector.
bool TestPosicionLibre(CBicho* ref, CBicho* objeto, const float* pos, CSector* sector, uint32_t angulo,
                       ReglaSectorPosicion regla, CForma* forma, bool compruebaAltura) {
    CForma* huella = Huella(objeto, forma);
    if (!ref || !huella || !pos || !sector || !regla || sector->HasFlags(FlagSector::FUERA_MAPA))
        return false;
    if (compruebaAltura && std::fabs(pos[2] - ref->GetPosicion()[2]) > DESNIVEL_POSICION_MAX) return false;
    return HuellaPasa(huella, P(pos), sector, angulo, regla) &&
           IsPosicionLibreDeBichos(objeto, pos, angulo, ref->GetEscenario(), forma);
}

bool FindPosicionLibrePorTipo(CBicho* ref, CBicho* objeto, const float* pos, CSector* sector, uint32_t angulo,
                              int32_t tipo, CForma* forma, bool compruebaAltura) {
    return TestPosicionLibre(ref, objeto, pos, sector, angulo, Regla(tipo), forma, compruebaAltura);
}

bool FindPosicionLibreJunto(CBicho* ref, CBicho* objeto, float* pos, CSector** sector, int32_t tipo,
                            CForma* forma, bool usaRumbo, uint32_t anguloInicial) {
    CForma* huella = Huella(objeto, forma);
    if (!ref || !huella || !ref->GetVolumenColision()) return false;
    // The two radii plus a gap keep the bounding circles apart: radii 2 and 1 give 2 + 1 + 0.5 =
    // 3.5 between the centres.
    const float radio = huella->GetRadio() + ref->GetVolumenColision()->GetRadio() + HUECO_JUNTO;
    return FindPosicionLibre(ref, objeto, radio, pos, sector, tipo, forma, usaRumbo, anguloInicial);
}

// The kind picks one of three searches around ref: the first fit on a circle for kinds up to
// POS_TIERRA_ORILLA, the fit nearest to the object for POS_JUNTO_OBJETO, and the boat search for
// the rest. The first choice compares by order, so a new kind's place in the enumeration decides
// which search it gets.
bool FindPosicionLibre(CBicho* ref, CBicho* objeto, float radio, float* pos, CSector** sector, int32_t tipo,
                       CForma* forma, bool usaRumbo, uint32_t anguloInicial) {
    g_probados = 0;
    CForma* huella = Huella(objeto, forma);
    const ReglaSectorPosicion regla = Regla(tipo);
    if (!ref || !huella || !regla || !ref->GetSector()) return false;
    // With usaRumbo set, anguloInicial is ignored.
    const uint32_t inicio = usaRumbo ? ref->GetAngulo() : anguloInicial;
    const CPunto3D r = ref->GetPunto();
    CPunto3D c;
    CSector* s;
    if (tipo <= POS_TIERRA_ORILLA) {
        for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION; ++i) {
            const uint32_t a = GetAnguloCandidato(inicio, i);
            float cs, sn;
            GetSenoCoseno(a, &cs, &sn);
            // The angle is both the direction from ref and the heading at which the object's
            // footprint is tested.
            if (Candidato(ref, objeto, forma, huella, r.x + radio * cs, r.y + radio * sn, a, regla, &c, &s)) {
                Saca(c, s, pos, sector);
                return true;
            }
        }
        return false;
    }
    if (tipo == POS_JUNTO_OBJETO) {
        CForma* propia = ref->GetVolumenColision();
        if (!objeto || !objeto->GetVolumenColision() || !propia) return false;
        // The distance uses the object's own volume even when another shape is passed as the
        // footprint.
        const float radioObjeto = objeto->GetVolumenColision()->GetRadio();
        bool hay = false;
        float mejor = 0;
        CPunto3D mejorC{};
        CSector* mejorS = nullptr;
        for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION; ++i) {
            const uint32_t a = GetAnguloCandidato(inicio, i);
            float cs, sn;
            GetSenoCoseno(a, &cs, &sn);
            const CPunto3D d{radio * cs, radio * sn, 0};
            float t[4] = {0, 0, 0, 0};
            CCruceArista cruces[4];
            const int n = IntersectaRayoForma(r, d, propia, r, ref->GetAngulo(), t, cruces);
            // The place on the ray where it crosses the unit's own outline, as a fraction of d.
            // When the first crossing lies behind the centre the second is taken; without a
            // crossing the distance starts at the centre.
            const float tt = n > 0 ? (t[0] < 0 ? t[1] : t[0]) : 0.0f;
            const float largo = std::sqrt(d.x * d.x + d.y * d.y);
            // A zero radius gives the ray no direction and would divide by zero below; written
            // this way, the test also drops a NaN.
            if (!(largo > 0)) continue;
            // Turns the object's radius and gap into a fraction of the ray. With ray length 4,
            // outline at fraction 0.5, object radius 1.5 and gap 1, k is 2.5 / 4 = 0.625, so the
            // candidate lies 1.125 * 4 = 4.5 from the centre: 2 + 1.5 + 1.
            const float k = (radioObjeto + (i == 0 ? HUECO_PRIMERO : HUECO_RESTO)) / largo;
            if (!Candidato(ref, objeto, forma, huella, r.x + tt * d.x + k * d.x, r.y + tt * d.y + k * d.y, a,
                           regla, &c, &s))
                continue;
            const float dx = c.x - objeto->GetPosicion()[0], dy = c.y - objeto->GetPosicion()[1];
            const float d2 = dx * dx + dy * dy;
            // All directions are tried and the place nearest to the object's present position
            // wins. The strict comparison leaves a tie with the earlier candidate, the one closer
            // to the start angle.
            if (!hay || d2 < mejor) hay = true, mejor = d2, mejorC = c, mejorS = s;
        }
        if (hay) Saca(mejorC, mejorS, pos, sector);
        return hay;
    }
    // A boat: on the unit's shore with water and no land; else the best remembered.
    enum { NADA = 0, SIN_ORILLA, ORILLA_TIERRA, ORILLA };
    // The ranks are compared as numbers, so their order in the enumeration is the order of
    // preference.
    int32_t recordado = NADA;
    CPunto3D mejorC;
    CSector* mejorS = nullptr;
    CArrayPunteros<CSector> lista;
    lista.Reserve(10);
    for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION; ++i) {
        const uint32_t a = GetAnguloCandidato(inicio, i);
        float cs, sn;
        GetSenoCoseno(a, &cs, &sn);
        if (!Alcanza(ref, r.x + radio * cs, r.y + radio * sn, &c, &s)) continue;
        // The list is reused, so without this the sectors of earlier candidates would be judged
        // along with the present ones.
        lista.Clear();
        bool pared = false;
        RecogeSectoresBajoForma(huella, c, s, a, lista, &pared);
        if (lista.GetNum() == 0 || !IsPosicionLibreDeBichos(objeto, &c.x, a, ref->GetEscenario(), forma))
            continue;
        bool orilla = false, tierra = false, agua = false, rechazo = false;
        for (uint32_t k = 0; k < lista.GetNum(); ++k) {
            const CSector* x = lista[k];
            // One sector that is not walkable under the footprint is enough to drop the whole
            // candidate.
            if (!x->HasFlags(FlagSector::TRANSITABLE)) rechazo = true;
            // Shore counts only when it is the unit's own sector or borders it; shore farther away
            // is treated as no shore.
            if (x->medio == MEDIO_ORILLA && EsVecino(x, ref->GetSector())) orilla = true;
            if (x->medio == MEDIO_TIERRA || x->medio == MEDIO_NIEVE) tierra = true;
            if (x->medio == MEDIO_AGUA || x->medio == MEDIO_SUBMARINO) agua = true;
        }
        if (rechazo) continue;
        if (orilla && !tierra && agua) {
            Saca(c, s, pos, sector);
            return true;
        }
        // Second choices, best first: shore without land (and here without water), shore with
        // land, no shore at all.
        const int32_t rango = !orilla ? SIN_ORILLA : tierra ? ORILLA_TIERRA : ORILLA;
        // A candidate replaces the remembered one only with a strictly higher rank, so the first
        // of each rank stays. Ranks found in the order SIN_ORILLA, ORILLA, ORILLA_TIERRA leave the
        // second candidate remembered.
        if ((rango == ORILLA && recordado < ORILLA) ||
            (rango == ORILLA_TIERRA && recordado < ORILLA_TIERRA) ||
            (rango == SIN_ORILLA && recordado == NADA))
            recordado = rango, mejorC = c, mejorS = s;
    }
    if (recordado != NADA) Saca(mejorC, mejorS, pos, sector);
    return recordado != NADA;
}

// Works in two stages: first a free place for the object at or around the destination, then a
// place beside it for the unit. Positions and angle are written only when both are found; on
// failure the sector outputs are null.
bool FindPosicionObjetoYBicho(CBicho* unidad, CBicho* objeto, const float* destino, CSector* sectorDestino,
                              int32_t tipo, float separacion, CForma* forma, float* posUnidad,
                              CSector** sectorUnidad, uint32_t* anguloUnidad, float* posObjeto,
                              CSector** sectorObjeto) {
    g_probados = 0;
    if (sectorUnidad) *sectorUnidad = nullptr;
    if (sectorObjeto) *sectorObjeto = nullptr;
    CForma* huella = Huella(objeto, forma);
    const ReglaSectorPosicion regla = Regla(tipo);
    // The rule runs before sectorDestino is dereferenced and rejects a null one, so the scenario
    // test must stay after it.
    if (!unidad || !huella || !regla || !destino || !regla(sectorDestino) || !unidad->GetVolumenColision() ||
        !sectorDestino->escenario)
        return false;
    // A shape passed in, or no object at all, is tested at heading 0; otherwise the object keeps
    // its present heading.
    const uint32_t h = forma || !objeto ? 0 : objeto->GetAngulo();
    const float radio = huella->GetRadio();
    const int32_t escenario = unidad->GetEscenario();
    // Unlike Alcanza, this sets no limit on the height difference from the unit.
    auto libre = [&](const CPunto3D& q, CSector* s) {
        ++g_probados;
        return !s->HasFlags(FlagSector::FUERA_MAPA) && HuellaPasa(huella, q, s, h, regla) &&
               IsPosicionLibreDeBichos(objeto, &q.x, h, escenario, forma);
    };
    const CEscenario* e = sectorDestino->escenario;
    const CPunto3D t = P(destino);
    CPunto3D p = t;
    CSector* sp = sectorDestino;
    if (!libre(t, sectorDestino)) {
        sp = nullptr;
        // Ring spacing is a fifth of the footprint's radius but at least 1, which keeps the loop
        // advancing. Radius 10 gives step 2 and limit 13, so rings at 1, 3, 5, 7, 9 and 11; radius
        // 5 gives step 1 and rings 1 to 6.
        const int32_t salto = std::max(1, int32_t(0.2f * radio));
        const int32_t limite = salto + int32_t(radio) + 1;
        // Rings go outwards and both loops stop once sp is set, so the object ends on the smallest
        // ring that has a fit.
        for (int32_t r = 1; r < limite && !sp; r += salto)
            for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION && !sp; ++i) {
                float cs, sn;
                GetSenoCoseno(GetAnguloCandidato(0, i), &cs, &sn);
                const CPunto3D q0{t.x + float(r) * cs, t.y + float(r) * sn, t.z};
                CSector* s = e->GetSectorDestino(t, q0, sectorDestino);
                if (!s) continue;
                const CPunto3D q{q0.x, q0.y, s->GetAltura(q0.x, q0.y)};
                if (Camina(sectorDestino, t, q) && libre(q, s)) p = q, sp = s;
            }
        if (!sp) return false;
    }
    // The unit beside the object, on the side it comes from.
    const CPunto3D u = unidad->GetPunto();
    // The fan starts in the direction from the object to the unit, so the unit's own side is tried
    // first.
    const uint32_t inicio = AnguloDesdeDireccion(u.x - p.x, u.y - p.y);
    const float distancia = unidad->GetVolumenColision()->GetRadio() + radio + separacion;
    for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION; ++i) {
        ++g_probados;
        float cs, sn;
        GetSenoCoseno(GetAnguloCandidato(inicio, i), &cs, &sn);
        const CPunto3D v0{p.x + distancia * cs, p.y + distancia * sn, p.z};
        CSector* sv = e->GetSectorDestino(p, v0, sp);
        // The unit's place needs only a sector and a straight walk from the object's place; the
        // sector rule and the other units are not consulted for it.
        if (!sv || !Camina(sp, p, v0)) continue;
        const CPunto3D v{v0.x, v0.y, sv->GetAltura(v0.x, v0.y)};
        Saca(v, sv, posUnidad, sectorUnidad);
        // Points from the unit's place to the object's, so the unit ends up facing the object.
        if (anguloUnidad) *anguloUnidad = AnguloDesdeDireccion(p.x - v.x, p.y - v.y);
        Saca(p, sp, posObjeto, sectorObjeto);
        return true;
    }
    return false;
}

// The circle lives on this stack frame and is used only during the call. With no object passed, no
// unit is exempt as the object itself and collision types are not compared.
bool FindPosicionObjetoYBichoRadio(CBicho* unidad, float radio, const float* destino, CSector* sectorDestino,
                                   int32_t tipo, float separacion, float* posUnidad, CSector** sectorUnidad,
                                   uint32_t* anguloUnidad, float* posObjeto, CSector** sectorObjeto) {
    CForma circulo;
    circulo.InitCilindro(20, radio);
    return FindPosicionObjetoYBicho(unidad, nullptr, destino, sectorDestino, tipo, separacion, &circulo,
                                    posUnidad, sectorUnidad, anguloUnidad, posObjeto, sectorObjeto);
}

// The object must not be null, as its volume is read at once. One without a volume is placed as a
// circle of radius 5, which puts the unit's centre at its own radius + 5 + 0.1 from it.
bool FindSitioDejarObjeto(CBicho* unidad, CBicho* objeto, const float* destino, CSector* sectorDestino,
                          float* posUnidad, CSector** sectorUnidad, uint32_t* anguloUnidad, float* posObjeto,
                          CSector** sectorObjeto) {
    constexpr int32_t JUNTO_OBJETO = 4;
    constexpr float SEPARACION = 0.1f;
    constexpr float RADIO_SIN_HUELLA = 5.0f;
    if (objeto->GetVolumenColision())
        return FindPosicionObjetoYBicho(unidad, objeto, destino, sectorDestino, JUNTO_OBJETO, SEPARACION,
                                        nullptr, posUnidad, sectorUnidad, anguloUnidad, posObjeto,
                                        sectorObjeto);
    return FindPosicionObjetoYBichoRadio(unidad, RADIO_SIN_HUELLA, destino, sectorDestino, JUNTO_OBJETO,
                                         SEPARACION, posUnidad, sectorUnidad, anguloUnidad, posObjeto,
                                         sectorObjeto);
}
