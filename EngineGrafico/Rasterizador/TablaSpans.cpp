// The span routines of every kind and blend mode, generated from one template, and their table.
#include "EngineGrafico/Rasterizador/EstadoSpan.h"

#include <cstddef>
#include <cstdint>

EstadoSpan g_EstadoSpan;

namespace {

const uint8_t* s_limiteInicio = nullptr;
const uint8_t* s_limiteFin = nullptr;

// Where a pixel's colour comes from.
enum class Fuente { Plano, Lineal, Tira, FiltroLineal, FiltroTira, Nada };
// Which pixels are drawn and what happens to their depth cell.
enum class Prueba {
    Siempre,
    Z16Prueba,  // z < cell
    Z16Guarda,  // z < cell, the cell takes z
    Mascara0,   // mask byte is 0
    MascaraNo0, // mask byte is not 0
    MascaraNo2, // mask byte is not 2
    Mascara2,   // mask byte is 2
    Z32Guarda,  // cell depth > z depth: the cell takes z
    Z32Limpia,  // likewise: the cell becomes 0x0000ffff and nothing is drawn
    Z32Prueba,  // likewise: the cell is kept
    Z32Segundo, // likewise: the cell keeps its depth and takes z's high half
};

template <Fuente F> inline uint16_t Color(const EstadoSpan& e, uint32_t u, uint32_t v) {
    const uint8_t* t = e.textura;
    const uint16_t* p = e.paleta;
    if constexpr (F == Fuente::Plano) {
        return uint16_t(e.color);
    } else if constexpr (F == Fuente::Lineal) {
        return p[t[OffsetLineal(u, v, e.mascaraV, e.mascaraU)]];
    } else if constexpr (F == Fuente::Tira) {
        return p[t[(u + v) >> 15]];
    } else if constexpr (F == Fuente::FiltroLineal) {
        auto T = [&](uint32_t a, uint32_t b) -> uint32_t {
            return p[t[OffsetLineal(a, b, e.mascaraV, e.mascaraU)]];
        };
        uint32_t dxU = uint32_t(e.filtroDxU), dxV = uint32_t(e.filtroDxV);
        uint32_t dyU = uint32_t(e.filtroDyU), dyV = uint32_t(e.filtroDyV);
        return FiltroCincoTomas(T(u - dxU, v - dxV), T(u + dxU, v + dxV), T(u - dyU, v - dyV),
                                T(u + dyU, v + dyV), T(u, v));
    } else if constexpr (F == Fuente::FiltroTira) {
        const uint32_t mu = e.mascaraUTira, mv = e.mascaraVTira;
        auto T = [&](uint32_t du, uint32_t dv) -> uint32_t {
            return p[t[(((u + du) & mu) + ((v + dv) & mv)) >> 15]];
        };
        return FiltroCincoTomas(T(e.filtroMenosDxU, e.filtroMenosDxV), T(e.filtroMasDyU, e.filtroMasDyV),
                                T(e.filtroMasDxU, e.filtroMasDxV), T(e.filtroMenosDyU, e.filtroMenosDyV),
                                p[t[(u + v) >> 15]]);
    } else {
        return 0;
    }
}

template <Fuente F, Prueba P, int M> void Span() {
    EstadoSpan& e = g_EstadoSpan;
    const int32_t n = e.cuenta;
    // A span outside the bounds set for the frame is a set-up fault: it is dropped, never written.
    if (n <= 0 || !SpanDentroDeLimites(e.destino, n, 2)) return;
    uint16_t* d = e.destino;
    uint32_t u = uint32_t(e.u), v = uint32_t(e.v), z = uint32_t(e.z);
    uint32_t pu = uint32_t(e.pasoU), pv = uint32_t(e.pasoV);
    const uint32_t pz = uint32_t(e.pasoZ);
    constexpr bool tira = F == Fuente::Tira || F == Fuente::FiltroTira;
    if constexpr (tira) {
        u = TiraCoordU(int32_t(u)) & e.mascaraUTira;
        v = TiraCoordV(int32_t(v)) & e.mascaraVTira;
        pu = e.pasoUTira;
        pv = e.pasoVTira;
    }
    if constexpr (F == Fuente::Plano && P == Prueba::Siempre) {
        // The innermost loop of flat fills: nothing but the blend.
        const uint32_t c = uint16_t(e.color);
        for (int32_t i = 0; i < n; ++i)
            d[i] = Mezcla565<M>(d[i], c);
        return;
    }
    uint16_t* z16 = e.bufferZ;
    uint32_t* z32 = e.bufferZ32;
    for (int32_t i = 0; i < n; ++i) {
        bool dibuja;
        if constexpr (P == Prueba::Siempre)
            dibuja = true;
        else if constexpr (P == Prueba::Z16Prueba || P == Prueba::Z16Guarda)
            dibuja = z < z16[i];
        else if constexpr (P == Prueba::Mascara0)
            dibuja = e.lineaMascara[int32_t(z) >> 16] == 0;
        else if constexpr (P == Prueba::MascaraNo0)
            dibuja = e.lineaMascara[int32_t(z) >> 16] != 0;
        else if constexpr (P == Prueba::MascaraNo2)
            dibuja = e.lineaMascara[int32_t(z) >> 16] != 2;
        else if constexpr (P == Prueba::Mascara2)
            dibuja = e.lineaMascara[int32_t(z) >> 16] == 2;
        else
            dibuja = (z32[i] & 0xffff) > (z & 0xffff);
        if (dibuja) {
            if constexpr (P == Prueba::Z32Limpia) {
                z32[i] = 0x0000ffff;
            } else {
                d[i] = Mezcla565<M>(d[i], Color<F>(e, u, v));
                if constexpr (P == Prueba::Z16Guarda)
                    z16[i] = uint16_t(z);
                else if constexpr (P == Prueba::Z32Guarda)
                    z32[i] = z;
                else if constexpr (P == Prueba::Z32Segundo)
                    z32[i] = (z & 0xffff0000) | (z32[i] & 0xffff);
            }
        }
        if constexpr (tira) {
            u = (u + pu) & e.mascaraUTira;
            v = (v + pv) & e.mascaraVTira;
        } else if constexpr (F != Fuente::Plano && F != Fuente::Nada) {
            u += pu;
            v += pv;
        }
        z += pz;
    }
}

// Group 31, the strip texture over a 16-bit depth in paired stores. Unlike the other paired groups its
// results can differ from one pixel at a time: after a pair whose second pixel is hidden, the strip
// coordinates take the doubled strip steps once, which can round differently from two single steps.
template <int M> void SpanTiraZ16Pares() {
    EstadoSpan& e = g_EstadoSpan;
    const int32_t n = e.cuenta;
    if (n <= 0 || !SpanDentroDeLimites(e.destino, n, 2)) return;
    uint16_t* d = e.destino;
    uint16_t* z16 = e.bufferZ;
    const uint32_t mu = e.mascaraUTira, mv = e.mascaraVTira;
    const uint32_t pu = e.pasoUTira, pv = e.pasoVTira, pz = uint32_t(e.pasoZ);
    uint32_t u = TiraCoordU(e.u) & mu, v = TiraCoordV(e.v) & mv, z = uint32_t(e.z);
    auto pixel = [&](int32_t i, uint32_t pu0, uint32_t pv0, uint32_t pz0) {
        if (!(pz0 < z16[i])) return false;
        d[i] = Mezcla565<M>(d[i], Color<Fuente::Tira>(e, pu0, pv0));
        z16[i] = uint16_t(pz0);
        return true;
    };
    auto paso = [&] {
        u = (u + pu) & mu;
        v = (v + pv) & mv;
        z += pz;
    };
    int32_t i = 0;
    // An unaligned first pixel goes alone.
    if (reinterpret_cast<uintptr_t>(d) & 2) {
        pixel(i++, u, v, z);
        paso();
    }
    for (; i + 1 < n; i += 2) {
        pixel(i, u, v, z);
        const uint32_t u1 = (u + pu) & mu, v1 = (v + pv) & mv;
        if (pixel(i + 1, u1, v1, z + pz)) {
            u = (u1 + pu) & mu;
            v = (v1 + pv) & mv;
        } else {
            u = (u + e.pasoU2Tira) & mu;
            v = (v + e.pasoV2Tira) & mv;
        }
        z += uint32_t(e.pasoZ2);
    }
    if (i < n) pixel(i, u, v, z);
}

// One group: modes 1, 2, 3, 4 (the routine of 3) and 5.
#define GRUPO(F, P)                                                                                          \
    &Span<Fuente::F, Prueba::P, 1>, &Span<Fuente::F, Prueba::P, 2>, &Span<Fuente::F, Prueba::P, 3>,          \
        &Span<Fuente::F, Prueba::P, 3>, &Span<Fuente::F, Prueba::P, 5>
#define VACIO nullptr, nullptr, nullptr, nullptr, nullptr

} // namespace

// The paired-store groups 4-7, 18, 19 and 30 give exactly the results of the one-pixel-a-store groups, so
// they share the routines; the compiler does the pairing of stores. Group 31 has its own (above).
const RutinaSpan TablaSpans[NUM_RUTINAS_SPAN] = {
    GRUPO(Plano, Siempre),           // 0
    GRUPO(Plano, Z16Prueba),         // 1
    GRUPO(Plano, Siempre),           // 2
    GRUPO(Plano, Z16Guarda),         // 3
    GRUPO(Plano, Siempre),           // 4
    GRUPO(Plano, Z16Prueba),         // 5
    GRUPO(Plano, Siempre),           // 6
    GRUPO(Plano, Z16Guarda),         // 7
    GRUPO(Plano, Mascara0),          // 8
    GRUPO(Plano, MascaraNo0),        // 9
    GRUPO(Lineal, MascaraNo2),       // 10
    GRUPO(Lineal, Mascara2),         // 11
    GRUPO(FiltroLineal, MascaraNo2), // 12
    GRUPO(FiltroLineal, Mascara2),   // 13
    GRUPO(Lineal, Siempre),          // 14
    GRUPO(Lineal, Z16Guarda),        // 15
    GRUPO(FiltroLineal, Siempre),    // 16
    GRUPO(FiltroLineal, Z16Guarda),  // 17
    GRUPO(Lineal, Siempre),          // 18
    GRUPO(Lineal, Z16Guarda),        // 19
    GRUPO(FiltroLineal, Siempre),    // 20
    GRUPO(FiltroLineal, Z16Guarda),  // 21
    VACIO,                           // 22
    VACIO,                           // 23
    VACIO,                           // 24
    VACIO,                           // 25
    GRUPO(Tira, Siempre),            // 26
    GRUPO(Tira, Z16Guarda),          // 27
    GRUPO(FiltroTira, Siempre),      // 28
    GRUPO(FiltroTira, Z16Guarda),    // 29
    GRUPO(Tira, Siempre),            // 30
    &SpanTiraZ16Pares<1>,
    &SpanTiraZ16Pares<2>,
    &SpanTiraZ16Pares<3>,
    &SpanTiraZ16Pares<3>,
    &SpanTiraZ16Pares<5>,            // 31
    GRUPO(FiltroTira, Siempre),      // 32
    GRUPO(FiltroTira, Z16Guarda),    // 33
    GRUPO(Plano, Z32Guarda),         // 34
    GRUPO(Nada, Z32Limpia),          // 35
    GRUPO(Plano, Z32Prueba),         // 36
    GRUPO(Plano, Z32Segundo),        // 37
    VACIO,                           // 38
    GRUPO(Lineal, Z32Guarda),        // 39
    VACIO,                           // 40
    GRUPO(FiltroLineal, Z32Guarda),  // 41
    VACIO,                           // 42
    GRUPO(Lineal, Z32Prueba),        // 43
    VACIO,                           // 44
    GRUPO(FiltroLineal, Z32Prueba),  // 45
    VACIO,                           // 46
    GRUPO(Lineal, Z32Segundo),       // 47
    VACIO,                           // 48
    GRUPO(FiltroLineal, Z32Segundo), // 49
};

// The key-colour copy of the back-to-front triangles: texel index 0 leaves the pixel as it is.
void SpanTexturaClave() {
    EstadoSpan& e = g_EstadoSpan;
    const int32_t n = e.cuenta;
    if (n <= 0 || !SpanDentroDeLimites(e.destino, n, 2)) return;
    uint32_t u = uint32_t(e.u), v = uint32_t(e.v);
    for (int32_t i = 0; i < n; ++i) {
        uint8_t t = e.textura[OffsetLineal(u, v, e.mascaraV, e.mascaraU)];
        if (t != 0) e.destino[i] = e.paleta[t];
        u += uint32_t(e.pasoU);
        v += uint32_t(e.pasoV);
    }
}

void SetLimitesSpan(const void* inicio, const void* fin) {
    s_limiteInicio = static_cast<const uint8_t*>(inicio);
    s_limiteFin = static_cast<const uint8_t*>(fin);
}

bool SpanDentroDeLimites(const void* destino, int32_t cuenta, uint32_t bytesPixel) {
    if (!s_limiteInicio) return true;
    const uint8_t* p = static_cast<const uint8_t*>(destino);
    return p >= s_limiteInicio && p + size_t(cuenta) * bytesPixel <= s_limiteFin;
}

void SetGradientesLineal(int32_t k) {
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraV = (e.mascaraV + 0xffff) << 16;
    e.mascaraU = e.mascaraU - 1;
    e.pasoU2 = int32_t(uint32_t(e.pasoU) * 2);
    e.pasoV2 = int32_t(uint32_t(e.pasoV) * 2);
    if (k != 0) {
        const int s = (k - 1) & 31;
        e.filtroDxU = e.pasoU >> s;
        e.filtroDxV = e.pasoV >> s;
        e.filtroDyU = e.pasoUy >> s;
        e.filtroDyV = e.pasoVy >> s;
    }
}

void SetGradientesTira(int32_t k) {
    EstadoSpan& e = g_EstadoSpan;
    const uint32_t columnas = uint32_t(e.mascaraU), filas = e.mascaraV;
    e.mascaraUTira = (((columnas << 18) - 1) & 0x3fc0000) | 0x3fff;
    e.mascaraVTira = (((filas << 23) - 1) & 0x7c038000) | 0x3fff;
    e.pasoUTira = TiraPasoU(uint32_t(e.pasoU));
    e.pasoU2Tira = TiraPasoU(uint32_t(e.pasoU) * 2);
    e.pasoVTira = TiraPasoV(uint32_t(e.pasoV));
    e.pasoV2Tira = TiraPasoV(uint32_t(e.pasoV) * 2);
    if (k != 0) {
        const int s = (k - 1) & 31;
        const uint32_t pu = uint32_t(e.pasoU >> s), pv = uint32_t(e.pasoV >> s);
        const uint32_t qu = uint32_t(e.pasoUy >> s), qv = uint32_t(e.pasoVy >> s);
        e.filtroMasDxU = TiraPasoU(pu);
        e.filtroMasDyU = TiraPasoU(qu);
        e.filtroMasDxV = TiraPasoV(pv);
        e.filtroMasDyV = TiraPasoV(qv);
        e.filtroDxU = int32_t((columnas << 16) - pu);
        e.filtroDxV = int32_t((filas << 16) - pv);
        e.filtroDyU = int32_t((columnas << 16) - qu);
        e.filtroDyV = int32_t((filas << 16) - qv);
        e.filtroMenosDxU = TiraPasoU(uint32_t(e.filtroDxU));
        e.filtroMenosDyU = TiraPasoU(uint32_t(e.filtroDyU));
        e.filtroMenosDxV = TiraPasoV(uint32_t(e.filtroDxV));
        e.filtroMenosDyV = TiraPasoV(uint32_t(e.filtroDyV));
    }
}
