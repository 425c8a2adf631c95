// The demo's outdoor picture scenario loaded from its files (graphic file, object file with the scenery
// states, tile background) for the frame tool, the tests and the benchmark, with cylinder units around its
// water tower and house block; and one picture frame of it, through the device or in software.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo/CLectorSincrono.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "tools/ObjetoImagenEscenario.h"
#include "utils/Ficheros/CGestorFicheros.h"

constexpr uint16_t kColorFondoDemo = 0x3186;
// Units placed by the scene: behind and in front of the water tower, behind and in front of the house.
constexpr uint16_t kColorTrasTorre = 0x07E0, kColorAnteTorre = 0xFFE0, kColorTrasCasa = 0xF800,
                   kColorAnteCasa = 0x001F;
// What a software frame leaves where it drew nothing (the device's picture shows there).
constexpr uint16_t kNadaDibujado = 1;

struct CEscenaDemo {
    CGestorFicheros ficheros;
    CGestorFicheros* ficherosAnteriores = nullptr;
    bool ficherosPuestos = false;
    CLectorSincrono lector;
    CEscenarioGrafico escenario;
    CElementoGrafico* renderer = nullptr;
    std::vector<CDibujable*> dibujables;

    CEscenaDemo() = default;
    CEscenaDemo(const CEscenaDemo&) = delete;
    CEscenaDemo& operator=(const CEscenaDemo&) = delete;
    // The loaded scenario's Free destroys its renderers and drawables.
    ~CEscenaDemo() {
        escenario.Free();
        lector.Close();
        if (ficherosPuestos) g_pGestorFicheros = ficherosAnteriores;
    }

    // `carpeta` is the demo install folder; 0 on success, else a line on stderr says what failed.
    int32_t Carga(const std::string& carpeta, int32_t ancho, int32_t alto) {
        ficheros.Init((carpeta + "/").c_str());
        ficherosAnteriores = g_pGestorFicheros;
        ficherosPuestos = true;
        g_pGestorFicheros = &ficheros;
        const std::string fondo = carpeta + "/DATA/MISIONES/DEMO/EXTERIOR.FCDE";
        if (!lector.Start() || !lector.AddFichero(0, fondo.c_str(), nullptr)) {
            fprintf(stderr, "cannot read the background %s\n", fondo.c_str());
            return 1;
        }
        if (escenario.Load("DATA\\MISIONES\\DEMO\\EXTERIOR.ESG", 0, nullptr, nullptr,
                           "DATA\\MISIONES\\DEMO\\EXTERIOR.FDE", &lector, true) != 0) {
            fprintf(stderr, "cannot load the scenario files under %s/DATA/MISIONES/DEMO\n", carpeta.c_str());
            return 1;
        }
        // The fill colour is read as ARGB on the device path and as RGB565 in software.
        escenario.SetColorFondo(CSuperficieDibujo::IsAceleracion2D() ? int32_t(0xFF313031u)
                                                                     : kColorFondoDemo);
        renderer = escenario.CreateElementoGrafico();
        if (!renderer) return 1;
        renderer->SetTamano(ancho, alto);
        renderer->SetCamara(escenario.GetCamara(0), false);
        AddCilindro(0, {250.0f, 290.0f, 0.0f}, kColorTrasTorre);
        AddCilindro(0, {215.0f, 205.0f, 0.0f}, kColorAnteTorre);
        AddCilindro(0, {600.0f, 395.0f, 0.0f}, kColorTrasCasa);
        AddCilindro(0, {560.0f, 300.0f, 0.0f}, kColorAnteCasa);
        return 0;
    }

    CDibujable* AddCilindro(int32_t capa, const std::array<float, 3>& pos, uint16_t color,
                            uint32_t radio = 10) {
        return AddCilindroEscenario(escenario, dibujables, capa, pos, color, radio);
    }

    // n more units in rows over the ground the camera sees, alternately in the unit layers 0 and 4.
    void AddUnidades(int32_t n) {
        static const uint16_t colores[] = {0xF81F, 0x07FF, 0xFD20, 0x8410, 0xAFE5};
        for (int32_t i = 0; i < n; ++i)
            AddCilindro(i % 2 ? 0 : 4, {40.0f + float((i * 37) % 720), 120.0f + float((i * 53) % 420), 0.0f},
                        colores[i % 5], 6);
    }

    // Switches the scenery state of that name on; false when the object file has none such.
    bool ActivaEstado(const char* nombre) {
        CEstadosEscenario& e = escenario.GetEstados();
        return e.ActivaEstado(e.FindEstado(nombre));
    }
};

// One frame of the scene into `px` (RGB565, the renderer's size). The device draws the background tiles
// on both paths; in software the units are drawn into `buffer`, which is then laid over the device's
// picture as the video mode does with its software frame (kNadaDibujado marks "nothing drawn").
inline void DibujaFotogramaDemo(CEscenaDemo& escena, CDispositivoD3D& disp, CBufferMemoria16& buffer,
                                uint32_t opciones, std::vector<uint16_t>& px) {
    const int32_t ancho = escena.renderer->GetAncho(), alto = escena.renderer->GetAlto();
    const bool software = !CSuperficieDibujo::IsAceleracion2D();
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&buffer);
    CDescriptorBuffer* d = nullptr;
    if (software && buffer.Lock(&d) == 0 && d) {
        for (int32_t y = 0; y < d->alto; ++y) {
            auto* f = reinterpret_cast<uint16_t*>(d->bits + size_t(y) * d->pitch);
            std::fill(f, f + d->ancho, kNadaDibujado);
        }
        buffer.Unlock(&d);
    }
    disp.SetRenderTarget(-1);
    disp.SetViewport({0, 0, ancho, alto}, 0.0f, 1.0f);
    disp.Clear(true, true, 0xFF000000u, 1.0f);
    disp.BeginFrame();
    disp.BeginScene();
    COpcionesDibujo o;
    o.flags = opciones;
    escena.renderer->PrepararFrame(0);
    escena.renderer->Draw(&superficie, 1, &o);
    disp.EndScene();
    disp.EndFrame();
    disp.Present();
    const plat::CSuperficieMemoria& captura = disp.GetDispositivo()->GetCaptura();
    px.resize(size_t(ancho) * size_t(alto));
    for (int32_t y = 0; y < alto; ++y) {
        const auto* fila = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(captura.GetPixels()) + size_t(y) * size_t(captura.GetPitch()));
        std::memcpy(&px[size_t(y) * ancho], fila, size_t(ancho) * 2);
    }
    if (!software || buffer.Lock(&d) != 0 || !d) return;
    for (int32_t y = 0; y < alto && y < d->alto; ++y) {
        const auto* f = reinterpret_cast<const uint16_t*>(d->bits + size_t(y) * d->pitch);
        uint16_t* destino = &px[size_t(y) * ancho];
        for (int32_t x = 0; x < ancho && x < d->ancho; ++x)
            if (f[x] != kNadaDibujado) destino[x] = f[x];
    }
    buffer.Unlock(&d);
}

// The game configuration and device a demo frame needs, set up as the application does and taken down
// on leaving: the background tiles are drawn by the device on both paths.
class CDispositivoEscenaDemo {
public:
    CDispositivoEscenaDemo(bool dispositivo, int ancho, int alto) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        d3d::CConfiguracionAdaptador adaptador;
        d3d::SetConfiguracionAdaptador(adaptador);
        RegistraDibujo2D();
        m_disp = new CDispositivoD3D();
        g_pDispositivoD3D = m_disp;
        m_bCreado = m_disp->Create(CDescModoVideo{ancho, alto, 16, 0}, nullptr) == 0;
    }
    ~CDispositivoEscenaDemo() {
        delete m_disp;
        g_pDispositivoD3D = nullptr;
        g_pConfiguracionJuego = nullptr;
    }
    CDispositivoEscenaDemo(const CDispositivoEscenaDemo&) = delete;
    CDispositivoEscenaDemo& operator=(const CDispositivoEscenaDemo&) = delete;

    bool IsCreado() const { return m_bCreado; }
    CDispositivoD3D& Get() { return *m_disp; }

private:
    CConfiguracionJuego m_config;
    CDispositivoD3D* m_disp = nullptr;
    bool m_bCreado = false;
};
