// Depth planes of the views of a 2D scenario.
#include "Juego/Geometria/CPlanoProfundidad.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <cstring>

namespace {
// The two factors are reciprocals and must change together: Load multiplies camera positions by
// the second, and the first turns plane distances back into the units of the near and far values.
constexpr float kUnidades = 3.6124f;
constexpr float kInvUnidades = 0.27682427f;
constexpr float kCos40 = 0.766044f, kSin40 = 0.642788f;

// The header's floats start at byte 45, which is not a multiple of four, so the bits go through
// Load32 and memcpy instead of a pointer cast.
float LeeFloat(const uint8_t* p) {
    const uint32_t v = le::Load32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
} // namespace

// The result is not clamped. With near -100 and far -600, invRango is 1/500: a point 250 units
// beyond the near plane gives (1 - 250/500) * 65500 = 32750, and one beyond the far plane goes
// negative.
float CPlanoProfundidad::GetProfundidad(const float* p) const {
    const float d = plano[0] * p[0] + plano[1] * p[1] + plano[2] * p[2] + plano[3];
    return (1.0f - d * kUnidades * invRango) * 65500.0f;
}

void CPlanosProfundidad::Reset() {
    for (CPlanoProfundidad& p : m_planos)
        p = CPlanoProfundidad();
}

int32_t CPlanosProfundidad::Load(const CNodoEtiqueta* zbuffer, const uint8_t* cabecera) {
    Reset();
    const CNodoEtiqueta* item = zbuffer && zbuffer->GetNumItems() > 0 ? zbuffer->GetItem(0) : nullptr;
    if (!item) return 0;
    if (const CNodoEtiqueta* camaras = item->GetHijo("CAMARAS"))
        for (int i = 0; i < camaras->GetNumItems() && i < NUM_VISTAS; ++i) {
            float pos[3] = {0.0f, 0.0f, 0.0f};
            if (camaras->GetItem(i)) camaras->GetItem(i)->GetVector3("POS", pos, 0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 3; ++k)
                m_planos[i].camara[k] = pos[k] * kInvUnidades;
        }
    if (cabecera) {
        static const float direcciones[NUM_VISTAS][3] = {{0.0f, kCos40, -kSin40},
                                                         {-kCos40, 0.0f, -kSin40},
                                                         {0.0f, -kCos40, -kSin40},
                                                         {kCos40, 0.0f, -kSin40}};
        for (int i = 0; i < NUM_VISTAS; ++i) {
            CPlanoProfundidad& p = m_planos[i];
            const float* d = direcciones[i];
            // Four near values fill bytes 45 to 60 and four far values bytes 61 to 76, hence the
            // 77 bytes the caller must supply.
            p.cerca = LeeFloat(cabecera + 45 + 4 * i);
            p.lejos = LeeFloat(cabecera + 61 + 4 * i);
            // q lies on the near plane: a negative near value puts it ahead of the camera along d.
            const float q[3] = {p.camara[0] - p.cerca / kUnidades * d[0],
                                p.camara[1] - p.cerca / kUnidades * d[1],
                                p.camara[2] - p.cerca / kUnidades * d[2]};
            p.plano[0] = d[0];
            p.plano[1] = d[1];
            p.plano[2] = d[2];
            p.plano[3] = -(d[0] * q[0] + d[1] * q[1] + d[2] * q[2]);
            // Equal near and far values would divide by zero: such a plane gives the near depth everywhere.
            const float rango = p.cerca - p.lejos;
            // The isfinite test also catches a difference so small that its reciprocal overflows,
            // and one that is not a number.
            p.invRango = rango != 0.0f && std::isfinite(1.0f / rango) ? 1.0f / rango : 0.0f;
            const float origen[3] = {0.0f, 0.0f, 0.0f};
            // The horizontal part of d has length kCos40, so this is a step of exactly one unit
            // backwards on the ground.
            const float atras[3] = {-d[0] / kCos40, -d[1] / kCos40, 0.0f};
            p.gradiente = (p.GetProfundidad(atras) - p.GetProfundidad(origen)) / kSin40;
        }
    }
    int32_t error = 0;
    if (const CNodoEtiqueta* hw = item->GetHijo("Z_HARDWARE"))
        for (int i = 0; i < hw->GetNumItems(); ++i) {
            const CNodoEtiqueta* e = hw->GetItem(i);
            const CNodoEtiqueta* vista = e ? e->GetHijo("VISTA") : nullptr;
            if (!vista) {
                error = 1;
                continue;
            }
            const int32_t v = vista->ToInt();
            // An entry for an unknown view is skipped without counting as an error; of two entries
            // for one view, the later wins.
            if (v < 0 || v >= NUM_VISTAS) continue;
            m_planos[v].minZ = e->GetFloat("MIN_Z", 25.81f);
            m_planos[v].rangoZ = e->GetFloat("RANGO_Z", 5.0f);
        }
    return error;
}

// The mask wraps the view into the array: 5 reads view 1 and -1 reads view 3.
float CPlanosProfundidad::GetProfundidad(const float* p, int32_t vista) const {
    return m_planos[vista & 3].GetProfundidad(p);
}
