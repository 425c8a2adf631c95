// The eased steps of the automatic camera: a value (an angle in degrees, or a zoom) and the view's
// centre, each reaching its target in about the number of steps it was given, speeding up and
// slowing down by at most a third of its speed per step.
#pragma once

#include <cstdint>

class CProyeccion;
class CFlujoGrabacion;

struct CAnimadorValor {
    bool giro = false; // angles: differences folded into (-180, 180]
    float objetivo = 0, salida = 0, velocidad = 0;
    bool hecho = true;
    int32_t paso = 0, duracion = 0;
    float rapidez = 0, aceleracion = 0, distanciaFrenado = 0, distanciaParada = 0;
    float rapidezMinima = 1.0f;

    void Start(float destino, int32_t pasos);
    void Update(float actual);
    // The 48 bytes of the saved layout.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

struct CAnimadorPosicion {
    float objetivo[3] = {};
    float actual[2] = {}, velocidad[2] = {};
    bool hecho = true;
    int32_t paso = 0, duracion = 0;
    float rapidez = 0, aceleracion = 0, distanciaFrenado = 0, distanciaParada = 0;

    void Start(const float destino[3], int32_t pasos);
    // The target is taken onto the picture through the view's transform.
    void Update(const float centro[2], const CProyeccion& proyeccion);
    // The 56 bytes of the saved layout.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// d folded into (-180, 180].
float PliegaGrados(float d);
