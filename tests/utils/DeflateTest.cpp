#include "CorpusDeflate.h"
#include "FicheroMemoria.h"
#include "RestauraFormaCrc.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "utils/Compresion/CrcDeflate.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Comprime(const Bytes& datos, size_t trozo = 50000) {
    CFicheroMemoria f;
    CCompresorDeflate c;
    EXPECT_EQ(c.Open(&f), 0);
    for (size_t i = 0; i < datos.size(); i += trozo) {
        int32_t k = int32_t(std::min(trozo, datos.size() - i));
        EXPECT_EQ(c.Write(datos.data() + i, k), k);
    }
    EXPECT_EQ(c.Close(), 0);
    return f.m_datos;
}

// Reads the whole stream in pieces of the given size; false when a read reports an error. enSitio
// false reads it as from a file on disk, whose bytes come only through Read.
bool Descomprime(const Bytes& fichero, Bytes& salida, int32_t trozo = 70000, bool enSitio = true) {
    CFicheroMemoria f(fichero);
    f.m_bEnSitio = enSitio;
    CDescompresorDeflate d;
    if (d.Open(&f) != 0) return false;
    salida.clear();
    std::vector<uint8_t> buf(static_cast<size_t>(trozo));
    for (;;) {
        int32_t r = d.Read(buf.data(), trozo);
        if (r < 0) return false;
        salida.insert(salida.end(), buf.begin(), buf.begin() + r);
        if (r < trozo) return true;
    }
}

uint32_t CrcZlib(const Bytes& v) {
    return uint32_t(crc32(0, v.data(), uInt(v.size())));
}

bool InflateZlib(const uint8_t* p, size_t n, Bytes& salida) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<uint8_t*>(p);
    z.avail_in = uInt(n);
    salida.clear();
    uint8_t buf[65536];
    int r;
    do {
        z.next_out = buf;
        z.avail_out = sizeof(buf);
        r = inflate(&z, Z_NO_FLUSH);
        salida.insert(salida.end(), buf, buf + (sizeof(buf) - z.avail_out));
    } while (r == Z_OK);
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

// zlib's raw DEFLATE framed as a compressed save: the CRC, then the blocks.
Bytes DeflateZlib(const Bytes& datos, int nivel, int estrategia = Z_DEFAULT_STRATEGY) {
    z_stream z{};
    deflateInit2(&z, nivel, Z_DEFLATED, -15, 8, estrategia);
    Bytes salida(deflateBound(&z, uLong(datos.size())) + 4);
    le::Store32(salida.data(), CrcZlib(datos));
    z.next_in = const_cast<uint8_t*>(datos.data());
    z.avail_in = uInt(datos.size());
    z.next_out = salida.data() + 4;
    z.avail_out = uInt(salida.size() - 4);
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    salida.resize(z.total_out + 4);
    deflateEnd(&z);
    return salida;
}

struct CasoCorpus {
    const char* nombre;
    Bytes datos;
};

std::vector<CasoCorpus> Corpus() {
    return {{"empty", {}},
            {"one byte", {'a'}},
            {"abc", {'a', 'b', 'c'}},
            {"incompressible", corpus::Aleatorio(70000)},
            {"zeros", Bytes(1 << 20, 0)},
            {"short pattern", corpus::Repetido(300000, "abcabd")},
            {"save-like, multi-megabyte", corpus::Partida(2500000)}};
}

} // namespace

TEST(Deflate, InteroperatesWithZlibBothWays) {
    for (const CasoCorpus& c : Corpus()) {
        SCOPED_TRACE(c.nombre);
        Bytes nuestro = Comprime(c.datos);
        ASSERT_GE(nuestro.size(), 5u);
        EXPECT_EQ(le::Load32(nuestro.data()), CrcZlib(c.datos));
        Bytes salida;
        ASSERT_TRUE(InflateZlib(nuestro.data() + 4, nuestro.size() - 4, salida));
        EXPECT_TRUE(salida == c.datos);
        ASSERT_TRUE(Descomprime(nuestro, salida));
        EXPECT_TRUE(salida == c.datos);
        ASSERT_TRUE(Descomprime(DeflateZlib(c.datos, 6), salida));
        EXPECT_TRUE(salida == c.datos);
    }
}

TEST(Deflate, DecodesStoredFixedAndDynamicBlocks) {
    Bytes datos = corpus::Partida(200000);
    datos.insert(datos.end(), 40000, 'x');
    struct {
        int nivel, estrategia;
    } casos[] = {{0, Z_DEFAULT_STRATEGY}, {6, Z_FIXED}, {9, Z_DEFAULT_STRATEGY}, {1, Z_HUFFMAN_ONLY}};
    for (auto c : casos) {
        SCOPED_TRACE(c.nivel * 10 + c.estrategia);
        Bytes salida;
        ASSERT_TRUE(Descomprime(DeflateZlib(datos, c.nivel, c.estrategia), salida));
        EXPECT_TRUE(salida == datos);
    }
}

// Matches of every distance, overlapping or not, reaching across the edge of the window, decoded by the
// fast loop and the careful path alike (reads of odd sizes move where each one takes over).
TEST(Deflate, MatchesOfEveryDistanceAndLengthDecode) {
    uint32_t semilla = 99;
    Bytes datos = corpus::Aleatorio(5000, 4321);
    while (datos.size() < 400000) {
        uint32_t r = corpus::Siguiente(semilla);
        uint32_t distancia =
            r % 4 == 0 ? 1 + (r >> 8) % 9 : 1 + (r >> 8) % std::min<size_t>(datos.size(), 32768);
        uint32_t longitud = 3 + (corpus::Siguiente(semilla) % 256);
        for (uint32_t i = 0; i < longitud; i++)
            datos.push_back(datos[datos.size() - distancia]);
        if (r % 3 == 0) datos.push_back(uint8_t(r >> 24));
    }
    for (auto [nivel, estrategia] :
         {std::pair{1, Z_DEFAULT_STRATEGY}, {6, Z_FIXED}, {9, Z_DEFAULT_STRATEGY}, {6, Z_RLE}}) {
        SCOPED_TRACE(nivel * 10 + estrategia);
        Bytes comprimido = DeflateZlib(datos, nivel, estrategia);
        CFicheroMemoria f(comprimido);
        CDescompresorDeflate d;
        ASSERT_EQ(d.Open(&f), 0);
        Bytes salida(datos.size() + 1);
        size_t hecho = 0;
        for (int32_t paso = 1; hecho < datos.size(); paso = paso * 7 % 70001 + 1) {
            int32_t r =
                d.Read(salida.data() + hecho, std::min<int32_t>(paso, int32_t(salida.size() - hecho)));
            ASSERT_GT(r, 0);
            hecho += size_t(r);
        }
        EXPECT_EQ(hecho, datos.size());
        salida.resize(hecho);
        EXPECT_TRUE(salida == datos);
    }
}

TEST(Deflate, EmptyAndTinyStreams) {
    Bytes vacio = Comprime({});
    ASSERT_GE(vacio.size(), 5u);
    EXPECT_EQ(le::Load32(vacio.data()), 0u);
    EXPECT_EQ(vacio[4] & 7, 3); // one final block with the fixed codes, the smallest form

    CFicheroMemoria f(vacio);
    CDescompresorDeflate d;
    ASSERT_EQ(d.Open(&f), 0);
    uint8_t b = 0x5A;
    EXPECT_EQ(d.Read(&b, 1), 0);
    EXPECT_EQ(b, 0x5A);

    Bytes abc = Comprime({'a', 'b', 'c'});
    EXPECT_EQ(Bytes(abc.begin(), abc.begin() + 4), (Bytes{0xC2, 0x41, 0x24, 0x35}));
}

TEST(Deflate, ReadsOfAnySizeDeliverTheDataInOrder) {
    const Bytes datos = corpus::Partida(200000);
    const Bytes fichero = Comprime(datos, 100 * 1024);
    for (int32_t trozo : {1, 7, 32768, 65537, 100000, 300000}) {
        SCOPED_TRACE(trozo);
        Bytes salida;
        ASSERT_TRUE(Descomprime(fichero, salida, trozo));
        EXPECT_TRUE(salida == datos);
    }
    // A large read after a small one: waiting bytes, whole windows, then a partial window.
    CFicheroMemoria f(fichero);
    CDescompresorDeflate d;
    ASSERT_EQ(d.Open(&f), 0);
    Bytes buf(200001);
    ASSERT_EQ(d.Read(buf.data(), 10), 10);
    ASSERT_EQ(d.Read(buf.data() + 10, 100000), 100000);
    ASSERT_EQ(d.Read(buf.data() + 100010, 99991), 99990);
    buf.pop_back();
    EXPECT_TRUE(buf == datos);
}

// Stored runs are read from the file straight into the piece being written, which may be the caller's
// memory; the matches after them reach back into that data across pieces and reads of every kind.
TEST(Deflate, StoredRunsAndMatchesReachingBackIntoThem) {
    Bytes datos = corpus::Aleatorio(150000, 5);
    for (int i = 0; i < 40; i++) {
        size_t desde = datos.size() - 1000 - size_t(i) * 700;
        datos.insert(datos.end(), datos.begin() + long(desde), datos.begin() + long(desde) + 900);
    }
    Bytes cola = corpus::Aleatorio(100000, 6);
    datos.insert(datos.end(), cola.begin(), cola.end());
    const Bytes fichero = Comprime(datos);
    ASSERT_EQ((fichero[4] >> 1) & 3, 0);
    for (int32_t trozo : {1000, 32768, 3 * 65536, int32_t(datos.size()) + 1}) {
        SCOPED_TRACE(trozo);
        Bytes salida;
        ASSERT_TRUE(Descomprime(fichero, salida, trozo));
        EXPECT_TRUE(salida == datos);
    }
    CCapturaTraza traza;
    for (size_t corte : {size_t(40000), fichero.size() - 5000}) {
        Bytes salida;
        EXPECT_FALSE(Descomprime(Bytes(fichero.begin(), fichero.begin() + long(corte)), salida, 1 << 20));
    }
}

// Stored, fixed and dynamic blocks read alike with each CRC form the CPU has forced in turn, from a
// file that lends its bytes in place and from one read through Read; a wrong CRC, a changed stored
// byte and a cut are refused either way.
TEST(Deflate, EveryCrcFormAndEitherKindOfFileReadAlike) {
    using crc_deflate::Forma;
    CRestauraFormaCrc restaura;
    Bytes datos = corpus::Aleatorio(150000, 7);
    for (const Bytes& trozo :
         {corpus::Partida(100000), corpus::Aleatorio(70001, 8), corpus::Repetido(5000, "ab")})
        datos.insert(datos.end(), trozo.begin(), trozo.end());
    const Bytes ficheros[] = {Comprime(datos), DeflateZlib(datos, 0), DeflateZlib(datos, 6)};
    ASSERT_EQ((ficheros[0][4] >> 1) & 3, 0);
    CCapturaTraza traza;
    for (Forma forma : {Forma::Tablas, Forma::Plegado, Forma::PlegadoAncho}) {
        if (!crc_deflate::Usa(forma)) continue; // a form this CPU lacks is never chosen
        for (bool enSitio : {true, false}) {
            SCOPED_TRACE(testing::Message() << "form " << int(forma) << (enSitio ? " in place" : " by Read"));
            for (const Bytes& fichero : ficheros) {
                for (int32_t trozo : {1000, 32768, int32_t(datos.size()) + 1}) {
                    Bytes salida;
                    ASSERT_TRUE(Descomprime(fichero, salida, trozo, enSitio)) << trozo;
                    ASSERT_TRUE(salida == datos) << trozo;
                }
            }
            Bytes salida;
            Bytes malCrc = ficheros[0];
            malCrc[1] ^= 0x10;
            traza.texto.clear();
            EXPECT_FALSE(Descomprime(malCrc, salida, 1 << 20, enSitio));
            EXPECT_NE(traza.texto.find("CRC"), std::string::npos);
            Bytes malDato = ficheros[0];
            malDato[100000] ^= 0x01; // inside the first stored run
            EXPECT_FALSE(Descomprime(malDato, salida, 1 << 20, enSitio));
            EXPECT_FALSE(
                Descomprime(Bytes(ficheros[0].begin(), ficheros[0].end() - 3000), salida, 1000, enSitio));
        }
    }
}

TEST(Deflate, CorruptOrTruncatedDataFails) {
    CCapturaTraza traza;
    const Bytes datos = corpus::Partida(40000);
    const Bytes fichero = Comprime(datos);
    Bytes salida;
    for (size_t corte :
         {size_t(0), size_t(3), size_t(4), size_t(5), size_t(40), fichero.size() / 2, fichero.size() - 1}) {
        SCOPED_TRACE(corte);
        EXPECT_FALSE(Descomprime(Bytes(fichero.begin(), fichero.begin() + long(corte)), salida));
    }
    // A flipped bit never yields other data without an error: the decoder or the CRC catches it,
    // unless the flip leaves the data as it was (a distance to an equal run, the last padding).
    for (size_t bit = 0; bit < fichero.size() * 8; bit += 13) {
        Bytes roto = fichero;
        roto[bit / 8] ^= uint8_t(1 << (bit % 8));
        if (Descomprime(roto, salida)) {
            EXPECT_TRUE(salida == datos) << "bit " << bit;
        }
    }
    // A block announcing 287 literal/length codes.
    Bytes cabecera = {0, 0, 0, 0, 0x05 | (30 << 3), 0xFF, 0xFF, 0xFF};
    traza.texto.clear();
    EXPECT_FALSE(Descomprime(cabecera, salida));
    EXPECT_NE(traza.texto.find("too many"), std::string::npos);
    // Once failed, the stream stays failed.
    CFicheroMemoria f(cabecera);
    CDescompresorDeflate d;
    ASSERT_EQ(d.Open(&f), 0);
    uint8_t b;
    EXPECT_EQ(d.Read(&b, 1), -1);
    EXPECT_EQ(d.Read(&b, 1), -1);
}

TEST(Deflate, WriteFailuresAreReported) {
    CCapturaTraza traza;
    const Bytes datos = corpus::Aleatorio(100000);
    struct {
        size_t limite;
        bool bOpen, bWrite;
    } casos[] = {{2, false, false}, {5000, true, false}, {100010, true, true}};
    for (auto c : casos) {
        SCOPED_TRACE(c.limite);
        CFicheroMemoria f;
        f.m_limite = c.limite;
        CCompresorDeflate comp;
        ASSERT_EQ(comp.Open(&f) == 0, c.bOpen);
        EXPECT_EQ(comp.Write(datos.data(), int32_t(datos.size())) > 0, c.bWrite);
        EXPECT_NE(comp.Close(), 0);
    }
    EXPECT_NE(traza.texto.find("CCompresorDeflate"), std::string::npos);
}

TEST(Deflate, OpeningAgainClosesTheCurrentStream) {
    CFicheroMemoria a, b;
    CCompresorDeflate c;
    ASSERT_EQ(c.Open(&a), 0);
    ASSERT_EQ(c.Write("abc", 3), 3);
    ASSERT_EQ(c.Open(&b), 0);
    ASSERT_EQ(c.Write("de", 2), 2);
    ASSERT_EQ(c.Close(), 0);
    Bytes salida;
    ASSERT_TRUE(Descomprime(a.m_datos, salida));
    EXPECT_EQ(salida, (Bytes{'a', 'b', 'c'}));
    ASSERT_TRUE(Descomprime(b.m_datos, salida));
    EXPECT_EQ(salida, (Bytes{'d', 'e'}));
}

TEST(Deflate, SizeWithinOnePercentOfZlibLevel6) {
    const Bytes datos = corpus::Partida(1 << 20);
    size_t nuestro = Comprime(datos).size() - 4;
    size_t zlib = DeflateZlib(datos, 6).size() - 4;
    EXPECT_LE(double(nuestro), double(zlib) * 1.01) << nuestro << " vs " << zlib;
}

// Each block comes out in its smallest form: incompressible data stored (with only the block framing
// added), a few bytes with the fixed codes, save-like data with codes of its own; zlib reads them all.
TEST(Deflate, EachBlockTakesItsSmallestForm) {
    struct {
        const char* nombre;
        Bytes datos;
        int tipo; // of the first block
    } casos[] = {{"incompressible", corpus::Aleatorio(200000), 0},
                 {"abc", {'a', 'b', 'c'}, 1},
                 {"save-like", corpus::Partida(100000), 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Bytes nuestro = Comprime(c.datos);
        EXPECT_EQ((nuestro[4] >> 1) & 3, c.tipo);
        if (c.tipo == 0) {
            EXPECT_LE(nuestro.size(), 4 + c.datos.size() + c.datos.size() / 1000);
        }
        Bytes salida;
        ASSERT_TRUE(InflateZlib(nuestro.data() + 4, nuestro.size() - 4, salida));
        EXPECT_TRUE(salida == c.datos);
        ASSERT_TRUE(Descomprime(nuestro, salida));
        EXPECT_TRUE(salida == c.datos);
    }
}
