// The hand mode picks the row of the walk-variation table the animations take: standing, walking and
// running show what the hands hold (the detector, a weapon held threatening, a box, a heavy gun); with
// empty hands the unit's own walk variation shows; a new mode shows at once on a unit at rest.
#include "EntornoAndar.h"

#include <algorithm>

namespace {

class ModoManos : public EntornoAndar {
protected:
    static int32_t Ultimo(const AnimadorGrabador* a, const char* op) {
        const auto& log = a->Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->op == op) return it->valor;
        return -1;
    }
    static bool Pidio(const AnimadorGrabador* a, const char* op, int32_t valor) {
        const auto& log = a->Log();
        return std::any_of(log.begin(), log.end(), [&](const auto& p) { return p.op == op && p.valor == valor; });
    }
};

} // namespace

TEST_F(ModoManos, TheHandsPickTheRowOfTheWalkVariationTable) {
    // One square sector: the walking engine's go-to keeps within the walker's own sector.
    Carga({"."}, 400.0f);
    Andante& a = Pon("MANOS", 50, 50);
    Tick();
    // At rest, a new mode changes the stance at once, and back.
    a.motor->SetModoManos(2);
    Tick();
    EXPECT_EQ(Ultimo(a.animador, "Quieto"), 3) << "QUIETO_CON_DETECTOR";
    a.motor->SetModoManos(11);
    EXPECT_EQ(a.motor->GetModoManos(), 2) << "a mode out of range is ignored";
    a.motor->SetModoManos(0);
    Tick();
    EXPECT_EQ(Ultimo(a.animador, "Quieto"), 1) << "QUIETO_DE_PIE";

    struct Caso {
        int32_t manos, variacion;
        int32_t quieto, andar, correr;
        const char* que;
    };
    const Caso casos[] = {
        {0, 0, 1, 1, 22, "empty hands, the normal walk"},
        {2, 0, 3, 4, 24, "the detector"},
        {3, 0, 4, 5, 25, "a weapon held threatening"},
        {4, 0, 30, 68, 22, "a box"},
        {8, 0, 36, 65, 22, "a heavy gun"},
        {0, 1, 2, 3, 23, "empty hands keep the unit's own torch walk"},
        {2, 1, 3, 4, 24, "the detector before the torch"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        a.motor->SetVariacionAndar(c.variacion);
        a.motor->SetModoManos(c.manos);
        a.animador->ClearLog();
        const float meta[3] = {300.0f, 50.0f, 0.0f};
        a.motor->GoToPunto(meta, 2, 0);
        HastaFin(a.motor);
        Tick(); // from the arrival into the rest state
        EXPECT_TRUE(Pidio(a.animador, "Avance", c.andar));
        EXPECT_EQ(Ultimo(a.animador, "Quieto"), c.quieto);
        a.animador->ClearLog();
        const float vuelta[3] = {50.0f, 50.0f, 0.0f};
        a.motor->GoToPunto(vuelta, 5.5f, ORDEN_PEATON_CORRER);
        HastaFin(a.motor);
        EXPECT_TRUE(Pidio(a.animador, "Avance", c.correr));
        a.motor->SetModoManos(0);
    }
}
