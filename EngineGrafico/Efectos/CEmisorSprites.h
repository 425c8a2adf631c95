// The emitters of sprite particles that emitter systems own: a train's or chimney's smoke, gun casings,
// exhaust smoke, a wreck's smoke and small bubbles. One class holds the five kinds: each fills its one
// pool's parameter record from its row of the kind table and takes its pictures from its own library.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "EngineGrafico/Efectos/CPoolSprites.h"

#include <cstdint>

class CFlujoGrabacion;
class CLibreriaGrafica;

enum TipoEmisorSprites : int32_t {
    EMISOR_HUMO_TREN = 0,
    EMISOR_CASQUILLOS,
    EMISOR_HUMO_TUBO_ESCAPE,
    EMISOR_HUMO_ESTROPEADO,
    EMISOR_BURBUJILLAS,
    NUM_TIPOS_EMISOR_SPRITES
};

// The kind of a data file's name, ignoring case; any other text gives the train smoke (0).
int32_t GetTipoEmisorPorNombre(const char* nombre);
const char* GetLibreriaTipoEmisor(int32_t tipo);
// The pool size a kind is created with.
int32_t GetNumCreacionTipoEmisor(int32_t tipo);

class CEmisorSprites : public IEmisorDibujable {
public:
    static constexpr uint32_t EMITIENDO = 1, TERMINADO = 2, TERMINA_VACIO = 4;

    CEmisorSprites() = default;
    ~CEmisorSprites() override { Free(); }
    CEmisorSprites(const CEmisorSprites&) = delete;
    CEmisorSprites& operator=(const CEmisorSprites&) = delete;

    // The kind's pool of n particles at the origin with the direction, its library and parameters; the
    // seed names the pool's generator. 0, or 1 (holding nothing) for a kind out of range, a size below 1
    // or a library that cannot be had.
    int32_t Init(int32_t tipo, int32_t n, const float* origen, const float* direccion, const char* semilla);
    // Frees the pool and gives the library back.
    void Free();

    void StartEmision();
    void StopEmision();
    // Finished at once: emission off and every particle dead.
    void Stop();
    void SetOrigen(const float* v);
    void SetVelocidadBase(const float* v);
    void SetAceleracion(const float* v);
    void SetSuelo(float altura, float restitucion);
    void SetVida(int32_t vida) { m_parametros.vida = vida; }
    // The pool's step; finished once it no longer emits and no particle lives.
    void Update();

    bool IsTerminado() const { return (m_estado & TERMINADO) != 0; }
    bool IsEmitiendo() const { return (m_estado & EMITIENDO) != 0; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t CuentaVivas() const { return m_hayPool ? m_pool.CuentaVivas() : 0; }
    CPoolSprites& GetPool() { return m_pool; }
    const ParametrosSprites& GetParametros() const { return m_parametros; }
    CLibreriaGrafica* GetLibreria() const { return m_libreria; }

    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) override;
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const override;
    void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const override;

    // The pool flag, state, pool, parameter record and creation count. Reading takes the kind's library
    // again. 0, or 1 (the pool freed) on a bad record or a library that cannot be had.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // An emitter about to be read from a saved game: its kind, with nothing else held yet.
    void SetTipoLectura(int32_t tipo, const char* semilla);

private:
    int32_t CargaLibreria();
    void LiberaLibreria();

    int32_t m_tipo = -1;
    uint32_t m_estado = 0;
    uint8_t m_hayPool = 0;
    CPoolSprites m_pool;
    ParametrosSprites m_parametros;
    CLibreriaGrafica* m_libreria = nullptr;
    int32_t m_numCreacion = 0;
    char m_semilla[32] = {};
};
