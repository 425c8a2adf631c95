// The world's scene for the short-lived pictures (a shot's puff, a splash): each scenario's graphic
// scenario holds their sprites, which show pictures of the effects library loaded at start-up.
#pragma once

#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"

#include <cstdint>

class CEscenaEfectos : public IEscenaInstancias {
public:
    explicit CEscenaEfectos(int32_t escenario) : m_escenario(escenario) {}

    // Null while the scenario has no graphic scenario.
    void* CreaSprite(const float* punto, float tamano, int32_t visualizacion) override;
    // A picture outside the library shows nothing.
    void MuestraImagen(void* sprite, int32_t imagen) override;
    void DestruyeSprite(void* sprite) override;

private:
    int32_t m_escenario;
};

// Hands the world's scenes and the effects library to the pictures the units and actions start; taken
// back when the world goes.
void InstalaEscenasEfectos();
void QuitaEscenasEfectos();
