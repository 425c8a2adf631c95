// The world object: life cycle and the global pointer.
#include "Juego/Mundo/CMundo.h"

namespace {
CMundo* g_pMundo = nullptr;
}

CMundo* GetMundo() { return g_pMundo; }
void SetMundo(CMundo* mundo) { g_pMundo = mundo; }

CMundo::CMundo() { Clear(); }
CMundo::~CMundo() { FreeSiCargado(); }

int32_t CMundo::LoadMundo(const CNodoEtiqueta* /*mision*/, const CNodoEtiqueta* /*base*/, const char* /*carpeta*/) {
    Clear();
    return 1;
}
void CMundo::PreparaPartidaRed() {}
void CMundo::Update() {}
void CMundo::PreparaDibujo() {}
void CMundo::FinDibujo() {}
void CMundo::Clear() { m_cargado = 0; }
int32_t CMundo::Free() {
    m_cargado = 0;
    return 0;
}
int32_t CMundo::FreeSiCargado() {
    if (!m_cargado) return 0;
    int32_t r = Free();
    m_cargado = 0;
    return r;
}
int32_t CMundo::GetNumEscenario(const char* /*nombre*/) const { return -1; }
int32_t CMundo::GetNumEscenarios() const { return 0; }
void CMundo::SetEscenarioActual(int32_t /*escenario*/) {}
void CMundo::RecalculaTiposConocidos() {}
CGestorSonidosFisicos* CMundo::GetGestorSonidos() const { return nullptr; }
CGestorDescEscenarios* CMundo::GetDescEscenarios() const { return nullptr; }
CSeccionesScript* CMundo::GetScript() const { return nullptr; }
