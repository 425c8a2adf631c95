// The scripted player unit's executor: the runner's action orders as the unit's order records.
#include "Juego/Intendencia/Grupos/CEjecutorGrupoManejable.h"

#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Objetos/CBicho.h"

// Runs a group script for one player unit by handing the work to a member runner and reading the
// runner's current action out into a record kept here. SetBicho has to come before Start, which
// copies the performer into the script's variables. After that Step moves past the current action,
// GetOrden reads it and Evento sends an interrupted unit back to its resume label. Without a
// script the unit counts as finished.
std::unique_ptr<CEjecutorScriptGrupo> CreaEjecutorScriptGrupo() {
    return std::make_unique<CEjecutorGrupoManejable>();
}

int32_t CEjecutorGrupoManejable::Init() {
    m_orden = COrdenScript();
    return m_runner.Init();
}

void CEjecutorGrupoManejable::Free() {
    m_runner.Free();
    m_runner.SetYoBicho(nullptr);
}

int32_t CEjecutorGrupoManejable::SetBicho(CBicho* bicho) {
    if (!bicho) return 1;
    m_runner.SetYoBicho(bicho);
    return 0;
}

void CEjecutorGrupoManejable::Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) {
    m_runner.Start(lanzamiento, estado);
}

void CEjecutorGrupoManejable::Stop(CEstadoEjecutor* estado) {
    if (m_runner.HasScript()) m_runner.Stop(estado);
}

const char* CEjecutorGrupoManejable::GetScript() const {
    return m_runner.HasScript() ? m_runner.GetNombreScript() : nullptr;
}

void CEjecutorGrupoManejable::Evento(CBicho*, int32_t* registroEvento) {
    if (registroEvento) ++*registroEvento;
    if (!m_runner.HasScript()) return;
    // Taken before the resume, whose orders may already set another interruption event.
    m_runner.SetInterrupcion();
    m_runner.ResumeEnEtiqueta();
}

void CEjecutorGrupoManejable::Step(int32_t*) {
    m_runner.Step();
}

bool CEjecutorGrupoManejable::IsTerminado() const {
    return !m_runner.HasScript() || m_runner.IsTerminado();
}

// The pointer leads to m_orden, which the next successful call overwrites.
const COrdenScript* CEjecutorGrupoManejable::GetOrden() const {
    if (IsTerminado() || !m_runner.GetOrden(&m_orden)) return nullptr;
    return &m_orden;
}

int32_t CEjecutorGrupoManejable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return m_runner.Serialize(bEscribe, flujo);
}
