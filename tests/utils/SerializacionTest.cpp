/*
 * Writes values with the Serialize functions into a memory stream, compares the stored bytes, then
 * reads them back through a second stream. An argument of 1 writes and 0 reads, and the same
 * function serves both directions. Reading goes through a container put together by hand, so
 * damaged payloads can be fed in as easily as good ones. Successive reads from one stream take
 * successive values, so they must come in the order of the writes. The last test checks limits and
 * ranges on single floats and counters.
 */
#include "FicheroMemoria.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Geometria/CPoligono2D.h"
#include "FlujoVector.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The payload alone, without the container's tag and size: expected bytes in the tests start at
// the first stored value.
Bytes Escrito(const CFlujoMemoriaEscritura& w) { return Bytes(w.GetDatos(), w.GetDatos() + w.GetTamano()); }

// A reading stream over raw payload bytes.
struct CLectura {
    // Builds the container around the payload: four tag bytes, a four-byte size, then the data. A
    // payload of 6 bytes gets the size bytes 6, 0, 0, 0.
    explicit CLectura(const Bytes& payload) {
        Bytes fichero = {'S', 'A', 'V', 'T'};
        for (int i = 0; i < 4; i++) fichero.push_back(uint8_t(payload.size() >> (8 * i)));
        fichero.insert(fichero.end(), payload.begin(), payload.end());
        // This file is gone when the constructor ends, while r is read afterwards, so the tests
        // count on the stream not needing it after loading.
        CFicheroMemoria f(fichero);
        bOk = r.LoadFichero(&f) == 0;
    }
    CFlujoMemoriaLectura r;
    // Separates a container that did not load from a value that did not read.
    bool bOk;
};

} // namespace

// The length word counts the terminator: "hola" stores 5 and an empty text 1, while a null pointer
// stores 0 and no bytes after it. Null and empty both read back as an empty text.
TEST(Serializacion, TextsAndNamesAreStoredWithTheirLengthAndTerminator) {
    const std::string largo(40, 'n');
    struct {
        const char* nombre;
        const char* texto;
        bool bNombre32;
        Bytes esperado;
        const char* leido;
    } casos[] = {
        {"null text", nullptr, false, {0, 0, 0, 0}, ""},
        {"empty text", "", false, {1, 0, 0, 0, 0}, ""},
        {"text", "hola", false, {5, 0, 0, 0, 'h', 'o', 'l', 'a', 0}, "hola"},
        {"null name", nullptr, true, {0, 0, 0, 0}, ""},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CFlujoMemoriaEscritura w(64, 64);
        char buf[kTamNombre] = {};
        if (c.texto) strcpy(buf, c.texto);
        char* p = c.texto ? buf : nullptr;
        ASSERT_EQ(c.bNombre32 ? SerializeNombre32(1, p, &w) : SerializeCadena(1, p, kTamNombre, &w), 0);
        EXPECT_EQ(Escrito(w), c.esperado);
        CLectura l(Escrito(w));
        // Starts with other text so that an empty result can only come from the reader writing it.
        char leido[kTamNombre] = "basura";
        ASSERT_EQ(c.bNombre32 ? SerializeNombre32(0, leido, &l.r) : SerializeCadena(0, leido, kTamNombre, &l.r), 0);
        EXPECT_STREQ(leido, c.leido);
    }

    // A 40-character name keeps its first 31 characters: length word 32.
    char nombre[64];
    strcpy(nombre, largo.c_str());
    CFlujoMemoriaEscritura w(64, 64);
    ASSERT_EQ(SerializeNombre32(1, nombre, &w), 0);
    // The length word, 31 characters and the terminator; uncut, the 40 characters would have taken
    // 4 + 41 bytes.
    ASSERT_EQ(w.GetTamano(), 4u + 32u);
    EXPECT_EQ(w.GetDatos()[0], 32);
    CLectura l(Escrito(w));
    char leido[kTamNombre];
    ASSERT_EQ(SerializeNombre32(0, leido, &l.r), 0);
    EXPECT_EQ(std::string(leido), largo.substr(0, 31));
}

// A refused text must leave the caller's buffer empty, not holding its former contents or part of
// the stored ones.
TEST(Serializacion, StoredTextsThatDoNotFitFail) {
    CCapturaTraza traza;
    struct {
        const char* nombre;
        Bytes payload;
    } casos[] = {
        {"longer than the buffer", [] {
             // All 33 announced bytes are present, so this case does not fail for want of data.
             Bytes b = {33, 0, 0, 0};
             b.insert(b.end(), 33, 'a');
             return b;
         }()},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"no terminator", {3, 0, 0, 0, 'a', 'b', 'c'}},
        {"cut text", {5, 0, 0, 0, 'a', 'b'}},
        {"cut length", {5, 0}},
        // Written back it would be the shorter text: the next save would lose what follows the first 0.
        {"ends before its count", {4, 0, 0, 0, 'a', 0, 'c', 0}},
        {"empty before its count", {9, 0, 0, 0, 0, 0, 0, 0x80, 'A', 'B', 'I', 'X', 0}},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CLectura l(c.payload);
        // The container itself is well formed in each case; the failure has to come from reading
        // the name.
        ASSERT_TRUE(l.bOk);
        char buf[kTamNombre] = "previo";
        EXPECT_NE(SerializeNombre32(0, buf, &l.r), 0);
        EXPECT_STREQ(buf, "");
    }
    EXPECT_NE(traza.texto.find("does not fit"), std::string::npos);
    // From the case {4, 'a', 0, 'c', 0}: four bytes are announced but the first 0 comes after one
    // character.
    EXPECT_NE(traza.texto.find("a text of 4 bytes ends after 1"), std::string::npos);
}

TEST(Serializacion, FenceNamesUseNullForNone) {
    struct {
        const char* escrito; // what the stream holds
        const char* leido;
    } casos[] = {{"NULL", ""}, {"nUlL", ""}, {"VALLA_1", "VALLA_1"}};
    for (auto& c : casos) {
        CFlujoMemoriaEscritura w(64, 64);
        char buf[kTamNombre];
        strcpy(buf, c.escrito);
        // Stored as a plain text so that the stream holds exactly the spelling of the case; the
        // fence writer has its own rule for names.
        ASSERT_EQ(SerializeCadena(1, buf, kTamNombre, &w), 0);
        CLectura l(Escrito(w));
        // The buffer still holds the written word, so "NULL" and "nUlL" must really be replaced by
        // an empty name. Case does not matter in the match.
        ASSERT_EQ(SerializeNombreValla(0, buf, &l.r), 0);
        EXPECT_STREQ(buf, c.leido) << c.escrito;
    }
    // None is written as the text NULL; a long name is cut to what a reader takes.
    CFlujoMemoriaEscritura w(64, 64);
    char nada[kTamNombre] = "";
    ASSERT_EQ(SerializeNombreValla(1, nada, &w), 0);
    EXPECT_EQ(Escrito(w), (Bytes{5, 0, 0, 0, 'N', 'U', 'L', 'L', 0}));
    char largo[64];
    memset(largo, 'v', 50);
    largo[50] = 0;
    // Goes into the same stream after the 9 bytes of NULL, so the two reads below must follow this
    // order.
    ASSERT_EQ(SerializeNombreValla(1, largo, &w), 0);
    CLectura l(Escrito(w));
    char buf[kTamNombre] = "x";
    ASSERT_EQ(SerializeNombreValla(0, buf, &l.r), 0);
    EXPECT_STREQ(buf, "");
    ASSERT_EQ(SerializeNombreValla(0, buf, &l.r), 0);
    EXPECT_EQ(std::string(buf), std::string(31, 'v'));
}

TEST(Serializacion, RawBlocksAndOptionalRecordsFailOnShortData) {
    CFlujoMemoriaEscritura w(64, 64);
    uint8_t presente = 0;
    uint32_t registro = 0x01020304;
    ASSERT_EQ(SerializeRegistroOpcional(1, &presente, &registro, 4, &w), 0);
    presente = 1;
    ASSERT_EQ(SerializeRegistroOpcional(1, &presente, &registro, 4, &w), 0);
    // An absent record is its flag byte 0 alone; a present one is the flag 1 and then the record's
    // four bytes, lowest first.
    EXPECT_EQ(Escrito(w), (Bytes{0, 1, 4, 3, 2, 1}));

    CLectura l(Escrito(w));
    // Cleared so that the value checked below can only come from the stream; the first read, of an
    // absent record, consumes just one byte.
    registro = 0;
    ASSERT_EQ(SerializeRegistroOpcional(0, &presente, &registro, 4, &l.r), 0);
    EXPECT_EQ(presente, 0);
    ASSERT_EQ(SerializeRegistroOpcional(0, &presente, &registro, 4, &l.r), 0);
    EXPECT_EQ(registro, 0x01020304u);
    EXPECT_NE(SerializeDatos(&l.r, 0, &registro, 1), 0); // nothing left
    EXPECT_NE(SerializeDatos(nullptr, 1, &registro, 4), 0);
}

TEST(Serializacion, PairArraysRoundTripAndRefuseBadCounts) {
    CCapturaTraza traza;
    CPoligono2D p;
    CFlujoMemoriaEscritura w(64, 64);
    // Returns 1 like a failure and adds nothing to the stream, not even a count of 0.
    EXPECT_EQ(SerializeArrayPares(1, &p, &w), 1); // an empty array is not saved
    EXPECT_EQ(w.GetTamano(), 0u);
    ASSERT_EQ(p.Resize(3), 0);
    p[0] = {0.f, 0.f};
    p[1] = {1.5f, -2.f};
    p[2] = {1e30f, 3.25f};
    ASSERT_EQ(SerializeArrayPares(1, &p, &w), 0);
    // A count word and three pairs of four-byte floats: 28 bytes.
    ASSERT_EQ(w.GetTamano(), 4u + 3 * 8);
    EXPECT_EQ(Bytes(w.GetDatos(), w.GetDatos() + 12), (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    CLectura l(Escrito(w));
    // p still holds its three points. As the refusal consumes nothing, the read into q below
    // starts at the count.
    EXPECT_EQ(SerializeArrayPares(0, &p, &l.r), 1); // the destination must be empty; nothing is read
    CPoligono2DFijo q;
    ASSERT_EQ(SerializeArrayPares(0, &q, &l.r), 0);
    ASSERT_EQ(q.GetNum(), 3);
    EXPECT_EQ(q[1].x, 1.5f);
    EXPECT_EQ(q[2].x, 1e30f);
    EXPECT_EQ(q[2].y, 3.25f);

    // Counts the data cannot back fail before anything that size is allocated.
    for (uint32_t cuenta : {0u, 3u, 0x0FFFFFFFu, 0xFFFFFFFFu}) {
        Bytes payload = {uint8_t(cuenta), uint8_t(cuenta >> 8), uint8_t(cuenta >> 16), uint8_t(cuenta >> 24)};
        // Sixteen bytes back two pairs. A count of 3 needs 24 and fails, and a count of 0 is
        // refused although no data is lacking. 0x0FFFFFFF is the largest count whose size in bytes
        // fits a signed 32-bit number; 0xFFFFFFFF times 8 overflows 32 bits.
        payload.insert(payload.end(), 16, 0);
        CLectura c(payload);
        CPoligono2D r;
        EXPECT_EQ(SerializeArrayPares(0, &r, &c.r), 1) << cuenta;
        EXPECT_EQ(r.GetNum(), 0);
    }
    EXPECT_NE(traza.texto.find("pairs announced"), std::string::npos);
}

// The one check every reader of a save's floats and counters goes through: a NaN never, an infinity only
// without a limit, a value past its limit or a counter past its range refused, each with its reason.
TEST(Serializacion, SavedFloatsAndCountersAreCheckedOnReading) {
    // Given as bit patterns so that each NaN and infinity is exact. The limit bounds the magnitude
    // and is itself allowed: -1e6 passes with 1e6.
    const struct {
        uint32_t bits;
        float limite;
        bool bien;
    } flotantes[] = {
        {0x3f800000u, kSinLimiteF32, true},  // 1
        {0x7f800000u, kSinLimiteF32, true},  // infinity, "none" where no limit is asked
        {0x7f800000u, 3.4e38f, false},       // but not where the value must be finite
        {0x7fc00000u, kSinLimiteF32, false}, // NaN
        {0xffc00001u, kSinLimiteF32, false}, // another NaN
        {0x49742400u, 9e5f, false},          // 1e6, past its limit
        {0xc9742400u, 1e6f, true},           // -1e6, at it
    };
    for (const auto& c : flotantes) {
        SCOPED_TRACE(c.bits);
        uint8_t b[4];
        le::Store32(b, c.bits);
        float v = 7.0f;
        // The same four bytes go through the direct reader and then through a stream; both must
        // give the same verdict.
        EXPECT_EQ(LeeF32(b, &v, c.limite) == 0, c.bien);
        FlujoVector f;
        f.datos.assign(b, b + 4);
        float w = 7.0f;
        EXPECT_EQ(SerializeF32Limite(0, &w, c.limite, &f) == 0, c.bien);
        if (!c.bien) {
            EXPECT_EQ(w, 7.0f) << "a refused value is not taken";
        }
    }
    // Both ends of the range belong to it.
    EXPECT_EQ(CompruebaRango(0, 0, 5, "x"), 0);
    EXPECT_EQ(CompruebaRango(5, 0, 5, "x"), 0);
    EXPECT_EQ(CompruebaRango(-1, 0, 5, "x"), 1);
    EXPECT_EQ(CompruebaRango(INT32_MAX, 0, INT32_MAX - 1, "x"), 1);
    FlujoVector f;
    int32_t n = INT32_MAX;
    // Stores a counter outside 0 to 10 on purpose, which the read below then has to refuse.
    ASSERT_EQ(SerializeI32Rango(1, &n, 0, 10, "cuenta", &f), 0) << "writing checks nothing";
    EXPECT_EQ(SerializeI32Rango(0, &n, 0, 10, "cuenta", &f), 1);
}
