// Save-stream forms of unit and sector references, resolved through the world's services.
#include "Juego/Objetos/GrabacionReferencias.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstdio>
#include <cstring>

// Pointers cannot be saved, so units go to the stream by name and sectors by a pair of numbers,
// and reading looks them up again through the world's services. The units and sectors must
// therefore exist before any record that refers to them is read. The weak reference and the list
// both build on the single unit form, so they share its empty name for null and its failure on an
// unknown name.
int32_t SerializeRefBicho(int32_t bEscribe, CBicho** bicho, CFlujoGrabacion* flujo) {
    char nombre[kTamNombre] = {};
    if (bEscribe) {
        // A name longer than the field is cut to kTamNombre - 1 characters, and the zeroed buffer
        // leaves no stray bytes behind a short one.
        if (*bicho) std::snprintf(nombre, kTamNombre, "%s", (*bicho)->GetNombre());
        return SerializeNombre32(1, nombre, flujo);
    }
    if (SerializeNombre32(0, nombre, flujo) != 0) return 1;
    if (!nombre[0]) {
        *bicho = nullptr;
        return 0;
    }
    *bicho = GetServiciosMundo()->BuscaBicho(nombre);
    if (!*bicho) {
        plat::Traza("Referencia a bicho inexistente \"%s\" en la partida", nombre);
        return 1;
    }
    return 0;
}

int32_t SerializeRefEnte(int32_t bEscribe, CSector** sector, CFlujoGrabacion* flujo) {
    int32_t numero = -1, escenario = -1;
    if (bEscribe) {
        // A sector the services cannot number is saved as none; both values are set again in case
        // the failed call changed one.
        if (*sector && !GetServiciosMundo()->GetRefSector(*sector, &numero, &escenario))
            numero = escenario = -1;
        if (SerializeI32(1, &numero, flujo) != 0) return 1;
        return SerializeI32(1, &escenario, flujo);
    }
    if (SerializeI32(0, &numero, flujo) != 0 || SerializeI32(0, &escenario, flujo) != 0) return 1;
    // Only the full pair means none; a pair with a single -1 still goes to the lookup.
    if (numero == -1 && escenario == -1) {
        *sector = nullptr;
        return 0;
    }
    *sector = GetServiciosMundo()->BuscaSector(numero, escenario);
    if (!*sector) {
        plat::Traza("Referencia a sector inexistente %d del escenario %d en la partida", numero, escenario);
        return 1;
    }
    return 0;
}

int32_t SerializeRefBichoReferencia(int32_t bEscribe, CRefBicho* ref, CFlujoGrabacion* flujo) {
    CBicho* bicho = ref->Get();
    if (SerializeRefBicho(bEscribe, &bicho, flujo) != 0) return 1;
    // The weak reference is changed only after a successful read, so a failure leaves it as it
    // was.
    if (!bEscribe) ref->Set(bicho);
    return 0;
}

int32_t SerializeListaBichos(int32_t bEscribe, std::vector<CBicho*>& lista, CFlujoGrabacion* flujo) {
    int32_t n = static_cast<int32_t>(lista.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (bEscribe) {
        // Null entries are written as empty names and come back as null, so the positions in the
        // list are kept.
        for (CBicho*& b : lista)
            if (SerializeRefBicho(1, &b, flujo) != 0) return 1;
        return 0;
    }
    // Checked before the list is cleared, so a negative count leaves the old content in place.
    if (n < 0) {
        plat::Traza("Lista de %d bichos en la partida", n);
        return 1;
    }
    // References are read one by one: a huge count fails at the end of the data, not in an allocation.
    lista.clear();
    for (int32_t i = 0; i < n; i++) {
        CBicho* b = nullptr;
        // A failure here leaves the list with the units read so far; the old content is already
        // gone.
        if (SerializeRefBicho(0, &b, flujo) != 0) return 1;
        lista.push_back(b);
    }
    return 0;
}
