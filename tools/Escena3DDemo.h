// The demo's 3D scenario for the frame tool, the tests and the benchmark: its 3D background
// DATA\MISIONES\DEMO\DEMO3D.MBI (a textured ground, a water quad and a pane keyed by magenta) seen from
// above at 45 degrees, with posed demo cubes standing on the ground, drawn through the renderer's 3D frame.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "tools/EscenarioDemo.h"

struct CEscena3DDemo : CRecursosDemo {
    // The view: turned 30 degrees, 45 degrees above the ground, looking at the world's origin.
    static constexpr int32_t kYaw = 0x15555555, kPitch = 0x20000000;

    CEscenarioGrafico escenario;
    CElementoGrafico* renderer = nullptr;
    std::vector<CDibujable*> dibujables;
    CFondo3D fondo;
    CAmbienteVista ambiente;

    CEscena3DDemo() = default;
    ~CEscena3DDemo() {
        ambiente.Free();
        // A scenario that was never loaded keeps its renderers: this one goes by hand, the drawables with it.
        if (renderer) escenario.DestroyElementoGrafico(renderer);
        escenario.Free();
    }

    // `carpeta` is the demo install folder; 0 on success, else a line on stderr says what failed.
    int32_t Carga(const std::string& carpeta, int32_t ancho, int32_t alto) {
        PonCarpeta(carpeta);
        escenario.SetTipo(CEscenarioGrafico::TIPO_VISTAS);
        renderer = escenario.CreateElementoGrafico();
        if (!renderer) return 1;
        renderer->SetTamano(ancho, alto);
        // The parallel view of the software path puts the origin at the view's centre at scale 1; the
        // perspective of the device path looks at it from its eye distance.
        const float centro[2] = {float(ancho) * 0.5f, float(alto) * 0.5f}, objetivo[3] = {0.0f, 0.0f, 0.0f};
        renderer->SetVista(kYaw, kPitch, centro, objetivo, 1.0f);
        if (fondo.Load("DATA\\MISIONES\\DEMO\\DEMO3D.MBI", nullptr, 1.0f) != 0) {
            fprintf(stderr, "cannot load the 3D background %s/DATA/MISIONES/DEMO/DEMO3D.MBI\n",
                    carpeta.c_str());
            return 1;
        }
        CDatosAmbiente datos;
        datos.fondo3D = &fondo;
        if (ambiente.Init(renderer, datos) != 0) return 1;
        renderer->SetAmbiente(&ambiente);
        return 0;
    }

    // n demo cubes on the ground in rows along the water's side, each turned a little more; the first ones
    // stand in both paths' views even at small view sizes. 0 on success.
    int32_t AddCubos(int32_t n) {
        if (!CargaCubo()) return 1;
        for (int32_t i = 0; i < n; ++i) {
            const float pos[3] = {-190.0f - float(i / 5) * 50.0f, -40.0f + float(i % 5) * 100.0f, 0.0f};
            if (!cubo.Coloca(escenario, dibujables, pos, int32_t(0x15555555u + uint32_t(i) * 0x08000000u)))
                return 1;
        }
        return 0;
    }
};
