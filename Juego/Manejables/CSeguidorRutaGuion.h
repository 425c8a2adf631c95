// A player unit walking a route of the mission script's route bank for its script: the route's steps
// one after another (go to a point, wait, raise an event; other kinds are passed by), through the
// unit's own go service.
#pragma once

#include "Juego/Caminos/RutasPasos.h"

#include <cstdint>

class ComporUsuario;
class CFlujoGrabacion;

class CSeguidorRutaGuion {
public:
    // The walk's state, as the movement manager reports a go: 1 walking, 2 the route ended, 4 failed.
    static constexpr int32_t NINGUNO = 0, SIGUE = 1, ACABADA = 2, FALLIDA = 4;

    // From the route's first step; false when the route has none.
    bool Start(CRutaPasos* ruta, ComporUsuario& c);
    void Stop();
    // One tick of the walk.
    void Update(ComporUsuario& c);
    int32_t GetEstado() const { return m_estado; }
    bool IsActivo() const { return m_estado != NINGUNO; }
    // The route by name (the mission's bank), the cursor, the wait and the state; 0, or 1 with the
    // follower stopped.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    // The route of the mission's bank under the walk's name, looked up at each use: a loaded game
    // replaces the bank's routes.
    CRutaPasos* Ruta();
    void Avanza(ComporUsuario& c);
    // False while the step goes on over ticks.
    bool Ejecuta(ComporUsuario& c, const CPasoRuta& paso);

    char m_nombre[32] = {};
    CCursorRuta m_cursor;
    int32_t m_estado = NINGUNO;
    int32_t m_espera = 0;
    uint8_t m_andando = 0;
};
