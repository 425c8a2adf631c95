// The behaviour base's own record.
#include "Juego/Comportamientos/CComportamiento.h"

#include "utils/Grabacion/SerializacionValores.h"

int32_t CComportamiento::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeU8(bEscribe, &m_bCargado, flujo);
}
