// Small plane geometry the walking engine's steps share: headings toward points, squared distances,
// the segment projection fraction and the turn thresholds as binary angles.
#pragma once

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Motores/CMotor.h"

#include <cmath>
#include <cstdint>

class CBicho;

namespace peaton {

// The sectors a ground move on foot may cross in the line tests of the braking and approach walks.
inline bool FiltroSectorTransitable(CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE);
}

// Heading from a toward b (x, y only).
inline uint32_t RumboHacia(const float* a, const float* b) {
    return AnguloDesdeDireccion(b[0] - a[0], b[1] - a[1]);
}
// A unit vector, or none for a vector of no length.
inline bool Unitario(float x, float y, float* u) {
    const float l = std::sqrt(x * x + y * y);
    if (!(l > 0)) return false;
    u[0] = x / l;
    u[1] = y / l;
    return true;
}
inline float Distancia2(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    return dx * dx + dy * dy;
}
inline float Distancia2_3D(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
// The sector tests the steps share: passable; water or underwater; passable dry ground a unit can
// stand or lie on (neither crouch-only nor barbed wire).
inline bool Transitable(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE);
}
inline bool AguaOSumergido(const CSector* s) {
    return s && IsMedioAgua(s->medio);
}
inline bool SueloLibre(const CSector* s) {
    return Transitable(s) && !IsMedioAgua(s->medio) &&
           !s->HasFlags(FlagSector::SOLOAGACHADO | FlagSector::ALAMBRADA);
}
inline CPunto3D P3(const float* p) {
    return {p[0], p[1], p[2]};
}
inline void Copia3(float* d, const float* s) {
    d[0] = s[0], d[1] = s[1], d[2] = s[2];
}
inline void Copia3(float* d, const CPunto3D& s) {
    d[0] = s.x, d[1] = s.y, d[2] = s.z;
}
// Angles the walking states compare against, each from the one conversion of degrees.
struct Angulos {
    uint32_t g1, g3, g4, g6, g8, g10, g15, g30, g45, g60, g90, g91, g110;
};
inline const Angulos& GetAngulos() {
    static const Angulos a{GradosAAnguloMotor(1),  GradosAAnguloMotor(3),  GradosAAnguloMotor(4),
                           GradosAAnguloMotor(6),  GradosAAnguloMotor(8),  GradosAAnguloMotor(10),
                           GradosAAnguloMotor(15), GradosAAnguloMotor(30), GradosAAnguloMotor(45),
                           GradosAAnguloMotor(60), GradosAAnguloMotor(90), GradosAAnguloMotor(91),
                           GradosAAnguloMotor(110)};
    return a;
}

// Visits the units of the cells, column by column, list before array; stops when the visit says so.
template <class F>
void VisitaCeldas(CRejillaCeldas& rejilla, int32_t c0, int32_t r0, int32_t c1, int32_t r1, F visita) {
    for (int32_t c = c0; c <= c1; ++c)
        for (int32_t r = r0; r <= r1; ++r) {
            CCeldaUnidades* celda = rejilla.GetCeldaPtr(c, r);
            if (!celda) continue;
            for (const CNodoCelda* n = celda->moviles.sig; n && n != &celda->moviles; n = n->sig)
                if (visita(static_cast<CBicho*>(n->item), false)) return;
            if (celda->enCelda)
                for (uint32_t i = 0; i < celda->enCelda->GetNum(); ++i)
                    if (visita((*celda->enCelda)[i], true)) return;
        }
}

} // namespace peaton

// The fraction of a point's projection on a segment; 0 for a segment without length.
inline float GetFraccionProyeccion(const float* punto, const float* inicio, const float* vector) {
    const float l2 = vector[0] * vector[0] + vector[1] * vector[1];
    if (!(l2 > 0)) return 0.0f;
    return ((punto[0] - inicio[0]) * vector[0] + (punto[1] - inicio[1]) * vector[1]) / l2;
}
