// The terminal: the layout file's reader and checks, the elements' states and clicks, the widgets'
// levels, counters and minimap projection, and the demo mission's terminal in play.
#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/ControlTerminal/CTransformadaLibreta.h"
#include "Interfaz/ControlTerminal/CVentanaInfoMultijugador.h"
#include "Interfaz/ControlTerminal/CVentanaLibreta.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/ControlTerminal/ElementosOpciones.h"
#include "Interfaz/ControlTerminal/TemasAyuda.h"
#include "utils/Textos/CTablaTextos.h"
#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/ItemsInterfaz.h"

#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Red/CPropietariosRed.h"

#include "MisionVisor.h"
#include "tests/SemillaFuzz.h"

#include <cstring>
#include <fstream>

namespace prueba {
// Hands the command interface a mapper (its header's modes clash with the pictures' names here).
bool DaAccionesInterfaz(ISupraInterfaz* interfaz, const IAccionesMapeadas* acciones);
} // namespace prueba

namespace {

// The mapper as a click leaves it: every mapped-action event carries the select action.
struct SeleccionEnCadaEvento : IAccionesMapeadas {
    bool IsAccionActiva(int32_t) const override { return false; }
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t a) const override { return a == ACCION_SELECCIONAR; }
};

class TerminalDemo : public MisionVisor {
protected:
    // The layout, found through a widget of the mission's root window.
    CDescripcionInterfaz* Terminal() const {
        V_Ventana* raiz = Ventanas() ? Ventanas()->GetRaiz() : nullptr;
        for (V_Ventana* v : raiz ? raiz->GetHijos() : std::vector<V_Ventana*>{})
            if (auto* w = dynamic_cast<CVentanaTerminal*>(v); w && w->GetElemento()) return w->GetElemento()->GetLayout();
        return nullptr;
    }
};

// The fixture's views and windows with the demo's terminal: a click is a press and a release through
// the mission's window system at the centre of an element's widget.
TEST_F(TerminalDemo, UnRetratoEligeASuSoldadoUnBotonTomaSuHerramientaYLaVidaBaja) {
    ASSERT_EQ(RegisterItemsSimples(), 0);
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CDescripcionInterfaz* t = Terminal();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->IsCargada());
    SeleccionEnCadaEvento seleccion;
    ASSERT_TRUE(prueba::DaAccionesInterfaz(mision.GetInterfaz(), &seleccion));
    auto clic = [&](int32_t dueno, const char* item) {
        CElementoTerminal* e = t->FindElemento(dueno, FindItemInterfaz(item));
        ASSERT_NE(e, nullptr) << item;
        ASSERT_TRUE(e->IsMostrado()) << item;
        const CRectangulo r = e->GetVentana()->GetRect();
        for (int32_t codigo : {EV_BOTON1_ABAJO, EV_BOTON1_ARRIBA}) {
            Ventanas()->OnMouse(Raton(codigo, r.x + r.ancho / 2, r.y + r.alto / 2));
            // As in play, the mapper turns every click into the select action as well.
            CEventoEntrada accion;
            accion.codigo = EV_ACCION;
            mision.GetInterfaz()->OnEvento(accion);
        }
        mision.Tick(true);
    };
    // Both portraits show, with full life, drawn over the world view.
    auto* cara1 = dynamic_cast<CVentanaCara*>(t->FindElemento(0, FindItemInterfaz("CARATURVANO"))->GetVentana());
    auto* cara2 = dynamic_cast<CVentanaCara*>(t->FindElemento(0, FindItemInterfaz("CARAESPIA"))->GetVentana());
    ASSERT_TRUE(cara1 && cara2);
    EXPECT_EQ(cara1->GetVida(), 100);
    const CRectangulo r = cara1->GetRect();
    const std::vector<uint16_t>& px = Fotograma();
    EXPECT_NE(px[size_t(r.y + r.alto - 3) * kAncho + size_t(r.x + 3)], 0) << "the life bar is drawn";

    clic(0, "CARAESPIA");
    EXPECT_TRUE(TrazaContiene("Interfaz: retrato de SOLDADO_2"));
    EXPECT_TRUE(cara2->IsSeleccionada());
    EXPECT_FALSE(cara1->IsSeleccionada());

    // The selected soldier's panel shows the pistol he carries; its button takes the pistol's tool.
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    CBicho* pistola = GetMundo()->FindBicho("CAJA_1");
    ASSERT_TRUE(soldado && pistola);
    pistola->SetTipoObjeto(TPB_PISTOLA, nullptr);
    soldado->AddItem(pistola, true, -1, -1);
    clic(0, "CARATURVANO");
    const int32_t dueno = 2; // the first soldier's controller
    clic(dueno, "PISTOLA");
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 pulsa PISTOLA")) << "the trace names the tool";
    EXPECT_TRUE(t->FindElemento(dueno, FindItemInterfaz("CUCHILLO"))->IsMostrado()) << "he carries his knife";

    // The map button shows the minimap, which marks the units.
    clic(0, "MAPA");
    EXPECT_TRUE(t->FindElemento(0, FindItemInterfaz("MINIMAPA"))->IsMostrado());

    // A wound drops the portrait's bar.
    CBicho* espia = GetMundo()->FindBicho("SOLDADO_2");
    espia->SetVida(espia->GetVidaMaxima() * 2 / 5);
    mision.Tick(true);
    EXPECT_EQ(cara2->GetVida(), 40);
    EXPECT_EQ(cara1->GetVida(), 100);
    EXPECT_FALSE(cara2->IsCaida());

    // A shot kills him: his portrait stays, crossed out, while his comrade's does not change.
    CBicho* herido = GetMundo()->FindBicho("SOLDADO_2");
    CBicho* centinela = GetMundo()->FindBicho("CENTINELA");
    ASSERT_TRUE(herido && centinela);
    CDatosImpacto d;
    d.fuente = centinela;
    d.causa.Set(1, herido->GetVida(), centinela); // a pistol shot worth what life he has left
    std::memcpy(d.pos, centinela->GetPosicion(), sizeof d.pos);
    d.sector = centinela->GetSector();
    herido->RecibeMensaje(MSG_IMPACTO, &d);
    for (int i = 0; i < 300 && (herido->GetFlags(11) & EST_MUERTO) == 0; ++i)
        mision.Tick(true);
    ASSERT_NE(herido->GetFlags(11) & EST_MUERTO, 0u);
    mision.Tick(true);
    EXPECT_TRUE(cara2->IsCaida());
    EXPECT_FALSE(cara1->IsCaida());
    EXPECT_EQ(cara2->GetVida(), 0);
    EXPECT_TRUE(t->FindElemento(0, FindItemInterfaz("CARAESPIA"))->IsMostrado())
        << "a fallen soldier's face stays in the column though he is not selected";
    for (int i = 0; i < 60; ++i)
        mision.Tick(true);
    EXPECT_TRUE(t->FindElemento(0, FindItemInterfaz("CARAESPIA"))->IsMostrado()) << "and once his body is filed";
    const CRectangulo r2 = cara2->GetRect();
    const std::vector<uint16_t>& muerto = Fotograma();
    EXPECT_NE(muerto[size_t(r2.y + 1) * kAncho + size_t(r2.x + 1)], muerto[size_t(r2.y + 1) * kAncho + size_t(r2.x + r2.ancho / 2)])
        << "the fallen face is crossed out";
}

// The selected soldier's larger head rests, and now and then fidgets, as the interface asks it to.
TEST_F(TerminalDemo, TheSelectedSoldiersHeadRestsAndNowAndThenFidgets) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CDescripcionInterfaz* t = Terminal();
    ASSERT_NE(t, nullptr);
    CElementoTerminal* elemento = t->FindElemento(0, FindItemInterfaz("CARASELECCIONADA"));
    ASSERT_NE(elemento, nullptr);
    auto* cabeza = dynamic_cast<CVentanaCaraSeleccionada*>(elemento->GetVentana());
    auto* secuencias = dynamic_cast<CSecuencias3D*>(mision.GetSecuencias());
    ASSERT_TRUE(cabeza && secuencias);
    EXPECT_FALSE(elemento->IsMostrado()) << "nobody is selected yet";
    const int32_t quieto = secuencias->GetIndiceAnimacion(1, "QUIETO");
    const int32_t inquieto = secuencias->GetIndiceAnimacion(1, "INQUIETO");
    ASSERT_GE(quieto, 0);
    ASSERT_GE(inquieto, 0);

    mision.GetInterfaz()->Envia(FindItemInterfaz("CARATURVANO"));
    mision.Tick(true);
    EXPECT_TRUE(TrazaContiene("Interfaz: el retrato de SOLDADO_1 reposa en QUIETO"));
    Fotograma();
    EXPECT_TRUE(elemento->IsMostrado());
    EXPECT_EQ(cabeza->GetCara().GetSet(), 1);
    EXPECT_EQ(cabeza->GetCara().GetIndice(), quieto);
    EXPECT_TRUE(cabeza->GetPose().valida);
    // Within 400 ticks the expression comes, and the rest waits behind it.
    for (int i = 0; i < 402 && !TrazaContiene("pone INQUIETO"); ++i)
        mision.Tick(true);
    EXPECT_TRUE(TrazaContiene("Interfaz: el retrato de SOLDADO_1 pone INQUIETO y vuelve a QUIETO"));
    Fotograma();
    EXPECT_EQ(cabeza->GetCara().GetIndice(), inquieto);
    EXPECT_EQ(cabeza->GetCara().GetNumPendientes(), 1u);
}

// Each soldier's face shows the health aspect of his life: wounded faces change, his comrade's does not.
TEST_F(TerminalDemo, AWoundedSoldiersFaceTakesTheAspectOfHisLife) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CDescripcionInterfaz* t = Terminal();
    ASSERT_NE(t, nullptr);
    auto* cara1 = dynamic_cast<CVentanaCara*>(t->FindElemento(0, FindItemInterfaz("CARATURVANO"))->GetVentana());
    auto* cara2 = dynamic_cast<CVentanaCara*>(t->FindElemento(0, FindItemInterfaz("CARAESPIA"))->GetVentana());
    auto* secuencias = dynamic_cast<CSecuencias3D*>(mision.GetSecuencias());
    CBicho* herido = GetMundo()->FindBicho("SOLDADO_2");
    ASSERT_TRUE(cara1 && cara2 && secuencias && herido);
    const int32_t m = herido->GetVidaMaxima();
    ASSERT_GT(m, 3);
    // Two thirds of his life and more: whole; below a third: badly wounded; between: wounded.
    const struct {
        int32_t vida, aspecto;
    } casos[] = {{m, 0}, {2 * m / 3, 0}, {2 * m / 3 - 1, 3}, {m / 3, 3}, {m / 3 - 1, 4}, {1, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vida);
        herido->SetVida(c.vida);
        mision.Tick(true);
        Fotograma();
        EXPECT_EQ(cara2->GetAspecto(), c.aspecto);
        EXPECT_EQ(secuencias->GetAspecto(4), c.aspecto) << "the spy's head wears it";
        EXPECT_EQ(cara1->GetAspecto(), 0);
    }
    EXPECT_TRUE(TrazaContiene("Retratos: la cara 4 pasa al aspecto 4"));
}

} // namespace

namespace {

// The command interface as the layout sees it: the clicks it gets, and the shortcut it holds.
struct ReceptorPrueba : IReceptorTerminal {
    std::vector<std::pair<int32_t, int32_t>> clics;
    int32_t accionEnEvento = -1;
    void OnClickItem(int32_t dueno, int32_t item) override { clics.emplace_back(dueno, item); }
    void OnClickDerechoItem(int32_t, int32_t) override {}
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t accion) const override { return accion == accionEnEvento; }
    int32_t FindAccion(const char* nombre) const override { return std::string(nombre) == "MAPA" ? 7 : 255; }
};

// A layout with the general terminal's entries, a backpack panel's and the shared sections.
std::string Layout(const std::string& general, const std::string& mochila = "") {
    return "[ .DUENOS ( ( " + general + " ) ( " + mochila +
           " ) ) .TAMELEM [ .BOTON [ .SIZE ( 36 36 ) ] ] .POSELEM [ .P1 [ .COORDS ( 10 \"-SIZEY\" ) ] ]"
           " .LAYOUT [ .BOT [ .TAM BOTON .POS P1 ] ] .POSLETRA [ .L ( 3 4 ) ]"
           " .BOTONES ( [ .INFOBOTON ( PISTOLA ( ( A \"\" B \"\" ) ( C \"\" D \"\" ) ) ) .LIBRERIA \"X.GRL\" ] ) ]";
}

int32_t Item(const char* nombre) {
    return FindItemInterfaz(nombre);
}

// A face that starts present but fails its reading (no coordinates) is not left in the faces manager's
// list once it is freed: the manager's next layout walks only live faces.
TEST(TerminalLayout, AFaceRefusedAfterItsReadingIsNotLeftInTheFacesManager) {
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    const std::string texto = Layout(
        "( GESTORCARAS [ .ELEM GESTORCARAS .COORDS ( 0 0 ) .EMPIEZADISPONIBLE 1 ] )"
        "( CARA [ .ELEM CARATURVANO .CONTENIDOEN GESTORCARAS .CRDS ( 8 -64 ) .EMPIEZADISPONIBLE 1 .GRUPO GRUPO_CARAS ] )");
    ASSERT_EQ(t.Load(&r, texto.c_str()), 0) << t.GetError();
    t.BuildItem(0, 0, Item("CARATURVANO"));
    EXPECT_EQ(t.FindElemento(0, Item("CARATURVANO")), nullptr);
    ASSERT_NE(t.FindElemento(0, Item("GESTORCARAS")), nullptr);
    t.FinishLoad(800, 600);
    t.UpdatePanel(0, nullptr, 0);
}

TEST(TerminalLayout, UnFicheroConTodosLosTiposConstruyeSusArbolesAnclados) {
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    const std::string texto = Layout(
        "( MINIMAPA [ .ELEM MINIMAPA .COORDS ( \"-SIZEX\" \"-SIZEY\" ) .SIZE ( 160 100 ) .EMPIEZADISPONIBLE 1 ] )"
        "( CONTADOR [ .ELEM CONTADOR .COORDS ( \"-SIZEX\" 4 ) .SIZE ( 72 22 ) ] )"
        "( GESTORCARAS [ .ELEM GESTORCARAS .COORDS ( 0 0 ) .EMPIEZADISPONIBLE 1 ] )"
        "( CARA [ .ELEM CARATURVANO .CONTENIDOEN GESTORCARAS .COORDS ( 8 -64 ) .EMPIEZADISPONIBLE 1 .GRUPO GRUPO_CARAS ] )"
        "( BOTON [ .ELEM MAPA .BMPS PISTOLA .LAYOUT BOT .EMPIEZADISPONIBLE 1 .JVKEY MAPA ] )"
        "( TECLA [ .ELEM CARASELECCIONADA .JVKEY MAPA .EMPIEZADISPONIBLE 1 ] )"
        "( INFOMULTIPLAYER [ .ELEM INFO_MULTIPLAYER .COORDS ( 0 0 ) ] )"
        "( LIBRETA [ .ELEM LIBRETA .COORDS ( 0 0 ) ] )"
        "( STATIC [ .ELEM LABEL .COORDS ( 0 0 ) .SIZE ( 80 16 ) ] )"
        "( TRIBARRA [ .ELEM TRIBARRAS .COORDS ( 0 0 ) ] )"
        "( CARASELECCIONADA [ .ELEM CARAMULTIPLE .COORDS ( 0 0 ) ] )",
        "( MULTI [ .ELEM ARMAS .LAYOUT BOT .BMPS PISTOLA .EMPIEZADISPONIBLE 1 ] )"
        "( DESPLEGABLE [ .ELEM OBJETOS .LAYOUT BOT .BMPS PISTOLA ] )"
        "( BOTON [ .ELEM PISTOLA .CONTENIDOEN ARMAS .LAYOUT BOT .BMPS PISTOLA .EMPIEZADISPONIBLE 1 ] )"
        "( BARRA [ .ELEM BARRA_VIDA .COORDS ( 0 0 ) ] )");
    ASSERT_EQ(t.Load(&r, texto.c_str()), 0) << t.GetError();
    // Every kind of element and window: the terminal fuzz target's seed for their readers.
    CompruebaSemillaFuzz("fuzz_terminal", "todos_los_tipos", {}, std::vector<uint8_t>(texto.begin(), texto.end()));
    // The general terminal's own items are built at load; the others on demand, parents first.
    EXPECT_NE(t.FindElemento(0, Item("MINIMAPA")), nullptr);
    EXPECT_NE(t.FindElemento(0, Item("INFO_MULTIPLAYER")), nullptr);
    EXPECT_EQ(t.FindElemento(0, Item("CARATURVANO")), nullptr);
    for (const char* n : {"CARATURVANO", "CONTADOR", "LIBRETA", "LABEL", "TRIBARRAS", "CARAMULTIPLE"})
        EXPECT_EQ(t.BuildItem(0, 0, Item(n)), 0) << n;
    CElementoTerminal* cara = t.FindElemento(0, Item("CARATURVANO"));
    ASSERT_NE(cara, nullptr);
    ASSERT_NE(cara->GetContenedor(), nullptr);
    EXPECT_EQ(cara->GetContenedor()->GetItem(), Item("GESTORCARAS"));
    EXPECT_EQ(cara->GetGrupo(), 1);
    EXPECT_EQ(t.BuildItem(5, 1, Item("PISTOLA")), 0);
    EXPECT_NE(t.FindElemento(5, Item("ARMAS")), nullptr);
    EXPECT_EQ(t.BuildItem(5, 1, Item("PISTOLA")), 0);
    EXPECT_EQ(t.GetElementos(5).size(), 2u) << "one element per item and owner";
    t.BuildItem(5, 1, Item("OBJETOS"));
    t.BuildItem(5, 1, Item("BARRA_VIDA"));
    EXPECT_EQ(t.GetElementos(5).size(), 4u);
    // All but the notebook, which has no mission's notebook picture here.
    EXPECT_EQ(t.GetElementos(0).size(), 10u);
    EXPECT_EQ(t.FindElemento(0, Item("LIBRETA")), nullptr);

    // Anchored to the right and bottom edges: placed by the screen size, moved by a new one.
    t.FinishLoad(800, 600);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(t.GetPosicionElemento(Item("MINIMAPA"), 0, &x, &y));
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 500);
    ASSERT_TRUE(t.GetPosicionElemento(Item("MAPA"), 0, &x, &y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 564);
    t.SetResolucion(1024, 768);
    t.GetPosicionElemento(Item("MINIMAPA"), 0, &x, &y);
    EXPECT_EQ(x, 864);
    EXPECT_EQ(y, 668);
    EXPECT_EQ(t.BuildItem(0, 0, Item("CAMARA")), 1) << "no tree is built once the document is released";

    // A shortcut clicks every shown, present element that holds it.
    r.accionEnEvento = 7;
    EXPECT_TRUE(t.OnTeclaMapeada(CEventoEntrada{}));
    EXPECT_EQ(r.clics, (std::vector<std::pair<int32_t, int32_t>>{{0, Item("MAPA")}, {0, Item("CARASELECCIONADA")}}));
}

TEST(TerminalLayout, UnFicheroDanadoFallaNombrandoElFicheroYElElemento) {
    const struct {
        std::string general;
        const char* error;
    } casos[] = {
        {"( RUEDA [ .ELEM MAPA ] )", "\"MAPA\" del grupo 0 de DUENOS: tipo desconocido \"RUEDA\""},
        {"( BOTON [ .ELEM MAPA .CONTENIDOEN OJO ] ) ( BOTON [ .ELEM OJO .CONTENIDOEN CAMARA ] )"
         "( BOTON [ .ELEM CAMARA .CONTENIDOEN MAPA ] )",
         "CONTENIDOEN forma un ciclo"},
        {"( BOTON [ .ELEM MAPA .CONTENIDOEN MAPA ] )", "\"MAPA\" del grupo 0 de DUENOS: esta contenido en si mismo"},
        {"( BOTON [ .ELEM MAPA .GRUPO GRUPO_NINGUNO ] )", "grupo desconocido \"GRUPO_NINGUNO\""},
        {"( BOTON [ .ELEM MAPA .COORDS ( 1 ) ] )", "\"MAPA\" del grupo 0 de DUENOS: COORDS no es un punto"},
        {"( BOTON [ .ELEM MAPA .COORDS ( ANCHO 1 ) ] )", "COORDS no es un punto"},
    };
    for (const auto& c : casos) {
        ReceptorPrueba r;
        CDescripcionInterfaz t;
        const std::string texto = Layout(c.general);
        EXPECT_NE(t.Load(&r, texto.c_str()), 0) << c.general;
        EXPECT_NE(t.GetError().find("INTERFAZ.MSB: "), std::string::npos) << t.GetError();
        EXPECT_NE(t.GetError().find(c.error), std::string::npos) << t.GetError();
        EXPECT_FALSE(t.IsCargada());
        EXPECT_TRUE(t.GetElementos(0).empty());
    }
    // Five owner groups, and more entries in a group than a terminal has, are a damaged file too.
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    EXPECT_NE(t.Load(&r, "[ .DUENOS ( ( ) ( ) ( ) ( ) ( ) ) ]"), 0);
    std::string muchas;
    for (int i = 0; i <= CDescripcionInterfaz::MAX_ENTRADAS_GRUPO; ++i)
        muchas += "( TECLA [ .ELEM MAPA ] )";
    EXPECT_NE(t.Load(&r, Layout(muchas).c_str()), 0);
    EXPECT_NE(t.GetError().find("entradas"), std::string::npos);
    EXPECT_NE(t.Load(&r, "[ .DUENOS ( ( ( BOTON ] ) )"), 0);
}

TEST(TerminalLayout, LosEstadosDeItemMandanPresenciaLuzDeshabilitadoYCuentas) {
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    ASSERT_EQ(t.Load(&r, Layout("", "( TECLA [ .ELEM MOCHILA .EMPIEZADISPONIBLE 1 ] )"
                                    "( BOTON [ .ELEM PISTOLA .CONTENIDOEN MOCHILA .LAYOUT BOT .BMPS PISTOLA ] )"
                                    "( BARRA [ .ELEM BARRA_VIDA .COORDS ( 0 0 ) ] )")
                             .c_str()),
              0);
    t.BuildItem(3, 1, Item("PISTOLA"));
    t.BuildItem(3, 1, Item("BARRA_VIDA"));
    t.ShowPanel(3, true);
    CElementoTerminal* e = t.FindElemento(3, Item("PISTOLA"));
    ASSERT_NE(e, nullptr);
    auto* boton = dynamic_cast<CVentanaBoton*>(e->GetVentana());
    ASSERT_NE(boton, nullptr);
    EXPECT_FALSE(e->IsPresente()) << "absent until a record says otherwise";
    const struct {
        uint8_t presente, iluminado, deshabilitado;
        int32_t estadoImagen, numero;
        int32_t imagenEsperada;
    } casos[] = {
        {1, 0, 0, 1, 3, 1}, {1, 1, 0, -1, 2, 1}, {1, 0, 1, 2, -1, 1}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 5, 1},
    };
    for (const auto& c : casos) {
        CEstadoItemInterfaz estados[2];
        estados[0].item = Item("OJO"); // another item's record changes nothing
        estados[1].item = Item("PISTOLA");
        estados[1].presente = c.presente;
        estados[1].iluminado = c.iluminado;
        estados[1].deshabilitado = c.deshabilitado;
        estados[1].estadoImagen = c.estadoImagen;
        estados[1].numero = c.numero;
        t.UpdatePanel(3, estados, 2);
        EXPECT_EQ(e->IsPresente(), c.presente != 0);
        EXPECT_EQ(e->IsMostrado(), c.presente != 0);
        EXPECT_EQ(boton->IsIluminado(), c.iluminado != 0);
        EXPECT_EQ(e->IsDeshabilitado(), c.deshabilitado != 0);
        EXPECT_EQ(boton->IsBloqueado(), c.deshabilitado != 0);
        EXPECT_EQ(boton->GetEstadoImagen(), c.imagenEsperada);
        EXPECT_EQ(boton->GetNumero(), c.numero);
    }
    // The group switch hides a present element; the bar clamps its level.
    CEstadoItemInterfaz pistola;
    pistola.item = Item("PISTOLA");
    pistola.presente = 1;
    t.UpdatePanel(3, &pistola, 1);
    t.SetDisponibleItem(0, false);
    EXPECT_FALSE(e->IsMostrado());
    t.SetDisponibleItem(0, true);
    EXPECT_TRUE(e->IsMostrado());
    auto* barra = dynamic_cast<CVentanaBarra*>(t.FindElemento(3, Item("BARRA_VIDA"))->GetVentana());
    ASSERT_NE(barra, nullptr);
    for (const auto& [nivel, esperado] : {std::pair{150, 100}, {-20, 0}, {37, 37}}) {
        CEstadoItemInterfaz v;
        v.item = Item("BARRA_VIDA");
        v.presente = 1;
        v.nivel = nivel;
        t.UpdatePanel(3, &v, 1);
        EXPECT_EQ(barra->GetNivel(), esperado);
    }
    // A hidden panel's elements leave the window tree.
    t.ShowPanel(3, false);
    EXPECT_TRUE(e->IsMostrado());
}

TEST(TerminalWidgets, ElContadorMuestraMinutosSegundosYDecimasSinBajarDeCero) {
    const struct {
        int32_t ticks;
        uint8_t minutos;
        std::u16string texto;
    } casos[] = {{750, 1, u"00:30:0"},     {25 * 125, 1, u"02:05:0"}, {1234, 1, u"00:49:3"},
                 {1234, 0, u"49:3"},        {0, 1, u"00:00:0"},        {0, 0, u"00:0"},
                 {24, 1, u"00:00:9"},       {-50, 1, u"00:00:0"},      {25 * 60 * 12 + 12, 1, u"12:00:4"},
                 {25 * 150, 0, u"150:0"}};
    for (const auto& c : casos) {
        CVentanaContador v;
        CEstadoItemInterfaz e;
        e.ticks = c.ticks;
        e.minutos = c.minutos;
        v.SetEstado(e);
        EXPECT_EQ(v.GetTexto(), c.texto) << c.ticks;
    }
}

TEST(TerminalWidgets, ElMinimapaProyectaYDevuelvePuntosYGuardaUnEscenarioSinTamano) {
    const CVentanaMinimapa::CLimites l{0, 0, 1000, 500};
    const struct {
        float x, y;
        int32_t px, py;
    } casos[] = {{500, 250, 100, 50}, {0, 0, 0, 0}, {1000, 500, 200, 100}, {250, 400, 50, 80}};
    for (const auto& c : casos) {
        int32_t px = -1, py = -1;
        ASSERT_TRUE(CVentanaMinimapa::ProyectaPunto(l, 200, 100, c.x, c.y, &px, &py));
        EXPECT_EQ(px, c.px);
        EXPECT_EQ(py, c.py);
        float x = 0, y = 0;
        ASSERT_TRUE(CVentanaMinimapa::PuntoMundo(l, 200, 100, c.px, c.py, &x, &y));
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    int32_t px = 0, py = 0;
    float x = 0, y = 0;
    EXPECT_FALSE(CVentanaMinimapa::ProyectaPunto({5, 5, 5, 9}, 200, 100, 5, 5, &px, &py));
    EXPECT_FALSE(CVentanaMinimapa::ProyectaPunto(l, 0, 100, 5, 5, &px, &py));
    EXPECT_FALSE(CVentanaMinimapa::PuntoMundo(l, 200, 0, 5, 5, &x, &y));
}

} // namespace

namespace {

// The notebook's map: world points to map pixels and back, along turned axes and a turned camera, and
// reference points that give the map no size.
TEST(TerminalWidgets, LaLibretaLlevaElMundoAlMapaYVuelveYGuardaUnMapaSinTamano) {
    constexpr int32_t kCuarto = 1 << 30; // a quarter turn as a binary angle
    struct Caso {
        int32_t p0[2], p1[2];
        float distancia;
        int32_t centro, angulo;
        float x, y;
        int32_t px, py;
    };
    const Caso casos[] = {
        {{0, 0}, {100, 0}, 1000, 0, 0, 500, 0, 50, 0},
        {{0, 0}, {100, 0}, 1000, 0, 0, 0, 500, 0, -50},
        {{10, 20}, {110, 20}, 1000, 50, 0, 500, 0, 60, 20},
        // The map's axes turned: its first axis points down the picture.
        {{0, 0}, {0, 100}, 1000, 0, 0, 500, 0, 0, 50},
        // The camera a quarter turned: the reference pixel turns about the map's centre.
        {{0, 0}, {100, 0}, 1000, 0, kCuarto, 500, 0, 0, 50},
        {{40, 50}, {140, 50}, 1000, 50, kCuarto, 0, 0, 50, 40},
    };
    for (const Caso& c : casos) {
        CTransformadaLibreta t;
        ASSERT_TRUE(t.Set(c.p0, c.p1, c.distancia, c.centro, c.centro, c.angulo));
        int32_t px = 0, py = 0;
        ASSERT_TRUE(t.MundoAMapa(c.x, c.y, &px, &py));
        EXPECT_EQ(px, c.px) << c.x << "," << c.y << " angle " << c.angulo;
        EXPECT_EQ(py, c.py) << c.x << "," << c.y << " angle " << c.angulo;
        float x = 0, y = 0;
        ASSERT_TRUE(t.MapaAMundo(px, py, &x, &y));
        EXPECT_NEAR(x, c.x, 10.0f);
        EXPECT_NEAR(y, c.y, 10.0f);
    }
    CTransformadaLibreta t;
    int32_t ancho = 0, alto = 0;
    ASSERT_TRUE(t.Set(casos[0].p0, casos[0].p1, 1000, 0, 0, 0));
    ASSERT_TRUE(t.TamanoAMapa(640, 320, &ancho, &alto));
    EXPECT_EQ(ancho, 64);
    EXPECT_EQ(alto, -32);
    // Coinciding reference points or no world distance: nothing is projected.
    const int32_t p[2] = {5, 5};
    for (float distancia : {1000.0f, 0.0f}) {
        EXPECT_FALSE(t.Set(p, distancia > 0 ? p : casos[0].p1, distancia, 0, 0, 0));
        float x = 0, y = 0;
        EXPECT_FALSE(t.MundoAMapa(1, 1, &ancho, &alto));
        EXPECT_FALSE(t.MapaAMundo(1, 1, &x, &y));
    }
    // The dots' colours: none for code 0 and for the flashing code, the side's for code 8.
    EXPECT_EQ(CVentanaLibreta::GetColorCodigo(0, 0), 0u);
    EXPECT_EQ(CVentanaLibreta::GetColorCodigo(7, 0), 0u);
    EXPECT_EQ(CVentanaLibreta::GetColorCodigo(3, 0), 0xFF640000u);
    EXPECT_EQ(CVentanaLibreta::GetColorCodigo(8, 0), CVentanaLibreta::GetColorCodigo(1, 0));
}

// The notebook's map picture turned by the camera's quarters, clockwise as the dots turn with a
// positive angle; a copy of another size or depth is refused.
TEST(TerminalWidgets, ElMapaDeLaLibretaGiraPorCuartosComoLosPuntos) {
    CImagenMemoria mapa, girado;
    ASSERT_EQ(mapa.Create(3, 3, 8), 0);
    ASSERT_EQ(girado.Create(3, 3, 8), 0);
    for (uint32_t f = 0; f < 3; ++f)
        for (uint32_t c = 0; c < 3; ++c)
            mapa.GetPixelsFila(f)[c] = uint8_t(1 + f * 3 + c);
    const struct {
        int32_t cuarto;
        uint8_t filas[9];
    } casos[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {7, 4, 1, 8, 5, 2, 9, 6, 3}}, {2, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {3, {3, 6, 9, 2, 5, 8, 1, 4, 7}}, {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : casos) {
        ASSERT_EQ(CVentanaLibreta::GiraMapa(mapa, c.cuarto, &girado), 0);
        for (uint32_t i = 0; i < 9; ++i)
            EXPECT_EQ(girado.GetPixelsFila(i / 3)[i % 3], c.filas[i])
                << "quarter " << c.cuarto << " pixel " << i;
    }
    // The top-right corner goes where the transform takes the map's right edge a quarter on: down.
    CTransformadaLibreta t;
    const int32_t p0[2] = {1, 1}, p1[2] = {2, 1};
    ASSERT_TRUE(t.Set(p0, p1, 1, 1, 1, 1 << 30));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(t.MundoAMapa(1, 0, &x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    CImagenMemoria otro, profundo;
    ASSERT_EQ(otro.Create(4, 4, 8), 0);
    ASSERT_EQ(profundo.Create(3, 3, 16), 0);
    EXPECT_NE(CVentanaLibreta::GiraMapa(mapa, 1, &otro), 0);
    EXPECT_NE(CVentanaLibreta::GiraMapa(mapa, 1, &profundo), 0);
    EXPECT_NE(CVentanaLibreta::GiraMapa(mapa, 1, nullptr), 0);
}

// The face manager: six of its present faces show, in a column growing up from its point (taken from
// the bottom edge), between the scroll buttons, which show only when there is more to scroll to.
TEST(TerminalLayout, ElGestorDeCarasMuestraSeisEnColumnaYDesplazaSinPasarseDeLosExtremos) {
    const char* caras[] = {"CARATURVANO", "CARAARTIFICIERO", "CARAFRANCOTIRADOR", "CARALANCHERO",
                           "CARAESPIA",   "CARARATERO",      "CARACHUSMA_01",     "CARACHUSMA_02"};
    std::string general =
        "( GESTORCARAS [ .ELEM GESTORCARAS .COORDS ( 10 -20 ) .EMPIEZADISPONIBLE 1 ] )"
        "( BOTON [ .ELEM SCROLLCARASIZDA .CONTENIDOEN GESTORCARAS .LAYOUT BOT .BMPS PISTOLA "
        ".EMPIEZADISPONIBLE 1 ] )"
        "( BOTON [ .ELEM SCROLLCARASDCHA .CONTENIDOEN GESTORCARAS .LAYOUT BOT .BMPS PISTOLA "
        ".EMPIEZADISPONIBLE 1 ] )";
    for (const char* c : caras)
        general += std::string("( CARA [ .ELEM ") + c +
                   " .CONTENIDOEN GESTORCARAS .COORDS ( 0 0 ) .SIZE ( 48 50 ) .EMPIEZADISPONIBLE 1 ] )";
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    ASSERT_EQ(t.Load(&r, Layout(general).c_str()), 0) << t.GetError();
    for (const char* n : {"SCROLLCARASIZDA", "SCROLLCARASDCHA"})
        ASSERT_EQ(t.BuildItem(0, 0, Item(n)), 0);
    for (const char* c : caras)
        ASSERT_EQ(t.BuildItem(0, 0, Item(c)), 0);
    t.FinishLoad(800, 600);
    auto* gestor = dynamic_cast<CElementoGestorCaras*>(t.FindElemento(0, Item("GESTORCARAS")));
    ASSERT_NE(gestor, nullptr);
    ASSERT_EQ(gestor->GetCaras().size(), 8u);
    auto mostradas = [&] {
        std::string s;
        for (const char* c : caras)
            s += t.FindElemento(0, Item(c))->IsMostrado() ? '1' : '0';
        s += t.FindElemento(0, Item("SCROLLCARASIZDA"))->IsMostrado() ? " <" : " -";
        s += t.FindElemento(0, Item("SCROLLCARASDCHA"))->IsMostrado() ? ">" : "-";
        return s;
    };
    t.UpdatePanel(0, nullptr, 0);
    EXPECT_EQ(mostradas(), "11111100 ->");
    // The column: the left scroll 12 pixels in at the point, then each face above the one before.
    int32_t x = 0, y = 0;
    t.GetPosicionElemento(Item("SCROLLCARASIZDA"), 0, &x, &y);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 580);
    t.GetPosicionElemento(Item(caras[0]), 0, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 580 - 36);
    t.GetPosicionElemento(Item(caras[1]), 0, &x, &y);
    EXPECT_EQ(y, 580 - 36 - 50);

    const struct {
        const char* scroll;
        int32_t primera;
        const char* esperado;
    } pasos[] = {
        {"SCROLLCARASDCHA", 1, "01111110 <>"}, {"SCROLLCARASDCHA", 2, "00111111 <-"},
        {"SCROLLCARASDCHA", 2, "00111111 <-"}, {"SCROLLCARASIZDA", 1, "01111110 <>"},
        {"SCROLLCARASIZDA", 0, "11111100 ->"}, {"SCROLLCARASIZDA", 0, "11111100 ->"},
        {"SCROLLCARASDCHA", 1, "01111110 <>"},
    };
    for (const auto& p : pasos) {
        gestor->OnClickHijo(t.FindElemento(0, Item(p.scroll)));
        t.UpdatePanel(0, nullptr, 0);
        EXPECT_EQ(gestor->GetPrimera(), p.primera) << p.scroll;
        EXPECT_EQ(mostradas(), p.esperado) << p.scroll;
    }
    // A face that leaves starts the column again from the first; the one that comes back goes last.
    t.SetPresenteElemento(0, Item(caras[2]), false);
    t.UpdatePanel(0, nullptr, 0);
    EXPECT_EQ(gestor->GetPrimera(), 0);
    EXPECT_EQ(mostradas(), "11011110 ->");
    t.SetPresenteElemento(0, Item(caras[2]), true);
    EXPECT_EQ(gestor->GetCaras().back(), t.FindElemento(0, Item(caras[2])));
    // A new screen size places the column again.
    t.SetResolucion(1024, 768);
    t.UpdatePanel(0, nullptr, 0);
    t.GetPosicionElemento(Item("SCROLLCARASIZDA"), 0, &x, &y);
    EXPECT_EQ(y, 748);
}

// The option elements: the current option is the first present one unless one was chosen; a right
// click unfolds the others (never a single one), a click on one chooses it and keeps the choice, a
// click on the button acts for its current option, and the list folds a few updates after the mouse
// left it. The drop-down lays its other options out in staggered rows.
TEST(TerminalLayout, LasOpcionesEligenDesplieganYSeColocan) {
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    std::string mochila = "( MULTI [ .ELEM ARMAS .LAYOUT BOT .EMPIEZADISPONIBLE 1 ] )"
                          "( DESPLEGABLE [ .ELEM OBJETOS .LAYOUT BOT .COORDSINICIALES [ .X 100 .Y 300 ] "
                          ".NUM_ELEMENTOS_POR_LINEA 4 ] )";
    const char* armas[] = {"PISTOLA", "CUCHILLO", "RIFLE"};
    const char* objetos[] = {"BOMBA", "SENUELO", "ZODIAK", "BOTELLA", "GRANADA", "MINA"};
    for (const char* a : armas)
        mochila += std::string("( BOTON [ .ELEM ") + a + " .CONTENIDOEN ARMAS .LAYOUT BOT .BMPS PISTOLA ] )";
    for (const char* o : objetos)
        mochila +=
            std::string("( BOTON [ .ELEM ") + o + " .CONTENIDOEN OBJETOS .LAYOUT BOT .BMPS PISTOLA ] )";
    ASSERT_EQ(t.Load(&r, Layout("", mochila).c_str()), 0) << t.GetError();
    for (const char* a : armas)
        t.BuildItem(5, 1, Item(a));
    for (const char* o : objetos)
        t.BuildItem(5, 1, Item(o));
    t.FinishLoad(800, 600);
    t.ShowPanel(5, true);
    auto* multi = dynamic_cast<CElementoMulti*>(t.FindElemento(5, Item("ARMAS")));
    ASSERT_NE(multi, nullptr);
    // One frame's records: every option's, present when named. The option elements choose before
    // their options read the frame's records, so a change shows on the next frame.
    auto estados = [&](std::vector<std::string> presentes) {
        std::vector<CEstadoItemInterfaz> v;
        for (const char* n : armas)
            v.emplace_back().item = Item(n);
        for (const char* n : objetos)
            v.emplace_back().item = Item(n);
        for (CEstadoItemInterfaz& e : v)
            e.presente = std::find(presentes.begin(), presentes.end(), GetNombreItemInterfaz(e.item)) !=
                         presentes.end();
        t.UpdatePanel(5, v.data(), int32_t(v.size()));
    };
    estados({"CUCHILLO", "RIFLE"});
    estados({"CUCHILLO", "RIFLE"});
    EXPECT_EQ(multi->GetOpcion(), Item("CUCHILLO"));
    EXPECT_TRUE(multi->IsPresente());
    EXPECT_FALSE(t.FindElemento(5, Item("RIFLE"))->IsMostrado()) << "folded";

    t.ClickDerechoElemento(5, Item("ARMAS"));
    EXPECT_EQ(t.GetOpcionAbierta(5), Item("ARMAS"));
    estados({"CUCHILLO", "RIFLE"});
    EXPECT_TRUE(t.FindElemento(5, Item("RIFLE"))->IsMostrado());
    EXPECT_FALSE(t.FindElemento(5, Item("CUCHILLO"))->IsMostrado()) << "the current option is the button";
    t.ClickElemento(5, Item("RIFLE"));
    EXPECT_EQ(multi->GetOpcion(), Item("RIFLE"));
    EXPECT_EQ(t.GetOpcionAbierta(5), 0);
    EXPECT_EQ(t.GetOpcionGuardada(5, Item("ARMAS")), Item("RIFLE"));
    estados({"CUCHILLO", "RIFLE"});
    EXPECT_EQ(multi->GetOpcion(), Item("RIFLE")) << "the choice holds over the first present option";
    r.clics.clear();
    t.ClickElemento(5, Item("ARMAS"));
    EXPECT_EQ(r.clics, (std::vector<std::pair<int32_t, int32_t>>{{5, Item("RIFLE")}}));

    // Unfolded, it folds by itself once the mouse has been away for its updates.
    t.ClickDerechoElemento(5, Item("ARMAS"));
    for (int32_t i = 1; i < CElementoMulti::TICKS_ABIERTO; ++i) {
        estados({"CUCHILLO", "RIFLE"});
        EXPECT_TRUE(multi->IsAbierto()) << i;
    }
    estados({"CUCHILLO", "RIFLE"});
    EXPECT_FALSE(multi->IsAbierto());
    // A second right click folds it; a single option never unfolds.
    t.ClickDerechoElemento(5, Item("ARMAS"));
    t.ClickDerechoElemento(5, Item("ARMAS"));
    EXPECT_FALSE(multi->IsAbierto());
    estados({"RIFLE"});
    estados({"RIFLE"});
    t.ClickDerechoElemento(5, Item("ARMAS"));
    EXPECT_FALSE(multi->IsAbierto());

    // Walking the options from the current one (RIFLE) and from the others.
    estados({"PISTOLA", "CUCHILLO", "RIFLE"});
    estados({"PISTOLA", "CUCHILLO", "RIFLE"});
    const struct {
        const char* desde;
        int32_t siguiente, anterior;
    } recorridos[] = {
        {"RIFLE", Item("PISTOLA"), Item("RIFLE")},
        {"PISTOLA", Item("CUCHILLO"), Item("RIFLE")},
        {"CUCHILLO", 0, Item("PISTOLA")},
        {"BOMBA", 0, 0},
    };
    for (const auto& c : recorridos) {
        EXPECT_EQ(multi->GetSiguienteOpcion(Item(c.desde)), c.siguiente) << c.desde;
        EXPECT_EQ(multi->GetAnteriorOpcion(Item(c.desde)), c.anterior) << c.desde;
    }
    multi->SelectOpcion(Item("PISTOLA"));
    EXPECT_EQ(multi->GetOpcionActual(), Item("PISTOLA"));

    // The drop-down: the current option on its own button, the five others in rows of four cells,
    // alternately raised, stacking upwards.
    estados({"BOMBA", "SENUELO", "ZODIAK", "BOTELLA", "GRANADA", "MINA"});
    estados({"BOMBA", "SENUELO", "ZODIAK", "BOTELLA", "GRANADA", "MINA"});
    const struct {
        const char* item;
        int32_t x, y;
    } celdas[] = {{"SENUELO", 100, 300},
                  {"ZODIAK", 140, 260},
                  {"BOTELLA", 180, 300},
                  {"GRANADA", 220, 260},
                  {"MINA", 100, 220}};
    for (const auto& c : celdas) {
        int32_t x = 0, y = 0;
        t.GetPosicionElemento(Item(c.item), 5, &x, &y);
        EXPECT_EQ(x, c.x) << c.item;
        EXPECT_EQ(y, c.y) << c.item;
    }
    int32_t bx = 0, by = 0, ox = 0, oy = 0;
    t.GetPosicionElemento(Item("OBJETOS"), 5, &bx, &by);
    t.GetPosicionElemento(Item("BOMBA"), 5, &ox, &oy);
    EXPECT_EQ(ox, bx);
    EXPECT_EQ(oy, by);
}

// The score panel's bars: the local side first, each filled to its share of the goal; a goal of 0 fills
// none, and a local side above 3 has no bars. The sides' scores and the goal by the game's settings. In a
// network game the panel needs its pictures.
TEST(TerminalWidgets, ElPanelDePuntosPoneAlBandoLocalPrimeroLeeSusContadoresYSinSusImagenesNoSeMonta) {
    using B = CVentanaInfoMultijugador;
    const struct {
        int32_t local;
        std::vector<int32_t> puntos;
        int32_t meta;
        std::vector<std::pair<int32_t, float>> barras;
    } casos[] = {
        {1, {25, 150}, 100, {{1, 100.0f}, {0, 25.0f}}},
        {0, {25, 150}, 0, {{0, 0.0f}, {1, 0.0f}}},
        {2, {10, 20, 30, -5}, 40, {{2, 75.0f}, {0, 25.0f}, {1, 50.0f}, {3, 0.0f}}},
        {4, {25, 150}, 100, {}},
        {-1, {25, 150}, 100, {}},
    };
    for (const auto& c : casos) {
        std::vector<std::pair<int32_t, float>> barras;
        for (const B::CBarra& b : B::GetBarras(c.local, c.puntos, c.meta))
            barras.emplace_back(b.bando, b.porcentaje);
        EXPECT_EQ(barras, c.barras) << "local side " << c.local;
    }
    // The goal by victory kind and game type: the flags target for a flag-target game and for a timed or
    // elimination game of flags; the points target otherwise.
    const struct {
        int32_t victoria, tipo, meta;
    } metas[] = {{0, 0, 100}, {0, 1, 100}, {1, 0, 7}, {1, 1, 7}, {2, 0, 100}, {2, 1, 7}, {6, 1, 7}, {6, 0, 100}};
    for (const auto& m : metas)
        EXPECT_EQ(B::GetMeta(m.victoria, m.tipo, 100, 7), m.meta) << m.victoria << " " << m.tipo;
    // A side's score sums the counters of the slots on that side; slots without a side, or on a side the
    // game does not have, count for none.
    const int32_t bandos[12] = {0, 1, 1, -1, 0, 2, 5, -1, -1, -1, -1, 1};
    const auto bandoDe = [&](int32_t slot) { return bandos[slot]; };
    const auto contadorDe = [](int32_t slot) { return 10 + slot; };
    EXPECT_EQ(B::GetPuntosBandos(2, bandoDe, contadorDe), (std::vector<int32_t>{10 + 14, 11 + 12 + 21}));
    EXPECT_EQ(B::GetPuntosBandos(3, bandoDe, contadorDe), (std::vector<int32_t>{24, 44, 15}));
    EXPECT_TRUE(B::GetPuntosBandos(0, bandoDe, contadorDe).empty());
    // Outside a network game no unit has an owner: no slot holds a flag.
    EXPECT_EQ(B::GetBanderasJugador(0), 0);

    const std::string texto = Layout("( INFOMULTIPLAYER [ .ELEM INFO_MULTIPLAYER .COORDS ( 0 0 ) ] )");
    for (bool red : {true, false}) {
        GetPropietariosRed().SetRed(red);
        ReceptorPrueba r;
        CDescripcionInterfaz t;
        ASSERT_EQ(t.Load(&r, texto.c_str()), 0);
        EXPECT_EQ(t.FindElemento(0, Item("INFO_MULTIPLAYER")) != nullptr, !red);
    }
}

} // namespace

namespace {

// A text table of the tooltips' texts, as the game's global table holds them.
struct TextosAyuda {
    TextosAyuda() {
        std::u16string fuente = u"\xFEFF" u"TMAP \"Mapa de la mision\"\r\nTPIS \"Pistola\"\r\n";
        std::vector<uint8_t> bytes;
        for (char16_t c : fuente) {
            bytes.push_back(uint8_t(c & 0xFF));
            bytes.push_back(uint8_t(c >> 8));
        }
        EXPECT_EQ(tabla.LoadMemoria(bytes.data(), bytes.size()), 0);
        anterior = g_pTablaTextos;
        g_pTablaTextos = &tabla;
    }
    ~TextosAyuda() { g_pTablaTextos = anterior; }
    CTablaTextos tabla;
    CTablaTextos* anterior = nullptr;
};

// The bindings the mapper names, and a tooltip of the command interface's own for one owner's pistol.
struct ReceptorAyuda : ReceptorPrueba {
    std::string GetNombresTeclas(int32_t accion) const override { return accion == 7 ? "'M' 'Ctrl M'" : ""; }
    bool GetTextoAyudaItem(int32_t dueno, int32_t item, const char16_t*, int32_t, std::u16string* salida) override {
        if ((dueno != 6 && dueno != 9) || item != Item("PISTOLA")) return false;
        *salida = u"Pistola de este soldado";
        return true;
    }
};

} // namespace

// A terminal element's tooltip is its text, a blank and the names of its key's bindings, or the command
// interface's own text; an option element shows its chosen option's and none where that text is the
// interface's own. The widgets of items with a help topic answer it.
TEST(TerminalLayout, TooltipsTellTheTextAndTheKeysAndTheWidgetsTheirHelpTopics) {
    TextosAyuda textos;
    ReceptorAyuda r;
    CDescripcionInterfaz t;
    const std::string general =
        "( BOTON [ .ELEM MAPA .BMPS PISTOLA .LAYOUT BOT .EMPIEZADISPONIBLE 1 .HTIP \"TMAP\" .JVKEY MAPA ] )"
        "( MINIMAPA [ .ELEM MINIMAPA .COORDS ( \"-SIZEX\" \"-SIZEY\" ) .SIZE ( 160 100 ) .EMPIEZADISPONIBLE 1 ] )"
        "( STATIC [ .ELEM LABEL .COORDS ( 0 0 ) .SIZE ( 80 16 ) .HTIP \"NADA\" ] )";
    std::string mochila = "( BOTON [ .ELEM PISTOLA .LAYOUT BOT .BMPS PISTOLA .HTIP \"TPIS\" .EMPIEZADISPONIBLE 1 ] )";
    std::string armas = "( MULTI [ .ELEM ARMAS .LAYOUT BOT .EMPIEZADISPONIBLE 1 ] )"
                        "( BOTON [ .ELEM PISTOLA .CONTENIDOEN ARMAS .LAYOUT BOT .BMPS PISTOLA .HTIP \"TPIS\" ] )";
    const std::string texto = "[ .DUENOS ( ( " + general + " ) ( " + mochila + " ) ( " + armas +
                              " ) ) .TAMELEM [ .BOTON [ .SIZE ( 36 36 ) ] ] .POSELEM [ .P1 [ .COORDS ( 10 \"-SIZEY\" ) ] ]"
                              " .LAYOUT [ .BOT [ .TAM BOTON .POS P1 ] ] .POSLETRA [ .L ( 3 4 ) ]"
                              " .BOTONES ( [ .INFOBOTON ( PISTOLA ( ( A \"\" B \"\" ) ( C \"\" D \"\" ) ) ) .LIBRERIA \"X.GRL\" ] ) ]";
    ASSERT_EQ(t.Load(&r, texto.c_str()), 0) << t.GetError();
    ASSERT_EQ(t.BuildItem(0, 0, Item("LABEL")), 0);
    ASSERT_EQ(t.BuildItem(5, 1, Item("PISTOLA")), 0);
    ASSERT_EQ(t.BuildItem(6, 1, Item("PISTOLA")), 0);
    ASSERT_EQ(t.BuildItem(7, 2, Item("PISTOLA")), 0);
    ASSERT_EQ(t.BuildItem(9, 2, Item("PISTOLA")), 0);
    t.FinishLoad(800, 600);
    for (int32_t dueno : {7, 9}) {
        auto* multi = dynamic_cast<CElementoMulti*>(t.FindElemento(dueno, Item("ARMAS")));
        ASSERT_NE(multi, nullptr);
        multi->SetOpcion(t.FindElemento(dueno, Item("PISTOLA")));
    }
    const struct {
        int32_t dueno;
        const char* item;
        std::u16string tooltip;
    } casos[] = {
        {0, "MAPA", u"Mapa de la mision 'M' 'Ctrl M'"},
        {0, "MINIMAPA", u""},         // no text of its own
        {0, "LABEL", u"  "},          // a text the table lacks: its blank, never drawn
        {5, "PISTOLA", u"Pistola "},  // no key
        {6, "PISTOLA", u"Pistola de este soldado"},
        {7, "ARMAS", u"Pistola "},    // the chosen option's
        {9, "ARMAS", u""},            // never the interface's own text
    };
    for (const auto& c : casos) {
        const CElementoTerminal* e = t.FindElemento(c.dueno, Item(c.item));
        ASSERT_NE(e, nullptr) << c.item;
        const std::u16string t = e->GetTooltip();
        EXPECT_TRUE(t == c.tooltip) << c.dueno << " " << c.item << ": " << std::string(t.begin(), t.end());
    }

    const struct {
        const char* item;
        const char* tema;
    } temas[] = {{"PISTOLA", "PISTOLA"},          {"BOMBA_ACT", "BOMBA_ACTIVABLE"}, {"BOMBA", "BOMBA_ACTIVABLE"},
                 {"LEVANTARSEM", "AGACHARSE_LEVANTARSE"}, {"BARRA_VIDA", "INTERFAZ"}, {"TENAZAS", "CIZALLAS"},
                 {"CONTADOR", nullptr},           {"MINIMAPA", nullptr}};
    for (const auto& c : temas) {
        const char* tema = GetNombreAyuda(Item(c.item));
        EXPECT_STREQ(tema, c.tema) << c.item;
    }
    EXPECT_EQ(GetNombreAyuda(0), nullptr);
    EXPECT_EQ(t.FindElemento(0, Item("MAPA"))->GetVentana()->GetNombreAyuda(), "MAPA");
    EXPECT_EQ(t.FindElemento(0, Item("MINIMAPA"))->GetVentana()->GetNombreAyuda(), "");
    EXPECT_TRUE(t.FindElemento(0, Item("MINIMAPA"))->GetVentana()->GetTemaAyuda().empty());
}

// The help button puts the pointer in its help mode: a click on a button then tells its help topic
// instead of using it, the mouse moving on drops the topic, and the right button ends the mode.
TEST_F(TerminalDemo, TheHelpPointerTellsTheTopicOfTheButtonItPointsAtUntilTheRightButton) {
    ASSERT_EQ(RegisterItemsSimples(), 0);
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CDescripcionInterfaz* t = Terminal();
    ASSERT_NE(t, nullptr);
    auto centro = [&](const char* item) {
        CElementoTerminal* e = t->FindElemento(0, FindItemInterfaz(item));
        EXPECT_NE(e, nullptr) << item;
        const CRectangulo r = e ? e->GetVentana()->GetRect() : CRectangulo{};
        return std::pair<int32_t, int32_t>{r.x + r.ancho / 2, r.y + r.alto / 2};
    };
    auto clic = [&](const char* item, int32_t abajo, int32_t arriba) {
        const auto [x, y] = centro(item);
        Ventanas()->OnMouse(Raton(abajo, x, y));
        Ventanas()->OnMouse(Raton(arriba, x, y));
        mision.Tick(true);
    };
    // The interface's help mode is its mode 4.
    // The help button comes with the radio codes' event, two seconds in.
    for (int i = 0; i < 60; ++i)
        mision.Tick(true);
    clic("INTERROGACION", EV_BOTON1_ABAJO, EV_BOTON1_ARRIBA);
    ASSERT_TRUE(TrazaContiene("Interfaz: modo 0 -> 4"));
    EXPECT_TRUE(TrazaContiene("Ventanas: gancho de entrada puesto (prioridad 10"));

    CElementoTerminal* minimapa = t->FindElemento(0, FindItemInterfaz("MINIMAPA"));
    ASSERT_NE(minimapa, nullptr);
    const bool mapaAntes = minimapa->IsMostrado();
    clic("MAPA", EV_BOTON1_ABAJO, EV_BOTON1_ARRIBA);
    EXPECT_TRUE(TrazaContiene("tema \"MAPA\""));
    EXPECT_EQ(minimapa->IsMostrado(), mapaAntes) << "the pointed button is not used";
    ASSERT_NE(Ventanas()->GetTextoAyuda(), nullptr);
    EXPECT_EQ(*Ventanas()->GetTextoAyuda(), u"MAPA");
    // Over the world there is nothing to tell; a move drops the topic.
    Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, kAncho / 2, kAlto / 3));
    EXPECT_TRUE(TrazaContiene("nada que explicar"));
    Ventanas()->OnMouse(Raton(EV_RATON_MOVER, kAncho / 2 + 5, kAlto / 3));
    mision.Tick(true);
    mision.Tick(true);

    clic("MAPA", EV_BOTON2_ABAJO, EV_BOTON2_ARRIBA);
    EXPECT_TRUE(TrazaContiene("Interfaz: modo 4 -> 0"));
    EXPECT_TRUE(TrazaContiene("Ventanas: gancho de entrada quitado"));
    // Out of the mode the same button is used again.
    clic("MAPA", EV_BOTON1_ABAJO, EV_BOTON1_ARRIBA);
    EXPECT_NE(minimapa->IsMostrado(), mapaAntes);
}
