// The world entity: every physical thing of a mission. It keeps the shared state its components
// read (place, angle, side, life, flags), owns those components, steps them once per tick and hands
// its messages to its behaviour.
#pragma once

#include "Juego/Contratos/Lugar.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Objetos/Bandos.h"
#include "Juego/Objetos/ListasMochila.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Referencias/CReceptorMensajes.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
class CDummy;
struct CTransfer;
class CForma;
class CVolumenEspecial;
class CComportamiento;
class VistaTriangular;
class CMotor;
class Oido;
class Olfato;
class Animador;
class CAnimador2d;
class CModelo;
class CPuntoManejo;
class CContenedorItems;
class CContenedorRemolque;
class CCuadriculaInventario;
class COcupacionVehiculo;
class COcupacionAsiento;

// Sides: 0..4 (ALIADO/BANDO1 .. NEUTRAL/BANDO5).
constexpr int32_t BANDO_NEUTRAL = 4;

// Posture codes the movement engines keep in the unit; the geometry looks at three of them.
constexpr int32_t POSTURA_DE_PIE = 1;
constexpr int32_t POSTURA_NADANDO = 5;  // only in water or on the shore
constexpr int32_t POSTURA_BUCEANDO = 6; // in water or under it
// Crouching passes crouch-only sectors, and barbed wire when its engine lets it.
constexpr int32_t POSTURA_AGACHADO = 11;

// Bits of the state word (flag word 11).
constexpr uint32_t EST_INACTIVO = 0x1;
constexpr uint32_t EST_INACTIVO2 = 0x10;
constexpr uint32_t EST_COLOCADO = 0x2000;
constexpr uint32_t EST_MUERTO = 0x10000;
constexpr uint32_t EST_DESTRUIDO = 0x20000;
constexpr uint32_t EST_FUERA_DE_JUEGO = 0x2000000;
constexpr uint32_t EST_VELOCIDADES_PREFIJADAS = 0x8000000;
constexpr uint32_t EST_SIN_IMPACTOS_BALA = 0x20000000;

// Message codes the entity knows or sends.
constexpr int32_t MSG_IMPACTO = 5;
// What an object hears as it moves between inventories.
constexpr int32_t MSG_SALE_DE_INVENTARIO = 42;
constexpr int32_t MSG_ENTRA_EN_INVENTARIO = 43;
constexpr int32_t MSG_VA_A_PASAR = 44;
constexpr int32_t MSG_HA_PASADO = 45;
constexpr int32_t MSG_COLOCADO_EN_OBJETO = 75;
constexpr int32_t MSG_EMPIEZA_USO_PUERTA = 131;
constexpr int32_t MSG_TERMINA_USO_PUERTA = 132;

// A placement: x, y, z, angle, scenario index (20 bytes when stored).
struct CColocacion {
    float pos[3];
    uint32_t angulo;
    int32_t escenario;
};

// What the unit's placement refers to: a unit or a surface, never both.
struct CReferenciaColocacion {
    CBicho* bicho = nullptr;
    CSector* superficie = nullptr;
};

// The stand-ins' hooks of the impact manager and the logical footprints; their subsystems give the
// real ones.
class CGestorImpactos {
public:
    virtual ~CGestorImpactos() = default;
    virtual void AvisaImpacto(void* /*impacto*/) {}
    virtual void Update() {}
};
class CHuellasLogicas {
public:
    virtual ~CHuellasLogicas() = default;
    virtual void Update() {}
};
// Three counters of enemies dealing with the unit.
struct CAtencionesBicho {
    int32_t contadores[3] = {};
    CBicho* bicho = nullptr;
};

class CBicho : public CReceptorMensajes {
public:
    static constexpr int NUM_PALABRAS_FLAGS = 12;
    static constexpr float POS_ANTERIOR_NINGUNA = 100000000.0f;
    static constexpr int32_t EDAD_COLOCACION_MAX = 100;

    CBicho();
    ~CBicho() override;
    CBicho(const CBicho&) = delete;
    CBicho& operator=(const CBicho&) = delete;

    // Life cycle.
    void Clear();
    // Without a description: token, side, sound code; 0, or 1 for an unknown side.
    int32_t Init(const char* token, const char* bando, const char* sonido);
    // Reads a unit description; 0 on success, 1 with the unit freed and not initialised.
    int32_t Load(CNodoEtiqueta* nodo, CBicho* plantilla);
    void Free();
    bool IsInicializado() const { return m_bInicializado != 0; }

    // Messages and the tick.
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // Straight to the behaviour, without the impact step.
    void RecibeMensajeComportamiento(int32_t codigo, void* datos);
    void AvisaImpacto(void* impacto);
    void Update();
    void UpdateZonaSeleccion();
    void InsertaEnMundo();
    void RestauraTrasCarga();
    // The component block of a saved game; 0 on success, and the first failure ends it.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The entity's whole record of a saved game ("BICH"): its loaded flag, name, place, plain state
    // and the component block. Reading clears the entity first and, on a failure, frees it.
    int32_t SerializeRegistro(int32_t bEscribe, CFlujoGrabacion* flujo);
    void UpdatePoseGrafica();

    // Placement.
    void SetPosicionYSector(int32_t escenario, const float* pos, CSector* sector);
    void SetPosicion(const float* pos, CSector* sector, uint32_t angulo);
    // The heading alone; the unit counts as moved for the collidable manager.
    void SetAngulo(uint32_t angulo) {
        m_angulo = angulo;
        MarcaColocado();
    }
    bool Teletransporta(const float* pos, uint32_t angulo, int32_t escenario, CSector* sector, int32_t flag);
    int32_t GetColocacion(CColocacion* colocacion) const;
    void SetColocacion(const CColocacion* colocacion);
    void ColocaEnSuperficie();
    bool HaCambiadoPosicion() const;

    // Side.
    int32_t SetBando(const char* nombre);
    void SetBandoActual(int32_t bando) { m_bandoActual = bando; }
    int32_t GetBando() const { return m_bando; }
    int32_t GetBandoActual() const { return m_bandoActual; }
    bool IsRegistradoBando() const { return m_bRegistradoBando; }

    // Components.
    int32_t SetComportamiento(CComportamiento* comportamiento);
    CComportamiento* GetComportamiento() const { return m_pComportamiento; }
    // The four-character code of the unit's name in the text tables; 0 for none.
    uint32_t GetCodigoTexto() const { return m_codigoTexto; }
    CMotor* GetMotor() const { return m_pMotor; }
    CForma* GetVolumenColision() const { return m_pVolumenColision; }
    // The unit takes the shape; the previous one goes.
    void AsignaVolumenColision(CForma* forma);
    CVolumenEspecial* GetZonaSeleccion() const { return m_pZonaSeleccion; }
    // The unit takes the selection shape a behaviour built for it; the previous one goes.
    void AsignaZonaSeleccion(CVolumenEspecial* zona);
    VistaTriangular* GetVista() const { return m_pVista; }
    Oido* GetOido() const { return m_pOido; }
    Olfato* GetOlfato() const { return m_pOlfato; }
    Animador* GetAnimador() const { return m_pAnimador; }
    CAnimador2d* GetAnimador2d() const { return m_pAnimador2d; }
    // The selection zone's stand-in drawn over the scenery while the unit is highlighted; null unless
    // the description asks for one (silhouette mode 2) and the zone has a shape it can take.
    CAnimador2d* GetSilueta() const { return m_pSilueta; }
    CGestorImpactos* GetGestorImpactos() const { return m_pGestorImpactos; }
    CAtencionesBicho* GetAtenciones() const { return m_pAtenciones; }
    CReferenciaColocacion* GetReferenciaColocacion() const { return m_pReferencia; }
    // The handling point other units use this one by; owned, null without one.
    CPuntoManejo* GetPuntoManejo() const { return m_pPuntoManejo; }
    // What others may occupy of this unit (null for a unit that holds nobody), and this unit's own seat.
    COcupacionVehiculo* GetOcupacionVehiculo() const { return m_pOcupacionVehiculo; }
    void SetOcupacionVehiculo(COcupacionVehiculo* ocupacion);
    COcupacionAsiento* GetOcupacionAsiento() const { return m_pOcupacionAsiento; }
    void SetOcupacionAsiento(COcupacionAsiento* ocupacion);
    // A new handling point of the type named by its text, without keys; 0, or 1 for a text that is no type.
    int32_t SetPuntoManejo(const char* tipo);
    // The unit takes the point; the previous one goes.
    void AsignaPuntoManejo(CPuntoManejo* punto);
    void SetMotor(CMotor* motor) { m_pMotor = motor; }
    // The unit this one rides in (a vehicle), null when none.
    CBicho* GetPadre() const { return m_pPadre; }
    void SetPadre(CBicho* padre) { m_pPadre = padre; }
    // The previous animator goes.
    void SetAnimadorObjeto(Animador* animador);
    void SetGestorImpactos(CGestorImpactos* g) { m_pGestorImpactos = g; }
    void SetHuellasLogicas(CHuellasLogicas* h) { m_pHuellasLogicas = h; }
    void SetMotorAutomatico(bool activo);

    // Forwarders to the animator (or the sprite animator); each answers its neutral value without one.
    bool HasAnimacion(int32_t animacion) const;
    int32_t SetAnimacionHerido(bool on, int32_t tipo);
    int32_t PlayAnimacion(int32_t animacion, float parametro, float velocidad);
    void SetVelocidadAnimacion(float velocidad);
    int32_t StopAnimacion();
    void SetAnimacionGiro(int32_t tipo, uint32_t angulo, uint32_t parametro);
    void SetParamAnimacionGiro(uint32_t valor);
    void SetAnimacionAvance(int32_t tipo);
    void SetModoQuieto(int32_t tipo);
    void SetValorAnimador(int32_t valor);
    int32_t GetNumFrames(int32_t animacion) const;
    bool TieneMarcasTiempo(int32_t animacion) const;
    int32_t GetMarcaTiempo(int32_t animacion, const char* nombre) const;
    bool EstaEnFrame(int32_t animacion, int32_t frame) const;
    bool EstaEnMarca(int32_t animacion) const;
    void GetPosRelGenAnimacion(int32_t animacion, float* salida) const;
    void GetAngGenAnimacion(int32_t animacion, uint32_t* salida) const;
    void SetAnimaciones(const char* fichero, const char* aspecto);
    bool TieneAnimador() const { return m_pAnimador != nullptr; }
    void SetAspecto(int32_t aspecto);
    bool TieneAspecto(int32_t aspecto) const;
    int32_t FindGeometria(const char* nombre) const;
    bool SetGeometria(int32_t geometria);
    bool SetGeometriaPorNombre(const char* nombre);
    bool TieneGeometria() const;
    void ClearGeometria();
    void SetFraccionInicial(float fraccion);
    int32_t SetPosOrdAnimacion(const float* pos);
    void ClearPosOrdAnimacion();
    void SetPosRefAnimacion(const float* pos);
    void ClearPosRefAnimacion();
    void SetAnguloAnimacion(uint32_t angulo);
    void ClearAnguloAnimacion();
    void SetAnguloOverride(const uint32_t* angulo);
    void ClearAnguloOverride();
    void SetCursorSeleccion(bool on);
    int32_t SetIndicador(int32_t tipo);
    int32_t SetAlturaContorno(float altura);
    bool GetValorContorno(float* valor) const;
    bool SetValorContorno(float valor);
    void SetFlasheo(bool on);
    void SetResaltado(bool on);
    bool ApagaFlasheo();
    int32_t OcultaMalla(const char* malla);
    int32_t MuestraMalla(const char* malla);
    int32_t SetCapaFrontal();
    int32_t ClearCapaFrontal();
    void SetBichoAcoplado(CBicho* bicho);
    void ReleaseBichoAcoplado();

    // The model type of the animator's instance, or an inert one whose every operation does nothing and
    // answers 0, so that a caller of a numbered model operation never tests for the path itself.
    CModelo& GetTipoModelo() const;
    void SetAngulosVehiculo(int32_t a, int32_t b);
    void SetValorVehiculo5(float valor);
    void ActivaControlArticulaciones(bool on);
    void ModeloOp7(bool on, const float* punto);
    void ModeloOp8(bool on, int32_t angulo);
    void SetAnguloArticulacion(float angulo);
    void SetAngulosArticulacion(float a, float b);
    void SetValorVehiculo37(float valor);
    void SetValorVehiculo38(float valor);
    void SetValorVehiculo39(float valor);
    int32_t SetParamModeloVehiculo(float valor);

    // Visibility: paint flag, active flag, the local side's visibility and the parent's.
    void UpdateVisible();
    void SetPintable(uint8_t flag);
    void SetActivo(uint8_t flag);
    void SetVisibleDirecto(uint8_t flag);
    void SetVisibleBandos(int32_t bando);
    void ClearVisibleBandosAmigos(int32_t bando);
    void SetVisibleBandosEnemigos(int32_t bando);
    void ClearVisibleBandos(int32_t bando);
    void SetFlagsBandoA(int32_t bando);
    void ClearFlagsBandoAAmigos(int32_t bando);
    void SetFlagsBandoAEnemigos(int32_t bando);
    void ClearFlagsBandoA(int32_t bando);
    bool EsVisibleParaBandos() const;
    void UpdateMemoriaBandos();
    uint8_t IsVisible() const { return m_bVisible; }
    uint8_t IsActivo() const { return m_bActivo; }
    int32_t GetMemoriaBando(int32_t i) const { return m_memoriaBandos[i]; }

    // Highlight: requests, the per-frame choice of outline and its graphic parts.
    void SetFlagsResaltado(uint32_t bits);
    void ClearFlagsResaltado(uint32_t bits) { m_flags[7] &= ~bits; }
    void SetColorFlasheable(uint8_t rojo, uint8_t verde, uint8_t azul);
    void PideResaltadoTemporal();
    void PideResaltadoAtaque();
    void PideResaltadoUnico();
    bool UpdateResaltado();
    void PreparaResaltado();
    void QuitaResaltado();
    void SetColorResaltado(int32_t estilo, uint8_t rojo, uint8_t verde, uint8_t azul);
    bool UpdateGraficos();
    // Opens the silhouette anew from the selection zone (none for a zone kind without an outline).
    void UpdateSilueta();
    void ColocaSilueta();
    // The outlines by sight (an enemy of the local side) and by friendship, under the mission's display
    // options.
    bool IsResaltadoPorVista();
    bool IsResaltadoPorAmigo();

    // Selection zone.
    void SetZonaCilindro(float radio, float altura);
    void SetZonaCharco(int32_t radio);

    // Attachments (map objects the unit holds on to). A setter ignores a null object, one without
    // kind data and one of a kind the attachment does not take.
    void SetVentana(CBicho* objeto) { Engancha(m_pVentana, objeto, TPB_VENTANA, TPB_VENTANA, TPB_VENTANA); }
    void SetPuerta(CBicho* objeto) { Engancha(m_pPuerta, objeto, TPB_PUERTA, TPB_PUERTA, TPB_PUERTA); }
    void SetEscala(CBicho* objeto) {
        Engancha(m_pEscala, objeto, TPB_ESCALA, TPB_ESCALA_ENROLLABLE, TPB_ESCALA_SABANA);
    }
    void SetAccesoEscala(CBicho* objeto) {
        Engancha(m_pAccesoEscala, objeto, TPB_ACCESOESCALA, TPB_ACCESOESCALA, TPB_ACCESOESCALA);
    }
    // Any kind with data may be the special link.
    void SetEnlace(CBicho* objeto) {
        if (objeto && objeto->GetDatosTipo()) m_pEnlace = objeto;
    }
    void ClearVentana() { m_pVentana = nullptr; }
    void ClearPuerta() { m_pPuerta = nullptr; }
    void ClearEscala() { m_pEscala = nullptr; }
    void ClearAccesoEscala() { m_pAccesoEscala = nullptr; }
    void ClearEnlace() { m_pEnlace = nullptr; }
    CBicho* GetObjetoEnganchado() const;
    // The wall corner the unit hugs to look through the transfer that starts there (valid while its
    // surface is set); the lean flag shows the dummy leaning out, as at an attachment.
    void SetEsquinaPared(const CLugar& lugar, bool asomado);
    void ClearEsquinaPared();
    const CLugar* GetDatosEsquinaPared() const { return m_esquinaPared.sector ? &m_esquinaPared : nullptr; }
    // The transfer starting at the corner's surface (null without corner or transfer), its far side's
    // place and facing, and its scenario: -1 when no transfer starts there, 0 without corner.
    const CTransfer* GetTransferEsquina() const;
    bool GetPosTransfer(CLugar* lugar) const;
    uint32_t GetAnguloTransfer() const;
    int32_t GetDatoTransfer() const;
    // Set while the unit looks or jumps through a transfer, with the far side's scenario or sector;
    // (0, 0) clears it. The reader gives false and 0 while it is clear.
    void SetVistaTransfer(uint8_t flag, int32_t valor) {
        m_bVistaTransfer = flag;
        m_valorVistaTransfer = valor;
    }
    bool GetCuentaAtras(int32_t* valor) const {
        if (valor) *valor = m_bVistaTransfer ? m_valorVistaTransfer : 0;
        return m_bVistaTransfer != 0;
    }
    CLugar m_esquinaPared;
    uint8_t m_bVistaTransfer = 0;
    int32_t m_valorVistaTransfer = 0;
    CBicho* m_pVentana = nullptr;
    CBicho* m_pPuerta = nullptr;
    CBicho* m_pEscala = nullptr;
    CBicho* m_pAccesoEscala = nullptr;
    CBicho* m_pEnlace = nullptr;

    // The object in use and its value; a door hears when a unit starts and stops using it.
    void SetObjetoEnUso(CBicho* objeto, int32_t valor);
    void ClearObjetoEnUso();
    CBicho* GetObjetoEnUso(int32_t* valor) const {
        if (valor) *valor = m_valorEnUso;
        return m_pObjetoEnUso.Get();
    }
    // Places the unit at an object (its engine walks there when it has one); the object hears of it.
    bool ColocaEnObjeto(CBicho* objeto);
    // One half of the placement reference; the other is cleared. Null is ignored.
    void SetReferenciaSuperficie(CSector* superficie);
    void SetReferenciaBicho(CBicho* bicho);

    // Counters of enemies dealing with the unit (index 0..2); nothing without the attention record.
    // A counter never drops below 0 nor wraps past its top: an unmatched step is lost, not carried.
    void IncContadorMovimiento(int i) {
        if (m_pAtenciones && i >= 0 && i < 3 && m_pAtenciones->contadores[i] < INT32_MAX)
            m_pAtenciones->contadores[i]++;
    }
    void DecContadorMovimiento(int i) {
        if (m_pAtenciones && i >= 0 && i < 3 && m_pAtenciones->contadores[i] > 0) m_pAtenciones->contadores[i]--;
    }
    int32_t GetPorcentajeVida() const { return m_vidaMaxima ? m_vida * 100 / m_vidaMaxima : 0; }
    bool IsModoMovimientoEspecial() const {
        return m_modoMovimiento == 2 || m_modoMovimiento == 14 || m_modoMovimiento == 15;
    }

    // Inventory, carried objects and the inventory grid (each null when the unit has none).
    CContenedorItems* GetInventario() const { return m_pInventario; }
    CContenedorRemolque* GetRemolque() const { return m_pRemolque; }
    CCuadriculaInventario* GetCuadricula() const { return m_pCuadricula; }
    // Creates what the description asks for ("CONTENEDOR", "REMOLQUE", "MICUADRICULA"); 0 or 1.
    int32_t CreaContenedores(bool inventario, bool remolque, const int32_t* cuadricula);
    void FreeContenedores();
    // The unit whose inventory holds this object, and the unit that carries it outside one.
    CBicho* GetPortador() const { return m_pPortador; }
    void SetPortador(CBicho* portador) { m_pPortador = portador; }
    CBicho* GetPropietario() const { return m_pPropietario; }
    void SetPropietario(CBicho* propietario) { m_pPropietario = propietario; }
    bool CabeItem(CBicho* objeto);
    void AddItem(CBicho* objeto, bool forzado, int32_t x, int32_t y);
    void RemoveItem(CBicho* objeto);
    void DropItem(CBicho* objeto);
    void DropItemEn(CBicho* objeto, const float* pos, CSector* superficie, int32_t escenario);
    void DropItemOculto(CBicho* objeto);
    void DropItemEnOculto(CBicho* objeto, const float* pos, CSector* superficie, int32_t escenario);
    CBicho* GetItemDeTipo(int32_t tipo) const;
    bool TieneItemDeTipo(int32_t tipo) const;
    int32_t CountItemsDeTipo(int32_t tipo) const;
    int32_t GetNumItems() const;
    void DaItem(CBicho* objeto, CBicho* receptor, int32_t x, int32_t y, bool girado);
    void DaItemSiCabe(CBicho* objeto, CBicho* receptor);
    void TransfiereItems(CBicho* receptor);
    int32_t MueveItemEnCuadricula(CBicho* objeto, int32_t x, int32_t y, bool girado);
    void CreaCuadriculaManejable();
    bool FindPosicionLibreItem(CBicho* objeto, CSector** superficie, float* pos);
    CBicho* FindItemFusionable(CBicho* objeto) const;
    // The object to discard after the merge, or null when nothing merged.
    CBicho* FusionaItem(CBicho* objeto);
    // This object may pass from its carrier to the unit / be examined or taken by it.
    bool EsTransferibleA(CBicho* unidad) const;
    bool EsExaminablePor(CBicho* unidad) const;
    void OcultaMallaPieza();
    void MuestraMallaPieza();
    // The three holders in a saved game: inventory, carried objects, grid, each as a presence word
    // and its record; 0, or 1 when any part is corrupt.
    int32_t SerializeContenedores(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Every entity follows its carrier from creation.
    uint8_t m_bSigueAPortador = 1;
    uint8_t m_bNoTransferible = 0;

    // Stored places.
    void SetPuntosGuardados(const CLugar* lugar1, const CLugar* lugar2);
    const CLugar* GetPuntoGuardado() const;

    // Plain state.
    const float* GetPosicion() const { return m_pos; }
    CPunto3D GetPunto() const { return {m_pos[0], m_pos[1], m_pos[2]}; }
    CSector* GetSector() const { return m_pSector; }
    uint32_t GetAngulo() const { return m_angulo; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetPostura() const { return m_postura; }
    void SetPostura(int32_t postura) { m_postura = postura; }
    int32_t GetVida() const { return m_vida; }
    // The last unit that hurt this one (a thrown or placed weapon when no one threw it), which the mission
    // credits with a death that comes with no killer of its own; empty once that unit left the world.
    CBicho* GetUltimoAtacante() const { return m_ultimoAtacante.Get(); }
    void SetUltimoAtacante(CBicho* atacante) {
        if (atacante && atacante != this) m_ultimoAtacante.Set(atacante);
    }
    int32_t GetVidaMaxima() const { return m_vidaMaxima; }
    void SetVida(int32_t vida) { m_vida = vida; }
    int32_t GetTipoObjeto() const { return m_tipoObjeto; }
    void SetTipoObjeto(int32_t tipo, void* datos) {
        m_tipoObjeto = tipo;
        m_pDatosTipo = datos;
    }
    void* GetDatosTipo() const { return m_pDatosTipo; }
    bool EstaVivo() const;
    uint32_t& Flags(int palabra) { return m_flags[palabra - 1]; }
    uint32_t GetFlags(int palabra) const { return m_flags[palabra - 1]; }
    // What the patrol a creature walks in writes into it: the flag word of the patrol's state, the
    // alert word (bit 1 while the patrol is alerted) and the duty kind (4, 2, 3, 1 or 0).
    static constexpr uint32_t ALERTA_PATRULLA = 0x2;
    struct CPalabrasPatrulla {
        uint32_t estado = 0;
        uint32_t alerta = 0;
        int32_t servicio = 0;
    };
    CPalabrasPatrulla m_palabrasPatrulla;
    // What the creature keeps about the one it follows: who, the direction it saw him go (degrees), a
    // word carried along, and the stamp of that sighting.
    struct CBloqueSeguido {
        CBicho* bicho = nullptr;
        float direccion = 0.0f;
        uint32_t dato = 0;
        uint32_t sello = 0;
    };
    CBloqueSeguido m_seguido;

    // Read-only views of what the description gave, for the world and the tests.
    int32_t m_tipoColision = 6;
    float m_radioManejo = 5.0f;
    uint32_t m_codigoTexto = 0;
    int32_t m_edadColocacion = EDAD_COLOCACION_MAX;
    int32_t m_colorLibreta = 0;
    int32_t m_tipoTraza = 0;
    // "SUBTIPOTRAZA": a finer mark the developer's entity page outlines the footprint's top in (0 none).
    static constexpr int32_t NUM_SUBTIPOS_TRAZA = 7;
    int32_t m_subtipoTraza = 0;
    int32_t m_tipoManejable = 7;
    int32_t m_tipoChusma = 9;
    int32_t m_sonidosEsa = -1;
    int32_t m_pesoGramos = 0;
    int32_t m_puntosMuerte = 0;
    // The backpack lists of the description, for the unit's panel on the terminal.
    CListasMochila m_mochila;
    int32_t m_modoSilueta = 0;
    int32_t m_modoMovimiento = 1;
    // The character number 0..8: a player character's index, 8 for every other unit.
    int32_t m_numeroPersonaje = 8;
    uint8_t m_bPintable = 1;
    uint8_t m_bPisadasSonoras = 0;
    uint8_t m_bFantasma = 0;
    uint8_t m_bInvulnerable = 0;
    uint8_t m_bTransferibleEnemigo = 0;
    uint8_t m_bTransferibleChusma = 0;
    uint8_t m_bPintabilidadEnemigos = 0;
    uint8_t m_bSoloDentroVista = 1;
    uint8_t m_bSoloCon3o4Bandos = 0;
    uint8_t m_bSoloCon4Bandos = 0;
    uint8_t m_colorFlash[4] = {};
    // The world registry's marks: category bits (one per category list), the state byte (bit 0 in
    // the world, bit 2 queued for removal) and the stamp of the world's search passes.
    uint16_t m_categoriasMundo = 0;
    uint8_t m_estadoMundo = 0;
    // The unit's second body (the world owns it) and the standing place of the window the unit
    // leans through (valid while m_hayLugarVentana is set).
    CDummy* m_pDummy = nullptr;
    CLugar m_lugarVentana;
    uint8_t m_hayLugarVentana = 0;
    int32_t m_marcaBusqueda = 0;
    // The interaction masks a behaviour sets to offer actions (Juego/Contratos/MascarasBicho.h).
    CMascarasBicho m_mascarasInteraccion;
    // What sight reads and leaves on a unit: its visible-activity bits, whether it has fired, the
    // per-side sighting word (bit 8 + side seen by that side, bit 18 + side inside its cone) and the
    // stamps of the sight passes that last met it.
    uint32_t m_actividadVisible = 0;
    uint8_t m_bHaDisparado = 0;
    uint32_t m_avistamientos = 0;
    uint32_t m_marcaTickVista = 0;
    uint32_t m_marcaVisitaVista = 0;
    char m_nombreCara[32] = {};
    char* m_pNombreImagen = nullptr;
    CLugar m_posAlternativa[2];
    int32_t m_tamanoCuadricula[3] = {};
    bool m_bTieneTamanoCuadricula = false;
    // A vehicle's boarding offers: its kind's driving bit while the driver's seat is free, and bit 27 + s
    // while a passenger seat is free for side s. Written by the vehicle's occupancy only.
    uint32_t m_ofertasVehiculo = 0;

private:
    // A loaded game's silhouette: opened anew from the zone, with no outline running.
    void RestauraSilueta();
    // Sub-readers of the description; 0 on success.
    int32_t LoadPos(CNodoEtiqueta* nodo);
    int32_t LoadCadenaComponentes(CNodoEtiqueta* nodo);
    int32_t SetVolumenColision(CNodoEtiqueta* nodo);
    int32_t LoadVista(CNodoEtiqueta* nodo);
    int32_t SetAnimador(CNodoEtiqueta* nodo);
    int32_t LoadMotor(CNodoEtiqueta* nodo);
    int32_t SetZonaSeleccion(CNodoEtiqueta* nodo);
    int32_t LoadComportamiento(CNodoEtiqueta* nodo);
    void LoadOidoOlfato(CNodoEtiqueta* nodo);
    int32_t SerializeComponentes(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeCampos(int32_t bEscribe, CFlujoGrabacion* flujo);
    void LoadOpciones(CNodoEtiqueta* nodo);
    void LoadOpcionesFinales(CNodoEtiqueta* nodo);
    void LoadPosAlternativa(CNodoEtiqueta* nodo, const char* clave, CLugar* lugar);
    void CambiaEscenario(int32_t escenario);
    void AplicaTinteSector();
    void MarcaColocado() { m_flags[10] |= EST_COLOCADO; }
    static void Engancha(CBicho*& enlace, CBicho* objeto, int32_t tipo1, int32_t tipo2, int32_t tipo3) {
        if (!objeto || !objeto->GetDatosTipo()) return;
        const int32_t t = objeto->GetTipoObjeto();
        if (t == tipo1 || t == tipo2 || t == tipo3) enlace = objeto;
    }

    uint8_t m_bInicializado = 0;
    uint8_t m_bEnMundo = 0;
    uint32_t m_flags[NUM_PALABRAS_FLAGS] = {};
    int32_t m_bando = BANDO_NEUTRAL;
    int32_t m_bandoActual = BANDO_NEUTRAL;
    bool m_bRegistradoBando = false;
    int32_t m_tipoObjeto = 0;
    void* m_pDatosTipo = nullptr;
    int32_t m_escenario = -1;
    float m_pos[3] = {};
    CSector* m_pSector = nullptr;
    uint32_t m_angulo = 0;
    int32_t m_postura = POSTURA_DE_PIE;
    float m_posAnterior[3] = {};
    uint32_t m_anguloAnterior = 0;
    int32_t m_vidaMaxima = 150;
    int32_t m_vida = 0;
    CLugar m_puntosGuardados[2];
    CBicho* m_pDummyMundo = nullptr; // owned by the world
    // A door or window can leave the world while a unit still uses it: the reference empties then.
    CRefTipo<CBicho> m_pObjetoEnUso;
    CRefTipo<CBicho> m_ultimoAtacante;
    int32_t m_valorEnUso = 0;
    CBicho* m_pPadre = nullptr;

    CForma* m_pVolumenColision = nullptr;
    CComportamiento* m_pComportamiento = nullptr;
    VistaTriangular* m_pVista = nullptr;
    CMotor* m_pMotor = nullptr;
    Oido* m_pOido = nullptr;
    Olfato* m_pOlfato = nullptr;
    Animador* m_pAnimador = nullptr;
    CAnimador2d* m_pAnimador2d = nullptr;
    CAnimador2d* m_pSilueta = nullptr;
    CVolumenEspecial* m_pZonaSeleccion = nullptr;
    CAtencionesBicho* m_pAtenciones = nullptr;
    CReferenciaColocacion* m_pReferencia = nullptr;
    CGestorImpactos* m_pGestorImpactos = nullptr;
    CHuellasLogicas* m_pHuellasLogicas = nullptr;
    CPuntoManejo* m_pPuntoManejo = nullptr;
    COcupacionVehiculo* m_pOcupacionVehiculo = nullptr;
    COcupacionAsiento* m_pOcupacionAsiento = nullptr;
    CContenedorItems* m_pInventario = nullptr;
    CContenedorRemolque* m_pRemolque = nullptr;
    CCuadriculaInventario* m_pCuadricula = nullptr;
    CBicho* m_pPortador = nullptr;
    CBicho* m_pPropietario = nullptr;
    // The sniper rifle's mesh follows the rifles held.
    void ReglaMallaFusil(bool anadido);
    void UpdateInventario();

    // Visibility and highlight state.
    void AplicaVisible();
    void ArrayBandos(uint8_t* array, int32_t bando, bool amigos, uint8_t valor);
    uint8_t m_bActivo = 1;
    uint8_t m_bVisible = 1;
    uint8_t m_visibleBandos[NUM_BANDOS] = {1, 1, 1, 1, 1};
    uint8_t m_flagsBandoA[NUM_BANDOS] = {};
    int32_t m_memoriaBandos[NUM_BANDOS] = {};
    int32_t m_cuentaResaltado[2] = {};
    uint8_t m_bResaltadoUnico = 0;
    uint8_t m_bColorFlasheable = 0;
};
