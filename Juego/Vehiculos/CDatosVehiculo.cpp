// The vehicle record's arc test and saved form.
#include "Juego/Vehiculos/CDatosVehiculo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

bool CDatosVehiculo::Clase(float dx, float dy) const {
    // Without an arc every direction passes; with an arc whose edges were never recorded, none
    // does.
    if (!conArco) return true;
    if (!hayRegistroArco) return false;
    // Each test is the sign of a cross product with one edge direction. With edges (1,0) and
    // (0,1), the offset (1,1) gives 1 and 1, so class 3, between the edges; (-1,1) gives 1 and -1,
    // so class 1.
    const bool c1 = bordes[0] * dy - bordes[1] * dx >= 0.0f;
    const bool c2 = dx * bordes[3] - dy * bordes[2] >= 0.0f;
    const int32_t clase = (c1 ? 1 : 0) | (c2 ? 2 : 0);
    return clase == 3 || (arcoInvertido && clase != 3);
}

bool CDatosVehiculo::IsEnArco(const float* punto) const {
    if (!punto) return false;
    const float* o = pDueno ? pDueno->GetPosicion() : nullptr;
    // Only x and y count, measured from the owner, or from the world origin without one.
    return Clase(punto[0] - (o ? o[0] : 0.0f), punto[1] - (o ? o[1] : 0.0f));
}

bool CDatosVehiculo::IsEnArcoAngulo(uint32_t angulo) const {
    // 2^31 is half a turn, so 2^30 gives the direction (0,1).
    const double r = double(angulo) * 3.14159265358979323846 / 2147483648.0;
    return Clase(float(std::cos(r)), float(std::sin(r)));
}

int32_t CDatosVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeI32(e, &tipo, f) | SerializeU8(e, &flag, f) | SerializeU8(e, &moviendose, f);
    r |= SerializeF32s(e, puntoReferencia, 3, f) | SerializeU8(e, &apuntando, f) |
         SerializeU8(e, &conArco, f) | SerializeHueco(e, 2, f) | SerializeI32(e, &arco[0], f) |
         SerializeI32(e, &arco[1], f);
    for (int32_t& p : palabras)
        r |= SerializeI32(e, &p, f);
    r |= SerializeU8(e, &hayRegistroArco, f);
    // The flag just read decides whether edges follow in the stream, so a failed read must stop
    // here.
    if (r) return 1;
    if (hayRegistroArco) {
        r |= SerializeF32s(e, bordes, 4, f);
        for (uint8_t& b : restoArco)
            r |= SerializeU8(e, &b, f);
    }
    r |= SerializeU8(e, &arcoInvertido, f) | SerializeU8(e, &byteLibre, f) | SerializeU8(e, &tropas2, f) |
         SerializeU8(e, &tropas, f);
    if (r) return 1;
    if (SerializeRefBicho(e, &pEnte, f) != 0) {
        // A failed reference leaves no stale pointer behind.
        pEnte = nullptr;
        return 1;
    }
    // Flags are bytes of 0 or 1; anything else is not a record this program wrote.
    for (uint8_t v : {moviendose, apuntando, conArco, hayRegistroArco, arcoInvertido, tropas})
        if (v > 1) return 1;
    return 0;
}
