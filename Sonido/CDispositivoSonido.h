// The sound device: the one place that talks to the platform's mixer. It keeps the live static and
// stream buffers, converts linear volumes, pans and speed factors to the mixer's units and reports
// once per frame which buffers reached their notification points, without ever waiting.
#pragma once

#include "Plataforma/Sonido/Mezclador.h"
#include "Plataforma/Ventana.h"
#include "Sonido/CDatosSonido.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

// One mixer voice handed to the manager that asked for it.
struct CBufferSonido {
    uint8_t bucle = 0;
    const CDatosSonido* datos = nullptr; // static buffers only; not owned
    uint32_t id = 0;                     // the creating manager's handle, reported by the polling
    uint32_t longitudBloqueo = 0;
    uint8_t* pBloqueo = nullptr;
    uint32_t voz = 0;
    uint32_t tamano = 0;
    uint32_t bloque = 4;
};

// The thin layer over the mixer: the mixer and its output, and the tables the polling fills.
class CInterfazDirectSound {
public:
    ~CInterfazDirectSound() { Free(); }
    int Init(plat::SalidaAudio salida);
    void Free();
    bool IsInicializado() const { return m_bInicializado; }
    plat::CMezclador& GetMezclador() { return m_mezclador; }
    // Grows the result tables to hold n entries each. 0 on success.
    int AseguraCapacidad(uint32_t n);
    uint32_t GetCapacidad() const { return m_capacidad; }

    uint32_t* m_resultados[3] = {};
    int m_numResultados[3] = {};

private:
    bool m_bInicializado = false;
    plat::CMezclador m_mezclador;
    uint32_t m_capacidad = 0;
};

class CLienzoDebug;

class CDispositivoSonido {
public:
    CDispositivoSonido() = default;
    ~CDispositivoSonido() { Free(); }
    CDispositivoSonido(const CDispositivoSonido&) = delete;
    CDispositivoSonido& operator=(const CDispositivoSonido&) = delete;

    // Opens the output the environment asks for (ZELMAR_AUDIO). 0 on success.
    int Init(plat::HWND ventana, uint32_t frecuencia, uint32_t bits, uint32_t canales);
    // The same on a chosen output; tests use the memory one.
    int InitSalida(plat::SalidaAudio salida, uint32_t frecuencia, uint32_t bits, uint32_t canales);
    void Free();
    bool IsInicializado() const { return m_bInicializado; }

    CBufferSonido* CreateBufferStatic(const CDatosSonido* datos, uint32_t id, float volumen, float pan,
                                      float frecuencia, bool bucle, uint32_t inicio);
    CBufferSonido* CreateBufferStream(const CFormatoSonido& formato, const uint8_t* primeraMitad,
                                      uint32_t tamano, uint32_t id, float volumen);
    void DestroyBufferStatic(CBufferSonido* buffer);
    void DestroyBufferStream(CBufferSonido* buffer);

    int PlayBuffer(CBufferSonido* buffer);
    int StopBuffer(CBufferSonido* buffer);
    void SetVolumenBuffer(CBufferSonido* buffer, float volumen);
    void SetPanBuffer(CBufferSonido* buffer, float pan);
    void SetFrecuenciaBuffer(CBufferSonido* buffer, float factor);
    int SetPosicionBuffer(CBufferSonido* buffer, uint32_t bytes);
    uint32_t GetPosicionBuffer(CBufferSonido* buffer);
    float GetVolumenBuffer(CBufferSonido* buffer);
    float GetFrecuenciaBuffer(CBufferSonido* buffer);
    bool IsBufferSonando(CBufferSonido* buffer);
    uint8_t* LockBuffer(CBufferSonido* buffer);
    void UnlockBuffer(CBufferSonido* buffer);
    int WriteBuffer(CBufferSonido* buffer, uint32_t offset, const void* datos, uint32_t n);
    void GetEstadoBuffer(CBufferSonido* buffer, char* texto, int tamano);

    // Raw forms in hundredths of a decibel and hertz.
    int SetVolumenBufferDS(CBufferSonido* buffer, int32_t mB);
    int32_t GetVolumenBufferDS(CBufferSonido* buffer);
    uint32_t GetFrecuenciaBufferHz(CBufferSonido* buffer);
    void MuteBuffer(CBufferSonido* buffer) { SetVolumenBufferDS(buffer, plat::VOLUMEN_MINIMO); }
    // Sets a buffer's volume away and back, so the output takes it again; the buffer keeps playing.
    void RefrescaVolumenBuffer(CBufferSonido* buffer);
    // A looping static buffer with a loop point that passed its notification moves back into the first copy.
    void CorrigeBucle(CBufferSonido* buffer);

    // Identifiers of the static buffers whose finish notification fired since the last poll.
    int PollEventosStatic(const uint32_t** ids);
    // The three kinds of stream notification: offset 0, the middle, the end position.
    void PollEventosStream(const uint32_t* ids[3], int numeros[3]);

    void SetVolumen(float volumen);
    float GetVolumen();

    static int32_t VolumenToDS(float volumen);
    static float DSToVolumen(int32_t mB);
    static int32_t PanToDS(float pan);

    // The debug block: buffer counts, master volume and the output's state. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo);

    uint32_t GetNumBuffersStatic() const { return m_listaStatic.GetNumElementos(); }
    uint32_t GetNumBuffersStream() const { return m_listaStream.GetNumElementos(); }
    uint32_t GetCapacidadTablas() const { return m_pInterfaz ? m_pInterfaz->GetCapacidad() : 0; }
    // The mixer, for tests and benchmarks that drive the memory output; null when uninitialised.
    plat::CMezclador* GetMezclador() { return m_pInterfaz ? &m_pInterfaz->GetMezclador() : nullptr; }

private:
    CBufferSonido* NuevoBuffer(const plat::FormatoPCM& formato, uint32_t tamano, const uint32_t* notif,
                               int n);
    void DestroyBuffer(CBufferSonido* buffer, CLista<CBufferSonido*>& lista);

    bool m_bInicializado = false;
    CInterfazDirectSound* m_pInterfaz = nullptr;
    CLista<CBufferSonido*> m_listaStatic;
    CLista<CBufferSonido*> m_listaStream;
    uint32_t m_frecuencia = 0, m_bits = 0, m_canales = 0;
    int32_t m_primeraLinea = 5;
};
extern CDispositivoSonido* g_pDispositivoSonido;
