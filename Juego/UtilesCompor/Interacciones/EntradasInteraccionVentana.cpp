// The interaction entry points from a window and at dummies.
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/UtilesCompor/Interacciones/EntradasInteraccion.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Interacciones/InteraccionesFila.h"

namespace {
// Only bicho is written; the other fields keep whatever the default construction of
// CObjetivoInteraccion gives them. The pointer is not tested, so a null unit gives a target whose
// bicho is null. A new target is built for every call, so the entry points below share no state
// between them.
CObjetivoInteraccion Bicho(CBicho* b) {
    CObjetivoInteraccion o;
    o.bicho = b;
    return o;
}
// Takes the dummy alone: no unit is passed or looked up here, and bicho keeps its default. The
// callers below test the pointer first and build the target only when it is not null.
CObjetivoInteraccion Dummy(CDummy* d) {
    CObjetivoInteraccion o;
    o.dummy = d;
    return o;
}
// The point and its escenario travel together in one target, because the row call has a single
// target parameter for units, dummies and points alike. escenario is copied as it comes, with no
// range check.
CObjetivoInteraccion Punto(const float* p, int32_t escenario) {
    CObjetivoInteraccion o;
    // Reads p[0] to p[2], so p must be non-null and hold at least three floats. The entry points
    // check for null before they get here, but nothing can check the length. For a point {4, 0, 9}
    // the target holds its own three values, and later changes to the caller's array do not reach
    // it.
    for (int i = 0; i < 3; ++i)
        o.punto[i] = p[i];
    o.escenario = escenario;
    return o;
}
} // namespace

// A query and its action are tied together only by the row number, here 1 in both. If one of them
// were changed alone, the query would answer for a different interaction from the one that is then
// performed.
bool CanDispararArponABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                        float factor) {
    // The second argument is true in the DesdeVentana forms and false in the others. No window is
    // passed in, so this switch alone tells the row call that the actor is at one.
    return TestInteraccionFila(1, true, actor, Bicho(objetivo), personaje, flags, factor);
}

// The action does not call its query and returns nothing. A caller that needs to know beforehand
// whether the interaction is accepted has to ask the Can form with the same arguments.
void DispararArponABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                     float factor) {
    // The last argument is the slot that the machine gun point forms fill with suelo. Here it is
    // -1, the value that Interacciones.cpp names SUELO_DE_FILA and uses to leave the row's own
    // floor setting alone. The unit and dummy actions in this group pass -1.
    EjecutaInteraccionFila(1, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// The unit rows have gaps: 1, 6, 8, 10, 11, 12, 14 and 16 for the eight weapons fired from a
// window with a free personaje. The row therefore cannot be worked out from the order of the
// functions and has to be written out in each pair.
bool CanDispararBazookaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor) {
    return TestInteraccionFila(6, true, actor, Bicho(objetivo), personaje, flags, factor);
}

// Row 6 again, as in the query above. personaje, flags and factor are handed on unchanged and are
// not interpreted at this level.
void DispararBazookaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                       float factor) {
    EjecutaInteraccionFila(6, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// The long rifle uses row 8 and the short rifle row 10. They share a signature, so the compiler
// will not notice if the two numbers are swapped.
bool CanDispararRifleFrancoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                              int32_t flags, float factor) {
    return TestInteraccionFila(8, true, actor, Bicho(objetivo), personaje, flags, factor);
}

// objetivo is wrapped without a null test, which differs from the dummy and point actions further
// down, where a null target ends the call at once.
void DispararRifleFrancoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                           float factor) {
    EjecutaInteraccionFila(8, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// Row 10 belongs to the unit target only; the same weapon has row 27 for a dummy and row 57 for a
// point when used from a window.
bool CanDispararRifleCortoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                             int32_t flags, float factor) {
    return TestInteraccionFila(10, true, actor, Bicho(objetivo), personaje, flags, factor);
}

void DispararRifleCortoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor) {
    EjecutaInteraccionFila(10, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// Pistol, row 11. The variant that takes no personaje is a separate pair on row 79, not a special
// value passed here.
bool CanDispararPistolaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor) {
    return TestInteraccionFila(11, true, actor, Bicho(objetivo), personaje, flags, factor);
}

void DispararPistolaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                       float factor) {
    EjecutaInteraccionFila(11, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// Machine gun, row 12. Against a unit the floor value is not the caller's choice, while the point
// action of this weapon takes it as a parameter.
bool CanDispararMetralletaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                             int32_t flags, float factor) {
    return TestInteraccionFila(12, true, actor, Bicho(objetivo), personaje, flags, factor);
}

void DispararMetralletaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor) {
    EjecutaInteraccionFila(12, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// A thrown knife follows the same path as a shot: only row 14 sets it apart from the firearms at
// this level.
bool CanLanzarCuchilloABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                         float factor) {
    return TestInteraccionFila(14, true, actor, Bicho(objetivo), personaje, flags, factor);
}

void LanzarCuchilloABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                      float factor) {
    EjecutaInteraccionFila(14, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// Row 16 closes the group of unit targets with a free personaje; from row 17 on the targets are
// dummies.
bool CanDispararSubfusilABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                           float factor) {
    return TestInteraccionFila(16, true, actor, Bicho(objetivo), personaje, flags, factor);
}

void DispararSubfusilABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                        float factor) {
    EjecutaInteraccionFila(16, true, actor, Bicho(objetivo), personaje, flags, factor, -1);
}

// The null test must stand on the left: && skips the row call when dummy is null, so the query
// answers false without building a target. A false result can therefore mean either a null dummy
// or a refusal by the row.
bool CanDispararArponADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    return dummy && TestInteraccionFila(17, false, actor, Dummy(dummy), personaje, flags, factor);
}

// A null dummy makes the action do nothing, and the caller gets no sign of it. This matches the
// query, which answers false for the same input.
void DispararArponADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(17, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// The harpoon's plain and window forms sit on neighbouring rows, 17 and 18. Row and switch must
// change together: row 18 goes with true, row 17 with false.
bool CanDispararArponADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                        float factor) {
    return dummy && TestInteraccionFila(18, true, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararArponADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                     float factor) {
    if (dummy) EjecutaInteraccionFila(18, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Bazooka at a dummy on row 19 without a window; the form with a window follows on row 20.
bool CanDispararBazookaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    return dummy && TestInteraccionFila(19, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararBazookaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(19, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanDispararBazookaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor) {
    return dummy && TestInteraccionFila(20, true, actor, Dummy(dummy), personaje, flags, factor);
}

// Row 20 with the switch set to true, the same two values that its query uses. Both have to be
// kept in step.
void DispararBazookaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                       float factor) {
    if (dummy) EjecutaInteraccionFila(20, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// The pistol breaks the pattern of neighbouring rows: 21 is its plain row, but its window row is
// 28. Row 22 is already the machine gun, so adding one to a plain row does not give the window row
// in general.
bool CanDispararPistolaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    return dummy && TestInteraccionFila(21, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararPistolaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(21, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Plain machine gun row 22, with its window counterpart at 29. As with the pistol, the distance
// between the two is seven.
bool CanDispararMetralletaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                 float factor) {
    return dummy && TestInteraccionFila(22, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararMetralletaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(22, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// The two unnamed floats are accepted and ignored. A call with 0 and 0 and a call with 10 and 20
// make the same row call, so they cannot influence the answer. They still count in the argument
// order: personaje comes after them.
bool CanDispararTanqueADummy(CBicho* actor, CDummy* dummy, float, float, int32_t personaje, int32_t flags,
                             float factor) {
    return dummy && TestInteraccionFila(23, false, actor, Dummy(dummy), personaje, flags, factor);
}

// Takes the same two ignored floats as the query, so both can be called with one argument list.
// Row 23 is used with the window switch off.
void DispararTanqueADummy(CBicho* actor, CDummy* dummy, float, float, int32_t personaje, int32_t flags,
                          float factor) {
    if (dummy) EjecutaInteraccionFila(23, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Long rifle at a dummy: row 24 plain and row 25 from a window. The direct form near the end has
// its own row, 73, and does not go through this query.
bool CanDispararRifleFrancoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                  float factor) {
    return dummy && TestInteraccionFila(24, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararRifleFrancoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(24, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanDispararRifleFrancoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                              float factor) {
    return dummy && TestInteraccionFila(25, true, actor, Dummy(dummy), personaje, flags, factor);
}

// The row 25 action, with the same null rule as the plain one: no dummy, no row call.
void DispararRifleFrancoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                           float factor) {
    if (dummy) EjecutaInteraccionFila(25, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Short rifle at a dummy: rows 26 and 27, one apart, with the window switch off for the first and
// on for the second.
bool CanDispararRifleCortoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                 float factor) {
    return dummy && TestInteraccionFila(26, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararRifleCortoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(26, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanDispararRifleCortoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                             float factor) {
    return dummy && TestInteraccionFila(27, true, actor, Dummy(dummy), personaje, flags, factor);
}

// Must stay on row 27 with the switch on, to agree with the query just above.
void DispararRifleCortoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor) {
    if (dummy) EjecutaInteraccionFila(27, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// This is the pistol's window row, 28, which is seven above its plain row 21 and sits after both
// short rifle rows.
bool CanDispararPistolaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor) {
    return dummy && TestInteraccionFila(28, true, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararPistolaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                       float factor) {
    if (dummy) EjecutaInteraccionFila(28, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanDispararMetralletaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                             float factor) {
    return dummy && TestInteraccionFila(29, true, actor, Dummy(dummy), personaje, flags, factor);
}

// Row 29 is performed with -1 in the floor slot, so aiming at a dummy gives the caller no control
// over that value, unlike aiming at a point.
void DispararMetralletaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor) {
    if (dummy) EjecutaInteraccionFila(29, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Knife at a dummy: row 30 here, row 31 from a window. Neighbouring rows apply again from this
// weapon on.
bool CanLanzarCuchilloADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    return dummy && TestInteraccionFila(30, false, actor, Dummy(dummy), personaje, flags, factor);
}

void LanzarCuchilloADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(30, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanLanzarCuchilloADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                         float factor) {
    return dummy && TestInteraccionFila(31, true, actor, Dummy(dummy), personaje, flags, factor);
}

// Row 31 and the window switch form one choice; using row 31 with the switch off would pair a
// window row with an actor handled as standing elsewhere.
void LanzarCuchilloADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                      float factor) {
    if (dummy) EjecutaInteraccionFila(31, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Submachine gun at a dummy: row 32 here and row 33 from a window, the last two of the consecutive
// run of dummy rows from 17 to 33.
bool CanDispararSubfusilADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    return dummy && TestInteraccionFila(32, false, actor, Dummy(dummy), personaje, flags, factor);
}

void DispararSubfusilADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor) {
    if (dummy) EjecutaInteraccionFila(32, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

bool CanDispararSubfusilADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                           float factor) {
    return dummy && TestInteraccionFila(33, true, actor, Dummy(dummy), personaje, flags, factor);
}

// Nothing happens for a null dummy; otherwise row 33 is performed with the same arguments that its
// query tests.
void DispararSubfusilADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                        float factor) {
    if (dummy) EjecutaInteraccionFila(33, true, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// For a point the null test protects more than the row call: Punto reads three floats through the
// pointer while building the target, so the test has to come before that argument is evaluated.
bool CanDispararArponAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(35, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

void DispararArponAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                     int32_t flags, float factor) {
    // Point actions pass 1 in the floor slot where unit and dummy actions pass -1. The exceptions
    // are the two machine gun forms, which let the caller supply the value. Keep this difference
    // when copying a form from one kind of target to another.
    if (punto) EjecutaInteraccionFila(35, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Long rifle at a point on row 54. The query has no floor argument, so its answer cannot depend on
// the 1 that the action passes.
bool CanDispararRifleFrancoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                              int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(54, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

void DispararRifleFrancoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                           int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(54, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Differs from the pair above only in the row, 55 in place of 54. Whether the shot is the
// SinImpacto one is thus decided by which function the caller picks, not by a flag.
bool CanDispararRifleFrancoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                        int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(55, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// Still takes a point and still needs it to be non-null, although the name says there is no
// impact; the target is built in the same way as for row 54.
void DispararRifleFrancoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                     int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(55, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Short rifle at a point on row 57. The long rifle's two rows are 54 and 55 and the short rifle's
// are 57 and 58, so 56 must not be assumed to belong to either of them.
bool CanDispararRifleCortoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(57, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

void DispararRifleCortoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(57, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

bool CanDispararRifleCortoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                       int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(58, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// Row 58 with a floor value of 1, the same value as the row 57 action. Only the row tells the two
// apart.
void DispararRifleCortoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                    int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(58, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Pistol at a point on row 59. The query covers this row alone; its answer says nothing about row
// 60, which the SinImpacto action uses.
bool CanDispararPistolaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(59, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

void DispararPistolaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(59, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Uses row 60 directly and, like the other actions, neither asks a query nor reports a result.
void DispararPistolaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                 int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(60, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Tests row 61 without a floor value, whereas the action on the same row takes one from the
// caller.
bool CanDispararMetralletaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(61, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// The caller chooses suelo here. As uint8_t it holds 0 to 255, so the -1 used by unit and dummy
// actions cannot be written through this parameter: a -1 given by the caller arrives as 255.
void DispararMetralletaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor, uint8_t suelo) {
    if (punto)
        EjecutaInteraccionFila(61, true, actor, Punto(punto, escenario), personaje, flags, factor, suelo);
}

void DispararMetralletaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                    int32_t personaje, int32_t flags, float factor,
                                                    uint8_t suelo) {
    // Row 62 replaces row 61, and suelo is handed on in the same slot. Both machine gun actions
    // need the same treatment if that slot changes.
    if (punto)
        EjecutaInteraccionFila(62, true, actor, Punto(punto, escenario), personaje, flags, factor, suelo);
}

// Grenade at a point from a window, row 64. The target is a place with its escenario, so no unit
// has to be there.
bool CanLanzarGranadaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(64, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

void LanzarGranadaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                     int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(64, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

bool CanDispararBazookaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(67, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// Row 67 with the floor value fixed at 1. The bazooka thus has three window rows by kind of
// target: 6 for a unit, 20 for a dummy and 67 for a point.
void DispararBazookaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(67, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

bool CanDispararSubfusilAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                           int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(69, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// Row 69 also fixes the floor value at 1; letting the caller choose it is particular to the
// machine gun forms.
void DispararSubfusilAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(69, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

bool CanLanzarCuchilloAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                         int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(71, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// Row 71 is the knife's point row. A null punto ends the call before Punto reads from it.
void LanzarCuchilloAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                      int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(71, true, actor, Punto(punto, escenario), personaje, flags, factor, 1);
}

// Answers for row 76 with the usual null rule: false without a point, otherwise whatever the row
// test says.
bool CanLanzarObjetoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor) {
    return punto && TestInteraccionFila(76, true, actor, Punto(punto, escenario), personaje, flags, factor);
}

// The Chusma forms have no personaje parameter and pass the constant 7 in its place. The query and
// the action must use the same constant, or the test would be made for a different personaje.
bool CanDispararPistolaChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags,
                                                float factor) {
    return TestInteraccionFila(79, true, actor, Bicho(objetivo), 7, flags, factor);
}

void DispararPistolaChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags, float factor) {
    EjecutaInteraccionFila(79, true, actor, Bicho(objetivo), 7, flags, factor, -1);
}

// Row 81 with the fixed 7. The ordinary short rifle pair uses row 10 and a personaje from the
// caller, so the two pairs are not interchangeable.
bool CanDispararRifleCortoChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags,
                                                   float factor) {
    return TestInteraccionFila(81, true, actor, Bicho(objetivo), 7, flags, factor);
}

void DispararRifleCortoChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags,
                                                float factor) {
    EjecutaInteraccionFila(81, true, actor, Bicho(objetivo), 7, flags, factor, -1);
}

// Combines the two rules seen so far: personaje is fixed at 7, and a null point answers false
// before the target is built.
bool CanDispararPistolaChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                int32_t flags, float factor) {
    return punto && TestInteraccionFila(84, true, actor, Punto(punto, escenario), 7, flags, factor);
}

void DispararPistolaChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(84, true, actor, Punto(punto, escenario), 7, flags, factor, 1);
}

// Row 85 is the SinImpacto neighbour of row 84; the fixed 7 and the floor value 1 are the same in
// both.
void DispararPistolaChusmaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                       int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(85, true, actor, Punto(punto, escenario), 7, flags, factor, 1);
}

bool CanDispararRifleCortoChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                   int32_t flags, float factor) {
    return punto && TestInteraccionFila(88, true, actor, Punto(punto, escenario), 7, flags, factor);
}

void DispararRifleCortoChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(88, true, actor, Punto(punto, escenario), 7, flags, factor, 1);
}

// Row 89 stands to row 88 as 85 stands to 84. Both short rifle actions at a point differ in
// nothing else.
void DispararRifleCortoChusmaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto,
                                                          int32_t escenario, int32_t flags, float factor) {
    if (punto) EjecutaInteraccionFila(89, true, actor, Punto(punto, escenario), 7, flags, factor, 1);
}

// Consults no row: two non-null pointers are enough for true. The answer therefore does not tell
// whether row 73, which the action performs, would pass its own test with a given personaje, flags
// and factor.
bool CanDispararRifleFrancoDirectoADummy(CBicho* actor, CDummy* dummy) {
    return actor && dummy;
}

// Uses row 73 with the window switch off, not row 24 of the ordinary long rifle shot. Only dummy
// is tested here; actor is handed on as it is.
void DispararRifleFrancoDirectoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                      float factor) {
    if (dummy) EjecutaInteraccionFila(73, false, actor, Dummy(dummy), personaje, flags, factor, -1);
}

// Forwards its arguments unchanged. The rules are those of CreateImpactoDesdeTrayectoria: a null
// trayectoria or punto produces nothing, while a null tirador is accepted.
void CreateImpactoDesdeTrayectoriaBicho(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                        const float* punto) {
    CreateImpactoDesdeTrayectoria(tirador, tipo, trayectoria, punto);
}
