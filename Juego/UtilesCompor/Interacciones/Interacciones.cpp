// The generic interaction forms over a filled row copy.
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CInteraccion.h"

namespace {
// The row of the explosion without a thrower.
constexpr int32_t FILA_EXPLOSION = 90;

// Checks first when asked (flag bit 0), then performs.
void EjecutaSiPasa(CInteraccion& i, int32_t personaje, float factor) {
    if ((i.flags & INTER_COMPRUEBA) && !i.Test(personaje, factor, 1.0f)) return;
    i.Ejecuta();
}
} // namespace

bool TestInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                          float factor) {
    CInteraccion i;
    if (!actor || !objetivo || !i.SetFila(fila, true, flags)) return false;
    i.SetActor(actor);
    i.SetObjetivo(objetivo);
    return i.Test(personaje, factor, 1.0f);
}

bool TestInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                          int32_t personaje, int32_t flags, float factor, float k) {
    CInteraccion i;
    if (!actor || !punto || !i.SetFila(fila, true, flags)) return false;
    i.SetActor(actor);
    i.SetPunto(punto, escenario);
    return i.Test(personaje, factor, k);
}

bool TestInteraccionTrivial(CBicho* actor, CBicho* objetivo) {
    return actor && objetivo;
}

bool TestPuntoEnEscenario(CBicho* actor, const float* punto, int32_t escenario) {
    return actor && punto && GetServiciosMundo()->GetSectorBajo(escenario, punto);
}

void EjecutaInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                             float factor) {
    CInteraccion i;
    if (!actor || !objetivo || !i.SetFila(fila, false, flags)) return;
    i.SetActor(actor);
    i.SetObjetivo(objetivo);
    EjecutaSiPasa(i, personaje, factor);
}

void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor, uint8_t suelo) {
    CInteraccion i;
    if (!actor || !punto || !i.SetFila(fila, false, flags)) return;
    i.f.suelo = suelo;
    i.SetActor(actor);
    i.SetPunto(punto, escenario);
    EjecutaSiPasa(i, personaje, factor);
}

void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor) {
    const CFilaInteraccion* f = GetFilaInteraccion(fila);
    if (f) EjecutaInteraccionPunto(fila, actor, punto, escenario, personaje, flags, factor, f->suelo);
}

void EjecutaExplosionEnPunto(const float* punto, int32_t escenario, int32_t personaje, int32_t flags,
                             float factor) {
    CInteraccion i;
    if (!punto || !i.SetFila(FILA_EXPLOSION, false, flags)) return;
    i.SetPuntoSinActor(punto, escenario);
    EjecutaSiPasa(i, personaje, factor);
}
