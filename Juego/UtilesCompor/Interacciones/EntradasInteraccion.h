// The fixed entry points of the interactions, one per row and form: the name tells the weapon, the
// target kind and the source; each forwards to its generic form with its row. Test entries are
// `Can` + the perform entry's name.
#pragma once

#include <cstdint>

// The entries take these types by pointer only, so forward declarations are enough and an
// including file doesn't pull in the class headers. A caller that touches a member must include
// the full class itself, and so would an inline body added here.
class CBicho;
class CDummy;
// CSector is needed by a single entry, ExplotarGranadaEnPunto. The others start from an actor or,
// in CreateImpactoDesdeTrayectoriaBicho, from a shooter.
class CSector;

// This sets the usual argument order: actor, target, personaje, flags, factor. Test and perform
// share it here, so one set of arguments can serve both calls. personaje and flags are neighbours
// of the same type, so swapping them compiles without complaint. For example, with personaje 3 and
// flags 0, passing 0, 3 is accepted and read as personaje 0 with flags 3.
bool CanDispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
// Performs return void while tests return bool. A caller can't learn from a perform whether
// anything took place, so one that depends on the outcome has to keep the answer of the test.
void DispararArponABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
void DispararPistolaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor);
void DispararMetralletaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
// The tank entries carry two extra floats between the target and personaje, which makes seven
// arguments here against the usual five. There are no default arguments, so a five-argument call
// copied from another weapon doesn't compile. The two floats are neighbours of one type, so their
// order is not checked by the compiler.
bool CanDispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                             float factor);
// Takes the same seven arguments in the same order as its test. Numbers convert silently between
// int32_t and float in a call, so a misplaced value among the last five arguments may still
// compile.
void DispararTanqueABicho(CBicho* actor, CBicho* objetivo, float, float, int32_t personaje, int32_t flags,
                          float factor);
bool CanDispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
void DispararBazookaABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                  float factor);
void DispararRifleFrancoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor);
bool CanDispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                 float factor);
void DispararRifleCortoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                              float factor);
// Thrown weapons use the verb Lanzar where fired ones use Disparar. A search for every entry of a
// target kind has to cover both verbs, though the argument list of the knife is the usual one.
bool CanLanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
void LanzarCuchilloABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                               float factor);
void DispararSubfusilABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags, float factor);
// In the point forms the target is a bare float pointer. The type doesn't say how many floats
// stand behind it, so the compiler can't catch a buffer that is too short. The const means the
// entry takes the coordinates as input and doesn't hand a corrected point back through this
// argument.
bool CanDispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor);
void DispararArponAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
void DispararPistolaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
// This perform has no Can entry under its own name, so the caller decides which test to ask
// beforehand. Its argument list equals that of DispararPistolaAPunto, so the choice between the
// two rests on the name alone and a mix-up compiles.
void DispararPistolaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                     float factor);
// The test takes five arguments and has no suelo, while both performs below take six. Its answer
// therefore can't depend on the suelo value that the caller later passes to the shot.
bool CanDispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
// suelo comes last, after factor, and has no default, so each caller must state it. It is eight
// bits wide: a wider integer is cut to its low byte, so 256 arrives as 0 and 257 as 1. Reduce a
// wider flag to 0 or 1 before the call if only zero against non-zero matters.
void DispararMetralletaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor, uint8_t suelo);
// Keeps the same six arguments as DispararMetralletaAPunto, suelo included, so a caller can switch
// between the two without rebuilding its arguments.
void DispararMetralletaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor, uint8_t suelo);
// There are three separate families of this weapon: the plain one, Libre and Elevada. Each has its
// own test, so ask the test of the family whose perform will follow. The signatures are identical
// and the compiler won't notice a test taken from another family.
bool CanDispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararAmetralladoraAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
// The Silenciosa form is a perform with no Can entry of its own name. It shares the argument list
// of the plain perform, so the two can stand in the two branches of one condition with the same
// arguments.
void DispararAmetralladoraSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor);
bool CanDispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor);
void DispararAmetralladoraLibreAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor);
// Libre has a Silenciosa perform just as the plain family does, whereas Elevada is declared with
// one test and one perform. Code that picks the silent variant by family has to treat Elevada as
// its own case.
void DispararAmetralladoraLibreSilenciosaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                                int32_t flags, float factor);
bool CanDispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                           int32_t flags, float factor);
void DispararAmetralladoraElevadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                        float factor);
// The longest of the tank lists, with eight arguments: k follows factor and is taken by the test
// alone. Both are floats next to each other, so reversing them compiles. With factor 1 and k 2,
// the call must end in 1, 2.
bool CanDispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje,
                             int32_t flags, float factor, float k);
// Takes seven arguments, one fewer than its test because k is dropped. Whatever k contributed to
// the test's answer is not passed on to the shot.
void DispararTanqueAPunto(CBicho* actor, const float* punto, float, float, int32_t personaje, int32_t flags,
                          float factor);
// The cannon number is part of the name and not an argument, so code that holds the number in a
// variable has to choose the entry itself. The three tests have one signature and the performs
// another, so each group fits a table of function pointers of a single type.
bool CanDispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon1APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon2APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void DispararCanon3APunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
// The silent cannon forms have the same signature as the ordinary performs, so they can share one
// function pointer type with them. Each number thus has three entries: a test, a perform and a
// silent perform. Another cannon that keeps the pattern needs all three.
void DispararCanon1SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararCanon2SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
void DispararCanon3SilenciosoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                    float factor);
bool CanDispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                  float factor);
void DispararRifleFrancoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor);
// Here the SinImpacto form does have its own test, unlike the pistol and the Metralleta. Code that
// derives the test from the perform's name can do so for this weapon, but not for those two.
bool CanDispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje,
                                            int32_t flags, float factor);
void DispararRifleFrancoSinImpactoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                         float factor);
bool CanDispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                 float factor);
void DispararRifleCortoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
// Like the tank's point test, this one ends with an extra k after factor. It takes six arguments
// and the throw takes five, so the two argument lists can't be forwarded unchanged from one to the
// other.
bool CanLanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor,
                            float k);
void LanzarGranadaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
// The test sees just the actor and the point, while the throw also takes personaje, flags and
// factor. A true answer therefore can't reflect the values given for those three, and it is the
// same question whichever ones follow.
bool CanLanzarGranadaDirectaAPunto(CBicho* actor, const float* punto);
void LanzarGranadaDirectaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor);
bool CanDispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                              float factor);
void DispararBazookaAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                               float factor);
void DispararSubfusilAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                            float factor);
bool CanLanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                             float factor);
void LanzarCuchilloAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
// The direct rifle test works from actor and target alone, as the direct grenade test does.
// Changing personaje, flags or factor for the shot is no reason to ask again, since none of them
// reaches the test.
bool CanDispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo);
void DispararRifleFrancoDirectoABicho(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                      float factor);
bool CanDispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto);
void DispararRifleFrancoDirectoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                      float factor);
// The two object throws are declared as tests alone, so a caller gets a yes or no and nothing is
// thrown through these names. They share one signature, so exchanging the plain and the Largo form
// compiles and only changes the question asked.
bool CanLanzarObjetoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags, float factor);
bool CanLanzarObjetoLargoAPunto(CBicho* actor, const float* punto, int32_t personaje, int32_t flags,
                                float factor);
// The Chusma forms have no personaje: flags follows the target directly. This gives four arguments
// where the ordinary pistol has five, so a call copied from the ordinary form fails to compile
// until personaje is removed.
bool CanDispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
void DispararPistolaChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
bool CanDispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
void DispararRifleCortoChusmaABicho(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
bool CanDispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararPistolaChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
// Both Chusma weapons have a SinImpacto perform against a point and, as with the ordinary pistol,
// no Can entry of that name. The caller picks the test to go with it.
void DispararPistolaChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
bool CanDispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararRifleCortoChusmaAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
void DispararRifleCortoChusmaSinImpactoAPunto(CBicho* actor, const float* punto, int32_t flags, float factor);
// The explosion has no actor, so nothing about the place can be taken from one. The caller
// supplies the point and its sector as two separate arguments and has to keep them in agreement.
void ExplotarGranadaEnPunto(const float* punto, CSector* sector, int32_t personaje, int32_t flags,
                            float factor);

// From the window the actor stands at (nothing without one), at a unit's dummy, and the forms that
// take the point's scenario index. A missing dummy makes a test false and a perform do nothing.
bool CanDispararArponABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                        float factor);
// The argument list equals that of DispararArponABicho, and the window isn't among the arguments
// because it comes from the actor. The actor must therefore still be at its window when the
// perform runs, not just when the test was asked. Without one the call returns silently, and void
// gives the caller no sign of it.
void DispararArponABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                     float factor);
bool CanDispararBazookaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor);
void DispararBazookaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                       float factor);
bool CanDispararRifleFrancoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                              int32_t flags, float factor);
void DispararRifleFrancoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                           float factor);
bool CanDispararRifleCortoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                             int32_t flags, float factor);
void DispararRifleCortoABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor);
bool CanDispararPistolaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor);
void DispararPistolaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                       float factor);
// No suelo appears in the Metralleta forms aimed at a unit or a dummy, with or without a window.
// It belongs to the performs against a point.
bool CanDispararMetralletaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje,
                                             int32_t flags, float factor);
void DispararMetralletaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                          float factor);
bool CanLanzarCuchilloABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                         float factor);
void LanzarCuchilloABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                      float factor);
bool CanDispararSubfusilABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                           float factor);
void DispararSubfusilABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                                        float factor);
// A missing dummy and a refused shot both come back as false, so the result doesn't tell them
// apart. A caller that must distinguish them checks the pointer first.
bool CanDispararArponADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
void DispararArponADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
// Two conditions meet in the dummy forms from a window: the dummy must be present and the actor
// must stand at a window. If either fails, the perform does nothing.
bool CanDispararArponADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                        float factor);
void DispararArponADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                     float factor);
bool CanDispararBazookaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
void DispararBazookaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanDispararBazookaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor);
void DispararBazookaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                       float factor);
bool CanDispararPistolaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
void DispararPistolaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanDispararMetralletaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                 float factor);
void DispararMetralletaADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
// The tank keeps its two extra floats here too, but this test has no k, unlike the one against a
// point. Test and perform therefore take the same seven arguments.
bool CanDispararTanqueADummy(CBicho* actor, CDummy* dummy, float, float, int32_t personaje, int32_t flags,
                             float factor);
void DispararTanqueADummy(CBicho* actor, CDummy* dummy, float, float, int32_t personaje, int32_t flags,
                          float factor);
bool CanDispararRifleFrancoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                  float factor);
void DispararRifleFrancoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleFrancoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                              float factor);
void DispararRifleFrancoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                           float factor);
bool CanDispararRifleCortoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                 float factor);
void DispararRifleCortoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleCortoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                             float factor);
void DispararRifleCortoADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor);
bool CanDispararPistolaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor);
void DispararPistolaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                       float factor);
bool CanDispararMetralletaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                             float factor);
void DispararMetralletaADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                          float factor);
bool CanLanzarCuchilloADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
void LanzarCuchilloADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanLanzarCuchilloADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                         float factor);
void LanzarCuchilloADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                      float factor);
bool CanDispararSubfusilADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
void DispararSubfusilADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                           float factor);
void DispararSubfusilADummyDesdeVentana(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                        float factor);
// The point forms from a window insert escenario between the point and personaje, which puts three
// int32_t values in a row. With escenario 5, personaje 2 and flags 0 the call must read 5, 2, 0.
// Any other order compiles and sends the wrong scenario. Leaving escenario out does fail to
// compile, since five arguments don't fill six parameters.
bool CanDispararArponAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor);
void DispararArponAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                     int32_t flags, float factor);
bool CanDispararRifleFrancoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                              int32_t personaje, int32_t flags, float factor);
void DispararRifleFrancoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                           int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleFrancoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                        int32_t personaje, int32_t flags, float factor);
void DispararRifleFrancoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                     int32_t personaje, int32_t flags, float factor);
bool CanDispararRifleCortoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t personaje, int32_t flags, float factor);
void DispararRifleCortoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor);
// From a window the short rifle has a SinImpacto pair with its own test, though its plain point
// form has no SinImpacto variant. A caller that drops the window therefore can't just strip
// DesdeVentana from the name.
bool CanDispararRifleCortoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                       int32_t personaje, int32_t flags, float factor);
void DispararRifleCortoSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                    int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor);
void DispararPistolaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor);
void DispararPistolaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                 int32_t personaje, int32_t flags, float factor);
bool CanDispararMetralletaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t personaje, int32_t flags, float factor);
// This takes seven arguments, with escenario in third place and suelo last. The test above it
// takes six, without suelo.
void DispararMetralletaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor, uint8_t suelo);
void DispararMetralletaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                    int32_t personaje, int32_t flags, float factor,
                                                    uint8_t suelo);
// The window form of the grenade test has no k, unlike CanLanzarGranadaAPunto. Both take six
// arguments, but the third is escenario here and personaje there. Going from one to the other by
// name alone can compile, with integers and floats converted into the wrong places.
bool CanLanzarGranadaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor);
void LanzarGranadaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                     int32_t flags, float factor);
bool CanDispararBazookaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                          int32_t personaje, int32_t flags, float factor);
void DispararBazookaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor);
bool CanDispararSubfusilAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                           int32_t personaje, int32_t flags, float factor);
void DispararSubfusilAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                        int32_t personaje, int32_t flags, float factor);
bool CanLanzarCuchilloAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                         int32_t personaje, int32_t flags, float factor);
void LanzarCuchilloAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario, int32_t personaje,
                                      int32_t flags, float factor);
// As with the other object throws, this is declared as a test alone. It follows the window order,
// with escenario ahead of personaje.
bool CanLanzarObjetoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                       int32_t personaje, int32_t flags, float factor);
bool CanDispararPistolaChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
void DispararPistolaChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
bool CanDispararRifleCortoChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags,
                                                   float factor);
void DispararRifleCortoChusmaABichoDesdeVentana(CBicho* actor, CBicho* objetivo, int32_t flags, float factor);
// The list is point, escenario, flags, factor, which has the same types as the ordinary
// CanDispararPistolaAPunto with its point, personaje, flags, factor. If the wrong name is used the
// call still compiles, and a scenario index of 5 is read as personaje 5.
bool CanDispararPistolaChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                int32_t flags, float factor);
void DispararPistolaChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                             int32_t flags, float factor);
void DispararPistolaChusmaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                       int32_t flags, float factor);
bool CanDispararRifleCortoChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                   int32_t flags, float factor);
void DispararRifleCortoChusmaAPuntoDesdeVentana(CBicho* actor, const float* punto, int32_t escenario,
                                                int32_t flags, float factor);
void DispararRifleCortoChusmaSinImpactoAPuntoDesdeVentana(CBicho* actor, const float* punto,
                                                          int32_t escenario, int32_t flags, float factor);
// The direct form is declared for units, points and dummies, and its test takes two pointers in
// all three. Any condition that rests on personaje, flags or factor has to be checked by the
// caller.
bool CanDispararRifleFrancoDirectoADummy(CBicho* actor, CDummy* dummy);
void DispararRifleFrancoDirectoADummy(CBicho* actor, CDummy* dummy, int32_t personaje, int32_t flags,
                                      float factor);
// trayectoria points to rows of three floats, so trayectoria[1] starts three floats after
// trayectoria[0] and trayectoria[1][2] is the sixth float. A flat float pointer doesn't convert to
// it. No row count is passed, so the caller has to supply as many rows as the function reads.
// punto is a separate argument, and the caller keeps it consistent with the path.
void CreateImpactoDesdeTrayectoriaBicho(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                        const float* punto);
