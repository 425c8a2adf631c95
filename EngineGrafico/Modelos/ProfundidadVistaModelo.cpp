// Perspective depths of a model's posed vertices.
#include "EngineGrafico/Modelos/ProfundidadVistaModelo.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CDatosMalla.h"

namespace {
// The mesh drawing writes a pre-transformed vertex's depth as (z + 800) / 4096.
constexpr double kBaseZMalla = 800.0, kEscalaZMalla = 4096.0;
} // namespace

CProfundidadVistaModelo::CProfundidadVistaModelo(const CProyeccion* vista, float z0) : m_z0(z0) {
    if (!vista || !vista->GetMatrizVista()) return;
    m_cerca = vista->GetCerca();
    m_lejos = vista->GetLejos();
    // The perspective's depth at a distance d along the look is f (d - n) / ((f - n) d); its inverse gives
    // the position's distance from its projected depth.
    const double den = m_lejos - double(z0) * (m_lejos - m_cerca);
    if (!(m_cerca > 0.0) || !(m_lejos > m_cerca) || !(den > 0.0)) return;
    m_distancia = m_cerca * m_lejos / den;
    m_activa = std::isfinite(m_distancia);
}

float CProfundidadVistaModelo::GetProfundidad(float desvio) const {
    const double d = std::max(m_distancia + double(desvio), m_cerca);
    return float(std::clamp(m_lejos * (d - m_cerca) / ((m_lejos - m_cerca) * d), 0.0, 1.0));
}

void CProfundidadVistaModelo::Aplica(CBufferVerticesMalla& b, std::vector<float>& guardadas) const {
    if (!m_activa || b.cajaVacia) return;
    for (size_t k = 2; k < b.posiciones.size(); k += 3) {
        float& z = b.posiciones[k];
        guardadas.push_back(z);
        if (z != Z_EXCLUIDO) z = float(double(GetProfundidad(z - m_z0)) * kEscalaZMalla - kBaseZMalla);
    }
}

size_t CProfundidadVistaModelo::Restaura(CBufferVerticesMalla& b, const std::vector<float>& guardadas,
                                         size_t desde) const {
    if (!m_activa || b.cajaVacia) return 0;
    size_t i = desde;
    for (size_t k = 2; k < b.posiciones.size() && i < guardadas.size(); k += 3)
        b.posiciones[k] = guardadas[i++];
    return i - desde;
}
