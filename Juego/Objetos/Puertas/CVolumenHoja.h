// The footprint of a door leaf standing open: a flat box along the leaf from its hinge, placed in the
// obstacle lists of the sectors it covers so that units on foot walk round it instead of through it.
// A shut door needs none: its doorway sector is closed to walking.
#pragma once

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"

#include <cstdint>
#include <vector>

class CSector;

class CVolumenHoja {
public:
    CVolumenHoja() = default;
    ~CVolumenHoja() { Quita(); }
    CVolumenHoja(const CVolumenHoja&) = delete;
    CVolumenHoja& operator=(const CVolumenHoja&) = delete;

    // The box: `largo` along the leaf from the hinge, `medioGrosor` to each side, `alto` high.
    void Init(float alto, float largo, float medioGrosor);
    // Stands the leaf at the hinge with the heading, and lists it in the sectors its outline covers in
    // the scenario (those under its corners, its middle and its hinge). Placed again, it leaves the old
    // sectors first. Without `enSectores` it is only placed: the wall-run builder lists it.
    void Pon(int32_t escenario, const float* bisagra, uint32_t angulo, bool enSectores = true);
    // Out of every sector's list.
    void Quita();

    bool IsPuesta() const { return !m_refs.empty(); }
    // The point lies over the leaf's outline as it stands.
    bool Contiene(const float* punto);
    const CObjetoVolumen& GetObjeto() const { return m_objeto; }
    CObjetoVolumen& GetObjeto() { return m_objeto; }

private:
    Poligono m_forma;
    CObjetoVolumen m_objeto;
    std::vector<CSector*> m_sectores;
    std::vector<CRefColisionable*> m_refs; // one per listed sector, owned until taken out
};
