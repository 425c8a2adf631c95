// Long sound files played from disk: each stream channel keeps its file open and a device buffer of
// two halves of about a second; whenever playback enters one half the other is refilled.
#pragma once

#include "Sonido/CDatosSonido.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CDispositivoSonido;
class CGestorDatosSonido;
class CFicheroSonido;
struct CBufferSonido;
class CLienzoDebug;

class CGestorSonidosStream {
public:
    static constexpr uint32_t FLAG_BUCLE = 1;
    static constexpr int MAX_NOMBRE = 36;

    struct CCanal {
        uint8_t ocupado = 0, bucle = 0, pausado = 0;
        CBufferSonido* buffer = nullptr;
        uint32_t handle = 0;
        uint32_t posicion = 0; // bytes of the sound handed to the buffer so far
        uint32_t mitad = 0;
        uint32_t longitud = 0;
        uint32_t silencio = 0;
        int32_t inicioBucle = 0;
        char nombre[MAX_NOMBRE] = {};
        CFicheroSonido* fichero = nullptr;
    };

    CGestorSonidosStream() = default;
    ~CGestorSonidosStream() { Free(); }
    CGestorSonidosStream(const CGestorSonidosStream&) = delete;
    CGestorSonidosStream& operator=(const CGestorSonidosStream&) = delete;

    int Init(CDispositivoSonido* dispositivo, CGestorDatosSonido* datos, uint32_t numCanales);
    void Free();
    uint32_t PlayStream(const char* nombre, uint32_t flags, float volumen, uint32_t inicio);
    void StopStream(uint32_t handle) { StopCanal(FindPorHandle(handle)); }
    void Pause(uint32_t handle) { PauseCanal(FindPorHandle(handle)); }
    void Resume(uint32_t handle) { ResumeCanal(FindPorHandle(handle)); }
    void SetVolumen(uint32_t handle, float volumen) { SetVolumenCanal(FindPorHandle(handle), volumen); }
    bool IsSonando(uint32_t handle) { return IsCanalOcupado(FindPorHandle(handle)); }
    bool IsPausado(uint32_t handle);
    int32_t GetPosicion(uint32_t handle);
    // The format of the file a channel plays; false when the handle plays nothing.
    bool GetFormato(uint32_t handle, CFormatoSonido* formato);
    void StopStreamPorNombre(const char* nombre) { StopCanal(FindPorNombre(nombre)); }
    void PausePorNombre(const char* nombre) { PauseCanal(FindPorNombre(nombre)); }
    void ResumePorNombre(const char* nombre) { ResumeCanal(FindPorNombre(nombre)); }
    void SetVolumenPorNombre(const char* nombre, float volumen) {
        SetVolumenCanal(FindPorNombre(nombre), volumen);
    }
    bool IsSonandoPorNombre(const char* nombre) { return IsCanalOcupado(FindPorNombre(nombre)); }
    bool IsPausadoPorNombre(const char* nombre);
    void StopCanal(uint32_t canal);
    void PauseCanal(uint32_t canal);
    void ResumeCanal(uint32_t canal);
    void SetVolumenCanal(uint32_t canal, float volumen);
    bool IsCanalOcupado(uint32_t canal) const { return canal < m_numCanales && m_canales[canal].ocupado; }
    uint32_t FindPorNombre(const char* nombre) const;
    uint32_t FindPorHandle(uint32_t handle) const;
    void Update();
    void PushEstado();
    void PopEstado();
    void StopAll();
    void StopAllNiveles();
    void RefreshVolumenes();

    // Bytes of one half for a format: one second rounded up to a multiple of 1024.
    static uint32_t GetTamMitad(const CFormatoSonido& formato);

    // The debug table of the channels from the first line set. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo);
    void SetPrimeraLinea(int32_t y) { m_primeraLinea = y; }

    bool IsInicializado() const { return m_bInicializado; }
    uint32_t GetNumCanales() const { return m_numCanales; }
    const CCanal& GetCanal(uint32_t i) const { return m_canales[i]; }
    int32_t GetLecturas() const { return m_lecturas; }
    uint32_t GetNumNiveles() const { return m_niveles.GetNumElementos(); }
    void SetContador(int32_t contador) { m_contador = contador; }

private:
    void Rellena(CCanal& c, uint8_t* destino);
    void Acaba(CCanal& c);
    CCanal* FindEnNiveles(uint32_t handle);

    bool m_bInicializado = false;
    uint32_t m_numCanales = 0;
    CCanal* m_canales = nullptr;
    int32_t m_primeraLinea = 5;
    int32_t m_contador = 1;
    int32_t m_lecturas = 0;
    CLista<CCanal*> m_niveles;
    CGestorDatosSonido* m_pDatos = nullptr;
    CDispositivoSonido* m_pDispositivo = nullptr;
};

extern CGestorSonidosStream* g_pGestorSonidosStream;
