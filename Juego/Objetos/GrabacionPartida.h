// Save-stream forms that the saved game's own records share: checked tags, slots with no value behind
// them, and the words of what the world does not hold yet.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>

// A four-character tag, checked when read: a record that lost its place in the stream fails here
// rather than reading the next part from the wrong bytes.
int32_t SerializeEtiqueta(int32_t bEscribe, const char* etiqueta, CFlujoGrabacion* flujo);
// n bytes of a record's slot that has no value behind it here: zeros written, n bytes read and dropped.
int32_t SerializeHueco(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo);
// A text in a fixed field of tam bytes, moved whole; what is read is cut at its last byte.
int32_t SerializeTextoFijo(int32_t bEscribe, char* texto, int32_t tam, CFlujoGrabacion* flujo);
// A count or presence word of something this world does not hold: 0 written; a saved game whose
// word is not 0 was not written by this program, and fails with a trace naming what it holds.
int32_t SerializeNinguno(int32_t bEscribe, const char* que, CFlujoGrabacion* flujo);
// A counted text: a presence word, then (when present) its length with the terminator and the bytes.
// Reading allocates the text anew with new[] (freeing the old one) and refuses a length out of range
// or a text whose terminator is not its last byte.
int32_t SerializeCadenaContada(int32_t bEscribe, char** texto, CFlujoGrabacion* flujo);
