// Writes ".STR" text tables: a UTF-8 source (the same syntax as the table) becomes UTF-16LE with its mark.
// Used by the table tool and by tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Empty when the source is not valid UTF-8.
std::vector<uint8_t> CodificaSTR(const std::string& fuenteUtf8);
