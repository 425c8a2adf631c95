// The simple save of the global parameter "GRABACARGASENCILLO": a compressed file with the mission id,
// the viewer's state and each entity's short state, read back over the mission loaded afresh.
#pragma once

#include <cstdint>

class CMision;

class CGuardadoSencillo {
public:
    void Init() { m_bInicializado = 1; }
    void Free() { m_bInicializado = 0; }
    // 0, or 1 when the file cannot be written.
    int32_t Save(CMision& mision, const char* nombre);
    // The mission load's result; 1 when the file cannot be read or is not a simple save.
    int32_t Load(CMision& mision, const char* nombre);

private:
    uint8_t m_bInicializado = 0;
};

// Whether "GRABACARGASENCILLO" asks for the simple save (looked up once, read on every call).
bool IsGuardadoSencillo();
