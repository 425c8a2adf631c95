// The demo's two soldiers selected together: a click of the go tool gives each of them the order, a
// unit that cannot take it refuses while the others still get it, and the selection answers for the
// unit services as the active controller.
#include "InterfazDemo.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include <string>
#include <vector>

namespace prueba {
namespace {

TEST_F(InterfazDemo, MultipleControllerGivesEachSelectedUnitTheClickedOrder) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_NE(suelo.sector, nullptr);
    ASSERT_EQ(suelo.bicho, nullptr);

    struct Caso {
        const char* nombre;
        std::vector<CBicho*> seleccion;
        CBicho* incapaz; // made unable to take orders after the selection
        std::vector<CBicho*> reciben;
    };
    const Caso casos[] = {
        {"both soldiers", {s1, s2}, nullptr, {s1, s2}},
        {"list order kept", {s2, s1}, nullptr, {s2, s1}},
        {"a dead one refuses", {s1, s2}, s2, {s1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<CBicho*> seleccion = c.seleccion;
        interfaz->SeleccionaLista(seleccion);
        ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
        if (c.incapaz) c.incapaz->Flags(11) |= EST_MUERTO;
        cola.clear();
        trazas.clear();
        Raton(EV_BOTON1_ABAJO, suelo);
        ASSERT_EQ(cola.size(), c.reciben.size());
        for (size_t i = 0; i < cola.size(); ++i) {
            EXPECT_EQ(cola[i].first, c.reciben[i]);
            EXPECT_EQ(cola[i].second.Verbo, V_VETE_A_PUNTO);
            EXPECT_EQ(cola[i].second.Jugador, 0);
            // Every unit of one click gets the same record.
            EXPECT_EQ(cola[i].second, cola[0].second);
        }
        if (c.incapaz) {
            const std::string rechazo =
                std::string("Interfaz: orden V_VETE_A_PUNTO a ") + c.incapaz->GetNombre() + " rechazada";
            EXPECT_TRUE(TrazaContiene(rechazo.c_str()));
            c.incapaz->Flags(11) &= ~EST_MUERTO;
        }
        interfaz->ClearControladorActivo();
    }
}

TEST_F(InterfazDemo, MultipleControllerAnswersAsTheActiveOneAndKeepsOneCurrentUnit) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    IControladorUnidad* multiple = GetControladorUnidadMultiple();
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(GetControladorUnidadActivo(), multiple);
    EXPECT_EQ(multiple->GetBicho(), nullptr);
    EXPECT_TRUE(multiple->HasBicho(s2));
    EXPECT_FALSE(multiple->HasBicho(Bicho("CENTINELA")));

    // The first unit to move becomes current; another cannot take its place until it leaves.
    EXPECT_TRUE(SetBichoActualControlador(s1));
    EXPECT_FALSE(SetBichoActualControlador(s2));
    EXPECT_EQ(multiple->GetBichoActual(), s1);
    interfaz->GetControladorMultiple()->Remove(s1);
    EXPECT_EQ(multiple->GetBichoActual(), nullptr);

    // One unit selected: its own controller answers again.
    std::vector<CBicho*> uno{s2};
    interfaz->SeleccionaLista(uno);
    EXPECT_NE(GetControladorUnidadActivo(), multiple);
    EXPECT_EQ(GetControladorUnidadActivo()->GetBicho(), s2);
    interfaz->ClearControladorActivo();
    EXPECT_EQ(GetControladorUnidadActivo()->GetBicho(), nullptr);
}

TEST_F(InterfazDemo, MultipleControllerChoosesItsToolSlotFromModifiersAndPostures) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    const int32_t postura = s2->GetPostura();
    struct Caso {
        bool modificador1, modificador3;
        int32_t postura2;
        int32_t slot;
    };
    const Caso casos[] = {
        {false, false, postura, 2}, {false, true, postura, 1}, {false, false, 2, 5},
        {false, false, 14, 5},      {true, false, 2, 2},       {false, true, 15, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modificador1 << c.modificador3 << " " << c.postura2);
        s2->SetPostura(c.postura2);
        m->SetModificador1(c.modificador1, false, nullptr);
        m->SetModificador3(c.modificador3, false, nullptr);
        EXPECT_EQ(m->ChooseHerramienta(), c.slot);
        EXPECT_EQ(m->GetIndiceHerramienta(), c.slot);
    }
    s2->SetPostura(postura);
}

} // namespace
} // namespace prueba
