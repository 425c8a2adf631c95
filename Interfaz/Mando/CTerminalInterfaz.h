// The terminal layout as the interface asks it: which owner's elements it shows. Its body is a
// stand-in in Interfaz/Provisionales/ until the terminal subsystem replaces it, keeping these names.
#pragma once

#include <cstdint>

class CTerminalInterfaz {
public:
    void MuestraDueno(int32_t dueno);
    void OcultaDueno(int32_t dueno);
    int32_t GetDuenoVisible() const;

private:
    int32_t m_duenoVisible = -1;
};
