// Occlusion masks over the background: tile pieces, the whole-row quick test from the row summaries and
// the sixteen specialised row writers.
#include "EngineGrafico/Fondo/MascaraOclusion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "Plataforma/D3D/TiposD3D.h"

// Compares a rectangle of background heights with a drawable's depth and writes one mask value per
// pixel. CreaMascaraOclusion first asks TestOclusionRapido whether the leading rows are uniform,
// then cuts the remaining rows at tile borders and runs one row writer, picked by a four-bit
// index, over each piece. CreaMascaraOclusionZ skips that machinery and compares with a separate
// depth for each pixel. The texel values and the run list from SetTramosClase are shared global
// state, so a run list must be set before the build that uses it and stays in force afterwards.
ValoresMascara g_ValoresMascara;

namespace {

constexpr int32_t LADO = int32_t(LADO_TESELA);
// Read as a whole tile where GetAlturasTesela gives none, so it must be as long as a tile's slot.
const uint16_t s_ceros[ALTURAS_RANURA] = {};
int32_t s_tramos[MAX_TRAMOS_CLASE];
int32_t s_numTramos = 0;

// Writes cuenta texels and leaves e advanced, so the next piece of the row continues with the
// threshold and class run where this one stopped. Both layer pointers need cuenta readable
// heights, which is why rows are cut at tile borders first.
template <bool CLASES, bool PASO, bool TIPOS, bool ESCALA>
void EscribeFila(EstadoFilaMascara& e, int32_t cuenta) {
    const ValoresMascara v = g_ValoresMascara;
    const uint32_t t = v.bytes;
    for (int32_t i = 0; i < cuenta; ++i) {
        int32_t d = e.umbral8 >> 8;
        if constexpr (CLASES) {
            // A loop rather than a single test, because runs of length zero still advance the
            // class. Once the list is used up, the last class holds to the end of the row.
            while (e.restoTramo <= 0 && e.posTramo < s_numTramos) {
                e.clase = (e.clase + 1) % 5;
                e.restoTramo = s_tramos[e.posTramo++];
            }
            // A row threshold of 1200 becomes 1400 in class 0, 1010 in class 1 and 2000 in class
            // 4.
            d += DESPLAZAMIENTO_CLASE[e.clase];
            --e.restoTramo;
        }
        if constexpr (PASO) e.umbral8 += e.pasoColumna8;
        const uint16_t a = *e.capa1++, b = *e.capa2++;
        // Layer 1 decides first: with d at 1200, heights 1100 and 1500 give hidden, 1300 and 1100
        // give half hidden. A height equal to d does not hide.
        uint8_t valor = a < d ? v.v2 : b < d ? v.v1 : v.v0;
        if constexpr (TIPOS) {
            uint8_t tipo;
            if constexpr (ESCALA) {
                tipo = e.tipos[e.acumTipos >> 8];
                e.acumTipos += e.pasoTipos;
            } else {
                tipo = *e.tipos++;
            }
            // Kind 2 is visible whatever the heights say, and kind 1 softens hidden to half
            // hidden; other kinds keep the plain result.
            if (tipo == 2)
                valor = v.v0;
            else if (tipo == 1)
                valor = (a < d || b < d) ? v.v1 : v.v0;
        }
        e.mascara[t - 1] = valor;
        e.mascara += t;
    }
}

// Turns the index bits into template flags; indices 8 to 11 therefore give the same writers as 0
// to 3.
template <int I> constexpr EscritorFilaMascara Escritor() {
    // Bit 8 changes nothing without kind bytes.
    return &EscribeFila<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 12) == 12>;
}

// The row summaries (maximum, minimum) of a tile row, or false for a missing tile.
bool Resumen(CMosaicoFondo& m, int32_t columna, int32_t fila, int32_t filaTesela, int32_t& maximo,
             int32_t& minimo) {
    const uint16_t* a = m.GetAlturasTesela(columna, fila);
    if (!a) return false;
    // The summaries follow the two height layers: 64 row maxima, then the row minima.
    maximo = a[2 * ALTURAS_CAPA + filaTesela];
    minimo = a[2 * ALTURAS_CAPA + 64 + filaTesela];
    return true;
}

// The row depth of row k of the rectangle, 8.8.
int64_t ProfundidadFila(const CPeticionOclusion& p, int32_t k) {
    int64_t d = p.profundidad;
    // std::clamp needs alto to be at least 0; both callers reject empty rectangles before coming
    // here.
    const int32_t suelo = std::clamp(p.filaSuelo, 0, p.alto);
    const bool siempreArriba = p.pasoColumna != 0;
    // From 25600 with steps 256 up and 128 down and ground row 10, row 10 gets 23040 and row 12
    // gets 23296. With a column step the ground row plays no part.
    if (siempreArriba || k <= suelo) return d - int64_t(k) * p.pasoArriba;
    return d - int64_t(suelo) * p.pasoArriba + int64_t(k - suelo) * p.pasoAbajo;
}

} // namespace

const EscritorFilaMascara TablaEscritoresMascara[16] = {
    Escritor<0>(),  Escritor<1>(),  Escritor<2>(),  Escritor<3>(),  Escritor<4>(),  Escritor<5>(),
    Escritor<6>(),  Escritor<7>(),  Escritor<8>(),  Escritor<9>(),  Escritor<10>(), Escritor<11>(),
    Escritor<12>(), Escritor<13>(), Escritor<14>(), Escritor<15>(),
};

uint32_t PreparaValoresMascara(uint32_t formato) {
    ValoresMascara& v = g_ValoresMascara;
    switch (formato) {
    case d3d::D3DFMT_A8R8G8B8:
        v = {0, 127, 255, 4};
        break;
    case d3d::D3DFMT_A4R4G4B4:
        // Alpha takes the upper four bits of the high byte in this format, hence 0x70 and 0xF0.
        v = {0, 112, 240, 2};
        break;
    case d3d::D3DFMT_A8:
    case d3d::D3DFMT_P8:
        v = {0, 127, 255, 1};
        break;
    case d3d::D3DFMT_A8L8:
        v = {0, 127, 255, 2};
        break;
    default:
        break;
    }
    return v.bytes - 1;
}

void DivideEnMosaicos(int32_t largo, int32_t inicio, int32_t* cuenta, int32_t* largos, int32_t* offsets) {
    int32_t n = 0;
    // Adding 64 before the second remainder keeps the offset in 0..63 for negative starts too. A
    // start of 100 and length of 200 give offset 36 and pieces of 28, 64, 64 and 44; a start of
    // -10 gives offset 54.
    const int32_t p = int32_t((int64_t(inicio) + 32768) % 64 + 64) % 64;
    if (p > 0 && largo > 0) {
        largos[n] = std::min(64 - p, largo);
        offsets[n++] = p;
        largo -= largos[0];
    }
    // One slot is kept for the remainder. The 4096-pixel limit in CreaMascaraOclusion yields at
    // most 65 pieces, far below the limit here.
    while (largo >= 64 && n < MAX_PIEZAS_MOSAICO - 1) {
        largos[n] = 64;
        offsets[n++] = 0;
        largo -= 64;
    }
    if (largo > 0 && n < MAX_PIEZAS_MOSAICO) {
        largos[n] = largo;
        offsets[n++] = 0;
    }
    *cuenta = n;
}

int32_t GetDiferenciaAbs(int32_t a, int32_t b) {
    // Widened first, since -2000000000 and 2000000000 differ by more than 32 bits can hold; such
    // results saturate.
    const int64_t d = int64_t(b) - int64_t(a);
    const int64_t m = d < 0 ? -d : d;
    return m > INT32_MAX ? INT32_MAX : int32_t(m);
}

bool IsReferenciaCercana(int32_t refX, int32_t refY, int32_t vistaX, int32_t vistaY) {
    return GetDiferenciaAbs(refX, vistaX) < 16 && GetDiferenciaAbs(refY, vistaY) < 16;
}

void SetTramosClase(const int32_t* largos, int32_t cuenta) {
    s_numTramos = 0;
    if (!largos || cuenta <= 0 || largos[0] >= 512) return;
    s_numTramos = std::min(cuenta, MAX_TRAMOS_CLASE);
    // Negative lengths become empty runs, which take no pixels but still move the class on.
    for (int32_t i = 0; i < s_numTramos; ++i)
        s_tramos[i] = std::max(0, largos[i]);
}

bool TestOclusionRapido(CMosaicoFondo& m, const CPeticionOclusion& p, int32_t* ocultas, int32_t* visibles) {
    *ocultas = *visibles = 0;
    if (p.x < 0 || p.y < 0 || p.ancho <= 0 || p.alto <= 0) return false;
    const int64_t finX = int64_t(p.x) + p.ancho, finY = int64_t(p.y) + p.alto;
    // Tile columns are inclusive at both ends: x 60 with width 10 touches columns 0 and 1.
    const int32_t c0 = p.x / LADO, c1 = int32_t((finX - 1) / LADO);
    if (finX > int64_t(m.GetAnchoImagen()) || finY > int64_t(m.GetAltoImagen())) return false;
    int32_t nOcultas = 0, nVisibles = 0;
    for (int32_t k = 0; k < p.alto; ++k) {
        // The same 200 bias the row writers get when there is no column step, so both paths agree
        // on the threshold.
        const int64_t umbral = ProfundidadFila(p, k) / 256 + 200;
        const int32_t y = p.y + k;
        bool oculta = false, visible = false;
        for (int32_t c = c0; c <= c1; ++c) {
            int32_t maximo, minimo;
            if (!Resumen(m, c, y / LADO, y % LADO, maximo, minimo)) {
                *ocultas = nOcultas;
                *visibles = nVisibles;
                // The row with the missing tile is not counted; the rows before it still stand and
                // the caller builds the rest pixel by pixel.
                return nOcultas || nVisibles;
            }
            // For a threshold of 1200, a maximum of 1100 hides the row and a minimum of 1300 shows
            // it; a range of 1100 to 1300 is mixed. The summaries span whole tile rows, so heights
            // outside the rectangle can also make a row mixed.
            if (maximo < umbral) {
                oculta = true;
            } else if (umbral >= minimo) {
                oculta = visible = true;
            } else {
                visible = true;
            }
            if (oculta && visible) break;
        }
        // Only a leading run of rows of one kind counts.
        if (oculta && visible) break;
        // A change of kind ends the run, so at most one of the two counts is non-zero.
        if (oculta && nVisibles) break;
        if (visible && nOcultas) break;
        (oculta ? nOcultas : nVisibles)++;
    }
    *ocultas = nOcultas;
    *visibles = nVisibles;
    return nOcultas || nVisibles;
}

bool CreaMascaraOclusion(CMosaicoFondo& m, const CPeticionOclusion& pedida, uint32_t formato,
                         uint8_t* mascara, int32_t pitch, int32_t* codigo) {
    if (codigo) *codigo = OCLUSION_MASCARA;
    PreparaValoresMascara(formato);
    CPeticionOclusion p = pedida;
    if (!mascara || p.ancho <= 0 || p.alto <= 0 || p.ancho > 4096 || p.alto > 4096) return false;
    const bool escalada = p.escalaVista > 0.0f && p.escalaVista < 1.0f;
    uint32_t pasoTipos = 256;
    // Each texel covers more than one source pixel: at scale 0.5 a depth step of 256 becomes 512
    // and the kind bytes advance by 2.
    if (escalada) {
        p.pasoArriba = int32_t(std::floor(p.pasoArriba / p.escalaVista));
        p.pasoAbajo = int32_t(std::floor(p.pasoAbajo / p.escalaVista));
        p.pasoColumna = int32_t(std::floor(p.pasoColumna / p.escalaVista));
        pasoTipos = uint32_t(std::floor(256.0f / p.escalaVista));
    }
    const ValoresMascara v = g_ValoresMascara;
    const size_t bytesFila = size_t(v.bytes) * size_t(p.ancho);
    int32_t primera = 0;
    // The test assumes one threshold along the row and no kind bytes, so requests that break this
    // go straight to the row writers.
    if (!p.saltaPrueba && !escalada && p.pasoColumna == 0 && !p.tipos) {
        int32_t ocultas, visibles;
        if (TestOclusionRapido(m, p, &ocultas, &visibles)) {
            if (ocultas >= p.alto || visibles >= p.alto) {
                if (codigo) *codigo = ocultas >= p.alto ? OCLUSION_OCULTO : OCLUSION_VISIBLE;
                return true;
            }
            const uint8_t relleno = ocultas ? v.v2 : v.v0;
            // The decided rows are filled here and the row writers start below them.
            primera = ocultas ? ocultas : visibles;
            for (int32_t k = 0; k < primera; ++k)
                for (size_t i = 0; i < bytesFila; i += v.bytes)
                    mascara[size_t(k) * size_t(pitch) + i + v.bytes - 1] = relleno;
        }
    }
    int32_t numPiezas, largos[MAX_PIEZAS_MOSAICO], offsets[MAX_PIEZAS_MOSAICO];
    DivideEnMosaicos(p.ancho, p.x, &numPiezas, largos, offsets);
    const int32_t indice =
        (s_numTramos ? 1 : 0) | (p.pasoColumna ? 2 : 0) | (p.tipos ? 4 : 0) | (escalada ? 8 : 0);
    const EscritorFilaMascara escritor = TablaEscritoresMascara[indice];
    bool completa = true;
    for (int32_t k = primera; k < p.alto; ++k) {
        const int64_t y = int64_t(p.y) + k;
        EstadoFilaMascara e{};
        e.mascara = mascara + size_t(k) * size_t(pitch);
        // The fraction is dropped before the bias: 256128 (1000.5) gives 1200 in 8.8. Unsigned
        // wraparound keeps negative depths right: -256 turns into 0x00FFFFFF, and after adding 200
        // and shifting, 0xC700 is left, which is 199.
        e.umbral8 = int32_t(((uint32_t(ProfundidadFila(p, k)) >> 8) + (p.pasoColumna ? 5u : 200u)) << 8);
        e.pasoColumna8 = p.pasoColumna;
        e.clase = 0;
        e.posTramo = 1;
        e.restoTramo = s_numTramos ? s_tramos[0] : 0;
        e.pasoTipos = pasoTipos;
        const uint8_t* filaTipos =
            p.tipos ? p.tipos + size_t(escalada ? (uint32_t(k) * pasoTipos) >> 8 : uint32_t(k)) *
                                    size_t(p.pitchTipos)
                    : nullptr;
        int64_t x = p.x;
        for (int32_t i = 0; i < numPiezas; ++i) {
            const int32_t c = int32_t(std::floor(double(x) / LADO));
            const int32_t f = int32_t(std::floor(double(y) / LADO));
            // Negative coordinates count as missing tiles, so the lookup is not asked for them.
            const uint16_t* a = (x >= 0 && y >= 0) ? m.GetAlturasTesela(c, f) : nullptr;
            if (!a) {
                a = s_ceros;
                completa = false;
            }
            const int32_t fila = int32_t(((y % LADO) + LADO) % LADO);
            e.capa1 = a + fila * LADO + offsets[i];
            e.capa2 = a + ALTURAS_CAPA + fila * LADO + offsets[i];
            if (filaTipos) {
                // Re-derived for each piece from its distance to the rectangle's left edge; the
                // scaled form keeps the row start and puts that distance into the 8.8 position
                // instead.
                e.tipos = filaTipos + (escalada ? 0 : x - p.x);
                if (escalada) e.acumTipos = uint32_t(x - p.x) * pasoTipos;
            }
            escritor(e, largos[i]);
            x += largos[i];
        }
    }
    return completa;
}

bool CreaMascaraOclusionZ(CMosaicoFondo& m, int32_t x, int32_t y, int32_t ancho, int32_t alto,
                          uint32_t formato, uint8_t* mascara, int32_t pitch, const uint16_t* z,
                          int32_t pitchZ) {
    PreparaValoresMascara(formato);
    if (!mascara || !z || ancho <= 0 || alto <= 0 || ancho > 4096 || alto > 4096) return false;
    const ValoresMascara v = g_ValoresMascara;
    bool completa = true;
    for (int32_t k = 0; k < alto; ++k) {
        const int64_t py = int64_t(y) + k;
        for (int32_t i = 0; i < ancho; ++i) {
            const int64_t px = int64_t(x) + i;
            const uint16_t* a =
                px >= 0 && py >= 0 ? m.GetAlturasTesela(int32_t(px / LADO), int32_t(py / LADO)) : nullptr;
            if (!a) {
                a = s_ceros;
                completa = false;
            }
            const size_t j = size_t(((py % LADO) + LADO) % LADO) * LADO + size_t(((px % LADO) + LADO) % LADO);
            // pitchZ counts 16-bit entries, while pitch counts bytes.
            const uint16_t h = z[size_t(k) * size_t(pitchZ) + size_t(i)];
            uint8_t* t = mascara + size_t(k) * size_t(pitch) + size_t(i) * v.bytes + v.bytes - 1;
            // No bias is added here: the heights are compared directly with H. As visible texels
            // are not written, the caller has to fill the mask beforehand.
            if (a[j] < h)
                *t = v.v2;
            else if (a[ALTURAS_CAPA + j] < h)
                *t = v.v1;
        }
    }
    return completa;
}
