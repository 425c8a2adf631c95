// A per-owner list of cached picture libraries.
#include "EngineGrafico/Cache/CCacheGraficos.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

// Keeps an owner's borrowed libraries in a list, with one entry and one counted use per name, and
// hands them all back when it is cleared. A request looks in this list first and goes to the
// shared factory only on a miss, so the single release on clearing balances the single load.
// Libraries go back only while the list is active and the factory still exists.
void CCacheGraficos::Clear() {
    CEntrada* e = nullptr;
    while (m_lista.PopPrimero(&e)) {
        if (m_activa && g_pFactoriaGRL) g_pFactoriaGRL->Release(e->libreria);
        delete[] e->nombre;
        delete e;
    }
    m_activa = 0;
}

int CCacheGraficos::Reset() {
    Clear();
    m_activa = 1;
    return 0;
}

CLibreriaGrafica* CCacheGraficos::GetLibreria(const char* nombre, int32_t tag) {
    if (!nombre) return nullptr;
    CNodoListaBase* cabeza = m_lista.GetPrimerNodo()->m_ant;
    for (CNodoListaBase* n = cabeza->m_sig; n != cabeza; n = n->m_sig) {
        CEntrada* e = static_cast<CNodoLista<CEntrada*>*>(n)->m_item;
        if (strcasecmp(e->nombre, nombre) == 0) return e->libreria;
    }
    if (!g_pFactoriaGRL) return nullptr;
    CLibreriaGrafica* libreria = g_pFactoriaGRL->Load(nombre);
    if (!libreria) return nullptr;
    libreria->m_tag = tag;
    size_t largo = strlen(nombre);
    auto* e = new (std::nothrow) CEntrada{libreria, new (std::nothrow) char[largo + 1]};
    // A failed allocation undoes the load: the entry goes and the counted use is returned, so the
    // caller gets null and the factory's count is as before.
    if (!e || !e->nombre || !m_lista.Add(e)) {
        if (e) delete[] e->nombre;
        delete e;
        g_pFactoriaGRL->Release(libreria);
        return nullptr;
    }
    memcpy(e->nombre, nombre, largo + 1);
    return libreria;
}

CImagen* CCacheGraficos::GetImagen(const char* nombre) const {
    const CNodoListaBase* cabeza = m_lista.GetCabeza();
    for (const CNodoListaBase* n = cabeza->m_sig; n != cabeza; n = n->m_sig) {
        CEntrada* e = static_cast<const CNodoLista<CEntrada*>*>(n)->m_item;
        if (CImagen* imagen = e->libreria->GetImagen(nombre)) return imagen;
    }
    return nullptr;
}
