// Zones of a graphic scenario: drawables seen only from some view yaws and inside a volume, and the
// selection of the seven drawable lists a view draws from the scenario's own lists and its zones.
#pragma once

#include <cstdint>

#include "utils/Contenedores/CLista.h"

class CDibujable;
class CProyeccion;

constexpr int32_t NUM_LISTAS_DIBUJO = 7;

// The volume record of a zone; the world gives its test.
class IVolumenZona {
public:
    virtual ~IVolumenZona() = default;
    virtual bool IsDentro(const float* punto, const CProyeccion* proyeccion, int32_t camara) const = 0;
};

// A zone is a scenario drawn with another one (its linked scenario): the lists are that scenario's, in
// the same numbering (null: empty).
struct CZonaGrafica {
    CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO] = {};
    uint8_t bRango = 0;
    uint32_t anguloDesde = 0, anguloHasta = 0; // closed arc of view yaws, binary angles
    const IVolumenZona* volumen = nullptr;     // none: every drawable passes
    // The linked scenario's switched-on layers, bit i for list i (none: all on); a layer switched off
    // there is not drawn here either.
    const uint32_t* capasEncendidas = nullptr;
};

// Whether a view of this yaw uses the zone: no range, or the yaw on the closed arc from the first bound
// to the second (through angle 0 when the first is the greater).
bool IsZonaUsada(const CZonaGrafica& zona, uint32_t yaw);
// Appends the drawable to the list when its drawn position (or, failing that, the top of its cylinder
// or the point of its polygon's plane) lies in the zone's volume. True when appended.
bool VisibleEnZona(CDibujable* dibujable, const CZonaGrafica& zona, const CProyeccion* proyeccion,
                   int32_t camara, CLista<CDibujable*>* lista);
// Fills the present output lists: the scenario's own lists, then from every used zone in order its lists
// 0-5 through the zone test and its list 6 as it stands. List 6 only at night. Nothing is removed twice:
// a drawable in several sources stands several times.
void SeleccionaListas(CLista<CDibujable*>* salida[NUM_LISTAS_DIBUJO],
                      CLista<CDibujable*>* const propias[NUM_LISTAS_DIBUJO], const CZonaGrafica* zonas,
                      int32_t numZonas, uint32_t yaw, bool noche, const CProyeccion* proyeccion,
                      int32_t camara);
