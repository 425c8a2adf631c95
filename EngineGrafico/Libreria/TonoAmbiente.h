// The ambient tone of the running mission: the colour curve that turns the world's sprites and effects
// to night, sepia or a tint along with the scenario's pictures. The game sets it at a mission's load
// and clears it at its end; while none is set every colour passes unchanged, so a normal mission draws
// exactly as it would without this.
#pragma once

#include <cstdint>

class CCurvasColor;
class CLibreriaGrafica;

// A copy of the curve is kept (null or an unbuilt set clears it). The effects' palette library takes it
// at once; colours drawn from then on go through it.
void SetTonoAmbiente(const CCurvasColor* curva);
// The curve kept, or null.
const CCurvasColor* GetTonoAmbiente();
// Which tone is set: 0 none, and a new number every time a curve is set, so that pictures toned for one
// mission are told from another's.
uint32_t GetGeneracionTono();

// An RGB565 colour through the curve (unchanged without one).
uint16_t Tona565(uint16_t color);
// A 0xRRGGBB colour (the alpha byte kept) through the curve, by its RGB565 value as the software
// drawing sees it, so that both devices show the same tone.
uint32_t TonaRGB(uint32_t color);

// Every palette colour of a library through the curve; its rows are the caller's to build from them. For
// a library that is its owner's alone: a shared one would tone its other users too.
void TonaLibreria(CLibreriaGrafica& libreria, const CCurvasColor& curva);
