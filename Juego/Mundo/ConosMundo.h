// The world's cone records: the two sight displays (the focus's creature, the cone unit) and the light
// cones of the lamps soldiers carry. The displays are the local screen's only and are not saved; the
// light cones are made and moved by their soldiers every tick and saved with the world, since the
// units lit by them and the eyes that see only lit units read them before their soldiers move them.
// There is one world at a time: the records live beside it, made on first use and freed with its lists.
#pragma once

#include "Juego/Mundo/CConoLuz.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Mundo/CPintorAreaVista.h"
#include "Juego/Mundo/CTrianguloColor.h"

#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CMundo;

struct CConosMundo {
    CPintorAreaVista pintores[2];
    std::vector<std::unique_ptr<CConoLuz>> luces;
    // The light cones' triangles, refilled every tick (the displays keep theirs while their area stands).
    std::vector<CTrianguloColor> triangulos;
    // The traces from watchers' eyes to what they look at, refilled every tick by the world's trace pass.
    std::vector<CTrianguloColor> trazas;

    // A convex polygon as a fan of n - 2 triangles about its first point.
    static void AddPoligono(std::vector<CTrianguloColor>& lista, const float (*puntos)[3], int32_t n,
                            uint32_t color, int32_t escenario);
    void AddPoligono(const float (*puntos)[3], int32_t n, uint32_t color, int32_t escenario) {
        AddPoligono(triangulos, puntos, n, color, escenario);
    }
    bool HayTriangulos() const {
        return !triangulos.empty() || !trazas.empty() || !pintores[0].GetTriangulos().empty() || !pintores[1].GetTriangulos().empty();
    }
    // Every triangle painted this tick: the displays' and the light cones'.
    template <class F> void ParaCadaTriangulo(F&& f) const {
        for (const CPintorAreaVista& p : pintores)
            for (const CTrianguloColor& t : p.GetTriangulos())
                f(t);
        for (const CTrianguloColor& t : triangulos)
            f(t);
        for (const CTrianguloColor& t : trazas)
            f(t);
    }

    // A unit leaving the world: no display shows it, no light cone is its.
    void Olvida(CBicho* bicho);
};

// The current world's records (made on first use; null when they cannot be made), freed with the
// world's lists, and told of a unit that leaves the world. Drawing only reads them: FindConosMundo
// makes nothing (null before the world's tick first made them).
CConosMundo* GetConosMundo();
CConosMundo* FindConosMundo();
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
// Whether a position of a scenario counts as lit under the world's visual filter: at night, in a
// scenario that takes the night filter, only inside the inner ellipse of one of its light cones (the
// first such cone is given back); under sepia or a tint never; otherwise always.
bool TestFiltro(CMundo& mundo, const float p[3], int32_t escenario, CConoLuz** cono = nullptr);
bool IsPuntoIluminado(CMundo& mundo, int32_t escenario, const float p[3]);
// The light at a position: lit as above, and the shadow there: the scenario's own, or at night the one
// given by the light cone whose inner ellipse, or else outer ring, holds the position.
void CalculaLuzFiltro(CMundo& mundo, const float p[3], int32_t escenario, CLuzPosicion& luz);
// Whether the world has lighting regions: any light cone at all.
bool HayConosLuz();
// At the start of each tick, before the units run: every light cone's lit lists emptied.
void ClearListasConosLuz();
// Per tick: every shown cone painted on its scenario's floor.
void UpdateConosLuz(CMundo& mundo);
// The light cones in a saved game: a count, then per cone its fields, its owner and whether it is
// drawn. Reading replaces the world's cones; 1 for a failed stream or a field out of range.
int32_t SerializeConosLuz(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo);
