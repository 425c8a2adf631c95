// The keys of a unit on a pole or hanging from a cable: on a pole the up and down arrows climb it, one
// order while the unit holds still; on a cable the side arrows move it along, an order each tick a key
// is held, and the climbing key lets go over ground it can land on.
#include "Interfaz/Mando/CSupraInterfaz.h"

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

namespace {
constexpr int32_t MODO_CABLE = 3, MODO_POSTE = 20;
// The arrow keys' actions: left, right, up, down; and their headings on the map.
constexpr int32_t kFlechasPoste[4] = {136, 137, 138, 139};
constexpr uint32_t kRumbosPoste[4] = {0x80000000u, 0u, 0x40000000u, 0xC0000000u};
} // namespace

bool CSupraInterfaz::OrdenaSoltarCable() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    CMotor* m = unidad ? unidad->GetMotor() : nullptr;
    if (!m || unidad->GetPostura() != MODO_CABLE || !m->GetCableColgado()) return false;
    COrdenBicho orden;
    orden.Verbo = V_DEJA_CABLE;
    plat::Traza("Interfaz: %s se suelta del cable %s", unidad->GetNombre(), m->GetCableColgado()->GetNombre());
    m_pActivo->RecibeOrdenBicho(orden, unidad);
    return true;
}

void CSupraInterfaz::UpdateTeclasPoste() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    CMotor* m = unidad ? unidad->GetMotor() : nullptr;
    if (!m) return;
    const int32_t modo = unidad->GetPostura();
    if (modo == MODO_POSTE) {
        const bool sube = IsAccion(kFlechasPoste[2]), baja = IsAccion(kFlechasPoste[3]);
        if (sube == baja || m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return;
        COrdenBicho orden;
        orden.Verbo = sube ? V_SUBE_POSTE : V_BAJA_POSTE;
        plat::Traza("Interfaz: %s %s por el poste", unidad->GetNombre(), sube ? "sube" : "baja");
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    if (modo != MODO_CABLE || !m->GetCableColgado()) return;
    for (int32_t i = 0; i < 2; ++i) {
        if (!IsAccion(kFlechasPoste[i])) continue;
        COrdenBicho orden;
        orden.Verbo = V_AVANZA_SEGUN_PAD;
        orden.SetEntero(0, int32_t(kRumbosPoste[i]));
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
}
