// Where a unit stands to drop, use or take a ladder or hook across a sector border, and the checked
// dispatchers that send a ladder or hook its placing messages. 0 done, 1 refused. The world's own
// versions (CMundo) refuse the standing points until it is loaded.
#pragma once

#include <cstdint>

class CBicho;
class CBordeSector;
class CSector;

namespace escalas {
int32_t GetPuntoEscalaTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                uint32_t* angulo);
int32_t GetPuntoEscalaColocada(const CBicho* escala, float* pos, CSector** sector, uint32_t* angulo);
int32_t GetPuntoGanchoBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                            uint32_t* angulo);
int32_t GetPuntoGanchoTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                uint32_t* angulo);
int32_t GetPuntoGanchoColocado(const CBicho* gancho, float* pos, CSector** sector, uint32_t* angulo);
int32_t SoltarEscalaVentana(CBicho* unidad, CBicho* ventana, CBicho* escala);
int32_t SoltarEscalaBorde(CBordeSector* e, CBicho* unidad, CBicho* escala, const float* punto);
int32_t RecogerEscala(CBicho* unidad, CBicho* escala);
int32_t RecogerGancho(CBicho* unidad, CBicho* gancho);
int32_t EngancharGanchoVentanaA(CBicho* unidad, CBicho* ventana, CBicho* gancho);
int32_t EngancharGanchoVentanaB(CBicho* unidad, CBicho* ventana, CBicho* gancho);
int32_t EngancharGanchoBordeA(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p);
int32_t EngancharGanchoBordeB(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p);
} // namespace escalas
