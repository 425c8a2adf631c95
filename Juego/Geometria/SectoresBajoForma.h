// Sectors under a placed footprint: overlap tests of a circle or outline with one sector, the
// floods from the sector under the placement point, floor-plane crossings of a 3D line, and the
// obstacle standing at a point of a sector.
#pragma once

#include "Juego/Geometria/CSector.h"
#include "utils/Contenedores/CArrayPunteros.h"

#include <cstdint>

class CForma;
class CRefColisionable;

// Segment A-B against the circle (C, r): 0 no meeting, 4 enters and leaves, 5 starts inside and
// leaves, 6 enters and ends inside, 7 wholly inside. t1 and t2 receive the crossing parameters.
int ClaseSegmentoCirculo(const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, float r,
                         double* t1 = nullptr, double* t2 = nullptr);
// Edges p0-p1 and q0-q1 cross with both parameters in [0, 1); parallel edges never cross.
bool CruzanSegmentos(const CPunto2D& p0, const CPunto2D& p1, const CPunto2D& q0, const CPunto2D& q1,
                     float* tp = nullptr, float* tq = nullptr);

// The flood queue: entry 0 is the start sector; it grows, so a flood never stops spreading early.
CSector* GetSectorCola(uint32_t i);
uint32_t GetNumSectoresCola();

using FiltroFlood = bool (*)(CSector* sector, void* usuario);

bool IntersectaCirculoSector(const CSector* s, const CPunto2D& c, float r);
bool TestCirculoBordes(const CSector* s, const CPunto2D& c, float r, float limite, bool* bloqueo,
                       bool paredes);
bool TestCirculoSector(const CSector* s, const CPunto2D& c, float r, float limite, bool* bloqueo,
                       bool paredes);
bool IntersectaPoligonoSector(const CSector* s, const CPoligonoAristas& contorno);
bool TestPoligonoBordes(const CSector* s, const CPoligonoAristas& contorno, float limite, bool* bloqueo,
                        bool paredes);
bool TestPoligonoSector(const CSector* s, const CPoligonoAristas& contorno, float limite, bool* bloqueo,
                        bool paredes);
bool IntersectaBordePoligono(const CBordeSector* b, const CPoligonoAristas& contorno);
bool GetTramoBordePoligono(const CBordeSector* b, const CPoligonoAristas& contorno, float* u, float* v);
inline bool IsSubconjuntoFlags(uint64_t conjunto, uint64_t requeridos) {
    return (conjunto & requeridos) == requeridos;
}
inline bool IsBordeEscalon(const CBordeSector* b, float limite) {
    return b->gemelo && b->alturaEscalon > limite;
}
inline bool IsSectorConFlags(const CSector* s, uint64_t requeridos, uint64_t excluidos) {
    return IsSubconjuntoFlags(s->GetFlags(), requeridos) && !IsSubconjuntoFlags(s->GetFlags(), excluidos);
}

bool GetSectoresBajoForma(CForma* forma, const CPunto3D& posicion, CSector* inicio, uint32_t angulo,
                          FiltroFlood filtro, void* usuario, float limite, bool paredes);
void RecogeSectoresBajoForma(CForma* forma, const CPunto3D& posicion, CSector* inicio, uint32_t angulo,
                             CArrayPunteros<CSector>& lista, bool* tocaPared);
void RecogeSectoresBajoPoligono(const CPoligonoAristas& contorno, CSector* inicio,
                                CArrayPunteros<CSector>& lista, bool* tocaPared);
void RecogeSectoresBajoPoligonoPase2(const CPoligonoAristas& contorno, CSector* inicio,
                                     CArrayPunteros<CSector>& lista, bool* tocaPared);
bool RecogeSectoresSinBloqueo(CForma* forma, const CPunto3D& posicion, CSector* inicio, uint32_t angulo,
                              CArrayPunteros<CSector>& lista);
bool FindBordeCercanoCirculo(CForma* circulo, const CPunto3D& posicion, CSector* inicio, FiltroFlood filtro,
                             void* usuario, CBordeSector** borde, float limite);
bool IsFormaSobreFlags(CForma* forma, const CPunto3D& posicion, CSector* inicio, uint32_t angulo,
                       uint64_t requeridos, uint64_t excluidos);

inline bool ContainsPunto2DSector(const CSector* s, const CPunto2D& p) {
    return s->ContainsPunto(p);
}
float IntersectaRectaSuelo(const CPunto3D& origen, const CPunto3D& dir, const CSector* s, CPunto2D* punto);
float IntersectaRectaSuelo3D(const CPunto3D& origen, const CPunto3D& dir, const CSector* s, CPunto3D* punto);
float GetCorteRayoSuelo(const CPunto3D& origen, const CPunto3D& dir, const CSector* s);

CRefColisionable* FindObjetoEnPuntoSector(CSector* s, const CPunto2D& p);
