// The process as the system hands it over: its command line, and the FPU control word.
#pragma once

#include <cstdint>

namespace plat {

// Keeps the arguments as one command line, the way the system gives it to a program: each
// argument separated by a blank, those holding blanks (or empty) inside double quotes.
void SetArgumentos(int argc, const char* const* argv);
// The whole command line, program path first; "" before SetArgumentos.
const char* GetLineaComandos();
// The command line without the program path: what the game's entry receives.
const char* GetArgumentosLinea();

// Reads and sets the floating-point control word: the bits of `valor` under `mascara` replace
// the kept word, which is returned. SSE arithmetic already runs at the precision and rounding
// the game asks for, so only the word is kept.
uint32_t ControlFPU(uint32_t valor, uint32_t mascara);

} // namespace plat
