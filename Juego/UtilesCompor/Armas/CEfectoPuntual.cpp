// The point effect's place and active flag.
#include "Juego/UtilesCompor/Armas/CEfectoPuntual.h"

bool CEfectoPuntual::Stop() {
    const bool era = m_bActivo != 0;
    m_bActivo = 0;
    return era;
}

int32_t CEfectoPuntual::SetLugar(CBicho* fuente, const float* punto, CSector* sector) {
    // The subclass's own stop first, so that a running effect drops what it shows.
    Stop();
    m_pFuente = nullptr;
    m_punto[0] = m_punto[1] = m_punto[2] = 0;
    m_pSector = nullptr;
    m_bEnCurso = 0;
    m_bAcabado = 1;
    if (!fuente || !punto || !sector) return 1;
    m_pFuente = fuente;
    m_punto[0] = punto[0], m_punto[1] = punto[1], m_punto[2] = punto[2];
    m_pSector = sector;
    m_bActivo = 1;
    return 0;
}
