// The game pad's control of one player unit: with the console interface on, the left stick walks the
// unit relative to the camera, climbs ladders and poles, dives, climbs facades and steers a vehicle at
// its wheel, button 15 toggles running and button 2 crouches or stands. Buttons 0 and 3 choose the
// nearest target around the unit and, released, examine or use it; while the unit aims or looks the
// stick turns the look, and in cursor mode it moves a screen cursor that button 1 clicks. Each
// backpack controller owns one for its unit; its orders go out through the controller as a tool's do,
// its events on the target through the command interface.
#pragma once

#include "Interfaz/Mando/CControlMandoBlancos.h"
#include "utils/CRegistro32.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <functional>

class CControladorInterfaz;
class CDescripcionInterfaz;
class CFlujoGrabacion;
struct CEventoEntrada;

class CControlMando {
public:
    static constexpr int32_t BOTON_CORRER = 15;
    static constexpr int32_t BOTON_AGACHARSE = 2;
    // The radii the global parameters give when the install's parameters name none.
    static constexpr float RADIO_MOVERSE_DEFECTO = 30.0f;
    static constexpr float RADIO_CORRER_DEFECTO = 80.0f;
    // The left stick's axes in the pad state (down is positive).
    static constexpr int32_t EJE_HORIZONTAL = 0;
    static constexpr int32_t EJE_VERTICAL = 1;

    // Look mode: the stick turns the look 3 degrees a tick within these limits.
    static constexpr int32_t PASO_MIRA_GRADOS = 3;
    static constexpr int32_t GIRO_MIRA_MAX_GRADOS = 45, INCLINACION_MIRA_MIN_GRADOS = -16,
                             INCLINACION_MIRA_MAX_GRADOS = 8;
    // Cursor mode: pixels a tick, and with button 15 held.
    static constexpr int32_t PASO_CURSOR = 2, PASO_CURSOR_RAPIDO = 10;
    // The events the pad makes: a mouse move and a click at the cursor, and the interface's events on
    // the target (use, current tool, examine, highlight, leave).
    enum : int32_t {
        EV_CURSOR_MUEVE = 513,
        EV_CURSOR_PULSA = 514,
        EV_USAR = 4097,
        EV_HERRAMIENTA = 4098,
        EV_EXAMINAR = 4099,
        EV_RESALTAR = 4100,
        EV_DEJAR = 4101,
    };
    // Where the pad's events go: the running interface unless a test takes them.
    using DestinoEventos = std::function<void(const CEventoEntrada&)>;
    static void SetDestinoEventos(DestinoEventos destino);
    // The terminal whose option elements buttons 4 to 7 step through: the running interface's unless a
    // test hands its own (null: the interface's again).
    static void SetTerminal(CDescripcionInterfaz* terminal);
    // The two option elements of a unit's panel: its weapons and its other items.
    static constexpr int32_t GRUPO_ARMAS = 65, GRUPO_ITEMS = 66;

    int32_t Init(int32_t dueno, CBicho* bicho);
    void Free() { m_bInicializado = 0; }
    // One tick of the pad: the stick's order for the unit's situation goes to `destino`. `giroVista`:
    // the active view's rotation, null without a view (the orders relative to the camera then wait).
    // While the unit aims or looks (`mirando`) the stick turns the look instead; `tick` stamps it.
    void Update(const CRegistro32& estado, CControladorInterfaz* destino, const uint32_t* giroVista,
                bool mirando = false, int32_t tick = 0);
    // A pad button went down (1025) or up (1026).
    void OnEvento(const CEventoEntrada& evento, CControladorInterfaz* destino);
    // Target choice in a chooser mode: the nearest candidate becomes the target and is highlighted.
    void EligeBlanco(int32_t modo);
    CBicho* GetBlanco() const { return m_blanco.Get(); }
    int32_t GetTipoBlanco() const { return m_tipoBlanco; }
    const CSelectorBlancos& GetSelector() const { return m_selector; }
    bool IsModoMira() const { return m_bModoMira != 0; }
    // Cursor mode: the stick moves a screen cursor that button 1's release clicks.
    void SetModoCursor(bool modo, int32_t x, int32_t y);
    bool IsModoCursor() const { return m_bModoCursor != 0; }
    int32_t GetCursorX() const { return m_cursor[0]; }
    int32_t GetCursorY() const { return m_cursor[1]; }
    // The record inside the controller's: the flag, a 43-byte block, the unit, the target chooser's
    // presence word (none is kept), the target, the cursor. Reading range-checks every flag.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // The terminal item the pad acts with (0 for none) and the option element it was chosen from.
    int32_t GetItem() const { return m_item; }
    int32_t GetGrupo() const { return m_grupo; }
    bool IsInicializado() const { return m_bInicializado != 0; }
    bool IsCorriendo() const { return m_bCorrer != 0; }
    float GetRadioMoverse() const { return m_radioMoverse; }
    float GetRadioCorrer() const { return m_radioCorrer; }
    int32_t GetGiroMira() const { return m_giroMira; }
    int32_t GetInclinacionMira() const { return m_inclinacionMira; }
    int32_t GetTickMira() const { return m_tickMira; }
    CBicho* GetBicho() const { return m_bicho.Get(); }

private:
    void Limpia();
    // The look turned by the stick; true while in look mode (the stick does nothing else then).
    bool UpdateMira(const CRegistro32& estado, bool mirando, int32_t tick);
    bool UpdateCursor(const CRegistro32& estado);
    // The stick's order for the unit's situation.
    void Mueve(const CRegistro32& estado, CControladorInterfaz* destino, const uint32_t* giroVista);
    void Publica(int32_t codigo, const CBicho* objetivo) const;
    void PublicaCursor(int32_t codigo) const;
    // The target highlighted, then the event on it; without a target only `sinBlanco` goes out.
    void SobreBlanco(int32_t codigo);
    void Deja();
    // Buttons 4 to 7: the next or previous option of the group, or the other group's current one.
    void PasaOpcion(int32_t boton);
    // Button 1: the chosen item's element is clicked, and an item that aims at a unit chooses one.
    void UsaItem();

    uint8_t m_bInicializado = 0;
    uint8_t m_limpios[2] = {};
    uint8_t m_sinUso = 0;
    float m_radioMoverse = RADIO_MOVERSE_DEFECTO;
    uint8_t m_bSeguir = 0;
    uint8_t m_sinUso3[3] = {};
    float m_radioCorrer = RADIO_CORRER_DEFECTO;
    uint8_t m_bLatchCorrer = 0;
    uint8_t m_bCorrer = 0;
    uint8_t m_bModoMira = 0;
    uint8_t m_sinUso1 = 0;
    int32_t m_giroMira = 0, m_inclinacionMira = 0, m_tickMira = 0;
    int32_t m_item = 0, m_grupo = 0, m_dueno = 0;
    CRefBicho m_bicho;
    int32_t m_tipoBlanco = 0;
    CRefBicho m_blanco;
    uint8_t m_bModoCursor = 0;
    int32_t m_cursor[2] = {};
    CSelectorBlancos m_selector;
};
