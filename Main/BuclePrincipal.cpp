// The frame loop: messages, per-frame steps, drawing and presenting, the quit request.
#include "Main/BuclePrincipal.h"

#include "Main/Arranque.h"

#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Plataforma/Entorno.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "Plataforma/Ficheros.h"
#include "EngineGrafico/Libreria/Video/CReproductorBink.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

class CReproductorBink;

namespace {

FuncionBombaMensajes g_bomba = nullptr;
bool g_mensajeSalir = false;

// A paint without a surface: only the limiter and the statistics.
void PintaSinSuperficie() {
    if (g_pGestorAplicacion) {
        g_pGestorAplicacion->Paint(nullptr);
        return;
    }
    // Without an application object the frames are limited as in live input.
    g_programa.limitador.LimitaFotograma(25.0f, CEntradaLimitador{});
    g_programa.limitador.UpdateEstadisticas();
}

// A frame of a suspended mode: nothing to draw, and no exact frame time to keep, so the limiter
// sleeps instead of spinning.
[[maybe_unused]] void PintaSuspendido() {
    CLimitadorFotogramas& limitador =
        g_pGestorAplicacion ? g_pGestorAplicacion->GetLimitador() : g_programa.limitador;
    limitador.SetEsperaDormida(true);
    PintaSinSuperficie();
    limitador.SetEsperaDormida(false);
}

const char* GetCarpetaInstalacion() {
    return g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
}

CDescBMP DescripcionFrame(const CDescriptorBuffer& d, const char* nombre) {
    return CDescBMP{nombre, d.bits, nullptr, d.ancho, d.alto, d.bytesPixel * 8, d.pitch};
}

// The requested screenshot and the recorded frame, from the locked frame buffer.
void EscribeFrame(const CDescriptorBuffer& d) {
    if (g_programa.captura) {
        // Under the install folder, with the first free number; an existing file is never replaced.
        const std::string carpeta = plat::ResolverRuta(GetCarpetaInstalacion());
        char ruta[600];
        if (WriteCaptura(carpeta.c_str(), DescripcionFrame(d, nullptr), ruta, int(sizeof(ruta))) == 0)
            plat::Traza("Captura: no se pudo escribir");
        g_programa.captura = false;
    }
    CGrabacionFotogramas& g = g_programa.grabacion;
    if (g.activa) {
        char nombre[300];
        snprintf(nombre, sizeof(nombre), "%sRD%02d%04d.BMP", g.prefijo, g.sesion, g.fotograma);
        const std::string ruta = plat::ResolverRuta(nombre);
        // A read-only frame left by an earlier run is overwritten.
        plat::SetAtributosFichero(ruta.c_str(), plat::FILE_ATTRIBUTE_NORMAL);
        WriteBMP(DescripcionFrame(d, ruta.c_str()));
        ++g.fotograma;
    }
}

// The exit video drawn into the frame buffer, which is then copied to the back buffer.
struct CVideoSalida {
    CReproductorBink reproductor;
    CDestinoVideoMemoria destino;
};

// Longest sleep between two turns of the loop while the exit video waits for its next frame.
constexpr int64_t kMaxEsperaVideoMs = 20;

// False when the video is over (or never opened): the loop may end.
bool MuestraVideoSalida(CVideoSalida*& video, CModoVideo& modo, const CDescriptorBuffer* d) {
    if (!video && d) {
        video = new (std::nothrow) CVideoSalida;
        if (video) {
            video->destino.Set(d->bits, d->pitch, d->ancho, d->alto);
            video->reproductor.SetDestino(&video->destino);
            const std::string contenedor = plat::ResolverRuta(
                (std::string(GetCarpetaInstalacion()) + "DATA\\DADED\\Capturas.bik").c_str());
            // An install without the exit video is normal: the program then ends at once, quietly.
            if (plat::GetAtributosFichero(contenedor.c_str()) != plat::INVALID_FILE_ATTRIBUTES)
                video->reproductor.Open(contenedor.c_str(), CReproductorBink::OPCION_FOTOGRAMA_ENTERO,
                                        nullptr);
        }
    }
    if (!video || !video->reproductor.IsAbierto() || video->reproductor.IsTerminado()) {
        delete video; // closes it
        video = nullptr;
        return false;
    }
    // Until the next frame is due, sleep a little and go back to the loop, which keeps the window's
    // messages flowing: the program stays responsive and a close request ends the video.
    if (const int64_t espera = video->reproductor.GetEspera(); espera > 0) {
        plat::Dormir(uint32_t(std::min<int64_t>((espera + 999) / 1000, kMaxEsperaVideoMs)));
        return true;
    }
    // The frame is due: one that fails to show is skipped, the next comes in its own time.
    if (video->reproductor.NextFrame()) modo.CopySuperficieABackBuffer(false);
    return true;
}

// Draws one frame into the bound frame buffer and presents it. While the mode is suspended (the
// window minimised or deactivated in full screen) there is no frame buffer: nothing is drawn, the frame
// only waits its turn, and an exit video cannot be shown. False only when an existing frame buffer
// cannot be bound, which ends the program.
template <class Video> bool DibujaFotograma(bool& videoSalida, Video*& video) {
    CModoVideo& modo = g_programa.ventana->GetModoVideoObjeto();
    CBufferPixels& buffer = modo.GetFrameBuffer();
    if (!buffer.IsCreado()) {
        PintaSuspendido();
        videoSalida = false;
        return true;
    }
    CSuperficieDibujo superficie;
    if (superficie.SetBuffer(&buffer) != 0) return false;
    // Both drawing paths bracket the device frame: the cursor, text and menus draw through the device.
    CDispositivoD3D* d3d = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D : nullptr;
    if (d3d) {
        // Into the back buffer, cleared first: what no screen covers (and the cursor of the last frame)
        // would otherwise stay. The exit video keeps its picture between the frames it copies.
        const CRectangulo& r = superficie.GetClip();
        d3d->SetRenderTarget(-1, -1);
        d3d->SetViewport(CRectD3D{r.x, r.y, r.ancho, r.alto}, 0.0f, 1.0f);
        d3d->Clear(!videoSalida, true, 0, 1.0f);
        d3d->BeginFrame();
        d3d->BeginScene();
    }
    CDescriptorBuffer* d = nullptr;
    modo.LockFrameBuffer(&d);
    if (!videoSalida) {
        g_pGestorAplicacion->Paint(&superficie);
        if (d) EscribeFrame(*d);
    } else {
        videoSalida = MuestraVideoSalida(video, modo, d);
    }
    if (d3d) {
        d3d->EndScene();
        d3d->EndFrame();
    }
    if (d) modo.UnlockFrameBuffer(&d);
    if (!g_bSaltaPresentacion && !g_pGestorAplicacion->GetLimitador().IsPruebaEnCurso()) modo.Present();
    g_bSaltaPresentacion = 0;
    superficie.ClearBuffer();
    return true;
}

// Stream refills and the end of static sounds, once a frame whether or not it was drawn: the mixer
// keeps playing its ring buffers while the window is minimised, and a stream not refilled would
// repeat its last second and come back late.
void ActualizaSonidos() {
    if (g_pSonidosLogicos) g_pSonidosLogicos->Update();
    if (g_pGestorSonidosStatic) g_pGestorSonidosStatic->Update();
}

bool IsModoVideoIniciado() {
    return g_programa.ventana && g_programa.ventana->IsModoInicializado();
}

} // namespace

void SetBombaMensajes(FuncionBombaMensajes bomba) {
    g_bomba = bomba;
}

void PostMensajeSalir() {
    // With a window the quit message joins its queue, behind what is already waiting.
    if (plat::GetVentanaPrincipal()) {
        plat::PostQuitMessage(0);
        return;
    }
    g_mensajeSalir = true;
}

bool DrenaMensajes() {
    if (g_bomba) g_bomba();
    bool salir = false;
    plat::MSG m;
    while (plat::PeekMessage(&m, true)) {
        if (m.message == plat::WM_QUIT) {
            salir = true;
            break;
        }
        plat::TranslateMessage(&m);
        plat::DispatchMessage(&m);
    }
    if (g_mensajeSalir) {
        g_mensajeSalir = false;
        salir = true;
    }
    return salir;
}

void BuclePrincipal() {
    bool salir = g_programa.error != 0;
    bool videoSalida = false;
    CVideoSalida* video = nullptr;
    const uint32_t limite = plat::GetFotogramasLimite();
    uint32_t fotogramas = 0;
    g_mensajeSalir = false;

    while (!salir || videoSalida) {
        // A frame budget ends the run as the player's quit would, with this frame the last one.
        if (limite != 0 && ++fotogramas == limite) {
            RequestSalir();
            PostMensajeSalir();
        }

        // 1. Messages.
        if (DrenaMensajes()) {
            // The first quit starts the exit video; one asked for while it plays (the window closed)
            // ends it at once.
            videoSalida = !salir;
            salir = true;
            g_programa.salir = false;
        }

        // 2. Per-frame steps.
        g_programa.ventana->Update();
        g_pLectorMando->Poll();
        g_pRaton->Update();
        g_pGestorEventosEntrada->Update();
        g_pGestorAplicacion->Step();
        // The debug dialogs that ended this frame go after the application's step.
        if (g_pListaDialogos) g_pListaDialogos->Update();

        // 3. and 4. Drawing.
        if (IsModoVideoIniciado()) {
            if (!DibujaFotograma(videoSalida, video)) {
                SetErrorEnMarcha(1, "CSuperficieDibujo");
                salir = true;
                videoSalida = false;
            }
        } else {
            if (!g_bSaltaPresentacion) PintaSinSuperficie();
            g_bSaltaPresentacion = 0;
            // No exit video can be shown without a video mode.
            videoSalida = false;
        }
        ActualizaSonidos();
        if (IObservadorArranque* o = GetObservadorArranque()) o->OnFotograma();

        // 5. The quit request.
        if (g_programa.salir) PostMensajeSalir();
    }
    delete video;
}
