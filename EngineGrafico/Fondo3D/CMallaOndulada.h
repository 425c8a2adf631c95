// A rippling overlay mesh: triangles at fixed screen positions over a pre-rendered background whose
// texture coordinates into one overlay picture wobble in two cosine cycles, so water or hot air shimmers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CFichero;
class CSuperficieDibujo;

// What the mesh needs of the overlay layer that owns it.
class IOverlayOndulado {
public:
    virtual ~IOverlayOndulado() = default;
    virtual float GetEscala() const = 0;
    virtual uint32_t GetNumImagenes() const = 0;
    // The texture slot of an overlay picture, -1 when it has none.
    virtual int32_t GetTexturaImagen(uint32_t indice) const = 0;
};

// The tile view under the mesh: its texture, display scale and texture offset.
struct CVistaTeselasOndulada {
    int32_t textura = -1;
    float escala = 1.0f;
    float offsetU = 0.0f, offsetV = 0.0f;
};

struct CVerticeOndulado {
    float x, y;       // screen position
    float u, v;       // animated texture coordinates
    float velU, velV; // phase speeds, degrees a frame
    uint8_t alfa;
    float faseU, faseV; // degrees
    uint8_t resto[8];   // kept as read
};

constexpr uint32_t TAM_VERTICE_ONDULADO = 41;
constexpr uint32_t MAX_VERTICES_ONDULADOS = 65536;
constexpr uint32_t MAX_TRIANGULOS_ONDULADOS = 1u << 20;

class CMallaOndulada {
public:
    CMallaOndulada() = default;
    ~CMallaOndulada() { Free(); }
    CMallaOndulada(const CMallaOndulada&) = delete;
    CMallaOndulada& operator=(const CMallaOndulada&) = delete;

    // False on success; true on a short or malformed stream, leaving an empty mesh.
    bool Load(IOverlayOndulado* overlay, CFichero* fichero);
    void Free();
    void UpdateEscala();
    bool IsVisible() const { return true; }
    void Update() {}
    void Draw(CSuperficieDibujo* superficie, const float* origen, const CVistaTeselasOndulada& teselas,
              float escala);
    // One frame of the wobble, on every vertex.
    void Anima();

    void SetAlfas(uint8_t factor, uint8_t sesgo, uint8_t referencia) {
        m_alfaFactor = factor;
        m_sesgoAlfa = sesgo;
        m_referenciaAlfa = referencia;
    }
    void SetOffset(float x, float y) {
        m_offset[0] = x;
        m_offset[1] = y;
        UpdateEscala();
    }
    uint32_t GetNumVertices() const { return m_numVertices; }
    uint32_t GetNumTriangulos() const { return m_numTriangulos; }
    const CVerticeOndulado& GetVertice(uint32_t i) const { return m_vertices[i]; }
    const float* GetReposo(uint32_t i) const { return &m_reposo[size_t(i) * 2]; }
    uint32_t GetImagen() const { return m_imagen; }
    // Vertex alpha as drawn: the bias plus the vertex's own, at most 255.
    uint32_t GetAlfaVertice(uint32_t i) const;
    // The generator of the random phases, shared by every mesh like the original's C library generator.
    static void SetSemilla(uint32_t estado);

private:
    uint32_t m_cabecera[2] = {};
    IOverlayOndulado* m_overlay = nullptr;
    uint32_t m_numVertices = 0, m_numTriangulos = 0, m_imagen = 0;
    uint8_t m_alfaFactor = 0, m_sesgoAlfa = 0, m_referenciaAlfa = 0;
    uint8_t m_validar = 0, m_estado43Valido = 0;
    float m_offset[2] = {};
    float m_offsetEscalado[2] = {};
    std::vector<CVerticeOndulado> m_vertices;
    std::vector<uint16_t> m_triangulos;
    std::vector<float> m_reposo;
};
