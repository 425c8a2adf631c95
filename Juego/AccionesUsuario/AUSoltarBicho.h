// Putting an inventory item down on the ground beside the unit: the unit turns to a free place, plays
// the dropping animation and at its timed event the item leaves the inventory there. Verb
// "V_SUELTA_BICHO_DESDE_JUEGO" names the item (its second unit); "V_DEJA_DE_IR" stops the turn.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CSector;

class AUSoltarBicho : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_GIRANDO = 1, FASE_SOLTANDO = 3 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 10; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsSoltado() const { return m_bSoltado != 0; }
    CBicho* GetObjeto() const { return m_objeto.Get(); }
    const float* GetLugar() const { return m_lugar; }

private:
    void Limpia();
    void Inicia(const COrdenBicho& orden);
    int32_t TipoColocacion() const;
    int32_t EligeAnimacion() const;
    bool IsObjetoUsable() const;
    void Deja();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_objeto;
    float m_lugar[3] = {};
    CSector* m_pSectorLugar = nullptr;
    uint8_t m_bSoltado = 0;
    int32_t m_animacion = -1;
};
