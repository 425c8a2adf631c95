// The command interface of the running mission: the object between the player's input and the units.
// It owns the controllers, keeps the selection, routes every world event by interface mode to the
// active controller and its tool, checks and queues the orders the tools build, and decides which unit
// speaks when. Exactly one exists per mission; everything runs on the main thread.
#pragma once

#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/AnimacionRetrato.h"
#include "Interfaz/Mando/CAyudaMando.h"
#include "Interfaz/Mando/CGestosCamara.h"
#include "Interfaz/Mando/CSelectorMando.h"
#include "Interfaz/Mando/ElementosSupraInterfaz.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Interfaz/Ventanas/CAvisosMision.h"
#include "Juego/Contratos/InterfazMando.h"
#include "utils/Referencias/CReferencia.h"

#include <functional>
#include <memory>
#include <vector>

class CAccionInterfaz;
class CBicho;
class CControladorInterfaz;
class CControladorMochila;
class CControladorMultiple;
class CGruposBichos;
class IDestinoAccionesInterfaz;
class CVocesESA;
class CModoInterrogacion;
class CVentanaTips;
class CVentanaTutorial;
struct COrdenBicho;

// Interface modes.
enum EModoInterfaz : int32_t {
    MODO_NORMAL = 0,
    MODO_CAMARA = 1,
    MODO_MAPA = 2,
    MODO_MIRAR = 3,
    MODO_AYUDA = 4,
    MODO_PARACAIDISTA = 5,
};

// Kinds of the active controller.
enum ETipoControlador : int32_t {
    CONTROLADOR_NINGUNO = 0,
    CONTROLADOR_BICHO = 1,
    CONTROLADOR_CHUSMA = 2,
    CONTROLADOR_MULTIPLE = 3
};

// The interface's words that only its saved record and the terminal read so far.
struct CPalabrasInterfaz {
    // Terminal open, panel 1, panel 2, backpack group, panel 6, panel 5, element panel, bar group.
    uint8_t terminal[8] = {0, 0, 1, 0, 0, 0, 0, 0};
    // The cursor words after the current one: two spare words, unit selection, crowd soldier, camera
    // mode, look mode, gesture.
    int32_t cursores[7] = {};
    uint8_t peticionMirar = 0;
    // The portrait animations' generator.
    uint32_t aleatorio = 0;
    // The exclusive tool's flag and element item, the scenario-change countdown, the interface flags.
    uint8_t exclusiva = 0;
    int32_t itemExclusiva = 0;
    int32_t cuentaEscenario = 0;
    uint32_t flagsInterfaz = 0;
    int32_t cuentaRetrato = 0;
    int32_t reservado = 0;
    int32_t gesto[3] = {};
    uint8_t guardados[3] = {0, 0, 1};
    uint8_t panel3 = 0, panel4 = 1, cuaderno = 0;
};

class CSupraInterfaz : public ISupraInterfaz, public IInterfazMundo, public IReceptorTerminal {
public:
    static constexpr int32_t MAX_SELECCION = 10;

    CSupraInterfaz();
    ~CSupraInterfaz() override;
    CSupraInterfaz(const CSupraInterfaz&) = delete;
    CSupraInterfaz& operator=(const CSupraInterfaz&) = delete;

    // The interface of the running mission (the one initialised last), or none.
    static CSupraInterfaz* GetActual();

    // Lifecycle.
    int Init(const CNodoEtiqueta* nodo) override;
    // After the world is loaded: a controller for every unit the player commands.
    int32_t Start();
    void Update() override;
    void Free();
    void Reset();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // ISupraInterfaz
    int PostCarga() override { return Start(); }
    bool IsInicializado() const override { return m_bInicializado; }
    bool IsVentanaConsejosAbierta() const override;
    void SetVentanaConsejosAbierta(bool abierta) override;
    bool OnInputConsejos(const CEventoEntrada& evento) override;
    void DrawConsejos(CSuperficieDibujo* superficie) override;
    void OnEventoMision(uint32_t codigo) override;
    // The player has control of the game now (the title card is gone, a tutorial hands it over): the
    // mission's clock that no event starts begins to run. Once started it is not started again.
    void OnControlJugador();
    void AddEscuchas(CCodigosEscuchados& escuchas) const override;
    CVentanaTips* GetVentanaTips() const { return m_pTips.get(); }
    CVentanaTutorial* GetVentanaTutorial() const { return m_pTutorial.get(); }
    const CAvisosMision& GetAvisos() const { return m_avisosMision; }
    bool OnModal(int32_t) override { return false; }
    // Mapped actions, game-pad buttons and special events; true when the interface took the event.
    bool OnEvento(const CEventoEntrada& evento) override;
    void PideIntercambio(CBicho* bicho, CBicho* otro) override;
    // The exchange window closed: the recorded pair is let go.
    void OnIntercambioCerrado();
    CBicho* GetIntercambio(int i) const { return m_intercambio[i].Get(); }
    void PreparaInventario() override;
    void StepInventarioAbierto() override {}
    // A new display mode: the terminal's elements are placed again by their anchors.
    void OnResolucion(int32_t ancho, int32_t alto) override {
        if (m_pTerminal && m_pTerminal->IsCargada()) m_pTerminal->SetResolucion(ancho, alto);
    }
    void SetPausa(bool pausa) override { m_bPausa = pausa; }
    void SetPausaTerminal(bool pausa) override { m_bPausaTerminal = pausa; }
    bool IsPausa() const override { return m_bPausa; }
    bool IsPausaTerminal() const override { return m_bPausaTerminal; }
    void Envia(int32_t item) override { PulsaItem(0, item); }
    bool HasCuentaAtras() const override;

    // What the world views hand over: the pick every frame, mouse moves and button events, the units
    // a drag box took.
    void SetSeleccion(const CSeleccionMundo& pick) override { SetPick(pick); }
    void OnInputMundo(const CEntradaInterfaz& entrada) override;
    void OnMouseMundo(const CEntradaInterfaz& entrada) override;
    bool AceptaBicho(CBicho* bicho) override { return IsBichoApuntable(bicho); }
    bool IsBichoMandable(CBicho* bicho) override { return IsBichoPropio(bicho); }
    void SeleccionaBichos(const std::vector<CBicho*>& bichos) override {
        std::vector<CBicho*> copia = bichos;
        SeleccionaLista(copia);
    }
    void SetPick(const CSeleccionMundo& pick);
    // The pick the views handed last; null before the first.
    const CSeleccionMundo* GetPick() const { return m_pPick.get(); }
    int32_t GetCursor() override;
    bool IsBichoApuntable(CBicho* bicho);
    void SeleccionaLista(std::vector<CBicho*>& bichos);
    void AnadeLista(std::vector<CBicho*>& bichos);

    // Input.
    bool OnAccionMapeada(const CEventoEntrada& evento);
    // Whether the interface's own keys or the command table answer the action (a terminal button with
    // that key is then not pressed by it as well).
    static bool IsAccionPropia(int32_t accion);
    bool OnTecla(const CEventoEntrada& evento);
    // Terminal buttons: owner 0 is the interface itself.
    void PulsaItem(int32_t dueno, int32_t item);
    void SueltaItem(int32_t dueno, int32_t item);

    // The exclusive tool: an element's button starts it, and until it ends it takes every click on the
    // world, with no unit, and gives the cursor. `hecho`: its work is done, so its elements switch off
    // and the interface returns to the normal mode; otherwise they stay on to start it again.
    void SueltaHerramientaExclusiva(bool hecho);
    bool IsHerramientaExclusiva() const { return m_palabras.exclusiva != 0; }
    // A button whose tool's registry slot is empty starts nothing.
    CAccionInterfaz* GetHerramientaExclusiva() const { return m_pExclusiva; }
    // The item whose element started the exclusive tool; 0 while none runs.
    int32_t GetItemExclusivo() const { return m_palabras.exclusiva ? m_palabras.itemExclusiva : 0; }

    // Selection and controllers.
    void SetControladorActivo(CControladorInterfaz* controlador);
    void ClearControladorActivo();
    bool SelectControlador(CControladorInterfaz* controlador, bool centra, bool quieto);
    CControladorInterfaz* GetControladorActivo() const { return m_pActivo; }
    // The controller that takes orders now.
    CControladorInterfaz* GetControladorOrden() const { return m_pActivo; }
    int32_t GetTipoControlador() const { return m_tipoActivo; }
    CControladorMultiple* GetControladorMultiple() const { return m_pMultiple.get(); }
    CControladorMochila* FindControlador(const CBicho* bicho) const;
    CControladorMochila* FindControladorPorNombre(const char* nombre) const;
    // A controller for a unit the player commands; 0, or 1 when none could be made.
    int32_t AddControladorBicho(int32_t dueno, CBicho* bicho);
    int32_t GetNumControladores() const { return int32_t(m_controladores.size()); }
    CControladorMochila* GetControlador(int32_t i) const { return m_controladores[size_t(i)].get(); }
    bool SeleccionaBicho(CBicho* bicho);
    void QuitaBicho(CBicho* bicho);
    bool IsSeleccionable(CBicho* bicho);
    // The next or previous unit the player commands after the one chosen last, wrapping around; false
    // when none can be selected.
    bool SeleccionaSiguiente();
    bool SeleccionaAnterior();
    // The unit of the selection key `slot` (1 to 9, the order of the player's units) alone, or toggled
    // in the multiple selection.
    void SeleccionaPorNombre(int32_t slot, bool anadir);
    // Every unit of the player able to act, alone or added to the selection.
    void SeleccionaTodos(bool anadir);
    // Stores (166-174) or recalls (175-183) the selection groups the event carries.
    void GestionaGrupos(const CEventoEntrada& evento);
    CGruposBichos* GetGrupos() const { return m_pGrupos.get(); }
    // The unit the view was last asked to centre on for a selection.
    CBicho* GetBichoCentrado() const { return m_centrado.Get(); }
    // The units selected now, in order.
    std::vector<CBicho*> GetSeleccion() const;
    bool IsBichoSeleccionado(const CBicho* bicho, bool valeMulti) const override;

    // Orders: every order a controller hands on passes here. It is checked (unit alive and selectable,
    // verb known, a point's sector inside a scenario), traced, and queued; a refused order makes the
    // unit say no and queues nothing. True when queued.
    bool EntregaOrden(CBicho* bicho, const COrdenBicho& orden);
    // Where queued orders go; the mission's queue unless a test hands its own.
    void SetDestinoOrdenes(std::function<void(CBicho*, const COrdenBicho&)> destino) {
        m_destino = std::move(destino);
    }

    // Speech.
    void PlayVozBicho(CBicho* bicho, int32_t tipo);
    void CallaVoces();

    // The world view the wheel and drags turn and pan; the viewer hands its active view (none: the
    // gestures keep their state and move nothing).
    void SetVistaGestos(IVistaGestos* vista) { m_pVistaGestos = vista; }
    const CGestosCamara& GetGestos() const { return m_gestos; }
    bool IsCamaraLibre() const { return m_bCamaraLibre; }
    void SetTicksDesdeZoom(int32_t ticks) override { m_gestos.SetTicksDesdeZoom(ticks); }
    int32_t GetTicksDesdeZoom() const override { return m_gestos.GetTicksDesdeZoom(); }
    // The wheel queue the viewer reads: the steps the input mapper hands in, and whether they are the
    // camera's zoom (the free-camera action held) rather than the interface's turn.
    static void AddPasosRueda(int32_t pasos) { RuedaCamara::Push(pasos); }
    int32_t GetRuedaPendiente() const override { return RuedaCamara::Peek(); }
    void ConsumeRueda() override { RuedaCamara::Consume(); }
    bool IsRuedaCamara() const override { return m_bCamaraLibre; }

    // The input mapper; null: no action is held.
    void SetAcciones(const IAccionesMapeadas* acciones) { m_pAcciones = acciones; }
    bool IsAccionPulsada(int32_t accion) const { return IsAccion(accion); }
    const CAyudaMando& GetAyudaMando() const { return m_ayudaMando; }
    // The selected portrait's animation: the record of the last request and the ticks until the
    // expression plays again.
    const CAnimacionRetrato& GetAnimacionRetrato() const { return m_retrato; }
    int32_t GetCuentaRetrato() const { return m_palabras.cuentaRetrato; }

    // Modes and cursors.
    int32_t GetModo() const { return m_modo; }
    int32_t GetModoAnterior() const { return m_modoAnterior; }
    int32_t GetCursorActual() const { return m_cursor; }
    const CSeccionSupraInterfaz& GetSeccion() const { return m_seccion; }
    // The terminal layout; none when the install folder has no layout file.
    CDescripcionInterfaz* GetTerminal() const { return m_pTerminal.get(); }
    // IReceptorTerminal: a terminal element's click is a button of the interface (owner 0) or of the
    // controller of that owner.
    void OnClickItem(int32_t dueno, int32_t item) override { PulsaItem(dueno, item); }
    void OnClickDerechoItem(int32_t, int32_t) override {}
    std::vector<CBicho*> GetSeleccionTerminal() const override { return GetSeleccion(); }
    bool IsBichoDelJugador(CBicho* bicho) override { return IsBichoMandable(bicho); }
    int32_t FindAccion(const char* nombre) const override { return m_pAcciones ? m_pAcciones->FindAccion(nombre) : -1; }
    std::string GetNombresTeclas(int32_t accion) const override {
        return m_pAcciones ? m_pAcciones->GetNombresTeclas(accion) : std::string();
    }
    // The face item of a unit the player commands (0 for none), and the unit of a face item.
    static int32_t GetItemCara(const CBicho* bicho);
    CBicho* FindBichoCara(int32_t item) const;

    // Whether a mapped-action event carries the action, as the input mapper reads it.
    bool IsAccionEnEvento(const CEventoEntrada& e, int32_t accion) const override {
        return m_pAcciones && m_pAcciones->IsAccionEnEvento(e, accion);
    }
    // Where the game-wide keyboard commands act after the interface took an event; the running mission
    // unless a test hands its own.
    void SetDestinoAcciones(IDestinoAccionesInterfaz* destino) { m_pDestinoAcciones = destino; }

private:
    // Switched on by its event or by the player taking control; a clock starts counting.
    void Enciende(CElementoSupraInterfaz& e);
    bool IsAccion(int32_t accion) const { return m_pAcciones && m_pAcciones->IsAccionActiva(accion); }
    void ResetModificadores();
    void UpdateModificadores();
    void CambiaModo(int32_t modo);
    void PonInterrogacion();
    void QuitaInterrogacion();
    void UpdateInterrogacion();
    // A mission element's button: its launch event goes out, and an exclusive tool starts.
    void PulsaElemento(int32_t item);
    // The drop key's order for the selected unit's newest item not in use.
    void OrdenaSoltarUltimo();
    // The backpack button: the active unit's controller is told to open its inventory.
    void AbreInventarioActivo();
    // The climbing key and the arrows of a unit on a wall (CSupraInterfazTrepar.cpp).
    void OrdenaTrepar();
    void UpdateTeclasFachada();
    void OrdenaPared();
    void OrdenaGolpe();
    void UpdateTeclasPared();
    void UpdateTeclasAscensor();
    // The keys of a unit on a pole or a cable (CSupraInterfazPoste.cpp); the climbing key's drop off a
    // cable, false for a unit not on one.
    void UpdateTeclasPoste();
    bool OrdenaSoltarCable();
    bool IsBichoPropio(const CBicho* bicho) const;
    bool IsObjetivoMirar(CBicho* bicho);
    bool BloqueaSeleccion();
    void AnadeAMultiple(CBicho* bicho);
    void DiVozSeleccion(CBicho* bicho);
    void LimpiaMultiple();
    bool ComprobarOrden(CBicho* bicho, const COrdenBicho& orden, const char** motivo) const;
    // The refusal of an order to another network player's unit, and the notice that tells the player.
    static const char* const kMotivoAjena;
    static void AvisaOrdenAjena(const CBicho* bicho);
    bool SeleccionaCiclo(int32_t paso);
    // The game pad selector's step: the unit controller of the next or previous owner number.
    bool SeleccionaPorDueno(int32_t paso);
    void CentraEn(CBicho* bicho);
    // The pad camera's tick on the viewer's active view.
    void UpdateMando();
    // The selected unit's portrait: the active unit controller's face record, and the requests it
    // makes to the terminal's selected portrait.
    void UpdateRetrato();

    bool m_bInicializado = false;
    bool m_bConsejos = false;
    // The mission's tips and tutorial (or objectives) windows, when its interface section names them.
    std::unique_ptr<CVentanaTips> m_pTips;
    std::unique_ptr<CVentanaTutorial> m_pTutorial;
    void LoadVentanas();
    // The objectives key and the notebook button: the objectives window opens or closes (a mission with
    // none says so on the trace).
    void ConmutaCuaderno();
    void UpdateVentanaTutorial();
    // The mission script's hints and objectives that became visible since the last tick show as notices.
    void UpdateAvisos();
    CAvisosMision m_avisosMision;
    std::vector<uint8_t> m_infosVisibles; // as last seen; empty until the first look
    bool m_bInfosVistas = false;
    // Whether the tutorial panel stands over the game by the terminal and the mission's flags, as a
    // player sees it (a played-back recording hides it all the same).
    bool IsTutorialMostrado() const;
    int32_t SerializeVentanas(int32_t bEscribe, CFlujoGrabacion* flujo, std::unique_ptr<CVentanaTips>* tips,
                              std::unique_ptr<CVentanaTutorial>* tutorial);
    bool m_bPausa = false, m_bPausaTerminal = false;
    CSeccionSupraInterfaz m_seccion;
    std::unique_ptr<CDescripcionInterfaz> m_pTerminal;
    std::vector<std::unique_ptr<CControladorMochila>> m_controladores;
    std::unique_ptr<CControladorMultiple> m_pMultiple;
    CControladorInterfaz* m_pActivo = nullptr;
    int32_t m_tipoActivo = CONTROLADOR_NINGUNO;
    std::unique_ptr<CVocesESA> m_pVoces;
    int32_t m_saltosVoz = 0;
    int32_t m_rotacionVoz = 0;

    int32_t m_modo = MODO_NORMAL;
    int32_t m_modoAnterior = MODO_NORMAL;
    // The help pointer's hook, in the window system while the help mode lasts.
    std::unique_ptr<CModoInterrogacion> m_pInterrogacion;
    bool m_bFinAyuda = false;
    int32_t m_modoReservado = 0;
    bool m_bLatchCamara = false, m_bLatchMirar = false;
    int32_t m_cursor = 0;

    // Per-event flags.
    bool m_bSobreTerminal = false;
    bool m_bGesto = false;
    bool m_bForzarOrden = false;
    bool m_bAnadir = false;
    bool m_bMirar = false;
    bool m_bArrastre = false;
    bool m_bGiro = false;
    bool m_bCamaraLibre = false;
    bool m_bRatonSobreMundo = false;
    bool m_bUltimaAccion27 = false;

    int32_t SerializeEstado(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The terminal: its layout at set-up, every controller's items once they exist, and the item
    // states of owner 0 and of the active controller every frame.
    int32_t CargaTerminal();
    void ConstruyeTerminal(CDescripcionInterfaz* terminal);
    void UpdateTerminal();
    // Whether the mouse rests on a terminal widget rather than on a world view.
    bool IsRatonSobreTerminal() const;
    std::vector<CEstadoItemInterfaz> m_estadosTerminal;

    CPalabrasInterfaz m_palabras;
    CAccionInterfaz* m_pExclusiva = nullptr;
    // Units the saved record names: highlighted, last selected, the exchange pair, the followed
    // carrier, the enemy soldier and the marker whose sight is shown, and the notices waiting.
    CRefBicho m_resaltado, m_ultimo, m_portador, m_soldadoVista, m_marcador;
    CRefBicho m_intercambio[2];
    std::vector<CRefBicho> m_avisos;
    std::unique_ptr<CGruposBichos> m_pGrupos;
    // The controller list's index of the unit the next and previous keys chose last.
    int32_t m_indiceCiclo = 0;
    CRefBicho m_centrado;

    std::unique_ptr<CSeleccionMundo> m_pPick;
    std::function<void(CBicho*, const COrdenBicho&)> m_destino;
    const IAccionesMapeadas* m_pAcciones = nullptr;
    IDestinoAccionesInterfaz* m_pDestinoAcciones = nullptr;
    CGestosCamara m_gestos;
    CSelectorMando m_selector;
    CAyudaMando m_ayudaMando;
    CAnimacionRetrato m_retrato;
    IVistaGestos* m_pVistaGestos = nullptr;
    // The view a drag holds, and the last mouse position.
    IVistaGestos* m_pVistaArrastre = nullptr;
    int32_t m_raton[2] = {};
};
