// The trace channel's switch, kept apart from the channel's own header: the channel is on from the
// start; while it is off a line costs one test and nothing is formatted nor written, and callers
// whose arguments cost something to build test it first.
#pragma once

namespace plat {

bool TrazaActiva();
void SetTrazaActiva(bool activa);
// A line already made, passed on as it is (nothing formatted): for callers that trace often.
void TrazaTexto(const char* linea);

} // namespace plat
