// The two shared conversion buffers between 8-bit and UTF-16 texts. Each stays busy from the
// conversion until its release; a conversion asked for meanwhile yields an empty text.
#pragma once

#include <cstddef>

// Room of each buffer, terminator included; longer texts are cut to fit.
constexpr size_t TAM_BUFFER_CONVERSION = 2048;

// Each byte becomes the code unit of the same value.
const char16_t* ToWide(const char* texto);
void ReleaseWide();
// Each code unit becomes its low byte.
const char* ToAnsi(const char16_t* texto);
void ReleaseAnsi();
