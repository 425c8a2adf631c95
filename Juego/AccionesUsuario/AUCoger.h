// Taking an item lying in the world: the unit walks to it, turns to it, plays the taking animation and
// at its timed event the item joins the inventory (merged into a stack of its kind when there is one).
// A rolled or sheet ladder or a hook hung at the unit's window is first asked up. Verb "V_COGE_BICHO"
// starts it; "V_DEJA_DE_IR" stops the walk.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUCoger : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_COGIENDO = 2,
        FASE_FRENANDO = 3,
        FASE_GIRANDO = 4,
        FASE_ESPERA_SUBIDA = 5,
    };
    // The item classes a unit with this action may take (bits 1-15, 18 and 19).
    static constexpr uint32_t MASCARA_COGER = 0xcfffe;
    // Messages: to the item when the animation starts, to an armed mine taken, to a ladder or hook
    // asked up and told the wait is over; from the ladder and hook once they are up.
    static constexpr int32_t MSG_EMPIEZA_COGER = 108;
    static constexpr int32_t MSG_MINA_COGIDA = 124;
    static constexpr int32_t MSG_SUBE_ESCALA = 64;
    static constexpr int32_t MSG_ESCALA_SIN_ESPERA = 66;
    static constexpr int32_t MSG_ESCALA_ARRIBA = 67;
    static constexpr int32_t MSG_SUBE_GANCHO = 70;
    static constexpr int32_t MSG_GANCHO_SIN_ESPERA = 73;
    static constexpr int32_t MSG_GANCHO_ARRIBA = 74;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 6; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsCogido() const { return m_bCogido != 0; }
    CBicho* GetObjeto() const { return m_objeto.Get(); }
    // Whether the unit may take the item now: not out of action, held by nobody else, and merging
    // into a stack of the inventory or fitting it.
    static bool IsObjetoValido(const CBicho* unidad, const ComporUsuario* compor, CBicho* objeto);
    // The entity's take mask: what it sets itself, else the plain item class for anything that fits
    // an inventory grid, or the body class for a soldier out of action.
    // A box left open (its first data byte, the lock, clear) that holds something: the hand takes
    // what is in it.
    static bool IsCajaAbierta(const CBicho* objeto);
    static uint32_t GetMascaraObjeto(const CBicho* objeto);

private:
    void Limpia();
    bool EsValido();
    void Inicia(const COrdenBicho& orden);
    void Aproxima();
    void EmpiezaCoger();
    void Toma();
    // The loose item into the inventory: a suit put on, a stack merged, a grenade box emptied, or the
    // item itself.
    void TomaSuelto(CBicho* objeto);
    // Each item of an open box that the inventory accepts is taken out of it and taken.
    void VaciaCaja(CBicho* caja);
    int32_t EligeAnimacion() const;
    void Acaba(const char* porque);

    int32_t m_fase = FASE_QUIETO;
    int32_t m_cuentaAtras = 0;
    uint8_t m_bAnimacionIniciada = 0;
    uint32_t m_mascaraCoger = 0;
    uint8_t m_bEscalaLista = 0;
    uint8_t m_bGanchoListo = 0;
    uint8_t m_bCogido = 0;
    CRefBicho m_objeto;
};
