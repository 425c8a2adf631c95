/*
 * Turns a side's number into its name and a name into its number over one shared table; the word
 * ALEMAN reads as 2, which is written back as BANDO3.
 */
#include "Juego/Caminos/NombresBando.h"

#include <strings.h>

namespace {
const char* const kNombres[] = {"BANDO1", "BANDO2", "BANDO3", "BANDO4", "BANDO5"};
} // namespace

const char* GetNombreBando(int32_t bando) {
    // A number from outside the five sides reads no table entry.
    return bando >= 0 && bando < 5 ? kNombres[bando] : "";
}

int32_t ParseBando(const char* nombre) {
    if (!nombre) return -1;
    if (strcasecmp(nombre, "ALIADO") == 0) return 0;
    if (strcasecmp(nombre, "ALEMAN") == 0) return 2;
    if (strcasecmp(nombre, "NEUTRAL") == 0) return 4;
    for (int32_t i = 0; i < 5; ++i)
        if (strcasecmp(nombre, kNombres[i]) == 0) return i;
    return -1;
}
