// Order-argument save and load, by argument kind. Word i of the record is the 32-bit field at byte
// 4 x i of the argument block.
#include "Juego/Ordenes/GrabacionOrden.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

using Flujo = CFlujoGrabacion;

// The value passes through a local in both directions (e nonzero writes, 0 reads), so a failed
// read leaves the word as it was.
int32_t Palabra(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    int32_t v = o->GetEntero(i);
    if (SerializeI32(e, &v, f) != 0) return 1;
    o->SetEntero(i, v);
    return 0;
}

// Only the low byte is kept, and the word is stored back narrowed to 0..255: 300 goes through as
// 44.
int32_t Byte(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    uint8_t v = uint8_t(o->GetEntero(i));
    if (SerializeU8(e, &v, f) != 0) return 1;
    o->SetEntero(i, v);
    return 0;
}

// Coordinates are stored one at a time, so a failure at the second leaves the first already
// replaced.
int32_t Punto(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    for (int k = 0; k < 3; ++k) {
        float v = o->GetReal(i + k);
        if (SerializeF32(e, &v, f) != 0) return 1;
        o->SetReal(i + k, v);
    }
    return 0;
}

int32_t Sector(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    CSector* s = o->GetRef<CSector>(i);
    if (SerializeRefEnte(e, &s, f) != 0) return 1;
    o->SetRef(i, s);
    return 0;
}

// Takes four words: the point in i..i+2 and its sector in i+3. The || stops at the first failure
// and turns the result into 0 or 1.
int32_t Posicion(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    return Punto(e, f, o, i) || Sector(e, f, o, i + 3);
}

int32_t Unidad(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    CBicho* b = o->GetRef<CBicho>(i);
    if (SerializeRefBicho(e, &b, f) != 0) return 1;
    o->SetRef(i, b);
    return 0;
}

// Objects of subsystems the world does not keep yet (dummies, fences, cables, facades, wall edges):
// written as absent, and read back as absent; a present one in a saved game cannot be found again.
int32_t Presencia(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    int32_t presente = 0;
    if (SerializeI32(e, &presente, f) != 0) return 1;
    // The name is read just so the trace can tell which object was lost; the order is refused
    // either way.
    if (!e && presente) {
        char nombre[kTamNombre];
        if (SerializeNombre32(0, nombre, f) != 0) return 1;
        plat::Traza("Orden guardada: objeto \"%s\" que el mundo no tiene", nombre);
        return 1;
    }
    o->Argumentos[i] = 0;
    return 0;
}

int32_t NombreValla(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    char nombre[kTamNombre] = {};
    if (SerializeNombreValla(e, nombre, f) != 0) return 1;
    // Both an empty name and the text "NULL" mean no fence; another name fails the read.
    if (!e && nombre[0] && std::strcmp(nombre, "NULL") != 0) {
        plat::Traza("Orden guardada: valla \"%s\" que el mundo no tiene", nombre);
        return 1;
    }
    o->Argumentos[i] = 0;
    return 0;
}

int32_t Numero(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    // -1 is the number that stands for no facade: it is what goes out on writing and the one value
    // accepted on reading.
    int32_t n = -1;
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && n != -1) {
        plat::Traza("Orden guardada: fachada %d que el mundo no tiene", n);
        return 1;
    }
    o->Argumentos[i] = 0;
    return 0;
}

int32_t BordePared(int32_t e, Flujo* f, COrdenBicho* o, int i) {
    CSector* s = nullptr;
    int32_t indice = -1;
    // The sector has to be read to keep the stream in step, but its value is dropped; the index
    // alone decides whether an edge was present.
    if (SerializeRefEnte(e, &s, f) != 0 || SerializeI32(e, &indice, f) != 0) return 1;
    if (!e && indice != -1) return 1;
    o->Argumentos[i] = 0;
    return 0;
}

// The order of the calls in a case is the order of the fields in the saved game, and it need not
// follow the word order: kind 10 puts word 8 first, then words 0..3 and 4..7, then word 9.
// Swapping two calls would make existing saves unreadable, and reading and writing share this one
// path so that they cannot drift apart.
int32_t Campos(int32_t e, Flujo* f, COrdenBicho* o, int32_t tipo) {
    switch (tipo) {
    case 0:
    case 19:
        return 0;
    case 1:
        return Posicion(e, f, o, 0);
    case 2:
        return Unidad(e, f, o, 0);
    case 3:
        return Presencia(e, f, o, 0);
    case 4:
    case 17:
    case 22:
        return Palabra(e, f, o, 0);
    case 5:
        return NombreValla(e, f, o, 0) || Byte(e, f, o, 1) || Posicion(e, f, o, 2) || Byte(e, f, o, 6) ||
               Posicion(e, f, o, 7);
    case 6:
        return Palabra(e, f, o, 0) || Palabra(e, f, o, 1);
    case 7:
        // Eight flag bytes, one by one: the two words byte by byte, little-endian.
        for (int k = 0; k < 8; ++k) {
            // Flag k lives in word k / 4 at bit 8 * (k % 4): flag 5 is bits 8..15 of word 1.
            uint32_t w = uint32_t(o->GetEntero(k / 4));
            uint8_t b = uint8_t(w >> (8 * (k % 4)));
            if (SerializeU8(e, &b, f) != 0) return 1;
            // Clears just this flag's eight bits before putting the new ones in, so the other
            // three flags of the word survive.
            w = (w & ~(0xFFu << (8 * (k % 4)))) | (uint32_t(b) << (8 * (k % 4)));
            o->SetEntero(k / 4, int32_t(w));
        }
        return 0;
    case 8:
        return BordePared(e, f, o, 0) || Posicion(e, f, o, 1);
    case 9:
        return Numero(e, f, o, 0) || Posicion(e, f, o, 1) || Posicion(e, f, o, 5);
    case 10:
        return Numero(e, f, o, 8) || Posicion(e, f, o, 0) || Posicion(e, f, o, 4) || Presencia(e, f, o, 9);
    case 11:
        return Numero(e, f, o, 8) || Posicion(e, f, o, 0) || Posicion(e, f, o, 4) || NombreValla(e, f, o, 9);
    case 12:
        return Posicion(e, f, o, 0) || Posicion(e, f, o, 4);
    case 13:
    case 18:
        return Unidad(e, f, o, 0) || Unidad(e, f, o, 1);
    case 14:
        return Unidad(e, f, o, 0) || Unidad(e, f, o, 1) || Unidad(e, f, o, 2) || Palabra(e, f, o, 3) ||
               Palabra(e, f, o, 4) || Byte(e, f, o, 5);
    case 15:
        return Unidad(e, f, o, 0) || Unidad(e, f, o, 1) || Palabra(e, f, o, 2) || Palabra(e, f, o, 3) ||
               Byte(e, f, o, 4);
    case 16:
        return Posicion(e, f, o, 1) || Numero(e, f, o, 0);
    case 23:
        return Presencia(e, f, o, 0) || Palabra(e, f, o, 1);
    default:
        // A kind without a case, such as 20 or 21, fails on saving as well as on loading.
        return 1;
    }
}

// The flag word: the run byte widened; anything but 0 or 1 is not a saved order.
int32_t Bandera(int32_t e, Flujo* f, COrdenBicho* o) {
    // The range check runs in both directions, so a run flag of 2 in memory makes the save fail
    // too, after the word has gone to the stream.
    int32_t v = o->Correr;
    if (SerializeI32(e, &v, f) != 0) return 1;
    if (v != 0 && v != 1) return 1;
    o->Correr = uint8_t(v);
    return 0;
}

} // namespace

bool IsVerboValido(int32_t verbo) {
    return verbo >= 0 && verbo < CVerboOrden::NUM_VERBOS;
}

// Expects orden->Verbo to be set already, also when reading, because the verb picks the layout of
// everything that follows.
int32_t SerializeArgsOrden(int32_t bEscribe, CFlujoGrabacion* flujo, COrdenBicho* orden) {
    if (!orden || !IsVerboValido(orden->Verbo)) return 1;
    int32_t verbo = orden->Verbo;
    if (SerializeI32(bEscribe, &verbo, flujo) != 0) return 1;
    // On reading, the repeated verb must match the leading one; a difference shows that the stream
    // is out of step or damaged before any argument is touched.
    if (verbo != orden->Verbo) return 1;
    const int32_t tipo = CVerboOrden::Get(verbo)->tipoArgumento;
    // Kind 0 has no argument fields but carries the flag word twice, here and at the end. On
    // reading, the second one is what stays in the order.
    if (tipo == 0 && Bandera(bEscribe, flujo, orden) != 0) return 1;
    if (Campos(bEscribe, flujo, orden, tipo) != 0) return 1;
    return Bandera(bEscribe, flujo, orden);
}

int32_t SerializeOrden(int32_t bEscribe, CFlujoGrabacion* flujo, COrdenBicho* orden) {
    if (!orden) return 1;
    // Clearing first leaves the words this kind does not use at 0. The player is put back because
    // the record does not hold it.
    if (!bEscribe) {
        const int32_t jugador = orden->Jugador;
        *orden = COrdenBicho();
        orden->Jugador = jugador;
    }
    // The leading copy of the verb; SerializeArgsOrden adds the second, so verb 5 starts its
    // record with 5, 5.
    if (SerializeI32(bEscribe, &orden->Verbo, flujo) != 0) return 1;
    return SerializeArgsOrden(bEscribe, flujo, orden);
}

bool IsVerboConParadaMotor(int32_t verbo) {
    // A list of exceptions: a valid verb missing from it answers true, so 47 gives false and 48
    // true. A new verb that must leave the current move alone has to be added here.
    static constexpr int32_t kSinParada[] = {0,   22,  47,  51,  52,  53,  54,  55,  56,  57,
                                             58,  59,  60,  98,  142, 196, 197, 261, 273, 274,
                                             275, 276, 297, 298, 299, 301, 300, 308};
    // Without this test a verb outside the table would miss the list and answer true.
    if (!IsVerboValido(verbo)) return false;
    for (int32_t v : kSinParada)
        if (v == verbo) return false;
    return true;
}
