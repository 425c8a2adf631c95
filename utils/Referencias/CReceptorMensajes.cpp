// The named, referable message receiver.
#include "utils/Referencias/CReceptorMensajes.h"

#include <cstring>

void CReceptorMensajes::SetNombre(const char* nombre) {
    if (!nombre) {
        m_nombre[0] = 0;
        return;
    }
    std::strncpy(m_nombre, nombre, TAM_NOMBRE - 1);
    // strncpy writes no terminator when the name has 31 or more characters, so it is set here.
    m_nombre[TAM_NOMBRE - 1] = 0;
}
