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
    // One flag per item of the node, value 0; null gives an empty list. Always 0.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // Index of the last flag of exactly that name (case-sensitive); -1 when none.
    int32_t FindFlag(const char* nombre) const;
    // Every rule's flag condition reads here each tick: the values sit apart from the names, one byte
    // each, so a read is one unsigned compare and one load.
    uint8_t GetValor(int32_t indice) const {
        return uint32_t(indice) < m_valores.size() ? m_valores[size_t(indice)] : 0;
    }
    // The values as they stand, for a pass that reads many of them: it sees every later change of a
    // value and holds until the list is loaded, read or freed again.
    struct CVista {
        const uint8_t* valores = nullptr;
        uint32_t num = 0;
        uint8_t GetValor(int32_t indice) const { return uint32_t(indice) < num ? valores[size_t(indice)] : 0; }
    };
    CVista GetVista() const { return {m_valores.data(), uint32_t(m_valores.size())}; }
    uint8_t GetValorPorNombre(const char* nombre) const { return GetValor(FindFlag(nombre)); }
    void SetValor(int32_t indice, uint8_t valor);
    void SetValorPorNombre(const char* nombre, uint8_t valor) { SetValor(FindFlag(nombre), valor); }
    int32_t GetNum() const { return int32_t(m_valores.size()); }
    const char* GetNombre(int32_t i) const { return i >= 0 && i < GetNum() ? m_nombres[size_t(i)].texto : ""; }
    int32_t Serialize(CCursorGrabacion& c);

private:
    struct CNombre {
        char texto[32] = {};
    };
    bool m_cargado = false;
    std::vector<uint8_t> m_valores;
    std::vector<CNombre> m_nombres; // as many as values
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
