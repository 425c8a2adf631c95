// The routines a soldier resumes besides his post (his squad's orders, an authored route, a vehicle
// seat, his script, his flee scheme), the head indicator and the fixed look.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

void ComporAlemanScript::ResumeEscuadra() {
    if (AplazaInicio(0, 20, 4)) return;
    m_bJamasSeDistrae = 1;
    EnterRutina(4);
    // A soldier who cannot answer his squad stays in the routine without taking its report.
    const bool parado = (m_pBicho->GetFlags(1) & ((1u << 27) | (1u << 20) | (1u << 30))) != 0 ||
                        (m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
    if (IsOcupado() || parado || m_modo == 21 || !m_pBicho->EstaVivo()) return;
    GetRutinasSoldado().EjecutaAvisoEscuadra(m_pBicho);
}

void CRutinaSoldado::PonNerviosoEscuadra(bool paraSiempre) {
    if (paraSiempre) m_s.m_tiempoCalma = -1;
    m_s.m_alerta = 1;
    m_s.m_cuentaCalma = m_s.m_tiempoCalma;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 1u;
    m_s.m_pBicho->Flags(11) |= 2u;
}

void CRutinaSoldado::PlayPoseEscuadra(int32_t animacion) {
    m_s.m_animPropia = animacion;
    if (animacion >= 0) m_s.m_reproductor.Play(animacion);
}

void CRutinaSoldado::StopPoseEscuadra() {
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
}

void ComporAlemanScript::StartRuta(int32_t tipo) {
    m_pRutina->StartRuta(tipo);
}

void ComporAlemanScript::StartPasajeroEscanear() {
    m_pRutina->StartPasajeroEscanear();
}

void ComporAlemanScript::SuspendScript() {
    if (!TieneScriptGrupo() || m_bScriptInterrumpido) return;
    m_bScriptInterrumpido = 1;
    m_estadoEspecialGuardado = m_estadoEspecial;
    m_pOrdenes->RecordVuelta();
    m_pScript->SetInterrupcion();
    // Whatever he is about to do, he does it as himself: seen, touched and perceiving.
    if (m_estadoEspecial != 3) m_pOrdenes->SetEstadoEspecial(3);
}

void ComporAlemanScript::ResumeScript(bool enSeguida) {
    m_flags &= ~FL_SCRIPT_RETOMADO;
    InterruptModo(1);
    if (!TieneScriptGrupo()) {
        // A script the squads' services say he has (none yet but a test's) is only stood in.
        if (!GetRutinasSoldado().TieneScript(m_pBicho)) {
            ReturnPuesto();
            return;
        }
        if (AplazaInicio(0, 3, enSeguida ? 0 : 16)) return;
        EnterOrden(enSeguida ? 0 : 16, 0);
        plat::Traza("Soldado %s: %s (provisional: se queda en el modo)", m_pBicho->GetNombre(),
                    enSeguida ? "sigue su script" : "vuelve a donde dejo su script");
        return;
    }
    m_pBicho->Flags(11) |= 1u << 3;
    plat::Traza("Soldado %s: vuelve a su script %s", m_pBicho->GetNombre(), m_pScript->GetNombreScript());
    if (enSeguida || !m_bScriptInterrumpido) {
        m_pOrdenes->Interpreta();
        return;
    }
    if (m_estadoEspecialGuardado != m_estadoEspecial) m_pOrdenes->SetEstadoEspecial(m_estadoEspecialGuardado);
    // Back to the resume label: he first takes again the position he held, or walks back to where he
    // was taken from it.
    m_pScript->ResumeEnEtiqueta();
    if (!m_pOrdenes->ResumePosicion()) m_pOrdenes->StartVolverAPunto();
}

void ComporAlemanScript::StartHuidaAlternando() {
    m_pRutina->StartHuidaAlternando();
}

void ComporAlemanScript::StartHuidaEnganchando() {
    m_pRutina->StartHuidaEnganchando(m_pRutina->GetPosicionHuida());
}

void ComporAlemanScript::SetIndicadorTemporal(int32_t tipo, int32_t ticks) {
    m_pBicho->SetIndicador(tipo);
    m_indicador.mostrado = 1;
    m_indicador.permanente = ticks == -1 ? 1 : 0;
    m_indicador.cuenta = ticks;
}

void ComporAlemanScript::ClearIndicador() {
    if (!m_indicador.mostrado) return;
    m_pBicho->SetIndicador(0);
    m_indicador.mostrado = 0;
}

void ComporAlemanScript::UpdateIndicador() {
    if (!m_indicador.mostrado) return;
    if (m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) {
        ClearIndicador();
        return;
    }
    if (m_indicador.permanente) return;
    if (m_indicador.cuenta <= 0) ClearIndicador();
    m_indicador.cuenta--;
}

void ComporAlemanScript::SetAlerta() {
    if (m_rol == ROL_FRANCOTIRADOR) m_vista.SetConoNormal();
    m_alerta = 1;
    m_flags |= FL_ALERTADO_GUION;
    // Categories 2 and 22 go, 21 comes.
    if (Vista* v = m_pBicho->GetVista())
        v->SetMascaraInteres((v->GetMascaraInteres() & ~((uint64_t(1) << 2) | (uint64_t(1) << 22))) |
                             (uint64_t(1) << 21));
    m_vista.InvalidateCono();
    if (m_pSentidos) m_pSentidos->m_estadoCompor |= 1u << 2;
    m_pBicho->Flags(11) |= 1u << 3;
}

void ComporAlemanScript::SetMiradaFija() {
    m_bMiradaFija = 1;
    if (m_rol == ROL_FRANCOTIRADOR) m_vista.SetConoNormal();
    // What he no longer looks for: categories 2, 21 and 22.
    if (Vista* v = m_pBicho->GetVista())
        v->SetMascaraInteres(v->GetMascaraInteres() &
                             ~((uint64_t(1) << 2) | (uint64_t(1) << 21) | (uint64_t(1) << 22)));
    if (m_pGestor) m_pGestor->Stop();
    m_vista.StopMirar(true);
}
