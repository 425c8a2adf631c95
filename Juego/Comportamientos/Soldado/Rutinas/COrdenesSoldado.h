// The soldier under his group script: the interpreter that carries out the runner's current order
// (at once, stepping on to the next, or by starting an order of mode 3), the per-tick steps of those
// orders, the walk back to where an interruption took him from his script, and their saved sub-record.
// It lives inside the soldier and works on his components and words, as his routines do.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CFlujoGrabacion;
class ComporAlemanScript;
class CPosicionEstrategica;
class CSector;

class COrdenesSoldado {
public:
    // Mode-3 order types (the detail word of mode 3).
    enum : int32_t {
        ORD_IR = 1,
        ORD_ESPERA = 2,
        ORD_DISPARAR_A = 4,
        ORD_SACAR_ARMA = 5,
        ORD_GUARDAR_ARMA = 6,
        ORD_PATRULLA = 7,
        ORD_POSTURA = 8,
        ORD_GIRAR = 10,
        ORD_USAR_OBJETO = 11,
        ORD_ANIMACION = 12,
        ORD_OCUPAR = 13,
        ORD_GUARDIA = 14,
        ORD_TORTURA = 15,
        ORD_VOLVER = 16,
        ORD_CORTAR_VALLA = 17,
        ORD_SENTARSE = 18,
        ORD_SUBIR_VEHICULO = 19,
        ORD_SECUENCIA = 20,
        ORD_ESCANEAR = 21
    };
    // The animation sequence of order 20: a main animation repeated, an optional second one, an
    // optional opening and closing, for a total time.
    struct CSecuencia {
        int32_t ticks = 0;
        int32_t principal = -1, minPrincipal = 1, maxPrincipal = 1;
        int32_t segunda = -1, minSegunda = 1, maxSegunda = 1;
        int32_t apertura = -1, cierre = -1;
    };

    explicit COrdenesSoldado(ComporAlemanScript* soldado);
    void Clear();

    // Carries out the runner's current order; orders taking effect at once step on to the next.
    void Interpreta();
    // Steps the runner once and interprets what it stops at.
    void Siguiente();
    // The per-tick step of the current mode-3 order.
    void Update();
    // What leaving mode 3 undoes of the current order.
    void Exit();
    // The interruption point: where he stood, facing, in which posture and vehicle.
    void RecordVuelta();
    // Order 16: back to the interruption point; then the order at the resume label.
    void StartVolverAPunto();
    void StartEscanearYVolver();
    // Back at a script taken from him: he takes again the strategic position he held when he was taken
    // from it (true), else he has none to go back to (false).
    bool ResumePosicion();
    // The special states a script gives him: 0 a ghost (neither seen, painted, perceiving nor touched),
    // 1 only drawn, 2 seen and touched but perceiving nothing, 3 none. They set his world lists, his
    // senses, his sight, his painting and his ghost mark alike.
    void SetEstadoEspecial(int32_t estado);
    // The pending start of mode 7 or 8 (the order type).
    void ApplyPendiente(int32_t tipo);

    // The dramatic views a script opens about him: one at a creature (none when a world view already
    // shows it), one from a camera place; either is taken away when its time runs out or a new one
    // comes. Only the local player's screen hangs on them.
    void SetVistaDramatica(CBicho* bicho, bool seguir, int32_t a, int32_t b, int32_t ticks);
    void SetVistaDramaticaCamara(const float* punto, CSector* sector, uint32_t giro, uint32_t inclinacion,
                                 int32_t ticks);
    void ClearVistaDramatica();
    // A view of the given kind on the soldier himself for so many ticks, unless a world view shows him.
    void AbreVistaPropia(int32_t tipo, int32_t ticks);
    // The soldier's timers' step of the view's time.
    void UpdateVistaDramatica();
    int32_t GetIdVista() const { return m_idVista; }
    int32_t GetCuentaVista() const { return m_cuentaVista; }

    int32_t GetContador() const { return m_contador; }
    int32_t GetCuentaEspera() const { return m_cuentaEspera; }
    bool IsParaSiempre() const { return m_bParaSiempre != 0; }
    int32_t GetMovilidad() const { return m_movilidad; }
    const CSecuencia& GetSecuencia() const { return m_sec; }
    int32_t GetRepeticiones() const { return m_repPrincipal; }

    // The orders' sub-record of the saved soldier. 0 on success; a value out of range fails.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    // True when the order must wait for the weapon or a movement first (kept as pending).
    bool Aplaza(uint32_t opciones, int32_t tipo);
    void Entra(int32_t tipo, int32_t sub);
    // A target that left the world: the order ends failed and the script goes on.
    void Falla(const char* que);
    bool Reacciona();
    // The order starts.
    void StartEspera(int32_t ticks, int32_t animacion);
    void StartIr(const float* pos, CSector* sector, float velocidad, int32_t modo);
    void StartOcupar(CPosicionEstrategica* pos, bool directo, float velocidad, int32_t modo, bool stepDespues);
    void StartPostura(int32_t postura);
    void StartGirar(uint32_t rumbo);
    // The two below answer true when the order cannot be carried out and the script goes on at once.
    bool StartPatrulla(const char* ruta);
    void StartAnimacion(int32_t animacion, bool pararAlFinal);
    void StartSacarArma();
    void StartGuardarArma();
    bool StartDispararA(const float* pos, CSector* sector, CBicho* objetivo);
    void StartGuardia(int32_t ticks);
    void StartUsarObjeto(CBicho* objeto);
    void StartCortarValla(CBicho* valla);
    void StartSentarse(CBicho* asiento, int32_t ticks);
    void StartSubirVehiculo(CBicho* vehiculo);
    void StartSecuencia(const CSecuencia& s);
    void StartTortura();
    // The per-tick steps.
    void UpdateEspera();
    void UpdateMovimiento();
    void UpdateAnimacion();
    void UpdateDispararA();
    void UpdateGuardia();
    void UpdateUsarObjeto();
    void UpdateCortarValla();
    void UpdateSentado();
    void UpdateSubirVehiculo();
    void UpdateSecuencia();
    void UpdateTortura();
    void UpdateVolverAPunto();
    void SetMovilidad(const char* nombre);
    void ClearMovilidad();
    void SetSubSecuencia(int32_t sub, bool saliendo);
    void SetSubSentado(int32_t sub, bool saliendo);
    void LeaveSubSentado();
    void EmpiezaCorte(CBicho* valla);
    void PlayPropia(int32_t animacion);
    void Sub(int32_t s);
    bool AtrilListo() const;

    ComporAlemanScript& m_s;
    int32_t m_contador = 0;
    int32_t m_movilidad = 0;
    // Orders 2 and 12.
    int32_t m_cuentaEspera = 0;
    uint8_t m_bParaSiempre = 0;
    int32_t m_cuentaAnim = 0;
    uint8_t m_bPararAlFinal = 0;
    // Order 13.
    CPosicionEstrategica* m_posicion = nullptr;
    uint8_t m_bStepDespues = 0;
    // Orders 4, 11, 17, 18, 19: the order's target.
    CRefBicho m_objetivo;
    float m_pos[3] = {};
    CSector* m_sector = nullptr;
    int32_t m_ticksOrden = 0;
    int32_t m_ticksSentado = 0;
    int32_t m_ticksEspera = 0;
    int32_t m_disparos = 0;
    uint8_t m_bYendoACortar = 0;
    // Order 20.
    CSecuencia m_sec;
    int32_t m_cuentaTotal = 0;
    int32_t m_cuentaFrames = 0;
    int32_t m_repPrincipal = 0, m_repSegunda = 0;
    // Order 15.
    int32_t m_cuentaTortura = 0;
    int32_t m_eleccionTortura = 0;
    // The interruption point (order 16).
    uint8_t m_bVuelta = 0;
    float m_posVuelta[3] = {};
    CSector* m_sectorVuelta = nullptr;
    uint32_t m_anguloVuelta = 0;
    int32_t m_posturaVuelta = 0;
    CRefBicho m_vehiculoVuelta;
    // The strategic position he held when he was taken from his script.
    CPosicionEstrategica* m_posicionVuelta = nullptr;
    // The dramatic view he asked for (-1 none) and the ticks it has left.
    int32_t m_idVista = -1;
    int32_t m_cuentaVista = 0;
};
