// The interaction entry points.
#include "Juego/UtilesCompor/Interacciones/EntradasInteraccion.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"

namespace {
// A point is looked up in the actor's own scenario.
int32_t Esc(const CBicho* actor) {
    // A null actor gives -1 instead of being dereferenced, so the point entries can build their
    // call without one.
    return actor ? actor->GetEscenario() : -1;
}
} // namespace

// Asks about row 0 without performing it. The entries differ mainly in the row they fix, so a
// change to the table's numbering has to be carried over here by hand.
bool CanDispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    return TestInteraccionBicho(0, actor, objetivo, personaje, flags, factor);
}

// Performs the row its test asks about, so both read the same reach, line and switches. Whether
// the checks run again is up to INTER_COMPRUEBA in flags.
void DispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionBicho(0, actor, objetivo, personaje, flags, factor);
}

bool CanDispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor) {
    // Row numbers jump from 0 to 2 and on to 3, so a row cannot be worked out from the order of
    // the entries.
    return TestInteraccionBicho(2, actor, objetivo, personaje, flags, factor);
}

void DispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    // A caller that has already tested the shot can leave INTER_COMPRUEBA out of flags; one that
    // has not should set it.
    EjecutaInteraccionBicho(2, actor, objetivo, personaje, flags, factor);
}

bool CanDispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor) {
    // The factor scales the reach in the flat distance test: with a reach of 100, 0.5 allows 50.
    // Rows measured in three dimensions do not use it.
    return TestInteraccionBicho(3, actor, objetivo, personaje, flags, factor);
}

void DispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor) {
    // INTER_SIN_DISTANCIA in flags drops the distance check alone; the line and the aiming zone
    // still count when the checks run.
    EjecutaInteraccionBicho(3, actor, objetivo, personaje, flags, factor);
}

bool CanDispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                             float factor) {
    // The two unnamed floats are accepted and dropped, so no value passed there changes the
    // answer.
    return TestInteraccionBicho(4, actor, objetivo, personaje, flags, factor);
}

void DispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                          float factor) {
    // Ignores the same two floats as its test, which keeps the signatures of the pair alike.
    EjecutaInteraccionBicho(4, actor, objetivo, personaje, flags, factor);
}

bool CanDispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor) {
    // Row 5 is for a unit as target; the same weapon against a point uses row 66, so a change to
    // one does not reach the other.
    return TestInteraccionBicho(5, actor, objetivo, personaje, flags, factor);
}

void DispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionBicho(5, actor, objetivo, personaje, flags, factor);
}

bool CanDispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                  float factor) {
    // Units use row 7 and points row 52. Row 52 plays the rotating hit sounds and row 7 does not.
    return TestInteraccionBicho(7, actor, objetivo, personaje, flags, factor);
}

void DispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor) {
    // Must stay on the row of its test, 7; rows 72 and 74 belong to the direct entries further
    // down.
    EjecutaInteraccionBicho(7, actor, objetivo, personaje, flags, factor);
}

bool CanDispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor) {
    // Row 9 serves units, row 56 points; the variant with the fixed character uses row 80 instead.
    return TestInteraccionBicho(9, actor, objetivo, personaje, flags, factor);
}

void DispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor) {
    EjecutaInteraccionBicho(9, actor, objetivo, personaje, flags, factor);
}

bool CanLanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                             float factor) {
    // Row 13 handles a unit as target and row 70 a point, each with its own checks.
    return TestInteraccionBicho(13, actor, objetivo, personaje, flags, factor);
}

void LanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionBicho(13, actor, objetivo, personaje, flags, factor);
}

bool CanDispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor) {
    // Row 15 is the unit side of this weapon; its point side is row 68.
    return TestInteraccionBicho(15, actor, objetivo, personaje, flags, factor);
}

void DispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionBicho(15, actor, objetivo, personaje, flags, factor);
}

bool CanDispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor) {
    // A bare point carries no sector, so the actor's scenario goes along to find one. The closing
    // 1.0 is k, which leaves the row's minimum distance as it stands.
    return TestInteraccionPunto(34, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    // The closing 1 is the argument that the Metralleta entries let their caller choose as suelo;
    // it is not k.
    EjecutaInteraccionPunto(34, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor) {
    // Tests row 36 alone. The variant without impact performs row 37, whose settings this answer
    // does not read.
    return TestInteraccionPunto(36, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                           float factor) {
    // Row 36 is one of the rows with rotating hit sounds, so a shot that finds a sector also moves
    // the index shared with the rifle rows.
    EjecutaInteraccionPunto(36, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararPistolaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                     float factor) {
    // Row 37 has no test entry of its own here; INTER_COMPRUEBA in flags makes the perform check
    // the row itself. It shares the rotating hit sounds with row 36.
    EjecutaInteraccionPunto(37, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor) {
    // The test takes no suelo, since that value matters only to the perform.
    return TestInteraccionPunto(38, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor, uint8_t suelo) {
    // Here suelo comes from the caller, where most point entries pass a fixed 1.
    EjecutaInteraccionPunto(38, actor, punto, Esc(actor), personaje, flags, factor, suelo);
}

void DispararMetralletaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor, uint8_t suelo) {
    // Row 39 also takes suelo from its caller, so switching between this entry and the one for row
    // 38 keeps that choice.
    EjecutaInteraccionPunto(39, actor, punto, Esc(actor), personaje, flags, factor, suelo);
}

bool CanDispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor) {
    // Rows 40 to 44 cover three kinds of this weapon: 40 and 41, 42 and 43, and 44 alone.
    return TestInteraccionPunto(40, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor) {
    // Same row as the test, with suelo fixed at 1, unlike the Metralleta entries.
    EjecutaInteraccionPunto(40, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararAmetralladoraSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor) {
    // Row 41 has no test entry here; callers can ask about row 40, or have row 41 checked through
    // flags.
    EjecutaInteraccionPunto(41, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor) {
    // The free kind has its own row, so a yes for row 40 says nothing about this one.
    return TestInteraccionPunto(42, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor) {
    // Performs row 42, the one just tested; row 43 is its silent partner.
    EjecutaInteraccionPunto(42, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararAmetralladoraLibreSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                                int32_t flags, float factor) {
    // The silent partner sits one row after the audible one, 42 to 43, just as 40 goes to 41.
    EjecutaInteraccionPunto(43, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor) {
    // The raised kind has row 44 and no silent partner: row 45 already belongs to the tank.
    return TestInteraccionPunto(44, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor) {
    EjecutaInteraccionPunto(44, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje,
                             int32_t flags, float factor, float k) {
    // The caller's k goes through instead of 1.0. It scales the square of the minimum distance, so
    // 0.25 halves that distance and 0 removes it.
    return TestInteraccionPunto(45, actor, punto, Esc(actor), personaje, flags, factor, k);
}

void DispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje, int32_t flags,
                          float factor) {
    // Takes no k, so one used for the test does not carry over when flags ask for a new check. The
    // closing 1 is suelo, and the two unnamed floats are dropped again.
    EjecutaInteraccionPunto(45, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor) {
    // Rows 46, 47 and 48 are the three cannons; each silent form is three rows further on, at 49,
    // 50 and 51.
    return TestInteraccionPunto(46, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionPunto(46, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor) {
    // Each cannon is tested on its own row, so the reach of one can change without touching the
    // others.
    return TestInteraccionPunto(47, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionPunto(47, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor) {
    // Row 48 is the last cannon row with a test entry; the silent rows after it can only be
    // performed from here.
    return TestInteraccionPunto(48, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionPunto(48, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararCanon1SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor) {
    // Silent form of row 46. With INTER_COMPRUEBA it is row 49 that gets checked, not 46.
    EjecutaInteraccionPunto(49, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararCanon2SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor) {
    // Row 50 pairs with row 47; keep the step of three if the cannon rows are moved.
    EjecutaInteraccionPunto(50, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

void DispararCanon3SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor) {
    // Row 51 pairs with row 48 and closes the cannon block; row 52 already belongs to the rifle.
    EjecutaInteraccionPunto(51, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                  float factor) {
    // Rows 52 to 60 use the rotating hit sounds, which takes in this rifle's rows 52 and 53 and
    // the short rifle's row 56.
    return TestInteraccionPunto(52, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor) {
    EjecutaInteraccionPunto(52, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                            int32_t flags, float factor) {
    // Unlike the pistol's row 37, this row without impact has a test entry of its own.
    return TestInteraccionPunto(53, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor) {
    // Performs row 53, so test with the matching entry and not with the one for row 52.
    EjecutaInteraccionPunto(53, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor) {
    // The short rifle's point row is 56, not 54, so the rifle rows do not follow one another
    // without gaps.
    return TestInteraccionPunto(56, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor) {
    // Shares the rotating hit sound index with rows 36, 37, 52 and 53: shots from different
    // weapons advance one sequence.
    EjecutaInteraccionPunto(56, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanLanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor,
                            float k) {
    // Like the tank, the grenade lets the caller scale the squared minimum distance: with a
    // minimum of 10, k = 0.25 accepts points from 5 on.
    return TestInteraccionPunto(63, actor, punto, Esc(actor), personaje, flags, factor, k);
}

void LanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    // The closing 1 stands in the place of suelo. The k of the test has no counterpart here.
    EjecutaInteraccionPunto(63, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanLanzarGranadaDirectaAPunto(CBicho* actor, const float* punto) {
    // Names no row and takes no character, flags or factor, so the answer cannot depend on the
    // reach of row 65, which the perform uses.
    return TestPuntoEnEscenario(actor, punto, Esc(actor));
}

void LanzarGranadaDirectaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor) {
    // Leaves out the last argument, so the default declared for EjecutaInteraccionPunto applies
    // instead of an explicit 1.
    EjecutaInteraccionPunto(65, actor, punto, Esc(actor), personaje, flags, factor);
}

bool CanDispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor) {
    // The point side of row 5, with its own reach and line settings.
    return TestInteraccionPunto(66, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                           float factor) {
    EjecutaInteraccionPunto(66, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor) {
    // Tests row 68 against a point; row 15 is the one for a unit.
    return TestInteraccionPunto(68, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void DispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor) {
    EjecutaInteraccionPunto(68, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanLanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor) {
    // A knife thrown at a point uses row 70; aiming it at a unit goes through row 13 instead.
    return TestInteraccionPunto(70, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

void LanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor) {
    EjecutaInteraccionPunto(70, actor, punto, Esc(actor), personaje, flags, factor, 1);
}

bool CanDispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo) {
    // Takes only the two units, so a yes here does not stand for the checks of row 72.
    return TestInteraccionTrivial(actor, objetivo);
}

void DispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                      float factor) {
    // Row 72 is the direct shot, apart from row 7, which the ordinary entry for a unit tests and
    // performs.
    EjecutaInteraccionBicho(72, actor, objetivo, personaje, flags, factor);
}

bool CanDispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto) {
    // Asks only about the point and the actor's scenario, with no row, as the direct grenade does.
    return TestPuntoEnEscenario(actor, punto, Esc(actor));
}

void DispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor) {
    // Row 74 also relies on the declared default for the last argument, like row 65.
    EjecutaInteraccionPunto(74, actor, punto, Esc(actor), personaje, flags, factor);
}

bool CanLanzarObjetoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                           float factor) {
    // Row 75 is only tested here; no entry in this group performs it, so the caller carries out
    // the throw by other means.
    return TestInteraccionPunto(75, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

bool CanLanzarObjetoLargoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor) {
    // Row 77 is the long throw and, like row 75, has just a test. The two rows can give different
    // answers for the same point.
    return TestInteraccionPunto(77, actor, punto, Esc(actor), personaje, flags, factor, 1.0f);
}

bool CanDispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor) {
    // The character is fixed at 7, so the reach is looked up for 7 whoever the actor is.
    return TestInteraccionBicho(78, actor, objetivo, 7, flags, factor);
}

void DispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor) {
    // Passes the same 7 as its test; a different number would make a checked perform measure
    // another reach.
    EjecutaInteraccionBicho(78, actor, objetivo, 7, flags, factor);
}

bool CanDispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor) {
    // Row 80 with character 7, separate from row 9, where the caller names the character.
    return TestInteraccionBicho(80, actor, objetivo, 7, flags, factor);
}

void DispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor) {
    EjecutaInteraccionBicho(80, actor, objetivo, 7, flags, factor);
}

bool CanDispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor) {
    // Point version for character 7. Row 82 is not among the rows with rotating hit sounds, unlike
    // the ordinary pistol's row 36.
    return TestInteraccionPunto(82, actor, punto, Esc(actor), 7, flags, factor, 1.0f);
}

void DispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor) {
    EjecutaInteraccionPunto(82, actor, punto, Esc(actor), 7, flags, factor, 1);
}

void DispararPistolaChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags, float factor) {
    // Row 83 has no test entry here; a caller can ask about row 82 or set INTER_COMPRUEBA to have
    // row 83 checked.
    EjecutaInteraccionPunto(83, actor, punto, Esc(actor), 7, flags, factor, 1);
}

bool CanDispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor) {
    // The short rifle's point row for character 7 is 86, not 84, so it cannot be reached by
    // counting on from the pistol's rows.
    return TestInteraccionPunto(86, actor, punto, Esc(actor), 7, flags, factor, 1.0f);
}

void DispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor) {
    EjecutaInteraccionPunto(86, actor, punto, Esc(actor), 7, flags, factor, 1);
}

void DispararRifleCortoChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags,
                                              float factor) {
    // Row 87 follows the row with impact, 86, as 83 follows 82, and likewise can only be performed
    // from here.
    EjecutaInteraccionPunto(87, actor, punto, Esc(actor), 7, flags, factor, 1);
}

void ExplotarGranadaEnPunto(const float* punto, CSector* sector, int32_t personaje, int32_t flags,
                            float factor) {
    // The sector serves only to name the scenario and is not passed on itself; a null one gives
    // -1. No actor goes along, so the call names nobody as the source of the blast.
    EjecutaExplosionEnPunto(punto, sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1, personaje,
                            flags, factor);
}
