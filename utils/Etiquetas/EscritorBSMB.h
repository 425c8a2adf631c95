// Writes a tag-tree (as the parser builds it) in the binary "BSMB" form.
// Used by the document converter tool and by tests that need binary documents.
#pragma once

#include <cstdint>
#include <vector>

class CNodoEtiqueta;

// Values that read whole as a decimal number become kind 'N', others kind 'C'. 0 on success.
int EscribeBSMB(const CNodoEtiqueta* raiz, std::vector<uint8_t>& salida);
