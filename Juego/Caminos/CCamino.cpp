// The path record and the saved form of its elements.
#include "Juego/Caminos/CCamino.h"

#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"

#include <cstddef>
#include <new>

// Saves and loads a path through one shared sequence of calls, with bEscribe choosing the
// direction, so the order of the calls is the saved format for both. The record handles its flag
// first, then its references, cost and count, then the elements, and last the end points and
// marks. On load the elements are allocated only after the count has been checked, and a failed
// load of the record leaves it emptied.
int32_t CElementoCamino::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, &tipo, flujo) != 0 || SerializeRefEnte(bEscribe, &sector, flujo) != 0 ||
        SerializeI32(bEscribe, &indice, flujo) != 0 || SerializeI32(bEscribe, &bordeSalida, flujo) != 0 ||
        SerializeU8(bEscribe, &cambioMedio, flujo) != 0 || SerializeI32(bEscribe, &medio, flujo) != 0 ||
        SerializeF32s(bEscribe, puntoMedio, 3, flujo) != 0)
        return 1;
    // The three fields set below are not saved, so a load puts them back to their blank values.
    if (bEscribe) return 0;
    reservado = -1;
    tramoSalida = -1;
    posicion = 0;
    if (tipo < ELEM_SECTOR || tipo > ELEM_SALTO || indice < -1 || bordeSalida < -1) {
        plat::Traza("Camino: elemento de tipo %d, indice %d, borde %d en la partida", tipo, indice,
                    bordeSalida);
        return 1;
    }
    return 0;
}

void CCamino::Release() {
    delete[] elementos;
    elementos = nullptr;
    num = 0;
    iniciado = 0;
}

void CCamino::Reset() {
    Release();
    sectorInicio = sectorFinal = nullptr;
    bicho = nullptr;
    coste = -1.0f;
    for (int i = 0; i < 3; ++i)
        puntoInicio[i] = puntoFinal[i] = 0.0f;
    directo = segundo = 0;
    iniciado = 1;
}

// The old elements go first, so after a failure the record is empty with num 0. Zero or a negative
// n counts as success and leaves no array.
int32_t CCamino::Alloc(int32_t n) {
    delete[] elementos;
    elementos = nullptr;
    num = 0;
    if (n <= 0) return 0;
    elementos = new (std::nothrow) CElementoCamino[std::size_t(n)];
    if (!elementos) return 1;
    num = n;
    return 0;
}

int32_t CCamino::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Reset();
    uint8_t ini = iniciado;
    if (SerializeU8(bEscribe, &ini, flujo) != 0) return 1;
    // An uninitialised record is saved as its flag byte alone. Reset has already set iniciado on
    // load, so Release has to clear it again.
    if (!ini) {
        if (!bEscribe) Release();
        return 0;
    }
    int32_t cuenta = num;
    int32_t hay = elementos ? 1 : 0;
    bool ok = SerializeRefEnte(bEscribe, &sectorInicio, flujo) == 0 &&
              SerializeRefEnte(bEscribe, &sectorFinal, flujo) == 0 &&
              SerializeRefBicho(bEscribe, &bicho, flujo) == 0 && SerializeF32(bEscribe, &coste, flujo) == 0 &&
              SerializeI32(bEscribe, &cuenta, flujo) == 0 && SerializeI32(bEscribe, &hay, flujo) == 0;
    if (ok && !bEscribe) {
        // Count and presence must agree: 3 elements with presence 0 is refused, while 0 with 0
        // passes and allocates nothing.
        if (cuenta < 0 || cuenta > MAX_ELEMENTOS_CAMINO || (cuenta > 0) != (hay != 0)) {
            plat::Traza("Camino: %d elementos (presencia %d) en la partida", cuenta, hay);
            ok = false;
        } else {
            ok = Alloc(cuenta) == 0;
        }
    }
    for (int32_t i = 0; ok && i < cuenta; ++i)
        ok = elementos[i].Serialize(bEscribe, flujo) == 0;
    ok = ok && SerializeF32s(bEscribe, puntoInicio, 3, flujo) == 0 &&
         SerializeF32s(bEscribe, puntoFinal, 3, flujo) == 0 && SerializeU8(bEscribe, &directo, flujo) == 0 &&
         SerializeU8(bEscribe, &segundo, flujo) == 0;
    if (!ok && !bEscribe) Reset();
    return ok ? 0 : 1;
}
