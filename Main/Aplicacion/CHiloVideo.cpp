#include "Main/Aplicacion/CHiloVideo.h"

#include <algorithm>

#include "Main/Aplicacion/CPantallaCarga.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Teclado.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"
#include "utils/Configuracion/CDatosInstalacion.h"

namespace {
// The longest the threads sleep between two looks at a stop request: a stop is answered within a few
// milliseconds.
constexpr uint32_t kPausaMs = 5;
} // namespace

void CHiloVideo::DuermeSalvoParada(uint32_t ms) {
    while (ms > 0 && !IsParadaPedida()) {
        const uint32_t paso = std::min(ms, kPausaMs);
        plat::Dormir(paso);
        ms -= paso;
    }
}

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
    m_reproductor.SetDestino(&m_destino);
    // Its frames go straight to the window: with no screen to show them, nothing is decoded and nobody
    // waits out the clip's length.
    if (!plat::IsPresentacionVisible()) {
        plat::Traza("Video de entrada: %s sin pantalla que lo muestre; no se reproduce", m_nombre.c_str());
        m_terminado.store(true);
        if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
        SetParado();
        return;
    }
    const std::string real = plat::ResolverRuta(ruta.c_str());
    uint32_t opciones = CReproductorBink::OPCION_FOTOGRAMA_ENTERO;
    if (m_bBucle) opciones |= CReproductorBink::OPCION_BUCLE;
    if (m_reproductor.Open(real.c_str(), opciones, nullptr) != 0)
        plat::Traza("Video de entrada: no se puede abrir %s", ruta.c_str());
    while (!IsParadaPedida() && m_reproductor.IsAbierto() && !m_reproductor.IsTerminado()) {
        if (const int64_t espera = m_reproductor.GetEspera(); espera > 0)
            DuermeSalvoParada(uint32_t(std::min<int64_t>((espera + 999) / 1000, 20)));
        else if (m_reproductor.NextFrame())
            m_ranura.Publica();
    }
    m_reproductor.Close();
    m_terminado.store(true);
    // The loading screen may draw again: the video no longer holds the display.
    if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
    SetParado();
}

void CHiloVideoAnimacion::Run() {
    const std::string relativa = "DATA\\DADED\\" + m_nombre;
    m_reproductor.Open(nullptr, relativa.c_str(), nullptr, nullptr, 0);
    // The clip record decodes nothing: no frame of it could ever be shown, so the start does not wait
    // for it. The loading screen draws instead.
    const std::string ruta =
        std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") + relativa;
    if (plat::GetAtributosFichero(plat::ResolverRuta(ruta.c_str()).c_str()) == plat::INVALID_FILE_ATTRIBUTES)
        plat::Traza("Video de entrada: no se puede abrir %s", ruta.c_str());
    else
        plat::Traza("Video de entrada: %s no es un video que se pueda mostrar; se salta", m_nombre.c_str());
    m_reproductor.Stop();
    m_reproductor.Close();
    m_terminado.store(true);
    if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
    SetParado();
}

namespace {
// Shows the video thread's latest frame centred on the display, when it has a new one.
void PresentaFotograma(CHiloVideo& hilo) {
    CVentanaPrincipal* ventana = g_pVentanaPrincipal;
    if (!ventana || !ventana->IsModoInicializado()) return;
    CModoVideo& modo = ventana->GetModoVideoObjeto();
    CDescriptorBuffer* d = nullptr;
    if (modo.LockFrameBuffer(&d) != 0 || !d) return;
    const int32_t ancho = std::min(d->ancho, CHiloVideoBink::kAncho),
                  alto = std::min(d->alto, CHiloVideoBink::kAlto);
    uint8_t* origen =
        d->bits + size_t((d->alto - alto) / 2) * size_t(d->pitch) + size_t((d->ancho - ancho) / 2) * 2;
    const bool nuevo = d->bytesPixel == 2 && hilo.TomaFotograma(origen, d->pitch, ancho, alto);
    if (nuevo) modo.CopySuperficieABackBuffer(false);
    modo.UnlockFrameBuffer(&d);
    if (nuevo) modo.Present();
}
} // namespace

bool EsperaFinVideo(CHiloVideo& hilo, uint32_t maxMs) {
    bool saltado = false;
    if (!hilo.IsBucle()) {
        const uint32_t inicio = plat::GetTickCount();
        while (!hilo.IsTerminado() && plat::GetTickCount() - inicio < maxMs) {
            PresentaFotograma(hilo);
            BombeaMensajes();
            if (hilo.IsSaltable() && (plat::GetAsyncKeyState(27) & 0x8000)) {
                saltado = true;
                break;
            }
            plat::Dormir(kPausaMs);
        }
    }
    const bool terminado = hilo.IsTerminado();
    if (saltado)
        plat::Traza("Video de entrada: %s saltado con Escape", hilo.GetNombre().c_str());
    else if (!terminado)
        plat::Traza("Video de entrada: %s no termina; se corta", hilo.GetNombre().c_str());
    else
        plat::Traza("Video de entrada: %s terminado", hilo.GetNombre().c_str());
    hilo.Stop();
    return terminado && !saltado;
}
