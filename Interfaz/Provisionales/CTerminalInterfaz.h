// Stand-in of the terminal layout: it remembers which owner's elements it shows, and nothing else,
// until the terminal subsystem replaces it.
#pragma once

#include <cstdint>

class CTerminalInterfaz {
public:
    void MuestraDueno(int32_t dueno) { m_duenoVisible = dueno; }
    void OcultaDueno(int32_t dueno) {
        if (m_duenoVisible == dueno) m_duenoVisible = -1;
    }
    int32_t GetDuenoVisible() const { return m_duenoVisible; }

private:
    int32_t m_duenoVisible = -1;
};
