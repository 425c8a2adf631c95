// Model picture keys: angles in 2-degree steps and a hash that every field enters.
#include "EngineGrafico/Cache/ClavesImagen.h"

#include <cmath>
#include <cstdint>

namespace {

// Binary angle to degrees, truncated, halved (arithmetic shift).
int32_t Grados2(int32_t angulo) {
    return int32_t(std::trunc(double(angulo) * (180.0 / 2147483648.0))) >> 1;
}

} // namespace

void CClaveImagenModelo::Build(const int32_t* angulos, const int32_t* par, const CTipoModeloClave& tipo,
                               int32_t valorA, int32_t, float tamano, int32_t valorB, const void* dueno) {
    m_anguloX = Grados2(angulos[0]);
    m_anguloY = Grados2(par[1]);
    m_anguloZ = Grados2(par[2]);
    // Sizes beyond the 32-bit range saturate instead of being undefined.
    double t = std::trunc(double(tamano));
    m_tamano = int32_t(t > 2147483647.0 ? 2147483647.0 : t < -2147483648.0 ? -2147483648.0 : t) >> 1;
    m_valorA = valorA;
    m_valorB = valorB;
    m_palabra1 = tipo.palabra1;
    m_palabra2 = tipo.palabra2;
    m_dueno = dueno;
    if (tipo.cambiantes[0] || tipo.cambiantes[1] || tipo.cambiantes[2]) {
        m_clave = 0;
        return;
    }
    // The owner enters the hash by its low 32 bits, as a 32-bit address would.
    const uint32_t dueno32 = uint32_t(reinterpret_cast<uintptr_t>(dueno));
    uint32_t k1 = ((uint32_t(m_tamano) << 8) + uint32_t(m_anguloZ)) << 8;
    k1 += uint32_t(m_palabra1) + dueno32 + uint32_t(m_anguloY);
    uint32_t k2 = ((uint32_t(valorB) << 8) + uint32_t(m_palabra2)) << 8;
    k2 += uint32_t(valorA) + uint32_t(m_anguloX);
    m_clave = k1 ^ k2;
    if (m_clave == 0) m_clave = 1;
}

bool CClaveImagenModelo::Equals(const CClaveImagenModelo& o) const {
    return m_clave != 0 && m_clave == o.m_clave && m_dueno == o.m_dueno && m_valorA == o.m_valorA &&
           m_palabra1 == o.m_palabra1 && m_valorB == o.m_valorB && m_palabra2 == o.m_palabra2 &&
           m_anguloX == o.m_anguloX && m_anguloY == o.m_anguloY && m_anguloZ == o.m_anguloZ &&
           m_tamano == o.m_tamano;
}
