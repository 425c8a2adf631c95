// The behaviour base's own record.
#include "Juego/Comportamientos/CComportamiento.h"

#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

// Reading forgets the unit first, so a record saved unloaded leaves none attached.
// AbreRegistroBicho's -1 (fields follow) and 0 (unloaded) both count as success here, since the
// base has no fields of its own; only 1 is passed on as failure.
int32_t CComportamiento::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ResetBicho();
    return AbreRegistroBicho(bEscribe, flujo) == 1 ? 1 : 0;
}

int32_t CComportamiento::AbreRegistroBicho(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, &m_bCargado, flujo) != 0) return 1;
    if (!m_bCargado) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) != 0) {
        OnBichoNoResuelto();
        return 1;
    }
    return -1;
}

float GetVelocidadComportamiento(const CBicho* bicho, int32_t paso) {
    CComportamiento* c = bicho->GetComportamiento();
    return c ? c->GetVelocidad(paso) : -1.0f;
}
