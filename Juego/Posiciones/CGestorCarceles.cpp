// Reading the prisons and finding their posts and free cells.
#include "Juego/Posiciones/CGestorCarceles.h"

#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <new>
#include <strings.h>

void CCarcel::Reset() {
    cargada = 0;
    nombre[0] = posicionPatrulla[0] = 0;
    patrulla = nullptr;
    for (int32_t i = 0; i < MAX_CELDAS; i++) {
        celdas[i].reset();
        posCeldas[i] = nullptr;
    }
}

int32_t CCarcel::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (!nodo) return 1;
    nodo->GetNombre32("NOMBRE", nombre, "");
    nodo->GetNombre32("POSICION_PATRULLA", posicionPatrulla, "");
    // The patrol post is required, whereas the cell list below is optional: a prison without it
    // still loads, with no cells.
    if (!posicionPatrulla[0]) {
        plat::Traza("Carcel %s sin POSICION_PATRULLA", nombre);
        return 1;
    }
    if (CNodoEtiqueta* lista = nodo->GetHijo("POSICIONES_CARCEL")) {
        // Entries past the eighth are ignored without failing: a list of 10 keeps its first 8.
        const int32_t n = lista->GetNumItems() < MAX_CELDAS ? lista->GetNumItems() : MAX_CELDAS;
        for (int32_t i = 0; i < n; i++) {
            celdas[i].reset(new (std::nothrow) char[32]);
            if (!celdas[i]) return 1;
            // Gives the cell a valid empty name even if the item turns out to be null.
            celdas[i][0] = 0;
            if (CNodoEtiqueta* item = lista->GetItem(i)) item->ToNombre32(celdas[i].get());
        }
    }
    cargada = 1;
    return 0;
}

// Turns names into pointers owned by the bank, so the bank must be loaded first and this repeated
// whenever its positions are replaced. A cell without a name gets null, which GetCeldaLibre skips.
void CCarcel::Resuelve(CPosicionesEstrategicas& banco) {
    patrulla = banco.FindPosicion(posicionPatrulla);
    for (int32_t i = 0; i < MAX_CELDAS; i++)
        posCeldas[i] = celdas[i] ? banco.FindPosicion(celdas[i].get()) : nullptr;
}

CPosicionEstrategica* CCarcel::GetCeldaLibre() const {
    // Free means that the position has no linked unit, so the answer is as fresh as the last
    // ActualizaEnlace. The first free cell in list order wins.
    for (CPosicionEstrategica* p : posCeldas)
        if (p && !p->enlace) return p;
    return nullptr;
}

int32_t CGestorCarceles::Load(CNodoEtiqueta* nodo) {
    Vacia();
    m_cargado = 0;
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo("CARCELES") : nullptr;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    if (n <= 0) return 1;
    for (int32_t i = 0; i < n; i++) {
        std::unique_ptr<CCarcel> c(new (std::nothrow) CCarcel);
        if (!c || c->Load(lista->GetItem(i)) != 0) {
            // One bad prison discards those already read, so the indices never refer to a partial
            // list.
            Vacia();
            return 1;
        }
        m_carceles.push_back(std::move(c));
    }
    m_cargado = 1;
    return 0;
}

void CGestorCarceles::Resuelve(CPosicionesEstrategicas& banco) {
    for (auto& c : m_carceles)
        c->Resuelve(banco);
}

int32_t CGestorCarceles::GetIndice(const char* nombre) const {
    // Case is ignored and the first match wins. A null or unknown name gives -1, which GetCarcel
    // turns into null for the lookups by name.
    for (size_t i = 0; nombre && i < m_carceles.size(); i++)
        if (strcasecmp(m_carceles[i]->nombre, nombre) == 0) return int32_t(i);
    return -1;
}

CPosicionEstrategica* CGestorCarceles::GetPosicionPatrulla(int32_t i) const {
    const CCarcel* c = GetCarcel(i);
    return c ? c->patrulla : nullptr;
}

CPosicionEstrategica* CGestorCarceles::GetCeldaLibre(int32_t i) const {
    const CCarcel* c = GetCarcel(i);
    return c ? c->GetCeldaLibre() : nullptr;
}
