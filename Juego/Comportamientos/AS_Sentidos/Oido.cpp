// Hearing: the live noises in the listener's scenario, not its own, within their radius or echoed; a
// creature leaning out of a window also hears those that reach its standing place.
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

namespace {

// Heard from this place: in its scenario, and within the noise's reach unless it is an echo.
bool AlAlcance(const CRuido& r, const CSector* s, const float* p) {
    if (!s || s->escenario != r.sector->escenario) return false;
    if (r.IsEco()) return true;
    const float dx = p[0] - r.pos[0], dy = p[1] - r.pos[1], dz = p[2] - r.pos[2];
    return dx * dx + dy * dy + dz * dz <= r.radio2;
}

// Bit 23 + s of the maker's sighting word: heard by side s.
constexpr int32_t BIT_OIDO_POR_BANDO = 23;

// Who hears: the creature, or its carrier while it stands in no sector (it hears from there).
const CBicho* Oyente(const CBicho* b) {
    if (!b) return nullptr;
    return b->GetSector() ? b : b->GetPadre();
}

} // namespace

bool Oido::Oye(const CRuido& r) const {
    const CBicho* oyente = Oyente(m_pBicho);
    if (!oyente || !oyente->GetSector() || !r.sector || r.fuente == m_pBicho) return false;
    if (oyente->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) return false;
    if (AlAlcance(r, oyente->GetSector(), oyente->GetPosicion())) return true;
    // Leaning out of a window, he also hears what reaches the place he stands at.
    CLugar ventana;
    return m_pBicho->m_pVentana && GetPosVentanaBicho(m_pBicho, &ventana) && AlAlcance(r, ventana.sector, ventana.pos);
}

float Oido::Distancia2(const CRuido& r) const {
    const float* p = Oyente(m_pBicho)->GetPosicion();
    const float dx = p[0] - r.pos[0], dy = p[1] - r.pos[1], dz = p[2] - r.pos[2];
    return dx * dx + dy * dy + dz * dz;
}

void Oido::Update() {
    // Last tick's noises may be gone by now: only their numbers are kept.
    m_idsAntes.swap(m_ids);
    m_ids.clear();
    m_oidos.clear();
    if (!Oyente(m_pBicho) || !Oyente(m_pBicho)->GetSector()) return;
    const IGestorRuidos* g = m_pGestor;
    if (!g) {
        CMundo* mundo = GetMundo();
        g = mundo ? mundo->GetGestorRuidos() : nullptr;
    }
    if (!g) return;
    for (int32_t i = 0; i < g->GetNumRuidos(); ++i)
        if (CRuido* r = g->GetRuido(i); r && Oye(*r)) {
            m_oidos.push_back(r);
            m_ids.push_back(r->id);
            // The maker learns that this side heard him.
            const int32_t bando = m_pBicho->GetBando();
            if (r->fuente && r->fuente->GetBando() != bando && bando >= 0 && bando < NUM_BANDOS)
                r->fuente->m_avistamientos |= 1u << (BIT_OIDO_POR_BANDO + bando);
            // Only the first tick a noise is heard, and not steps, which every walking unit raises.
            if (r->tipo != TIPO_PASOS &&
                std::find(m_idsAntes.begin(), m_idsAntes.end(), r->id) == m_idsAntes.end())
                plat::Traza("Oido %s: oye el ruido %d de tipo %d de %s a %.1f%s", m_pBicho->GetNombre(),
                            int(r->id), int(r->tipo), r->fuente ? r->fuente->GetNombre() : "nadie",
                            double(std::sqrt(Distancia2(*r))), r->IsEco() ? " (su eco)" : "");
        }
}
