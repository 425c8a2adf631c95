// The soldier under a group script: the group's messages (status 92, launch 93, end 96), mode 3 carrying
// out the runner's action orders one after the other (waits, walks, turns, postures, routes, teleports),
// an interruption by what he perceives and his saved part of the script.
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/CSeguidorPatrulla.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <initializer_list>

namespace {
constexpr float VELOCIDAD_PASO = 3.0f;
constexpr float VELOCIDAD_CARRERA = 5.5f;
} // namespace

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
        m_bAccionScript = 0;
        // A soldier at his routine takes it now; one busy with a reaction comes to it when he returns.
        if (m_modo == 3 || m_modo == 9 || m_modo == 20 || m_modo == 5 || m_modo == 1) {
            InterruptModo(1);
            if (!AplazaInicio(0, 3, 0)) EnterOrden(0, 0);
        }
        return true;
    }
    case mensajes_script::FIN_SCRIPT:
        if (m_pScript && m_pScript->HasScript()) {
            plat::Traza("Soldado %s: deja su script %s", m_pBicho ? m_pBicho->GetNombre() : "",
                        m_pScript->GetNombreScript());
            m_pScript->Stop(&m_estadoScript);
            m_bAccionScript = 0;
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
    m_bAccionScript = 0;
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

void ComporAlemanScript::TickScript() {
    if (!TieneScriptGrupo()) return;
    // What he perceives interrupts the script; he comes back to it when his reaction is over.
    if (ReactPercepcion(1)) {
        SuspendScript();
        m_bAccionScript = 0;
        return;
    }
    if (m_modo != 3) return;
    if (m_pScript->IsTerminado()) {
        AcabaScript();
        return;
    }
    if (!m_bAccionScript) {
        EmpiezaAccionScript();
        return;
    }
    if (!AccionScriptAcabada()) return;
    plat::Traza("Soldado %s: script %s: acaba la orden %s", m_pBicho->GetNombre(), m_pScript->GetNombreScript(),
                m_pScript->GetNombreOrdenActual());
    m_bAccionScript = 0;
    m_pScript->Step();
    m_pScript->GetEstado(&m_estadoScript);
    if (m_pScript->IsTerminado()) AcabaScript();
}

void ComporAlemanScript::EmpiezaAccionScript() {
    m_bAccionScript = 1;
    ApplyReactividadScript();
    const int32_t orden = m_pScript->GetOrdenActual();
    plat::Traza("Soldado %s: script %s: toma la orden %s", m_pBicho->GetNombre(), m_pScript->GetNombreScript(),
                m_pScript->GetNombreOrdenActual());
    switch (orden) {
    case ordenes_miembro::ESPERAR_TIEMPO:
        m_esperaScript = m_pScript->GetArgEntero(0);
        if (m_pGestor) m_pGestor->Stop();
        break;
    case ordenes_miembro::ESPERAR_INFINITO:
        if (m_pGestor) m_pGestor->Stop();
        break;
    case ordenes_miembro::IRAPOS:
    case ordenes_miembro::IRAPOSP: {
        float pos[3];
        CSector* sector = nullptr;
        int32_t estado = -1;
        bool corre = false, lento = false;
        if (!m_pGestor || !m_pScript->GetDestino(pos, &sector, &estado, &corre, &lento) || !sector) {
            m_esperaScript = 0;
            break;
        }
        m_pGestor->RunIrAPosicion(pos, sector, corre ? VELOCIDAD_CARRERA : VELOCIDAD_PASO, corre ? 1 : 0, 0, 0, 6,
                                  75);
        break;
    }
    case ordenes_miembro::SET_ANGULO:
        if (m_pGestor) m_pGestor->RunGirar(m_pScript->GetAngulo(), 0);
        break;
    case ordenes_miembro::SET_ESTADO_LOGICO:
    case ordenes_miembro::SET_INSTANTANEO_ESTADO_LOGICO: {
        // The window and parapet stances are taken at their places, not on a script's word.
        COrdenScript o;
        m_esperaScript = 0; // 1 while a posture change runs (the saved wait word carries it)
        if (!m_pGestor || !m_pScript->GetOrden(&o) || o.postura < 0 || o.postura == 3 || o.postura == 7 ||
            CEstadoAnimacionUnidad::GetPosturaMotor(o.postura) == m_pBicho->GetPostura())
            break;
        m_pGestor->Stop();
        if (orden == ordenes_miembro::SET_ESTADO_LOGICO)
            m_pGestor->RunCambiarPosturaTr(o.postura, nullptr);
        else
            m_pGestor->RunCambiarPosturaASaco(o.postura, nullptr);
        m_esperaScript = 1;
        break;
    }
    case ordenes_miembro::USA_RUTA: {
        // A route of the script's bank, walked by his route follower as a patrol walks it; a looping
        // route holds him until the script is ended or a perception takes him from it.
        COrdenScript o;
        CMundo* mundo = GetMundo();
        ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr;
        CRutaPasos* ruta = guion && m_pScript->GetOrden(&o) ? guion->FindRuta(o.nombre) : nullptr;
        m_esperaScript = 0;
        if (!ruta || !m_pGestor || !m_pGestor->GetSeguidorPatrulla()) {
            plat::Traza("Soldado %s: no sigue la ruta %s: %s", m_pBicho->GetNombre(), o.nombre,
                        ruta ? "no tiene seguidor de rutas" : "el banco de rutas no la tiene");
            break;
        }
        if (m_pGestor->RunPatrullaRuta(ruta) == 0) m_esperaScript = 1;
        break;
    }
    case ordenes_miembro::TELEPORT: {
        COrdenScript o;
        CMundo* mundo = GetMundo();
        if (m_pScript->GetOrden(&o) && o.sector && mundo) {
            if (m_pGestor) m_pGestor->Stop();
            m_pBicho->Teletransporta(o.punto, m_pBicho->GetAngulo(), mundo->GetEscenarioSector(o.sector), o.sector, 0);
        }
        break;
    }
    default:
        plat::Traza("Soldado %s: la orden de script %s no la hace aun; sigue", m_pBicho->GetNombre(),
                    m_pScript->GetNombreOrdenActual());
        break;
    }
}

bool ComporAlemanScript::AccionScriptAcabada() {
    switch (m_pScript->GetOrdenActual()) {
    case ordenes_miembro::ESPERAR_TIEMPO:
        return --m_esperaScript <= 0;
    case ordenes_miembro::ESPERAR_INFINITO:
        return false;
    case ordenes_miembro::IRAPOS:
    case ordenes_miembro::IRAPOSP:
    case ordenes_miembro::SET_ANGULO:
        return !m_pGestor || m_pGestor->IsProgramaAcabado();
    case ordenes_miembro::SET_ESTADO_LOGICO:
    case ordenes_miembro::SET_INSTANTANEO_ESTADO_LOGICO:
        return m_esperaScript == 0 || !m_pGestor || m_pGestor->IsProgramaAcabado();
    case ordenes_miembro::USA_RUTA: {
        const CSeguidorPatrulla* seguidor = m_pGestor ? m_pGestor->GetSeguidorPatrulla() : nullptr;
        return m_esperaScript == 0 || !seguidor || seguidor->GetEstado() == CSeguidorPatrulla::TERMINADO ||
               seguidor->GetEstado() == CSeguidorPatrulla::SIN_RUTA;
    }
    default:
        return true;
    }
}

int32_t ComporAlemanScript::SerializeScript(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t hay = m_pScript ? 1 : 0;
    if (SerializeU8(bEscribe, &hay, flujo) != 0) return 1;
    if (!bEscribe) {
        m_pScript.reset();
        m_estadoScript = CEstadoEjecutor{};
        if (hay) m_pScript = CreaEjecutorMiembro();
    }
    if (hay && (!m_pScript || m_pScript->Serialize(bEscribe, flujo))) return 1;
    if (!bEscribe && m_pScript) m_pScript->GetEstado(&m_estadoScript);
    return SerializeU8(bEscribe, &m_estadoScript.propio, flujo) != 0 || SerializeU8(bEscribe, &m_bAccionScript, flujo) ||
           SerializeI32(bEscribe, &m_esperaScript, flujo);
}
