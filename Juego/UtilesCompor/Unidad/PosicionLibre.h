// Where something can be put down next to a unit (an object dropped, a body laid down, a boat set
// on the water, a unit stepping off): a search over at most 100 candidates on a circle (or a ring)
// in six placement kinds, the test of one given position and the search that places an object at
// a target with the unit beside it.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CSector;
class CForma;

enum TipoPosicionLibre : int32_t {
    POS_AGUA = 0,      // water, shore or under water
    POS_TIERRA,        // ground or snow
    POS_TRANSITABLE,   // any medium
    POS_TIERRA_ORILLA, // ground, snow or shore
    POS_JUNTO_OBJETO,  // as 3, the free point nearest the object, outside the unit's footprint
    POS_BARCA,         // a boat: the best spot touching the unit's shore
    NUM_TIPOS_POSICION
};

constexpr int32_t NUM_CANDIDATOS_POSICION = 100;
constexpr uint32_t PASO_CANDIDATO_POSICION = 42949672; // 3.6 degrees
constexpr float DESNIVEL_POSICION_MAX = 25.0f;

using ReglaSectorPosicion = bool (*)(const CSector* sector);
bool TestSectorAgua(const CSector* sector);
bool TestSectorTierra(const CSector* sector);
bool TestSectorTransitable(const CSector* sector);
bool TestSectorTierraOrilla(const CSector* sector);

// The i-th of the 100 candidate angles around a start: A, A + step, A - step, ..., A + 180.
uint32_t GetAnguloCandidato(uint32_t inicio, int32_t i);

// The circle's radius is the footprint's, the reference unit's and 0.5; true and the place when
// one is found.
bool FindPosicionLibreJunto(CBicho* referencia, CBicho* objeto, float* pos, CSector** sector, int32_t tipo,
                            CForma* forma, bool usaRumbo, uint32_t anguloInicial);
bool FindPosicionLibre(CBicho* referencia, CBicho* objeto, float radio, float* pos, CSector** sector,
                       int32_t tipo, CForma* forma, bool usaRumbo, uint32_t anguloInicial);
// Whether that one position (with its sector and heading) is free for the object.
bool FindPosicionLibrePorTipo(CBicho* referencia, CBicho* objeto, const float* pos, CSector* sector,
                              uint32_t angulo, int32_t tipo, CForma* forma, bool compruebaAltura);
bool TestPosicionLibre(CBicho* referencia, CBicho* objeto, const float* pos, CSector* sector, uint32_t angulo,
                       ReglaSectorPosicion regla, CForma* forma, bool compruebaAltura);
// No unit of the world's collision list overlaps the footprint placed there.
bool IsPosicionLibreDeBichos(CBicho* objeto, const float* pos, uint32_t angulo, int32_t escenario,
                             CForma* forma);
// The object at (or around) the target and the unit beside it; false with both sectors null.
bool FindPosicionObjetoYBicho(CBicho* unidad, CBicho* objeto, const float* destino, CSector* sectorDestino,
                              int32_t tipo, float separacion, CForma* forma, float* posUnidad,
                              CSector** sectorUnidad, uint32_t* anguloUnidad, float* posObjeto,
                              CSector** sectorObjeto);
bool FindPosicionObjetoYBichoRadio(CBicho* unidad, float radio, const float* destino, CSector* sectorDestino,
                                   int32_t tipo, float separacion, float* posUnidad, CSector** sectorUnidad,
                                   uint32_t* anguloUnidad, float* posObjeto, CSector** sectorObjeto);
// Where a unit putting an object down beside the target stands and the object lands: by the object's
// footprint, or by a small circle for an object that has none (placing one must not fail for that).
bool FindSitioDejarObjeto(CBicho* unidad, CBicho* objeto, const float* destino, CSector* sectorDestino,
                          float* posUnidad, CSector** sectorUnidad, uint32_t* anguloUnidad, float* posObjeto,
                          CSector** sectorObjeto);

// The units the searches keep clear of: the running world's collision list unless a caller gives
// another (null puts the world's back).
void SetBichosColisionPosicion(const CLista<CBicho*>* lista);
// How many candidates the last search tried (each is bounded by one sector walk, one footprint
// flood and one pass over the collision list).
int32_t GetCandidatosProbados();
