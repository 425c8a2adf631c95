// The behaviour of every unit the player commands: it owns the unit's user actions and its movement
// manager, keeps the unit's personal parameters, turns orders (message 4) into actions, offers the
// actions their movement services, and rebuilds the record the interface reads every tick.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"
#include "utils/CIdNombre.h"
#include "utils/Referencias/CReferencia.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class CAccionUsuario;
class CComponenteMuerte;
class CDuenoScriptUsuario;
class CGestorMovimiento;
class CParacaidas;
class CScriptManejable;
struct CDatosImpacto;
class CSector;

// The first sight-category bit of a player's unit while the enemy can recognise it.
constexpr uint32_t CATEGORIA_RECONOCIBLE = 0x2;

class ComporUsuario : public CComportamiento, private IDuenoArma {
public:
    // Behaviour states.
    enum EEstado : int32_t {
        ESTADO_INICIAL = 0,
        ESTADO_EN_VEHICULO = 1,
        ESTADO_NORMAL = 2,
        ESTADO_ENLAZADO = 3,
        ESTADO_ENLAZADO2 = 4,
        ESTADO_BORRACHO = 5,
        ESTADO_ATONTADO = 6,
        ESTADO_ATADO = 7,
        ESTADO_OCULTO = 8,
        ESTADO_SCRIPT = 9,
    };
    static constexpr int32_t MSG_ORDEN = 4;
    static constexpr int NUM_VELOCIDADES = 13;
    static constexpr int NUM_SONIDOS_PASO = 20;

    ComporUsuario();
    ~ComporUsuario() override;

    // The behaviour's operations.
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    void OnObjetoRecibido(int32_t peso) override;
    void OnObjetoEntregado(int32_t peso) override;
    float GetVelocidad(int32_t paso) override;
    uint32_t GetCodigoTexto() override { return m_codigoTexto; }
    const CInfoCuadricula* GetInfoCuadricula() override { return &m_cuadricula; }
    const void* GetSonidosPaso() override { return m_sonidosPaso; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void Free();

    // Orders.
    void RunOrden(const COrdenBicho& orden);
    void RunOrdenAccion(const COrdenBicho& orden);
    CAccionUsuario* FindAccionOrden(const COrdenBicho& orden) const;
    CAccionUsuario* FindAccionTipo(int32_t tipo) const;
    void StartAccion(CAccionUsuario* accion, const COrdenBicho& orden);
    void OnAccionTerminada();
    void EndOrden(CBicho* bicho, int32_t voz);
    void MarcaOcioso(bool ocioso) { m_bOcioso = ocioso ? 1 : 0; }
    void SetEstado(int32_t estado);

    // Services to the actions.
    int32_t GoToPunto(const float* punto, CSector* sector, uint8_t correr, int32_t opcion);
    void StopMovimiento();
    void FrenaMovimiento();
    int32_t GetEstadoMovimiento() const;
    void SetOcupado(uint8_t ocupado) { m_bOcupado = ocupado; }
    // While a unit carries a body, is held prisoner or distracts a guard its route requests keep out of
    // crouch-only sectors; the actions that hold it set and clear the byte.
    void SetMovimientoRestringido(uint8_t restringido) { m_bDetenido = restringido ? 1 : 0; }
    bool IsMovimientoRestringido() const { return m_bDetenido != 0; }
    // 4 while crouched, else 0.
    int32_t GetPosturaAproximacion() const { return GetModoPostura() == 4 ? 4 : 0; }
    int32_t GetModoPostura() const { return m_postura.GetModo(); }
    // The run flag a go service keeps: on foot upright or swimming and diving, nothing transported.
    uint8_t GetCorrerPermitido(uint8_t correr) const;
    float GetVelocidadActual(uint8_t correr);
    int32_t GetTipoMovimiento() const;
    uint32_t GetFlagsCamino(uint8_t correr) const;
    void SetObjetoTransportado(CBicho* objeto);
    void OnImpacto(void* impacto);
    int32_t GetEstadoImpacto() const { return m_estadoImpacto; }
    // 1 alive, 2 dying or dead.
    int32_t GetEstadoMuerte() const;
    CComponenteMuerte* GetMuerte() const { return m_pMuerte; }

    // Orders, messages and states beyond the walk.
    CAccionUsuario* FindAccionDeTipo(int32_t tipo) const { return FindAccionTipo(tipo); }
    void StartAccionInterna(CAccionUsuario* accion, int32_t codigo, void* datos);
    // The mode with which an order ends the action it interrupts: 3 for a run or a shot, else 1.
    static int32_t GetClaseOrden(const COrdenBicho& orden);
    bool IsMuertoOInconsciente() const;
    CBicho* GetEnlazado() const { return m_guardados.enlazado; }
    CBicho* GetEnlazado2() const { return m_guardados.enlazado2; }
    CBicho* GetReferencia(int i) const { return m_guardados.refs[i].Get(); }
    float GetOxigeno() const { return m_oxigeno; }
    float GetEsfuerzo() const { return m_esfuerzo; }
    int32_t GetCuentaAtontado() const { return m_cuentaAtontado; }
    int32_t GetCuentaOculto() const { return m_cuentaOculto; }
    int32_t GetCuentaOcio() const { return m_cuentaOcio; }
    bool IsAnimacionPropia() const { return m_bAnimacion != 0; }
    uint32_t GetFlagsCompor() const { return m_flags; }
    // The distracted soldier is the linked unit of the linked state: set, it is told every tick that it
    // is being distracted; none returns the unit to its normal state.
    void SetDistraido(CBicho* soldado) { SetEnlazado(soldado); }
    CBicho* GetDistraido() const { return m_guardados.enlazado; }
    // How the unit distracts: 0 not at all, 1 by seduction, 2 by rank (a disguise expert only).
    int32_t GetModoDistraccion() const {
        if (!m_bExpertoDisfraces) return 0;
        return m_bDistraccionRango ? 2 : m_bDistraccionSeduccion ? 1 : 0;
    }

    // More services to the actions.
    // The movement type and path flags of a go service towards a sector, with the kept run flag.
    void GetOpcionesCamino(const CSector* destino, uint8_t correr, int32_t* tipo, uint32_t* flags) const;
    int32_t GoToPuntoFlags(const float* punto, CSector* sector, uint32_t extra, uint8_t correr,
                           int32_t opcion);
    int32_t GoToPuntoVelocidad(const float* punto, CSector* sector, float velocidad);
    int32_t GoToPosicionYGira(const float* punto, CSector* sector, uint32_t rumbo, uint8_t correr,
                              int32_t opcion);
    int32_t GoToBicho(CBicho* bicho, uint8_t correr, int32_t opcion, int32_t opcion2);
    int32_t CruzaTransicion(CBicho* transicion, uint8_t correr, int32_t opcion);
    int32_t PegarseA(CBicho* objetivo);
    uint32_t TurnToPunto(const float* punto);
    uint32_t TurnToAngulo(uint32_t angulo);
    float GetDistanciaCamino(const float* punto, CSector* sector);
    void CambiarPostura(int32_t modo, CBicho* bicho);
    int32_t GetModoAgachado() const { return GetPosturaAproximacion(); }
    // The fall height from which a landing hurts the unit ("ALTURA_MINIMA_IMPACTO").
    float GetAlturaMinimaImpacto() const { return m_alturaMinimaImpacto; }
    void SetLlamativo(uint8_t valor);
    void SetEnlazado(CBicho* bicho);
    void SetEnlazado2(CBicho* bicho);
    void AplicaImpacto(void* impacto);
    void CuraBotiquin(CBicho* bicho);
    void NotificaAccion() {}
    // The animation services: the unit's own animation played on its animator, with the state the
    // actions wait on (1 playing, 2 finished, 3 stopped, 0 none).
    void PlayAnimacion(int32_t animacion);
    void StopAnimacion();
    int32_t GetEstadoAnimacion() const { return m_estadoAnimacion; }
    bool TieneAnimacion(int32_t animacion) const;
    // Dramatic views: kinds 0 and 1 a fixed camera, 2 a following view on an impact.
    void AbreVistaDramatica(int32_t tipo, bool larga);
    void CierraVistaDramatica();
    bool IsVistaDramaticaAbierta() const { return m_guardados.vistaAbierta != 0; }
    int32_t GetCuentaVistaDramatica() const { return m_guardados.vistaCuenta; }
    // Of the two points given (either may be missing), goes to the second only when it is strictly
    // nearer by the path or the first has no path, and to the other one when that walk cannot start;
    // 0 when a walk started, with the index (0 or 1) of the point taken.
    int32_t GoToMejorPunto(const float* const puntos[2], CSector* const sectores[2], uint8_t correr,
                           int32_t opcion, int32_t* elegido);

    // The parachute of a drop: opened as the drop starts (false without memory), landed when the
    // engine touches the floor (the unit is back in the world's lists), put away once it lies.
    bool AbreParacaidas();
    void AterrizaParacaidas();
    void FinParacaidas();
    bool IsParacaidasActivo() const { return m_guardados.paracaidasActivo != 0; }
    CParacaidas* GetParacaidas() const { return m_pParacaidas; }

    // Aggressive mode.
    enum ESubEstadoAgresivo : int32_t {
        AGR_NINGUNO = 0,
        AGR_ENFUNDA_Y_SALE = 1,
        AGR_DESENFUNDA = 2,
        AGR_VIGILA = 3,
        AGR_ENFUNDA_PARA_ORDEN = 4,
        AGR_DISPARA = 5,
        AGR_CAMBIA_ARMA = 6,
        AGR_ENFUNDA_APUNTANDO = 7,
        AGR_ORDEN_EN_RAFAGA = 8,
        AGR_CUMPLE_ORDEN = 9,
    };
    void ActivaModoAgresivo();
    // The heavy gun just taken up by hand: in the mode, it is the mode's weapon from now on.
    void TomaMetrallon();
    void IniciaModoAgresivo();
    void SalModoAgresivo(bool forzado);
    bool IsModoAgresivo() const { return m_guardados.agresivo[0] != 0; }
    bool IsAgresivoPedido() const { return m_guardados.agresivoPedido != 0; }
    bool IsMetrallon() const { return m_guardados.agresivo[1] != 0; }
    bool IsRafagaAgresiva() const { return m_guardados.agresivo[2] != 0; }
    int32_t GetSubEstadoAgresivo() const { return m_guardados.subEstadoAgresivo; }
    int32_t GetArmaModo() const { return m_guardados.armaModo; }
    CBicho* GetObjetivoAgresivo() const { return m_guardados.objetivoAgresivo; }
    CBicho* GetArmaObjeto() const { return m_guardados.armaObjeto; }
    const COrdenBicho& GetOrdenDiferida() const { return m_guardados.ordenDiferida; }
    uint32_t GetAnguloMirada() const { return m_guardados.anguloMirada; }
    const CRafagaBarrido& GetRafaga() const { return m_rafaga; }
    CArmaEnMano* GetArmaEnMano() const { return m_pArma; }
    // The heard enemy the mode turns to: its score against the unit looked at last.
    CBicho* BuscaBichoOido();

    // Inventory verbs and suits (ComporUsuarioInventario.cpp). The verbs are carried out at once (see
    // RunVerboInventario), the hand-over verbs also by a dead unit; each answers whether it did
    // anything.
    static bool IsVerboInventario(int32_t verbo);
    bool RunOrdenInventario(const COrdenBicho& orden);
    bool PasaObjeto(CBicho* objeto, CBicho* receptor, CBicho* dador, int32_t columna, int32_t fila,
                    uint8_t girado);
    bool ColocaObjeto(CBicho* duenio, CBicho* objeto, int32_t columna, int32_t fila, uint8_t girado);
    bool SueltaObjeto(CBicho* portador, CBicho* objeto);
    bool CuraDesdeInventario(CBicho* botiquin);
    bool AbreInventario(CBicho* otro);
    bool RotaUniforme(CBicho* uniforme);
    // Puts the suit on (null takes the worn one off) / takes the worn suit off.
    void SetTraje(CBicho* traje);
    void QuitaTraje();
    CBicho* GetTrajePuesto() const { return m_guardados.traje; }
    const CDatosTrajeMapa* GetTrajeVestido() override;
    const std::vector<CBicho*>& GetBombasArmadas() const { return m_guardados.bombas; }
    // A remote-controlled bomb the unit placed joins its list once (one it started with was never
    // handed over, so placing it is where the unit learns of it).
    void RegistraBomba(CBicho* bomba) {
        if (bomba && std::find(m_guardados.bombas.begin(), m_guardados.bombas.end(), bomba) == m_guardados.bombas.end())
            m_guardados.bombas.push_back(bomba);
    }
    CBicho* GetSenuelo() const { return m_guardados.senuelo; }
    int32_t GetZonaMapa() const { return m_guardados.zonaMapa; }

    // Views for the interface, the tests and the trace.
    InfoManejable& GetInfo() { return m_info; }
    CGestorMovimiento* GetGestorMovimiento() const { return m_pGestor; }
    CEstadoAnimacionUnidad& GetEstadoPostura() { return m_postura; }
    CAccionUsuario* GetAccionActual() const { return m_pAccionActual; }
    const std::vector<CAccionUsuario*>& GetAcciones() const { return m_acciones; }
    const COrdenBicho& GetOrdenEnCola() const { return m_ordenEnCola; }
    const COrdenBicho& GetUltimaOrden() const { return m_ultimaOrden; }
    int32_t GetEstado() const { return m_estado; }
    bool IsOcupado() const { return m_bOcupado != 0; }
    bool IsOcioso() const { return m_bOcioso != 0; }
    int32_t GetUmbralOcio() const { return m_umbralOcio; }
    int32_t GetTeclaRapida() const { return m_teclaRapida; }
    uint32_t GetEventoManejable() const { return m_eventoManejable; }
    int32_t GetPesoLlevado() const { return m_pesoLlevado; }
    int32_t GetTipoUltimaAccion() const { return m_tipoUltimaAccion; }
    void SetCuentaAtontado(int32_t ticks) { m_cuentaAtontado = ticks; }
    // How long a soldier this unit knocks out stays stunned ("TICKS_QUE_ATONTA"); a description or a
    // saved game outside 0..kMaxTicksAtontado (ten minutes) is refused.
    static constexpr int32_t kMaxTicksAtontado = 15000;
    // Ticks a watched object may be held before it is told (message 279): the first, then the others.
    static constexpr int32_t kRetencion[3] = {250, 500, 500};
    // The countdowns' starts: hidden, the noise a unit makes, the long dramatic view, the flicker of a suit
    // taken off in sight and its phases.
    static constexpr int32_t kTicksOculto = 750, kTicksRuido = 10, kTicksVistaLarga = 165;
    static constexpr int32_t kTicksParpadeo = 4, kFasesParpadeo = 6;
    int32_t GetTicksAtontado() const { return m_ticksAtontado; }

    // The mission script's hold on the unit (state 9): its runner, and the status a group reads.
    CScriptManejable* GetScriptManejable() const { return m_pScript; }
    const CEstadoEjecutor& GetEstadoScript() const { return m_estadoScript; }
    // A script's end of the running action, with the mode an order's interruption uses.
    void TerminaAccionScript() { EndAccionActual(3); }

private:
    void Defaults();
    int32_t LoadAcciones(CNodoEtiqueta* nodo, const char* clave);
    int32_t LoadInfoGeneral(CNodoEtiqueta* nodo);
    int32_t LoadInfoSonido(CNodoEtiqueta* nodo);
    void ActualizaInfo();
    void TickAccion(bool ocio);
    void TickCuentaEstado();
    void EndAccionActual(int32_t modo);
    void Teletransporta(const COrdenBicho& orden);
    void GiraSobreSiMismo(const COrdenBicho& orden);
    void CambiaPosturaPorOrden(const COrdenBicho& orden);
    static bool IsVerboPostura(int32_t verbo);
    void DisparoDirecto(const COrdenBicho& orden);
    // The trace lines of an order: taken, and its end with the result, place and ticks.
    void TrazaToma(const COrdenBicho& orden);
    void TrazaFin(int32_t verbo, const char* resultado, int32_t codigo);
    void TrazaFinEnCurso(const char* resultado, int32_t codigo);
    int32_t SerializeAcciones(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Hand-overs and the being-examined marks act whatever the unit's state.
    static bool IsVerboEntrega(int32_t verbo) {
        return (verbo >= 51 && verbo <= 60) || verbo == 298 || verbo == 299;
    }
    int32_t CreaArma();
    void AtaArma();
    int32_t GetSituacion() const;
    // Tick steps.
    void TickPrimero();
    void EmpiezaEscondido();
    void TickMedidores();
    void TickSospecha();
    void TickZonaPrision();
    void TickOcio();
    void TickEnlazado();
    void TickReferencias();
    void TickRuido();
    void TickVistaDramatica();
    void TickParacaidas();
    void TickAnimacion();
    void RefrescaOcupado(bool soloPrograma);
    void FinImpacto();
    void TickMuerte();
    bool HeridoDeMuerte() const;
    void OlvidaAtenciones();
    void SueltaBandera();
    bool RunMensajeMuerto(int32_t codigo, void* datos);
    void Libera(void* datos);
    void PlayAnimacionNombre(const char* nombre);
    void ParaAnimacionPropia();
    // The weapon's owner: its animations are the unit's.
    void PlayAnimacionArma(int32_t animacion) override { PlayAnimacion(animacion); }
    void StopAnimacionArma() override { StopAnimacion(); }
    int32_t GetEstadoAnimacionArma() override { return m_estadoAnimacion == 0 ? 2 : m_estadoAnimacion; }
    // Aggressive mode steps.
    void EntraModoAgresivo();
    CBicho* MetrallonCargado() const;
    bool EligeArmaAgresivo();
    void TickAgresivo();
    void VigilaAgresivo();
    void DisparaAgresivo();
    void RecogeArmaAgresivo();
    bool CambiaArmaAgresivo(int32_t tipo);
    void ArmaDeRecambio(int32_t tipo);
    void BuscaBlancoAgresivo();
    bool IsOcupadoAgresivo() const;
    bool DesenfundaAgresivo();
    void SueltaArmaObjeto();
    void LimpiaAgresivo();
    void ParaAnimacionSiVivo();
    void RunVerboAgresivo(const COrdenBicho& orden);
    // 0 the order goes on; 1 it stops here (deferred or dropped).
    int32_t FiltraOrdenAgresivo(const COrdenBicho& orden, int32_t clase);
    void DespuesOrdenAgresivo(CAccionUsuario* terminada);
    static void PonAspecto(CBicho* bicho, int32_t aspecto);
    // The look a suit's aspect gives this unit: the network game's per-side looks, else the suit's own
    // when the model has it, else the model's fallbacks.
    int32_t AspectoTraje(const CDatosTrajeMapa& traje) const;
    void OnImpactoAgresivo();

    uint32_t m_flags = 0;
    int32_t m_estadoImpacto = 0;
    std::vector<CAccionUsuario*> m_acciones;
    CAccionUsuario* m_pAccionActual = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    CComponenteMuerte* m_pMuerte = nullptr;
    // The unit's posture state, which the movement manager changes.
    CEstadoAnimacionUnidad m_postura;
    COrdenBicho m_ordenEnCola;
    float m_radio = 30.0f;
    InfoManejable m_info;
    CBicho* m_pTransportado = nullptr;
    int32_t m_umbralOcio = 300, m_cuentaOcio = 0;
    uint8_t m_bAnimacion = 0;
    uint32_t m_eventoInteraccion = 0, m_eventoManejable = 0;
    uint8_t m_bSaltaVallas = 0, m_bSaltaAcantilados = 0, m_bUsaSectoresSalto = 0;
    uint8_t m_bOcupado = 0;
    uint8_t m_bOcioso = 0;
    uint8_t m_bEmpiezaTorturado = 0, m_bEmpiezaAtado = 0, m_bEmpiezaNoSeleccionado = 0;
    uint8_t m_bEmpiezaInteractuable = 0, m_bVestidoAlInicio = 0, m_bTumbadoAlInicio = 0;
    float m_oxigeno = 0.0f, m_esfuerzo = 0.0f, m_esfuerzoMax = 0.0f, m_frio = -1.0f, m_frioMax = -1.0f;
    int32_t m_estado = ESTADO_INICIAL;
    int32_t m_pesoLlevado = 0;
    int32_t m_tipoUltimaAccion = 0;
    float m_velocidades[NUM_VELOCIDADES];
    // General information.
    uint32_t m_codigoTexto = 0;
    int32_t m_vida = -1;
    float m_oxigenoMax = 0.0f, m_esfuerzoInicial = 0.0f, m_capacidadFrio = -1.0f, m_pesoHundirse = 0.0f;
    int32_t m_ticksAtontado = 0;
    float m_alturaMinimaImpacto = 0.0f;
    uint8_t m_bSigiloso = 0, m_bModoAgresivo = 0, m_bExpertoDisfraces = 0, m_bDistraccionRango = 0;
    uint8_t m_bDistraccionSeduccion = 0, m_bCanijo = 0, m_bGastoBalas = 0;
    char m_elemInterfaz[32] = {};
    int32_t m_teclaRapida = 47;
    CInfoCuadricula m_cuadricula;
    uint32_t m_sonidosPaso[NUM_SONIDOS_PASO];
    uint8_t m_bUsaVallasEspeciales = 0, m_bFlasheaMinas = 0, m_bPuedeReclutar = 0;
    char m_graficoCara[32] = {};
    uint8_t m_bDetenido = 0, m_bDisparaDesdeVehiculo = 0, m_bSoyChusma = 0;
    char m_esconditeInicial[32] = {};
    int32_t m_cuentaAtontado = 0, m_cuentaOculto = 0;
    COrdenBicho m_ultimaOrden;
    // The order the current action carries and the ticks since it was taken, for its end line.
    int32_t m_verboEnCurso = 0;
    int32_t m_ticksEnCurso = 0;
    // The weapon in hand, and the animation the behaviour plays with the frames it has left.
    CArmaEnMano* m_pArma = nullptr;
    CParacaidas* m_pParacaidas = nullptr; // owned
    int32_t m_animacion = -1, m_estadoAnimacion = 0, m_framesAnimacion = 0;
    uint8_t m_bLlamativo = 0;

    // What the unit's saved record holds beside the fields above: parts that the suits, the
    // aggressive mode, the dramatic views, the parachute and the senses fill; each keeps its saved
    // place, at its width, until its part moves it.
    struct CDatosGuardados {
        CIdNombre idNombre;
        uint32_t reservadoId = 0;
        std::vector<CBicho*> bombas;
        CBicho* senuelo = nullptr;
        CBicho* traje = nullptr;
        CBicho* enlazado = nullptr;
        CBicho* enlazado2 = nullptr;
        int32_t parpadeoCuenta = kTicksParpadeo, parpadeoFases = kFasesParpadeo;
        uint8_t parpadeoActivo = 0;
        int32_t parpadeoAspecto = 0;
        int32_t zonaMapa = -1;
        uint8_t vistaAbierta = 0;
        int32_t vistaCuenta = 0, vistaNumero = -1;
        uint8_t paracaidasActivo = 0;
        int32_t aspectoNieve = 0;
        uint8_t golpeadoTick = 0;
        int32_t cuentaAhogo = 0;
        // Aggressive mode: on, heavy machine gun, burst running, leave after burst; look heading,
        // mode weapon, countdown, sub-state.
        uint8_t agresivo[4] = {};
        uint32_t anguloMirada = 0;
        int32_t armaModo = 0, cuentaAgresivo = 0, subEstadoAgresivo = 0;
        CBicho* armaObjeto = nullptr;
        CBicho* objetivoAgresivo = nullptr;
        COrdenBicho ordenDiferida;
        uint8_t agresivoPedido = 0;
        int32_t cuenta214 = 0, listaRecordada = 0;
        CBicho* oidoMirado = nullptr;
        uint32_t reservadoOido = 0;
        uint32_t conoVision[11] = {};
        int32_t cuentaRuido = kTicksRuido;
        int32_t retenciones[3] = {};
        CRefBicho refs[3];
    };
    CDatosGuardados m_guardados;
    // The heavy gun's sweep in the aggressive mode, set up for the unit when it is attached.
    CRafagaBarrido m_rafaga;
    int32_t SerializeInfo(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeComponentes(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeCampos(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t CompruebaCuentas() const;
    int32_t SerializeParacaidas(int32_t bEscribe, CFlujoGrabacion* flujo);

    // The script runner: made at load (or at a group's first launch for a unit loaded without one).
    int32_t CreaScript();
    void AtaScript();
    bool RecibeMensajeScript(int32_t codigo, void* datos);
    void TickScript();
    void StopScript();
    // The enabled byte a group reads: on in the normal, linked and scripted states.
    void ActualizaEstadoScript();
    CScriptManejable* m_pScript = nullptr;
    CDuenoScriptUsuario* m_pDuenoScript = nullptr;
    CEstadoEjecutor m_estadoScript;
};
