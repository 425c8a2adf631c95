// The group tools: the formation table's choice of places, the registry's slots, and the demo's two
// soldiers moved as a group.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesGrupo.h"
#include "Interfaz/Mando/AccionesGrupoTablas.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <typeinfo>

namespace prueba {
namespace {

// One row of the formation test. The two vectors run in parallel: desplazamientos[i] is the offset
// expected for the unit at posiciones[i], so a row needs as many offsets as units or the size
// check stops the test.
struct CasoFormacion {
    const char* nombre;
    std::vector<CPunto2D> posiciones;
    std::vector<CPunto2D> desplazamientos; // per unit, in the given order
};

// Asigna answers with one place number per unit, counted from 0 within the row for that many
// units. In "three in a row" the unit at (-500, 0) is 500 away and picks first, taking (-40, 0).
// The one at (200, 0) then takes (40, 0), and the nearest, at (-10, 5), is left with the centre.
TEST(FormacionGrupo, TheFarthestUnitChoosesFirstTheFreePlaceNearestToIt) {
    const CasoFormacion casos[] = {
        {"one unit stands on the point", {{300, 300}}, {{0, 0}}},
        // The far unit on the left takes the left place although the near one is left of the point too.
        {"three in a row", {{-10, 5}, {-500, 0}, {200, 0}}, {{0, 0}, {-40, 0}, {40, 0}}},
        // Equal distances: the first unit chooses first, and the first of two equally near places wins.
        {"ties", {{0, -30}, {-30, 0}}, {{-25, 0}, {25, 0}}},
        {"four in a square by quadrant",
         {{90, 90}, {-90, -90}, {90, -90}, {-90, 90}},
         {{35, 35}, {-35, -35}, {35, -35}, {-35, 35}}},
    };
    for (const CasoFormacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<int32_t> a = FormacionGrupo::Asigna(c.posiciones, {0, 0});
        ASSERT_EQ(a.size(), c.desplazamientos.size());
        const int32_t n = int32_t(a.size());
        for (int32_t i = 0; i < n; ++i) {
            // The rows of the offset table lie one after another, row n holding n places, so row n
            // begins at n * (n - 1) / 2. For four units that is 6, and their places are entries 6
            // to 9.
            const CPunto2D d = FormacionGrupo::GetDesplazamiento(n * (n - 1) / 2 + a[size_t(i)]);
            EXPECT_EQ(d.x, c.desplazamientos[size_t(i)].x) << "unit " << i;
            EXPECT_EQ(d.y, c.desplazamientos[size_t(i)].y) << "unit " << i;
        }
    }
}

TEST(FormacionGrupo, EveryRowIsUsedWholeAndElevenUnitsGetNoPlaces) {
    for (int32_t n = 1; n <= FormacionGrupo::MAX_UNIDADES; ++n) {
        std::vector<CPunto2D> posiciones;
        // x jumps about between 0 and 180 while y climbs by 20, so no two units share a position:
        // the first three stand at (0, 0), (180, 20) and (150, 40).
        for (int32_t i = 0; i < n; ++i)
            posiciones.push_back({float(i * 13 % 7) * 30.0f, float(i) * 20.0f});
        std::vector<int32_t> a = FormacionGrupo::Asigna(posiciones, {100, 100});
        // Sorted, the places must read 0, 1, 2 and so on up to n - 1. A place given twice and
        // another left out show up here: {2, 0, 0} would sort to {0, 0, 2} and fail at index 1.
        std::sort(a.begin(), a.end());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(a[size_t(i)], i) << "row " << n;
    }
    // The seventh place of row 7 is the one behind the others.
    const CPunto2D fila7 = FormacionGrupo::GetDesplazamiento(21 + 6);
    // Row 7 begins at 7 * 6 / 2 = 21, which makes entry 27 its last place.
    EXPECT_EQ(fila7.x, 0);
    EXPECT_EQ(fila7.y, 89);
    // Too many units give an empty vector, not places for the first few, so a caller has to check
    // the size before it indexes the result by unit.
    EXPECT_TRUE(FormacionGrupo::Asigna(std::vector<CPunto2D>(11, CPunto2D{0, 0}), {0, 0}).empty());
    EXPECT_TRUE(FormacionGrupo::Asigna({}, {0, 0}).empty());
}

// Cursor and Verbo read the same target but answer separately, and neither can be worked out from
// the other. "door type 2" shows 60 with no verb, while "barred door" shows 99 and still orders
// V_USA_TRANSFER.
TEST(TablasGrupo, AnEntityTheWholeGroupMayUseGivesItsCursorAndVerb) {
    using TablasGrupo::CObjetivoGrupo;
    // The base target: each unit may use it and its record is there. The door rows and the
    // single-flag variants below start from it, so a changed answer can be put down to the field
    // that was changed.
    auto uso = [](int32_t tipo) {
        CObjetivoGrupo g;
        g.tipo = tipo;
        g.todosUso = true;
        g.o.datos = true;
        return g;
    };
    auto puerta = [&](int32_t tipo, int32_t tipoPuerta, bool usable) {
        CObjetivoGrupo g = uso(tipo);
        g.o.tipoPuerta = tipoPuerta;
        g.puertaUsable = usable;
        return g;
    };
    auto vehiculo = [](int32_t tipoVehiculo, bool todos, bool enemigos) {
        CObjetivoGrupo g;
        g.tipo = TPB_VEHICULO;
        g.todosAsiento = todos;
        g.o.vehiculo = true;
        g.o.tipoVehiculo = tipoVehiculo;
        g.o.ocupadoEnemigos = enemigos;
        return g;
    };
    // The same door as "open door" but for one flag: the cursor stays 60 and just the verb changes
    // to the submerged one.
    CObjetivoGrupo sumergida = puerta(TPB_PUERTA, 0, true);
    sumergida.sumergida = true;
    CObjetivoGrupo atrancada = puerta(TPB_PUERTA, 1, true);
    atrancada.o.barra = true;
    // puertaUsable stays true here, yet the row expects 61 and no verb, as for a door shut to a
    // unit. Without the record the other door fields do not count.
    CObjetivoGrupo sinRegistro = puerta(TPB_PUERTA, 0, true);
    sinRegistro.o.datos = false;
    // Setting the lift in motion turns cursor 12 and V_USA_ASCENSOR into 66 and no verb.
    CObjetivoGrupo ascensorEnMarcha = vehiculo(TIPOV_ASCENSOR, true, false);
    ascensorEnMarcha.o.ascensorEnMarcha = true;
    CObjetivoGrupo noTodos = uso(TPB_ESCALA);
    noTodos.todosUso = false;
    // A verb of 0 means that the group gets no order. Rows with one cursor may differ in verb,
    // such as 66 for a jeep's free seats and for seats held by enemies.
    const struct {
        const char* nombre;
        CObjetivoGrupo g;
        int32_t cursor, verbo;
    } casos[] = {
        {"open door", puerta(TPB_PUERTA, 0, true), 60, V_USA_TRANSFER},
        {"door shut to one unit", puerta(TPB_PUERTA, 0, false), 61, 0},
        {"door type 2", puerta(TPB_PUERTA, 2, false), 60, 0},
        {"door type 4", puerta(TPB_PUERTA, 4, true), 69, V_USA_TRANSFER},
        {"submerged door", sumergida, 60, V_USA_TRANSFER_SUMERGIDO},
        {"barred door", atrancada, 99, V_USA_TRANSFER},
        {"door without its record", sinRegistro, 61, 0},
        {"sector door", puerta(TPB_PUERTASECTOR, 3, true), 62, V_ABRE_CIERRA_PUERTA_INTERIOR},
        {"sector door shut", puerta(TPB_PUERTASECTOR, 3, false), 63, 0},
        {"ladder", uso(TPB_ESCALA), 71, V_USA_ESCALA},
        {"rolled ladder", uso(TPB_ESCALA_ENROLLABLE), 71, V_USA_ESCALA},
        {"ladder access", uso(TPB_ACCESOESCALA), 71, V_USA_ACCESO_A_ESCALA},
        {"cable access: a cursor, no group verb", uso(TPB_ACCESO_CABLE), 51, 0},
        {"hiding place", uso(TPB_ESCONDITE), 108, V_ESCONDETE},
        {"pit", uso(TPB_ESCONDITEFOSA), 108, V_ESCONDETE},
        {"something else", uso(TPB_RADIO), 75, 0},
        {"not every unit may use it", noTodos, 1, 0},
        {"a jeep's seats", vehiculo(0, true, false), 66, V_MONTA_VEHICULO},
        {"a boat's seats", vehiculo(1, true, false), 67, V_MONTA_VEHICULO},
        {"seats of kind 5", vehiculo(5, true, false), 12, V_MONTA_VEHICULO},
        {"seats held by enemies", vehiculo(0, true, true), 66, 0},
        {"a lift", vehiculo(TIPOV_ASCENSOR, true, false), 12, V_USA_ASCENSOR},
        {"a moving lift", ascensorEnMarcha, 66, 0},
        {"a unit that may not board", vehiculo(0, false, false), 1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rows where the group as a whole is refused, such as "not every unit may use it",
        // expect the same 1 that is handed in here.
        EXPECT_EQ(TablasGrupo::Cursor(c.g, 1), c.cursor);
        EXPECT_EQ(TablasGrupo::Verbo(c.g), c.verbo);
    }
}

TEST(TablasGrupo, APlaceWithLessRoomThanTheGroupTakesTheFirstUnitsItAdmits) {
    using V = std::vector<size_t>;
    // Two free places, four units of which the second is refused.
    EXPECT_EQ(TablasGrupo::EligeEscondidos({true, false, true, true}, 2), (V{0, 2}));
    // With no free place the answer is empty even though both units would be admitted. In the call
    // above, unit 3 is also admitted but comes after units 0 and 2 have filled the two places.
    EXPECT_EQ(TablasGrupo::EligeEscondidos({true, true}, 0), V{});
    // The result holds unit numbers in boarding order. With seats for all, the units keep their
    // given order, even when the second is crew. With fewer seats, crew go first: in the third row
    // unit 1 is crew and leads, unit 0 may sit as crew and follows, and unit 2 is neither and
    // stays behind.
    const struct {
        const char* nombre;
        // Both vectors have one entry per unit, so their lengths must match and an index means the
        // same unit in each.
        std::vector<bool> tripulacion, puedeTripular;
        int32_t libres;
        V montan;
    } casos[] = {
        {"seats for all", {false, true}, {false, true}, 2, {0, 1}},
        {"three seats, four of five are crew", {true, false, true, true, true}, {true, false, true, true, true}, 3,
         {0, 2, 3}},
        {"a crew of one, and another unit that may sit as crew", {false, true, false}, {true, true, false}, 2, {1, 0}},
        {"no free seat", {true, true}, {true, true}, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(TablasGrupo::EligeMontan(c.tripulacion, c.puedeTripular, c.libres), c.montan);
    }
}

// Fixture for the tests that need the real group tools. It fills the registry but does not load
// the demo, so a test that wants units has to call Carga itself before it looks one up.
class HerramientasGrupo : public InterfazDemo {
protected:
    // The base goes first, and a registration that does not return 0 is a fatal failure, which
    // keeps the test body from running with empty slots.
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterHerramientasMultiples(), 0);
    }
    // Undone in the reverse order of SetUp: the tools are freed while what the base fixture set up
    // still stands.
    void TearDown() override {
        FreeHerramientasMultiples();
        InterfazDemo::TearDown();
    }
    // The verbs the units get when button 2 is released over the pick.
    std::vector<int32_t> VerbosAlSoltar(CControladorMultiple* m, const CSeleccionMundo& pick) {
        // Emptied first, so that orders left by an earlier click are not counted as answers to
        // this release.
        cola.clear();
        CEntradaInterfaz suelta;
        suelta.evento.codigo = EV_BOTON2_ARRIBA;
        suelta.pick = &pick;
        // The event goes straight to the given controller. Its pick is held by pointer, which is
        // good for the length of this call because the caller owns it.
        m->OnMouse(suelta);
        // Verbs keep the order of the queue, and repeats stay in, so the length of the result is
        // also the number of orders sent.
        std::vector<int32_t> verbos;
        for (const auto& [b, o] : cola)
            verbos.push_back(o.Verbo);
        return verbos;
    }
};

TEST_F(HerramientasGrupo, TheRegistryHoldsEachGroupToolInItsSlot) {
    const struct {
        int32_t slot;
        // Held by pointer because a type_info cannot be copied. The objects typeid refers to live
        // until the program ends, so the addresses stay valid.
        const std::type_info* tipo;
    } slots[] = {
        {GRUPO_FORMACION, &typeid(CAccionGrupoFormacion)}, {GRUPO_IR, &typeid(CAccionGrupoIr)},
        {GRUPO_PISTOLA, &typeid(CAccionGrupoPistola)},     {GRUPO_CONDUCIR, &typeid(CAccionGrupoConducir)},
        {GRUPO_ESCALAR, &typeid(CAccionGrupoEscalar)},     {GRUPO_INACTIVA, &typeid(CAccionGrupoInactiva)},
    };
    for (const auto& s : slots) {
        CAccionInterfazMultiple* h = GetHerramientaMultiple(s.slot);
        ASSERT_NE(h, nullptr) << s.slot;
        // Dereferencing makes typeid report the class of the object itself; applied to the pointer
        // it would give the same base pointer type for each slot. The null check has to come
        // first, since typeid of a dereferenced null pointer throws.
        EXPECT_EQ(typeid(*h), *s.tipo) << s.slot;
        EXPECT_TRUE(h->IsInicializado());
    }
    // A number outside the tools' slots is answered with null, so callers can test the result
    // instead of checking the range beforehand.
    for (int32_t slot : {-1, 0, 7})
        EXPECT_EQ(GetHerramientaMultiple(slot), nullptr) << slot;
    EXPECT_FALSE(GetHerramientaMultiple(GRUPO_FORMACION)->IsFinConBoton2());
    EXPECT_TRUE(GetHerramientaMultiple(GRUPO_IR)->IsFinConBoton2());
    // The inactive tool needs neither a pick nor units to give its cursor, so null and an empty
    // list will do here.
    EXPECT_EQ(GetHerramientaMultiple(GRUPO_INACTIVA)->GetCursor(nullptr, {}), 75);
}

TEST_F(HerramientasGrupo, AGroundClickPlacesTheSelectionInFormationAndSwimmersLeaveTheWater) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_NE(suelo.sector, nullptr);
    // The unit nearer to the left place goes left.
    const bool s1Izquierda = s1->GetPosicion()[0] <= s2->GetPosicion()[0];

    // What is special about one click. The swimmer and the dead unit are changed just before it
    // and put back just after, and null leaves both soldiers as they are.
    struct Caso {
        const char* nombre;
        bool formacion; // modifier 3 held: the formation tool
        CBicho* nadador;
        CBicho* muerto;
        int32_t verbo1, verbo2; // 0: no order
    };
    const Caso casos[] = {
        {"go tool", false, nullptr, nullptr, V_VETE_A_PUNTO, V_VETE_A_PUNTO},
        {"formation tool", true, nullptr, nullptr, V_VETE_A_PUNTO, V_VETE_A_PUNTO},
        {"a swimmer steps ashore, the walker walks", true, s1, nullptr, V_SAL_DEL_AGUA_EN_PUNTO, V_VETE_A_PUNTO},
        {"a dead unit keeps its place but gets nothing", false, nullptr, s2, V_VETE_A_PUNTO, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int32_t modo = c.nadador ? c.nadador->m_modoMovimiento : 0;
        if (c.nadador) c.nadador->m_modoMovimiento = 5;
        if (c.muerto) c.muerto->Flags(11) |= EST_MUERTO;
        m->SetModificador3(c.formacion, false, nullptr);
        // The tool follows from the modifier, so this has to come after SetModificador3: held
        // gives the formation tool, released the go tool.
        EXPECT_EQ(m->ChooseHerramienta(), c.formacion ? GRUPO_FORMACION : GRUPO_IR);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, suelo);
        // Both units are put back before the checks, because a failing ASSERT leaves the test at
        // once and would skip a later restore.
        if (c.nadador) c.nadador->m_modoMovimiento = modo;
        if (c.muerto) c.muerto->Flags(11) &= ~EST_MUERTO;

        std::vector<std::pair<CBicho*, int32_t>> esperado;
        if (c.verbo1) esperado.emplace_back(s1, c.verbo1);
        if (c.verbo2) esperado.emplace_back(s2, c.verbo2);
        // Fatal, because the loop below indexes esperado by the position in the queue. Orders are
        // expected in selection order, the first soldier's before the second's.
        ASSERT_EQ(cola.size(), esperado.size());
        for (size_t i = 0; i < cola.size(); ++i) {
            const COrdenBicho& o = cola[i].second;
            EXPECT_EQ(cola[i].first, esperado[i].first);
            EXPECT_EQ(o.Verbo, esperado[i].second);
            // The place left or right of the point, or short of it where the ground stops the way there.
            const float dx = o.GetPunto(0).x - suelo.mundo[0];
            // Two yes-or-no answers compared. If the first soldier is the left one, his order
            // gives true == true and must have dx < 0, while the second's gives false == true and
            // must not. If he is the right one, both turn round.
            EXPECT_EQ(dx < 0, (cola[i].first == s1) == s1Izquierda) << dx;
            // The places for two units are 25 to each side, and ground in the way may shorten
            // that. This bound also proves that a dead unit still counts: alone in a row of one,
            // the living soldier would be sent to the point itself, with dx at 0.
            EXPECT_GT(std::fabs(dx), 15.0f);
            EXPECT_LE(std::fabs(dx), 25.01f);
            EXPECT_NEAR(o.GetPunto(0).y, suelo.mundo[1], 0.5f);
            EXPECT_NE(o.GetRef<CSector>(3), nullptr);
        }
    }
    m->SetModificador3(false, false, nullptr);
    // The release of button 2 stops everybody with the go tool.
    EXPECT_EQ(VerbosAlSoltar(m, suelo), (std::vector<int32_t>{V_DEJA_DE_IR, V_DEJA_DE_IR}));
}

TEST_F(HerramientasGrupo, TheFirstModifierGivesAnArmedSelectionThePistolsThatAimAtEnemiesOnly) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    CBicho* centinela = Bicho("CENTINELA");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    // The modifier must be held before the tool is chosen, as the choice is made from it.
    m->SetModificador1(true, false, nullptr);
    ASSERT_EQ(m->ChooseHerramienta(), GRUPO_PISTOLA);
    CAccionInterfazMultiple* pistolas = GetHerramientaMultiple(GRUPO_PISTOLA);
    EXPECT_TRUE(pistolas->IsAplicable(centinela, ambos));
    EXPECT_FALSE(pistolas->IsAplicable(s2, ambos));

    // A point of ground near the first soldier.
    const CSeleccionMundo pick = PickMundo(80.0f, 60.0f);
    ASSERT_NE(pick.sector, nullptr);
    // Asked before the click with no tick in between, so the cursor and the shots are judged on
    // the same situation.
    const int32_t cursor = pistolas->GetCursor(&pick, ambos);
    CEntradaInterfaz clic;
    clic.evento.codigo = EV_BOTON1_ABAJO;
    clic.pick = &pick;
    cola.clear();
    m->OnMouse(clic);
    // Each ready soldier that may fire there gets his own shot; the cursor says whether any may.
    EXPECT_EQ(cursor, cola.empty() ? 152 : 151);
    // How many shots are fired depends on the ground and the soldiers' positions, so no count is
    // demanded. Whatever is queued must come from the selection and carry the sector of the pick
    // in parameter 3.
    for (const auto& [bicho, orden] : cola) {
        EXPECT_TRUE(bicho == s1 || bicho == s2);
        EXPECT_EQ(orden.Verbo, V_DISPARA_A_POSICION_RAW);
        EXPECT_EQ(orden.GetRef<CSector>(3), pick.sector);
    }
    // Ready is standing or crouched with a pistol.
    const int32_t modo = s1->m_modoMovimiento;
    // Mode 1 passes and mode 5 does not, on the same soldier with the same weapon, so the movement
    // mode alone makes the difference.
    s1->m_modoMovimiento = 1;
    EXPECT_TRUE(CAccionGrupoPistola::IsLista(s1));
    s1->m_modoMovimiento = 5;
    EXPECT_FALSE(CAccionGrupoPistola::IsLista(s1));
    s1->m_modoMovimiento = modo;
    m->SetModificador1(false, false, nullptr);
}

TEST_F(HerramientasGrupo, AClickOnADoorOrTheCarGivesTheWholeGroupItsUse) {
    ASSERT_TRUE(Carga());
    // The units publish their records on their second tick.
    mision.Tick(true);
    mision.Tick(true);
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    ASSERT_EQ(m->ChooseHerramienta(), GRUPO_IR);
    CAccionInterfazMultiple* ir = GetHerramientaMultiple(GRUPO_IR);

    CBicho* puerta = Bicho("PUERTA_SOTANO");
    ASSERT_NE(puerta, nullptr);
    CSeleccionMundo pick = PickMundo(puerta->GetPosicion()[0], puerta->GetPosicion()[1] - 10.0f);
    // The entity is set by hand, so the click lands on the door whatever the pick found at that
    // spot on the ground.
    pick.bicho = puerta;
    EXPECT_TRUE(ir->IsAplicable(puerta, ambos));
    EXPECT_EQ(ir->GetCursor(&pick, ambos), 60);
    cola.clear();
    Raton(EV_BOTON1_ABAJO, pick);
    ASSERT_EQ(cola.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(cola[i].first, ambos[i]);
        EXPECT_EQ(cola[i].second.Verbo, V_USA_TRANSFER);
        EXPECT_EQ(cola[i].second.GetRef<CBicho>(0), puerta);
    }

    // The car has a seat for each soldier: both are told to board.
    CBicho* coche = Bicho("COCHE");
    // Just the entity is exchanged; the ground point is still the one beside the door. The order
    // therefore follows the entity and not the point.
    pick.bicho = coche;
    cola.clear();
    Raton(EV_BOTON1_ABAJO, pick);
    std::vector<int32_t> verbos;
    for (const auto& [b, o] : cola)
        verbos.push_back(o.Verbo);
    EXPECT_EQ(verbos, (std::vector<int32_t>{V_MONTA_VEHICULO, V_MONTA_VEHICULO}));

    // A dead soldier is not ordered: the living one goes through alone.
    s2->Flags(11) |= EST_MUERTO;
    pick.bicho = puerta;
    cola.clear();
    Raton(EV_BOTON1_ABAJO, pick);
    // Cleared before the fatal size check below, so a failure cannot leave the soldier marked
    // dead.
    s2->Flags(11) &= ~EST_MUERTO;
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].first, s1);
    EXPECT_EQ(cola[0].second.Verbo, V_USA_TRANSFER);
}

TEST_F(HerramientasGrupo, ClimbersGoUpOrDownByWhereTheCursorStandsOnScreen) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    // The projection lookup is set through the climbing tool's own class, so the registry's base
    // pointer is cast down. The cast gives null if another tool sits in the slot.
    auto* escalar = dynamic_cast<CAccionGrupoEscalar*>(GetHerramientaMultiple(GRUPO_ESCALAR));
    ASSERT_NE(escalar, nullptr);
    // The tool compares heights on screen and needs a camera for it. The function refers to this
    // fixture, which outlives the tool because TearDown frees the registry first.
    escalar->SetBuscaProyeccion([this](const CSeleccionMundo&) { return &camara; });
    const int32_t modo1 = s1->m_modoMovimiento;
    const int32_t postura1 = s1->GetPostura();
    s1->m_modoMovimiento = 2; // on a ladder; the other soldier stands and climbs nothing
    s1->SetPostura(2);
    // One climber in the selection is enough to bring up the climbing tool, although the other
    // soldier is standing.
    EXPECT_EQ(m->ChooseHerramienta(), GRUPO_ESCALAR);
    // Two points of ground, one shown above the soldier and one below.
    CSeleccionMundo arriba = PickMundo(s1->GetPosicion()[0], s1->GetPosicion()[1] - 40.0f);
    CSeleccionMundo abajo = PickMundo(s1->GetPosicion()[0], s1->GetPosicion()[1] + 40.0f);
    auto yPantalla = [this](const float* mundo) {
        float p[2];
        camara.TransformPunto2D(p, mundo);
        return p[1];
    };
    // Screen y grows downwards, so the smaller value is the higher point. Which of the two ground
    // points that is depends on the camera, hence the exchange instead of trusting the sign of the
    // 40.
    if (yPantalla(arriba.mundo) > yPantalla(abajo.mundo)) std::swap(arriba, abajo);
    ASSERT_LT(yPantalla(arriba.mundo), yPantalla(s1->GetPosicion()));
    ASSERT_GT(yPantalla(abajo.mundo), yPantalla(s1->GetPosicion()));
    // No lift: no cursor of its own.
    EXPECT_EQ(escalar->GetCursor(&arriba, ambos), 0);

    const struct {
        const char* nombre;
        const CSeleccionMundo* pick;
        int32_t verbo;
    } casos[] = {{"cursor above", &arriba, V_SUBE_ESCALA}, {"cursor below", &abajo, V_BAJA_ESCALA}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, *c.pick);
        // The click orders the climber alone, unlike the release of button 2 below, which reaches
        // both soldiers.
        ASSERT_EQ(cola.size(), 1u);
        EXPECT_EQ(cola[0].first, s1);
        EXPECT_EQ(cola[0].second.Verbo, c.verbo);
    }
    // Button 2 pauses every climber of the selection.
    EXPECT_EQ(VerbosAlSoltar(m, arriba), (std::vector<int32_t>{V_PAUSA_ESCALADA, V_PAUSA_ESCALADA}));
    s1->m_modoMovimiento = modo1;
    s1->SetPostura(postura1);
}

} // namespace
} // namespace prueba
