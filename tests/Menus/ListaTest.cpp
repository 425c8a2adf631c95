// The list box: paging, the selection kept in view, clicks and double clicks on rows, disabled and
// missing rows, removal, and in-place editing that locks the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/CVentanaMenu.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Drives the list box through its own methods and through hand-made events, then checks the
// selected index, the top row and the codes sent to the parent. Lista builds the usual scene: a
// list of 28-pixel rows inside a Padre, which collects those codes. Item holds its text in a
// string of its own, so a test can read back what an edit stored. A new scene is built for each
// test, but the steps inside one build on each other.
class Item : public CItemLista {
public:
    explicit Item(std::u16string t) : texto(std::move(t)) { Init(); }
    const char16_t* GetTexto() const override { return texto.c_str(); }
    int32_t GetMaxCaracteres() const override { return 16; }
    void SetTexto(const char16_t* t) override { texto = t; }
    std::u16string texto;
};

class Padre : public CVentanaMenu {
public:
    // Only the code is kept, in order of arrival. Tests compare the whole vector, so an extra
    // notice fails as much as a missing one.
    void Notify(void*, int32_t codigo, int32_t) override { codigos.push_back(codigo); }
    std::vector<int32_t> codigos;
};

// The mouse's y travels in repeticionY. For keys and characters x carries the code and y is 0.
CEventoEntrada Evento(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}

struct Lista {
    Padre padre;
    CVentanaLista* lista = new CVentanaLista;
    explicit Lista(int n, int filas = 3) {
        padre.InitMenu(nullptr, 0, u"P", {0, 0, 800, 600});
        lista->Init(28, {100, 100, 200, 28 * filas});
        // Init alone leaves the list with no visible rows, as the list without a parent further
        // down shows; this call provides them.
        lista->SetRect({100, 100, 200, 28 * filas});
        padre.AddHijo(lista);
        // The names end in a single digit, so n should not go above 10.
        for (int i = 0; i < n; i++)
            lista->AddItem(new Item(u"item" + std::u16string(1, char16_t(u'0' + i))));
    }
};

TEST(ListaMenu, PagingAndTheSelectionKeptInView) {
    Lista l(7);
    EXPECT_EQ(l.lista->GetSeleccion(), 0) << "the first item added is selected and on top";
    EXPECT_EQ(l.lista->m_primeraVisible, 0);
    struct Paso {
        char op; // 's' next page, 'a' previous page, '+' select next, '-' select previous, 'u' last
        // With 7 items and 3 rows the top row stops at 7 - 3 = 4, so the second 's' goes from 3 to
        // 4, not 6. Paging selects the new top row. Going up from 6, the view holds still at 5 and
        // 4 and moves only when 3 would fall outside it.
        int32_t primera, seleccion;
    } pasos[] = {{'s', 3, 3}, {'s', 4, 4}, {'s', 4, 4}, {'a', 1, 1}, {'a', 0, 0},
                 {'u', 4, 6}, {'-', 4, 5}, {'-', 4, 4}, {'-', 3, 3}, {'+', 3, 4}};
    for (const Paso& p : pasos) {
        switch (p.op) {
        case 's':
            l.lista->PaginaSiguiente();
            break;
        case 'a':
            l.lista->PaginaAnterior();
            break;
        case '+':
            l.lista->SelectSiguiente();
            break;
        case '-':
            l.lista->SelectAnterior();
            break;
        case 'u':
            l.lista->SelectUltimo();
            break;
        }
        EXPECT_EQ(l.lista->m_primeraVisible, p.primera) << p.op;
        EXPECT_EQ(l.lista->GetSeleccion(), p.seleccion) << p.op;
    }
}

TEST(ListaMenu, ClicksDoubleClicksAndRightClicksOnRows) {
    Lista l(4);
    l.lista->GetItem(2)->m_bDesactivado = true;
    // Row 1 covers y 128 to 155, so 133 hits it. Selecting sends 4, a double click 3 and a right
    // click 5; the last lands on row 0 yet leaves the selection at 1.
    struct Caso {
        int32_t codigo, y;
        std::vector<int32_t> avisos;
        int32_t seleccion;
    } casos[] = {
        {EV_BOTON1_ABAJO, 100 + 28 + 5, {4}, 1}, {EV_BOTON1_DOBLE, 100 + 28 + 5, {3}, 1},
        {EV_BOTON1_ABAJO, 100 + 56 + 5, {}, 1}, // disabled
        {EV_BOTON1_ABAJO, 100 + 84 + 5, {}, 1}, // past the visible rows
        {EV_BOTON2_ABAJO, 100 + 5, {5}, 1},
    };
    for (const Caso& c : casos) {
        l.padre.codigos.clear();
        l.lista->OnMouse(4, Evento(c.codigo, 150, c.y));
        EXPECT_EQ(l.padre.codigos, c.avisos) << c.codigo << " " << c.y;
        EXPECT_EQ(l.lista->GetSeleccion(), c.seleccion);
    }
    // A list never given its rectangle's rows takes no click.
    CVentanaLista sin;
    sin.Init(28, {0, 0, 100, 100});
    sin.AddItem(new Item(u"x"));
    // The height of 100 given to Init would hold three rows of 28, yet none count without SetRect.
    EXPECT_EQ(sin.GetFilasVisibles(), 0);
}

TEST(ListaMenu, RemovingTheLastKeepsASelectionAndEmptyingKeepsTheTopRow) {
    Lista l(3);
    l.lista->SelectUltimo();
    l.lista->RemoveSeleccionado();
    EXPECT_EQ(l.lista->GetSeleccion(), 1);
    // Set by hand because two items in three rows need no scrolling; a value other than 0 shows
    // that Vaciar(false) leaves it alone.
    l.lista->m_primeraVisible = 1;
    l.lista->Vaciar(false);
    EXPECT_EQ(l.lista->GetSeleccionado(), nullptr);
    EXPECT_EQ(l.lista->m_primeraVisible, 1);
}

TEST(ListaMenu, EditingInPlaceLocksTheListAndEnterSetsANonBlankText) {
    Lista l(3);
    l.lista->SetSeleccionado(1);
    l.lista->Editar(true, false);
    ASSERT_TRUE(l.lista->IsEditando());
    l.lista->SelectSiguiente();
    // y 105 falls on row 0, so an unlocked list would select 0 here, and 2 from the call before.
    l.lista->OnMouse(4, Evento(EV_BOTON1_ABAJO, 150, 105));
    EXPECT_EQ(l.lista->GetSeleccion(), 1) << "the list is locked while editing";
    // Blanks only: Enter keeps the old text.
    for (int32_t c : {' ', ' '})
        l.lista->EditInput(Evento(EV_CARACTER, c, 0));
    // Enter returns 1 even though the blanks are refused, so the result does not tell whether the
    // text changed.
    EXPECT_EQ(l.lista->EditInput(Evento(EV_TECLA_ABAJO, 13, 0)), 1);
    EXPECT_EQ(static_cast<Item*>(l.lista->GetItem(1))->texto, u"item1");
    l.lista->Editar(true, false);
    for (int32_t c : {'N', 'O'})
        l.lista->EditInput(Evento(EV_CARACTER, c, 0));
    // The typed letters replace the old text instead of following it: the result is "NO", not
    // "item1NO".
    EXPECT_EQ(l.lista->EditInput(Evento(EV_TECLA_ABAJO, 13, 0)), 1);
    l.lista->Editar(false, false);
    EXPECT_EQ(static_cast<Item*>(l.lista->GetItem(1))->texto, u"NO");
    EXPECT_EQ(l.lista->EditInput(Evento(EV_TECLA_ABAJO, 13, 0)), 2) << "no item edited";
}

} // namespace
