// The input mapper as the command interface asks it: held actions and the actions a mapped-action
// event carries.
#pragma once

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Main/Entrada/CMapeadorInput.h"

// Holds a plain pointer to the mapper and does not own it. Until SetMapeador is called, the
// questions about active actions, events and key names answer false or an empty string.
class CAccionesInterfaz : public IAccionesMapeadas {
public:
    void SetMapeador(const CMapeadorInput* mapeador) { m_pMapeador = mapeador; }
    bool IsAccionActiva(int32_t accion) const override {
        return m_pMapeador && m_pMapeador->IsAccionActiva(accion);
    }
    bool IsAccionEnEvento(const CEventoEntrada& evento, int32_t accion) const override {
        const CListaAccionesEvento* lista =
            m_pMapeador ? m_pMapeador->GetAccionesEvento(evento.teclaX) : nullptr;
        if (!lista) return false;
        // Both limits apply, so a count above MAX_ACCIONES_LISTA does not carry the search past
        // that many entries.
        for (int32_t i = 0; i < lista->num && i < MAX_ACCIONES_LISTA; ++i)
            if (lista->acciones[i] == accion) return true;
        return false;
    }
    // The leading :: picks the free function; without it the method would call itself without end.
    // No mapper is needed.
    int32_t FindAccion(const char* nombre) const override { return ::FindAccion(nombre); }
    std::string GetNombresTeclas(int32_t accion) const override {
        return m_pMapeador ? m_pMapeador->GetNombresTeclas(accion) : std::string();
    }

private:
    const CMapeadorInput* m_pMapeador = nullptr;
};
