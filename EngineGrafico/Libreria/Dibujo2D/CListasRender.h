// The render lists of a view's drawing: ground triangles, textured ground triangles and depth-sorted
// screen quads, collected while the scenario is drawn and flushed in few draw calls.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

struct CTrianguloSuelo {
    uint32_t clave;
    uint32_t color; // ARGB
    float v[3][3];  // world x, y, z
};

struct CTrianguloTextura {
    uint32_t clave;
    int32_t textura;
    uint8_t primeraMitad;
    float v[3][3];
};

struct CQuadRender {
    int32_t textura; // -1: untextured
    uint32_t color;
    int32_t estado;
    float profundidad;
    float x[4], y[4]; // screen corners
    float u[4], v[4];
};

// What the projected flushes read from the view's camera and projection, the scenario description and
// the streamed background; the graphics engine answers for its view.
class IEntornoSuelo {
public:
    virtual ~IEntornoSuelo() = default;
    // World point to view coordinates (before the view's origin is added).
    virtual void Proyecta(const float mundo[3], float& x, float& y) const = 0;
    virtual float GetZoom() const = 0;
    // Depth of a world point against one of the scenario description's depth references.
    virtual float GetProfundidadPlano(int32_t referencia, const float mundo[3]) const = 0;
    // The background's depth level (0..255) of a depth at a screen row.
    virtual int32_t GetNivelProfundidad(float profundidad, float fila) const = 0;
    virtual float GetEscalaFondo() const = 0;
    virtual void GetDesplTexturaFondo(float& u, float& v) const = 0;
    virtual int32_t GetTexturaProfundidad() const = 0;
    // The level byte the scenario description lists for a key; false when it lists none.
    virtual bool GetNivelClave(uint32_t clave, uint8_t& nivel) const = 0;
};

class CListasRender {
public:
    static constexpr uint32_t kCapacidadSuelo = 20, kCapacidadTextura = 100, kCapacidadQuads = 300;
    static constexpr uint32_t kPasoSuelo = 50, kPasoTextura = 50, kPasoQuads = 200;

    CListasRender() = default;
    ~CListasRender() { Free(); }
    CListasRender(const CListasRender&) = delete;
    CListasRender& operator=(const CListasRender&) = delete;

    int Init();
    void Free();
    // Empties the three lists (their arrays stay).
    void Vacia();
    // The per-frame marker: raised by anything queued since the last reset; a 3D frame resets it before
    // its camera pictures.
    void ResetMarcaFrame() { m_marcaFrame = 0; }
    bool IsMarcaFrame() const { return m_marcaFrame != 0; }

    // A convex polygon of `cuenta` world points as a fan of cuenta - 2 triangles about point 0.
    void AddPoligono(const float (*puntos)[3], int32_t cuenta, uint32_t color, uint32_t clave);
    void AddQuadTextura(const float puntos[4][3], int32_t textura, uint32_t clave);
    void AddQuad(const float esquinas[4][2], const float coordenadas[4][2], int32_t textura, uint32_t color,
                 float profundidad, int32_t estado);

    // vista: the view's rectangle on the back buffer; its corner is the view's origin.
    void DrawPoligonos(const CRectangulo& vista, uint32_t clave, const IEntornoSuelo& entorno,
                       int32_t referencia);
    void DrawPoligonos3D(uint32_t clave);
    void DrawQuadsTextura(const CRectangulo& vista, uint32_t clave, const IEntornoSuelo& entorno,
                          uint32_t clave2);
    void DrawQuads(const CRectangulo& vista);

    bool IsInicializado() const { return m_inicializado != 0; }
    uint32_t GetNumSuelo() const { return m_numSuelo; }
    uint32_t GetNumTextura() const { return m_numTextura; }
    uint32_t GetNumQuads() const { return m_numQuads; }
    uint32_t GetCapacidadSuelo() const { return m_capSuelo; }
    uint32_t GetCapacidadTextura() const { return m_capTextura; }
    uint32_t GetCapacidadQuads() const { return m_capQuads; }
    const CTrianguloSuelo* GetSuelo() const { return m_suelo.get(); }
    const CTrianguloTextura* GetTextura() const { return m_textura.get(); }
    const CQuadRender* GetQuads() const { return m_quads.get(); }

private:
    uint8_t m_inicializado = 0;
    uint8_t m_marcaFrame = 0;
    uint32_t m_capSuelo = 0, m_capTextura = 0, m_capQuads = 0;
    uint32_t m_numSuelo = 0, m_numTextura = 0, m_numQuads = 0;
    std::unique_ptr<CTrianguloSuelo[]> m_suelo;
    std::unique_ptr<CTrianguloTextura[]> m_textura;
    std::unique_ptr<CQuadRender[]> m_quads;
};
