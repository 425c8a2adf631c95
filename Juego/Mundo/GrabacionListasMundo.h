// Saved forms of the world's object lists and small registers, one per group, in the places the
// world's saved part calls them. Each writes (bEscribe not 0) or reads the group through the save
// stream and returns 0 on success, 1 on failure. A failed read leaves the group as it was before
// the read: nothing half-built is kept and nothing leaks.
#pragma once

#include <cstdint>

class CMundo;
class CFlujoGrabacion;

// The world part, in its own order.
// Visual filter: int32 filter, then the three colour bytes.
int32_t SerializeFiltroVisual(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// Inside the entity block: the facade records, the area objects, then the dummies.
int32_t SerializeFachadas(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeAreas(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeDummies(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// Right after the entity block: the shot impacts, then the per-scenario door lists.
int32_t SerializeImpactos(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeObjetosEscenario(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// Exit points: count, presence word, the world positions.
int32_t SerializePuntosSalida(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// After the second "MUND" tag, in this order.
int32_t SerializeSeleccionEspecial(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeVehiculos(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeBichosUsuario(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeAcompanantes(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeDummiesVisibles(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeRegistrosSector(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// The footprint tone word (the first of the four settings that follow the sector records).
int32_t SerializeTonoHuellas(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeTransfers(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);

// The managers part, in its own order (the sight-cone displays and the other managers lie between
// these and belong to the caller).
int32_t SerializeBichoConoFijo(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// The strategic positions' bank: a count and each position's record.
int32_t SerializeBancoPosiciones(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeTestigo(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeGestorFoco(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeDetectoresExplosion(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeSeccionesPuerta(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
// Reading only, where the managers part re-links references: every fence's crossing is filed again.
int32_t RelinkListasMundo(CMundo& mundo);
// The three run-time change registries.
int32_t SerializeCambiosSectores(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeCambiosElemento(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeCambiosVolumen(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeGestorCambiosSector(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeExplosiones(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
int32_t SerializeAnims2D(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
