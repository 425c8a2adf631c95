// The demo soldier throws his knife: at the guard (the blow kills him at once and the knife lies at
// his feet), at a point, refused without a knife, and the throw saved mid-flight.
#include "EntornoJugador.h"

#include "Juego/AccionesUsuario/AULanzarCuchillo.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cmath>

namespace {

// Runs knife throws by the demo soldier through the mission's order queue and judges them by the
// action's state, the trace lines and where the knife object ends up. SetUp finds the throw action
// and the knife once, and both tests then tick the mission until the action goes idle. The knife
// pointer has to be taken before a throw, because afterwards the inventory lookup returns null
// while its position is still to be checked.
class CuchilloLanzado : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        accion = dynamic_cast<AULanzarCuchillo*>(compor->FindAccionDeTipo(AULanzarCuchillo::TIPO));
        ASSERT_NE(accion, nullptr);
        cuchillo = soldado->GetItemDeTipo(TPB_CUCHILLO);
        ASSERT_NE(cuchillo, nullptr);
    }
    int32_t LanzaA(CBicho* b) {
        COrdenBicho o;
        o.Verbo = V_LANZA_CUCHILLO_A_BICHO;
        o.SetRef(0, b);
        return Ordena(o);
    }
    AULanzarCuchillo* accion = nullptr;
    CBicho* cuchillo = nullptr;
};

TEST_F(CuchilloLanzado, TheKnifeKillsTheGuardAtOnceAndLiesAtHisFeet) {
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_EQ(LanzaA(guardia), 0);
    // The i == 0 case forces one tick even if the action is not active yet; otherwise the loop
    // could end before the throw began.
    for (int i = 0; i < 100 && (accion->IsActiva() || i == 0); ++i)
        Tick();
    EXPECT_FALSE(accion->IsActiva()) << Todo();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: lanza el cuchillo a CENTINELA").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: el cuchillo alcanza a CENTINELA").size(), 1u) << Todo();
    EXPECT_LE(guardia->GetVida(), 0);
    EXPECT_EQ(soldado->GetItemDeTipo(TPB_CUCHILLO), nullptr) << "the knife left his inventory";
    const float* k = cuchillo->GetPosicion();
    const float* g = guardia->GetPosicion();
    EXPECT_LT(std::hypot(k[0] - g[0], k[1] - g[1]), 1.0f);
    EXPECT_FALSE(compor->IsOcupado());

    // Without a knife the next throw is refused.
    trazas.clear();
    // The queue still accepts the order with 0; the refusal shows only in the trace, cleared above
    // so that just this attempt is counted.
    ASSERT_EQ(Ordena(OrdenPunto(V_LANZA_CUCHILLO_A_POS, 100, 60, false)), 0);
    Tick();
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: no puede lanzar el cuchillo").size(), 1u) << Todo();
}

TEST_F(CuchilloLanzado, AtAPointTheKnifeLandsThereAndTheThrowSavesMidway) {
    ASSERT_EQ(Ordena(OrdenPunto(V_LANZA_CUCHILLO_A_POS, 100, 60, false)), 0);
    Tick();
    ASSERT_TRUE(accion->IsActiva()) << Todo();
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    const std::vector<uint8_t> a = f.Datos();
    AULanzarCuchillo otra;
    otra.Load(nullptr);
    CFlujoPrueba l(a);
    ASSERT_EQ(otra.Serialize(0, &l), 0);
    EXPECT_EQ(otra.GetFase(), accion->GetFase());
    CFlujoPrueba g;
    ASSERT_EQ(otra.Serialize(1, &g), 0);
    // Writing the reloaded action again must give the same bytes, which covers saved state that
    // the phase alone would not show.
    EXPECT_EQ(g.Datos(), a);
    // Each cut from 1 to size - 1 bytes must fail to load: a 4-byte save would be tried at 1, 2
    // and 3. A fresh action each time keeps one failed load from affecting the next.
    for (size_t k = 1; k < a.size(); ++k) {
        AULanzarCuchillo t;
        t.Load(nullptr);
        CFlujoPrueba corto(std::vector<uint8_t>(a.begin(), a.begin() + long(k)));
        EXPECT_NE(t.Serialize(0, &corto), 0) << k;
    }
    // The original action carries on after being saved, so this also shows that writing it did not
    // disturb the throw.
    for (int i = 0; i < 100 && accion->IsActiva(); ++i)
        Tick();
    EXPECT_EQ(soldado->GetItemDeTipo(TPB_CUCHILLO), nullptr);
    EXPECT_NEAR(cuchillo->GetPosicion()[0], 100.0f, 0.01f);
    EXPECT_NEAR(cuchillo->GetPosicion()[1], 60.0f, 0.01f);
}

} // namespace
