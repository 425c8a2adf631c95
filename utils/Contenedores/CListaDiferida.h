// A list that is never changed while it may be walked: additions, removals and clears are queued as
// operations and applied in ring order at fixed points of the world tick.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

template <class T> class CListaDiferida {
public:
    enum TipoOperacion : int32_t { OP_ALTA = 1, OP_BAJA = 2, OP_VACIA = 3 };
    struct COperacion {
        int32_t tipo;
        T* item;
    };

    CListaDiferida() = default;
    ~CListaDiferida() { Free(); }
    CListaDiferida(const CListaDiferida&) = delete;
    CListaDiferida& operator=(const CListaDiferida&) = delete;

    // Present once the pending operations are counted in (a clear does not change the answer).
    bool Contiene(const T* item) const {
        bool presente = m_elementos.FindNodo(const_cast<T*>(item)) != nullptr;
        for (const CNodoListaBase* n = m_pendientes.GetCabeza()->m_sig; n != m_pendientes.GetCabeza();
             n = n->m_sig) {
            const COperacion& op = static_cast<const CNodoLista<COperacion>*>(n)->m_item;
            if (op.item != item) continue;
            if (op.tipo == OP_ALTA) presente = true;
            if (op.tipo == OP_BAJA) presente = false;
        }
        return presente;
    }

    // Tail forms: refused while the ring is being applied.
    bool EncolaAlta(T* item) { return Encola(OP_ALTA, item, false); }
    bool EncolaBaja(T* item) { return Encola(OP_BAJA, item, false); }
    bool EncolaVaciado() { return Encola(OP_VACIA, nullptr, false); }
    // Head forms: the add ignores the lock, the remove does not.
    bool EncolaAltaDelante(T* item) { return Encola(OP_ALTA, item, true); }
    bool EncolaBajaDelante(T* item) {
        if (m_bloqueosPendientes) return false;
        return Encola(OP_BAJA, item, true);
    }

    // Applies the pending operations strictly in ring order and empties the ring.
    void Aplica() {
        m_bloqueosPendientes++;
        COperacion op;
        while (m_pendientes.PopPrimero(&op)) {
            if (op.tipo == OP_ALTA)
                m_elementos.Add(op.item); // dropped while the applied list is walked
            else if (op.tipo == OP_BAJA)
                m_elementos.Remove(op.item);
            else
                m_elementos.Clear();
        }
        m_bloqueosPendientes--;
    }

    void Free() {
        m_pendientes.Clear();
        m_elementos.Clear();
        m_bloqueosPendientes = 0;
        m_usos = 0;
    }

    CLista<T*>& GetElementos() { return m_elementos; }
    const CLista<T*>& GetElementos() const { return m_elementos; }
    uint32_t GetNumPendientes() const { return m_pendientes.GetNumElementos(); }
    // A walker of the pending ring (FindBicho) reads it through this.
    const CLista<COperacion>& GetPendientes() const { return m_pendientes; }
    bool IsBloqueada() const { return m_bloqueosPendientes != 0; }
    // Tests and the tick hold the ring as Aplica does.
    void Bloquea() { m_bloqueosPendientes++; }
    void Desbloquea() {
        if (m_bloqueosPendientes) m_bloqueosPendientes--;
    }

    int32_t m_usos = 0;

private:
    bool Encola(int32_t tipo, T* item, bool delante) {
        if (!delante && m_bloqueosPendientes) return false;
        const COperacion op{tipo, item};
        return delante ? m_pendientes.AddPrimero(op) : m_pendientes.Add(op);
    }

    CLista<T*> m_elementos;
    CLista<COperacion> m_pendientes; // never walked with its own iterator lock: the lock is ours
    uint32_t m_bloqueosPendientes = 0;
};
