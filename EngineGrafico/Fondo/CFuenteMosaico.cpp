// The base of the background tile source: open state and the level queries over a file's directory.
#include "EngineGrafico/Fondo/CFuenteMosaico.h"

// Tracks whether a source is open and answers level and scale queries through the implementation's
// GetDirectorio, giving neutral results while it is closed or the key is unknown.
bool CFuenteMosaico::Close() {
    const bool estaba = m_abierta;
    m_abierta = false;
    return estaba;
}

bool CFuenteMosaico::Open() {
    // Dispatches to the implementation's Close, so opening a source that is already open first
    // drops what it held.
    Close();
    m_abierta = true;
    return true;
}

float CFuenteMosaico::GetEscalaNivel(int32_t clave, int32_t camara, int32_t nivel) {
    if (!m_abierta) return -1.0f;
    const CDirectorioMosaico* d = GetDirectorio(clave);
    const CNivelMosaico* n = d ? d->GetNivel(camara, nivel) : nullptr;
    return n ? GetEscalaZoom(n->zoom) : -1.0f;
}

int32_t CFuenteMosaico::FindNivel(int32_t clave, int32_t camara, float escala) {
    if (!m_abierta) return 0;
    const CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return 0;
    int32_t mejor = 0;
    float mejorEscala = 0.0f;
    for (uint32_t l = 0; l < d->m_numNiveles; ++l) {
        const CNivelMosaico* n = d->GetNivel(camara, int32_t(l));
        if (!n) break;
        const float e = GetEscalaZoom(n->zoom);
        // With levels of scale 1.0, 0.5 and 0.25, an escala of 0.6 picks level 1. The strict
        // comparison keeps the lower level on equal scales, and an escala of 0.1 leaves 0.
        if (e > 0.0f && e <= escala && e > mejorEscala) {
            mejorEscala = e;
            mejor = int32_t(l);
        }
    }
    return mejor;
}

bool CFuenteMosaico::HasZoom(int32_t clave, int32_t camara, uint32_t indiceZoom) {
    if (!m_abierta) return false;
    const CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return false;
    for (uint32_t l = 0; l < d->m_numNiveles; ++l) {
        const CNivelMosaico* n = d->GetNivel(camara, int32_t(l));
        if (n && n->zoom == indiceZoom) return true;
    }
    return false;
}
