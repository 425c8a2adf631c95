// The world's scenarios: one owned array, addressed by index.
#pragma once

#include <cstdint>

class CEscenario;

class CArrayEscenarios {
public:
    CArrayEscenarios() = default;
    ~CArrayEscenarios() { Free(); }
    CArrayEscenarios(const CArrayEscenarios&) = delete;
    CArrayEscenarios& operator=(const CArrayEscenarios&) = delete;

    // Takes an array made with new[] and links its scenarios to this set. 0 on success.
    int Set(CEscenario* escenarios, uint32_t n);
    // Takes the n records given, or makes n fresh ones when none are given; 0 when the array holds
    // its records (n = 0 gives an empty, initialised array), 1 when they could not be made.
    int Init(uint32_t n, CEscenario* registros);
    void Free();
    // Nothing to resolve again after a saved game: records are found by index.
    void Restore() {}
    bool IsInicializado() const { return m_inicializado; }

    CEscenario* Get(uint32_t i) const;
    CEscenario* GetEscenario(uint32_t i) const { return Get(i); }
    CEscenario* GetEscenarios() const { return m_escenarios; }
    uint32_t GetNum() const { return m_num; }
    // Index of a scenario of this array; -1 otherwise.
    int32_t GetIndice(const CEscenario* escenario) const;
    // The first scenario of that name (case ignored); -1 when none.
    int32_t FindEscenario(const char* nombre) const;

private:
    CEscenario* m_escenarios = nullptr;
    uint32_t m_num = 0;
    bool m_inicializado = false;
};
