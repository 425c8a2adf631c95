// Local frames, the point-in-vehicle test and the small tables (see the header).
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Red/CPropietariosRed.h"

#include <cmath>

namespace {

constexpr int32_t TIPO_VEHICULO = 21;

// Angles use the whole 32-bit range for one turn, so 2147483648 is half a turn: 0x40000000 gives
// pi / 2.
double Radianes(uint32_t a) {
    return double(a) * (M_PI / 2147483648.0);
}

} // namespace

// Turns the local point by the origin's heading and then shifts it. With heading 0x40000000 and
// origin (10, 20), local (1, 0) lands on (10, 21). The origin's own z is not used. The out array
// must not be the local one, because m[0] is written before l[0] is read for m[1].
void GetPuntoMundoDesdeLocal(const float* l, const uint32_t* al, const float* o, const CSector* s,
                             const uint32_t* ao, float* m, uint32_t* am) {
    if (!l || !o || !s || !ao || !m || (al == nullptr) != (am == nullptr)) return;
    const double t = Radianes(*ao), c = std::cos(t), sn = std::sin(t);
    m[0] = float(c * l[0] - sn * l[1] + o[0]);
    m[1] = float(c * l[1] + sn * l[0] + o[1]);
    m[2] = s->GetAltura(m[0], m[1]) + l[2];
    // Unsigned addition wraps at a full turn, so no normalising is needed: 0xC0000000 + 0x80000000
    // gives 0x40000000.
    if (am) *am = *al + *ao;
}

void GetPuntoMundoDesdeLocal(const float* l, const uint32_t* al, const CBicho* o, float* m, uint32_t* am) {
    if (!o) return;
    const uint32_t a = o->GetAngulo();
    GetPuntoMundoDesdeLocal(l, al, o->GetPosicion(), o->GetSector(), &a, m, am);
}

// Applies the transposed rotation to the offset from the origin. The height is measured from the
// origin's z, while the conversion to the world measures it from the sector's floor. Both plan
// offsets are computed before anything is written, so m and l may be the same array.
void GetPuntoLocalDesdeMundo(const float* m, const uint32_t* am, const float* o, const CSector* s,
                             const uint32_t* ao, float* l, uint32_t* al) {
    if (!m || !o || !s || !ao || !l || (am == nullptr) != (al == nullptr)) return;
    const double t = Radianes(*ao), c = std::cos(t), sn = std::sin(t);
    const double dx = double(m[0]) - o[0], dy = double(m[1]) - o[1];
    l[0] = float(c * dx + sn * dy);
    l[1] = float(c * dy - sn * dx);
    l[2] = m[2] - o[2];
    if (al) *al = *am - *ao;
}

void GetPuntoLocalDesdeMundo(const float* m, const uint32_t* am, const CBicho* o, float* l, uint32_t* al) {
    if (!o || !o->GetSector()) return;
    const uint32_t a = o->GetAngulo();
    GetPuntoLocalDesdeMundo(m, am, o->GetPosicion(), o->GetSector(), &a, l, al);
}

// The list is circular with a head node that carries no item, so the walk starts after the head
// and ends on coming back to it. The volume's kind picks the test, and the first vehicle that
// contains the point ends the search.
bool IsPuntoEnVehiculo(const float* p, const CLista<CBicho*>* lista) {
    if (!p || !lista) return false;
    for (const CNodoListaBase* n = lista->GetCabeza()->m_sig; n != lista->GetCabeza(); n = n->m_sig) {
        CBicho* v = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!v || v->GetTipoObjeto() != TIPO_VEHICULO || (v->GetFlags(11) & EST_DESTRUIDO)) continue;
        CForma* f = v->GetVolumenColision();
        const float* o = v->GetPosicion();
        // The height difference counts here: with radius 3, a point 4 straight above the vehicle's
        // position is outside, as 16 > 9. The polygon test below looks at the plan only.
        if (f && f->tipo == CForma::TIPO_CILINDRO) {
            const double dx = double(p[0]) - o[0], dy = double(p[1]) - o[1], dz = double(p[2]) - o[2];
            if (dx * dx + dy * dy + dz * dz <= double(f->radio) * f->radio) return true;
        } else if (f && f->tipo == CForma::TIPO_POLIGONO) {
            // The polygon's own frame: the point turned back by the vehicle's heading.
            float l[3];
            const uint32_t a = v->GetAngulo();
            const double t = Radianes(a), c = std::cos(t), s = std::sin(t);
            const double dx = double(p[0]) - o[0], dy = double(p[1]) - o[1];
            l[0] = float(c * dx + s * dy), l[1] = float(c * dy - s * dx);
            if (f->puntos.IsPuntoDentro(l[0], l[1])) return true;
        } else if (p[0] == o[0] && p[1] == o[1]) {
            return true;
        }
    }
    return false;
}

// Negative kinds are folded like those above the range, so the table reads stay in bounds. Vehicle
// 4 with impact 8 reads kLigeros and gives 2, always affected; vehicle 25 with impact 20 becomes
// row 0, column 1 and also gives 2. Kinds 19 to 21 give 0 for every impact.
int32_t GetVulnerabilidad(int32_t vehiculo, int32_t impacto) {
    static constexpr uint8_t kGeneral[13] = {0, 2, 0, 0, 0, 2, 2, 2, 2, 2, 3, 2, 2};
    static constexpr uint8_t kLigeros[13] = {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 0, 2, 2};
    static constexpr uint8_t kFila6[13] = {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 3, 3};
    static constexpr uint8_t kFila18[13] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 3, 0, 3, 3};
    static constexpr uint8_t kNada[13] = {};
    if (vehiculo < 0 || vehiculo > 21) vehiculo = 0;
    if (impacto < 0 || impacto > 12) impacto = 1;
    const uint8_t* fila = vehiculo >= 19                   ? kNada
                          : vehiculo == 18                 ? kFila18
                          : vehiculo == 6                  ? kFila6
                          : vehiculo >= 3 && vehiculo <= 5 ? kLigeros
                                                           : kGeneral;
    return fila[impacto];
}

const char* GetNombreArma(int32_t tipo) {
    static const char* const kNombres[9] = {
        "", nullptr, "PISTOLA", "FUSIL", "ARMA_RIFLEF", "ARPON", "GRANADA_GRANADERO", "BAZOOKA", "SUBFUSIL"};
    return tipo >= 0 && tipo < 9 ? kNombres[tipo] : nullptr;
}

namespace {
// The index i serves both the world's controllable list and the network ownership table, so the
// two must keep the same order. The count includes units that already had the requested lock
// state; without a world it is 0.
int32_t BloqueoUnidadesJugador(int32_t jugador, bool bloquea) {
    CMundo* mundo = GetMundo();
    CPropietariosRed& p = GetPropietariosRed();
    int32_t n = 0;
    for (int32_t i = 0; mundo && i < mundo->GetNumManejables(); ++i) {
        if (!mundo->GetManejable(i) || p.GetPropietarioPorIndice(i) != jugador) continue;
        p.SetBloqueo(i, bloquea);
        ++n;
    }
    return n;
}
} // namespace

int32_t BloqueaUnidadesJugador(int32_t jugador) {
    return BloqueoUnidadesJugador(jugador, true);
}

int32_t DesbloqueaUnidadesJugador(int32_t jugador) {
    return BloqueoUnidadesJugador(jugador, false);
}
