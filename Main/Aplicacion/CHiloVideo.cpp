#include "Main/Aplicacion/CHiloVideo.h"

#include "Main/Aplicacion/CPantallaCarga.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CDatosInstalacion.h"

namespace {
constexpr int32_t kAnchoVideo = 800;
constexpr int32_t kAltoVideo = 600;
constexpr uint32_t kPausaMs = 5;
} // namespace

bool CHiloVideo::Start(const char* nombre, bool bucle, bool saltable) {
    m_nombre = nombre ? nombre : "";
    m_bBucle = bucle;
    m_bSaltable = saltable;
    m_terminado.store(false);
    return CHilo::Start(false, plat::PRIORIDAD_HILO_MAXIMA);
}

void CHiloVideoBink::Run() {
    std::string ruta = std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") +
                       "DATA\\DADED\\" + m_nombre;
    m_pixeles.assign(size_t(kAnchoVideo) * kAltoVideo, 0);
    m_destino.Set(m_pixeles.data(), kAnchoVideo * 2, kAnchoVideo, kAltoVideo);
    m_reproductor.SetDestino(&m_destino);
    const std::string real = plat::ResolverRuta(ruta.c_str());
    uint32_t opciones = CReproductorBink::OPCION_FOTOGRAMA_ENTERO;
    if (m_bBucle) opciones |= CReproductorBink::OPCION_BUCLE;
    if (m_reproductor.Open(real.c_str(), opciones, nullptr) != 0)
        plat::Traza("Video de entrada: no se puede abrir %s", ruta.c_str());
    while (!IsParadaPedida() && m_reproductor.IsAbierto() && !m_reproductor.IsTerminado()) {
        if (const int64_t espera = m_reproductor.GetEspera(); espera > 0)
            plat::Dormir(uint32_t(std::min<int64_t>((espera + 999) / 1000, 20)));
        else
            m_reproductor.NextFrame();
    }
    m_reproductor.Close();
    m_terminado.store(true);
    // The loading screen may draw again: the video no longer holds the display.
    if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
    SetParado();
}

void CHiloVideoAnimacion::Run() {
    m_reproductor.Open(nullptr, ("DATA\\DADED\\" + m_nombre).c_str(), nullptr, nullptr, 0);
    // The clip record decodes nothing and never ends: the thread only keeps its turn until stopped.
    while (!IsParadaPedida() && !m_reproductor.IsTerminado()) {
        m_reproductor.NextFrame();
        plat::Dormir(40);
    }
    m_reproductor.Stop();
    m_reproductor.Close();
    m_terminado.store(true);
    SetParado();
}

bool EsperaFinVideo(CHiloVideo& hilo, uint32_t maxMs) {
    if (!hilo.IsSaltable()) {
        const uint32_t inicio = plat::GetTickCount();
        while (!hilo.IsTerminado() && plat::GetTickCount() - inicio < maxMs)
            plat::Dormir(kPausaMs);
    }
    const bool terminado = hilo.IsTerminado();
    if (!terminado) plat::Traza("Video de entrada: %s no termina; se corta", hilo.GetNombre().c_str());
    hilo.Stop();
    return terminado;
}
