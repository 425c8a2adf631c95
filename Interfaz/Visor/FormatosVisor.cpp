// The layout table of the world viewer.
#include "Interfaz/Visor/FormatosVisor.h"

#include <array>
#include <cstddef>

namespace {

// The division comes first and drops its remainder: p = -3, m = 2 on a size of 800 gives 266 * 2 =
// 532, not 533. Zero takes the first branch, so it never divides.
int32_t Parte(int32_t p, int32_t m, int32_t s) {
    return p >= 0 ? p * m : (s / -p) * m;
}

// A rule from parts written as k/n (stored -n, multiplier k) or plain pixels.
CReglaVisor R(int32_t px, int32_t mx, int32_t py, int32_t my, int32_t pw, int32_t mw, int32_t ph,
              int32_t mh) {
    CReglaVisor r;
    r.valida = 1;
    r.px = px, r.mx = mx, r.py = py, r.my = my, r.pw = pw, r.mw = mw, r.ph = ph, r.mh = mh;
    return r;
}

// Entry 10, the free layout, gets no rules here, so its count stays 0 and GetRectFormato refuses
// it.
std::array<CFormatoVisor, NUM_FORMATOS_VISOR> CreaFormatos() {
    std::array<CFormatoVisor, NUM_FORMATOS_VISOR> f;
    const CReglaVisor todo = R(0, 0, 0, 0, -1, 1, -1, 1);
    f[0].AddRegla(todo);
    f[1].AddRegla(R(0, 0, 0, 0, -2, 1, -1, 1));
    f[1].AddRegla(R(-2, 1, 0, 0, -2, 1, -1, 1));
    f[2].AddRegla(R(0, 0, 0, 0, -1, 1, -2, 1));
    f[2].AddRegla(R(0, 0, -2, 1, -1, 1, -2, 1));
    f[3].AddRegla(R(0, 0, 0, 0, -3, 2, -1, 1));
    f[3].AddRegla(R(-3, 2, 0, 0, -3, 1, -2, 1));
    f[3].AddRegla(R(-3, 2, -2, 1, -3, 1, -2, 1));
    f[4].AddRegla(R(0, 0, 0, 0, -2, 1, -1, 1));
    f[4].AddRegla(R(-2, 1, 0, 0, -2, 1, -2, 1));
    f[4].AddRegla(R(-2, 1, -2, 1, -2, 1, -2, 1));
    f[5].AddRegla(R(0, 0, 0, 0, -2, 1, -2, 1));
    f[5].AddRegla(R(0, 0, -2, 1, -2, 1, -2, 1));
    f[5].AddRegla(R(-2, 1, 0, 0, -2, 1, -1, 1));
    f[6].AddRegla(R(0, 0, 0, 0, -2, 1, -2, 1));
    f[6].AddRegla(R(-2, 1, 0, 0, -2, 1, -2, 1));
    f[6].AddRegla(R(0, 0, -2, 1, -2, 1, -2, 1));
    f[6].AddRegla(R(-2, 1, -2, 1, -2, 1, -2, 1));
    f[7].AddRegla(R(0, 0, -2, 1, -1, 1, -2, 1));
    for (int32_t i = 0; i < 3; ++i)
        f[7].AddRegla(R(i ? -3 : 0, i, 0, 0, -3, 1, -2, 1));
    f[8].AddRegla(R(0, 0, -2, 1, -2, 1, -2, 1));
    f[8].AddRegla(R(-2, 1, -2, 1, -2, 1, -2, 1));
    for (int32_t i = 0; i < 3; ++i)
        f[8].AddRegla(R(i ? -3 : 0, i, 0, 0, -3, 1, -2, 1));
    // The top row passes 0 rather than -2 with multiplier 0. Both give y = 0, but GetRect adds a
    // pixel of height when py is below -1, which would make the top row overlap the lower one.
    for (int32_t fila = 0; fila < 2; ++fila)
        for (int32_t i = 0; i < 3; ++i)
            f[9].AddRegla(R(i ? -3 : 0, i, fila ? -2 : 0, fila, -3, 1, -2, 1));
    return f;
}

// Built once, on the first call, and only read afterwards.
const std::array<CFormatoVisor, NUM_FORMATOS_VISOR>& Formatos() {
    static const std::array<CFormatoVisor, NUM_FORMATOS_VISOR> f = CreaFormatos();
    return f;
}

} // namespace

// A rule beyond the sixth is dropped silently.
void CFormatoVisor::AddRegla(const CReglaVisor& r) {
    if (num < MAX_VISTAS) reglas[num++] = r;
}

CRectangulo CReglaVisor::GetRect(int32_t W, int32_t H) const {
    const int32_t x = Parte(px, mx, W), y = Parte(py, my, H);
    int32_t w = Parte(pw, mw, W), h = Parte(ph, mh, H);
    if (py < -1) h += 1;
    // Takes up what the divisions lost: at W = 800 the third column starts at 532 and is 266 wide,
    // ending at 798, so it is widened to 268. A rectangle that passes the edge is cut by the same
    // line.
    if (x + w > W - 3 && x + w != W) w = W - x;
    if (y + h > H - 3 && y + h != H) h = H - y;
    return CRectangulo{x, y, w, h};
}

int32_t GetNumVistasFormato(int32_t formato) {
    return formato >= 0 && formato < NUM_FORMATOS_VISOR ? Formatos()[size_t(formato)].num : 0;
}

bool GetRectFormato(CRectangulo* salida, int32_t formato, int32_t regla, int32_t ancho, int32_t alto) {
    // An unknown layout has a count of 0, so this one test rejects it before the table is indexed;
    // salida is then left untouched.
    if (regla < 0 || regla >= GetNumVistasFormato(formato)) return false;
    *salida = Formatos()[size_t(formato)].reglas[regla].GetRect(ancho, alto);
    return true;
}
