// The per-unit (backpack) controller (and, through its own header, the multiple-selection one): it
// owns its unit's item buttons, commands the unit with the registry's tools, hands every order to the
// interface and reports the item states of its terminal panel by the unit's interface mode.
#pragma once

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/AnimacionRetrato.h"
#include "Interfaz/Mando/CControlMando.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Interfaz/Mando/CItemInterfaz.h"
#include "utils/Referencias/CReferencia.h"

#include <memory>
#include <string>
#include <vector>

class CAccionInterfaz;

// The unit's interface modes: which rules decide the buttons of its panel.
enum EModoInterfazBicho : int32_t {
    MODO_ITEMS_NINGUNO = 1,
    MODO_ITEMS_FUERA = 2,
    MODO_ITEMS_OCUPADO = 4,
    MODO_ITEMS_A_PIE = 8,
    MODO_ITEMS_ESPIA = 16,
    MODO_ITEMS_VEHICULO = 32,
    MODO_ITEMS_NADANDO = 64,
    MODO_ITEMS_BUCEANDO = 128,
    MODO_ITEMS_RIFLE = 4096,
    MODO_ITEMS_ARRASTRE = 8192,
    MODO_ITEMS_EXAMINAR = 0x4000,
    MODO_ITEMS_ESCALA = 0x8000,
    MODO_ITEMS_APOSTADO = 0x10000,
};

class CControladorMochila : public CControladorInterfaz {
public:
    // The weapon table's rows: weapon code, tool slot, item of the weapon panel, usable while the unit
    // stands at a window or a ladder.
    struct CFilaArma {
        int32_t codigo, herramienta, item, enganchado;
    };
    static constexpr int32_t NUM_FILAS_ARMA = 22;
    static const CFilaArma kTablaArmas[NUM_FILAS_ARMA];
    // The items every player unit's panel is read with while unit descriptions name none.
    static const std::vector<std::string>& GetItemsBasicosDefecto();
    static const std::vector<std::string>& GetItemsDefecto();

    CControladorMochila() = default;
    ~CControladorMochila() override { Free(); }

    // The item lists are item definition names; one that no table knows fails the load, which then
    // leaves nothing behind.
    int32_t Load(int32_t dueno, CBicho* bicho, const std::vector<std::string>& basicos,
                 const std::vector<std::string>& items);
    int32_t Load(int32_t dueno, CBicho* bicho) { return Load(dueno, bicho, GetItemsBasicosDefecto(), GetItemsDefecto()); }
    void Free() override;
    void Update() override;
    CBicho* GetBicho() override { return m_bicho.Get(); }
    std::vector<CBicho*> GetListaBichos() override;
    int32_t GetIndiceBicho() override { return m_indiceBicho; }
    void UpdateIndiceBicho();
    void OnMouse(const CEntradaInterfaz& entrada) override;
    void UpdateCursor(const CEntradaInterfaz& entrada) override;
    int32_t GetCursor() override;
    bool IsAplicable(CBicho* objetivo) override;
    void RecibeOrden(const COrdenBicho& orden, bool bFinItem) override;
    void RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) override;
    // The events 4097-4101 that name an entity: 4098 to the current tool, the others to the tool
    // their kind fixes; 4102, a point, to the current tool.
    void OnEventoUsuario(const CEventoEntrada& evento) override;
    void OnEventoPad(const CEventoEntrada& evento) override;
    void SetModificador1(bool estado, bool refresca, const CSeleccionMundo* pick) override;
    void SetModificador3(bool estado, bool refresca, const CSeleccionMundo* pick) override;
    // A button of the panel (a terminal click or its key): the item with that id is activated; a press
    // on the item that is active releases it.
    void PulsaItem(int32_t item) override { ActivaItem(item); }
    // A key shows the decoy or the bomb of its item even when the active view already shows it.
    void PulsaTeclaItem(int32_t item) override { ActivaItem(item, true); }
    void ActivaItem(int32_t item, bool tecla = false);
    // Selection: the unit at the wheel of a vehicle steered from the keyboard takes the arrow keys,
    // and the view's angles are kept for the unit.
    void Activa() override;
    void Desactiva() override;
    void MuestraCursores() override { PonCursorSeleccion(m_bicho.Get(), 1); }
    void OcultaCursores() override { PonCursorSeleccion(m_bicho.Get(), 0); }
    void ResaltaBichos() override { RefrescaVisibilidad(m_bicho.Get()); }

    // The active view's rotation and tilt kept for the unit; false while none is kept.
    void GuardaCamara();
    bool GetCamaraGuardada(uint32_t* giro, uint32_t* inclinacion) const;
    void SetSeguirCamara(bool seguir) { m_bSeguir = seguir ? 1 : 0; }
    bool IsSeguirCamara() const { return m_bSeguir != 0; }

    // The cut-in of the decoy or a placed bomb: a dramatic camera view on the object for 75 ticks, not
    // taken while the active view shows it unless `siempre`. True when a view was granted.
    bool MuestraObjetoDramatica(CBicho* objeto, bool siempre);
    // The unit's first live remote bomb of charge number n; its decoy while the decoy lies in the world.
    bool MuestraBombaActivador(int32_t n, bool siempre);
    bool MuestraSenuelo(bool siempre);
    bool IsDramaticaMostrada() const { return m_bDramatica != 0; }
    int32_t GetIdDramatica() const { return m_idDramatica; }
    int32_t GetCuentaDramatica() const { return m_cuentaDramatica; }
    static constexpr int32_t TICKS_DRAMATICA = 75;

    bool IsConduceTeclado() const { return m_bConduceTeclado != 0; }

    // Scenario following: the view goes with the unit when a lift, a carrier, a door or a window
    // takes it into another scenario; a lift's ride is shown once it has settled.
    static constexpr int32_t TICKS_CAMBIO_ESCENARIO = 27;
    bool IsCambioPendiente() const { return m_bCambioPendiente != 0; }
    int32_t GetCuentaCambio() const { return m_cuentaCambio; }
    int32_t GetEscenarioRecordado() const { return m_escenario; }

    // The kept zoom: the active view zooms out from 4.0 to 1.0, and the view taking over does too.
    void EmpiezaZoom();
    void TerminaZoom();
    void OnCambioVista();
    bool IsZoomActivo() const { return m_bZoom != 0; }
    int32_t GetIdVistaZoom() const { return m_idVistaZoom; }

    // Mouse look: the offsets a tick's mouse movement adds, as binary angles (0.2 degrees a unit,
    // the horizontal one reversed), and the tick of their last change.
    static constexpr int32_t MIRA_H_MAX = 224, MIRA_V_MIN = -79, MIRA_V_MAX = 39;
    int32_t GetMiraH() const { return m_miraH; }
    int32_t GetMiraV() const { return m_miraV; }
    uint32_t GetAnguloMiraX() const;
    uint32_t GetAnguloMiraY() const;
    int32_t GetTickMira() const { return m_tickMira; }

    // What the unit's state asks of the selected portrait: its body's resting sequence and its face's
    // expression, in the unit's own face or, fallen, the skull's. False without a unit.
    bool GetCara(CRegistroCara* r) const;
    // The pad's buttons (with the console interface on) go to the unit's pad control.
    void OnTecla(const CEventoEntrada& evento) override;
    const CControlMando& GetControlMando() const { return m_mando; }
    // The next and previous weapon the unit may use now, selected as a click on its button would.
    bool SiguienteArma() override { return PasaArma(+1); }
    bool AnteriorArma() override { return PasaArma(-1); }
    // The panel's buttons for the unit's mode, then its gauges and its life.
    void GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) override;
    int32_t GetModoInterfaz() const;
    // Whether the weapon panel's item is usable by the unit now.
    bool IsArmaDisponible(int32_t item) const;
    // The tool of the weapon the add modifier fires (its shot item kept for the panel).
    int32_t SlotArma(const CBicho* bicho);
    // The base record and the controller's own, items included.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The items in reading order, and the one that lends its tool now.
    const std::vector<std::unique_ptr<CItemInterfaz>>& GetItems() const { return m_items; }
    CItemInterfaz* GetBotonActivo() const { return m_pActivo; }
    CItemInterfaz* FindItemPorId(int32_t idItem) const;
    // The current tool by its registry slot; the default tool is the hand.
    void SetHerramienta(int32_t slot);
    int32_t GetSlotHerramienta() const { return m_slot; }
    CAccionInterfaz* GetHerramienta() const;
    // The tool that takes the mouse over the pick's entity: the current one, except that the blow's
    // tool hands a knocked-out soldier to the gag's tool, which ties him.
    CAccionInterfaz* GetHerramientaSobre(CBicho* objetivo) const;
    int32_t GetFilaArma() const { return m_cursorArma; }

private:
    // Keyboard driving: starts when the unit sits at such a wheel, ends when it leaves it; while on, the
    // held arrow keys go out as one order a tick.
    void CompruebaConduccionTeclado();
    void UpdateTeclado();
    void UpdateDramatica();
    void UpdateMando();
    void UpdateMira();
    // The pending switch of a lift's ride, then the following itself.
    void UpdateCambioPendiente();
    void SigueEscenario();
    void VaAlEscenario(CBicho* bicho, int32_t escenario, const char* motivo);
    CBicho* GetVehiculoTeclado() const;
    void ChooseHerramienta();
    // The active item released (its release verb may go out) and the tool chosen again.
    void SueltaActivo();
    bool PasaArma(int32_t paso);
    void Limpia();

    CRefBicho m_bicho;
    CControlMando m_mando;
    std::vector<std::unique_ptr<CItemInterfaz>> m_items;
    CItemInterfaz* m_pActivo = nullptr;
    int32_t m_filaArma = -1;
    int32_t m_filaArmaDefecto = -1;
    int32_t m_indiceBicho = -1;
    int32_t m_cursor = 1;
    int32_t m_slot = 0;
    int32_t m_miraH = 0, m_miraV = 0;
    int32_t m_cuentaDramatica = 0, m_idDramatica = -1;
    uint8_t m_bDramatica = 0;
    uint8_t m_rellenoDramatica[3] = {};
    int32_t m_anguloCamara[2] = {};
    uint8_t m_bCamaraGuardada = 0;
    uint8_t m_bSeguir = 1;
    uint8_t m_bZoom = 0;
    int32_t m_idVistaZoom = -1;
    int32_t m_escenario = -1;
    uint8_t m_bCambioPendiente = 0;
    uint8_t m_rellenoCambio[3] = {};
    int32_t m_cuentaCambio = 0, m_escenarioCambio = 0;
    int32_t m_tickMira = 0;
    int32_t m_cursorArma = -1;
    int32_t m_armaPendiente = 0;
    uint8_t m_bSaltaUna = 0;
    int32_t m_itemDisparo = 0;
    uint8_t m_bDramaticaCerrada = 0;
};
