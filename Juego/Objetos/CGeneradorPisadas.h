// A walker's logical footprints: short-lived footprint entities that enemy soldiers see and follow, laid
// every 60 units of walking over ground that keeps prints.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CFlujoGrabacion;

class CGeneradorPisadas : public CHuellasLogicas {
public:
    static constexpr float DISTANCIA2 = 3600.0f;
    static constexpr int32_t VIDA = 150;

    explicit CGeneradorPisadas(CBicho* bicho = nullptr) : m_pBicho(bicho), m_bValido(bicho ? 1 : 0) {}
    void Update() override;
    // On entering the world the walk is counted from where the unit stands.
    void EntraEnMundo();
    // Whether the unit, as it stands this tick, would leave a print (the distance aside).
    bool PuedePisar() const;
    // Valid byte; serial number, last print's place (16 bytes); the unit.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    CBicho* m_pBicho = nullptr;
    uint8_t m_bValido = 0;
    int32_t m_serie = 0;
    float m_ultima[3] = {};

private:
    void Pisa();
};
