// The help topics of the terminal's items: which page of help a widget standing for an item leads to.
#pragma once

#include <cstdint>

// The topic of an interface item; null for an item that has none.
const char* GetNombreAyuda(int32_t item);
