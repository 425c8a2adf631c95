// The application's mouse cursor: made only over both picture libraries, following the screen's
// cursor id, shown while the mouse is inside and drawn by the paint.
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"
#include "Main/Cursores/CGestorCursores.h"
#include "tests/Main/EntornoAplicacion.h"
#include "tests/Main/LibreriaCursoresPrueba.h"

namespace {

// A screen that only answers with a cursor id. The id is static because the application gets the
// screen from the factory and the tests hold no pointer to it.
class PantallaCursor : public CPantalla {
public:
    void Update() override {}
    void Draw(CSuperficieDibujo*) override {}
    bool OnInput(const CEventoEntrada&) override { return false; }
    int GetCursor() override { return s_cursor; }
    static int s_cursor;
};
int PantallaCursor::s_cursor = 0;

// Only screen number 3, the one the application starts on, gets an object; any other number gives
// null and still reports success.
int FabricaCursor(int numero, CPantalla** pantalla) {
    *pantalla = numero == 3 ? new PantallaCursor : nullptr;
    return 0;
}

class CursorAplicacion : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        CGestorAplicacion::SetFabricaPantallas(FabricaCursor);
        PantallaCursor::s_cursor = 0;
    }
    // Undoes SetUp in reverse, so the static factory does not stay behind for tests that use
    // another one.
    void TearDown() override {
        CGestorAplicacion::SetFabricaPantallas(nullptr);
        EntornoAplicacion::TearDown();
    }
    void EscribeLibreria(const char* relativo, const std::vector<std::string>& nombres) {
        const std::vector<uint8_t> b = LibreriaNombres(nombres);
        Escribe(relativo, std::string(b.begin(), b.end()));
    }
    // Turns a picture back into a name by comparing its address with the table entries for ids 0,
    // 2 and 178. A null gives "none" and an unlisted picture gives "?", so a failed check prints
    // something readable.
    const char* Nombre(CImagen* imagen) {
        CGestorCursores* g = app.GetGestorCursores();
        for (int id : {0, 2, 178})
            if (imagen && imagen == g->GetImagen(id))
                return id == 0 ? "Flecha" : id == 2 ? "enganche" : "Bandeja";
        return imagen ? "?" : "none";
    }
};

TEST_F(CursorAplicacion, DrawnOnlyOverTheCursorAndSupplyDepotLibraries) {
    struct {
        bool cursores, intendencia, dibujado;
    } const casos[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.cursores << c.intendencia);
        // Clears what the previous row wrote, so each row has only its own libraries.
        std::filesystem::remove_all(carpeta + "/DATA");
        if (c.cursores)
            EscribeLibreria("DATA/INTERFAZ/NUEVOSCURSORES.GRL", {"Flecha", "enganche", "Bandeja"});
        if (c.intendencia) EscribeLibreria("DATA/INTENDENCIA/Intendencia.grl", {"Caja"});
        // Missing libraries do not make Init fail: the application starts and keeps its cursor
        // manager, and only the drawn cursor is left out.
        ASSERT_EQ(app.Init(nullptr), 0);
        EXPECT_EQ(app.GetNumPantalla(), 3);
        ASSERT_NE(app.GetGestorCursores(), nullptr);
        EXPECT_EQ(app.GetCursorDibujado() != nullptr, c.dibujado);
        // The same app is initialised again for the next row, so this row's cursor and pictures
        // are released first.
        app.Free();
    }
}

TEST_F(CursorAplicacion, FollowsTheScreensCursorAndTheMouse) {
    EscribeLibreria("DATA/INTERFAZ/NUEVOSCURSORES.GRL", {"Flecha", "enganche", "Bandeja"});
    EscribeLibreria("DATA/INTENDENCIA/Intendencia.grl", {"Caja"});
    ASSERT_EQ(app.Init(nullptr), 0);
    CCursorDibujado* cursor = app.GetCursorDibujado();
    ASSERT_NE(cursor, nullptr);
    // Cursor 0 at start: its picture, then the arrow and the badge.
    EXPECT_STREQ(Nombre(cursor->m_principal), "Flecha");
    EXPECT_STREQ(Nombre(cursor->m_tercera), "Bandeja");
    EXPECT_TRUE(cursor->m_flags & CCursorDibujado::FLAG_VISIBLE);

    PantallaCursor::s_cursor = 2;
    // The screen's new id is picked up during Step. The arrow then moves to the second picture,
    // behind the one for id 2.
    app.Step();
    EXPECT_EQ(app.GetCursorActual(), 2);
    EXPECT_STREQ(Nombre(cursor->m_principal), "enganche");
    EXPECT_STREQ(Nombre(cursor->m_segunda), "Flecha");

    app.SetPosicionCursor(30, 40);
    EXPECT_EQ(cursor->GetX(), 30);
    EXPECT_EQ(cursor->GetY(), 40);
    // Leaving the window hides the cursor, and the next mouse move event is enough to show it
    // again.
    app.OnRatonFuera();
    EXPECT_FALSE(cursor->m_flags & CCursorDibujado::FLAG_VISIBLE);
    CEventoEntrada mover{};
    mover.codigo = EV_RATON_MOVER;
    app.ProcessEventoEntrada(mover);
    EXPECT_TRUE(cursor->m_flags & CCursorDibujado::FLAG_VISIBLE);
    app.SetCursorDibujado(false);
    EXPECT_FALSE(cursor->m_flags & CCursorDibujado::FLAG_VISIBLE);
}

TEST_F(CursorAplicacion, FreedLibraryLeavesNoPictureInTheSharedTable) {
    EscribeLibreria("DATA/INTERFAZ/NUEVOSCURSORES.GRL", {"Flecha"});
    ASSERT_EQ(app.Init(nullptr), 0);
    EXPECT_NE(app.GetGestorCursores()->GetImagen(0), nullptr);
    app.Free();
    // This manager has loaded nothing, so a picture found here could only be a stale pointer left
    // in the shared table by the one just freed.
    CGestorCursores otro;
    EXPECT_EQ(otro.GetImagen(0), nullptr);
}

} // namespace
