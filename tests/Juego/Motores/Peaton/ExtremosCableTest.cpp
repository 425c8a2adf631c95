// The ends of the village's street cable: its lamp pole's access point, climbed straight up onto the
// cable, a cable taken hold of from an access point under it, and the upper east window at its far end,
// looked through and squeezed in by; the orders refused, the access point's record saved and a unit
// saved while it climbs from the access point.
#include "EntornoPueblo.h"

#include "Juego/AccionesUsuario/AUTreparCable.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/ComporAccesoCable.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <functional>
#include <vector>

namespace {

// Follows a soldier onto the village's street cable at one end and off it through a window at the
// other. Some tests order the engine directly and read its states; others send verbs to the user
// behaviour, whose climbing action then drives the engine and keeps its own phase. The pole leads
// to its access point and the access point to the cable, so orders about the cable start from one
// of these. Window tests first bring the soldier hanging to the window's end, because the action
// takes window orders from there, and a window put out of use has to be enabled again before it
// can serve.
class ExtremosCable : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        poste = Bicho("POSTE_CALLE");
        acceso = Bicho("ACCESO_CALLE");
        ventana = Bicho("VENTANA_ALTA_2");
        cable = FindCable("CABLE_VENTANA");
        ASSERT_TRUE(poste && acceso && ventana && cable) << Todo();
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(compor);
    }
    int32_t Escenario() const { return GetMundo()->GetNumEscenario("PUEBLO"); }
    CSector* Sector(float x, float y, float z) const {
        return GetMundo()->GetEscenario(Escenario())->GetSectorBajo(x, y, z + 1.0f);
    }
    void PonEn(float x, float y, float z, uint32_t rumbo) {
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(Escenario(), p, Sector(x, y, z));
        soldado->SetAngulo(rumbo);
        Tick(2);
    }
    // The states the engine passes through in a row until it rests in `fin` (or the limit).
    std::vector<int32_t> HastaEstado(int32_t fin, int max = 800) {
        std::vector<int32_t> fases{motor->GetEstadoPeaton()};
        // The end is a given state and not the engine's finished order, because on the cable the
        // order can be done while the soldier is still moving.
        for (int t = 0; t < max && motor->GetEstadoPeaton() != fin; ++t) {
            Tick();
            if (fases.back() != motor->GetEstadoPeaton()) fases.push_back(motor->GetEstadoPeaton());
        }
        return fases;
    }
    void Ordena(int32_t verbo, CBicho* objeto = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        // Verbs that act on what he is already doing, such as leaving the cable, go without an
        // object, and argument 0 then stays unset.
        if (objeto) o.SetRef(0, objeto);
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    }
    AUTreparCable* Accion() const { return dynamic_cast<AUTreparCable*>(compor->GetAccionActual()); }
    // Ends at the phase, at the limit or when the action is gone. In the last case it gives -1, so
    // a comparison with the wanted phase fails without touching a null action.
    int32_t Espera(int32_t fase, int max = 1500) {
        for (int t = 0; t < max && Accion() && Accion()->GetFase() != fase; ++t)
            Tick();
        return Accion() ? Accion()->GetFase() : -1;
    }
    // Sent to the street pole, the soldier climbs from its access point and hangs at the window's end.
    void AlExtremoDeLaVentana() {
        PonEn(300, 150, 0, 0);
        Ordena(V_USA_POSTE_CON_CABLE, poste);
        ASSERT_EQ(AUTreparCable::FASE_ARRIBA, Espera(AUTreparCable::FASE_ARRIBA)) << Todo();
        // The action's upper phase can come before the engine has finished climbing, so the
        // hanging state is waited for on its own.
        for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_COLGADO_DE_CABLE; ++t)
            Tick();
        ASSERT_EQ(cable, motor->GetCableColgado()) << Todo();
    }
    CInfoVentana* Info() const { return GetInfoVentana(ventana); }

    CBicho* poste = nullptr;
    CBicho* acceso = nullptr;
    CBicho* ventana = nullptr;
    CCable* cable = nullptr;
    ComporUsuario* compor = nullptr;
};

TEST_F(ExtremosCable, FromTheAccessPointThePoleIsClimbedStraightOntoTheCableFacingAwayFromIt) {
    EXPECT_EQ(TPB_ACCESO_CABLE, acceso->GetTipoObjeto());
    // Checks the chain the orders depend on: pole to access point, access point to cable.
    EXPECT_EQ(acceso, GetDatosPoste(poste)->GetAcceso());
    EXPECT_EQ(cable, GetDatosAccesoCable(acceso)->GetCable());
    PonEn(318, 170, 0, 0);
    // The order moves him before any tick, from (318, 170) to the access point at (324, 159), and
    // sets the turning state.
    motor->StartCableColgado(intptr_t(acceso));
    EXPECT_EQ(EP_GIRAR_HACIA_POSTE_DE_CABLE, motor->GetEstadoPeaton()) << Todo();
    EXPECT_FLOAT_EQ(324.0f, soldado->GetPosicion()[0]) << "put at the access point at once";
    EXPECT_FLOAT_EQ(159.0f, soldado->GetPosicion()[1]);
    std::vector<int32_t> fases{motor->GetEstadoPeaton()};
    int32_t estadoAlTrepar = -1;
    for (int t = 0; t < 800 && motor->GetEstadoPeaton() != EP_COLGADO_DE_CABLE; ++t) {
        Tick();
        if (fases.back() == motor->GetEstadoPeaton()) continue;
        fases.push_back(motor->GetEstadoPeaton());
        // Notes the engine's result in the tick where the climb first shows, because by the time
        // he hangs it could no longer be told when the order was done.
        if (fases.back() == EP_POSTE_SUBIR_A_CABLE) estadoAlTrepar = motor->GetEstado();
    }
    EXPECT_EQ((std::vector<int32_t>{EP_GIRAR_HACIA_POSTE_DE_CABLE, EP_EMPIEZA_SUBIR_POSTE_A_CABLE,
                                    EP_POSTE_SUBIR_A_CABLE, EP_SAL_POSTE_A_CABLE, EP_COLGADO_DE_CABLE}),
              fases)
        << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, estadoAlTrepar) << "done once the hold is taken, while still climbing";
    EXPECT_EQ(TEP_CABLE, motor->GetTipoEstado());
    EXPECT_EQ(3, soldado->GetPostura());
    // The cable counts those hanging from it, and the count must be one although the hold was
    // taken before the climb ended.
    EXPECT_EQ(1, cable->GetNumColgados());
    EXPECT_EQ(0, motor->m_sentidoCable) << "facing away from the pole, toward the window's end";
    EXPECT_EQ(motor->GetRumboCable(cable, 0), soldado->GetAngulo());
    // At the hanging height there when the climb ends, lower by the move onto the cable after it.
    float alambre[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], 0};
    const float colgado = motor->GetAlturaEnCable(cable, alambre);
    EXPECT_NEAR(colgado - motor->GetAlturaSalPaloArriba(), soldado->GetPosicion()[2], 0.5f);
}

TEST_F(ExtremosCable, ACableHungLowOverItsAccessPointIsTakenHoldOfFromTheGround) {
    // Over the roof the village's field cable hangs within a soldier's reach.
    CCable* tejado = FindCable("CABLE_TEJADO");
    ASSERT_TRUE(tejado);
    CBicho bajo;
    bajo.SetNombre("ACCESO_TEJADO");
    const float p[3] = {160, 230, 120};
    bajo.SetPosicionYSector(Escenario(), p, Sector(160, 230, 120));
    auto* c = new ComporAccesoCable;
    // Loaded without any tags, so the access point knows no cable until it is set by hand below.
    ASSERT_EQ(0, c->Load(nullptr));
    ASSERT_EQ(0, bajo.SetComportamiento(c));
    // Ties the new access point to the roof cable; without it there would be nothing to take hold
    // of.
    c->GetDatos().cable = tejado;
    PonEn(150, 240, 120, 0);
    // The access point stands at (160, 230) and he at (150, 240), so x must turn 160 as soon as
    // the order is given.
    motor->StartCable(intptr_t(&bajo));
    EXPECT_FLOAT_EQ(160.0f, soldado->GetPosicion()[0]) << Todo();
    EXPECT_EQ(EP_PARADO_EN_CABLE, HastaEstado(EP_PARADO_EN_CABLE).back()) << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
    EXPECT_EQ(tejado, motor->GetCableColgado());
    EXPECT_EQ(1, tejado->GetNumColgados());
    // Letting go ends in the free state, and he must land back on the roof at 120 and not fall to
    // the ground.
    motor->SoltarCable(0);
    HastaEstado(EP_LIBRE);
    EXPECT_FLOAT_EQ(120.0f, soldado->GetPosicion()[2]);
}

TEST_F(ExtremosCable, TheOrdersAtTheCablesEndsAreRefusedOutOfPlace) {
    struct Caso {
        const char* nombre;
        std::function<void()> orden;
    };
    // A pole is not itself an access point, so handing it over in its place is refused for both
    // ways of taking the cable; so is going in by the window while he stands on the ground.
    const Caso casos[] = {
        {"a pole for an access point, to hang", [this] { motor->StartCable(intptr_t(poste)); }},
        {"a pole for an access point, to climb", [this] { motor->StartCableColgado(intptr_t(poste)); }},
        {"no access point", [this] { motor->StartCableColgado(0); }},
        {"into the window off a cable", [this] { motor->EntrarVentanaCable(intptr_t(ventana)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts free on the street at x 300, so an unchanged x shows that a refused
        // order did not move him to the access point.
        PonEn(300, 150, 0, 0);
        c.orden();
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado()) << Todo();
        EXPECT_FLOAT_EQ(300.0f, soldado->GetPosicion()[0]);
        EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    }
    // On the cable, a window taken out of use is not gone in by.
    AlExtremoDeLaVentana();
    // The window is in its right place at the cable's end, so being out of use is the one reason
    // left to refuse it.
    Info()->Disable();
    motor->EntrarVentanaCable(intptr_t(ventana));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    // A tick is run before the check, so a hold lost by the refused order would have time to show.
    Tick();
    EXPECT_EQ(cable, motor->GetCableColgado()) << "still on the cable";
    Info()->Enable();
}

TEST_F(ExtremosCable, TheActionLooksThroughTheWindowAtTheCablesEndAndSqueezesIn) {
    AlExtremoDeLaVentana();
    EXPECT_TRUE(TrazaContiene("AUTreparCable: SOLDADO_1 sube al cable desde el acceso ACCESO_CALLE")) << Todo();
    Ordena(V_ASOMATE_A_TRANSFER_EN_CABLE, ventana);
    ASSERT_EQ(AUTreparCable::FASE_EN_VENTANA, Espera(AUTreparCable::FASE_EN_VENTANA)) << Todo();
    EXPECT_TRUE(Accion()->IsMirando());
    // While he looks through it the window is disabled, and it is enabled again when the look
    // ends.
    EXPECT_TRUE(Info()->IsDisabled());
    EXPECT_EQ(ventana, soldado->m_pVentana);
    EXPECT_NEAR(258.0f, soldado->GetPosicion()[0], 2.0f) << "at the window's end";
    // Stopping the look leaves him at the window.
    Ordena(V_DEJA_DE_ASOMARTE);
    // Stopping the look takes effect within the order, with no tick, and the action keeps its
    // place at the window so he can look again.
    EXPECT_FALSE(Accion()->IsMirando());
    EXPECT_FALSE(Info()->IsDisabled());
    EXPECT_EQ(nullptr, soldado->m_pVentana);
    EXPECT_EQ(AUTreparCable::FASE_EN_VENTANA, Accion()->GetFase());
    // Looking again, in from the look.
    Ordena(V_ASOMATE_A_TRANSFER_EN_CABLE, ventana);
    ASSERT_EQ(AUTreparCable::FASE_EN_VENTANA, Espera(AUTreparCable::FASE_EN_VENTANA)) << Todo();
    // This verb names no window: it goes through the one he is already looking through, so it
    // needs the look started above.
    Ordena(V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE);
    EXPECT_EQ(AUTreparCable::FASE_COLANDOSE, Accion()->GetFase()) << Todo();
    for (int t = 0; t < 100 && Accion(); ++t)
        Tick();
    EXPECT_EQ(nullptr, Accion()) << Todo();
    // Going in changes his scene to the house and must also clear what he held outside: the
    // cable's count and the window's disabled mark.
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario()) << Todo();
    EXPECT_FLOAT_EQ(95.0f, soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(20.0f, soldado->GetPosicion()[1]);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(0, cable->GetNumColgados());
    EXPECT_FALSE(Info()->IsDisabled());
}

TEST_F(ExtremosCable, TheActionSqueezesInAtOnceAndStopsForAWindowTakenOutOfUse) {
    AlExtremoDeLaVentana();
    // A window taken out of use on the way stops him on the cable.
    Ordena(V_CUELATE_POR_TRANSFER_DESDE_CABLE, ventana);
    // The order alone sets the phase of going to squeeze in; the window is then disabled before
    // the first tick, so he meets it on the way.
    EXPECT_EQ(AUTreparCable::FASE_A_COLARSE, Accion()->GetFase()) << Todo();
    Info()->Disable();
    Tick();
    // The action stops but does not end, so it can take the next order from the cable.
    EXPECT_EQ(AUTreparCable::FASE_PARADO, Accion()->GetFase());
    Info()->Enable();
    // The same order is sent again to the stopped action, which must set off anew now that the
    // window is enabled.
    Ordena(V_CUELATE_POR_TRANSFER_DESDE_CABLE, ventana);
    for (int t = 0; t < 600 && Accion(); ++t)
        Tick();
    EXPECT_EQ(nullptr, Accion()) << Todo();
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario()) << Todo();
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_1: dentro por VENTANA_ALTA_2 desde el cable")) << Todo();
    // A window that is not at either end of his cable stops him.
    AlExtremoDeLaVentana();
    // He was inside the house, so the helper has placed him in the street and sent him up again.
    // This window is refused within the order, without a tick.
    Ordena(V_ASOMATE_A_TRANSFER_EN_CABLE, Bicho("VENTANA_ALTA_1"));
    EXPECT_EQ(AUTreparCable::FASE_PARADO, Accion()->GetFase()) << Todo();
}

// Out of the visible list while up there unseen, the soldier is back in it once he drops off.
TEST_F(ExtremosCable, ADropOffTheCablePutsTheUnitBackInTheVisibleList) {
    AlExtremoDeLaVentana();
    // Taken out of the list by hand, which makes sure that it is the drop that puts him back.
    GetMundo()->RemoveBichoListas(soldado, CMundo::CAT_VISI);
    Tick();
    // The categories are bits of one mask, so the visible one is tested alone; the tick before it
    // shows that nothing on the cable puts him back early.
    ASSERT_EQ(0, soldado->m_categoriasMundo & CMundo::CAT_VISI);
    Ordena(V_DEJA_CABLE);
    for (int t = 0; t < 300 && Accion(); ++t)
        Tick();
    EXPECT_EQ(nullptr, Accion()) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_NE(0, soldado->m_categoriasMundo & CMundo::CAT_VISI);
}

TEST_F(ExtremosCable, TheAccessPointSavedReadsBackAndEveryCutFails) {
    auto* c = dynamic_cast<ComporAccesoCable*>(acceso->GetComportamiento());
    ASSERT_TRUE(c);
    const std::vector<uint8_t> bytes = CompruebaGrabadoObjeto(c, 15, "acceso_cable_grabado");
    // The helper has just read the whole record into this access point, so its cable must have
    // been found again and be the same one.
    EXPECT_EQ(cable, GetDatosAccesoCable(acceso)->GetCable());
    // A pole point that is not a number is refused.
    GetDatosAccesoCable(acceso)->puntoPoste[0] = std::nanf("");
    CFlujoPrueba mala;
    // Saving takes the value as it is; it is the reading that has to turn it down.
    ASSERT_EQ(0, c->Serialize(1, &mala));
    CFlujoPrueba leeMala(mala.Datos());
    EXPECT_NE(0, c->Serialize(0, &leeMala));
    CFlujoPrueba buena(bytes);
    // Reads the good record back over the spoilt point, so the access point is left usable.
    ASSERT_EQ(0, c->Serialize(0, &buena));
}

TEST_F(ExtremosCable, AUnitSavedClimbingFromTheAccessPointGoesOnAlike) {
    // Placed exactly on the access point, so the order has no distance to make up and the save
    // depends on the climb alone.
    PonEn(324, 159, 0, 0);
    motor->StartCableColgado(intptr_t(acceso));
    for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_POSTE_SUBIR_A_CABLE; ++t)
        Tick();
    // Goes ten ticks into the climb, so the record holds a position between ground and cable; the
    // check after it makes sure the climb has not ended meanwhile.
    Tick(10);
    ASSERT_EQ(EP_POSTE_SUBIR_A_CABLE, motor->GetEstadoPeaton()) << Todo();
    CompruebaGuardado("cable_acceso_subiendo", [](int) {});
}

TEST_F(ExtremosCable, TheActionSavedLookingReadsBackAndEveryCutFails) {
    AlExtremoDeLaVentana();
    Ordena(V_ASOMATE_A_TRANSFER_EN_CABLE, ventana);
    ASSERT_EQ(AUTreparCable::FASE_EN_VENTANA, Espera(AUTreparCable::FASE_EN_VENTANA)) << Todo();
    AUTreparCable* a = Accion();
    CFlujoPrueba escrito;
    ASSERT_EQ(0, a->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    AUTreparCable leida;
    ASSERT_EQ(0, leida.Load(nullptr));
    // A second action is attached to the same soldier and behaviour before reading, while the
    // behaviour's own action stays the current one.
    ASSERT_EQ(0, leida.Attach(soldado, compor));
    // One action takes every cut in turn and then the whole record, so a failed read must not
    // spoil it for a good one.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, leida.Serialize(0, &corto)) << n;
    }
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, leida.Serialize(0, &lectura));
    EXPECT_EQ(AUTreparCable::FASE_EN_VENTANA, leida.GetFase());
    // The look and its window are part of the record; without them a loaded soldier would be at
    // the window but no longer looking through it.
    EXPECT_TRUE(leida.IsMirando());
    EXPECT_EQ(ventana, leida.GetVentana());
    CFlujoPrueba otra;
    ASSERT_EQ(0, leida.Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
}

} // namespace
