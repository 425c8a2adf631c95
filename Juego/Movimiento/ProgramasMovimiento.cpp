// The op table of the movement manager (handler, stop, brake, pause and resume reactions, name) and
// its 24 programs, each a list of op numbers ending at the failing op.
#include "Juego/Movimiento/CGestorMovimiento.h"

#include <cstddef>

using G = CGestorMovimiento;

// Rows that never wait: abort on a brake, nothing else.
#define INSTANTANEA(op, nombre)                                                                              \
    { &G::op, &G::Nada, &G::Aborta, &G::Nada, &G::Nada, nombre, 0 }

// A row's place is its op number, so the order here must match the enum below and the 5 written in
// OpPasaSiguienteTr; a row put in the middle shifts every program. Rows may share a handler and
// differ in their reactions: EsperaSecTr and EsperaSecLibre wait alike, but only the first drops
// the use when stopped. EsperaFrenadaPT and EsperaFrenadaPM repeat the handlers and reactions of
// EsperaPathTool and EsperaPuntoManejo with 0 as their last value.
const G::COp G::s_ops[G::NUM_OPS] = {
    {&G::OpNula, &G::Nada, &G::Nada, &G::Nada, &G::Nada, "Nula", 0},
    INSTANTANEA(OpLanzaSecLibre, "LanzaSecLibre"),
    INSTANTANEA(OpQuitaSecLibre, "QuitaSecLibre"),
    INSTANTANEA(OpLanzaSecTr, "LanzaSecTr"),
    INSTANTANEA(OpNotificaTr, "NotificaTr"),
    INSTANTANEA(OpPasaPrimerTr, "PasaPrimerTr"),
    INSTANTANEA(OpPasaSiguienteTr, "PasaSiguienteTr"),
    INSTANTANEA(OpAtraviesaTr, "AtraviesaTr"),
    INSTANTANEA(OpUsareTr, "UsareTr"),
    INSTANTANEA(OpNoUsareTr, "NoUsareTr"),
    INSTANTANEA(OpEnfundaArma, "EnfundaArma"),
    INSTANTANEA(OpCambiaPostura, "CambiaPostura"),
    INSTANTANEA(OpCambiaPosturaPos, "CambiaPosturaPos"),
    INSTANTANEA(OpCambiaPosturaTr, "CambiaPosturaTr"),
    INSTANTANEA(OpCambiaPosASaco, "CambiaPosASaco"),
    INSTANTANEA(OpSalDeVentana, "SalDeVentana"),
    INSTANTANEA(OpSalDeFSTChungo, "SalDeFSTChungo"),
    INSTANTANEA(OpVeADescPos, "VeADescPos"),
    INSTANTANEA(OpVeAAndar, "VeAAndar"),
    INSTANTANEA(OpVeANadar, "VeANadar"),
    INSTANTANEA(OpZambullete, "Zambullete"),
    INSTANTANEA(OpSalDelAgua, "SalDelAgua"),
    INSTANTANEA(OpTeleport, "Teleport"),
    INSTANTANEA(OpVeAPuntoManejo, "VeAPuntoManejo"),
    INSTANTANEA(OpGira, "Gira"),
    INSTANTANEA(OpGiraHaciaPos, "GiraHaciaPos"),
    INSTANTANEA(OpGiraEnHabitaculo, "GiraEnHabitaculo"),
    INSTANTANEA(OpVeAPuntoManejo, "SigueBicho"),
    INSTANTANEA(OpReservaPosicion, "ReservaPosicion"),
    INSTANTANEA(OpOcupaPosicion, "OcupaPosicion"),
    INSTANTANEA(OpLiberaPosicion, "LiberaPosicion"),
    INSTANTANEA(OpLiberaPosicionCF, "LiberaPosicionCF"),
    INSTANTANEA(OpSumerge, "Sumerge"),
    INSTANTANEA(OpEmerge, "Emerge"),
    INSTANTANEA(OpFrena, "Frena"),
    INSTANTANEA(OpFrenaPuntoManejo, "FrenaPuntoManejo"),
    {&G::OpEsperaSecTr, &G::ParaSecuenciaYUso, &G::ParaSecuenciaYUso, &G::PausaSecuencia, &G::Nada,
     "EsperaSecTr", 0},
    {&G::OpEsperaLlegaATr, &G::StopLlegaATr, &G::FrenaAPrograma19, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaLlegaATr", 1},
    {&G::OpEsperaAtraviesaTr, &G::StopAtraviesaTr, &G::Aborta, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaAtraviesaTr", 0},
    {&G::OpEsperaSecTr, &G::ParaSecuencia, &G::ParaSecuencia, &G::PausaSecuencia, &G::Nada, "EsperaSecLibre",
     0},
    {&G::OpEsperaTiempo, &G::Nada, &G::Nada, &G::Nada, &G::Nada, "EsperaTiempo", 0},
    {&G::OpCumple, &G::Nada, &G::Nada, &G::Nada, &G::Nada, "Cumple", 0},
    {&G::OpEsperaMotor, &G::StopMotor, &G::Aborta, &G::PausaMotor, &G::ReanudaMotor, "EsperaMotor", 0},
    {&G::OpEsperaFSTChungo, &G::StopMotor, &G::Aborta, &G::PausaMotor, &G::ReanudaMotor, "EsperaFSTChungo",
     0},
    {&G::OpEsperaPostura, &G::StopPostura, &G::Aborta, &G::PausaPostura, &G::ReanudaMotor, "EsperaPostura",
     0},
    {&G::OpEsperaPosturaSF, &G::StopPostura, &G::Aborta, &G::PausaPostura, &G::ReanudaMotor,
     "EsperaPosturaSF", 0},
    {&G::OpEsperaDisparador, &G::StopDisparador, &G::Aborta, &G::PausaDisparador, &G::Nada,
     "EsperaDisparador", 0},
    {&G::OpPegateACulo, &G::StopPathTool, &G::FrenaAPrograma18, &G::PausaMotor, &G::ReanudaMotor,
     "PegateACulo", 1},
    {&G::OpEsperaPathTool, &G::StopPathTool, &G::FrenaAPrograma18, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaPathTool", 1},
    {&G::OpEsperaPathToolVer, &G::StopPathTool, &G::FrenaAPrograma18, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaPathToolParaSiVesDestino", 1},
    {&G::OpEsperaPuntoManejo, &G::StopResolutor, &G::FrenaAPrograma19, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaPuntoManejo", 1},
    {&G::OpEsperaPathTool, &G::StopPathTool, &G::FrenaAPrograma18, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaFrenadaPT", 0},
    {&G::OpEsperaPuntoManejo, &G::StopResolutor, &G::FrenaAPrograma19, &G::PausaMotor, &G::ReanudaMotor,
     "EsperaFrenadaPM", 0},
};

#undef INSTANTANEA

namespace {

// These names are row numbers of s_ops, written out so that the lists below can be read. The gaps
// at 1, 2, 27 and 39 are rows these programs do not list. Nothing checks the numbers against the
// table, so both must change together.
enum : uint8_t {
    Nula = 0,
    LanzaSecTr = 3,
    NotificaTr = 4,
    // OpPasaSiguienteTr searches the running program for this number to find the start of its
    // loop.
    PasaPrimerTr = 5,
    PasaSiguienteTr = 6,
    AtraviesaTr = 7,
    UsareTr = 8,
    NoUsareTr = 9,
    EnfundaArma = 10,
    CambiaPostura = 11,
    CambiaPosturaPos = 12,
    CambiaPosturaTr = 13,
    CambiaPosASaco = 14,
    SalDeVentana = 15,
    SalDeFSTChungo = 16,
    VeADescPos = 17,
    VeAAndar = 18,
    VeANadar = 19,
    Zambullete = 20,
    SalDelAgua = 21,
    Teleport = 22,
    VeAPuntoManejo = 23,
    Gira = 24,
    GiraHaciaPos = 25,
    GiraEnHabitaculo = 26,
    ReservaPosicion = 28,
    OcupaPosicion = 29,
    LiberaPosicion = 30,
    LiberaPosicionCF = 31,
    Sumerge = 32,
    Emerge = 33,
    Frena = 34,
    FrenaPuntoManejo = 35,
    EsperaSecTr = 36,
    EsperaLlegaATr = 37,
    EsperaAtraviesaTr = 38,
    EsperaTiempo = 40,
    Cumple = 41,
    EsperaMotor = 42,
    EsperaFSTChungo = 43,
    EsperaPostura = 44,
    EsperaPosturaSF = 45,
    EsperaDisparador = 46,
    PegateACulo = 47,
    EsperaPathTool = 48,
    EsperaPathToolVer = 49,
    EsperaPuntoManejo = 50,
    EsperaFrenadaPT = 51,
    EsperaFrenadaPM = 52,
};

// The preparation block: release a held position, let a posture change finish, holster the weapon,
// leave a special posture, then take the program's posture.
#define PREPARACION                                                                                          \
    LiberaPosicion, EsperaPosturaSF, EsperaDisparador, EnfundaArma, EsperaDisparador, SalDeFSTChungo,        \
        EsperaFSTChungo, CambiaPostura, EsperaPostura

// Loaded by Aborta to make an order end as failed.
const uint8_t kP0[] = {Nula};
// Fulfilled on its first op, for an order with nothing to do.
const uint8_t kP1[] = {Cumple, Nula};
const uint8_t kP2[] = {PREPARACION, VeADescPos, EsperaPathTool, Cumple, Nula};
// Like program 2, but the walk may end as soon as the unit sees the place, so it has to be turned
// towards it afterwards.
const uint8_t kP3[] = {PREPARACION, VeADescPos, EsperaPathToolVer, GiraHaciaPos, EsperaMotor, Cumple, Nula};
// VeAAndar first replaces the target by a permitted place. Once the unit has left the water the
// second walk goes to that same place, now on foot.
const uint8_t kP4[] = {PREPARACION, VeAAndar,       EsperaPathTool, SalDelAgua, EsperaMotor,
                       VeADescPos,  EsperaPathTool, Cumple,         Nula};
// The first walk goes to the shore point and Gira faces the heading found by VeANadar. That must
// come before Zambullete, which starts the swim with the unit's present heading. The last walk
// then swims to the target, which VeANadar kept.
const uint8_t kP5[] = {PREPARACION, VeANadar,   EsperaPathTool, Gira,   EsperaMotor, Zambullete,
                       EsperaMotor, VeADescPos, EsperaPathTool, Cumple, Nula};
const uint8_t kP6[] = {PREPARACION, VeAPuntoManejo, EsperaPuntoManejo, Cumple, Nula};
// The only program with a loop. The preparation fills indexes 0 to 8, PasaPrimerTr is 9 and
// PasaSiguienteTr is 18. With two doors queued, ops 9 to 18 run twice before Cumple. UsareTr comes
// after PasaPrimerTr because that op sets the target it marks.
const uint8_t kP7[] = {
    PREPARACION,       PasaPrimerTr, UsareTr,    EsperaLlegaATr,  LanzaSecTr, EsperaSecTr, AtraviesaTr,
    EsperaAtraviesaTr, NoUsareTr,    NotificaTr, PasaSiguienteTr, Cumple,     Nula};
// The preparation is written out because ReservaPosicion has to come second: after the unit's old
// position is released, and before it changes posture or walks to a place that may be taken.
// Teleport then sets it exactly on the spot, and the position is occupied only once its posture is
// reached.
const uint8_t kP8[] = {LiberaPosicion, ReservaPosicion,  EsperaPosturaSF, EsperaDisparador,
                       EnfundaArma,    EsperaDisparador, SalDeFSTChungo,  EsperaFSTChungo,
                       CambiaPostura,  EsperaPostura,    VeADescPos,      EsperaPathTool,
                       Gira,           EsperaMotor,      Teleport,        CambiaPosturaPos,
                       EsperaPostura,  OcupaPosicion,    Cumple,          Nula};
// Program 8 without the posture change and the walk: the unit turns where it stands and is then
// put in place.
const uint8_t kP9[] = {LiberaPosicion, ReservaPosicion,  EsperaPosturaSF, EsperaDisparador,
                       EnfundaArma,    EsperaDisparador, SalDeFSTChungo,  EsperaFSTChungo,
                       Gira,           EsperaMotor,      Teleport,        CambiaPosturaPos,
                       EsperaPostura,  OcupaPosicion,    Cumple,          Nula};
// Takes the position with no wait at all, so the posture must be the one set at once,
// CambiaPosASaco.
const uint8_t kP10[] = {LiberaPosicion, ReservaPosicion, Teleport, CambiaPosASaco,
                        OcupaPosicion,  Cumple,          Nula};
// Uses the strict form, so the order fails when the unit holds no position.
const uint8_t kP11[] = {LiberaPosicionCF, Cumple, Nula};
// Turns on the spot and leaves the weapon and any held position alone.
const uint8_t kP12[] = {EsperaPosturaSF, SalDeFSTChungo, EsperaFSTChungo, Gira, EsperaMotor, Cumple, Nula};
// The weapon is put away before the unit leaves the window, and the turn waits until the new
// posture is reached.
const uint8_t kP13[] = {EsperaDisparador, EnfundaArma, EsperaDisparador, EsperaPosturaSF, SalDeVentana,
                        EsperaPostura,    Gira,        EsperaMotor,      Cumple,          Nula};
const uint8_t kP14[] = {EsperaDisparador, GiraEnHabitaculo, EsperaMotor, Cumple, Nula};
// The preparation with its last change replaced by CambiaPosturaTr, which passes the order's
// object along with the mode.
const uint8_t kP15[] = {LiberaPosicion,
                        EsperaPosturaSF,
                        EsperaDisparador,
                        EnfundaArma,
                        EsperaDisparador,
                        SalDeFSTChungo,
                        EsperaFSTChungo,
                        CambiaPosturaTr,
                        EsperaPostura,
                        Cumple,
                        Nula};
const uint8_t kP16[] = {LiberaPosicion, CambiaPosASaco, Cumple, Nula};
// Program 2 with a turn to the ordered heading after arrival.
const uint8_t kP17[] = {PREPARACION, VeADescPos, EsperaPathTool, Gira, EsperaMotor, Cumple, Nula};
// Loaded when a path tool walk is braked. A further brake during its wait loads it again.
const uint8_t kP18[] = {Frena, EsperaFrenadaPT, Cumple, Nula};
const uint8_t kP19[] = {FrenaPuntoManejo, EsperaFrenadaPM, Cumple, Nula};
// Counts down m_contador, which must hold the number of ticks before the program starts.
const uint8_t kP20[] = {EsperaTiempo, Cumple, Nula};
// Has no Cumple, because PegateACulo does not move on by itself: following ends by a request or by
// failure.
const uint8_t kP21[] = {PREPARACION, PegateACulo, Nula};
// Sumerge reports the program fulfilled itself, as Emerge does in program 23.
const uint8_t kP22[] = {Sumerge, Cumple, Nula};
const uint8_t kP23[] = {Emerge, Cumple, Nula};

#undef PREPARACION

// Takes the length from the array's type, which is lost once s_programas holds plain pointers. The
// closing Nula is counted: program 20 has length 3.
template <std::size_t N> constexpr int32_t Longitud(const uint8_t (&)[N]) {
    return int32_t(N);
}
// Must stay in the same order as s_programas, since one program number indexes both.
const int32_t kLongitudes[G::NUM_PROGRAMAS] = {
    Longitud(kP0),  Longitud(kP1),  Longitud(kP2),  Longitud(kP3),  Longitud(kP4),  Longitud(kP5),
    Longitud(kP6),  Longitud(kP7),  Longitud(kP8),  Longitud(kP9),  Longitud(kP10), Longitud(kP11),
    Longitud(kP12), Longitud(kP13), Longitud(kP14), Longitud(kP15), Longitud(kP16), Longitud(kP17),
    Longitud(kP18), Longitud(kP19), Longitud(kP20), Longitud(kP21), Longitud(kP22), Longitud(kP23)};

} // namespace

// The place in this table is the program number. 0, 18 and 19 are written as plain numbers in the
// brake reactions, and those programs must keep their places.
const uint8_t* const G::s_programas[G::NUM_PROGRAMAS] = {kP0,  kP1,  kP2,  kP3,  kP4,  kP5,  kP6,  kP7,
                                                         kP8,  kP9,  kP10, kP11, kP12, kP13, kP14, kP15,
                                                         kP16, kP17, kP18, kP19, kP20, kP21, kP22, kP23};

int32_t G::GetLongitudPrograma(int32_t programa) {
    // A number outside the table gives 0, which no real program has, so a caller can tell a bad
    // number without reading past the end.
    return programa >= 0 && programa < NUM_PROGRAMAS ? kLongitudes[programa] : 0;
}
