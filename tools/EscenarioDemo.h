// The demo's outdoor picture scenario loaded from its files (graphic file, object file with the scenery
// states, water overlay, tile background, and the depth planes of its description in the demo mission)
// for the frame tool, the tests and the benchmark, with cylinder units around its water tower and house
// block, and on demand posed cubes and rain; and one picture frame of it, through the device or in
// software, with the description's depth installed for the frame.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo/CLectorSincrono.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Geometria/CProfundidadDescripcion.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "tools/CuboDemo.h"
#include "tools/DescripcionMision.h"
#include "tools/ObjetoImagenEscenario.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Ficheros/CGestorFicheros.h"

constexpr uint16_t kColorFondoDemo = 0x3186;
// Units placed by the scene: behind and in front of the water tower, behind and in front of the house.
constexpr uint16_t kColorTrasTorre = 0x07E0, kColorAnteTorre = 0xFFE0, kColorTrasCasa = 0xF800,
                   kColorAnteCasa = 0x001F;
// What a software frame leaves where it drew nothing (the device's picture shows there).
constexpr uint16_t kNadaDibujado = kPixelNadaDibujado;

// What every demo scene sets up: the demo folder as the install folder, the picture-library factory of the
// weather (when the caller has none) and the demo cube, taken down in reverse on leaving.
struct CRecursosDemo {
    CGestorFicheros ficheros;
    CGestorFicheros* ficherosAnteriores = nullptr;
    bool ficherosPuestos = false;
    CFactoriaGRL factoria;
    bool factoriaPuesta = false;
    CCuboDemo cubo;
    bool cuboCargado = false;

    CRecursosDemo() = default;
    CRecursosDemo(const CRecursosDemo&) = delete;
    CRecursosDemo& operator=(const CRecursosDemo&) = delete;
    ~CRecursosDemo() {
        if (cuboCargado) GetMaterialesCompartidos().Free();
        if (factoriaPuesta) {
            g_pFactoriaGRL = nullptr;
            factoria.Free();
        }
        if (ficherosPuestos) g_pGestorFicheros = ficherosAnteriores;
    }

    void PonCarpeta(const std::string& carpeta) {
        ficheros.Init((carpeta + "/").c_str());
        ficherosAnteriores = g_pGestorFicheros;
        ficherosPuestos = true;
        g_pGestorFicheros = &ficheros;
    }
    void PonFactoria() {
        if (g_pFactoriaGRL) return;
        factoria.Init();
        g_pFactoriaGRL = &factoria;
        factoriaPuesta = true;
    }
    // DATA\ANIMS\ABI\CUBO.ABI, once; false (and a line on stderr) when it cannot be read.
    bool CargaCubo() {
        if (cuboCargado) return true;
        CFichero* f = g_pGestorFicheros->Open("DATA\\ANIMS\\ABI\\CUBO.ABI", 0);
        const int32_t r = cubo.Carga(f);
        g_pGestorFicheros->Close(f);
        if (r != 0) fprintf(stderr, "cannot load the demo cube DATA/ANIMS/ABI/CUBO.ABI\n");
        cuboCargado = r == 0;
        return cuboCargado;
    }
};

struct CEscenaDemo : CRecursosDemo {
    CLectorSincrono lector;
    CEscenarioGrafico escenario;
    CElementoGrafico* renderer = nullptr;
    std::vector<CDibujable*> dibujables;
    CAmbienteVista ambiente;
    // The description's depth planes; a frame uses them while `conProfundidad` is set.
    CProfundidadDescripcion profundidad;
    bool conProfundidad = true;

    CEscenaDemo() = default;
    // The loaded scenario's Free destroys its renderers and drawables (the cubes with their models).
    ~CEscenaDemo() {
        if (renderer) renderer->SetAmbiente(nullptr);
        ambiente.Free();
        escenario.Free();
        lector.Close();
    }

    // `carpeta` is the demo install folder; 0 on success, else a line on stderr says what failed.
    int32_t Carga(const std::string& carpeta, int32_t ancho, int32_t alto) {
        PonCarpeta(carpeta);
        const std::string fondo = carpeta + "/DATA/MISIONES/DEMO/EXTERIOR.FCDE";
        if (!lector.Start() || !lector.AddFichero(0, fondo.c_str(), nullptr)) {
            fprintf(stderr, "cannot read the background %s\n", fondo.c_str());
            return 1;
        }
        // The same water ripples in every frame drawn from a fresh load.
        CCapaAgua::SetSemilla(1);
        if (escenario.Load("DATA\\MISIONES\\DEMO\\EXTERIOR.ESG", 0, "DATA\\MISIONES\\DEMO\\EXTERIOR.H2O",
                           nullptr, "DATA\\MISIONES\\DEMO\\EXTERIOR.FDE", &lector, true) != 0) {
            fprintf(stderr, "cannot load the scenario files under %s/DATA/MISIONES/DEMO\n", carpeta.c_str());
            return 1;
        }
        // The pond shows its water through most of the tile view's screen mask.
        const float corriente[2] = {0.5f, 0.25f};
        escenario.SetItemAgua(0, "AGUA", corriente, 160, 0, 0);
        // The fill colour is read as ARGB on the device path and as RGB565 in software.
        escenario.SetColorFondo(CSuperficieDibujo::IsAceleracion2D() ? int32_t(0xFF313031u)
                                                                     : kColorFondoDemo);
        renderer = escenario.CreateElementoGrafico();
        if (!renderer) return 1;
        renderer->SetTamano(ancho, alto);
        renderer->SetCamara(escenario.GetCamara(0), false);
        // Without its planes the scenario still draws: its units are then fitted by the masks alone.
        CDescripcionMision mision;
        if (!mision.Carga("DATA\\MISIONES\\DEMO\\DEMOBASE.MIS", "EXTERIOR") ||
            profundidad.Load(mision.descripcion, "DATA\\MISIONES\\DEMO\\") == 1)
            fprintf(stderr, "the demo scenario's description gives no depth planes\n");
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

    // n demo cubes (DATA\ANIMS\ABI\CUBO.ABI) in a row from a point, each turned a little more; the first
    // stands partly behind the water tower. 0 on success, else a line on stderr says what failed.
    int32_t AddCubos(int32_t n) {
        if (!CargaCubo()) return 1;
        for (int32_t i = 0; i < n; ++i) {
            const float pos[3] = {285.0f + float(i % 5) * 90.0f, 285.0f + float(i / 5) * 60.0f, 0.0f};
            if (!cubo.Coloca(escenario, dibujables, pos, int32_t(0x15555555u + uint32_t(i) * 0x08000000u)))
                return 1;
        }
        return 0;
    }

    // Rain over the view: the scenario's rain strength and the view's weather (kind 2 rain, 3 heavy rain).
    // False when the weather library (DATA\ATM\ATMLluviaHard.GRL, or ATMLluviaTAHard.GRL) is missing.
    bool AddLluvia(int32_t tipo = 2) {
        PonFactoria();
        escenario.SetMeteo(nullptr, tipo);
        CDatosAmbiente datos;
        ambiente.Init(renderer, datos);
        renderer->SetAmbiente(&ambiente);
        return ambiente.GetLluvia() != nullptr;
    }

    // Switches the scenery state of that name on; false when the object file has none such.
    bool ActivaEstado(const char* nombre) {
        CEstadosEscenario& e = escenario.GetEstados();
        return e.ActivaEstado(e.FindEstado(nombre));
    }
};

// One frame drawn by `dibuja` (given the drawing surface) into `px` (RGB565, ancho x alto). The device draws
// the background tiles and the rain on both paths; in software the rest is drawn into `buffer`, which is then
// laid over the device's picture as the video mode does with its software frame (kNadaDibujado marks
// "nothing drawn").
template <class Dibuja>
void DibujaFotogramaCon(int32_t ancho, int32_t alto, CDispositivoD3D& disp, CBufferMemoria16& buffer,
                        std::vector<uint16_t>& px, Dibuja&& dibuja) {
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
    dibuja(&superficie);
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

// One frame of a renderer into `px` (the renderer's size).
inline void DibujaFotograma(CElementoGrafico& renderer, CDispositivoD3D& disp, CBufferMemoria16& buffer,
                            uint32_t opciones, std::vector<uint16_t>& px) {
    DibujaFotogramaCon(renderer.GetAncho(), renderer.GetAlto(), disp, buffer, px, [&](CSuperficieDibujo* s) {
        COpcionesDibujo o;
        o.flags = opciones;
        renderer.PrepararFrame(0);
        renderer.Draw(s, 1, &o);
    });
}

inline void DibujaFotogramaDemo(CEscenaDemo& escena, CDispositivoD3D& disp, CBufferMemoria16& buffer,
                                uint32_t opciones, std::vector<uint16_t>& px) {
    const CProfundidadFrame profundidad(escena.conProfundidad ? &escena.profundidad : nullptr);
    DibujaFotograma(*escena.renderer, disp, buffer, opciones, px);
}

// The game configuration and device a demo frame needs, set up as the application does and taken down
// on leaving: the background tiles are drawn by the device on both paths.
class CDispositivoEscenaDemo {
public:
    // `gpu`: the GPU device on a headless OpenGL context (EGL without a display) instead of the software one.
    CDispositivoEscenaDemo(bool dispositivo, int ancho, int alto, bool gpu = false) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        d3d::CConfiguracionAdaptador adaptador;
        adaptador.gpuSinVentana = gpu;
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
