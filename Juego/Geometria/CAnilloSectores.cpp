// Rings of sectors around a start sector.
#include "Juego/Geometria/CAnilloSectores.h"

#include "Juego/Geometria/CEscenario.h"

// A null sector or one without a scenario leaves the ring empty and starts no marking pass.
void CAnilloSectores::Start(CSector* sector) {
    m_anillo.clear();
    if (!sector || !sector->escenario) return;
    StartMarcaSectores(sector->escenario);
    sector->marca = sector->escenario->selloSectores;
    m_anillo.push_back(sector);
}

bool CAnilloSectores::Next() {
    m_siguiente.clear();
    for (CSector* s : m_anillo)
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CSector* n = s->bordes[i].GetVecino();
            if (!n || n->marca == n->escenario->selloSectores) continue;
            // Marking before the filter keeps a sector shared by two ring members from being added
            // or filtered twice.
            n->marca = n->escenario->selloSectores;
            if (!m_filtro || m_filtro(n, m_usuario)) m_siguiente.push_back(n);
        }
    // The old ring becomes the scratch list, cleared at the next step.
    m_anillo.swap(m_siguiente);
    return !m_anillo.empty();
}

void CAnilloSectores::End() {
    m_anillo.clear();
    ResetMarcaSectores();
}
