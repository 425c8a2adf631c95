// The running world's sound manager: one-shot sounds by code weighted by the listener that hears
// their scenario, kept looping sounds at positions or along lines of points, kept looping streams,
// the repeat rule of the sound list, pausing, and saving with the world. The two listeners and
// the distance law live here too.
#pragma once

#include "Sonido/CCodigoSonido.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "utils/CAleatorio.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>
#include <memory>

class CFlujoGrabacion;
class CGestorSonidosStatic;
class CGestorDatosSonido;
class CLienzoDebug;
struct CFormatoSonido;

// The world view a debug drawing projects its points through, and its zoom.
class CVistaSonido {
public:
    virtual ~CVistaSonido() = default;
    // False when the point falls outside the view.
    virtual bool Proyecta(const float punto[3], float pantalla[2]) const = 0;
    virtual float GetZoom() const = 0;
};

struct COyenteSonido {
    uint8_t activo = 0;
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
    CCamaraOyente camara;
    float factorVolumen = 0;
    float zoom = 0;
    int32_t escenario = 0;
    float posicion[3] = {};
};

struct CSonidoPersistente {
    int32_t codigo = 0;
    int32_t canal = 0;
    int32_t handle = 0;
    float factor = 0;
    uint8_t enPuntos = 0;
    int32_t escenario = -1;
    int32_t numPuntos = 0;
    int32_t cursor = 0;
    int32_t grupo = 0;
    uint8_t siempreUno = 1;
    float cercano[2] = {};
    std::unique_ptr<float[]> puntos; // x y z per point; null for a sound without points
};

struct CSonidoStream {
    int32_t canal = 0;
    int32_t handle = 0;
    float volumen = 0;
    uint8_t pausado = 0;
    int32_t posicion = 0;
    std::unique_ptr<char[]> nombre; // null for none
    // The local player's (the music follows his view and his settings): never saved, and handled under
    // numbers of its own, below -1, so that the world's count of handles does not depend on it.
    uint8_t local = 0;
};

class CGestorSonidosFisicos {
public:
    CGestorSonidosFisicos() = default;
    ~CGestorSonidosFisicos() { Free(); }
    CGestorSonidosFisicos(const CGestorSonidosFisicos&) = delete;
    CGestorSonidosFisicos& operator=(const CGestorSonidosFisicos&) = delete;

    // The sound managers it plays through; the global ones unless a test gives its own.
    void SetGestores(CGestorSonidosStatic* estaticos, CGestorDatosSonido* datos);

    int Init(const char* carpeta);
    void Free();
    void Reset();
    void SetVolumenGeneral(float volumen) { m_volumenGeneral = volumen; }
    float GetVolumenGeneral() const { return m_volumenGeneral; }

    // Listeners and the distance law.
    void SetOyente(int indice, bool activo, const CCamaraOyente* camara, int32_t x, int32_t y, int32_t ancho,
                   int32_t alto, float zoom, int32_t escenario, float px, float py, float pz);
    const COyenteSonido* FindOyente(int32_t escenario) const;
    void CalculaVolumenPan(int32_t escenario, const COyenteSonido* oyente, const float punto[2],
                           const float posicion[3], float* volumen, float* pan) const;
    void CalculaVolumenEnPuntos(int32_t escenario, const COyenteSonido* oyente, const float* puntos,
                                int32_t n, float* volumen, float* pan, float cercano[2]) const;
    const COyenteSonido& GetOyente(int i) const { return m_oyentes[i]; }

    // One-shot sounds.
    uint32_t PlaySonido(uint32_t codigo, int32_t escenario, float factor, float pan, int grupo);
    uint32_t PlaySonidoEnPosicion(uint32_t codigo, const float posicion[3], int32_t escenario, float factor,
                                  int grupo, const char* nombre);
    // Stops a one-shot by the channel PlaySonido gave (0: the mixer started none), its code and the
    // world's milliseconds it was asked for at. While it is the code's last start, it has ended in the
    // world too: the code may start again.
    void StopCanal(uint32_t canal, uint32_t codigo, uint32_t inicio);
    CCodigoSonido* FindSonido(uint32_t codigo);
    // How long a one-shot of the code lasts in the world: its longest sound, in milliseconds (0 without
    // sound data). What waits on a one-shot counts this from the world's time, never the mixer's.
    uint32_t GetDuracionSonido(uint32_t codigo);
    // The world's time in milliseconds, from its ticks.
    static uint32_t GetMilisegundosMundo();

    // Kept sounds.
    int32_t PlaySonidoPersistente(uint32_t codigo, int32_t escenario, float factor, float pan, int grupo);
    int32_t PlaySonidoEnPuntos(uint32_t codigo, const float* puntos, int32_t n, int32_t escenario,
                               float factor, int grupo);
    int32_t PlaySonidoPersistenteEnPosicion(uint32_t codigo, const float posicion[3], int32_t escenario,
                                            float factor, int grupo) {
        return PlaySonidoEnPuntos(codigo, posicion, 1, escenario, factor, grupo);
    }
    void StopSonidoPersistente(int32_t handle);
    void SetValorSonido(int32_t handle, float factor);
    void SetParametrosSonido(int32_t handle, int32_t escenario, float factor, float pan);
    void MueveSonido(int32_t handle, const float posicion[3], int32_t escenario, float factor);
    void SetFrecuenciaSonido(int32_t handle, float factor);
    bool IsSonando(int32_t handle);

    // Kept streams.
    int32_t PlaySonidoStream(const char* nombre, float volumen, bool local = false);
    void StopSonidoStream(int32_t handle);
    void PausaSonidoStream(int32_t handle);
    void ReanudaSonidoStream(int32_t handle);
    void SetVolumenSonidoStream(int32_t handle, float volumen);
    bool IsSonandoSonidoStream(int32_t handle);

    void PausaTodo();
    void ReanudaTodo();
    void FreePersistentes();
    void FreeStreams();
    int CargaSonido(uint32_t codigo);
    void Update();
    int SerializeTodo(int32_t bEscribe, CFlujoGrabacion* flujo);
    int Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    void ReanudaPersistentes();

    // The debug page: the device's block, then the stream table, or the sound data table, or the
    // static channel table at line `y` shifted by `columna` characters. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo, bool streams, bool datos, int32_t y, int32_t columna);
    // Every kept sound along points, drawn over a world view: its points ringed and joined, and its code.
    void DrawSonidosEnPuntos(CLienzoDebug* lienzo, const CVistaSonido& vista);

    bool IsInicializado() const { return m_bInicializado; }
    bool IsPausado() const { return m_bPausado; }
    void SetContadores(int32_t persistentes, int32_t streams) {
        m_contadorPersistentes = persistentes;
        m_contadorStreams = streams;
    }
    CSonidoPersistente* FindPersistente(int32_t handle);
    CSonidoStream* FindStream(int32_t handle);
    uint32_t GetNumPersistentes() const { return m_persistentes.GetNumElementos(); }
    uint32_t GetNumStreams() const { return m_streams.GetNumElementos(); }
    int32_t GetNumCodigos() const { return m_numCodigos; }

    // The footsteps' generator, seeded as every game starts and saved with the world.
    CAleatorio& GetAleatorioPasos() { return m_aleatorioPasos; }
    static constexpr const char* SEMILLA_PASOS = "SONIDO_PASOS";

    // The world's ticks a second: a kept sound's loop moves on by as much each tick.
    static constexpr uint32_t TICKS_POR_SEGUNDO = 25;

private:
    void AvanzaCursor(CSonidoPersistente& s) const;
    // A looping sound's place one tick on, wrapped to its loop.
    static int32_t AvanzaPosicion(const CFormatoSonido& formato, int32_t posicion);
    float GetPeso(int32_t escenario) const;
    bool AplicaRegla(CCodigoSonido* r, uint32_t ahora);
    bool SigueSonando(const CCodigoSonido& r, uint32_t ahora);
    void FreeTodo();
    static int32_t NuevoHandle(int32_t* contador);
    int MueveContadores(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool m_bInicializado = false;
    COyenteSonido m_oyentes[2];
    bool m_bPausado = false;
    float m_volumenGeneral = 1.0f;
    int32_t m_contadorPersistentes = 1;
    int32_t m_contadorStreams = 1;
    int32_t m_contadorLocales = -1;
    CLista<CSonidoPersistente*> m_persistentes;
    CLista<int32_t> m_cargados;
    CLista<CSonidoStream*> m_streams;
    std::unique_ptr<CCodigoSonido[]> m_codigos;
    int32_t m_numCodigos = 0;
    CGestorSonidosStatic* m_pStatic = nullptr;
    CGestorDatosSonido* m_pDatos = nullptr;
    bool m_bGestoresPropios = false;
    CAleatorio m_aleatorioPasos;
};

// Free functions of the stream facade that keep nothing.
uint32_t PlayStreamSonido(const char* nombre, float volumen);
void StopStreamSonido(uint32_t canal);
void PausaStream(uint32_t canal);
void ReanudaStream(uint32_t canal);
bool IsSonandoStream(uint32_t canal);
// Whether the static sound manager still plays that channel.
bool IsSonandoSonido(uint32_t canal);
