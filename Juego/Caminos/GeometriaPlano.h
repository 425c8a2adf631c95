// Geometry in the map's ground projection (x, y): crossings of segments, rays and lines, distances and
// nearest points, the sloped floor through three points and its tilts, and the wedge in front of a
// creature that doors, windows and facades are tested against. Points are float arrays; only x and y
// are read unless a function says otherwise.
#pragma once

#include <cstdint>

class CInfoFachada;

namespace plano {

// Each crossing is false when the two directions are parallel (cross product exactly 0); the outputs
// then carry no meaning. Outputs may be null.
// Segment a-b against the ray from p along d (both parameters must fall in range).
bool IntersectSegmentoRayo(const float* a, const float* b, const float* p, const float* d, float* x);
// Segment a-b against the line through p along d; s is written before its range test.
bool IntersectSegmentoRecta(const float* a, const float* b, const float* p, const float* d, float* x, float* s,
                            float* r);
// The lines a-b and c-d: s along a-b, r along c-d.
bool IntersectRectas(const float* a, const float* b, const float* c, const float* d, float* x, float* s, float* r);
// The ray p + s d against the line q + r e.
bool IntersectRayoRecta(const float* p, const float* d, const float* q, const float* e, float* x, float* s,
                        float* r);
// The segments a-b and c-d, ends included.
bool IntersectSegmentos(const float* a, const float* b, const float* c, const float* d, float* x, float* s,
                        float* r);

// The distance from p to the segment a-b; the nearest point and whether it is an end, when asked.
float GetDistanciaPuntoSegmento(const float* a, const float* b, const float* p, float* cercano, bool* extremo);
float GetDistancia2PuntoSegmento(const float* a, const float* b, const float* p, float* cercano, bool* extremo);
// The distance from p to the line through a and b, and its foot.
float GetDistanciaPuntoRecta(const float* a, const float* b, const float* p, float* pie);
float GetDistancia2PuntoRecta(const float* a, const float* b, const float* p, float* pie);
// Whether p lies within `limite` of the segment a-b (the distance found is written).
bool IsPuntoCercaSegmento(const float* a, const float* b, const float* p, float limite, float* distancia);
// The foot of p on a-b with its parameter held to 0..1 (written to t), moved `desplaz` to the left of
// a -> b when positive; p itself for a degenerate segment.
void GetPuntoMasCercanoSegmento(const float* p, const float* a, const float* b, float* q, float desplaz, float* t);
float GetDistancia2D(const float* p, const float* q);
float GetDistancia2D2(const float* p, const float* q);

// p moved (largo + extra) along the binary angle.
void GetPuntoEnDireccion(const float* p, float largo, uint32_t angulo, float* q, float extra);
// z = a x + b y + c through three world points; false when they stand on one vertical plane.
bool GetPlanoTriangulo(const float* p1, const float* p2, const float* p3, float* a, float* b, float* c);
// The two tilts of z = a x + b y + c, in radians.
void GetInclinacionesPlano(float a, float b, float* anguloX, float* anguloY);

// The wedge ahead of a creature at p with heading h: 120 degrees wide from p, and between the two edges
// that leave 20 units to each side (at 60 degrees) and run at 20 degrees from the heading.
struct CZonaFrontal {
    float n1[2], n2[2], n3[2], n4[2];
    float q1[2], q2[2];
    uint32_t rumbo = 0;
};
void GetZonaFrontal(const float* p, uint32_t rumbo, CZonaFrontal* zona);
bool IsEnZonaFrontal(const float* p, const float* x, const CZonaFrontal& zona);
// Whether the segment a-b lies in the wedge within `alcance` of p.
bool IsSegmentoEnZonaFrontal(const float* p, const float* a, const float* b, float alcance, const CZonaFrontal& zona);
bool IsFachadaEnZonaFrontal(const float* p, const CInfoFachada* fachada, float alcance, const CZonaFrontal& zona);

} // namespace plano
