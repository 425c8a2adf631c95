// The game's entry and the free functions of the entry: quit, screenshots, recorded frames,
// display mode, mouse, message pump, sounds, clipboard, program name and FPU precision.
#include "Main/Principal.h"

#include "Main/Aplicacion/CAplicacionSonido.h"
#include "Main/BuclePrincipal.h"
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Portapapeles.h"
#include "Plataforma/Proceso.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/OpcionesPrograma.h"

#include <cstdio>
#include <cstring>

CEstadoPrograma g_programa;
uint8_t g_bSaltaPresentacion = 0;

int WinMain(void* instancia, void* /*instanciaPrevia*/, char* lineaComandos, int modoMostrar) {
    g_programa.error = 0;
    g_programa.pasoFallido = nullptr;
    g_programa.errorEnMarcha = false;
    g_programa.salir = false;
    g_programa.captura = false;
    g_programa.limitador.Clear();

    // The sound managers ask the application through this for as long as the program runs.
    CAplicacionSonido aplicacionSonido;
    SetAplicacionSonido(&aplicacionSonido);
    Arranca(instancia, lineaComandos, modoMostrar);
    if (!g_programa.otraInstancia) {
        SetPrecisionFPU();
        BuclePrincipal();
        RestauraPrecisionFPU();
    }
    const int error = g_programa.error;
    const char* paso = g_programa.pasoFallido;
    const bool enMarcha = g_programa.errorEnMarcha;
    Desmonta();
    SetAplicacionSonido(nullptr);
    if (error != 0) {
        // A program that cannot start, or cannot go on, says why.
        if (enMarcha)
            plat::Traza("zelmar3: stopped while running at %s (result %d)", paso ? paso : "?", error);
        else
            plat::Traza("zelmar3: start-up failed at %s (result %d)", paso ? paso : "?", error);
        return 1;
    }
    return 0;
}

void RequestSalir() {
    g_programa.salir = true;
}

void RequestCaptura() {
    g_programa.captura = true;
}

void StartGrabacionFotogramas(bool activa, const char* prefijo) {
    CGrabacionFotogramas& g = g_programa.grabacion;
    g.activa = activa;
    snprintf(g.prefijo, sizeof(g.prefijo), "%s", prefijo ? prefijo : "");
    g.fotograma = 0;
    char nombre[300];
    // A session number that keeps its two digits is plenty; past it the last one is reused.
    for (g.sesion = 1; g.sesion < 99; ++g.sesion) {
        snprintf(nombre, sizeof(nombre), "%sRD%02d%04d.BMP", g.prefijo, g.sesion, 0);
        if (plat::GetAtributosFichero(nombre) == plat::INVALID_FILE_ATTRIBUTES) break;
    }
}

const CGrabacionFotogramas& GetGrabacionFotogramas() {
    return g_programa.grabacion;
}

void ChangeModoVideo([[maybe_unused]] int32_t ancho, [[maybe_unused]] int32_t alto) {
    CVentanaPrincipal* v = g_programa.ventana;
    if (!v || !v->IsModoInicializado()) return;
    CDescModoVideo actual;
    v->GetModoVideo(&actual);
    if (actual.ancho == ancho && actual.alto == alto) return;
    CDescModoVideo nuevo{ancho, alto, 16, actual.pantallaCompleta};
    if (v->SetModoVideo(nuevo)) return; // true on failure
    if (g_pGestorAplicacion) g_pGestorAplicacion->OnCambioModo(nuevo);
}

void ResetEstadoEntrada() {
    if (g_pGestorEventosEntrada) g_pGestorEventosEntrada->ResetEstado();
}

void ActualizaPosicionRaton() {
    static bool ocupado = false;
    if (ocupado) return;
    ocupado = true;
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    CVentanaPrincipal* v = g_pVentanaPrincipal;
    if (ge && ge->GetModo() != CGestorEventosEntrada::MODO_REPRODUCCION && v && v->GetHandle()) {
        plat::POINT p;
        plat::GetCursorPos(&p);
        if (plat::WindowFromPoint(p) == v->GetHandle() || plat::GetCapture() == v->GetHandle()) {
            CDescModoVideo modo;
            v->GetModoVideo(&modo);
            if (!modo.pantallaCompleta) plat::ScreenToClient(v->GetHandle(), &p);
            if (g_pGestorAplicacion) g_pGestorAplicacion->SetPosicionCursor(p.x, p.y);
        }
    }
    ocupado = false;
}

void BombeaMensajes() {
    // The quit message is taken here as in the loop; the quit flag posts it again next frame.
    DrenaMensajes();
    if (g_pGestorEventosEntrada && g_pGestorEventosEntrada->GetModo() == CGestorEventosEntrada::MODO_DIRECTO)
        g_pGestorEventosEntrada->Update();
}

void RestoreSonidos() {
    // Touching every volume makes the device refresh each buffer.
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->RefreshVolumenes();
    if (g_pGestorSonidosStatic) g_pGestorSonidosStatic->RefreshVolumenes();
}

int CopyTextoPortapapeles([[maybe_unused]] const char* texto) {
    return plat::SetTextoPortapapeles(texto ? texto : "") != 0 ? 1 : 0;
}

void GetTextoPortapapeles([[maybe_unused]] char* buffer, [[maybe_unused]] int longitud) {
    if (!buffer || longitud <= 0) return;
    plat::GetTextoPortapapeles(buffer, longitud);
}

void GetNombrePrograma(char* buffer, int longitud) {
    if (!buffer || longitud <= 0) return;
    snprintf(buffer, size_t(longitud), "%s", plat::GetLineaComandos());
    if (buffer[0] == '"') {
        // A quoted path may hold blanks: it ends at the closing quote.
        memmove(buffer, buffer + 1, strlen(buffer));
        buffer[strcspn(buffer, "\"")] = '\0';
    } else {
        buffer[strcspn(buffer, " \"")] = '\0';
    }
}

void SetPrecisionFPU() {
    g_programa.palabraFPU = plat::ControlFPU(0, 0);
    // 53-bit precision, rounding to nearest.
    plat::ControlFPU(0x10000, 0x30300);
}

void RestauraPrecisionFPU() {
    g_programa.palabraFPU = plat::ControlFPU(g_programa.palabraFPU, 0x300);
}
