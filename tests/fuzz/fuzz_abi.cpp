// Fuzz target: arbitrary bytes as a model file, loaded whole; a model that loads is posed, transformed and
// drawn in software so that whatever the loader accepted is safe to use.
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "tests/utils/FicheroMemoria.h"

#include <cmath>

namespace {

// A fixed camera for posing: the matrix and TransformPunto turn the axes alike, and TransformPunto
// also adds 100 to each coordinate. Point (1, 2, 3) becomes (101, 97, 102).
struct VistaFija : IVistaMalla {
    void GetMatriz(float* m) const override {
        const float v[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
        for (int i = 0; i < 9; ++i)
            m[i] = v[i];
    }
    void TransformPunto(const float* p, float* o) const override {
        o[0] = p[0] + 100;
        o[1] = -p[2] + 100;
        o[2] = p[1] + 100;
    }
    float GetOffsetAltura(float h) const override { return h; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    // The comma expression makes a static initialiser run CreaBuffersCaptura once per process,
    // ahead of the first model.
    static bool capturas = (CreaBuffersCaptura(), true);
    (void)capturas;
    CFicheroMemoria f(std::vector<uint8_t>(datos, datos + n));
    CModeloABI modelo;
    if (modelo.Load(&f, nullptr, true) == 0) {
        CEstadoMalla estado;
        // A model may load with no animations, and then the state keeps its defaults. Otherwise
        // the state points into modelo, so modelo must outlive it. Frame 3.5 is set whatever the
        // length, so a two-frame animation is asked for a position past its end.
        if (!modelo.animaciones.empty()) {
            estado.animacion1 = &modelo.animaciones[0].pistas;
            estado.longitud1 = float(modelo.animaciones[0].numFrames);
            estado.frame1 = 3.5f;
            estado.bucles = 1;
        }
        CPoseMalla pose;
        VistaFija vista;
        const uint32_t ns = modelo.malla.GetDatos()->GetNumSubMallas();
        for (uint32_t s = 0; s < ns && s < 4; ++s) {
            CBufferVerticesMalla buf;
            if (modelo.malla.CalcPose(&estado, &pose, nullptr, int32_t(s), nullptr) != 0) continue;
            if (modelo.malla.TransformarVertices(&estado, &pose, &buf, nullptr, int32_t(s), &vista, 0,
                                                 nullptr, nullptr, 0) != 0)
                continue;
            // Coordinates come from the input and may give NaN or infinite bounds; those caught
            // here never reach the projection or the capture.
            if (!std::isfinite(buf.minimo[0]) || !std::isfinite(buf.maximo[0])) continue;
            if (modelo.malla.ProyectaProfundidad(buf.minimo, buf.maximo, &buf, int32_t(s)) != 0) continue;
            CCapturaMalla& captura = GetCapturaMalla();
            if (PreparaCaptura(buf.minimo, buf.maximo, &captura, s & 1) != 0) continue;
            modelo.malla.DibujaSoftware(0, &estado, &buf, nullptr, &captura, int32_t(s), -1, false, nullptr);
            // The capture is shared by reference, so each one that was prepared is emptied and
            // ended before the next submesh prepares it again.
            captura.Clear();
            captura.End();
        }
    }
    modelo.Free();
    // Shared materials outlive the model, so they are released here, or one input's materials
    // would carry over into the next.
    GetMaterialesCompartidos().Free();
    return 0;
}
