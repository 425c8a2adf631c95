// The generic interaction forms over a filled row copy.
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"

#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CInteraccion.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {
// The row of the explosion without a thrower.
constexpr int32_t FILA_EXPLOSION = 90;
// A floor switch that keeps the row's.
constexpr int32_t SUELO_DE_FILA = -1;

// What a call aims at: a unit, a unit's dummy (its unit and place) or a point.
struct CObjetivo {
    // The field order matters, because the callers below fill this struct by position: {objetivo}
    // sets just the unit, {unidad, &dummy} the first two fields.
    CBicho* bicho = nullptr;
    const CLugar* dummy = nullptr;
    const float* punto = nullptr;
    // The window point forms leave this at -1, since their setter takes no escenario.
    int32_t escenario = -1;
};

// Fills the row copy; false when the row, the actor or the target is missing.
bool Prepara(CInteraccion& i, int32_t fila, bool test, int32_t flags, CBicho* actor, const CLugar* ventana,
             const CObjetivo& o, int32_t suelo = SUELO_DE_FILA) {
    // A dummy without its unit counts as no target, because only bicho and punto are looked at.
    // SetFila comes last, so no row is filled for a call that already lacks its actor or target.
    if (!actor || (!o.bicho && !o.punto) || !i.SetFila(fila, test, flags)) return false;
    // Has to follow SetFila, which fills the copy. A value of 0 is a real override; only -1 leaves
    // the row's setting.
    if (suelo != SUELO_DE_FILA) i.f.suelo = uint8_t(suelo);
    if (ventana)
        i.SetActorVentana(actor, *ventana);
    else
        i.SetActor(actor);
    // The dummy must be tested before the unit: {unidad, &dummy} has both set and would otherwise
    // be taken as a plain unit target. A point is reached only when there is no unit.
    if (o.dummy)
        i.SetObjetivoDummy(o.bicho, *o.dummy);
    else if (o.bicho)
        i.SetObjetivo(o.bicho);
    else if (ventana)
        i.SetPuntoVentana(o.punto);
    else
        i.SetPunto(o.punto, o.escenario);
    return true;
}

bool Prueba(int32_t fila, CBicho* actor, const CLugar* ventana, const CObjetivo& o, int32_t personaje,
            int32_t flags, float factor, float k = 1.0f) {
    CInteraccion i;
    // Test runs only on a prepared interaction, so any missing piece answers false.
    return Prepara(i, fila, true, flags, actor, ventana, o) && i.Test(personaje, factor, k);
}

// Checks first when asked (flag bit 0), then performs.
void Ejecuta(int32_t fila, CBicho* actor, const CLugar* ventana, const CObjetivo& o, int32_t personaje,
             int32_t flags, float factor, int32_t suelo = SUELO_DE_FILA) {
    CInteraccion i;
    if (!Prepara(i, fila, false, flags, actor, ventana, o, suelo)) return;
    // personaje and factor are used only by this check. Without the flag the interaction is
    // performed untested and both have no effect. The last factor is fixed at 1, so the result can
    // differ from a TestInteraccionPunto call made with another k.
    if ((flags & INTER_COMPRUEBA) && !i.Test(personaje, factor, 1.0f)) return;
    i.Ejecuta();
}
} // namespace

bool TestInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                          float factor) {
    return Prueba(fila, actor, nullptr, {objetivo}, personaje, flags, factor);
}
bool TestInteraccionVentanaBicho(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* objetivo,
                                 int32_t personaje, int32_t flags, float factor) {
    return Prueba(fila, actor, &ventana, {objetivo}, personaje, flags, factor);
}
bool TestInteraccionDummy(int32_t fila, CBicho* actor, CBicho* unidad, const CLugar& dummy, int32_t personaje,
                          int32_t flags, float factor) {
    return Prueba(fila, actor, nullptr, {unidad, &dummy}, personaje, flags, factor);
}
bool TestInteraccionVentanaDummy(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* unidad,
                                 const CLugar& dummy, int32_t personaje, int32_t flags, float factor) {
    return Prueba(fila, actor, &ventana, {unidad, &dummy}, personaje, flags, factor);
}
bool TestInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                          int32_t personaje, int32_t flags, float factor, float k) {
    // The only test form that lets the caller choose k; the others use 1.
    return Prueba(fila, actor, nullptr, {nullptr, nullptr, punto, escenario}, personaje, flags, factor, k);
}
bool TestInteraccionVentanaPunto(int32_t fila, CBicho* actor, const CLugar& ventana, const float* punto,
                                 int32_t personaje, int32_t flags, float factor) {
    return Prueba(fila, actor, &ventana, {nullptr, nullptr, punto}, personaje, flags, factor);
}

bool TestInteraccionTrivial(CBicho* actor, CBicho* objetivo) {
    return actor && objetivo;
}

bool TestPuntoEnEscenario(CBicho* actor, const float* punto, int32_t escenario) {
    // actor is only required to exist; its position plays no part. The answer depends on whether a
    // sector is found for the point in that escenario.
    return actor && punto && GetServiciosMundo()->GetSectorBajo(escenario, punto);
}

void EjecutaInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                             float factor) {
    Ejecuta(fila, actor, nullptr, {objetivo}, personaje, flags, factor);
}
void EjecutaInteraccionVentanaBicho(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* objetivo,
                                    int32_t personaje, int32_t flags, float factor) {
    Ejecuta(fila, actor, &ventana, {objetivo}, personaje, flags, factor);
}
void EjecutaInteraccionDummy(int32_t fila, CBicho* actor, CBicho* unidad, const CLugar& dummy,
                             int32_t personaje, int32_t flags, float factor) {
    Ejecuta(fila, actor, nullptr, {unidad, &dummy}, personaje, flags, factor);
}
void EjecutaInteraccionVentanaDummy(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* unidad,
                                    const CLugar& dummy, int32_t personaje, int32_t flags, float factor) {
    Ejecuta(fila, actor, &ventana, {unidad, &dummy}, personaje, flags, factor);
}
void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor, uint8_t suelo) {
    // suelo widens from uint8_t to int32_t, so 255 stays 255 and never becomes -1: this overload
    // always replaces the row's floor setting.
    Ejecuta(fila, actor, nullptr, {nullptr, nullptr, punto, escenario}, personaje, flags, factor, suelo);
}
void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor) {
    // Without suelo the default -1 applies and the row's own setting stays.
    Ejecuta(fila, actor, nullptr, {nullptr, nullptr, punto, escenario}, personaje, flags, factor);
}
void EjecutaInteraccionVentanaPunto(int32_t fila, CBicho* actor, const CLugar& ventana, const float* punto,
                                    int32_t personaje, int32_t flags, float factor, uint8_t suelo) {
    Ejecuta(fila, actor, &ventana, {nullptr, nullptr, punto}, personaje, flags, factor, suelo);
}

void EjecutaExplosionEnPunto(const float* punto, int32_t escenario, int32_t personaje, int32_t flags,
                             float factor) {
    CInteraccion i;
    // Does not go through Prepara, which refuses a null actor. The point and the row are therefore
    // checked here.
    if (!punto || !i.SetFila(FILA_EXPLOSION, false, flags)) return;
    i.SetPuntoSinActor(punto, escenario);
    if ((flags & INTER_COMPRUEBA) && !i.Test(personaje, factor, 1.0f)) return;
    i.Ejecuta();
}

void CreateImpactoDesdeTrayectoria(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                   const float* punto) {
    // A null tirador is allowed, unlike the other two pointers.
    if (!trayectoria || !punto) return;
    CImpactoTrayectoria i;
    i.tirador = tirador;
    i.tipo = tipo;
    // The size comes from the destination array, so the caller must supply at least as many points
    // as i.trayectoria holds.
    std::memcpy(i.trayectoria, trayectoria, sizeof i.trayectoria);
    std::memcpy(i.punto, punto, sizeof i.punto);
    // A refused impact is only traced and then dropped; there is no retry and the caller is not
    // told.
    if (!GetSalidaInteracciones()->ImpactoTrayectoria(i))
        plat::Traza("Impacto de trayectoria %d de %s descartado", int(tipo),
                    tirador ? tirador->GetNombre() : "-");
}
