// The small screens: the help and object pictures (read on entry, black without them, left only by
// their own inputs), the network score table (rows only for the game's players), and the slots the
// application makes them in.
#include "EntornoAplicacion.h"

#include "Juego/Mision/CEstadisticasMision.h"
#include "Main/Aplicacion/CPantallaImagen.h"
#include "Main/Aplicacion/CPantallaPrueba.h"
#include "Main/Aplicacion/CPantallaPuntuacionRed.h"
#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Menus/Ventanas/CVentanaPrueba.h"

#include <jpeglib.h>

namespace {

// A small grey JPEG made by libjpeg's own compressor.
std::vector<uint8_t> CreaJPEG(int ancho, int alto) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager goes in before jpeg_create_compress, which already reports its own
    // failures through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* salida = nullptr;
    unsigned long tam = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed. Destroying the compressor does not release that buffer, so it is freed by hand
    // below.
    jpeg_mem_dest(&c, &salida, &tam);
    c.image_width = JDIMENSION(ancho);
    c.image_height = JDIMENSION(alto);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults are worked out from in_color_space, so the input format has to be set before
    // this call.
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    // One row serves for the whole picture: three bytes a pixel, all 128, so a width of 32 gives
    // 96 bytes.
    std::vector<uint8_t> fila(size_t(ancho) * 3, 128);
    // jpeg_write_scanlines advances next_scanline, and that is what ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = fila.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    // Finishing flushes the last bytes and settles salida and tam, so the copy into the vector can
    // only come after it.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> r(salida, salida + tam);
    free(salida);
    return r;
}

CEventoEntrada Evento(int32_t codigo, int32_t tecla = 0, int32_t modificadores = 0) {
    CEventoEntrada e{};
    e.codigo = codigo;
    e.teclaX = tecla;
    e.modificadores = modificadores;
    return e;
}

// Each test gets its own application with screens 16, 17 and 18 already in their slots; a test
// enters the one it needs with CambiaPantalla.
class PantallasPequenas : public EntornoFicherosMain {
protected:
    void SetUp() override {
        EntornoFicherosMain::SetUp();
        g_pGestorAplicacion = &app;
        for (int n : {16, 17, 18}) {
            CPantalla* p = nullptr;
            ASSERT_EQ(FabricaPantallasAplicacion(n, &p), 0) << n;
            app.SetPantalla(n, p);
        }
    }
    void TearDown() override {
        // The screens are released while the global still points at the application, and only then
        // is it cleared.
        app.Free();
        g_pGestorAplicacion = nullptr;
        EntornoFicherosMain::TearDown();
    }
    // The screen number the pending request goes to, after running it; 0 when nothing is pending.
    int Destino() {
        // The 0 means no request was made, so the current screen has not moved. Otherwise Step
        // carries the request out, and the call really changes screen.
        if (!app.GetPeticionPendiente()) return 0;
        app.Step();
        return app.GetNumPantalla();
    }
    CGestorAplicacion app;
};

} // namespace

TEST_F(PantallasPequenas, ThePicturesLoadOnEntryAndAnUnreadableOneLeavesTheScreenBlack) {
    const std::vector<uint8_t> jpeg = CreaJPEG(32, 16);
    Escribe("DATA/MENUS/AYUDA.JPG", jpeg);
    Escribe("DATA/OBJETOSESPECIALES/CARTA.JPG", jpeg);
    // Forty bytes hold the start marker and the JFIF header but end inside the first quantization
    // table, so the file begins like a JPEG and has no picture data.
    Escribe("DATA/OBJETOSESPECIALES/CORTADA.JPG", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40));
    Escribe("DATA/OBJETOSESPECIALES/VACIA.JPG", std::vector<uint8_t>{});
    auto* ayuda = dynamic_cast<CPantallaAyuda*>(app.GetPantallaNum(16));
    auto* imagen = dynamic_cast<CPantallaImagen*>(app.GetPantallaNum(17));
    ASSERT_NE(ayuda, nullptr);
    ASSERT_NE(imagen, nullptr);
    // This also starts the cases below from a screen other than 17, so that each of them enters 17
    // anew.
    app.CambiaPantalla(16, nullptr);
    ASSERT_NE(ayuda->GetImagen(), nullptr);
    EXPECT_EQ(ayuda->GetImagen()->m_ancho, 32u);
    struct Caso {
        const char* fichero;
        bool leida;
    } casos[] = {
        {"DATA\\OBJETOSESPECIALES\\CARTA.JPG", true},
        {"DATA\\OBJETOSESPECIALES\\CORTADA.JPG", false},
        {"DATA\\OBJETOSESPECIALES\\VACIA.JPG", false},
        {"DATA\\OBJETOSESPECIALES\\FALTA.JPG", false},
        {nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero ? c.fichero : "(none)");
        // The object's file reaches the screen before its switch.
        app.PostObjetoEspecial(c.fichero);
        // The switch to 17 happens here, and it must happen even when the file is missing, cut
        // short or null.
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), 17);
        EXPECT_EQ(imagen->GetImagen() != nullptr, c.leida);
        // Going to 16 makes 17 drop its picture, so a case that should show none cannot pass on
        // the one before it.
        app.CambiaPantalla(16, nullptr);
        EXPECT_EQ(imagen->GetImagen(), nullptr) << "let go on leaving";
    }
}

TEST_F(PantallasPequenas, ThePictureScreensGoBackToTheGameOnlyByTheirOwnInputs) {
    struct Caso {
        const char* que;
        CEventoEntrada e;
        bool ayuda, imagen; // whether screen 16, 17 goes back
    } casos[] = {
        {"escape", Evento(EV_TECLA_ABAJO, 27), true, true},
        {"escape with shift", Evento(EV_TECLA_ABAJO, 27, MOD_SHIFT), false, false},
        {"escape with control", Evento(EV_TECLA_ABAJO, 27, MOD_CONTROL), false, false},
        {"right button", Evento(EV_BOTON2_ABAJO), false, true},
        {"left button", Evento(EV_BOTON1_ABAJO), false, false},
        {"another key", Evento(EV_TECLA_ABAJO, 'A'), false, false},
    };
    for (const Caso& c : casos)
        for (int n : {16, 17}) {
            SCOPED_TRACE(std::string(c.que) + " on " + std::to_string(n));
            // A case that goes back leaves the application on screen 1, so the screen under test
            // is entered again for every input.
            app.CambiaPantalla(n, nullptr);
            app.ProcessEventoEntrada(c.e);
            // The right button, for example, expects 0 on screen 16, where nothing is requested,
            // and 1 on screen 17.
            EXPECT_EQ(Destino(), (n == 16 ? c.ayuda : c.imagen) ? 1 : 0);
        }
}

TEST_F(PantallasPequenas, TheScoreTableShowsOnlyTheGamesPlayersAndKeepsItsRowsWithoutStatistics) {
    auto* tabla = dynamic_cast<CPantallaPuntuacionRed*>(app.GetPantallaNum(18));
    ASSERT_NE(tabla, nullptr);
    CEstadisticasMision est;
    est.Reset();
    // The unequal amounts, 30 and 5, set the two players' points apart for the comparison further
    // down.
    est.CuentaBaja(0, 1, true, 30);
    est.CuentaBaja(1, 0, true, 5);
    std::vector<CPartidaRed::CJugadorLista> jugadores(2);
    jugadores[0].nombre = u"Ana";
    jugadores[0].color = 1;
    // The colour stays at its default here, and the rows must still come out in different colours.
    jugadores[1].nombre = u"Luis";
    tabla->Fill(jugadores, &est);
    // Rows from 2 up have no player in the list and must be marked absent; points are compared
    // only for the two that have one.
    for (int i = 0; i < CPantallaPuntuacionRed::kFilas; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabla->GetFila(i).presente, i < 2);
        if (i < 2) {
            EXPECT_EQ(tabla->GetFila(i).puntos, est.GetPuntosJugador(i));
        }
    }
    EXPECT_EQ(tabla->GetFila(0).nombre, u"Ana");
    EXPECT_NE(tabla->GetFila(0).color, tabla->GetFila(1).color);
    EXPECT_GT(tabla->GetFila(0).puntos, tabla->GetFila(1).puntos);
    // No statistics: the table keeps what it showed.
    tabla->Fill({}, nullptr);
    // The list passed was empty too, so row 1 would be gone had the call been applied.
    EXPECT_TRUE(tabla->GetFila(1).presente);
    // Escape or the right button goes to the main menu; Escape with a modifier does not.
    for (const CEventoEntrada& e : {Evento(EV_TECLA_ABAJO, 27), Evento(EV_BOTON2_ABAJO)}) {
        app.CambiaPantalla(18, nullptr);
        // The refused key comes first and must leave nothing pending, so the move to 3 can only
        // come from the plain input after it.
        app.ProcessEventoEntrada(Evento(EV_TECLA_ABAJO, 27, MOD_SHIFT));
        EXPECT_EQ(Destino(), 0);
        app.ProcessEventoEntrada(e);
        EXPECT_EQ(Destino(), 3);
    }
}

// The factory returns 0 for 7 and 8 as well but leaves the pointer null, so a caller has to check
// the pointer and not just the result.
TEST_F(PantallasPequenas, TheSmallScreensAreMadeInTheirSlotsAndSevenAndEightStayEmpty) {
    for (int n : {6, 7, 8, 15, 16, 17, 18}) {
        SCOPED_TRACE(n);
        CPantalla* p = nullptr;
        EXPECT_EQ(FabricaPantallasAplicacion(n, &p), 0);
        EXPECT_EQ(p != nullptr, n != 7 && n != 8);
        if (n == 6) {
            auto* prueba = dynamic_cast<CPantallaPrueba*>(p);
            ASSERT_NE(prueba, nullptr);
            ASSERT_NE(prueba->GetVentana(), nullptr);
            EXPECT_EQ(prueba->GetVentana()->GetNombre(), u"PANTALLAPRUEBA");
            EXPECT_EQ(prueba->GetSistema().GetRaiz(), prueba->GetVentana());
        }
        // These screens are never handed to an application, so the test deletes them itself; for 7
        // and 8 the pointer is null and delete does nothing.
        delete p;
    }
}
