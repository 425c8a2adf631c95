// Contact geometry of placed footprints: push-out vectors, free places next to a thing,
// distances, segment and ray crossings, contour points and the ways round an obstacle.
#pragma once

#include "utils/Geometria/AnguloBinario.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>
#include <cstdint>

// These three are only declared because the header uses them solely as pointers. Code that calls
// their members must include their own headers.
class CForma;
class CSector;
class CRequisitosSector;

// A full turn is 2^32 units, so unsigned sums wrap by themselves: ANGULO_MEDIO + ANGULO_MEDIO is
// 0, and 0 - ANGULO_CUARTO is 0xC0000000, three quarters of a turn.
constexpr uint32_t ANGULO_CERO = 0;
constexpr uint32_t ANGULO_CUARTO = 0x40000000u;
constexpr uint32_t ANGULO_MEDIO = 0x80000000u;

// Only the direction counts, so (x, y) need not have unit length: (0, 1) and (0, 5) both pass pi/2
// on to AnguloDesdeRadianes. The null vector gives 0 and not an error, since atan2(0, 0) is 0.
inline uint32_t AnguloDesdeDireccion(float x, float y) {
    return AnguloDesdeRadianes(float(std::atan2(double(y), double(x))));
}

void GetVectorEmpujeForma(CPunto3D* salida, const CPunto3D& punto, float radioMovil, CForma* forma,
                          const CPunto3D& posicion, uint32_t angulo, float margen);
void GetVectorSalidaPoligono(CPunto3D* salida, const CPunto3D& punto, float radioMovil, CForma* poligono,
                             const CPunto3D& posicion, uint32_t angulo, float margen);
void GetVectorSalidaPoligonoDirecto(CPunto3D* salida, const CPunto3D& punto, float radioMovil,
                                    CForma* poligono, const CPunto3D& posicion, uint32_t angulo,
                                    float margen);
void GetVectorHaciaCentro(CPunto3D* salida, const CPunto3D& punto, const CPunto3D& centro, float radio);
bool BuscaPosicionLibreForma(CPunto3D* salida, const CPunto3D& punto, CSector* sectorPunto, float radioMovil,
                             CForma* poligono, const CPunto3D& posicion, uint32_t angulo, float margen,
                             int32_t tipo, const CRequisitosSector* requisitos, CSector** sector);
bool BuscaPosicionLibre(CPunto3D* salida, const CPunto3D& punto, CSector* sectorPunto, float radioMovil,
                        CForma* forma, const CPunto3D& posicion, uint32_t angulo, float margen, int32_t tipo,
                        const CRequisitosSector* requisitos, CSector** sector);

float GetDistancia2CirculoPunto(CForma* circulo, const CPunto3D& posicion, CForma* punto,
                                const CPunto3D& posicionB);
float GetDistancia2Circulos(CForma* a, const CPunto3D& pa, CForma* b, const CPunto3D& pb);
float GetDistancia2CirculoPoligono(CForma* circulo, const CPunto3D& posicion, CForma* poligono,
                                   const CPunto3D& posicionB, uint32_t anguloB);

bool IntersectaSegmentoForma3D(const CPunto3D& p, const CPunto3D& q, CForma* forma, const CPunto3D& posicion,
                               uint32_t angulo);
bool IntersectaSegmentoForma2D(const CPunto3D& p, const CPunto3D& q, CForma* forma, const CPunto3D& posicion,
                               uint32_t angulo);
// Crossings of origin + t * dir, t in [0, 1]: circle classes give 2 (enters and leaves), 1 (one
// end inside), 3 (wholly inside), 0 (none); a polygon gives the number of crossings.
// A crossing with an outline edge: the index of the edge's first vertex and the edge parameter.
struct CCruceArista {
    // With n vertices the edge ends at SiguienteIndice(indice, n), so index n - 1 names the edge
    // that closes the outline back to vertex 0.
    int32_t indice;
    float u;
};
// The result can be read only when the kind of forma is known: 3 means wholly inside for a circle
// but three crossings for a polygon. The length of dir sets the reach, as t = 1 is origen + dir:
// with origen (0, 0) and dir (10, 0), a crossing at x = 4 has t = 0.4.
int IntersectaRayoForma(const CPunto3D& origen, const CPunto3D& dir, CForma* forma, const CPunto3D& posicion,
                        uint32_t angulo, float* parametros, CCruceArista* cruces);
// No position or angle is passed, so contorno must already be placed in the same coordinates as
// origen.
int IntersectaRayoPoligono(const CPoligonoAristas& contorno, const CPunto3D& origen, const CPunto3D& dir,
                           float* parametros, CCruceArista* cruces);
int IntersectaRayoCirculo(const CPunto2D& centro, float radio, const CPunto3D& origen, const CPunto3D& dir,
                          float* parametros);
float GetParametroRectaSegmento(const CPunto2D& a, const CPunto2D& b, const CPunto2D& v);

void GetPuntoContornoForma(CForma* forma, uint32_t angulo, CPunto3D* punto, uint32_t* orientacion,
                           float margen);
void GetPuntoContornoDireccion(CForma* forma, const CPunto2D& dir, CPunto3D* punto, uint32_t* orientacion,
                               float margen);
void GetPuntoContornoHacia(CForma* forma, const CPunto3D& objetivo, CPunto3D* punto, uint32_t* orientacion,
                           float margen);
void GetPuntoMasCercanoPoligono(const CPunto3D& objetivo, CPunto3D* punto, CForma* poligono,
                                uint32_t* orientacion, float margen);

bool GetPuntosLateralesSegmento(const CPunto3D& p, float ancho, const CPunto2D& a, const CPunto2D& v,
                                CPunto3D* lados);
bool GetPuntoEsquiveSegmento(CSector* sector, const CPunto3D& p, float ancho, const CPunto2D& a,
                             const CPunto2D& v, CPunto3D* punto);
void MueveHastaSalidaSector(CSector* sector, const CPunto3D& p, const CPunto2D& v, CPunto3D* salida);
struct CIndicesRodeo {
    int32_t i0, i1;
    bool adelante;
};
bool GetPuntoRodeoPoligono(CSector* sector, CForma* poligono, const CPunto3D& posicion, uint32_t angulo,
                           const CPunto2D& a, const CPunto2D& v, CPunto3D* punto, CIndicesRodeo* indices);
bool GetPuntoRodeoVertice(CSector* sector, CForma* poligono, const CPunto3D& posicion, uint32_t angulo,
                          CPunto3D* punto, int32_t vertice, bool adelante);

// Steps once round a ring of n elements, for i in [0, n): with n = 4, 2 gives 3 and 3 gives 0. It
// is one comparison and not a remainder, so an i far beyond n also gives 0.
inline int32_t SiguienteIndice(int32_t i, int32_t n) {
    return i + 1 >= n ? 0 : i + 1;
}
// Wraps at each of the two steps, so the result stays in range even for tiny rings: with n = 4, 3
// gives 1, and with n = 1, 0 stays 0.
inline int32_t SiguienteIndice2(int32_t i, int32_t n) {
    return SiguienteIndice(SiguienteIndice(i, n), n);
}
// The test is on the sign because the C++ remainder keeps it: (0 - 1) % 5 is -1, while this gives
// 4. It needs the signed index type and n of at least 1, as n = 0 would return -1 for i = 0.
inline int32_t AnteriorIndice(int32_t i, int32_t n) {
    return i - 1 < 0 ? n - 1 : i - 1;
}
// With n = 5, 1 goes to 0 and then to 4. With n = 2 the two steps lead back to i itself.
inline int32_t AnteriorIndice2(int32_t i, int32_t n) {
    return AnteriorIndice(AnteriorIndice(i, n), n);
}
