// The demo cube posed at frame 5 of its animation as a 3D model standing in a graphic scenario, for the
// frame tool, the tests and the benchmark: the mesh, its animation state and part state, shared by every
// cube placed.
#pragma once

#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "utils/Ficheros/CFichero.h"

struct CCuboDemo {
    CModeloABI abi;
    CEstadoMalla estado;
    CEstadoParteModelo parte;

    // From an open model file (DATA\ANIMS\ABI\CUBO.ABI); 0 on success.
    int32_t Carga(CFichero* f) {
        if (!f || abi.Load(f, nullptr, true) != 0) return 1;
        return Posa();
    }

    // Poses the loaded model at frame 5 of its first animation; 0 on success.
    int32_t Posa() {
        if (abi.animaciones.empty() || !abi.malla.GetDatos()) return 1;
        estado.animacion1 = &abi.animaciones[0].pistas;
        estado.longitud1 = 20;
        estado.bucles = 1;
        estado.frame1 = 5;
        parte.estado = &estado;
        parte.mallaPrincipal = abi.malla.GetDatos()->FindMalla("CUBO");
        parte.palabra1 = 7;
        return parte.mallaPrincipal >= 0 ? 0 : 1;
    }

    // A drawable of layer 0 holding a cube model at a position and heading; the scenario owns it and
    // `dibujables` lists it for its maker.
    CDibujable* Coloca(CEscenarioGrafico& e, std::vector<CDibujable*>& dibujables, const float* pos,
                       int32_t angulo) {
        CDibujable* d = e.CreateDibujable(0);
        if (!d) return nullptr;
        dibujables.push_back(d);
        d->m_contorno.SetCilindro(14.0f, 40.0f);
        for (int k = 0; k < 3; ++k)
            d->m_pos[k] = d->m_posDibujo[k] = pos[k];
        d->m_anguloDibujo = angulo;
        if (d->SetNumElementos(1)) return d;
        auto* m = new CModelo3D();
        m->InitModelo();
        m->SetMalla(&abi.malla, &parte);
        d->SetElemento(m, 0);
        return d;
    }
};
