// The stream facade's free functions over the one stream sound manager.
#include "Sonido/CSonidosLogicos.h"

#include "Sonido/CGestorSonidosStream.h"

// Forwards stream requests to g_pGestorSonidosStream, so callers need no check that the manager
// exists. While that pointer is null, starts give handle 0, queries give false or -1, and the
// other calls have no effect. CSonidosLogicos::Update drives the refills, without which the
// streams would not be fed.
CSonidosLogicos* g_pSonidosLogicos = nullptr;

void CSonidosLogicos::Update() {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->Update();
}

uint32_t PlaySonidoStream(const char* nombre, float volumen, uint32_t inicio) {
    return g_pGestorSonidosStream ? g_pGestorSonidosStream->PlayStream(nombre, 0, volumen, inicio) : 0;
}

uint32_t PlaySonidoStreamBucle(const char* nombre, float volumen, uint32_t inicio) {
    return g_pGestorSonidosStream
               ? g_pGestorSonidosStream->PlayStream(nombre, CGestorSonidosStream::FLAG_BUCLE, volumen, inicio)
               : 0;
}

// Returns 0 whether or not the handle was playing.
int StopSonidoStream(uint32_t handle) {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->StopStream(handle);
    return 0;
}

void PauseSonidoStream(uint32_t handle) {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->Pause(handle);
}

void ResumeSonidoStream(uint32_t handle) {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->Resume(handle);
}

void SetVolumenSonidoStream(uint32_t handle, float volumen) {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->SetVolumen(handle, volumen);
}

bool IsSonidoStreamSonando(uint32_t handle) {
    return g_pGestorSonidosStream && g_pGestorSonidosStream->IsSonando(handle);
}

int32_t GetPosicionSonidoStream(uint32_t handle) {
    return g_pGestorSonidosStream ? g_pGestorSonidosStream->GetPosicion(handle) : -1;
}

bool GetFormatoSonidoStream(uint32_t handle, CFormatoSonido* formato) {
    return g_pGestorSonidosStream && g_pGestorSonidosStream->GetFormato(handle, formato);
}

// Ends the streams of the current level; suspended ones stay stored and can still be resumed.
void StopAllSonidosStream() {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->StopAll();
}

// Also ends the streams of every suspended level, leaving nothing to go back to.
void StopAllSonidosStreamNiveles() {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->StopAllNiveles();
}
