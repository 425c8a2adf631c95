// The engine-probe page: for each unit whose engine stands idle, the engine's look-ahead circle and an X
// at its centre, ahead of the unit along its heading.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

void PaginaSondasMotor(const CContextoPagina& c) {
    const uint32_t color = ColorDebug(224, 192, 92);
    ParaCadaMotorVista(c, [&](CBicho* b, CMotor* motor) {
        if (motor->m_estado != 0) return;
        const float a = float(double(b->GetAngulo()) * 3.14159265358979323846 / 2147483648.0);
        const float* p = b->GetPosicion();
        const float centro[3] = {p[0] + motor->m_distanciaSonda * std::cos(a),
                                 p[1] + motor->m_distanciaSonda * std::sin(a), p[2]};
        DrawCirculoMundo(c, centro, motor->m_radioSonda, color, 20);
        DrawCruzMundo(c, centro, b->GetEscenario(), color);
    });
}
