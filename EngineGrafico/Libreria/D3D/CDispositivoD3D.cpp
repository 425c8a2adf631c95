// The device wrapper: creation and format probe, resources around resets, frame calls and their caches,
// and the dynamic vertex and index buffers.
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

#include <cstring>
#include <new>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Traza.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Textos/ConversionTexto.h"

#include <string>

using namespace d3d;

// Wraps the 3D device: Create makes the Direct3D object and the device, then the texture pool, the
// clients' objects and the buffers, surfaces and state blocks. A mode change goes through
// ResetDispositivo, which drops these resources, resets the device and makes them again. While
// drawing, vertices and indices are appended to dynamic buffers in batches, and a draw call uses
// the batch locked last. Viewport, target, filter and state-block calls are compared with cached
// values and skipped when equal, so the caches must follow whatever changes the device. The
// texture pool reaches the device through this pointer, so it must be set before Create for the
// pool's palettes to be written.
CDispositivoD3D* g_pDispositivoD3D = nullptr;

namespace {

struct FormatoDinamico {
    uint32_t fvf;
    uint32_t capacidad;
};

// Indexed by FormatoVertices, so the rows must keep the order of that enum. The capacities are
// starting sizes in vertices; LockVertices raises one when a batch does not fit.
constexpr FormatoDinamico FORMATOS_DINAMICOS[NUM_FORMATOS_VERTICES] = {
    {D3DFVF_XYZ | D3DFVF_DIFFUSE, 5000},
    {D3DFVF_XYZ | D3DFVF_TEX1, 15000},
    {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 15000},
    {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2, 100},
    {D3DFVF_XYZRHW | D3DFVF_DIFFUSE, 10000},
    {D3DFVF_XYZRHW | D3DFVF_TEX1, 30000},
    {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 30000},
    {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, 5000},
};

// Runs parallel to m_formatos: Create stores the answer for row i in m_formatos[i], and
// IsFormatoSoportado looks it up by the same i.
constexpr D3DFORMAT FORMATOS_PROBADOS[NUM_FORMATOS_PROBADOS] = {
    D3DFMT_P8, D3DFMT_A8, D3DFMT_A8L8, D3DFMT_A4R4G4B4, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A8R8G8B8};

// A batch that large would overflow the byte offsets of the buffers.
constexpr uint64_t MAX_BYTES_BUFFER = 256u << 20;

// The discard and no-overwrite locks of BloqueaLote need a dynamic buffer. Direct3D does not
// manage such buffers, so they live in the default pool and must be released before a reset.
constexpr uint32_t USO_DINAMICO = D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING;

// Not owned, and kept when a device is destroyed: the same clients serve the next Create.
IClienteDispositivo* g_clientes[NUM_CLIENTES_DISPOSITIVO] = {};
// Texture slot that is the current target, -1 for the back buffer.
int32_t g_renderTarget = -1;
// Block applied last, or -1 when unknown, which makes the next ApplyEstado reach the device.
int32_t g_estadoActual = -1;
// Tells the first CreateRecursos, where clients have just had OnCreate, from later ones, which
// must restore textures and clients.
bool g_creadoUnaVez = false;
bool g_resetPendiente = false;
// Read back through IsDisponible; the frame and draw calls here do not look at it.
bool g_suspendido = false;

// Returned by reference for a format out of range, so callers get a null buffer and zero sizes
// instead of a bad index.
const CVerticesDinamicos VACIO{};

// An entry of the global text table as 8-bit text; a blank when the table or the entry is missing.
std::string TextoGlobal(uint32_t id) {
    const char16_t* texto = g_pTablaTextos ? g_pTablaTextos->GetTexto(id, nullptr) : u" ";
    // The string holds its own copy before ReleaseAnsi runs, so the result does not depend on the
    // converter's storage.
    std::string ansi = ToAnsi(texto);
    ReleaseAnsi();
    return ansi;
}

} // namespace

// Visits the slots 0 to 4, or 4 down to 0 with alReves, and skips empty ones. Teardown uses the
// reverse order, so clients that build on earlier ones go first.
template <class F> void CDispositivoD3D::ParaClientes(F&& f, bool alReves) {
    for (int i = 0; i < NUM_CLIENTES_DISPOSITIVO; i++) {
        IClienteDispositivo* c = g_clientes[alReves ? NUM_CLIENTES_DISPOSITIVO - 1 - i : i];
        if (c) f(*c);
    }
}

// Only stores the pointer: a client hung here after Create gets no OnCreate for the device that
// already exists. A slot out of range is ignored.
void CDispositivoD3D::SetCliente(ClienteDispositivo slot, IClienteDispositivo* cliente) {
    if (slot >= 0 && slot < NUM_CLIENTES_DISPOSITIVO) g_clientes[slot] = cliente;
}

void CDispositivoD3D::SetSuspendido(bool suspendido) {
    g_suspendido = suspendido;
}
int32_t CDispositivoD3D::GetRenderTargetActual() {
    return g_renderTarget;
}
int32_t CDispositivoD3D::GetEstadoActual() {
    return g_estadoActual;
}

CDispositivoD3D::CDispositivoD3D()
    : m_creado(0), m_texturasRenderTarget(0), m_enEscena(0), m_filtroLineal0(0), m_filtroLineal1(0),
      m_grabando(-1), m_viewport{}, m_minZ(-1.0f), m_maxZ(-1.0f), m_formatos{}, m_ventana(nullptr),
      m_d3d(nullptr), m_dispositivo(nullptr), m_texturas(nullptr),
      m_listasRender(nullptr), m_indices{}, m_profundidadRT{}, m_backBuffer(nullptr),
      m_profundidadBB(nullptr), m_numCreaciones(0) {
    // -1 marks a block that is not recorded; 0 cannot serve, as it may be a real token.
    for (int32_t& t : m_tokens)
        t = -1;
    for (int i = 0; i < NUM_FORMATOS_VERTICES; i++) {
        m_vertices[i] = CVerticesDinamicos{};
        m_vertices[i].fvf = FORMATOS_DINAMICOS[i].fvf;
        m_vertices[i].stride = TamanoVertice(FORMATOS_DINAMICOS[i].fvf);
        m_vertices[i].capacidad = FORMATOS_DINAMICOS[i].capacidad;
    }
    // Two bytes an index, matching D3DFMT_INDEX16: 50000 indices take 100000 bytes.
    m_indices.stride = 2;
    m_indices.capacidad = NUM_INDICES_DINAMICOS;
}

// The global pointer is cleared after Destroy, because the texture pool still finds the device
// through it while things are released.
CDispositivoD3D::~CDispositivoD3D() {
    Destroy();
    if (g_pDispositivoD3D == this) g_pDispositivoD3D = nullptr;
}

// ---- Set-up and tear-down ----

int CDispositivoD3D::Create(const CDescModoVideo& modo, void* ventana) {
    if (m_creado) Destroy();
    for (int32_t& t : m_tokens)
        t = -1;
    m_grabando = -1;
    m_ventana = ventana;
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_d3d) {
        plat::Traza("CDispositivoD3D: no hay sistema 3D (Direct3D 8 no disponible)");
        const std::string texto = TextoGlobal(IdTexto("DXE2"));
        const std::string titulo = TextoGlobal(IdTexto("DXE1"));
        plat::CajaMensaje(texto.c_str(), titulo.c_str(), plat::MB_OK | plat::MB_ICONERROR);
        return 1;
    }
    // Set before the device exists, so that the Destroy of the failure path below does not return
    // early and m_d3d is released.
    m_creado = 1;
    m_enEscena = 0;
    m_filtroLineal0 = m_filtroLineal1 = 0;
    m_minZ = m_maxZ = -1.0f;
    m_texturasRenderTarget =
        Exito(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_RENDERTARGET,
                                       D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8))
            ? 1
            : 0;
    for (int i = 0; i < NUM_FORMATOS_PROBADOS; i++)
        m_formatos[i] = Exito(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE,
                                                       FORMATOS_PROBADOS[i]))
                            ? 1
                            : 0;
    // With no device yet, this call only creates one; the resources follow further down, once the
    // pool and the clients' objects exist.
    ResetDispositivo(modo);
    if (!m_dispositivo) {
        // Without a device nothing can be drawn: the video mode must see a failure, not a silent success.
        plat::Traza("CDispositivoD3D: no se pudo crear el dispositivo %dx%d", modo.ancho, modo.alto);
        Destroy();
        return 1;
    }
    // An empty rectangle, and the depth range of -1 set above, match no normal request, so the
    // first SetViewport is sent.
    m_viewport = CRectD3D{};
    m_texturas = new (std::nothrow) CGestorTexturas();
    if (m_texturas) m_texturas->Init(NUM_SLOTS_TEXTURA, NUM_SLOTS_PALETA);
    ParaClientes([](IClienteDispositivo& c) { c.OnCreate(); });
    CreateRecursos();
    // Must come after CreateRecursos, which would otherwise restore textures and clients that were
    // made a moment ago.
    g_creadoUnaVez = true;
    return 0;
}

// Fills one set of presentation parameters and uses it either to create the device or to reset the
// existing one. When the reset is refused, the device is released and a new one made with the same
// parameters.
int CDispositivoD3D::ResetDispositivo(const CDescModoVideo& modo) {
    if (!m_d3d) return 1;
    D3DDISPLAYMODE escritorio{};
    // Nothing has been released at this point, so an existing device goes on in its old mode and
    // the call reports success.
    if (Fallo(m_d3d->GetAdapterDisplayMode(0, &escritorio))) return m_dispositivo ? 0 : 1;
    D3DPRESENT_PARAMETERS pp{};
    bool completa = modo.pantallaCompleta != 0;
    pp.BackBufferWidth = uint32_t(modo.ancho > 0 ? modo.ancho : 0);
    pp.BackBufferHeight = uint32_t(modo.alto > 0 ? modo.alto : 0);
    // A windowed back buffer takes the desktop's format; full screen sets its own 16-bit mode, the
    // one the format probe in Create asks about.
    pp.BackBufferFormat = completa ? D3DFMT_R5G6B5 : escritorio.Format;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = m_ventana;
    pp.Windowed = completa ? 0 : 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
    // Direct3D 8 accepts only the default interval in a window; full screen waits for one vertical
    // retrace.
    pp.FullScreen_PresentationInterval = completa ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_DEFAULT;
    const uint32_t flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
    if (!m_dispositivo) {
        m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_ventana, flags, &pp, &m_dispositivo);
        return m_dispositivo ? 0 : 1;
    }
    // Reset fails while default-pool resources or references to the back buffer are still held, so
    // these go first.
    ReleaseRecursos();
    if (Fallo(m_dispositivo->Reset(&pp))) {
        plat::Traza("CDispositivoD3D: reset refused, making a new device");
        m_dispositivo->Release();
        m_dispositivo = nullptr;
        m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_ventana, flags, &pp, &m_dispositivo);
    }
    // Returns early when the new device could not be made either, leaving the released pointers
    // null.
    CreateRecursos();
    // Makes the next BeginFrame release and create the resources once more.
    g_resetPendiente = true;
    return m_dispositivo ? 0 : 1;
}

// Overwrites the buffer pointers, so SueltaBuffersVertices must have run before on a device that
// had them. A refused creation leaves null, which the lock and draw calls test.
void CDispositivoD3D::CreaBuffersVertices() {
    for (CVerticesDinamicos& v : m_vertices) {
        CBufferVertices* b = nullptr;
        m_dispositivo->CreateVertexBuffer(v.capacidad * v.stride, USO_DINAMICO, v.fvf, D3DPOOL_DEFAULT, &b);
        v.buffer = b;
    }
}

void CDispositivoD3D::SueltaBuffersVertices() {
    for (CVerticesDinamicos& v : m_vertices) {
        if (v.buffer) v.buffer->Release();
        v.buffer = nullptr;
    }
}

// Makes what ReleaseRecursos drops and brings the caches back in step with the device. It
// overwrites the held pointers without releasing them, so after the first time it must follow
// ReleaseRecursos.
void CDispositivoD3D::CreateRecursos() {
    // A depth range no normal request uses, so the next SetViewport is not skipped as already set.
    m_minZ = m_maxZ = -1.0f;
    if (!m_dispositivo) return;
    m_numCreaciones++;
    for (CSuperficie*& s : m_profundidadRT)
        m_dispositivo->CreateDepthStencilSurface(LADO_PROFUNDIDAD_RT, LADO_PROFUNDIDAD_RT, D3DFMT_D16,
                                                 D3DMULTISAMPLE_NONE, &s);
    // Both calls add a reference, which ReleaseRecursos gives back.
    m_dispositivo->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer);
    m_dispositivo->GetDepthStencilSurface(&m_profundidadBB);
    CreaBuffersVertices();
    CBufferIndices* ib = nullptr;
    m_dispositivo->CreateIndexBuffer(m_indices.capacidad * m_indices.stride, USO_DINAMICO, D3DFMT_INDEX16,
                                     D3DPOOL_DEFAULT, &ib);
    m_indices.buffer = ib;
    RecordEstados();
    // Device and cache must agree: write the opposite of the cache, then point filtering through it.
    m_filtroLineal0 = m_filtroLineal0 ? 0 : 1;
    // Both cases end in point filtering. A cache of 0 becomes 1, linear is written, and
    // SetFiltroTexturas(false, false) then writes point; a cache of 1 becomes 0, point is written
    // here, and that call finds nothing to change.
    m_filtroLineal1 = m_filtroLineal1 ? 0 : 1;
    for (uint32_t etapa = 0; etapa < 2; etapa++) {
        uint32_t f = (etapa == 0 ? m_filtroLineal0 : m_filtroLineal1) ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        m_dispositivo->SetTextureStageState(etapa, D3DTSS_MINFILTER, f);
        m_dispositivo->SetTextureStageState(etapa, D3DTSS_MAGFILTER, f);
    }
    SetFiltroTexturas(false, false);
    if (g_creadoUnaVez) {
        if (m_texturas) m_texturas->RestoreTexturas();
        ParaClientes([](IClienteDispositivo& c) { c.OnRestore(); });
    }
}

// Takes the pointer by reference and nulls it, so releasing a second time does nothing.
void CDispositivoD3D::SueltaSuperficie(CSuperficie*& superficie) {
    if (superficie) superficie->Release();
    superficie = nullptr;
}

// The back buffer becomes the target first, while m_backBuffer is still held and before the pool
// lets go of a texture that may be the target. Pointers and tokens are cleared on the way, so a
// second call finds little left to do.
void CDispositivoD3D::ReleaseRecursos() {
    SetRenderTarget(-1);
    if (m_texturas) m_texturas->ReleaseTexturas();
    ParaClientes([](IClienteDispositivo& c) { c.OnRelease(); });
    // Only our own references: others' are theirs to drop.
    SueltaSuperficie(m_backBuffer);
    SueltaSuperficie(m_profundidadBB);
    SueltaSuperficie(m_profundidadRT[0]);
    SueltaSuperficie(m_profundidadRT[1]);
    for (int k = 0; k < NUM_ESTADOS_D3D; k++)
        DeleteEstado(k);
    SueltaBuffersVertices();
    if (m_indices.buffer) m_indices.buffer->Release();
    m_indices.buffer = nullptr;
    // 0 asks the resource manager to evict everything it keeps in video memory.
    if (m_dispositivo) m_dispositivo->ResourceManagerDiscardBytes(0);
}

// Tears down in the reverse of Create: resources, clients, texture pool, device, Direct3D object.
// The pool and the device outlive OnDestroy, so clients can still use them there.
void CDispositivoD3D::Destroy() {
    if (!m_creado) return;
    if (m_enEscena && m_dispositivo) m_dispositivo->EndScene();
    // Cleared before ReleaseRecursos, whose SetRenderTarget(-1) would otherwise end the scene
    // again and open a new one.
    m_enEscena = 0;
    ReleaseRecursos();
    ParaClientes([](IClienteDispositivo& c) { c.OnDestroy(); }, true);
    // Only forgotten, not deleted: it was handed in through SetListasRender.
    m_listasRender = nullptr;
    delete m_texturas;
    m_texturas = nullptr;
    if (m_dispositivo) m_dispositivo->Release();
    m_dispositivo = nullptr;
    if (m_d3d) m_d3d->Release();
    m_d3d = nullptr;
    m_creado = 0;
    g_renderTarget = -1;
    g_estadoActual = -1;
    g_creadoUnaVez = false;
    g_resetPendiente = false;
}

bool CDispositivoD3D::IsDisponible() const {
    return !g_suspendido;
}

// A format outside the probed list counts as unsupported, even if the device could take it.
bool CDispositivoD3D::IsFormatoSoportado(uint32_t formato) const {
    for (int i = 0; i < NUM_FORMATOS_PROBADOS; i++)
        if (FORMATOS_PROBADOS[i] == formato) return m_formatos[i] != 0;
    return false;
}

// ---- Frame ----

void CDispositivoD3D::BeginFrame() {
    if (g_resetPendiente) {
        g_resetPendiente = false;
        ReleaseRecursos();
        CreateRecursos();
    }
    // Rewound before the clients run, so vertices they lock in OnBeginFrame belong to the new
    // frame.
    for (CVerticesDinamicos& v : m_vertices)
        v.posicion = v.inicioLote = 0;
    m_indices.posicion = m_indices.inicioLote = 0;
    ParaClientes([](IClienteDispositivo& c) { c.OnBeginFrame(); });
}

// pico records where writing stood, not how much was written: batches of 3000 and 2500 in a buffer
// of 5000 wrap once and leave posicion at 2500.
void CDispositivoD3D::EndFrame() {
    for (CVerticesDinamicos& v : m_vertices)
        if (v.posicion > v.pico) v.pico = v.posicion;
    if (m_indices.posicion > m_indices.pico) m_indices.pico = m_indices.posicion;
}

void CDispositivoD3D::BeginScene() {
    // The block is forgotten so the first ApplyEstado of the scene reaches the device. The render target is
    // kept as it is: forgetting it would make a later SetRenderTarget(-1) leave a texture as the target.
    g_estadoActual = -1;
    if (m_dispositivo) m_dispositivo->BeginScene();
    m_enEscena = 1;
}

void CDispositivoD3D::EndScene() {
    if (m_dispositivo) m_dispositivo->EndScene();
    m_enEscena = 0;
}

int CDispositivoD3D::Present() {
    if (!m_dispositivo) return 1;
    return Fallo(m_dispositivo->Present(nullptr, nullptr, nullptr, nullptr)) ? 1 : 0;
}

void CDispositivoD3D::Clear(bool color, bool profundidad, uint32_t colorRelleno, float z) {
    if (!m_dispositivo) return;
    uint32_t flags = (color ? D3DCLEAR_TARGET : 0) | (profundidad ? D3DCLEAR_ZBUFFER : 0);
    // With no rectangle list Direct3D clears the current viewport, not the whole target, so the
    // viewport has to be set before.
    if (flags) m_dispositivo->Clear(0, nullptr, flags, colorRelleno, z, 0);
}

// ---- States ----

void CDispositivoD3D::SetViewport(const CRectD3D& r, float minZ, float maxZ) {
    if (r.x == m_viewport.x && r.y == m_viewport.y && r.ancho == m_viewport.ancho &&
        r.alto == m_viewport.alto && minZ == m_minZ && maxZ == m_maxZ)
        return;
    m_viewport = r;
    m_minZ = minZ;
    m_maxZ = maxZ;
    if (!m_dispositivo || r.x < 0 || r.y < 0 || r.ancho < 0 || r.alto < 0) return;
    D3DVIEWPORT8 vp{uint32_t(r.x), uint32_t(r.y), uint32_t(r.ancho), uint32_t(r.alto), minZ, maxZ};
    m_dispositivo->SetViewport(&vp);
}

// Asks the device, not the cache. On failure the outputs stay untouched.
bool CDispositivoD3D::GetViewport(CRectD3D* r, float* minZ, float* maxZ) const {
    D3DVIEWPORT8 vp{};
    if (!m_dispositivo || !r || !minZ || !maxZ || m_dispositivo->GetViewport(&vp) != D3D_OK) return false;
    *r = CRectD3D{int32_t(vp.X), int32_t(vp.Y), int32_t(vp.Width), int32_t(vp.Height)};
    *minZ = vp.MinZ;
    *maxZ = vp.MaxZ;
    return true;
}

void CDispositivoD3D::SetRenderTarget(int32_t slot, int32_t indiceProfundidad) {
    // Only the slot is compared; the depth index takes no part.
    if (slot == g_renderTarget || !m_dispositivo) return;
    CSuperficie* color = m_backBuffer;
    CSuperficie* profundidad = m_profundidadBB;
    if (slot != -1) {
        CTexturaD3D* t = m_texturas ? m_texturas->GetTextura(slot) : nullptr;
        if (!t || !t->GetSuperficie() || indiceProfundidad < 0 || indiceProfundidad > 1) {
            plat::Traza("CDispositivoD3D: render target %d not usable", slot);
            return;
        }
        color = t->GetSuperficie();
        profundidad = m_profundidadRT[indiceProfundidad];
    }
    if (!color) return;
    // The target changes between scenes, so an open one is closed and reopened. The state block is
    // forgotten with it, and the next ApplyEstado is sent again.
    if (m_enEscena) {
        m_dispositivo->EndScene();
        g_renderTarget = -1;
        g_estadoActual = -1;
        m_dispositivo->BeginScene();
    }
    if (Fallo(m_dispositivo->SetRenderTarget(color, profundidad))) {
        plat::Traza("CDispositivoD3D: render target %d refused", slot);
        return;
    }
    g_renderTarget = slot;
    if (slot == -1) {
        SetViewport(CRectD3D{0, 0, int32_t(color->GetAncho()), int32_t(color->GetAlto())}, 0.0f, 1.0f);
    } else {
        // The device took the whole texture as viewport; the cache follows, so a later request is not
        // skipped.
        m_viewport = CRectD3D{0, 0, int32_t(color->GetAncho()), int32_t(color->GetAlto())};
        m_minZ = 0.0f;
        m_maxZ = 1.0f;
    }
}

void CDispositivoD3D::SetTextureFactor(uint32_t color) {
    if (m_dispositivo) m_dispositivo->SetRenderState(D3DRS_TEXTUREFACTOR, color);
}

void CDispositivoD3D::SetFiltroTexturas(bool lineal0, bool lineal1) {
    if (!m_dispositivo) return;
    uint8_t* cache[2] = {&m_filtroLineal0, &m_filtroLineal1};
    bool pedido[2] = {lineal0, lineal1};
    for (uint32_t etapa = 0; etapa < 2; etapa++) {
        // From point filtering in both stages, a request of (true, false) writes two states for
        // stage 0 and none for stage 1.
        if ((*cache[etapa] != 0) == pedido[etapa]) continue;
        uint32_t f = pedido[etapa] ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        m_dispositivo->SetTextureStageState(etapa, D3DTSS_MINFILTER, f);
        m_dispositivo->SetTextureStageState(etapa, D3DTSS_MAGFILTER, f);
        *cache[etapa] = pedido[etapa] ? 1 : 0;
    }
}

// Leaves g_estadoActual alone, so ApplyEstado of the block already current is skipped and does not
// undo this.
void CDispositivoD3D::SetAlphaTest(bool activo) {
    if (m_dispositivo) m_dispositivo->SetRenderState(D3DRS_ALPHATESTENABLE, activo ? 1 : 0);
}

void CDispositivoD3D::ClearTextura(uint32_t etapa) {
    if (m_dispositivo) m_dispositivo->SetTexture(etapa, nullptr);
}

void CDispositivoD3D::CopyRectTextura(int32_t slotOrigen, const CRectD3D& r, int32_t slotDestino, int32_t x,
                                      int32_t y) {
    if (slotOrigen == -1 || slotDestino == -1 || !m_dispositivo || !m_texturas) return;
    CTexturaD3D* o = m_texturas->GetTextura(slotOrigen);
    CTexturaD3D* d = m_texturas->GetTextura(slotDestino);
    if (!o || !d || !o->GetSuperficie() || !d->GetSuperficie()) return;
    // Right and bottom are exclusive: x 10, y 20, ancho 30, alto 40 give 10, 20, 40, 60. CopyRects
    // neither stretches nor converts, so both surfaces need the same format, and the caller keeps
    // the rectangle inside them.
    RECT rect{r.x, r.y, r.x + r.ancho, r.y + r.alto};
    POINT punto{x, y};
    m_dispositivo->CopyRects(o->GetSuperficie(), &rect, 1, d->GetSuperficie(), &punto);
}

// ---- Render-state blocks (their contents: EstadosRender.cpp) ----

void CDispositivoD3D::RecordEstados() {
    for (int32_t k = 0; k < NUM_ESTADOS_D3D; k++)
        RecordEstado(k);
}

// Does nothing for a block out of range, not recorded or already current.
void CDispositivoD3D::ApplyEstado(int32_t k) {
    if (k < 0 || k >= NUM_ESTADOS_D3D || m_tokens[k] == -1 || k == g_estadoActual || !m_dispositivo) return;
    g_estadoActual = k;
    m_dispositivo->ApplyStateBlock(uint32_t(m_tokens[k]));
}

// Leaves block k applied. ValidateDevice judges whatever the device holds, so when ApplyEstado
// skips an unrecorded block, the answer is about the earlier states.
bool CDispositivoD3D::ValidateEstado(int32_t k) {
    if (!m_dispositivo) return false;
    ApplyEstado(k);
    uint32_t pasadas = 0;
    return Exito(m_dispositivo->ValidateDevice(&pasadas));
}

// From here to EndEstado the device records state calls into the block instead of carrying them
// out. If recording cannot start, m_grabando stays -1 and EndEstado does nothing.
void CDispositivoD3D::BeginEstado(int32_t k) {
    if (k < 0 || k >= NUM_ESTADOS_D3D || !m_dispositivo) return;
    m_grabando = k;
    if (Fallo(m_dispositivo->BeginStateBlock())) m_grabando = -1;
}

void CDispositivoD3D::EndEstado() {
    if (m_grabando == -1 || !m_dispositivo) return;
    uint32_t token = 0;
    // Tokens are kept signed with -1 as the empty mark, so one above 0x7FFFFFFF counts as a
    // failure. The old token is overwritten, hence DeleteEstado must come before recording a block
    // again.
    m_tokens[m_grabando] =
        Exito(m_dispositivo->EndStateBlock(&token)) && token <= 0x7FFFFFFFu ? int32_t(token) : -1;
    m_grabando = -1;
}

void CDispositivoD3D::DeleteEstado(int32_t k) {
    if (k < 0 || k >= NUM_ESTADOS_D3D || m_tokens[k] == -1) return;
    if (m_dispositivo) m_dispositivo->DeleteStateBlock(uint32_t(m_tokens[k]));
    m_tokens[k] = -1;
    // Without this, a block that was current, deleted and recorded again would be taken for
    // current and not applied.
    if (g_estadoActual == k) g_estadoActual = -1;
}

// Gives 0xFFFFFFFF both for a block out of range and for one not recorded.
uint32_t CDispositivoD3D::GetTokenEstado(int32_t k) const {
    return k >= 0 && k < NUM_ESTADOS_D3D ? uint32_t(m_tokens[k]) : uint32_t(-1);
}

// ---- Dynamic geometry ----

const CVerticesDinamicos& CDispositivoD3D::GetVerticesDinamicos(int32_t formato) const {
    return formato >= 0 && formato < NUM_FORMATOS_VERTICES ? m_vertices[formato] : VACIO;
}

namespace {
// Locks n elements of a dynamic buffer after the last batch, or from its start (discarding) when they no
// longer fit.
uint8_t* BloqueaLote(CVerticesDinamicos& v, uint32_t n) {
    if (!v.buffer || n == 0 || n > v.capacidad) return nullptr;
    uint32_t flags = D3DLOCK_NOOVERWRITE;
    // Summed in 64 bits, so a huge n cannot wrap around and seem to fit.
    if (uint64_t(v.posicion) + n >= v.capacidad) {
        flags = D3DLOCK_DISCARD;
        v.posicion = 0;
    }
    // A batch its caller left locked is closed here, so the buffer is not locked twice.
    if (v.buffer->IsBloqueado()) v.buffer->Unlock();
    uint8_t* p = nullptr;
    if (Fallo(v.buffer->Lock(v.posicion * v.stride, n * v.stride, &p, flags))) return nullptr;
    v.inicioLote = v.posicion;
    v.posicion += n;
    return p;
}
} // namespace

void* CDispositivoD3D::LockVertices(int32_t formato, uint32_t n) {
    if (formato < 0 || formato >= NUM_FORMATOS_VERTICES || !m_dispositivo || n == 0) return nullptr;
    CVerticesDinamicos& v = m_vertices[formato];
    if (n >= v.capacidad) {
        // The limit is 268435456 bytes: at a stride of 32, up to 8388508 vertices pass, since 100
        // spare ones are added.
        if ((uint64_t(n) + 100) * v.stride > MAX_BYTES_BUFFER) {
            plat::Traza("CDispositivoD3D: %u vertices of format %d refused", n, formato);
            return nullptr;
        }
        // Buffers of the eight formats are remade together, so batches written but not yet drawn
        // are lost, whatever their format. The larger capacity stays for later resets.
        SueltaBuffersVertices();
        v.capacidad = n + 100;
        CreaBuffersVertices();
    }
    return BloqueaLote(v, n);
}

void CDispositivoD3D::UnlockVertices(int32_t formato) {
    if (formato < 0 || formato >= NUM_FORMATOS_VERTICES) return;
    if (m_vertices[formato].buffer && m_vertices[formato].buffer->IsBloqueado())
        m_vertices[formato].buffer->Unlock();
}

// Unlike vertices, the index buffer does not grow: more than its 50000 indices gives null.
uint16_t* CDispositivoD3D::LockIndices(uint32_t n) {
    if (!m_dispositivo) return nullptr;
    return reinterpret_cast<uint16_t*>(BloqueaLote(m_indices, n));
}

void CDispositivoD3D::UnlockIndices() {
    if (m_indices.buffer && m_indices.buffer->IsBloqueado()) m_indices.buffer->Unlock();
}

// Draws from the start of the batch locked last in this format, so a batch must be unlocked and
// drawn before the next lock. The vertex format code passed as shader selects the fixed pipeline.
void CDispositivoD3D::DrawPrimitiva(int32_t formato, D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas) {
    if (formato < 0 || formato >= NUM_FORMATOS_VERTICES || !m_dispositivo) return;
    CVerticesDinamicos& v = m_vertices[formato];
    if (!v.buffer) return;
    m_dispositivo->SetVertexShader(v.fvf);
    m_dispositivo->SetStreamSource(0, static_cast<CBufferVertices*>(v.buffer), v.stride);
    m_dispositivo->DrawPrimitive(tipo, v.inicioLote, numPrimitivas);
}

void CDispositivoD3D::DrawPrimitivaIndexada(int32_t formato, D3DPRIMITIVETYPE tipo, uint32_t numPrimitivas) {
    if (formato < 0 || formato >= NUM_FORMATOS_VERTICES || !m_dispositivo) return;
    CVerticesDinamicos& v = m_vertices[formato];
    if (!v.buffer || !m_indices.buffer) return;
    m_dispositivo->SetVertexShader(v.fvf);
    // The batch start is the base vertex, so indices count from 0 within the batch: with
    // inicioLote 4000, index 3 reads vertex 4003. The last vertex batch and the last index batch
    // are therefore drawn together.
    m_dispositivo->SetIndices(static_cast<CBufferIndices*>(m_indices.buffer), v.inicioLote);
    m_dispositivo->SetStreamSource(0, static_cast<CBufferVertices*>(v.buffer), v.stride);
    m_dispositivo->DrawIndexedPrimitive(tipo, 0, v.posicion - v.inicioLote, m_indices.inicioLote,
                                        numPrimitivas);
}
