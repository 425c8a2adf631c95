// What the walking engine's window moves share: the jump sub-mode and posture of a unit in a window, how
// far above the floor a move may end and still stand there, and the record of a window entity.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <cstdint>

namespace peaton {

// The jump sub-mode of a unit in a window: its step's sector needs no passability test.
constexpr int32_t MODO_SALTO_VENTANA = 5;
// The posture of a creature in a window.
constexpr int32_t POSTURA_EN_VENTANA = 21;
// How far above the floor a unit that ends a window move may be and still stand there.
constexpr float MARGEN_SUELO = 3.0f;

// The window record of the entity, or null when it is no window.
inline const CInfoVentana* InfoVentana(const CBicho* ventana) {
    return ventana && ventana->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(ventana) : nullptr;
}

} // namespace peaton
