// The depth a model drawn straight through a perspective view takes: its posed vertices carry depth offsets
// in world units about the position's projected depth, and the view's depth buffer holds the perspective
// depth of what it drew. Moving each vertex to the depth the view gives a point that far along its look
// lets the device test the model against the 3D background drawn through the same view.
#pragma once

#include <cstddef>
#include <vector>

class CBufferVerticesMalla;
class CProyeccion;

class CProfundidadVistaModelo {
public:
    // Active only for a perspective view (one with a device view matrix) with a near plane before its far
    // one; z0 is the model position's projected depth.
    CProfundidadVistaModelo(const CProyeccion* vista, float z0);
    bool IsActiva() const { return m_activa; }
    // The device depth (0 at the near plane, 1 at the far one) of a point `desvio` world units farther along
    // the look than the position.
    float GetProfundidad(float desvio) const;
    // Every posed vertex of the buffer to the view's depth, in the mesh drawing's encoding; the replaced
    // values are appended to `guardadas`. Vertices left out of the pose keep their mark.
    void Aplica(CBufferVerticesMalla& b, std::vector<float>& guardadas) const;
    // Puts back what Aplica replaced in the buffer, its values from `desde` on; returns how many it took.
    size_t Restaura(CBufferVerticesMalla& b, const std::vector<float>& guardadas, size_t desde) const;

private:
    bool m_activa = false;
    double m_cerca = 1.0, m_lejos = 2.0, m_distancia = 1.0; // m_distancia: the position's along the look
    float m_z0 = 0.0f;
};
