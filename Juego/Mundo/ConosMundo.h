// The world's cone records: the two sight displays (the focus's creature, the cone unit) and the light
// cones of the lamps soldiers carry. The displays are the local screen's only; the light cones are made
// and moved by their soldiers every tick and rebuilt by them after a load, so none of this is saved.
// There is one world at a time: the records live beside it, made on first use and freed with its lists.
#pragma once

#include "Juego/Mundo/CConoLuz.h"
#include "Juego/Mundo/CPintorAreaVista.h"

#include <memory>
#include <vector>

class CBicho;
class CMundo;

// A floor triangle painted for the local screen: the views of its scenario draw it over the scene.
struct CTrianguloColor {
    int32_t escenario;
    uint32_t color; // 0xAARRGGBB, added to what lies under it
    float v[3][3];
};

struct CConosMundo {
    CPintorAreaVista pintores[2];
    std::vector<std::unique_ptr<CConoLuz>> luces;
    // Refilled every tick by the displays and the light cones.
    std::vector<CTrianguloColor> triangulos;

    // A convex polygon as a fan of n - 2 triangles about its first point.
    void AddPoligono(const float (*puntos)[3], int32_t n, uint32_t color, int32_t escenario);

    // A unit leaving the world: no display shows it, no light cone is its.
    void Olvida(CBicho* bicho);
};

// The current world's records (made on first use; null when they cannot be made), freed with the
// world's lists, and told of a unit that leaves the world.
CConosMundo* GetConosMundo();
void FreeConosMundo();
void OlvidaConosMundo(CBicho* bicho);
// The sight displays' per-tick step, after the witness indicator has named its soldier: the first
// follows the world's focus while "PERMITEVISTASALEMANES" is on, the second the world's cone unit.
void UpdatePintoresVista(CMundo& mundo);

// The world's light cones: made (initialised and listed), taken out and deleted, found by name (case
// ignored), all deleted.
CConoLuz* CreateConoLuz(CMundo& mundo, const char* nombre, bool activo);
void DestroyConoLuz(CMundo& mundo, CConoLuz* cono);
CConoLuz* FindConoLuz(CMundo& mundo, const char* nombre);
void FreeConosLuz(CMundo& mundo);
// Whether a position of a scenario lies in a light cone's inner ellipse.
bool IsPuntoIluminado(CMundo& mundo, int32_t escenario, const float p[3]);
// Per tick: the lit lists emptied, and every shown cone painted on its scenario's floor.
void UpdateConosLuz(CMundo& mundo);
