// How a shot's impact shows its bullet-hit picture: the picture holder lives on a floor above the
// world's, which installs these operations; none installed leaves impacts without pictures.
#pragma once

#include <cstdint>

class CRefInstanciaGrafica;

struct COperacionesEfectoImpacto {
    // The named picture and the run of pictures after it at the point of the scenario; null when it
    // cannot be shown there.
    CRefInstanciaGrafica* (*crea)(int32_t escenario, const float* punto, const char* nombre, float tamano,
                                  int32_t fotogramas, int32_t visualizacion, float velocidad);
    void (*paso)(CRefInstanciaGrafica* efecto);
    bool (*acabado)(const CRefInstanciaGrafica* efecto);
    void (*borra)(CRefInstanciaGrafica* efecto);
};

void SetOperacionesEfectoImpacto(const COperacionesEfectoImpacto* operaciones);
