// The event subscribers: subscribing, delivery, name resolution after a load, saved form.
#include "Juego/Intendencia/CSuscriptoresEvento.h"
#include "Juego/Contratos/EscuchasEventos.h"

#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Intendencia/CSeccionesScript.h"

#include <cstring>

void CSuscriptoresEvento::Init() {
    m_suscripciones.clear();
    m_cargado = true;
}

void CSuscriptoresEvento::Free() {
    m_suscripciones.clear();
    m_cargado = false;
}

int32_t CSuscriptoresEvento::Add(uint32_t codigo, int32_t tipo, CReceptorMensajes* objeto) {
    // The change is announced before the refusal test, so a call refused with 1 announces one too.
    // There is no search for an equal subscription: adding the same one twice delivers the event
    // twice.
    CambianEscuchasEventos();
    if (m_recorridos > 0 || !objeto) return 1;
    CSuscriptorEvento s;
    s.codigo = codigo;
    s.tipo = tipo;
    // The name is kept beside the reference because only the name is saved; Restore finds the
    // object again from it.
    CopiaNombre(s.nombre, 32, objeto->GetNombre());
    s.objeto.Set(objeto);
    m_suscripciones.push_back(std::move(s));
    return 0;
}

bool CSuscriptoresEvento::IsSuscrito(uint32_t codigo, int32_t tipo, const CReceptorMensajes* objeto) const {
    for (const CSuscriptorEvento& s : m_suscripciones)
        if (s.codigo == codigo && s.tipo == tipo && s.objeto.Get() == objeto) return true;
    return false;
}

// A result of 1 covers both a list locked by a delivery and a subscription not found. Of two equal
// subscriptions one stays, and the order of the rest is kept.
int32_t CSuscriptoresEvento::Remove(uint32_t codigo, int32_t tipo, const CReceptorMensajes* objeto) {
    if (m_recorridos > 0) return 1;
    for (auto it = m_suscripciones.begin(); it != m_suscripciones.end(); ++it)
        if (it->codigo == codigo && it->tipo == tipo && it->objeto.Get() == objeto) {
            m_suscripciones.erase(it);
            return 0;
        }
    return 1;
}

void CSuscriptoresEvento::EntregaLista(uint32_t codigo) {
    // The list cannot grow or shrink during the walk, so indices stay valid even when a subscriber
    // sends another event from inside its handling.
    ++m_recorridos;
    for (size_t i = 0; i < m_suscripciones.size(); ++i) {
        const CSuscriptorEvento& s = m_suscripciones[i];
        CReceptorMensajes* objeto = s.objeto.Get();
        // An entry whose object is gone, or was not found by Restore, stays in the list and is
        // passed over.
        if (s.codigo != codigo || !objeto) continue;
        // The code travels as the pointer's own value, so the receiver converts it back and must
        // not dereference it.
        objeto->RecibeMensaje(MSG_EVENTO_MISION, reinterpret_cast<void*>(uintptr_t(codigo)));
    }
    // This is a count, not a flag: when a nested delivery ends it goes from 2 to 1, and Add and
    // Remove stay refused until the outer one brings it to 0.
    --m_recorridos;
}

// Rebuilds the references that Serialize does not save, so it must run after the list is read and
// once the world's creatures and the script's groups exist. A name without an owner leaves an
// empty reference.
void CSuscriptoresEvento::Restore() {
    CMundo* mundo = ::GetMundo();
    auto* guion = mundo ? static_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    for (CSuscriptorEvento& s : m_suscripciones) {
        if (s.tipo == TIPO_BICHO) {
            // A command entity listens as a creature does; it is found among the world's entities.
            CReceptorMensajes* o = mundo ? mundo->FindBicho(s.nombre) : nullptr;
            if (!o && mundo) {
                CLista<Ente*>& entes = mundo->GetEntes();
                // The list is circular, so the walk ends on reaching its head node again; the
                // first entity with exactly this name wins.
                for (CNodoListaBase* n = entes.GetPrimerNodo(); !o && n != entes.GetCabeza(); n = n->m_sig) {
                    Ente* e = static_cast<CNodoLista<Ente*>*>(n)->m_item;
                    if (std::strcmp(e->GetNombre(), s.nombre) == 0) o = e;
                }
            }
            s.objeto.Set(o);
        }
        else
            s.objeto.Set(guion ? guion->GetGrupos().FindGrupo(s.nombre, nullptr) : nullptr);
    }
}

int32_t CSuscriptoresEvento::Serialize(CCursorGrabacion& c) {
    c.Bool(m_cargado);
    c.Relleno(3);
    c.I32(m_reservado);
    int32_t n = GetNum();
    c.Cuenta(n);
    // On reading, the list is remade with n blank entries for the loop to fill; if the cursor has
    // failed the count is not used and the list is left empty.
    if (!c.Escribe()) m_suscripciones = std::vector<CSuscriptorEvento>(c.Fallo() ? 0 : size_t(n));
    for (CSuscriptorEvento& s : m_suscripciones) {
        c.U32(s.codigo);
        c.I32(s.tipo);
        c.Nombre(s.nombre, 32);
    }
    c.Presencia(m_cargado);
    return c.Resultado();
}
