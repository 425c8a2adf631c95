// The patrol's event queue, its memory of handled events, the threats of the tick, and the
// classifiers that turn a soldier's perception into one event.
#include "Juego/Intendencia/Patrullas/CEventoPatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/EstimuloRespuesta.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns what a patrol's soldiers see and hear into events of one kind each, and keeps them in a
// queue until they are handled. The Percibir methods pass each perception to a From classifier,
// which fills an event, and Encola stores it if it is new. PrepararTick then drops remembered
// events, ages the memory, sorts the queue and collects the threats, so it must run before Pop for
// the most urgent event to come first. CerrarTick empties queue and threats, while memory,
// reported bodies and ignored creatures live on until Free or a loaded record.
bool Bit(const CBicho* x, int32_t n) {
    // Bits 0 to 31 come from flag word 1 and the following ones from word 2: n = 36 tests bit 4 of
    // word 2. n must stay between 0 and 63, or the shift is undefined.
    return n < 32 ? (x->GetFlags(1) >> n) & 1u : (x->GetFlags(2) >> (n - 32)) & 1u;
}

// A fallen creature's first flag word carries bit 2 as its body mark; a player's unit also carries it,
// standing, among its living bits, and a standing man is no body.
bool Cuerpo(const CBicho* x) {
    // Either of the two state flags in word 11 is enough, but bit 2 must be there as well.
    return Bit(x, 2) && (x->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2));
}

bool Teatrillo() {
    // Static, so the index handed to the lookup keeps its value from one call to the next. A
    // parameter that cannot be read counts as 0, that is, off.
    static int32_t indice = -2;
    int32_t valor = 0;
    return GetParametroGlobalInt("TEATRILLO", &indice, &valor) == 0 && valor != 0;
}

// A reference whose creature is gone answers null and would match a null b, which is why the
// callers test b first.
bool Contiene(const std::vector<CRefBicho>& v, const CBicho* b) {
    for (const CRefBicho& r : v)
        if (r.Get() == b) return true;
    return false;
}

} // namespace

// Coordinates are compared exactly, so the same creature seen at x = 100.0 and then at 100.5 gives
// two different events. Angle, dato and remaining life play no part.
bool CEventoPatrulla::IsIgual(const CEventoPatrulla& o) const {
    return tipo == o.tipo && bicho.Get() == o.bicho.Get() && objeto.Get() == o.objeto.Get() &&
           pos[0] == o.pos[0] && pos[1] == o.pos[1] && pos[2] == o.pos[2] && sector == o.sector;
}

void CGestorEventosPatrulla::Reset(EntePatrulla* patrulla) {
    // Free must come first: it clears m_inicializado and the lock, and the lines below set up the
    // fresh state.
    Free();
    m_pPatrulla = patrulla;
    m_nivel = 0;
    std::memset(m_desactivados, 0, sizeof m_desactivados);
    m_avistamiento.Init();
    m_inicializado = 1;
    CEventoPatrulla reposo;
    reposo.SetReposo();
    m_eventos.push_back(reposo);
}

// The patrol pointer is kept. With m_inicializado at 0, Serialize writes that one byte and nothing
// more.
void CGestorEventosPatrulla::Free() {
    m_eventos.clear();
    m_estimulos.clear();
    m_memoria.clear();
    m_avisados.clear();
    m_ignorados.clear();
    m_avistamiento.Free();
    m_nivel = 0;
    std::memset(m_desactivados, 0, sizeof m_desactivados);
    m_inicializado = 0;
    m_bloqueo = 0;
}

// Looks only at the queue. An event that was already handled still gets in and is removed later by
// PrepararTick.
bool CGestorEventosPatrulla::IsPendiente(const CEventoPatrulla& ev) const {
    for (const CEventoPatrulla& e : m_eventos)
        if (e.IsIgual(ev)) return true;
    return false;
}

void CGestorEventosPatrulla::Push(const CEventoPatrulla& ev) {
    // While the lock is set an event is dropped, not put off, and the caller is not told.
    if (m_bloqueo || !ev.valido || IsPendiente(ev)) return;
    m_eventos.push_back(ev);
}

// Puts the largest 58 - tipo first: kind 6 gives 52, kind 18 gives 40 and rest gives 0, so they
// come out in that order. The swaps do not keep the order of equal kinds.
void CGestorEventosPatrulla::Ordena() {
    // Kinds above 58 (none should come) sort behind every real kind.
    auto clave = [](const CEventoPatrulla& e) { return uint32_t(CEventoPatrulla::REPOSO - e.tipo); };
    for (size_t i = 0; i < m_eventos.size(); ++i)
        for (size_t j = i + 1; j < m_eventos.size(); ++j)
            if (clave(m_eventos[j]) > clave(m_eventos[i])) std::swap(m_eventos[i], m_eventos[j]);
}

// Takes the front without sorting, so it relies on an earlier Ordena. An empty queue gives a
// default event with kind NINGUNO and valido 0.
CEventoPatrulla CGestorEventosPatrulla::Pop() {
    CEventoPatrulla e;
    if (m_eventos.empty()) return e;
    e = m_eventos.front();
    m_eventos.erase(m_eventos.begin());
    return e;
}

// Events not popped by now are lost. The rest event goes straight into the vector, past Push and
// its lock, so the queue is never left empty here.
void CGestorEventosPatrulla::CerrarTick() {
    m_eventos.clear();
    CEventoPatrulla reposo;
    reposo.SetReposo();
    m_eventos.push_back(reposo);
    m_estimulos.clear();
}

void CGestorEventosPatrulla::RecordarEvento(const CEventoPatrulla& ev) {
    CEventoPatrulla c = ev;
    // PrepararTick takes one off at each call, so the copy filters equal events through 1500
    // calls, whatever life the original had left.
    c.vida = CEventoPatrulla::VIDA;
    m_memoria.push_back(c);
}

void CGestorEventosPatrulla::AddIgnorado(CBicho* b) {
    if (!b || IsIgnorado(b)) return;
    CRefBicho r;
    r.Set(b);
    m_ignorados.push_back(r);
}

// Null answers false. PercibirListas relies on this when it passes the owner of an object that has
// none.
bool CGestorEventosPatrulla::IsIgnorado(const CBicho* b) const {
    return b && Contiene(m_ignorados, b);
}

bool CGestorEventosPatrulla::IsAvisado(const CBicho* b) const {
    return b && Contiene(m_avisados, b);
}

// Rules out mines and things in no scenario as threats. The flag 0x8 of word 11 rules a creature
// out only while TEATRILLO is on.
bool CGestorEventosPatrulla::Usable(const CBicho* x) const {
    if (x->GetTipoObjeto() == TPB_MINA || x->GetTipoObjeto() == TPB_MINACONTRACARRO || x->GetEscenario() < 0)
        return false;
    return !((x->GetFlags(11) & 0x8) && Teatrillo());
}

// The side is judged from the leader. Without a patrol or a leader both this and Amigo answer
// false, so one is not the opposite of the other.
bool CGestorEventosPatrulla::Enemigo(const CBicho* x) const {
    CBicho* s = m_pPatrulla ? m_pPatrulla->GetLider() : nullptr;
    return s && GetServiciosMundo()->IsBandoEnemigo(s->GetBando(), x->GetBandoActual());
}

bool CGestorEventosPatrulla::Amigo(const CBicho* x) const {
    CBicho* s = m_pPatrulla ? m_pPatrulla->GetLider() : nullptr;
    return s && GetServiciosMundo()->IsBandoAmigo(s->GetBando(), x->GetBandoActual());
}

bool CGestorEventosPatrulla::Cerca(CBicho* x) const {
    if (!m_pPatrulla) return false;
    // A creature with a window place is measured from there and not from its own position.
    const float* p = x->m_hayLugarVentana ? x->m_lugarVentana.pos : x->GetPosicion();
    for (int32_t i = m_pPatrulla->GetNumMiembros() - 1; i >= 0; --i) {
        CBicho* m = m_pPatrulla->GetMiembro(i);
        if (!m || m->GetEscenario() != x->GetEscenario()) continue;
        const float* q = m->GetPosicion();
        const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        // Squares are compared to spare the root: the limit is 200 units and is itself outside.
        // Offsets of 120, 160 and 0 give exactly 40000, which is not near.
        if (dx * dx + dy * dy + dz * dz < 40000.0f) return true;
    }
    return false;
}

bool CGestorEventosPatrulla::Amenaza(CBicho* x, bool lejana) const {
    if (!Usable(x) || !Enemigo(x)) return false;
    // An alerted patrol treats any distance as near, so the far kinds do not arise for it.
    // Otherwise a usable enemy fits exactly one of the two values of lejana. Enemigo has already
    // answered false if there is no patrol, so the pointer can be used here.
    const bool cerca = m_pPatrulla->IsAlertada() || Cerca(x);
    return lejana ? !cerca : cerca;
}

// Unlike Amenaza, this asks neither distance nor Usable. One member's sight record is enough, if
// the record still has life or the member carries the top bit of word 11.
bool CGestorEventosPatrulla::VistoPorMiembro(CBicho* x) const {
    if (!Enemigo(x)) return false;
    for (int32_t i = m_pPatrulla->GetNumMiembros() - 1; i >= 0; --i) {
        CBicho* m = m_pPatrulla->GetMiembro(i);
        Vista* v = m ? m->GetVista() : nullptr;
        if (!v) continue;
        for (const CRegistroVisto& r : v->GetVistos())
            if (r.objetivo.Get() == x && ((m->GetFlags(11) & 0x80000000u) || r.vida)) return true;
    }
    return false;
}

void CGestorEventosPatrulla::Encola(const CEventoPatrulla& ev) {
    if (ev.valido && !IsPendiente(ev)) Push(ev);
}

// What a window or door holds is looked at in its place.
void CGestorEventosPatrulla::ClasificaContenido(CBicho* x) {
    if (x->GetTipoObjeto() != TPB_VENTANA && x->GetTipoObjeto() != TPB_PUERTA) return;
    CBicho* dentro = x->GetObjetoEnganchado();
    // The test against x stops a thing that holds itself from being classified again without end.
    if (!dentro || dentro == x || IsIgnorado(dentro)) return;
    // A separate event is used, so the one the caller is filling for x stays as it was.
    CEventoPatrulla ev;
    if (FromBichoVisto(ev, dentro, dentro->GetPosicion(), dentro->GetSector())) Encola(ev);
}

// A friend who is no soldier of this patrol is asked what it carries (message 81).
void CGestorEventosPatrulla::ClasificaPortado(CBicho* x) {
    if (!Amigo(x) || m_pPatrulla->IsMiembroSoldado(x)) return;
    CRespuestaBicho r;
    x->RecibeMensaje(81, &r);
    const CRegistroEstimulo e = EstimuloDeRespuesta(r);
    CEventoPatrulla ev;
    // Odd codes 1, 3 and 5 are taken as naming a creature, and even codes 2, 4 and 6 as naming an
    // object. Any other code, or a reference that is empty, queues nothing.
    if ((r.codigo == 1 || r.codigo == 3 || r.codigo == 5) && e.bicho.Get() && !IsIgnorado(e.bicho.Get())) {
        if (FromBichoVisto(ev, e.bicho.Get(), e.posBicho, e.sectorBicho)) Encola(ev);
    } else if ((r.codigo == 2 || r.codigo == 4 || r.codigo == 6) && e.objeto.Get()) {
        if (FromObjetoPercibido(ev, e.objeto.Get(), e.posObjeto, e.sectorObjeto)) Encola(ev);
    }
}

static void Inicia(CEventoPatrulla& ev, CBicho* bicho, CBicho* objeto, const float* pos, CSector* sector) {
    // Clearing first leaves the event invalid until a kind is set, so a failed classification
    // cannot carry over the kind of the previous one. A null pos leaves the coordinates at 0.
    ev.Clear();
    ev.bicho.Set(bicho);
    ev.objeto.Set(objeto);
    if (pos) std::memcpy(ev.pos, pos, sizeof ev.pos);
    ev.sector = sector;
}

// The first test that holds decides the kind, so the order of the tests is the order of urgency.
// Besides filling ev, the call can queue further events, mark a body as reported and send a
// message, so it is no mere query.
bool CGestorEventosPatrulla::FromBichoVisto(CEventoPatrulla& ev, CBicho* x, const float* pos, CSector* sector) {
    Inicia(ev, x, nullptr, pos, sector);
    if (!x || !m_pPatrulla) return false;
    auto si = [&](int32_t tipo, bool cond) {
        // The level limits the kinds: at level 33 kind 25 passes, since 58 - 25 is 33, but kind 26
        // gives 32 and is refused.
        if (!IsAdmisible(tipo) || !cond) return false;
        ev.SetTipo(tipo);
        return true;
    };
    if (si(6, Bit(x, 1) && Amenaza(x, false)) || si(7, Bit(x, 15) && Amenaza(x, false)) ||
        si(8, Bit(x, 0) && Amenaza(x, false)) || si(9, Bit(x, 3) && Amenaza(x, false)) ||
        si(10, Bit(x, 8) && VistoPorMiembro(x)) || si(11, Bit(x, 9) && VistoPorMiembro(x)) ||
        si(18, Bit(x, 11) && !((x->GetFlags(11) & 0x8) && Enemigo(x) && Teatrillo())))
        return true;
    // These two calls queue events about what x holds or carries. The search for a kind for x
    // itself goes on after them.
    if (IsAdmisible(19) && Bit(x, 6)) ClasificaContenido(x);
    if (IsAdmisible(20) && Bit(x, 10)) ClasificaPortado(x);
    // A body is news once: the second sighting of the same body gives the later, milder kind.
    if (Cuerpo(x) && !IsAvisado(x) && ((IsAdmisible(23) && Amigo(x)) || (IsAdmisible(24) && Enemigo(x)))) {
        ev.SetTipo(Amigo(x) ? 23 : 24);
        CRefBicho r;
        r.Set(x);
        m_avisados.push_back(r);
        return true;
    }
    if (si(31, Bit(x, 20)) || si(32, Bit(x, 27)) || si(33, Bit(x, 32)) ||
        si(38, Bit(x, 18) && !(x->GetFlags(11) & 0x100)) || si(39, Cuerpo(x) && Amigo(x)) ||
        si(40, Cuerpo(x) && Enemigo(x)))
        return true;
    if (si(41, Bit(x, 36))) {
        // Sent only when kind 41 has been chosen, so a refused kind leaves x unaware.
        x->RecibeMensaje(183, nullptr);
        return true;
    }
    CBicho* s = m_pPatrulla->GetLider();
    CSoldadoPatrulla* cs = GetSoldadoPatrulla(s);
    // A leader without patrol soldier data cannot pick anything up, which rules out kinds 44 and
    // 45.
    const bool coge = cs && cs->PuedeCoger(x);
    // The far threats reuse the bits of kinds 6 to 9 and stand last, so anything else found about
    // x wins over them.
    return si(42, Bit(x, 35)) || si(44, Bit(x, 25) && coge) || si(45, Bit(x, 33) && coge) ||
           si(48, Bit(x, 1) && Amenaza(x, true)) || si(49, Bit(x, 15) && Amenaza(x, true)) ||
           si(50, Bit(x, 0) && Amenaza(x, true)) || si(51, Bit(x, 3) && Amenaza(x, true));
}

bool CGestorEventosPatrulla::FromObjetoPercibido(CEventoPatrulla& ev, CBicho* objeto, const float* pos,
                                                 CSector* sector) {
    Inicia(ev, nullptr, objeto, pos, sector);
    if (!objeto || !m_pPatrulla) return false;
    // The flag bits are read from the object, but threat and sight are judged on its owner. An
    // object without an owner therefore gives no event.
    CBicho* x = objeto->GetPropietario();
    const uint32_t o = objeto->GetFlags(1);
    auto si = [&](int32_t tipo, int32_t bit, bool cond) {
        if (!IsAdmisible(tipo) || !((o >> bit) & 1u) || !cond) return false;
        ev.SetTipo(tipo);
        return true;
    };
    if (!x) return false;
    // Kinds 12 to 17 use the same bits as 6 to 11 do for a creature seen directly, and 52 to 55
    // match 48 to 51.
    if (si(12, 1, Amenaza(x, false)) || si(13, 15, Amenaza(x, false)) || si(14, 0, Amenaza(x, false)) ||
        si(15, 3, Amenaza(x, false)) || si(16, 8, VistoPorMiembro(x)) || si(17, 9, VistoPorMiembro(x)))
        return true;
    if (IsAdmisible(21) && (o & (1u << 10))) ClasificaPortado(x);
    return si(52, 1, Amenaza(x, true)) || si(53, 15, Amenaza(x, true)) || si(54, 0, Amenaza(x, true)) ||
           si(55, 3, Amenaza(x, true));
}

bool CGestorEventosPatrulla::FromRuido(CEventoPatrulla& ev, const CRuido& ruido) {
    Inicia(ev, ruido.fuente, nullptr, ruido.pos, ruido.sector);
    if (!m_pPatrulla) return false;
    CBicho* x = ruido.fuente;
    // Pairs a noise kind with its event kind: noise 8 becomes event 28, which is admitted up to
    // level 30.
    struct Fila {
        int32_t tipoRuido, tipo;
    };
    // Kinds 27 and 30 ask about the source; the rest come from the noise's kind alone.
    static const Fila kFilas[] = {{-1, 25}, {8, 28}, {12, 29}, {14, 34}, {5, 35},
                                  {11, 36}, {7, 37}, {6, 46}, {16, 56}};
    if (ruido.tipo == 1) {
        // The owner of the noise's handle goes before the source. Asking it can queue an event
        // even when this method then answers false.
        CBicho* dueno = ruido.handle && ruido.handle->GetPropietario() ? ruido.handle->GetPropietario() : x;
        if (IsAdmisible(22) && dueno) ClasificaPortado(dueno);
        if (IsAdmisible(27) && x && Enemigo(x)) {
            ev.SetTipo(27);
            return true;
        }
        return false;
    }
    if (ruido.tipo == 4) {
        // A friend's noise of this kind is no news at all.
        if (x && m_pPatrulla->GetLider() && Amigo(x)) return false;
        // A noise without a source, or a patrol without a leader, skips the friend test and still
        // gives kind 30.
        if (!IsAdmisible(30)) return false;
        ev.SetTipo(30);
        return true;
    }
    // A noise kind stands in one row only, so if its event kind is refused no other row takes
    // over.
    for (const Fila& f : kFilas)
        if (f.tipoRuido == ruido.tipo && IsAdmisible(f.tipo)) {
            ev.SetTipo(f.tipo);
            return true;
        }
    return false;
}

bool CGestorEventosPatrulla::FromEstimulo(CEventoPatrulla& ev, const CRegistroEstimulo& e) {
    bool r = false;
    if (CBicho* b = e.bicho.Get())
        r = FromBichoVisto(ev, b, e.posBicho, e.sectorBicho);
    else if (CBicho* o = e.objeto.Get())
        r = FromObjetoPercibido(ev, o, e.posObjeto, e.sectorObjeto);
    else
        return false;
    // A creature goes before an object. The event keeps the place stored in the stimulus, not
    // where the creature stands now, and gets it even if no kind was found.
    const float* p = e.bicho.Get() ? e.posBicho : e.posObjeto;
    std::memcpy(ev.pos, p, sizeof ev.pos);
    ev.sector = e.bicho.Get() ? e.sectorBicho : e.sectorObjeto;
    return r;
}

void CGestorEventosPatrulla::PercibirListas(const CEntradaPercibida* vistos, int32_t numVistos,
                                            const CEntradaPercibida* objetos, int32_t numObjetos,
                                            const CRuido* const* ruidos, int32_t numRuidos) {
    // One event serves all three lists because each classifier clears it first. Sightings and
    // objects are walked from last to first, noises from first to last, and a null list is
    // skipped.
    CEventoPatrulla ev;
    for (int32_t i = numVistos - 1; vistos && i >= 0; --i)
        if (vistos[i].bicho && !IsIgnorado(vistos[i].bicho) &&
            FromBichoVisto(ev, vistos[i].bicho, vistos[i].pos, vistos[i].sector))
            Encola(ev);
    for (int32_t i = numObjetos - 1; objetos && i >= 0; --i) {
        CBicho* o = objetos[i].bicho;
        if (o && !IsIgnorado(o->GetPropietario()) && FromObjetoPercibido(ev, o, objetos[i].pos, objetos[i].sector))
            Encola(ev);
    }
    for (int32_t i = 0; ruidos && i < numRuidos; ++i)
        if (ruidos[i] && FromRuido(ev, *ruidos[i])) Encola(ev);
}

void CGestorEventosPatrulla::PercibirEstimulo(const CRegistroEstimulo& e) {
    // Only the creature is checked. A stimulus that names just an object passes here, since null
    // is not ignored.
    if (IsIgnorado(e.bicho.Get())) return;
    CEventoPatrulla ev;
    if (FromEstimulo(ev, e)) Encola(ev);
}

void CGestorEventosPatrulla::PrepararTick() {
    // Filtering comes before ageing, so a memory in its last tick still holds back its event.
    m_eventos.erase(std::remove_if(m_eventos.begin(), m_eventos.end(),
                                   [this](const CEventoPatrulla& e) {
                                       for (const CEventoPatrulla& m : m_memoria)
                                           if (m.IsIgual(e)) return true;
                                       return false;
                                   }),
                    m_eventos.end());
    // Walks backwards so that erasing does not shift entries still to be visited. The old value is
    // compared: life 2 stays as 1, and life 1 is erased.
    for (size_t i = m_memoria.size(); i-- > 0;)
        if (m_memoria[i].vida-- <= 1) m_memoria.erase(m_memoria.begin() + std::ptrdiff_t(i));
    // Sorting before the collection below puts the threats in order of urgency, and a creature
    // with several events keeps the place from the most urgent one.
    Ordena();
    for (const CEventoPatrulla& e : m_eventos) {
        const int32_t k = e.tipo;
        const bool deBicho = (k >= 6 && k <= 11) || k == 18 || k == 48 || k == 49;
        const bool deObjeto = (k >= 12 && k <= 17) || k == 52 || k == 53;
        CRegistroEstimulo r;
        // Bit 5 of the first flag word keeps a creature or object out of the threats, though its
        // event stays in the queue.
        if (deBicho && e.bicho.Get() && !(e.bicho.Get()->GetFlags(1) & 0x20)) {
            r.bicho.Set(e.bicho.Get());
            std::memcpy(r.posBicho, e.pos, sizeof r.posBicho);
            r.sectorBicho = e.sector;
        } else if (deObjeto && e.objeto.Get() && !(e.objeto.Get()->GetFlags(1) & 0x20)) {
            CBicho* o = e.objeto.Get();
            r.objeto.Set(o);
            std::memcpy(r.posObjeto, e.pos, sizeof r.posObjeto);
            r.sectorObjeto = e.sector;
            if (CBicho* d = o->GetPropietario()) {
                // The owner's place is the present one, while the object's place comes from the
                // event.
                std::memcpy(r.posDuenio, d->GetPosicion(), sizeof r.posDuenio);
                r.sectorDuenio = d->GetSector();
            }
        } else {
            continue;
        }
        CBicho* x = r.bicho.Get() ? r.bicho.Get() : r.objeto.Get() ? r.objeto.Get()->GetPropietario() : nullptr;
        // An enemy passes this test by itself. Anyone else needs bit 11.
        if (!x || !(Enemigo(x) || (Bit(x, 11) && !((x->GetFlags(11) & 0x8) && Teatrillo() && Enemigo(x)))))
            continue;
        // Creatures are matched with creatures and objects with objects, so a creature and
        // something it owns can both be listed. The list is not emptied here, so earlier threats
        // count too.
        bool esta = false;
        for (const CRegistroEstimulo& s : m_estimulos)
            esta = esta || (r.bicho.Get() ? s.bicho.Get() == r.bicho.Get()
                                          : !s.bicho.Get() && s.objeto.Get() == r.objeto.Get());
        if (!esta) m_estimulos.push_back(r);
    }
}
