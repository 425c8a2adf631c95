// Mapping points between corresponding scenarios.
#include "Juego/Geometria/CCorrespondencia.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstring>

namespace {

// A quotient, or 0 when it cannot be represented.
float Cociente(double a, double b) {
    // A zero numerator returns early, so 0 / 0 gives 0 as well. Any other division by zero is
    // infinite and is caught by the test below, which also keeps the cast within float range.
    if (a == 0.0) return 0.0f;
    const double q = a / b;
    return std::isfinite(q) && std::fabs(q) <= 3.4e38 ? float(q) : 0.0f;
}

// The squares are summed in double: a difference of 1e30 squares to 1e60, too large for a float.
float Longitud3(const float* a, const float* b) {
    const double dx = double(b[0]) - a[0], dy = double(b[1]) - a[1], dz = double(b[2]) - a[2];
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace

// The comparison is case-sensitive, and any "TIPO" other than the two named ones, even an absent
// one, gives a segment. Only a null node leaves the kind at NINGUNA.
void CCorrespondencia::Load(const CNodoEtiqueta* nodo) {
    *this = CCorrespondencia();
    if (!nodo) return;
    char t[32];
    nodo->GetCadena("TIPO", t, sizeof(t), "");
    if (std::strcmp(t, "SINCRONA") == 0) {
        tipo = SINCRONA;
    } else if (std::strcmp(t, "PUNTUAL") == 0) {
        tipo = PUNTUAL;
        nodo->GetVector3("PUNTO", punto, 0.0f, 0.0f, 0.0f);
    } else {
        tipo = SEGMENTO;
        nodo->GetVector3("PUNTO_A_INT", punto, 0.0f, 0.0f, 0.0f);
        nodo->GetVector3("PUNTO_B_INT", puntoBInt, 0.0f, 0.0f, 0.0f);
        nodo->GetVector3("PUNTO_A_EXT", puntoAExt, 0.0f, 0.0f, 0.0f);
        nodo->GetVector3("PUNTO_B_EXT", puntoBExt, 0.0f, 0.0f, 0.0f);
    }
}

void CCorrespondencia::MapPunto(float* s, const float* p) const {
    switch (tipo) {
    case PUNTUAL:
        std::memcpy(s, punto, sizeof(punto));
        return;
    case SINCRONA:
        s[0] = p[0];
        s[1] = p[1];
        s[2] = p[2];
        return;
    case SEGMENTO: {
        // The point is split into a fraction t along the interior segment and a signed distance to
        // its side, then rebuilt on the exterior one. With interior (0,0)-(10,0), exterior
        // (100,100)-(100,120) and p (5,2): t = 0.5, dist = 2, k = 20 / 10 * 2 = 4, normal (-1,0),
        // result (96,110). t is not clamped, so points beyond the ends continue past the exterior
        // segment. An interior segment without length in x and y maps everything to the exterior
        // start.
        const float ex = puntoBInt[0] - punto[0], ey = puntoBInt[1] - punto[1];
        const float vx = p[0] - punto[0], vy = p[1] - punto[1];
        const double largoE = std::sqrt(double(ex) * ex + double(ey) * ey);
        const float dist = Cociente(double(vy) * ex - double(ey) * vx, largoE);
        const float t = Cociente(double(vy) * ey + double(ex) * vx, largoE * largoE);
        const float k = Cociente(Longitud3(puntoAExt, puntoBExt), Longitud3(punto, puntoBInt)) * dist;
        const float fx = puntoBExt[0] - puntoAExt[0], fy = puntoBExt[1] - puntoAExt[1];
        const double largoF = std::sqrt(double(fx) * fx + double(fy) * fy);
        const float nx = Cociente(-fy, largoF), ny = Cociente(fx, largoF);
        s[0] = puntoAExt[0] + t * fx + k * nx;
        s[1] = puntoAExt[1] + t * fy + k * ny;
        s[2] = 0.0f;
        return;
    }
    default:
        s[0] = s[1] = s[2] = 0.0f;
    }
}

// A segment is represented by its interior midpoint mapped outside. A synchronous scenario without
// posGiro gives the origin, as does no correspondence.
void CCorrespondencia::GetPunto(float* s, const float* posGiro) const {
    if (tipo == SEGMENTO) {
        const float medio[3] = {(punto[0] + puntoBInt[0]) * 0.5f, (punto[1] + puntoBInt[1]) * 0.5f,
                                (punto[2] + puntoBInt[2]) * 0.5f};
        MapPunto(s, medio);
    } else if (tipo == SINCRONA && posGiro) {
        s[0] = posGiro[0];
        s[1] = posGiro[1];
        s[2] = posGiro[2];
    } else if (tipo == PUNTUAL) {
        MapPunto(s, punto);
    } else {
        s[0] = s[1] = s[2] = 0.0f;
    }
}
