// The depth planes of a 2D scenario, one per view: the 16-bit depth scale of the pre-rendered pictures,
// 65500 at the near plane falling to 0 at the far one.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

struct CPlanoProfundidad {
    float gradiente = 0.0f;
    float camara[3] = {};
    float plano[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    float lejos = 0.0f, cerca = 0.0f;
    float invRango = 0.0f; // 1 / (near - far); 0 when they are equal
    float minZ = 25.81f, rangoZ = 5.0f;

    float GetProfundidad(const float* p) const;
};

class CPlanosProfundidad {
public:
    static constexpr int32_t NUM_VISTAS = 4;
    // Bytes of the streamed background's header that hold the near and far values.
    static constexpr uint32_t TAM_CABECERA = 77;

    void Reset();
    // "ZBUFFER" of the description, with the first TAM_CABECERA bytes of its "CARGADINAMICA" file (null
    // when it could not be read: the planes then keep their reset values). 1 for a "Z_HARDWARE" entry
    // without "VISTA" (an error of the description), else 0.
    int32_t Load(const CNodoEtiqueta* zbuffer, const uint8_t* cabecera);
    float GetProfundidad(const float* p, int32_t vista) const;
    const CPlanoProfundidad& GetPlano(int32_t vista) const { return m_planos[vista & 3]; }

private:
    CPlanoProfundidad m_planos[NUM_VISTAS];
};
