// A drawable of thin lines that a map object without a model shows in its scenario (a wire between its
// posts, a window's frame): made where the scenario is drawn, nothing where it is not.
#pragma once

#include <cstdint>
#include <vector>

class CDibujable;
class CLineasGraficas;

class CDibujoLineas {
public:
    CDibujoLineas() = default;
    ~CDibujoLineas() { Free(); }
    CDibujoLineas(const CDibujoLineas&) = delete;
    CDibujoLineas& operator=(const CDibujoLineas&) = delete;

    // Segments as pairs of world points (6 floats a segment) in one colour; replaces what was shown.
    // 0, or 1 when the scenario is not drawn here or there is nothing to draw.
    int32_t Crea(int32_t escenario, const std::vector<float>& segmentos, uint32_t r, uint32_t g, uint32_t b);
    void Free();
    CDibujable* GetDibujable() const { return m_pDibujable; }
    const CLineasGraficas* GetLineas() const;

private:
    int32_t m_escenario = -1;
    CDibujable* m_pDibujable = nullptr;
};
