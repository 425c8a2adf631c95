// A climbing route over the facade network: the facade it starts on, the facades to climb in travel
// order (the goal last), and the points the route runs between. The search fills the facades; the
// route's geometry fills each leg's side and its entry and exit points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CInfoFachada;

struct CTramoFachada {
    CInfoFachada* fachada = nullptr;
    uint8_t lado = 0;
    float entrada[3] = {};
    float salida[3] = {};
};

class CRutaFachadas {
public:
    int32_t Init();
    void Free();
    // n blank legs; 1 when the route is not initialised.
    int32_t AllocTramos(int32_t n);
    // The first facade for 0, else the facade of leg i - 1; null out of range.
    CInfoFachada* GetFachada(int32_t i) const;
    CInfoFachada* GetFachadaFinal() const;
    CTramoFachada* GetTramo(int32_t i);
    const CTramoFachada* GetTramo(int32_t i) const { return i >= 0 && i < GetNumTramos() ? &m_tramos[size_t(i)] : nullptr; }
    int32_t GetNumTramos() const { return int32_t(m_tramos.size()); }

    uint8_t inicializada = 0;
    int32_t escenario = 0;
    CInfoFachada* primera = nullptr;
    float inicio[3] = {};
    float fin[3] = {};

private:
    std::vector<CTramoFachada> m_tramos;
};

// The best-first search over the facades' connections, from the start facade to the goal facade: 0 when
// a route was found and its legs hold the facades, 1 otherwise (also for a missing argument, a facade
// not loaded, or more open nodes than twice the world's facades). A facade is reached once; the first
// way found to it is kept, so cycles end.
int32_t FindRutaFachadas(const float* inicio, CInfoFachada* desde, const float* fin, CInfoFachada* hasta,
                         CRutaFachadas* ruta);
