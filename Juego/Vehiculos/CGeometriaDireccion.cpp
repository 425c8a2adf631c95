// The run-over warning zones: read from the engine's block, stretched by its speed every engine update,
// the escape point of a unit caught inside, and their saved form.
#include "Juego/Vehiculos/CGeometriaDireccion.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kRadGrado = 3.14159265358979323846 / 180.0;

CPunto2D LeePunto(const CNodoEtiqueta* nodo, const char* clave) {
    const CNodoEtiqueta* n = nodo ? nodo->GetHijo(clave) : nullptr;
    if (!n || n->GetNumItems() != 2) return {0.0f, 0.0f};
    return {n->GetItem(0)->ToFloat(), n->GetItem(1)->ToFloat()};
}

CPunto2D Abre(const CPunto2D& p, float longitud, double grados) {
    const double r = grados * kRadGrado;
    return {float(p.x + longitud * std::cos(r)), float(p.y + longitud * std::sin(r))};
}

int32_t SerializePoligono(int32_t e, CPoligono2D* p, CFlujoGrabacion* f) {
    int32_t n = p->GetNum();
    if (SerializeI32(e, &n, f) != 0) return 1;
    // A loaded zone is a quadrilateral; any other count is a corrupt record.
    if (!e && (n != 4 || p->Resize(n) != 0)) return 1;
    for (int32_t i = 0; i < n; i++)
        if (SerializeF32(e, &(*p)[i].x, f) != 0 || SerializeF32(e, &(*p)[i].y, f) != 0) return 1;
    return 0;
}

// The units that left the world since are dropped from the list before it is written.
int32_t SerializeListaRefs(int32_t e, std::vector<CRefBicho>* lista, CFlujoGrabacion* f) {
    std::vector<CBicho*> bichos;
    for (const CRefBicho& ref : *lista)
        if (ref.Get()) bichos.push_back(ref.Get());
    if (SerializeListaBichos(e, bichos, f) != 0) return 1;
    if (e) return 0;
    // A corrupt list far longer than any world's units fails rather than growing without end.
    if (bichos.size() > 4096) return 1;
    lista->clear();
    for (CBicho* b : bichos)
        lista->emplace_back().Set(b);
    return 0;
}

} // namespace

CZonasAvisoAtropello* CreateZonasAvisoAtropello() {
    return new (std::nothrow) CGeometriaDireccion;
}

void CGeometriaDireccion::Clear() {
    for (CPoligono2D& p : m_poligonos)
        p.Resize(0);
    m_bCargado = 0;
    m_p1 = m_p2 = m_q1 = m_q2 = CPunto2D{};
    m_apertura = m_longitudMin = m_longitudMax = 0.0f;
    m_aristas[0] = 1;
    m_aristas[1] = 2;
    m_aristas[2] = 3;
    m_aristas[3] = 0;
    m_pBicho = nullptr;
    m_avisados.clear();
    m_arrollados.clear();
}

int32_t CGeometriaDireccion::Load(CNodoEtiqueta* nodo, CBicho* bicho) {
    Clear();
    m_pBicho = bicho;
    const CNodoEtiqueta* delante = nodo ? nodo->GetHijo("PUNTOS_DELANTEROS") : nullptr;
    const CNodoEtiqueta* detras = nodo ? nodo->GetHijo("PUNTOS_TRASEROS") : nullptr;
    m_p1 = LeePunto(delante, "PUNTO_1");
    m_p2 = LeePunto(delante, "PUNTO_2");
    m_q1 = LeePunto(detras, "PUNTO_1");
    m_q2 = LeePunto(detras, "PUNTO_2");
    m_apertura = nodo ? nodo->GetFloat("ANGULO_APERTURA", 0.0f) : 0.0f;
    m_longitudMin = nodo ? nodo->GetFloat("LONGITUD_MINIMA", 0.0f) : 0.0f;
    m_longitudMax = nodo ? nodo->GetFloat("LONGITUD_MAXIMA", 0.0f) : 0.0f;
    for (CPoligono2D& p : m_poligonos)
        if (p.Resize(4) != 0) return 1;
    m_poligonos[0][0] = m_p1;
    m_poligonos[0][1] = m_p2;
    m_poligonos[1][0] = m_q1;
    m_poligonos[1][1] = m_q2;
    m_bCargado = 1;
    return 0;
}

void CGeometriaDireccion::Update(CMotor* motor) {
    if (!m_bCargado || !m_pBicho) return;
    float longitud = m_longitudMin;
    if (motor) {
        // An engine without a top speed gives the shortest zones rather than a division by zero.
        const float maxima = motor->GetVelocidadMax();
        if (maxima != 0.0f) longitud = motor->GetVelocidad() * m_longitudMax / maxima;
        if (!(longitud >= m_longitudMin)) longitud = m_longitudMin;
    }
    const double a = m_apertura;
    m_poligonos[0][2] = Abre(m_p2, longitud, a);
    m_poligonos[0][3] = Abre(m_p1, longitud, -a);
    m_poligonos[1][2] = Abre(m_q2, longitud, 180.0 - a);
    m_poligonos[1][3] = Abre(m_q1, longitud, 180.0 + a);
    const float* pos = m_pBicho->GetPosicion();
    for (int z = 0; z < 2; z++)
        m_poligonos[z].Transforma(&m_poligonos[2 + z], pos[0], pos[1], m_pBicho->GetAngulo());
    if (motor) AvisaUnidades(motor);
}

// The run-over check: every unit that can be hit standing inside the zone ahead of the vehicle's way
// (the rear one when backing) is told to get out of it, towards the escape point (message 158).
void CGeometriaDireccion::AvisaUnidades(CMotor* motor) {
    const float velocidad = motor->GetVelocidad();
    CMundo* mundo = GetMundo();
    std::vector<CRefBicho> antes, debajo;
    antes.swap(m_avisados);
    debajo.swap(m_arrollados);
    const auto esta = [](const std::vector<CRefBicho>& l, const CBicho* u) {
        return std::any_of(l.begin(), l.end(), [u](const CRefBicho& r) { return r.Get() == u; });
    };
    if (!mundo || velocidad == 0.0f || !m_pBicho->GetSector()) return;
    const int32_t zona = velocidad > 0.0f ? ZONA_DELANTERA : ZONA_TRASERA;
    const float* pos = m_pBicho->GetPosicion();
    const CPoligono2D& z = GetZonaMundo(zona);
    if (z.GetNum() != 4) return;
    const CPunto2D p0 = z[0];
    const float suelo = m_pBicho->GetSector()->GetAltura(p0.x, p0.y);
    CLista<CBicho*>& lista = mundo->GetBichos().GetElementos();
    for (CNodoListaBase* n = lista.GetPrimerNodo(); n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* u = static_cast<CNodoLista<CBicho*>*>(n)->m_item;
        if (!u || u == m_pBicho || !(u->m_categoriasMundo & CMundo::CAT_CHOC) || !u->GetSector() ||
            u->GetSector()->escenario != m_pBicho->GetSector()->escenario)
            continue;
        const float* q = u->GetPosicion();
        const float alto = u->GetVolumenColision() ? u->GetVolumenColision()->altura : 0.0f;
        if (!z.IsPuntoDentro(q[0], q[1]) || q[2] < suelo - 25.0f - alto || q[2] > suelo + 25.0f) continue;
        m_avisados.emplace_back().Set(u);
        if (!esta(antes, u)) {
            float escape[3] = {q[0], q[1], q[2]};
            GetPuntoEscape(zona, u, escape);
            plat::Traza("Atropello: %s avisa a %s, que se aparte a (%.0f, %.0f)", m_pBicho->GetNombre(),
                        u->GetNombre(), double(escape[0]), double(escape[1]));
            u->RecibeMensaje(MSG_AVISO_ATROPELLO, escape);
        }
        // Units on foot are no obstacle to a vehicle's step: one that stayed in the way and is now under
        // a vehicle that runs over is hit.
        CMotor* suyo = u->GetMotor();
        CForma* propia = m_pBicho->GetVolumenColision();
        CForma* ajena = u->GetVolumenColision();
        if (!motor->m_bDestruye || !suyo || !suyo->m_bDestruible || !propia || !ajena || velocidad <= 0.0f ||
            !u->EstaVivo())
            continue;
        const float dx = q[0] - pos[0], dy = q[1] - pos[1], r = propia->GetRadio() + ajena->GetRadio();
        if (dx * dx + dy * dy >= r * r) continue;
        // A unit is run over once as it comes under the vehicle: one that is still falling (alive until
        // its death is played out) is not hit again on the next tick.
        m_arrollados.emplace_back().Set(u);
        if (esta(debajo, u)) continue;
        plat::Traza("Atropello: %s arrolla a %s", m_pBicho->GetNombre(), u->GetNombre());
        EnviaImpactoSalvaje(u, m_pBicho);
    }
}

void CGeometriaDireccion::GetPuntoEscape(int32_t zona, const CBicho* unidad, float* punto) const {
    const CPoligono2D& z = GetZonaMundo(zona);
    if (!unidad || z.GetNum() != 4) return;
    const float* u = unidad->GetPosicion();
    float mejorT = 0.1f, mejorD = 0.0f;
    CPunto2D inicio{}, dir{};
    for (int k = 0; k < 2; k++) {
        const CPunto2D s = z[m_aristas[2 * k]];
        const CPunto2D fin = z[m_aristas[2 * k + 1]];
        const CPunto2D d{fin.x - s.x, fin.y - s.y};
        const float wx = u[0] - s.x, wy = u[1] - s.y;
        const float l2 = d.x * d.x + d.y * d.y;
        float t = l2 > 0.0f ? (d.x * wx + d.y * wy) / l2 : 0.1f;
        if (!(t >= 0.1f)) t = 0.1f;
        if (t > 0.9f) t = 0.9f;
        float dist = l2 > 0.0f ? std::fabs(d.x * wy - d.y * wx) / std::sqrt(l2) : 0.0f;
        if (!std::isfinite(dist)) dist = 0.0f;
        if (k == 0 || dist < mejorD) {
            mejorD = dist;
            mejorT = t;
            inicio = s;
            dir = d;
        }
    }
    punto[0] = inicio.x + mejorT * dir.x;
    punto[1] = inicio.y + mejorT * dir.y;
    punto[2] = 0.0f;
    CSector* s = unidad->GetSector();
    if (!s || !s->escenario) return;
    CSector* fin = nullptr;
    CPunto3D parada{};
    const bool libre = s->escenario->IsLineaLibre({u[0], u[1], u[2]}, {punto[0], punto[1], 0.0f}, s, 15.0f,
                                                  15.0f, &fin, &parada, nullptr);
    if (!libre) {
        punto[0] = parada.x;
        punto[1] = parada.y;
    }
    if (fin) punto[2] = fin->GetAltura(punto[0], punto[1]);
}

int32_t CGeometriaDireccion::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Clear();
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return 1;
    if (!cargado) return 0;
    int32_t r = 0;
    for (CPunto2D* p : {&m_p1, &m_p2, &m_q1, &m_q2})
        r |= SerializeF32(e, &p->x, f) | SerializeF32(e, &p->y, f);
    r |= SerializeF32(e, &m_apertura, f) | SerializeF32(e, &m_longitudMin, f) |
         SerializeF32(e, &m_longitudMax, f);
    for (int32_t& a : m_aristas)
        r |= SerializeI32(e, &a, f);
    for (CPoligono2D& p : m_poligonos)
        if (!r) r |= SerializePoligono(e, &p, f);
    if (!r) r |= SerializeRefBicho(e, &m_pBicho, f);
    for (std::vector<CRefBicho>* lista : {&m_avisados, &m_arrollados})
        if (!r) r |= SerializeListaRefs(e, lista, f);
    // The side edges index a quadrilateral's points.
    for (int32_t a : m_aristas)
        if (a < 0 || a > 3) r = 1;
    if (r) {
        if (!e) Clear();
        return 1;
    }
    if (!e) m_bCargado = 1;
    return 0;
}
