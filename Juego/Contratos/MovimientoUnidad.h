// What the movement manager works with of three neighbours: the unit's posture state (the behaviour
// framework's), its firing component and the strategic positions with their holders. The registry of
// positions is a stand-in in Juego/Provisionales/ until the positions subsystem lands.
#pragma once

#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>

class CBicho;
class CSector;

// The posture modes 0..8 ("NORMAL" .. "BUSCANDO_EN_VENTANA"), the current one and a requested one.
class CEstadoAnimacionUnidad {
public:
    // The posture code an engine takes for a mode; 47 for a mode outside 0..8.
    static int32_t GetPosturaMotor(int32_t modo) {
        static constexpr int32_t kCodigos[9] = {1, 16, 17, 18, 11, 26, 12, 38, 40};
        return modo >= 0 && modo < 9 ? kCodigos[modo] : 47;
    }
    int32_t GetModo() const { return m_modo; }
    CBicho* GetObjeto() const { return m_pObjeto; }
    int32_t GetModoPedido() const { return m_modoPedido; }
    bool IsCambioPendiente() const { return m_bPendiente; }
    // The window the unit stands at: the object of a window mode (3, 7, 8).
    CBicho* GetVentana() const { return m_modo == 3 || m_modo == 7 || m_modo == 8 ? m_pObjeto : nullptr; }
    // Straight to a mode, nothing pending.
    void SetModo(int32_t modo, CBicho* objeto) {
        m_modo = m_modoPedido = modo;
        m_pObjeto = m_pObjetoPedido = objeto;
        m_bPendiente = false;
    }
    void PideModo(int32_t modo, CBicho* objeto) {
        m_modoPedido = modo;
        m_pObjetoPedido = objeto;
        m_bPendiente = true;
    }
    void ConfirmaModo() { SetModo(m_modoPedido, m_pObjetoPedido); }
    void AnulaModo() { SetModo(m_modo, m_pObjeto); }

private:
    int32_t m_modo = 0, m_modoPedido = 0;
    CBicho* m_pObjeto = nullptr;
    CBicho* m_pObjetoPedido = nullptr;
    bool m_bPendiente = false;
};

// The weapon's state machine as the movement manager sees it: above 7 failed, 1, 3 and 5 busy.
class CComponenteDisparo {
public:
    virtual ~CComponenteDisparo() = default;
    virtual int32_t GetEstado() const { return 0; }
    virtual void Enfunda() {}
    virtual void Stop() {}
    virtual void SetReposo() {}
};

// A named place a unit may reserve and then occupy, with its heading and posture mode.
class CPosicionEstrategica : public CReceptorMensajes {
public:
    CPosicionEstrategica();
    ~CPosicionEstrategica() override;
    void RecibeMensaje(int32_t, void*) override {}

    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    int32_t modoPostura = 0;
    CBicho* objetoTransfer = nullptr;
    CBicho* reservadaPor = nullptr;
    CBicho* ocupante = nullptr;
};

// A live position by name, null when none.
CPosicionEstrategica* BuscaPosicionEstrategica(const char* nombre);
// The position a unit reserved or occupies, null when none.
CPosicionEstrategica* GetPosicionDeBicho(const CBicho* bicho);
// True when the position was free (or already the unit's).
bool ReservaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
void OcupaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
// The unit lets go of whatever position it holds.
void ReleaseAtril(CBicho* bicho);
