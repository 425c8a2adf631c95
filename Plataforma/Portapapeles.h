// Clipboard text (8-bit, Latin-1 as the game writes it).
#pragma once

namespace plat {

// Puts a copy of the text on the clipboard; 0 when it could not be set.
int SetTextoPortapapeles(const char* texto);
// Copies at most longitud - 1 characters of the clipboard's text and terminates; false when none.
bool GetTextoPortapapeles(char* buffer, int longitud);
// The host's UTF-8 text as the game's Latin-1, at most longitud - 1 characters and terminated: what is
// not Latin-1 (or not well formed) becomes '?'. The characters copied.
int Latin1DeUtf8(const char* utf8, char* buffer, int longitud);

} // namespace plat
