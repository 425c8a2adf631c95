// What the interface, usability and shooting tests read of a unit: its player-unit record, whether
// it is out of action, whether it is small, and the attachments that leave it standing free.
#pragma once

#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/CBicho.h"

namespace lectura {

// Condition flags: 0x1 dead, 0x10 unconscious; the size word's 0x200 a small unit.
constexpr int PALABRA_CONDICION = 11;
constexpr int PALABRA_TAMANO = 1;

// The unit's record when it is a player unit, else null.
const InfoManejable* Info(const CBicho* b);
inline bool Inactivo(const CBicho* b) {
    return (b->GetFlags(PALABRA_CONDICION) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}
inline bool Canijo(const CBicho* b) {
    return (b->GetFlags(PALABRA_TAMANO) & 0x200) != 0;
}
// Attached to no window, door, ladder, ladder access or special link.
inline bool SinEnganche(const CBicho* b) {
    return !b->m_pVentana && !b->m_pPuerta && !b->m_pEscala && !b->m_pAccesoEscala && !b->m_pEnlace;
}
// The object exists, is active and is of that kind.
inline bool PasaFiltro(const CBicho* objeto, int32_t tipo) {
    return objeto && !Inactivo(objeto) && objeto->GetTipoObjeto() == tipo;
}

} // namespace lectura
