// Going to an entity to look at it or work on it: examining a body, an opened box or a friendly unit
// (the two units' inventories open between them) or a switch (its camera view shows what it works),
// and repairing a vehicle, which makes the repair sound there.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUExaminar : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_VISTA = 2, FASE_INVENTARIO = 3 };
    static constexpr int32_t TIPO = 21;
    // The camera view kind of a switch.
    static constexpr int32_t VISTA_INTERRUPTOR = 5;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetObjetivo() const { return m_objetivo.Get(); }
    int32_t GetIdVista() const { return m_idVista; }
    // Whether the entity may be examined by the unit: it offers itself, nobody examines or holds it,
    // and a player's unit only when down, open to all or a friend.
    static bool IsExaminable(const CBicho* objetivo, const CBicho* examinador);

private:
    void Limpia();
    void Examina(const COrdenBicho& orden, bool interruptor);
    void Cancela(bool marcaCualquiera);
    void Llega();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_objetivo;
    uint8_t m_bInterruptor = 0;
    int32_t m_idVista = -1;
    uint8_t m_bPeticion = 0;
    uint8_t m_bPropuesta = 0;
};

class AUReparar : public CAccionUsuario {
public:
    // The idle phase is 3.
    enum EFase : int32_t { FASE_YENDO = 0, FASE_LEVANTANDO = 1, FASE_FRENANDO = 2, FASE_QUIETO = 3 };
    static constexpr int32_t TIPO = 24;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    // Every order is taken while it runs: nothing but a stop reaches the unit until the repair is made.
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    bool IsVehiculoPerdido() const;
    void Repara();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_vehiculo;
};
