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
    void Free();

    CEscenario* Get(uint32_t i) const;
    CEscenario* GetEscenarios() const { return m_escenarios; }
    uint32_t GetNum() const { return m_num; }
    // Index of a scenario of this array; -1 otherwise.
    int32_t GetIndice(const CEscenario* escenario) const;
    // The first scenario of that name (case ignored); -1 when none.
    int32_t FindEscenario(const char* nombre) const;

private:
    CEscenario* m_escenarios = nullptr;
    uint32_t m_num = 0;
};
