// The marks a death leaves on a network player's unit. Every machine of a network game runs the same
// deaths, so each mark is set from the simulation alone (the unit's ownership, never the local
// player's view), and every machine's world carries it alike.
#pragma once

#include <cstdint>

class CBicho;

namespace marcas_muerte_red {

// The selection bit that keeps a fallen unit his owner's, and the state bit that marks him down until
// he is revived; a burnt body's mark that keeps its belongings closed to whoever finds it.
constexpr uint32_t SELECCION_DUENO = 0x1u;
constexpr uint32_t ESTADO_CAIDO_RED = 0x400000u;
constexpr uint32_t ESTADO_QUEMADO_RED = 0x10000000u;
// The movement kind of a network player's unit: its burning run and the test of its way.
constexpr int32_t MOVIMIENTO_JUGADOR_RED = 6;

// Whether first aid can bring the creature back ("SIEMPRE_RESUCITABLE").
bool IsResucitable(const CBicho* b);
// The start of dying of a revivable network player's unit, after his fallen word is set: the owner's
// selection bit (unless the unit is interactable) and the down mark.
void MarcaCaida(CBicho* b);
// The owner's selection bit a fallen word keeps while the unit is marked down.
uint32_t SeleccionQueQueda(const CBicho* b);
// The end of dying of a burnt network player's unit.
void MarcaQuemado(CBicho* b);
// A revival takes the down mark off and gives the owner's selection bit back.
void Desmarca(CBicho* b);
// The movement kind of a burning creature's run and of the test of its escape.
int32_t TipoMovimientoHuida(const CBicho* b);
// A running network game spares the uniforms: what a death leaves of one is not the game's business.
bool DanaUniformes();

} // namespace marcas_muerte_red
