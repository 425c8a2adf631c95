// 16-bit run-length pictures: storage, the choice of row routine and the 28 row routines.
#include "EngineGrafico/Libreria/CImagenRLE16.h"

#include <new>

#include "EngineGrafico/Libreria/Mezclas16.h"
#include "utils/LittleEndian.h"

// Draws pictures whose rows are runs of 16-bit pixels. CreateRLE or Reuse lays out one block, row
// offsets first and runs after them, and the caller fills it before asking for a routine.
// GetRutinaFila checks the rows once, remembers the verdict in m_validada and returns an entry of
// g_TablaFilasRLE16; that routine finds its row with GetFila and walks it with RecorreTramos.
// Modes 6 and 7 also need a global blend state, set when the routine is asked for.
uint32_t CImagenRLE16::s_creadas = 0;
uint32_t CImagenRLE16::s_reusadas = 0;

namespace {

enum Clase { TRANSPARENTE = 0, TRANSLUCIDO = 1, OPACO = 2 };
// Run kinds cycle transparent, translucent, opaque, translucent.
constexpr Clase kCiclo[4] = {TRANSPARENTE, TRANSLUCIDO, OPACO, TRANSLUCIDO};
constexpr uint64_t kMaxBloque = uint64_t(1) << 30;

// One pixel of a mode from source s over destination d.
template <int Modo> inline uint16_t Aplica(uint32_t d, uint32_t s, bool translucido) {
    if constexpr (Modo == 1) {
        return translucido ? GetMediaRapida16(s, d) : uint16_t(s);
    } else if constexpr (Modo == 2) {
        return GetMezclaSustractiva16(d, s);
    } else if constexpr (Modo == 3) {
        return GetMediaRapida16(s, d);
    } else if constexpr (Modo == 5) {
        return GetMezclaAditiva16(d, s);
    } else if constexpr (Modo == 6) {
        // A translucent source is first mixed with the destination, and that mix is then weighted
        // by the shared level, which is read again for each pixel.
        return GetMezclaPeso16(d, translucido ? GetMezclaMedia16(d, s) : s, g_EstadoMezcla.nivel);
    } else {
        // Reached by mode 7 alone, as Grupo sends mode 4 to the mode 3 routine.
        uint16_t t = GetMezclaTinte16(s);
        return translucido ? GetMezclaMedia16(t, d) : t;
    }
}

// Mask byte 2 keeps the destination; 1 in mode 1 turns an opaque pixel into the half blend.
template <int Modo> inline uint16_t AplicaMascara(uint32_t d, uint32_t s, bool translucido, uint8_t m) {
    if (m == 2) return uint16_t(d);
    if (Modo == 1 && m == 1) return GetMediaRapida16(s, d);
    return Aplica<Modo>(d, s, translucido);
}

// Walks the runs of one row: f(first column, count, kind, pixels) for every run; stops at the width, at
// the end of the data, or when f answers false.
template <class F> void RecorreTramos(const uint8_t* p, const uint8_t* fin, uint32_t ancho, F&& f) {
    uint32_t col = 0;
    int tipo = 0;
    while (col < ancho && p < fin) {
        // A count is one byte, so a longer run is split by empty runs of the other kinds: 300
        // transparent columns are 255, 0, 0, 0, 45. An empty run takes its count byte and no
        // pixels.
        uint32_t n = *p++;
        Clase clase = kCiclo[tipo];
        tipo = (tipo + 1) & 3;
        if (n > ancho - col) n = ancho - col;
        const uint8_t* px = nullptr;
        if (clase != TRANSPARENTE) {
            // A run whose pixels are cut short by the end of the data is dropped whole.
            if (uint64_t(fin - p) < uint64_t(n) * 2) return;
            px = p;
            p += size_t(n) * 2;
        }
        if (n && !f(col, n, clase, px)) return;
        col += n;
    }
}

template <int Modo, bool Escalado, bool Enmascarado>
void RutinaRLE16(const CImagen* imagen, int32_t fila, uint16_t* destino, int32_t cuenta, int32_t posicion,
                 int32_t paso, const uint16_t*, const uint8_t* mascara) {
    const auto* im = static_cast<const CImagenRLE16*>(imagen);
    const uint8_t* fin = nullptr;
    const uint8_t* p = im->GetFila(fila, &fin);
    if (!p || cuenta <= 0) return;
    if constexpr (!Escalado) {
        // Destination pixel k shows source column posicion + k.
        const int64_t desde = posicion, hasta = int64_t(posicion) + cuenta;
        RecorreTramos(p, fin, im->m_ancho, [&](uint32_t col, uint32_t n, Clase clase, const uint8_t* px) {
            int64_t a = col, b = int64_t(col) + n;
            if (b <= desde) return true;
            if (a >= hasta) return false;
            if (clase == TRANSPARENTE) return true;
            // Starts at the later of the run and the visible part. With posicion 10 and cuenta 5,
            // a run of 5 pixels at column 8 gives columns 10 to 12, that is destination pixels 0
            // to 2 from the run's pixels 2 to 4.
            for (int64_t c = a < desde ? desde : a; c < b && c < hasta; c++) {
                size_t k = size_t(c - desde);
                uint16_t s = le::Load16(px + size_t(c - a) * 2);
                if constexpr (Enmascarado)
                    destino[k] = AplicaMascara<Modo>(destino[k], s, clase == TRANSLUCIDO, mascara[k]);
                else
                    destino[k] = Aplica<Modo>(destino[k], s, clase == TRANSLUCIDO);
            }
            return true;
        });
    } else {
        // Destination pixel k shows source column (posicion + k x paso) >> 16; transparent runs are
        // crossed with one division.
        int64_t s = posicion;
        int32_t k = 0;
        // The scaled routines index the mask by source column from the first one shown, not by
        // destination pixel: starting at column 1.5 with a step of 0.5, pixels 0, 1 and 2 read
        // mask bytes 0, 1 and 1.
        const int64_t primera = int64_t(posicion) >> 16;
        RecorreTramos(p, fin, im->m_ancho, [&](uint32_t col, uint32_t n, Clase clase, const uint8_t* px) {
            const int64_t finTramo = (int64_t(col) + n) << 16;
            if (clase == TRANSPARENTE) {
                if (s < finTramo && paso > 0) {
                    // Rounds up to the first pixel at or past the end of the run: from 0 with a
                    // step of 2 columns, a run ending at column 3 takes 2 steps and leaves s at
                    // column 4.
                    int64_t saltos = (finTramo - s + paso - 1) / paso;
                    if (saltos > cuenta - k) saltos = cuenta - k;
                    k += int32_t(saltos);
                    s += saltos * paso;
                }
                return k < cuenta;
            }
            while (k < cuenta && s < finTramo) {
                int64_t c = s >> 16;
                // A negative posicion starts before column 0; those pixels advance k and s without
                // drawing.
                if (c >= int64_t(col)) {
                    uint16_t v = le::Load16(px + size_t(c - col) * 2);
                    if constexpr (Enmascarado)
                        destino[k] =
                            AplicaMascara<Modo>(destino[k], v, clase == TRANSLUCIDO, mascara[c - primera]);
                    else
                        destino[k] = Aplica<Modo>(destino[k], v, clase == TRANSLUCIDO);
                }
                k++;
                s += paso;
                if (paso <= 0) break;
            }
            return k < cuenta;
        });
    }
}

template <bool E, bool M> constexpr RutinaFila Grupo(int modo) {
    switch (modo) {
    case 1:
        return &RutinaRLE16<1, E, M>;
    case 2:
        return &RutinaRLE16<2, E, M>;
    case 3:
    case 4:
        return &RutinaRLE16<3, E, M>;
    case 5:
        return &RutinaRLE16<5, E, M>;
    case 6:
        return &RutinaRLE16<6, E, M>;
    case 7:
        return &RutinaRLE16<7, E, M>;
    default:
        return nullptr;
    }
}

} // namespace

#define ZELMAR_GRUPO_RLE16(E, M)                                                                             \
    Grupo<E, M>(0), Grupo<E, M>(1), Grupo<E, M>(2), Grupo<E, M>(3), Grupo<E, M>(4), Grupo<E, M>(5),          \
        Grupo<E, M>(6), Grupo<E, M>(7)
// The order of the four groups must match the sums in GetRutinaFila: mode 3, scaled and masked, is
// entry 3 + 8 + 16 = 27.
const RutinaFila g_TablaFilasRLE16[32] = {ZELMAR_GRUPO_RLE16(false, false), ZELMAR_GRUPO_RLE16(true, false),
                                          ZELMAR_GRUPO_RLE16(false, true), ZELMAR_GRUPO_RLE16(true, true)};
#undef ZELMAR_GRUPO_RLE16

CImagenRLE16::CImagenRLE16() : m_tamBloque(0), m_tamDatos(0), m_datos(nullptr), m_validada(-1) {}

int CImagenRLE16::CreateRLE(CImagenRLE16& im, uint32_t ancho, uint32_t filas, uint32_t bytesDatos) {
    im.Free();
    uint64_t tam = uint64_t(bytesDatos) + 4 * uint64_t(filas);
    if (!ancho || !filas || ancho > kMaxLadoImagen || filas > kMaxLadoImagen || tam > kMaxBloque) return 1;
    im.m_bloque.reset(new (std::nothrow) uint8_t[size_t(tam)]());
    if (!im.m_bloque) return 1;
    im.m_tamBloque = uint32_t(tam);
    im.m_tamDatos = bytesDatos;
    im.m_datos = im.m_bloque.get() + 4 * size_t(filas);
    im.m_hotX = im.m_hotY = 0;
    // A non-zero width is what marks the picture as holding a block, for Free, GetFila and the
    // rest, so it is set after the allocation has succeeded.
    im.m_ancho = ancho;
    im.m_alto = filas;
    im.m_flags = kFlags;
    im.m_validada = -1;
    im.SetPaleta(nullptr);
    s_creadas++;
    return 0;
}

int CImagenRLE16::Reuse(CImagenRLE16& im, uint32_t ancho, uint32_t filas, uint32_t bytesDatos) {
    if (!im.m_ancho) return 1;
    uint64_t tam = uint64_t(bytesDatos) + 4 * uint64_t(filas);
    // The comparison is strict, and m_tamBloque keeps the size of the original block. A block of
    // 1040 bytes takes 20 rows with 900 bytes of runs (980 in all), and the runs then begin at
    // byte 80.
    if (ancho && filas && ancho <= kMaxLadoImagen && tam < im.m_tamBloque) {
        im.m_alto = filas;
        im.m_ancho = ancho;
        im.m_tamDatos = bytesDatos;
        im.m_datos = im.m_bloque.get() + 4 * size_t(filas);
        // The old bytes stay in the block, so the caller must rewrite the offsets and runs, and
        // the new rows must be checked again.
        im.m_validada = -1;
        s_reusadas++;
        return 0;
    }
    im.Free();
    return 1;
}

void CImagenRLE16::Free() {
    if (!m_ancho) return;
    m_bloque.reset();
    m_tamBloque = 0;
    m_tamDatos = 0;
    m_datos = nullptr;
    m_validada = -1;
    m_ancho = m_alto = 0;
    m_flags = 0;
    m_hotX = m_hotY = 0;
}

const uint8_t* CImagenRLE16::GetFila(int32_t fila, const uint8_t** fin) const {
    if (!m_ancho || fila < 0 || uint32_t(fila) >= m_alto) return nullptr;
    // Offsets count from m_datos, not from the block. The end handed back is that of all the data,
    // so rows may share runs or lie in any order.
    uint32_t off = le::Load32(m_bloque.get() + size_t(fila) * 4);
    if (off >= m_tamDatos) return nullptr;
    *fin = m_datos + m_tamDatos;
    return m_datos + off;
}

bool CImagenRLE16::ValidaFilas() const {
    if (!m_ancho) return false;
    for (uint32_t y = 0; y < m_alto; y++) {
        const uint8_t* fin = nullptr;
        const uint8_t* p = GetFila(int32_t(y), &fin);
        if (!p) return false;
        uint32_t col = 0;
        int tipo = 0;
        uint64_t tramos = 0;
        while (col < m_ancho) {
            // Limits zero-length runs, which advance no column: a row 10 wide may have up to 44
            // runs.
            if (p >= fin || ++tramos > uint64_t(m_ancho) * 4 + 4) return false;
            uint32_t n = *p++;
            if (n > m_ancho - col) return false;
            if (kCiclo[tipo] != TRANSPARENTE) {
                if (uint64_t(fin - p) < uint64_t(n) * 2) return false;
                p += size_t(n) * 2;
            }
            tipo = (tipo + 1) & 3;
            col += n;
        }
    }
    return true;
}

RutinaFila CImagenRLE16::GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                                       bool enmascarado) const {
    if (!m_ancho) return nullptr;
    // Checked on the first request and kept, so rows changed afterwards through GetBloque or
    // GetDatos are not checked again.
    if (m_validada < 0) m_validada = ValidaFilas() ? 1 : 0;
    if (!m_validada) return nullptr;
    int32_t m = modo & 15;
    // Modes 8 to 15 return here without setting the blend state or looking at escalado and
    // enmascarado, so 14 and 15 draw with whatever state is already set.
    if (m > 7) return g_TablaFilasRLE16[m];
    // True for 6 and 7 only. The state is shared, so a later request can change how a routine
    // already handed out draws.
    if ((m & 6) == 6) {
        if (m == 7)
            SetEstadoMezcla(nivel, color);
        else
            SetNivelMezcla(nivel);
    }
    return g_TablaFilasRLE16[m + (escalado ? 8 : 0) + (enmascarado ? 16 : 0)];
}

bool CImagenRLE16::IsTransparente(int32_t x, int32_t y) const {
    int64_t cx = int64_t(x) + m_hotX, cy = int64_t(y) + m_hotY;
    if (!m_ancho || cx < 0 || cx >= m_ancho || cy < 0 || cy >= m_alto) return true;
    const uint8_t* fin = nullptr;
    const uint8_t* p = GetFila(int32_t(cy), &fin);
    if (!p) return true;
    // Stays true when the row's data ends before the column is reached.
    bool transparente = true;
    RecorreTramos(p, fin, m_ancho, [&](uint32_t col, uint32_t n, Clase clase, const uint8_t*) {
        if (cx >= col && cx < int64_t(col) + n) {
            transparente = clase == TRANSPARENTE;
            return false;
        }
        return true;
    });
    return transparente;
}
