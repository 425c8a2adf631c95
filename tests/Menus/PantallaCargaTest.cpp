// The loading screen's totals: step weights of the three tables, the part of the current step, skipped
// and repeated steps, reports for another table, the keep-alive threshold and the report step.
#include <gtest/gtest.h>

#include "Main/Aplicacion/CPantallaCarga.h"

namespace {

TEST(PantallaCarga, TablesWeighOneHundredPointsAndASaveOneHundredAndFive) {
    for (auto [tabla, suma] : {std::pair{0, 100}, {1, 100}, {2, 105}}) {
        int32_t n = 0;
        const CPantallaCarga::CPaso* pasos = CPantallaCarga::GetPasos(tabla, &n);
        int32_t total = 0;
        for (int32_t i = 0; i < n; i++)
            total += pasos[i].peso;
        EXPECT_EQ(total, suma) << tabla;
    }
    int32_t n = -1;
    EXPECT_EQ(CPantallaCarga::GetPasos(3, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(PantallaCarga, ReportsAddTheStepsLeftAndTheTruncatedPartOfTheCurrentOne) {
    CPantallaCarga carga;
    carga.Init();
    carga.StartDefecto(0, true);
    struct Informe {
        int32_t tabla, paso, porcentaje, total;
    } informes[] = {
        {0, 0, 100, 10},
        {0, 1, 100, 15},
        {0, 2, 50, 20},
        // Jumping from step 2 to step 5 adds only step 2's weight.
        {0, 5, 0, 25},
        {0, 5, 100, 30},
        // Another table's report changes nothing; a step beyond the table is refused.
        {1, 6, 100, 30},
        {0, 8, 100, 30},
        {0, -1, 100, 30},
        // 33 percent of the 30-point step 4, truncated; going back adds step 5's weight again.
        {0, 4, 33, 39},
    };
    for (const Informe& i : informes) {
        carga.SetProgreso(i.tabla, i.paso, i.porcentaje);
        EXPECT_EQ(carga.GetTotal(), i.total) << i.paso << " " << i.porcentaje;
    }
    carga.End();
    EXPECT_EQ(carga.GetTotal(), 100);
    EXPECT_EQ(carga.GetTabla(), -1);
    // Between loadings reports are ignored.
    carga.SetProgreso(0, 1, 100);
    EXPECT_EQ(carga.GetTotal(), 100);
}

TEST(PantallaCarga, TheKeepAliveRunsOnlyWhenTheTotalGrowsByMoreThanTwoPoints) {
    CPantallaCarga carga;
    carga.Init();
    carga.StartDefecto(0, false);
    carga.SetProgreso(0, 0, 100); // 10
    const int32_t base = carga.GetRefrescos();
    carga.SetProgreso(0, 1, 40); // 12: not more than 2 above 10
    EXPECT_EQ(carga.GetRefrescos(), base);
    carga.SetProgreso(0, 1, 60); // 13
    EXPECT_EQ(carga.GetRefrescos(), base + 1);
}

TEST(PantallaCarga, TheReportStepTakesReportsWithoutAStepNumber) {
    CPantallaCarga carga;
    carga.Init();
    carga.SetProgresoPaso(50); // no loading: nothing
    EXPECT_EQ(carga.GetTotal(), 0);
    carga.StartDefecto(0, false);
    carga.SetProgresoPaso(50); // no report step yet
    EXPECT_EQ(carga.GetTotal(), 0);
    carga.SetProgreso(0, 2, 100);
    carga.m_pasoInforme = 3;
    carga.SetProgresoPaso(40); // step 2 left (10), 40 % of the 25 points of step 3
    EXPECT_EQ(carga.GetTotal(), 20);
    // Drawing switched off by an intro video advances the totals all the same.
    EXPECT_FALSE(carga.IsDibujo());
    EXPECT_EQ(carga.GetPintadas(), 0);
}

} // namespace
