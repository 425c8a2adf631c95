// The in-game menu's windows over the demo mission, as tables: every window's controls in their order,
// texts and places as the window opens; every slider's range and its steps by click and by key; and the
// save and load windows' slots in their order, four a page, the reached missions newest first.
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Menus/Partidas/FilasPartida.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaCargarPartida.h"
#include "Menus/Ventanas/CVentanaConfTeclado.h"
#include "Menus/Ventanas/CVentanaMenuJuegoRed.h"
#include "Menus/Ventanas/CVentanaOpciones.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Textos/CTablaTextos.h"

#include "EntornoMenuJuego.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Ascii(const char16_t* texto) {
    std::string s;
    for (const char16_t* c = texto; c && *c; ++c)
        s.push_back(*c < 128 ? char(*c) : '?');
    return s;
}

// A code of four capitals is a text of the table ("MOOF+CHON" two of them joined as the music switch
// joins them); anything else is said as written.
std::string Texto(const char* codigo) {
    const char* mas = std::strchr(codigo, '+');
    if (mas) return Texto(std::string(codigo, mas).c_str()) + ": " + Texto(mas + 1);
    const bool esCodigo = std::strlen(codigo) == 4 && std::all_of(codigo, codigo + 4, [](char c) {
                              return (c >= 'A' && c <= 'Z');
                          });
    return esCodigo ? Ascii(TextoGlobal(PackCodigo(codigo))) : codigo;
}

// Each child in its order: its text (a slider or a list by its kind), the centre of its rectangle and
// whether it shows.
std::vector<std::string> Controles(const V_Ventana& ventana) {
    std::vector<std::string> lineas;
    for (const V_Ventana* h : ventana.GetHijos()) {
        std::string linea;
        bool visible = true;
        if (const auto* b = dynamic_cast<const CBotonImagen*>(h)) {
            linea = Ascii(b->GetTexto());
            visible = b->m_bVisible;
        } else if (const auto* t = dynamic_cast<const CBotonTexto*>(h)) {
            linea = Ascii(t->GetNombre().c_str());
            visible = t->m_bVisible;
        } else if (dynamic_cast<const CDeslizador*>(h)) {
            linea = "deslizador";
        } else if (dynamic_cast<const CVentanaLista*>(h)) {
            linea = "lista";
        } else {
            linea = "?";
        }
        const CRectangulo& r = h->GetRect();
        linea += " @" + std::to_string(r.x + r.ancho / 2) + "," + std::to_string(r.y + r.alto / 2);
        if (!visible) linea += " oculto";
        lineas.push_back(linea);
    }
    return lineas;
}

struct Control {
    const char* texto;
    int32_t x, y;
    bool visible = true;
};

std::vector<std::string> Lineas(const std::vector<Control>& controles) {
    std::vector<std::string> lineas;
    for (const Control& c : controles)
        lineas.push_back(Texto(c.texto) + " @" + std::to_string(c.x) + "," + std::to_string(c.y) +
                         (c.visible ? "" : " oculto"));
    return lineas;
}

class VentanasMenuJuego : public EntornoMenuJuego {
protected:
    // The windows read their texts from the demo's text table as they are made.
    void AntesDePantallas() override {
        ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
        g_pTablaTextos = &textos;
    }
    void TearDown() override {
        EntornoMenuJuego::TearDown();
        g_pTablaTextos = nullptr;
    }
    template <class V> V* Abre(int32_t cual) {
        menu->AbrirVentanaJuego(cual);
        Pasos(kEntrada);
        V* v = dynamic_cast<V*>(menu->GetVentana(cual));
        EXPECT_EQ(menu->GetVentanaActual(), v);
        return v;
    }
    std::vector<std::string> Filas(CVentanaLista* lista) {
        std::vector<std::string> filas;
        for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
            const CItemLista* item = lista->GetItem(i);
            filas.push_back(Ascii(item->GetTexto()) + (item->m_bDesactivado ? " (libre)" : ""));
        }
        return filas;
    }
    CTablaTextos textos;
    void Ranuras(std::initializer_list<const char16_t*> nombres) {
        CPerfil* p = partida.GetPerfil();
        p->slots.clear();
        for (const char16_t* n : nombres)
            p->slots.push_back({n ? n : u"", n ? "12:00" : "", n ? "01/01/2000" : ""});
    }
};

TEST_F(VentanasMenuJuego, EveryWindowShowsItsControlsInTheirOrderAndPlaces) {
    ASSERT_FALSE(Texto("EXGA").empty()) << "the demo's texts";
    PasaRotulo();
    AbreMenu();
    Ranuras({u"Uno"});
    struct Caso {
        int32_t ventana;
        std::vector<Control> controles;
    } casos[] = {
        {VJ::VJ_MENU,
         {{"MBSI", 300, 220, false},
          {"MBNO", 520, 220, false},
          {"EXGA", 412, 220},
          {"LSGS", 412, 261},
          {"STGA", 412, 302},
          {"RSTA", 412, 343},
          {"LQSG", 412, 384},
          {"SQSG", 412, 425},
          {"MOPT", 412, 490}}},
        // One named slot: the free slot the window adds fits the page, so no page turns.
        {VJ::VJ_GUARDAR,
         {{"STGA", 399, 213},
          {"MBSI", 300, 538, false},
          {"MBNO", 520, 538, false},
          {"SAVE", 395, 538, false},
          {"", 215, 385, false},
          {"", 576, 385, false},
          {"lista", 403, 300}}},
        {VJ::VJ_CARGAR,
         {{"MBSI", 290, 384, false},
          {"MBNO", 507, 384, false},
          {"CLPP", 399, 213},
          {"ELPJ", 395, 538, false},
          {"DELE", 395, 384, false},
          {"", 215, 385, false},
          {"", 576, 385, false},
          {"lista", 403, 300}}},
        {VJ::VJ_OPCIONES, {{"SOPT", 401, 290}, {"VOPT", 401, 330}, {"MOPJ", 401, 370}, {"MOPK", 401, 410}}},
        {VJ::VJ_VIDEO, {{"VODE", 401, 232}, {"LOQU", 401, 302}, {"HIQU", 290, 337}, {"LOQU", 510, 337}}},
        {VJ::VJ_SONIDO,
         {{"MOPS", 407, 232},
          {"VOLG", 410, 276},
          {"VOLM", 410, 314},
          {"VOLE", 410, 352},
          {"VOCH", 410, 390},
          {"MOOF+CHON", 410, 428}}},
        {VJ::VJ_JUEGO,
         {{"MOPJ", 401, 180}, {"deslizador", 439, 264}, {"OPAY", 439, 233}}},
    };
    config.m_nivel = 0;
    config.m_bMusicaJuego = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        V_Ventana* v = Abre<V_Ventana>(c.ventana);
        ASSERT_NE(v, nullptr);
        std::vector<std::string> controles = Controles(*v);
        // The page labels' places follow their texts' widths: only their presence is the table's.
        std::erase_if(controles, [](const std::string& l) {
            return l.starts_with(Texto("FIPR") + " @") || l.starts_with(Texto("FDNE") + " @");
        });
        EXPECT_EQ(controles, Lineas(c.controles));
    }

    // The key window: its reset button and the bars of its two lists.
    auto* teclas = Abre<CVentanaConfTeclado>(VJ::VJ_TECLAS);
    ASSERT_NE(teclas, nullptr);
    const CRectangulo reset = teclas->GetBotonReset()->GetRect();
    EXPECT_EQ(Controles(*teclas),
              (std::vector<std::string>{Texto("DEFK") + " @" + std::to_string(466 + reset.ancho / 2) + "," +
                                            std::to_string(434 + reset.alto / 2),
                                        "deslizador @280,245", "deslizador @599,246"}));

    // The network game's menu: leave, restart and options, the question's yes and no in the leave row.
    CVentanaMenuJuegoRed red;
    ASSERT_EQ(red.Init(menu, 2, u"MING", {0, 0, 800, 600}), 0);
    red.OnAbrir();
    EXPECT_EQ(Controles(red), Lineas({{"MBSI", 300, 261, false},
                                      {"MBNO", 520, 261, false},
                                      {"EXGA", 412, 261},
                                      {"RSTA", 412, 302},
                                      {"MOPT", 412, 367}}));
}

// Each slider's bounds (a value set beyond them is clamped) and its step: a click past the thumb, or
// for the volumes the right arrow; a step at the top stays there.
TEST_F(VentanasMenuJuego, EverySliderKeepsToItsRangeAndStepsByItsAmount) {
    PasaRotulo();
    AbreMenu();
    auto* juego = Abre<CVentanaOpcionesJuego>(VJ::VJ_JUEGO);
    ASSERT_NE(juego, nullptr);
    auto clicDetras = [&](CDeslizador* d) {
        const CRectangulo r = d->GetRect();
        const CRectangulo b = d->GetRectBoton();
        const bool vertical = dynamic_cast<CDeslizadorVertical*>(d) != nullptr;
        const int32_t x = vertical ? r.x + b.x + b.ancho / 2 : r.x + b.x + b.ancho + 2;
        const int32_t y = vertical ? r.y + b.y + b.alto + 2 : r.y + b.y + b.alto / 2;
        Evento(EV_RATON_MOVER, x, y);
        Evento(EV_BOTON1_ABAJO, x, y);
        Evento(EV_BOTON1_ARRIBA, x, y);
    };
    struct Caso {
        const char* nombre;
        int32_t ventana;
        CDeslizador* (*deslizador)(V_Ventana*);
        int32_t minimo, maximo, paso;
    } casos[] = {
        {"tooltips", VJ::VJ_JUEGO,
         [](V_Ventana* v) -> CDeslizador* { return static_cast<CVentanaOpcionesJuego*>(v)->GetSelectorAyudas(); }, 0, 1,
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        V_Ventana* v = Abre<V_Ventana>(c.ventana);
        CDeslizador* d = c.deslizador(v);
        ASSERT_NE(d, nullptr);
        d->SetValor(INT_MIN);
        EXPECT_EQ(d->GetValor(), c.minimo);
        d->SetValor(INT_MAX);
        EXPECT_EQ(d->GetValor(), c.maximo);
        d->SetValor(c.minimo);
        clicDetras(d);
        EXPECT_EQ(d->GetValor(), std::min(c.minimo + c.paso, c.maximo));
        clicDetras(d);
        EXPECT_EQ(d->GetValor(), std::min(c.minimo + 2 * c.paso, c.maximo)) << "no step past the top";
    }
    // The tooltips slider's value is the configuration's switch at once.
    EXPECT_EQ(config.m_bTooltip, 0);

    // The key window's bars span the rows that do not fit: none in the demo, whose groups fit one page.
    auto* teclas = Abre<CVentanaConfTeclado>(VJ::VJ_TECLAS);
    ASSERT_NE(teclas, nullptr);
    const int32_t ocultas = std::max(0, int32_t(teclas->GetFilas().size()) - teclas->GetFilasPorPagina());
    CDeslizador* barra = teclas->GetBarraGrupos();
    barra->SetValor(INT_MAX);
    EXPECT_EQ(barra->GetValor(), ocultas);
    barra->SetValor(INT_MIN);
    EXPECT_EQ(barra->GetValor(), 0);

    // The four volumes: 0 to 100, one per arrow key, at once in the configuration.
    auto* sonido = Abre<CVentanaOpcionesSonido>(VJ::VJ_SONIDO);
    ASSERT_NE(sonido, nullptr);
    float* valores[] = {&config.m_volGeneral, &config.m_volMusicaJuego, &config.m_volEfectosJuego, &config.m_volAllied};
    for (int32_t i = 0; i < CVentanaOpcionesSonido::kNumVolumenes; ++i) {
        SCOPED_TRACE(i);
        for (int32_t extremo : {0, 100}) {
            *valores[i] = float(extremo) / 100.0f;
            sonido->OnAbrir();
            for (int32_t k = 0; k < i; ++k)
                Tecla(40);
            const int32_t tecla = extremo == 0 ? 37 : 39;
            Tecla(tecla);
            EXPECT_EQ(sonido->GetVolumen(i), extremo) << "a step past the end stays there";
            Tecla(tecla == 37 ? 39 : 37);
            EXPECT_EQ(sonido->GetVolumen(i), extremo == 0 ? 1 : 99);
            EXPECT_FLOAT_EQ(*valores[i], float(sonido->GetVolumen(i)) * 0.01f);
        }
    }
}

TEST_F(VentanasMenuJuego, TheSaveWindowListsTheSlotsInOrderFourAPageWithAFreeOneAtTheEndOfAFullProfile) {
    PasaRotulo();
    AbreMenu();
    const std::string libre = Texto("UNUS");
    struct Caso {
        const char* nombre;
        std::vector<const char16_t*> ranuras;
        std::vector<std::string> pagina1, pagina2;
    } casos[] = {
        {"no slot: one free slot", {}, {libre}, {}},
        {"a free slot in the middle: none added", {u"A", nullptr, u"C"}, {"A", libre, "C"}, {}},
        {"four slots with a free one fit one page", {u"A", u"B", u"C", nullptr}, {"A", "B", "C", libre}, {}},
        {"four full slots: a fifth, free, on the next page",
         {u"A", u"B", u"C", u"D"},
         {"A", "B", "C", "D"},
         {libre}},
        {"six slots", {u"A", u"B", u"C", u"D", u"E", u"F"}, {"A", "B", "C", "D"}, {"E", "F", libre}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CPerfil* p = partida.GetPerfil();
        p->slots.clear();
        for (const char16_t* n : c.ranuras)
            p->slots.push_back({n ? n : u"", "", ""});
        auto* guardar = Abre<CVentanaGuardarPartida>(VJ::VJ_GUARDAR);
        ASSERT_NE(guardar, nullptr);
        guardar->OnAbrir();
        auto filasGuardar = [&] {
            std::vector<std::string> filas;
            for (int32_t i = 0; i < guardar->GetLista()->GetNumItems(); ++i)
                filas.push_back(Ascii(
                    dynamic_cast<CItemRanuraGuardar*>(guardar->GetLista()->GetItem(i))->GetTextoMostrado().c_str()));
            return filas;
        };
        EXPECT_EQ(filasGuardar(), c.pagina1);
        EXPECT_FALSE(guardar->GetBoton(CVentanaGuardarPartida::ANTERIOR)->m_bVisible);
        EXPECT_EQ(guardar->GetBoton(CVentanaGuardarPartida::SIGUIENTE)->m_bVisible, !c.pagina2.empty());
        if (!c.pagina2.empty()) {
            Tecla(39);
            EXPECT_EQ(guardar->GetPrimero(), 4);
            EXPECT_EQ(filasGuardar(), c.pagina2);
            EXPECT_TRUE(guardar->GetBoton(CVentanaGuardarPartida::ANTERIOR)->m_bVisible);
            EXPECT_FALSE(guardar->GetBoton(CVentanaGuardarPartida::SIGUIENTE)->m_bVisible);
            Tecla(37);
            EXPECT_EQ(guardar->GetPrimero(), 0);
        }
        menu->VolverVentana();
        Pasos(kEntrada);
    }
}

TEST_F(VentanasMenuJuego, TheLoadWindowListsTheReachedMissionsNewestFirstThenTheSlotsAndSkipsFreeOnes) {
    PasaRotulo();
    AbreMenu();
    ASSERT_NE(g_pCatalogoMisiones, nullptr);
    ASSERT_GE(g_pCatalogoMisiones->GetNumMisiones(), 2) << "the demo's two missions";
    const CMisionCatalogo* m1 = g_pCatalogoMisiones->GetMisionPorIndice(0);
    const CMisionCatalogo* m2 = g_pCatalogoMisiones->GetMisionPorIndice(1);
    CPerfil* p = partida.GetPerfil();
    p->disponibles = {m1->id, m2->id};
    Ranuras({u"A", nullptr, u"C", u"D", u"E"});
    auto titulo = [](const CMisionCatalogo* m) {
        return m->titulo.empty() ? m->nombre : Ascii(m->titulo.c_str());
    };
    const std::string t1 = titulo(m1), t2 = titulo(m2);
    const std::string libre = Texto("UNUS") + " (libre)";

    auto* cargar = Abre<CVentanaCargarPartida>(VJ::VJ_CARGAR);
    ASSERT_NE(cargar, nullptr);
    EXPECT_EQ(cargar->GetNumAlcanzadas(), 2);
    EXPECT_EQ(Filas(cargar->GetLista()), (std::vector<std::string>{t2, t1, "A", libre, "C", "D"}));
    EXPECT_EQ(cargar->GetFila(), 0) << "the newest mission is chosen first";
    EXPECT_FALSE(cargar->GetBoton(CVentanaCargarPartida::ANTERIOR)->m_bVisible);
    EXPECT_TRUE(cargar->GetBoton(CVentanaCargarPartida::SIGUIENTE)->m_bVisible);

    // The arrows move the choice over the free slot, and only a saved game can be deleted.
    struct Paso {
        int32_t tecla, fila;
        bool borrar;
    } pasos[] = {{40, 1, false}, {40, 2, true}, {40, 4, true}, {38, 2, true}, {38, 1, false}};
    cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
    for (const Paso& s : pasos) {
        SCOPED_TRACE(s.fila);
        Tecla(s.tecla);
        cargar->GetLista()->SetSeleccionado(cargar->GetFila());
        cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
        EXPECT_EQ(cargar->GetFila(), s.fila);
        EXPECT_EQ(cargar->GetBoton(CVentanaCargarPartida::BORRAR)->m_bVisible, s.borrar);
    }
    cargar->GetLista()->SetSeleccionado(3);
    cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
    EXPECT_EQ(cargar->GetFila(), 1) << "the free slot cannot be chosen";

    // The next page starts four positions on: the saved games from the third on.
    cargar->OnAbrir();
    Tecla(39);
    EXPECT_EQ(cargar->GetPrimero(), 4);
    EXPECT_EQ(Filas(cargar->GetLista()), (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_TRUE(cargar->GetBoton(CVentanaCargarPartida::ANTERIOR)->m_bVisible);
    EXPECT_FALSE(cargar->GetBoton(CVentanaCargarPartida::SIGUIENTE)->m_bVisible);

    // A mission no longer in the catalogue has no row, and takes no place of a saved game.
    p->disponibles = {m1->id, 99999};
    cargar->OnAbrir();
    EXPECT_EQ(Filas(cargar->GetLista()), (std::vector<std::string>{t1, "A", libre, "C", "D"}));
}

} // namespace
