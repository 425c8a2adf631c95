// The world's facades ("FACHADAS"): read with the world (an invalid facade is dropped and counted),
// their mission-load steps run once the mission's entities exist, saved with the game and freed with
// the world.
#pragma once

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;
class CInfoFachada;

// Reads every facade of the list and runs the mission-load steps; the number dropped, each reported once
// on the trace channel.
int32_t LoadFachadasMundo(const CNodoEtiqueta* nodo);
// A count and each facade's saved form; reading replaces the list, and the connections come back with
// RestauraFachadasMundo once the whole world is read.
int32_t SerializeFachadasMundo(int32_t bEscribe, CFlujoGrabacion* flujo);
void RestauraFachadasMundo();
void FreeFachadasMundo();

int32_t GetNumFachadasMundo();
CInfoFachada* GetFachadaMundo(int32_t indice);
int32_t GetIndiceFachadaMundo(const CInfoFachada* fachada);
// By "ID"; null when none.
CInfoFachada* FindFachadaMundo(int32_t id);
