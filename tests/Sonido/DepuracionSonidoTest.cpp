// The sound debug pages read back as text: the static channel table, the world page's device block
// and sound data table, the timing page's cells and the world sounds drawn along their points.
#include "EntornoSonido.h"

#include "Sonido/CEstadisticasSonido.h"
#include "Sonido/CLienzoDebug.h"

namespace {

class DepuracionSonido : public EntornoSonidoMundo {
protected:
    void SetUp() override {
        EntornoSonidoMundo::SetUp();
        EscribeWav("LARGO.WAV", 22050);
        EscribeWav("CORTO.WAV", 100);
        EscribeLista("[ .FLI \"LARG\" .WAV ( \"LARGO.WAV\" ) ] [ .FLI \"CORT\" .WAV ( \"CORTO.WAV\" ) ]");
        IniciaMundo();
    }
    // The text drawn exactly at (x, y), and its colour.
    std::string Texto(int32_t x, int32_t y) const {
        for (const CLienzoTexto::CLinea& l : lienzo.GetLineas())
            if (l.x == x && l.y == y) return l.texto;
        return "<nada>";
    }
    uint32_t Color(int32_t x, int32_t y) const {
        for (const CLienzoTexto::CLinea& l : lienzo.GetLineas())
            if (l.x == x && l.y == y) return l.color;
        return 0;
    }
    CLienzoTexto lienzo;
};

// A view that shifts every point by (100, 50) at zoom 2.
class VistaDesplazada : public CVistaSonido {
public:
    bool Proyecta(const float p[3], float s[2]) const override {
        s[0] = p[0] + 100;
        s[1] = p[1] + 50;
        return true;
    }
    float GetZoom() const override { return 2.0f; }
};

} // namespace

TEST_F(DepuracionSonido, StaticChannelTableShowsBusyAndFreeChannels) {
    const uint32_t h = st.PlaySonido(CodigoSonido("LARG"), CGestorSonidosStatic::GRUPO_MANEJADOS,
                                     CGestorSonidosStatic::FLAG_BUCLE, 0.5f, 0.5f, nullptr, 1.0f, 0);
    ASSERT_NE(h, 0u);
    Avanza(11025); // half of the one-second sound
    const int32_t y = 100, fila = y + 32;
    EXPECT_EQ(st.PrintEstado(&lienzo, y, false, 0), fila + 8 * 16 + 16);
    EXPECT_EQ(lienzo.GetFila(y + 16).substr(0, 8), "-- -----");
    EXPECT_EQ(Texto(5, fila), " 0 50.0%");
    EXPECT_EQ(Texto(77, fila), "--- 0.5  0.5 1.000 SI LARG LARGO.WAV  MANEJADOS ");
    EXPECT_EQ(Texto(5, fila + 16), " 1 -----");
    EXPECT_EQ(Texto(77, fila + 16),
              "--- --- ---- ----- -- ---- ---------- MANEJADOS ------------------------");
    EXPECT_EQ(Texto(5, fila + 8 * 16), "Push: 0  Tot.Son.Espera: 0");
    // The buffer's state ends 27 pixels left of the table's column.
    EXPECT_EQ(Texto(-27 - 8 * 28, fila), "LOOPING PLAYING LOCSOFTWARE ");
    // The busy row is red with a half-way bar; the free one green.
    EXPECT_EQ(Color(5, fila), COLOR_DEBUG_ROJO);
    EXPECT_EQ(Color(5, fila + 16), COLOR_DEBUG_VERDE);
    ASSERT_EQ(lienzo.m_barras.size(), 1u);
    EXPECT_EQ(lienzo.m_barras[0].ancho, 24);
    EXPECT_EQ(lienzo.m_barras[0].x, 5 + 24);
    EXPECT_EQ(lienzo.m_barras[0].y, fila + 14);

    CGestorSonidosStatic sin;
    CLienzoTexto otro;
    EXPECT_EQ(sin.PrintEstado(&otro, y, false, 0), 56);
    EXPECT_EQ(otro.GetFila(40), "GESTOR SONIDOS STATIC NO INICIALIZADO");
}

TEST_F(DepuracionSonido, WorldPageShowsTheDeviceBlockThenTheDataTable) {
    g_pDispositivoSonido = &dispositivo;
    datos.CargaSonido(CodigoSonido("CORT"));
    // The device's two lines from line 5; two entries take one row of the table below them, and the
    // result is 32 below the row that would take the next.
    EXPECT_EQ(f.PrintEstado(&lienzo, false, true, 0, 0), 37 + 16 + 32);
    g_pDispositivoSonido = nullptr;
    EXPECT_EQ(lienzo.GetFila(5).substr(0, 30), "DSB static: 0  DSB stream: 0  ");
    EXPECT_EQ(lienzo.GetFila(37), "Sonidos Registrados: 2  Sonidos Cargados: 1  Total Memoria Usada: 400");
    EXPECT_EQ(Color(5, 37), COLOR_DEBUG_CIAN);
    // Bucket by bucket: LARG hashes to 6, CORT to 8.
    EXPECT_EQ(lienzo.GetFila(53), "LARG LARGO.WAV ------- CORT CORTO.WAV     400");
    EXPECT_EQ(Color(5 + 144, 53), COLOR_DEBUG_VERDE);
    EXPECT_EQ(Color(221 + 144, 53), COLOR_DEBUG_ROJO);
}

TEST_F(DepuracionSonido, TimingPageColoursCellsByTheirThresholds) {
    CEstadisticasSonido e;
    e.Init();
    CEstadisticasSonido::CMuestra& m = e.GetMuestraActual();
    m.codigo = CodigoSonido("CORT");
    m.vuelta = 42;
    m.t[11] = 0.05f; // r 0.5: yellow
    m.t[13] = 0.07f; // r 0.7: orange
    m.t[12] = 0.2f;  // at or above 0.1: red text
    e.AddMuestra();
    e.Print(&lienzo);
    EXPECT_EQ(lienzo.GetFila(28), " FLI VUELTAP TTotal TSetVol TSetFreq TSetPan TOtros TSounDev");
    // The slowest list's first row and the history's first row show the same sample.
    for (int32_t y : {76, 252}) {
        EXPECT_EQ(lienzo.GetFila(y), "CORT      42   0.32   0.05   0.07   0.20   0.00   0.00") << y;
    }
    std::vector<std::pair<int32_t, uint32_t>> celdas;
    for (const CLienzoTexto::CLinea& l : lienzo.GetLineas())
        if (l.y == 76) celdas.push_back({l.x, l.color});
    // Total 0.32 of 1.0 and 0.05 of 0.1 are yellow, 0.07 of 0.1 orange, 0.2 of 0.1 red.
    const std::vector<std::pair<int32_t, uint32_t>> esperadas = {
        {0, COLOR_DEBUG_BLANCO},    {104, COLOR_DEBUG_AMARILLO}, {168, COLOR_DEBUG_AMARILLO},
        {232, COLOR_DEBUG_NARANJA}, {288, COLOR_DEBUG_ROJO},     {360, COLOR_DEBUG_VERDE},
        {432, COLOR_DEBUG_VERDE}};
    EXPECT_EQ(celdas, esperadas);

    // With bars, values below their threshold become bars ending 48 pixels into their cell.
    CLienzoTexto barras;
    e.SetBarras(true);
    e.Print(&barras);
    EXPECT_EQ(barras.GetFila(76), "CORT      42   0.20");
    bool mitad = false;
    for (const CLienzoTexto::CBarra& b : barras.m_barras)
        if (b.y == 76 && b.x + b.ancho == 168 + 48) {
            mitad = true;
            EXPECT_EQ(b.ancho, 24);
            EXPECT_EQ(b.alto, 12);
            EXPECT_EQ(b.color, COLOR_DEBUG_AMARILLO);
        }
    EXPECT_TRUE(mitad);
}

TEST_F(DepuracionSonido, KeptSoundsAlongPointsAreRingedJoinedAndNamed) {
    const float puntos[9] = {0, 0, 0, 10, 0, 0, 10, 20, 0};
    ASSERT_NE(f.PlaySonidoEnPuntos(CodigoSonido("LARG"), puntos, 3, 0, 1.0f, 0), 0);
    ASSERT_NE(f.PlaySonidoPersistente(CodigoSonido("CORT"), 0, 1.0f, 0.0f, 0), 0); // not along points
    f.DrawSonidosEnPuntos(&lienzo, VistaDesplazada());
    EXPECT_EQ(lienzo.m_numElipses, 3);
    EXPECT_EQ(lienzo.m_numLineas, 2);
    ASSERT_EQ(lienzo.GetLineas().size(), 3u);
    EXPECT_EQ(lienzo.GetFila(70), "  (SON. FISICO) FLI = LARG\n");
    EXPECT_EQ(lienzo.GetLineas()[2].x, 110);
}
