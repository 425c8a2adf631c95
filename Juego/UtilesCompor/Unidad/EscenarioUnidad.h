// The scenario and proximity questions the actions, the soldiers and the interface share: a
// scenario's description and the one that shows it, the sector of a point in a scenario, and whether a
// player's unit, a comrade or a child is near.
#pragma once

#include <cstdint>

class CBicho;
class CDescripcionEscenario;
class CSector;

// The description of scenario i; null without descriptions or outside them.
const CDescripcionEscenario* GetDescEscenario(int32_t escenario);
// The description of the scenario that shows scenario i (its visible parent, else itself): only when it
// does not (GetDescEscenarioContenedor) or does (GetDescEscenarioSubjetivo) allow the subjective camera.
const CDescripcionEscenario* GetDescEscenarioContenedor(int32_t escenario);
const CDescripcionEscenario* GetDescEscenarioSubjetivo(int32_t escenario);
// The index of the scenario that shows a sector's scenario; -1 without sector.
int32_t GetEscenarioContenedorSector(const CSector* sector);
// The sector below the point in that scenario, else the one above it.
CSector* GetSectorEnEscenario(int32_t escenario, const float* punto);
// Whether a controllable unit of the world stands in the scenario.
bool HayManejableEnEscenario(int32_t escenario);
// Another controllable unit of the same side and scenario within the squared limit (limit included):
// one carrying the comrade flag (HayCompaneroCerca), or any but the excluded one (HayBichoCerca).
bool HayCompaneroCerca(const CBicho* bicho, float limite2);
bool HayBichoCerca(const CBicho* bicho, float limite2, const CBicho* excluido);
// A child of the world's list within the distance (limit included) of the unit or of a point; entries
// in another scenario count as far. With saltaNinos, entries that are children by kind are passed over.
bool HayNinoCerca(const CBicho* bicho, float distancia, bool saltaNinos);
bool HayNinoCercaPunto(const float* punto, const CSector* sector, float distancia, bool saltaNinos);
