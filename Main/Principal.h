// The program's entry and the free functions of the entry that other subsystems call.
#pragma once

#include <cstdint>

// The game's entry: starts every global manager, runs the frame loop, tears everything down.
// 0 after a normal run (or when another instance runs); 1 when start-up failed, after saying why.
int WinMain(void* instancia, void* instanciaPrevia, char* lineaComandos, int modoMostrar);

// Asks the frame loop to end: it posts the quit message at the end of the frame.
void RequestSalir();
// The next drawn frame is written as a BMP screenshot.
void RequestCaptura();
// Turns frame recording on or off; a new recording takes the first session number whose first
// frame file ("<prefix>RD<session><frame>.BMP") does not exist yet.
void StartGrabacionFotogramas(bool activa, const char* prefijo);
void ChangeModoVideo(int32_t ancho, int32_t alto);
void ResetEstadoEntrada();
void ActualizaPosicionRaton();
// Drains the window's messages (stopping at the quit message) and lets live input take its step;
// for long loads that run outside the frame loop.
void BombeaMensajes();
// Applies every active sound channel's volume again after the window is reactivated.
void RestoreSonidos();
// 0 when the clipboard cannot be opened.
int CopyTextoPortapapeles(const char* texto);
// Copies at most longitud - 1 characters of the clipboard's text; nothing when it cannot be opened.
void GetTextoPortapapeles(char* buffer, int longitud);
// The program's path, taken from the process command line.
void GetNombrePrograma(char* buffer, int longitud);
// The main loop runs at 53-bit precision, rounding to nearest.
void SetPrecisionFPU();
void RestauraPrecisionFPU();

// Set by the world view when it switches scenario: that frame is drawn but not presented.
extern uint8_t g_bSaltaPresentacion;

// Frame recording state, read by the frame loop.
struct CGrabacionFotogramas {
    bool activa = false;
    char prefijo[260] = {};
    int32_t sesion = 0;
    int32_t fotograma = 0;
};
const CGrabacionFotogramas& GetGrabacionFotogramas();
