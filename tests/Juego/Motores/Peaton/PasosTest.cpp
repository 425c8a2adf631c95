// The step record's turn, the sector filters of each gait and the integrators of a jump and a fall.
#include "EntornoAndar.h"

namespace {

class Pasos : public EntornoAndar {
protected:
    void SetUp() override {
        //  c: crouch-only   w: barbed wire   ~: water   s: shore
        Carga({".cw~s"});
        m = Pon("PASOS", 50, 50).motor;
        b = andantes.back().bicho.get();
    }
    MotorPeaton* m = nullptr;
    CBicho* b = nullptr;
};

TEST_F(Pasos, ElGiroVaPorElCaminoCortoYSeAjustaAlObjetivo) {
    const uint32_t w = GradosAAnguloMotor(8);
    struct Caso {
        uint32_t rumbo, objetivo, angulo, giro;
    } casos[] = {
        {0, 0x80000000u, 0u - w, 0u - w}, // half a turn away turns by -w
        {0, 0x7FFFFFFFu, w, w},           // just under: the positive way
        {0, GradosAAnguloMotor(5), GradosAAnguloMotor(5), GradosAAnguloMotor(5)},         // lands on it
        {GradosAAnguloMotor(350), GradosAAnguloMotor(3), GradosAAnguloMotor(350) + w, w}, // across 0
        {GradosAAnguloMotor(356), GradosAAnguloMotor(3), GradosAAnguloMotor(3),
         GradosAAnguloMotor(3) - GradosAAnguloMotor(356)}, // across 0, snapped
        {1234, 1234, 1234, 0},
    };
    for (const Caso& c : casos) {
        b->SetAngulo(c.rumbo);
        m->m_anguloObjetivo = c.objetivo;
        m->m_velGiro = w;
        m->CalcGiroPaso();
        EXPECT_EQ(c.angulo, m->m_paso.angulo) << c.rumbo << " -> " << c.objetivo;
        EXPECT_EQ(c.giro, m->m_paso.giro) << c.rumbo << " -> " << c.objetivo;
    }
    // A turn rate of a quarter turn or more never snaps.
    b->SetAngulo(0);
    m->m_anguloObjetivo = GradosAAnguloMotor(10);
    m->m_velGiro = GradosAAnguloMotor(120);
    m->CalcGiroPaso();
    EXPECT_EQ(GradosAAnguloMotor(120), m->m_paso.angulo);
    // The degree constants come from the one conversion.
    EXPECT_EQ(11930464u, GradosAAnguloMotor(1));
    EXPECT_EQ(95443717u, GradosAAnguloMotor(8));
}

TEST_F(Pasos, CadaFiltroAceptaSusSectores) {
    // Columns: floor, crouch-only, barbed wire, water, shore.
    const bool esperado[6][5] = {
        {true, false, false, false, true}, // 0 on foot
        {false, false, false, true, true}, // 1 water
        {true, true, false, false, true},  // 2 no barbed wire
        {true, true, true, false, true},   // 3 dry
        {false, false, false, true, true}, // 4 water
        {true, false, true, false, true},  // 5 not crouch-only
    };
    for (int k = 0; k < 6; ++k) {
        m->SetFiltroSector(k);
        for (int c = 0; c < 5; ++c) {
            m->m_paso.sector = Celda(c, 0);
            EXPECT_EQ(esperado[k][c], m->IsPasoPermitido(&m->m_paso)) << "filter " << k << " cell " << c;
        }
    }
    m->SetFiltroSector(9); // unknown: the filter stays
    EXPECT_EQ(5, m->m_tipoFiltroSector);
    // Small units only: refused for a creature without the small-unit flag, whatever the kind.
    m->SetFiltroSector(0);
    Celda(0, 0)->SetFlags(FlagSector::SOLO_CANIJOS);
    m->m_paso.sector = Celda(0, 0);
    EXPECT_FALSE(m->IsPasoPermitido(&m->m_paso));
    b->Flags(1) |= 0x200;
    EXPECT_TRUE(m->IsPasoPermitido(&m->m_paso));
    m->m_paso.sector = nullptr;
    EXPECT_FALSE(m->IsPasoPermitido(&m->m_paso));
}

TEST_F(Pasos, ProyeccionesSaltoYCaida) {
    // A blocked ground step leaves no sector: out of the map.
    m->m_paso.dx = -80;
    m->m_paso.dy = 0;
    m->ProjectPasoSuelo();
    EXPECT_EQ(nullptr, m->m_paso.sector);
    m->m_paso.dx = 30;
    m->ProjectPasoSuelo();
    EXPECT_EQ(Celda(0, 0), m->m_paso.sector);
    EXPECT_FLOAT_EQ(80.0f, m->m_paso.pos[0]);
    // The last tick of a jump stands at take-off height + coefA + coefB.
    m->m_salto.zInicio = 4;
    m->m_salto.coefA = -20;
    m->m_salto.coefB = 30;
    m->m_velSalto[0] = 2;
    m->m_velSalto[1] = 0;
    m->CalcPasoSaltoEn(10, 9);
    EXPECT_FLOAT_EQ(14.0f, m->m_paso.pos[2]);
    // A fall from rest: the step used the speed before the decrease.
    m->m_velVertical = 0;
    m->m_velocidad[0] = m->m_velocidad[1] = 0;
    m->CalcPasoCaidaVertical();
    EXPECT_FLOAT_EQ(b->GetPosicion()[2], m->m_paso.pos[2]);
    EXPECT_FLOAT_EQ(-3.0f, m->m_velVertical);
}

} // namespace
