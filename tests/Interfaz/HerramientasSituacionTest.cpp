// The tools a unit's situation gives him on the demo: the climb's on a ladder, a pole or a rope, the
// wall's pressed against a wall, the carried body's; each by the posture that gives it, its cursor and
// the order a click or button 2 sends.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazCuidados.h"
#include "Interfaz/Mando/CAccionInterfazEscalada.h"
#include "Interfaz/Mando/CAccionInterfazLlevarCuerpo.h"
#include "Interfaz/Mando/CAccionInterfazPegadoPared.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <typeinfo>

namespace prueba {

namespace {

// A player-unit source whose answers the test sets.
struct FuenteFija : IFuenteManejables {
    // The answer given for whichever unit is asked about. A test fills it before each case, and it
    // is copied out at each question, so a change takes effect at once.
    CEstadoManejable e;
    CObjetivoMano o;
    // True tells the caller that the answer was filled in. The unit is ignored, so carrier and
    // bystander would get the same state.
    bool GetEstado(const CBicho*, CEstadoManejable* estado) override {
        *estado = e;
        return true;
    }
    bool IsSeleccionable(const CBicho*) override { return true; }
    bool CanUsarMano(const CBicho*, const CBicho*) override { return false; }
    bool GetObjetivoMano(const CBicho*, const CBicho*, CObjetivoMano* objetivo) override {
        *objetivo = o;
        return true;
    }
};

// An engine that only tells the cable its unit hangs from.
struct MotorColgado : CMotor {
    // Not owned. Null means that the unit hangs from nothing, and a cable set here has to outlive
    // its use by the engine.
    CCable* cable = nullptr;
    CCable* GetCableColgado() override { return cable; }
};

} // namespace

// Fixture with one soldier selected by a click and his controller at hand. The tests change his
// posture freely, since TearDown puts back the one he had after loading.
class HerramientasSituacion : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        postura = soldado->GetPostura();
        // Ground 30 units away from the soldier, used as the plain click target. Its sector is
        // required because tests read and even alter the sector through this pick.
        suelo = PickMundo(soldado->GetPosicion()[0], soldado->GetPosicion()[1] + 30.0f);
        ASSERT_NE(suelo.sector, nullptr);
        // The click comes before the lookup: the controller is looked for once the soldier is
        // selected.
        SeleccionaConClic(soldado);
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
    }
    void TearDown() override {
        // The check is needed because TearDown also runs when SetUp stopped early, before the
        // soldier was found.
        if (soldado) soldado->SetPostura(postura);
        InterfazDemo::TearDown();
    }
    // Puts the slot's tool in the soldier's hands and returns the registry's own object, so
    // questions asked of it and clicks sent through the controller meet the same tool. An empty
    // slot would come back as null.
    CAccionInterfaz* Toma(int32_t slot) {
        controlador->SetHerramienta(slot);
        return GetHerramientaInterfaz(slot);
    }
    CBicho* soldado = nullptr;
    CControladorMochila* controlador = nullptr;
    CSeleccionMundo suelo;
    int32_t postura = 0;
};

TEST_F(HerramientasSituacion, EachPostureGivesItsToolFromItsSlot) {
    const struct {
        int32_t postura, slot;
        // typeid(void) marks a row whose tool class is not checked. No tool object can have that
        // type, so it cannot be mistaken for a real one.
        const std::type_info& clase;
    } casos[] = {{2, 12, typeid(CAccionInterfazEscalar)},       {20, 12, typeid(CAccionInterfazEscalar)},
                 {41, 12, typeid(CAccionInterfazEscalar)},      {3, 29, typeid(CAccionInterfazCable)},
                 {13, 63, typeid(CAccionInterfazPegadoPared)},  {28, 63, typeid(CAccionInterfazPegadoPared)},
                 {27, 81, typeid(CAccionInterfazLlevarCuerpo)}, {POSTURA_DE_PIE, HERRAMIENTA_MANO, typeid(void)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.postura);
        soldado->SetPostura(c.postura);
        // The posture alone does not change the tool here; Update reads it and picks the slot. The
        // last row shows the way back, from the carrying tool to the hand once he stands.
        controlador->Update();
        EXPECT_EQ(controlador->GetSlotHerramienta(), c.slot);
        if (c.clase != typeid(void)) {
            ASSERT_NE(GetHerramientaInterfaz(c.slot), nullptr);
            EXPECT_EQ(typeid(*GetHerramientaInterfaz(c.slot)), c.clase);
        }
    }
}

// Up or down by where the cursor stands on screen against the unit, each climb its own verbs; button 2
// pauses the climb, and the tool stays.
TEST_F(HerramientasSituacion, TheClimbGoesUpOrDownByTheCursorAndPausesOnButtonTwo) {
    auto* escalar = dynamic_cast<CAccionInterfazEscalar*>(Toma(HERRAMIENTA_ESCALAR));
    ASSERT_NE(escalar, nullptr);
    // Gives the tool the fixture's camera, so that it judges above and below by the same
    // projection as the test's own y.
    escalar->SetBuscaProyeccion([this](const CSeleccionMundo&) { return &camara; });
    const float* p = soldado->GetPosicion();
    CSeleccionMundo arriba = PickMundo(p[0], p[1] - 40.0f), abajo = PickMundo(p[0], p[1] + 40.0f);
    auto y = [this](const float* m) {
        float s[2];
        Pantalla(m, s);
        return s[1];
    };
    // A smaller y is higher on screen. The pair is exchanged if the camera shows them the other
    // way round, and the strict checks after it make sure that the soldier lies between them.
    if (y(arriba.mundo) > y(abajo.mundo)) std::swap(arriba, abajo);
    ASSERT_LT(y(arriba.mundo), y(p));
    ASSERT_GT(y(abajo.mundo), y(p));
    ASSERT_TRUE(arriba.sector && abajo.sector);
    const struct {
        int32_t postura, sube, baja, pausa;
    } casos[] = {{2, V_SUBE_ESCALA, V_BAJA_ESCALA, V_PAUSA_ESCALADA},
                 {20, V_SUBE_POSTE, V_BAJA_POSTE, V_PAUSA_ESCALADA_POSTE},
                 {41, V_SUBE_GARFIO, V_BAJA_GARFIO, V_PAUSA_ESCALADA_GARFIO}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.postura);
        // The tool stays the same through the loop. Changing the posture is enough to switch the
        // verbs from ladder to pole to rope, while the two cursors are shared by all three.
        soldado->SetPostura(c.postura);
        EXPECT_EQ(escalar->GetCursor(&arriba, soldado), 105);
        EXPECT_EQ(escalar->GetCursor(&abajo, soldado), 106);
        EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, arriba), c.sube);
        // A double click gives the climb its plain verb, just as a single one does.
        EXPECT_EQ(Verbo(EV_BOTON1_DOBLE, abajo), c.baja);
        EXPECT_EQ(Verbo(EV_BOTON2_ARRIBA, abajo), c.pausa);
        EXPECT_FALSE(escalar->IsFinConBoton2(soldado));
    }
    // A pick left at its defaults has no sector, and the tool then offers no cursor.
    CSeleccionMundo nada;
    EXPECT_EQ(escalar->GetCursor(&nada, soldado), 0) << "no floor under the cursor";
    soldado->SetPostura(13);
    EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, arriba), 0) << "a posture that climbs nothing";
}

// Not hanging from a cable the cable's tool offers nothing and sends nothing.
TEST_F(HerramientasSituacion, TheCableToolNeedsACable) {
    CAccionInterfaz* cable = Toma(HERRAMIENTA_CABLE);
    ASSERT_NE(cable, nullptr);
    // The posture says cable but the soldier keeps his own engine, which has no cable to report.
    // The cursor is still 50; what is missing is any order.
    soldado->SetPostura(3);
    EXPECT_EQ(cable->GetCursor(&suelo, soldado), 50);
    EXPECT_FALSE(cable->IsAplicable(Bicho("CAJA_1"), soldado));
    EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, suelo), 0);
    EXPECT_EQ(Verbo(EV_BOTON2_ARRIBA, suelo), 0);
}

// Hanging from a cable, the window at either of its ends is squeezed into with the cable's tool and
// looked through with the examine tool; a window the cable does not end at, or one out of use, is neither.
TEST_F(HerramientasSituacion, FromACableTheWindowAtItsEndIsSqueezedIntoOrLookedThrough) {
    CBicho* ventana = Bicho("VENTANA_CASA");
    ASSERT_NE(ventana, nullptr);
    CInfoVentana* info = GetInfoVentana(ventana);
    ASSERT_NE(info, nullptr);
    // Required at the start because the test leaves the window enabled at its end.
    ASSERT_FALSE(info->IsDisabled());
    CCable cable("CABLE_PRUEBA");
    MotorColgado motor;
    motor.cable = &cable;
    CMotor* suyo = soldado->GetMotor();
    soldado->SetMotor(&motor);
    // Gives the soldier his own engine back on any way out, a failed ASSERT included. It is
    // declared after the cable and the engine, so it is destroyed before them and the soldier is
    // not left pointing at a dead object.
    struct Vuelve {
        CBicho* b;
        CMotor* m;
        ~Vuelve() { b->SetMotor(m); }
    } vuelve{soldado, suyo};
    soldado->SetPostura(3);
    CSeleccionMundo enVentana = suelo;
    enVentana.bicho = ventana;
    CAccionInterfaz* examinar = GetHerramientaInterfaz(HERRAMIENTA_EXAMINAR);
    ASSERT_NE(examinar, nullptr);
    const struct {
        const char* caso;
        bool inicio, final, fueraDeUso;
        // A verb of 0 means no order from the cable's tool. For the examine tool it means that it
        // does not apply to the window.
        int32_t cursor, verboCable, verboExaminar;
    } casos[] = {{"the cable's far end", false, true, false, 74, V_CUELATE_POR_TRANSFER_DESDE_CABLE,
                  V_ASOMATE_A_TRANSFER_EN_CABLE},
                 {"the cable's near end", true, false, false, 74, V_CUELATE_POR_TRANSFER_DESDE_CABLE,
                  V_ASOMATE_A_TRANSFER_EN_CABLE},
                 {"a window the cable does not reach", false, false, false, 50, 0, 0},
                 {"a window out of use", false, true, true, 50, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cable.ventanaInicio = c.inicio ? ventana : nullptr;
        cable.ventanaFinal = c.final ? ventana : nullptr;
        // Set both ways in each turn, so a row does not depend on the state the one before it left
        // behind.
        c.fueraDeUso ? info->Disable() : info->Enable();
        // Taken again in each turn, because the second half of the loop leaves the examine tool in
        // his hands.
        CAccionInterfaz* herramienta = Toma(HERRAMIENTA_CABLE);
        EXPECT_EQ(herramienta->GetCursor(&enVentana, soldado), c.cursor);
        COrdenBicho o;
        EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, enVentana, &o), c.verboCable);
        if (c.verboCable) {
            EXPECT_EQ(o.GetRef<CBicho>(0), ventana);
        }
        // The tool's claim that it applies has to agree with the order that it sends below.
        EXPECT_EQ(examinar->IsAplicable(ventana, soldado), c.verboExaminar != 0);
        Toma(HERRAMIENTA_EXAMINAR);
        COrdenBicho mira;
        const int32_t verbo = Verbo(EV_BOTON1_ABAJO, enVentana, &mira);
        if (c.verboExaminar) {
            EXPECT_EQ(verbo, c.verboExaminar);
            EXPECT_EQ(mira.GetRef<CBicho>(0), ventana);
        } else {
            // The examine tool may still send some other order here, so the test rules out the two
            // looking verbs instead of asking for 0.
            EXPECT_NE(verbo, V_ASOMATE_A_TRANSFER_EN_CABLE);
            EXPECT_NE(verbo, V_ASOMATE_A_TRANSFER);
        }
    }
    info->Enable();
}

// A wall that may be slid along takes the unit along it to the point, never running; elsewhere a click or
// button 2 takes him off the wall.
TEST_F(HerramientasSituacion, PressedToAWallAClickOnAWallSlidesAlongItAndElsewhereLeavesIt) {
    CAccionInterfaz* pared = Toma(HERRAMIENTA_PEGADO_PARED);
    ASSERT_NE(pared, nullptr);
    soldado->SetPostura(13);
    // Any edge of the sector will do as the wall, because the test sets the edge's flags itself.
    CBordeSector* borde = suelo.sector->GetBorde(0);
    ASSERT_NE(borde, nullptr);
    const uint32_t flags = borde->flags;
    // The edge belongs to the loaded map, so its flags are put back when the test ends, also after
    // a fatal failure.
    struct Restaura {
        CBordeSector* b;
        uint32_t f;
        ~Restaura() { b->flags = f; }
    } restaura{borde, flags};
    CSeleccionMundo sobreMuro = suelo;
    sobreMuro.objeto = borde;
    // Cleared first and set later, so that both outcomes are tested whatever the map says about
    // this edge.
    borde->flags = flags & ~FlagBorde::PARED_AGRUPABLE;
    EXPECT_EQ(pared->GetCursor(&sobreMuro, soldado), 1);
    EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, sobreMuro), V_DESPEGATE_DE_PARED) << "a wall he cannot slide along";
    borde->flags = flags | FlagBorde::PARED_AGRUPABLE;
    COrdenBicho orden;
    EXPECT_EQ(Verbo(EV_BOTON1_DOBLE, sobreMuro, &orden), V_VES_SOBRE_PARED);
    EXPECT_EQ(orden.GetRef<CBordeSector>(0), borde);
    // The order names the wall in parameter 0, the point's x in 1 and its sector in 4.
    EXPECT_FLOAT_EQ(orden.GetReal(1), sobreMuro.mundo[0]);
    EXPECT_EQ(orden.GetRef<CSector>(4), sobreMuro.sector);
    EXPECT_EQ(orden.Correr, 0) << "a double click does not run";
    EXPECT_EQ(Verbo(EV_BOTON2_ARRIBA, suelo), V_DESPEGATE_DE_PARED);
    CSeleccionMundo nada;
    EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, nada), 0) << "no floor, no wall";
    EXPECT_FALSE(pared->IsFinConBoton2(soldado));
}

// Carrying a body: what each target takes of it, the cursor and the order.
TEST_F(HerramientasSituacion, TheCarriedBodysToolByTarget) {
    FuenteFija fuente;
    IFuenteManejables* antes = GetFuenteManejables();
    SetFuenteManejables(&fuente);
    // Puts the former source back on leaving. Being declared after fuente it is destroyed first,
    // so the global pointer does not outlive the object on this stack.
    struct Vuelve {
        IFuenteManejables* f;
        ~Vuelve() { SetFuenteManejables(f); }
    } vuelve{antes};
    CAccionInterfaz* llevar = Toma(HERRAMIENTA_LLEVAR_CUERPO);
    ASSERT_NE(llevar, nullptr);
    soldado->SetPostura(27);
    CBicho* caja = Bicho("CAJA_1");
    const int32_t tipoCaja = caja->GetTipoObjeto();
    struct RestauraTipo {
        CBicho* b;
        int32_t t;
        ~RestauraTipo() { b->SetTipoObjeto(t, nullptr); }
    } restauraTipo{caja, tipoCaja};
    const uint8_t medio = suelo.sector->medio;
    struct RestauraMedio {
        CSector* s;
        uint8_t m;
        ~RestauraMedio() { s->medio = m; }
    } restauraMedio{suelo.sector, medio};
    // The flags in use are the rows' point. A door needs its bit in mascaraUso: with it the click
    // uses the door, without it the soldier walks to the spot. The pit depends on the body
    // instead, and drops a dead one with or without the bit in flagsUso.
    const struct {
        const char* caso;
        int32_t tipo; // the box stands for an entity of this kind; 0: the floor is clicked
        bool muerto, agua;
        uint32_t mascaraUso, flagsUso;
        bool cerrada;
        int32_t cursor, verbo;
    } casos[] = {
        {"floor", 0, true, false, 0, 0, false, 1, V_VETE_A_PUNTO},
        {"water, dead body", 0, true, true, 0, 0, false, 18, V_TIRA_MUERTO_A_POS},
        {"water, living body", 0, false, true, 0, 0, false, 1, V_VETE_A_PUNTO},
        {"ladder access", TPB_ACCESOESCALA, false, false, 0, 0, false, 18, V_TIRA_MUERTO},
        {"burial pit", TPB_ESCONDITEFOSA, true, false, 0, 1u << 25, false, 18, V_TIRA_MUERTO},
        {"burial pit, living body", TPB_ESCONDITEFOSA, false, false, 0, 1u << 25, false, 1, V_VETE_A_PUNTO},
        {"burial pit without the use bit", TPB_ESCONDITEFOSA, true, false, 0, 0, false, 18, V_TIRA_MUERTO},
        {"other entity without the use bit", TPB_CAJA, true, false, 0, 0, false, 1, V_VETE_A_PUNTO},
        {"interior door, may pass", TPB_PUERTASECTOR, true, false, 1u << 22, 0, false, 60,
         V_ABRE_CIERRA_PUERTA_INTERIOR},
        {"interior door, closed", TPB_PUERTASECTOR, true, false, 1u << 22, 0, true, 61, 0},
        {"interior door, no ability", TPB_PUERTASECTOR, true, false, 0, 0, false, 1, V_VETE_A_PUNTO},
        {"door", TPB_PUERTA, true, false, 1u << 2, 0, false, 60, V_USA_TRANSFER},
        {"door, no ability", TPB_PUERTA, true, false, 0, 0, false, 1, V_VETE_A_PUNTO},
        {"the carrier himself", -1, true, false, 0, 1u << 25, false, 1, V_VETE_A_PUNTO},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both answers start afresh in each turn, so a row states what it needs and inherits
        // nothing.
        fuente.e = CEstadoManejable{};
        fuente.e.llevaCuerpo = true;
        fuente.e.cuerpoMuerto = c.muerto;
        fuente.e.mascaraUso = c.mascaraUso;
        fuente.o = CObjetivoMano{};
        fuente.o.flagsUso = c.flagsUso;
        fuente.o.datos = true;
        // True in each row, which leaves cerrada and the ability bits to decide the door cases.
        fuente.o.puedeAbrir = fuente.o.puedePasar = true;
        fuente.o.cerrada = c.cerrada;
        // A row without water writes the sector's own medium back, which also undoes the water of
        // the row before.
        suelo.sector->medio = c.agua ? uint8_t(MEDIO_AGUA) : medio;
        // -1 picks the carrier himself, a positive kind the box dressed up as that kind, and 0 no
        // entity at all, so that the floor is clicked.
        CBicho* objetivo = c.tipo < 0 ? soldado : c.tipo ? caja : nullptr;
        if (c.tipo > 0) caja->SetTipoObjeto(c.tipo, nullptr);
        CSeleccionMundo pick = suelo;
        pick.bicho = objetivo;
        EXPECT_EQ(llevar->GetCursor(&pick, soldado), c.cursor);
        COrdenBicho orden;
        EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, pick, &orden), c.verbo);
        // These three verbs act on an entity and must name it. The others send him to a point or
        // throw the body there, so no entity is looked for.
        if (c.verbo == V_TIRA_MUERTO || c.verbo == V_USA_TRANSFER || c.verbo == V_ABRE_CIERRA_PUERTA_INTERIOR) {
            EXPECT_EQ(orden.GetRef<CBicho>(0), objetivo);
        }
        // Undone within the turn, so the box is itself again before the next row; the guard above
        // covers leaving the test early.
        if (c.tipo > 0) caja->SetTipoObjeto(tipoCaja, nullptr);
    }
    EXPECT_EQ(Verbo(EV_BOTON2_ARRIBA, suelo), V_DEJA_DE_IR);
    EXPECT_FALSE(llevar->IsFinConBoton2(soldado));
}

} // namespace prueba
