// The world's side of the collision passes.
#include "Juego/Mundo/CColisionesMundo.h"

#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Volumenes/CInfoValla.h"

namespace {
// Gives the collision passes indexed access to the walls, sections, ropes and cylinders of the
// global map, while scenario filter, search stamp and tick come from the world. Indices run from 0
// to the matching count minus one; one outside that range yields false, null or no effect.
CMapaMundo& Mapa(CMundo&) {
    return GetMapaMundo();
}
} // namespace

const uint8_t* CColisionesMundo::GetFiltro(int32_t* num) {
    const CGestorBichosPorEsc* g = m_mundo.GetGestorBichosPorEsc();
    *num = g ? g->GetNumEscenarios() : 0;
    // Without a manager the filter is null and the count 0, so callers get a consistent pair.
    return g ? g->GetActivos() : nullptr;
}

int32_t CColisionesMundo::EmpiezaBusqueda() {
    return m_mundo.AvanzaMarcaBusqueda();
}

int32_t CColisionesMundo::GetNumParedes() {
    return int32_t(Mapa(m_mundo).paredes.size());
}

bool CColisionesMundo::GetPared(int32_t i, CParedContacto* pared) {
    if (i < 0 || i >= GetNumParedes()) return false;
    const CInfoParedGolpeable& p = *Mapa(m_mundo).paredes[size_t(i)];
    // An invalid wall still occupies its index, so a pass must skip a false result and carry on;
    // *pared is then left unwritten.
    if (!p.valido) return false;
    p.GetBases(pared->a, pared->b);
    pared->altura = p.altura;
    pared->escenario = p.escenario;
    return true;
}

void CColisionesMundo::TocaPared(int32_t i, CBicho* /*bicho*/) {
    if (i < 0 || i >= GetNumParedes()) return;
    CInfoParedGolpeable& p = *Mapa(m_mundo).paredes[size_t(i)];
    p.contactos++;
    p.tickContacto = m_mundo.GetTick();
}

int32_t CColisionesMundo::GetNumSecciones() {
    return int32_t(Mapa(m_mundo).secciones.size());
}

CSeccionColisionable* CColisionesMundo::GetSeccion(int32_t i) {
    return i >= 0 && i < GetNumSecciones() ? Mapa(m_mundo).secciones[size_t(i)].get() : nullptr;
}

int32_t CColisionesMundo::GetNumCilindros() {
    return int32_t(Mapa(m_mundo).cilindros.size());
}

// Cylinders are stored by value, so the pointer refers into the container itself, unlike sections
// and ropes, which are held through pointers.
const CCilindroEmpuje* CColisionesMundo::GetCilindro(int32_t i) {
    return i >= 0 && i < GetNumCilindros() ? &Mapa(m_mundo).cilindros[size_t(i)] : nullptr;
}

int32_t CColisionesMundo::GetNumCuerdas() {
    return int32_t(Mapa(m_mundo).cuerdas.size());
}

CCuerda* CColisionesMundo::GetCuerda(int32_t i) {
    return i >= 0 && i < GetNumCuerdas() ? Mapa(m_mundo).cuerdas[size_t(i)].get() : nullptr;
}
