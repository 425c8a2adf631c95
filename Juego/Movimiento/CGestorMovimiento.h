// The creature movement manager: turns a behaviour's requests (go there, use that object, turn,
// change posture, pass that door) into elementary orders to the creature's engine, its path tool and
// its posture state, by running small programs of ops once per tick, and reports their status.
#pragma once

#include "Juego/Movimiento/CResolutorDestino.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CMotor;
class CPathTool;
struct CParDestinos;
class CSector;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSeguidorPatrulla;
class CComponenteDisparo;
class CEstadoAnimacionUnidad;
class CPosicionEstrategica;
class CSonidosMovimiento;
struct CRuido;

// Bits of the flag word above the program counter.
constexpr uint32_t GM_PC = 0xFFu;
constexpr uint32_t GM_SECUENCIA = 1u << 21;
constexpr uint32_t GM_PATRULLA = 1u << 22;
constexpr uint32_t GM_SALIENDO_POSTURA = 1u << 23;
constexpr uint32_t GM_FIN5 = 1u << 28;
constexpr uint32_t GM_FALLADO = 1u << 29;
constexpr uint32_t GM_CUMPLIDO = 1u << 30;
constexpr uint32_t GM_EN_MARCHA = 1u << 31;

class CGestorMovimiento {
public:
    // Op results.
    enum EResultadoOp : int32_t { OP_ESPERA = 0, OP_CUMPLE = 1, OP_FALLA = 2, OP_SIGUIENTE = 3 };
    using Manejador = int32_t (CGestorMovimiento::*)();
    using Reaccion = void (CGestorMovimiento::*)();
    // One row of the op table: the handler, its stop, brake, pause and resume reactions, its name.
    struct COp {
        Manejador manejador;
        Reaccion stop, frena, pausa, reanuda;
        const char* nombre;
        uint8_t deMarcha; // the creature walks a path and makes footstep noise
    };
    static constexpr int NUM_OPS = 53;
    static constexpr int NUM_PROGRAMAS = 24;
    static const COp s_ops[NUM_OPS];
    // The op numbers of one program, ending at the failing op 0.
    static const uint8_t* const s_programas[NUM_PROGRAMAS];
    static int32_t GetLongitudPrograma(int32_t programa);

    CGestorMovimiento();
    ~CGestorMovimiento();
    CGestorMovimiento(const CGestorMovimiento&) = delete;
    CGestorMovimiento& operator=(const CGestorMovimiento&) = delete;

    // Life cycle.
    int32_t Init(const CNodoEtiqueta* nodo);
    int32_t SetBicho(CBicho* bicho);
    void ClearBicho();
    void Free();
    void Reset();
    void FreeNavegacion();
    void FreeTodo();
    bool IsInicializado() const { return m_bInicializado != 0; }

    // Links the owner gives.
    int32_t SetComponenteDisparo(CComponenteDisparo* componente) {
        m_pDisparo = componente;
        return 0;
    }
    void ClearComponenteDisparo() { m_pDisparo = nullptr; }
    void SetEstadoPostura(CEstadoAnimacionUnidad* estado) { m_pPostura = estado; }
    void SetSonidos(const CSonidosMovimiento* sonidos) { m_pSonidos = sonidos; }
    void SetOpcionCamino(int32_t opcion) { m_opcionCamino = opcion; }
    void SetPeticionPermanente(int32_t flags) { m_peticionPermanente = flags; }
    void SetSilencioso(bool silencioso) { m_bSilencioso = silencioso ? 1 : 0; }

    // Once per tick.
    void Update();
    uint32_t Paso();

    // Status.
    int32_t GetEstado() const;
    int32_t GetEstadoPrograma() const { return GetEstado(); }
    bool IsProgramaAcabado() const {
        const int32_t e = GetEstado();
        return e != GESTOR_EN_MARCHA && e != GESTOR_PARADO;
    }
    bool IsInterrumpible() const;
    bool IsSecuenciaLanzada() const { return (m_flags & GM_SECUENCIA) != 0; }
    uint32_t GetFlags() const { return m_flags; }
    // The movement kind the running program walks with.
    int32_t GetTipoMovimiento() const { return m_tipoMovimiento; }
    int32_t GetPrograma() const { return m_programa; }
    int32_t GetIndiceOp() const;
    bool IsOpDeMarcha() const;

    // Program starters.
    int32_t RunIrAPosicion(const float* pos, CSector* sector, float distancia, uint8_t correr,
                           int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento, int32_t peticion);
    int32_t RunIrAPosicionYVer(const float* pos, CSector* sector, float distancia, uint8_t correr,
                               int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                               int32_t peticion);
    int32_t RunIrAPosicionAndando(const float* pos, CSector* sector, float distancia, uint8_t correr,
                                  int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                                  int32_t peticion);
    int32_t RunIrAPosicionNadando(const float* pos, CSector* sector, float distancia, uint8_t correr,
                                  int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                                  int32_t peticion);
    int32_t RunIrYGirar(const float* pos, CSector* sector, uint32_t rumbo, float distancia, uint8_t correr,
                        int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento, int32_t peticion);
    int32_t RunIrAPuntoManejo(CBicho* objetivo, float distancia, uint8_t correr, int32_t modoPostura,
                              int32_t modoResolutor, int32_t tipoMovimiento, int32_t peticion);
    int32_t RunIrAPuntoManejoHabitaculo(CBicho* objetivo, float distancia, uint8_t correr,
                                        int32_t modoPostura, int32_t tipoMovimiento, int32_t peticion);
    int32_t RunAtravesarTr(CBicho* transicion, float distancia, uint8_t correr, int32_t modoPostura,
                           uint8_t byteCamino, int32_t tipoMovimiento, int32_t peticion);
    bool AddTr(CBicho* transicion);
    int32_t RunPegarseACulo(CBicho* objetivo, int32_t tipoMovimiento, int32_t peticion);
    struct COcuparPosicion {
        CPosicionEstrategica* posicion;
        float distancia;
        uint8_t correr;
        int32_t modoPostura, tipoMovimiento, peticion;
    };
    int32_t RunOcuparPosicion(const COcuparPosicion& datos);
    int32_t RunOcuparPosicionSinIr(CPosicionEstrategica* posicion);
    int32_t RunTeleportarAPosicion(CPosicionEstrategica* posicion);
    int32_t RunLiberarPosicion();
    uint32_t RunGirar(uint32_t rumbo, int32_t parametroGiro);
    uint32_t RunGirarRelativo(uint32_t angulo, int32_t parametroGiro);
    uint32_t RunGirarHaciaPunto(const float* punto, int32_t parametroGiro);
    void RunSalirDeVentanaYGirar(uint32_t angulo, int32_t parametroGiro);
    void RunGirarEnHabitaculo(uint32_t angulo, int32_t parametroGiro);
    uint32_t RunCambiarPosturaTr(int32_t modoPostura, CBicho* objeto);
    uint32_t RunCambiarPosturaASaco(int32_t modoPostura, CBicho* objeto);
    uint32_t RunEsperar(int32_t ticks);
    uint32_t RunSumergir();
    uint32_t RunEmerger();

    // Control.
    void Stop();
    int32_t Frena();
    void Pause();
    void Resume();
    void StopOp();
    void FrenaOp();
    void PauseOp();
    void ResumeOp();
    void SetPrograma(int32_t programa);

    // Patrol.
    CSeguidorPatrulla* GetSeguidorPatrulla() const { return m_pPatrulla; }
    void RunPatrulla();
    int32_t RunPatrullaRuta(void* ruta);
    int32_t RunPatrullaDefecto();
    int32_t ReiniciaPatrulla();
    void SetRutaPatrulla(void* ruta);
    void SetRutaPatrullaBicho(CBicho* bicho);
    void SetRutaPatrullaIndice(int32_t indice);
    bool HayRutaPatrulla() const;
    void SetParamsPatrulla(int32_t a, int32_t b);

    // Path queries.
    float GetDistanciaCamino(const float* pos, CSector* sector, int32_t tipoMovimiento, int32_t peticion);
    float GetLongitudCamino() const;
    // The candidate with the shortest way; 1 when none is reachable or the query cannot start.
    int32_t ElegirDestino(const float (*puntos)[3], CSector* const* sectores, int32_t n, int32_t* indice,
                          int32_t tipoMovimiento, float a, float b, int32_t peticion);
    // The place whose path is shortest, the first of equal ones, each measured by its own path search at
    // that speed; the movement under way is left as it is. 1 when no place can be reached.
    int32_t BuscaDestinoMasCercano(const float (*puntos)[3], CSector* const* sectores, int32_t n, int32_t* indice,
                                   float velocidad, int32_t tipoMovimiento, int32_t peticion);
    // The same, then program 2 towards the chosen one; 1 when none is reachable or the program failed.
    int32_t RunIrAMejorDestino(const float (*puntos)[3], CSector* const* sectores, int32_t n, int32_t* indice,
                               float distancia, uint8_t correr, int32_t modoPostura, int32_t tipoMovimiento,
                               int32_t peticion);
    // One of two places, then program 2 towards it; 1 when the path tool cannot choose.
    int32_t RunIrAMejorDeDos(const CParDestinos& par, int32_t* indice, float distancia, uint8_t correr,
                             int32_t modoPostura, int32_t tipoMovimiento, int32_t peticion);

    // Parts.
    CMotor* GetMotor() const;
    CBicho* GetBicho() const { return m_pBicho; }
    CPathTool* GetPathTool() const { return m_pPathTool; }
    CResolutorDestino* GetResolutor() { return &m_resolutor; }
    CEstadoAnimacionUnidad* GetEstadoPostura() const { return m_pPostura; }
    CBicho* GetObjetivo() const { return m_objetivo.Get(); }
    const std::vector<CRefBicho>& GetColaTransiciones() const { return m_cola; }

    bool IsBuceando() const;
    static bool IsPosturaVentana(int32_t modo) { return modo == 3 || modo == 6 || modo == 7 || modo == 8; }
    // The strategic position's heading, limited by its transfer object.
    uint32_t GetRumboPosicion() const;

    // Footstep noise.
    bool IsPasoRuidoso() const;
    uint32_t GetCodigoRuido() const;
    uint32_t GetCodigoRuidoComportamiento() const;
    void EndRuido();
    CRuido* GetFuenteRuido() const { return m_pRuido; }
    float GetRadioRuido() const { return m_radioRuido; }

    // The saved form, tagged "GMOV"; a failed load leaves the manager uninitialised.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeNavegacion(int32_t bEscribe, CFlujoGrabacion* flujo);

    // The heading limited to 35 degrees either side of a vehicle's reverse heading.
    static uint32_t LimitaRumbo(uint32_t rumbo, uint32_t rumboVehiculo);
    // The posture change the programs ask for; false when it cannot be asked.
    bool CambiarPostura(int32_t modo, CBicho* objeto);

private:
    friend struct CTablaOps;

    void Preludio(int32_t programa);
    void Arranca(int32_t programa);
    int32_t ResultadoArranque() const { return GetEstado() == GESTOR_FALLADO ? 1 : 0; }
    void CargaPrograma(int32_t programa);
    void SetObjetivo(CBicho* objetivo);
    void UpdateRuido();
    void Orden(const char* formato, ...) const __attribute__((format(printf, 2, 3)));
    bool PideCamino(int32_t intentos = 0);
    void ResetPostura();
    void ConfirmaPostura();
    void ParaSecuencia();
    // Plays the launched animation and bounds its wait; false when there is none to play.
    bool LanzaSecuencia();
    int32_t GetSecuenciaTr() const;
    int32_t AtraviesaVentana(CBicho* ventana, CMotor* motor);
    void OlvidaUso();
    int32_t EstadoMotor() const;
    static int32_t PorEstado(int32_t estado, int32_t moviendo, int32_t llegado);
    int32_t ArrancaIda(int32_t programa, const float* pos, CSector* sector, float distancia, uint8_t correr,
                       int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento, int32_t peticion);
    void SetIda(const float* pos, CSector* sector, float distancia, uint8_t correr, int32_t modoPostura,
                uint8_t byteCamino, int32_t tipoMovimiento, int32_t peticion);

    // Handlers.
    int32_t OpNula();
    int32_t OpLanzaSecLibre();
    int32_t OpQuitaSecLibre();
    int32_t OpLanzaSecTr();
    int32_t OpNotificaTr();
    int32_t OpPasaPrimerTr();
    int32_t OpPasaSiguienteTr();
    int32_t OpAtraviesaTr();
    int32_t OpUsareTr();
    int32_t OpNoUsareTr();
    int32_t OpEnfundaArma();
    int32_t OpCambiaPostura();
    int32_t OpCambiaPosturaPos();
    int32_t OpCambiaPosturaTr();
    int32_t OpCambiaPosASaco();
    int32_t OpSalDeVentana();
    int32_t OpSalDeFSTChungo();
    int32_t OpVeADescPos();
    int32_t OpVeAAndar();
    int32_t OpVeANadar();
    int32_t OpZambullete();
    int32_t OpSalDelAgua();
    int32_t OpTeleport();
    int32_t OpVeAPuntoManejo();
    int32_t OpGira();
    int32_t OpGiraHaciaPos();
    int32_t OpGiraEnHabitaculo();
    int32_t OpReservaPosicion();
    int32_t OpOcupaPosicion();
    int32_t OpLiberaPosicion();
    int32_t OpLiberaPosicionCF();
    int32_t OpSumerge();
    int32_t OpEmerge();
    int32_t OpFrena();
    int32_t OpFrenaPuntoManejo();
    int32_t OpEsperaSecTr();
    int32_t OpEsperaLlegaATr();
    int32_t OpEsperaAtraviesaTr();
    int32_t OpEsperaTiempo();
    int32_t OpCumple();
    int32_t OpEsperaMotor();
    int32_t OpEsperaFSTChungo();
    int32_t OpEsperaPostura();
    int32_t OpEsperaPosturaSF();
    int32_t OpEsperaDisparador();
    int32_t OpPegateACulo();
    int32_t OpEsperaPathTool();
    int32_t OpEsperaPathToolVer();
    int32_t OpEsperaPuntoManejo();
    int32_t EsperaPostura(bool sinFallo);

    // Reactions.
    void Nada() {}
    void Aborta();
    void ParaSecuenciaYUso();
    void PausaSecuencia();
    void StopLlegaATr();
    void FrenaAPrograma19();
    void FrenaAPrograma18();
    void StopAtraviesaTr();
    void StopMotor();
    void PausaMotor();
    void ReanudaMotor();
    void StopPostura();
    void PausaPostura();
    void StopDisparador();
    void PausaDisparador();
    void StopPathTool();
    void StopResolutor();
    void ReaccionActual(int columna);

    CBicho* m_pBicho;
    CPathTool* m_pPathTool;
    CSeguidorPatrulla* m_pPatrulla;
    CComponenteDisparo* m_pDisparo;
    CResolutorDestino m_resolutor;
    CRuido* m_pRuido;
    // Doors and windows still to pass; one that leaves the world empties its entry.
    std::vector<CRefBicho> m_cola;
    uint32_t m_flags;
    int32_t m_programa;
    float m_radioRuido;
    int32_t m_opcionCamino;
    uint8_t m_bInicializado;
    uint8_t m_reservado;
    uint8_t m_bSilencioso;
    uint8_t m_bPrimerTick;
    int32_t m_peticionPermanente;
    CRefBicho m_objetivo;
    CBicho* m_pObjeto;
    CPosicionEstrategica* m_pPosicion;
    int32_t m_tipoMovimiento;
    int32_t m_peticion;
    int32_t m_parametroGiro;
    float m_pos[3];
    CSector* m_pSector;
    uint32_t m_rumbo;
    float m_distancia;
    int32_t m_modoPostura;
    uint8_t m_correr;
    uint8_t m_byteCamino;
    int32_t m_modoResolutor;
    int32_t m_palabraReservada;
    int32_t m_contador;
    int32_t m_animacion;

    // Links the owner gives; not saved.
    CEstadoAnimacionUnidad* m_pPostura;
    const CSonidosMovimiento* m_pSonidos;
};
