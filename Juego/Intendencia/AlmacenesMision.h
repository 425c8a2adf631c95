// The script's shared stores: named flags, typed mission variables, the unlock conditions the command
// interface registers, and the table of local mission codes. Other parts of the game name the first
// three CFlagsMision, CVariablesMision and CTablaDesbloqueos; those are aliases of these classes.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

class CListaFlags {
public:
    struct CFlag {
        uint8_t valor = 0;
        char nombre[32] = {};
    };
    // One flag per item of the node, value 0; null gives an empty list. Always 0.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // Index of the last flag of exactly that name (case-sensitive); -1 when none.
    int32_t FindFlag(const char* nombre) const;
    // Every rule's flag condition reads here each tick: the bound is tested in bytes, one unsigned
    // compare, rather than through the count (a division by the record's size).
    uint8_t GetValor(int32_t indice) const {
        const char* inicio = reinterpret_cast<const char*>(m_flags.data());
        const size_t bytes = size_t(reinterpret_cast<const char*>(m_flags.data() + m_flags.size()) - inicio);
        return size_t(uint32_t(indice)) * sizeof(CFlag) < bytes ? m_flags.data()[size_t(indice)].valor : 0;
    }
    uint8_t GetValorPorNombre(const char* nombre) const { return GetValor(FindFlag(nombre)); }
    void SetValor(int32_t indice, uint8_t valor);
    void SetValorPorNombre(const char* nombre, uint8_t valor) { SetValor(FindFlag(nombre), valor); }
    int32_t GetNum() const { return int32_t(m_flags.size()); }
    const char* GetNombre(int32_t i) const { return i >= 0 && i < GetNum() ? m_flags[size_t(i)].nombre : ""; }
    int32_t Serialize(CCursorGrabacion& c);

private:
    bool m_cargado = false;
    std::vector<CFlag> m_flags;
};

class CListaVariablesMision {
public:
    enum { TIPO_INT = 0, TIPO_FLOAT = 1, TIPO_STR = 2, TIPO_BOOL = 3 };
    struct CVariable {
        std::string nombre;
        int32_t tipo = -1;
        int32_t entero = 0;
        float real = 0.0f;
        bool hayTexto = false;
        std::string texto;
        uint8_t logico = 0;
    };
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // First variable of that name, case ignored; -1 when none.
    int32_t FindVariable(const char* nombre) const;
    static int32_t FindTipo(const char* nombre);
    CVariable* GetVariable(int32_t i) { return i >= 0 && i < GetNum() ? &m_variables[size_t(i)] : nullptr; }
    int32_t GetNum() const { return int32_t(m_variables.size()); }
    // Stores a count in a variable of any numeric kind (an event counter, for one).
    void SetEntero(int32_t i, int32_t valor);
    // One variable's value in its saved form (after its name and type).
    static void SerializeValor(CCursorGrabacion& c, CVariable& v);
    int32_t Serialize(CCursorGrabacion& c);

private:
    bool m_cargado = false;
    std::vector<CVariable> m_variables;
};

class CCondicionesDesbloqueo {
public:
    void Init();
    void Free();
    // The index of the name (case ignored), registering it when new; -1 for null.
    int32_t Register(const char* nombre);
    int32_t Find(const char* nombre) const;
    uint8_t GetValor(int32_t indice) const;
    void SetValor(int32_t indice, uint8_t valor);
    int32_t Serialize(CCursorGrabacion& c);

private:
    bool m_cargado = false;
    std::vector<uint8_t> m_valores;
    std::vector<std::string> m_nombres;
};

// The local mission code of a "LOCAL"/"MISION" name (case ignored); -1 for an unknown or null one.
int32_t GetNumMisionLocal(const char* codigo);

using CFlagsMision = CListaFlags;
using CVariablesMision = CListaVariablesMision;
using CTablaDesbloqueos = CCondicionesDesbloqueo;
