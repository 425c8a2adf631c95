// The rolling-demo dialogs' descriptions.
#include "Depuracion/Dialogos/RecursosDialogo.h"

#include <strings.h>

namespace {

using C = CControlDialogo;

// Describes the two rolling-demo dialogs as constant tables and finds one by its name. Positions
// and sizes are in dialog units, measured from the top left of the area below the caption, and
// CVentanaDialogo scales them. The literal split before its last letter keeps that letter from
// being read as part of the hexadecimal escape.
const CControlRecurso kRolling[] = {
    {C::LISTA, 1257, "", 7, 7, 112, 151},
    {C::BOTON_DEFECTO, 1105, "Play", 146, 13, 50, 14},
    {C::EDICION, 1258, "", 122, 45, 158, 14},
    {C::ETIQUETA, -1, "Directorio Pantallazos", 124, 34, 67, 8},
    {C::BOTON, 1259, "Change", 285, 45, 30, 14},
    {C::ETIQUETA, -1, "Infomacion teclas durante play", 124, 68, 95, 8},
    {C::ETIQUETA, -1, "INICIO Comienza la grabacion de pantallazos", 124, 81, 138, 8},
    {C::ETIQUETA, -1, "FIN Finaliza la grabacion de pantallazos", 124, 91, 121, 8},
    {C::ETIQUETA, -1, "ESC Finaliza el Play Rolling", 124, 102, 83, 8},
    {C::MARCA, 1025, "Visualizar cursor", 129, 116, 143, 10},
    {C::MARCA, 1280,
     "No Visualizar Terminal ni de co\xF1"
     "a",
     129, 130, 143, 10},
    {C::MARCA, 1026, "Informacion Debug", 129, 144, 143, 10},
};

// Id 1105 is also the Play button's in the table above, so an id identifies a control only within
// its own dialog.
const CControlRecurso kRollingRec[] = {
    {C::LISTA, 1178, "", 7, 7, 155, 151},
    {C::BOTON_DEFECTO, 1105, "Rec", 169, 7, 50, 14},
    {C::EDICION, 1260, "", 171, 54, 158, 14},
    {C::BOTON, 1261, "Change", 335, 54, 30, 14},
    {C::ETIQUETA, -1, "File to Rec:", 169, 39, 35, 8},
    {C::MARCA, 1247, "Visualizar el terminal al principio", 171, 82, 113, 10},
    {C::BOTON_DEFECTO, 1106, "Continuar Grabando Quick Rolling ", 170, 140, 136, 14},
    {C::MARCA, 1248, "Informacion Debug", 171, 95, 75, 10},
};

// The first text is the search key, the second the caption. The spans refer to the tables above
// without copying them, so those must live as long as these entries.
const CRecursoDialogo kRecursos[] = {
    {"D_ROLLING", "Rolling", 343, 165, kRolling},
    {"D_ROLLINGREC", "Rec Rolling Demo", 383, 165, kRollingRec},
};

} // namespace

// The result points into the constant table, so the caller must not free it. A null name matches
// nothing.
const CRecursoDialogo* FindRecursoDialogo(const char* nombre) {
    for (const CRecursoDialogo& r : kRecursos)
        if (nombre && strcasecmp(r.nombre, nombre) == 0) return &r;
    return nullptr;
}
