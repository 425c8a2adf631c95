// Per-scenario unit lists and the active-scenario pass.
#include "Juego/Geometria/CGestorBichosPorEsc.h"

#include "Juego/Objetos/CBicho.h"

#include <new>

// Keeps two lists per scenario, all its units and its executed ones, and decides which scenarios
// run. Additions and removals are only queued and take effect in ApplyPendientes. Each tick Update
// works out the active scenarios afresh, and UpdateLimitado then updates the executed units of
// those, so it must come after Update.
int CGestorBichosPorEsc::Init(int32_t numEscenarios) {
    Free();
    if (numEscenarios <= 0) return 1;
    m_registros = new (std::nothrow) CRegistro[size_t(numEscenarios)];
    // The empty parentheses zero the marks, so no scenario is active before the first Update.
    m_activos = new (std::nothrow) uint8_t[size_t(numEscenarios)]();
    if (!m_registros || !m_activos) {
        Free();
        return 1;
    }
    // Set only once both arrays exist: if one allocation fails, Free sees a count of 0 and touches
    // no record.
    m_num = numEscenarios;
    m_inicializado = 1;
    return 0;
}

void CGestorBichosPorEsc::LiberaRegistro(CRegistro& registro) {
    registro.unidades.EncolaVaciado();
    registro.activos.EncolaVaciado();
    registro.unidades.Aplica();
    registro.activos.Aplica();
    registro.unidades.Free();
    registro.activos.Free();
}

void CGestorBichosPorEsc::Free() {
    // The records are emptied while the array still exists. The resets below make a second call,
    // such as the destructor's, harmless.
    for (int32_t i = 0; i < m_num; ++i)
        LiberaRegistro(m_registros[i]);
    delete[] m_registros;
    m_registros = nullptr;
    delete[] m_activos;
    m_activos = nullptr;
    m_forzados.Clear();
    m_num = 0;
    m_inicializado = 0;
}

void CGestorBichosPorEsc::AddBicho(CBicho* bicho) {
    if (CRegistro* r = bicho ? GetRegistro(bicho->GetEscenario()) : nullptr) r->unidades.EncolaAlta(bicho);
}

void CGestorBichosPorEsc::RemoveBicho(CBicho* bicho) {
    // The list is found through the unit's current scenario, so call this before that scenario
    // changes.
    if (CRegistro* r = bicho ? GetRegistro(bicho->GetEscenario()) : nullptr) r->unidades.EncolaBaja(bicho);
}

void CGestorBichosPorEsc::AddBichoActivo(CBicho* bicho, uint32_t mascara) {
    if (!(mascara & CATEGORIA_EJEC)) return;
    if (CRegistro* r = bicho ? GetRegistro(bicho->GetEscenario()) : nullptr) r->activos.EncolaAlta(bicho);
}

void CGestorBichosPorEsc::RemoveBichoActivo(CBicho* bicho, uint32_t mascara) {
    if (!(mascara & CATEGORIA_EJEC)) return;
    if (CRegistro* r = bicho ? GetRegistro(bicho->GetEscenario()) : nullptr) r->activos.EncolaBaja(bicho);
}

// Reads the old scenario from the unit and does not change it, so the caller must update the unit
// afterwards. If either scenario is out of range nothing is queued, which avoids a removal without
// its addition.
void CGestorBichosPorEsc::MoveBicho(CBicho* bicho, int32_t nuevo) {
    if (!bicho) return;
    CRegistro* viejo = GetRegistro(bicho->GetEscenario());
    CRegistro* destino = GetRegistro(nuevo);
    if (!viejo || !destino) return;
    const bool ejecutado = (bicho->m_categoriasMundo & CATEGORIA_EJEC) != 0;
    viejo->unidades.EncolaBaja(bicho);
    if (ejecutado) viejo->activos.EncolaBaja(bicho);
    destino->unidades.EncolaAlta(bicho);
    if (ejecutado) destino->activos.EncolaAlta(bicho);
}

void CGestorBichosPorEsc::ApplyPendientes() {
    for (int32_t i = 0; i < m_num; ++i) {
        m_registros[i].unidades.Aplica();
        m_registros[i].activos.Aplica();
    }
}

void CGestorBichosPorEsc::AddForzado(CBicho* bicho) {
    // The list holds plain pointers that Update follows, so a unit must be removed before it is
    // destroyed.
    if (bicho && !m_forzados.FindNodo(bicho)) m_forzados.Add(bicho);
}

void CGestorBichosPorEsc::RemoveForzado(CBicho* bicho) {
    m_forzados.Remove(bicho);
}

void CGestorBichosPorEsc::MarcaEscenario(int32_t escenario) {
    if (escenario >= 0 && escenario < m_num) m_activos[escenario] = 1;
}

void CGestorBichosPorEsc::Update(const CFuentesActividad& fuentes) {
    if (!m_inicializado) return;
    for (int32_t i = 0; i < m_num; ++i)
        m_activos[i] = 0;
    for (uint32_t i = 0; i < fuentes.numManejables; ++i) {
        const CBicho* b = fuentes.manejables[i];
        if (b && (b->m_categoriasMundo & CATEGORIA_EJEC)) MarcaEscenario(b->GetEscenario());
    }
    // The list is circular: the walk ends on returning to the head node, which holds no unit.
    for (CNodoListaBase* n = m_forzados.GetPrimerNodo(); n != m_forzados.GetCabeza(); n = n->m_sig)
        MarcaEscenario(static_cast<CNodoLista<CBicho*>*>(n)->m_item->GetEscenario());
    // The views add to the marks already made, so they can activate a scenario but are not needed
    // for player or forced units.
    if (!fuentes.noEjecutarSoloPorPintar && fuentes.marcaVisibles)
        fuentes.marcaVisibles(m_activos, m_num, fuentes.usuario);
}

void CGestorBichosPorEsc::UpdateLimitado() {
    for (int32_t i = 0; i < m_num; ++i) {
        if (!m_activos[i]) continue;
        CListaDiferida<CBicho>& activos = m_registros[i].activos;
        // Counts the walk in progress over this list. An early exit added to the loop would have
        // to release the iterator and lower the count too.
        activos.m_usos++;
        CIteradorLista<CBicho*> it;
        for (it.Begin(&activos.GetElementos(), true); !it.IsFin(); it.Next())
            it.GetActual()->Update();
        it.Release();
        activos.m_usos--;
    }
}
