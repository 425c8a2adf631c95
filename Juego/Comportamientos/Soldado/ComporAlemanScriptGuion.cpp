// The soldier under a group script: the group's messages (status 92, launch 93, end 96), the script's
// reaction flags and his saved part of the script; its orders are the interpreter's (Rutinas/).
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <initializer_list>

bool ComporAlemanScript::RecibeMensajeScript(int32_t codigo, void* datos) {
    switch (codigo) {
    case mensajes_script::PIDE_ESTADO:
        if (datos) *static_cast<CEstadoEjecutor**>(datos) = &m_estadoScript;
        return true;
    case mensajes_script::LANZA_SCRIPT: {
        auto* l = static_cast<CLanzamientoScript*>(datos);
        if (!l || !m_pBicho || m_modo == 4 || m_muerte.IsMuerto()) return true;
        if (!m_pScript) {
            m_pScript = CreaEjecutorMiembro();
            if (!m_pScript) return true;
        }
        m_pScript->SetYoBicho(m_pBicho);
        m_pScript->Start(*l, &m_estadoScript);
        m_bScriptInterrumpido = 0;
        // A soldier at his routine takes it now; one busy with a reaction comes to it when he returns.
        if (m_modo == 3 || m_modo == 9 || m_modo == 20 || m_modo == 5 || m_modo == 1) {
            InterruptModo(1);
            m_pOrdenes->Interpreta();
        }
        return true;
    }
    case mensajes_script::FIN_SCRIPT:
        if (m_pScript && m_pScript->HasScript()) {
            plat::Traza("Soldado %s: deja su script %s", m_pBicho ? m_pBicho->GetNombre() : "",
                        m_pScript->GetNombreScript());
            m_pScript->Stop(&m_estadoScript);
            ApplyReactividadScript();
            if (m_modo == 3) {
                if (m_pGestor) m_pGestor->Stop();
                ReturnPuesto();
            }
        }
        return true;
    default:
        return false;
    }
}

void ComporAlemanScript::AcabaScript() {
    plat::Traza("Soldado %s: acaba su script %s", m_pBicho->GetNombre(), m_pScript->GetNombreScript());
    m_pScript->Stop(&m_estadoScript);
    ApplyReactividadScript();
    ReturnPuesto();
}

// Which perceptions may take him from his script: the script's reaction flags switch the reactions to
// the enemy seen, to noises, to bodies and to distractions. Without a script he hears again; the
// reactions come back with the entry of whatever mode he takes next.
void ComporAlemanScript::ApplyReactividadScript() {
    if (!m_pSentidos) return;
    if (!TieneScriptGrupo()) {
        m_pSentidos->m_bOido = 1;
        return;
    }
    namespace r = reactividad_script;
    const uint32_t f = m_pScript->GetFlagsReactividad();
    int32_t apagadas[24] = {};
    int32_t n = 0;
    auto Apaga = [&](std::initializer_list<int32_t> tipos, bool encendidas) {
        if (!encendidas)
            for (int32_t t : tipos)
                apagadas[n++] = t;
    };
    Apaga({3, 5, 7, 9, 10}, f & r::VER_ENEMIGOS);
    Apaga({27, 28, 32, 33}, !m_bJamasSeDistrae && (f & r::ATENDER_CADAVERES));
    Apaga({24, 31, 39, 42, 43, 44, 45, 46}, !m_bJamasSeDistrae && (f & r::ATENDER_DISTRACCIONES));
    m_pSentidos->EnableReacciones();
    m_pSentidos->DisableReacciones(apagadas);
    m_pSentidos->m_bOido = (f & r::OIR_SONIDOS) ? 1 : 0;
}

int32_t ComporAlemanScript::SerializeScript(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t hay = m_pScript ? 1 : 0;
    if (SerializeU8(bEscribe, &hay, flujo) != 0) return 1;
    if (!bEscribe) {
        // A runner he already has reads its own saved part (its reading overwrites all of it).
        m_estadoScript = CEstadoEjecutor{};
        if (!hay)
            m_pScript.reset();
        else if (!m_pScript)
            m_pScript = CreaEjecutorMiembro();
    }
    if (hay && (!m_pScript || m_pScript->Serialize(bEscribe, flujo))) return 1;
    if (!bEscribe && m_pScript) m_pScript->GetEstado(&m_estadoScript);
    return SerializeU8(bEscribe, &m_estadoScript.propio, flujo) != 0 || m_pOrdenes->Serialize(bEscribe, flujo);
}
