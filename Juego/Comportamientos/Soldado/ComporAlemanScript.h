// The enemy soldier's behaviour: its parameters, its senses, the per-tick order in which it senses
// and steps its mode, the unit messages it answers and its saved chunk.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>

class CActividadesSoldado;
class COrdenesSoldado;
class CParacaidistaSoldado;
class CRutinaSoldado;
class CGestorMovimiento;

class ComporAlemanScript : public CComportamiento {
public:
    // Roles ("MODO_VIGIA" ...).
    enum : int32_t {
        ROL_NINGUNO = -1,
        ROL_VIGIA = 0,
        ROL_FRANCOTIRADOR = 1,
        ROL_TORTURADOR = 2,
        ROL_ARTILLERO = 3,
        ROL_CONDUCTOR_ARMA = 4,
        ROL_DORMILON = 5,
        ROL_PARAPETADOR = 6
    };
    // Bits of the flag word.
    static constexpr uint32_t FL_SIN_PERCEPCION = 1u << 1;
    static constexpr uint32_t FL_PUEDE_DEJAR_PUESTO = 1u << 2;
    static constexpr uint32_t FL_VOLVER_A_RUTA = 1u << 3;
    static constexpr uint32_t FL_NO_ESCANEAR = 1u << 4;
    static constexpr uint32_t FL_ALERTADO_GUION = 1u << 5;
    static constexpr uint32_t FL_SIN_COMPONENTES = 1u << 6;
    static constexpr uint32_t FL_RUTA_PENDIENTE = 1u << 7;
    static constexpr uint32_t FL_EMPUJADO = 1u << 10;
    static constexpr uint32_t FL_SCRIPT_RETOMADO = 1u << 13;
    static constexpr uint32_t FL_AMORDAZADO = 1u << 19;
    // His description makes him one his comrades come to chat with ("CHARLATAN").
    static constexpr uint32_t FL_CHARLATAN = 1u << 29;
    // His description lets the player's units question him ("INTERROGABLE"): his interaction mask
    // offers it in every mode he enters.
    static constexpr uint32_t FL_INTERROGABLE = 1u << 30;
    static constexpr uint32_t FL_HERIDO = 1u << 31;

    ComporAlemanScript();
    ~ComporAlemanScript() override;

    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // The parameter node; 0, or 1 when it lacks "ANIMACION".
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    void ClearBicho() override;
    const void* GetSonidosPaso() override { return m_ruidosPasos; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    void ClearCampos();
    CSentidos* GetSentidos() const { return m_pSentidos; }
    int32_t GetModo() const { return m_modo; }
    int32_t GetSubestado() const { return m_subestado; }
    int32_t GetRol() const { return m_rol; }
    int32_t GetEstadoEspecial() const { return m_estadoEspecial; }
    // 0 calm, 1 alerted.
    int32_t GetAlerta() const { return m_alerta; }
    uint32_t GetFlags() const { return m_flags; }
    uint8_t OyeSonidos() const { return m_bOyeSonidos; }
    uint32_t GetAmplitudEspecial() const { return m_vistaEspecial.amplitud; }
    int32_t GetNumGranadas() const { return m_numGranadas; }
    const char* GetAnimacion() const { return m_nombreAni; }
    const CPercepcion& GetReaccion() const { return m_reaccion; }
    CComponenteMuerte& GetMuerte() { return m_muerte; }
    CReproductorAnimacion& GetReproductor() { return m_reproductor; }
    CGestorMovimiento* GetGestorMovimiento() const { return m_pGestor; }
    CComponenteVista& GetVista() { return m_vista; }
    CComponenteDisparo& GetDisparo() { return m_disparo; }
    int32_t GetActividad() const { return m_actividad; }
    int32_t GetDetalle() const { return m_detalle; }
    int32_t GetModoPendiente() const { return m_modoPendiente; }
    int32_t GetDetallePendiente() const { return m_detallePendiente; }

    // Modes (the start protocol): leave the current mode, wait in mode 7 or 8 for the weapon or the
    // movement, start what was asked.
    int32_t ExitModo(uint32_t opciones);
    void SetModoArma(int32_t tipo);
    void ApplyPendiente();
    // The entry every mode shares: the detail word, every reaction re-enabled at the lowest interrupt
    // class, the interaction mask of the mode and detail. The named entries add their own steps; the
    // modes that other routines start (dead, hidden, knocked out, tied ...) enter through it alone.
    void EnterModo(int32_t modo, int32_t detalle);
    void EnterActividad(int32_t actividad, int32_t subEstado);
    void EnterOrden(int32_t tipo, int32_t subEstadoOrden);
    void EnterRuta(int32_t tipo, int32_t valor);
    void EnterPuesto(int32_t tipo);
    void EnterRutina(int32_t subModo);
    void EnterHuida(int32_t subModo);
    void EnterPasajero(int32_t subModo);
    void SetEstado(int32_t subEstado);
    void ApplySubEstado();
    // Interrupting and resuming the routine.
    void InterruptModo(uint32_t flags);
    void PrepareAccion();
    void RestoreActividad();
    void ReturnPuesto();
    // The routines a resumed soldier goes back to besides his post.
    void ResumeEscuadra();
    // An authored route waits to be walked again where he left it (the route's start sets it).
    void SetRutaPendiente(bool si) {
        m_flags = si ? m_flags | FL_RUTA_PENDIENTE : m_flags & ~FL_RUTA_PENDIENTE;
    }
    void StartRuta(int32_t tipo);
    void StartPasajeroEscanear();
    void ResumeScript(bool enSeguida);
    // Marks a running script interrupted (its resume point is recorded); nothing when it already is.
    void SuspendScript();
    bool IsScriptInterrumpido() const { return m_bScriptInterrumpido != 0; }
    void StartHuidaAlternando();
    void StartHuidaEnganchando();
    // The head indicator: shown for a number of ticks, -1 for good.
    void SetIndicadorTemporal(int32_t tipo, int32_t ticks);
    void ClearIndicador();
    void UpdateIndicador();
    bool IsIndicadorMostrado() const { return m_indicador.mostrado != 0; }
    // The fixed look a script order gives: the cone stays where it is and the soldier stands.
    void SetMiradaFija();
    // On his guard: he looks for intruders rather than for what distracts, and walks in a hurry.
    void SetAlerta();
    bool IsMiradaFija() const { return m_bMiradaFija != 0; }
    // The reaction to the best perception; true when it switched the soldier.
    bool ReactPercepcion(int32_t soltar);
    bool ReactPercepcionFiltrada(int32_t soltar);
    // The first sub-state of an activity (0 for one without its own, or out of range).
    static int32_t PrimerSubEstado(int32_t actividad);
    // The entries that start activities by the kind of argument they take.
    int32_t StartAccionEstimulo(int32_t codigo, const CRegistroEstimulo& estimulo);
    int32_t StartAccionPos(int32_t codigo, const CLugarPercibido& lugar);
    // The fighting and searching activities started from a place; -1 for any other code.
    int32_t StartAccionPosCombate(int32_t codigo, const CLugarPercibido& lugar);
    int32_t StartAccionBicho(int32_t codigo, CBicho* bicho, uint8_t continuaScript);
    int32_t StartReaccion(int32_t codigo);
    // The messages that ask or steer him without a state of their own: answers, the look, the parent's
    // visibility and the way back to his routine. True when the code was one of them.
    bool RecibeMensajeConsulta(int32_t codigo, void* datos);
    void MarcaCharla();
    int32_t StartAccionLlamada(int32_t codigo, CBicho* llamador, const CBichoConPos& estimulo);
    int32_t StartAccionBichoPos(int32_t codigo, const CBichoConPos& registro);
    int32_t StartAccionHuellas(int32_t codigo, const CBloqueB& pisada);
    int32_t StartAccionRuido(int32_t codigo, const CBloqueC& ruido);
    int32_t StartAccionDosPos(int32_t codigo, const CBloqueA& posiciones);
    int32_t ReaccionaEnemigo(const CRegistroEstimulo& estimulo);
    int32_t StartReaccionEstimulo(const CRegistroEstimulo& estimulo, int32_t opciones);
    void UpdateAccion();
    bool IsOcupado() const;
    bool PuedeMoverse() const;
    CEstadoAnimacionUnidad& GetPostura() { return m_postura; }
    // The soldier's own draws: seeded by the CRC-32 of his creature's name, saved with him.
    CAleatorio& GetAleatorio() { return m_aleatorio; }

    CActividadesSoldado& GetActividades() { return *m_pActs; }
    // The drop of a parachutist soldier; none for an ordinary one.
    CParacaidistaSoldado* GetParacaidista() const { return m_pParacaidista.get(); }
    CRutinaSoldado& GetRutina() { return *m_pRutina; }
    COrdenesSoldado& GetOrdenes() { return *m_pOrdenes; }
    // The sniper's special cone (cone kind 2).
    void SetConoEspecial();

    // His group script (messages 92, 93 and 96): true when the message was the script's.
    bool RecibeMensajeScript(int32_t codigo, void* datos);
    bool TieneScriptGrupo() const { return m_pScript && m_pScript->HasScript(); }
    const IEjecutorMiembro* GetEjecutorScript() const { return m_pScript.get(); }
    // Puts a runner in place of the one a launch would make (a test's own).
    void SetEjecutorScript(std::unique_ptr<IEjecutorMiembro> ejecutor) { m_pScript = std::move(ejecutor); }

private:
    friend class CActividadesSoldado;
    friend class CRutinaSoldado;
    friend class COrdenesSoldado;
    // The unit that has him at knife point (messages 97 and 98): its touch is part of the attack, so it
    // gives him nothing to notice.
    CRefBicho m_portadorCuchillo;
    void FreeComponentes();
    bool EnAccion() const;
    bool Ocupado() const;
    bool IsDerribable() const;

    void Impacto(void* datos);
    // Message 84: a unit distracts him; one who will not be addressed answers 86.
    void AtiendeDistraccion(CBicho* unidad);
    // The weapon must go away first: the caller did not say it may stay drawn, and it is drawn.
    bool DebeEnfundar(uint32_t opciones) const { return !(opciones & 1u) && IsArmaDesenfundada(); }
    int32_t ExitActividad(uint32_t opciones);
    int32_t ExitOrden(uint32_t opciones);
    int32_t ExitRuta(uint32_t opciones);
    int32_t ExitRutina(uint32_t opciones);
    int32_t ExitPasajero(uint32_t opciones);
    // The start protocol: leaves the mode; true when the weapon or a movement must end first, the
    // request then kept as pending and the weapon mode entered.
    bool AplazaInicio(uint32_t opciones, int32_t modo, int32_t detalle);
    void TickActividad();
    void UpdateInvestigar();
    void UpdateEncogerse();
    // 0 started, 2 already running on the same stimulus.
    void SetTimerReaccionLargo(int32_t tipo);
    // Kinds 27, 28, 32 and 33: a comrade seen down.
    bool ReaccionCompanieroCaido(const CRegistroEstimulo& estimulo, bool enMarcha);
    int32_t GetEstadoDisparo() const { return m_disparo.GetEstado(); }
    bool IsArmaDesenfundada() const { return m_disparo.IsDesenfundada(); }
    void StopAnimacionPropia();
    void Traza(const char* que, int32_t valor) const;

    CSentidos* m_pSentidos = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    CComponenteMuerte m_muerte;
    CComponenteVista m_vista;
    CComponenteDisparo m_disparo;
    CReproductorAnimacion m_reproductor;
    CEstadoAnimacionUnidad m_postura;
    CAleatorio m_aleatorio;
    CPercepcion m_reaccion;
    // The detail word of the mode (activity number in mode 2, post kind in mode 9 ...), the pending
    // request of modes 7 and 8, the facing point and the running activity's stimulus and counter.
    int32_t m_actividad = 0;
    int32_t m_detalle = 0;
    int32_t m_modoPendiente = 0;
    int32_t m_detallePendiente = 0;
    CRegistroEstimulo m_estimuloPendiente;
    uint8_t m_bPuntoMirada = 0;
    CLugarPercibido m_puntoMirada;
    CRegistroEstimulo m_estimuloActividad;
    int32_t m_cuentaActividad = 0;
    int32_t m_animPropia = -1;
    uint8_t m_bSinAturdir = 0;
    uint8_t m_bMiradaFija = 0;
    // A script an interruption left, and the special state he had in it.
    uint8_t m_bScriptInterrumpido = 0;
    int32_t m_estadoEspecialGuardado = 3;
    // The flee sub-mode the soldier had when he left mode 22.
    int32_t m_huidaRecordada = 0;
    struct CIndicador {
        uint8_t mostrado = 0;
        uint8_t permanente = 0;
        int32_t cuenta = 0;
    } m_indicador;
    uint8_t m_bSiemprePara = 0; // the agenda head the soldier last took
    int32_t m_modo = 0;
    int32_t m_subestado = 0;
    uint32_t m_flags = 0;
    uint32_t m_bitsEstado = 0;
    int32_t m_tipoArma = 0;
    int32_t m_alerta = 0;
    int32_t m_cuentaCalma = 0;
    int32_t m_tiempoCalma = 0;
    uint8_t m_bOyeSonidos = 1;
    int32_t m_rol = ROL_NINGUNO;
    uint8_t m_bBuzo = 0;
    int32_t m_estadoEspecial = 3;
    int32_t m_timerOcio = 1300;
    int32_t m_cuentaModo14 = 0, m_cuentaModo18 = 0, m_cuentaModo19 = 0;
    int32_t m_numGranadas = 0;
    uint8_t m_bLinterna = 0;
    uint8_t m_bSiempreNervioso = 0;
    uint8_t m_bRuidoAlDisparar = 1;
    uint8_t m_bJamasSeDistrae = 0;
    uint8_t m_bMeEchanDeMenos = 0;
    int32_t m_esperaDisparoFranco = 125;
    // Ticks he watches a point a comrade warned of from a post he may not leave (-1: the usual time).
    int32_t m_ticksMirandoFijo = -1;
    char m_nombreAni[32] = {};
    char m_aspecto[32] = {};
    char m_posInicial[32] = {};
    char m_tooltip[32] = {};
    struct CVistaEspecial {
        uint32_t amplitud = 0;
        uint32_t barrido = 0;
        uint32_t velocidad = 0;
        float distancia = 0.0f;
    } m_vistaEspecial;
    uint32_t m_ruidosPasos[4][5] = {};
    // Mode 3 with a group script: the interpreter carries out its orders.
    void AcabaScript();
    void ApplyReactividadScript();
    int32_t SerializeScript(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeParacaidista(int32_t bEscribe, CFlujoGrabacion* flujo);
    std::unique_ptr<IEjecutorMiembro> m_pScript;
    CEstadoEjecutor m_estadoScript;
    // The script's orders sweep the look while he carries them out (orders ":" and ";").
    uint8_t m_bBarridoScript = 0;
    // What he does beyond the machine (binding, alarms, activities); never null.
    std::unique_ptr<CActividadesSoldado> m_pActs;
    // His post and his authored route; never null.
    std::unique_ptr<CRutinaSoldado> m_pRutina;
    // His script's orders; never null.
    std::unique_ptr<COrdenesSoldado> m_pOrdenes;
    std::unique_ptr<CParacaidistaSoldado> m_pParacaidista;
};
