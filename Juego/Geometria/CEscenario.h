// A scenario's walkable ground: sectors (main set, then the overlay set of bridges and
// platforms), vertices, borders and named zones, with the grids built over its bounds, the
// marking passes, point location and the segment tests walked through the sectors.
#pragma once

#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/CRejillaSectores.h"
#include "Juego/Geometria/CSector.h"

#include <cstdint>
#include <memory>

class CArrayEscenarios;
class CRecorridoSectores;
class CRequisitosSector;
class CBicho;
class CProyeccion;
struct CConsultaRayo;

using FiltroSector = bool (*)(CSector* sector);

class CEscenario {
public:
    CEscenario() = default;
    ~CEscenario() { Free(); }
    CEscenario(const CEscenario&) = delete;
    CEscenario& operator=(const CEscenario&) = delete;

    void Free();
    // Takes the arrays (the overlay set follows the main set in `sectores`) and builds the
    // scenario. 0 on success; on failure the arrays stay with the caller.
    int Build(uint32_t numVertices, uint32_t numPrincipal, uint32_t numDobles, uint32_t numZonas,
              uint32_t numBordes, std::unique_ptr<CPunto2D[]>& vertices, std::unique_ptr<CSector[]>& sectores,
              std::unique_ptr<CZonaSectores[]>& zonas, std::unique_ptr<CBordeSector[]>& bordes);
    // The sector grid from the outlines unless a grid block gave it; 0 on success, else the grid's
    // reason (CRejillaSectores::DEMASIADAS_ENTRADAS) or 1, and no grid.
    int BuildRejilla();
    void CalculaLimites();

    // Ground sectors first, then the overlay's; null past the end, since saved games and
    // network messages carry these numbers.
    CSector* GetSectorPorNumero(uint32_t n) const {
        if (n < numPrincipal) return &principal[n];
        return n - numPrincipal < numDobles ? &dobles[n - numPrincipal] : nullptr;
    }
    CSector* GetSectorPorIndice(uint32_t n) const { return n < numPrincipal ? &principal[n] : nullptr; }
    CSector* GetSectorDoble(uint32_t n) const { return n < numDobles ? &dobles[n] : nullptr; }
    uint32_t GetNumSectores() const { return numPrincipal + numDobles; }
    int32_t GetIndiceSector(const CSector* s) const {
        return s->HasFlags(FlagSector::DOBLE) ? int32_t(s - dobles) : int32_t(s - principal);
    }
    CZonaSectores* GetZonaPorIndice(uint32_t i) const { return i < numZonas ? &zonas[i] : nullptr; }
    CZonaSectores* GetZona(const char* nombre) const;
    int32_t FindZona(const char* nombre) const;
    int32_t GetIndiceZona(const CZonaSectores* zona) const;

    // Zones added after loading; 0 on success.
    int ReservaZonas(uint32_t n);
    int AddZona(const char* nombre);
    // Non-zero when the name is unknown.
    int MarcaZonaPoligono(const char* nombre, const CPoligonoAristas& poligono);
    int MarcaZonaTodos(const char* nombre);

    // Point location (null outside [min, max) or where no sector holds the point).
    CSector* GetSector(float x, float y) const;
    CSector* GetSectorSinDoble(float x, float y) const;
    // Point location that answers only within the bounds, whatever the grid holds past them.
    CSector* GetSectorEnLimites(float x, float y) const {
        return EnLimites(x, y) ? rejilla.GetSector(x, y) : nullptr;
    }
    CSector* GetSectorBajo(float x, float y, float z) const;
    CSector* GetSectorEncima(float x, float y, float z) const;
    CSector* GetSectorRecorrido(const CPunto2D& desde, const CPunto2D& hasta, CSector* sector) const;
    CSector* GetSectorDestino(const CPunto3D& desde, const CPunto3D& hasta, CSector* sector) const;
    CSector* GetSectorDestino2D(const CPunto2D& desde, const CPunto2D& hasta, CSector* sector) const;
    CSector* GetSectorTransitableEnRayo(const CPunto3D& p, const CPunto2D& dir, CSector* sector,
                                        CPunto3D* salida) const;

    static bool GetCrucesSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, float* tEntrada,
                                float* tSalida, CBordeSector** bEntrada, CBordeSector** bSalida);

    // Segment tests: true when the way is free; on false the outputs tell where it stopped.
    bool TestSegmentoSuelo(const CPunto3D& s, const CPunto3D& e, CSector* inicio, CSector** sector,
                           CPunto3D* punto, CBordeSector** borde) const;
    bool TestSegmentoSueloTransitable(const CPunto3D& s, const CPunto3D& e, CSector* inicio, CSector** sector,
                                      CPunto3D* punto, CBordeSector** borde) const;
    bool TestLineaEntreSectores(const CPunto3D& a, const CPunto3D& b, CSector* sa, CSector* sb,
                                CSector** sectorBajada, CPunto3D* puntoBajada) const;
    bool TestLineaExplosion(const CPunto3D& s, const CPunto3D& e, CSector* inicio, CSector** sector,
                            CPunto3D* punto) const;
    bool IsLineaLibre(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida, float bajada,
                      CSector** sector, CPunto3D* punto, CBordeSector** borde) const;
    bool IsLineaLibreMapa(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida, float bajada,
                          CSector** sector, CPunto3D* punto) const;
    bool IsLineaLibreFiltro(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida, float bajada,
                            FiltroSector filtro, CSector** sector, CPunto3D* punto,
                            CBordeSector** borde) const;
    bool TestMovimiento(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida, float bajada,
                        FiltroSector filtro, CSector** sector, CPunto3D* punto, CBordeSector** borde,
                        const CBicho* ignorada, CRefColisionable** obstaculo) const;
    bool TestMovimientoSinImpacto(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                  float bajada, FiltroSector filtro, CSector** sector, CPunto3D* punto,
                                  CBordeSector** borde, const CBicho* ignorada) const;
    bool FindBordeBloqueante(const CPunto2D& a, const CPunto2D& b, CSector* inicio, float subida,
                             float bajada, CBordeSector** borde, CSector** sector) const;
    bool TestSegmentoHastaBorde(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                float bajada, const CBordeSector* objetivo, bool* alcanzado, CSector** sector,
                                CPunto3D* punto) const;
    bool TestMovimientoTipo(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t tipo,
                            CSector** sector, CPunto3D* punto, const CRequisitosSector* requisitos,
                            const CBicho* ignorada) const;
    bool TestMovimientoTipoZona(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t zonaMapa,
                                int32_t tipo, CSector** sector, CPunto3D* punto) const;
    bool TestLineaDobles(CRecorridoSectores& recorrido, const CPunto3D& s, const CPunto3D& d, CSector* inicio,
                         float* t, CSector** sector) const;

    // Whether anything of the scenario hides a point from a direction (a camera's heading and pitch,
    // binary angles, or their cosines and sines); true when nothing does.
    bool CastRayoDireccion(const CPunto3D& p, uint32_t rumbo, uint32_t inclinacion, CSector* inicio,
                           CSector** sector, CPunto3D* punto, CBordeSector** borde) const;
    bool CastRayo(const CPunto3D& p, float cosRumbo, float senoRumbo, float cosInclinacion,
                  float senoInclinacion, CSector* inicio, CSector** sector, CPunto3D* punto,
                  CBordeSector** borde) const;
    // Rays through the grid cells: true when the way is clear (see RayosEscenario.h for the modes).
    void TestCeldaRayo(CConsultaRayo& consulta) const;
    bool CastSegmento(const CPunto3D& s, const CPunto3D& e, CSector** sector, CPunto3D* punto,
                      CBordeSector** borde) const;
    bool IsSegmentoLibre(const CPunto3D& s, const CPunto3D& e) const;
    // The world point, sector and border under a screen point of a view; true when a point was found.
    bool PickRayo(const float* cursor, const CProyeccion& camara, CSector** sector, CPunto3D* punto,
                  CBordeSector** borde, float* parametro, float* altura) const;
    bool PickRayoCeldas(const float* cursor, const CProyeccion& camara, CSector** sector, CPunto3D* punto,
                        CBordeSector** borde, float* parametro, float* altura, bool segundaPasada) const;
    // Where the line through a and b meets the box of the bounds and floor heights, nearer to a.
    bool CortaCajaEscenario(const CPunto3D& a, const CPunto3D& b, CPunto3D* punto) const;

    // Wall borders and their groups.
    void MarcaBordesPared(bool finalMundoSolido, bool golpeables);
    void MarcaBordesParedSectores(CSector* sectores, uint32_t n, bool finalMundoSolido, bool golpeables);
    void AgrupaBordesPared();
    void MarcaGrupoBordes(CBordeSector* borde, int16_t grupo);

    bool construido = false;
    // The arrays are views of the owned ones below.
    uint32_t numPrincipal = 0;
    CSector* principal = nullptr;
    uint32_t numDobles = 0;
    CSector* dobles = nullptr;
    uint32_t numVertices = 0;
    CPunto2D* vertices = nullptr;
    uint32_t numBordes = 0;
    CBordeSector* bordes = nullptr;
    uint32_t numZonas = 0;
    CZonaSectores* zonas = nullptr;
    CPunto2D* contornos = nullptr; // every sector's outline run, see CSector::contorno
    uint32_t zonasNombradas = 0;
    uint32_t zonasLibres = 0;
    CRejillaCeldas rejillaCeldas;
    CRejillaCeldasVision rejillaVision;
    uint64_t conjuntos[5] = {};
    float minX = 0, minY = 0, maxX = 0, maxY = 0, minZ = 0, maxZ = 0;
    uint32_t selloSectores = 1, selloSectores2 = 1, selloBordes = 1;
    // Unique to each build of the geometry: what keeps a cache of the outlines and links tells a
    // scenario rebuilt (or a new one at the same address) from the one it was made from.
    uint32_t versionGeometria = 0;
    // Moved by every change of the low word of a sector's flags or of its floor plane (their setters
    // are the only writers), so that a copy of them knows when to read them again.
    uint32_t versionFlags = 0;
    char nombre[32] = {};
    char fichero[256] = {};
    CRejillaSectores rejilla;
    CArrayEscenarios* array = nullptr; // the world's array, whose stamps advance together

private:
    std::unique_ptr<CSector[]> m_sectores; // the main set, then the overlay set
    std::unique_ptr<CPunto2D[]> m_vertices;
    std::unique_ptr<CBordeSector[]> m_bordes;
    std::unique_ptr<CZonaSectores[]> m_zonas;
    std::unique_ptr<CPunto2D[]> m_contornos;

    // The views and counts back to empty; the owned arrays go.
    void SueltaArrays();
    bool EnLimites(float x, float y) const { return x >= minX && x < maxX && y >= minY && y < maxY; }
};

// A number no build of any scenario had before: the scenario's links or sections changed.
void AvanzaVersionGeometria(CEscenario* escenario);

// Marking passes: a pass advances the stamp of every scenario of the world.
void StartMarcaSectores(CEscenario* escenario);
void ResetMarcaSectores();
void StartMarcaSectores2(CEscenario* escenario);
void StartMarcaBordes(CEscenario* escenario);

// The sector reached walking from a point in a known sector to a target.
CSector* GetSectorPunto(const CPunto2D& desde, const CPunto2D& hasta, CSector* sector);
