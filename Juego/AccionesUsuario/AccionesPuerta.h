// The door and lock actions: unlocking a key-locked door with a key and passing it, picking the lock
// of a door or box with a lockpick, and kicking or charging a locked door. Each walks the unit there,
// turns it, plays its animation and sends the door or box the message that opens, unlocks or forces it.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

struct CDatosPuerta;

class AUAbrirPuertaConLlave : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_FRENANDO = 2, FASE_GIRANDO = 3, FASE_ABRIENDO = 4 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 82; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsHecho() const { return m_bHecho != 0; }
    // The unit carries a key and the door is locked with one.
    bool PuedeAbrir(const CBicho* puerta) const;

private:
    void Limpia();
    void Abre();
    void SueltaLlave();

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bHecho = 0;
    CRefBicho m_puerta;
};

class AUForzarCerradura : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_FRENANDO = 2, FASE_GIRANDO = 3, FASE_FORZANDO = 4 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 43; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsHecho() const { return m_bHecho != 0; }
    // The unit carries a lockpick or a key, and the target is a locked door whose lock can be forced
    // or a locked box.
    bool PuedeForzar(const CBicho* objetivo) const;

private:
    int32_t VaAlObjetivo(CBicho* objetivo, uint8_t correr);
    void Limpia();
    void Fuerza();

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bHecho = 0;
    uint8_t m_bConGanzua = 0;
    CRefBicho m_objetivo;
};

class AUDerribarPuerta : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_PATEANDO = 2, FASE_CARGANDO = 3, FASE_HECHO = 5 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_YENDO && m_fase != FASE_CARGANDO; }
    int32_t GetTipo() const override { return 74; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    // The door is locked or barred, and not broken yet.
    static bool IsDerribable(const CBicho* puerta);

private:
    void Limpia();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_puerta;
    uint8_t m_bEnUso = 0;
    uint8_t m_bCargaPlanificada = 0;
};
