// The effect objects a mission's "CHUMINADAS" list may name but that only game code fills: a gas cloud
// ("HUMO_GAS"), a harpoon's bubble trail ("ARPON"), flames ("FUEGO") and a model that sticks and fades
// ("PEGABLE_Y_DESAPARECIBLE"). An entry read from the list holds no emitter, trail or model: the gas,
// the trail and the flames end at their first tick, the sticky model stays until the mission ends.
// Each keeps its fields and travels with the saved game.
#pragma once

#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include <cstdint>
#include <memory>

class CBicho;

enum : int32_t {
    TOE_HUMO_GAS = 5,
    TOE_ARPON = 6,
    TOE_PEGABLE = 7,
    TOE_FUEGO = 8,
};

// What gas, flames and trail share: with nothing to draw there is nothing to wait for.
class CObjetoEfectoVacio : public CObjetoEspecialMapa {
public:
    explicit CObjetoEfectoVacio(int32_t tipo) : CObjetoEspecialMapa(tipo) {}
    bool IsTerminado() const override { return true; }
};

class CObjetoHumoGas : public CObjetoEfectoVacio {
public:
    CObjetoHumoGas() : CObjetoEfectoVacio(TOE_HUMO_GAS) {}

    int32_t escenario = -1;
    int32_t vidaParticula = 0;
    int32_t cuentaAtras = 0;
    int32_t tamPool = 0;
    uint8_t sustractivo = 0;
    float pos[3] = {};
    float acumulado = 0.0f;
    float ritmo = 0.0f;

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class CObjetoFuego : public CObjetoEfectoVacio {
public:
    CObjetoFuego() : CObjetoEfectoVacio(TOE_FUEGO) {}

    int32_t escenario = -1;
    int32_t radioDisco = 0;
    int32_t tamPool = 0;
    int32_t cuentaAtras = 0;
    float direccion[3] = {};
    float pos[3] = {};

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class CObjetoArpon : public CObjetoEfectoVacio {
public:
    CObjetoArpon() : CObjetoEfectoVacio(TOE_ARPON) {}

    // The shooter, whose harpoon the trail starts from.
    CBicho* tirador = nullptr;
    float destino[3] = {};
    float origen[3] = {};
    float pasoTick[3] = {};
    float pasoEmisores[3] = {};

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class CObjetoPegable : public CObjetoEspecialMapa {
public:
    CObjetoPegable() : CObjetoEspecialMapa(TOE_PEGABLE) {}
    ~CObjetoPegable() override { Free(); }

    void Free() override;
    void Tick() override;
    // Ends once fading has run its countdown out; an entry that never fades stays.
    bool IsTerminado() const override { return m_desapareciendo && m_cuentaRetirada <= 0; }
    // Starts fading: the object goes after `ticks` ticks.
    void Desaparece(int32_t ticks);
    bool IsDesapareciendo() const { return m_desapareciendo != 0; }
    CModeloAnimado& GetModelo() { return m_modelo; }

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CModeloAnimado m_modelo;
    uint8_t m_desapareciendo = 0;
    int32_t m_cuentaRetirada = 0;
};

// A new object of one of these four kinds; null for any other.
std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEfectoLista(int32_t tipo);
