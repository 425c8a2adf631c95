// Message boxes: a text and a caption, answered by a button. Without a window they go to stderr.
#pragma once

#include <cstdint>

namespace plat {

// Box kinds and answers, with the values the game's calls use.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_TIPOS = 0xF; // the bits that choose the buttons
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box and returns the button pressed. With no box shown, the text is written to stderr
// and the answer is the one nobody can be asked for: Cancel or No when the box has it, else OK.
int CajaMensaje(const char* texto, const char* titulo, uint32_t tipo);

// The window layer installs a shower once a window exists; it returns the button, or 0 when it
// could not show the box (the stderr form is then used).
using FuncionCajaMensaje = int (*)(const char* texto, const char* titulo, uint32_t tipo, void* usuario);
void SetFuncionCajaMensaje(FuncionCajaMensaje funcion, void* usuario);

} // namespace plat
