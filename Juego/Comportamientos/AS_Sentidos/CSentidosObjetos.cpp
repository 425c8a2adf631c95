// Sight candidates of second bodies: a unit leaning out of a window or a door shows its dummy, and the
// dummy's categories decide what the soldier makes of it (mostly kind 5, an enemy at a window).
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/EstimuloRespuesta.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cstring>

void CSentidos::VerObjetosVista(CPercepcion& b) {
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    // The seen second bodies are the soldier's dummy sight: a soldier without a dummy sees none.
    if (!v || !GetDummyBicho(m_pBicho)) return;
    const std::vector<CRegistroVisto> vistos = v->GetDummiesVistos();
    for (const CRegistroVisto& r : vistos)
        VerObjeto(r, b);
}

void CSentidos::VerObjeto(const CRegistroVisto& visto, CPercepcion& b) {
    CBicho* u = visto.objetivo.Get();
    if (!u || !GetDummyBicho(u) || IsIgnorado(u)) return;
    const uint32_t k = u->GetFlags(1);
    if (k & (0x2 | 0x1)) {
        CandidatoDummy(visto, u, b, true, true);
    } else if (k & (0x100 | 0x200)) {
        if (visto.cerca && (m_modoVista == 1 || m_modoVista == 2)) CandidatoDummy(visto, u, b, false, true);
        if (k & 0x100) Envia(u, MensajeSentidos::VISTO_ESPECIAL, m_pBicho);
    } else if (k & 0x400) {
        CRespuestaBicho r;
        Envia(u, MensajeSentidos::QUE_HACES, &r);
        const int32_t tipo = r.codigo == 3 || r.codigo == 4 ? 18 : r.codigo == 5 || r.codigo == 6 ? 19 : 0;
        if (!tipo) return;
        const CRegistroEstimulo e = EstimuloDeRespuesta(r);
        const float d =
            !e.bicho.IsNula() ? GetDistBicho(e.bicho.Get()) : GetDistPunto(e.posObjeto, e.sectorObjeto);
        if (!Acepta(tipo, b, Empate::DISTANCIA, d)) return;
        b.tipo = tipo;
        b.estimulo = e;
    } else if (k & 0x8000) {
        CandidatoDummy(visto, u, b, false, false);
    }
}

// Kind 5: the unit that leans out, with its dummy's place as the stimulus's object half. A unit that
// fired and is the remembered target alerts the soldier (not for the scripted-scene row).
void CSentidos::CandidatoDummy(const CRegistroVisto& visto, CBicho* u, CPercepcion& b, bool lado, bool alerta) {
    if (lado && !GetServiciosMundo()->IsBandoEnemigo(u->GetBandoActual(), m_pBicho->GetBando())) return;
    const bool teatro = (u->GetFlags(11) & 0x8) && !m_bTeatro && g_pParametrosGlobales &&
                        g_pParametrosGlobales->m_bTeatrillo;
    if (teatro) return;
    if (alerta && u->m_bHaDisparado && !m_bAzul && m_objetivoRecordado.objeto.Get() == u)
        m_bAlertado = 1;
    if (!Acepta(5, b, Empate::DISTANCIA, GetDistPunto(visto.pos, visto.sector))) return;
    b.tipo = 5;
    b.estimulo.Clear();
    b.estimulo.objeto.Set(u);
    std::memcpy(b.estimulo.posObjeto, visto.pos, sizeof visto.pos);
    b.estimulo.sectorObjeto = visto.sector;
    std::memcpy(b.estimulo.posDuenio, u->GetPosicion(), sizeof b.estimulo.posDuenio);
    b.estimulo.sectorDuenio = u->GetSector();
}
