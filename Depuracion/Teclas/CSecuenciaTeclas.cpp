// The typed-sequence matcher of the debug access code.
#include "Depuracion/Teclas/CSecuenciaTeclas.h"

void CSecuenciaTeclas::Init(const char* codigo) {
    int32_t n = 0;
    for (; codigo && codigo[n] && n < int32_t(sizeof(m_codigo)) - 1; ++n)
        m_codigo[n] = char(uint8_t(codigo[n]) ^ MASCARA);
    m_codigo[n] = 0;
    m_posicion = 0;
    m_bIniciada = true;
}

bool CSecuenciaTeclas::AddTecla(uint8_t tecla) {
    const char m = char(tecla ^ MASCARA);
    // An empty code is never matched.
    if (m_codigo[0] == 0) return false;
    if (m_codigo[m_posicion] != 0 && m_codigo[m_posicion] == m) {
        ++m_posicion;
        return m_codigo[m_posicion] == 0;
    }
    // Only the first character is looked at again: no longer partial match is searched for.
    m_posicion = m_codigo[0] == m ? 1 : 0;
    return m_codigo[m_posicion] == 0;
}
