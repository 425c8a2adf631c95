// Hiding: the unit walks to a hiding place, turns to it, crouches first when the place asks for it,
// goes in and stays in (the action stays current and other orders cannot replace it) until told to
// come out, when it leaves where it went in, or where the place finds room towards a direction.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;

// The owner starts a unit that begins the mission hidden with this message and the hiding place.
constexpr int32_t MSG_EMPIEZA_ESCONDIDO = 220;

class AUEsconderse : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_GIRANDO = 2,
        FASE_AGACHANDOSE = 3,
        FASE_DENTRO = 4,
        FASE_FRENANDO = 5,
    };
    static constexpr int32_t TIPO = 47;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return !m_bDentro; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsDentro() const { return m_bDentro != 0; }
    CBicho* GetEscondite() const { return m_escondite.Get(); }

private:
    void Limpia();
    void Esconde(CBicho* escondite, uint8_t correr);
    // False (and the action over) when the place is gone, already entered or no longer admits the unit.
    bool Admitido() const;
    void Entra();
    void Sal(bool conAngulo, uint32_t angulo);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_escondite;
    uint8_t m_bDentro = 0;
    float m_puntoEntrada[3] = {};
    CSector* m_sectorEntrada = nullptr;
    uint32_t m_anguloEntrada = 0;
};
