// Climbing facades: the unit walks to the foot of a facade, stands up, lets its engine take hold of the
// wall and climbs on by itself (or stays where it took hold with "CRAMPEA"); on the wall it climbs up or
// down, steps by a direction pad, climbs by a route over the facade network to a point of a facade,
// looks in through a window of the wall beside him (the far side in a picture-in-picture view), squeezes
// in through one, goes off it over an exit of its top edge, and lets go.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CInfoFachada;
class CPathToolFachadas;

class AUTreparPared : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_AL_PIE = 1,
        FASE_AL_PIE_EN_AGUA = 2,
        FASE_LEVANTANDOSE = 4,
        FASE_AGARRANDOSE = 5,
        FASE_RUTA = 7,
        FASE_SOLTANDOSE = 9,
        FASE_VENTANA = 12,
        FASE_ANIM_MIRAR = 14,
        FASE_MIRANDO = 15,
        FASE_SALIDA = 16,
        FASE_TREPANDO = 17,
        FASE_BAJANDO = 18,
        FASE_PAD = 19,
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
    void ParaRuta();
    void Mira(CBicho* ventana);
    void AbreMirada();
    void CierraMirada();

    int32_t m_fase = FASE_QUIETO;
    CInfoFachada* m_fachada = nullptr;
    CBicho* m_ventana = nullptr;
    uint8_t m_crampea = 0;
    uint8_t m_escala = 0;
    uint8_t m_padPulsado = 0;
    // Looking in through m_ventana, and the picture-in-picture view of its far side (-1 none).
    uint8_t m_mirando = 0;
    int32_t m_idVista = -1;
    // Made on the first route asked for, kept in the live array of route tools until the action goes.
    CPathToolFachadas* m_ruta = nullptr;
};
