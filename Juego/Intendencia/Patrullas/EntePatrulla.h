// A patrol: a bodiless commander that creates a column of enemy soldiers, walks them along its route
// behind their sergeant, turns what they perceive into events and reacts to them (sightings, bodies,
// noises, decoys, cigarettes and bottles), sends them to search, and keeps its column as soldiers
// fall or come back. It commands its soldiers only through order records.
#pragma once

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/RecorridoRuta.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Intendencia/Patrullas/CEventoPatrulla.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CGestorZonasMapa;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;

// A world position.
struct CPosPatrulla {
    float pos[3] = {};
    CSector* sector = nullptr;
};

// Moves target so that it can be reached on foot from origin (pulled back short of what blocks it).
void AjustarDestino(CPosPatrulla& destino, const CPosPatrulla& origen);

class EntePatrulla : public Ente, public CPatrullaSoldados {
public:
    // States (the names of the numbers the soldiers and the saved games share).
    enum : int32_t {
        EP_INICIO = 0,
        EP_EN_CASA = 1,
        EP_PARADA = 2,
        EP_SIN_SOLDADOS = 3,
        EP_AVISTAMIENTO = 4,
        EP_PERSECUCION = 5,
        EP_AVISTAMIENTO_LARGO = 6,
        EP_VISTA_AZUL = 7,
        EP_PATRULLANDO = 8,
        EP_FIN_PERSECUCION = 9,
        EP_CONVERSACION = 10,
        EP_CADAVER_IR = 11,
        EP_CADAVER_MIRAR = 12,
        EP_CADAVER_AVISAR = 13,
        EP_RUIDO_FUERTE_IR = 16,
        EP_GOLPE_PARED_IR = 20,
        EP_RUIDO_IR = 26,
        EP_SENUELO_IR = 28,
        EP_AVISO_IR = 32,
        EP_EXAMINAR_IR = 34,
        EP_TABACO_IR = 36,
        EP_BOTELLA_IR = 39,
        EP_RUTA_IR_A_PUNTO = 42,
        EP_RUTA_ESPERAR = 43,
        EP_RUTA_ENCARARSE = 44,
        EP_RUTA_AGACHARSE = 45,
        EP_RUTA_ARRODILLARSE = 46,
        EP_RUTA_LEVANTARSE = 47,
        EP_RUTA_IR_A_TRANSFER = 48,
        EP_RUTA_LANZAR_TRIGGER = 49,
        EP_RUTA_ENLAZAR_CON_RUTA = 50,
        EP_RUTA_TERMINADA = 51,
        EP_CARCEL_IR = 52,
        EP_CARCEL_ENTREGAR = 53,
        EP_INVASION_IR = 55,
        EP_INVASION_ESPERAR = 56,
        EP_INVASION_SIGUIENTE = 57,
        EP_SCRIPT_SIGUIENTE = 62,
        EP_SCRIPT_INVASION = 65,
        EP_SIGUE_IR_A_PUNTO = 67,
        EP_SIGUE_ESPERAR = 68,
        EP_SIGUE_ENCARARSE = 69,
        EP_SIGUE_AGACHARSE = 70,
        EP_SIGUE_LEVANTARSE = 71,
        EP_SIGUE_ARRODILLARSE = 72,
        EP_SIGUE_IR_A_TRANSFER = 73,
        EP_SIGUE_LANZAR_TRIGGER = 74,
        EP_SIGUE_ENLAZAR_CON_RUTA = 75,
        EP_RUTA_POSE_COSTUMBRISTA = 76,
        EP_RUTA_POSE_COSTUMBRISTA_FIN = 77,
        EP_VUELTA = 78,
        EP_VUELTA_LLEGADA = 79,
        EP_VUELTA_FIN = 80,
        EP_ACUDIR_IR = 81,
        EP_VIGILAR = 83,
        EP_DETENERSE = 84,
        EP_LLAMADA_IR = 85,
        EP_ORDEN_35 = 87,
        EP_RUTA_VARIACION_ANDAR = 88,
        EP_RUTA_POSE_REPETIDA = 89,
        NUM_ESTADOS = 90
    };
    enum : int32_t { MODO_RUTA = 1, MODO_INVASION = 2, MODO_SCRIPT = 3 };
    static constexpr uint32_t MODO_VUELTA = 0x80000000u;
    // Bounds on what the data may ask: rows and columns of the column.
    static constexpr int32_t MAX_FILAS = 16;
    static constexpr int32_t MAX_COLUMNAS = 8;
    static constexpr float DISTANCIA_LIBRE = 100000000.0f;

    EntePatrulla();
    ~EntePatrulla() override;
    EntePatrulla(const EntePatrulla&) = delete;
    EntePatrulla& operator=(const EntePatrulla&) = delete;

    // Entity operations.
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t LoadParams(const CNodoEtiqueta* nodo) override;
    int32_t Free() override;
    void Update() override;
    void Start() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // What its soldiers report and ask (the soldier side's contract).
    void PercibirListas(CBicho* soldado, const CEntradaPercibida* vistos, int32_t numVistos,
                        const CEntradaPercibida* objetos, int32_t numObjetos, const CRuido* const* ruidos,
                        int32_t numRuidos) override;
    void PercibirEstimulo(const CRegistroEstimulo& estimulo) override;
    void OnMiembroBaja(CBicho* soldado, bool quitaAlerta) override;
    void InsertarMiembro(CBicho* soldado) override;
    void IncorporarMiembro(CBicho* soldado) override;
    void IncorporarMiembroAlerta(CBicho* soldado) override;
    bool IsRetaguardia(const CBicho* soldado) const override;
    float GetEspaciado(float longitud) const override;
    const char* GetAnimMiembro(const CBicho* soldado) const override;
    const char* GetAspectoMiembro(const CBicho* soldado) const override;
    uint32_t GetFlagsEstado() const override;
    const float* GetPosDestino() const override { return m_posDestino.pos; }
    CBicho* GetMiembroCercano(const CRegistroEstimulo& estimulo) const override {
        return GetMejorMiembro(estimulo);
    }

    // Members.
    CBicho* GetMiembro(int32_t i) const;
    CSoldadoPatrulla* GetComporMiembro(int32_t i) const;
    CBicho* GetLider() const override { return GetMiembro(0); }
    int32_t GetIndiceMiembro(const CBicho* bicho) const;
    int32_t GetNumMiembros() const { return m_numMiembros; }
    int32_t GetNumSoldados() const;
    int32_t GetNumNoPatrulleros() const;
    int32_t GetNumBajas() const { return m_numBajas; }
    int32_t GetIndiceBaja(const CBicho* bicho) const;
    int32_t GetCapacidad() const { return m_capacidad; }
    int32_t GetNumColumnas() const { return m_numColumnas; }
    bool IsSoldado(int32_t i) const { return GetComporMiembro(i) != nullptr; }
    bool IsMiembroSoldado(const CBicho* bicho) const;
    // false when the column is full.
    bool AddMiembro(CBicho* bicho, bool conserva);
    bool InsertMiembro(CBicho* bicho, int32_t hueco);
    // The removal of one slot (members behind move up); the creature is not touched.
    void QuitaHueco(int32_t i);
    void QuitarMiembro(CBicho* bicho) override;
    CBicho* GetMejorMiembro(const CRegistroEstimulo& estimulo) const;
    int32_t GetHolguraCamino() const override { return m_numColumnas * 16 + 1; }
    float GetSemiAnchoColumna() const { return float(m_numColumnas) * 32.0f * 0.5f + 1.0f; }
    // A slot whose creature left the world is dropped and a dead or spent soldier leaves the column;
    // each with a trace line.
    void DepuraMiembros();

    // Orders.
    void OrdenarTodos(const COrdenSoldado& orden);
    void OrdenarMiembro(int32_t i, const COrdenSoldado& orden);
    bool OrdenarSoldado(int32_t i, const COrdenSoldado& orden);
    void OrdenarSoldados(const COrdenSoldado& orden);
    void AvisarNoSoldados(const COrdenSoldado& orden);
    int32_t TraducirOrden(int32_t i, const COrdenSoldado& orden);
    void OrdenarLider(const COrdenSoldado& orden) { OrdenarSoldado(0, orden); }

    // States.
    void SetEstado(int32_t estado);
    int32_t GetEstado() const { return m_estado; }
    void ApplyModosMirar();
    void ApplyEstado();
    void SetModo(uint32_t modo);
    // The duty kind a member creature shows for a duty mode (its low four bits).
    static int32_t GetTipoServicio(uint32_t modo);
    uint32_t GetModo() const { return m_modo; }
    void SetAlertada(bool on);
    // Every member's alerted bit as the patrol now is.
    void MarcaAlertaMiembros();
    bool IsAlertada() const { return m_alertada != 0; }
    bool TodosListos();
    bool MiembroListo(int32_t i);
    void SalirEstado();
    void SetAtencion(CBicho* bicho, CBicho* objetivo);
    void ClearAtencion();
    void VuelveAPatrullar();
    bool HandleEventos();
    bool IsSinSoldados() const { return m_estado == EP_SIN_SOLDADOS; }
    const CEventoPatrulla& GetEventoActual() const { return m_eventoActual; }
    CGestorEventosPatrulla& GetGestorEventos() { return m_gestor; }
    int32_t GetCuenta() const { return m_cuenta; }
    bool IsSinFallo() const { return m_sinFallo != 0; }
    int32_t GetNumSenuelos() const { return m_numSenuelos; }

    // Column and formations.
    void SeguirColumna();
    void Formar(const COrdenSoldado& orden);
    void RodearPunto(const COrdenSoldado& orden);
    void GetPosRodeo(float* salida, const float* centro, int32_t i, int32_t n, bool hacia);
    void Reunir(const COrdenSoldado& ordenLider, const CPosPatrulla& punto);
    // The trace line of the members spreading round a point (none for a sergeant alone).
    void TrazaSemicirculo(const float* centro) const;
    // The trace line of a threat handed to a member by the assignment walks.
    void TrazaEncargo(int32_t miembro, const CRegistroEstimulo& e, int32_t tipo) const;
    const float* GetPosSargento() const;
    const float* GetPosSargentoODefecto() const;
    CSector* GetSectorSargento() const;
    uint32_t GetAnguloSargento() const;
    int32_t GetEscenarioSargento() const;
    int32_t GetTurnoColumna() const { return m_turnoColumna; }

    // Duty.
    void ContinuarServicio();
    void ReanudarServicio();
    bool AvanzarRuta();
    void SiguientePasoRuta();
    // The next step of the route the member script put the patrol on; without one the script goes on.
    void SiguientePasoScriptRuta();
    const CPasoRuta* GetPasoRuta() const { return m_paso; }
    // The walk over the mission's invasion map, from the named node: the duty a member script's
    // order to follow the map gives; false when the mission has no map or the walk cannot start.
    bool SeguirMapaInvasion(const char* nodo);
    // A script group's launch of a member script on this patrol: its own operation, never the event
    // kind that shares its number with the impacts.
    void LanzaScriptMiembro(CLanzamientoScript& lanzamiento);
    // The member script's next order for the column; its end returns the patrol to its route.
    void SiguienteOrdenScript();
    void PasoScript();
    bool HasScriptMiembro() const { return m_ejecutor && m_ejecutor->HasScript(); }
    // The walker's next step for the sergeant (a plain edge or a passage); any other step leaves the
    // duty waiting.
    void SiguientePuntoInvasion();
    const CPasoRecorrido& GetDestinoInvasion() const { return m_destinoInvasion; }
    bool IsRecorridoCargado() const { return m_nodoInvasion && m_nodoInvasion->IsCargado(); }
    CCursorRuta& GetCursorRuta() { return m_cursor; }

    // Searches.
    void OrdenarEstimulos();
    void RepartirInvestigar() { Repartir(21, -1); }
    void RepartirPerseguir() { Repartir(22, -1); }
    void RepartirAcudir() { Repartir(32, -1); }
    void RepartirRegistrar();
    void RepartirBuscar();
    void ReasignarRegistro();
    void ResolverEstimulo(CRegistroEstimulo& salida, const CRegistroEstimulo& estimulo);
    int32_t PuntuarMiembro(int32_t i, const CRegistroEstimulo& estimulo) const;

    CAleatorio& GetAleatorio() { return m_aleatorio; }
    int32_t GetBando() const { return m_bando; }

private:
    void Clear();
    int32_t SerializeCuerpo(int32_t bEscribe, CFlujoGrabacion* flujo);
    CBicho* CreaMiembro(const char* nombre, const CPosPatrulla& pos, int32_t escenario, float angulo,
                        const char* anim, const char* aspecto);
    void Vincula(CBicho* bicho);
    void Arranque();
    // The patrol's place in its call zone's register: while it has soldiers it is listed there.
    void ResuelveZonaLlamada();
    void RegistraZonaLlamada(bool dentro);
    static CGestorZonasMapa* ZonasMapa();
    void UpdateEstado();
    void Despacha(const CEventoPatrulla& ev, bool& sigue);
    void Traza(const char* formato, ...) const __attribute__((format(printf, 2, 3)));
    void AvisoScript();
    void Reaccionar();
    void Reanudar();
    void Recordar() { m_gestor.RecordarEvento(m_eventoActual); }
    void SetColorVista(uint8_t r, uint8_t g, uint8_t b);
    // Cones back to their colour, the level of the current event, the members sent to investigate: state 4.
    void EmpiezaBusqueda();
    void ReaccionAvistamiento();
    // The orders and state of one route step, in route duty or on a route the member script started.
    void DaPasoRuta(const CPasoRuta& paso, bool deScript);
    // The member script's route, from the mission's list by name.
    void UsaRutaScript(const char* nombre);
    // At the customary-pose step's point: each soldier to the pose of his place in the column.
    void TomaPoses();
    // Order 8 to a place and angle for the sergeant, then the state.
    void OrdenVolver(const CPosPatrulla& pos, uint32_t angulo, int32_t estado);
    void ReaccionCadaver();
    void ReaccionSenuelo();
    void ReaccionObjeto(int32_t estado);
    void ReaccionAcercarse(int32_t estado);
    void ReaccionRuido(int32_t nivel, int32_t estado);
    void InicioVistaAzul();
    void PasoVistaAzul();
    bool SeguirAvistamiento() const;
    void PasoReaccion();
    void PasoServicio();
    void PasoInvasion();
    // The prison's standing place and heading: its patrol post's (zeros when the post is not found).
    void CopiaCarcel();
    // The arrested creature nearest the sergeant, as a stimulus (empty without one).
    CRegistroEstimulo GetNoSoldadoMasCercano() const;
    void Repartir(int32_t tipo, int32_t veces);
    void ColocaQueVuelve(CBicho* bicho);
    void OrdenMiradaLider(int32_t ticks);
    CRegistroEstimulo EstimuloEvento() const;
    bool Listo(int32_t i);
    void Suscribe(uint32_t evento);
    int32_t GetTpat(const char* nombre) const;
    CPosPatrulla PosMiembro(int32_t i) const;

    // The column.
    std::vector<CRefBicho> m_miembros;
    std::vector<CRefBicho> m_bajas;
    int32_t m_numMiembros = 0;
    int32_t m_numBajas = 0;
    int32_t m_capacidad = 0;
    int32_t m_numColumnas = 1;
    CGestorEventosPatrulla m_gestor;
    CBancoRutas m_rutas;
    CCursorRuta m_cursor;
    const CPasoRuta* m_paso = nullptr;
    std::unique_ptr<IRecorridoRuta> m_nodoInvasion;
    CPasoRecorrido m_destinoInvasion;
    std::vector<uint32_t> m_eventosRuta;
    CRefBicho m_interlocutor;
    CRefBicho m_objetoInvestigado;
    CPosPatrulla m_posCarcel;
    uint32_t m_anguloCarcel = 0;
    CPosPatrulla m_posVuelta;
    uint32_t m_anguloVuelta = 0;
    CPosPatrulla m_posDestino;
    CEventoPatrulla m_eventoActual;
    CAleatorio m_aleatorio;
    CRefBicho m_atencionBicho;
    CRefBicho m_atencionObjetivo;
    uint32_t m_ultimoEventoMision = 0xFFFFFFFFu;

    int32_t m_estado = EP_INICIO;
    uint32_t m_modo = 0;
    int32_t m_modoInicio = EP_PATRULLANDO;
    int32_t m_zonaLlamada = -1;
    int32_t m_cuenta = 0;
    char m_nombreNodoInvasion[32] = {};
    char m_animSargento[32] = {};
    char m_aspectoSargento[50] = {};
    char m_animSoldado[32] = {};
    char m_aspectoSoldado[50] = {};
    uint8_t m_detiene = 0;
    uint8_t m_scriptAvisado = 0;
    std::unique_ptr<IEjecutorMiembro> m_ejecutor;
    uint8_t m_sinFallo = 1;
    uint8_t m_alertada = 0;
    int32_t m_numSenuelos = 0;
    int32_t m_ticksEsperaVistaAzul = 0;
    int32_t m_cuentaVistaAzul = 0;
    uint8_t m_colorVista[4] = {};
    int32_t m_tiempoParaLaCalma = 0;
    int32_t m_cuentaCalma = 0;
    char m_nombreZonaLlamada[32] = {};
    int32_t m_bando = 2;
    int32_t m_turnoColumna = 0;
    int32_t m_carcel = -1;
    // The duty-state record a script group reads (message 92); its first byte is the duty-running byte.
    CEstadoEjecutor m_estadoRuta;
};
