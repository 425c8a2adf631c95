// Climbing facades: the unit walks to the foot of a facade (or over its top edge, or to a fence on that
// edge), stands up, lets its engine take hold of the wall and climbs on by itself, up from the foot and
// down from above (or stays where it took hold with "CRAMPEA"); on the wall it climbs up or
// down, steps by a direction pad, climbs by a route over the facade network to a point of a facade,
// looks in through a window of the wall beside him (the far side in a picture-in-picture view), squeezes
// in through one, goes off it over an exit of its top edge, and lets go.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CInfoFachada;
class CInfoValla;
class CPathToolFachadas;

class AUTreparPared : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_AL_PIE = 1,
        FASE_AL_PIE_EN_AGUA = 2,
        FASE_A_LA_VALLA = 3,
        FASE_LEVANTANDOSE = 4,
        FASE_AGARRANDOSE = 5,
        FASE_AGARRANDOSE_VALLA = 6,
        FASE_RUTA = 7,
        FASE_SOLTANDOSE = 9,
        FASE_VENTANA = 12,
        FASE_ANIM_MIRAR = 14,
        FASE_MIRANDO = 15,
        FASE_SALIDA = 16,
        FASE_TREPANDO = 17,
        FASE_BAJANDO = 18,
        FASE_PAD = 19,
        FASE_ENCIMA = 20,
        FASE_AGARRANDOSE_ARRIBA = 21,
        FASE_TRAS_AGUA = 22,
        MAX_FASE = 22,
    };
    static constexpr int32_t TIPO = 49;

    ~AUTreparPared() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override {
        return m_fase != FASE_SOLTANDOSE && m_fase != FASE_VENTANA && m_fase != FASE_SALIDA;
    }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CInfoFachada* GetFachada() const { return m_fachada; }
    CPathToolFachadas* GetRutaFachadas() const { return m_ruta; }
    // The engine step a pad angle asks for: up, left, down or right by quarter.
    static void PasoPad(uint32_t angulo, bool* vertical, bool* positivo);

private:
    void Suelta();
    bool EnFachada() const;
    bool EnFachadaOEsquina() const;
    bool PreparaRuta();
    void StartRuta(const COrdenBicho* orden);
    void StartSalida(const COrdenBicho* orden);
    // To the facade's foot and up it from there; the foot's point and sector lie at argument `pie`.
    void AlPie(const COrdenBicho* orden, CInfoFachada* f, int pie);
    // To the better of the point above the facade (argument `arriba`) and its foot (`pie`): the phase the
    // point above leads to, or the foot's; false when neither walk starts.
    bool AlMejorPunto(const COrdenBicho* orden, int arriba, int pie, int32_t faseArriba);
    void SoltarPorAgotado();
    bool EntraPorVentana(CBicho* ventana);
    void ParaRuta();
    void Mira(CBicho* ventana);
    void AbreMirada();
    void CierraMirada();

    int32_t m_fase = FASE_QUIETO;
    CInfoFachada* m_fachada = nullptr;
    CBicho* m_ventana = nullptr;
    // The scenario last seen while squeezing in (-1 none) and the fence a mount from a fence starts on.
    int32_t m_ultimoEscenario = -1;
    CInfoValla* m_valla = nullptr;
    uint8_t m_crampea = 0;
    uint8_t m_escala = 0;
    uint8_t m_padPulsado = 0;
    // Looking in through m_ventana, and the picture-in-picture view of its far side (-1 none).
    uint8_t m_mirando = 0;
    int32_t m_idVista = -1;
    // Ticks left of the wait after a drop into water.
    int32_t m_cuenta = 0;
    // Made on the first route asked for, kept in the live array of route tools until the action goes.
    CPathToolFachadas* m_ruta = nullptr;
};
