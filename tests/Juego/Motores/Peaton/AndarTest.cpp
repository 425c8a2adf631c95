// Walking: a route of three legs given as borders and a point, a run that brakes before its goal, a
// refused step, walks round placed objects, and an idle unit stepping aside from a walker.
#include "EntornoAndar.h"

#include <set>

namespace {

class Andar : public EntornoAndar {};

// Ticks of the three-leg route of the first test, walking at 2 units a tick.
constexpr int TICKS_RUTA_TRES_TRAMOS = 97;

TEST_F(Andar, RutaDeTresTramosLlegaAlObjetivo) {
    // Cells are 100 units wide here, so the route runs (50, 50), (100, 50), (150, 100), (170,
    // 170). Its legs measure 50, 70.7 and 72.8 units, 193.5 in all, which at 2 units a tick takes
    // 97 ticks.
    Carga({"...", "...", "..."});
    Andante& a = Pon("RUTA", 50, 50, 0);
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_EQ(0, a.motor->m_tipoFiltroSector);
    const float meta[3] = {170, 170, 0};
    const float p1[3] = {100, 50, 0}, p2[3] = {150, 100, 0};
    int total = 0;
    std::set<int32_t> estados;
    // The point after the border is also given, so the leg knows where the route goes next. It
    // ends with the unit already in the neighbouring cell, as the sector check shows.
    a.motor->GoToBorde(p1, Celda(0, 0)->GetBorde(mapas::ESTE), 2, p2, 0);
    total += HastaFin(a.motor);
    // In these tests 1 is a walk under way, 2 an arrival and 3 a failure.
    ASSERT_EQ(2, a.motor->GetEstado());
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
    a.motor->GoToBorde(p2, Celda(1, 0)->GetBorde(mapas::NORTE), 2, meta, 0);
    total += HastaFin(a.motor);
    ASSERT_EQ(2, a.motor->GetEstado());
    EXPECT_EQ(Celda(1, 1), a.bicho->GetSector());
    a.motor->GoToPunto(meta, 2, 0);
    total += HastaFin(a.motor);
    ASSERT_EQ(2, a.motor->GetEstado());
    EXPECT_LT(Distancia(a.bicho.get(), meta[0], meta[1]), 2.0f);
    EXPECT_EQ(EP_LLEGADA, a.motor->GetEstadoPeaton());
    // The arrival phase lasts a single tick; the next one leaves the unit free.
    Tick();
    EXPECT_EQ(EP_LIBRE, a.motor->GetEstadoPeaton());
    EXPECT_EQ(TICKS_RUTA_TRES_TRAMOS, total);
}

TEST_F(Andar, CarreraLargaFrenaAntesDeLlegar) {
    Carga({"."}, 400.0f);
    // The same run with and without braking. Both units start at the same spot, so the first is
    // removed before the second is placed.
    for (const bool frenada : {true, false}) {
        Andante& a = Pon(frenada ? "FRENA" : "NOFRENA", 20, 200, 0, frenada);
        const float meta[3] = {380, 200, 0};
        a.motor->GoToPunto(meta, 5.5f, ORDEN_PEATON_CORRER);
        bool frenando = false;
        for (int n = 0; n < 200 && a.motor->GetEstado() == 1; ++n) {
            Tick();
            // Kept once seen, because the braking phase is over by the time the loop ends.
            frenando = frenando || a.motor->GetEstadoPeaton() == EP_FRENAR_LLEGADA;
        }
        EXPECT_EQ(frenada, frenando);
        EXPECT_EQ(2, a.motor->GetEstado());
        // A braked run may stop well short of the goal, within 60 units; an unbraked one has to
        // come within 2.
        EXPECT_LT(Distancia(a.bicho.get(), meta[0], meta[1]), frenada ? 60.0f : 2.0f);
        QuitaUltimo();
    }
}

TEST_F(Andar, PasoRechazadoTrasElPrimerTickFallaSinAtravesar) {
    Carga({"."}, 400.0f);
    Poligono* caja = new Poligono;
    // Placed at (200, 200), the box covers x from 180 to 220 and y from 140 to 260, right across
    // the walker's line at y 200. He has 80 units of open ground first, over 20 ticks at 3 units,
    // so the refusal comes in mid-walk and not with the order.
    const CPunto2D rect[] = {{-20, -60}, {-20, 60}, {20, 60}, {20, -60}};
    caja->InitPoligono(40, 4, rect);
    PonObjeto(caja, 200, 200);
    Andante& a = Pon("CHOCA", 100, 200, 0);
    const float meta[3] = {300, 200, 0};
    a.motor->GoToPunto(meta, 3, 0);
    for (int n = 0; n < 200 && a.motor->GetEstado() == 1; ++n) {
        Tick();
        // Checked after every tick, since a unit that crossed the box and came out beyond it would
        // pass a check made only at the end.
        EXPECT_FALSE(CForma::ContainsPunto({a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1]}, caja,
                                           {200, 200, 0}, 0));
    }
    EXPECT_EQ(3, a.motor->GetEstado());
    EXPECT_LT(a.bicho->GetPosicion()[0], 180.0f);
}

TEST_F(Andar, DesvioNuncaEntraEnLaHuella) {
    Carga({"."}, 600.0f);
    Cilindro* barril = new Cilindro;
    barril->InitCilindro(40, 30);
    PonObjeto(barril, 200, 300);
    Poligono* caja = new Poligono;
    // Both objects block the straight line at y 300. The box, centred at (400, 310), spans y from
    // 240 to 380, so it reaches 60 units to one side of that line and 80 to the other.
    const CPunto2D rect[] = {{-25, -70}, {-25, 70}, {25, 70}, {25, -70}};
    caja->InitPoligono(40, 4, rect);
    PonObjeto(caja, 400, 310);
    for (const bool corre : {false, true}) {
        Andante& a = Pon("RODEA", 60, 300, 0);
        const float meta[3] = {540, 300, 0};
        a.motor->GoToPuntoDesvio(meta, corre ? 5.0f : 2.5f, corre ? ORDEN_PEATON_CORRER : 0);
        ASSERT_EQ(1, a.motor->GetEstado());
        for (int n = 0; n < 400 && a.motor->GetEstado() == 1; ++n) {
            Tick();
            const CPunto2D p{a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1]};
            // Fatal, so the test stops at the first step inside a footprint and reports its tick.
            ASSERT_FALSE(CForma::ContainsPunto(p, barril, {200, 300, 0}, 0)) << n;
            ASSERT_FALSE(CForma::ContainsPunto(p, caja, {400, 310, 0}, 0)) << n;
        }
        EXPECT_EQ(2, a.motor->GetEstado());
        EXPECT_LT(Distancia(a.bicho.get(), meta[0], meta[1]), corre ? 2.0f : 1.5f);
        QuitaUltimo();
    }
    // A start inside a footprint has no way round it: the order fails.
    Andante& dentro = Pon("DENTRO", 200, 290, 0);
    const float meta[3] = {540, 300, 0};
    dentro.motor->GoToPuntoDesvio(meta, 2, 0);
    EXPECT_EQ(3, dentro.motor->GetEstado());
}

TEST_F(Andar, QuietoSeApartaDeUnAmigoQueLoEmpuja) {
    Carga({"."}, 400.0f);
    Andante& quieto = Pon("QUIETO", 200, 205, 0);
    // His line at y 200 passes 5 units from the idle unit's centre, close enough to push him.
    Andante& andante = Pon("ANDANTE", 100, 200, 0);
    const float meta[3] = {300, 200, 0};
    andante.motor->GoToPunto(meta, 2, ORDEN_PEATON_SIN_AJUSTE_RUTA);
    int ultimoContacto = -1, vueltaAReposo = -1;
    bool esquivo = false;
    // Goes on after the walker has arrived until the idle unit is at rest again, or 300 ticks have
    // passed.
    for (int n = 0; n < 300 && (andante.motor->GetEstado() == 1 || vueltaAReposo < 0); ++n) {
        // Measured before the tick, from the positions that tick starts with.
        const bool contacto =
            std::hypot(quieto.bicho->GetPosicion()[0] - andante.bicho->GetPosicion()[0],
                       quieto.bicho->GetPosicion()[1] - andante.bicho->GetPosicion()[1]) < 24.5f;
        Tick();
        if (contacto) ultimoContacto = n;
        if (quieto.motor->GetEstadoPeaton() == EP_ESQUIVAR) esquivo = true;
        // The idle unit is free from the start, so a return counts only after he has been seen
        // stepping aside.
        if (esquivo && vueltaAReposo < 0 && quieto.motor->GetEstadoPeaton() == EP_LIBRE) vueltaAReposo = n;
    }
    EXPECT_TRUE(esquivo);
    // If the last contact is measured at tick 40, he must be free again at tick 43.
    EXPECT_EQ(ultimoContacto + 3, vueltaAReposo);
    EXPECT_EQ(2, andante.motor->GetEstado());
    EXPECT_LT(Distancia(andante.bicho.get(), meta[0], meta[1]), 2.0f);
}

} // namespace

namespace {

// Orders given again and again while the unit only turns, and then a fresh one on open ground: each walk
// is its own, however long the ones before it went without getting nearer, and it arrives.
TEST_F(Andar, OrdenesRepetidasNoHacenFallarLaSiguiente) {
    Carga({"."}, 400.0f);
    Andante& a = Pon("VUELTAS", 200, 200, 0);
    const float oeste[3] = {40, 200, 0}, este[3] = {360, 200, 0}, norte[3] = {200, 360, 0};
    for (int i = 0; i < 8; ++i) {
        // Even turns send him west and odd ones east, eight ticks each, so 64 ticks pass with no
        // goal reached.
        a.motor->GoToPunto(i % 2 ? este : oeste, 2, 0);
        for (int t = 0; t < 8; ++t)
            Tick();
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado()) << i;
    }
    // The fresh goal is 160 units off, 80 ticks at this speed. A count of fruitless ticks carried
    // over from the earlier orders could end this walk early.
    a.motor->GoToPunto(norte, 2, 0);
    HastaFin(a.motor);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_LT(Distancia(a.bicho.get(), norte[0], norte[1]), 2.0f);
}

} // namespace
