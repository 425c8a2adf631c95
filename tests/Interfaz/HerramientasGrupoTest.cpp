// The group tools: the formation table's choice of places, the registry's slots, and the demo's two
// soldiers moved as a group.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesGrupo.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <typeinfo>

namespace prueba {
namespace {

struct CasoFormacion {
    const char* nombre;
    std::vector<CPunto2D> posiciones;
    std::vector<CPunto2D> desplazamientos; // per unit, in the given order
};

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
            const CPunto2D d = FormacionGrupo::GetDesplazamiento(n * (n - 1) / 2 + a[size_t(i)]);
            EXPECT_EQ(d.x, c.desplazamientos[size_t(i)].x) << "unit " << i;
            EXPECT_EQ(d.y, c.desplazamientos[size_t(i)].y) << "unit " << i;
        }
    }
}

TEST(FormacionGrupo, EveryRowIsUsedWholeAndElevenUnitsGetNoPlaces) {
    for (int32_t n = 1; n <= FormacionGrupo::MAX_UNIDADES; ++n) {
        std::vector<CPunto2D> posiciones;
        for (int32_t i = 0; i < n; ++i)
            posiciones.push_back({float(i * 13 % 7) * 30.0f, float(i) * 20.0f});
        std::vector<int32_t> a = FormacionGrupo::Asigna(posiciones, {100, 100});
        std::sort(a.begin(), a.end());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(a[size_t(i)], i) << "row " << n;
    }
    // The seventh place of row 7 is the one behind the others.
    const CPunto2D fila7 = FormacionGrupo::GetDesplazamiento(21 + 6);
    EXPECT_EQ(fila7.x, 0);
    EXPECT_EQ(fila7.y, 89);
    EXPECT_TRUE(FormacionGrupo::Asigna(std::vector<CPunto2D>(11, CPunto2D{0, 0}), {0, 0}).empty());
    EXPECT_TRUE(FormacionGrupo::Asigna({}, {0, 0}).empty());
}

class HerramientasGrupo : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterHerramientasMultiples(), 0);
    }
    void TearDown() override {
        FreeHerramientasMultiples();
        InterfazDemo::TearDown();
    }
};

TEST_F(HerramientasGrupo, TheRegistryHoldsEachGroupToolInItsSlot) {
    const struct {
        int32_t slot;
        const std::type_info* tipo;
    } slots[] = {
        {GRUPO_FORMACION, &typeid(CAccionGrupoFormacion)}, {GRUPO_IR, &typeid(CAccionGrupoIr)},
        {GRUPO_PISTOLA, &typeid(CAccionGrupoPistola)},     {GRUPO_CONDUCIR, &typeid(CAccionGrupoConducir)},
        {GRUPO_INACTIVA, &typeid(CAccionGrupoInactiva)},
    };
    for (const auto& s : slots) {
        CAccionInterfazMultiple* h = GetHerramientaMultiple(s.slot);
        ASSERT_NE(h, nullptr) << s.slot;
        EXPECT_EQ(typeid(*h), *s.tipo) << s.slot;
        EXPECT_TRUE(h->IsInicializado());
    }
    for (int32_t slot : {-1, 0, int32_t(GRUPO_ESCALAR), 7})
        EXPECT_EQ(GetHerramientaMultiple(slot), nullptr) << slot;
    EXPECT_FALSE(GetHerramientaMultiple(GRUPO_FORMACION)->IsFinConBoton2());
    EXPECT_TRUE(GetHerramientaMultiple(GRUPO_IR)->IsFinConBoton2());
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
        EXPECT_EQ(m->ChooseHerramienta(), c.formacion ? GRUPO_FORMACION : GRUPO_IR);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, suelo);
        if (c.nadador) c.nadador->m_modoMovimiento = modo;
        if (c.muerto) c.muerto->Flags(11) &= ~EST_MUERTO;

        std::vector<std::pair<CBicho*, int32_t>> esperado;
        if (c.verbo1) esperado.emplace_back(s1, c.verbo1);
        if (c.verbo2) esperado.emplace_back(s2, c.verbo2);
        ASSERT_EQ(cola.size(), esperado.size());
        for (size_t i = 0; i < cola.size(); ++i) {
            const COrdenBicho& o = cola[i].second;
            EXPECT_EQ(cola[i].first, esperado[i].first);
            EXPECT_EQ(o.Verbo, esperado[i].second);
            // The place left or right of the point, or short of it where the ground stops the way there.
            const float dx = o.GetPunto(0).x - suelo.mundo[0];
            EXPECT_EQ(dx < 0, (cola[i].first == s1) == s1Izquierda) << dx;
            EXPECT_GT(std::fabs(dx), 15.0f);
            EXPECT_LE(std::fabs(dx), 25.01f);
            EXPECT_NEAR(o.GetPunto(0).y, suelo.mundo[1], 0.5f);
            EXPECT_NE(o.GetRef<CSector>(3), nullptr);
        }
    }
    m->SetModificador3(false, false, nullptr);
    // The release of button 2 stops everybody with the go tool.
    cola.clear();
    CEntradaInterfaz suelta;
    suelta.evento.codigo = EV_BOTON2_ARRIBA;
    suelta.pick = &suelo;
    m->OnMouse(suelta);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].second.Verbo, V_DEJA_DE_IR);
    EXPECT_EQ(cola[1].second.Verbo, V_DEJA_DE_IR);
}

TEST_F(HerramientasGrupo, TheFirstModifierGivesAnArmedSelectionThePistolsThatAimAtEnemiesOnly) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    CBicho* centinela = Bicho("CENTINELA");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    m->SetModificador1(true, false, nullptr);
    ASSERT_EQ(m->ChooseHerramienta(), GRUPO_PISTOLA);
    CAccionInterfazMultiple* pistolas = GetHerramientaMultiple(GRUPO_PISTOLA);
    EXPECT_TRUE(pistolas->IsAplicable(centinela, ambos));
    EXPECT_FALSE(pistolas->IsAplicable(s2, ambos));

    // A point of ground near the first soldier.
    const CSeleccionMundo pick = PickMundo(80.0f, 60.0f);
    ASSERT_NE(pick.sector, nullptr);
    const int32_t cursor = pistolas->GetCursor(&pick, ambos);
    CEntradaInterfaz clic;
    clic.evento.codigo = EV_BOTON1_ABAJO;
    clic.pick = &pick;
    cola.clear();
    m->OnMouse(clic);
    // Each ready soldier that may fire there gets his own shot; the cursor says whether any may.
    EXPECT_EQ(cursor, cola.empty() ? 152 : 151);
    for (const auto& [bicho, orden] : cola) {
        EXPECT_TRUE(bicho == s1 || bicho == s2);
        EXPECT_EQ(orden.Verbo, V_DISPARA_A_POSICION_RAW);
        EXPECT_EQ(orden.GetRef<CSector>(3), pick.sector);
    }
    // Ready is standing or crouched with a pistol.
    const int32_t modo = s1->m_modoMovimiento;
    s1->m_modoMovimiento = 1;
    EXPECT_TRUE(CAccionGrupoPistola::IsLista(s1));
    s1->m_modoMovimiento = 5;
    EXPECT_FALSE(CAccionGrupoPistola::IsLista(s1));
    s1->m_modoMovimiento = modo;
    m->SetModificador1(false, false, nullptr);
}

} // namespace
} // namespace prueba
