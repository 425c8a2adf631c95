// The supply-depot library, read through the file manager (install folder, then the packs) while
// the application lives.
#include "Main/Aplicacion/CLibreriaIntendencia.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

#include <new>

int CLibreriaIntendencia::Load() {
    Free();
    // Through the application's cache when there is one, so every user shares one copy.
    m_pFactoria = g_pFactoriaGRL;
    if (m_pFactoria) {
        m_pLibreria = m_pFactoria->Load(kFichero);
    } else {
        auto* libreria = new (std::nothrow) CLibreriaGrafica;
        if (libreria && libreria->Load(kFichero) == 0)
            m_pLibreria = libreria;
        else
            delete libreria;
    }
    m_bCargada = m_pLibreria != nullptr;
    return m_bCargada ? 0 : 1;
}

void CLibreriaIntendencia::Free() {
    if (m_pFactoria)
        m_pFactoria->Release(m_pLibreria);
    else
        delete m_pLibreria;
    m_pLibreria = nullptr;
    m_pFactoria = nullptr;
    m_bCargada = false;
}
