// The game pad's control of one player unit: with the console interface on, the left stick walks the
// unit relative to the camera, climbs ladders and poles, dives, climbs facades and steers a vehicle at
// its wheel, button 15 toggles running and button 2 crouches or stands. Each backpack controller owns
// one for its unit; its orders go out through the controller as a tool's do.
#pragma once

#include "utils/CRegistro32.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CControladorInterfaz;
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

    int32_t Init(int32_t dueno, CBicho* bicho);
    void Free() { m_bInicializado = 0; }
    // One tick of the pad: the stick's order for the unit's situation goes to `destino`. `giroVista`:
    // the active view's rotation, null without a view (the orders relative to the camera then wait).
    void Update(const CRegistro32& estado, CControladorInterfaz* destino, const uint32_t* giroVista);
    // A pad button went down (1025) or up (1026).
    void OnEvento(const CEventoEntrada& evento, CControladorInterfaz* destino);
    // The record inside the controller's: the flag, a 43-byte block, the unit, the target chooser's
    // presence word (none is kept), the target, the cursor. Reading range-checks every flag.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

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
};
