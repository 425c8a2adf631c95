// The supply-depot library, read through the file manager (install folder, then the packs) while
// the application lives.
#include "Main/Aplicacion/CLibreriaIntendencia.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

#include <new>

int CLibreriaIntendencia::Load() {
    Free();
    auto* libreria = new (std::nothrow) CLibreriaGrafica;
    if (libreria && libreria->Load(kFichero) == 0) {
        m_pLibreria = libreria;
    } else {
        delete libreria;
    }
    m_bCargada = m_pLibreria != nullptr;
    return m_bCargada ? 0 : 1;
}

void CLibreriaIntendencia::Free() {
    delete m_pLibreria;
    m_pLibreria = nullptr;
    m_bCargada = false;
}
