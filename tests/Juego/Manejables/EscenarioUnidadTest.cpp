// The unit helpers' scenario and proximity questions on the demo mission: its two soldiers, its
// scenarios' descriptions, and the children of the world's list.
#include "EntornoJugador.h"

#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/UtilesCompor/Unidad/EscenarioUnidad.h"

TEST_F(EntornoJugador, NearUnitsAndChildrenCountWithinTheLimitOnlyInTheSameScenario) {
    CBicho* espia = Bicho("SOLDADO_2");
    ASSERT_NE(espia, nullptr);
    const float* a = soldado->GetPosicion();
    const float* b = espia->GetPosicion();
    const float d2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    EXPECT_TRUE(HayBichoCerca(soldado, d2, nullptr)) << "the limit is included";
    EXPECT_FALSE(HayBichoCerca(soldado, d2 * 0.99f, nullptr));
    EXPECT_FALSE(HayBichoCerca(soldado, d2, espia)) << "the excluded unit is passed over";
    EXPECT_FALSE(HayCompaneroCerca(soldado, d2)) << "neither carries the comrade flag";
    espia->Flags(2) |= 0x80u;
    EXPECT_TRUE(HayCompaneroCerca(soldado, d2));
    espia->Flags(2) &= ~0x80u;
    EXPECT_TRUE(HayManejableEnEscenario(soldado->GetEscenario()));
    EXPECT_FALSE(HayManejableEnEscenario(97));

    // A child of the list 10 units from the soldier: near at 10, not at 9.9, and never from another
    // scenario's point.
    const std::vector<CBicho*> antes = GetListaNinos();
    SetListaNinos({espia});
    const float p[3] = {b[0] + 10.0f, b[1], b[2]};
    EXPECT_TRUE(HayNinoCercaPunto(p, espia->GetSector(), 10.0f, false));
    EXPECT_FALSE(HayNinoCercaPunto(p, espia->GetSector(), 9.9f, false));
    CArrayEscenarios* escenarios = GetMundo()->GetEscenarios();
    ASSERT_GE(escenarios->GetNum(), 2u);
    CSector* otro = GetSectorEnEscenario(1 - espia->GetEscenario(), p);
    if (otro) {
        EXPECT_FALSE(HayNinoCercaPunto(p, otro, 1000.0f, false));
    }
    SetListaNinos(antes);

    // Descriptions: every scenario's own, shown by itself unless it names a visible parent.
    for (uint32_t i = 0; i < escenarios->GetNum(); ++i) {
        const CDescripcionEscenario* d = GetDescEscenario(int32_t(i));
        ASSERT_NE(d, nullptr) << i;
        const bool subjetiva = d->IsCamaraSubjetiva();
        EXPECT_EQ(GetDescEscenarioSubjetivo(int32_t(i)) != nullptr, subjetiva && d->GetEscenarioPadre() == -1) << i;
        if (d->GetEscenarioPadre() == -1) {
            EXPECT_EQ(GetDescEscenarioContenedor(int32_t(i)) != nullptr, !subjetiva) << i;
        }
    }
    EXPECT_EQ(GetDescEscenario(-1), nullptr);
    EXPECT_EQ(GetDescEscenario(int32_t(escenarios->GetNum()) + 5), nullptr);
    EXPECT_EQ(GetEscenarioContenedorSector(nullptr), -1);
    EXPECT_EQ(GetEscenarioContenedorSector(soldado->GetSector()), soldado->GetEscenario());
    EXPECT_EQ(GetSectorEnEscenario(soldado->GetEscenario(), soldado->GetPosicion()), soldado->GetSector());
}
