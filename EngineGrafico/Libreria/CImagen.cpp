// The picture base, the in-memory picture and the run-length library picture: storage, checks of
// the coded rows, the 8-bit copy and the choice of row routine.
#include "EngineGrafico/Libreria/CImagen.h"

#include <algorithm>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/Filas/CodigosFila.h"
#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "utils/LittleEndian.h"

namespace {
IEnlaceTexturasImagen* g_enlaceTexturas = nullptr;

// Calls f with a value of the codec type that reads rows of the coding.
template <class F> bool ConCodec(CImagenRLE::Codificacion cod, F&& f) {
    switch (cod) {
    case CImagenRLE::COD_PLANA:
        return f(CodPlana{});
    case CImagenRLE::COD_ALFA:
        return f(CodAlfa{});
    case CImagenRLE::COD_4BITS:
        return f(Cod4Bits{});
    default:
        return f(Cod4BitsAlfa{});
    }
}

template <class F>
bool RecorreFilaCod(CImagenRLE::Codificacion cod, const uint8_t* p, const uint8_t* fin, uint32_t ancho,
                    F&& f) {
    return ConCodec(cod, [&](auto c) { return RecorreFila<decltype(c)>(p, fin, ancho, f); });
}

// The largest of n bytes, sixteen at a time where the processor can.
uint8_t MayorByte(const uint8_t* d, uint32_t n) {
#if defined(__SSE2__)
    if (n >= 16) {
        auto carga = [&](uint32_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)); };
        __m128i m = carga(0);
        for (uint32_t i = 16; i + 16 <= n; i += 16)
            m = _mm_max_epu8(m, carga(i));
        m = _mm_max_epu8(m, carga(n - 16)); // the last bytes, overlapping the ones already seen
        m = _mm_max_epu8(m, _mm_srli_si128(m, 8));
        m = _mm_max_epu8(m, _mm_srli_si128(m, 4));
        m = _mm_max_epu8(m, _mm_srli_si128(m, 2));
        m = _mm_max_epu8(m, _mm_srli_si128(m, 1));
        return uint8_t(_mm_cvtsi128_si32(m));
    }
#endif
    uint8_t m = 0;
    for (uint32_t i = 0; i < n; i++)
        m = std::max(m, d[i]);
    return m;
}

// ValidaTablaTramos for the plain coding, written out: every library picture goes through it at start,
// and the general walker's per-run call and class choices cost more than the runs' own checks. Indices
// reaching `limite` reject the picture; a limit above 255 checks none.
bool ValidaFilasPlanas(const uint8_t* tabla, uint32_t alto, const uint8_t* datos, uint32_t tamDatos,
                       uint32_t ancho, uint32_t limite) {
    if (!ancho) return true;
    const uint8_t* fin = datos + tamDatos;
    const uint64_t maxTramos = uint64_t(ancho) * 4 + 4;
    for (uint32_t fila = 0; fila < alto; fila++) {
        const uint32_t offset = le::Load32(tabla + size_t(fila) * 4);
        if (offset >= tamDatos) return false;
        const uint8_t* p = datos + offset;
        uint32_t col = 0;
        uint64_t tramos = 0;
        // A run's count; false when it leaves the row or the data.
        auto cuenta = [&](uint32_t& n) __attribute__((always_inline)) {
            if (p >= fin || ++tramos > maxTramos) return false;
            n = *p++;
            return n <= ancho - col;
        };
        // The runs come as one transparent and three of pixels (their indices after the count), over and
        // over until the width is covered: a group at a time, so no run asks which it is.
        auto pixeles = [&]() __attribute__((always_inline)) {
            uint32_t n;
            if (!cuenta(n)) return false;
            if (n) {
                if (size_t(fin - p) < n || (limite <= 255 && MayorByte(p, n) >= limite)) return false;
                p += n;
                col += n;
            }
            return true;
        };
        while (col < ancho) {
            uint32_t n;
            if (!cuenta(n)) return false;
            col += n;
            if (col >= ancho) break;
            if (!pixeles()) return false;
            if (col >= ancho) break;
            if (!pixeles()) return false;
            if (col >= ancho) break;
            if (!pixeles()) return false;
        }
        while (fila + 1 < alto && le::Load32(tabla + size_t(fila + 1) * 4) == offset)
            fila++;
    }
    return true;
}

bool TamanoAceptable(uint32_t ancho, uint32_t alto) {
    return ancho <= kMaxLadoImagen && alto <= kMaxLadoImagen && uint64_t(ancho) * alto <= kMaxPixelsImagen;
}
} // namespace

void SetEnlaceTexturasImagen(IEnlaceTexturasImagen* enlace) {
    g_enlaceTexturas = enlace;
}

CImagen::CImagen()
    : m_formatoTextura(0), m_slotTextura(-1), m_slotPaletaTextura(-1), m_ancho(0), m_alto(0), m_flags(0),
      m_hotX(0), m_hotY(0), m_paleta(nullptr) {}

CImagen::~CImagen() {}

void CImagen::GetFila(void* buffer, int32_t, int32_t, int32_t cuenta) const {
    if (!buffer || cuenta <= 0) return;
    size_t bytes = (m_flags & IMG_32BITS) ? 4 : (m_flags & IMG_16BITS) ? 2 : 1;
    memset(buffer, 0, bytes * size_t(cuenta));
}

// ---- CImagenMemoria ----

int CImagenMemoria::Create(uint32_t ancho, uint32_t alto, int bits) {
    Free();
    uint32_t bytes = bits == 32 ? 4 : bits == 16 ? 2 : bits == 8 ? 1 : 0;
    if (!bytes || !TamanoAceptable(ancho, alto)) return 1;
    // Offsets, then the pixels 4-byte aligned, with the slack the row routines may touch.
    size_t tamOffsets = (size_t(alto) * 4 + 3) & ~size_t(3);
    size_t tamPixels = size_t(alto) * (size_t(ancho) + 4 / bytes) * bytes + 8;
    m_bloque.reset(new (std::nothrow) uint8_t[tamOffsets + tamPixels]);
    if (!m_bloque) return 1;
    m_offsets = reinterpret_cast<int32_t*>(m_bloque.get());
    m_pixels = m_bloque.get() + tamOffsets;
    for (uint32_t r = 0; r < alto; r++)
        m_offsets[r] = int32_t(r * ancho * bytes);
    m_ancho = ancho;
    m_alto = alto;
    m_hotX = m_hotY = 0;
    m_flags = bits == 32 ? uint32_t(IMG_32BITS) : bits == 16 ? uint32_t(IMG_16BITS) : 0u;
    SetPaleta(nullptr);
    return 0;
}

void CImagenMemoria::Free() {
    if (!m_ancho) return;
    m_bloque.reset();
    m_offsets = nullptr;
    m_pixels = nullptr;
    m_ancho = 0;
}

RutinaFila CImagenMemoria::GetRutinaFila(int32_t modo, int32_t nivel, uint32_t, bool escalado,
                                         bool enmascarado) const {
    int32_t m = modo & 15;
    if (!m_ancho || (m_flags & IMG_32BITS) || m > 6) return nullptr;
    SetNivelMezcla(nivel);
    int indice = m + (escalado ? 7 : 0) + (enmascarado ? 14 : 0);
    return (m_flags & IMG_16BITS) ? g_RutinasMemoria16[indice] : g_RutinasMemoria8[indice];
}

// ---- CImagenRLE ----

int CImagenRLE::Create(uint32_t ancho, uint32_t alto, uint32_t tamDatos, InicioBloque inicio) {
    Free();
    if (!TamanoAceptable(ancho, alto)) return 1;
    // Four spare bytes: an empty row data area still has a readable end, and they are always zero.
    const size_t tam = size_t(alto) * 4 + tamDatos;
    m_bloque.reset(inicio == BLOQUE_A_CEROS ? new (std::nothrow) uint8_t[tam + 4]()
                                            : new (std::nothrow) uint8_t[tam + 4]);
    if (!m_bloque) return 1;
    if (inicio != BLOQUE_A_CEROS) memset(m_bloque.get() + tam, 0, 4);
    m_tamDatos = tamDatos;
    m_datos = m_bloque.get() + size_t(alto) * 4;
    m_ancho = ancho;
    m_alto = alto;
    m_flags = 2;
    m_hotX = m_hotY = 0;
    return 0;
}

int CImagenRLE::CreateTextura(uint32_t ancho, uint32_t alto, uint32_t tamDatos, InicioBloque inicio) {
    if (Create(ancho, alto, tamDatos, inicio)) return 1;
    m_flags = 4;
    m_copia8.reset(new (std::nothrow) uint8_t[size_t(ancho) * alto + 1]);
    if (!m_copia8) {
        Free();
        return 1;
    }
    memset(m_copia8.get(), 255, size_t(ancho) * alto);
    if (g_enlaceTexturas && m_slotTextura == -1 && g_enlaceTexturas->IsDispositivoUsable())
        g_enlaceTexturas->CreateTextura(*this);
    return 0;
}

void CImagenRLE::Free() {
    if (!m_ancho && !m_bloque) return;
    m_copia8.reset();
    m_bloque.reset();
    m_tramos.reset();
    m_indices.reset();
    m_tamTramos = 0;
    m_inicioTramos.reset();
    m_filasValidas = false;
    m_datos = nullptr;
    m_tamDatos = 0;
    if ((m_slotTextura != -1 || m_slotPaletaTextura != -1) && g_enlaceTexturas)
        g_enlaceTexturas->ReleaseTextura(*this);
    m_slotTextura = m_slotPaletaTextura = -1;
    m_ancho = 0;
}

void CImagenRLE::SetPaleta(CPaleta* paleta) {
    m_paleta = paleta;
    if (GetTipo() == 4 && paleta && paleta->GetNumColores() && g_enlaceTexturas)
        g_enlaceTexturas->SetPaletaTextura(*this, paleta);
}

void CImagenRLE::Restore() {
    if (GetTipo() != 4 || !m_ancho || !g_enlaceTexturas || !g_enlaceTexturas->IsDispositivoUsable()) return;
    if (m_slotTextura == -1) g_enlaceTexturas->CreateTextura(*this);
    g_enlaceTexturas->Upload(*this);
}

CImagenRLE::Codificacion CImagenRLE::GetCodificacion() const {
    if (m_flags & IMG_4BITS) return (m_flags & IMG_ALFA) ? COD_4BITS_ALFA : COD_4BITS;
    return (m_flags & IMG_ALFA) ? COD_ALFA : COD_PLANA;
}

const uint8_t* CImagenRLE::GetDatosFila(uint32_t fila) const {
    if (fila >= m_alto || !m_bloque) return nullptr;
    return m_datos + le::Load32(m_bloque.get() + size_t(fila) * 4);
}

const CTramoFila* CImagenRLE::GetTramosFila(uint32_t fila) const {
    if (fila >= m_alto || !m_inicioTramos) return nullptr;
    return m_tramos.get() + m_inicioTramos[fila];
}

const uint8_t* CImagenRLE::GetIndicesTramos(uint32_t fila) const {
    if (fila >= m_alto || !m_inicioTramos) return nullptr;
    return m_indices[m_inicioTramos[fila]].indices;
}

bool CImagenRLE::ValidaFilas(uint32_t numColores) {
    m_filasValidas = false;
    m_tramos.reset();
    m_indices.reset();
    m_tamTramos = 0;
    m_inicioTramos.reset();
    if (!m_bloque) return false;
    if (GetCodificacion() == COD_PLANA) {
        const uint32_t limite = numColores ? numColores : 256;
        m_filasValidas = ValidaFilasPlanas(m_bloque.get(), m_alto, m_datos, m_tamDatos, m_ancho, limite);
        if (m_filasValidas && LeeBloques()) ConstruyeTramos();
        return m_filasValidas;
    }
    m_filasValidas = ConCodec(GetCodificacion(), [&](auto c) {
        using Cod = decltype(c);
        // A run's largest index is all the palette check needs: a loop the compiler widens, where a call
        // per pixel took a third of the program's start.
        auto revisa = [&](uint32_t, int, const uint8_t* d, uint32_t n) {
            uint32_t mayor = 0;
            for (uint32_t i = 0; i < n; i++)
                mayor = std::max(mayor, Cod::Indice(d, i));
            return mayor < numColores;
        };
        auto nada = [](uint32_t, int, const uint8_t*, uint32_t) { return true; };
        // A palette as large as the coding's indices reach has nothing to check against.
        constexpr bool k4Bits = std::is_same_v<Cod, Cod4Bits> || std::is_same_v<Cod, Cod4BitsAlfa>;
        const bool revisar = numColores && numColores <= (k4Bits ? 15u : 255u);
        const uint8_t* const t = m_bloque.get();
        if (revisar) return ValidaTablaTramos<Cod>(t, m_alto, m_datos, m_tamDatos, m_ancho, revisa);
        return ValidaTablaTramos<Cod>(t, m_alto, m_datos, m_tamDatos, m_ancho, nada);
    });
    return m_filasValidas;
}

bool CImagenRLE::LeeBloques() {
#if defined(ZELMAR_MEZCLAS_SIMD)
    return mezclas_simd::GetNivelProcesador() >= mezclas_simd::NIVEL_AVX512;
#else
    return false;
#endif
}

void CImagenRLE::ConstruyeTramos() {
    if (!m_ancho || !m_alto) return;
    const uint8_t* fin = m_datos + m_tamDatos;
    // Calls f(offset of the run's first index from the row's start, column, kind, length) for every drawn
    // run of the row, counting every run in `runs`; false when the runs leave the data. The rows have been
    // checked, but the blocks are what the drawing reads without further checks, so they are checked again
    // here.
    uint64_t runs = 0;
    auto recorre = [&](uint32_t fila, auto&& f) {
        const uint8_t* inicio = GetDatosFila(fila);
        const uint8_t* p = inicio;
        uint32_t col = 0;
        for (int tipo = 0; col < m_ancho; tipo = CodPlana::Sig(tipo), runs++) {
            if (p >= fin) return false;
            const uint32_t n = *p++;
            if (n > m_ancho - col) return false;
            if (CodPlana::Dibujado(tipo)) {
                if (size_t(fin - p) < n) return false;
                f(uint32_t(p - inicio), col, tipo, n);
                p += n;
            }
            col += n;
        }
        return true;
    };
    // Rows that share their data with the row above share its blocks.
    auto comparte = [&](uint32_t fila) {
        return fila && le::Load32(m_bloque.get() + size_t(fila) * 4) ==
                           le::Load32(m_bloque.get() + size_t(fila - 1) * 4);
    };
    // Rows that point again and again at the same data would make the blocks outgrow the data: the
    // runs they walk are bounded by the data's bytes.
    const uint32_t porFila = (m_ancho + 63) / 64;
    uint64_t bloques = 0;
    for (uint32_t fila = 0; fila < m_alto; fila++) {
        if (comparte(fila)) continue;
        if (!recorre(fila, [](uint32_t, uint32_t, int, uint32_t) {}) || runs > uint64_t(m_tamDatos) + m_alto)
            return;
        bloques += porFila;
    }
    // The blocks take 80 bytes for 64 columns whatever the rows hold, which for rows mostly transparent,
    // or much narrower than a block (a font's glyphs), is many times their data: those pictures keep none,
    // and their runs are walked a run a step. Sprites and backgrounds take one to two times their data.
    if (bloques * (sizeof(CTramoFila) + sizeof(CIndicesBloque)) >
        4 * (uint64_t(m_tamDatos) + 4 * uint64_t(m_alto)))
        return;
    std::unique_ptr<uint32_t[]> inicios(new (std::nothrow) uint32_t[m_alto]);
    std::unique_ptr<CTramoFila[]> tramos(new (std::nothrow) CTramoFila[bloques]());
    std::unique_ptr<CIndicesBloque[]> indices(new (std::nothrow) CIndicesBloque[bloques]());
    if (!inicios || !tramos || !indices) return;
    uint32_t base = 0;
    for (uint32_t fila = 0; fila < m_alto; fila++) {
        if (comparte(fila)) {
            inicios[fila] = inicios[fila - 1];
            continue;
        }
        inicios[fila] = base;
        const uint8_t* datos = GetDatosFila(fila);
        // A run at a time, in its pieces within each block: a mask of its bits and a copy of its indices.
        recorre(fila, [&](uint32_t offset, uint32_t col, int tipo, uint32_t n) {
            for (uint32_t i = 0; i < n;) {
                const uint32_t c = col + i, b = base + c / 64, desde = c % 64;
                const uint32_t trozo = std::min(n - i, 64 - desde);
                const uint64_t bits = (trozo == 64 ? ~uint64_t(0) : (uint64_t(1) << trozo) - 1) << desde;
                tramos[b].dibujados |= bits;
                if (CodPlana::Translucido(tipo)) tramos[b].translucidos |= bits;
                memcpy(indices[b].indices + desde, datos + offset + i, trozo);
                i += trozo;
            }
        });
        base += porFila;
    }
    m_tramos = std::move(tramos);
    m_indices = std::move(indices);
    m_tamTramos = size_t(bloques);
    m_inicioTramos = std::move(inicios);
}

void CImagenRLE::ExpandIndices() {
    if (!m_copia8 || !m_filasValidas) return;
    Codificacion cod = GetCodificacion();
    const uint8_t* fin = m_datos + m_tamDatos;
    for (uint32_t fila = 0; fila < m_alto; fila++) {
        uint8_t* destino = m_copia8.get() + size_t(fila) * m_ancho;
        memset(destino, 255, m_ancho);
        RecorreFilaCod(
            cod, GetDatosFila(fila), fin, m_ancho, [&](uint32_t col, int clase, uint32_t indice, uint32_t) {
                destino[col] = clase == CLASE_TRANSLUCIDO ? uint8_t(indice - 128) : uint8_t(indice);
            });
    }
}

void CImagenRLE::CopyIndices(uint8_t* destino, int32_t pasoFila) const {
    if (!destino || !m_filasValidas) return;
    Codificacion cod = GetCodificacion();
    const uint8_t* fin = m_datos + m_tamDatos;
    for (uint32_t fila = 0; fila < m_alto; fila++) {
        uint8_t* d = destino + ptrdiff_t(fila) * pasoFila;
        RecorreFilaCod(cod, GetDatosFila(fila), fin, m_ancho,
                       [&](uint32_t col, int, uint32_t indice, uint32_t) { d[col] = uint8_t(indice); });
    }
}

void CImagenRLE::GetFila(void* buffer, int32_t fila, int32_t primeraColumna, int32_t cuenta) const {
    if (!buffer || cuenta <= 0) return;
    uint8_t* d = static_cast<uint8_t*>(buffer);
    memset(d, 0, size_t(cuenta));
    if (!m_filasValidas || fila < 0 || uint32_t(fila) >= m_alto || GetCodificacion() != COD_PLANA) return;
    int64_t desde = primeraColumna, hasta = int64_t(primeraColumna) + cuenta;
    RecorreFila<CodPlana>(GetDatosFila(uint32_t(fila)), m_datos + m_tamDatos, m_ancho,
                          [&](uint32_t col, int, uint32_t indice, uint32_t) {
                              if (col >= desde && col < hasta) d[col - desde] = uint8_t(indice);
                          });
}

RutinaFila CImagenRLE::GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                                     bool enmascarado) const {
    int32_t m = modo & 15;
    if (!m_ancho || !m_filasValidas || m > 7) return nullptr;
    Codificacion cod = GetCodificacion();
    if (modo & MODO_BIT_ESPEJO) {
        // The mirrored routine reads the plain coding only.
        if (escalado || enmascarado || m != MODO_NORMAL || cod != COD_PLANA) return nullptr;
        return g_RutinasRLE[0];
    }
    if (m == MODO_ALFA) SetNivelMezcla(nivel);
    if (m == MODO_TINTE) SetEstadoMezcla(nivel, color);
    int indice = m + (escalado ? 8 : 0) + (enmascarado ? 16 : 0);
    if (m_flags & IMG_ALFA) {
        int desplazamiento = (m_flags & IMG_ADITIVA) ? 4 : (m_flags & IMG_SUSTRACTIVA) ? 1 : 0;
        // A shift past the group's eight entries would land on a routine of another calling form.
        if (m + desplazamiento > 7) return nullptr;
        indice += 32 + desplazamiento;
    }
    if (m_flags & IMG_4BITS) indice += 64;
    return indice < kNumRutinasRLE ? g_RutinasRLE[indice] : nullptr;
}
