// The held state of the 19 keys the game polls, or of the three mouse buttons, as one bit mask.
#pragma once

#include <cstdint>

class CEstadoTeclas {
public:
    static int GetNumTeclas() { return 19; }
    static int GetTecla(int i); // the i-th polled virtual key, 0 outside the list

    void SetTecla(int vk, bool pulsada); // a key outside the list changes nothing
    bool IsTecla(int vk) const;

    uint32_t GetMascara() const { return m_mascara; }
    void SetMascara(uint32_t mascara) { m_mascara = mascara; }
    void CopyMascara(const CEstadoTeclas& otro) { m_mascara = otro.m_mascara; }
    void ClearMascara() { m_mascara = 0; }
    void SetValido(bool valido) { m_bValido = valido; }
    bool IsValido() const { return m_bValido; }

private:
    static int GetIndice(int vk); // -1 outside the list

    bool m_bValido = false;
    uint32_t m_mascara = 0;
};
