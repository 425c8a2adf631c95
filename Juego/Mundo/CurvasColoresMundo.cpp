// The mission's colour curve sets and the visual modes' tables.
#include "Juego/Mundo/CurvasColoresMundo.h"

#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <initializer_list>

namespace curvas_mundo {
namespace {

CCurvasColor s_ambiente, s_ambiente2, s_normal, s_normal2;
uint8_t s_colorize[3] = {};

constexpr uint8_t X5[5] = {0, 64, 128, 192, 255};
constexpr uint8_t X6[6] = {0, 17, 64, 128, 192, 255};

void Curva(CCurvaColor& c, uint32_t mascara, const uint8_t* x, const uint8_t* y, uint32_t n) {
    c.mascara = mascara;
    c.numPuntos = n;
    for (uint32_t i = 0; i < n && i < uint32_t(CCurvaColor::kMaxPuntos); ++i) {
        c.puntos[i][0] = x[i];
        c.puntos[i][1] = y[i];
    }
}

// One curve over every channel.
void Unica(CCurvasColor& s, const uint8_t* x, const uint8_t* y, uint32_t n) {
    s.InitCurvas(1, CCurvasColor::CURVAS);
    if (s.m_numCurvas == 1) Curva(s.m_curvas[0], 7, x, y, n);
}

// The second normal curve at v, truncated to a byte.
uint8_t N(uint8_t v) {
    const float r = s_normal2.m_numCurvas ? s_normal2.m_curvas[0].Evaluate(float(v)) : float(v);
    return uint8_t(r);
}

// Red, green and blue by their own curves, then one over all three; the second set's last curve goes
// through the second normal curve.
void Modo(const uint8_t* x, uint32_t n, int32_t tipo, const uint8_t* r, const uint8_t* g, const uint8_t* b,
          const uint8_t* todos) {
    uint8_t todos2[8];
    for (uint32_t i = 0; i < n; ++i)
        todos2[i] = N(todos[i]);
    for (CCurvasColor* s : {&s_ambiente, &s_ambiente2}) {
        s->InitCurvas(4, tipo);
        if (s->m_numCurvas != 4) continue;
        Curva(s->m_curvas[0], 1, x, r, n);
        Curva(s->m_curvas[1], 2, x, g, n);
        Curva(s->m_curvas[2], 4, x, b, n);
        Curva(s->m_curvas[3], 7, x, s == &s_ambiente ? todos : todos2, n);
    }
}

// A "CURVAS_COLORES" list: (x, y, z) items, each coordinate truncated to its low byte; the first set
// takes (x, y), the second (x, z). False when the list cannot be a curve.
bool Lista(const CNodoEtiqueta* lista, const char* nombre, CCurvasColor& a, CCurvasColor& b) {
    const int n = lista->GetNumItems();
    if (n < 1 || n > CCurvaColor::kMaxPuntos) {
        plat::Traza("Curvas de color: %s tiene %d puntos (de 1 a %d)", nombre, n, CCurvaColor::kMaxPuntos);
        return false;
    }
    uint8_t x[8], y[8], z[8];
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* p = lista->GetItem(i);
        if (!p || p->GetNumItems() != 3) {
            plat::Traza("Curvas de color: el punto %d de %s no son tres numeros", i, nombre);
            return false;
        }
        uint8_t* destino[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            const CNodoEtiqueta* v = p->GetItem(k);
            const float f = v ? v->ToFloat() : 0.0f;
            // Truncated toward zero, its low byte kept; what no integer holds counts as 0.
            const int64_t entero = std::isfinite(f) && std::fabs(f) < 2.0e9f ? int64_t(f) : 0;
            destino[k][i] = uint8_t(uint64_t(entero) & 0xFF);
        }
    }
    Unica(a, x, y, uint32_t(n));
    Unica(b, x, z, uint32_t(n));
    return true;
}

int32_t Construye(const CNodoEtiqueta* mundo, int32_t modo, const uint8_t colorize[3]);

} // namespace

void SetColorize(const uint8_t colorize[3]) {
    for (int i = 0; i < 3; ++i)
        s_colorize[i] = colorize ? colorize[i] : 0;
}

int32_t Load(const CNodoEtiqueta* mundo, int32_t modo, const uint8_t colorize[3]) {
    Free();
    const int32_t r = Construye(mundo, modo, colorize);
    // The models' materials take the mission's look: lit faces through the ambient curve, faces in
    // shadow through the second one. A normal mission keeps their plain palettes.
    if (modo != 0 && GetAmbiente() && GetAmbiente2()) {
        GetMaterialesCompartidos().SetCurvas(GetAmbiente(), GetAmbiente2());
        plat::Traza("Curvas de color: los modelos toman la curva ambiente (modo visual %d, %u materiales)", modo,
                    GetMaterialesCompartidos().GetNumMateriales());
    }
    return r;
}

namespace {
int32_t Construye(const CNodoEtiqueta* mundo, int32_t modo, const uint8_t colorize[3]) {
    if (!colorize) colorize = s_colorize;
    const CNodoEtiqueta* curvas = mundo ? mundo->GetHijo("CURVAS_COLORES") : nullptr;
    const CNodoEtiqueta* normal = curvas ? curvas->GetHijo("NORMAL") : nullptr;
    const CNodoEtiqueta* especial = curvas ? curvas->GetHijo("ESPECIAL") : nullptr;
    if (!normal || !Lista(normal, "NORMAL", s_normal, s_normal2)) {
        static constexpr uint8_t yNormal2[5] = {0, 30, 62, 96, 144};
        Unica(s_normal, X5, X5, 5);
        Unica(s_normal2, X5, yNormal2, 5);
    }
    if (especial && Lista(especial, "ESPECIAL", s_ambiente, s_ambiente2)) return 0;
    if (modo == 1) {
        static constexpr uint8_t canal[5] = {0, 48, 96, 144, 192}, todos[5] = {0, 32, 64, 96, 128};
        Modo(X5, 5, CCurvasColor::CURVAS, canal, canal, canal, todos);
    } else if (modo == 2) {
        static constexpr uint8_t r[6] = {36, 47, 86, 138, 186, 238}, g[6] = {0, 14, 49, 106, 178, 255},
                                 b[6] = {0, 0, 23, 67, 144, 244}, todos[6] = {6, 24, 73, 144, 202, 244};
        Modo(X6, 6, CCurvasColor::GRIS_CURVAS, r, g, b, todos);
    } else if (modo == 3) {
        const uint8_t c[3] = {colorize[0], colorize[1], colorize[2]};
        s_ambiente.InitTinte(c[0], c[1], c[2], CCurvasColor::TINTE_DOBLE);
        int32_t r = c[0], g = c[1], b = c[2];
        s_normal2.Apply(r, g, b, 1.0f);
        auto Byte = [](int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
        s_ambiente2.InitTinte(Byte(r), Byte(g), Byte(b), CCurvasColor::TINTE_DOBLE);
    } else {
        static constexpr uint8_t y[5] = {0, 30, 62, 96, 144};
        Unica(s_ambiente2, X5, y, 5);
    }
    return 0;
}
} // namespace

void Free() {
    GetMaterialesCompartidos().SetCurvas(nullptr, nullptr);
    for (CCurvasColor* s : {&s_ambiente, &s_ambiente2, &s_normal, &s_normal2})
        s->Free();
}

const CCurvasColor* GetAmbiente() {
    return s_ambiente.m_creado ? &s_ambiente : nullptr;
}
const CCurvasColor* GetAmbiente2() {
    return s_ambiente2.m_creado ? &s_ambiente2 : nullptr;
}
const CCurvasColor* GetNormal() {
    return s_normal.m_creado ? &s_normal : nullptr;
}
const CCurvasColor* GetNormal2() {
    return s_normal2.m_creado ? &s_normal2 : nullptr;
}

} // namespace curvas_mundo
