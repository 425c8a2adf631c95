// The viewpoint's messages and saved record.
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

// The visitor and the spare byte are cleared before the reset, and the load comes last because its
// result is the one returned.
int32_t ComporMarcadorVista::Init() {
    m_visitante.Set(nullptr);
    m_byte = 0;
    Reset();
    return Load(nullptr);
}

int32_t ComporMarcadorVista::SetBicho(CBicho* bicho) {
    const int32_t r = CComportamiento::SetBicho(bicho);
    if (!bicho) return r;
    bicho->SetTipoObjeto(TPB_MARCADOR_VISTA, nullptr);
    bicho->SetPintable(0);
    // The viewpoint is on offer as soon as it has an entity; message 266 takes the bit off again.
    bicho->Flags(2) |= FLAG_LIBRE;
    return r;
}

void ComporMarcadorVista::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_QUITAR: {
        CBicho* visitante = m_visitante.Get();
        plat::Traza("Punto de vista %s: disparado%s%s", m_pBicho->GetNombre(), visitante ? ", avisa a " : "",
                    visitante ? visitante->GetNombre() : "");
        // The visitor is told before the viewpoint leaves the world. A repeated 263 tells him
        // again, but the removal below happens once.
        if (visitante) visitante->RecibeMensaje(MSG_DISPARADO, m_pBicho);
        if (m_bQuitado) break;
        if (CMundo* mundo = GetMundo()) {
            mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_VISI);
            mundo->RemoveBicho(m_pBicho);
        }
        m_bQuitado = 1;
        break;
    }
    case MSG_ANUNCIA_VISITA: {
        // One visitor is remembered, so a later announcement replaces the earlier one.
        CBicho* quien = static_cast<CBicho*>(datos);
        if (!quien) break;
        // A viewpoint already triggered sends its visitor on at once.
        if (m_bQuitado)
            quien->RecibeMensaje(MSG_DISPARADO, m_pBicho);
        else
            m_visitante.Set(quien);
        break;
    }
    case MSG_FIN_VISITA:
        m_pBicho->Flags(2) &= ~FLAG_LIBRE;
        break;
    default:
        break;
    }
}

int32_t ComporMarcadorVista::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The fields are emptied before the base part is read, so a record that fails or is not loaded
    // leaves no earlier visitor behind.
    if (!bEscribe) {
        m_bQuitado = 0;
        m_visitante.Set(nullptr);
        m_byte = 0;
    }
    if (CComportamiento::Serialize(bEscribe, flujo) != 0) return 1;
    // A behaviour that is not loaded has nothing after the base part, in writing and in reading
    // alike.
    if (!m_bCargado) return 0;
    // A triggered viewpoint has left the world, so only its visitor and the spare byte travel.
    if (SerializeRefBichoReferencia(bEscribe, &m_visitante, flujo) != 0 ||
        SerializeU8(bEscribe, &m_byte, flujo) != 0)
        return 1;
    return 0;
}
