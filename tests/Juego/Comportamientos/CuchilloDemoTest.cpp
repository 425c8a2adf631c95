// The knife through the order queue on the demo: the player's soldier comes up behind an unaware
// guard and cuts his throat; the guard dies without a cry and his body lies in the world; the other
// guard who sees it reports it, examines it and raises the alarm; a fourth examiner leaves it alone.
#include "EntornoEnemigo.h"

#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"


namespace {

class CuchilloDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        // The demo soldier carries his knife among his inventory's objects.
        cuchillo = soldado->GetItemDeTipo(TPB_CUCHILLO);
        ASSERT_NE(cuchillo, nullptr);
    }
    int32_t Acuchilla(const char* victima) {
        COrdenBicho o;
        o.Verbo = V_ACUCHILLA;
        o.SetRef(0, Bicho(victima));
        return mision.AddOrden(soldado, o);
    }
    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    CBicho* cuchillo = nullptr;
};

TEST(Cuchillo, BehindMeansTheVictimFacesAwayWithinTwentyThreeDegrees) {
    CBicho a, v;
    ASSERT_EQ(a.Init("A", "NEUTRAL", nullptr), 0);
    ASSERT_EQ(v.Init("V", "NEUTRAL", nullptr), 0);
    const float pa[3] = {0, 0, 0}, pv[3] = {10, 0, 0}, alto[3] = {10, 0, 10};
    a.SetPosicionYSector(0, pa, nullptr);
    v.SetPosicionYSector(0, pv, nullptr);
    struct Caso {
        float grados;
        bool detras;
    } casos[] = {{0, true}, {22.9f, true}, {-22.9f, true}, {23, false}, {-23, false}, {180, false}, {90, false}};
    for (const Caso& c : casos) {
        v.SetAngulo(GradosAAngulo(c.grados));
        EXPECT_EQ(AUAcuchillar::IsPorDetras(&a, &v), c.detras) << c.grados;
    }
    v.SetAngulo(0);
    v.SetPosicionYSector(0, alto, nullptr);
    EXPECT_FALSE(AUAcuchillar::IsPorDetras(&a, &v)) << "ten units higher";
}

TEST_F(CuchilloDemo, AnUnawareGuardKnifedFromBehindDiesSilentlyAndHisBodyIsDiscovered) {
    SinNino();
    Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
    Tick(2);
    trazas.clear();
    ASSERT_EQ(Acuchilla("CENTINELA"), 0);
    int t = 0;
    while (t < 300 && !(Bicho("CENTINELA")->GetFlags(11) & EST_MUERTO)) {
        Tick();
        ++t;
    }
    ASSERT_LT(t, 300) << Todo();
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: toma V_ACUCHILLA a CENTINELA"), 1) << Todo();
    EXPECT_EQ(Cuenta("Cuchillo SOLDADO_1: degolla a CENTINELA por detras"), 1) << Todo();
    EXPECT_EQ(Cuenta("Muerte CENTINELA: cadaver en el suelo"), 1) << Todo();
    EXPECT_EQ(Soldado("CENTINELA")->GetMuerte().GetUltimoGrito(), 0u) << "no cry";
    if (Bicho("CENTINELA")->HasAnimacion(ANIM_MUERTO) &&
        !Bicho("CENTINELA")->HasAnimacion(ANIM_MORIR_CUCHILLO_CUELLO)) {
        EXPECT_EQ(Cuenta("Muerte CENTINELA: sin la animacion"), 1)
            << "the demo figure lacks the cut-throat fall: he falls as he stands, not stays up" << Todo();
    }
    EXPECT_NE(GetMundo()->FindBicho("CENTINELA"), nullptr) << "the body lies in the world";
    EXPECT_EQ(Soldado("CENTINELA_2")->GetModo(), 9) << "the corporal, watching the road, neither saw nor heard it";

    // The knifer slips into the house; the second guard turns round and sees the body.
    Coloca("SOLDADO_1", 230.0f, 280.0f, 0.0f);
    Coloca("SOLDADO_2", 150.0f, 350.0f, 0.0f);
    Bicho("CENTINELA_2")->SetAngulo(0);
    t = 0;
    while (t < 1500 && Cuenta("Soldado CENTINELA_2: da la alarma") == 0) {
        Tick();
        ++t;
    }
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: modo 2 actividad 6: descubre el cadaver de CENTINELA"), 1) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: modo 2 actividad 6: examina a CENTINELA"), 1) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: da la alarma"), 1) << Todo();
    EXPECT_EQ(GetMundo()->GetGestorZonasAlarma()->GetNumZonas(), 1u);
    EXPECT_EQ(CActividadesSoldado::GetDescubridor(Bicho("CENTINELA")), Bicho("CENTINELA_2"));
}

// The look at a body counts down from the demo's time to -1 and rests there while its animation plays
// on; a saved count past either end is refused, so that no load runs it off its type.
TEST_F(CuchilloDemo, ABodyLookCountOutsideItsTicksIsRefused) {
    const struct {
        int32_t cuenta, r;
    } casos[] = {{-1, 0}, {0, 0}, {25, 0}, {50, 0}, {-2, 1}, {INT32_MIN, 1}, {51, 1}, {INT32_MAX, 1}};
    for (const auto& c : casos)
        EXPECT_EQ(CActividadesSoldado::CompruebaCuentaCadaver(c.cuenta), c.r) << c.cuenta;
}

TEST_F(CuchilloDemo, AKnifeOrderAtAGuardWhoIsFiringEnds) {
    CBicho* guardia = Bicho("CENTINELA");
    const float* g = guardia->GetPosicion();
    Coloca("SOLDADO_1", g[0] - 60.0f, g[1], 0.0f);
    Tick(2);
    Soldado("CENTINELA")->StartAccionBicho(2, soldado, 0);
    Tick(20);
    trazas.clear();
    ASSERT_EQ(Acuchilla("CENTINELA"), 0);
    auto* accion = dynamic_cast<AUAcuchillar*>(compor->FindAccionDeTipo(2));
    ASSERT_NE(accion, nullptr);
    int t = 0;
    while (t < 600 && (t < 2 || accion->IsActiva())) {
        Tick();
        ++t;
    }
    EXPECT_FALSE(accion->IsActiva()) << "fase " << accion->GetFase() << "\n" << Todo();
    EXPECT_FALSE(compor->IsOcupado());
    // Facing him, the knifer stabs him from the side once he is within reach.
    EXPECT_EQ(Cuenta("Cuchillo SOLDADO_1: apunala a CENTINELA de costado"), 1) << Todo();
}

} // namespace
