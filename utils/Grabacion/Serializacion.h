// The shared encodings of saved values: raw blocks, texts, names, arrays of pairs, optional records.
// A non-zero flag writes and 0 reads; 0 is success and any other result abandons the save or load.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>

// Longest name a reference stores: 31 characters and the terminator.
constexpr int32_t kTamNombre = 32;

// n raw bytes; fails when the stream stores or delivers fewer.
int32_t SerializeDatos(CFlujoGrabacion* flujo, int32_t bEscribe, void* datos, int32_t n);

// A word n (length + 1, 0 for a null text), then the text and its terminator. Reading a text that
// does not fit the buffer, or lacks its terminator, fails.
int32_t SerializeCadena(int32_t bEscribe, char* texto, int32_t tam, CFlujoGrabacion* flujo);

// A 32-byte name buffer as a text of at most 31 characters.
int32_t SerializeNombre32(int32_t bEscribe, char* nombre, CFlujoGrabacion* flujo);

// The stored form of a fence reference: its name, "NULL" for none (an empty name). Names are
// stored with at most 31 characters so that every reader's 32-byte buffer takes them.
int32_t SerializeNombreValla(int32_t bEscribe, char* nombre, CFlujoGrabacion* flujo);

// A presence byte and, when it is not 0, the record's n bytes.
int32_t SerializeRegistroOpcional(int32_t bEscribe, uint8_t* presente, void* datos, int32_t n,
                                  CFlujoGrabacion* flujo);

// The helpers behind SerializeArrayPares. A pair is stored as its x and y floats.
int32_t EscribeCuentaPares(CFlujoGrabacion* flujo, int32_t n);
int32_t EscribePar(CFlujoGrabacion* flujo, float x, float y);
// Reads a count and its pairs into a buffer of the caller's (FreePares), checking that the stream
// really holds them before anything the count asks for is allocated.
int32_t LeePares(CFlujoGrabacion* flujo, int32_t* n, float** xy);
void FreePares(float* xy);

// A word count, then count pairs of 8 bytes. An empty array is not written (1); reading needs an
// empty destination (else 1) and fills it with the stored points.
template <class TArray> int32_t SerializeArrayPares(int32_t bEscribe, TArray* array, CFlujoGrabacion* flujo) {
    if (!array) return 1;
    if (bEscribe) {
        const int32_t n = array->GetNum();
        if (EscribeCuentaPares(flujo, n) != 0) return 1;
        const auto* p = array->GetPuntos();
        for (int32_t i = 0; i < n; i++)
            if (EscribePar(flujo, p[i].x, p[i].y) != 0) return 1;
        return 0;
    }
    if (array->GetNum() != 0) return 1;
    int32_t n = 0;
    float* xy = nullptr;
    if (LeePares(flujo, &n, &xy) != 0) return 1;
    int32_t r = array->Resize(n);
    if (r == 0) {
        auto* p = array->GetPuntos();
        for (int32_t i = 0; i < n; i++) {
            p[i].x = xy[2 * i];
            p[i].y = xy[2 * i + 1];
        }
    }
    FreePares(xy);
    return r == 0 ? 0 : 1;
}
