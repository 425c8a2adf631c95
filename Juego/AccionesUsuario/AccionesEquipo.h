// What a unit does with the gear it carries: heals itself or another unit with a medkit, puts a suit,
// prisoner's clothes or an enemy uniform on or takes it off, and puts a gas mask on or takes it off.
// The two dressing actions end inside their order and are never ticked.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarBotiquin : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_CURANDO = 2, FASE_GIRANDO = 3 };
    static constexpr int32_t TIPO = 35;

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetPaciente() const { return m_paciente.Get(); }
    CBicho* BuscaBotiquin() const;
    // A quarter of the maximum life back (a patient marked for it: all of it), never above the maximum.
    static void RestauraVida(CBicho* paciente);

private:
    void Limpia();
    void Cura();
    void Completa();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_paciente;
    int32_t m_contador = 0;
    uint8_t m_bCurado = 0;
};

class AUPonerseTraje : public CAccionUsuario {
public:
    static constexpr int32_t TIPO = 70;

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    // A hit is not the dressing's business.
    bool RecibeMensaje(int32_t, void*) override { return false; }
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != 0; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The first suit of the inventory of that kind and variant (the variant counts for uniforms only).
    CBicho* BuscaTraje(int32_t tipo, int32_t variante) const;
    // The suit kind and variant a verb asks for; false for a verb that asks for none.
    static bool GetTrajeVerbo(int32_t verbo, int32_t* tipo, int32_t* variante);

private:
    int32_t m_fase = 0;
    CRefBicho m_traje;
};

class AUPonerseMascaraAntigas : public CAccionUsuario {
public:
    static constexpr int32_t TIPO = 87;

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t, void*) override { return false; }
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != 0; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    bool IsPuesta() const { return m_bPuesta != 0; }
    CBicho* GetMascara() const { return m_mascara.Get(); }
    // The first gas mask of the inventory that nobody wears.
    CBicho* BuscaMascara() const;

private:
    void Limpia();

    int32_t m_fase = 0;
    CRefBicho m_mascara;
    uint8_t m_bPuesta = 0;
};
