/*
 * Records what a clip was opened with and hands it back through getters, without playing anything.
 * Open closes the previous clip, resets the flags and picks the destination; Close drops only the
 * target buffer and the open flag. A separate file-wide callback, independent of any clip,
 * forwards loading percentages.
 */
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"

#include <cstdio>

namespace {
FuncionProgresoCarga s_progreso = nullptr;
}

CReproductorClip::CReproductorClip() = default;

// Defined here, where CBufferMemoria16 is complete, as the unique_ptr needs to delete it.
CReproductorClip::~CReproductorClip() {
    Close();
}

int CReproductorClip::Open(CBufferPixels* const buffers[2], const char* nombre, CBufferPixels* destino,
                           const CRectClip* rect, uint32_t opciones) {
    Close();
    m_bFinal = m_bTerminado = m_bOpcion0 = m_bOpcion2 = m_bOpcion4 = m_bRect = false;
    m_pDueno = buffers;
    m_bOpcion0 = (opciones & OPCION_0) != 0;
    m_pObjetivo = std::make_unique<CBufferMemoria16>();
    if (destino) {
        m_pDestino = destino;
    } else {
        // Read only without an explicit destination; otherwise the flag stays false.
        m_bOpcion2 = (opciones & OPCION_SEGUNDO_BUFFER) != 0;
        m_pDestino = buffers ? buffers[m_bOpcion2 ? 1 : 0] : nullptr;
    }
    m_bOpcion4 = (opciones & OPCION_4) != 0;
    // Longer names are cut to 259 characters plus the terminator.
    snprintf(m_nombre, sizeof(m_nombre), "%s", nombre ? nombre : "");
    // Without a rectangle the previous one's values remain, so HasRect must be checked first.
    if (rect) {
        m_rect = *rect;
        m_bRect = true;
    }
    m_bAbierto = true;
    return 0;
}

void CReproductorClip::Close() {
    if (!m_bAbierto) return;
    m_pObjetivo.reset();
    m_bAbierto = false;
}

void SetFuncionProgresoCarga(FuncionProgresoCarga funcion) {
    s_progreso = funcion;
}

void SetProgresoCarga(int32_t porcentaje) {
    if (s_progreso) s_progreso(porcentaje);
}

CBufferPixels* CReproductorClip::GetObjetivo() const {
    return m_pObjetivo.get();
}
