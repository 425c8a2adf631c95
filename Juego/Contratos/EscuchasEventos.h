// Which mission events may be heard beyond the script's own rules: by its subscribers, groups and
// objectives, by the world's bombardments, by the interface, the briefings and the current screen.
// Nearly every event of a running mission is heard by rules alone; the script keeps a set of the codes
// anyone else may hear, so that such an event skips the calls to every other stage. The set is a
// superset: a code in it goes through every stage as before, one out of it cannot be heard by any.
// The script marks those codes in the rules' own index of codes, so an event reads one slot for both.
#pragma once

#include <cstdint>
#include <vector>

class CCodigosEscuchados {
public:
    void Vacia() {
        m_codigos.clear();
        m_todos = false;
    }
    void Add(uint32_t codigo) { m_codigos.push_back(codigo); }
    // For a listener that reacts to every code.
    void AddTodos() { m_todos = true; }
    bool IsTodos() const { return m_todos; }
    // In any order, and a code may come more than once.
    const std::vector<uint32_t>& GetCodigos() const { return m_codigos; }

private:
    std::vector<uint32_t> m_codigos;
    bool m_todos = false;
};

// Moved on by whatever may come to hear a code it did not hear before (a load, a restored game, a
// subscription, another screen): the script takes its set again at its next event.
inline uint32_t& VersionEscuchasEventos() {
    static uint32_t version = 0;
    return version;
}
inline void CambianEscuchasEventos() {
    ++VersionEscuchasEventos();
}

// Mission events that went past the interface unheard (none of it waits for their codes). A panel that
// answers every event alike, whatever its code, catches up with them when it is next read or drawn.
inline uint32_t& EventosMisionPasados() {
    static uint32_t pasados = 0;
    return pasados;
}
