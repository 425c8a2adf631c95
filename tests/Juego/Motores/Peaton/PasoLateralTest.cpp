// The side step: sideways toward a point, to the left or the right of the heading, ending on the first
// tick whose step would not bring the unit nearer (that step still taken) and on its feet for the next
// order; a point within 2 units ends it at once, a wall in the way fails it.
#include "EntornoAndar.h"

namespace {

class PasoLateral : public EntornoAndar {};

TEST_F(PasoLateral, DeLadoHastaElPuntoOFallaContraElMuro) {
    struct Caso {
        const char* nombre;
        float x;        // where he stands, facing east, at y 50
        float hastaY;   // the point beside him
        int32_t estado; // once it ends
        float y;        // where it ends
    } casos[] = {
        {"a la izquierda", 50.0f, 80.0f, ESTADO_MOTOR_LLEGADO, 80.0f},
        {"a la derecha", 150.0f, 20.0f, ESTADO_MOTOR_LLEGADO, 20.0f},
        {"ya esta", 250.0f, 51.0f, ESTADO_MOTOR_LLEGADO, 50.0f},
        {"contra el muro", 350.0f, 160.0f, ESTADO_MOTOR_FALLIDO, 100.0f},
    };
    Carga({"####", "...."});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Andante& a = Pon(c.nombre, c.x, 50, 0);
        Tick();
        Tick();
        const float punto[3] = {c.x + 1.0f, c.hastaY, 0.0f};
        a.motor->EmpujarObjeto(reinterpret_cast<intptr_t>(punto), MotorPeaton::ArgDeFloat(2.0f));
        if (c.y != 50.0f) {
            EXPECT_EQ(EP_PASO_LATERAL, a.motor->GetEstadoPeaton());
        }
        HastaFin(a.motor, 200);
        EXPECT_EQ(c.estado, a.motor->GetEstado());
        // Sideways only: the x does not move; at most one step past the point, or stopped short of the wall.
        EXPECT_NEAR(c.x, a.bicho->GetPosicion()[0], 0.01f);
        EXPECT_NEAR(c.y, a.bicho->GetPosicion()[1], c.estado == ESTADO_MOTOR_LLEGADO ? 2.01f : 15.0f);
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
    }
}

} // namespace
