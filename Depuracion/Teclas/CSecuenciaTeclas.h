// The typed-sequence matcher of the debug access code: it follows released keys and says when the
// whole code has just been typed. The code is kept masked, never as typed.
#pragma once

#include <cstdint>

class CSecuenciaTeclas {
public:
    static constexpr uint8_t MASCARA = 0x5A;

    // The code as the mission holds it (typed form); it is stored masked. The position restarts.
    void Init(const char* codigo);
    // One released key; true when the code has just been matched whole.
    bool AddTecla(uint8_t tecla);
    bool IsIniciada() const { return m_bIniciada; }

private:
    char m_codigo[52] = {};
    int32_t m_posicion = 0;
    bool m_bIniciada = false;
};
