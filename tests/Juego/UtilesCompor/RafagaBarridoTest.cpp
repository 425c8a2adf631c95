// The sweeping burst over the hand-made scenario: the five nearest units of the wedge, the sweep
// that hits them in sight, the wall that spares one, a zero distance, and the saved form.
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"

#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/EscenarioFijo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

using namespace prueba;

namespace {

class Rafaga : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        GetRegistroRafaga() = {};
        tirador = Pon(CAMPO, 310, 50, "TIRADOR");
        rafaga.Start(tirador.get(), GradosAAngulo(2), 7, 1);
    }
    std::unique_ptr<CBicho> Pon(int sector, float x, float y, const char* nombre) {
        auto u = Unidad(S(sector), x, y, S(sector)->GetAltura(x, y));
        u->SetNombre(nombre);
        lista.Add(u.get());
        servicios.bichos.push_back(u.get());
        return u;
    }
    // Ticks until the sweep is done (bounded).
    int Barre() {
        int n = 0;
        while (rafaga.GetEstado() == CRafagaBarrido::BARRIENDO && n < 1000) {
            rafaga.Tick();
            ++n;
        }
        return n;
    }
    ServiciosPrueba servicios;
    CLista<CBicho*> lista;
    std::unique_ptr<CBicho> tirador;
    CRafagaBarrido rafaga;
};

TEST_F(Rafaga, OnlyTheFiveNearestOfTheWedgeAreHit) {
    std::vector<std::unique_ptr<CBicho>> u;
    const char* nombres[] = {"U1", "U2", "U3", "U4", "U5", "U6"};
    for (int i = 0; i < 6; ++i)
        u.push_back(Pon(CAMPO, 325 + 8.0f * i, 50 + (i % 2 ? 3.0f : -3.0f), nombres[i]));
    auto fuera = Pon(CAMPO, 330, 90, "FUERA"); // beside the shooter, outside the wedge
    // A shot every other tick, one degree a tick: every target is passed before the last shot.
    rafaga.Start(tirador.get(), GradosAAngulo(1), 7, 0);
    const float objetivo[3] = {390, 50, 0};
    ASSERT_TRUE(rafaga.Dispara(objetivo, 60, nullptr, nullptr, &lista));
    ASSERT_EQ(rafaga.GetObjetivos().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rafaga.GetObjetivos()[size_t(i)], u[size_t(i)].get());
    EXPECT_EQ(rafaga.GetIntervalo(), 0);
    // 34.9 degrees at 1 a tick, then the tick that ends it.
    EXPECT_EQ(Barre(), 36);
    EXPECT_EQ(rafaga.GetEstado(), CRafagaBarrido::HECHA);
    EXPECT_EQ(GetRegistroRafaga().avisos, 5);
    EXPECT_TRUE(rafaga.GetObjetivos().empty());
    // A round lands on the first step and every second one after it.
    EXPECT_EQ(GetRegistroRafaga().impactosBala, 18);
}

TEST_F(Rafaga, AUnitBehindAWallIsDroppedWithoutAHit) {
    auto otro = Pon(HIERBA, 20, 150, "TIRADOR2");
    rafaga.Start(otro.get(), GradosAAngulo(2), 7, 1);
    auto cerca = Pon(HIERBA, 60, 150, "CERCA");
    auto tras = Pon(CORNISA, 250, 150, "TRAS");
    const float objetivo[3] = {300, 150, 0};
    ASSERT_TRUE(rafaga.Dispara(objetivo, 280, nullptr, nullptr, &lista));
    ASSERT_EQ(rafaga.GetObjetivos().size(), 2u);
    Barre();
    EXPECT_EQ(GetRegistroRafaga().avisos, 1);
    EXPECT_EQ(GetRegistroRafaga().ultimoAvisado, cerca.get());
    EXPECT_TRUE(rafaga.GetObjetivos().empty());
}

TEST_F(Rafaga, ZeroDistanceStillSweepsAndTheFilterChooses) {
    auto u = Pon(CAMPO, 318, 50, "CERCA");
    const float aqui[3] = {310, 50, 0};
    ASSERT_TRUE(rafaga.Dispara(
        aqui, 0, [](CBicho*, void*) { return false; }, nullptr, &lista));
    EXPECT_TRUE(rafaga.GetObjetivos().empty());
    EXPECT_GT(rafaga.GetIntervalo(), 0);
    EXPECT_GT(Barre(), 1);
    EXPECT_EQ(rafaga.GetEstado(), CRafagaBarrido::HECHA);
}

TEST_F(Rafaga, SavedFormRoundTripsAndRefusesCorruptInput) {
    std::vector<std::unique_ptr<CBicho>> u;
    const char* nombres[] = {"U1", "U2", "U3"};
    for (int i = 0; i < 3; ++i)
        u.push_back(Pon(CAMPO, 330 + 10.0f * i, 50, nombres[i]));
    const float objetivo[3] = {390, 50, 0};
    ASSERT_TRUE(rafaga.Dispara(objetivo, 60, nullptr, nullptr, &lista));
    for (int i = 0; i < 4; ++i)
        rafaga.Tick();
    ASSERT_TRUE(rafaga.GetEmisor());
    ASSERT_GT(rafaga.GetEmisor()->numParticulas, 0);
    CRafagaBarrido leida;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(rafaga, leida, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(leida.GetObjetivos(), rafaga.GetObjetivos());
    EXPECT_EQ(leida.GetAnguloBarrido2(), rafaga.GetAnguloBarrido2());
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        CRafagaBarrido r;
        EXPECT_NE(r.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(r.GetEmisor());
        EXPECT_TRUE(r.GetObjetivos().empty());
    }
    // The state, the target count and the particle count are checked.
    const size_t cuenta = 56 + 4 + 8; // the record, then the shooter's name word and "TIRADOR"
    for (const auto& [pos, valor] : {std::pair<size_t, uint8_t>{0, 3}, {cuenta, 6}, {cuenta, 0xFF}}) {
        std::vector<uint8_t> malo = bytes;
        malo[pos] = valor;
        CFlujoPrueba f(malo);
        CRafagaBarrido r;
        EXPECT_NE(r.Serialize(0, &f), 0) << pos;
    }
}

} // namespace
