// Hearing: the live noises in the creature's scenario, not its own, within their radius or echoed.
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

bool Oido::Oye(const CRuido& r) const {
    if (!m_pBicho || !r.sector || r.fuente == m_pBicho) return false;
    const CSector* s = m_pBicho->GetSector();
    if (!s || s->escenario != r.sector->escenario) return false;
    if (r.IsEco()) return true;
    const float* p = m_pBicho->GetPosicion();
    const float dx = p[0] - r.pos[0], dy = p[1] - r.pos[1], dz = p[2] - r.pos[2];
    return dx * dx + dy * dy + dz * dz <= r.radio2;
}

void Oido::Update() {
    m_oidos.clear();
    if (!m_pBicho || !m_pBicho->GetSector()) return;
    const IGestorRuidos* g = m_pGestor;
    if (!g) {
        CMundo* mundo = GetMundo();
        g = mundo ? mundo->GetGestorRuidos() : nullptr;
    }
    if (!g) return;
    for (int32_t i = 0; i < g->GetNumRuidos(); ++i)
        if (CRuido* r = g->GetRuido(i); r && Oye(*r)) m_oidos.push_back(r);
}
