// Keys of the graphics library's picture caches: a model picture drawn under one orientation, size and
// look (CClaveImagenModelo), and a graphic piece's data at one view scale (CClaveEscala).
#pragma once

#include <cstdint>

// What a model's type tells the key: whether the model changes from frame to frame (any of three
// fields non-zero) and two words that tell its look.
struct CTipoModeloClave {
    int32_t cambiantes[3];
    int32_t palabra1;
    int32_t palabra2;
};

class CClaveImagenModelo {
public:
    // angulos[0] is angle x; par[1] and par[2] are angles y and z (binary angles, a turn = 2^32).
    void Build(const int32_t* angulos, const int32_t* par, const CTipoModeloClave& tipo, int32_t valorA,
               int32_t ignorado, float tamano, int32_t valorB, const void* dueno);
    bool Equals(const CClaveImagenModelo& otra) const;

    uint32_t m_clave = 0; // 0 never matches
    int32_t m_valorB = 0;
    int32_t m_palabra2 = 0;
    int32_t m_anguloX = 0, m_anguloY = 0, m_anguloZ = 0;
    int32_t m_tamano = 0;
    const void* m_dueno = nullptr;
    int32_t m_valorA = 0;
    int32_t m_palabra1 = 0;
};

class CClaveEscala {
public:
    void Set(const void* dueno, int32_t numero, float escala) {
        m_dueno = dueno;
        m_numero = numero;
        m_escala = escala;
    }
    int Equals(const CClaveEscala& otra) const {
        return m_dueno == otra.m_dueno && m_numero == otra.m_numero && m_escala == otra.m_escala ? 1 : 0;
    }

    const void* m_dueno = nullptr;
    int32_t m_numero = 0;
    float m_escala = 0.0f;
};
