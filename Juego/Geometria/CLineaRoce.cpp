// Rub lines of scenario descriptions.
#include "Juego/Geometria/CLineaRoce.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Everything else is derived from the two ends, so they should change only through here. The
// direction is not normalised and the box covers the plan only, as minimum x, y then maximum x, y:
// ends (5, 2) and (1, 8) give direction (-4, 6) and box 1, 2, 5, 8.
void CLineaRoce::Build(const CPunto3D& a, const CPunto3D& b, int32_t g, int32_t numero) {
    p0 = a;
    p1 = b;
    extremos = {{a.x, a.y, a.z}, {b.x, b.y, b.z}};
    direccion = {b.x - a.x, b.y - a.y, b.z - a.z};
    caja[0] = std::min(a.x, b.x);
    caja[1] = std::min(a.y, b.y);
    caja[2] = std::max(a.x, b.x);
    caja[3] = std::max(a.y, b.y);
    giro = g;
    escenario = numero;
    bConstruida = true;
}

// An unbuilt line is stored as a single zero byte with no body.
int32_t CLineaRoce::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t construida = bConstruida ? 1 : 0;
    if (SerializeDatos(flujo, bEscribe, &construida, 1) != 0) return 1;
    // Cleared before the body is read, so a failed read leaves the line unbuilt.
    if (!bEscribe) bConstruida = false;
    if (!construida) return 0;
    // The body: turn, both ends, the direction, the far end twice as a pair, two zeros, the direction's
    // pair, the box and the scenario number.
    uint8_t b[TAM_CUERPO] = {};
    if (bEscribe) {
        const float campos[] = {p0.x,        p0.y,        p0.z,        p1.x,    p1.y,    p1.z,    direccion.x,
                                direccion.y, direccion.z, p1.x,        p1.y,    p1.x,    p1.y,    0.0f,
                                0.0f,        direccion.x, direccion.y, caja[0], caja[1], caja[2], caja[3]};
        le::Store32(b, uint32_t(giro));
        // The 21 floats fill bytes 4 to 87, which puts the scenario number at 88.
        for (size_t i = 0; i < std::size(campos); ++i)
            le::StoreF32(b + 4 + 4 * i, campos[i]);
        le::Store32(b + 88, uint32_t(escenario));
        return SerializeDatos(flujo, 1, b, TAM_CUERPO);
    }
    if (SerializeDatos(flujo, 0, b, TAM_CUERPO) != 0) return 1;
    const int32_t g = le::LoadI32(b);
    const CPunto3D a{le::LoadF32(b + 4), le::LoadF32(b + 8), le::LoadF32(b + 12)};
    const CPunto3D c{le::LoadF32(b + 16), le::LoadF32(b + 20), le::LoadF32(b + 24)};
    // Only the turn, the ends and the scenario are taken from the body; Build works out the rest
    // again. A NaN or infinite coordinate is refused before it can reach the box.
    bool finitos = true;
    for (float v : {a.x, a.y, a.z, c.x, c.y, c.z})
        finitos &= std::isfinite(v) != 0;
    if (!finitos || g < GIRO_AMBOS || g > GIRO_ANTIHORARIO) {
        plat::Traza("Linea de roce guardada: giro %d o extremos no validos", int(g));
        return 1;
    }
    Build(a, c, g, le::LoadI32(b + 88));
    return 0;
}
