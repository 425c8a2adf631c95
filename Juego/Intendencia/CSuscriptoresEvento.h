// The mission's subscribers to its events: creatures (and command entities) hear an event as message 50,
// script groups through their event entry. A subscription made while a delivery walks the list is
// refused.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>
#include <vector>

class CBicho;

// The message a subscribed creature receives, with the event code as its data.
constexpr int32_t MSG_EVENTO_MISION = 50;

class CSuscriptoresEvento {
public:
    enum { TIPO_BICHO = 0, TIPO_GRUPO = 1 };
    struct CSuscriptorEvento {
        uint32_t codigo = 0;
        int32_t tipo = TIPO_BICHO;
        char nombre[32] = {};
        CRefObjeto objeto;
    };
    void Init();
    void Free();
    // 0, or 1 while a delivery walks the list (nothing is added then).
    int32_t Add(uint32_t codigo, int32_t tipo, CReceptorMensajes* objeto);
    bool IsSuscrito(uint32_t codigo, int32_t tipo, const CReceptorMensajes* objeto) const;
    // 0 when the first matching subscription went, 1 when none was found.
    int32_t Remove(uint32_t codigo, int32_t tipo, const CReceptorMensajes* objeto);
    // Step 1 of a delivery: every subscription of the code, first to last.
    // Every event of a mission comes here, most of them to a list with no subscriber: that case costs no call.
    void Entrega(uint32_t codigo) {
        if (!m_suscripciones.empty()) EntregaLista(codigo);
    }
    bool HaySuscriptores() const { return !m_suscripciones.empty(); }
    void AddEscuchas(CCodigosEscuchados& escuchas) const {
        for (const CSuscriptorEvento& s : m_suscripciones)
            escuchas.Add(s.codigo);
    }
    void Restore();
    int32_t Serialize(CCursorGrabacion& c);
    int32_t GetNum() const { return int32_t(m_suscripciones.size()); }
    const CSuscriptorEvento& Get(int32_t i) const { return m_suscripciones[size_t(i)]; }

private:
    void EntregaLista(uint32_t codigo);
    bool m_cargado = false;
    int32_t m_reservado = 0;
    int32_t m_recorridos = 0;
    std::vector<CSuscriptorEvento> m_suscripciones;
};
