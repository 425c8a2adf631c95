// The frame loop: messages, per-frame steps, drawing and presenting, the quit request.
#include "Main/BuclePrincipal.h"

#include "Main/Arranque.h"
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Plataforma/Entorno.h"

#if ZELMAR_CON_MODO_VIDEO
#include "EngineGrafico/CSuperficieDibujo.h"
#endif
#if ZELMAR_CON_DISPOSITIVO_D3D
#include "Plataforma/D3D/CDispositivoD3D.h"
#endif
#if ZELMAR_CON_CAPTURAS
#include "EngineGrafico/EscritorBMP.h"
#include "utils/Ficheros/CGestorFicheros.h"
#endif
#if ZELMAR_CON_REPRODUCTOR_BINK
#include "EngineGrafico/CReproductorBink.h"
#endif

#include <cstdio>
#include <new>

class CReproductorBink;

namespace {

FuncionBombaMensajes g_bomba = nullptr;
bool g_mensajeSalir = false;

#if ZELMAR_CON_MODO_VIDEO
// Draws one frame into the bound frame buffer and presents it. False when the surface cannot be
// bound, which ends the program.
bool DibujaFotograma(bool& videoSalida, CReproductorBink*& video) {
    CModoVideo& modo = g_programa.ventana->GetModo();
    CSuperficieDibujo superficie;
    if (superficie.Bind(modo.GetDescFrameBuffer()) != 0) return false;
#if ZELMAR_CON_DISPOSITIVO_D3D
    const bool acelerado = g_pConfiguracionJuego->GetAceleracionHardware();
    if (acelerado) {
        g_pDispositivoD3D->SetRenderTarget(-1, -1);
        g_pDispositivoD3D->SetViewport(superficie.GetRectangulo(), 0.0f, 1.0f);
        g_pDispositivoD3D->ClearProfundidad(1.0f);
        g_pDispositivoD3D->BeginFrame();
        g_pDispositivoD3D->BeginScene();
    }
#endif
    modo.LockFrameBuffer();
    if (!videoSalida) {
        g_pGestorAplicacion->Paint(&superficie);
#if ZELMAR_CON_CAPTURAS
        if (g_programa.captura) {
            char nombre[300];
            for (int n = 1;; ++n) {
                snprintf(nombre, sizeof(nombre), "%sCP%06d.BMP", "OUTPUT\\CAPTURAS\\", n);
                if (g_pGestorFicheros->GetAtributos(nombre) == plat::INVALID_FILE_ATTRIBUTES) break;
            }
            char ruta[600];
            g_pGestorFicheros->GetRutaCompleta(nombre, ruta, int(sizeof(ruta)));
            WriteBMP(ruta, modo.GetDescFrameBuffer());
            g_programa.captura = false;
        }
        CGrabacionFotogramas& g = g_programa.grabacion;
        if (g.activa) {
            char nombre[300];
            snprintf(nombre, sizeof(nombre), "%sRD%02d%04d.BMP", g.prefijo, g.sesion, g.fotograma);
            plat::SetAtributosFichero(nombre, plat::FILE_ATTRIBUTE_NORMAL);
            WriteBMP(nombre, modo.GetDescFrameBuffer());
            ++g.fotograma;
        }
#endif
    } else {
#if ZELMAR_CON_REPRODUCTOR_BINK
        if (!video) {
            video = new (std::nothrow) CReproductorBink;
            char ruta[600];
            snprintf(ruta, sizeof(ruta), "%sDATA\\DADED\\Capturas.bik", g_pDatosInstalacion->GetDirIns());
            if (video) video->Open(ruta, 2);
        }
        if (!video || !video->IsAbierto() || video->IsFinal()) {
            if (video) video->Close();
            delete video;
            video = nullptr;
            videoSalida = false;
        } else {
            // A clip that keeps failing to show a frame must not hold the loop.
            for (int intento = 0; intento < 100 && !video->ShowFotograma(); ++intento) {
            }
        }
#else
        (void)video;
        videoSalida = false;
#endif
    }
#if ZELMAR_CON_DISPOSITIVO_D3D
    if (acelerado) {
        g_pDispositivoD3D->EndScene();
        g_pDispositivoD3D->EndFrame();
    }
#endif
    modo.UnlockFrameBuffer();
    if (!g_bSaltaPresentacion && !g_pGestorAplicacion->IsPruebaEnCurso()) modo.Present(0);
    g_bSaltaPresentacion = 0;
#if ZELMAR_CON_SONIDOS
    g_pSonidosLogicos->Update();
    g_pGestorSonidosStatic->Update();
#endif
    superficie.Unbind();
    return true;
}
#endif

bool IsModoVideoIniciado() {
#if ZELMAR_CON_MODO_VIDEO
    return g_programa.ventana && g_programa.ventana->GetModo().IsIniciado();
#else
    return false;
#endif
}

// A paint without a surface: only the limiter and the statistics.
void PintaSinSuperficie() {
#if ZELMAR_CON_GESTOR_APLICACION
    if (g_pGestorAplicacion) {
        g_pGestorAplicacion->Paint(nullptr);
        return;
    }
#endif
    // Until the input dispatcher is built the frames are limited as in live input.
    g_programa.limitador.LimitaFotograma(25.0f, CEntradaLimitador{});
    g_programa.limitador.UpdateEstadisticas();
}

} // namespace

void SetBombaMensajes(FuncionBombaMensajes bomba) {
    g_bomba = bomba;
}

void PostMensajeSalir() {
    g_mensajeSalir = true;
}

bool DrenaMensajes() {
    if (g_bomba) g_bomba();
    if (!g_mensajeSalir) return false;
    g_mensajeSalir = false;
    return true;
}

void BuclePrincipal() {
    bool salir = g_programa.error != 0;
    bool videoSalida = false;
    [[maybe_unused]] CReproductorBink* video = nullptr;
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
            salir = true;
            videoSalida = true;
        }

        // 2. Per-frame steps.
#if ZELMAR_CON_VENTANA_PRINCIPAL
        g_programa.ventana->Update();
#endif
#if ZELMAR_CON_LECTOR_MANDO
        g_pLectorMando->Poll();
#endif
#if ZELMAR_CON_VENTANA_PRINCIPAL
        g_pRaton->Update();
#endif
#if ZELMAR_CON_GESTOR_EVENTOS_ENTRADA
        g_pGestorEventosEntrada->Update();
#endif
#if ZELMAR_CON_GESTOR_APLICACION
        g_pGestorAplicacion->Step();
#endif
#if ZELMAR_CON_LISTA_DIALOGOS
        g_pListaDialogos->Update();
#endif

        // 3. and 4. Drawing.
        if (IsModoVideoIniciado()) {
#if ZELMAR_CON_MODO_VIDEO
            if (!DibujaFotograma(videoSalida, video)) {
                SetErrorArranque(1, "CSuperficieDibujo");
                salir = true;
                videoSalida = false;
            }
#endif
        } else {
            if (!g_bSaltaPresentacion) PintaSinSuperficie();
            g_bSaltaPresentacion = 0;
            // No exit video can be shown without a video mode.
            videoSalida = false;
        }
        if (IObservadorArranque* o = GetObservadorArranque()) o->OnFotograma();

        // 5. The quit request.
        if (g_programa.salir) PostMensajeSalir();
    }
}
