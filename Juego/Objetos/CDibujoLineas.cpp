// A drawable of lines for map objects.
#include "Juego/Objetos/CDibujoLineas.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Modelos/CLineasGraficas.h"
#include "Juego/Figuras/CCacheFiguras.h"

#include <algorithm>
#include <cmath>
#include <new>

// Builds one drawable that shows a set of line segments in a scenario, and takes it down again.
// Crea frees what was shown before anything else, so a failed call leaves nothing on show. It then
// measures the points, creates the drawable and hands it the line element. Free finds the drawing
// scenario again through m_escenario, so that number and m_pDibujable are set and cleared
// together.
int32_t CDibujoLineas::Crea(int32_t escenario, const std::vector<float>& s, uint32_t r, uint32_t g, uint32_t b) {
    Free();
    const size_t n = s.size() / 6;
    // An empty list stops here, before s[2] is read below.
    CEscenarioGrafico* grafico = n > 0 ? GetEscenarioGraficoAnimacion(escenario) : nullptr;
    if (!grafico) return 1;
    // The drawable stands at the points' middle on their lowest height, on the circle that holds them all:
    // the view orders and clips the lines by it.
    float centro[3] = {}, zMin = s[2], zMax = s[2];
    for (size_t i = 0; i < 2 * n; ++i) {
        for (int k = 0; k < 2; ++k)
            centro[k] += s[3 * i + size_t(k)] / float(2 * n);
        zMin = std::min(zMin, s[3 * i + 2]);
        zMax = std::max(zMax, s[3 * i + 2]);
    }
    centro[2] = zMin;
    // Never under 1, even when the points coincide in plan.
    float radio = 1.0f;
    for (size_t i = 0; i < 2 * n; ++i)
        radio = std::max(radio, std::hypot(s[3 * i] - centro[0], s[3 * i + 1] - centro[1]));
    auto* lineas = new (std::nothrow) CLineasGraficas(r, g, b);
    m_pDibujable = lineas ? grafico->CreateDibujable(0) : nullptr;
    // Until SetElemento runs the lines belong to this method, so a failure deletes them apart from
    // the drawable.
    if (!m_pDibujable || m_pDibujable->SetNumElementos(1) != 0) {
        delete lineas;
        if (m_pDibujable) grafico->DestroyDibujable(m_pDibujable);
        m_pDibujable = nullptr;
        return 1;
    }
    lineas->m_modoDibujo = 0;
    lineas->SetSegmentos(s.data(), int32_t(n));
    m_pDibujable->SetElemento(lineas, 0);
    for (int k = 0; k < 3; ++k)
        m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = centro[k];
    m_pDibujable->m_escenario = escenario;
    m_pDibujable->m_contorno.SetCilindro(radio, zMax - zMin + 1.0f);
    m_escenario = escenario;
    return 0;
}

void CDibujoLineas::Free() {
    // Without a drawing scenario the pointer is only forgotten.
    if (m_pDibujable)
        if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) g->DestroyDibujable(m_pDibujable);
    m_pDibujable = nullptr;
    m_escenario = -1;
}

const CLineasGraficas* CDibujoLineas::GetLineas() const {
    return m_pDibujable && m_pDibujable->GetNumElementos() > 0
               ? static_cast<const CLineasGraficas*>(m_pDibujable->GetElemento(0))
               : nullptr;
}
