// Working with explosives: a time bomb, a remote-controlled bomb or a mine from the inventory is put
// down at a chosen point (armed, or numbered for the remote control), the placed remote-controlled bombs
// are set off by number, and an armed mine the unit's side knows of is disarmed. The explosives' own
// behaviours keep their timers and blow up; this action only hands them over and tells them.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CSector;

class AUManejarExplosivos : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_A_MINA = 1,
        FASE_GIRANDO_MINA = 2,
        FASE_A_SOLTAR = 3,
        FASE_GIRANDO_SOLTAR = 4,
        FASE_SOLTANDO = 5,
        FASE_DESACTIVANDO = 6,
        FASE_DESACTIVADA = 7,
    };
    // Messages to an explosive: arm (or set off), disarm, a unit comes to disarm it, no longer comes.
    static constexpr int32_t MSG_ARMA = 123, MSG_DESARMA = 124, MSG_VIENE = 125, MSG_NO_VIENE = 126;
    // The explosive record's flag of a remote-controlled bomb placed and numbered by a unit.
    static constexpr int32_t FLAG_NUMERADA = 0x8;

    ~AUManejarExplosivos() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 42; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetExplosivo() const { return m_explosivo.Get(); }
    bool IsColocado() const { return m_bColocado != 0; }
    // The remote-control number offset: 1 while the unit's decoy remote control takes the first button.
    int32_t GetDesplazamientoDetonacion(const InfoManejable* info) const;
    // The detonation number of a placed remote-controlled bomb (0 for none).
    static int32_t GetNumeroBomba(const CBicho* bomba);

private:
    void Limpia();
    void Abandona(bool paraAnimacion);
    void Coloca(const COrdenBicho& orden, int32_t tipo);
    void Detona(int32_t numero);
    void Desactiva(const COrdenBicho& orden);
    void Deja();
    bool IsMinaViva() const;
    void EnviaDesarme();
    int32_t AnimacionSoltar() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_explosivo;
    uint8_t m_bColocado = 0;
    uint8_t m_bDesactivacionEnviada = 0;
    float m_puntoSoltar[3] = {};
    CSector* m_pSectorSoltar = nullptr;
    int32_t m_animacion = -1;
};
