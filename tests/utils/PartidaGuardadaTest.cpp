/*
 * Saves a made-up game state and loads it back, once through an in-memory container and once
 * through a deflate-compressed file. SerializaPartida handles both directions over the common
 * stream type, so writer and reader share one field order. Rellena builds the state, the Guarda
 * and Carga helpers move it, and ExpectIgual compares the result. Both tests then damage the saved
 * bytes, by cutting them at each length and by flipping each bit.
 */
#include "FicheroMemoria.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Grabacion/Serializacion.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<uint8_t>;

// A small saved game: the kinds of values the game's classes move, in a fixed order.
struct CPartidaPrueba {
    uint32_t tag = 0;
    int32_t mision = 0;
    float posicion[3] = {};
    char nombre[kTamNombre] = {};
    char texto[64] = {};
    CPoligono2D zona;
    uint8_t hayRegistro = 0;
    uint8_t registro[108] = {};
    char valla[kTamNombre] = {};
};

// A nonzero bEscribe writes the fields, zero reads them into p. The order of the calls is the
// format: changing it makes earlier data unreadable, yet the round trips here would still pass
// because both directions change together. The chain stops at the first failure and returns 1, so
// a failed load can leave p partly filled.
int32_t SerializaPartida(int32_t bEscribe, CPartidaPrueba& p, CFlujoGrabacion* f) {
    if (SerializeDatos(f, bEscribe, &p.tag, 4) || SerializeNombre32(bEscribe, p.nombre, f) ||
        SerializeDatos(f, bEscribe, p.posicion, 12) || SerializeCadena(bEscribe, p.texto, 64, f) ||
        SerializeArrayPares(bEscribe, &p.zona, f) ||
        SerializeRegistroOpcional(bEscribe, &p.hayRegistro, p.registro, 108, f) ||
        SerializeNombreValla(bEscribe, p.valla, f) || SerializeDatos(f, bEscribe, &p.mision, 4))
        return 1;
    return 0;
}

// Leaves posicion[1] at zero and valla empty, so the round trip also covers an empty name.
void Rellena(CPartidaPrueba& p) {
    p.tag = 0x444E554D; // "MUND"
    p.mision = 7;
    p.posicion[0] = 10.5f;
    p.posicion[2] = -3.f;
    strcpy(p.nombre, "COMANDO_BOINA");
    strcpy(p.texto, "una nota cualquiera");
    p.zona.Resize(4);
    // The low bit of i gives x and the next bit y: (0,0), (1,0), (0,1), (1,1).
    for (int i = 0; i < 4; i++) p.zona[i] = {float(i & 1), float(i >> 1)};
    p.hayRegistro = 1;
    // The product wraps at 256: i = 85 gives 255 and i = 86 gives 2.
    for (int i = 0; i < 108; i++) p.registro[i] = uint8_t(i * 3);
}

void ExpectIgual(const CPartidaPrueba& a, const CPartidaPrueba& b) {
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.mision, b.mision);
    EXPECT_EQ(memcmp(a.posicion, b.posicion, 12), 0);
    EXPECT_STREQ(a.nombre, b.nombre);
    EXPECT_STREQ(a.texto, b.texto);
    // The counts must match before the points are compared, since memcmp reads as many points from
    // both sides, at 8 bytes for two floats. The assertion leaves only this helper, not the
    // calling test.
    ASSERT_EQ(a.zona.GetNum(), b.zona.GetNum());
    EXPECT_EQ(memcmp(a.zona.GetPuntos(), b.zona.GetPuntos(), size_t(a.zona.GetNum()) * 8), 0);
    EXPECT_EQ(memcmp(a.registro, b.registro, 108), 0);
    EXPECT_STREQ(a.valla, b.valla);
}

// Serialises into memory first, then saves the container to a memory file and returns its bytes.
Bytes GuardaSAVT(CPartidaPrueba& p) {
    CFlujoMemoriaEscritura w(1 << 20, 1 << 19);
    EXPECT_EQ(SerializaPartida(1, p, &w), 0);
    CFicheroMemoria f;
    EXPECT_EQ(w.SaveFichero(&f), 0);
    return f.m_datos;
}

// Nonzero means failure either in opening the container or in reading a field, so callers need not
// tell the two apart.
int32_t CargaSAVT(const Bytes& fichero, CPartidaPrueba& p) {
    CFicheroMemoria f(fichero);
    CFlujoMemoriaLectura r;
    if (r.LoadFichero(&f) != 0) return 1;
    return SerializaPartida(0, p, &r);
}

int32_t CargaComprimida(const Bytes& fichero, CPartidaPrueba& p) {
    CFicheroMemoria f(fichero);
    CDescompresorDeflate d;
    if (d.Open(&f) != 0) return 1;
    return SerializaPartida(0, p, &d);
}

} // namespace

TEST(PartidaGuardada, RoundTripsThroughTheContainerAndFailsCleanlyWhenDamaged) {
    CCapturaTraza traza;
    CPartidaPrueba original;
    Rellena(original);
    const Bytes fichero = GuardaSAVT(original);
    {
        CPartidaPrueba leida;
        ASSERT_EQ(CargaSAVT(fichero, leida), 0);
        ExpectIgual(original, leida);
    }
    // Tries each proper prefix, from no bytes at all to one byte short of the whole.
    for (size_t corte = 0; corte < fichero.size(); corte++) {
        CPartidaPrueba leida;
        EXPECT_NE(CargaSAVT(Bytes(fichero.begin(), fichero.begin() + long(corte)), leida), 0) << corte;
    }
    // The container has no checksum: a flipped payload bit may load, but never past a buffer.
    for (size_t bit = 0; bit < fichero.size() * 8; bit++) {
        // The damage goes into a fresh copy, so flips do not add up. Bit 13, for example, is byte
        // 1 with mask 0x20.
        Bytes roto = fichero;
        roto[bit / 8] ^= uint8_t(1 << (bit % 8));
        CPartidaPrueba leida;
        int32_t r = CargaSAVT(roto, leida);
        if (bit < 64) {
            EXPECT_NE(r, 0) << bit; // the letters and the length
        }
    }
}

TEST(PartidaGuardada, RoundTripsThroughACompressedFileOnDisk) {
    CCapturaTraza traza;
    CPartidaPrueba original;
    Rellena(original);
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::string ruta =
        (std::filesystem::temp_directory_path() / ("partida_" + std::to_string(getpid()) + ".sav")).string();
    {
        // The block ends the life of the writing objects before the file is opened again. The
        // compressor is closed while its file still exists.
        CFicheroDisco f;
        ASSERT_EQ(f.Open(ruta.c_str(), 1), 0);
        CCompresorDeflate c;
        ASSERT_EQ(c.Open(&f), 0);
        ASSERT_EQ(SerializaPartida(1, original, &c), 0);
        ASSERT_EQ(c.Close(), 0);
    }
    Bytes fichero;
    {
        CFicheroDisco f;
        ASSERT_EQ(f.Open(ruta.c_str(), 0), 0);
        CDescompresorDeflate d;
        ASSERT_EQ(d.Open(&f), 0);
        CPartidaPrueba leida;
        ASSERT_EQ(SerializaPartida(0, leida, &d), 0);
        ExpectIgual(original, leida);
        uint8_t b = 0;
        EXPECT_EQ(d.Read(&b, 1), 0); // the end of the data, cleanly
        fichero.resize(size_t(f.GetSize()));
        // The decompressor has moved the file position, so it goes back to the start before the
        // raw compressed bytes are read for the damage loops.
        f.Seek(0, SEEK_DESDE_INICIO);
        ASSERT_EQ(f.Read(fichero.data(), uint32_t(fichero.size())), fichero.size());
    }
    std::filesystem::remove(ruta);

    for (size_t corte = 0; corte < fichero.size(); corte++) {
        CPartidaPrueba leida;
        EXPECT_NE(CargaComprimida(Bytes(fichero.begin(), fichero.begin() + long(corte)), leida), 0) << corte;
    }
    for (size_t bit = 0; bit < fichero.size() * 8; bit++) {
        Bytes roto = fichero;
        roto[bit / 8] ^= uint8_t(1 << (bit % 8));
        CPartidaPrueba leida;
        // This is stricter than the test of the plain container: a flipped bit may go unnoticed
        // only if the loaded state still equals the original.
        if (CargaComprimida(roto, leida) == 0) {
            ExpectIgual(original, leida);
        }
    }
}
