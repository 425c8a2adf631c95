// The game's wrapper of the one 3D device: creation with the format probe, the device-held resources
// (depth surfaces, dynamic vertex and index buffers, the render-state blocks) around resets, and the
// per-frame calls with their caches.
#pragma once

#include <cstdint>

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/TiposD3D.h"

struct CDescModoVideo;
class CGestorTexturas;
class CListasRender;

// Vertex formats of the dynamic buffers: 0-3 untransformed, 4-7 pre-transformed screen vertices.
enum FormatoVertices : int32_t {
    VERT_XYZ_COLOR = 0,
    VERT_XYZ_TEX1 = 1,
    VERT_XYZ_COLOR_TEX1 = 2,
    VERT_XYZ_COLOR_TEX2 = 3,
    VERT_RHW_COLOR = 4,
    VERT_RHW_TEX1 = 5,
    VERT_RHW_COLOR_TEX1 = 6,
    VERT_RHW_COLOR_TEX2 = 7,
    NUM_FORMATOS_VERTICES = 8,
};

constexpr int32_t NUM_ESTADOS_D3D = 51; // render-state blocks 0..50
// Blocks 47..50 are the sprite blocks 10..13 drawn through an occlusion mask in stage 1: the mask holds how
// hidden a pixel is (0 visible .. 255 hidden), so stage 1 takes one minus its alpha.
constexpr int32_t ESTADO_SPRITE_OCLUSION = 47;
// The occlusion-mask form of sprite block k (10..13); any other block is its own.
constexpr int32_t EstadoConOclusion(int32_t k) {
    return k >= 10 && k <= 13 ? k - 10 + ESTADO_SPRITE_OCLUSION : k;
}
constexpr int32_t NUM_FORMATOS_PROBADOS = 7;  // P8, A8, A8L8, A4R4G4B4, R5G6B5, A1R5G5B5, A8R8G8B8
constexpr uint32_t LADO_PROFUNDIDAD_RT = 512; // depth surfaces of texture render targets
constexpr uint32_t NUM_INDICES_DINAMICOS = 50000;

// One dynamic buffer: vertices of one format, or the 16-bit indices.
struct CVerticesDinamicos {
    d3d::CBuffer* buffer;
    uint32_t fvf;
    uint32_t stride;
    uint32_t capacidad;  // in vertices (indices)
    uint32_t posicion;   // write position
    uint32_t inicioLote; // first vertex of the last locked batch
    uint32_t pico;       // largest write position seen at a frame's end
};

// Rectangle in pixels.
struct CRectD3D {
    int32_t x, y, ancho, alto;
};

// Parts of the program that keep device objects hang a client here; the device calls them in the fixed
// order of the slots, so a reset re-makes things in the order their users expect.
enum ClienteDispositivo : int32_t {
    CLIENTE_ATLAS = 0,      // device atlases, work texture and render lists of the 2D path
    CLIENTE_MATERIALES = 1, // textures of the shared material manager
    CLIENTE_APLICACION = 2, // the application object's device objects
    CLIENTE_MISION = 3,     // the running mission's and the world's graphic objects
    CLIENTE_LIBRERIAS = 4,  // pictures of the picture-library cache
    NUM_CLIENTES_DISPOSITIVO = 5,
};

class IClienteDispositivo {
public:
    virtual ~IClienteDispositivo() = default;
    // Once, from Create, after the texture pool exists (atlases: CreateAtlas).
    virtual void OnCreate() {}
    // After every re-creation of the resources once the device was created (a reset or mode change).
    virtual void OnRestore() {}
    // Before a reset: release device objects, keep what is needed to make them again.
    virtual void OnRelease() {}
    // From Destroy, after the resources were released (atlases: FreeAtlas).
    virtual void OnDestroy() {}
    // At every frame start, after the dynamic buffers were rewound (atlases: EmptyAtlasFrame).
    virtual void OnBeginFrame() {}
};

class CDispositivoD3D {
public:
    CDispositivoD3D();
    ~CDispositivoD3D();
    CDispositivoD3D(const CDispositivoD3D&) = delete;
    CDispositivoD3D& operator=(const CDispositivoD3D&) = delete;

    // Set-up and tear-down. Create: 0, or 1 when the 3D system is missing or no device could be made.
    int Create(const CDescModoVideo& modo, void* ventana);
    // 0 when a device exists afterwards.
    int ResetDispositivo(const CDescModoVideo& modo);
    void CreateRecursos();
    void ReleaseRecursos();
    void Destroy();
    bool IsCreado() const { return m_creado != 0; }
    // False while the video mode is suspended: texture work is skipped then.
    bool IsDisponible() const;
    static void SetSuspendido(bool suspendido);
    bool IsFormatoSoportado(uint32_t formato) const;
    bool IsTexturasRenderTarget() const { return m_texturasRenderTarget != 0; }

    // Frame, in the caller's order: SetRenderTarget(-1), SetViewport, Clear, BeginFrame, BeginScene, drawing,
    // EndScene, EndFrame, Present.
    void BeginFrame();
    void EndFrame();
    void BeginScene();
    void EndScene();
    int Present();
    void Clear(bool color, bool profundidad, uint32_t colorRelleno, float z);

    // States.
    void SetViewport(const CRectD3D& rect, float minZ, float maxZ);
    // The viewport the device holds now (a target change resets it behind the cached one); false without
    // a device.
    bool GetViewport(CRectD3D* rect, float* minZ, float* maxZ) const;
    void SetRenderTarget(int32_t slot, int32_t indiceProfundidad = 0);
    void SetTextureFactor(uint32_t color);
    void SetFiltroTexturas(bool lineal0, bool lineal1);
    void SetAlphaTest(bool activo);
    void ClearTextura(uint32_t etapa);
    void CopyRectTextura(int32_t slotOrigen, const CRectD3D& rect, int32_t slotDestino, int32_t x, int32_t y);

    // Render-state blocks 0..50.
    void RecordEstados();
    void ApplyEstado(int32_t k);
    bool ValidateEstado(int32_t k);
    void BeginEstado(int32_t k);
    void EndEstado();
    void DeleteEstado(int32_t k);

    // Dynamic geometry: lock n vertices of a format (null when refused), write them, unlock, draw.
    void* LockVertices(int32_t formato, uint32_t n);
    void UnlockVertices(int32_t formato);
    uint16_t* LockIndices(uint32_t n);
    void UnlockIndices();
    void DrawPrimitiva(int32_t formato, d3d::D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas);
    void DrawPrimitivaIndexada(int32_t formato, d3d::D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas);

    // Owned parts and the raw device.
    CGestorTexturas* GetGestorTexturas() const { return m_texturas; }
    CListasRender* GetListasRender() const { return m_listasRender; }
    void SetListasRender(CListasRender* listas) { m_listasRender = listas; } // filled by the 2D path's client
    d3d::CDispositivo* GetDispositivo() const { return m_dispositivo; }
    // Not 0 while the device keeps its presented frame in the back buffer; equal values say nothing wrote
    // into it in between, so what was presented may be drawn over where it changed.
    uint64_t GetMarcaPresentado() const {
        return m_dispositivo && m_dispositivo->ConservaPresentado()
                   ? m_dispositivo->GetEscriturasBackBuffer() + 1
                   : 0;
    }
    void* GetVentana() const { return m_ventana; }

    // Process-wide clients (see ClienteDispositivo); null removes one.
    static void SetCliente(ClienteDispositivo slot, IClienteDispositivo* cliente);

    // What is current, for callers that must restore it and for tests.
    static int32_t GetRenderTargetActual();
    static int32_t GetEstadoActual();
    bool IsEnEscena() const { return m_enEscena != 0; }
    uint32_t GetTokenEstado(int32_t k) const;
    const CVerticesDinamicos& GetVerticesDinamicos(int32_t formato) const;
    const CVerticesDinamicos& GetIndicesDinamicos() const { return m_indices; }
    // Creations of the resources so far (each CreateRecursos counts one).
    uint32_t GetNumCreacionesRecursos() const { return m_numCreaciones; }

private:
    void CreaBuffersVertices();
    void SueltaBuffersVertices();
    void RecordEstado(int32_t k);
    static void SueltaSuperficie(d3d::CSuperficie*& superficie);
    template <class F> static void ParaClientes(F&& f, bool alReves = false);

    uint8_t m_creado;
    uint8_t m_texturasRenderTarget;
    uint8_t m_enEscena;
    uint8_t m_filtroLineal0;
    uint8_t m_filtroLineal1;
    int32_t m_tokens[NUM_ESTADOS_D3D];
    int32_t m_grabando;
    CRectD3D m_viewport;
    float m_minZ, m_maxZ;
    uint8_t m_formatos[NUM_FORMATOS_PROBADOS];
    void* m_ventana;
    d3d::CDirect3D* m_d3d;
    d3d::CDispositivo* m_dispositivo;
    CGestorTexturas* m_texturas;
    CListasRender* m_listasRender;

    CVerticesDinamicos m_vertices[NUM_FORMATOS_VERTICES];
    CVerticesDinamicos m_indices;
    d3d::CSuperficie* m_profundidadRT[2];
    d3d::CSuperficie* m_backBuffer;
    d3d::CSuperficie* m_profundidadBB;
    uint32_t m_numCreaciones;
};

extern CDispositivoD3D* g_pDispositivoD3D;
