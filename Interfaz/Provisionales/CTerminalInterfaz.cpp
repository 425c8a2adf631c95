// Stand-in of the terminal layout: it remembers which owner's elements it shows, and nothing else.
#include "Interfaz/Mando/CTerminalInterfaz.h"

void CTerminalInterfaz::MuestraDueno(int32_t dueno) {
    m_duenoVisible = dueno;
}

void CTerminalInterfaz::OcultaDueno(int32_t dueno) {
    if (m_duenoVisible == dueno) m_duenoVisible = -1;
}

int32_t CTerminalInterfaz::GetDuenoVisible() const {
    return m_duenoVisible;
}
