// Row routines of library run-length and in-memory pictures against a per-pixel model of every
// drawing mode, plain, scaled and masked, at even and odd destination addresses.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "tests/EngineGrafico/AyudaLibrerias.h"
#include "tests/EngineGrafico/ReferenciaRGB565.h"
#include "utils/LittleEndian.h"

namespace {

constexpr int kNivel = 13;
constexpr uint16_t kTinte = 0x34a6;

// One plain row: transparent, translucent and opaque runs, an empty translucent run between opaque and
// transparent, and a long opaque stretch for the two-pixel path.
const std::vector<int> kFila = {-1,
                                -1,
                                grl::Translucido(1),
                                grl::Translucido(2),
                                grl::Translucido(3),
                                4,
                                5,
                                6,
                                7,
                                8,
                                9,
                                10,
                                11,
                                12,
                                -1,
                                grl::Translucido(13),
                                14,
                                15,
                                -1,
                                2,
                                3,
                                4};

enum Variante { PLANA, ESCALADA, ENMASCARADA, ESCALADA_ENMASCARADA };

struct Pixel {
    int clase; // 0 transparent, 1 translucent, 2 opaque
    uint16_t s;
};

uint16_t Esperado(int modo, bool memoria16, Variante v, const Pixel& p, uint16_t d, uint8_t m) {
    bool trans = p.clase == 1;
    // Scaled and masked, half-covered pixels of the half modes stay, except in 16-bit pictures.
    bool escMasc = v == ESCALADA_ENMASCARADA && !memoria16;
    if (p.clase == 0 || m >= 2) return d;
    if (m == 1) {
        if (modo <= 1) return (trans && escMasc) ? d : ref::MediaRapida(d, p.s);
        if ((modo == 3 || modo == 4) && escMasc) return d;
    }
    switch (modo) {
    case 0:
    case 1:
        return trans ? ref::MediaRapida(d, p.s) : p.s;
    case 2:
        return ref::Resta(d, p.s);
    case 3:
        return ref::MediaRapida(d, p.s);
    case 4:
        return (memoria16 && v == PLANA) || (memoria16 && v == ESCALADA) ? ref::Media(d, p.s)
                                                                         : ref::MediaRapida(d, p.s);
    case 5:
        return ref::Suma(d, p.s);
    case 6:
        return trans ? ref::Peso(d, ref::Media(d, p.s), kNivel) : ref::Peso(d, p.s, kNivel);
    default:
        return trans ? ref::Media(d, ref::Tinte(p.s, kNivel, kTinte)) : ref::Tinte(p.s, kNivel, kTinte);
    }
}

// Draws count pixels from the given start (first column, or 16.16 position) and returns them with
// what the model says, for the destination starting at an even or odd pixel of an aligned buffer.
struct Caso {
    int modo;
    Variante v;
    int32_t inicio;
    int32_t paso;
    int cuenta;
    bool impar;
};

void Comprueba(const CImagen& imagen, const std::vector<Pixel>& fuente, const uint16_t* paleta, const Caso& c,
               bool memoria16, int32_t fila = 0) {
    bool escalado = c.v == ESCALADA || c.v == ESCALADA_ENMASCARADA;
    bool enmascarado = c.v == ENMASCARADA || c.v == ESCALADA_ENMASCARADA;
    int modo = c.modo == 0 ? (MODO_NORMAL | MODO_BIT_ESPEJO) : c.modo;
    RutinaFila rutina = imagen.GetRutinaFila(modo, kNivel, kTinte, escalado, enmascarado);
    ASSERT_NE(rutina, nullptr) << "modo " << c.modo << " variante " << c.v;
    const size_t tam = size_t(c.cuenta) + 8;
    std::vector<uint16_t> buffer(tam);
    for (size_t i = 0; i < tam; i++)
        buffer[i] = uint16_t(0x9a5c + i * 0x0841 + (i * i >> 3) * 0x1234);
    uint16_t* d = buffer.data() + 2 + (c.impar ? 1 : 0);
    std::vector<uint16_t> antes(d, d + c.cuenta);
    // A scaled row reads the mask by source column, which runs past the count when shrinking.
    std::vector<uint8_t> mascara(tam * 2 + 64);
    for (size_t i = 0; i < mascara.size(); i++)
        mascara[i] = uint8_t((i * 7 / 3) % 3);
    const std::vector<uint16_t> fondo = buffer;
    rutina(&imagen, fila, d, c.cuenta, c.inicio, c.paso, paleta, mascara.data());
    for (size_t i = 0; i < tam; i++)
        if (buffer.data() + i < d || buffer.data() + i >= d + c.cuenta) {
            ASSERT_EQ(buffer[i], fondo[i]) << "written outside the row, mode " << c.modo << " start "
                                           << c.inicio << " count " << c.cuenta << " buffer pixel " << i;
        }
    int ancho = int(fuente.size());
    for (int k = 0; k < c.cuenta; k++) {
        int col, posDestino = k;
        uint8_t m = 0;
        if (escalado) {
            col = int((int64_t(c.inicio) + int64_t(k) * c.paso) >> 16);
            if (col >= ancho) {
                EXPECT_EQ(d[k], antes[k]) << "past the picture, pixel " << k;
                continue;
            }
            if (enmascarado) m = mascara[size_t(col - (c.inicio >> 16))];
        } else {
            col = c.inicio + k;
            if (col >= ancho) {
                EXPECT_EQ(d[k], antes[k]);
                continue;
            }
            if (c.modo == 0) posDestino = c.cuenta - 1 - k;
            if (enmascarado) m = mascara[size_t(k)];
        }
        uint16_t esperado =
            Esperado(c.modo, memoria16, c.v, fuente[size_t(col)], antes[size_t(posDestino)], m);
        EXPECT_EQ(d[posDestino], esperado) << "mode " << c.modo << " variant " << c.v << " start " << c.inicio
                                           << " odd " << c.impar << " destination pixel " << posDestino;
    }
}

std::vector<Caso> Casos(int primerModo, int ultimoModo, int ancho) {
    std::vector<Caso> casos;
    for (int modo = primerModo; modo <= ultimoModo; modo++)
        for (bool impar : {false, true}) {
            for (Variante v : {PLANA, ENMASCARADA})
                for (int col : {0, 3, 6})
                    if (modo != 0 || v == PLANA) casos.push_back({modo, v, col, 0, ancho - col, impar});
            if (modo == 0) continue;
            for (Variante v : {ESCALADA, ESCALADA_ENMASCARADA}) {
                casos.push_back({modo, v, 0, 0x8000, 50, impar});           // doubled
                casos.push_back({modo, v, 0x28000, 0x18000, 20, impar});    // shrunk, from column 2.5
                casos.push_back({modo, v, 0x10000, 0x10000, ancho, impar}); // one to one, running off
            }
        }
    return casos;
}

// What the model draws for a plain row of palette indices (-1 transparent, 256 + i translucent).
std::vector<Pixel> FuentePlana(const std::vector<int>& fila, const std::array<uint16_t, 256>& paleta) {
    std::vector<Pixel> fuente;
    for (int v : fila)
        fuente.push_back(v < 0      ? Pixel{0, 0}
                         : v >= 256 ? Pixel{1, paleta[size_t(v - 256)]}
                                    : Pixel{2, paleta[size_t(v)]});
    return fuente;
}

// A plain run-length picture of one row drawn in every mode and variant, or in the cases given.
void CompruebaRLE(const std::vector<int>& fila, const std::vector<Caso>& casos = {}) {
    CLibreriaGrafica lib;
    auto bytes = grl::EscribeGRL(
        {prueba::ImagenGRL("FILA", 2, uint32_t(fila.size()), {grl::FilaPlana(fila)})}, {prueba::PaletaGRL()});
    ASSERT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0);
    CImagen* imagen = lib.GetImagen("FILA");
    ASSERT_NE(imagen, nullptr);
    auto paleta = prueba::PaletaVariada();
    const std::vector<Pixel> fuente = FuentePlana(fila, paleta);
    for (const Caso& c : casos.empty() ? Casos(0, 7, int(fila.size())) : casos)
        Comprueba(*imagen, fuente, paleta.data(), c, false);
}

// A plain picture built in place: `codificadas` laid out one after another, and row r showing
// codificadas[cual[r]] through its offset, so that rows may share their data with any other row.
void CreaCompartida(CImagenRLE& imagen, uint32_t ancho, const std::vector<std::vector<uint8_t>>& codificadas,
                    const std::vector<int>& cual) {
    std::vector<uint32_t> offsets;
    uint32_t tam = 0;
    for (const auto& f : codificadas) {
        offsets.push_back(tam);
        tam += uint32_t(f.size());
    }
    ASSERT_EQ(imagen.Create(ancho, uint32_t(cual.size()), tam), 0);
    uint8_t* bloque = imagen.GetBloque();
    uint8_t* datos = bloque + 4 * cual.size();
    for (size_t r = 0; r < cual.size(); r++)
        le::Store32(bloque + 4 * r, offsets[size_t(cual[r])]);
    for (size_t i = 0; i < codificadas.size(); i++)
        memcpy(datos + offsets[i], codificadas[i].data(), codificadas[i].size());
    ASSERT_TRUE(imagen.ValidaFilas(0));
}

// The same row of palette indices as a 16-bit and an 8-bit in-memory picture, in every mode and variant.
void CompruebaMemoria(const std::vector<uint8_t>& indices, const uint16_t* paleta) {
    const uint32_t ancho = uint32_t(indices.size());
    CImagenMemoria m16, m8;
    ASSERT_EQ(m16.Create(ancho, 1, 16), 0);
    ASSERT_EQ(m8.Create(ancho, 1, 8), 0);
    std::vector<Pixel> fuente;
    for (uint32_t x = 0; x < ancho; x++) {
        m8.GetPixelsFila(0)[x] = indices[x];
        memcpy(m16.GetPixelsFila(0) + x * 2, &paleta[indices[x]], 2);
        fuente.push_back({2, paleta[indices[x]]});
    }
    for (const Caso& c : Casos(1, 6, int(ancho))) {
        Comprueba(m16, fuente, nullptr, c, true);
        Comprueba(m8, fuente, paleta, c, false);
    }
}

// Both kinds of row drawn wide and random: in-memory and run-length.
void FilasAnchasAzar() {
    constexpr int kAncho = 203;
    uint32_t semilla = 12345;
    auto azar = [&] { return (semilla = semilla * 1103515245u + 12345u) >> 8; };
    std::vector<uint16_t> paleta(256);
    for (uint16_t& v : paleta)
        v = uint16_t(azar());
    std::vector<uint8_t> indices;
    for (int x = 0; x < kAncho; x++)
        indices.push_back(uint8_t(azar()));
    CompruebaMemoria(indices, paleta.data());
    std::vector<int> fila;
    for (int x = 0; x < kAncho; x++) {
        uint32_t r = azar();
        fila.push_back(r % 9 == 0   ? -1
                       : r % 9 == 1 ? grl::Translucido(int(r >> 8) & 255)
                                    : int(r >> 8) & 255);
    }
    CompruebaRLE(fila);
    // Long runs of each kind, for the blocks drawn a vector at a time.
    std::vector<int> larga;
    for (int x = 0; x < kAncho; x++) {
        int fase = x % 71, v = int(azar() >> 4) & 255;
        larga.push_back(fase < 5 ? -1 : fase < 26 ? grl::Translucido(v) : v);
    }
    CompruebaRLE(larga);
}

// A row longer than the stretches a row is taken apart in, of runs of every kind at the lengths where the
// drawing changes step (empty, a few pixels, around a block of 64, the longest a length byte holds and
// past it), drawn unscaled from columns on and beside run ends for counts that stop inside runs, on their
// ends and at the row's end.
void FilasLargasDeTramos() {
    uint32_t semilla = 777;
    auto azar = [&] { return (semilla = semilla * 1103515245u + 12345u) >> 8; };
    const int largos[] = {1, 2, 3, 4, 63, 64, 65, 128, 255, 300};
    std::vector<int> fila;
    std::vector<int> finales; // columns where a run ends
    for (int tramo = 0; fila.size() < 1400; tramo++) {
        const int largo = largos[azar() % 10], clase = tramo % 3 == 0 ? 0 : int(azar() % 3);
        for (int i = 0; i < largo; i++) {
            const int v = int(azar() & 255);
            fila.push_back(clase == 0 ? -1 : clase == 1 ? grl::Translucido(v) : v);
        }
        finales.push_back(int(fila.size()));
    }
    const int ancho = int(fila.size());
    std::vector<Caso> casos;
    for (int modo = 1; modo <= 7; modo++)
        for (int inicio : {0, 1, 2, finales[3] - 1, finales[3], finales[3] + 1, 511, 513, finales[12]})
            for (int cuenta : {1, 2, 3, 64, 65, 512, 513, finales[20] - inicio, ancho - inicio})
                if (inicio < ancho && cuenta > 0)
                    casos.push_back({modo, PLANA, inicio, 0, cuenta, inicio % 2 == 1});
    CompruebaRLE(fila, casos);
}

// Keeps the rows to the instructions up to `nivel` while it lives.
class CLimiteNivel {
public:
    explicit CLimiteNivel(int nivel) {
#ifdef ZELMAR_MEZCLAS_SIMD
        mezclas_simd::LimitaNivel(nivel);
#else
        (void)nivel;
#endif
    }
    ~CLimiteNivel() {
#ifdef ZELMAR_MEZCLAS_SIMD
        mezclas_simd::LimitaNivel(mezclas_simd::NIVEL_AVX512);
#endif
    }
};

// Every instruction level this processor can run, the widest first.
std::vector<int> Niveles() {
    std::vector<int> v;
#ifdef ZELMAR_MEZCLAS_SIMD
    for (int n = mezclas_simd::GetNivelProcesador(); n >= mezclas_simd::NIVEL_SSE2; n--)
        v.push_back(n);
#else
    v.push_back(0);
#endif
    return v;
}

} // namespace

TEST(RutinasFila, RunLengthRowsMatchTheModelInEveryModeAndVariant) {
    CompruebaRLE(kFila);
}

TEST(RutinasFila, InMemoryRowsMatchTheModelForBothDepths) {
    auto paleta = prueba::PaletaVariada();
    constexpr int kAncho = 19;
    std::vector<uint8_t> indices;
    for (int x = 0; x < kAncho; x++)
        indices.push_back(uint8_t(x * 37 + 4));
    CompruebaMemoria(indices, paleta.data());
}

// Rows wide enough for the vectorised loops, their tails and every alignment, with random pixels on both
// sides, against the same per-pixel model; on the widest vectors the processor has and on SSE2 alone.
TEST(RutinasFila, WideRandomRowsMatchTheModel) {
    for (int nivel : Niveles()) {
        SCOPED_TRACE("instruction level " + std::to_string(nivel));
        CLimiteNivel limite(nivel);
        FilasAnchasAzar();
    }
}

TEST(RutinasFila, LongRunLengthRowsMatchTheModelFromAnyColumnForAnyCount) {
    for (int nivel : Niveles()) {
        SCOPED_TRACE("instruction level " + std::to_string(nivel));
        CLimiteNivel limite(nivel);
        FilasLargasDeTramos();
    }
}

// Each row of a picture is drawn from its own runs, whether it shares its data with the row above, with a
// row further up or with none, from a start column inside a run and on a run's end; and a picture whose
// rows point at the same data over and over keeps no more run starts than its data has bytes, and still
// draws right.
TEST(RutinasFila, RowsDrawTheirOwnRunsWhereverTheirDataLies) {
    constexpr int kAncho = 150;
    std::vector<std::vector<int>> filas(2);
    for (int x = 0; x < kAncho; x++) {
        filas[0].push_back(x % 37 < 4 ? -1 : x % 37 < 6 ? grl::Translucido(x) : (x * 7) & 255);
        filas[1].push_back(x % 5 == 0 ? (x * 3) & 255 : x % 5 == 1 ? grl::Translucido(x + 9) : -1);
    }
    const std::vector<std::vector<uint8_t>> codificadas = {grl::FilaPlana(filas[0]),
                                                           grl::FilaPlana(filas[1])};
    auto paleta = prueba::PaletaVariada();
    const std::vector<Pixel> fuentes[] = {FuentePlana(filas[0], paleta), FuentePlana(filas[1], paleta)};
    auto dibujaFilas = [&](const CImagenRLE& imagen, const std::vector<int>& cual) {
        for (size_t r = 0; r < cual.size(); r++)
            for (int modo : {1, 5, 6})
                for (int inicio : {0, 4, 6, 74})
                    Comprueba(imagen, fuentes[cual[r]], paleta.data(),
                              {modo, PLANA, inicio, 0, kAncho - inicio, false}, false, int32_t(r));
    };
    const std::vector<int> mezcladas = {0, 0, 1, 0, 1, 1};
    const std::vector<int> alternas = [] {
        std::vector<int> v;
        for (int r = 0; r < 64; r++)
            v.push_back(r & 1);
        return v;
    }();
    CImagenRLE compartida, alterna;
    CreaCompartida(compartida, kAncho, codificadas, mezcladas);
    CreaCompartida(alterna, kAncho, codificadas, alternas);
    EXPECT_EQ(compartida.GetTramosFila(0) != nullptr, CImagenRLE::LeeBloques());
    EXPECT_EQ(alterna.GetTramosFila(0), nullptr) << "more run starts than bytes of data";
    for (int nivel : Niveles()) {
        SCOPED_TRACE("instruction level " + std::to_string(nivel));
        CLimiteNivel limite(nivel);
        dibujaFilas(compartida, mezcladas);
        dibujaFilas(alterna, {0, 1, 0, 1});
    }
}

// A picture of long transparent runs with a few pixels keeps no decoded blocks, which would outweigh its
// data many times, and draws by walking its runs, from any column, at every instruction level.
TEST(RutinasFila, AMostlyTransparentPictureKeepsNoBlocksAndStillDrawsRight) {
    constexpr int kAncho = 700;
    std::vector<int> fila(kAncho, -1);
    fila[300] = 7;
    fila[301] = grl::Translucido(9);
    fila[640] = 200;
    auto paleta = prueba::PaletaVariada();
    CImagenRLE imagen;
    CreaCompartida(imagen, kAncho, {grl::FilaPlana(fila)}, {0});
    EXPECT_EQ(imagen.GetTramosFila(0), nullptr);
    EXPECT_EQ(imagen.GetTamTramos(), 0u);
    const std::vector<Pixel> fuente = FuentePlana(fila, paleta);
    for (int nivel : Niveles()) {
        SCOPED_TRACE("instruction level " + std::to_string(nivel));
        CLimiteNivel limite(nivel);
        for (int modo : {1, 3, 5})
            for (int inicio : {0, 256, 301, 639})
                Comprueba(imagen, fuente, paleta.data(), {modo, PLANA, inicio, 0, kAncho - inicio, false},
                          false);
    }
}

// The whole-row blends against their per-pixel formulas, over random pixels and the channel extremes, at
// every weight, on every vector width, for rows of every length up to a few vectors; and palette rows
// against their table.
TEST(RutinasFila, VectorBlendsEqualTheirPixelFormulas) {
#ifdef ZELMAR_MEZCLAS_SIMD
    using namespace nucleos_mezcla;
    uint32_t semilla = 99;
    auto azar = [&] { return uint16_t((semilla = semilla * 1103515245u + 12345u) >> 10); };
    const uint16_t extremos[] = {0x0000, 0xffff, 0xf800, 0x07e0, 0x001f, 0x0821, 0xf7de, 0x7bef};
    std::vector<uint16_t> fuente(67), destino(67);
    for (int nivel : Niveles()) {
        CLimiteNivel limite(nivel);
        for (uint32_t w = 0; w <= 32; w++) {
            SetNivelMezcla(int32_t(w));
            for (size_t i = 0; i < fuente.size(); i++) {
                fuente[i] = i < 8 ? extremos[i] : azar();
                destino[i] = i % 9 < 8 ? extremos[(i * 5) % 8] : azar();
            }
            struct Caso {
                Formula f;
                uint16_t (*pixel)(uint32_t, uint32_t);
            } casos[] = {{SUMA, GetMezclaAditiva16},
                         {RESTA, GetMezclaSustractiva16},
                         {MEDIA, GetMediaRapida16},
                         {MEDIA_EXACTA, GetMezclaMedia16},
                         {PESO, GetMezclaAlfa16}};
            for (const Caso& c : casos)
                for (uint32_t n : {7u, 8u, 16u, 31u, 67u}) {
                    std::vector<uint16_t> d = destino;
                    const auto* s = reinterpret_cast<const uint8_t*>(fuente.data());
                    uint32_t hechos = 0;
                    switch (c.f) {
                    case SUMA:
                        hechos = mezclas_simd::Fila<SUMA>(d.data(), s, n);
                        break;
                    case RESTA:
                        hechos = mezclas_simd::Fila<RESTA>(d.data(), s, n);
                        break;
                    case MEDIA:
                        hechos = mezclas_simd::Fila<MEDIA>(d.data(), s, n);
                        break;
                    case MEDIA_EXACTA:
                        hechos = mezclas_simd::Fila<MEDIA_EXACTA>(d.data(), s, n);
                        break;
                    case PESO:
                        hechos = mezclas_simd::Fila<PESO>(d.data(), s, n, w);
                        break;
                    }
                    EXPECT_EQ(hechos, n - n % 8) << "formula " << c.f << " n " << n;
                    for (uint32_t i = 0; i < destino.size(); i++)
                        ASSERT_EQ(d[i], i < hechos ? c.pixel(destino[i], fuente[i]) : destino[i])
                            << "formula " << c.f << " weight " << w << " n " << n << " pixel " << i
                            << " level " << nivel;
                }
        }
    }
    SetNivelMezcla(32);
    std::vector<uint16_t> paleta(256);
    std::vector<uint8_t> indices(200);
    for (uint16_t& v : paleta)
        v = azar();
    for (size_t i = 0; i < indices.size(); i++)
        indices[i] = i % 7 == 0 ? 255 : i % 11 == 0 ? 0 : uint8_t(azar());
    for (int nivel : Niveles()) {
        CLimiteNivel limite(nivel);
        for (uint32_t n : {1u, 63u, 64u, 65u, 130u, 200u}) {
            std::vector<uint16_t> d(indices.size() + 1, 0x5a5a);
            mezclas_simd::CPaletaFila tabla(paleta.data());
            const uint32_t hechos = mezclas_simd::FilaPaleta(d.data(), indices.data(), n, tabla);
            EXPECT_TRUE(hechos == 0 || hechos == n) << n;
            for (uint32_t i = 0; i < d.size(); i++)
                ASSERT_EQ(d[i], i < hechos ? paleta[indices[i]] : 0x5a5a)
                    << "level " << nivel << " n " << n << " pixel " << i;
        }
    }
#else
    GTEST_SKIP() << "no vector blends on this processor";
#endif
}

TEST(RutinasFila, SelectionFollowsKindFlagsAndMode) {
    CImagenMemoria m32, m16;
    ASSERT_EQ(m32.Create(4, 1, 32), 0);
    ASSERT_EQ(m16.Create(4, 1, 16), 0);
    for (int modo = 0; modo < 8; modo++)
        EXPECT_EQ(m32.GetRutinaFila(modo, 16, 0, false, false), nullptr);
    EXPECT_EQ(m16.GetRutinaFila(0, 16, 0, false, false), nullptr);
    EXPECT_EQ(m16.GetRutinaFila(7, 16, 0, false, false), nullptr);
    EXPECT_EQ(CImagenMemoria().Create(4, 1, 24), 1);

    // Per-pixel alpha has nothing for modes 0 and 7; with 0x200 mode 1 lands on the add routine, and a
    // shift past the group gives none rather than a routine of another calling form.
    std::vector<std::pair<int, int>> alfa = {{1, 16}, {2, 8}};
    auto bytes = grl::EscribeGRL({prueba::ImagenGRL("A", 2 | 0x100, 2, {grl::FilaAlfa(alfa)}),
                                  prueba::ImagenGRL("ADD", 2 | 0x100 | 0x200, 2, {grl::FilaAlfa(alfa)})},
                                 {prueba::PaletaGRL()});
    CLibreriaGrafica lib;
    ASSERT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0);
    CImagen* a = lib.GetImagen("A");
    CImagen* add = lib.GetImagen("ADD");
    EXPECT_EQ(a->GetRutinaFila(0, 16, 0, false, false), nullptr);
    EXPECT_EQ(a->GetRutinaFila(7, 16, 0, false, false), nullptr);
    EXPECT_EQ(a->GetRutinaFila(MODO_NORMAL | MODO_BIT_ESPEJO, 16, 0, false, false), nullptr);
    EXPECT_EQ(add->GetRutinaFila(1, 16, 0, false, false), a->GetRutinaFila(5, 16, 0, false, false));
    EXPECT_EQ(add->GetRutinaFila(5, 16, 0, false, false), nullptr);
    a->Free();
    for (int modo = 0; modo < 8; modo++)
        EXPECT_EQ(a->GetRutinaFila(modo, 16, 0, false, false), nullptr);
}

TEST(RutinasFila, BlendEdgesOfTheFormulas) {
    SetNivelMezcla(32);
    EXPECT_EQ(GetMezclaAlfa16(0x1234, 0xabcd), 0xabcd);
    SetNivelMezcla(0);
    EXPECT_EQ(GetMezclaAlfa16(0x1234, 0xabcd), 0x1234);
    EXPECT_EQ(GetMezclaAditiva16(0xffff, 0xffff), 0xffff);
    EXPECT_EQ(GetMezclaSustractiva16(0x0000, 0xffff), 0x0000);
    // A carry fills its channel and stays as the lowest bit of the next one.
    EXPECT_EQ(GetMezclaAditiva16(0x001f, 0x0001), 0x003f);
    EXPECT_EQ(GetMezclaAditiva16(0x07e0, 0x0020), 0x0fe0);
    // Mode 4 of 16-bit pictures keeps the lowest bit that mode 3 loses.
    EXPECT_EQ(GetMezclaMedia16(0x0821, 0x0821), 0x0821);
    EXPECT_EQ(GetMediaRapida16(0x0821, 0x0821), 0x0000);
    // Exhaustive enough: every blend agrees with the per-channel model over a spread of pairs.
    auto p = prueba::PaletaVariada();
    SetEstadoMezcla(kNivel, kTinte);
    for (uint16_t d : p)
        for (int j = 0; j < 256; j += 7) {
            uint16_t s = p[size_t(j)];
            ASSERT_EQ(GetMezclaAditiva16(d, s), ref::Suma(d, s));
            ASSERT_EQ(GetMezclaSustractiva16(d, s), ref::Resta(d, s));
            ASSERT_EQ(GetMezclaMedia16(d, s), ref::Media(d, s));
            ASSERT_EQ(GetMediaRapida16(d, s), ref::MediaRapida(d, s));
            ASSERT_EQ(GetMezclaAlfa16(d, s), ref::Peso(d, s, kNivel));
            ASSERT_EQ(GetMezclaTinte16(s), ref::Tinte(s, kNivel, kTinte));
            ASSERT_EQ(GetMediaRapidaPar(uint32_t(d) | uint32_t(s) << 16, uint32_t(s) | uint32_t(d) << 16),
                      uint32_t(ref::MediaRapida(d, s)) * 0x10001u);
        }
}
