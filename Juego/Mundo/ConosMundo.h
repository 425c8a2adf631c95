// The world's cone records: the two sight displays (the focus's creature, the cone unit) and the light
// cones of the lamps soldiers carry. The displays are the local screen's only; the light cones are made
// and moved by their soldiers every tick and rebuilt by them after a load, so none of this is saved.
// There is one world at a time: the records live beside it, made on first use and freed with its lists.
#pragma once

#include "Juego/Mundo/CConoLuz.h"
#include "Juego/Mundo/CPintorAreaVista.h"
#include "Juego/Mundo/CTrianguloColor.h"

#include <memory>
#include <vector>

class CBicho;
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
// Whether a position of a scenario lies in a light cone's inner ellipse.
bool IsPuntoIluminado(CMundo& mundo, int32_t escenario, const float p[3]);
// Per tick: the lit lists emptied, and every shown cone painted on its scenario's floor.
void UpdateConosLuz(CMundo& mundo);
