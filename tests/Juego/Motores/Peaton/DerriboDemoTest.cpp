// On the demo data: the car driven fast through the player's second soldier, who takes no warning,
// knocks him down; he lies still for his get-up time, stands up by himself and takes orders again.
#include "../../Intendencia/EntornoGuion.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

#include <string>

namespace {

class DerriboDemo : public EntornoGuion {
protected:
    int Cuenta(const std::string& texto) const {
        int n = 0;
        for (const std::string& l : trazas)
            n += l.find(texto) != std::string::npos;
        return n;
    }
    std::string Con(const char* texto) const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos) t += l + "\n";
        return t;
    }
    template <class F> int TickHasta(F hecho, int max) {
        int t = 0;
        for (; t < max && !hecho(); ++t)
            Tick();
        return t;
    }
    void Ordena(CBicho* b, int32_t verbo, CBicho* ref, float x, float y, bool corre = false) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = corre ? 1 : 0;
        if (ref) o.SetRef(0, ref);
        if (!ref) {
            const float p[3] = {x, y, 0.0f};
            o.SetPunto(0, {x, y, 0.0f});
            o.SetRef(3, GetMundo()->GetSectorBajo(b->GetEscenario(), p));
        }
        ASSERT_EQ(mision.AddOrden(b, o), 0);
    }
};

TEST_F(DerriboDemo, TheCarKnocksTheSoldierDownAndHeGetsUpByHimself) {
    ASSERT_TRUE(CargaDemo());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    CBicho* coche = Bicho("COCHE");
    ASSERT_TRUE(s1 && s2 && coche);
    auto* motor = dynamic_cast<MotorPeaton*>(s2->GetMotor());
    ASSERT_NE(motor, nullptr);
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Coloca("SOLDADO_2", 300.0f, 170.0f, 0.0f);
    // The car also runs him over, and that hit alone would kill him: only the knock-down is looked at.
    s2->SetVida(1 << 30);
    Tick(2);
    Ordena(s1, V_MONTA_VEHICULO, coche, 0, 0);
    TickHasta([&] { return s1->GetOcupacionAsiento() && s1->GetOcupacionAsiento()->IsDentro(); }, 300);
    trazas.clear();
    // Fast: only a vehicle faster than a run knocks a unit on foot down.
    Ordena(s1, V_CONDUCE_A_PUNTO, nullptr, 420.0f, 170.0f, true);
    TickHasta([&] { return motor->GetTipoEstado() == TEP_DERRIBADO; }, 200);
    ASSERT_EQ(motor->GetTipoEstado(), TEP_DERRIBADO) << Con("COCHE");
    EXPECT_GT(Cuenta("MotorPeaton: SOLDADO_2 atropellado por COCHE"), 0);
    const int ticks = TickHasta([&] { return motor->GetTipoEstado() != TEP_DERRIBADO; }, 400);
    EXPECT_EQ(motor->GetTipoEstado(), TEP_LIBRE) << Con("SOLDADO_2");
    EXPECT_GE(ticks, TICKS_LEVANTARSE);
    EXPECT_EQ(Cuenta("PEATON SOLDADO_2: se levanta tras el derribo"), 1) << Con("SOLDADO_2");
    EXPECT_EQ(s2->GetPostura(), 1);
    trazas.clear();
    const float* p = s2->GetPosicion();
    Ordena(s2, V_VETE_A_PUNTO, nullptr, p[0] - 50.0f, p[1]);
    TickHasta([&] { return Cuenta("ORDEN SOLDADO_2: fin V_VETE_A_PUNTO") > 0; }, 300);
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_2: fin V_VETE_A_PUNTO terminada (2)"), 1) << Con("SOLDADO_2");
}


// A parked car is no obstacle the path search knows: a walk that brushes it goes on and arrives.
TEST_F(DerriboDemo, AWalkBrushingTheParkedCarArrives) {
    ASSERT_TRUE(CargaDemo());
    CBicho* s2 = Bicho("SOLDADO_2");
    ASSERT_TRUE(s2);
    Coloca("SOLDADO_2", 150.0f, 150.0f, 0.0f);
    Tick(2);
    trazas.clear();
    Ordena(s2, V_VETE_A_PUNTO, nullptr, 300.0f, 147.0f);
    TickHasta([&] { return Cuenta("ORDEN SOLDADO_2: fin V_VETE_A_PUNTO") > 0; }, 300);
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_2: fin V_VETE_A_PUNTO terminada (2)"), 1) << Con("SOLDADO_2");
}

} // namespace
