// The 3D model graphic object (kind 4): an animated mesh posed and rendered into an image for each camera,
// with models attached to it (a carried body, a rider, a mounted item) transformed and drawn with their
// root, and its depth silhouette written into the occlusion depth table.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "EngineGrafico/Rasterizador/TrianguloSombra.h"

class CDibujable;
class CMallaGrafica;
struct CEstadoMalla;

// The model part-state record (the animator's): the fields the model reads.
struct CEstadoParteModelo {
    CEstadoMalla* estado = nullptr;
    int32_t mallaPrincipal = -1; // sub-mesh drawn; -1 none
    int32_t mallaSegunda = -1;   // a second sub-mesh transformed with it; -1 none
    int32_t palabra1 = 0, palabra2 = 0;
    float palabra3 = 0.0f;
    uint8_t variante = 0;           // lit variant: rendered at full resolution
    uint8_t sombraSimplificada = 0; // the shadow comes from the main mesh
    uint8_t esfera = 0;             // bounded by a sphere
    float centro[3] = {};
    float radio = 0.0f;
    float escala = 1.0f;
};

// The cache key of a rendered image: equal keys share one image; a hash of 0 never matches.
struct CClaveModelo3D {
    const void* malla = nullptr;
    int32_t palabra1 = 0, nodo = 0, nivel = 0;
    int32_t angulo = 0, yaw = 0, pitch = 0, tercera = 0;
    const void* dueno = nullptr;
    uint32_t hash = 0;
    bool Equals(const CClaveModelo3D& o) const;
};

// Where the depth silhouette goes: the table's clip rectangle, offsets and pitch (cells), and the scenario
// camera's depth plane (normal, distance and depth scale).
struct CTablaSombra {
    uint16_t* celdas = nullptr;
    RectSombra clip{0, 0, 0, 0};
    int32_t offsetColumna = 0, offsetFila = 0, pitch = 512;
    float plano[4] = {0, 0, 0, 0};
    float escalaPlano = 1.0f;
};

// The image of one camera: 32-bit pixels inside the render target's margin, its origin and size.
struct CImagenModelo3D {
    std::vector<uint32_t> pixels;
    int32_t ancho = 0, alto = 0;
    int32_t origenX = 0, origenY = 0; // image pixel of the projected position (the cell origin less 1)
    CClaveModelo3D clave;
    bool valida = false;
};

class CModelo3D : public CObjetoGrafico {
public:
    static constexpr uint32_t MAX_ADJUNTOS = 8;
    static constexpr int32_t MAX_ANCHO_IMAGEN = 512, MAX_ALTO_IMAGEN = 800;
    static constexpr float ESCALA_SOMBRA_MALLA = 0.699f;

    CModelo3D() = default;
    ~CModelo3D() override { Free(); }

    int32_t InitModelo();
    void Free() override;
    bool Release() override;
    bool SetModoOn(int32_t a, int32_t b) override;
    bool SetModoOff(int32_t a, int32_t b) override;
    void SetVisible(bool v) override { m_aspectoCompartido = v ? 1 : 0; }
    void SetModoDrawable(uint8_t b) override { m_sombreadoReducido = b; }
    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    bool GetRect(CRectPantalla* rect, int32_t camara) const override;
    bool GetRectDibujo(CRectPantalla* rect, int32_t camara) const override;
    // Renders the image of a camera at level of detail `nivel`; true when an equal image was reused.
    bool PrepareDispositivo(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                            const CVistaDibujo* vista, void* lista, int32_t a, int32_t nivel) override;
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {}

    bool Attach(CModelo3D* hijo, CDibujable* dibujable);
    bool Detach(CModelo3D* hijo);
    void SetMalla(CMallaGrafica* malla, CEstadoParteModelo* parte) {
        m_malla = malla;
        m_parte = parte;
    }
    // The depth silhouette of the model and its attachments: every cell keeps the largest level drawn.
    void DrawSombra(int32_t camara, const CTablaSombra& tabla, float escalaTeselas, const float* offset);

    // The hash of a key's fields as the image cache computes it.
    static uint32_t HashClave(const CClaveModelo3D& c, bool sinHash);

    const CImagenModelo3D& GetImagen(int32_t camara) const { return m_imagenes[camara]; }
    CModelo3D* GetPadre() const { return m_padre; }
    uint32_t GetNumAdjuntos() const { return m_numAdjuntos; }
    int32_t GetTotal() const { return m_total; }
    int32_t GetModoImagen() const { return m_modoImagen; }
    int32_t GetNivel(int32_t camara) const { return m_nivel[camara]; }
    uint32_t GetNumRenders() const { return m_numRenders; }
    // Work sets in use by all models (one per model of the largest hierarchy walked so far).
    static uint32_t GetNumConjuntos();
    static int32_t GetNumInstancias() { return s_instancias; }
    static void SetCache(bool activa) { s_cache = activa; }

    int32_t m_angulo = 0;
    float m_pos[3] = {};
    uint8_t m_siempreProfundidad = 0;
    float m_escalaDibujo = 1.0f;

private:
    struct CAdjunto {
        CModelo3D* modelo;
        CDibujable* dibujable;
    };
    bool IsApartado(uint32_t i) const;
    // Poses and transforms the hierarchy into the shared sets from walk index p; grows the running box.
    void Transform(int32_t& p, int32_t yaw, int32_t pitch, const float* origen, float escala, float* minimo,
                   float* maximo, bool& cajaVacia);
    void DrawJerarquia(int32_t& p, void* captura, const float* minimo, const float* maximo);
    void SombraDe(int32_t camara, const CTablaSombra& tabla, float escalaTeselas, const float* offset,
                  int32_t profundidadAnidada);

    int32_t m_ultimoDibujo = 0, m_ultimoTransform = 0;
    CModelo3D* m_padre = nullptr;
    uint32_t m_numAdjuntos = 0;
    int32_t m_total = 1;
    CAdjunto m_adjuntos[MAX_ADJUNTOS] = {};
    CMallaGrafica* m_malla = nullptr;
    CEstadoParteModelo* m_parte = nullptr;
    uint8_t m_aspectoCompartido = 0;
    int32_t m_modoImagen = 1;
    int32_t m_parametros[2] = {50, 1};
    uint8_t m_sombreadoReducido = 0;
    float m_zoom[2] = {1.0f, 1.0f};
    int32_t m_nivel[NUM_CAMARAS_DIBUJO] = {};
    CImagenModelo3D m_imagenes[NUM_CAMARAS_DIBUJO];
    uint32_t m_numRenders = 0;
    bool m_vivo = false;

    static int32_t s_instancias;
    static bool s_cache;
};
