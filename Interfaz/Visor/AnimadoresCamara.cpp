// The automatic camera's value and centre animators.
#include "Interfaz/Visor/AnimadoresCamara.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// Stores a bool as four bytes, the flag in the first and zeros after it. One body serves both
// directions: on writing the last assignment gives back the same value, and on reading a nonzero
// first byte counts as true.
int32_t Bandera(int32_t bEscribe, bool* v, CFlujoGrabacion* flujo) {
    uint8_t b[4] = {uint8_t(*v ? 1 : 0), 0, 0, 0};
    const int32_t e = SerializeDatos(flujo, bEscribe, b, 4);
    *v = b[0] != 0;
    return e;
}

// The speed allowed at distance f: full far off, easing down to a tenth inside the slow-down distance.
float Permitida(float f, float rapidez, float frenado) {
    // The two branches meet at the slow-down distance, so the speed doesn't jump there: with
    // rapidez 4 and frenado 6, a distance of 6 gives 4 and a distance of 3 gives 4 * 0.55 = 2.2.
    return f > frenado ? rapidez : rapidez * (0.9f * f / frenado + 0.1f);
}

} // namespace

float PliegaGrados(float d) {
    // A difference that isn't finite becomes no turn at all, since fmod would pass the NaN on.
    if (!std::isfinite(d)) return 0.0f;
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes
    // -90, and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// velocidad is left alone, so a new target given in mid-movement carries on from the present
// speed. Setting paso to 0 makes the next Update work out its limits afresh.
void CAnimadorValor::Start(float destino, int32_t pasos) {
    objetivo = destino;
    duracion = pasos;
    hecho = false;
    paso = 0;
}

// Advances from the value the caller passes in, not from the last salida.
void CAnimadorValor::Update(float actual) {
    salida = actual;
    float e = objetivo - actual;
    // Turns the short way round: from 170 to -170 the raw difference of -340 becomes 20.
    if (giro) e = PliegaGrados(e);
    const float f = std::fabs(e);
    // The limits are fixed on the first step only. From rest, 60 degrees in 10 steps give rapidez
    // 6, aceleracion 2, a stop distance of 0.6 and a slow-down distance of 10.
    if (paso == 0) {
        rapidez = std::max(duracion > 0 ? f / float(duracion) : f, rapidezMinima);
        // Counting the gap between present and wanted speed lets a reversal finish in three steps:
        // from -6 to 6 the gap is 12, so each step may change the speed by 4.
        aceleracion =
            std::max({std::fabs(velocidad), std::fabs(velocidad - rapidez), std::fabs(rapidez)}) / 3.0f;
        distanciaParada = f * 0.01f;
        distanciaFrenado = f / 6.0f;
    }
    if (f > distanciaParada) {
        const float l = Permitida(f, rapidez, distanciaFrenado);
        // With less left than one permitted step, the output lands exactly on the target.
        if (f >= l) {
            float m = std::clamp(e, -l, l);
            if (std::fabs(m - velocidad) > aceleracion)
                m = velocidad + std::clamp(m - velocidad, -aceleracion, aceleracion);
            velocidad = m;
            salida = giro ? PliegaGrados(actual + m) : actual + m;
        } else {
            salida = objetivo;
        }
    }
    // Judged by the distance before this step, so the landing step doesn't report the end; the
    // next Update, given the landed value, does.
    if (f <= distanciaParada) hecho = true;
    ++paso;
}

// The order of the calls is the saved format: twelve fields of four bytes each.
int32_t CAnimadorValor::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t e = Bandera(bEscribe, &giro, flujo);
    e |= SerializeF32(bEscribe, &objetivo, flujo);
    e |= SerializeF32(bEscribe, &salida, flujo);
    e |= SerializeF32(bEscribe, &velocidad, flujo);
    e |= Bandera(bEscribe, &hecho, flujo);
    e |= SerializeI32(bEscribe, &paso, flujo);
    e |= SerializeI32(bEscribe, &duracion, flujo);
    float* f[] = {&rapidez, &aceleracion, &distanciaFrenado, &distanciaParada, &rapidezMinima};
    for (float* v : f)
        e |= SerializeF32(bEscribe, v, flujo);
    // A NaN or an infinity in one term spoils the whole sum, so a single test covers all the
    // floats read.
    if (!bEscribe && !std::isfinite(objetivo + salida + velocidad + rapidez + aceleracion + distanciaFrenado +
                                    distanciaParada + rapidezMinima))
        return 1;
    return e;
}

void CAnimadorPosicion::Start(const float destino[3], int32_t pasos) {
    std::copy(destino, destino + 3, objetivo);
    duracion = pasos;
    hecho = false;
    paso = 0;
}

// Unlike the value animator, this one derives its limits anew on each step from the distance and
// steps left: 100 away with 10 steps to go gives a rapidez of 10.
void CAnimadorPosicion::Update(const float centro[2], const CProyeccion& proyeccion) {
    actual[0] = centro[0];
    actual[1] = centro[1];
    float p[3] = {};
    // Projected again on each step, because the target's place on the picture shifts as the view
    // changes.
    proyeccion.TransformPunto2D(p, objetivo);
    const float e[2] = {p[0] - actual[0], p[1] - actual[1]};
    const float d = std::hypot(e[0], e[1]);
    // The lower bound of 1 keeps the divisor positive once the planned steps are used up.
    const int32_t b = std::clamp(duracion - paso, 1, 1000);
    rapidez = d / float(b);
    aceleracion = rapidez / 3.0f;
    distanciaParada = rapidez / 2.0f;
    distanciaFrenado = rapidez / 6.0f;
    if (!std::isfinite(d) || d < distanciaParada) {
        hecho = true;
    } else {
        const float l = Permitida(d, rapidez, distanciaFrenado);
        if (d >= l) {
            const float s[2] = {e[0] / d * l, e[1] / d * l};
            // The limit applies to the velocity change as a vector, so changes of direction are
            // softened as well as changes of speed.
            const float c[2] = {s[0] - velocidad[0], s[1] - velocidad[1]};
            const float dc = std::hypot(c[0], c[1]);
            if (dc <= aceleracion) {
                velocidad[0] = s[0];
                velocidad[1] = s[1];
            } else {
                velocidad[0] += c[0] / dc * aceleracion;
                velocidad[1] += c[1] / dc * aceleracion;
            }
            actual[0] += velocidad[0];
            actual[1] += velocidad[1];
        } else {
            actual[0] = p[0];
            actual[1] = p[1];
        }
    }
    ++paso;
}

int32_t CAnimadorPosicion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t e = SerializeF32s(bEscribe, objetivo, 3, flujo);
    e |= SerializeF32s(bEscribe, actual, 2, flujo);
    e |= SerializeF32s(bEscribe, velocidad, 2, flujo);
    e |= Bandera(bEscribe, &hecho, flujo);
    e |= SerializeI32(bEscribe, &paso, flujo);
    e |= SerializeI32(bEscribe, &duracion, flujo);
    float* f[] = {&rapidez, &aceleracion, &distanciaFrenado, &distanciaParada};
    for (float* v : f)
        e |= SerializeF32(bEscribe, v, flujo);
    // The two distances are left out of the sum; Update computes them again before using them.
    if (!bEscribe && !std::isfinite(objetivo[0] + objetivo[1] + objetivo[2] + actual[0] + actual[1] +
                                    velocidad[0] + velocidad[1] + rapidez + aceleracion))
        return 1;
    return e;
}
