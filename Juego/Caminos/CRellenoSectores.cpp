// The sector flood fill and the scenario path request.
#include "Juego/Caminos/CRellenoSectores.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"

int32_t CRellenoSectores::Start(CSector* sector) {
    End();
    if (!sector || !sector->escenario) return 1;
    StartMarcaSectores(sector->escenario);
    sector->marca = sector->escenario->selloSectores;
    m_anillo.push_back(sector);
    m_pasada = 1;
    return 0;
}

bool CRellenoSectores::AvanzaAnillo() {
    if (m_terminado) return false;
    m_siguiente.clear();
    // Without the pass the ring is left as it is: it cannot tell visited sectors from others.
    if (m_pasada) {
        for (CSector* s : m_anillo)
            for (int32_t i = 0; i < s->numBordes; ++i) {
                CSector* n = s->bordes[i].GetVecino();
                if (!n || n->marca == n->escenario->selloSectores) continue;
                n->marca = n->escenario->selloSectores;
                if (!m_filtro || m_filtro(n, m_datos)) m_siguiente.push_back(n);
            }
    }
    m_anillo.swap(m_siguiente);
    m_terminado = m_anillo.empty();
    return !m_terminado;
}

void CRellenoSectores::End() {
    if (!m_pasada) return;
    ResetMarcaSectores();
    m_pasada = 0;
}

int32_t FindCaminoEscenario(CBicho* bicho, const float* pi, CSector* si, const float* pf, CSector* sf,
                            CCamino* camino) {
    if (!bicho || !pi || !pf || !sf || !camino) return 1;
    // A creature inside another entity starts where its seat lets it out, whatever start was given.
    float salida[3] = {};
    if (bicho->GetPadre()) {
        if (GetPuntoSalidaAsientoBicho(bicho, salida, &si) != 0) return 1;
        pi = salida;
    }
    if (!si) return 1;
    camino->Reset();
    const CRequisitosSector ninguno;
    return CBuscadorCaminos::FindCamino(bicho, si, pi, sf, pf, camino, TMOV_MANEJADO_SIGUIENTE_OBJETIVO,
                                        0x3077F, &ninguno, 1, 0, -1.0f) == 0
               ? 0
               : 1;
}
