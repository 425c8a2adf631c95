// The passenger handling of a seat host.
#include "Juego/Vehiculos/CGestorPasajeros.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

CAsientoVehiculo* Asiento(CBicho* host, int32_t i) {
    COcupacionVehiculo* o = host ? host->GetOcupacionVehiculo() : nullptr;
    return o ? o->GetInfo().GetAsiento(i) : nullptr;
}

// The null test matters: an entry whose unit has gone also yields a null pointer, so without it a
// null `u` would match that stale entry.
template <class T> bool Tiene(const std::vector<T>& v, const CBicho* u) {
    return u && std::any_of(v.begin(), v.end(), [&](const T& p) { return p.unidad.Get() == u; });
}

// Removes every entry for the unit. There is no null test here, so callers pass a live unit; a
// null one would drop the entries whose reference no longer resolves.
template <class T> void Quita(std::vector<T>& v, const CBicho* u) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](const T& p) { return p.unidad.Get() == u; }), v.end());
}

// Returns 1 on failure. A byte above 1 is refused when saving as well as when loading.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

// Returns true on success, unlike the serializers around it, where 0 is success. The bound is
// checked before the callers resize a list, so a corrupt count cannot ask for a huge allocation.
bool Cuenta(int32_t e, int32_t* n, CFlujoGrabacion* f) {
    return SerializeI32(e, n, f) == 0 && *n >= 0 && *n <= CGestorPasajeros::MAX_PASAJEROS;
}

// Checks the range of the saved form only, not how many seats the host has. Update looks the seat
// up again and drops a boarding entry when the lookup gives none.
bool AsientoValido(int32_t a) {
    return a >= 0 && a < CGestorPasajeros::MAX_PASAJEROS;
}

// A boarding or leaving unit's ticks so far count up from 0; its ticks left count down to no lower than -1.
int32_t CuentasValidas(int32_t transcurridos, int32_t restantes) {
    return CompruebaRango(transcurridos, 0, INT32_MAX, "passenger ticks") |
           CompruebaRango(restantes, -1, INT32_MAX, "passenger ticks left");
}

} // namespace

// Empties the lists without touching the units in them, and leaves the host and the flag bytes
// alone; Load and a loading Serialize reset those themselves.
void CGestorPasajeros::Clear() {
    m_subiendo.clear();
    m_bajando.clear();
    m_sentandose.clear();
    m_bCargado = 0;
}

// Forgets the host too, so SetVehiculo has to come after Load. Without a node the object stays
// unloaded, and both occupant notices are then turned away.
int32_t CGestorPasajeros::Load(CNodoEtiqueta* nodo) {
    Clear();
    m_host.Set(nullptr);
    m_bDiferenciada = m_bTumbados = m_bPorArriba = m_bTicado = 0;
    if (!nodo) return 1;
    m_bDiferenciada = nodo->GetBool("POS_PASAJEROS_DIFERENCIADA", false) ? 1 : 0;
    m_bTumbados = nodo->GetBool("PASAJEROS_TUMBADOS", false) ? 1 : 0;
    m_bPorArriba = nodo->GetBool("PASAJEROS_ORDENADOS_POR_ARRIBA", false) ? 1 : 0;
    m_bCargado = 1;
    return 0;
}

// A refused host leaves the previous one in place.
int32_t CGestorPasajeros::SetVehiculo(CBicho* host) {
    if (!host || !host->GetOcupacionVehiculo()) return 1;
    m_host.Set(host);
    return 0;
}

bool CGestorPasajeros::IsSubiendo(const CBicho* u) const {
    return Tiene(m_subiendo, u);
}
bool CGestorPasajeros::IsSaliendo(const CBicho* u) const {
    return Tiene(m_bajando, u);
}
bool CGestorPasajeros::IsSentandose(const CBicho* u) const {
    return Tiene(m_sentandose, u);
}

// A unit drawn on a host raised above it: its drawing stands on the host's collision top.
void CGestorPasajeros::ColocaEnHost(CBicho* u) {
    CBicho* h = m_host.Get();
    if (!h || !u) return;
    // The unit keeps its own sector and takes only the host's position and angle. The raised point
    // below affects the drawing alone: with the host at height 100 and a volume 40 high, the unit
    // stands at 100 and is drawn at 140.
    u->SetPosicion(h->GetPosicion(), u->GetSector(), h->GetAngulo());
    if (m_bPorArriba) {
        float p[3] = {h->GetPosicion()[0], h->GetPosicion()[1], h->GetPosicion()[2]};
        if (const CForma* f = h->GetVolumenColision()) p[2] += f->altura;
        u->SetPosOrdAnimacion(p);
    }
}

// Seats the unit at once: posture, visibility, seat animation, then place. It serves both the
// entry without animation and, through Sentado, the end of an animated one. When the seat cannot
// be found nothing is changed.
void CGestorPasajeros::SubeYa(CBicho* u, int32_t asiento, bool mantenerPostura) {
    CBicho* h = m_host.Get();
    const CAsientoVehiculo* s = Asiento(h, asiento);
    if (!s) return;
    if (!mantenerPostura && s->exterior) u->SetPostura(POSTURA_EN_VEHICULO_FUERA);
    u->SetPintable(s->pintado);
    if (s->pintado && s->animDentro >= 0) u->PlayAnimacion(s->animDentro, -1.0f, 1.0f);
    ColocaEnHost(u);
    plat::Traza("Pasajeros %s: %s sentado en el asiento %d", Nombre(h), u->GetNombre(), asiento);
}

// Returns 0 whether the unit is seated at once or starts its way in; 1 means nothing was done,
// which includes a second notice for a unit already boarding.
int32_t CGestorPasajeros::OnOcupanteEntra(const MensajeMontaVehiculo* m, bool mantenerPostura) {
    const COcupanteVehiculo* o = m ? m->ocupante : nullptr;
    CBicho* u = o ? o->unidad.Get() : nullptr;
    if (!m_bCargado || !u || !o->pAsiento || IsSubiendo(u)) return 1;
    const CAsientoVehiculo* s = o->pAsiento;
    // m_bTicado is set by the first Update, so units entering before it, while a host is still
    // being filled, sit down without playing their way in. A full boarding list falls back to the
    // same immediate seating.
    const bool animada = m_bTicado && m->reserva && s->hayEntrada && u->GetNumFrames(s->secEntrada) > 0;
    if (!animada || int32_t(m_subiendo.size()) >= MAX_PASAJEROS) {
        SubeYa(u, o->numAsiento, mantenerPostura);
        return 0;
    }
    CPasajeroSubiendo& p = m_subiendo.emplace_back();
    p.host.Set(m_host.Get());
    p.unidad.Set(u);
    p.asiento = o->numAsiento;
    // One tick per animation frame, and at least 1 because of the test above. With 20 frames the
    // count reaches 0 on the 20th Update.
    p.restantes = u->GetNumFrames(s->secEntrada);
    p.aviso = m->valor;
    ColocaEnHost(u);
    u->PlayAnimacion(s->secEntrada, -1.0f, 1.0f);
    plat::Traza("Pasajeros %s: %s sube (%d ticks)", Nombre(m_host.Get()), u->GetNombre(), p.restantes);
    return 0;
}

// The seat let go. The unit's seat record ends its seated state and frees the seat itself as it
// sends the notice; here the unit is only shown and its pose reset.
void CGestorPasajeros::Suelta(CBicho* u) {
    u->SetAnguloArticulacion(0.0f);
    u->SetPintable(1);
    // Undoes the raised drawing point set by ColocaEnHost; otherwise the unit would go on being
    // drawn at the host's top after leaving.
    if (m_bPorArriba) u->ClearPosOrdAnimacion();
}

// Finds the sector by going from the host's position to the point, and falls back to the host's
// own sector when that has no scenario. The point's height serves only the search: the unit is put
// on the floor of the sector found. On false the unit has not been moved.
bool CGestorPasajeros::ColocaEnSalida(CBicho* h, CBicho* u, const float* punto, uint32_t angulo) {
    CSector* hs = h ? h->GetSector() : nullptr;
    if (!hs) return false;
    const float* o = h->GetPosicion();
    CSector* s = hs->escenario ? hs->escenario->GetSectorDestino({o[0], o[1], o[2]},
                                                                 {punto[0], punto[1], punto[2]}, hs)
                               : hs;
    if (!s) return false;
    const float p[3] = {punto[0], punto[1], s->GetAltura(punto[0], punto[1])};
    u->SetPosicion(p, s, angulo);
    return true;
}

// Handles three cases: a unit still boarding, one with an exit animation to play, and one that
// leaves at once. Each path returns 1, so the result does not tell them apart.
int32_t CGestorPasajeros::OnOcupanteSale(const MensajeDesmontaVehiculo* m) {
    CBicho* u = m ? m->unidad : nullptr;
    if (!m_bCargado || !u) return 1;
    if (IsSubiendo(u)) {
        // Still on its way in: let go at once, with no way out to play.
        Quita(m_subiendo, u);
        Suelta(u);
        plat::Traza("Pasajeros %s: %s deja de subir", Nombre(m_host.Get()), u->GetNombre());
        return 1;
    }
    // Must go before the exit starts, or Update would later finish the settling and seat the unit
    // again.
    Quita(m_sentandose, u);
    if (m->salidaAnimada && m->conAnimacion && m->animSalida >= 0 && int32_t(m_bajando.size()) < MAX_PASAJEROS &&
        !IsSaliendo(u)) {
        CPasajeroBajando& p = m_bajando.emplace_back();
        // Reported back through the notice, and only on this path: the unit is still held here,
        // and EndSalidaPasajero is called for it when the exit ends.
        m->retenido = 1;
        p.unidad.Set(u);
        p.asiento = m->asiento;
        std::copy(m->pos, m->pos + 3, p.punto);
        p.angulo = m->angulo;
        // A count of 0 frames needs no special case: the next Update takes it to -1, which is not
        // above 0, and ends the exit.
        p.restantes = u->GetNumFrames(m->animSalida);
        ColocaEnHost(u);
        u->PlayAnimacion(m->animSalida, -1.0f, 1.0f);
        u->SetAnguloArticulacion(0.0f);
        u->SetPintable(1);
        plat::Traza("Pasajeros %s: %s baja (%d ticks)", Nombre(m_host.Get()), u->GetNombre(), p.restantes);
        return 1;
    }
    if (m->salidaAnimada && !ColocaEnSalida(u, m->pos, m->angulo)) return 1;
    Suelta(u);
    return 1;
}

// Ends an exit early with the same steps Update takes when the count runs out. A null unit, or one
// that is not leaving, is ignored. Visibility and joint angle need no reset, since OnOcupanteSale
// did that when the exit began.
void CGestorPasajeros::TerminaSalida(CBicho* u) {
    auto it = std::find_if(m_bajando.begin(), m_bajando.end(),
                           [&](const CPasajeroBajando& p) { return u && p.unidad.Get() == u; });
    if (it == m_bajando.end()) return;
    const CPasajeroBajando p = *it;
    // The record is copied and erased before the unit is touched, so IsSaliendo already answers
    // false while the calls below run.
    m_bajando.erase(it);
    ColocaEnSalida(u, p.punto, p.angulo);
    if (COcupacionAsiento* a = u->GetOcupacionAsiento()) a->EndSalidaPasajero(p.asiento);
    if (m_bPorArriba) u->ClearPosOrdAnimacion();
}

void CGestorPasajeros::Sentado(CBicho* u, int32_t asiento) {
    // The boarding record does not keep `mantenerPostura`, so an animated entry into an exterior
    // seat ends by setting the outside posture.
    SubeYa(u, asiento, false);
}

// Runs boarding, then leaving, then settling. A unit that passes from boarding to settling is
// therefore counted down in the same call: a settling animation of 1 frame seats it at once, and
// one of 10 frames takes nine more Updates.
void CGestorPasajeros::Update() {
    m_bTicado = 1;
    CBicho* h = m_host.Get();
    // The index advances only when an entry stays; after an erase the next entry has moved into
    // the same slot.
    for (size_t i = 0; i < m_subiendo.size();) {
        CPasajeroSubiendo& p = m_subiendo[i];
        p.transcurridos = PasoSaturado(p.transcurridos);
        // Past 0 only "not 0" tells apart (a hidden seat keeps its rider here): the count rests at -1.
        if (p.restantes >= 0) p.restantes--;
        CBicho* u = p.unidad.Get();
        const CAsientoVehiculo* s = Asiento(h, p.asiento);
        if (!u || !s) {
            m_subiendo.erase(m_subiendo.begin() + std::ptrdiff_t(i));
            continue;
        }
        // A seat that hides its occupant keeps him on the list until he leaves.
        if (p.restantes != 0 || !s->pintado) {
            // Hides the unit once, on the tick the count is exactly 0; afterwards it rests at -1.
            // As the entry stays listed, IsVacio is false and Pega does not run while such a rider
            // is aboard.
            if (p.restantes == 0) u->SetPintable(0);
            i++;
            continue;
        }
        // Copied out because the erase invalidates `p`; `s` points into the host's seat data and
        // stays usable.
        const int32_t asiento = p.asiento;
        m_subiendo.erase(m_subiendo.begin() + std::ptrdiff_t(i));
        if (s->hayPostEntrada && u->GetNumFrames(s->secPostEntrada) > 0 &&
            int32_t(m_sentandose.size()) < MAX_PASAJEROS) {
            CPasajeroSentandose& q = m_sentandose.emplace_back();
            q.unidad.Set(u);
            q.restantes = u->GetNumFrames(s->secPostEntrada);
            q.asiento = asiento;
            u->SetPintable(1);
            u->PlayAnimacion(s->secPostEntrada, -1.0f, 1.0f);
            ColocaEnHost(u);
        } else {
            Sentado(u, asiento);
        }
    }
    for (size_t i = 0; i < m_bajando.size();) {
        CPasajeroBajando& p = m_bajando[i];
        p.transcurridos = PasoSaturado(p.transcurridos);
        // The entry ends when its time is up or its unit is gone; in the second case it is dropped
        // with nothing more to do.
        if (--p.restantes > 0 && p.unidad.Get()) {
            i++;
            continue;
        }
        const CPasajeroBajando fin = p;
        m_bajando.erase(m_bajando.begin() + std::ptrdiff_t(i));
        if (CBicho* u = fin.unidad.Get()) {
            ColocaEnSalida(u, fin.punto, fin.angulo);
            if (COcupacionAsiento* a = u->GetOcupacionAsiento()) a->EndSalidaPasajero(fin.asiento);
            if (m_bPorArriba) u->ClearPosOrdAnimacion();
            plat::Traza("Pasajeros %s: %s fuera", Nombre(h), u->GetNombre());
        }
    }
    for (size_t i = 0; i < m_sentandose.size();) {
        CPasajeroSentandose& p = m_sentandose[i];
        if (--p.restantes > 0 && p.unidad.Get()) {
            i++;
            continue;
        }
        const CPasajeroSentandose fin = p;
        m_sentandose.erase(m_sentandose.begin() + std::ptrdiff_t(i));
        if (CBicho* u = fin.unidad.Get()) Sentado(u, fin.asiento);
    }
    // A single unit on any of the three lists holds this back for all occupants, so units in the
    // middle of an animation are not moved by it.
    if (IsVacio()) Pega();
}

// Nobody boarding, settling or leaving: every occupant is kept at the host's place.
void CGestorPasajeros::Pega() {
    CBicho* h = m_host.Get();
    COcupacionVehiculo* o = h ? h->GetOcupacionVehiculo() : nullptr;
    if (!o) return;
    CSector* sector = h->GetSector();
    // Looks the sector up again at the host's own position instead of taking the one the host has
    // stored.
    if (m_bDiferenciada && sector && sector->escenario) {
        const float* p = h->GetPosicion();
        sector = sector->escenario->GetSectorDestino({p[0], p[1], p[2]}, {p[0], p[1], p[2]}, sector);
    }
    // The walk uses a cursor kept in the occupancy object, so each pass must reach EndOcupantes;
    // skip entries with `continue`, not with a return.
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante()) {
        COcupanteVehiculo* oc = o->GetOcupanteActual();
        CBicho* u = oc ? oc->unidad.Get() : nullptr;
        if (!u) continue;
        // A unit in another scenario has to be teleported, as SetPosicion is given no scenario.
        // This needs a sector; without one the plain placement below is used.
        if (u->GetEscenario() != h->GetEscenario() && sector) {
            u->Teletransporta(h->GetPosicion(), h->GetAngulo(), h->GetEscenario(), sector, 0);
            continue;
        }
        // Only occupants of exterior seats are given the host's sector; the others are placed with
        // a null one.
        u->SetPosicion(h->GetPosicion(), oc->pAsiento && oc->pAsiento->exterior ? sector : nullptr, h->GetAngulo());
    }
    o->EndOcupantes();
}

// On load the list is sized first and filled in place, so a failure leaves it half read and the
// caller has to clear it. A loaded record whose unit does not resolve fails the whole list,
// whereas saving does not check for that.
int32_t CGestorPasajeros::SerializeSubiendo(int32_t e, std::vector<CPasajeroSubiendo>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    if (!Cuenta(e, &n, f)) return 1;
    if (!e) lista.resize(size_t(n));
    for (CPasajeroSubiendo& p : lista)
        if (SerializeEtiqueta(e, "PASA", f) != 0 || SerializeRefBichoReferencia(e, &p.host, f) != 0 ||
            SerializeRefBichoReferencia(e, &p.unidad, f) != 0 || SerializeI32(e, &p.asiento, f) != 0 ||
            SerializeI32(e, &p.transcurridos, f) != 0 || SerializeI32(e, &p.restantes, f) != 0 ||
            SerializeI32(e, &p.aviso, f) != 0 || SerializeEtiqueta(e, "PASA", f) != 0 ||
            !AsientoValido(p.asiento) ||
            (!e && (!p.unidad.Get() || CuentasValidas(p.transcurridos, p.restantes) != 0)))
            return 1;
    return 0;
}

int32_t CGestorPasajeros::SerializeBajando(int32_t e, std::vector<CPasajeroBajando>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    if (!Cuenta(e, &n, f)) return 1;
    if (!e) lista.resize(size_t(n));
    for (CPasajeroBajando& p : lista) {
        if (SerializeEtiqueta(e, "PASA", f) != 0 || SerializeRefBichoReferencia(e, &p.unidad, f) != 0 ||
            SerializeI32(e, &p.asiento, f) != 0 || SerializeF32s(e, p.punto, 3, f) != 0 ||
            SerializeU32(e, &p.angulo, f) != 0 || SerializeI32(e, &p.transcurridos, f) != 0 ||
            SerializeI32(e, &p.restantes, f) != 0 || SerializeEtiqueta(e, "PASA", f) != 0 ||
            !AsientoValido(p.asiento) ||
            (!e && (!p.unidad.Get() || CuentasValidas(p.transcurridos, p.restantes) != 0)))
            return 1;
        // The exit point is later passed to the sector search and to SetPosicion, so a NaN or
        // infinite coordinate is refused here.
        for (float v : p.punto)
            if (!std::isfinite(v)) return 1;
    }
    return 0;
}

int32_t CGestorPasajeros::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Clear();
        m_host.Set(nullptr);
        m_bDiferenciada = m_bTumbados = m_bPorArriba = m_bTicado = 0;
    }
    // Clears only when loading: a failed save must leave the running game's lists as they are.
    auto falla = [&] {
        if (!e) Clear();
        return 1;
    };
    uint8_t cargado = m_bCargado;
    if (Flag(e, &cargado, f) != 0) return falla();
    // An unloaded object is saved as this single byte, and reading it back succeeds with
    // everything reset.
    if (!cargado) return 0;
    if (SerializeRefBichoReferencia(e, &m_host, f) != 0) return falla();
    if (SerializeSubiendo(e, m_subiendo, f) != 0 || SerializeBajando(e, m_bajando, f) != 0) return falla();
    int32_t n = int32_t(m_sentandose.size());
    if (!Cuenta(e, &n, f)) return falla();
    // These records carry no "PASA" tags and no elapsed count, hence the fixed 0 passed to the
    // range check.
    if (!e) m_sentandose.resize(size_t(n));
    for (CPasajeroSentandose& p : m_sentandose)
        if (SerializeRefBichoReferencia(e, &p.unidad, f) != 0 || SerializeI32(e, &p.restantes, f) != 0 ||
            SerializeI32(e, &p.asiento, f) != 0 || !AsientoValido(p.asiento) || (!e && !p.unidad.Get()) ||
            (!e && CuentasValidas(0, p.restantes) != 0))
            return falla();
    // m_bTicado is not saved: after a load it is 0 until the first Update, so a unit entering
    // before then is seated without animation.
    if (Flag(e, &m_bDiferenciada, f) != 0 || Flag(e, &m_bTumbados, f) != 0 || Flag(e, &m_bPorArriba, f) != 0)
        return falla();
    // Set last, so that a record that fails partway never counts as loaded.
    if (!e) m_bCargado = 1;
    return 0;
}
