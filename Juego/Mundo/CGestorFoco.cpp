// The focus holder of the player's view.
#include "Juego/Mundo/CGestorFoco.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <vector>

// Picks the one unit the view follows from an explicit unit and a waiting queue, with a suspension
// that hides both. The setters only store state and GetFoco decides from it at each call, so the
// answer follows every change at once. GetFoco reads the queue's head without removing it. Units
// are held as plain pointers, so Olvida has to run before a unit is destroyed, or GetFoco could
// return a dangling one.
CBicho* CGestorFoco::GetFoco() const {
    if (suspendido) return nullptr;
    if (hayExplicito && explicito) return explicito;
    if (permiteCola && !cola.IsVacia())
        return static_cast<const CNodoLista<CBicho*>*>(cola.GetCabeza()->m_sig)->m_item;
    return nullptr;
}

void CGestorFoco::SetBichoSeleccion(CBicho* bicho) {
    explicito = bicho;
    hayExplicito = bicho ? 1 : 0;
    prioridad = PRIORIDAD_SELECCION;
    suspendido = 0;
    plat::Traza("foco: seleccion %s", bicho ? bicho->GetNombre() : "(ninguno)");
}

// An equal priority does not replace: with 2 held, a new 2 or 1 is ignored and the suspension
// stays as it was, while a held 1 gives way to 2.
void CGestorFoco::SetBichoFoco(CBicho* bicho, int32_t nueva) {
    if (hayExplicito && explicito && prioridad >= nueva) return;
    explicito = bicho;
    hayExplicito = bicho ? 1 : 0;
    prioridad = nueva;
    suspendido = 0;
    plat::Traza("foco: %s con prioridad %d", bicho ? bicho->GetNombre() : "(ninguno)", nueva);
}

void CGestorFoco::AddCola(CBicho* bicho) {
    if (!bicho) return;
    if (suspendido) {
        suspendido = 0;
        cola.AddPrimero(bicho);
    } else {
        cola.Add(bicho);
    }
}

void CGestorFoco::RemoveCola(CBicho* bicho) {
    cola.Remove(bicho);
}

void CGestorFoco::Olvida(CBicho* bicho) {
    // Remove takes out one node per call, so a unit queued twice needs the loop to go completely.
    while (cola.Remove(bicho)) {
    }
    if (explicito == bicho) {
        explicito = nullptr;
        hayExplicito = 0;
    }
}

int32_t CGestorFoco::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    std::vector<CBicho*> enCola;
    if (bEscribe)
        for (const CNodoListaBase* n = cola.GetCabeza()->m_sig; n != cola.GetCabeza(); n = n->m_sig)
            enCola.push_back(static_cast<const CNodoLista<CBicho*>*>(n)->m_item);
    if (SerializeListaBichos(bEscribe, enCola, flujo) != 0) return 1;
    uint8_t flagsFoco[4] = {cargado, hayExplicito, permiteCola, 0};
    int32_t prio = prioridad;
    uint8_t susp = suspendido;
    CBicho* exp = explicito;
    for (uint8_t& b : flagsFoco)
        if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    if (SerializeI32(bEscribe, &prio, flujo) != 0 || SerializeU8(bEscribe, &susp, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &exp, flujo) != 0)
        return 1;
    if (bEscribe) return 0;
    if (flagsFoco[0] > 1 || flagsFoco[1] > 1 || flagsFoco[2] > 1 || susp > 1 || (flagsFoco[1] && !exp)) {
        plat::Traza("foco: datos no validos en la partida");
        return 1;
    }
    // The read queue is built aside, so a null unit or a refused Add returns before any member has
    // changed.
    CLista<CBicho*> nueva;
    for (CBicho* b : enCola)
        if (!b || !nueva.Add(b)) return 1;
    cola.Clear();
    while (!nueva.IsVacia()) {
        CBicho* b = nullptr;
        nueva.PopPrimero(&b);
        cola.Add(b);
    }
    cargado = flagsFoco[0];
    hayExplicito = flagsFoco[1];
    permiteCola = flagsFoco[2];
    prioridad = prio;
    suspendido = susp;
    explicito = exp;
    return 0;
}
