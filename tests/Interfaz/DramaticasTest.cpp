// The dramatic-view manager over a viewer without a world: which request the dramatic window shows,
// which requests replace, wait or are refused, direct control, and its saved block.
#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "../Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Creatures, controllers and sectors are made-up addresses that no code here reads through. B(3)
// is address 192, and dividing by 64 gives 3 back. Start at 1, because B(0) is null and stands for
// no creature.
CBicho* B(uintptr_t n) {
    return reinterpret_cast<CBicho*>(n * 64);
}
CControladorInterfaz* C(uintptr_t n) {
    return reinterpret_cast<CControladorInterfaz*>(n * 64);
}
CSector* S(uintptr_t n) {
    return reinterpret_cast<CSector*>(n * 64);
}

// Creatures 1.. each have controller n, sector n of scenario 0; the game around them is set per test.
struct EntornoPrueba : IEntornoDramaticas {
    bool cinematica = false, red = false;
    // Only the presence of a key counts, not its bool: ajenos[b] = false would still make b
    // somebody else's creature. To undo an entry, erase it.
    std::map<const CBicho*, bool> ajenos, inactivos;
    CControladorInterfaz* activo = nullptr;
    // The setters below just record the last value they were given here, so a test can read what
    // the manager asked for after an Update.
    bool control = false, convertido = false, dibujado = true;
    CRectangulo rectCursor{};
    int32_t ancla[2] = {};

    bool IsPantallaCinematica() const override { return cinematica; }
    bool IsPartidaRed() const override { return red; }
    bool IsBichoMio(const CBicho* b) const override { return !ajenos.count(b); }
    bool IsInactivo(const CBicho* b) const override { return inactivos.count(b) > 0; }
    CControladorInterfaz* GetControlador(const CBicho* b) const override {
        // Creature n gets controller n, so setting activo to C(1) makes B(1) the active unit's
        // creature. A null creature has no controller.
        return b ? C(reinterpret_cast<uintptr_t>(b) / 64) : nullptr;
    }
    CControladorInterfaz* GetControladorActivo() const override { return activo; }
    const char* GetNombreControlador(const CControladorInterfaz*) const override { return nullptr; }
    CControladorInterfaz* FindControlador(const char*) const override { return nullptr; }
    void GetDesplazamientoMirada(CControladorInterfaz*, int32_t* a, int32_t* i) const override {
        *a = *i = 0;
    }
    int32_t GetEscenarioSector(const CSector*) const override { return 0; }
    int32_t GetEscenarioPadre(int32_t e) const override { return e; }
    // Succeeds for any request and puts its id in the point's x, so request 2 looks at x = 2 and
    // two object requests give different points.
    bool GetCamaraObjeto(const CPeticionDramatica& p, CCamaraDramatica* c) const override {
        c->sector = S(1);
        c->punto[0] = float(p.id);
        return true;
    }
    // For a null creature the sector comes out as S(0), which is null, and the result is false:
    // there is nowhere to look.
    bool GetPosicion(const CBicho* b, CCamaraDramatica* c) const override {
        c->sector = S(reinterpret_cast<uintptr_t>(b) / 64);
        return b != nullptr;
    }
    bool GetCamaraBicho(const CBicho* b, CCamaraDramatica* c) const override { return GetPosicion(b, c); }
    void SetControlDirecto(bool a) override { control = a; }
    void SetCursorConvertido(bool c) override { convertido = c; }
    void SetCursorDibujado(bool d) override { dibujado = d; }
    void SetRectCursor(const CRectangulo& r) override { rectCursor = r; }
    void SetAnclaRaton(int32_t x, int32_t y) override { ancla[0] = x, ancla[1] = y; }
};

class Dramaticas : public ::testing::Test {
protected:
    // The viewer owns the manager, so the tests fetch it from there instead of building one. The
    // fake environment is handed over before Init, so the manager is started with it in place.
    void SetUp() override {
        visor.SetEntornoDramaticas(&entorno);
        gestor = visor.GetGestorDramaticas();
        ASSERT_EQ(gestor->Init(), 0);
    }
    // The ids in queue order, front first; the expected lists below read the same way.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const CPeticionDramatica& p : gestor->GetCola())
            ids.push_back(p.id);
        return ids;
    }
    // Two cameras built with the same x are equal in every field, which lets a test ask for the
    // same camera twice. Zoom 1.5 and turn 7 are values the saved block test looks for after
    // loading.
    CPeticionDramatica Camara(float x) const {
        CPeticionDramatica c;
        c.camara[0] = x;
        c.sectorCamara = S(2);
        c.zoom = 1.5f;
        c.giro = 7;
        return c;
    }

    // Declared before the viewer, which is given its address: members are destroyed in reverse
    // order, so the environment outlives the viewer.
    EntornoPrueba entorno;
    CVisorMundo visor;
    CGestorDramaticas* gestor = nullptr;
};

using V = std::vector<int32_t>;

// New requests go in front, and the one they replace leaves the queue even if its kind differs.
// The queue runs {0}, {1, 0}, then {2, 1}, since request 2 is about B(1) as request 0 was.
TEST_F(Dramaticas, ANewRequestAboutTheSameCreatureReplacesTheOldOneAndIdsNeverRepeat) {
    EXPECT_EQ(gestor->AddVista(B(1), CPeticionDramatica::BICHO), 0);
    EXPECT_EQ(gestor->AddVista(B(2), CPeticionDramatica::BICHO), 1);
    EXPECT_EQ(gestor->AddVista(B(1), CPeticionDramatica::ENTIDAD, B(3)), 2);
    EXPECT_EQ(Ids(), (V{2, 1}));
    // Request 0 has already been replaced, so removing its id, even twice, must leave the queue as
    // it was.
    gestor->RemoveVista(0);
    gestor->RemoveVista(0);
    EXPECT_EQ(Ids(), (V{2, 1}));
    gestor->RemoveVista(2);
    EXPECT_EQ(gestor->AddVistaCamara(nullptr, Camara(5), CPeticionDramatica::CAMARA, true), 3);
    EXPECT_EQ(gestor->AddVistaCamara(nullptr, Camara(5), CPeticionDramatica::CAMARA, true), 4)
        << "the same camera replaces its request";
    EXPECT_EQ(gestor->AddVistaCamara(nullptr, Camara(6), CPeticionDramatica::CAMARA, true), 5);
    EXPECT_EQ(Ids(), (V{5, 4, 1}));
    // Unknown kinds get an id and are not queued.
    EXPECT_EQ(gestor->AddVista(B(4), 9), 6);
    EXPECT_EQ(Ids(), (V{5, 4, 1}));
}

// A refusal returns -1 and uses up no id. Only two requests are accepted here, as 0 and 1, so the
// next id is 2 at the end despite the refusals in between.
TEST_F(Dramaticas, RefusedRequestsDoNotAdvanceTheIds) {
    entorno.cinematica = true;
    EXPECT_EQ(gestor->AddVista(B(1), CPeticionDramatica::BICHO), -1);
    entorno.cinematica = false;
    entorno.ajenos[B(2)] = true;
    EXPECT_EQ(gestor->AddVista(B(2), CPeticionDramatica::BICHO), 0) << "outside a network game";
    entorno.red = true;
    EXPECT_EQ(gestor->AddVista(B(2), CPeticionDramatica::BICHO), -1);
    entorno.red = false;
    const float p[3] = {1, 2, 3};
    EXPECT_EQ(gestor->AddVistaPosicion(B(2), CPeticionDramatica::OBJETO, p, S(1)), -1) << "always tested";
    // The final argument decides for a creature that is not the player's: false refuses the
    // camera, true lets it through. It does not help a kind that is no camera, as the BICHO
    // request shows.
    EXPECT_EQ(gestor->AddVistaCamara(B(2), Camara(1), CPeticionDramatica::CAMARA, false), -1);
    EXPECT_EQ(gestor->AddVistaCamara(B(2), Camara(1), CPeticionDramatica::CAMARA, true), 1);
    EXPECT_EQ(gestor->AddVistaCamara(B(2), Camara(1), CPeticionDramatica::BICHO, true), -1);
    EXPECT_EQ(gestor->GetSiguienteId(), 2);
}

// With C(1) active, B(1)'s request 0 keeps the front and request 1 queues behind it. Once C(3) is
// active no queued view belongs to the active unit, so request 2 goes straight to the front.
TEST_F(Dramaticas, AnObjectViewWaitsBehindTheActiveUnitsOwnAndGoesFirstOtherwise) {
    entorno.activo = C(1);
    EXPECT_EQ(gestor->AddVista(B(1), CPeticionDramatica::OBJETO), 0);
    EXPECT_EQ(gestor->AddVista(B(2), CPeticionDramatica::OBJETO), 1);
    EXPECT_EQ(Ids(), (V{0, 1})) << "the active unit's view stays first";
    entorno.activo = C(3);
    EXPECT_EQ(gestor->AddVista(B(4), CPeticionDramatica::OBJETO), 2);
    EXPECT_EQ(Ids(), (V{2, 0, 1}));
    // A unit without a controller gets an id and no view.
    EXPECT_EQ(gestor->AddVista(nullptr, CPeticionDramatica::OBJETO), 3);
    EXPECT_EQ(Ids(), (V{2, 0, 1}));
    // Moves the queued request to the front under its old id: {2, 0, 1} becomes {0, 2, 1}, with
    // the others keeping their order.
    gestor->PonerDelante(B(1), CPeticionDramatica::OBJETO);
    EXPECT_EQ(Ids(), (V{0, 2, 1}));
}

// Both creatures are inactive, but only the OBJETO request, id 1, is dropped by Update; the BICHO
// request, id 0, stays and is shown.
TEST_F(Dramaticas, AnInactiveCreaturesViewIsDroppedUnlessItIsTheCreatureItself) {
    gestor->AddVista(B(1), CPeticionDramatica::BICHO);
    gestor->AddVista(B(2), CPeticionDramatica::OBJETO);
    entorno.inactivos[B(1)] = entorno.inactivos[B(2)] = true;
    gestor->Update();
    EXPECT_EQ(Ids(), (V{0}));
    EXPECT_EQ(gestor->GetMostrada().id, 0);
    EXPECT_TRUE(visor.IsDramaticaMostrada());
    // Removing the shown request changes the manager's record at once: nothing is shown (-1) and
    // request 0 becomes the previous one. The window is checked after the next Update.
    gestor->RemoveVista(0);
    EXPECT_EQ(gestor->GetMostrada().id, -1);
    EXPECT_EQ(gestor->GetAnterior().id, 0);
    gestor->Update();
    EXPECT_FALSE(visor.IsDramaticaMostrada());
    EXPECT_EQ(visor.GetDramatica(), nullptr);
}

TEST_F(Dramaticas, ANewCameraInFrontHidesAndShowsTheWindowAgainInOneFrame) {
    gestor->AddVistaCamara(nullptr, Camara(1), CPeticionDramatica::CAMARA, true);
    gestor->Update();
    ASSERT_TRUE(visor.IsDramaticaMostrada());
    const int32_t primera = visor.GetIdDramatica();
    EXPECT_EQ(visor.GetDramatica()->GetMarco().GetTipo(), CGestorDramaticas::MARCO_DRAMATICA);
    gestor->Update();
    EXPECT_EQ(visor.GetIdDramatica(), primera) << "the same request keeps its window";
    // The window must end up visible after this single Update but under another id, which is how
    // the test tells a reopened window from one that was kept.
    gestor->AddVistaCamara(nullptr, Camara(2), CPeticionDramatica::CAMARA, true);
    gestor->Update();
    EXPECT_TRUE(visor.IsDramaticaMostrada());
    EXPECT_NE(visor.GetIdDramatica(), primera);
    EXPECT_EQ(gestor->GetMostrada().id, 1);
    // A camera without a sector shows nothing.
    CPeticionDramatica sinSector = Camara(3);
    sinSector.sectorCamara = nullptr;
    // Emptying the queue and updating first clears away the second camera's view, so the last
    // check depends on the camera without a sector alone.
    gestor->VaciarVistas();
    gestor->Update();
    gestor->AddVistaCamara(nullptr, sinSector, CPeticionDramatica::CAMARA, true);
    gestor->Update();
    EXPECT_FALSE(visor.IsDramaticaMostrada());
}

TEST_F(Dramaticas, TheDramaticWindowsSizeModesPlaceAndReuseIt) {
    const float p[3] = {10, 20, 0};
    struct Caso {
        int32_t modo, ancho, alto;
    };
    // Every mode puts the window at (560, 10) and only the size differs. Mode 1 gives a 0 by 0
    // rectangle, yet the window still exists, so callers cannot take a non-null window to mean a
    // visible area.
    for (const Caso& c : {Caso{0, 230, 202}, Caso{3, 160, 120}, Caso{1, 0, 0}}) {
        visor.ShowDramatica(-1, c.modo, p, false, 1.0f, -1, 0, 0, 0);
        const CVentanaMundo* v = visor.GetDramatica();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetRect().x, 560);
        EXPECT_EQ(v->GetRect().y, 10);
        EXPECT_EQ(v->GetRect().ancho, c.ancho) << c.modo;
        EXPECT_EQ(v->GetRect().alto, c.alto) << c.modo;
        EXPECT_EQ(v->GetBorde(), 2);
        EXPECT_TRUE(v->IsCerrable());
        EXPECT_TRUE(v->IsAutoZoom());
    }
    const int32_t id = visor.GetIdDramatica();
    // Showing again without hiding keeps the window and its id but applies the new settings, here
    // the buttons. HideDramatica is what resets the id to -1.
    visor.ShowDramatica(-1, 3, p, true, 1.0f, -1, 0, 0, 0);
    EXPECT_EQ(visor.GetIdDramatica(), id);
    EXPECT_TRUE(visor.GetDramatica()->IsBotones());
    visor.HideDramatica();
    EXPECT_EQ(visor.GetIdDramatica(), -1);
}

// The converted cursor's rectangle matches the window, 560 across and 230 wide. One view is
// swapped for another of the same unit before the next Update, so control carries over; it is
// given back when an Update finds no such view.
TEST_F(Dramaticas, TheActiveUnitsObjectViewTakesTheMouseUntilItEnds) {
    entorno.activo = C(1);
    gestor->AddVista(B(1), CPeticionDramatica::OBJETO_CURSOR);
    gestor->Update();
    EXPECT_TRUE(entorno.control);
    EXPECT_TRUE(entorno.convertido);
    EXPECT_EQ(entorno.rectCursor.x, 560);
    EXPECT_EQ(entorno.rectCursor.ancho, 230);
    gestor->RemoveVista(0);
    gestor->AddVista(B(1), CPeticionDramatica::OBJETO);
    gestor->Update();
    EXPECT_TRUE(entorno.control) << "still the active unit's view";
    gestor->RemoveVista(1);
    gestor->Update();
    EXPECT_FALSE(entorno.control);
    EXPECT_FALSE(entorno.convertido);
    EXPECT_TRUE(entorno.dibujado);
    EXPECT_FALSE(gestor->IsControlDirecto());
    // Another unit's view does not take it.
    gestor->AddVista(B(2), CPeticionDramatica::OBJETO);
    gestor->Update();
    EXPECT_FALSE(entorno.control);
    EXPECT_EQ(entorno.ancla[0], 0);
}

// The requests carry neither creature nor sector, because the made-up addresses have no object
// behind them to save. Requests 0 and 2 are both about a null creature, so 2 replaces 0, while
// camera 1 stays: the queue is {2, 1}.
TEST_F(Dramaticas, TheSavedBlockRoundTripsAndACutOneFailsClean) {
    gestor->AddVista(nullptr, CPeticionDramatica::BICHO);
    CPeticionDramatica camara = Camara(4);
    camara.sectorCamara = nullptr;
    gestor->AddVistaCamara(nullptr, camara, CPeticionDramatica::CAMARA, true);
    gestor->AddVista(nullptr, CPeticionDramatica::ENTIDAD_RUMBO, nullptr, 90, 30);
    gestor->Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(gestor->Serialize(1, &escrito), 0);
    CGestorDramaticas copia(nullptr, &entorno);
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_EQ(copia.GetCola().size(), 2u) << "the creature request was replaced by the third";
    EXPECT_EQ(copia.GetSiguienteId(), 3);
    EXPECT_EQ(copia.GetMostrada().id, gestor->GetMostrada().id);
    EXPECT_EQ(copia.GetCola().front().rumbo, 90);
    EXPECT_EQ(copia.GetCola().front().altura, 30);
    EXPECT_FLOAT_EQ(copia.GetCola().back().zoom, 1.5f);
    EXPECT_EQ(copia.GetCola().back().giro, 7u);
    CFlujoPrueba otra;
    // Saving the copy again must give the same bytes, which also covers the fields not compared
    // one by one above.
    ASSERT_EQ(copia.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), escrito.Datos());
    for (size_t n = 1; n < escrito.Datos().size(); n += 7) {
        CGestorDramaticas malo(nullptr, &entorno);
        // Started first, so that finding it uninitialised afterwards proves the failed load reset
        // it. The cuts fall at 1, 8, 15 bytes and so on, each short of the full block.
        malo.Init();
        CFlujoPrueba f(
            std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + std::ptrdiff_t(n)));
        EXPECT_NE(malo.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(malo.IsInicializado());
        EXPECT_FALSE(malo.HayVistas());
    }
}

} // namespace
