// A facade unfolded into its own coordinates: u along the base from the left base point, v the height
// above it. The map keeps the outline there, the rectangles that interrupt the wall (windows, doors, low
// obstacles) with the creatures that belong to them and the base spans that low and door rectangles
// block, and answers where a climber may hang.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <vector>

class CInfoFachada;
class CBicho;
class CFlujoGrabacion;

class CFachadaMap {
public:
    enum TipoRectangulo : int32_t { RECT_PUERTA = 0, RECT_NORMAL = 1, RECT_BAJO = 2 };
    // Door and low rectangles reach the ground: their crossing bottom lies here.
    static constexpr float FONDO_SUELO = -5.0f;
    // Rectangles a saved map may hold, and creatures per rectangle.
    static constexpr int32_t MAX_RECTANGULOS = 1024, MAX_BICHOS_RECTANGULO = 256, MAX_PUNTOS = 4096;

    struct CRectangulo {
        int32_t id = 0;
        int32_t tipo = RECT_NORMAL;
        float uIzq = 0, vArriba = 0, uDer = 0, vAbajo = 0;
        std::vector<CBicho*> bichos;
    };
    struct CIntervalo {
        float desde = 0, hasta = 0;
    };

    CFachadaMap() = default;
    CFachadaMap(const CFachadaMap&) = delete;
    CFachadaMap& operator=(const CFachadaMap&) = delete;

    // From the facade's outline; 1 for a null facade or a base of no length.
    int32_t Init(CInfoFachada* fachada);
    void Free();
    bool IsValido() const { return m_valido != 0; }
    // Rebinds the map to its facade (after a restore) and takes the base frame from it again.
    void SetFachada(CInfoFachada* fachada);

    // World point -> (u, v): u the plan distance from the left base point of the point's nearest base
    // point (clamped to the base), v its height over the left base point.
    void GetPuntoMasCercanoBase(const float mundo[3], float uv[2]) const;
    void FachadaA3D(const float uv[2], float mundo[3]) const;
    // 12 units out from the wall: where a climber hangs.
    void FachadaA3DFuera(const float uv[2], float mundo[3]) const;

    // Rectangles by their world corners; the id, or -1 (a low or door rectangle whose span is empty or
    // meets a span already blocked).
    int32_t CreaRectangulo(const float arribaIzq[3], const float abajoDer[3]);
    int32_t CreaRectanguloBajo(const float arribaIzq[3], const float abajoDer[3]);
    int32_t CreaRectanguloPuerta(const float arribaIzq[3], const float abajoDer[3]);
    // Refused once built or for an unknown id; a refused list leaves the rectangle with none.
    bool AddBichoRectangulo(int32_t id, CBicho* bicho);
    bool AddBichosRectangulo(int32_t id, const std::vector<CBicho*>& bichos);
    // The rectangles are fixed: nothing more is added.
    void Build() { m_construido = 1; }
    bool IsConstruido() const { return m_construido != 0; }

    bool IsPuntoDentro(const float mundo[3]) const;
    bool IsPuntoDentroUV(float u, float v) const;
    bool IsPuntoLibre(const float mundo[3]) const;
    const CRectangulo* FindRectangulo(float u, float v) const;
    // Moves u out of a blocked base span; whether it moved.
    bool SacaDeIntervalo(float uv[2]) const;
    // The point straight above on a top edge (its number in *arista) or below on the base (+21.32);
    // 0 when found.
    int32_t ProyectaVertical(const float uv[2], bool arriba, float salida[2], int32_t* arista) const;
    // The nearest allowed hanging position; the edge reached, -1 for none.
    void AjustaPunto(const float mundo[3], float salida[3], int32_t* arista, bool colgado) const;
    void GetTamano(float* ancho, float* alto) const;
    // Over the outline, within 100 units of height of the top edge above the point's u.
    bool IsPuntoSobreBorde(const float mundo[3]) const;

    // Moves along the wall, in (u, v). The rectangle whose edge the segment crosses nearest to its start
    // (none when either end lies in a rectangle); the crossing, moved by the margin out of it, is written
    // when asked for.
    const CRectangulo* FindRectanguloCruzado(const float desde[2], const float hasta[2], float salida[2],
                                             float margen) const;
    // A target reachable in a straight line on the way to the end: 0, or 1 (salida = the end) when no way
    // round was found within 100 detours.
    int32_t RodeaRectangulos(const float desde[2], const float hasta[2], float salida[2]) const;
    // Where a horizontal move stops: at a rectangle (reached false) or on the outline (reached true; side
    // true through the right or left side).
    int32_t RayoHorizontal(const float uv[2], bool derecha, float salida[2], bool* alcanzado,
                           bool* lado) const;
    // Where a vertical move stops: at a rectangle, else on a top edge (its number in *arista) or on the base;
    // 1 for a missing argument or when no edge is met. Upwards the edge output is required and the reached
    // output refused.
    int32_t RayoVertical(const float uv[2], bool arriba, float salida[2], int32_t* arista,
                         bool* alcanzado) const;

    float GetMinU() const { return m_min[0]; }
    float GetMaxU() const { return m_max[0]; }
    float GetPendienteBase() const { return m_pendiente; }
    int32_t GetNumPuntos() const { return int32_t(m_contorno.size()); }
    const CPunto2D& GetPunto(int32_t i) const { return m_contorno[size_t(i)]; }
    int32_t GetNumRectangulos() const { return int32_t(m_rectangulos.size()); }
    const CRectangulo& GetRectangulo(int32_t i) const { return m_rectangulos[size_t(i)]; }
    int32_t GetNumIntervalos() const { return int32_t(m_intervalos.size()); }
    const CIntervalo& GetIntervalo(int32_t i) const { return m_intervalos[size_t(i)]; }

    // The saved form; a failed read leaves the map freed.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    int32_t Crea(int32_t tipo, const float arribaIzq[3], const float abajoDer[3]);
    void PushFueraRectangulo(const CRectangulo& r, float uv[2]) const;
    // The detour point round one rectangle for the move from desde to hasta; false when no corner lies
    // off the move's line.
    bool Desvio(const CRectangulo& r, const float desde[2], const float hasta[2], float salida[2]) const;
    void ConstruyePoligono();
    bool Marco(const CInfoFachada* fachada);

    uint8_t m_valido = 0;
    CInfoFachada* m_fachada = nullptr;
    // The base in the plan: left point, unit direction, outward normal; the left point's height.
    float m_origen[3] = {};
    float m_dir[2] = {1, 0};
    float m_normal[2] = {0, -1};
    float m_largo = 0;
    float m_min[2] = {}, m_max[2] = {};
    float m_pendiente = 0;
    std::vector<CPunto2D> m_contorno;
    CPoligono2D m_poligono;
    std::vector<CIntervalo> m_intervalos;
    std::vector<CRectangulo> m_rectangulos;
    uint8_t m_construido = 0;
    int32_t m_siguienteId = 0;
};
