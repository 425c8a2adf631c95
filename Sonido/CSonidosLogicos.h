// The logical-sound facade: the free functions through which the game starts, stops and queries
// streams, and the object whose per-frame step runs the stream sound manager.
#pragma once

#include <cstdint>

class CLienzoDebug;
struct CFormatoSonido;

class CSonidosLogicos {
public:
    int Init() {
        m_bInicializado = true;
        return 0;
    }
    void Free() { m_bInicializado = false; }
    // Refills the stream buffers; once per frame, before the static sounds' step.
    void Update();
    bool IsInicializado() const { return m_bInicializado; }
    // The stream manager's debug table from line y. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo, int32_t y);

private:
    bool m_bInicializado = false;
};

extern CSonidosLogicos* g_pSonidosLogicos;

uint32_t PlaySonidoStream(const char* nombre, float volumen, uint32_t inicio);
uint32_t PlaySonidoStreamBucle(const char* nombre, float volumen, uint32_t inicio);
int StopSonidoStream(uint32_t handle);
void PauseSonidoStream(uint32_t handle);
void ResumeSonidoStream(uint32_t handle);
void SetVolumenSonidoStream(uint32_t handle, float volumen);
bool IsSonidoStreamSonando(uint32_t handle);
int32_t GetPosicionSonidoStream(uint32_t handle);
bool GetFormatoSonidoStream(uint32_t handle, CFormatoSonido* formato);
void StopAllSonidosStream();
void StopAllSonidosStreamNiveles();
