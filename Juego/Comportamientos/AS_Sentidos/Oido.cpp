// Hearing: the live noises in the creature's scenario, not its own, within their radius or echoed.
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

bool Oido::Oye(const CRuido& r) const {
    if (!m_pBicho || !r.sector || r.fuente == m_pBicho) return false;
    const CSector* s = m_pBicho->GetSector();
    if (!s || s->escenario != r.sector->escenario) return false;
    if (r.IsEco()) return true;
    return Distancia2(r) <= r.radio2;
}

float Oido::Distancia2(const CRuido& r) const {
    const float* p = m_pBicho->GetPosicion();
    const float dx = p[0] - r.pos[0], dy = p[1] - r.pos[1], dz = p[2] - r.pos[2];
    return dx * dx + dy * dy + dz * dz;
}

void Oido::Update() {
    m_oidosAntes.swap(m_oidos);
    m_oidos.clear();
    if (!m_pBicho || !m_pBicho->GetSector()) return;
    const IGestorRuidos* g = m_pGestor;
    if (!g) {
        CMundo* mundo = GetMundo();
        g = mundo ? mundo->GetGestorRuidos() : nullptr;
    }
    if (!g) return;
    for (int32_t i = 0; i < g->GetNumRuidos(); ++i)
        if (CRuido* r = g->GetRuido(i); r && Oye(*r)) {
            m_oidos.push_back(r);
            // Only the first tick a noise is heard, and not steps, which every walking unit raises.
            if (r->tipo != TIPO_PASOS &&
                std::find(m_oidosAntes.begin(), m_oidosAntes.end(), r) == m_oidosAntes.end())
                plat::Traza("Oido %s: oye el ruido %d de tipo %d de %s a %.1f", m_pBicho->GetNombre(), int(r->id),
                            int(r->tipo), r->fuente ? r->fuente->GetNombre() : "nadie", double(std::sqrt(Distancia2(*r))));
        }
}
