// Seat anchoring: the seat point of an object's seat, the per-tick step and the unit entering or leaving.
#include "Juego/Vehiculos/CAnclajeAsiento.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {
constexpr uint32_t FLAG_POSICION_CAMBIADA = 0x2000;
}

// Leaves the loaded flag alone; Load and Serialize manage it themselves.
void CAnclajeAsiento::Reset() {
    m_objeto.Set(nullptr);
    m_bSinAnimador = m_bFlotante = 0;
}

int32_t CAnclajeAsiento::Load(CNodoEtiqueta* nodo) {
    m_bCargado = 0;
    Reset();
    if (!nodo) return 1;
    m_bSinAnimador = nodo->GetBool("SIN_ANIMADOR", false) ? 1 : 0;
    m_bFlotante = nodo->GetBool("FLOTANTE", false) ? 1 : 0;
    m_bCargado = 1;
    return 0;
}

int32_t CAnclajeAsiento::Attach(CBicho* objeto) {
    // An object without an animator is refused unless SIN_ANIMADOR was set. The result is 0 either
    // way and an earlier binding stays, so GetObjeto tells what is bound.
    if (objeto && (m_bSinAnimador || objeto->GetAnimador())) m_objeto.Set(objeto);
    return 0;
}

bool CAnclajeAsiento::PuntoAsiento(const CAsientoVehiculo* asiento, float* pos,
                                   uint32_t* angulo, CSector** sector) const {
    CBicho* objeto = m_objeto.Get();
    if (!objeto || !asiento || !objeto->GetSector()) return false;
    // The seat's own angle counts only while it is marked exterior; otherwise the offset is 0.
    const uint32_t desvio = asiento->exterior ? asiento->anguloFuera : 0u;
    GetPuntoMundoDesdeLocal(asiento->posFuera, &desvio, objeto, pos, angulo);
    const float* o = objeto->GetPosicion();
    // A floating seat takes the object's own height. This comes before the sector search, which
    // must use the final point.
    if (m_bFlotante) pos[2] = o[2];
    const CEscenario* esc = objeto->GetSector()->escenario;
    *sector = esc ? esc->GetSectorDestino({o[0], o[1], o[2]}, {pos[0], pos[1], pos[2]}, objeto->GetSector())
                  : objeto->GetSector();
    return *sector != nullptr;
}

void CAnclajeAsiento::Coloca(CBicho* unidad, const CAsientoVehiculo* asiento) const {
    float pos[3];
    uint32_t angulo = 0;
    CSector* sector = nullptr;
    if (!PuntoAsiento(asiento, pos, &angulo, &sector)) return;
    CBicho* objeto = m_objeto.Get();
    // Within one scenario, or for a unit not yet in a sector, setting the position is enough;
    // moving to another scenario takes a teleport.
    if (unidad->GetEscenario() == objeto->GetEscenario() || !unidad->GetSector()) {
        unidad->SetPosicion(pos, sector, angulo);
        unidad->Flags(1) |= FLAG_POSICION_CAMBIADA;
    } else {
        unidad->Teletransporta(pos, angulo, objeto->GetEscenario(), sector, 0);
    }
}

void CAnclajeAsiento::Update() {
    CBicho* objeto = m_objeto.Get();
    COcupacionVehiculo* o = objeto ? objeto->GetOcupacionVehiculo() : nullptr;
    if (!o) return;
    // The occupancy holds the cursor of this walk, so nothing inside the loop may start another,
    // and EndOcupantes must close it.
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante()) {
        COcupanteVehiculo* oc = o->GetOcupanteActual();
        CBicho* unidad = oc ? oc->unidad.Get() : nullptr;
        if (!unidad || oc->estado != 0) continue;
        Coloca(unidad, oc->pAsiento);
    }
    o->EndOcupantes();
}

void CAnclajeAsiento::EntraAsiento(COcupanteVehiculo* oc) {
    CBicho* objeto = m_objeto.Get();
    CBicho* unidad = oc ? oc->unidad.Get() : nullptr;
    if (!objeto || !unidad || !oc->pAsiento) return;
    unidad->SetPintable(1);
    if (Animador* a = unidad->GetAnimador()) a->SetBichoAcoplado(objeto);
    // Set before Coloca, so that the seat's angle is applied to the unit's heading.
    oc->pAsiento->exterior = 1;
    Coloca(unidad, oc->pAsiento);
    if (COcupacionAsiento* s = unidad->GetOcupacionAsiento()) s->PonListasAsiento(8);
}

void CAnclajeAsiento::SaleAsiento(CBicho* unidad, int32_t numero) {
    CBicho* objeto = m_objeto.Get();
    COcupacionVehiculo* o = objeto ? objeto->GetOcupacionVehiculo() : nullptr;
    CAsientoVehiculo* asiento = o ? o->GetInfo().GetAsiento(numero) : nullptr;
    if (!unidad || !asiento) return;
    // Cleared before Coloca, so the unit is put at the same outside point but without the seat's
    // angle.
    asiento->exterior = 0;
    unidad->SetPintable(asiento->pintado);
    if (CMotor* m = unidad->GetMotor()) m->Stop();
    Coloca(unidad, asiento);
    if (COcupacionAsiento* s = unidad->GetOcupacionAsiento()) s->QuitaListasAsiento();
}

int32_t CAnclajeAsiento::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        m_bCargado = 0;
        Reset();
    }
    // Read into a local, so that a load that fails half-way never leaves the anchor marked as
    // loaded.
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return 1;
    // An anchor that isn't loaded is just this one byte in the stream.
    if (!cargado) return 0;
    if (SerializeEtiqueta(e, "GEST", f) != 0 || SerializeRefBichoReferencia(e, &m_objeto, f) != 0 ||
        SerializeU8(e, &m_bSinAnimador, f) != 0 || SerializeU8(e, &m_bFlotante, f) != 0 || m_bSinAnimador > 1 ||
        m_bFlotante > 1 || SerializeEtiqueta(e, "GEST", f) != 0) {
        // Only a failed read resets; a failed write leaves the live anchor bound.
        if (!e) Reset();
        return 1;
    }
    if (!e) m_bCargado = 1;
    return 0;
}
