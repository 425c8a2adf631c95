// The resolver's lift rule: a unit that comes to use a lift stands at the access of the stop where the
// platform is, facing the way that stop's data gives. A stop the lift only passes has no access.
#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/Movimiento/CResolutorDestino.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

int32_t CResolutorDestino::AccesoAscensor(float* pos, CSector** sector, uint32_t* rumbo) const {
    CBicho* o = m_objetivo.Get();
    auto* motor = o ? dynamic_cast<MotorPuntos*>(o->GetMotor()) : nullptr;
    if (!motor) return 1;
    const float n = std::floor(motor->GetPosicionPuntos() + 0.5f);
    const CPuntoAscensor* p =
        n >= 0.0f && n < float(motor->GetNumPuntos()) ? motor->GetPuntoAscensor(int32_t(n)) : nullptr;
    if (!p || p->bDePaso) {
        plat::Traza("Resolutor: %s no para en el punto %.0f", o->GetNombre(), double(n));
        return 1;
    }
    for (int i = 0; i < 3; i++)
        pos[i] = p->posAcceso[i];
    CServiciosMundo* s = GetServiciosMundo();
    *sector = s ? s->GetSectorBajo(p->escenario, pos) : nullptr;
    *rumbo = p->anguloAcceso;
    return *sector ? 0 : 1;
}
