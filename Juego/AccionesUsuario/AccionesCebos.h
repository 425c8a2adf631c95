// Lures and bait a unit hands to the world: a bottle (plain or drugged) thrown for soldiers to find,
// dog food (plain or drugged) thrown for dogs, and a portion of fish food fed to an entity. The
// thrown objects leave the inventory at the target point and their own behaviours take over.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

// Declares three user actions with a common shape: OnNuevaOrden takes orders, Tick runs the
// current phase, End leaves the action and Serialize handles its saved form. In all three, Start
// just passes its order to OnNuevaOrden, and the action counts as active exactly while its phase
// isn't FASE_QUIETO. The two throwing actions also carry a point with its sector and a thrown
// flag, while the fish one only carries a reference to its target.
class CSector;

class AUUsarBotella : public CAccionUsuario {
public:
    // The values aren't consecutive (0, 4 and 5), so a plain range check from 0 to the last one
    // would also let 1, 2 and 3 through.
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_LANZANDO = 4, FASE_VENTANA = 5 };
    static constexpr int32_t TIPO = 77;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    // The bool from OnNuevaOrden is dropped, so a caller of Start isn't told how the order was
    // received.
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsLanzada() const { return m_bLanzada != 0; }

private:
    void Limpia();
    int32_t GetTipoBotella() const;
    int32_t GetAnimacion() const;
    void Lanza();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_botella;
    uint8_t m_bDejada = 0;
    uint8_t m_bNarcotizada = 0;
    uint8_t m_bLanzada = 0;
    float m_punto[3] = {};
    // Null until a sector is set, which tells an unset target from a real point at the origin, as
    // m_punto starts at zero too.
    CSector* m_sector = nullptr;
};

class AUComidaPerro : public CAccionUsuario {
public:
    // FASE_LANZANDO is 2 here but 4 in AUUsarBotella, so phase numbers can't be compared between
    // the two classes.
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_LANZANDO = 2 };
    static constexpr int32_t TIPO = 58;

    int32_t Load(CNodoEtiqueta* nodo) override;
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
    bool IsLanzada() const { return m_bLanzada != 0; }

private:
    void Limpia();
    int32_t GetTipoComida() const;
    int32_t GetAnimacion() const;
    void Lanza();

    int32_t m_fase = FASE_QUIETO;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_bLanzada = 0;
    uint8_t m_bNarcotizada = 0;
    CRefBicho m_comidaNarcotizada;
};

class AUUsarComidaPeces : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_DANDO = 1 };
    static constexpr int32_t TIPO = 59;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    // Refuses only while FASE_DANDO runs. As that is the one phase besides FASE_QUIETO, an active
    // feeding can't be interrupted, unlike the two throws above.
    bool IsInterrumpible() override { return m_fase != FASE_DANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    // The portions left in the unit's fish food, 0 without any.
    int32_t GetPorciones() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_destino;
};
