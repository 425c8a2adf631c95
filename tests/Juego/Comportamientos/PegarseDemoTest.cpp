// Shadowing and stealing on the demo's guard through the order queue: the unit walks up, sticks to his
// back and follows him, steals while stuck, and lets go when told, when seen or when the guard is
// taken by another; the action saved while stuck.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AUPegarseABicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

constexpr uint32_t EXAMINADO = 0x1000000u; // condition word 11
constexpr uint32_t PEGADO = 0x4000000u;    // situation word 1

class PegarseDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        guardia = Bicho("CENTINELA");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        pegarse = dynamic_cast<AUPegarseABicho*>(compor->FindAccionDeTipo(AUPegarseABicho::TIPO));
        ASSERT_NE(pegarse, nullptr);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        // The corporal keeps to himself what the sentry's back shows: shared, it would give the stuck
        // unit away, and these tests are about the unit and the sentry.
        Soldado("CENTINELA_2")->GetSentidos()->DejaVistaCompartida();
        Tick(2);
        trazas.clear();
    }
    int32_t Ordena(int32_t verbo, CBicho* victima = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, victima);
        return mision.AddOrden(soldado, o);
    }
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    void Pegate() {
        ASSERT_EQ(Ordena(V_PEGATE_A_BICHO, guardia), 0);
        Tick();
        ASSERT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_ACERCANDOSE) << Acciones();
        TickHasta([&] { return pegarse->GetFase() != AUPegarseABicho::FASE_ACERCANDOSE; }, 400);
        ASSERT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_PEGADO) << Acciones();
    }
    std::string Acciones() const {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("Accion de") != std::string::npos || t.find("ORDEN") != std::string::npos ||
                t.find("VOZ") != std::string::npos)
                r += t + "\n";
        return r;
    }

    CBicho* soldado = nullptr;
    CBicho* guardia = nullptr;
    ComporUsuario* compor = nullptr;
    AUPegarseABicho* pegarse = nullptr;
};

TEST_F(PegarseDemo, TheUnitSticksFollowsStealsAndLetsGoWhenTheWindowCloses) {
    Pegate();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: se pega a CENTINELA"), 1) << Acciones();
    EXPECT_NE(soldado->GetFlags(1) & PEGADO, 0u);
    CompruebaIdaYVueltaAccion(pegarse, soldado, compor);

    // Stuck, he follows the guard's back for as long as it lasts, and the interface knows whom.
    Tick(30);
    EXPECT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_PEGADO) << Acciones();
    EXPECT_EQ(compor->GetInfo().bichoSeguido, guardia);

    // Already in another exchange: the theft is refused and he stays stuck.
    soldado->Flags(11) |= EXAMINADO;
    ASSERT_EQ(Ordena(V_ROBA), 0);
    Tick();
    EXPECT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_PEGADO);
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 1) << Acciones();
    soldado->Flags(11) &= ~EXAMINADO;

    ASSERT_EQ(Ordena(V_ROBA), 0);
    Tick();
    EXPECT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_ROBANDO) << Acciones();
    // The exchange window is asked for: by the interface when one runs, else on the trace alone.
    EXPECT_EQ(Cuenta("pide el intercambio de SOLDADO_1 con CENTINELA") + Cuenta("SOLDADO_1 lo pide con CENTINELA"), 1)
        << Acciones();
    EXPECT_NE(guardia->GetFlags(11) & EXAMINADO, 0u);
    EXPECT_NE(soldado->GetFlags(11) & EXAMINADO, 0u);
    CompruebaIdaYVueltaAccion(pegarse, soldado, compor);

    ASSERT_EQ(Ordena(V_DEJA_DE_EXAMINAR), 0);
    Tick();
    EXPECT_FALSE(pegarse->IsActiva()) << Acciones();
    EXPECT_EQ(guardia->GetFlags(11) & EXAMINADO, 0u);
    EXPECT_EQ(soldado->GetFlags(11) & EXAMINADO, 0u);
    EXPECT_EQ(soldado->GetFlags(1) & PEGADO, 0u);
    EXPECT_FALSE(compor->IsOcupado());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: se despega de CENTINELA"), 1) << Acciones();
}

TEST_F(PegarseDemo, ASightingBreaksTheContactOnTheNextTick) {
    Pegate();
    soldado->RecibeMensaje(AUPegarseABicho::MSG_DESCUBIERTO, Bicho("CENTINELA_2"));
    EXPECT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_PEGADO);
    Tick();
    EXPECT_FALSE(pegarse->IsActiva()) << Acciones();
    EXPECT_FALSE(pegarse->IsSoltado());
    EXPECT_EQ(soldado->GetFlags(1) & PEGADO, 0u);
}

TEST_F(PegarseDemo, AVictimExaminedByAnotherOnTheWayEndsTheWalkAndTheOrderLetsGo) {
    ASSERT_EQ(Ordena(V_PEGATE_A_BICHO, guardia), 0);
    Tick();
    ASSERT_EQ(pegarse->GetFase(), AUPegarseABicho::FASE_ACERCANDOSE) << Acciones();
    guardia->Flags(11) |= EXAMINADO;
    Tick();
    EXPECT_FALSE(pegarse->IsActiva()) << Acciones();
    EXPECT_FALSE(compor->IsOcupado());
    guardia->Flags(11) &= ~EXAMINADO;

    Pegate();
    ASSERT_EQ(Ordena(V_DESPEGATE_DE_BICHO), 0);
    Tick();
    EXPECT_FALSE(pegarse->IsActiva()) << Acciones();
    EXPECT_EQ(soldado->GetFlags(1) & PEGADO, 0u);
}

} // namespace
