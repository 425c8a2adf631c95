// Distracting an enemy soldier: the unit walks up to him, faces him and tells him he is being
// distracted; the owner then keeps him as its distracted soldier. While he is, the unit may walk away
// still distracting him, or point and order him to go to a point or to look at one. A disguise expert
// who distracts by rank says a line for each of these deeds.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUDistraerAleman : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_GIRANDO = 2,
        FASE_ALEJANDOSE = 3,
        FASE_FRENANDO_ACERCAMIENTO = 4,
        FASE_FRENANDO_ALEJAMIENTO = 5,
        FASE_SENALADO = 6,
    };
    // What the next contact does; none after loading and attaching.
    enum EModo : int32_t { MODO_DISTRAER = 0, MODO_MIRAR = 1, MODO_IR = 2, MODO_NINGUNO = 3 };
    static constexpr int32_t TIPO = 15;
    // The squared distance within which the soldier is at hand.
    static constexpr float DISTANCIA2_ALCANCE = 5000.0f;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetModo() const { return m_modo; }
    CBicho* GetVictima() const { return m_soldado.Get(); }
    int32_t GetModoDistraccion() const { return m_modoDistraccion; }
    // A unit's manner of distracting is read from it when attached; a test may give another.
    void SetModoDistraccion(int32_t modo) { m_modoDistraccion = modo; }
    // The line of the next distraction: 0..2 for 'ESE1'..'ESE3'.
    int32_t GetFraseSiguiente() const { return m_frase; }

private:
    void Limpia();
    bool IsObjetivoValido() const;
    bool IsAMano() const;
    void Distrae(const COrdenBicho& orden);
    void Alejate(const COrdenBicho& orden);
    void OrdenaASoldado(const COrdenBicho& orden, int32_t modo);
    // Turns to the soldier, or makes the contact at once when he is already in front (true: ended).
    bool EncaraSoldado();
    void Contacta();
    void Dice(uint32_t codigo);
    void Falla(const char* porque);

    int32_t m_fase = FASE_QUIETO;
    int32_t m_modo = MODO_NINGUNO;
    CRefBicho m_soldado;
    CPuntoDistraccion m_punto;
    uint8_t m_bReservado = 0;
    uint8_t m_bSenalando = 0;
    int32_t m_modoDistraccion = 0;
    // Which distraction line comes next; only a sound, never the simulation.
    int32_t m_frase = 0;
    // The turn to a point already in front is skipped: the pointing step follows at once.
    uint8_t m_bSinGiro = 0;
};
