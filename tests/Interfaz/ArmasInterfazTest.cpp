// The first mission soldier's other weapons on the demo: each taken by its key (or, for the throwing
// knife, its button), with the tool it hands him, its cursor where it may and may not fire, and the order
// a click sends; a weapon key of what he does not carry gives nothing; the throwing knife's button stands
// by the knife and the throw.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazCuerda.h"
#include "Interfaz/Mando/CAccionInterfazLanzar.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/CapacidadesUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <algorithm>

namespace prueba {

namespace {
// The panel's items of the weapons.
constexpr int32_t ITEM_METRALLETA = 2, ITEM_RIFLECORTO = 3, ITEM_SUBFUSIL = 4, ITEM_LANZABLE = 6,
                  ITEM_BAZOOKA = 46, ITEM_MOLOTOV = 58, ITEM_BOMBA_GAS = 137;
} // namespace

class ArmasInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        SeleccionaConClic(soldado);
        c = interfaz->FindControlador(soldado);
        ASSERT_NE(c, nullptr);
        hierba = PickMundo(150.0f, 80.0f);
        ASSERT_NE(hierba.sector, nullptr);
    }
    bool Presente(CControladorMochila* k, int32_t item) {
        std::vector<CEstadoItemInterfaz> estados;
        k->GetEstadoItems(estados);
        return std::any_of(estados.begin(), estados.end(),
                           [item](const CEstadoItemInterfaz& e) { return e.item == item && e.presente; });
    }
    CBicho* soldado = nullptr;
    CControladorMochila* c = nullptr;
    CSeleccionMundo hierba;
};

TEST_F(ArmasInterfaz, EachWeaponsKeyHandsItsToolWhoseCursorAndClickFireWhereItMay) {
    CSeleccionMundo sinSector = hierba;
    sinSector.sector = nullptr;
    CSeleccionMundo sobreAmigo = hierba;
    sobreAmigo.bicho = Bicho("SOLDADO_2");
    const struct {
        const char* que;
        int32_t accion, item, slot, desenfunda, verbo;
    } casos[] = {
        {"machine gun (BOTON_METRALLETA)", 76, ITEM_METRALLETA, 6, V_DESENFUNDA_METRALLETA,
         V_DISPARA_METRALLETA_A_POSICION},
        {"short rifle (BOTON_RIFLECORTO)", 77, ITEM_RIFLECORTO, 7, V_DESENFUNDA_RIFLECORTO,
         V_DISPARA_RIFLECORTO_A_POSICION},
        {"submachine gun (BOTON_SUBFUSIL)", 78, ITEM_SUBFUSIL, 8, V_DESENFUNDA_SUBFUSIL,
         V_DISPARA_SUBFUSIL_A_POSICION},
    };
    // The firearms' cursors: a shot it may fire, and none.
    constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_TRUE(Presente(c, k.item)) << "he carries it";
        EXPECT_TRUE(c->IsArmaDisponible(k.item));
        cola.clear();
        EXPECT_TRUE(Accion(k.accion));
        ASSERT_EQ(c->GetSlotHerramienta(), k.slot);
        ASSERT_FALSE(cola.empty());
        EXPECT_EQ(cola.back().second.Verbo, k.desenfunda) << "pressing draws it";
        // The holster of the weapon before and the draw are carried out: the weapon is in hand for the
        // fire tests.
        for (int t = 0; t < 60; ++t)
            mision.Tick(true);
        CAccionInterfaz* h = GetHerramientaInterfaz(k.slot);
        EXPECT_EQ(h->GetCursor(&hierba, soldado), CURSOR_SI);
        EXPECT_EQ(h->GetCursor(&sinSector, soldado), CURSOR_NO);
        EXPECT_EQ(h->GetCursor(&sobreAmigo, soldado), CURSOR_NO) << "never at a friend";
        EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sinSector), 0u);
        EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobreAmigo), 0u) << "nor through him at the ground";
        ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, hierba), 1u);
        EXPECT_EQ(cola.back().second.Verbo, k.verbo);
        EXPECT_EQ(cola.back().second.Correr, 0) << "a shot has no running";
        EXPECT_EQ(cola.back().second.GetRef<CSector>(3), hierba.sector);
    }

    // The molotov's key hands the throwing tool, whose click throws at a point far enough off.
    EXPECT_TRUE(Accion(131));
    ASSERT_EQ(c->GetSlotHerramienta(), 54);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, PickMundo(330.0f, 50.0f)), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_LANZA_MOLOTOV);

    // The bazooka's and the gas bomb's keys find nothing he carries: their buttons stand absent, and the
    // tool goes back to the hand with the panel's next look.
    for (const int32_t accion : {74, 115}) {
        SCOPED_TRACE(accion);
        Accion(accion);
        EXPECT_FALSE(Presente(c, accion == 74 ? ITEM_BAZOOKA : ITEM_BOMBA_GAS));
        EXPECT_EQ(c->GetBotonActivo(), nullptr);
        EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
    }
}

// The throwing knife is the knife a unit with the throwing action carries: its button stands while he
// has both, and the weapon step finds it; it goes at a guard only.
TEST_F(ArmasInterfaz, TheThrowingKnifesButtonStandsByTheKnifeAndTheThrow) {
    EXPECT_TRUE(TieneCapacidad(soldado, CAPACIDAD_CUCHILLO_LANZABLE));
    EXPECT_TRUE(Presente(c, ITEM_LANZABLE));
    EXPECT_TRUE(c->IsArmaDisponible(ITEM_LANZABLE));
    interfaz->PulsaItem(c->GetDueno(), ITEM_LANZABLE);
    ASSERT_EQ(c->GetSlotHerramienta(), 76);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, hierba), 0u) << "a point never takes the knife";
    EXPECT_NE(GetHerramientaInterfaz(76)->GetCursor(&hierba, soldado), CAccionInterfazCuchilloLanzable::CURSOR_BLANCO);

    // Without the knife he has nothing to throw: the button goes, and its tool with it.
    CBicho* cuchillo = Bicho("CUCHILLO_1");
    ASSERT_NE(cuchillo, nullptr);
    cuchillo->SetTipoObjeto(TPB_NULO, nullptr);
    EXPECT_FALSE(TieneCapacidad(soldado, CAPACIDAD_CUCHILLO_LANZABLE));
    EXPECT_FALSE(Presente(c, ITEM_LANZABLE));
    EXPECT_EQ(c->GetBotonActivo(), nullptr);
    EXPECT_FALSE(c->IsArmaDisponible(ITEM_LANZABLE));
    cuchillo->SetTipoObjeto(TPB_CUCHILLO, nullptr);

    // The spy has no throwing action, so no knife of his would fly.
    EXPECT_FALSE(TieneCapacidad(Bicho("SOLDADO_2"), CAPACIDAD_CUCHILLO_LANZABLE));
}

// The throws by their targets: a point far enough and in reach, a soldier (at his feet, never through
// him), a door it passes (through it) and not a locked one; never a friend, nor without the object; the
// gas bomb never at a soldier, and with no gas bomb carried no throw at all.
TEST_F(ArmasInterfaz, EachThrowTakesItsTargetsByKindAndReachWithItsOwnCursors) {
    const CSeleccionMundo camino = PickMundo(330.0f, 50.0f);
    ASSERT_NE(camino.sector, nullptr);
    const CSeleccionMundo pies = PickMundo(245.0f, 182.0f);
    ASSERT_NE(pies.sector, nullptr);
    CSeleccionMundo sinSector = camino;
    sinSector.sector = nullptr;
    CSeleccionMundo amigo = camino, cabo = camino, puerta = camino;
    amigo.bicho = Bicho("SOLDADO_2");
    cabo.bicho = Bicho("CENTINELA_2");
    puerta.bicho = Bicho("PUERTA_SOTANO");
    ASSERT_NE(cabo.bicho, nullptr);
    ASSERT_NE(puerta.bicho, nullptr);
    // He stands by the door, where any side of it takes the throw.
    const float junto[3] = {240.0f, 185.0f, 0.0f};
    soldado->SetPosicion(junto, pies.sector, soldado->GetAngulo());
    const struct {
        const char* que;
        int32_t slot;
        const CSeleccionMundo* pick;
        int32_t cursor, verbo;
    } casos[] = {
        {"molotov on the road", HERRAMIENTA_MOLOTOV, &camino, 119, V_LANZA_MOLOTOV},
        {"molotov at his own feet", HERRAMIENTA_MOLOTOV, &pies, 120, 0},
        {"molotov off the floor", HERRAMIENTA_MOLOTOV, &sinSector, 120, 0},
        {"molotov at a friend", HERRAMIENTA_MOLOTOV, &amigo, 120, 0},
        {"molotov at the corporal", HERRAMIENTA_MOLOTOV, &cabo, 119, V_LANZA_MOLOTOV},
        {"molotov through the door", HERRAMIENTA_MOLOTOV, &puerta, 121, V_LANZA_MOLOTOV_POR_TRANSFER},
        {"grenade on the road", HERRAMIENTA_GRANADA, &camino, 52, V_LANZA_GRANADA},
        {"grenade through the door", HERRAMIENTA_GRANADA, &puerta, 54, V_LANZA_GRANADA_POR_TRANSFER},
        {"gas bomb he does not carry", HERRAMIENTA_BOMBA_GAS, &camino, 173, 0},
        {"gas bomb at the corporal", HERRAMIENTA_BOMBA_GAS, &cabo, 173, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        CAccionInterfaz* h = GetHerramientaInterfaz(k.slot);
        ASSERT_NE(h, nullptr);
        c->SetHerramienta(k.slot);
        EXPECT_EQ(h->GetCursor(k.pick, soldado), k.cursor);
        if (!k.verbo) {
            EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, *k.pick), 0u);
            continue;
        }
        ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, *k.pick), 1u);
        const COrdenBicho& o = cola.back().second;
        EXPECT_EQ(o.Verbo, k.verbo);
        if (k.pick->bicho && k.cursor == 119) {
            EXPECT_EQ(o.GetRef<CSector>(3), k.pick->bicho->GetSector()) << "thrown at his feet";
            EXPECT_FLOAT_EQ(o.GetPunto(0).x, k.pick->bicho->GetPosicion()[0]);
        } else if (k.pick->bicho) {
            EXPECT_EQ(o.GetRef<CBicho>(0), k.pick->bicho);
        }
    }
    CAccionInterfaz* gas = GetHerramientaInterfaz(HERRAMIENTA_BOMBA_GAS);
    EXPECT_FALSE(gas->IsAplicable(cabo.bicho, soldado)) << "the gas bomb goes through openings only";
    EXPECT_TRUE(gas->IsAplicable(puerta.bicho, soldado));

    // A locked door takes no throw; without his molotov he has nothing to throw.
    auto* datos = static_cast<CDatosPuertaMapa*>(puerta.bicho->GetDatosTipo());
    ASSERT_NE(datos, nullptr);
    datos->estadoGuardado |= 1u;
    CAccionInterfaz* molotov = GetHerramientaInterfaz(HERRAMIENTA_MOLOTOV);
    EXPECT_FALSE(molotov->IsAplicable(puerta.bicho, soldado));
    EXPECT_EQ(molotov->GetCursor(&puerta, soldado), 120);
    datos->estadoGuardado &= ~1u;
    Bicho("MOLOTOV_1")->SetTipoObjeto(TPB_NULO, nullptr);
    EXPECT_EQ(molotov->GetCursor(&camino, soldado), 120);
}

} // namespace prueba
