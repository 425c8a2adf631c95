// Acting on things by going to them and sending them a message: working a switch or lever of the
// kinds the unit may use, working a radio, acting on an entity its mission data lists, and interacting
// with another unit (which then raises its own mission event).
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <string>
#include <vector>

// The names a node's list under the key holds, appended in order; nothing for a missing list.
void LeeNombresAccion(CNodoEtiqueta* nodo, const char* clave, std::vector<std::string>* nombres);

class AUUsarInterruptor : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_NADA = 0, FASE_QUIETO = 1, FASE_YENDO = 2, FASE_GIRANDO = 3, FASE_USANDO = 4 };
    // Switch kinds: wheel, lever, generic (always allowed).
    static constexpr int32_t TIPO_RUEDA = 1, TIPO_PALANCA = 2, TIPO_GENERICO = 4;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    // A hit unit keeps working the switch.
    bool RecibeMensaje(int32_t, void*) override { return false; }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsTeletransportable() override { return m_fase != FASE_USANDO; }
    int32_t GetTipo() const override { return 63; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetTiposPermitidos() const { return m_tiposPermitidos; }
    // The kind value of a switch-kind name (any case); 0 for an unknown name.
    static int32_t GetTipoInterruptor(const char* nombre);

private:
    void Acciona();

    int32_t m_fase = FASE_NADA;
    int32_t m_tiposPermitidos = TIPO_GENERICO;
    uint8_t m_bEnviado = 0;
    CRefBicho m_interruptor;
};

class AUUsarRadio : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2, FASE_PARANDO = 3 };
    static constexpr int32_t TIPO = 54;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetRadio() const { return m_radio.Get(); }

private:
    void Usa();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_radio;
};

class AUActuarSobre : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2 };
    // Entities listed beyond this are refused in a saved game.
    static constexpr int32_t MAX_ACTUABLES = 256;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsTeletransportable() override { return true; }
    void OnInsertaEnMundo() override;
    int32_t GetTipo() const override { return 81; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    const std::vector<CBicho*>& GetActuables() const { return m_actuables; }

private:
    bool IsBuceando() const;

    int32_t m_fase = FASE_QUIETO;
    std::vector<std::string> m_nombres;
    std::vector<CBicho*> m_actuables;
    CRefBicho m_objetivo;
};

class AUInteractuar : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2 };
    static constexpr int32_t MSG_INTERACCION = 234;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 75; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    CRefBicho m_objetivo;
    int32_t m_fase = FASE_QUIETO;
};
