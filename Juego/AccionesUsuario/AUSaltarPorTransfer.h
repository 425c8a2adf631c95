// The window jump: walks a player unit to the spot at a window that the chosen jump starts from, faces
// it out and lets the walking engine make the jump (with a run-up onto the ground beyond, or onto what
// hangs at the window: a hook, a ladder, a cable, the facade, the gutter), keeping the world view with
// the unit as it changes scenario. What the unit is able to jump is its parameters' business.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUSaltarPorTransfer : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_ESPERANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_SALTANDO = 4,
        FASE_CANALON = 5,
        FASE_SOLTANDO = 6,
        FASE_IMPULSO = 7,
        FASE_COLANDOSE = 8,
        FASE_FRENANDO = 9,
    };
    // The capabilities, in their saved order.
    enum ECapacidad : int32_t { CAP_FACHADA, CAP_CANALON, CAP_CALLE, CAP_CABLE, CAP_ESCALA, CAP_GANCHO, CAP_IMPULSO, NUM_CAPACIDADES };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override {
        return m_fase != FASE_SALTANDO && m_fase != FASE_CANALON && m_fase != FASE_SOLTANDO;
    }
    int32_t GetTipo() const override { return 29; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The jump verb the window and the unit allow (0 for none): the run-up first when running.
    static int32_t SeleccionaSaltoVentana(const CBicho* unidad, const CBicho* ventana, bool correr);

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVentana() const { return m_ventana.Get(); }
    bool HasCapacidad(int32_t c) const { return c >= 0 && c < NUM_CAPACIDADES && m_capacidades[c] != 0; }

private:
    void Limpia();
    void Empieza(const COrdenBicho& orden);
    void Salta(CBicho* ventana);
    void SigueVista();
    void SueltaCanalon();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_ventana;
    int32_t m_ultimoEscenario = -1;
    uint8_t m_visto = 0;
    uint8_t m_capacidades[NUM_CAPACIDADES] = {};
    uint8_t m_impulsoPedido = 0;
};
