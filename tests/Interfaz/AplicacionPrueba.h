// An application double for the mission: a network game or not, a playback or not.
#pragma once

#include "Juego/Mision/IAplicacionMision.h"

namespace prueba {

struct AplicacionPrueba : IAplicacionMision {
    bool red = false;
    bool reproduccion = false;
    bool IsPartidaRed() const override { return red; }
    bool IsReproduccion() const override { return reproduccion; }
    bool ConsumeTurnoEspera() override { return true; }
    void SetCursorDibujado(bool) override {}
    void PostPeticionMision(int32_t, bool, bool) override {}
    void PostMisionRed(int32_t) override {}
    void PostMisionGrabando(int32_t, const char*, uint8_t, uint8_t) override {}
    void PostReproduccion(const char*, const char*, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void PostCargaPartida(const char*) override {}
    void PostGrabaPartida(const char*) override {}
};

} // namespace prueba
