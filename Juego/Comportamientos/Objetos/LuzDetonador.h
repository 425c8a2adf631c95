// The blinking light a detonator shows while it is armed: a small sprite of the effects library at the
// light's point, lit half of every second. Only seen: it keeps no state the simulation reads or saves.
#pragma once

#include <cstdint>

class CDibujable;
class CEscenarioGrafico;

class CLuzDetonador {
public:
    static constexpr const char* IMAGEN = "LuzDetonador";
    // Ticks of one blink, and of those the ticks it is lit.
    static constexpr int32_t PERIODO = 25, ENCENDIDA = 12;

    ~CLuzDetonador() { Free(); }
    // 0, or 1 (nothing kept) when the scenario has no graphic or the library no such picture.
    int32_t Crea(int32_t escenario, const float* pos);
    void Free();
    bool IsCreada() const { return m_dibujable != nullptr; }
    // Lit or dark for that tick of the world.
    void Update(int32_t tick);
    bool IsEncendida() const { return m_encendida; }
    CDibujable* GetDibujable() const { return m_dibujable; }

private:
    CEscenarioGrafico* m_escenario = nullptr;
    CDibujable* m_dibujable = nullptr;
    bool m_encendida = false;
};
