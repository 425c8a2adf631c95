// The cursor table (built at program load) and the cursor manager: picture binding, substitution of
// the replaceable cursors and the frame animation.
#include "Main/Cursores/CGestorCursores.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

namespace {

// The position of a row in kTabla is the cursor id itself. A row inserted or removed in the middle
// would shift all later ids and break those named in kContornos, kReemplazables and the header's
// constants.
struct CFilaCursor {
    const char* nombre; // null: an outline cursor, no frames
    // How many calls of Step the frame lasts; copied into the frame record when the table is
    // built.
    int32_t duracion;
};

// One named frame per cursor; "Se\xF1uelo" keeps the Latin-1 letter of the library's name.
const CFilaCursor kTabla[kNumCursores] = {
    {"Flecha", 3},              // 0
    {"Flecha", 1},              // 1
    {"enganche", 3},            // 2
    {"Pistola", 1},             // 3
    {"NPistola", 1},            // 4
    {"NCuchillo", 1},           // 5
    {"Cuchillo", 2},            // 6
    {"NLCuchi", 1},             // 7
    {"LCuchillo", 1},           // 8
    {"LCuchillo", 3},           // 9
    {"Interr01", 2},            // 10
    {"Debug", 1},               // 11
    {"Usar01", 2},              // 12
    {"Conducc00", 2},           // 13
    {"Flecha", 1},              // 14
    {"CogerA03", 1},            // 15
    {"CogerA03", 1},            // 16
    {"NCabeEnIn", 1},           // 17
    {"CogerDes", 1},            // 18
    {"Camara00", 1},            // 19
    {"Camara00", 1},            // 20
    {"Vista0", 1},              // 21
    {"Vista0", 3},              // 22
    {"PtoMira", 1},             // 23
    {"nPtoMira", 1},            // 24
    {"gas", 1},                 // 25
    {"Escalar0", 3},            // 26
    {"Nadar", 3},               // 27
    {nullptr, 1},               // 28
    {nullptr, 1},               // 29
    {nullptr, 1},               // 30
    {nullptr, 1},               // 31
    {"Briefing", 1},            // 32
    {"Distrae0", 1},            // 33
    {"Distrae0", 2},            // 34
    {"Salta00", 1},             // 35
    {"Exam0", 2},               // 36
    {"NExam0", 1},              // 37
    {"ojoa", 1},                // 38
    {"emuerto", 1},             // 39
    {"eagujero", 1},            // 40
    {"Intercc00", 2},           // 41
    {"Usar01", 2},              // 42
    {"NUsarInv", 2},            // 43
    {"NDBote", 1},              // 44
    {"DBote", 1},               // 45
    {"NDBoteN", 1},             // 46
    {"DBoteN", 1},              // 47
    {"NReparar", 1},            // 48
    {"Reparar0", 2},            // 49
    {"Cable0", 3},              // 50
    {"Poste00", 3},             // 51
    {"Granada", 1},             // 52
    {"NGrana", 1},              // 53
    {"LanzaGranada", 2},        // 54
    {"Detector1", 2},           // 55
    {"apostarventana", 3},      // 56
    {"NApven", 3},              // 57
    {"NApVen", 1},              // 58
    {"ApostarVentana", 1},      // 59
    {"Puerta1", 2},             // 60
    {"Puerta1", 1},             // 61
    {"agujero1", 3},            // 62
    {"Naguj0", 3},              // 63
    {"Paso00", 3},              // 64
    {"CondVA0", 2},             // 65
    {"Vehicai0", 1},            // 66
    {"VehicuA1", 1},            // 67
    {"NVehicuA1", 1},           // 68
    {"Vehicai0", 1},            // 69
    {"NVehicai", 1},            // 70
    {"UEscala00", 3},           // 71
    {"apostarventana", 1},      // 72
    {"NApVen", 1},              // 73
    {"SaltVen1", 3},            // 74
    {"Sensi1", 2},              // 75
    {"jering0", 2},             // 76
    {"jeringN", 1},             // 77
    {"Cizalla0", 3},            // 78
    {"NCizalla", 1},            // 79
    {"NCizalla", 3},            // 80
    {"Sigueme1", 1},            // 81
    {"Sigueme1", 1},            // 82
    {"Quedate1", 1},            // 83
    {"Quedate1", 1},            // 84
    {"Bazoka", 1},              // 85
    {"Nptomge", 1},             // 86
    {"Tirarse0", 3},            // 87
    {"Bomba", 1},               // 88
    {"NBomba", 1},              // 89
    {"BombaT", 1},              // 90
    {"NBombaT", 1},             // 91
    {"Mina", 1},                // 92
    {"Minaccn", 1},             // 93
    {"Minacc1", 1},             // 94
    {"MinaContraCarroN", 1},    // 95
    {"Llave", 1},               // 96
    {"NLlave", 1},              // 97
    {"Llave", 2},               // 98
    {"Llave", 2},               // 99
    {"NLlave", 1},              // 100
    {"RomperCuello", 1},        // 101
    {"NRomperCuello", 1},       // 102
    {"JerinEsp0", 2},           // 103
    {"JerinEspN", 1},           // 104
    {"Arriba", 1},              // 105
    {"Abajo", 1},               // 106
    {"Desact0", 2},             // 107
    {"Esconde0", 2},            // 108
    {"NEscon0", 2},             // 109
    {"SalEsc0", 3},             // 110
    {"Atontar1", 1},            // 111
    {"Atontar2", 1},            // 112
    {"GPared1", 1},             // 113
    {"GPared2", 1},             // 114
    {"puerta1", 1},             // 115
    {"puertac", 1},             // 116
    {"puerta1", 1},             // 117
    {"puertac", 1},             // 118
    {"Molotov", 1},             // 119
    {"Molotov2", 1},            // 120
    {"MolotovT", 2},            // 121
    {"Pegarse00", 3},           // 122
    {"NPegarseABicho", 1},      // 123
    {"Empujar", 1},             // 124
    {"EmpujarN", 1},            // 125
    {"ComidaPerro", 1},         // 126
    {"ComidaPerroN", 1},        // 127
    {"CPerroNar", 1},           // 128
    {"NCPerroNar", 1},          // 129
    {"ComidaPeces", 1},         // 130
    {"NComidaPeces", 1},        // 131
    {"Arpon1", 1},              // 132
    {"ArponN", 1},              // 133
    {"LanzaTabaco", 1},         // 134
    {"LanzarTabacoN", 1},       // 135
    {"Metralleta", 1},          // 136
    {"NMetralleta", 1},         // 137
    {"EscaleraEnrollable1", 1}, // 138
    {"NEscalaEnrollable", 1},   // 139
    {"Amordazar", 1},           // 140
    {"NAmordazar", 1},          // 141
    {"RifleCorto", 1},          // 142
    {"NRifleCorto", 1},         // 143
    {"Cepo1", 1},               // 144
    {"Cepon", 1},               // 145
    {"SalirFachada1", 3},       // 146
    {"Autotransfer", 1},        // 147
    {"EspiaMirar", 1},          // 148
    {"EspiaVeAPunto", 1},       // 149
    {"NEspiaVeAPunto", 1},      // 150
    {"PtoMGe", 1},              // 151
    {"NPtoMGe", 1},             // 152
    {"Interr01", 1},            // 153
    {"NInterrogar", 1},         // 154
    {"Se\xF1"
     "uelo",
     1}, // 155
    {"Se\xF1"
     "ueloN",
     1},                       // 156
    {"Robar0", 2},             // 157
    {"Escape", 1},             // 158
    {"Inter1", 2},             // 159
    {"Narcotizar", 1},         // 160
    {"NarcotizarN", 1},        // 161
    {"Zodiak0", 2},            // 162
    {"NZodiak0", 2},           // 163
    {"GolpearConBotella", 1},  // 164
    {"GolpearConBotellaN", 1}, // 165
    {"PuntoParacaidas", 1},    // 166
    {"NPuntoParacaidas", 1},   // 167
    {"Garfio", 2},             // 168
    {"NGarfio10", 2},          // 169
    {"EGarfio", 1},            // 170
    {"Garfio21", 2},           // 171
    {"Gas", 1},                // 172
    {"NGas", 1},               // 173
    {"GasTransfer", 2},        // 174
    {"EscSab0", 2},            // 175
    {"NEscSab0", 2},           // 176
    {"Paraca", 1},             // 177
    {"Bandeja", 3},            // 178
    {"Estrangular", 1},        // 179
    {"NEstrangular", 1},       // 180
    {"BombaLapa", 1},          // 181
    {"NBombaLapa", 1},         // 182
};

// Outline data for one cursor. The id must lie inside the table, because CConstructorTabla uses it
// directly as an index.
struct CContorno {
    int32_t id;
    const char* nombre;
    int32_t modo;
};
// These are the four rows of kTabla with a null name. They have no frame to show, so their picture
// is reached through GetImagenContorno and not through GetImagen.
const CContorno kContornos[] = {
    {28, "CONTORNOLUPA", 1},
    {29, "NCONTORNOLUPA", 2},
    {30, "CONTORNOLUPA_ALEMAN", 1},
    {31, "NCONTORNOLUPA_ALEMAN", 2},
};

// Ids that Sustituye turns into kCursorSustituto while s_noVioletas is on. The substitute, 75, is
// in the list too, which changes nothing: the replacement is done once and 75 maps to 75.
const int32_t kReemplazables[] = {11, 25, 32, 75, 86, 100, 101, 102, 141, 153, 154, 158, 166, 167};

// Each cursor's list: its frame and the terminator (or the terminator alone).
CFrameCursor s_frames[kNumCursores][2];
// One state per id for the whole program. A Step or Reset made through one manager moves the
// cursor for all the others as well.
CCursor s_cursores[kNumCursores];
bool s_noVioletas = false;

// Fills the tables while static objects are being built, so that no manager has to. Static
// initialisers in other source files cannot rely on it having run, since C++ leaves the order
// between files open.
struct CConstructorTabla {
    CConstructorTabla() {
        for (int32_t i = 0; i < kNumCursores; i++) {
            CFrameCursor* lista = s_frames[i];
            // Counts the frames written, 0 or 1, so the terminator lands right behind them. Id 0
            // gets its "Flecha" frame and then the terminator; id 28 gets the terminator at
            // position 0, an empty list. Two records per cursor are just enough: a second frame
            // would need a larger s_frames.
            int n = 0;
            if (kTabla[i].nombre) lista[n++] = {kTabla[i].duracion, kTabla[i].nombre, nullptr};
            // The null name stops the loop in Load and sends Step back to the start. The duration
            // of 1 counts for an empty list, where Step reads it from this very record.
            lista[n] = {1, nullptr, nullptr};
            // Both frame pointers start at the head of the list.
            s_cursores[i] = {i, lista, 0, lista, 0, 0, nullptr, nullptr};
        }
        // This loop and the next must follow the one above, which assigns whole records and would
        // wipe the outline fields and the replaceable marks.
        for (const CContorno& c : kContornos) {
            s_cursores[c.id].modoContorno = c.modo;
            s_cursores[c.id].nombreContorno = c.nombre;
        }
        for (int32_t id : kReemplazables)
            s_cursores[id].reemplazable = 1;
    }
} s_constructorTabla;

// Every method of the manager that takes an id checks it here, so callers may pass any number; the
// last valid id is 182.
bool EnRango(int32_t id) {
    return id >= 0 && id < kNumCursores;
}

// The range test comes first, as the flag is read from the table. An id outside it is returned
// unchanged, and the caller must still test it. With the switch on, 11 gives 75 while 12 stays 12.
int32_t Sustituye(int32_t id) {
    return (EnRango(id) && s_cursores[id].reemplazable && s_noVioletas) ? kCursorSustituto : id;
}

} // namespace

// Takes effect at the next GetImagen or Step without a new Load, because the substitution is
// worked out at each call.
void CGestorCursores::SetNoVioletas(bool activo) {
    s_noVioletas = activo;
}

// May be called again with another library: each picture pointer is overwritten, and a null
// library clears them all. The table keeps plain pointers and deletes no picture. The animation
// position is left as it was, and the result is 0 in every case.
int CGestorCursores::Load(const CLibreriaGrafica* libreria) {
    // The table is shared by every manager: without a library no picture of an earlier one stays bound.
    for (CCursor& c : s_cursores) {
        for (CFrameCursor* f = c.frames; f->nombre; f++)
            f->imagen = libreria ? libreria->GetImagen(f->nombre) : nullptr;
        c.imagenContorno = libreria && c.nombreContorno ? libreria->GetImagen(c.nombreContorno) : nullptr;
    }
    // Set for a null library too: IsCargado tells that Load has run, not that pictures were found.
    m_cargado = 1;
    return 0;
}

// Reads the current frame, so the picture follows Step. The result can be null even for a named
// cursor: before Load, or when the arrow used as a fallback has no picture either.
CImagen* CGestorCursores::GetImagen(int32_t id) const {
    id = Sustituye(id);
    if (EnRango(id)) {
        const CFrameCursor* f = s_cursores[id].frameActual;
        if (f->imagen) return f->imagen;
        // An outline cursor such as 28 rests on its terminator. It must give null here, or the
        // arrow would be returned in its place; a named frame without a picture goes on to the
        // arrow.
        if (!f->nombre) return nullptr;
    }
    // Out of range, or a picture the library lacks: the plain arrow.
    return s_cursores[kCursorFlecha].frameActual->imagen;
}

// No substitution is needed here or in GetModoContorno, as none of the ids 28 to 31 is
// replaceable.
CImagen* CGestorCursores::GetImagenContorno(int32_t id) const {
    return EnRango(id) ? s_cursores[id].imagenContorno : nullptr;
}

int32_t CGestorCursores::GetModoContorno(int32_t id) const {
    return EnRango(id) ? s_cursores[id].modoContorno : 0;
}

// Rewinds the counter along with the frame, so the first frame gets its full duration again.
void CGestorCursores::Reset(int32_t id) {
    if (!EnRango(id)) return;
    s_cursores[id].frameActual = s_cursores[id].frames;
    s_cursores[id].cuentaFrame = 0;
}

// One tick of the animation. For id 0, of duration 3, two calls only raise the counter to 1 and 2;
// the third moves to the terminator, clears the counter and wraps to the first frame. A list with
// a single frame ends where it began, so the result is then false.
bool CGestorCursores::Step(int32_t id) {
    // While the switch is on, the replaceable ids all advance the one counter of cursor 75.
    id = Sustituye(id);
    if (!EnRango(id)) return false;
    CCursor& c = s_cursores[id];
    CFrameCursor* antes = c.frameActual;
    if (++c.cuentaFrame >= c.frameActual->duracion) {
        // Moves on only from a frame with a name and a picture, so the pointer can never pass the
        // terminator.
        if (c.frameActual->nombre && c.frameActual->imagen) c.frameActual++;
        c.cuentaFrame = 0;
        // Wraps at the terminator and also at a frame left without a picture.
        if (!c.frameActual->nombre || !c.frameActual->imagen) c.frameActual = c.frames;
    }
    return c.frameActual != antes;
}
