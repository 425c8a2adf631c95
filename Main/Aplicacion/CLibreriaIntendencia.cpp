// The supply-depot library. The picture-library cache is not part of the program yet, so the library
// is never found: the application then runs without a drawn cursor, as it does when the file is missing.
#include "Main/Aplicacion/CLibreriaIntendencia.h"

int CLibreriaIntendencia::Load() {
    Free();
    m_pLibreria = nullptr;
    m_bCargada = m_pLibreria != nullptr;
    return m_bCargada ? 0 : 1;
}

void CLibreriaIntendencia::Free() {
    m_pLibreria = nullptr;
    m_bCargada = false;
}
