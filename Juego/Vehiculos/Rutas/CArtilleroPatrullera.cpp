// The turret aimer's saved form.
#include "Juego/Vehiculos/Rutas/CArtilleroPatrullera.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdlib>

namespace {

constexpr int32_t MSG_GIRA_TORRETA = 13;
// Seven degrees as a binary angle.
constexpr uint32_t EN_LINEA = 83513252u;

// The type check must come before the cast, since only a TPB_VEHICULO object's type data is read
// as CDatosVehiculo. Callers get null for a null vehicle, another type or absent data.
const CControlGiro* Torreta(const CBicho* v) {
    const auto* d = v && v->GetTipoObjeto() == TPB_VEHICULO ? static_cast<const CDatosVehiculo*>(v->GetDatosTipo())
                                                              : nullptr;
    return d ? d->pTorreta : nullptr;
}

} // namespace

void CArtilleroPatrullera::Apunta(const CBicho* objetivo) {
    CBicho* v = m_vehiculo.Get();
    if (!v || !objetivo) return;
    // World bearing minus hull heading gives an angle relative to the hull, and unsigned
    // wrap-around keeps it right across zero: 0x10000000 - 0xF0000000 = 0x20000000, or 45 degrees.
    uint32_t angulo = GetAnguloHaciaPunto(v->GetPosicion(), objetivo->GetPosicion()) - v->GetAngulo();
    v->RecibeMensaje(MSG_GIRA_TORRETA, &angulo);
    m_orden = A_BICHO;
    m_estado = GIRANDO;
    m_ocupado = 1;
}

void CArtilleroPatrullera::Reposo() {
    CBicho* v = m_vehiculo.Get();
    if (!v) return;
    // The rest angle is already relative to the hull, so no heading is subtracted. It is 0 until
    // NotaReposo or a load sets it.
    uint32_t angulo = m_anguloReposo;
    v->RecibeMensaje(MSG_GIRA_TORRETA, &angulo);
    m_orden = A_REPOSO;
    m_estado = GIRANDO;
    m_ocupado = 1;
}

void CArtilleroPatrullera::NotaReposo() {
    const CControlGiro* t = Torreta(m_vehiculo.Get());
    m_anguloReposo = t ? t->GetAngulo() : 0;
    m_bReposo = 1;
}

bool CArtilleroPatrullera::IsEnLinea(const CBicho* objetivo) const {
    const CBicho* v = m_vehiculo.Get();
    const CControlGiro* t = Torreta(v);
    if (!v || !t || !objetivo) return false;
    const uint32_t hacia = GetAnguloHaciaPunto(v->GetPosicion(), objetivo->GetPosicion());
    // The wrapped difference read as signed is the shorter way round: a sum of 0x10 against a
    // bearing of 0xFFFFFFF0 gives 32, not nearly a full turn. Widening before llabs keeps the
    // magnitude of -2^31 representable.
    const int32_t d = int32_t(v->GetAngulo() + t->GetAngulo() - hacia);
    return uint32_t(std::llabs(int64_t(d))) <= EN_LINEA;
}

void CArtilleroPatrullera::Update() {
    if (m_estado != GIRANDO) return;
    const CControlGiro* t = Torreta(m_vehiculo.Get());
    // A vehicle without a turret falls through and counts as arrived, so the busy word cannot stay
    // set waiting for it. The order kind is kept after arrival.
    if (t && t->IsGirando()) return;
    m_estado = LLEGADO;
    m_ocupado = 0;
}

void CArtilleroPatrullera::SetVehiculo(CBicho* vehiculo, CBicho* conductor) {
    m_bCargado = 1;
    m_vehiculo.Set(vehiculo);
    m_conductor.Set(conductor);
}

void CArtilleroPatrullera::Clear() {
    m_bCargado = 0;
    m_ocupado = 0;
    m_bSigue = 0;
    m_estado = LLEGADO;
    m_orden = NINGUNA;
    m_vehiculo.Set(nullptr);
    m_conductor.Set(nullptr);
    m_anguloReposo = 0;
    m_bReposo = 0;
}

int32_t CArtilleroPatrullera::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A zero e means reading. Clearing first makes a record whose presence flag is 0 leave a blank
    // aimer.
    if (!e) Clear();
    if (SerializeU8(e, &m_bCargado, f) != 0 || m_bCargado > 1) {
        if (!e) Clear();
        return 1;
    }
    if (!m_bCargado) return 0;
    int32_t r = SerializeI32(e, &m_ocupado, f) | SerializeU8(e, &m_bSigue, f) | SerializeI32(e, &m_estado, f) |
                SerializeI32(e, &m_orden, f);
    if (!r) r = SerializeRefBichoReferencia(e, &m_vehiculo, f);
    if (!r) r = SerializeRefBichoReferencia(e, &m_conductor, f);
    if (!r) r = SerializeU32(e, &m_anguloReposo, f) | SerializeU8(e, &m_bReposo, f);
    // Order kinds have a gap at 2, so a plain range test would let that value through.
    const bool ordenValida = m_orden == NINGUNA || m_orden == A_ANGULO || m_orden == A_PUNTO ||
                             m_orden == A_BICHO || m_orden == A_REPOSO;
    if (r || m_ocupado < 0 || m_ocupado > 1 || m_bSigue > 1 || m_estado < LLEGADO || m_estado > GIRANDO ||
        !ordenValida || m_bReposo > 1) {
        // The checks also run when writing, but only a failed read wipes the object; a failed save
        // leaves the live aimer as it was.
        if (!e) Clear();
        return 1;
    }
    return 0;
}
