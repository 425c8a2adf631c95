// Renders one picture frame of the built-in scenario (a wall with its mask and cylinder units behind, in
// front of and beside it) into a BMP, in software or through the device:
//   render_escenario [-dispositivo] [-dibujables N] [-opciones F] [-ancho W -alto H] salida.bmp
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/D3D/Direct3D.h"
#include "tools/EscenarioSintetico.h"

namespace {

int Uso() {
    fprintf(stderr, "usage: render_escenario [-dispositivo] [-dibujables N] [-opciones F] [-ancho W -alto H] "
                    "salida.bmp\n");
    return 2;
}

// More units, in rows across the scenario.
void AnadeDibujables(CEscenaSintetica& e, int n) {
    static const uint16_t colores[] = {0xF81F, 0x07FF, 0xFD20, 0x8410, 0xAFE5};
    for (int i = 0; i < n; ++i) {
        const float x = -140.0f + float((i * 37) % 280), y = -80.0f + float((i * 53) % 200);
        e.AddCilindro(i % 2 ? 0 : 4, {x, y, 0.0f}, colores[i % 5], 6);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool dispositivo = false;
    int dibujables = 0;
    uint32_t opciones = 0;
    int ancho = kAnchoEscena, alto = kAltoEscena;
    const char* salida = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool hayValor = i + 1 < argc;
        if (!strcmp(argv[i], "-dispositivo"))
            dispositivo = true;
        else if (!strcmp(argv[i], "-dibujables") && hayValor)
            dibujables = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-opciones") && hayValor)
            opciones = uint32_t(strtoul(argv[++i], nullptr, 0));
        else if (!strcmp(argv[i], "-ancho") && hayValor)
            ancho = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-alto") && hayValor)
            alto = atoi(argv[++i]);
        else if (argv[i][0] != '-' && !salida)
            salida = argv[i];
        else
            return Uso();
    }
    if (!salida || dibujables < 0 || dibujables > 100000 || ancho < 1 || alto < 1 || ancho > 4096 ||
        alto > 4096)
        return Uso();

    CConfiguracionJuego config;
    config.m_bAceleracionHardware = dispositivo ? 1 : 0;
    g_pConfiguracionJuego = &config;
    CSuperficieDibujo::SetAceleracion2D(dispositivo);
    CDispositivoD3D* disp = nullptr;
    if (dispositivo) {
        d3d::CConfiguracionAdaptador adaptador;
        d3d::SetConfiguracionAdaptador(adaptador);
        RegistraDibujo2D();
        disp = new CDispositivoD3D();
        g_pDispositivoD3D = disp;
        if (disp->Create(CDescModoVideo{ancho, alto, 16, 0}, nullptr) != 0) {
            fprintf(stderr, "render_escenario: the device cannot be created\n");
            return 1;
        }
    }
    int resultado = 0;
    {
        CEscenaSintetica escena;
        if (escena.Crea(ancho, alto) != 0) {
            fprintf(stderr, "render_escenario: the scenario cannot be built\n");
            return 1;
        }
        AnadeDibujables(escena, dibujables);
        CBufferMemoria16 buffer;
        if (buffer.Create(ancho, alto) != 0) return 1;
        CSuperficieDibujo superficie;
        superficie.SetBuffer(&buffer);
        COpcionesDibujo o;
        o.flags = opciones;
        if (disp) {
            disp->SetRenderTarget(-1);
            disp->SetViewport({0, 0, ancho, alto}, 0.0f, 1.0f);
            disp->Clear(true, true, 0xFF000000u, 1.0f);
            disp->BeginFrame();
            disp->BeginScene();
        }
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&superficie, 1, &o);
        std::vector<uint16_t> px;
        if (disp) {
            disp->EndScene();
            disp->EndFrame();
            disp->Present();
            px.resize(size_t(ancho) * alto);
            for (int y = 0; y < alto; ++y)
                for (int x = 0; x < ancho; ++x)
                    px[size_t(y) * ancho + x] = disp->GetDispositivo()->GetCaptura().GetPixel(x, y);
        } else {
            px = LeeBuffer(buffer);
        }
        CDescBMP d{salida, px.data(), nullptr, ancho, alto, 16, 0};
        if (WriteBMP(d) != 1) {
            fprintf(stderr, "render_escenario: cannot write %s\n", salida);
            resultado = 1;
        }
    }
    delete disp;
    g_pDispositivoD3D = nullptr;
    g_pConfiguracionJuego = nullptr;
    return resultado;
}
