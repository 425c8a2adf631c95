// The agenda: the perceptions a soldier's behaviour works through, highest first. It owns its copies
// and holds at most MAX_PERCEPCIONES of them: filing one more drops the weakest with a trace.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"

#include <cstdint>
#include <list>

class CListaPercepciones {
public:
    static constexpr int32_t MAX_PERCEPCIONES = 32;
    using Iterador = std::list<CPercepcion>::iterator;

    bool IsVacia() const { return m_lista.empty(); }
    int32_t GetNum() const { return int32_t(m_lista.size()); }
    // Copies the head; false (and the record untouched) when the agenda is empty.
    bool GetPrimera(CPercepcion* salida) const;
    const CPercepcion* GetCabeza() const { return m_lista.empty() ? nullptr : &m_lista.front(); }
    // Refused while the no-append byte is set.
    bool Append(const CPercepcion& p);
    void InsertaPrimera(const CPercepcion& p);
    Iterador InsertaAntes(Iterador pos, const CPercepcion& p);
    Iterador Remove(Iterador pos) { return m_lista.erase(pos); }
    void RemovePrimera() {
        if (!m_lista.empty()) m_lista.pop_front();
    }
    void Vacia() { m_lista.clear(); }
    Iterador Begin() { return m_lista.begin(); }
    Iterador End() { return m_lista.end(); }
    const std::list<CPercepcion>& GetLista() const { return m_lista; }

    uint8_t m_bNoAnadir = 0;

private:
    // Keeps the bound: the last of equal lowest priority goes.
    void Recorta();
    std::list<CPercepcion> m_lista;
};
