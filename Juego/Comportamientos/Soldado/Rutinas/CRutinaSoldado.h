// The soldier's home routines: his guard post (mode 9: going back to it, standing at it, walking its
// patrol, standing still) and his authored route (mode 5: walking the route follower's points, crossing
// passages, cutting the wire fences on the way, the alarm pause). It lives inside the soldier and works
// on his components and words, as his activities do.
#pragma once

#include "Juego/Contratos/RecorridoRuta.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CEsquemaHuida;
class CFlujoGrabacion;
class CNodoEtiqueta;
class ComporAlemanScript;
class CPosicionEstrategica;
class CSector;

// What a transport's driver tells its passenger: 0 nothing, 1 get off and go to a place (after the
// wait, -1 none), 2 board again (after the delay); with the interrupt priority he is to keep meanwhile.
struct COrdenPasajero {
    int32_t comando = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t espera = -1;
    int32_t prioridad = 0;
};

class CRutinaSoldado {
public:
    // Post kinds (the detail word of mode 9).
    enum : int32_t { PUESTO_VOLVIENDO = 0, PUESTO_EN_PUESTO = 1, PUESTO_PATRULLA = 2, PUESTO_QUIETO = 3 };
    // Route kinds (the detail word of mode 5) and route sub-states.
    enum : int32_t { RUTA_OCULTO = 1, RUTA_ANDANDO = 2, RUTA_SIGUIENTE = 3 };
    enum : int32_t {
        SUBRUTA_IR = 1,
        SUBRUTA_TRANSICION = 2,
        SUBRUTA_CORTAR = 3,
        SUBRUTA_ESPERAR_CORTE = 4,
        SUBRUTA_REINTENTAR = 5,
        SUBRUTA_AGACHARSE = 6,
        SUBRUTA_LEVANTARSE = 7
    };
    // The pause an alarm gives the route, in ticks.
    static constexpr int32_t TICKS_PAUSA_RUTA = 375;

    explicit CRutinaSoldado(ComporAlemanScript* soldado);
    ~CRutinaSoldado();
    void Clear();

    // Mode 9.
    void ReturnPuesto();
    void StartVolverPuesto(bool soloGirar);
    void StartEnPuesto();
    void StartPatrullaPuesto();
    void StartQuieto();
    void UpdatePuesto();
    void CheckEnPuesto();
    // The pending post start of mode 7 or 8.
    void ApplyPendientePuesto(int32_t tipo);
    // Leaving mode 9 ends the patrol's pause.
    void ExitPuesto() { m_bPausaPatrulla = 0; }
    bool IsVolviendo() const { return m_bVolviendo != 0; }
    bool IsPausaPatrulla() const { return m_bPausaPatrulla != 0; }

    // A squad's routine: the nervousness its members keep (for good once they join: they never calm
    // down), and the one-shot pose a member plays for his squad.
    void PonNerviosoEscuadra(bool paraSiempre);
    void PlayPoseEscuadra(int32_t animacion);
    void StopPoseEscuadra();

    // Mode 5. The route follower comes from the factory on first use; an invader's is set at his node.
    void StartRuta(int32_t tipo);
    void StepRuta(bool avanza);
    void UpdateRuta();
    void UpdateCortarAlambrada();
    void LeaveSubEstadoRuta();
    void SetSubEstadoRuta(int32_t sub);
    void ExitRuta();
    // The alarm pause a perception gives (crouch, then on along the route with short, walked legs).
    void StartPausaRuta();
    // The soldier's timers: the pause runs out in mode 5 by standing up.
    void UpdateTimers();
    // Puts the follower at a node of the invasion net; false when the world has none or no such node.
    bool SetNodoRuta(const char* nodo);
    IRecorridoRuta* GetRecorrido() const { return m_pRecorrido.get(); }
    int32_t GetSubRuta() const { return m_subRuta; }
    const CPasoRecorrido& GetPaso() const { return m_paso; }
    int32_t GetCuentaPausa() const { return m_cuentaPausa; }
    int32_t GetCuentaEspera() const { return m_cuentaEspera; }
    bool IsReintento() const { return m_bReintentar != 0; }

    // Mode 22: the flee scheme ("ESQUEMAHUIDA"; 1 when it is malformed, the soldier then has none),
    // resolved when he enters the world.
    int32_t LoadEsquemaHuida(const CNodoEtiqueta* nodo);
    void ResolveEsquemaHuida();
    bool IsHuidaActiva() const { return m_bHuidaActiva != 0; }
    const CEsquemaHuida* GetEsquemaHuida() const { return m_pEsquema.get(); }
    // The flee state he resumes (the sub-mode he left mode 22 in); 0 without an active scheme.
    int32_t GetEstadoHuida() const;
    void StartHuidaCubriendo(bool reelegir);
    void StartHuidaHuyendo(int32_t zona);
    // Null takes the position he last went for.
    void StartHuidaEnganchando(CPosicionEstrategica* posicion);
    void StartHuidaAlternando();
    void ApplyPendienteHuida(int32_t sub);
    void ElegirPasoHuida();
    void UpdateHuida();
    CPosicionEstrategica* GetPosicionHuida() const { return m_posHuida; }
    int32_t GetZonaHuida() const { return m_zonaHuida; }
    int32_t GetZonaAliado() const { return m_zonaAliado; }
    int32_t GetCuentaAlternar() const { return m_cuentaAlternar; }

    // Mode 23: the transport whose driver sets him down and takes him on board again.
    void SetTransporte(CBicho* vehiculo);
    CBicho* GetTransporte() const { return m_transporte.Get(); }
    void SetOrdenPasajero(const COrdenPasajero& orden);
    const COrdenPasajero& GetOrdenPasajero() const { return m_ordenPasajero; }
    // What he shows the driver: ready once he scans at the place he was sent to.
    bool IsPasajeroListo() const;
    void StartPasajeroSentado();
    void StartPasajeroIrAPosicion(const float* pos, CSector* sector, int32_t espera);
    void StartPasajeroEscanear();
    void StartPasajeroSubir(int32_t retraso);
    void StartPasajeroVigilar();
    void ApplyPendientePasajero(int32_t sub);
    void ExitPasajero();
    void UpdatePasajero();

    // The routines' sub-record of the saved soldier. 0 on success; a value out of range fails.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    // The post's place, heading and posture: the post object's when there is one, else the home's.
    CPosicionEstrategica* GetObjetoPuesto() const;
    void RecargaCalma();
    bool AplazaPuesto(int32_t tipo, bool soloGirar);
    // Route legs.
    void IrAPuntoRuta();
    void EmpiezaCorte();
    void Reintenta();
    int32_t GetAnimacionCorte() const;
    static int32_t TiempoEsperaFallo();
    void EntraHuida(int32_t sub);
    // Command 1 of the driver: true when it started getting off.
    bool AtiendeBajada();

    ComporAlemanScript& m_s;
    // Mode 9.
    uint8_t m_bVolviendo = 0;
    uint8_t m_bSoloGirarPendiente = 0;
    uint8_t m_bPausaPatrulla = 0;
    // Mode 5.
    std::unique_ptr<IRecorridoRuta> m_pRecorrido;
    CPasoRecorrido m_paso;
    int32_t m_subRuta = 0;
    uint8_t m_bVaACortar = 0;
    uint8_t m_bReintentar = 0;
    int32_t m_cuentaCorte = 0;
    int32_t m_cuentaEspera = 0;
    int32_t m_cuentaPausa = -1;
    // Mode 22.
    std::unique_ptr<CEsquemaHuida> m_pEsquema;
    uint8_t m_bHuidaActiva = 0;
    int32_t m_zonaAliado = -1;
    int32_t m_zonaHuida = 0;
    uint8_t m_bReelegir = 0;
    CPosicionEstrategica* m_posHuida = nullptr;
    int32_t m_cuentaAlternar = 0;
    uint8_t m_bAndandoHuida = 0;
    int32_t m_zonaPendiente = 0;
    // Mode 23.
    CRefBicho m_transporte;
    COrdenPasajero m_ordenPasajero;
    float m_destinoPasajero[3] = {};
    CSector* m_sectorPasajero = nullptr;
    int32_t m_esperaPasajero = -1;
    int32_t m_retrasoPasajero = -1;
    int32_t m_cuentaVigilar = 0;
    uint8_t m_bBajando = 0;
    uint8_t m_bAndandoPasajero = 0;
};
