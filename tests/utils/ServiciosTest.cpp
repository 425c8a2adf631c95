/*
 * Checks small services one by one: text conversion, the momentary message, timing, system
 * wrappers and file copying. The conversions return pointers into shared buffers, so each test
 * releases a buffer before it needs it again. The timing test swaps the global clock for a manual
 * one and must put it back. The file test works in a temporary folder of its own and removes it at
 * the end.
 */
#include "utils/CMensajeMomentaneo.h"
#include "utils/CRegistro32.h"
#include "utils/Sistema.h"
#include "utils/Textos/ConversionTexto.h"
#include "utils/Tiempo.h"

#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Counts 16-bit units up to the terminating 0, which strlen cannot do for wide text.
size_t Longitud(const char16_t* t) {
    size_t n = 0;
    while (t[n])
        ++n;
    return n;
}
} // namespace

TEST(ConversionTexto, SharedBuffersStayBusyUntilReleased) {
    const char texto[] = {'a', char(0xE9), 0};
    const char16_t* w = ToWide(texto);
    EXPECT_EQ(w[0], u'a');
    EXPECT_EQ(w[1], char16_t(0x00E9));
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(ToWide("otro")[0], 0); // busy: empty, and the first text is intact
    EXPECT_EQ(w[1], char16_t(0x00E9));
    ReleaseWide();
    EXPECT_EQ(ToWide("otro")[0], u'o');
    ReleaseWide();
    // Null converts to an empty text, and the buffer is released here just as after any other
    // conversion.
    EXPECT_EQ(ToWide(nullptr)[0], 0);
    ReleaseWide();

    const char16_t ancho[] = {0x20AC, u'b', 0};
    const char* a = ToAnsi(ancho);
    // Only the low byte of 0x20AC survives: narrowing goes unit by unit, with no code page lookup.
    EXPECT_EQ(uint8_t(a[0]), 0xAC);
    EXPECT_EQ(a[1], 'b');
    EXPECT_STREQ(ToAnsi(u"x"), "");
    ReleaseAnsi();
    EXPECT_STREQ(ToAnsi(u"x"), "x");
    ReleaseAnsi();
}

TEST(ConversionTexto, OverlongTextsAreCutToTheBuffer) {
    const std::string largo(5000, 'q');
    const char16_t* w = ToWide(largo.c_str());
    EXPECT_EQ(Longitud(w), TAM_BUFFER_CONVERSION - 1);
    // Copied before the release, because w points into the shared buffer.
    std::u16string anchoLargo(w);
    ReleaseWide();
    anchoLargo += anchoLargo;
    // Joined to itself, the cut text is again too long, now for the narrow buffer; one place is
    // kept for the terminator.
    EXPECT_EQ(std::strlen(ToAnsi(anchoLargo.c_str())), TAM_BUFFER_CONVERSION - 1);
    ReleaseAnsi();
}

TEST(MensajeMomentaneo, KeepsTheFirst255CharactersFor75Frames) {
    CMensajeMomentaneo m;
    EXPECT_EQ(m.Init(), 0);
    EXPECT_EQ(m.GetTexto(), nullptr);
    // The string passed dies at the end of this statement, so the message has to keep its own copy
    // for the checks below.
    m.Set(std::string(300, 'm').c_str());
    for (int i = 0; i < 74; ++i)
        m.Tick();
    ASSERT_NE(m.GetTexto(), nullptr);
    EXPECT_EQ(std::string(m.GetTexto()), std::string(255, 'm'));
    // The 75th tick ends the message, and GetTexto goes back to null.
    m.Tick();
    EXPECT_EQ(m.GetTexto(), nullptr);
    m.Set("corto");
    EXPECT_STREQ(m.GetTexto(), "corto");
    // Setting null shows an empty text, which differs from having no message.
    m.Set(nullptr);
    EXPECT_STREQ(m.GetTexto(), "");
}

TEST(Tiempo, BusyWaitsLastAtLeastTheTimeAsked) {
    plat::CRelojManual reloj;
    reloj.SetPasoPorLectura(700); // each read of the counter moves 0.7 ms
    plat::SetReloj(&reloj);
    int64_t frecuencia = 0, antes = 0, despues = 0;
    EXPECT_TRUE(GetFrecuenciaContador(&frecuencia));
    EXPECT_EQ(frecuencia, 1000000);
    for (float ms : {0.0f, 1.0f, 50.0f, 2.5f}) {
        GetContador(&antes);
        // Whole times go through the integer wait and 2.5 through the fractional one.
        if (ms == float(int(ms)))
            EsperaMilisegundos(uint32_t(ms));
        else
            EsperaMilisegundosReal(ms);
        GetContador(&despues);
        EXPECT_GE(despues - antes, int64_t(ms * 1000)) << ms;
        // At 1000000 counts per second a millisecond is 1000 counts. The wait may overrun by three
        // reads of 700, so 2.5 ms must measure between 2500 and 4600.
        EXPECT_LE(despues - antes, int64_t(ms * 1000) + 3 * 700) << ms;
    }
    // The manual clock is a local, so the global pointer must let go of it before the test
    // returns.
    plat::SetReloj(nullptr);
    EXPECT_FALSE(GetContador(nullptr));
}

TEST(Sistema, WrappersAndControllerRecord) {
    char hora[9], fecha[9];
    EXPECT_EQ(GetHoraTexto(hora), hora);
    EXPECT_EQ(std::strlen(hora), 8u);
    EXPECT_EQ(hora[2], ':');
    EXPECT_EQ(hora[5], ':');
    EXPECT_EQ(GetFechaTexto(fecha), fecha);
    EXPECT_EQ(std::strlen(fecha), 8u);
    EXPECT_EQ(fecha[2], '/');
    EXPECT_EQ(TraceDebugger("traza de prueba"), 0);
    EXPECT_TRUE(SetPosicionCursor(30, 40));
    plat::POINT cursor;
    EXPECT_TRUE(GetPosicionCursor(&cursor));
    EXPECT_EQ(cursor.x, 30);
    EXPECT_EQ(cursor.y, 40);
    EXPECT_FALSE(GetPosicionCursor(nullptr));
    EXPECT_EQ(GetEstadoTecla(-1), 0); // no such key
    CRegistro32 r;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
    for (size_t i = 0; i < sizeof(r); ++i)
        EXPECT_EQ(b[i], 0);
}

TEST(Sistema, CopiaFicheroCopiesAndCanRefuseToOverwrite) {
    // An array and not a literal: mkdtemp writes the folder's final name over the X's.
    char plantilla[] = "/tmp/copiaXXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    const std::string dir = plantilla;
    const std::string origen = dir + "/ORIGEN.DAT", destino = dir + "/DESTINO.DAT";
    std::string datos(20000, 'd');
    // A different last byte shows up a copy that loses its tail.
    datos[19999] = 'z';
    FILE* f = std::fopen(origen.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(datos.data(), 1, datos.size(), f);
    std::fclose(f);

    // With true an existing target is refused, so the first copy works and the second does not;
    // with false it is overwritten.
    EXPECT_TRUE(CopiaFichero(origen.c_str(), destino.c_str(), true));
    EXPECT_FALSE(CopiaFichero(origen.c_str(), destino.c_str(), true));
    EXPECT_TRUE(CopiaFichero(origen.c_str(), destino.c_str(), false));
    f = std::fopen(destino.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Larger than the source, so a copy with extra bytes would also fail the comparison.
    std::string leido(30000, 0);
    leido.resize(std::fread(leido.data(), 1, leido.size(), f));
    std::fclose(f);
    EXPECT_EQ(leido, datos);
    EXPECT_FALSE(CopiaFichero((dir + "/NO_EXISTE").c_str(), destino.c_str(), false));
    std::remove(origen.c_str());
    std::remove(destino.c_str());
    // Last, since a folder can be removed only once it is empty.
    std::remove(dir.c_str());
}
