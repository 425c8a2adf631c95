// The sector walker: follows a segment from its first sector into the sector across each border
// it leaves, one sector a step, measuring every step from the same start so no error builds up.
// Also the placement of units: a point and sector where a unit may stand near a wanted point.
#pragma once

#include "Juego/Caminos/CRequisitosSector.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CSector;
class CBordeSector;
class CEscenario;
class CBicho;

class CRecorridoSectores {
public:
    // Steps past which a walk is taken as malformed and stopped (each step must also advance).
    static constexpr uint32_t MAX_PASOS = 100000;

    void Init() { activo = false; }
    int Start(const CPunto3D& a, const CPunto3D& b, CSector* inicio);
    int Start2D(const CPunto2D& a, const CPunto2D& b, CSector* inicio);
    bool Next();
    bool NextBajando();
    void Stop() { parado = true; }
    void Release() { activo = false; }

    void GetPunto(CPunto2D* p) const { *p = {x0 + t * dx, y0 + t * dy}; }
    void GetPunto3D(CPunto3D* p) const { *p = {x0 + t * dx, y0 + t * dy, z0 + t * dz}; }
    void GetPuntoSalida(CPunto2D* p) const;
    void GetPuntoAvanzado(CPunto3D* p) const;
    void AjustaPuntoAlSector(CPunto3D* salida, const CPunto3D& p) const;
    void GetPuntoCorte(CPunto3D* p) const;
    void GetPuntoCorteRetirado(CPunto3D* p) const;

    bool activo = false;
    float t = 0;
    float tAnterior = 0;
    CSector* actual = nullptr;
    CSector* anterior = nullptr;
    CBordeSector* borde = nullptr;
    float dx = 0, dy = 0, dz = 0;
    float x0 = 0, y0 = 0, z0 = 0;
    CPunto3D puntoBajada{0, 0, 0};
    CSector* sectorBajada = nullptr;
    bool parado = false;
    CEscenario* escenario = nullptr;
    uint32_t pasos = 0;

private:
    // The exit step shared by both kinds of step; false when the walk is over.
    bool Avanza();
};

// Placement of units.
bool IsSectorPermitido(CSector* sector, const CBicho* unidad, int32_t modo, uint32_t flagsBusqueda);
bool IsSectorTransitableEnMapa(CSector* sector);
bool GetPosicionPermitida(const CPunto3D& p, CSector* s, const CBicho* unidad, CSector** sector,
                          CPunto3D* punto, int32_t modo, uint32_t flagsBusqueda);
bool GetPosicionTransitable(const CPunto3D& p, CSector* s, CSector** sector, CPunto3D* punto);
using PredicadoSectorUnidad = bool (*)(CSector*, const CBicho*, int32_t, uint32_t);
using PredicadoSector = bool (*)(CSector*);
bool FindBordePermitidoMasCercano(const CPunto2D& p, CSector* s, const CBicho* unidad,
                                  PredicadoSectorUnidad predicado, CSector** vecino, CPunto2D* a, CPunto2D* b,
                                  int32_t modo, uint32_t flagsBusqueda);
bool FindBordeMasCercano(const CPunto2D& p, CSector* s, PredicadoSector predicado, CSector** vecino,
                         CPunto2D* a, CPunto2D* b);
bool ProyectaPuntoEnBorde(const CPunto2D& p, const CPunto2D& a, const CPunto2D& b, CPunto2D* salida);
bool BuscaSectorPermitidoHacia(const CPunto3D& desde, const CPunto3D& hacia, CSector* s, const CBicho* unidad,
                               CPunto3D* punto, CSector** sector);

