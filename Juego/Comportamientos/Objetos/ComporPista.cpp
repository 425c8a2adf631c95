// The track: its points, the crossings it remembers and its saved form.
#include "Juego/Comportamientos/Objetos/ComporPista.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// The flag word and bit that mark the entity as a track, set by SetBicho and cleared by
// ClearBicho.
constexpr int PALABRA_PISTA = 2;
constexpr uint32_t BIT_PISTA = 1u << 19;
// The track joins both lists at a crossing and leaves them when its last visitor is forgotten.
constexpr uint32_t LISTAS_PISTA = CMundo::CAT_VISI | CMundo::CAT_EJEC;
// Limits past which a saved track is refused.
constexpr int32_t MAX_PUNTOS = 4096, MAX_VISITANTES = 1024;

// An item ( x y z ) keeps no sector until the track enters the world; ( x y z ESCENARIO ) takes the
// sector under the point there, and is dropped without one.
void LeePuntos(const CNodoEtiqueta* lista, std::vector<CPuntoPista>* puntos) {
    if (!lista) return;
    CServiciosMundo* mundo = GetServiciosMundo();
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        // An item with fewer than three values is skipped without holding its place, so the points
        // after it move up one index.
        if (!item || item->GetNumItems() < 3) continue;
        CPuntoPista p;
        for (int k = 0; k < 3; ++k)
            p.pos[k] = item->GetItem(k)->ToFloat();
        if (!std::isfinite(p.pos[0]) || !std::isfinite(p.pos[1]) || !std::isfinite(p.pos[2])) continue;
        if (item->GetNumItems() > 3) {
            // Without a world the number is -1, so the next line does not reach the null pointer
            // and the point is dropped.
            const int32_t esc = mundo ? mundo->GetNumEscenario(item->GetItem(3)->ToCadenaPtr()) : -1;
            p.sector = esc >= 0 ? mundo->GetSectorBajo(esc, p.pos) : nullptr;
            if (!p.sector) continue;
        }
        puntos->push_back(p);
    }
}

} // namespace

ComporPista::~ComporPista() {
    Limpia();
}

void ComporPista::Limpia() {
    // The record is emptied in place and its address does not change, so the pointer SetBicho
    // published still leads to it. The world's lists are not touched here.
    m_datos = CDatosPista{};
}

int32_t ComporPista::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

// The old points and visitors go before the base load, so a failed load or a null node leaves an
// empty track. A side whose list is missing simply has no points.
int32_t ComporPista::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    nodo->GetPunto("PUNTO_INICIAL", m_datos.inicio, 0, 0);
    nodo->GetPunto("PUNTO_FINAL", m_datos.fin, 0, 0);
    LeePuntos(nodo->GetHijo("PUNTOS_DELANTE"), &m_datos.puntos[LADO_DELANTE]);
    LeePuntos(nodo->GetHijo("PUNTOS_DETRAS"), &m_datos.puntos[LADO_DETRAS]);
    return 0;
}

int32_t ComporPista::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    // The entity gets the address of m_datos itself, so crossings recorded later show through it.
    bicho->SetTipoObjeto(TPB_PISTA, &m_datos);
    bicho->Flags(PALABRA_PISTA) |= BIT_PISTA;
    return 0;
}

void ComporPista::ClearBicho() {
    // The bit and the published record are withdrawn while m_pBicho still points at the entity,
    // before the base call.
    if (m_pBicho) {
        m_pBicho->Flags(PALABRA_PISTA) &= ~BIT_PISTA;
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    }
    CComportamiento::ClearBicho();
}

// Points read without a scene name get their sector here, from the track's own scene. Those that
// named one already have a sector and keep it.
void ComporPista::OnInsertaEnMundo() {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!m_pBicho || !mundo) return;
    for (auto& lado : m_datos.puntos)
        for (CPuntoPista& p : lado)
            if (!p.sector) p.sector = mundo->GetSectorBajo(m_pBicho->GetEscenario(), p.pos);
}

// Adds or removes both lists together. RecibeMensaje and Tick call it when the set of visitors
// starts or stops being empty.
void ComporPista::Listas(bool entra) {
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho) return;
    if (entra)
        mundo->AddBichoListas(m_pBicho, LISTAS_PISTA);
    else
        mundo->RemoveBichoListas(m_pBicho, LISTAS_PISTA);
}

int32_t ComporPista::GetLado(uint32_t anguloUnidad) const {
    // The axis runs from the end towards the start: a unit heading within half a turn on its left goes ahead.
    const uint32_t eje =
        AnguloDesdeRadianes(float(std::atan2(double(m_datos.inicio[1] - m_datos.fin[1]),
                                             double(m_datos.inicio[0] - m_datos.fin[0]))));
    // The unsigned subtraction wraps, so no case is needed around angle zero. With the start at
    // (100, 0) and the end at (0, 0) the axis is 0: heading 0xC0000000 gives 0x40000000, ahead,
    // and heading 0x40000000 gives 0xC0000000, behind.
    return eje - anguloUnidad < 0x80000000u ? LADO_DELANTE : LADO_DETRAS;
}

// Keeps at most one entry per unit. A first crossing adds it, a later one renews it, and a
// crossing towards a side without points removes it.
void ComporPista::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado || codigo != MSG_TOCA || !datos) return;
    CBicho* unidad = static_cast<CBicho*>(datos);
    // Only a unit a network player owns leaves a track to follow.
    if (!IsManejableDeJugadorRed(unidad)) return;
    // The lists are joined before it is known whether the crossing will be kept; the check at the
    // end takes the track out again if nobody was recorded.
    if (m_datos.visitantes.empty()) Listas(true);
    const int32_t lado = GetLado(unidad->GetAngulo());
    const bool hayPuntos = !m_datos.puntos[lado].empty();
    auto it = std::find_if(m_datos.visitantes.begin(), m_datos.visitantes.end(),
                           [&](const CVisitantePista& v) { return v.unidad.Get() == unidad; });
    if (it == m_datos.visitantes.end()) {
        // A side without points gives nothing to follow, so a new crossing towards it is not
        // recorded.
        if (hayPuntos) {
            m_datos.visitantes.emplace_back();
            m_datos.visitantes.back().unidad.Set(unidad);
            m_datos.visitantes.back().lado = lado;
            plat::Traza("Pista %s: %s la cruza hacia %s", m_pBicho ? m_pBicho->GetNombre() : "-",
                        unidad->GetNombre(), lado == LADO_DELANTE ? "delante" : "detras");
        }
    } else if (hayPuntos) {
        // The count starts again from zero, so the latest crossing gets the full 75 ticks.
        it->ticks = 0;
        it->lado = lado;
    } else {
        // The side remembered earlier no longer tells where the unit went, so the entry is
        // dropped.
        m_datos.visitantes.erase(it);
    }
    if (m_datos.visitantes.empty()) Listas(false);
}

void ComporPista::Tick() {
    if (!m_bCargado || m_datos.visitantes.empty()) return;
    // A visitor that left the world is forgotten with the old ones.
    auto& v = m_datos.visitantes;
    // A crossing starts at 0 and is dropped by the 75th tick after it. A larger count brought in
    // by a save, such as 200, is cut to 75 and dropped in the same tick.
    for (CVisitantePista& x : v)
        x.ticks = std::min(x.ticks + 1, TICKS_RECUERDO);
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const CVisitantePista& x) { return x.ticks >= TICKS_RECUERDO || !x.unidad.Get(); }),
            v.end());
    // The early return above means there were visitors when this tick began, so the lists are left
    // once, as the last one goes.
    if (v.empty()) Listas(false);
}

const std::vector<CPuntoPista>* ComporPista::GetPuntos(int32_t lado) const {
    // The side indexes an array of two, so other values get null instead of an element past its
    // end.
    return lado == LADO_DELANTE || lado == LADO_DETRAS ? &m_datos.puntos[lado] : nullptr;
}

const CPuntoPista* ComporPista::GetPunto(int32_t lado, int32_t i) const {
    const std::vector<CPuntoPista>* p = GetPuntos(lado);
    // The result points into the side's vector and is good until the points are cleared or read
    // again.
    return p && i >= 0 && size_t(i) < p->size() ? &(*p)[size_t(i)] : nullptr;
}

// A null unit must be turned away: an entry whose unit has gone also yields null and would
// otherwise match.
const CVisitantePista* ComporPista::GetVisitante(const CBicho* unidad) const {
    for (const CVisitantePista& v : m_datos.visitantes)
        if (unidad && v.unidad.Get() == unidad) return &v;
    return nullptr;
}

int32_t ComporPista::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    CDatosPista& d = m_datos;
    // In writing these are the real sizes; in reading the saved ones replace them and set how many
    // entries are expected.
    int32_t cuentas[2] = {int32_t(d.puntos[0].size()), int32_t(d.puntos[1].size())};
    int32_t nv = int32_t(d.visitantes.size());
    if (SerializeF32s(e, d.inicio, 2, f) != 0 || SerializeF32s(e, d.fin, 2, f) != 0 ||
        SerializeI32(e, &cuentas[0], f) != 0 || SerializeI32(e, &cuentas[1], f) != 0 || SerializeI32(e, &nv, f) != 0)
        return falla();
    if (!e) {
        // The counts are checked before anything is sized from them, so a damaged record cannot
        // ask for a huge allocation.
        if (nv < 0 || nv > MAX_VISITANTES || cuentas[0] < 0 || cuentas[0] > MAX_PUNTOS || cuentas[1] < 0 ||
            cuentas[1] > MAX_PUNTOS) {
            plat::Traza("Pista: registro no valido en la partida");
            return falla();
        }
        // The vector is given its length now so that the loop below, shared with writing, fills
        // the entries in place.
        d.visitantes.assign(size_t(nv), CVisitantePista());
    }
    // On reading, each visitor must have side 0 or 1 and a count that is not negative; otherwise
    // the whole track is refused.
    for (CVisitantePista& v : d.visitantes)
        if (SerializeRefBichoReferencia(e, &v.unidad, f) != 0 || SerializeI32(e, &v.ticks, f) != 0 ||
            SerializeI32(e, &v.lado, f) != 0 || (!e && (v.lado < 0 || v.lado > 1 || v.ticks < 0)))
            return falla();
    for (int lado = 0; lado < 2; ++lado) {
        std::vector<CPuntoPista>& p = d.puntos[lado];
        // Each side repeats whether it has points. Counts of 3 and 0 are followed by a 1, the
        // three points and a 0; on reading, a 0 leaves the side empty whatever its count said.
        uint32_t presente = p.empty() ? 0u : 1u;
        if (SerializeU32(e, &presente, f) != 0) return falla();
        if (!e) p.assign(presente ? size_t(cuentas[lado]) : 0u, CPuntoPista());
        for (CPuntoPista& x : p)
            if (SerializeF32s(e, x.pos, 3, f) != 0 || SerializeRefEnte(e, &x.sector, f) != 0) return falla();
    }
    return 0;
}

// The kind and record are given back once the whole world is read, not by the read itself: a record read
// on its own never hands its entity a record that dies with it.
void ComporPista::Restaura() {
    if (m_bCargado && m_pBicho) m_pBicho->SetTipoObjeto(TPB_PISTA, &m_datos);
}
