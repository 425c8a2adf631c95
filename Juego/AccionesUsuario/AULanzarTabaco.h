// Throwing tobacco as a lure, and the second molotov thrower. Like the grenade thrower they only play
// the throw and let the object go: its own behaviour flies and lands it once it gets the launch
// message.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CSector;

class AULanzarTabaco : public CAccionUsuario {
public:
    // Phase 1 is never used: a throw begins in phase 2.
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_LANZANDO = 2, FASE_MIRANDO_VENTANA = 3 };
    static constexpr int32_t TIPO = 61;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_LANZANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsLanzado() const { return m_bLanzado != 0; }

private:
    void Limpia();
    int32_t GetAnimacion() const;
    void Suelta();

    int32_t m_fase = FASE_QUIETO;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_bLanzado = 0;
};

// A molotov thrower that no verb makes current: it takes the molotov verb only while it already is.
class AULanzarMolotov : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_GIRANDO = 1, FASE_LANZANDO = 2 };
    static constexpr int32_t TIPO = 53;
    // Ticks from the start of the animation to the release.
    static constexpr int32_t kCuentaLanzamiento = 60;
    // Two degrees of facing as a binary angle.
    static constexpr uint32_t kToleranciaEncaro = 23860929;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_LANZANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetCuenta() const { return m_cuenta; }

private:
    void Limpia();
    void EmpiezaLanzamiento();

    int32_t m_fase = FASE_QUIETO;
    int32_t m_cuenta = 0;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
};
