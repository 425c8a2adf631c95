// The pole and cable action: takes a player unit to a pole and up it, along the cable that hangs from its
// top (to a point of the cable or step by step from a held direction), back onto a pole and down, off
// the cable, or to the window at its end to look through it or squeeze in. The moves are the walking engine's; the action chooses them and waits for them.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CCable;

class AUTreparCable : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_LEVANTANDOSE = 2,
        FASE_SUBIENDO = 3,
        FASE_A_POSTE = 4,
        FASE_SOLTANDO = 5,
        FASE_EN_AGUA = 6,
        FASE_GOLPEADO = 7,
        FASE_SOLTADO = 8,
        FASE_POR_CABLE = 9,
        FASE_PARADO = 10,
        FASE_EN_VENTANA = 11,
        FASE_FRENANDO = 12,
        FASE_BAJANDO = 13,
        FASE_AGARRANDO = 14,
        FASE_ARRIBA = 15,
        FASE_A_EXTREMO = 16,
        FASE_A_MIRAR = 17,
        FASE_A_COLARSE = 18,
        FASE_COLANDOSE = 19,
        FASE_MAX = 19
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override {
        return m_fase == FASE_QUIETO || m_fase == FASE_YENDO || m_fase == FASE_SUBIENDO || m_fase == FASE_BAJANDO ||
               m_fase == FASE_ARRIBA;
    }
    int32_t GetTipo() const override { return 55; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetPoste() const { return m_poste.Get(); }
    CBicho* GetVentana() const { return m_ventana.Get(); }
    bool IsMirando() const { return m_mirando != 0; }

private:
    void Limpia();
    void SetFase(int32_t fase);
    void UsaPoste(const COrdenBicho& orden);
    void Agarra();
    void Sube();
    void VaAPosicion(CCable* cable, float posicion);
    void DejaCable();
    void Suelta();
    bool EnCable() const;
    CCable* CableActual() const;
    void VaAVentana(const COrdenBicho& orden, int32_t fase);
    void AbreMirada();
    void CierraMirada();
    void Colate();
    // Back into the visible list once off the pole or the cable.
    void Visible();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_poste;
    CRefBicho m_ventana;
    uint8_t m_mirando = 0;
    int32_t m_cuenta = 0;
    int32_t m_idVista = -1;
    int32_t m_escenarioCable = -1;
    uint8_t m_visto = 0;
    uint8_t m_usoCables = 0;
};
