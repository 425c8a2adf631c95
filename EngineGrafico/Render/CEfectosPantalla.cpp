// The screen-effect holder.
#include "EngineGrafico/Render/CEfectosPantalla.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"

// Holds the screen effects and creates them lazily: a getter builds its effect when the pointer is
// empty and then returns the same object until Free. The returned pointers are borrowed, so
// callers must ask again after Free instead of keeping them.
CEfectosPantalla* g_pEfectosPantalla = nullptr;

CEfectoLibreria::CEfectoLibreria(const char* ruta) {
    m_libreria = g_pFactoriaGRL ? g_pFactoriaGRL->Load(ruta) : nullptr;
}

CEfectoLibreria::~CEfectoLibreria() {
    // The factory is checked again because it may have gone since the library was loaded.
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
}

int CEfectosPantalla::Init() {
    if (m_bIniciado) Free();
    m_bIniciado = true;
    return 0;
}

void CEfectosPantalla::Free() {
    m_cursor.reset();
    m_lensFlare.reset();
    if (m_oscurecimiento) m_oscurecimiento->Free();
    m_oscurecimiento.reset();
    m_tutorial.reset();
}

CEfectoCursor* CEfectosPantalla::GetEfectoCursor() {
    if (!m_cursor) {
        m_cursor = std::make_unique<CEfectoCursor>();
        m_cursor->iniciado = true;
    }
    return m_cursor.get();
}

CEfectoLibreria* CEfectosPantalla::GetLensFlare() {
    if (!m_lensFlare) m_lensFlare = std::make_unique<CEfectoLibreria>(kLensFlare);
    return m_lensFlare.get();
}

COscurecimientoVista* CEfectosPantalla::GetOscurecimiento() {
    if (!m_oscurecimiento) {
        m_oscurecimiento = std::make_unique<COscurecimientoVista>();
        m_oscurecimiento->Init();
    }
    return m_oscurecimiento.get();
}

CEfectoTutorial* CEfectosPantalla::GetEfectoTutorial() {
    if (!m_tutorial) {
        m_tutorial = std::make_unique<CEfectoTutorial>();
        // The result is not kept: after a failed Init the object stays, and no new attempt is made
        // until Free drops it.
        m_tutorial->Init();
    }
    return m_tutorial.get();
}

int32_t CEfectosPantalla::GetNumEfectos() const {
    return int32_t(m_cursor != nullptr) + int32_t(m_lensFlare != nullptr) + int32_t(m_oscurecimiento != nullptr) +
           int32_t(m_tutorial != nullptr);
}
