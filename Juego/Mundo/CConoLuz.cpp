// The light cone's ellipses, membership and shadow.
#include "Juego/Mundo/CConoLuz.h"

#include <cmath>
#include <cstring>

namespace {

// Models a light beam as two floor ellipses with common foci. Setters merely store values and drop
// the cached shape; membership tests, shadows and outlines rebuild it on demand through Elipse.
// Angles are kept as 32-bit binary turns and converted to radians for the trigonometry.
constexpr double kPi = 3.14159265358979323846;

uint32_t Binario(float radianes) {
    // Going through int64_t lets negative angles wrap: a quarter turn gives about 0x40000000,
    // minus a quarter about 0xC0000000.
    return uint32_t(int64_t(double(radianes) * 2147483648.0 * 0.31830987f));
}

float Radianes(uint32_t b) {
    return float(double(int32_t(b)) * kPi / 2147483648.0);
}

} // namespace

void CConoLuz::Init(const char* nombre, bool activo) {
    m_bMostrado = m_bActivo = 0;
    Mueve();
    m_escenario = -1;
    for (int i = 0; i < 3; ++i)
        m_inicio[i] = m_fin[i] = 0.0f;
    ClearListas();
    m_pDueno = nullptr;
    m_nombre[0] = 0;
    // A null name returns with the cone cleared, inactive and uninitialised.
    m_bInit = 0;
    if (!nombre) return;
    std::strncpy(m_nombre, nombre, sizeof m_nombre - 1);
    m_nombre[sizeof m_nombre - 1] = 0;
    m_bActivo = activo ? 1 : 0;
    m_bInit = 1;
}

void CConoLuz::SetGeometria(int32_t escenario, const float inicio[3], const float fin[3], float ancho) {
    m_escenario = escenario;
    SetInicio(inicio);
    SetFin(fin);
    SetAncho(ancho);
}

void CConoLuz::SetInicio(const float p[3]) {
    for (int i = 0; i < 3; ++i)
        m_inicio[i] = p[i];
    Mueve();
}

void CConoLuz::SetFin(const float p[3]) {
    for (int i = 0; i < 3; ++i)
        m_fin[i] = p[i];
    Mueve();
}

void CConoLuz::SetAncho(float ancho) {
    m_ancho = ancho;
    Mueve();
}

// Rebuilds both ellipses unless the cache is still valid. A level beam of width 10 has k = 4, so
// the semi-axes are 30 and 10 and the centre lies 20 beyond the end point. The 1 added to the
// length avoids dividing by zero when both ends coincide.
void CConoLuz::Elipse() {
    if (m_bElipse) return;
    const float dx = m_fin[0] - m_inicio[0], dy = m_fin[1] - m_inicio[1], dz = m_fin[2] - m_inicio[2];
    m_direccion = Binario(std::atan2(dy, dx));
    const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Near 0 for a beam pointing straight down, 4 for a level one.
    const float k = 4.0f * (1.0f + dz / (l + 1.0f));
    m_b = m_ancho;
    m_a = m_ancho + k * m_ancho * 0.5f;
    m_c = std::sqrt(std::fmax(0.0f, m_a * m_a - m_b * m_b));
    const float r = Radianes(m_direccion);
    // The near vertex lies at the end point minus the width along the beam.
    m_centro[0] = m_fin[0] + (m_a - m_b) * std::cos(r);
    m_centro[1] = m_fin[1] + (m_a - m_b) * std::sin(r);
    m_a2 = m_a + ANCHO_ANILLO;
    // Keeping the inner focal distance makes the ellipses confocal, which the blend in
    // CalculaSombra relies on. For semi-axes 30 and 10 the outer ones become 70 and about 64.
    m_c2 = m_c;
    m_b2 = std::sqrt(std::fmax(0.0f, m_a2 * m_a2 - m_c2 * m_c2));
    m_desplazamiento = m_b - m_a;
    m_bElipse = 1;
}

bool CConoLuz::Contiene(const float p[3], float a, float c) const {
    if (p[2] > m_inicio[2]) return false;
    const float x = p[0] - m_centro[0], y = p[1] - m_centro[1];
    // A cheap circle test comes first; the exact one then turns the point into the ellipse's axes
    // and compares its summed distance to both foci with 2a. Height matters only in that points
    // above the lamp are rejected.
    if (std::sqrt(x * x + y * y) > a) return false;
    const float r = Radianes(m_direccion);
    const float u = x * std::cos(r) + y * std::sin(r), v = -x * std::sin(r) + y * std::cos(r);
    const float d1 = std::hypot(u + c, v), d2 = std::hypot(u - c, v);
    return d1 + d2 <= 2.0f * a;
}

bool CConoLuz::ContienePunto(const float p[3]) {
    Elipse();
    return Contiene(p, m_a, m_c);
}

bool CConoLuz::ContienePuntoExterior(const float p[3]) {
    Elipse();
    return Contiene(p, m_a2, m_c2);
}

void CConoLuz::CalculaSombra(const float p[3], float* angulo, float* largo, bool exterior, float angulo0,
                             float largo0) {
    Elipse();
    const float dx = p[0] - m_inicio[0], dy = p[1] - m_inicio[1];
    *angulo = float(int32_t(Binario(std::atan2(dy, dx)))) * 180.0f / 2147483648.0f;
    // The shadow points away from the lamp, with length as horizontal distance, capped at the
    // width, over the drop: 50 away, width 30 and 100 below give 0.3.
    const float alto = m_inicio[2] - p[2];
    *largo = alto >= 0.001f ? std::fmin(std::hypot(dx, dy), m_ancho) / alto : 2.0f;
    if (exterior && m_a2 > m_a) {
        const float x = p[0] - m_centro[0], y = p[1] - m_centro[1];
        const float r = Radianes(m_direccion);
        const float u = x * std::cos(r) + y * std::sin(r), v = -x * std::sin(r) + y * std::cos(r);
        const float d = std::hypot(u + m_c, v) + std::hypot(u - m_c, v);
        // Runs from 0 on the inner edge to 1 on the outer one: with semi-major axes 30 and 70, a
        // sum of 100 gives 0.5. It is not clamped, so the point must lie in the ring.
        const float t = (d - 2.0f * m_a) / (2.0f * m_a2 - 2.0f * m_a);
        const float g = *angulo * float(kPi) / 180.0f, g0 = angulo0 * float(kPi) / 180.0f;
        // Blending as vectors avoids angle wraparound: 350 and 10 degrees with equal weights meet
        // near 0, not 180.
        const float sx = (1.0f - t) * *largo * std::cos(g) + t * largo0 * std::cos(g0);
        const float sy = (1.0f - t) * *largo * std::sin(g) + t * largo0 * std::sin(g0);
        const float nuevo = std::atan2(sy, sx);
        *angulo = float(int32_t(Binario(nuevo))) * 180.0f / 2147483648.0f;
        // Dividing by the cosine recovers the blended length; near a vertical direction that would
        // divide by almost zero, so |sy| serves instead.
        const float c = std::cos(nuevo);
        *largo = std::fabs(c) > 1e-6f ? sx / c : std::fabs(sy);
    }
    if (*largo > 2.0f) *largo = 2.0f;
}

void CConoLuz::Contornos() {
    Elipse();
    if (m_bContorno) return;
    const float r = Radianes(m_direccion);
    const float cr = std::cos(r), sr = std::sin(r);
    for (int i = 0; i < 20; ++i) {
        const float th = float(18 * i) * float(kPi) / 180.0f;
        const float s = std::fabs(std::sin(th)), ct = std::cos(th);
        for (int k = 0; k < 2; ++k) {
            const float a = k ? m_a2 : m_a, b = k ? m_b2 : m_b;
            // Steps of 18 degrees start at the far vertex and reach the near one at index 10; the
            // sine is absolute, so the sign of b picks the side.
            const float u = a * ct, v = (18 * i <= 180 ? b : -b) * s;
            m_contorno[k][i][0] = m_centro[0] + u * cr - v * sr;
            m_contorno[k][i][1] = m_centro[1] + u * sr + v * cr;
            m_contorno[k][i][2] = m_fin[2];
        }
    }
    m_bContorno = 1;
}

void CConoLuz::GetContorno(bool exterior, float puntos[20][3]) {
    Contornos();
    std::memcpy(puntos, m_contorno[exterior ? 1 : 0], sizeof m_contorno[0]);
}
