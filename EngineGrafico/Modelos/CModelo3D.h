// The 3D model graphic object (kind 4): an animated mesh posed and rendered into an image for each camera,
// with models attached to it (a carried body, a rider, a mounted item) transformed and drawn with their
// root, and its depth silhouette written into the occlusion depth table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"
#include "EngineGrafico/Rasterizador/TrianguloSombra.h"

class CControlNodos;

class CBufferVerticesMalla;
class CDibujable;
class CEncuadre;
class CMallaGrafica;
class CSector;
struct CRegistroOclusion;
struct CSegundaTextura;
struct CEntradaRender;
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
    uint8_t quad = 0;                                    // bounded by a quad, drawn only from its front
    float esquinas[4][3] = {};                           // the quad's corners, model units
    uint32_t mascaraNodos[2] = {0xffffffff, 0xffffffff}; // nodes enabled for the simplified shadow
    // The ground shadow: the sub-mesh laid on the ground along the state's shadow direction (-1 none) and
    // the nodes that cast it, which need not be shown (a flat shadow node is cast, never drawn).
    int32_t mallaSombra = -1;
    uint32_t nodosSombra[2] = {0xffffffff, 0xffffffff};
};

// What the renderer being drawn tells the models it drives; a model reads it only during the renderer's
// passes (see CModelo3D::SetRender).
class IRenderModelo {
public:
    virtual ~IRenderModelo() = default;
    virtual bool HasFondo3D() const = 0;
    // The adaptive load level: above 1 lets simple models skip the depth test.
    virtual int32_t GetNivelCarga() const { return 0; }
    // Quad models' bounds grow by 20 pixels on each side.
    virtual bool IsAmpliaLimites() const { return false; }
    // The framing of a camera's view (picture point to screen point); null draws at the picture point.
    virtual const CEncuadre* GetEncuadre(int32_t /*camara*/) const { return nullptr; }
    // The fog tint (ARGB, alpha the amount) of an image at a screen point and depth; false without fog.
    virtual bool GetTinteNiebla(float /*x*/, float /*y*/, float /*profundidad*/, uint32_t* /*tinte*/) const {
        return false;
    }
    // The screen-y rattle of a floor sector in a train scenario; 0 elsewhere.
    virtual float GetTraqueteo(const CSector* /*sector*/) const { return 0.0f; }
    // Texels of an occlusion record's mask per picture pixel: the tile view's scale.
    virtual float GetEscalaMosaico() const { return 1.0f; }
};

// One shadow polygon of the scenario around a model: convex, corners in world units with their floor
// heights.
struct CPoligonoSombraModelo {
    static constexpr uint32_t MAX_ESQUINAS = 8;
    uint32_t numEsquinas = 0;
    float esquinas[MAX_ESQUINAS][3] = {};
    int32_t sello = 0; // the sector stamp: a polygon whose stamp changed is projected again
};

// The animator's model holder: what the shadow-zone pass asks of the scenario.
class IDuenoModelo {
public:
    virtual ~IDuenoModelo() = default;
    // 2 for a cylinder outline, 1 for a polygon outline, 0 for no zone pass.
    virtual int32_t GetModoZona() const = 0;
    // Up to max shadow polygons around a position and heading; the count written.
    virtual uint32_t GetPoligonosSombra(const float* pos, int32_t angulo, CPoligonoSombraModelo* salida,
                                        uint32_t max) const = 0;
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
    uint32_t selloColores = 0; // the materials' colours it was rendered in
    bool valida = false;
};

// The device image of a camera: its atlas placement (origin and reserved size with the 1-pixel border).
struct CCeldaModelo3D {
    CPlazaAtlas plaza{};
    int32_t ancho = 0, alto = 0;      // reserved size, border included
    int32_t origenX = 0, origenY = 0; // cell pixel of the projected position
    uint32_t generacion = 0;          // the atlas pages' generation the placement was taken in
    bool valida = false;
};

class CModelo3D : public CObjetoGrafico {
public:
    static constexpr uint32_t MAX_ADJUNTOS = 8;
    static constexpr int32_t MAX_ANCHO_IMAGEN = 512, MAX_ALTO_IMAGEN = 800;
    static constexpr float ESCALA_SOMBRA_MALLA = 0.699f;
    static constexpr uint32_t MAX_POLIGONOS_SOMBRA = 20;
    // State blocks of the device drawing: the quad's depth, the image (or its second form) and the highlight.
    static constexpr int32_t ESTADO_QUAD = 9, ESTADO_IMAGEN = 10, ESTADO_IMAGEN_B = 11, ESTADO_RESALTE = 14;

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
    bool PrepareDispositivo2(CSuperficieDibujo*, int32_t, const CProyeccion*) override { return false; }
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {}
    // Draws the camera's image through the device at its main rectangle; `registro` is the renderer's
    // occlusion record (a CRegistroOclusion) or null: a full one hides the image through its mask.
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* registro) override;
    // Transforms and draws the hierarchy straight into the current target at image scale 1.
    void AddRenderList(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion) override;
    // The same, with `variante` selecting the device drawing's second routine.
    void DrawExtra(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                   int32_t variante) override;
    void OnAttachPass() override;
    void OnDetachPass() override;

    bool Attach(CModelo3D* hijo, CDibujable* dibujable);
    bool Detach(CModelo3D* hijo);
    void SetMalla(CMallaGrafica* malla, CEstadoParteModelo* parte) {
        m_malla = malla;
        m_parte = parte;
    }
    // The depth silhouette of the model and its attachments: every cell keeps the largest level drawn.
    void DrawSombra(int32_t camara, const CTablaSombra& tabla, float escalaTeselas, const float* offset);

    // The bone controller the pose consults (null: the animation alone). A pose a controller bends is never
    // reused from the image cache, since its key does not know the bend.
    void SetControl(CControlNodos* control, bool dobla) {
        m_control = control;
        m_bDoblado = control && dobla;
    }
    CControlNodos* GetControl() const { return m_control; }
    const CEstadoParteModelo* GetParte() const { return m_parte; }
    void SetDibujable(CDibujable* d) { m_dibujable = d; }
    void SetDueno(const IDuenoModelo* d) { m_dueno = d; }

    // The hash of a key's fields as the image cache computes it.
    static uint32_t HashClave(const CClaveModelo3D& c, bool sinHash);
    // The key as the atlas cache's render entries hold it (15 words).
    static void ClaveARender(const CClaveModelo3D& c, CEntradaRender& e);
    // The bounds of a sphere or quad part state around the projected position, in image pixels; false for
    // neither. detras: a quad that faces away from the view.
    static bool CalcLimites(const CEstadoParteModelo& parte, int32_t yaw, int32_t pitch, float escala,
                            bool amplia, float* minimo, float* maximo, bool* detras);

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
    static void SetSombreado(bool activo) { s_sombreado = activo; }
    static void SetQuitaPintadoAdaptativo(bool activo) { s_quitaPintado = activo; }
    // The renderer being drawn, set around its passes; null while none is (the hardware path then renders
    // models in software into their images).
    static void SetRender(const IRenderModelo* render) { s_render = render; }
    static const IRenderModelo* GetRender() { return s_render; }
    // The device cell of a camera's image (valid after a device PrepareDispositivo).
    const CCeldaModelo3D& GetCelda(int32_t camara) const { return m_celdas[camara]; }
    // The camera pictures of the motion trail: null until OnAttachPass.
    bool HasImagenesCamara() const { return m_imagenesCamara != nullptr; }
    // Faces found in a shadow zone during the last transform.
    bool IsEnZonaSombra() const { return m_zonaSombra; }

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
    // The device form of the walk: into the current target, offset by the cell origin.
    void DrawJerarquiaDispositivo(int32_t& p, const float* offset, int32_t variante, bool aTextura);
    void ZonasSombra(CBufferVerticesMalla& a, const float* origen, int32_t yaw, int32_t pitch, float escala);
    // The device image: looked up in the atlas cache lists, rendered into a new cell on a miss. True when
    // found; the camera's cell stays invalid when nothing could be rendered.
    bool PrepareCelda(int32_t camara, const CClaveModelo3D& clave, bool vacia, const float* minimo,
                      const float* maximo, bool profundidad, bool detras);
    // A cell taken before atlas pages went (a device reset, a mode switch, another device) is rendered
    // again on the device now current; false when the camera has no cell to draw.
    bool RehaceCelda(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion);
    void RenderDirecto(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                       int32_t variante);
    // The second texture of the camera's image from a full occlusion record (the scenery masks folded into
    // its mask first); `celdaPorTexel` is picture pixels per image texel over the sprite's zoom. False when
    // the image is drawn without a mask.
    bool MascaraOclusion(CRegistroOclusion* r, int32_t camara, float celdaPorTexel,
                         CSegundaTextura& mascara) const;
    using Triangulo = std::function<void(const float*, const float*, const float*, int32_t)>;
    // The mesh shadow (the last drawing's vertices, or the simplified part); false when there is none.
    bool SombraMalla(int32_t camara, const Triangulo& triangulo);
    // The shadow of the drawable's outline.
    void SombraContorno(int32_t camara, const Triangulo& triangulo);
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
    CCeldaModelo3D m_celdas[NUM_CAMARAS_DIBUJO];
    CDibujable* m_dibujable = nullptr;
    const IDuenoModelo* m_dueno = nullptr;
    std::unique_ptr<CImagenMemoria[]> m_imagenesCamara;
    bool m_zonaSombra = false;
    CControlNodos* m_control = nullptr;
    bool m_bDoblado = false;
    // The view of each camera's last image: yaw, pitch, image scale and the position's projected depth.
    struct CVistaCamara {
        int32_t yaw, pitch;
        float escala, z;
    } m_vistaCamara[NUM_CAMARAS_DIBUJO] = {};

    static int32_t s_instancias;
    static bool s_cache, s_sombreado, s_quitaPintado;
    static const IRenderModelo* s_render;
};
