// The debug page framework: the page lists and the page-kind stack, the help texts, the wheel scroll,
// the option bits, the trace types, the hot keys, their names and the access code's matcher.
#include "Depuracion/CDepuracionMision.h"
#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Teclas/CSecuenciaTeclas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Plataforma/TecladoInterno.h"
#include "Sonido/CEstadisticasSonido.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PaginasDebug : public ::testing::Test {
protected:
    void SetUp() override { GetEstadoPaginasDebug().Reset(); }
    void TearDown() override { GetEstadoPaginasDebug().Reset(); }
    CEstadoPaginasDebug& Estado() { return GetEstadoPaginasDebug(); }
    // A page drawn without a view or a mission, as text.
    static CLienzoTexto Dibuja(int32_t pagina) {
        CLienzoTexto lienzo;
        CContextoPagina c;
        c.lienzo = &lienzo;
        c.pagina = pagina;
        GetRutinaPagina(pagina)(c);
        return lienzo;
    }
};

TEST_F(PaginasDebug, TogglingTwiceRestoresTheListAndAPageAddedTwiceGoesWhole) {
    CListaPaginasVista lista;
    lista.AddPagina(10);
    lista.AddPagina(22);
    lista.TogglePagina(25);
    lista.TogglePagina(25);
    EXPECT_EQ(lista.GetPaginas(), (std::vector<int32_t>{10, 22}));
    EXPECT_EQ(Estado().GetNumTipos(), 2);
    lista.AddPagina(10);
    lista.TogglePagina(10); // both records of page 10 go, with their two stack items
    EXPECT_EQ(lista.GetPaginas(), (std::vector<int32_t>{22}));
    EXPECT_EQ(Estado().GetNumTipos(), 1);
    // Out of range pages are refused rather than indexing past the tables.
    lista.AddPagina(NUM_PAGINAS_VISTA);
    lista.AddPagina(-1);
    EXPECT_EQ(lista.GetPaginas(), (std::vector<int32_t>{22}));
}

TEST_F(PaginasDebug, TheKindStackRemovesTheNthItemOfItsKind) {
    CEstadoPaginasDebug& e = Estado();
    for (uint8_t t : {0, 1, 0, 1, 0})
        e.PushTipoPagina(t);
    e.RemoveTipoPagina(TIPO_PAGINA_VISTA, 1);  // the second 0
    e.RemoveTipoPagina(TIPO_PAGINA_GLOBAL, 5); // no such item: nothing
    EXPECT_EQ(e.GetNumTipos(), 4);
    EXPECT_EQ(e.GetUltimoTipoPagina(), TIPO_PAGINA_VISTA);
    e.RemoveTipoPagina(TIPO_PAGINA_VISTA, 1); // now the last 0
    EXPECT_EQ(e.GetUltimoTipoPagina(), TIPO_PAGINA_GLOBAL);
    e.FreeTipos();
    EXPECT_EQ(e.GetUltimoTipoPagina(), 0);
}

// The help of the page switched on last shows: a view page's with Alt and Shift, a global page's with
// Alt alone; none without pages.
TEST_F(PaginasDebug, TheHelpTextFollowsThePageSwitchedOnLast) {
    CLienzoTexto lienzo;
    CContextoPagina c;
    c.lienzo = &lienzo;
    Estado().SetModificadores(MOD_ALT | MOD_SHIFT);
    DrawAyudaPagina(c, 22, 600);
    ASSERT_EQ(lienzo.GetLineas().size(), 1u);
    EXPECT_EQ(lienzo.GetLineas()[0].x, 50);
    EXPECT_EQ(lienzo.GetLineas()[0].y, 580);
    EXPECT_EQ(lienzo.GetFila(580), GetAyudaPaginaVista(22));
    Estado().SetModificadores(MOD_ALT);
    DrawAyudaPagina(c, 22, 600); // Shift not held: nothing
    DrawAyudaPagina(c, 10, 600); // no help text
    DrawAyudaPaginaGlobal(c, 7, 600);
    ASSERT_EQ(lienzo.GetLineas().size(), 2u);
    EXPECT_EQ(lienzo.GetLineas()[1].x, 130);
    EXPECT_EQ(lienzo.GetLineas()[1].texto, "1->Alfabetico");
}

TEST_F(PaginasDebug, TheMissionsGlobalListScrollsOptionsAndFlag) {
    CMision mision;
    mision.AddPaginaDebug(3, nullptr);
    mision.AddPaginaDebug(7, nullptr);
    EXPECT_TRUE(mision.IsPaginaDebug3());
    const struct {
        int32_t rueda, modificadores, dx, dy;
    } casos[] = {
        {1, MOD_ALT, -4, 0}, {1, MOD_ALT | MOD_SHIFT, -16, 0}, {1, 0, 0, -1}, {-1, MOD_SHIFT, 0, 10}};
    for (const auto& caso : casos) {
        int32_t* s = Estado().Scroll(7);
        s[0] = s[1] = 0;
        mision.ScrollPaginasGlobales(caso.rueda, caso.modificadores);
        EXPECT_EQ(s[0], caso.dx);
        EXPECT_EQ(s[1], caso.dy);
    }
    // The option toggles reach the global page switched on last, and only while it is the last kind.
    mision.ToggleOpcionDebug(0);
    EXPECT_TRUE(Estado().IsOpcionGlobal(7, 0));
    CListaPaginasVista vista;
    vista.AddPagina(22);
    mision.ToggleOpcionDebug(1);
    EXPECT_FALSE(Estado().IsOpcionGlobal(7, 1));
    vista.ToggleOpcionPagina(33); // bit 33 is bit 1
    EXPECT_TRUE(Estado().IsOpcionVista(22, 1));
    mision.TogglePaginaDebug(3);
    EXPECT_FALSE(mision.IsPaginaDebug3());
    EXPECT_EQ(mision.GetPaginasDebug(), (std::vector<int32_t>{7}));
}

TEST_F(PaginasDebug, TraceTypesByNameAndTheirColours) {
    EXPECT_EQ(GetTipoTraza("aleman"), 3);
    EXPECT_EQ(GetTipoTraza("ALIADOCHUSMA"), 5);
    EXPECT_EQ(GetTipoTraza("PRUSIANO"), 0);
    EXPECT_EQ(GetTipoTraza(nullptr), 0);
    EXPECT_EQ(GetColorTipoTraza(2), ColorDebug(0, 255, 0));
    EXPECT_EQ(GetColorSubtipoTraza(6), ColorDebug(0, 255, 255));
    EXPECT_EQ(GetColorTipoTraza(99), ColorDebug(255, 255, 255));
}

TEST_F(PaginasDebug, ColourEscapesSplitTheText) {
    CLienzoTexto lienzo;
    DrawTextoColores(&lienzo, 10, 0, ColorDebug(255, 0, 0), "\t090Mapa: \t990 1.5\t9");
    ASSERT_EQ(lienzo.GetLineas().size(), 2u);
    EXPECT_EQ(lienzo.GetLineas()[0].texto, "Mapa: ");
    EXPECT_EQ(lienzo.GetLineas()[0].color, ColorDebug(0, 255, 0));
    EXPECT_EQ(lienzo.GetLineas()[1].x, 10 + 6 * 8);
    EXPECT_EQ(lienzo.GetLineas()[1].texto, " 1.5\t9"); // a cut escape is plain text
    EXPECT_EQ(lienzo.GetLineas()[1].color, ColorDebug(255, 255, 0));
}

const CTeclaDebug& Fila(const char* nombre, int32_t modificadores) {
    for (const std::vector<CTeclaDebug>* tabla : {&GetTablaTeclasDebug(), &GetTeclasPaginasDebug()})
        for (const CTeclaDebug& t : *tabla)
            if (std::string(t.nombre) == nombre && t.modificadores == modificadores) return t;
    static const CTeclaDebug nada{};
    return nada;
}

std::string Nombre(const CTeclaDebug& t) {
    char buffer[64];
    FormatTecla(t, buffer, sizeof(buffer));
    return buffer;
}

TEST_F(PaginasDebug, KeyNames) {
    EXPECT_EQ(Nombre(Fila("Mision Completa", 3)), "CTRL+SHIFT+N");
    EXPECT_EQ(Nombre(Fila("Traza Fps", 2)), "CTRL+-");
    EXPECT_EQ(Nombre(Fila("Escenario Next", 0)), "END");
    EXPECT_EQ(Nombre(Fila("Pagina Teclas", 2)), "CTRL+F12");
    EXPECT_EQ(Nombre(Fila("Opcion 2", 5)), "ALT+SHIFT+2");
    EXPECT_EQ(Nombre(CTeclaDebug{0, 0x75, "", nullptr, 0, 0, false, false}), "F6");
    EXPECT_EQ(Nombre(CTeclaDebug{0, 0x63, "", nullptr, 0, 0, false, false}), "NUMPAD3");
    EXPECT_EQ(Nombre(CTeclaDebug{0, 0xE5, "", nullptr, 0, 0, false, false}), "<DESCONOCIDA>");
    char corto[6];
    FormatTecla(Fila("Mision Completa", 3), corto, sizeof(corto));
    EXPECT_STREQ(corto, "CTRL+");
}

CEventoEntrada Tecla(int32_t codigo, int32_t tecla, int32_t modificadores, bool repetida = false) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = tecla;
    e.modificadores = modificadores;
    e.repeticionY = repetida ? 1 : 0;
    return e;
}

// The F7 commands switch the sector pages; nothing answers with the switch off, Control+Shift+F7 is
// no command and a held key repeats only the commands that say so.
TEST_F(PaginasDebug, HotKeysAnswerOnlyWithTheSwitchOn) {
    CMision mision;
    const CEventoEntrada ctrlMenos = Tecla(EV_TECLA_ABAJO, 189, MOD_CONTROL);
    EXPECT_FALSE(OnTeclaDebug(&mision, ctrlMenos));
    EXPECT_FALSE(mision.HasPaginaDebug(0));
    Estado().SetDebugActivo(true);
    EXPECT_TRUE(OnTeclaDebug(&mision, ctrlMenos));
    EXPECT_TRUE(mision.HasPaginaDebug(0));
    EXPECT_FALSE(OnTeclaDebug(&mision, Tecla(EV_TECLA_ABAJO, 189, MOD_CONTROL, true)));
    EXPECT_TRUE(mision.HasPaginaDebug(0));
    EXPECT_FALSE(OnTeclaDebug(&mision, Tecla(EV_TECLA_ABAJO, 118, MOD_CONTROL | MOD_SHIFT)));
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla(EV_TECLA_ABAJO, 'X', MOD_SHIFT, true)));
    EXPECT_FALSE(OnTeclaDebug(&mision, Tecla(EV_TECLA_ARRIBA, 189, MOD_CONTROL)));
    // Control+F3 switches the memory page, a global one.
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla(EV_TECLA_ABAJO, 0x72, MOD_CONTROL)));
    EXPECT_TRUE(mision.HasPaginaDebug(2));
}

// The access code is heard only when the debug tools were asked for at start-up.
TEST_F(PaginasDebug, TheAccessCodeRaisesTheSwitchOnlyWhenAllowed) {
    CMision mision;
    mision.Init();
    CDepuracionMision depuracion;
    const auto teclea = [&](const char* texto) {
        for (const char* p = texto; *p; ++p)
            depuracion.OnTecla(mision, Tecla(EV_TECLA_ARRIBA, *p, 0));
    };
    const std::string codigo = mision.GetCodigoDebug();
    ASSERT_EQ(codigo.size(), 10u);
    teclea(codigo.c_str());
    EXPECT_FALSE(Estado().IsDebugActivo());
    Estado().SetDebugPermitido(true);
    teclea(codigo.substr(0, 9).c_str());
    EXPECT_FALSE(Estado().IsDebugActivo());
    teclea(codigo.substr(9).c_str());
    EXPECT_TRUE(Estado().IsDebugActivo());
    mision.Free();
}

TEST_F(PaginasDebug, TheMatcherRestartsOnlyAtTheFirstCharacter) {
    const struct {
        const char* codigo;
        const char* tecleado;
        int32_t completo; // index of the key that completes it, -1 for none
    } casos[] = {
        {"ABCDEFGHIJ", "ABCDEFGHIJ", 9},
        {"ABCDEFGHIJ", "ABXABCDEFGHIJ", 12}, // a wrong key restarts
        {"ABCDEFGHIJ", "ABAABCDEFGHIJ", 12}, // a first character restarts at position 1
        {"AAB", "AAAB", -1},                 // no longer partial match is looked for
        {"AB", "ABAB", 1},
    };
    for (const auto& caso : casos) {
        CSecuenciaTeclas s;
        s.Init(caso.codigo);
        int32_t completo = -1;
        for (int32_t i = 0; caso.tecleado[i]; ++i)
            if (s.AddTecla(uint8_t(caso.tecleado[i])) && completo < 0) completo = i;
        EXPECT_EQ(completo, caso.completo) << caso.codigo << " / " << caso.tecleado;
    }
    CSecuenciaTeclas vacia;
    vacia.Init("");
    EXPECT_FALSE(vacia.AddTecla(0));
}

// The list shows the table's ten commands between its two end rows, by name or, with the first
// option, by modifiers and key; the page keys are answered but not listed.
TEST_F(PaginasDebug, TheKeyListShowsTheTableBetweenItsEndsAndStopsScrollingAtItsLastCommand) {
    ASSERT_EQ(GetTablaTeclasDebug().size(), 10u);
    CLienzoTexto lienzo;
    CContextoPagina c;
    c.lienzo = &lienzo;
    c.pagina = 7;
    GetRutinaPagina(65)(c);
    EXPECT_EQ(lienzo.GetFila(0), "-----------principio---------");
    EXPECT_EQ(lienzo.GetFila(20), "CTRL+V Ciego ");
    EXPECT_EQ(lienzo.GetFila(40), "END Escenario Next");
    EXPECT_EQ(lienzo.GetFila(200), "ALT+F7 Traza Sectores 3d");
    EXPECT_EQ(lienzo.GetFila(220), "-------------final-----------");
    EXPECT_EQ(lienzo.GetFila(240), "");
    Estado().OpcionesGlobal(7) = 1;
    CLienzoTexto porTecla;
    c.lienzo = &porTecla;
    GetRutinaPagina(65)(c);
    EXPECT_EQ(porTecla.GetFila(20), "END Escenario Next");
    EXPECT_EQ(porTecla.GetFila(60), "SHIFT+X Teletransportacion");
    EXPECT_EQ(porTecla.GetFila(200), "ALT+F7 Traza Sectores 3d");
    Estado().OpcionesGlobal(7) = 0;
    for (int i = 0; i < 20; ++i)
        ScrollPaginaTeclas(-1);
    EXPECT_EQ(GetScrollPaginaTeclas(), 9);
    for (int i = 0; i < 20; ++i)
        ScrollPaginaTeclas(1);
    EXPECT_EQ(GetScrollPaginaTeclas(), 0);
}

// The bone trace buffer holds 500 traces between two frames and refuses any before it is set up; the
// page heads them with their count and shows nothing without them.
TEST_F(PaginasDebug, BoneTracesFillUpToTheirCapacityAndThePageCountsThem) {
    FreeTrazasHuesos();
    CTrazaHueso t;
    EXPECT_EQ(AddTrazaHueso(t), 1);
    EXPECT_EQ(GetNumTrazasHuesos(), 0u);
    ASSERT_EQ(InitTrazasHuesos(), 0);
    ASSERT_EQ(InitTrazasHuesos(), 0);
    for (uint32_t i = 0; i < MAX_TRAZAS_HUESOS; ++i) {
        t.a[0] = float(i);
        ASSERT_EQ(AddTrazaHueso(t), 0) << i;
    }
    t.a[0] = -1.0f;
    EXPECT_EQ(AddTrazaHueso(t), 1);
    EXPECT_EQ(GetNumTrazasHuesos(), MAX_TRAZAS_HUESOS);
    EXPECT_EQ(GetTrazaHueso(MAX_TRAZAS_HUESOS), nullptr);
    EXPECT_EQ(GetTrazaHueso(MAX_TRAZAS_HUESOS - 1)->a[0], 499.0f);
    EXPECT_EQ(Dibuja(46).GetFila(35), "Num trazas huesos: 500");
    ResetTrazasHuesos();
    t.a[0] = 7.0f;
    EXPECT_EQ(AddTrazaHueso(t), 0);
    EXPECT_EQ(GetTrazaHueso(0)->a[0], 7.0f);
    ResetTrazasHuesos();
    EXPECT_TRUE(Dibuja(46).GetLineas().empty());
    FreeTrazasHuesos();
}

// The sound timing page's panel takes its view from Control and 1 to 3, and its bars from Control and
// G (on) or C (off), held as the page draws; without Control the keys change nothing.
TEST_F(PaginasDebug, TheSoundTimingPageTakesItsViewAndBarsFromControlAndAKey) {
    CGestorSonidosStatic gestor;
    CGestorSonidosStatic* previo = g_pGestorSonidosStatic;
    g_pGestorSonidosStatic = &gestor;
    struct Suelta {
        CGestorSonidosStatic* previo;
        ~Suelta() {
            plat::interno::LimpiaTeclas();
            g_pGestorSonidosStatic = previo;
        }
    } suelta{previo};
    const auto cabecera = [&] { return Dibuja(42).GetFila(28); };
    EXPECT_EQ(cabecera().find(" FLI VUELTAP TTotal TSetVol"), 0u) << "the first view";
    ASSERT_NE(gestor.GetEstadisticas(), nullptr) << "made at the first draw";
    CEstadisticasSonido::CMuestra& m = gestor.GetEstadisticas()->GetMuestraActual();
    m.valida = 1;
    m.codigo = 0x41424344;
    for (float& t : m.t)
        t = 0.01f;
    gestor.GetEstadisticas()->AddMuestra();
    plat::interno::SetTeclaAsincrona('2', true);
    EXPECT_EQ(cabecera().find(" FLI VUELTAP TTotal TSetVol"), 0u) << "no Control held";
    plat::interno::SetTeclaAsincrona(17, true);
    EXPECT_EQ(cabecera().find(" FLI VUELTAP TTotal TCrDSB"), 0u);
    plat::interno::SetTeclaAsincrona('2', false);
    plat::interno::SetTeclaAsincrona('3', true);
    EXPECT_EQ(cabecera().find(" FLI VUELTAP TTotal TQuery"), 0u);
    plat::interno::SetTeclaAsincrona('3', false);
    EXPECT_EQ(cabecera().find(" FLI VUELTAP TTotal TQuery"), 0u) << "the view stays when the key is let go";
    EXPECT_TRUE(Dibuja(42).m_barras.empty());
    plat::interno::SetTeclaAsincrona('G', true);
    EXPECT_FALSE(Dibuja(42).m_barras.empty());
    plat::interno::SetTeclaAsincrona('G', false);
    EXPECT_FALSE(Dibuja(42).m_barras.empty());
    plat::interno::SetTeclaAsincrona('C', true);
    EXPECT_TRUE(Dibuja(42).m_barras.empty());
}

// Without failed searches kept the path search page says so under its heading.
TEST_F(PaginasDebug, ThePathSearchPageSaysWhenItsRingIsEmpty) {
    ClearCacheBusquedas();
    const CLienzoTexto lienzo = Dibuja(55);
    EXPECT_EQ(lienzo.GetFila(0), "Trazas Cache buscador");
    EXPECT_EQ(lienzo.GetFila(60), "<No entries>");
    EXPECT_EQ(lienzo.GetLineas().size(), 4u);
}

} // namespace
