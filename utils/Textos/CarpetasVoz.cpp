/*
 * Looks a unit kind up in a small constant table and hands back the folder paired with it. The
 * search goes through the rows in order and ignores case, so "ratero" gives the thief's folder,
 * ESA\LADRON\. A null kind, or one without a row, gives an empty text instead of null, so the
 * result can be used as a string without a test. The texts are literals, which callers must not
 * free.
 */
#include "utils/Textos/CarpetasVoz.h"

#include <strings.h>

namespace {
struct CCarpetaVoz {
    const char* tipo;
    const char* carpeta;
};
// The thief's and the sniper's folders keep the short names the recordings were delivered under.
constexpr CCarpetaVoz kCarpetas[] = {{"RATERO", "ESA\\LADRON\\"},
                                     {"TURVANO", "ESA\\TURVANO\\"},
                                     {"ESPIA", "ESA\\ESPIA\\"},
                                     {"FRANCOTIRADOR", "ESA\\FRANCO\\"},
                                     {"ARTIFICIERO", "ESA\\ARTIFICIERO\\"},
                                     {"LANCHERO", "ESA\\LANCHERO\\"},
                                     {"CONDUCTOR", "ESA\\CONDUCTOR\\"},
                                     {"GHURKA", "ESA\\GHURKA\\"},
                                     {"LAMA", "ESA\\LAMA\\"},
                                     {"NAUFRAGO", "ESA\\NAUFRAGO\\"},
                                     {"PILOTO", "ESA\\PILOTO\\"},
                                     {"DOVAK", "ESA\\DOVAK\\"},
                                     {"TRIPULACION", "ESA\\TRIPULACION\\"}};
} // namespace

const char* GetCarpetaVozTipo(const char* tipo) {
    if (!tipo) return "";
    for (const CCarpetaVoz& c : kCarpetas)
        if (strcasecmp(tipo, c.tipo) == 0) return c.carpeta;
    return "";
}
