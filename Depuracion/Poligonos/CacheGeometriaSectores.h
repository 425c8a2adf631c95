// The floor heights on both sides of every sector border, kept per scenario so that a page drawing every
// sector every frame does not evaluate the floor planes again; with each sector's centre and radius for
// the on-screen test. Built by the first page that needs it, freed with the mission's debug tools.
#pragma once

#include <cstdint>
#include <vector>

class CEscenario;
class CLienzoDebug;
class CListaPoligonos3D;
class CSector;
struct CContextoPagina;

struct CGeometriaSector {
    const CSector* sector = nullptr;
    bool cambiado = false;
    // Per border, in outline order: its start and end at the own floor, then at the neighbour's.
    struct CBorde {
        float p[4][3];
    };
    std::vector<CBorde> bordes;
    float radio = 0;
    float centro[3] = {};

    void Init(const CSector* s);
    void Compute();
};

// Whether the record's bounding circle reaches into the canvas; its centre's canvas point in s.
bool EnPantalla(const CContextoPagina& c, const CGeometriaSector& g, int32_t s[2]);
// The scenario's records, built when missing; null for an index outside the world's scenarios.
std::vector<CGeometriaSector>* EnsureGeometriaSectores(int32_t escenario, bool dobles);
// Marks a sector's record to be computed again at the next use.
void MarcaSectorCambiado(const CEscenario* escenario, const CSector* sector);
void FreeGeometriaSectores();

// The zone colours (0-11) and the class colours (12-17, never filled).
constexpr int32_t NUM_COLORES_SECTOR = 18;
uint32_t GetColorSectorDebug(int32_t i);

struct COpcionesSector3D {
    int32_t modo = 3;
    bool ocultarTrasera = false;
    int32_t modoColor = 2; // 0 the given colour, 1 by class, 2 by zone
    uint32_t color = 0;
    bool paredes = true;
    uint32_t mascaraResaltado = 0;
    bool soloResaltados = false;
};
// The sector's floor and, when asked, the steps to its neighbours, when it reaches into the canvas.
void AddPoligonosSector(CListaPoligonos3D& lista, const CContextoPagina& c, const CSector& sector,
                        const CGeometriaSector& geometria, const COpcionesSector3D& opciones);
// The sector's number at its centre when it reaches into the canvas.
void DrawNumeroSector(const CContextoPagina& c, const CSector& sector, const CGeometriaSector& geometria);
