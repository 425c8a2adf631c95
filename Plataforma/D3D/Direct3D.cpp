// The adapter: its configurable offer of formats and render targets, and device creation.
#include "Plataforma/D3D/Direct3D.h"

#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/GL/DispositivoGL.h"
#include "Plataforma/D3D/Software/DispositivoSoftware.h"
#include "Plataforma/Entorno.h"
#include "Plataforma/Traza.h"

#include <mutex>
#include <new>

namespace d3d {

namespace {
// Answers what the adapter can do from one process-wide configuration and creates devices
// according to it. Queries read a copy taken under a mutex, so a change counts from the next
// question on. CompruebaFormato gives the verdict on formats both to CheckDeviceFormat and to the
// device's texture creation. CreateDevice tries the GPU device where it is allowed and falls back
// to the software one.
std::mutex g_cerrojoConfig;
CConfiguracionAdaptador g_config;

// The position here is the index into CConfiguracionAdaptador::formatos, so the two must keep the
// same order.
constexpr D3DFORMAT FORMATOS_OFRECIDOS[7] = {D3DFMT_P8,     D3DFMT_A8,       D3DFMT_A8L8,    D3DFMT_A4R4G4B4,
                                             D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A8R8G8B8};
} // namespace

void SetConfiguracionAdaptador(const CConfiguracionAdaptador& config) {
    std::lock_guard<std::mutex> lock(g_cerrojoConfig);
    g_config = config;
}

CConfiguracionAdaptador GetConfiguracionAdaptador() {
    std::lock_guard<std::mutex> lock(g_cerrojoConfig);
    return g_config;
}

void ResetConfiguracionAdaptador() {
    // The lock is left to the setter; std::mutex is not recursive, so it must not be held here as
    // well.
    SetConfiguracionAdaptador(CConfiguracionAdaptador());
}

int IndiceFormatoOfrecido(D3DFORMAT formato) {
    for (int i = 0; i < 7; i++)
        if (FORMATOS_OFRECIDOS[i] == formato) return i;
    return -1;
}

CDirect3D* Direct3DCreate8(uint32_t versionSdk) {
    if (versionSdk != D3D_SDK_VERSION || !GetConfiguracionAdaptador().disponible) return nullptr;
    // A failed allocation also gives null, like a missing 3D system.
    return new (std::nothrow) CDirect3D();
}

HRESULT CDirect3D::GetAdapterDisplayMode(uint32_t adaptador, D3DDISPLAYMODE* modo) {
    if (adaptador != 0 || !modo) return D3DERR_INVALIDCALL;
    *modo = GetConfiguracionAdaptador().escritorio;
    return D3D_OK;
}

HRESULT CDirect3D::CheckDeviceFormat(uint32_t adaptador, D3DDEVTYPE tipo, D3DFORMAT formatoAdaptador,
                                     uint32_t uso, D3DRESOURCETYPE tipoRecurso, D3DFORMAT formato) {
    if (adaptador != 0 || tipo != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
    return CompruebaFormato(formatoAdaptador, uso, tipoRecurso, formato);
}

HRESULT CompruebaFormato(D3DFORMAT formatoAdaptador, uint32_t uso, D3DRESOURCETYPE tipoRecurso,
                         D3DFORMAT formato) {
    if (formatoAdaptador != D3DFMT_R5G6B5) return D3DERR_NOTAVAILABLE;
    CConfiguracionAdaptador config = GetConfiguracionAdaptador();
    // Depth surfaces are settled before the table is searched, because D16 is not in it and would
    // be refused there.
    if (tipoRecurso == D3DRTYPE_SURFACE && (uso & D3DUSAGE_DEPTHSTENCIL))
        return formato == D3DFMT_D16 ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (tipoRecurso != D3DRTYPE_TEXTURE && tipoRecurso != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
    int i = IndiceFormatoOfrecido(formato);
    if (i < 0 || !config.formatos[i]) return D3DERR_NOTAVAILABLE;
    if (uso & D3DUSAGE_DEPTHSTENCIL) return D3DERR_NOTAVAILABLE;
    if (uso & D3DUSAGE_RENDERTARGET) {
        // R5G6B5 can be a target whenever it is offered; A8R8G8B8 also needs its own switch.
        bool rt = (formato == D3DFMT_A8R8G8B8 && config.texturasRenderTarget) || formato == D3DFMT_R5G6B5;
        if (!rt) return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
}

HRESULT CDirect3D::CreateDevice(uint32_t adaptador, D3DDEVTYPE tipo, void* ventanaFoco, uint32_t flags,
                                D3DPRESENT_PARAMETERS* parametros, CDispositivo** dispositivo) {
    if (!dispositivo) return D3DERR_INVALIDCALL;
    *dispositivo = nullptr;
    if (adaptador != 0 || tipo != D3DDEVTYPE_HAL || !parametros) return D3DERR_INVALIDCALL;
    HRESULT hr = D3DERR_NOTAVAILABLE;
    plat::DispositivoPedido pedido = plat::GetDispositivoPedido();
    // The focus window wins; the one in the parameters is used only when there is none.
    void* ventana = ventanaFoco ? ventanaFoco : parametros->hDeviceWindow;
    std::unique_ptr<gl::CContextoGL> contexto;
    // Tested first, so it overrides a request for the software device and needs no window.
    if (GetConfiguracionAdaptador().gpuSinVentana)
        contexto = gl::CreaContextoSinVentana();
    else if (ventana && pedido != plat::DispositivoPedido::SOFTWARE && !plat::IsVideoNulo())
        contexto = gl::CreaContextoVentana(ventana);
    if (contexto) {
        hr = CDispositivoGL::Crea(std::move(contexto), *parametros, flags, dispositivo);
        if (Fallo(hr)) plat::Traza("3D device: the GPU device did not start; using the software device");
    } else if (pedido == plat::DispositivoPedido::GL) {
        plat::Traza("3D device: no OpenGL context for the GPU device; using the software device");
    }
    // Tests the pointer and not hr, so a missing context and a GPU device that failed to start
    // both end here, and hr becomes the software device's result.
    if (!*dispositivo) hr = CDispositivoSoftware::Crea(*parametros, flags, dispositivo);
    if (Fallo(hr))
        plat::Traza("3D device: creation refused (%ux%u)", parametros->BackBufferWidth,
                    parametros->BackBufferHeight);
    return hr;
}

} // namespace d3d
