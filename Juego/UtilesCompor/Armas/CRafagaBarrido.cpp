// The sweeping burst (see the header).
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

namespace {

// The first character goes in the lowest byte: "AMG1" gives 0x31474D41. The casts to uint8_t keep
// a character above 127 from spreading its sign into the higher bytes.
constexpr uint32_t Codigo(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) | uint32_t(uint8_t(c[1])) << 8 | uint32_t(uint8_t(c[2])) << 16 |
           uint32_t(uint8_t(c[3])) << 24;
}
// Half the wedge: the spread of the gun over its range.
const double kSemiAngulo = std::atan(0.627451 / 2.0);
constexpr int32_t TIPO_IMPACTO_RAFAGA = 12;

// A positive angle turns counterclockwise in plan, so (1, 0) turned a quarter becomes (0, 1). The
// height is left alone.
CPunto3D Gira(const CPunto3D& v, double radianes) {
    const double c = std::cos(radianes), s = std::sin(radianes);
    return {float(c * v.x - s * v.y), float(s * v.x + c * v.y), v.z};
}
// A full turn is 2^32 units, read as signed: 0x40000000 gives pi/2 and 0xC0000000 gives -pi/2.
double Radianes(uint32_t a) {
    return double(int32_t(a)) * (M_PI / 2147483648.0);
}
// Positive when b lies to the left of a, negative to the right, zero when they are in line. The
// wedge tests and the sweep rest on this sign.
double Cruz(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

} // namespace

// Prepares the burst but fires nothing: the state stays REPOSO until Dispara. The valid mark is
// set last because Stop clears it.
void CRafagaBarrido::Start(CBicho* tirador, uint32_t paso, int32_t valorDueno, int32_t factorIntervalo) {
    Stop();
    m_estado = REPOSO;
    m_desplazamiento = m_primerLado = {0, 0, 0};
    m_anguloBarrido = m_anguloHecho = 0;
    m_libre = m_intervalo = m_contador = 0;
    m_pTirador = tirador;
    m_paso = paso;
    m_valorDueno = valorDueno;
    m_factorIntervalo = factorIntervalo;
    m_bValida = 1;
}

void CRafagaBarrido::Stop() {
    m_pEmisor.reset();
    m_objetivos.clear();
    m_bValida = 0;
}

void CRafagaBarrido::CreaEmisor() {
    // An emitter still running from an earlier burst is kept, not replaced.
    if (m_pEmisor || !m_pTirador) return;
    m_pEmisor = std::make_unique<CEmisorCasquillos>();
    const CPunto3D d = Gira(m_desplazamiento, Radianes(m_pTirador->GetAngulo()));
    const float* p = m_pTirador->GetPosicion();
    // The offset turns with the shooter's facing, and the place is worked out once, when the
    // emitter is created.
    const float pos[3] = {p[0] + d.x, p[1] + d.y, p[2] + d.z + 45.0f};
    m_pEmisor->Crea(m_pTirador->GetEscenario(), pos, m_pTirador->GetAngulo());
}

bool CRafagaBarrido::Dispara(const float* objetivo, float distancia, FiltroObjetivo filtro, void* usuario,
                             const CLista<CBicho*>* candidatos) {
    if (!m_pTirador || !objetivo) return false;
    const CPunto3D s = m_pTirador->GetPunto();
    double dx = double(objetivo[0]) - s.x, dy = double(objetivo[1]) - s.y;
    double largo = std::sqrt(dx * dx + dy * dy);
    // Written as a negated test so that a length that is not a number also takes this branch.
    if (!(largo > 0)) {
        // A target at the shooter's feet: the sweep goes where it faces.
        const double a = Radianes(m_pTirador->GetAngulo());
        dx = std::cos(a), dy = std::sin(a), largo = 1;
    }
    dx /= largo, dy /= largo;
    // The reach depends on the given distance, not on how far the target is; the target gives just
    // the direction.
    const double alcance = double(distancia) + 10.0;
    CPunto3D apunte{float(s.x + dx * alcance), float(s.y + dy * alcance), objetivo[2]};
    CSector* sector = m_pTirador->GetSector()
                          ? GetSectorPunto({s.x, s.y}, {apunte.x, apunte.y}, m_pTirador->GetSector())
                          : nullptr;
    if (sector)
        apunte.z = sector->GetAltura(apunte.x, apunte.y);
    else
        apunte = {objetivo[0], objetivo[1], objetivo[2]};
    // This length serves only to set the interval. With a factor of 10, a length of 500 gives 5
    // (5.32 cut down) and 1000 gives 2 (2.66 cut down).
    const double m =
        std::sqrt(double(apunte.x - s.x) * (apunte.x - s.x) + double(apunte.y - s.y) * (apunte.y - s.y) +
                  double(apunte.z - s.z) * (apunte.z - s.z));
    m_anguloBarrido = AnguloDesdeRadianes(float(2.0 * kSemiAngulo));
    m_anguloHecho = 0;
    // One shot every so many ticks, fewer the farther the sweep reaches; a zero reach counts as 1.
    m_intervalo = int32_t(double(m_factorIntervalo) * 266.0 / std::max(m, 1.0));
    // The edges are longer than the reach so that the far side crosses the middle line exactly at
    // the reach: 1000 needs edges of about 1048.
    const double lado = alcance / std::cos(kSemiAngulo);
    // The first edge is the middle line turned left by half the wedge and the second lies a whole
    // wedge to its right, so the sweep runs clockwise.
    m_primerLado = Gira({float(dx * lado), float(dy * lado), 0}, kSemiAngulo);
    const CPunto3D segundo = Gira(m_primerLado, -2.0 * kSemiAngulo);
    // The wedge: shooter, shooter + first edge, shooter + second edge.
    const float x0 = std::min({s.x, s.x + m_primerLado.x, s.x + segundo.x});
    const float x1 = std::max({s.x, s.x + m_primerLado.x, s.x + segundo.x});
    const float y0 = std::min({s.y, s.y + m_primerLado.y, s.y + segundo.y});
    const float y1 = std::max({s.y, s.y + m_primerLado.y, s.y + segundo.y});
    m_objetivos.clear();
    CMundo* mundo = GetMundo();
    const CLista<CBicho*>* lista = candidatos ? candidatos
                                   : mundo    ? &mundo->GetLista(CMundo::CAT_CHOC).GetElementos()
                                              : nullptr;
    // The list is circular with its head as a sentinel, so coming back to the head ends the walk.
    for (const CNodoListaBase* n = lista ? lista->GetCabeza()->m_sig : nullptr; n && n != lista->GetCabeza();
         n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b == m_pTirador || b->GetEscenario() != m_pTirador->GetEscenario()) continue;
        const float* p = b->GetPosicion();
        if (p[0] < x0 || p[0] > x1 || p[1] < y0 || p[1] > y1) continue;
        // The filter runs before the exact wedge test, so it is also asked about creatures in the
        // box that are then left out. Being asked does not mean being chosen.
        if (filtro && !filtro(b, usuario)) continue;
        // Inside: right of the first edge, left of the second, short of the far side.
        const double px = p[0] - s.x, py = p[1] - s.y;
        // With the shooter at the origin facing +x and a reach of 1000, the edges end near (1000,
        // 314) and (1000, -314). A creature at (500, 100) passes the three tests; one at (1100, 0)
        // fails the last. One exactly on an edge counts as inside.
        if (Cruz(m_primerLado.x, m_primerLado.y, px, py) > 0 || Cruz(segundo.x, segundo.y, px, py) < 0 ||
            Cruz(segundo.x - m_primerLado.x, segundo.y - m_primerLado.y, px - m_primerLado.x,
                 py - m_primerLado.y) > 0)
            continue;
        m_objetivos.push_back(b);
    }
    const auto d2 = [&](const CBicho* b) {
        const float ex = b->GetPosicion()[0] - s.x, ey = b->GetPosicion()[1] - s.y;
        return ex * ex + ey * ey;
    };
    std::stable_sort(m_objetivos.begin(), m_objetivos.end(),
                     [&](const CBicho* a, const CBicho* b) { return d2(a) < d2(b); });
    // Cutting after the sort keeps the nearest ones. The order also lasts into Paso, where
    // creatures reached by the same shot are told nearest first.
    if (m_objetivos.size() > size_t(MAX_OBJETIVOS)) m_objetivos.resize(MAX_OBJETIVOS);
    CreaEmisor();
    m_estado = BARRIENDO;
    const float pos[3] = {s.x, s.y, s.z};
    PlaySonidoPos(Codigo("AMG1"), pos, m_pTirador->GetEscenario(), "AMG1", 1.0f);
    m_contador = CONTADOR_INICIAL;
    plat::Traza("Rafaga de %s: barre %d objetivos", m_pTirador->GetNombre(), int(m_objetivos.size()));
    return true;
}

void CRafagaBarrido::Paso() {
    // At the end the emitter stops giving out cases but is not destroyed, so those in the air can
    // finish in Tick. Targets still listed are dropped without an impact.
    if (int32_t(m_anguloHecho) >= int32_t(m_anguloBarrido)) {
        m_estado = HECHA;
        if (m_pEmisor) m_pEmisor->StopEmision();
        m_objetivos.clear();
        return;
    }
    // The test is strict and the counter restarts at 0 after a shot: an interval of 2 counts up to
    // 3 over three steps and fires on the fourth.
    if (m_intervalo < m_contador) {
        const CPunto3D s = m_pTirador->GetPunto();
        const CPunto3D lado = Gira(m_primerLado, -Radianes(m_anguloHecho));
        const CPunto3D apunte{s.x + lado.x, s.y + lado.y, s.z};
        for (size_t i = 0; i < m_objetivos.size();) {
            CBicho* b = m_objetivos[i];
            const double px = b->GetPosicion()[0] - s.x, py = b->GetPosicion()[1] - s.y;
            // A negative product means the creature is still to the right of the moving edge, so
            // it waits for a later shot.
            if (Cruz(lado.x, lado.y, px, py) < 0) {
                ++i;
                continue;
            }
            if (IsLineaVisionLibreBichos(m_pTirador, b))
                AvisaImpactoBicho(b, m_pTirador, TIPO_IMPACTO_RAFAGA, m_pTirador->GetPosicion(),
                                  m_pTirador->GetSector());
            // A reached creature leaves the list even when the line of sight was blocked, so an
            // entry gets one chance at most. The index stays put because the next entry slides
            // into its place.
            m_objetivos.erase(m_objetivos.begin() + long(i));
        }
        CSector* sector = m_pTirador->GetSector()
                              ? GetSectorPunto({s.x, s.y}, {apunte.x, apunte.y}, m_pTirador->GetSector())
                              : nullptr;
        // Without a sector at the end of the edge there is no bullet impact and the counter is not
        // reset, so the next step tries again.
        if (sector && sector->escenario) {
            CPunto3D destino{apunte.x, apunte.y, sector->GetAltura(apunte.x, apunte.y)};
            CPunto3D golpe = destino;
            CSector* tocado = nullptr;
            CBordeSector* borde = nullptr;
            // A nonzero result discards whatever the cast wrote in golpe and puts the impact on
            // the floor at the end of the edge.
            if (sector->escenario->CastSegmento(s, destino, &tocado, &golpe, &borde)) golpe = destino;
            const float pos[3] = {golpe.x, golpe.y, golpe.z};
            CreaImpactoBalaMundo(m_pTirador, pos, tocado ? tocado : sector);
            m_contador = 0;
            CMundo* mundo = GetMundo();
            if (IGestorRuidos* ruidos = mundo ? mundo->GetGestorRuidos() : nullptr)
                ruidos->AddRuido(Codigo("PIN1"), pos, sector, m_pTirador);
        }
    } else {
        ++m_contador;
    }
    // The angle advances on waiting steps too, so the interval changes the number of shots, not
    // the length of the sweep. A sweep of 100 with a step of 30 works at 0, 30, 60 and 90 and ends
    // on the call that finds 120.
    m_anguloHecho += m_paso;
}

void CRafagaBarrido::Tick() {
    if (m_estado == BARRIENDO && m_pTirador) Paso();
    // The emitter is stepped whatever the state, since its cases outlive the sweep.
    if (!m_pEmisor || !m_pTirador) return;
    // The cases fly to the shooter's right and fall.
    const double a = Radianes(m_pTirador->GetAngulo() - 0x40000000u);
    // The subtraction above is a quarter turn clockwise and may wrap: facing 0 becomes 0xC0000000,
    // or -pi/2, which gives a velocity of (0, -2, 2).
    const float v[3] = {float(2.0 * std::cos(a)), float(2.0 * std::sin(a)), 2.0f};
    const float acel[3] = {0, 0, -0.3f};
    m_pEmisor->Tick(v, acel);
    if (m_pEmisor->IsTerminado()) m_pEmisor.reset();
}

int32_t CRafagaBarrido::Serialize(int32_t e, CFlujoGrabacion* f) {
    auto falla = [&] {
        Stop();
        return 1;
    };
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeF32s(e, &m_desplazamiento.x, 1, f) |
                SerializeF32s(e, &m_desplazamiento.y, 1, f) | SerializeF32s(e, &m_desplazamiento.z, 1, f) |
                SerializeF32s(e, &m_primerLado.x, 1, f) | SerializeF32s(e, &m_primerLado.y, 1, f) |
                SerializeF32s(e, &m_primerLado.z, 1, f) | SerializeU32(e, &m_anguloBarrido, f) |
                SerializeU32(e, &m_anguloHecho, f) | SerializeU32(e, &m_paso, f) |
                SerializeI32(e, &m_libre, f) | SerializeI32(e, &m_intervalo, f) |
                SerializeI32(e, &m_factorIntervalo, f) | SerializeI32(e, &m_valorDueno, f);
    if (r || SerializeRefBicho(e, &m_pTirador, f) != 0) return falla();
    if (!e && (m_estado < REPOSO || m_estado > HECHA)) {
        plat::Traza("Rafaga: estado %d fuera de rango", int(m_estado));
        return falla();
    }
    int32_t n = int32_t(m_objetivos.size());
    if (SerializeI32(e, &n, f) != 0) return falla();
    if (!e) {
        // The count is checked before it sizes the list, so a damaged record cannot ask for a huge
        // or negative number of slots.
        if (n < 0 || n > MAX_OBJETIVOS) {
            plat::Traza("Rafaga: %d objetivos", int(n));
            return falla();
        }
        m_objetivos.assign(size_t(n), nullptr);
    }
    // The same loop writes the names or fills the empty slots. On reading, a target that cannot be
    // found fails the whole burst, as Paso uses the entries without a null test.
    for (CBicho*& b : m_objetivos)
        if (SerializeRefBicho(e, &b, f) != 0 || (!e && !b)) return falla();
    int32_t hayEmisor = m_pEmisor != nullptr;
    if (SerializeI32(e, &hayEmisor, f) != 0) return falla();
    // The emitter must exist before it can read its own record; when the record has none, one left
    // from before is dropped.
    if (!e) m_pEmisor = hayEmisor ? std::make_unique<CEmisorCasquillos>() : nullptr;
    if (m_pEmisor && m_pEmisor->Serialize(e, f) != 0) return falla();
    return 0;
}
