// The special volumes (selection zones): the base with its common fields, saved block, screen
// tests through a camera and occlusion test, which is also the sphere shape "Esfera".
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;
class CProyeccion;

// The common fields every volume saves in its 28-byte block.
struct CBloqueVolumen {
    int32_t radio = 0;
    int32_t escenario = 0;
    uint8_t fija = 0;
    float pos[3] = {};
    float altura = 0.0f;
};

// A screen or bounding radius from a float the data made: NaN counts as 0 and what no map reaches is
// held at a billion, so no conversion overflows.
inline int32_t RadioEntero(float r) {
    return r > 0.0f ? (r < 1e9f ? int32_t(r) : 1000000000) : 0;
}

// Screen rectangles are {x, y, width, height}; screen points and centres {x, y}, integers.
class CVolumenEspecial {
public:
    static constexpr int32_t MAX_VERTICES_PILA = 1000;

    virtual ~CVolumenEspecial() = default;
    // Releases what the shape owns; the previous valid flag.
    virtual uint8_t Libera();
    // Reads the volume from its configuration node; 0 on success. The base reads only "RADIO".
    virtual int32_t Read(CNodoEtiqueta* nodo);
    virtual int32_t GetTipo() const { return 0; }
    virtual bool TestRectanguloEnRegion(const CProyeccion& camara, const int32_t* rect, const int32_t* centro,
                                        const CPoligono2D& region);
    virtual bool TestRectangulo(const CProyeccion&, const int32_t*, const int32_t*) { return true; }
    virtual bool TestPunto(const CProyeccion&, const int32_t*, const int32_t*) { return true; }
    virtual bool TestCimaEscala(const CProyeccion&, const int32_t*) { return false; }
    virtual bool TestCimaGancho(const CProyeccion&, const int32_t*) { return false; }
    // Unless fixed the volume moves to pos; the owner's height is kept in every case.
    virtual void SetPosicion(const float* pos, float altura = 0.0f);
    virtual void SetAngulo(uint32_t) {}
    virtual void SetDesvio(float, float) {}
    virtual bool GetContornoFino(const CProyeccion& camara, CPoligono2DFijo& contorno) {
        return GetContorno(camara, contorno);
    }
    // The screen outline; false when it cannot be drawn (a point behind the camera in 3D).
    virtual bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno);
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    virtual int32_t GetNumVertices() const { return 4; }
    // The world points of the occlusion test.
    virtual void GetVertices(CPunto3D* salida, const CProyeccion& camara) const;
    virtual void ProyectaCentro(int32_t* salida, const CProyeccion& camara) const;
    virtual float GetSemiAltura() const { return m_comun.altura * 0.5f; }
    virtual uint32_t GetAngulo() const { return 0; }

    bool HitPantalla(const CProyeccion& camara, const int32_t* punto);
    bool TestRectanguloPantalla(const CProyeccion& camara, const int32_t* rect);
    bool TestRectanguloPantallaEnRegion(const CProyeccion& camara, const int32_t* rect,
                                        const CPoligono2D& region);
    // Whether scenery hides every vertex of the volume from the camera.
    bool IsOculto(const CProyeccion& camara) const;
    void GetRadioPantalla(const CProyeccion& camara, int32_t* radio, int32_t* centro) const;
    // A new array of GetNumVertices points (delete[] by the caller); null and 0 when there are none.
    void GetVerticesNuevos(CPunto3D** salida, int32_t* num, const CProyeccion& camara) const;
    int32_t SetRadio(int32_t radio);
    void SetEscenario(int32_t escenario) { m_comun.escenario = escenario; }

    bool IsCargado() const { return m_valido != 0; }
    const float* GetPosicion() const { return m_comun.pos; }
    int32_t GetEscenario() const { return m_comun.escenario; }
    int32_t GetRadio() const { return m_comun.radio; }
    bool IsFija() const { return m_comun.fija != 0; }
    float GetAlturaDueno() const { return m_comun.altura; }

protected:
    // Valid flag, then the common block while valid.
    int32_t SerializeComun(int32_t bEscribe, CFlujoGrabacion* flujo);
    void ClearComun() { m_comun = CBloqueVolumen{}; }
    // "POSFIJA" {XYZ, ESC}: a fixed place in a named scenario.
    void ReadPosFija(CNodoEtiqueta* nodo);
    // A world point on screen; false when the volume's scenario is 3D and the point lies behind the
    // camera's near plane.
    bool Proyecta(const CProyeccion& camara, float x, float y, float z, CPunto2D* salida) const;
    bool Proyecta(const CProyeccion& camara, const CPunto3D& p, CPunto2D* salida) const {
        return Proyecta(camara, p.x, p.y, p.z, salida);
    }
    // The projected centre, and the screen distance to the point at the radius toward the camera's yaw.
    float DistanciaPantalla(const CProyeccion& camara, int32_t* centro) const;
    // Projects n world points into the outline; false at the first that fails.
    bool ProyectaContorno(const CProyeccion& camara, const CPunto3D* puntos, int32_t n,
                          CPoligono2DFijo& contorno) const;

    uint8_t m_valido = 0;
    CBloqueVolumen m_comun;
};

class Esfera : public CVolumenEspecial {};

// Shared by the volume families.
// Binary angle of k x 18 degrees, as the 20-point circles take it.
double AnguloCirculo20(int32_t k);
double Radianes(uint32_t angulo);
// The cosine and sine of the camera's yaw, as the camera keeps them, and those of the yaw turned by k
// quarter turns (exact: the quarter turns only swap and negate them).
void GetGiroCamara(const CProyeccion& camara, float* coseno, float* seno, uint32_t cuartos = 0);
// The silhouette of a prism from its bottom ring and its lifted top ring (same number of points).
void UneAnillos(const CPoligono2DFijo& abajo, const CPoligono2DFijo& arriba, CPoligono2DFijo& contorno);
// Integer screen point inside an outline (even-odd rule).
bool IsPuntoEnContorno(const CPoligono2DFijo& contorno, const int32_t* punto);
// Integer point inside a screen rectangle [x, x + width) by [y, y + height).
bool IsPuntoEnRect(const int32_t* rect, const int32_t* punto);
// Whether two screen rectangles overlap on both axes.
bool SolapanRects(const int32_t* a, const int32_t* b);
// A flag byte followed by three padding bytes.
int32_t SerializeByteConRelleno(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo);
