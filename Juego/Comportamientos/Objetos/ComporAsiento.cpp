// The seat object and what seat hosts share.
#include "Juego/Comportamientos/Objetos/ComporAsiento.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <vector>

namespace {

// Returns 0 on success, and 1 when the stream call fails or the byte is neither 0 nor 1. A saved 2
// therefore fails the load instead of passing as true.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

// Can run on a host that holds nothing, so failed loads and the destructor may all call it. The
// passenger manager is cleared before it is destroyed.
void CAsientosHost::Libera() {
    m_bUnaVez = 0;
    if (m_pasajeros) m_pasajeros->Clear();
    m_pasajeros.reset();
    m_anclaje.reset();
}

// Both blocks are looked up before either manager is created, so a missing one leaves the host as
// it was. When a manager fails to read its block, both stay allocated and the caller has to
// release them.
bool CAsientosHost::Load(CNodoEtiqueta* nodo, const char* clase) {
    CNodoEtiqueta* anim = nodo ? nodo->GetHijo("GESTOR_ANIMACIONES") : nullptr;
    CNodoEtiqueta* pas = nodo ? nodo->GetHijo("GESTOR_PASAJEROS") : nullptr;
    if (!anim || !pas) {
        // With both blocks absent, the trace names GESTOR_ANIMACIONES.
        plat::Traza("%s: falta %s", clase, anim ? "GESTOR_PASAJEROS" : "GESTOR_ANIMACIONES");
        return false;
    }
    m_anclaje = std::make_unique<CAnclajeAsiento>();
    m_pasajeros = std::make_unique<CGestorPasajeros>();
    return m_anclaje->Load(anim) == 0 && m_pasajeros->Load(pas) == 0;
}

// A seat host without seats of its own is refused here, by name, rather than standing in the world
// as an object nobody can use.
int32_t CAsientosHost::Attach(CBicho* bicho, const char* clase) {
    // A host whose managers were never loaded is refused the same way as one the passenger manager
    // rejects. The anchoring and the highlight come only after that test, so a refused entity gets
    // neither.
    if (!m_pasajeros || m_pasajeros->SetVehiculo(bicho) != 0) {
        plat::Traza("%s: %s no tiene HABITACULO", clase, bicho->GetNombre());
        return 1;
    }
    if (m_anclaje) m_anclaje->Attach(bicho);
    bicho->SetResaltado(true);
    return 0;
}

// Unlike Attach, this ignores the passenger manager's answer and leaves the highlight alone.
void CAsientosHost::Relink(CBicho* host) {
    if (m_pasajeros) m_pasajeros->SetVehiculo(host);
    if (m_anclaje) m_anclaje->Attach(host);
}

void CAsientosHost::Detach() {
    if (m_pasajeros) m_pasajeros->ClearVehiculo();
}

void CAsientosHost::Tick() {
    if (m_pasajeros) m_pasajeros->Update();
    if (m_anclaje) m_anclaje->Update();
}

// Does nothing unless the host is once-only and its occupancy is still enabled, so a second
// boarding message neither updates the occupancy nor traces again.
void CAsientosHost::ApagaSiUnaVez(CBicho* host) {
    COcupacionVehiculo* o = host ? host->GetOcupacionVehiculo() : nullptr;
    if (!m_bUnaVez || !o || !o->m_bHabilitado) return;
    o->m_bHabilitado = 0;
    o->Actualiza();
    plat::Traza("Asiento %s: ya usado, nadie mas se sienta", host->GetNombre());
}

// The seated get up where the seat's exit search puts them before the host goes.
void CAsientosHost::SacaSentados(CBicho* host) {
    COcupacionVehiculo* o = host ? host->GetOcupacionVehiculo() : nullptr;
    if (!o) return;
    // The seated are copied out first, because getting them up frees seats in the occupancy being
    // walked.
    std::vector<CBicho*> sentados;
    for (uint32_t i = 0; i < o->GetInfo().GetNumAsientos(); i++)
        if (const COcupanteVehiculo* oc = o->GetOcupanteAsiento(int32_t(i)); oc && oc->unidad.Get())
            sentados.push_back(oc->unidad.Get());
    for (CBicho* u : sentados) {
        COcupacionAsiento* a = u->GetOcupacionAsiento();
        // Only a result of 1 counts as having stood up; any other result, or a unit without seat
        // occupancy, goes on to the forced exit below.
        if (a && a->SetModo(MODO_ASIENTO_DE_PIE, true, 1) == 1) {
            plat::Traza("Asiento %s: desaparece, %s se levanta", host->GetNombre(), u->GetNombre());
            continue;
        }
        // No place found round the host: where it stood.
        float pos[3] = {host->GetPosicion()[0], host->GetPosicion()[1], host->GetPosicion()[2]};
        o->Desmonta(u, 0, false);
        // The seat is freed by hand only if the unit is still listed after Desmonta. The standing
        // mode is then asked for again, now that the seat no longer holds the unit.
        if (const COcupanteVehiculo* oc = o->FindOcupante(u)) o->LiberaAsiento(u, oc->numAsiento);
        if (a) a->SetModo(MODO_ASIENTO_DE_PIE, true, 1);
        u->SetPosicion(pos, host->GetSector(), u->GetAngulo());
        u->SetPadre(nullptr);
        u->SetPintable(1);
        plat::Traza("Asiento %s: desaparece, %s queda donde estaba", host->GetNombre(), u->GetNombre());
    }
}

// The anchoring goes first, then the passengers, each as a presence word followed by its record if
// present. A host with passengers only gives 0, 1 and the passenger record. Reading creates
// managers but never removes one, so callers release the old ones beforehand; otherwise a stored 0
// would leave a stale manager in place.
int32_t CAsientosHost::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t hay = m_anclaje ? 1 : 0;
    if (SerializeI32(e, &hay, f) != 0) return 1;
    if (!e && hay) m_anclaje = std::make_unique<CAnclajeAsiento>();
    if (hay && m_anclaje->Serialize(e, f) != 0) return 1;
    hay = m_pasajeros ? 1 : 0;
    if (SerializeI32(e, &hay, f) != 0) return 1;
    if (!e && hay) m_pasajeros = std::make_unique<CGestorPasajeros>();
    return hay && m_pasajeros->Serialize(e, f) != 0 ? 1 : 0;
}

void ComporAsiento::LiberaPropio() {
    m_bActivo = m_bEspalda = 0;
    m_asientos.Libera();
}

int32_t ComporAsiento::GetTipoDeclarado() const {
    return TPB_ASIENTO;
}

int32_t ComporAsiento::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (!nodo || CComportamiento::Load(nodo) != 0 || !m_asientos.Load(nodo, "ComporAsiento")) {
        Reset();
        return 1;
    }
    m_asientos.m_bUnaVez = nodo->GetBool("SOLO_USABLE_UNA_VEZ", false) ? 1 : 0;
    m_bEspalda = nodo->GetBool("ACERCAMIENTO_POR_LA_ESPALDA", false) ? 1 : 0;
    // Set last, so a failed load never reaches this line; Tick and RecibeMensaje do nothing while
    // it is 0.
    m_bActivo = 1;
    return 0;
}

// A refusal from Attach is returned after the base has bound the entity and its kind has been set,
// so a result of 1 does not mean that nothing was changed.
int32_t ComporAsiento::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_ASIENTO, &m_bEspalda);
    return m_asientos.Attach(bicho, "ComporAsiento");
}

void ComporAsiento::ClearBicho() {
    CComportamiento::ClearBicho();
    m_asientos.Detach();
}

void ComporAsiento::Tick() {
    if (m_bActivo) m_asientos.Tick();
}

void ComporAsiento::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bActivo) return;
    CGestorPasajeros* pasajeros = m_asientos.m_pasajeros.get();
    switch (codigo) {
    // Boarding and reinsertion count as use and can switch a once-only seat off. A restore passes
    // true to the passenger manager and skips the switch-off.
    case MSG_VEHICULO_MONTA:
    case MSG_VEHICULO_REINSERTA:
        if (pasajeros) pasajeros->OnOcupanteEntra(static_cast<const MensajeMontaVehiculo*>(datos), false);
        m_asientos.ApagaSiUnaVez(m_pBicho);
        return;
    case MSG_VEHICULO_RESTAURA:
        if (pasajeros) pasajeros->OnOcupanteEntra(static_cast<const MensajeMontaVehiculo*>(datos), true);
        return;
    case MSG_VEHICULO_DESMONTA:
        if (pasajeros) pasajeros->OnOcupanteSale(static_cast<const MensajeDesmontaVehiculo*>(datos));
        return;
    default:
        return;
    }
}

int32_t ComporAsiento::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // Reading starts from an empty host, as the managers' Serialize needs. It must come before the
    // flags are read, since the release zeroes them.
    if (!e) LiberaPropio();
    // The order of the fields is the saved format: tag, active, once-only, back approach,
    // managers, closing tag. The chain stops at the first failure.
    if (SerializeEtiqueta(e, "ASIE", f) != 0 || Flag(e, &m_bActivo, f) != 0 || Flag(e, &m_asientos.m_bUnaVez, f) != 0 ||
        Flag(e, &m_bEspalda, f) != 0 || m_asientos.Serialize(e, f) != 0 || SerializeEtiqueta(e, "ASIE", f) != 0) {
        m_asientos.Libera();
        return 1;
    }
    // Managers created by the read have no host yet. Without an entity they stay unbound here.
    if (!e && m_pBicho) m_asientos.Relink(m_pBicho);
    return 0;
}
