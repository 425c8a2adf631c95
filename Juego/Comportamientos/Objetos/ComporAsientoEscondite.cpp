// The hiding seat.
#include "Juego/Comportamientos/Objetos/ComporAsientoEscondite.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

void ComporAsientoEscondite::LiberaPropio() {
    CComporEsconditeComun::LiberaPropio();
    m_reservado = 0;
    m_asientos.Libera();
}

int32_t ComporAsientoEscondite::GetTipoDeclarado() const {
    return TPB_ASIENTOESCONDITE;
}

uint32_t ComporAsientoEscondite::ListasVigilancia() const {
    return CMundo::CAT_VISI;
}

// A failure of the shared hiding-place load is returned with its own code. A missing or unreadable
// seat block resets the whole object and gives 1.
int32_t ComporAsientoEscondite::Load(CNodoEtiqueta* nodo) {
    const int32_t r = LoadComun(nodo, false);
    if (r != 0) return r;
    if (!nodo || !m_asientos.Load(nodo, "ComporAsientoEscondite")) {
        Reset();
        return 1;
    }
    m_asientos.m_bUnaVez = nodo->GetBool("SOLO_USABLE_UNA_VEZ", false) ? 1 : 0;
    return 0;
}

int32_t ComporAsientoEscondite::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_ASIENTOESCONDITE, &m_info);
    SetBichoComun(bicho);
    return m_asientos.Attach(bicho, "ComporAsientoEscondite");
}

void ComporAsientoEscondite::ClearBicho() {
    ClearBichoComun();
    // The kind is withdrawn while m_pBicho is still at hand, which is why the base's ClearBicho
    // runs last.
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_asientos.Detach();
    CComportamiento::ClearBicho();
}

// Hidden units and seated units are held separately, so each group is put out by its own call.
void ComporAsientoEscondite::OnSaleDelMundo() {
    ExpulsaTodos();
    m_asientos.SacaSentados(m_pBicho);
}

void ComporAsientoEscondite::Tick() {
    if (!m_pBicho) return;
    TickVigilancia();
    m_asientos.Tick();
}

void ComporAsientoEscondite::RecibeMensaje(int32_t codigo, void* datos) {
    CGestorPasajeros* pasajeros = m_asientos.m_pasajeros.get();
    const auto* monta = static_cast<const MensajeMontaVehiculo*>(datos);
    switch (codigo) {
    case MSG_VEHICULO_REINSERTA:
        // A reinserted unit is first given back to the anchoring, then handled as a boarding,
        // including the once-only switch-off.
        if (m_asientos.m_anclaje && monta) m_asientos.m_anclaje->EntraAsiento(monta->ocupante);
        [[fallthrough]];
    case MSG_VEHICULO_MONTA:
        if (pasajeros) pasajeros->OnOcupanteEntra(monta, false);
        m_asientos.ApagaSiUnaVez(m_pBicho);
        return;
    case MSG_VEHICULO_RESTAURA:
        // Restored units are passed with false here, where ComporAsiento passes true, and the
        // once-only switch-off is left out.
        if (pasajeros) pasajeros->OnOcupanteEntra(monta, false);
        return;
    case MSG_VEHICULO_DESMONTA:
        // Without data nothing is done. Otherwise the anchoring lets go of the seat before the
        // passenger manager handles the exit.
        if (const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos)) {
            if (m_asientos.m_anclaje) m_asientos.m_anclaje->SaleAsiento(m->unidad, m->asiento);
            if (pasajeros) pasajeros->OnOcupanteSale(m);
        }
        return;
    default:
        // Messages that are not about seats go to the hiding-place handling.
        CComporEsconditeComun::RecibeMensaje(codigo, datos);
        return;
    }
}

int32_t ComporAsientoEscondite::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if (!e) m_asientos.Libera();
    // The flag passes through a local because Libera has just zeroed the member on a read. The
    // member takes the value only once the whole record has been accepted, so a failed read leaves
    // it at 0.
    uint8_t unaVez = m_asientos.m_bUnaVez;
    // This layout differs from ComporAsiento's although both use the same tag: reserved byte,
    // once-only flag, hiding-place data, watch, then seats. The reserved byte is kept unchecked,
    // while a once-only value of 2 fails the record.
    if (SerializeEtiqueta(e, "ASIE", f) != 0 || SerializeU8(e, &m_reservado, f) != 0 ||
        SerializeU8(e, &unaVez, f) != 0 || unaVez > 1 || SerializeComun(e, f, false) != 0 ||
        SerializeVigilancia(e, f) != 0 || m_asientos.Serialize(e, f) != 0 || SerializeEtiqueta(e, "ASIE", f) != 0) {
        m_asientos.Libera();
        return 1;
    }
    m_asientos.m_bUnaVez = unaVez;
    // Only a read needs this, because the managers it creates are not yet bound to the entity.
    if (!e && m_pBicho) m_asientos.Relink(m_pBicho);
    return 0;
}
