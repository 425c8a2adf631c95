// Short sounds by code on a fixed set of static channels in four groups: a request takes a free
// channel of its group, displaces a quiet loop, or (looping) waits for one. Sounds are suspended
// and restored as a whole in a stack of levels.
#pragma once

#include "Sonido/CDatosSonido.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

// Keeps sounds under handles that stay the same while the request behind them moves between a
// channel, the waiting list and a suspended level. A caller can thus hold one number even when its
// loop loses the buffer. Volume, pan, frequency and pause calls reach a sound in a channel or in
// the list, but not one in a suspended level until PopEstado brings it back. Init comes before
// playing, and the destructor calls Free.
class CDispositivoSonido;
class CGestorDatosSonido;
class CEstadisticasSonido;
class CLienzoDebug;
struct CBufferSonido;

class CGestorSonidosStatic {
public:
    static constexpr int GRUPO_INDEFINIDOS = 0;
    static constexpr int GRUPO_MANEJADOS = 1;
    static constexpr int GRUPO_NO_MANEJADOS = 2;
    static constexpr int GRUPO_AMBIENTE = 3;
    static constexpr int NUM_GRUPOS = 4;
    static constexpr uint32_t FLAG_BUCLE = 1;

    // Holds what is needed to start the sound again, and is copied by value between channel, list
    // and level. It does not own sonido: deleting a request leaves the data alone.
    struct CPeticion {
        uint8_t bucle = 0;
        CDatosSonido* sonido = nullptr;
        uint32_t handle = 0;
        uint8_t pausado = 0;
        char debug[36] = {};
        float volumen = 0, pan = 0, frecuencia = 1.0f;
        int32_t grupo = 0;
    };
    // Copying a channel copies the plain buffer pointer too, so one of the two holders must let go
    // of it before LimpiaCanal destroys the buffer.
    struct CCanal {
        uint8_t ocupado = 0;
        CBufferSonido* buffer = nullptr;
        CPeticion peticion;
        int32_t numero = 0;
    };
    // Both ends belong to the group; the default 0 to -1 is an empty range.
    struct CGrupo {
        int32_t primero = 0, ultimo = -1;
        const char* nombre = "";
    };

    CGestorSonidosStatic() = default;
    ~CGestorSonidosStatic() { Free(); }
    CGestorSonidosStatic(const CGestorSonidosStatic&) = delete;
    CGestorSonidosStatic& operator=(const CGestorSonidosStatic&) = delete;

    int Init(CDispositivoSonido* dispositivo, CGestorDatosSonido* datos, uint32_t numCanales);
    void Free();
    uint32_t PlaySonido(uint32_t codigo, int grupo, uint32_t flags, float pan, float volumen,
                        const char* nombre, float frecuencia, uint32_t inicio);
    void StopSonido(uint32_t handle);
    void SetVolumen(uint32_t handle, float volumen);
    void SetPan(uint32_t handle, float pan);
    void SetFrecuencia(uint32_t handle, float factor);
    uint32_t GetPosicion(uint32_t handle);
    void SetPosicion(uint32_t handle, uint32_t bytes);
    void Pause(uint32_t handle);
    void Resume(uint32_t handle);
    bool IsSonando(uint32_t handle);
    bool IsPausado(uint32_t handle);
    bool IsCanalActivo(uint32_t handle);
    bool IsSonandoCodigo(uint32_t codigo);
    bool IsSonandoCodigoEnCanal(uint32_t codigo);
    // Takes a channel number, not a handle; a waiting loop may occupy the channel at once.
    void StopCanal(int canal);
    void Update() { UpdateContando(); }
    int UpdateContando();
    void SetGrupo(int* siguiente, int grupo, int numero, const char* nombre);
    void PushEstado();
    void PopEstado();
    void StopAllNivel();
    void StopAll();
    void RefreshVolumenes();
    void CreaEstadisticas();
    void FreeEstadisticas();
    // The debug table of the channels from line y, shifted right by `columna` characters, or with
    // `datos` the sound data manager's table. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo, int32_t y, bool datos, int32_t columna);

    bool IsInicializado() const { return m_bInicializado; }
    uint32_t GetNumCanales() const { return m_numCanales; }
    const CCanal& GetCanal(int i) const { return m_canales[i]; }
    const CGrupo& GetGrupo(int g) const { return m_grupos[g]; }
    int32_t GetNumEspera() const { return m_numEspera; }
    uint32_t GetNumNiveles() const { return m_niveles.GetNumElementos(); }
    int32_t GetContador() const { return m_contador; }
    // Must not be 0, or the next sound would start under the handle that means none.
    void SetContador(int32_t contador) { m_contador = contador; }
    CEstadisticasSonido* GetEstadisticas() const { return m_pEstadisticas; }

private:
    // presentes marks the entries of esperas that were filled. There is no destructor: PopEstado
    // frees the arrays.
    struct CNivel {
        CCanal* canales = nullptr;
        int32_t numEspera = 0;
        CPeticion* esperas = nullptr;
        uint8_t* presentes = nullptr;
    };

    CCanal* FindCanal(int grupo);
    CCanal* FindCanalHandle(uint32_t handle);
    CPeticion* FindEspera(uint32_t handle);
    int GetGrupoCanal(int canal) const;
    bool AnadeEspera(const CPeticion& p);
    void QuitaEspera(CPeticion* p);
    void LimpiaCanal(CCanal& c);
    void LiberaCanal(CCanal& c);
    bool ArrancaCanal(CCanal& c, const CPeticion& p, uint32_t inicio);
    void LiberaEsperas();

    bool m_bInicializado = false;
    uint32_t m_numCanales = 0;
    CCanal* m_canales = nullptr;
    CGestorDatosSonido* m_pDatos = nullptr;
    // Not owned, and still used by Free to destroy buffers, so the device must outlive the
    // manager's sounds.
    CDispositivoSonido* m_pDispositivo = nullptr;
    int32_t m_primeraLinea = 5;
    int32_t m_contador = 1;
    // Follows the number of requests in m_esperas; PushEstado sizes its arrays by it.
    int32_t m_numEspera = 0;
    CLista<CPeticion*> m_esperas;
    CLista<CNivel*> m_niveles;
    CEstadisticasSonido* m_pEstadisticas = nullptr;
    CGrupo m_grupos[NUM_GRUPOS];
};

extern CGestorSonidosStatic* g_pGestorSonidosStatic;
