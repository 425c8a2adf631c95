// Where a presented frame goes: the window layer installs a presenter that shows 16-bit RGB565 pixels.
// Without one (tests, headless runs) frames are only kept in the device's capture.
#pragma once

#include <cstdint>

namespace d3d {

// Rows are `pitch` bytes apart. Called on the presenting thread; the pixels are only valid during the call.
using FuncionPresentador = void (*)(const uint16_t* pixeles, int ancho, int alto, int pitch, void* usuario);

void SetPresentador(FuncionPresentador funcion, void* usuario);
// Hands a frame to the installed presenter, if any.
void Presenta(const uint16_t* pixeles, int ancho, int alto, int pitch);

} // namespace d3d
