// The pole: reading its keys, the record it publishes as its entity's kind data, where a unit takes
// hold of it, its place in the world and its saved form.
#include "Juego/Objetos/Postes/ComporPoste.h"

#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// How far from the pole a unit stands to take hold of it.
constexpr float DISTANCIA_AGARRE = 18.0f;

// Gives null when no world runs, the entity is null or its scenario index is negative. Both
// callers take null as having no sector to look in, so a pole outside a scenario fails its lookups
// quietly.
CEscenario* EscenarioDe(const CBicho* b) {
    CMundo* m = GetMundo();
    return m && b && b->GetEscenario() >= 0 ? m->GetEscenario(b->GetEscenario()) : nullptr;
}
} // namespace

// The kind is tested before the cast, so other entities are turned away cheaply. The pointer aims
// inside the behaviour's own member: it is good only while that behaviour lives.
CDatosPoste* GetDatosPoste(const CBicho* poste) {
    if (!poste || poste->GetTipoObjeto() != TPB_POSTE) return nullptr;
    auto* c = dynamic_cast<ComporPoste*>(poste->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

// The result is kept after the first hit. A miss is not remembered, so a later call searches
// again, and an empty name is not searched at all.
CCable* CDatosPoste::GetCable() {
    if (!cable && nombreCable[0]) cable = FindCable(nombreCable);
    return cable;
}

// Searched by name at each call and not kept. An entity of that name but of another kind counts as
// no access point.
CBicho* CDatosPoste::GetAcceso() const {
    CMundo* m = nombreAcceso[0] ? GetMundo() : nullptr;
    CBicho* a = m ? m->FindBicho(nombreAcceso) : nullptr;
    return a && a->GetTipoObjeto() == TPB_ACCESO_CABLE ? a : nullptr;
}

// Three ways to pick the point: 18 units behind the pole's heading without a cable, the given
// alternative point, or where the wire crosses the circle round the pole. The point must then lie
// in a walkable sector. Read the result only on true, since the early returns write no
// coordinates.
bool CDatosPoste::GetPuntoAgarre(float* punto, CSector** sector) {
    if (sector) *sector = nullptr;
    if (!propio) return false;
    const float* p = propio->GetPosicion();
    CCable* c = GetCable();
    if (!c) {
        // The binary angle is read as signed, with 2^31 standing for pi. A heading of 0x40000000
        // gives pi/2, so the point lies at the pole's x and at its y minus 18.
        const float a = float(double(int32_t(propio->GetAngulo())) * 3.14159265358979323846 / 2147483648.0);
        punto[0] = p[0] - DISTANCIA_AGARRE * std::cos(a);
        punto[1] = p[1] - DISTANCIA_AGARRE * std::sin(a);
        punto[2] = p[2];
    } else if (hayPosicionAlternativa) {
        std::memcpy(punto, posicionAlternativa, sizeof posicionAlternativa);
    } else {
        // A chord needs two ends: with fewer nodes there is no line to cross the circle.
        if (c->GetNumNodos() < 2) return false;
        // The wire's chord against the circle round the pole: F + t (L - F).
        const float* f = c->GetNodo(0).pos;
        const float* l = c->GetNodo(c->GetNumNodos() - 1).pos;
        // The first node is taken relative to the pole, which gives A t² + B t + C = 0. With F 100
        // units left of the pole and L 100 units right, A = 40000, B = -40000, C = 9676, so t0 =
        // 0.41 and the point falls 18 units left of the pole.
        const double dx = l[0] - f[0], dy = l[1] - f[1], fx = f[0] - p[0], fy = f[1] - p[1];
        const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy),
                     C = fx * fx + fy * fy - double(DISTANCIA_AGARRE * DISTANCIA_AGARRE);
        const double disc = B * B - 4 * A * C;
        // A must be positive before the division by 2A: this turns away a wire whose ends coincide
        // in plan, and NaN as well. A negative discriminant means the line passes more than 18
        // units from the pole.
        if (!(A > 0) || disc < 0) return false;
        const double r = std::sqrt(disc), t0 = (-B - r) / (2 * A), t1 = (-B + r) / (2 * A);
        // The crossing nearer the first node is preferred. When the wire starts inside the circle
        // t0 falls below 0 and t1 is used: F at the pole and L 100 units off give t0 = -0.18 and
        // t1 = 0.18.
        const double t = t0 >= 0 && t0 <= 1 ? t0 : t1;
        if (t < 0 || t > 1) return false;
        punto[0] = float(f[0] + t * dx);
        punto[1] = float(f[1] + t * dy);
        punto[2] = p[2];
    }
    CEscenario* e = EscenarioDe(propio);
    // The search starts from the pole's own sector, so a pole without one finds no destination.
    CSector* s = e && propio->GetSector()
                     ? e->GetSectorDestino({p[0], p[1], p[2]}, {punto[0], punto[1], punto[2]}, propio->GetSector())
                     : nullptr;
    if (sector) *sector = s;
    // The sector has already been handed out here, so a caller can receive a sector together with
    // false.
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || s->HasFlags(FlagSector::ALAMBRADA)) return false;
    // The final height comes from the ground found; the z set by the branches above serves only
    // the sector search.
    punto[2] = s->GetAltura(punto[0], punto[1]);
    return true;
}

// Everything returns to the defaults, the cached cable included, except the owner: clearing the
// record does not detach the entity.
void ComporPoste::Limpia() {
    CBicho* propio = m_datos.propio;
    m_datos = CDatosPoste{};
    m_datos.propio = propio;
}

int32_t ComporPoste::Reset() {
    return CComportamiento::Reset();
}

int32_t ComporPoste::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    // A logic-only pole keeps height and occluder at zero, and a zero height later leaves its
    // collision shape alone.
    m_datos.soloLogico = nodo->GetBool("SOLO_LOGICO", false) ? 1 : 0;
    if (!m_datos.soloLogico) {
        m_datos.altura = nodo->GetFloat("ALTURA", 0.0f);
        m_datos.radioOclusor = nodo->GetInt("RADIO_POSTE_OCLUSOR", 0);
        nodo->GetVector3("POSICION_POSTE_OCLUSOR", m_datos.posicionOclusor, 0, 0, 0);
    }
    nodo->GetCadena("CABLE", m_datos.nombreCable, sizeof m_datos.nombreCable, "");
    nodo->GetCadena("ACCESO_CABLE", m_datos.nombreAcceso, sizeof m_datos.nombreAcceso, "");
    // Presence has its own flag, because 0, 0, 0 is a valid position and can't mean that the key
    // is absent.
    if (nodo->GetHijo("POSICION_BICHO")) {
        m_datos.hayPosicionBicho = 1;
        nodo->GetVector3("POSICION_BICHO", m_datos.posicionBicho, 0, 0, 0);
    }
    if (nodo->GetHijo("POSICION_ESCALAR_ALTERNATIVA")) {
        m_datos.hayPosicionAlternativa = 1;
        nodo->GetVector3("POSICION_ESCALAR_ALTERNATIVA", m_datos.posicionAlternativa, 0, 0, 0);
    }
    // Only finite values reach the engine's geometry.
    const float suma = m_datos.altura + m_datos.posicionOclusor[0] + m_datos.posicionOclusor[1] +
                       m_datos.posicionOclusor[2] + m_datos.posicionBicho[0] + m_datos.posicionBicho[1] +
                       m_datos.posicionBicho[2] + m_datos.posicionAlternativa[0] + m_datos.posicionAlternativa[1] +
                       m_datos.posicionAlternativa[2];
    // One test covers ten floats: a NaN or an infinity in a term carries into the sum, and
    // infinities of opposite sign give NaN.
    if (!std::isfinite(suma)) {
        plat::Traza("ERROR: el poste tiene valores no finitos; no se carga");
        Limpia();
        return 1;
    }
    return 0;
}

// Publishes the address of the record, not a copy. The bit is only added here, so running this
// again changes nothing; ClearBicho takes it away.
void ComporPoste::SetFlagsEntidad() {
    if (!m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_POSTE, &m_datos);
    // The bit a unit that may climb poles publishes among its abilities.
    if (!m_datos.soloLogico) GetMascarasBicho(m_pBicho).mascaras[0] |= OBJ_POSTE;
}

int32_t ComporPoste::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    m_datos.propio = bicho;
    m_datos.angulo = bicho ? bicho->GetAngulo() : 0;
    SetFlagsEntidad();
    return 0;
}

// The entity must stop pointing at the record, and lose the bit, while m_pBicho is still at hand;
// the base class comes last.
void ComporPoste::ClearBicho() {
    if (m_pBicho) {
        m_pBicho->SetTipoObjeto(0, nullptr);
        if (!m_datos.soloLogico) GetMascarasBicho(m_pBicho).mascaras[0] &= ~OBJ_POSTE;
    }
    m_datos.propio = nullptr;
    CComportamiento::ClearBicho();
}

// Moves the entity first and checks the hold point afterwards, because that check reads the
// entity's position and sector. Failures here are traced and the pole stays in the world.
void ComporPoste::InsertaEnMundo() {
    CBicho* b = m_pBicho;
    if (!b) return;
    if (CForma* v = b->GetVolumenColision(); v && m_datos.altura > 0.0f) v->altura = m_datos.altura;
    if (m_datos.nombreCable[0] && !m_datos.GetCable())
        plat::Traza("ERROR: el poste %s nombra el cable %s, que no existe", b->GetNombre(), m_datos.nombreCable);
    if (m_datos.hayPosicionBicho) {
        CEscenario* e = EscenarioDe(b);
        const float* p = m_datos.posicionBicho;
        CSector* s = e ? e->GetSectorBajo(p[0], p[1], p[2]) : nullptr;
        // The sector under the point is tried first, then the one at its x and y alone; failing
        // both, the entity keeps the sector it has.
        if (!s && e) s = e->GetSector(p[0], p[1]);
        b->SetPosicion(p, s ? s : b->GetSector(), b->GetAngulo());
    }
    // A pole a unit cannot reach is named once at load: the climb would start off the map.
    float punto[3];
    CSector* s = nullptr;
    if (!m_datos.soloLogico && (!b->GetSector() || !m_datos.GetPuntoAgarre(punto, &s)))
        plat::Traza("ERROR: el poste %s esta fuera de todo sector o no tiene donde agarrarse; no se puede usar",
                    b->GetNombre());
    if (m_datos.soloLogico)
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(b, CMundo::CAT_SELE);
}

// One field list serves both directions, so a change in order or size changes the saved form. The
// chain stops at the first failure, and what was read is checked before the entity is published
// again.
int32_t ComporPoste::Serialize(int32_t w, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(w, f, limpia, &r)) return r;
    CDatosPoste& d = m_datos;
    uint8_t relleno[3] = {};
    // Asking through GetCable resolves a cable not used yet, so that its name is written. On
    // reading, the flag from the record replaces this value.
    uint32_t hayCable = d.GetCable() ? 1 : 0;
    char nombre[CDatosPoste::TAM_NOMBRE] = {};
    if (w && d.cable) std::snprintf(nombre, sizeof nombre, "%s", d.cable->GetNombre());
    const bool mal = SerializeF32s(w, &d.altura, 1, f) || SerializeI32(w, &d.radioOclusor, f) ||
                     SerializeU8(w, &d.hayPosicionAlternativa, f) || SerializeDatos(f, w, relleno, 3) ||
                     SerializeF32s(w, d.posicionAlternativa, 3, f) || SerializeF32s(w, d.posicionOclusor, 3, f) ||
                     SerializeU32(w, &d.angulo, f) || SerializeU32(w, &hayCable, f) ||
                     (hayCable && SerializeCadena(w, nombre, CDatosPoste::TAM_NOMBRE, f)) ||
                     SerializeF32s(w, d.posicionBicho, 3, f) || SerializeU8(w, &d.soloLogico, f) ||
                     SerializeCadena(w, d.nombreAcceso, CDatosPoste::TAM_NOMBRE, f);
    if (mal || hayCable > 1 || d.hayPosicionAlternativa > 1 || d.soloLogico > 1) return FallaRegistro(limpia);
    // The hold points place a climbing unit: a saved point that is not a number would put him nowhere.
    const auto finitos = [](const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); };
    if (!w && (!std::isfinite(d.altura) || !finitos(d.posicionAlternativa) || !finitos(d.posicionOclusor) ||
               !finitos(d.posicionBicho)))
        return FallaRegistro(limpia);
    if (!w) {
        // A name from the record may fill all 32 bytes without a terminator, so one is forced
        // before the name is used as text.
        nombre[CDatosPoste::TAM_NOMBRE - 1] = 0;
        d.nombreAcceso[CDatosPoste::TAM_NOMBRE - 1] = 0;
        if (hayCable) {
            std::memcpy(d.nombreCable, nombre, sizeof nombre);
            // The cable must exist by the time the pole is read: a name that finds none fails the
            // whole record.
            d.cable = FindCable(nombre);
            if (!d.cable) {
                plat::Traza("ComporPoste: cable \"%s\" desconocido en la partida", nombre);
                return FallaRegistro(limpia);
            }
        }
        d.propio = m_pBicho;
        SetFlagsEntidad();
    }
    return 0;
}
