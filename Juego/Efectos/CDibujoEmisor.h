// The one drawable an effect object shows its emitter through: a drawable in a layer of its scenario's
// graphic scenario with the emitter's wrapper in its only slot. Without a graphic scenario (no screen,
// or a scenario not drawn) there is none and the effect runs alike.
#pragma once

#include <cstdint>

class CDibujable;
class CEscenarioGrafico;
class IEmisorDibujable;

class CDibujoEmisor {
public:
    CDibujoEmisor() = default;
    ~CDibujoEmisor() { Free(); }
    CDibujoEmisor(const CDibujoEmisor&) = delete;
    CDibujoEmisor& operator=(const CDibujoEmisor&) = delete;

    // Replaces what it showed; false when nothing is drawn.
    bool Crea(int32_t escenario, int32_t capa, IEmisorDibujable* emisor, float radio, float altura,
              const float* pos);
    void SetPosicion(const float* pos);
    // The particles moved: every view places them again at its next frame.
    void Marca();
    void Free();
    CDibujable* Get() const { return m_dibujable; }

private:
    CEscenarioGrafico* m_grafico = nullptr;
    CDibujable* m_dibujable = nullptr;
};
