// What both 3D devices share: reset and loss, resources, states, state blocks, palettes, the frame calls
// up to the implementation's drawing, the capture and the draw log.
#include "Plataforma/D3D/Dispositivo.h"

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Texeles.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace d3d {

namespace {
using Cerrojo = std::lock_guard<std::recursive_mutex>;

// Keeps the state common to both devices and checks calls before they reach the implementation's
// hooks. Setters store state; Dibuja gathers it into a CContextoDibujo and passes it to
// DibujaNativo, while LimpiaNativo, PresentaNativo and OnBuffersPantalla serve clears, presents
// and new buffers. Draws must lie between BeginScene and EndScene, and Present outside them. A
// lost device accepts valid draws and clears without doing them and refuses Present until a Reset
// succeeds, for which the caller must first release default-pool objects and the back buffer.
constexpr uint32_t MAX_REGISTRO = 65536;
// Bounds the palette numbers, and so how far SetPaletteEntries can grow its tables.
constexpr uint32_t NUM_PALETAS = 65536;

D3DMATRIX Identidad() {
    D3DMATRIX m{};
    for (int i = 0; i < 4; i++)
        m.m[i][i] = 1.0f;
    return m;
}

// With Direct3D's row vectors the product applies a first and b second, so the order of the
// arguments matters.
D3DMATRIX Multiplica(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0;
            for (int k = 0; k < 4; k++)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

} // namespace

// Sizes run from 1 to 8192. An unknown format passes only in a window, and CreaBuffersPantalla
// then makes it R5G6B5. A back buffer count of 0 is taken like 1.
bool CDispositivo::ParametrosValidos(const D3DPRESENT_PARAMETERS& p) {
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > 8192 ||
        p.BackBufferHeight > 8192)
        return false;
    bool formato =
        p.BackBufferFormat == D3DFMT_R5G6B5 || (p.BackBufferFormat == D3DFMT_UNKNOWN && p.Windowed);
    if (!formato || p.BackBufferCount > 1 || p.MultiSampleType != D3DMULTISAMPLE_NONE) return false;
    if (p.EnableAutoDepthStencil && p.AutoDepthStencilFormat != D3DFMT_D16) return false;
    return true;
}

namespace {

bool FormatoDestino(D3DFORMAT f) {
    return f == D3DFMT_R5G6B5 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8;
}

template <class T> void Asigna(T*& ranura, T* nuevo) {
    // The new object gains its reference before the old one loses its own. When both are the same
    // object and this slot holds the last reference, the other order would destroy it. A null
    // pointer just empties the slot.
    if (nuevo) nuevo->AddRef();
    if (ranura) ranura->Release();
    ranura = nuevo;
}
} // namespace

// ---- Creation, reset, loss ----

CDispositivo::CDispositivo() : m_contador(std::make_shared<std::atomic<int>>(0)) {
    // Identity matrices leave vertices unchanged until the caller sets a transform.
    m_mundo = m_vista = m_proyeccion = Identidad();
}

CDispositivo::~CDispositivo() {
    // Bindings go first, since the target and depth slots hold references of their own besides the
    // two owner references released below.
    SueltaTodo();
    if (m_backBuffer) m_backBuffer->Release();
    if (m_depthAuto) m_depthAuto->Release();
}

// Builds the new surfaces before letting go of the old ones, so running out of memory leaves the
// old pair in place. Neither surface gets the shared counter, which is why Reset checks their
// references separately.
HRESULT CDispositivo::CreaBuffersPantalla(const D3DPRESENT_PARAMETERS& parametros) {
    m_parametros = parametros;
    m_parametros.BackBufferFormat = D3DFMT_R5G6B5;
    m_parametros.BackBufferCount = 1;
    CSuperficie* bb = CSuperficie::Crea(D3DFMT_R5G6B5, parametros.BackBufferWidth,
                                        parametros.BackBufferHeight, 0, D3DPOOL_DEFAULT, nullptr, nullptr);
    if (!bb) return D3DERR_OUTOFVIDEOMEMORY;
    bb->SetBloqueable((parametros.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
    CSuperficie* z = nullptr;
    if (parametros.EnableAutoDepthStencil) {
        z = CSuperficie::Crea(D3DFMT_D16, parametros.BackBufferWidth, parametros.BackBufferHeight,
                              D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, nullptr, nullptr);
        if (!z) {
            bb->Release();
            return D3DERR_OUTOFVIDEOMEMORY;
        }
    }
    if (m_backBuffer) m_backBuffer->Release();
    if (m_depthAuto) m_depthAuto->Release();
    // The count rises whenever the back buffer's pixels may have changed; here the whole surface
    // is another one.
    m_escriturasBB++;
    m_backBuffer = bb;
    m_depthAuto = z;
    // Takes a second reference: the device now holds the back buffer once as its owner and once as
    // the current target.
    Asigna(m_destino, m_backBuffer);
    Asigna(m_profundidad, m_depthAuto);
    m_estado.SetDefecto(m_depthAuto != nullptr);
    m_mundo = m_vista = m_proyeccion = Identidad();
    // Reads the size of m_destino, so it must follow the assignment above.
    ViewportCompleto();
    // Called last, so that the implementation finds buffers, states and viewport complete; its
    // failure is the result of the whole call.
    return OnBuffersPantalla();
}

// Drops every binding the device holds on the caller's objects.
void CDispositivo::SueltaTodo() {
    // Abandons a recording in progress. Blocks already ended stay in m_bloques and outlive a
    // Reset.
    m_grabando.reset();
    for (auto& t : m_texturas)
        Asigna(t, static_cast<CTextura*>(nullptr));
    Asigna(m_vertices, static_cast<CBufferVertices*>(nullptr));
    Asigna(m_indices, static_cast<CBufferIndices*>(nullptr));
    Asigna(m_destino, static_cast<CSuperficie*>(nullptr));
    Asigna(m_profundidad, static_cast<CSuperficie*>(nullptr));
}

HRESULT CDispositivo::TestCooperativeLevel() {
    Cerrojo lock(m_cerrojo);
    // A lost device can be reset at once; there is no state in which the caller has to wait first.
    return m_perdido ? D3DERR_DEVICENOTRESET : D3D_OK;
}

void CDispositivo::ForzarPerdida() {
    Cerrojo lock(m_cerrojo);
    // Only the flag changes; the buffers and bindings stay until Reset.
    m_perdido = true;
}

HRESULT CDispositivo::Reset(D3DPRESENT_PARAMETERS* parametros) {
    Cerrojo lock(m_cerrojo);
    // Checked before anything is dropped, so bad parameters leave the device as it was.
    if (!parametros || !ParametrosValidos(*parametros)) return D3DERR_INVALIDCALL;
    // Must precede the counts below: a texture bound here could stay alive through the device's
    // own reference, and the target slot would hold the back buffer at two.
    SueltaTodo();
    m_enEscena = false;
    int vivos = *m_contador;
    // One reference means only the device owns it. A caller that still keeps the result of
    // GetBackBuffer makes it two, and the reset is refused.
    bool refsBB = m_backBuffer && m_backBuffer->GetReferencias() == 1;
    bool refsZ = !m_depthAuto || m_depthAuto->GetReferencias() == 1;
    if (vivos > 0 || !refsBB || !refsZ) {
        plat::Traza("3D device: reset refused, %d default-pool objects still alive%s", vivos,
                    refsBB && refsZ ? "" : " and the back buffer is still referenced");
        m_perdido = true;
        // The old buffers are bound again, so the device has a target although it stays lost and
        // the caller may retry.
        Asigna(m_destino, m_backBuffer);
        Asigna(m_profundidad, m_depthAuto);
        return D3DERR_INVALIDCALL;
    }
    HRESULT hr = CreaBuffersPantalla(*parametros);
    if (Fallo(hr)) {
        m_perdido = true;
        return hr;
    }
    // The layout and stream settings are cleared here because CreaBuffersPantalla resets only
    // states, transforms and viewport.
    m_fvf = 0;
    m_stride = 0;
    m_verticeBase = 0;
    m_perdido = false;
    return D3D_OK;
}

// The rectangles, window and region are ignored.
HRESULT CDispositivo::Present(const RECT*, const RECT*, void*, const void*) {
    Cerrojo lock(m_cerrojo);
    if (m_perdido) return D3DERR_DEVICELOST;
    if (m_enEscena) return D3DERR_INVALIDCALL;
    HRESULT hr = PresentaNativo();
    if (Fallo(hr)) return hr;
    // Counts only presents that succeeded.
    m_numPresentes++;
    return D3D_OK;
}

const plat::CSuperficieMemoria& CDispositivo::GetCaptura() {
    Cerrojo lock(m_cerrojo);
    CompletaCaptura();
    // The reference is to the device's own surface, whose contents last until a later capture;
    // copy what has to be kept.
    return m_captura;
}

// Reuses the capture surface while its size matches the back buffer's and creates it again
// otherwise. False means that the creation failed.
bool CDispositivo::PreparaCaptura() {
    int w = int(m_backBuffer->GetAncho()), h = int(m_backBuffer->GetAlto());
    return (m_captura.GetAncho() == w && m_captura.GetAlto() == h) || m_captura.Create(w, h) == 0;
}

HRESULT CDispositivo::GetBackBuffer(uint32_t indice, D3DBACKBUFFER_TYPE, CSuperficie** superficie) {
    Cerrojo lock(m_cerrojo);
    if (!superficie) return D3DERR_INVALIDCALL;
    *superficie = nullptr;
    if (indice != 0) return D3DERR_INVALIDCALL;
    // Whoever holds it may write into it.
    m_escriturasBB++;
    // The caller owns this reference and must release it before Reset.
    m_backBuffer->AddRef();
    *superficie = m_backBuffer;
    return D3D_OK;
}

HRESULT CDispositivo::GetDepthStencilSurface(CSuperficie** superficie) {
    Cerrojo lock(m_cerrojo);
    if (!superficie) return D3DERR_INVALIDCALL;
    *superficie = m_profundidad;
    // With no depth surface bound the caller gets null and an error, whereas GetRenderTarget
    // answers a missing target with null and D3D_OK.
    if (!m_profundidad) return D3DERR_NOTAVAILABLE;
    m_profundidad->AddRef();
    return D3D_OK;
}

HRESULT CDispositivo::GetRenderTarget(CSuperficie** superficie) {
    Cerrojo lock(m_cerrojo);
    if (!superficie) return D3DERR_INVALIDCALL;
    *superficie = m_destino;
    if (m_destino) m_destino->AddRef();
    return D3D_OK;
}

HRESULT CDispositivo::ResourceManagerDiscardBytes(uint32_t) {
    // Nothing is discarded; the call just succeeds.
    return D3D_OK;
}

// ---- Resources ----

HRESULT CDispositivo::CreateTexture(uint32_t ancho, uint32_t alto, uint32_t niveles, uint32_t uso,
                                    D3DFORMAT formato, D3DPOOL pool, CTextura** textura) {
    Cerrojo lock(m_cerrojo);
    if (!textura) return D3DERR_INVALIDCALL;
    *textura = nullptr;
    // Level counts 0 and 1 are both accepted and give a single level; a longer chain is refused.
    if (niveles > 1 || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
    if ((uso & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
    // Only the render target bit is passed on, so other usage flags neither cause a refusal nor
    // reach the texture.
    if (Fallo(CompruebaFormato(D3DFMT_R5G6B5, uso & D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, formato)))
        return D3DERR_INVALIDCALL;
    CTextura* t = CTextura::Crea(formato, ancho, alto, uso & D3DUSAGE_RENDERTARGET, pool, m_contador);
    // A zero side is the caller's mistake; other failures are reported as lack of memory.
    if (!t) return ancho && alto ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_INVALIDCALL;
    *textura = t;
    return D3D_OK;
}

HRESULT CDispositivo::CreateDepthStencilSurface(uint32_t ancho, uint32_t alto, D3DFORMAT formato,
                                                D3DMULTISAMPLE_TYPE muestreo, CSuperficie** superficie) {
    Cerrojo lock(m_cerrojo);
    if (!superficie) return D3DERR_INVALIDCALL;
    *superficie = nullptr;
    if (formato != D3DFMT_D16 || muestreo != D3DMULTISAMPLE_NONE) return D3DERR_INVALIDCALL;
    // Made with the shared counter, unlike the automatic depth buffer, so it must be released
    // before Reset.
    CSuperficie* s =
        CSuperficie::Crea(formato, ancho, alto, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, nullptr, m_contador);
    if (!s) return D3DERR_INVALIDCALL;
    *superficie = s;
    return D3D_OK;
}

HRESULT CDispositivo::CreateVertexBuffer(uint32_t tamano, uint32_t uso, uint32_t fvf, D3DPOOL pool,
                                         CBufferVertices** buffer) {
    Cerrojo lock(m_cerrojo);
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = CBufferVertices::Crea(tamano, uso, fvf, pool, m_contador);
    // A null result is the only sign of failure, so each refusal, whatever its cause, is reported
    // as an invalid call.
    return *buffer ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT CDispositivo::CreateIndexBuffer(uint32_t tamano, uint32_t uso, D3DFORMAT formato, D3DPOOL pool,
                                        CBufferIndices** buffer) {
    Cerrojo lock(m_cerrojo);
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = CBufferIndices::Crea(tamano, uso, formato, pool, m_contador);
    return *buffer ? D3D_OK : D3DERR_INVALIDCALL;
}

// Copies pixels between two different surfaces of one format, with no scaling or conversion.
// Refusing the same surface on both sides also keeps the memcpy ranges from overlapping.
HRESULT CDispositivo::CopyRects(CSuperficie* origen, const RECT* rects, uint32_t numRects,
                                CSuperficie* destino, const POINT* puntos) {
    Cerrojo lock(m_cerrojo);
    if (!origen || !destino || origen == destino || origen->GetFormato() != destino->GetFormato() ||
        origen->IsBloqueada() || destino->IsBloqueada())
        return D3DERR_INVALIDCALL;
    RECT todo = {0, 0, int32_t(origen->GetAncho()), int32_t(origen->GetAlto())};
    POINT cero = {0, 0};
    // Without rectangles the whole source is copied once, whatever count was given; a given point
    // still places it.
    if (!rects) numRects = 1;
    uint32_t bpp = BytesPorPixel(origen->GetFormato());
    // A device's own copies may hold newer pixels than memory.
    origen->Sincroniza();
    // The destination is brought up to date too, because pixels outside the copied rectangles must
    // survive.
    destino->Sincroniza();
    // Check every rectangle first, so a bad one copies nothing.
    for (int pasada = 0; pasada < 2; pasada++)
        for (uint32_t i = 0; i < numRects; i++) {
            const RECT& r = rects ? rects[i] : todo;
            // Without points a rectangle keeps its place: one starting at (10, 20) lands at (10,
            // 20).
            POINT p = puntos ? puntos[i] : (rects ? POINT{r.left, r.top} : cero);
            // Worked out in 64 bits, so extreme corners cannot overflow before the range check.
            int64_t w = int64_t(r.right) - r.left, h = int64_t(r.bottom) - r.top;
            if (pasada == 0) {
                if (r.left < 0 || r.top < 0 || w <= 0 || h <= 0 || r.right > int64_t(origen->GetAncho()) ||
                    r.bottom > int64_t(origen->GetAlto()) || p.x < 0 || p.y < 0 ||
                    p.x + w > int64_t(destino->GetAncho()) || p.y + h > int64_t(destino->GetAlto()))
                    return D3DERR_INVALIDCALL;
                continue;
            }
            // Goes row by row because the two pitches may differ; each side steps by its own.
            for (int64_t y = 0; y < h; y++)
                memcpy(destino->GetDatos() + size_t(p.y + y) * destino->GetPitch() + size_t(p.x) * bpp,
                       std::as_const(*origen).GetDatos() + size_t(r.top + y) * origen->GetPitch() +
                           size_t(r.left) * bpp,
                       size_t(w) * bpp);
            RECT zona{p.x, p.y, int32_t(p.x + w), int32_t(p.y + h)};
            // Marks just the area written, one rectangle at a time.
            destino->MarcaEscrita(&zona);
        }
    return D3D_OK;
}

// ---- Palettes ----

HRESULT CDispositivo::SetPaletteEntries(uint32_t paleta, const PALETTEENTRY* entradas) {
    Cerrojo lock(m_cerrojo);
    if (!entradas || paleta >= NUM_PALETAS) return D3DERR_INVALIDCALL;
    // The tables grow to the highest number seen. Defining palette 5 first gives six entries, of
    // which 0 to 4 stay undefined.
    if (paleta >= m_paletas.size()) {
        m_paletas.resize(paleta + 1);
        m_paletaDefinida.resize(paleta + 1, false);
    }
    memcpy(m_paletas[paleta].data(), entradas, 256 * sizeof(PALETTEENTRY));
    m_paletaDefinida[paleta] = true;
    return D3D_OK;
}

HRESULT CDispositivo::GetPaletteEntries(uint32_t paleta, PALETTEENTRY* entradas) {
    Cerrojo lock(m_cerrojo);
    // A slot that exists only because a higher palette was defined is refused like one that does
    // not exist.
    if (!entradas || paleta >= m_paletas.size() || !m_paletaDefinida[paleta]) return D3DERR_INVALIDCALL;
    memcpy(entradas, m_paletas[paleta].data(), 256 * sizeof(PALETTEENTRY));
    return D3D_OK;
}

HRESULT CDispositivo::SetCurrentTexturePalette(uint32_t paleta) {
    Cerrojo lock(m_cerrojo);
    // Only a defined palette can be selected, so a refused call keeps the previous choice.
    if (paleta >= m_paletas.size() || !m_paletaDefinida[paleta]) return D3DERR_INVALIDCALL;
    m_paletaActual = paleta;
    return D3D_OK;
}

HRESULT CDispositivo::GetCurrentTexturePalette(uint32_t* paleta) {
    Cerrojo lock(m_cerrojo);
    if (!paleta) return D3DERR_INVALIDCALL;
    *paleta = m_paletaActual;
    return D3D_OK;
}

// ---- Frame ----

HRESULT CDispositivo::BeginScene() {
    Cerrojo lock(m_cerrojo);
    if (m_enEscena) return D3DERR_INVALIDCALL;
    // Not tied to loss: a lost device still opens and closes scenes, and Present reports the loss.
    m_enEscena = true;
    return D3D_OK;
}

HRESULT CDispositivo::EndScene() {
    Cerrojo lock(m_cerrojo);
    if (!m_enEscena) return D3DERR_INVALIDCALL;
    m_enEscena = false;
    return D3D_OK;
}

HRESULT CDispositivo::Clear(uint32_t numRects, const RECT* rects, uint32_t flags, D3DCOLOR color, float z,
                            uint32_t) {
    Cerrojo lock(m_cerrojo);
    // Clearing by rectangles is not offered; both arguments must say that there are none.
    if (numRects != 0 || rects) return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_ZBUFFER) && !m_profundidad) return D3DERR_INVALIDCALL;
    // Comes after the argument checks, so a wrong call is reported even while the device is lost.
    if (m_perdido || !m_destino) return D3D_OK;
    if ((flags & D3DCLEAR_TARGET) && m_destino == m_backBuffer) m_escriturasBB++;
    if (flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) LimpiaNativo(flags, color, z);
    return D3D_OK;
}

// Covers the whole current target with depth 0 to 1, or has zero size when there is no target.
void CDispositivo::ViewportCompleto() {
    m_viewport = {0,    0,   m_destino ? m_destino->GetAncho() : 0, m_destino ? m_destino->GetAlto() : 0,
                  0.0f, 1.0f};
}

HRESULT CDispositivo::SetViewport(const D3DVIEWPORT8* viewport) {
    Cerrojo lock(m_cerrojo);
    if (!viewport || !m_destino) return D3DERR_INVALIDCALL;
    const D3DVIEWPORT8& v = *viewport;
    // The sums are made in 64 bits, so X 4294967295 with Width 2 gives 4294967297 and is refused
    // instead of wrapping to 1. The negated comparisons also refuse NaN depths.
    if (v.Width == 0 || v.Height == 0 || uint64_t(v.X) + v.Width > m_destino->GetAncho() ||
        uint64_t(v.Y) + v.Height > m_destino->GetAlto() || !(v.MinZ >= 0.0f) || !(v.MaxZ <= 1.0f) ||
        !(v.MinZ <= v.MaxZ))
        return D3DERR_INVALIDCALL;
    m_viewport = v;
    return D3D_OK;
}

HRESULT CDispositivo::GetViewport(D3DVIEWPORT8* viewport) {
    Cerrojo lock(m_cerrojo);
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

// The two null arguments differ: a null target keeps the current one, while a null depth surface
// unbinds depth.
HRESULT CDispositivo::SetRenderTarget(CSuperficie* destino, CSuperficie* profundidad) {
    Cerrojo lock(m_cerrojo);
    CSuperficie* nuevo = destino ? destino : m_destino;
    if (!nuevo) return D3DERR_INVALIDCALL;
    // The back buffer is exempt because it is created without the render target usage flag.
    if (nuevo != m_backBuffer &&
        (!(nuevo->GetUso() & D3DUSAGE_RENDERTARGET) || !FormatoDestino(nuevo->GetFormato())))
        return D3DERR_INVALIDCALL;
    // The depth surface may be larger than the target but not smaller on either side.
    if (profundidad &&
        (profundidad->GetFormato() != D3DFMT_D16 || profundidad->GetAncho() < nuevo->GetAncho() ||
         profundidad->GetAlto() < nuevo->GetAlto()))
        return D3DERR_INVALIDCALL;
    Asigna(m_destino, nuevo);
    Asigna(m_profundidad, profundidad);
    // Replaces the caller's viewport, which might not fit the new target; set it again after this
    // call.
    ViewportCompleto();
    return D3D_OK;
}

// Takes effect at once, even during a state block recording, since blocks hold only render states,
// stage states and textures.
HRESULT CDispositivo::SetTransform(D3DTRANSFORMSTATETYPE tipo, const D3DMATRIX* matriz) {
    Cerrojo lock(m_cerrojo);
    if (!matriz) return D3DERR_INVALIDCALL;
    switch (tipo) {
    case D3DTS_WORLD:
        m_mundo = *matriz;
        return D3D_OK;
    case D3DTS_VIEW:
        m_vista = *matriz;
        return D3D_OK;
    case D3DTS_PROJECTION:
        m_proyeccion = *matriz;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT CDispositivo::GetTransform(D3DTRANSFORMSTATETYPE tipo, D3DMATRIX* matriz) {
    Cerrojo lock(m_cerrojo);
    if (!matriz) return D3DERR_INVALIDCALL;
    switch (tipo) {
    case D3DTS_WORLD:
        *matriz = m_mundo;
        return D3D_OK;
    case D3DTS_VIEW:
        *matriz = m_vista;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *matriz = m_proyeccion;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

// ---- States ----

HRESULT CDispositivo::SetRenderState(D3DRENDERSTATETYPE estado, uint32_t valor) {
    Cerrojo lock(m_cerrojo);
    // The check also covers recording, so ApplyStateBlock can index the arrays without checking
    // again.
    if (estado >= NUM_RENDER_STATES) return D3DERR_INVALIDCALL;
    // While recording, the value goes only into the block. The current state, which GetRenderState
    // reads, stays as it was until the block is applied.
    if (m_grabando)
        m_grabando->AddRender(estado, valor);
    else
        m_estado.render[estado] = valor;
    return D3D_OK;
}

HRESULT CDispositivo::GetRenderState(D3DRENDERSTATETYPE estado, uint32_t* valor) {
    Cerrojo lock(m_cerrojo);
    if (estado >= NUM_RENDER_STATES || !valor) return D3DERR_INVALIDCALL;
    *valor = m_estado.render[estado];
    return D3D_OK;
}

HRESULT CDispositivo::SetTextureStageState(uint32_t etapa, D3DTEXTURESTAGESTATETYPE estado, uint32_t valor) {
    Cerrojo lock(m_cerrojo);
    if (etapa >= NUM_ETAPAS || estado >= NUM_STAGE_STATES) return D3DERR_INVALIDCALL;
    // Recorded or applied in the same way as render states.
    if (m_grabando)
        m_grabando->AddEtapa(etapa, estado, valor);
    else
        m_estado.etapas[etapa][estado] = valor;
    return D3D_OK;
}

HRESULT CDispositivo::GetTextureStageState(uint32_t etapa, D3DTEXTURESTAGESTATETYPE estado, uint32_t* valor) {
    Cerrojo lock(m_cerrojo);
    if (etapa >= NUM_ETAPAS || estado >= NUM_STAGE_STATES || !valor) return D3DERR_INVALIDCALL;
    *valor = m_estado.etapas[etapa][estado];
    return D3D_OK;
}

HRESULT CDispositivo::SetTexture(uint32_t etapa, CTextura* textura) {
    Cerrojo lock(m_cerrojo);
    if (etapa >= NUM_ETAPAS) return D3DERR_INVALIDCALL;
    // A recorded texture is not bound now; ApplyStateBlock does that.
    if (m_grabando)
        m_grabando->AddTextura(etapa, textura);
    else
        Asigna(m_texturas[etapa], textura);
    return D3D_OK;
}

HRESULT CDispositivo::GetTexture(uint32_t etapa, CTextura** textura) {
    Cerrojo lock(m_cerrojo);
    if (etapa >= NUM_ETAPAS || !textura) return D3DERR_INVALIDCALL;
    *textura = m_texturas[etapa];
    // The caller receives its own reference and must release it.
    if (*textura) (*textura)->AddRef();
    return D3D_OK;
}

// Checks the current states in stage order and returns the error of the first problem. The pass
// count is 0 on failure and 1 on success.
HRESULT CDispositivo::ValidateDevice(uint32_t* pasadas) {
    Cerrojo lock(m_cerrojo);
    if (!pasadas) return D3DERR_INVALIDCALL;
    *pasadas = 0;
    auto opValida = [](uint32_t op) {
        switch (op) {
        case D3DTOP_SELECTARG1:
        case D3DTOP_SELECTARG2:
        case D3DTOP_MODULATE:
        case D3DTOP_MODULATE2X:
        case D3DTOP_MODULATE4X:
        case D3DTOP_ADD:
        case D3DTOP_SUBTRACT:
        case D3DTOP_BLENDDIFFUSEALPHA:
        case D3DTOP_BLENDTEXTUREALPHA:
        case D3DTOP_BLENDFACTORALPHA:
        case D3DTOP_BLENDCURRENTALPHA:
            return true;
        }
        return false;
    };
    // Accepts a selector up to the texture factor with the complement and alpha replicate bits,
    // and refuses any other bit.
    auto argValido = [](uint32_t a) {
        return (a & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) == 0 &&
               (a & D3DTA_SELECTMASK) <= D3DTA_TFACTOR;
    };
    for (uint32_t e = 0; e < NUM_ETAPAS; e++) {
        const uint32_t* s = m_estado.etapas[e];
        // A disabled colour operation ends the chain, so later stages are not checked.
        if (s[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        if (!opValida(s[D3DTSS_COLOROP])) return D3DERR_UNSUPPORTEDCOLOROPERATION;
        if (s[D3DTSS_ALPHAOP] != D3DTOP_DISABLE && !opValida(s[D3DTSS_ALPHAOP]))
            return D3DERR_UNSUPPORTEDALPHAOPERATION;
        if (!argValido(s[D3DTSS_COLORARG1]) || !argValido(s[D3DTSS_COLORARG2]))
            return D3DERR_UNSUPPORTEDCOLORARG;
        if (!argValido(s[D3DTSS_ALPHAARG1]) || !argValido(s[D3DTSS_ALPHAARG2]))
            return D3DERR_UNSUPPORTEDALPHAARG;
        for (uint32_t f : {s[D3DTSS_MAGFILTER], s[D3DTSS_MINFILTER]})
            if (f != D3DTEXF_POINT && f != D3DTEXF_LINEAR) return D3DERR_UNSUPPORTEDTEXTUREFILTER;
        if (m_texturas[e] && IndiceFormatoOfrecido(m_texturas[e]->GetFormato()) < 0)
            return D3DERR_WRONGTEXTUREFORMAT;
    }
    const uint32_t* rs = m_estado.render;
    // Relies on the order of the blend constants: from zero to inverse source alpha passes, and
    // later factors are refused.
    for (uint32_t f : {rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND]})
        if (f < D3DBLEND_ZERO || f > D3DBLEND_INVSRCALPHA) return D3DERR_UNSUPPORTEDFACTORVALUE;
    *pasadas = 1;
    return D3D_OK;
}

// ---- State blocks ----

HRESULT CDispositivo::BeginStateBlock() {
    Cerrojo lock(m_cerrojo);
    // Recordings do not nest.
    if (m_grabando) return D3DERR_INVALIDCALL;
    m_grabando.reset(new (std::nothrow) CBloqueEstados());
    return m_grabando ? D3D_OK : E_OUTOFMEMORY_D3D;
}

HRESULT CDispositivo::EndStateBlock(uint32_t* token) {
    Cerrojo lock(m_cerrojo);
    // A null token leaves the recording open, so the call can be repeated.
    if (!m_grabando || !token) return D3DERR_INVALIDCALL;
    // Skips 0 and tokens still in use, which matters once the counter has wrapped round.
    while (m_siguienteToken == 0 || m_bloques.count(m_siguienteToken))
        m_siguienteToken++;
    *token = m_siguienteToken++;
    // The move empties m_grabando, and that is what ends the recording.
    m_bloques[*token] = std::move(m_grabando);
    return D3D_OK;
}

HRESULT CDispositivo::ApplyStateBlock(uint32_t token) {
    Cerrojo lock(m_cerrojo);
    auto it = m_bloques.find(token);
    // Applying is refused during a recording.
    if (it == m_bloques.end() || m_grabando) return D3DERR_INVALIDCALL;
    for (const CCambioEstado& c : it->second->GetCambios()) {
        switch (c.tipo) {
        case CCambioEstado::RENDER:
            m_estado.render[c.estado] = c.valor;
            break;
        case CCambioEstado::ETAPA:
            m_estado.etapas[c.etapa][c.estado] = c.valor;
            break;
        case CCambioEstado::TEXTURA:
            // Goes through Asigna, so the binding has a reference of its own and does not depend
            // on the block's life.
            Asigna(m_texturas[c.etapa], c.textura);
            break;
        }
    }
    return D3D_OK;
}

HRESULT CDispositivo::DeleteStateBlock(uint32_t token) {
    Cerrojo lock(m_cerrojo);
    return m_bloques.erase(token) ? D3D_OK : D3DERR_INVALIDCALL;
}

// ---- Geometry ----

HRESULT CDispositivo::SetVertexShader(uint32_t fvf) {
    Cerrojo lock(m_cerrojo);
    // A zero size marks a layout that cannot be used, and the previous one is kept.
    if (TamanoVertice(fvf) == 0) return D3DERR_INVALIDCALL;
    m_fvf = fvf;
    return D3D_OK;
}

HRESULT CDispositivo::SetStreamSource(uint32_t stream, CBufferVertices* buffer, uint32_t stride) {
    Cerrojo lock(m_cerrojo);
    // A null buffer unbinds the stream with any stride. Whether the stride holds a whole vertex is
    // checked in Dibuja, since layout and stream may be set in either order.
    if (stream != 0 || (buffer && stride == 0)) return D3DERR_INVALIDCALL;
    Asigna(m_vertices, buffer);
    m_stride = stride;
    return D3D_OK;
}

HRESULT CDispositivo::SetIndices(CBufferIndices* buffer, uint32_t verticeBase) {
    Cerrojo lock(m_cerrojo);
    Asigna(m_indices, buffer);
    // Added to each index when drawing; Dibuja takes it as a 64-bit number, so the sum cannot
    // wrap.
    m_verticeBase = verticeBase;
    return D3D_OK;
}

HRESULT CDispositivo::DrawPrimitive(D3DPRIMITIVETYPE tipo, uint32_t verticeInicial, uint32_t numPrimitivas) {
    Cerrojo lock(m_cerrojo);
    // Turns primitives into vertices: 10 triangles need 30 as a list but 12 as a strip. Zero
    // covers an undrawable type as well as a count of 0 or above 2^24.
    uint32_t n = VerticesDePrimitivas(tipo, numPrimitivas);
    if (n == 0) return D3DERR_INVALIDCALL;
    return Dibuja(tipo, verticeInicial, n, nullptr, 0, numPrimitivas);
}

HRESULT CDispositivo::DrawIndexedPrimitive(D3DPRIMITIVETYPE tipo, uint32_t, uint32_t numVertices,
                                           uint32_t indiceInicial, uint32_t numPrimitivas) {
    Cerrojo lock(m_cerrojo);
    uint32_t n = VerticesDePrimitivas(tipo, numPrimitivas);
    if (n == 0 || !m_indices || m_indices->IsBloqueado()) return D3DERR_INVALIDCALL;
    // Indices take two bytes, so a 12-byte buffer holds 6. One triangle starting at index 3 fits,
    // as 3 + 3 is 6; starting at 4 it is refused.
    if (uint64_t(indiceInicial) + n > m_indices->GetTamano() / 2) return D3DERR_INVALIDCALL;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_indices->GetDatos()) + indiceInicial;
    return Dibuja(tipo, 0, numVertices, indices, m_verticeBase, numPrimitivas);
}

// The common path of both draw calls, which already hold the lock. It validates, builds the
// description of the draw and passes it to the implementation.
HRESULT CDispositivo::Dibuja(D3DPRIMITIVETYPE tipo, uint32_t verticeInicial, uint32_t numVertices,
                             const uint16_t* indices, int64_t base, uint32_t numPrimitivas) {
    if (!m_enEscena || m_grabando) return D3DERR_INVALIDCALL;
    uint32_t tam = TamanoVertice(m_fvf);
    if (tam == 0 || !m_vertices || m_vertices->IsBloqueado() || m_stride < tam) return D3DERR_INVALIDCALL;
    CFuenteVertices fuente;
    fuente.datos = m_vertices->GetDatos();
    fuente.stride = m_stride;
    fuente.fvf = m_fvf;
    // Room for whole records only: the last one may be shorter than the stride but must hold the vertex.
    uint32_t bytes = m_vertices->GetTamano();
    // With a 24-byte vertex, a stride of 32 and 88 bytes, (88 - 24) / 32 + 1 gives 3: the last
    // record starts at 64 and ends exactly at 88. The test for a short buffer keeps the unsigned
    // subtraction from wrapping.
    fuente.numVertices = bytes < tam ? 0 : (bytes - tam) / m_stride + 1;
    // Only unindexed calls can be checked as a whole. With indices, the drawing code skips each
    // primitive that names a record outside the source.
    if (!indices && uint64_t(verticeInicial) + numVertices > fuente.numVertices) return D3DERR_INVALIDCALL;
    // Follows the checks, so an invalid draw fails even on a lost device, while a valid one is
    // dropped with success.
    if (m_perdido || !m_destino) return D3D_OK;
    if (m_destino == m_backBuffer) m_escriturasBB++;

    uint32_t paleta[256];
    bool conPaleta = false;
    // The colours are converted only when some stage has a P8 texture bound.
    for (CTextura* t : m_texturas)
        conPaleta |= t && t->GetFormato() == D3DFMT_P8;
    if (conPaleta) {
        // The selected number may not have been defined yet; all colours are then 0, transparent
        // black.
        bool definida = m_paletaActual < m_paletas.size() && m_paletaDefinida[m_paletaActual];
        for (int i = 0; i < 256; i++) {
            if (!definida) {
                paleta[i] = 0;
                continue;
            }
            const PALETTEENTRY& e = m_paletas[m_paletaActual][i];
            // The flags byte serves as alpha: flags 255, red 16, green 32 and blue 48 give
            // 0xFF102030.
            paleta[i] =
                uint32_t(e.peFlags) << 24 | uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
        }
    }
    CContextoDibujo ctx;
    ctx.destino = m_destino;
    ctx.profundidad = m_profundidad;
    ctx.viewport = m_viewport;
    // The context points into the device and at the local palette, so it is valid only during
    // DibujaNativo and must not be kept.
    ctx.estado = &m_estado;
    ctx.texturas = m_texturas;
    ctx.paleta = conPaleta ? paleta : nullptr;
    // World is applied first, then view, then projection.
    ctx.transformacion = Multiplica(Multiplica(m_mundo, m_vista), m_proyeccion);
    // Logged just before drawing, so refused draws and those dropped on a lost device do not
    // appear.
    if (m_registrar) Registra(tipo, numPrimitivas, numVertices, indices != nullptr);
    CPrimitivas prims;
    prims.tipo = tipo;
    prims.primero = verticeInicial;
    prims.numVertices = numVertices;
    prims.indices = indices;
    prims.base = base;
    prims.numPrimitivas = numPrimitivas;
    DibujaNativo(ctx, fuente, prims);
    return D3D_OK;
}

void CDispositivo::Registra(D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas, uint32_t numVertices,
                            bool indexado) {
    // A full log drops later draws and keeps the first ones.
    if (m_registro.size() >= MAX_REGISTRO) return;
    CRegistroDibujo r{};
    r.fvf = m_fvf;
    r.tipo = tipo;
    r.numPrimitivas = numPrimitivas;
    r.numVertices = numVertices;
    r.indexado = indexado;
    for (int i = 0; i < 2; i++) {
        // No reference is taken, so the pointer only identifies the texture and may outlive it;
        // the format is stored beside it for that reason.
        r.texturas[i] = m_texturas[i];
        r.formatosTextura[i] = m_texturas[i] ? m_texturas[i]->GetFormato() : D3DFMT_UNKNOWN;
    }
    r.destino = m_destino;
    r.paletaActual = m_paletaActual;
    // A full copy, so later state changes do not alter the entry.
    r.estado = m_estado;
    m_registro.push_back(r);
}

} // namespace d3d
