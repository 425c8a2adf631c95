// The sight cone: loading, head turning, the cone's geometry and the visibility tests.
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"

#include "Juego/Comportamientos/AS_Sentidos/LineaVision.h"
#include "Juego/Comportamientos/AS_Sentidos/LugarOjos.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"

#include <cmath>
#include <cstring>

namespace {

// Angles here are uint32_t values in which the full 32-bit range is one turn, so 0x80000000 is
// half a turn and sums wrap by themselves. PI serves only the way back to radians.
constexpr double PI = 3.14159265358979323846;
// Categories that a friendly uniform hides.
constexpr uint64_t CATEGORIAS_UNIFORME = (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) |
                                         (1u << 9) | (1u << 11) | (1u << 15) | (1u << 17) | (1u << 23);
// Bits 0 to 41. The two flag words joined in IsCategoriaVisible fill 64 bits, and this mask drops
// the upper 22 before any comparison.
constexpr uint64_t CATEGORIAS_VALIDAS = (uint64_t(1) << 42) - 1;

// Writes the unit normal a quarter turn anticlockwise from the direction `angulo`. A positive dot
// product with it means the point lies to the left of that direction: angle 0 gives (0, 1), so (5,
// 3) yields 3, which is left.
void Normal(uint32_t angulo, float* n) {
    const float r = RadianesDeAngulo(angulo);
    n[0] = -std::sin(r);
    n[1] = std::cos(r);
}

float Dot(const float* v, const float* n) {
    return v[0] * n[0] + v[1] * n[1];
}

// The crossing of lines P1P2 and Q1Q2; false when they are parallel.
bool IntersectaRectas(const float* p1, const float* p2, const float* q1, const float* q2, float* salida) {
    // d is the cross product of the two directions, zero when they are parallel. t is the position
    // along P1P2, not limited to 0..1, so the crossing may lie behind P1 or beyond P2. On false,
    // `salida` is left unwritten.
    const float d = (q2[1] - q1[1]) * (p2[0] - p1[0]) - (q2[0] - q1[0]) * (p2[1] - p1[1]);
    if (d == 0.0f) return false;
    const float t = ((q2[0] - q1[0]) * (p1[1] - q1[1]) - (q2[1] - q1[1]) * (p1[0] - q1[0])) / d;
    if (!std::isfinite(t)) return false;
    salida[0] = p1[0] + t * (p2[0] - p1[0]);
    salida[1] = p1[1] + t * (p2[1] - p1[1]);
    return true;
}

// Compares scenarios, not sectors. A null sector on either side gives false, so callers also use
// it to reject an eye or a target that stands nowhere.
bool MismoEscenario(const CSector* a, const CSector* b) {
    return a && b && a->escenario == b->escenario;
}

// A wider half amplitude than a quarter turn makes the cone the union of the two half-planes.
bool IsReflejo(uint32_t amplitud) {
    return amplitud > 0x80000000u;
}

// The step rule of head turning: at most `paso` towards the target.
uint32_t Acerca(uint32_t actual, uint32_t objetivo, uint32_t paso) {
    // The unsigned difference read as signed gives the shorter way round, even across zero: from
    // 0xFFFFFFF0 to 0x10 it is +32, not almost a full turn. Exactly half a turn is INT32_MIN,
    // whose negation would overflow, hence the replacement; that case turns in the negative
    // direction.
    const int32_t diff = int32_t(objetivo - actual);
    const uint32_t abs = diff == INT32_MIN ? 0x7FFFFFFFu : uint32_t(diff < 0 ? -diff : diff);
    if (abs <= paso) return objetivo;
    return diff > 0 ? actual + paso : actual - paso;
}

} // namespace

// Half a turn is 2^31, so 90 degrees gives 0x40000000. Going through int64_t before uint32_t lets
// negative and large values wrap: -90 and 270 both give 0xC0000000, and 360 gives 0.
uint32_t AnguloDeGrados(float grados) {
    // A data value that is no angle turns nothing rather than overflow the conversion.
    if (!IsGradosDato(grados)) return 0;
    return uint32_t(int64_t(double(grados) * 2147483648.0 / 180.0));
}

// 0.31830987 is 1/pi, so pi maps to 2^31. The atan2 results passed in lie between -pi and pi; a
// negative one wraps, -pi/2 landing near 0xC0000000. A result that is not finite becomes angle 0.
uint32_t AnguloDeRadianes(float radianes) {
    const float v = radianes * 2147483648.0f * 0.31830987f;
    return std::isfinite(v) ? uint32_t(int64_t(v)) : 0u;
}

// Reads the angle as signed, so the result lies from -pi up to but not including pi: 0xC0000000
// gives -pi/2 rather than 3pi/2.
float RadianesDeAngulo(uint32_t angulo) {
    return float(double(int32_t(angulo)) * PI / 2147483648.0);
}

// Returns the unsigned angle between the way the window faces and the direction from it to the
// point: 0 straight ahead, 0x40000000 at a right angle, 0x80000000 right behind. The last is
// returned apart because INT32_MIN has no positive counterpart.
uint32_t DesviacionVentana(const CBicho* ventana, const float* punto) {
    const float* p = ventana->GetPosicion();
    const uint32_t hacia = AnguloDeRadianes(float(std::atan2(punto[1] - p[1], punto[0] - p[0])));
    const int32_t diff = int32_t(ventana->GetAngulo() - hacia);
    return diff == INT32_MIN ? 0x80000000u : uint32_t(diff < 0 ? -diff : diff);
}

// Starts again from a default block, so nothing of an earlier load survives. AMPLITUD and
// VELGIROCABEZA are whole degrees, 60 and 2 when their tags are missing; with no node at all just
// the amplitude is set here and the head speed keeps the block's default.
int32_t VistaTriangular::Load(CNodoEtiqueta* nodo, CBicho* bicho) {
    Free();
    m_b = CBloque();
    if (Vista::Load(nodo, bicho) != 0) return 1;
    if (nodo) {
        m_b.amplitud = AnguloDeGrados(float(nodo->GetInt("AMPLITUD", 60)));
        m_b.velocidadCabeza = AnguloDeGrados(float(nodo->GetInt("VELGIROCABEZA", 2)));
        m_b.recalculaSiempre = nodo->GetBool("RECALCULA_SIEMPRE", false) ? 1 : 0;
    } else {
        m_b.amplitud = AnguloDeGrados(60.0f);
    }
    m_b.visionReducida = 0;
    m_tipoSentido = 1;
    SetLongitud(700.0f);
    m_b.amplitudCercana = AnguloDeGrados(120.0f);
    // A squared radius: the near points of CONO_CERCANO lie 20 units from the eye.
    m_b.radioCercano2 = 400.0f;
    // Spreads the scans of many creatures over even and odd ticks.
    int32_t suma = 0;
    const char* nombre = bicho->GetNombre();
    for (int32_t i = 0; nombre[i]; ++i)
        suma += i * int32_t(static_cast<signed char>(nombre[i]));
    // The sum weighs each letter by its index, so the first one counts for nothing: "AB" gives
    // 0*65 + 1*66 = 66, even, and parity 1. The cast to signed char makes letters above 127 count
    // the same on platforms where plain char is unsigned.
    m_b.paridad = (suma & 1) == 0 ? 1 : 0;
    SetTipo(CONO);
    return 0;
}

// Distances are kept squared so that the visibility tests can compare them with dx*dx + dy*dy
// without a root. Change the length through here, or the bands go on using the old one.
void VistaTriangular::SetLongitud(float longitud) {
    m_b.longitud2 = longitud * longitud;
    CalculaBandas();
}

void VistaTriangular::CalculaBandas() {
    // Looking up or down shortens the reach on the ground by the cosine of the inclination. With
    // length 700 and 60 degrees, c is 0.5 and the far band is 0.25 * 490000 = 122500, that is 350
    // units. From a quarter turn on, the cosine is not positive and the bands are zero.
    const float c = std::cos(RadianesDeAngulo(uint32_t(m_b.inclinacion)));
    m_b.bandaLejana2 = c > 0.0f ? c * c * m_b.longitud2 : 0.0f;
    // A quarter of the square is half the distance, so a far band of 700 units has a near one of
    // 350. With cercanoCompleto the near band fills the whole far band.
    m_b.bandaCercana2 = m_b.cercanoCompleto ? m_b.bandaLejana2 : m_b.bandaLejana2 * 0.25f;
    m_b.bandaMedia2 = 0.0f;
}

float VistaTriangular::GetLongitud() const {
    return std::sqrt(m_b.longitud2) * m_b.factorLongitud;
}

// 2.25 is 1.5 squared and is applied inside the root, so an active and permitted extension takes a
// far band of 700 units to 1050, before the length factor.
float VistaTriangular::GetLongitudEfectiva() const {
    const float k = m_bExtensionPermitida && m_b.extensionActiva ? 2.25f : 1.0f;
    return m_b.factorLongitud * std::sqrt(m_b.bandaLejana2 * k);
}

float VistaTriangular::GetRadioCercano() const {
    return std::sqrt(m_b.radioCercano2) * m_b.factorLongitud;
}

// The head angle is relative to the body, so the body's heading is taken from the bearing of the
// point: a bearing of 90 degrees and a body at 30 ask for 60. At 2 degrees a call, a centred head
// needs 30 calls to get there. The inclination is levelled at once, not by steps.
void VistaTriangular::LookAtPunto(const float* punto) {
    if (!m_pBicho || !punto) return;
    const float* p = m_pBicho->GetPosicion();
    const uint32_t objetivo =
        AnguloDeRadianes(float(std::atan2(punto[1] - p[1], punto[0] - p[0]))) - m_pBicho->GetAngulo();
    m_b.cabeza = Acerca(m_b.cabeza, objetivo, m_b.velocidadCabeza);
    m_b.inclinacion = 0;
}

// Takes a yaw already relative to the body, unlike LookAtPunto. Both axes turn by the shorter way
// and share the speed limit.
void VistaTriangular::GiraCabezaHacia(uint32_t guinada, uint32_t inclinacion) {
    m_b.cabeza = Acerca(m_b.cabeza, guinada, m_b.velocidadCabeza);
    m_b.inclinacion = int32_t(Acerca(uint32_t(m_b.inclinacion), inclinacion, m_b.velocidadCabeza));
}


// Finds where the creature sees from, in order of precedence: the place it is attached to, its
// active dummy, its parent, its own position. Without a creature the result stays in its default
// state, and the sector may also come out null, so callers must test it before using the eye.
void VistaTriangular::GetPosOjos(CPosOjos* ojos) const {
    *ojos = CPosOjos();
    if (!m_pBicho) return;
    const CForma* volumen = m_pBicho->GetVolumenColision();
    CLugar ventana;
    uint32_t anguloVentana = 0;
    if (GetLugarOjosEnganche(m_pBicho, &ventana, &anguloVentana)) {
        // Leaning at a window, door, ladder, link or access: the eye is the place it gives and belongs
        // to no body of the owner's.
        std::memcpy(ojos->pos, ventana.pos, sizeof ojos->pos);
        ojos->sector = ventana.sector;
        ojos->angulo = anguloVentana;
    } else {
        const CBicho* padre = m_pBicho->GetPadre();
        // The place of a carrier is used only when there is a parent and the movement mode is not
        // 39; otherwise the creature's own position counts. The heading comes from the creature
        // itself in all of these cases.
        const bool sube = padre && m_pBicho->m_modoMovimiento != 39;
        const CDummy* dummy = sube ? GetDummyBicho(m_pBicho) : nullptr;
        ojos->bicho = m_pBicho;
        ojos->angulo = m_pBicho->GetAngulo();
        // A dummy without a sector is no use as an eye, since sight lines start from one; the
        // parent's position then takes its place.
        if (dummy && dummy->HasFlag(CDummy::FL_DUMMY_ACTIVO) && dummy->sector) {
            std::memcpy(ojos->pos, dummy->pos, sizeof ojos->pos);
            ojos->sector = dummy->sector;
            volumen = dummy->volumen;
        } else if (sube) {
            std::memcpy(ojos->pos, padre->GetPosicion(), sizeof ojos->pos);
            ojos->sector = padre->GetSector();
            volumen = padre->GetVolumenColision();
        } else {
            std::memcpy(ojos->pos, m_pBicho->GetPosicion(), sizeof ojos->pos);
            ojos->sector = m_pBicho->GetSector();
        }
    }
    // A set eye height wins over the volume. Otherwise the eye sits at the top of the volume
    // chosen above, which is the dummy's or the parent's when the position is theirs.
    if (m_alturaOjos != 0.0f)
        ojos->pos[2] += m_alturaOjos;
    else if (volumen)
        ojos->pos[2] += volumen->altura;
}

// Must choose the attached place first, as GetPosOjos does, or the scenario could differ from the
// one the eye is in. Gives -1 without a creature.
int32_t VistaTriangular::GetEscenarioOjos() const {
    if (!m_pBicho) return -1;
    CLugar ventana;
    uint32_t angulo;
    if (GetLugarOjosEnganche(m_pBicho, &ventana, &angulo)) return GetServiciosMundo()->GetEscenarioSector(ventana.sector);
    return m_pBicho->GetEscenario();
}

// Restricts only dummies whose body is at a window: those are seen when the eye lies within
// ANGULO_VENTANA_DUMMY of the way the window faces. In the other cases, a null dummy included, it
// answers true and leaves the decision to the caller's remaining tests.
bool VistaTriangular::IsVistoPorVentana(const CDummy* d, const CPosOjos& ojos) {
    const CBicho* v = d && d->bicho ? d->bicho->m_pVentana : nullptr;
    if (!v || v->GetTipoObjeto() != TPB_VENTANA) return true;
    return DesviacionVentana(v, ojos.pos) <= ANGULO_VENTANA_DUMMY;
}

// With the sense inactive or the eye in no sector, the geometry of the last calculation is kept.
void VistaTriangular::RecalculaCono() {
    if (!IsActiva()) return;
    CPosOjos ojos;
    GetPosOjos(&ojos);
    if (ojos.sector) CalculaGeometria(ojos);
}

// Turns the eye, the head and the bands into the normals that IsEnCono reads, and into a triangle
// and a box around the area. It has to run after the head, the body or the eye moves, because
// IsEnCono does not refresh the normals.
void VistaTriangular::CalculaGeometria(const CPosOjos& ojos) {
    const uint32_t theta = ojos.angulo + m_b.cabeza, h = m_b.amplitud / 2;
    Normal(theta + h, m_b.normalIzq);
    Normal(theta - h, m_b.normalDer);
    if (m_b.tipo == CONO_CERCANO) {
        const uint32_t n = m_b.amplitudCercana / 2;
        const float r = std::sqrt(m_b.radioCercano2);
        Normal(theta + n, m_b.normalCercanaIzq);
        Normal(theta - n, m_b.normalCercanaDer);
        const float c = RadianesDeAngulo(theta + n), d = RadianesDeAngulo(theta - n);
        // The two near points lie on the near cone's edges. With the eye at the origin facing
        // angle 0, radius 20 and 120 degrees, they are about (10, 17.3) and (10, -17.3).
        m_b.puntoCercanoIzq[0] = ojos.pos[0] + r * std::cos(c);
        m_b.puntoCercanoIzq[1] = ojos.pos[1] + r * std::sin(c);
        m_b.puntoCercanoDer[0] = ojos.pos[0] + r * std::cos(d);
        m_b.puntoCercanoDer[1] = ojos.pos[1] + r * std::sin(d);
    }
    // Uses the extended reach whenever extension is permitted, even if not active, so the shape
    // already covers a scan that becomes extended half way.
    const float alcance =
        std::sqrt((m_b.bandaCercana2 > m_b.bandaLejana2 ? m_b.bandaCercana2 : m_b.bandaLejana2) *
                  (m_bExtensionPermitida ? 2.25f : 1.0f));
    const float t = RadianesDeAngulo(theta);
    const float f1[2] = {ojos.pos[0] + alcance * std::cos(t), ojos.pos[1] + alcance * std::sin(t)};
    // f1 and f2 define the front line, at right angles to the gaze at distance `alcance`. Cut by a
    // 60 degree cone from the origin at 1050 units, it gives corners near (1050, 606) and (1050,
    // -606).
    const float f2[2] = {f1[0] - alcance * std::sin(t), f1[1] + alcance * std::cos(t)};
    const float ojo[2] = {ojos.pos[0], ojos.pos[1]};
    const float a = RadianesDeAngulo(theta + h), b = RadianesDeAngulo(theta - h);
    const float dirIzq[2] = {std::cos(a), std::sin(a)}, dirDer[2] = {std::cos(b), std::sin(b)};
    switch (m_b.tipo) {
    case CONO: {
        m_b.alturaOjos = ojos.pos[2];
        m_b.esquinas[0][0] = ojo[0];
        m_b.esquinas[0][1] = ojo[1];
        const float pi[2] = {ojo[0] + dirIzq[0], ojo[1] + dirIzq[1]},
                    pd[2] = {ojo[0] + dirDer[0], ojo[1] + dirDer[1]};
        IntersectaRectas(ojo, pi, f1, f2, m_b.esquinas[1]);
        IntersectaRectas(ojo, pd, f1, f2, m_b.esquinas[2]);
        break;
    }
    case CONO_CERCANO: {
        m_b.alturaOjos = ojos.pos[2];
        const float* ci = m_b.puntoCercanoIzq;
        const float* cd = m_b.puntoCercanoDer;
        const float ci2[2] = {ci[0] + dirIzq[0], ci[1] + dirIzq[1]},
                    cd2[2] = {cd[0] + dirDer[0], cd[1] + dirDer[1]};
        // The far edges start at the near points but keep the cone's directions, so their
        // crossing, the apex of the triangle, falls behind the eye. With the near points (10,
        // 17.3) and (10, -17.3) and a 60 degree cone it is about (-20, 0).
        IntersectaRectas(ci, ci2, cd, cd2, m_b.esquinas[0]);
        IntersectaRectas(ci, ci2, f1, f2, m_b.esquinas[1]);
        IntersectaRectas(cd, cd2, f1, f2, m_b.esquinas[2]);
        break;
    }
    case TODAS_DIRECCIONES:
        break;
    default:
        return;
    }
    // The box serves kind 2 and every cone the triangle cannot hold (half amplitude of a quarter turn
    // or more).
    m_b.caja[0][0] = ojo[0] - alcance;
    // Corner 0 holds the least x and greatest y, corner 1 the greatest x and least y, of a square
    // centred on the eye.
    m_b.caja[0][1] = ojo[1] + alcance;
    m_b.caja[1][0] = ojo[0] + alcance;
    m_b.caja[1][1] = ojo[1] - alcance;
}

// Tests direction only, on the ground plane: distance, height and obstacles are the callers'
// business. Points exactly on an edge count as inside.
bool VistaTriangular::IsEnCono(const float* p, const CPosOjos& ojos) const {
    const float v[2] = {p[0] - ojos.pos[0], p[1] - ojos.pos[1]};
    switch (m_b.tipo) {
    case CONO: {
        // Inside means right of the left edge and left of the right one. Beyond half a turn either
        // is enough: with 270 degrees a point 90 degrees to the left fails the right edge's test
        // but passes the left one's, and is seen, while one straight behind fails both.
        const bool izq = Dot(v, m_b.normalIzq) <= 0.0f, der = Dot(v, m_b.normalDer) >= 0.0f;
        return IsReflejo(m_b.amplitud) ? izq || der : izq && der;
    }
    case CONO_CERCANO: {
        // The point must lie in the wide wedge from the eye and also between the far edges that
        // start at the near points. In the example with 60 and 120 degrees, (100, 65) is 33
        // degrees off the gaze, outside a plain 60 degree cone, yet it passes here.
        const float a[2] = {p[0] - m_b.puntoCercanoIzq[0], p[1] - m_b.puntoCercanoIzq[1]};
        const float b[2] = {p[0] - m_b.puntoCercanoDer[0], p[1] - m_b.puntoCercanoDer[1]};
        const bool lejos = IsReflejo(m_b.amplitud)
                               ? Dot(a, m_b.normalIzq) <= 0.0f || Dot(b, m_b.normalDer) >= 0.0f
                               : Dot(a, m_b.normalIzq) <= 0.0f && Dot(b, m_b.normalDer) >= 0.0f;
        const bool il = Dot(v, m_b.normalCercanaIzq) <= 0.0f, dl = Dot(v, m_b.normalCercanaDer) >= 0.0f;
        const bool cerca = IsReflejo(m_b.amplitudCercana) ? il || dl : il && dl;
        return lejos && cerca;
    }
    case TODAS_DIRECCIONES:
        return true;
    default:
        return false;
    }
}

bool VistaTriangular::IsCategoriaVisible(CBicho* bicho) const {
    if (!bicho || bicho == m_pBicho || !m_pBicho) return false;
    // Flag word 2 forms the upper half and word 1 the lower, so bit 0 of word 2 is category 32 in
    // m_mascara.
    const uint64_t condiciones = uint64_t(bicho->GetFlags(2)) << 32 | bicho->GetFlags(1);
    const uint64_t comunes = m_mascara & condiciones & CATEGORIAS_VALIDAS;
    // One shared category outside the uniform set is enough, whatever the side. When all the
    // shared ones are in that set, the creature shows only if its current side is not a friend of
    // the owner's.
    if (comunes & ~CATEGORIAS_UNIFORME) return true;
    return (comunes & CATEGORIAS_UNIFORME) &&
           !GetServiciosMundo()->IsBandoAmigo(m_pBicho->GetBando(), bicho->GetBandoActual());
}

void VistaTriangular::GetBandas(const CPosOjos& ojos, CBicho* t, float* d2, float* lejos2, float* cerca2,
                                uint8_t* extension) {
    const float* p = t->GetPosicion();
    const float dx = p[0] - ojos.pos[0], dy = p[1] - ojos.pos[1];
    *d2 = dx * dx + dy * dy;
    CServiciosMundo* mundo = GetServiciosMundo();
    const uint32_t estado = t->GetFlags(11);
    const int32_t modo = t->m_modoMovimiento;
    bool soloCerca = false;
    // These conditions shrink the far band to the near one, so the target is noticed at half the
    // distance at most. With cercanoCompleto they are not evaluated, since both bands are then
    // equal.
    if (!m_b.cercanoCompleto)
        soloCerca = modo == 11 || (estado & (1u << 7)) ||
                    ((estado & (1u << 21)) && !(m_flags & FL_VE_OCULTOS)) || modo == 37 || modo == 17 ||
                    modo == 13 ||
                    (t->GetSector() && (mundo->GetFlagsSector(t->GetSector()) & (1u << 15)) && m_pBicho &&
                     mundo->IsBandoEnemigo(t->GetBando(), m_pBicho->GetBando()));
    if (m_b.cercanoCompleto)
        *lejos2 = *cerca2 = m_b.bandaLejana2;
    else if (soloCerca)
        *lejos2 = *cerca2 = m_b.bandaCercana2;
    else {
        *lejos2 = m_b.bandaLejana2;
        *cerca2 = m_b.bandaCercana2;
    }
    // A hostile unit already in view draws the eye: the rest of the scan looks half as far again.
    const int32_t k = t->GetTipoObjeto();
    const int32_t lado = m_pBicho ? m_pBicho->GetBando() : -1;
    const bool candidato = (k == TPB_MANEJABLE || k == TPB_SOLDADO || k == TPB_PATRULLERO) &&
                           mundo->IsBandoEnemigo(lado, t->GetBando()) &&
                           mundo->IsBandoEnemigo(lado, t->GetBandoActual());
    // Sets the extension but never clears it, so through the shared m_b.extensionActiva it also
    // reaches targets tested later. It needs a target already recorded in m_vistos, so a first
    // sighting gets no extension from itself.
    if (candidato && extension && !(estado & (EST_INACTIVO | EST_INACTIVO2)))
        for (const CRegistroVisto& r : m_vistos)
            if (r.objetivo.Get() == t) {
                *extension = 1;
                break;
            }
    if (extension && *extension && m_bExtensionPermitida) {
        *lejos2 *= 2.25f;
        *cerca2 *= 2.25f;
    }
    // The factor is squared because the band is: 0.5 turns 490000 into 122500, half the distance.
    if (*lejos2 != 0.0f) *lejos2 *= m_b.factorLongitud * m_b.factorLongitud;
}

// The cheap tests come before the sight line. It does not check scenario or category, which the
// caller must do first. `cerca` is written once the distance passes, even if the cone then fails;
// `enCono` is only ever set to 1, so the caller has to clear it beforehand.
bool VistaTriangular::PuedeVerBichoDesde(CBicho* t, const CPosOjos& ojos, uint8_t* cerca, uint8_t* enCono) {
    float d2, lejos2, cerca2;
    GetBandas(ojos, t, &d2, &lejos2, &cerca2, &m_b.extensionActiva);
    if (d2 > lejos2) return false;
    if (cerca) *cerca = d2 <= cerca2 ? 1 : 0;
    if (!IsEnCono(t->GetPosicion(), ojos)) return false;
    if (enCono) *enCono = 1;
    float cabeza[3];
    GetPosCabezaBicho(cabeza, t, 0.0f);
    return IsLineaVisionLibre(ojos.pos, ojos.sector, cabeza, t->GetSector(), t, ojos.bicho);
}

bool VistaTriangular::PuedeVerPosDesde(const float* p, CSector* sector, const CPosOjos& ojos, uint8_t* cerca,
                                       bool soloCerca, uint8_t* enCono) {
    if (!MismoEscenario(sector, ojos.sector)) return false;
    const float dx = p[0] - ojos.pos[0], dy = p[1] - ojos.pos[1], d2 = dx * dx + dy * dy;
    // Written as a negated comparison so that a distance that is not a number is refused too. The
    // stored bands are used as they are, without the extension or the length factor.
    if (!(d2 < (soloCerca ? m_b.bandaCercana2 : m_b.bandaLejana2))) return false;
    if (cerca) *cerca = d2 <= m_b.bandaCercana2 ? 1 : 0;
    if (!IsEnCono(p, ojos)) return false;
    if (enCono) *enCono = 1;
    return IsLineaVisionLibre(ojos.pos, ojos.sector, p, sector, ojos.bicho, nullptr);
}

// The scenario test also covers an eye without a sector. Category is settled before any distance
// or sight line is worked out.
bool VistaTriangular::PuedeVerBicho(CBicho* t) {
    CPosOjos ojos;
    GetPosOjos(&ojos);
    if (!t || !t->GetSector() || !MismoEscenario(t->GetSector(), ojos.sector) || t == m_pBicho) return false;
    if (!IsCategoriaVisible(t)) return false;
    return PuedeVerBichoDesde(t, ojos, nullptr, nullptr);
}

// A dummy is judged by the category of the body it stands for, but at the dummy's own place, and
// only within the near band.
bool VistaTriangular::PuedeVerDummy(CDummy* d) {
    CPosOjos ojos;
    GetPosOjos(&ojos);
    if (!d || !d->HasFlag(CDummy::FL_DUMMY_VISIBLE) || !d->bicho || !MismoEscenario(d->sector, ojos.sector) ||
        d->bicho == m_pBicho)
        return false;
    if (!IsCategoriaVisible(d->bicho)) return false;
    return IsVistoPorVentana(d, ojos) && PuedeVerPosDesde(d->pos, d->sector, ojos, nullptr, true, nullptr);
}

// A point raised by 10 units, within the close band and in sight; the cone only when asked.
bool VistaTriangular::PuedeVerPuntoElevado(const float* pos, CSector* sector, bool cono) {
    CPosOjos ojos;
    GetPosOjos(&ojos);
    if (!ojos.sector || !MismoEscenario(sector, ojos.sector)) return false;
    // The raise affects only the sight line, since the band and the cone read x and y alone.
    const float p[3] = {pos[0], pos[1], pos[2] + 10.0f};
    const float dx = p[0] - ojos.pos[0], dy = p[1] - ojos.pos[1];
    if (dx * dx + dy * dy > m_b.bandaCercana2) return false;
    if (cono && !IsEnCono(p, ojos)) return false;
    return IsLineaVisionLibre(ojos.pos, ojos.sector, p, sector, ojos.bicho, nullptr);
}

bool VistaTriangular::PuedeVerPunto(const float* pos, CSector* sector) {
    return PuedeVerPuntoElevado(pos, sector, true);
}

bool VistaTriangular::PuedeVerPuntoCerca(const float* pos, CSector* sector) {
    return PuedeVerPuntoElevado(pos, sector, false);
}

// Answers false for a null creature, one without this sense, or one whose sense is switched off.
bool VePuntoBicho(CBicho* bicho, const float* pos, CSector* sector) {
    VistaTriangular* vista = bicho ? bicho->GetVista() : nullptr;
    return vista && vista->IsActiva() && vista->PuedeVerPunto(pos, sector);
}
