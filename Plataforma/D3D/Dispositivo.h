// The 3D device interface: the Direct3D 8 subset the game calls, with what both implementations share
// (resources in system memory, states, state blocks, palettes, transforms, validation, the frame capture and
// the draw log). Drawing, clearing and presenting belong to an implementation: the software reference device
// (Software/, rasterizing into memory) or the GPU device (GL/, OpenGL 3.3 core). The back buffer is R5G6B5
// with a 16-bit depth buffer; every Present leaves a copy of it in the frame capture.
//
// Usage, as the game draws a frame:
//   CDirect3D* d = Direct3DCreate8(D3D_SDK_VERSION);
//   d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_P8);  // the probe
//   d->CreateDevice(0, D3DDEVTYPE_HAL, ventana, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &dev);
//   dev->CreateVertexBuffer(...); vb->Lock(...); ... vb->Unlock();
//   dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0);
//   dev->BeginScene(); dev->SetStreamSource(0, vb, stride); dev->SetVertexShader(fvf);
//   dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, n); dev->EndScene(); dev->Present(nullptr, nullptr, nullptr,
//   nullptr);
//
// Behaviour the callers rely on:
// - Pixel centres lie at integer coordinates and triangles follow the top-left fill rule: a pre-transformed
//   quad from -0.5 to w - 0.5 covers exactly pixels 0..w-1. Texel centres lie at (i + 0.5) / size.
// - Draw calls outside BeginScene/EndScene are refused (D3DERR_INVALIDCALL) and draw nothing.
// - A stage whose texture is unbound reads opaque white as its texture argument; A8 texels read as black with
//   their alpha; P8 texels go through the current texture palette, whose entry flags are the alpha.
// - While a state block is recorded, render states, stage states and texture bindings go into the block
//   and are not applied; other calls act at once.
// - Depth buffers hold 16-bit values and start at 0 (nothing passes a LESS test) until cleared.
// - Lighting is never computed: vertex colours are used as given (the game lights its meshes itself).
// - Reset is refused while default-pool objects made by the caller (render-target textures, dynamic buffers,
//   depth surfaces) or extra references to the back buffer or its depth buffer are alive. Reset brings every
//   state back to its default and unbinds everything.
// - A lost device (forced by a test with ForzarPerdida) answers D3DERR_DEVICELOST from Present and
//   D3DERR_DEVICENOTRESET from TestCooperativeLevel until a Reset succeeds; draws then do nothing.
// - Every call takes the device's lock, so a second thread may present or lock while the main one works.
#pragma once

#include "Plataforma/D3D/Dibujo.h"
#include "Plataforma/D3D/EstadosD3D.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"
#include "Plataforma/SuperficieMemoria.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace d3d {

// One draw call as the device saw it (kept when the adapter configuration asks for the log).
struct CRegistroDibujo {
    uint32_t fvf;
    D3DPRIMITIVETYPE tipo;
    uint32_t numPrimitivas;
    uint32_t numVertices;
    bool indexado;
    const CTextura* texturas[2]; // identity only: the texture may be gone since
    D3DFORMAT formatosTextura[2];
    const CSuperficie* destino;
    uint32_t paletaActual;
    CEstadoPipeline estado;
};

// Which implementation a device is.
enum class TipoDispositivo { SOFTWARE, GL };

class CDispositivo : public CObjetoD3D {
public:
    virtual TipoDispositivo GetTipo() const = 0;

    // Lifetime and presentation.
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* parametros);
    HRESULT Present(const RECT* origen, const RECT* destino, void* ventana, const void* region);
    HRESULT GetBackBuffer(uint32_t indice, D3DBACKBUFFER_TYPE tipo, CSuperficie** superficie);
    HRESULT GetDepthStencilSurface(CSuperficie** superficie);
    HRESULT GetRenderTarget(CSuperficie** superficie);
    HRESULT ResourceManagerDiscardBytes(uint32_t bytes);
    uint32_t GetAvailableTextureMem() const { return 64u << 20; }

    // Resources.
    HRESULT CreateTexture(uint32_t ancho, uint32_t alto, uint32_t niveles, uint32_t uso, D3DFORMAT formato,
                          D3DPOOL pool, CTextura** textura);
    HRESULT CreateDepthStencilSurface(uint32_t ancho, uint32_t alto, D3DFORMAT formato,
                                      D3DMULTISAMPLE_TYPE muestreo, CSuperficie** superficie);
    HRESULT CreateVertexBuffer(uint32_t tamano, uint32_t uso, uint32_t fvf, D3DPOOL pool,
                               CBufferVertices** buffer);
    HRESULT CreateIndexBuffer(uint32_t tamano, uint32_t uso, D3DFORMAT formato, D3DPOOL pool,
                              CBufferIndices** buffer);
    // Copies rectangles between two surfaces of the same format (rects null: the whole source to (0, 0)).
    HRESULT CopyRects(CSuperficie* origen, const RECT* rects, uint32_t numRects, CSuperficie* destino,
                      const POINT* puntos);

    // Palettes (numbers 0..65535) and the current texture palette that P8 textures go through.
    HRESULT SetPaletteEntries(uint32_t paleta, const PALETTEENTRY* entradas);
    HRESULT GetPaletteEntries(uint32_t paleta, PALETTEENTRY* entradas);
    HRESULT SetCurrentTexturePalette(uint32_t paleta);
    HRESULT GetCurrentTexturePalette(uint32_t* paleta);

    // Frame.
    HRESULT BeginScene();
    HRESULT EndScene();
    // Clears the viewport of the current target (count must be 0: no rectangles).
    HRESULT Clear(uint32_t numRects, const RECT* rects, uint32_t flags, D3DCOLOR color, float z,
                  uint32_t stencil);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport);
    // Null colour target keeps the current one; the viewport becomes the whole new target.
    HRESULT SetRenderTarget(CSuperficie* destino, CSuperficie* profundidad);
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE tipo, const D3DMATRIX* matriz);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE tipo, D3DMATRIX* matriz);

    // States.
    HRESULT SetRenderState(D3DRENDERSTATETYPE estado, uint32_t valor);
    HRESULT GetRenderState(D3DRENDERSTATETYPE estado, uint32_t* valor);
    HRESULT SetTextureStageState(uint32_t etapa, D3DTEXTURESTAGESTATETYPE estado, uint32_t valor);
    HRESULT GetTextureStageState(uint32_t etapa, D3DTEXTURESTAGESTATETYPE estado, uint32_t* valor);
    HRESULT SetTexture(uint32_t etapa, CTextura* textura);
    HRESULT GetTexture(uint32_t etapa, CTextura** textura);
    // D3D_OK with one pass when the current states and textures can be drawn.
    HRESULT ValidateDevice(uint32_t* pasadas);

    // State blocks: tokens are never 0.
    HRESULT BeginStateBlock();
    HRESULT EndStateBlock(uint32_t* token);
    HRESULT ApplyStateBlock(uint32_t token);
    HRESULT DeleteStateBlock(uint32_t token);

    // Geometry.
    HRESULT SetVertexShader(uint32_t fvf);
    HRESULT SetStreamSource(uint32_t stream, CBufferVertices* buffer, uint32_t stride);
    HRESULT SetIndices(CBufferIndices* buffer, uint32_t verticeBase);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE tipo, uint32_t verticeInicial, uint32_t numPrimitivas);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE tipo, uint32_t indiceMinimo, uint32_t numVertices,
                                 uint32_t indiceInicial, uint32_t numPrimitivas);

    // For tests and tools.
    void ForzarPerdida();
    bool IsPerdido() const { return m_perdido; }
    // The back buffer as it was at the last Present (empty before the first). A device that keeps the
    // presented frame elsewhere brings it into memory here, only when asked.
    const plat::CSuperficieMemoria& GetCaptura();
    uint32_t GetNumPresentes() const { return m_numPresentes; }
    // Moves on whenever the back buffer may have been written: a clear or a draw into it, a hand-out of it,
    // a reset. With ConservaPresentado, an unchanged count says the back buffer still holds what was there.
    uint64_t GetEscriturasBackBuffer() const { return m_escriturasBB; }
    // Present leaves the presented frame in the back buffer, so a frame may draw only what changed.
    virtual bool ConservaPresentado() const { return false; }
    // The draw calls since the last VaciaRegistro (at most 65536 are kept).
    const std::vector<CRegistroDibujo>& GetRegistro() const { return m_registro; }
    void VaciaRegistro() { m_registro.clear(); }
    void SetRegistro(bool activo) { m_registrar = activo; }
    const D3DPRESENT_PARAMETERS& GetParametros() const { return m_parametros; }
    CSuperficie* GetBackBufferDirecto() const { return m_backBuffer; }

    // Parameters a device can be made with.
    static bool ParametrosValidos(const D3DPRESENT_PARAMETERS& p);

protected:
    CDispositivo();
    ~CDispositivo() override;

    // What an implementation does. Called with the lock held, not lost, with a target.
    // Clears the viewport of the current target and/or depth buffer.
    virtual void LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) = 0;
    virtual void DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                              const CPrimitivas& p) = 0;
    // Shows the back buffer and leaves a copy of it in m_captura, or where CompletaCaptura finds it.
    virtual HRESULT PresentaNativo() = 0;
    // Brings the last presented frame into m_captura when Present left it elsewhere.
    virtual void CompletaCaptura() {}
    // The screen buffers were (re)made; 0 when the implementation is ready to draw into them.
    virtual HRESULT OnBuffersPantalla() { return D3D_OK; }

    HRESULT CreaBuffersPantalla(const D3DPRESENT_PARAMETERS& parametros);
    void SueltaTodo();
    void ApplyRender(uint32_t estado, uint32_t valor);
    void ApplyTextura(uint32_t etapa, CTextura* textura);
    void ViewportCompleto();
    HRESULT Dibuja(D3DPRIMITIVETYPE tipo, uint32_t verticeInicial, uint32_t numVertices,
                   const uint16_t* indices, int64_t base, uint32_t numPrimitivas);
    void Registra(D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas, uint32_t numVertices, bool indexado);
    // The capture sized as the back buffer; false without memory.
    bool PreparaCaptura();

    mutable std::recursive_mutex m_cerrojo;
    ContadorRecursos m_contador;
    D3DPRESENT_PARAMETERS m_parametros{};
    bool m_perdido = false;
    bool m_enEscena = false;
    bool m_registrar = false;

    CSuperficie* m_backBuffer = nullptr;
    CSuperficie* m_depthAuto = nullptr;
    CSuperficie* m_destino = nullptr;     // referenced
    CSuperficie* m_profundidad = nullptr; // referenced
    D3DVIEWPORT8 m_viewport{};
    D3DMATRIX m_mundo{}, m_vista{}, m_proyeccion{};

    CEstadoPipeline m_estado{};
    CTextura* m_texturas[NUM_ETAPAS] = {}; // referenced

    std::vector<std::array<PALETTEENTRY, 256>> m_paletas;
    std::vector<bool> m_paletaDefinida;
    uint32_t m_paletaActual = 0xFFFF;

    uint32_t m_fvf = 0;
    CBufferVertices* m_vertices = nullptr; // referenced
    uint32_t m_stride = 0;
    CBufferIndices* m_indices = nullptr; // referenced
    uint32_t m_verticeBase = 0;

    std::map<uint32_t, std::unique_ptr<CBloqueEstados>> m_bloques;
    std::unique_ptr<CBloqueEstados> m_grabando;
    uint32_t m_siguienteToken = 1;

    plat::CSuperficieMemoria m_captura;
    uint32_t m_numPresentes = 0;
    uint64_t m_escriturasBB = 0;
    std::vector<CRegistroDibujo> m_registro;
};

} // namespace d3d
