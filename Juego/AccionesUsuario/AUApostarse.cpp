// The guard post's binding and saved form.
#include "Juego/AccionesUsuario/AUApostarse.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// The sight a posted unit keeps: active, and the categories a post watches for.
constexpr uint32_t FLAGS_VISTA_APOSTADO = 0x800801F;
} // namespace

// Constructor and destructor are defined here, where CComponenteVista is a complete type; the
// header only forward-declares it, and unique_ptr cannot delete an incomplete type.
AUApostarse::AUApostarse() = default;
AUApostarse::~AUApostarse() = default;

int32_t AUApostarse::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETA;
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    // Made only once the base has loaded, so a failed Load adds no look component. A null node
    // still gives one, loaded with null parameters.
    m_vigilador = std::make_unique<CComponenteVista>();
    m_vigilador->LoadParams(nodo ? nodo->GetHijo("VIGILADOR") : nullptr);
    return 0;
}

int32_t AUApostarse::Attach(CBicho* bicho, ComporUsuario* compor) {
    if (CAccionUsuario::Attach(bicho, compor) != 0) return 1;
    // A nonzero return from SetBicho is what lets the movement manager be bound, while Attach
    // itself reports success with 0.
    if (m_vigilador && bicho && m_vigilador->SetBicho(bicho) != 0 && compor)
        m_vigilador->SetGestorMovimiento(compor->GetGestorMovimiento());
    // The post watches through its own look: the unit's sight sees nothing of its own meanwhile.
    if (Vista* v = bicho ? bicho->GetVista() : nullptr) {
        v->Activa(false);
        v->PideVaciado();
    }
    return 0;
}

void AUApostarse::Detach() {
    if (m_vigilador) {
        // The component is unbound but not destroyed, so a later Attach can bind the same one to
        // another unit.
        m_vigilador->Reset();
        m_vigilador->ClearBicho();
        m_vigilador->ClearGestorMovimiento();
    }
    CAccionUsuario::Detach();
}

void AUApostarse::OnResetBicho() {
    if (m_vigilador && m_pCompor) m_vigilador->SetGestorMovimiento(m_pCompor->GetGestorMovimiento());
    AjustaVista();
}

void AUApostarse::AjustaVista() {
    if (Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr) v->SetFlags(FLAGS_VISTA_APOSTADO);
}

int32_t AUApostarse::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) m_fase = FASE_QUIETA;
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    int32_t hay = m_vigilador ? 1 : 0;
    // FASE_QUIETA is the sole phase accepted, in both directions; hay must be exactly 0 or 1.
    if (SerializeI32(e, &m_fase, f) != 0 || m_fase != FASE_QUIETA || SerializeI32(e, &hay, f) != 0 || hay < 0 ||
        hay > 1) {
        m_fase = FASE_QUIETA;
        m_bCargada = 0;
        return 1;
    }
    // A save may hold a component that Load did not create, so it is made before its data is read.
    // When writing, hay is 1 only if the component exists, so the call below has an object either
    // way.
    if (!e && hay && !m_vigilador) m_vigilador = std::make_unique<CComponenteVista>();
    if (hay && m_vigilador->Serialize(e, f) != 0) {
        m_bCargada = 0;
        return 1;
    }
    return 0;
}
