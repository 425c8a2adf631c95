// The stand-in door: its passage enters the path passages when the door enters the world and leaves
// them with the door.
#include "Juego/Provisionales/PuertaTransfer.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

// Joins the door's sector to a destination sector through the path passages. Load reads the
// destination, OnInsertaEnMundo resolves both sectors and registers the passage, and Quita
// withdraws it on reload, on losing the creature and on destruction. m_registrada tells whether
// there is a passage to withdraw, so Quita may be called repeatedly.
ComporPuerta::~ComporPuerta() {
    Quita();
}

int32_t ComporPuerta::Load(CNodoEtiqueta* nodo) {
    // The old passage leads to the previous destination, so it goes before new data is read.
    Quita();
    if (CComportamiento::Load(nodo) != 0) return 1;
    const CNodoEtiqueta* destino = nodo ? nodo->GetHijo("DESTINO") : nullptr;
    // An empty scenario name marks a door without destination, which still loads correctly.
    m_escenario[0] = 0;
    if (destino) {
        destino->GetCadena("ESC", m_escenario, sizeof(m_escenario), "");
        destino->GetVector3("XYZ", m_destino, 0.0f, 0.0f, 0.0f);
    }
    return 0;
}

void ComporPuerta::OnInsertaEnMundo() {
    CBicho* b = GetBicho();
    if (!b || m_registrada) return;
    // Set before the destination is examined, so a door that leads nowhere still carries its door
    // data.
    b->SetTipoObjeto(TPB_PUERTA, &m_datos);
    if (!m_escenario[0]) return;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t escenario = mundo->GetNumEscenario(m_escenario);
    // The creature may have no sector yet; then the one under its position is used.
    CSector* desde =
        b->GetSector() ? b->GetSector() : mundo->GetSectorBajo(b->GetEscenario(), b->GetPosicion());
    CSector* hacia = escenario >= 0 ? mundo->GetSectorBajo(escenario, m_destino) : nullptr;
    if (!desde || !hacia) {
        plat::Traza("ComporPuerta: %s no une dos sectores (destino %s)", b->GetNombre(), m_escenario);
        return;
    }
    m_paso = CPuertaCamino();
    m_paso.puerta = b;
    m_paso.destino = hacia;
    std::memcpy(m_paso.punto, m_destino, sizeof(m_destino));
    std::memcpy(m_paso.posicion, b->GetPosicion(), sizeof(m_paso.posicion));
    m_datos.escenarioDestino = escenario;
    GetPasosCamino().SetPuerta(desde, &m_paso);
    // Reached only when both sectors exist; otherwise a later insertion tries again.
    m_registrada = true;
}

void ComporPuerta::ClearBicho() {
    Quita();
    CComportamiento::ClearBicho();
}

void ComporPuerta::Quita() {
    if (m_registrada) GetPasosCamino().RemovePuerta(m_paso.puerta);
    m_registrada = false;
}
