// Camera lists of scenario descriptions.
#include "Juego/Geometria/CListaCamaras.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstdlib>

// Going through a 64-bit integer and keeping the low 32 bits drops whole turns: 90 gives
// 1073741824, and 270 gives -1073741824, the same as -90. The limit lies just below 2^63, past
// which the conversion would be undefined.
int32_t GradosABinario(float grados) {
    const double v = double(grados) * 2147483648.0 / 180.0;
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return int32_t(uint32_t(uint64_t(int64_t(v))));
}

void CListaCamaras::Load(const CNodoEtiqueta* nodo) {
    m_camaras.clear();
    if (!nodo) return;
    const int32_t inclinacion = GradosABinario(nodo->GetFloat("INCLINACION", INCLINACION_DEFECTO));
    if (const CNodoEtiqueta* inc = nodo->GetHijo("CAMARASINC"); inc && inc->GetNumItems() > 0) {
        for (int i = 0; i < inc->GetNumItems(); ++i) {
            float par[2] = {0.0f, 0.0f};
            inc->GetItem(i)->ToPunto(par);
            m_camaras.push_back({GradosABinario(par[0]), GradosABinario(par[1])});
        }
        return;
    }
    if (const CNodoEtiqueta* c = nodo->GetHijo("CAMARAS"))
        for (int i = 0; i < c->GetNumItems(); ++i)
            m_camaras.push_back({GradosABinario(c->GetItem(i)->ToFloat()), inclinacion});
}

int32_t FindCamaraPorAngulo(const int32_t* yaws, const bool* usables, int32_t num, int32_t angulo) {
    int32_t mejor = -1;
    double distancia = 360.0;
    for (int32_t i = 0; i < num; ++i) {
        if (usables && !usables[i]) continue;
        // Unsigned subtraction wraps, which yields the short way round: yaw 170 against angle -170
        // differs by 340 degrees and reads as -20.
        const int32_t diferencia = int32_t(uint32_t(yaws[i]) - uint32_t(angulo));
        // Widened to double before fabs, since the most negative int32_t has no positive
        // counterpart. The result is at most 180, so the first usable camera always beats the
        // starting 360.
        const double grados = std::fabs(double(diferencia)) * 180.0 / 2147483648.0;
        if (grados < distancia) {
            distancia = grados;
            mejor = i;
        }
    }
    return mejor;
}
