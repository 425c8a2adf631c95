// The orders on foot: which state each starts in, the status it reports, and what it refuses.
#include "EntornoAndar.h"

namespace {

class Ordenes : public EntornoAndar {
protected:
    void SetUp() override {
        Carga({"....", "....", "...."}, 200.0f);
        a = &Pon("ORDENES", 300, 300, 0);
    }
    Andante* a = nullptr;
};

TEST_F(Ordenes, TablaDeArranques) {
    struct Caso {
        const char* que;
        float dx, dy; // from (300, 300), the creature facing +x
        float velocidad;
        uint32_t flags;
        int32_t modoMarcha;
        int32_t estado;      // the engine's state after the order
        int32_t estadoOrden; // the order status
    } casos[] = {
        {"1.9 away: arrived at once", 1.9f, 0, 2, 0, 2, EP_LLEGADA, 2},
        {"2.1 away: walks", 2.1f, 0, 2, 0, 2, EP_ANDAR_RUTA, 1},
        {"behind, walking: turns first", -50, 0, 2, 0, 2, EP_ARRANCAR_GIRANDO, 1},
        {"behind, running: runs at once", -50, 0, 5.5f, ORDEN_PEATON_CORRER, 2, EP_ANDAR_RUTA, 1},
        {"60 degrees without the start turn", 25, 43.3f, 2, ORDEN_PEATON_NO_GIRAR_ANTES, 2, EP_ANDAR_RUTA, 1},
        {"neighbour sector: fails", 150, 0, 2, 0, 2, EP_ORDEN_FALLIDA, 3},
        {"speed 0: fails", 50, 0, 0, 0, 2, EP_ORDEN_FALLIDA, 3},
        {"special gait never runs", -50, 0, 5.5f, ORDEN_PEATON_CORRER, 5, EP_ARRANCAR_GIRANDO, 1},
    };
    for (const Caso& c : casos) {
        a->motor->Detiene();
        a->motor->m_modoMarcha = c.modoMarcha;
        const float punto[3] = {300 + c.dx, 300 + c.dy, 0};
        a->motor->GoToPunto(punto, c.velocidad, c.flags);
        EXPECT_EQ(c.estado, a->motor->GetEstadoPeaton()) << c.que;
        EXPECT_EQ(c.estadoOrden, a->motor->GetEstado()) << c.que;
    }
}

TEST_F(Ordenes, DesvioLlegaSegunCarreraYParadas) {
    struct Caso {
        float d;
        uint32_t flags;
        int32_t estadoOrden;
    } casos[] = {{3.9f, ORDEN_PEATON_CORRER, 2}, {4.1f, ORDEN_PEATON_CORRER, 1}, {1.9f, 0, 2}, {2.1f, 0, 1}};
    for (const Caso& c : casos) {
        a->motor->Detiene();
        const float punto[3] = {300 + c.d, 300, 0};
        a->motor->GoToPuntoDesvio(punto, 2, c.flags);
        EXPECT_EQ(c.estadoOrden, a->motor->GetEstado()) << c.d;
    }
    // A halt leaves no order; a frozen engine makes no walk and says so: the order fails and nothing
    // else changes (a kept status would pass a previous arrival off as this order's).
    a->motor->Detiene();
    EXPECT_EQ(0, a->motor->GetEstado());
    EXPECT_EQ(EP_LIBRE, a->motor->GetEstadoPeaton());
    a->motor->m_congelado = 1;
    const float punto[3] = {350, 300, 0};
    a->motor->GoToPunto(punto, 2, 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a->motor->GetEstado());
    EXPECT_EQ(EP_LIBRE, a->motor->GetEstadoPeaton());
    a->motor->m_congelado = 0;
}

TEST_F(Ordenes, BordeCercanoLlegaYBordeAjenoFalla) {
    CSector* s = Celda(1, 1);
    CBordeSector* este = s->GetBorde(mapas::ESTE);
    // Within 2 units of the border: the step onto it ends the order at once, on the far side.
    float p[3] = {399, 300, 0};
    a->bicho->SetPosicion(p, s, 0);
    const float punto[3] = {400, 300, 0};
    a->motor->GoToBorde(punto, este, 2, nullptr, 0);
    EXPECT_EQ(2, a->motor->GetEstado());
    EXPECT_EQ(Celda(2, 1), a->bicho->GetSector());
    // A border of another sector is refused.
    a->motor->GoToBorde(punto, s->GetBorde(mapas::OESTE), 2, nullptr, 0);
    EXPECT_EQ(3, a->motor->GetEstado());
    // The geometry has no sub-segments: only the whole border (-1) is walked.
    p[0] = 300;
    a->bicho->SetPosicion(p, Celda(1, 1), 0);
    a->motor->Detiene();
    a->motor->GoToBordeDesvio(punto, este, 2, nullptr, 0, 0);
    EXPECT_EQ(3, a->motor->GetEstado());
    a->motor->Detiene();
    a->motor->GoToBordeDesvio(punto, este, 2, nullptr, 0, -1);
    EXPECT_EQ(1, a->motor->GetEstado());
}

TEST(LadoEsquina, PorElSignoDelGiro) {
    // The corner side needs no world: a bare engine on a creature.
    CBicho b;
    const float p[3] = {0, 0, 0};
    b.SetPosicion(p, nullptr, 0);
    MotorPeaton m;
    m.m_pBicho = &b;
    m.m_destino[0] = 10;
    m.m_destino[1] = m.m_destino[2] = 0;
    const float izquierda[3] = {20, 10, 0}, derecha[3] = {20, -10, 0}, recto[3] = {20, 2, 0};
    EXPECT_EQ(1, m.GetLadoEsquina(izquierda));
    EXPECT_EQ(2, m.GetLadoEsquina(derecha));
    EXPECT_EQ(0, m.GetLadoEsquina(recto));
    EXPECT_EQ(0, m.GetLadoEsquina(nullptr));
    const float encima[3] = {10, 0, 0}; // a leg of no length has no side
    EXPECT_EQ(0, m.GetLadoEsquina(encima));
    m.m_pBicho = nullptr;
}

} // namespace
