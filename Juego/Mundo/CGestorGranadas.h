// Thrown grenades in flight: each explodes a fixed number of ticks after the throw.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class CSector;

struct CGranadaEnVuelo {
    float pos[3];
    CSector* sector;
    int32_t retardo; // ticks left
    float valor;     // the thrower's grenade value, kept for the saved game
    CBicho* fuente;
};

class CGestorGranadas {
public:
    CGestorGranadas() = default;
    ~CGestorGranadas() { Free(); }
    CGestorGranadas(const CGestorGranadas&) = delete;
    CGestorGranadas& operator=(const CGestorGranadas&) = delete;

    // 1 when already initialised.
    int32_t Init();
    void AddGranada(const float* pos, CSector* sector, int32_t retardo, float valor, CBicho* fuente);
    void Update();
    void Free();
    // The initialised byte and, when set, the byte again, the count and every grenade (place, sector,
    // delay, value, thrower). Reading empties the manager first; a failed read keeps no grenade and
    // clears the flag. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    bool IsInicializado() const { return m_inicializado != 0; }
    uint32_t GetNumGranadas() const { return m_granadas.GetNumElementos(); }

private:
    static void Explota(const CGranadaEnVuelo& granada);

    uint8_t m_inicializado = 0;
    CLista<CGranadaEnVuelo*> m_granadas;
};
