// Per-prefix counters that make unique names: prefix followed by five digits.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CFlujoGrabacion;

class CContadorNombres {
public:
    static constexpr int TAM_PREFIJO = 32;
    // No mission names so many owners: a saved game that counts more is damaged.
    static constexpr int32_t MAX_PREFIJOS_GUARDADOS = 1 << 20;

    void Init() {
        m_contadores.clear();
        m_indice.clear();
    }
    // Writes "%s%05d" into nombre (capacity bytes, always terminated); the prefix is cut to 29
    // characters. Every owner of a mission gets its names: the table has no fixed size.
    bool GetNombreUnico(const char* prefijo, char* nombre, int capacidad);
    // Saved form: built byte, then the counters as a counted list of {prefix, value}. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    struct CContador {
        char prefijo[TAM_PREFIJO];
        int32_t valor;
    };
    void Indexa(size_t i) { m_indice.emplace(m_contadores[i].prefijo, i); }
    std::vector<CContador> m_contadores;
    // Where each prefix's counter lies, its first if a saved game repeats it: a name is asked for each
    // weapon and patrolman a mission makes, and the prefixes are as many as their owners.
    std::unordered_map<std::string, size_t> m_indice;
};
