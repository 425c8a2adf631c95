// A game saved while the soldier's situation gives him its own tool (climbing the village house's ladder,
// going along the village's cable, sliding along the house's west wall, carrying the knifed sentry's
// body on the demo) loads to the same bytes with the same tool and plays the next 200 ticks to the same
// worlds; no cut of such a save loads.
#include "EntornoManos.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

class HerramientasSituacionGuardadas : public EntornoManos {
protected:
    // The mission list and the macros are written before the catalogue loads. The IDs 0 and 1 are
    // those that the cases pass to Abre: 0 for the demo, 1 for the village.
    void SetUp() override {
        EntornoManos::SetUp();
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA", "PATRULLE"}) {
            std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
            Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
        }
        ASSERT_EQ(catalogo.Load(), 0);
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        ASSERT_EQ(RegisterItemsSimples(), 0);
    }
    // The tools are released only after the base fixture has torn down, the reverse of the order
    // in SetUp.
    void TearDown() override {
        EntornoManos::TearDown();
        FreeHerramientasInterfaz();
    }
    // Free, SetFabrica, Init and LoadMIS go in this order, as in every reload here. The soldier
    // and his behaviour are looked up afresh because Free ends the old ones, and the traces are
    // cleared so that each case counts only its own. He is selected through the interface before
    // the first ticks.
    bool Abre(int32_t id) {
        mision.Free();
        trazas.clear();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        if (mision.LoadMIS(id, true)) return false;
        soldado = Bicho("SOLDADO_1");
        compor = soldado ? dynamic_cast<ComporUsuario*>(soldado->GetComportamiento()) : nullptr;
        if (!compor || !Interfaz()) return false;
        Interfaz()->SeleccionaBichos({soldado});
        Tick(2);
        return true;
    }
    CSupraInterfaz* Interfaz() const { return dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz()); }
    // Looks the soldier up by name instead of using the soldado pointer, so it also works right
    // after a load, when that pointer still refers to the world before.
    CControladorMochila* Control() const {
        return Interfaz() ? Interfaz()->FindControlador(Bicho("SOLDADO_1")) : nullptr;
    }
    // The search starts one unit above the height given, so a floor lying exactly at that height
    // counts as below the point.
    CSector* Sector(float x, float y, float z = 0.0f) const {
        return GetMundo()->GetEscenario(soldado->GetEscenario())->GetSectorBajo(x, y, z + 1.0f);
    }
    // Moves him within his present scene at height 0. The sector must be the one under the new
    // point, so both are set together.
    void Pon(float x, float y) {
        const float p[3] = {x, y, 0.0f};
        soldado->SetPosicionYSector(soldado->GetEscenario(), p, Sector(x, y));
        Tick(2);
    }
    // The carried body's case: the demo's sentry knifed from behind with nobody else about, on the
    // soldier's shoulder.
    void CargaAlCentinela() {
        Coloca("CENTINELA_2", 330.0f, 130.0f, 0.0f);
        // Makes the second sentry drop the sight he shares, so that he does not go on knowing of
        // the soldier from before the move.
        if (auto* cabo = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento()))
            cabo->GetSentidos()->DejaVistaCompartida();
        if (CBicho* casa = Bicho("CENTINELA_CASA")) GetMundo()->RemoveBichoListas(casa, 0xFFFFu);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        CBicho* centinela = Bicho("CENTINELA");
        ASSERT_EQ(Ordena(V_ACUCHILLA, centinela), 0);
        ASSERT_TRUE(TickHasta([&] { return (centinela->GetFlags(11) & EST_MUERTO) != 0; }, 300)) << Trazas();
        // Being dead is not enough: the knife's action may still be finishing, and the order to
        // pick up the body waits until the soldier has no action.
        ASSERT_TRUE(TickHasta([&] { return !compor->GetAccionActual(); }, 100)) << Trazas();
        ASSERT_EQ(Ordena(V_COGE_CADAVER, centinela), 0);
        ASSERT_TRUE(TickHasta([&] { return soldado->GetPostura() == 27; }, 300)) << Trazas();
    }
    // The wall key's order: to the nearest wall that may be slid along, a step in front of it.
    void Pegate() {
        CSector* s = soldado->GetSector();
        const float* p = soldado->GetPosicion();
        CBordeSector* pared = nullptr;
        // Starting at 60 makes that the reach: a wall 60 units away or more is never taken. At
        // equal distance the first border found stays.
        float mejor = 60.0f, spot[3] = {};
        for (int32_t i = 0; s && i < int32_t(s->numBordes); ++i) {
            CBordeSector* e = s->GetBorde(i);
            if (!e->HasFlag(FlagBorde::PARED_AGRUPABLE) || !e->v0 || !e->v1) continue;
            CPunto2D x{};
            GetPuntoMasCercanoBorde({p[0], p[1]}, e, &x);
            const float d = std::hypot(x.x - p[0], x.y - p[1]);
            const float ex = e->v1->x - e->v0->x, ey = e->v1->y - e->v0->y, l = std::hypot(ex, ey);
            // The test on the length also keeps out a border whose ends coincide, which would
            // divide by zero below.
            if (d >= mejor || !(l > 0.0f)) continue;
            mejor = d;
            pared = e;
            // The sector lies on the left of its borders.
            spot[0] = x.x - 14.0f * ey / l;
            // For a border running from (0, 0) to (0, -10), ex is 0, ey is -10 and l is 10, so the
            // spot is the nearest point moved 14 units towards +x, inside the sector.
            spot[1] = x.y + 14.0f * ex / l;
            spot[2] = s->GetAltura(spot[0], spot[1]);
        }
        ASSERT_NE(pared, nullptr) << "no wall near the soldier";
        // This verb has its own layout: the border in slot 0, the spot in 1 to 3 and the sector in
        // 4. The order points into the loaded world, so it must be given before any reload.
        COrdenBicho o;
        o.Verbo = V_PEGATE_A_PARED;
        o.SetRef(0, pared);
        o.SetReal(1, spot[0]);
        o.SetReal(2, spot[1]);
        o.SetReal(3, spot[2]);
        o.SetRef(4, s);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    }
    // The click of the selected unit's tool at a point of his floor.
    void Clic(float x, float y) {
        // The pick is filled in by hand, in place of one found under a cursor. It lives on the
        // stack, so the pointer in the event holds only during this call to OnInput.
        CSeleccionMundo pick;
        pick.mundo[0] = x;
        pick.mundo[1] = y;
        pick.mundo[2] = soldado->GetPosicion()[2];
        pick.sector = soldado->GetSector();
        CEntradaInterfaz e;
        e.evento.codigo = EV_BOTON1_ABAJO;
        e.pick = &pick;
        ASSERT_NE(Control()->GetHerramienta(), nullptr);
        Control()->GetHerramienta()->OnInput(e, soldado);
    }
};

} // namespace

// Each case brings the soldier into his situation and leaves a deed unfinished.
// CompruebaRecargaIgual then saves, plays on, reloads and compares, leaving QS.SAV on disk for the
// cuts and the last load.
TEST_F(HerramientasSituacionGuardadas, SavedWithEachSituationsToolItsDeedUnderWayTheGameGoesOnAlike) {
    struct Caso {
        const char* nombre;
        int32_t mision, slot;
        std::function<void()> prepara;
        const char* traza; // the deed under way when saved
    };
    const Caso casos[] = {
        {"ladder", 1, 12,
         [this] {
             Pon(80.0f, 250.0f);
             ASSERT_EQ(Ordena(V_USA_ESCALA, Bicho("ESCALA_CASA")), 0);
             // Posture alone would also hold at the foot of the ladder; the height above 30 makes
             // sure that the save falls in the middle of the climb.
             ASSERT_TRUE(TickHasta([&] { return soldado->GetPostura() == 2 && soldado->GetPosicion()[2] > 30.0f; },
                                   600))
                 << Trazas();
         },
         "AUUsarEscala: SOLDADO_1 va a subir por ESCALA_CASA"},
        {"cable", 1, 29,
         [this] {
             Pon(60.0f, 230.0f);
             ASSERT_EQ(Ordena(V_USA_POSTE_CON_CABLE, Bicho("POSTE_CAMPO")), 0);
             ASSERT_TRUE(TickHasta([&] { return soldado->GetPostura() == 3; }, 900)) << Trazas();
             Tick(5);
             // Being on the cable is not enough: this second order sets him moving along it, and
             // the ten ticks leave him on his way when the game is saved.
             COrdenBicho o;
             o.Verbo = V_GOTO_POS_CABLE;
             o.SetRef(0, FindCable("CABLE_TEJADO"));
             o.SetReal(1, 1.0f);
             ASSERT_EQ(mision.AddOrden(soldado, o), 0);
             Tick(10);
         },
         "AUTreparCable: SOLDADO_1"},
        // Pressed to the house's west wall by the wall key, then a click along the wall slides him there.
        {"wall", 1, 63,
         [this] {
             Pon(60.0f, 230.0f);
             ASSERT_NO_FATAL_FAILURE(Pegate());
             ASSERT_TRUE(TickHasta([&] { return soldado->GetPostura() == 13; }, 300)) << Trazas();
             Tick(5);
             // Clic goes to whichever tool he has now, so the wall's tool must already be in place
             // or the click would mean something else.
             ASSERT_EQ(Control()->GetSlotHerramienta(), 63) << Trazas();
             // The west wall runs along y, so the target keeps his x and lies 25 units further
             // along.
             ASSERT_NO_FATAL_FAILURE(Clic(soldado->GetPosicion()[0], soldado->GetPosicion()[1] + 25.0f));
             Tick(3);
         },
         "PEATON SOLDADO_1: se mueve pegado a la pared hacia"},
        {"carried body", 0, 81,
         [this] {
             ASSERT_NO_FATAL_FAILURE(CargaAlCentinela());
             const float p[3] = {400.0f, 150.0f, 0.0f};
             COrdenBicho o;
             o.Verbo = V_VETE_A_PUNTO;
             o.SetPunto(0, {p[0], p[1], 0.0f});
             o.SetRef(3, Sector(p[0], p[1]));
             // With the body already on him he is sent walking, and five ticks later he is still
             // under way.
             ASSERT_EQ(mision.AddOrden(soldado, o), 0);
             Tick(5);
         },
         "AULlevarMuerto: SOLDADO_1 carga con CENTINELA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ASSERT_TRUE(Abre(k.mision)) << Trazas();
        ASSERT_NO_FATAL_FAILURE(k.prepara());
        // Checked before saving as well, so that the same slot after loading proves the save kept
        // it.
        ASSERT_EQ(Control()->GetSlotHerramienta(), k.slot) << Trazas();
        ASSERT_NE(compor->GetAccionActual(), nullptr) << Trazas();
        EXPECT_TRUE(compor->GetAccionActual()->IsActiva()) << Trazas();
        EXPECT_GE(Cuenta(k.traza), 1) << Trazas();
        ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
        // Cut anywhere the save does not load; whole, it gives the unit his situation's tool back.
        std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
        // For a save of 1000 bytes the cuts are 999, 750, 500 and 40: one byte short, two inside
        // the body and one near the start.
        for (size_t corte : {bytes.size() - 1, bytes.size() * 3 / 4, bytes.size() / 2, size_t(40)}) {
            std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary)
                .write(bytes.data(), long(corte));
            mision.Free();
            mision.SetFabrica(GetFabricaPartesInterfaz());
            mision.Init();
            EXPECT_NE(mision.LoadPartida("CORTO.SAV"), 0) << corte;
        }
        // The last cut may have left part of a world behind, so the whole save also starts from a
        // freed and initialised mission.
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
        ASSERT_NE(Control(), nullptr);
        // The comparison of bytes and hashes does not ask the interface for its tool; this does,
        // with no tick run since the load.
        EXPECT_EQ(Control()->GetSlotHerramienta(), k.slot);
    }
}
