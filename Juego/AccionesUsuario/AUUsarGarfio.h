// The grappling-hook action: hangs the hook a unit carries on a wall border (thrown up from below or
// let down from above) or at a window, takes the unit to a hung hook's rope and lets the walking
// engine climb it, and lays the hook's rope along the ground between two points, a trip line for the
// enemies of the unit's side.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CBordeSector;
class CCuerda;
class CSector;

class AUUsarGarfio : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_A_PRIMERA = 1,
        FASE_ESPERA_SEGUNDA = 2,
        FASE_TENDIENDO = 3,
        FASE_TENDIDA = 4,
        FASE_A_LANZAR = 5,
        FASE_A_VENTANA = 6,
        FASE_LANZANDO = 7,
        FASE_A_CUERDA = 8,
        FASE_AGARRADO = 9,
        FASE_TREPANDO = 10,
        FASE_LEVANTANDOSE = 11,
        FASE_PARADO = 12,
        FASE_SOLTANDOSE = 13,
        FASE_A_PRIMERA_TENDER = 14,
        FASE_LEVANTANDOSE_VENTANA = 18,
        FASE_ESPERA_GANCHO = 19,
    };
    // The hung hook's answer, and the order to let go (of a laid rope, or of the rope climbed).
    static constexpr int32_t MSG_GANCHO_COLGADO = 74, MSG_SUELTA = 176;
    // A laid rope runs this high over its two points.
    static constexpr float ALTURA_CUERDA = 15.0f;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Clear() override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 80; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetGancho() const { return m_gancho.Get(); }
    CCuerda* GetCuerda() const;

private:
    struct CPuntoSector {
        float pos[3] = {};
        CSector* sector = nullptr;
    };
    void Limpia();
    void Rechaza(const char* por);
    bool TomaGancho();
    void EmpiezaCuerda(const COrdenBicho& orden);
    void PonCuerda(const COrdenBicho& orden);
    void TiendeCuerda();
    // Takes the laid rope up; with `suelta` the hook is put down where the unit stands.
    void RecogeCuerda(bool suelta);
    void ColgarEnPared(const COrdenBicho& orden);
    void ColgarEnVentana(const COrdenBicho& orden, bool lanzar);
    void UsaGancho(const COrdenBicho& orden);
    void Manda(int32_t verbo);
    void Pausa();
    int32_t GetAnimacion() const;
    bool IsEnMarca() const;
    void Entrega();
    void TomaCuerda();
    bool IsGanchoValido() const;
    void SetEnUso(uint8_t valor);
    bool EnCuerda() const;

    int32_t m_idCuerda = -1;
    int32_t m_fase = FASE_QUIETO;
    int32_t m_ultimoEscenario = -1;
    uint8_t m_tendiendo = 0;
    uint8_t m_soltado = 0;
    CRefBicho m_gancho;
    CRefBicho m_ventana;
    CBordeSector* m_pared = nullptr;
    CPuntoSector m_puntoA;
    CPuntoSector m_puntoB;
    CPuntoSector m_puntoPie;
    uint8_t m_respondido = 0;
    uint8_t m_enVentana = 0;
    uint8_t m_lanzar = 0;
};
