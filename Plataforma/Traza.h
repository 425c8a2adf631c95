// The trace channel: developer messages and error reports, written to stderr.
#pragma once

#include <cstdarg>

namespace plat {

// printf-style line on the trace channel; a newline is added when missing.
void Traza(const char* formato, ...) __attribute__((format(printf, 1, 2)));
void TrazaV(const char* formato, va_list args);

// Tests can capture the channel; nullptr restores stderr.
using FuncionTraza = void (*)(const char* linea, void* usuario);
void SetCapturaTraza(FuncionTraza funcion, void* usuario);

} // namespace plat
