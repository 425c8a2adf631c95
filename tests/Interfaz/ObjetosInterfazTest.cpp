// The item tools on the demo: the throwing tools (bottle and dog food, plain and drugged), the trap, the
// limpet mine, the medkit and the examine tool, each held by its applicability, its cursor and the
// order a click sends; and the registry slots that hold them.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazCuidados.h"
#include "Interfaz/Mando/CAccionInterfazObjetos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <typeinfo>

namespace prueba {

class ObjetosInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        suelo = PickMundo(120.0f, 60.0f);
        ASSERT_NE(suelo.sector, nullptr);
        SeleccionaConClic(soldado);
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
    }
    // The tool in the slot becomes the soldier's current tool, as its item button makes it.
    CAccionInterfaz* Toma(int32_t slot) {
        controlador->SetHerramienta(slot);
        return GetHerramientaInterfaz(slot);
    }
    // The soldier's grenade stands in for the object a tool needs.
    void LlevaObjeto(int32_t tipo) { Bicho("GRANADA_2")->SetTipoObjeto(tipo, nullptr); }
    CSeleccionMundo Sobre(CBicho* b) const {
        CSeleccionMundo p = suelo;
        p.bicho = b;
        return p;
    }
    CBicho* soldado = nullptr;
    CControladorMochila* controlador = nullptr;
    CSeleccionMundo suelo;
};

TEST_F(ObjetosInterfaz, TheRegistryHoldsEachItemToolInItsSlot) {
    const struct {
        int32_t slot;
        const std::type_info& clase;
    } casos[] = {{21, typeid(CAccionInterfazExaminar)},
                 {39, typeid(CAccionInterfazBotiquin)},
                 {59, typeid(CAccionInterfazComidaPerro)},
                 {66, typeid(CAccionInterfazCepo)},
                 {72, typeid(CAccionInterfazBotella)},
                 {82, typeid(CAccionInterfazBotellaNarcotizada)},
                 {83, typeid(CAccionInterfazComidaPerroNarcotizada)},
                 {87, typeid(CAccionInterfazBombaLapa)}};
    for (const auto& c : casos) {
        CAccionInterfaz* h = GetHerramientaInterfaz(c.slot);
        ASSERT_NE(h, nullptr) << c.slot;
        EXPECT_EQ(typeid(*h), c.clase) << c.slot;
    }
    EXPECT_EQ(GetHerramientaInterfaz(23), nullptr) << "the repair item names an empty slot";
    EXPECT_EQ(GetHerramientaInterfaz(60), nullptr) << "so does the fish food";
}

TEST_F(ObjetosInterfaz, ThrowingToolsNeedTheirObjectAndTakeOnlyASinglePress) {
    const struct {
        int32_t slot, tipo, verbo, si, no;
    } casos[] = {
        {72, TPB_BOTELLA, V_PON_BOTELLA_EN_POSICION, 45, 44},
        {82, TPB_BOTELLA_NARCOTIZADA, V_PON_BOTELLA_NARCOTIZADA_EN_POSICION, 47, 46},
        {59, TPB_COMIDA_PERRO, V_LANZARCOMIDAPERRO, 126, 127},
        {83, TPB_COMIDA_PERRO_NARCOTIZADA, V_LANZARCOMIDAPERRO_NARCOTIZADA, 128, 129},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.slot);
        CAccionInterfaz* h = Toma(c.slot);
        Bicho("GRANADA_2")->SetTipoObjeto(TPB_GRANADA, nullptr);
        EXPECT_EQ(h->GetCursor(&suelo, soldado), c.no) << "nothing to throw";
        LlevaObjeto(c.tipo);
        EXPECT_EQ(h->GetCursor(&suelo, soldado), c.si);
        EXPECT_EQ(h->GetCursor(nullptr, soldado), c.no);
        EXPECT_FALSE(h->IsAplicable(Bicho("CENTINELA"), soldado));
        cola.clear();
        Raton(EV_BOTON1_DOBLE, suelo);
        EXPECT_TRUE(cola.empty()) << "a double click throws nothing";
        Raton(EV_BOTON1_ABAJO, suelo);
        ASSERT_EQ(cola.size(), 1u);
        EXPECT_EQ(cola[0].second.Verbo, c.verbo);
        EXPECT_EQ(cola[0].second.GetRef<CSector>(3), suelo.sector);
    }
}

TEST_F(ObjetosInterfaz, TheTrapToolTakesDryGroundInsideTheMapAndTheLimpetToolAnEmptyReceptacle) {
    CAccionInterfaz* cepo = Toma(66);
    EXPECT_EQ(cepo->GetCursor(&suelo, soldado), CAccionInterfazCepo::CURSOR_SI);
    CSeleccionMundo sinSector = suelo;
    sinSector.sector = nullptr;
    EXPECT_EQ(cepo->GetCursor(&sinSector, soldado), CAccionInterfazCepo::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sinSector), 0u) << "no place, no order";
    ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_PON_CEPO);
    EXPECT_EQ(cola.back().second.Correr, 1);

    CAccionInterfaz* lapa = Toma(87);
    CBicho* receptaculo = Bicho("CAJA_1");
    int32_t datos[2] = {};
    receptaculo->SetTipoObjeto(TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, datos);
    EXPECT_FALSE(lapa->IsAplicable(receptaculo, soldado)) << "no limpet mine carried";
    LlevaObjeto(TPB_BOMBA_LAPA_SUBMARINA);
    EXPECT_TRUE(lapa->IsAplicable(receptaculo, soldado));
    const CSeleccionMundo sobre = Sobre(receptaculo);
    EXPECT_EQ(lapa->GetCursor(&sobre, soldado), CAccionInterfazBombaLapa::CURSOR_SI);
    EXPECT_EQ(lapa->GetCursor(&suelo, soldado), CAccionInterfazBombaLapa::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 0u) << "the ground gives no order";
    datos[0] = 1;
    EXPECT_FALSE(lapa->IsAplicable(receptaculo, soldado)) << "already mined";
}

TEST_F(ObjetosInterfaz, TheMedkitAppliesToAWoundedUnitOfTheSideAndTheExamineToolToWhatOffersItself) {
    CAccionInterfaz* botiquin = GetHerramientaInterfaz(39);
    CBicho* amigo = Bicho("SOLDADO_2");
    CBicho* enemigo = Bicho("CENTINELA");
    EXPECT_FALSE(botiquin->IsAplicable(amigo, soldado)) << "unhurt";
    amigo->SetVida(amigo->GetVidaMaxima() / 2);
    enemigo->SetVida(enemigo->GetVidaMaxima() / 2);
    EXPECT_TRUE(botiquin->IsAplicable(amigo, soldado));
    EXPECT_FALSE(botiquin->IsAplicable(enemigo, soldado)) << "another side";
    EXPECT_TRUE(botiquin->IsParaBichosPropios()) << "a click on a unit of the player's is the tool's";
    const CSeleccionMundo sobreAmigo = Sobre(amigo);
    EXPECT_EQ(botiquin->GetCursor(&sobreAmigo, soldado), CAccionInterfazBotiquin::CURSOR_SI);
    EXPECT_EQ(botiquin->GetCursor(&suelo, soldado), CAccionInterfazBotiquin::CURSOR_NO);

    CAccionInterfaz* examinar = GetHerramientaInterfaz(21);
    CBicho* caja = Bicho("CAJA_1");
    const CSeleccionMundo sobreCaja = Sobre(caja);
    caja->Flags(PALABRA_INTERACCION) &= ~0x30u;
    EXPECT_FALSE(examinar->IsAplicable(caja, soldado));
    EXPECT_EQ(examinar->GetCursor(&sobreCaja, soldado), CAccionInterfazExaminar::CURSOR_NADA);
    caja->Flags(PALABRA_INTERACCION) |= 0x20u;
    EXPECT_TRUE(examinar->IsAplicable(caja, soldado));
    EXPECT_EQ(examinar->GetCursor(&sobreCaja, soldado), CAccionInterfazExaminar::CURSOR_CAJA);
    EXPECT_FALSE(examinar->IsAplicable(soldado, soldado)) << "never the unit itself";
}

} // namespace prueba
