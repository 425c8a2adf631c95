// The hung-ladder action: a player unit takes a rolled ladder or a sheet ladder out of its inventory,
// walks to a wall border or a window, turns, lets the ladder down with its animation and hands it to
// the world to hang there; the hung ladder answers when it hangs.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CBordeSector;
class CSector;

class AUSoltarEscalaEnrollable : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_GIRANDO = 1,
        FASE_YENDO = 2,
        FASE_SOLTANDO = 3,
        FASE_FRENANDO = 4,
        FASE_ESPERANDO = 5
    };
    // The hung ladder's answer.
    static constexpr int32_t MSG_ESCALA_COLGADA = 67;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 65; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetEscala() const { return m_escala.Get(); }
    bool IsSoltada() const { return m_soltada != 0; }

private:
    void Limpia();
    // The ladder of the wanted kind from the inventory; false (and the order refused) without one.
    bool TomaEscala();
    void EnBorde(const COrdenBicho& orden);
    void EnVentana(const COrdenBicho& orden);
    void Rechaza(const char* por);
    int32_t GetAnimacion() const;
    bool IsEnMarca() const;
    // Drops the ladder at its place and asks the world to hang it.
    void Entrega();
    void SetEnUso(uint8_t valor);

    int32_t m_fase = FASE_QUIETO;
    CBordeSector* m_borde = nullptr;
    CRefBicho m_escala;
    CRefBicho m_ventana;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_soltada = 0;
    uint8_t m_respondida = 0;
    int32_t m_tipoEscala = 62;
};
