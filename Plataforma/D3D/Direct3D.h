// The adapter object of our 3D devices: what the "hardware" offers (formats, render targets, the
// desktop mode) and device creation. Tests change the offer to drive the game's fallbacks.
#pragma once

#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"

namespace d3d {

class CDispositivo;

// What the adapter offers. Process-wide, read when the adapter is asked, so a test can switch a capability
// off and force a reset to see the game fall back.
struct CConfiguracionAdaptador {
    bool disponible = true;           // false: Direct3DCreate8 answers null (no 3D system)
    bool texturasRenderTarget = true; // A8R8G8B8 textures usable as render targets
    bool formatos[7] = {true, true, true, true,
                        true, true, true}; // P8, A8, A8L8, A4R4G4B4, R5G6B5, A1R5G5B5, A8R8G8B8
    D3DDISPLAYMODE escritorio = {1024, 768, 60, D3DFMT_R5G6B5};
    uint32_t alineacionFilas = 32; // row pitch of every surface is rounded up to this (a power of two)
    uint32_t rellenoFilas = 0;     // extra bytes added to every row pitch
    bool registrarDibujos = false; // devices created afterwards keep a log of their draw calls
    bool gpuSinVentana = false;    // devices are made on the GPU device with a headless context (tests)
};

void SetConfiguracionAdaptador(const CConfiguracionAdaptador& config);
CConfiguracionAdaptador GetConfiguracionAdaptador();
// Back to the defaults above.
void ResetConfiguracionAdaptador();

// Index of a format in the adapter's offer table, -1 for one outside it.
int IndiceFormatoOfrecido(D3DFORMAT formato);

// The adapter's answer for a resource (see CDirect3D::CheckDeviceFormat).
HRESULT CompruebaFormato(D3DFORMAT formatoAdaptador, uint32_t uso, D3DRESOURCETYPE tipoRecurso,
                         D3DFORMAT formato);

class CDirect3D : public CObjetoD3D {
public:
    uint32_t GetAdapterCount() const { return 1; }
    HRESULT GetAdapterDisplayMode(uint32_t adaptador, D3DDISPLAYMODE* modo);
    // D3D_OK when a resource of `formato` with `uso` can be made on a display of `formatoAdaptador`,
    // else D3DERR_NOTAVAILABLE.
    HRESULT CheckDeviceFormat(uint32_t adaptador, D3DDEVTYPE tipo, D3DFORMAT formatoAdaptador, uint32_t uso,
                              D3DRESOURCETYPE tipoRecurso, D3DFORMAT formato);
    // The GPU device on the window when an OpenGL 3.3 context can be made there (unless
    // ZELMAR_DEVICE=software), else the software device; a GPU device that fails to start leaves a trace
    // message and the software one.
    HRESULT CreateDevice(uint32_t adaptador, D3DDEVTYPE tipo, void* ventanaFoco, uint32_t flags,
                         D3DPRESENT_PARAMETERS* parametros, CDispositivo** dispositivo);
};

// The entry point: null when the 3D system is missing (configuration) or the version is not ours.
CDirect3D* Direct3DCreate8(uint32_t versionSdk);

} // namespace d3d
