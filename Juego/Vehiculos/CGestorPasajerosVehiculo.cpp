// The passenger handling of a driven vehicle.
#include "Juego/Vehiculos/CGestorPasajerosVehiculo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Getting in and out takes a number of ticks: OnOcupanteEntra and OnOcupanteSale put a unit into
// m_subiendo or m_bajando while its sequence plays, and Update counts the entries down and
// finishes them through SubeYa or at the exit point. The vehicle's occupancy decides whether a
// boarding is still wanted. Load must come before Bind, because it drops the vehicle and the
// pointers that Bind sets. Until the first Update after a load, boardings skip the sequence and
// seat the unit at once.
constexpr struct {
    const char* nombre;
    int32_t tipo;
} kTipos[] = {
    {"WILLIS", TIPOP_WILLIS},     {"KUBEL", TIPOP_KUBEL},           {"SCOUT", TIPOP_SCOUT},
    {"CAMION", TIPOP_CAMION},     {"TANQUE", TIPOP_TANQUE},         {"ZODIAC", TIPOP_ZODIAC},
    {"CANION_ESTATICO", TIPOP_CANION_ESTATICO}, {"PATRULLERA", TIPOP_PATRULLERA},
    {"BARCAZA", TIPOP_BARCAZA},   {"LANCHA_MOTORA", TIPOP_LANCHA_MOTORA}, {"SIDECAR", TIPOP_SIDECAR},
};

// The driver's notice to his vehicle.
constexpr int32_t MSG_CONDUCTOR_SUBE = 20;
// The dinghy's riders leave from behind it: this far back and aside of its origin.
constexpr float SALIDA_ZODIAC[2] = {7.29f, 20.0f};

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

// A null u is refused before the walk; otherwise it would match an entry whose reference no longer
// yields a unit.
template <class T> bool Tiene(const std::vector<T>& v, const CBicho* u) {
    return u && std::any_of(v.begin(), v.end(), [&](const T& p) { return p.unidad.Get() == u; });
}

int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

int32_t CGestorPasajerosVehiculo::TipoDeNombre(const char* nombre) {
    for (const auto& t : kTipos)
        if (nombre && std::strcmp(nombre, t.nombre) == 0) return t.tipo;
    return TIPOP_NINGUNO;
}

// m_tipo changes only on a match. TIPOP_NINGUNO has no row, so passing it returns false and keeps
// the present kind.
bool CGestorPasajerosVehiculo::SetTipo(int32_t tipo) {
    for (const auto& t : kTipos)
        if (t.tipo == tipo) {
            m_tipo = tipo;
            return true;
        }
    return false;
}

bool CGestorPasajerosVehiculo::IsConducido(int32_t t) {
    switch (t) {
    case TIPOP_WILLIS:
    case TIPOP_KUBEL:
    case TIPOP_SCOUT:
    case TIPOP_CAMION:
    case TIPOP_TANQUE:
    case TIPOP_PATRULLERA:
    case TIPOP_BARCAZA:
    case TIPOP_LANCHA_MOTORA:
        return true;
    default:
        return false;
    }
}

// TIPOP_SIDECAR is added here but not in IsConducido, so its conductor seat counts for switching
// the engine off on leaving, yet not for the driver's notice on boarding.
bool CGestorPasajerosVehiculo::IsConMotor(int32_t t) {
    return IsConducido(t) || t == TIPOP_SIDECAR;
}

// Leaves the kind, the vehicle and the Bind pointers alone. With m_bCargado at 0, boarding and
// leaving messages are answered with 1.
void CGestorPasajerosVehiculo::Clear() {
    m_subiendo.clear();
    m_bajando.clear();
    m_bCargado = 0;
}

void CGestorPasajerosVehiculo::Reset() {
    m_vehiculo.Set(nullptr);
    m_pLogica = nullptr;
    m_pEscotillas = nullptr;
}

int32_t CGestorPasajerosVehiculo::Load(CNodoEtiqueta* nodo) {
    Clear();
    Reset();
    m_pMotor = nullptr;
    m_reservado = m_bCentrados = m_bTicado = 0;
    m_tipo = TIPOP_NINGUNO;
    if (!nodo) return 1;
    char tipo[32];
    nodo->GetCadena("TIPO", tipo, sizeof(tipo), "xxx");
    m_tipo = TipoDeNombre(tipo);
    m_bCentrados = nodo->GetBool("PASAJEROS_EN_EL_CENTRO", false) ? 1 : 0;
    if (m_tipo == TIPOP_NINGUNO) {
        plat::Traza("GestorPasajerosVehiculo: TIPO %s no es un tipo de vehiculo", tipo);
        return 1;
    }
    m_bCargado = 1;
    return 0;
}

// The tests come before the assignments, so a refused call keeps the earlier binding whole. logica
// and escotillas may be null: they are tested wherever they are used.
int32_t CGestorPasajerosVehiculo::Bind(CBicho* v, CLogicaVehiculo* logica, IEscotillasPasajeros* escotillas,
                                       CMotorVehiculo* motor) {
    if (!v || !motor || !v->GetOcupacionVehiculo()) return 1;
    m_vehiculo.Set(v);
    m_pLogica = logica;
    m_pEscotillas = escotillas;
    m_pMotor = motor;
    return 0;
}

bool CGestorPasajerosVehiculo::IsSubiendo(const CBicho* u) const {
    return Tiene(m_subiendo, u);
}
bool CGestorPasajerosVehiculo::IsSaliendo(const CBicho* u) const {
    return Tiene(m_bajando, u);
}

bool CGestorPasajerosVehiculo::IsConductor(const COcupanteVehiculo* o) const {
    return IsConducido(m_tipo) && o && o->pAsiento && o->pAsiento->conductor;
}

// An animated boarding gets here twice: from OnOcupanteEntra with animado true as the sequence
// starts, and from SubeYa with false once it has ended.
void CGestorPasajerosVehiculo::Avisa(CBicho* u, bool conductor, bool animado) {
    if (m_pLogica) m_pLogica->SetConductor(conductor, animado);
    if (m_pEscotillas) m_pEscotillas->OnOcupanteLlega(u, conductor, animado);
}

// Within one scene a plain move is enough, whereas a unit in another scene is teleported with the
// vehicle's scene and sector. While the vehicle has no sector, the unit stays where it is.
void CGestorPasajerosVehiculo::ColocaOcupante(CBicho* u) {
    CBicho* v = m_vehiculo.Get();
    if (!v || !u || !v->GetSector()) return;
    if (u->GetEscenario() == v->GetEscenario())
        u->SetPosicion(v->GetPosicion(), nullptr, v->GetAngulo());
    else
        u->Teletransporta(v->GetPosicion(), v->GetAngulo(), v->GetEscenario(), v->GetSector(), 0);
}

void CGestorPasajerosVehiculo::SubeYa(const COcupanteVehiculo* o) {
    CBicho* u = o->unidad.Get();
    CBicho* v = m_vehiculo.Get();
    const CAsientoVehiculo* s = o->pAsiento;
    const bool conductor = IsConductor(o);
    Avisa(u, conductor, false);
    if (conductor && v) v->RecibeMensaje(MSG_CONDUCTOR_SUBE, u);
    u->SetPintable(s->pintado);
    if (s->pintado) {
        const COcupacionVehiculo* ocupacion = v ? v->GetOcupacionVehiculo() : nullptr;
        const int32_t conducir = ocupacion ? ocupacion->GetInfo().GetAnimConduccion(0) : -1;
        // The two poses do not stand in for each other: a driver without a driving animation (-1)
        // keeps the current one, and passengers of a TIPOP_WILLIS keep theirs even when the seat
        // has an animDentro.
        if (conductor && conducir >= 0)
            u->PlayAnimacion(conducir, -1.0f, 1.0f);
        else if (!conductor && m_tipo != TIPOP_WILLIS && s->animDentro >= 0)
            u->PlayAnimacion(s->animDentro, -1.0f, 1.0f);
    }
    ColocaOcupante(u);
    plat::Traza("PasajerosVehiculo %s: %s sube%s", Nombre(v), u->GetNombre(), conductor ? " y conduce" : "");
}

int32_t CGestorPasajerosVehiculo::OnOcupanteEntra(const MensajeMontaVehiculo* m) {
    const COcupanteVehiculo* o = m ? m->ocupante : nullptr;
    CBicho* u = o ? o->unidad.Get() : nullptr;
    if (!m_bCargado || !u || !o->pAsiento || IsSubiendo(u)) return 1;
    const CAsientoVehiculo* s = o->pAsiento;
    const int32_t frames = s->hayEntrada ? u->GetNumFrames(s->secEntrada) : 0;
    // Any one of these seats the unit at once: no Update yet, no reserva in the message, no entry
    // sequence or one without frames, or a full list.
    if (!m_bTicado || !m->reserva || frames <= 0 || int32_t(m_subiendo.size()) >= MAX_PASAJEROS) {
        SubeYa(o);
        return 0;
    }
    CPasajeroSubiendo& p = m_subiendo.emplace_back();
    p.host.Set(m_vehiculo.Get());
    p.unidad.Set(u);
    p.asiento = o->numAsiento;
    // With 30 frames, the 30th Update from here brings this to 0 and calls SubeYa.
    p.restantes = frames;
    p.aviso = m->valor;
    ColocaOcupante(u);
    u->PlayAnimacion(s->secEntrada, -1.0f, 1.0f);
    Avisa(u, IsConductor(o), true);
    plat::Traza("PasajerosVehiculo %s: %s sube (%d ticks)", Nombre(m_vehiculo.Get()), u->GetNombre(), frames);
    return 0;
}

int32_t CGestorPasajerosVehiculo::OnOcupanteSale(const MensajeDesmontaVehiculo* m) {
    CBicho* u = m ? m->unidad : nullptr;
    CBicho* v = m_vehiculo.Get();
    if (!m_bCargado || !u) return 1;
    const auto suyo = [&](const CPasajeroSubiendo& p) { return p.unidad.Get() == u; };
    // Taken before the erase, after which it could no longer be told. A unit still boarding skips
    // the engine stop, the exit sequence and the placing at the exit point.
    const bool subiendo = std::any_of(m_subiendo.begin(), m_subiendo.end(), suyo);
    m_subiendo.erase(std::remove_if(m_subiendo.begin(), m_subiendo.end(), suyo), m_subiendo.end());
    const COcupacionVehiculo* ocupacion = v ? v->GetOcupacionVehiculo() : nullptr;
    const CAsientoVehiculo* s = ocupacion ? ocupacion->GetInfo().GetAsiento(m->asiento) : nullptr;
    // The driver getting out of a running engine switches it off.
    if (!subiendo && IsConMotor(m_tipo) && s && s->conductor && m_pMotor && m_pMotor->GetEstado() != ST_INACTIVO)
        m_pMotor->SetEstado(ST_APAGANDO);
    // When another of these conditions fails, a unit that was not boarding is still put at the
    // exit point at once if salidaAnimada is set; otherwise it is not moved here.
    if (!subiendo && m->salidaAnimada && m->conAnimacion && m->animSalida >= 0 && v && !IsSaliendo(u) &&
        int32_t(m_bajando.size()) < MAX_PASAJEROS) {
        CPasajeroBajando& p = m_bajando.emplace_back();
        // Held here until the sequence ends: his seat record ends then, at the exit point, and till
        // then he is one getting out.
        m->retenido = 1;
        p.unidad.Set(u);
        p.asiento = m->asiento;
        std::copy(m->pos, m->pos + 3, p.punto);
        p.angulo = m->angulo;
        p.restantes = u->GetNumFrames(m->animSalida);
        float inicio[3] = {v->GetPosicion()[0], v->GetPosicion()[1], v->GetPosicion()[2]};
        if (m_tipo == TIPOP_ZODIAC) {
            // 2147483648 angle units are half a turn. At heading 0 the start moves by -7.29 in x
            // and -20 in y; at 1073741824, a quarter turn, c is 0 and sn is 1, so it moves by +20
            // in x and -7.29 in y.
            const double a = double(v->GetAngulo()) * 3.14159265358979323846 / 2147483648.0;
            const float c = float(std::cos(a)), sn = float(std::sin(a));
            inicio[0] -= SALIDA_ZODIAC[0] * c - SALIDA_ZODIAC[1] * sn;
            inicio[1] -= SALIDA_ZODIAC[0] * sn + SALIDA_ZODIAC[1] * c;
        }
        u->SetPosicion(inicio, nullptr, v->GetAngulo());
        u->PlayAnimacion(m->animSalida, -1.0f, 1.0f);
        plat::Traza("PasajerosVehiculo %s: %s baja (%d ticks)", Nombre(v), u->GetNombre(), p.restantes);
    } else if (!subiendo && m->salidaAnimada) {
        CGestorPasajeros::ColocaEnSalida(v, u, m->pos, m->angulo);
    }
    // Runs for every accepted leaving, animated or not. Painting is switched back on because
    // SubeYa hides the rider of a seat without pintado.
    u->SetAnguloArticulacion(0.0f);
    u->SetPintable(1);
    u->ClearAnguloAnimacion();
    u->ClearPosOrdAnimacion();
    if (m_pEscotillas) m_pEscotillas->OnOcupanteSale(u);
    return 1;
}

// Ends a running exit ahead of its countdown; a unit not in m_bajando changes nothing. The entry
// is copied because its exit point and seat are needed after the erase.
void CGestorPasajerosVehiculo::TerminaSalida(CBicho* u) {
    auto it = std::find_if(m_bajando.begin(), m_bajando.end(),
                           [&](const CPasajeroBajando& p) { return u && p.unidad.Get() == u; });
    if (it == m_bajando.end()) return;
    const CPasajeroBajando p = *it;
    m_bajando.erase(it);
    CGestorPasajeros::ColocaEnSalida(m_vehiculo.Get(), u, p.punto, p.angulo);
    if (COcupacionAsiento* a = u->GetOcupacionAsiento()) a->EndSalidaPasajero(p.asiento);
}

void CGestorPasajerosVehiculo::Update() {
    m_bTicado = 1;
    CBicho* v = m_vehiculo.Get();
    const COcupacionVehiculo* ocupacion = v ? v->GetOcupacionVehiculo() : nullptr;
    // i advances only when an entry stays: after an erase the next entry has moved into the same
    // index.
    for (size_t i = 0; i < m_subiendo.size();) {
        CPasajeroSubiendo& p = m_subiendo[i];
        p.transcurridos = PasoSaturado(p.transcurridos);
        CBicho* u = p.unidad.Get();
        const COcupanteVehiculo* o = ocupacion && u ? ocupacion->FindOcupante(u) : nullptr;
        if (!o) {
            m_subiendo.erase(m_subiendo.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (--p.restantes > 0) {
            ColocaOcupante(u);
            i++;
            continue;
        }
        // Erased before SubeYa, so IsSubiendo already says no when the listeners and the vehicle
        // hear of it. p is invalid from here on, while o belongs to the occupancy.
        m_subiendo.erase(m_subiendo.begin() + std::ptrdiff_t(i));
        SubeYa(o);
    }
    for (size_t i = 0; i < m_bajando.size();) {
        CPasajeroBajando& p = m_bajando[i];
        p.transcurridos = PasoSaturado(p.transcurridos);
        if (--p.restantes > 0 && p.unidad.Get()) {
            i++;
            continue;
        }
        const CPasajeroBajando fin = p;
        m_bajando.erase(m_bajando.begin() + std::ptrdiff_t(i));
        CBicho* u = fin.unidad.Get();
        // A way out that ends while the vehicle has no sector is dropped with the unit where it is.
        if (!u || !CGestorPasajeros::ColocaEnSalida(v, u, fin.punto, fin.angulo)) continue;
        if (COcupacionAsiento* a = u->GetOcupacionAsiento()) a->EndSalidaPasajero(fin.asiento);
        plat::Traza("PasajerosVehiculo %s: %s fuera", Nombre(v), u->GetNombre());
    }
}

// e is zero for reading. The Bind pointers are not touched, and the kind has to come from the
// owner through SetTipo. A read puts m_bTicado back to 0, so boardings before the next Update are
// immediate.
int32_t CGestorPasajerosVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Clear();
        m_vehiculo.Set(nullptr);
        m_reservado = m_bCentrados = m_bTicado = 0;
    }
    // Held in a local, so on reading m_bCargado stays 0 until all that follows has been accepted.
    // An unloaded object is saved as this one flag.
    uint8_t cargado = m_bCargado;
    if (Flag(e, &cargado, f) != 0) return 1;
    if (!cargado) return 0;
    if (SerializeRefBichoReferencia(e, &m_vehiculo, f) != 0 ||
        CGestorPasajeros::SerializeSubiendo(e, m_subiendo, f) != 0 ||
        CGestorPasajeros::SerializeBajando(e, m_bajando, f) != 0 || Flag(e, &m_reservado, f) != 0 ||
        Flag(e, &m_bCentrados, f) != 0) {
        if (!e) Clear();
        return 1;
    }
    if (!e) m_bCargado = 1;
    return 0;
}
