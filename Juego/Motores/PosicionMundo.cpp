// World positions read from data and written as text.
#include "Juego/Motores/PosicionMundo.h"

#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/TipoNodo.h"

#include <cstdio>

namespace {
// Three numbers into p; false for a node of any other shape.
bool LeeTresNumeros(const CNodoEtiqueta* nodo, float* p) {
    if (!nodo || nodo->GetNumItems() != 3) return false;
    // All three items are checked before the first write, so a failed read leaves p untouched.
    for (int i = 0; i < 3; i++)
        if (!EsNumeroEtiqueta(nodo->GetItem(i))) return false;
    for (int i = 0; i < 3; i++)
        p[i] = nodo->GetItem(i)->ToFloat();
    return true;
}
} // namespace

int32_t LoadPosicionMundo(CNodoEtiqueta* nodo, CLugar* salida, int32_t esPosicion, const char* clave,
                          int32_t defecto) {
    *salida = CLugar{};
    // Any non-zero defecto comes back as 1, not as its own value.
    if (!nodo) return defecto ? 1 : 0;
    const CNodoEtiqueta* pos = esPosicion ? nodo : nodo->GetHijo(clave ? clave : "POS");
    if (!pos) return 1;
    char nombre[32] = " ";
    const bool conNombre = pos->GetHijo("ESC") != nullptr;
    if (conNombre) pos->GetNombre32("ESC", nombre, " ");
    float p[3];
    if (!LeeTresNumeros(pos->GetHijo("XYZ"), p)) return 1;
    for (int i = 0; i < 3; i++)
        salida->pos[i] = p[i];
    CServiciosMundo* mundo = GetServiciosMundo();
    // A missing name takes the same exit as an unknown one, after the point is stored: the caller
    // gets 1 with pos filled in and a null sector.
    const int32_t escenario = conNombre ? mundo->GetNumEscenario(nombre) : -1;
    if (escenario < 0) return 1;
    salida->sector = mundo->GetSectorBajo(escenario, salida->pos);
    // Only this loader falls back to the sector above; LoadPuntoEscenario fails when nothing lies
    // under the point.
    if (!salida->sector) salida->sector = mundo->GetSectorEncima(escenario, salida->pos);
    return salida->sector ? 0 : 1;
}

int32_t LoadPuntoEscenario(CNodoEtiqueta* nodo, CLugar* salida, int32_t escenario, int32_t defecto) {
    *salida = CLugar{};
    if (!nodo) return defecto ? 1 : 0;
    if (!LeeTresNumeros(nodo, salida->pos)) return 1;
    salida->sector = GetServiciosMundo()->GetSectorBajo(escenario, salida->pos);
    return salida->sector ? 0 : 1;
}

void GetTextoPosicionMundo(const CLugar* lugar, char* buffer, int32_t longitud) {
    // A negative length must stop here, since the cast to size_t below would turn it into a huge
    // size.
    if (!buffer || longitud <= 0) return;
    char resto[64] = "NULL";
    if (lugar->sector) {
        CServiciosMundo* mundo = GetServiciosMundo();
        int32_t numero = -1, escenario = -1;
        mundo->GetRefSector(lugar->sector, &numero, &escenario);
        const char* nombre = mundo->GetNombreEscenario(escenario);
        // resto holds 63 characters, so an overlong scenario name pushes out the sector number
        // first.
        std::snprintf(resto, sizeof(resto), "%s ) Nsec: %d ", nombre ? nombre : "?", numero);
    }
    // Each number is padded to five characters: 1, 2.5 and -3 without a sector give "(   1.0   2.5
    // -3.0 NULL".
    std::snprintf(buffer, static_cast<size_t>(longitud), "( %5.1f %5.1f %5.1f %s", double(lugar->pos[0]),
                  double(lugar->pos[1]), double(lugar->pos[2]), resto);
}
