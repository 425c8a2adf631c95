// The visible parachute of a creature that drops on one: the canopy above it and its shadow on the
// ground while it falls (the fall is the walking engine's), the canopy crumpling once it lands, and the
// canopy left lying on the ground (nothing lies there in a network game, where the crumpling fades).
#pragma once

#include <cstdint>
#include <memory>

class CAnimador2d;
class CBicho;
class CFlujoGrabacion;
class CSector;

class CParacaidas {
public:
    CParacaidas();
    ~CParacaidas();
    CParacaidas(const CParacaidas&) = delete;
    CParacaidas& operator=(const CParacaidas&) = delete;

    // Opens the canopy `altura` above the creature and the shadow below it; 0.
    int32_t Start(CBicho* bicho, float altura);
    void Update();
    // The creature landed: the canopy crumples; the ticks that takes, plus one.
    int32_t StartArrugar();
    void Free();
    void FreeSiActivo();
    void Clear();

    // The shadow's scale at a height above the ground under it.
    static float EscalaSombra(float alturaSobreSuelo);

    bool IsActivo() const { return m_activo != 0; }
    bool IsTerminado() const { return m_terminado != 0; }
    bool IsArrugando() const { return m_arrugando != 0; }
    uint32_t GetContador() const { return m_contador; }
    const float* GetDeriva() const { return m_deriva; }
    const float* GetPosicion() const { return m_pos; }
    const CAnimador2d* GetVela() const { return m_vela.get(); }
    const CAnimador2d* GetSombra() const { return m_sombra.get(); }
    CBicho* GetBicho() const { return m_bicho; }

    // The ground sector and the creature by reference, the state's fields, then each animation behind
    // a presence word. Reading anything out of range fails with the parachute cleared.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Aterriza();
    bool IsRed() const;

    uint8_t m_activo = 0;
    uint8_t m_terminado = 0;
    uint8_t m_arrugando = 0;
    uint32_t m_contador = 0;
    float m_pos[3] = {};
    float m_deriva[2] = {};
    float m_altura = 0.0f;
    std::unique_ptr<CAnimador2d> m_vela;
    std::unique_ptr<CAnimador2d> m_sombra;
    CSector* m_sectorSuelo = nullptr;
    CBicho* m_bicho = nullptr;
};
