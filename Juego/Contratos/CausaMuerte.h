// The death cause every harmful event carries: what caused it, the damage in life points and who
// caused it. The engines, weapons and actions fill it from the cause table and send it with the
// impact and death messages.
#pragma once

#include <cstdint>

class CBicho;

constexpr int32_t CAUSA_IMPACTO_SALVAJE = 12;
// One past the highest code of the table.
constexpr int32_t NUM_CAUSAS_MUERTE = 29;

class CCausaMuerte {
public:
    CCausaMuerte() = default;
    // Takes the code's entry of the table; a value other than -1 replaces its default, and the
    // source is always the given one.
    void Set(int32_t codigo, int32_t valor, CBicho* fuente);
    void SetValor(int32_t v) { valor = v; }
    void Get(CCausaMuerte* salida) const {
        salida->codigo = codigo;
        salida->valor = valor;
        salida->fuente = fuente;
    }
    bool IsSet() const { return m_bSet != 0; }

    int32_t codigo = 0;
    int32_t valor = 0;
    CBicho* fuente = nullptr;

private:
    uint8_t m_bSet = 0;
};

// The table's default damage of a code; 0 for a code the table lacks.
int32_t GetValorCausaMuerte(int32_t codigo);
// The code of a cause name, in any case; -1 for any other text.
int32_t GetCausaMuertePorNombre(const char* nombre);
