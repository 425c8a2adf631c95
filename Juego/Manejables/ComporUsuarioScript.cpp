// The player unit under a mission script: a group's launch (message 93) puts it in the scripted state,
// whose tick steps the script runner; the end of the script, a player's order or another state hands
// the unit back. The group reads the runner's status (message 92) and ends the script (message 96).
#include "Juego/Manejables/ComporUsuario.h"

#include "Juego/Manejables/DuenoScriptUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"
#include "Plataforma/Traza.h"

#include <new>

int32_t ComporUsuario::CreaScript() {
    delete m_pScript;
    m_pScript = new (std::nothrow) CScriptManejable;
    if (!m_pDuenoScript) m_pDuenoScript = new (std::nothrow) CDuenoScriptUsuario(this);
    if (!m_pScript || !m_pDuenoScript || m_pScript->Init() != 0) {
        delete m_pScript;
        m_pScript = nullptr;
        return 1;
    }
    return 0;
}

void ComporUsuario::AtaScript() {
    if (m_pScript && m_pBicho && m_pDuenoScript) m_pScript->SetBicho(m_pBicho, m_pDuenoScript);
}

void ComporUsuario::ActualizaEstadoScript() {
    m_estadoScript.propio = m_estado == ESTADO_NORMAL || m_estado == ESTADO_ENLAZADO ||
                                    m_estado == ESTADO_ENLAZADO2 || m_estado == ESTADO_SCRIPT
                                ? 1
                                : 0;
}

bool ComporUsuario::RecibeMensajeScript(int32_t codigo, void* datos) {
    switch (codigo) {
    case mensajes_script::PIDE_ESTADO:
        ActualizaEstadoScript();
        if (datos) *static_cast<CEstadoEjecutor**>(datos) = &m_estadoScript;
        return true;
    case mensajes_script::LANZA_SCRIPT: {
        auto* l = static_cast<CLanzamientoScript*>(datos);
        // A dead or unconscious unit takes no script: the group sees the launch not taken.
        if (!l || !m_pBicho || IsMuertoOInconsciente()) return true;
        if (!m_pScript && CreaScript() != 0) return true;
        AtaScript();
        SetEstado(ESTADO_SCRIPT);
        m_pScript->Start(*l, &m_estadoScript);
        ActualizaEstadoScript();
        return true;
    }
    case mensajes_script::FIN_SCRIPT:
        SetEstado(ESTADO_NORMAL);
        return true;
    default:
        return false;
    }
}

void ComporUsuario::StopScript() {
    if (m_pScript) m_pScript->Stop(&m_estadoScript);
    if (m_pDuenoScript) m_pDuenoScript->StopRuta();
}

void ComporUsuario::TickScript() {
    if (m_pDuenoScript) m_pDuenoScript->TickRuta();
    if (m_pScript) m_pScript->Update();
    if (m_estado == ESTADO_SCRIPT && (!m_pScript || !m_pScript->IsActivo())) SetEstado(ESTADO_NORMAL);
}
