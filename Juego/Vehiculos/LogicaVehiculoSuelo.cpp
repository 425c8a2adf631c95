// How a wheeled vehicle's body sits on the ground under its wheels: each wheel's contact height, the
// plane fitted through the contact points, and from it the body's pitch, roll and vertical offset.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t RUEDAS_POR_CADENA = 9;
// The trace tells when the ground tilts the body by this many degrees of pitch or roll, and when it
// stops doing so.
constexpr double kGradosInclinado = 2.0;

bool Inclinado(double cabeceo, double alabeo) {
    return std::fabs(cabeceo) >= kGradosInclinado || std::fabs(alabeo) >= kGradosInclinado;
}

// The plane z = A x + B y + C through three points; false when they lie on one line seen from above.
bool PlanoTresPuntos(const float* p, const float* q, const float* r, double* plano) {
    const double ux = q[0] - p[0], uy = q[1] - p[1], uz = q[2] - p[2];
    const double vx = r[0] - p[0], vy = r[1] - p[1], vz = r[2] - p[2];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (std::fabs(nz) < 1e-6) return false;
    plano[0] = -nx / nz;
    plano[1] = -ny / nz;
    plano[2] = p[2] - plano[0] * p[0] - plano[1] * p[1];
    return true;
}

// The mean, coefficient by coefficient, of the planes through each three of four points; the
// three-point planes that are not fixed are left out.
bool PlanoCuatroPuntos(const float* const* p, double* plano) {
    static constexpr int32_t kSin[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    double suma[3] = {0, 0, 0};
    int32_t n = 0;
    for (const auto& t : kSin) {
        double uno[3];
        if (!PlanoTresPuntos(p[t[0]], p[t[1]], p[t[2]], uno)) continue;
        for (int k = 0; k < 3; k++)
            suma[k] += uno[k];
        n++;
    }
    if (n == 0) return false;
    for (int k = 0; k < 3; k++)
        plano[k] = suma[k] / n;
    return true;
}

} // namespace

bool CLogicaVehiculo::AlturaSuelo(float x, float y, float* z) const {
    const double h = double(m_angulo) * kPi / 2147483648.0;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    const float px = m_pos[0] + x * c - y * s, py = m_pos[1] + x * s + y * c;
    CSector* sector = m_pVehiculo->GetSector();
    if (!sector) {
        *z = m_pos[2];
        return true;
    }
    CEscenario* e = sector->escenario;
    CSector* destino = e ? e->GetSectorDestino({m_pos[0], m_pos[1], m_pos[2]}, {px, py, m_pos[2]}, sector) : nullptr;
    if (!destino) return false;
    *z = destino->GetAltura(px, py);
    return std::isfinite(*z);
}

bool CLogicaVehiculo::MideSuelo(float* contactos, int32_t* n) {
    const int32_t t = m_datos.tipo;
    *n = t >= LV_WILLIS && t <= LV_CAMION ? 4 : t == LV_CAMION_JAPO ? 6 : t == LV_SIDECAR ? 3
                                           : t == LV_SDK_DESCUBIERTO ? 2 * RUEDAS_POR_CADENA : 0;
    if (*n == 0) return false;
    for (int32_t i = 0; i < *n; i++) {
        const bool trasera = t == LV_SDK_DESCUBIERTO && i % RUEDAS_POR_CADENA != 0;
        const float r = trasera && m_datos.ruedasTraserasRadio != 0.0f ? m_datos.ruedasTraserasRadio : m_datos.ruedasRadio;
        const float* p = m_reposoRuedas[i];
        float z0 = 0, z1 = 0;
        // Ground that cannot be measured keeps the wheel on the last ground it stood on.
        if (AlturaSuelo(p[0] - r / 2, p[1], &z0) && AlturaSuelo(p[0] + r / 2, p[1], &z1))
            m_sueloRuedas[i] = (z0 + z1) / 2;
        else if (!m_bSueloMedido)
            m_sueloRuedas[i] = m_pos[2];
        float* c = contactos + 3 * i;
        c[0] = m_pos[0] + p[0];
        c[1] = m_pos[1] + p[1];
        c[2] = m_sueloRuedas[i];
    }
    m_bSueloMedido = 1;
    return true;
}

bool CLogicaVehiculo::AjustaPlano(const float* c, int32_t n, double* plano) const {
    auto p = [c](int32_t i) { return c + 3 * i; };
    if (n == 3) return PlanoTresPuntos(p(0), p(1), p(2), plano);
    if (n == 4) {
        const float* q[4] = {p(0), p(1), p(2), p(3)};
        return PlanoCuatroPuntos(q, plano);
    }
    if (n == 2 * RUEDAS_POR_CADENA) {
        // The half-track stands on the first and last wheel of each track.
        const float* q[4] = {p(0), p(RUEDAS_POR_CADENA), p(RUEDAS_POR_CADENA - 1), p(2 * RUEDAS_POR_CADENA - 1)};
        return PlanoCuatroPuntos(q, plano);
    }
    if (n != 6) return false;
    // The lorry: three four-wheel planes, the middle axle's pairs weighed in twice.
    const float* a[4] = {p(1), p(2), p(4), p(5)};
    const float* b[4] = {p(0), p(1), p(3), p(4)};
    const float* g[4] = {p(0), p(2), p(3), p(5)};
    double g1[3], g2[3], g3[3];
    if (!PlanoCuatroPuntos(a, g1) || !PlanoCuatroPuntos(b, g2) || !PlanoCuatroPuntos(g, g3)) return false;
    for (int k = 0; k < 3; k++)
        plano[k] = ((1.1 * g2[k] + 0.9 * g1[k]) / 2 + g3[k]) / 2;
    return true;
}

void CLogicaVehiculo::AjusteSuelo() {
    float contactos[3 * CControlRuedas::MAX_RUEDAS];
    int32_t n = 0;
    double plano[3];
    if (MideSuelo(contactos, &n) && AjustaPlano(contactos, n, plano)) {
        const double e = std::sqrt(plano[0] * plano[0] + plano[1] * plano[1] + 1.0);
        const double cabeceo = std::asin(plano[0] / e) * 180.0 / kPi;
        const double alabeo = -std::asin(plano[1] / e) * 180.0 / kPi;
        const double desplazamiento = plano[0] * m_pos[0] + plano[1] * m_pos[1] + plano[2] - m_pos[2];
        // A plane no finite body can lie on leaves the body as it was.
        if (std::isfinite(cabeceo) && std::isfinite(alabeo) && std::isfinite(desplazamiento)) {
            const bool ahora = Inclinado(float(cabeceo), float(alabeo));
            if (ahora != Inclinado(m_sueloCabeceo, m_sueloAlabeo))
                plat::Traza(ahora ? "LogicaVehiculo: %s se inclina sobre el suelo (cabeceo %.1f, alabeo %.1f grados)"
                                  : "LogicaVehiculo: %s vuelve a quedar a nivel (cabeceo %.1f, alabeo %.1f grados)",
                            m_pVehiculo->GetNombre(), cabeceo, alabeo);
            m_sueloCabeceo = float(cabeceo);
            m_sueloAlabeo = float(alabeo);
            m_desplazamiento = float(desplazamiento);
        }
        for (int32_t i = 0; i < n; i++)
            m_alturasRuedas[i] = contactos[3 * i + 2] - m_pos[2];
    }
    InclinaPorAceleracion();
}
