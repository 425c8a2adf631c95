// Flags, variables, unlock conditions and local mission codes of the mission script.
#include "Juego/Intendencia/AlmacenesMision.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

// Keeps three stores of named values and turns names into the numeric indices by which the values
// are then read and written. An index is a position in the store's arrays: it holds until the
// store is loaded, read or freed again, a bad index reads as 0 or null, and a write through one is
// ignored. Each Serialize runs the same field order for saving and reading, and when reading it
// sizes the containers from the stored count and presence mark before passing the elements. The
// last function maps mission names to codes by their place in a table.
int32_t CListaFlags::Load(const CNodoEtiqueta* nodo) {
    Free();
    const int n = nodo ? nodo->GetNumItems() : 0;
    for (int i = 0; i < n; ++i) {
        CNombre f;
        // A null item still takes a slot, with a blank name, so a flag's index equals its item's
        // position in the node.
        if (const CNodoEtiqueta* item = nodo->GetItem(i)) item->ToCadena(f.texto, sizeof(f.texto));
        m_nombres.push_back(f);
        m_valores.push_back(0);
    }
    m_cargado = true;
    return 0;
}

void CListaFlags::Free() {
    m_valores.clear();
    m_nombres.clear();
    m_cargado = false;
}

// The loop runs to the end on purpose, so among duplicates the last wins: with A, B, A the name A
// gives 2. The length test is needed because strncmp stops at 31 characters and would take a
// longer name with the same beginning for a match.
int32_t CListaFlags::FindFlag(const char* nombre) const {
    if (!nombre) return -1;
    int32_t encontrado = -1;
    for (int32_t i = 0; i < GetNum(); ++i)
        if (std::strncmp(m_nombres[size_t(i)].texto, nombre, 31) == 0 && std::strlen(nombre) <= 31)
            encontrado = i;
    return encontrado;
}

void CListaFlags::SetValor(int32_t i, uint8_t valor) {
    if (i >= 0 && i < GetNum()) m_valores[size_t(i)] = valor;
}

int32_t CListaFlags::Serialize(CCursorGrabacion& c) {
    int32_t n = GetNum();
    c.Bool(m_cargado);
    c.Relleno(3);
    c.Cuenta(n);
    const bool hay = c.Presencia(!m_valores.empty());
    if (!c.Escribe()) {
        // The stored count is used only when the presence mark says that elements follow; the
        // names are then sized from the values, so both arrays stay paired.
        m_valores.assign(hay ? size_t(n) : 0, 0);
        m_nombres.assign(m_valores.size(), CNombre{});
    }
    for (size_t i = 0; i < m_valores.size(); ++i) {
        c.U8(m_valores[i]);
        c.Nombre(m_nombres[i].texto, 32);
    }
    return c.Resultado();
}

// The position in the table is the enum value and also the type number that Serialize stores, so
// "FLOAT" must stay at 1. An unknown type gives -1, and such a variable carries no value.
int32_t CListaVariablesMision::FindTipo(const char* nombre) {
    static const char* const kTipos[] = {"INT", "FLOAT", "STR", "BOOL"};
    for (int32_t i = 0; i < 4; ++i)
        if (MismoNombre(nombre, kTipos[i])) return i;
    return -1;
}

int32_t CListaVariablesMision::Load(const CNodoEtiqueta* nodo) {
    Free();
    const int n = nodo ? nodo->GetNumItems() : 0;
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        CVariable v;
        if (item) {
            v.nombre = item->GetCadenaPtr("VAR", "");
            v.tipo = FindTipo(item->GetCadenaPtr("TIPO", nullptr));
            switch (v.tipo) {
            case TIPO_INT:
                v.entero = item->GetInt("VALOR", 0);
                break;
            case TIPO_FLOAT:
                v.real = item->GetFloat("VALOR", 0.0f);
                break;
            case TIPO_STR:
                // Marked as present even when VALOR is missing and the text is therefore empty.
                v.hayTexto = true;
                v.texto = item->GetCadenaPtr("VALOR", "");
                break;
            case TIPO_BOOL:
                v.logico = item->GetBool("VALOR", false) ? 1 : 0;
                break;
            default:
                break;
            }
        }
        m_variables.push_back(std::move(v));
    }
    m_cargado = true;
    return 0;
}

void CListaVariablesMision::Free() {
    m_variables.clear();
    m_cargado = false;
}

// Stops at the first match, unlike FindFlag, where the last duplicate wins.
int32_t CListaVariablesMision::FindVariable(const char* nombre) const {
    for (int32_t i = 0; i < GetNum(); ++i)
        if (MismoNombre(m_variables[size_t(i)].nombre.c_str(), nombre)) return i;
    return -1;
}

void CListaVariablesMision::SetEntero(int32_t i, int32_t valor) {
    CVariable* v = GetVariable(i);
    if (!v) return;
    // The count is converted to the variable's own type: 5 is stored as 5.0 in a FLOAT, as 1 in a
    // BOOL and as 5 in an INT. Texts and variables of unknown type keep what they had.
    if (v->tipo == TIPO_FLOAT)
        v->real = float(valor);
    else if (v->tipo == TIPO_BOOL)
        v->logico = valor != 0;
    else if (v->tipo == TIPO_INT)
        v->entero = valor;
}

// Uses v.tipo to choose the stored form, so the type must already be known when reading. An
// unknown type moves no bytes in either direction.
void CListaVariablesMision::SerializeValor(CCursorGrabacion& c, CVariable& v) {
    switch (v.tipo) {
    case TIPO_INT:
        c.I32(v.entero);
        break;
    case TIPO_FLOAT:
        c.F32(v.real);
        break;
    case TIPO_BOOL:
        c.U8(v.logico);
        break;
    case TIPO_STR:
        c.Texto(v.texto, &v.hayTexto);
        break;
    default:
        break;
    }
}

int32_t CListaVariablesMision::Serialize(CCursorGrabacion& c) {
    int32_t n = GetNum();
    c.Bool(m_cargado);
    c.Relleno(3);
    c.Cuenta(n);
    const bool hay = c.Presencia(!m_variables.empty());
    if (!c.Escribe()) m_variables.assign(hay ? size_t(n) : 0, CVariable{});
    for (CVariable& v : m_variables) {
        // Name, type, value: the type has to come before the value, since SerializeValor picks the
        // width to read from it.
        c.Texto(v.nombre);
        c.I32(v.tipo);
        SerializeValor(c, v);
    }
    return c.Resultado();
}

// Leaves the table empty but marked as loaded; its names come in later through Register.
void CCondicionesDesbloqueo::Init() {
    Free();
    m_cargado = true;
}

void CCondicionesDesbloqueo::Free() {
    m_valores.clear();
    m_nombres.clear();
    m_cargado = false;
}

int32_t CCondicionesDesbloqueo::Find(const char* nombre) const {
    for (size_t i = 0; i < m_nombres.size(); ++i)
        if (MismoNombre(m_nombres[i].c_str(), nombre)) return int32_t(i);
    return -1;
}

// New names go at the end, so indices already handed out stay valid. From an empty table, A gives
// 0, B gives 1 and a second A gives 0 again, with its value untouched.
int32_t CCondicionesDesbloqueo::Register(const char* nombre) {
    if (!nombre) return -1;
    const int32_t i = Find(nombre);
    if (i >= 0) return i;
    m_nombres.emplace_back(nombre);
    m_valores.push_back(0);
    return int32_t(m_nombres.size()) - 1;
}

uint8_t CCondicionesDesbloqueo::GetValor(int32_t i) const {
    return i >= 0 && size_t(i) < m_valores.size() ? m_valores[size_t(i)] : 0;
}

void CCondicionesDesbloqueo::SetValor(int32_t i, uint8_t valor) {
    if (i >= 0 && size_t(i) < m_valores.size()) m_valores[size_t(i)] = valor;
}

int32_t CCondicionesDesbloqueo::Serialize(CCursorGrabacion& c) {
    c.Bool(m_cargado);
    int32_t n = int32_t(m_valores.size());
    c.Cuenta(n);
    const bool hay = c.Presencia(!m_valores.empty());
    if (!c.Escribe()) m_valores.assign(hay ? size_t(n) : 0, 0);
    // Values travel as one block of bytes, apart from the names, which follow under a count of
    // their own.
    if (!m_valores.empty()) c.Bytes(m_valores.data(), int32_t(m_valores.size()));
    int32_t nn = int32_t(m_nombres.size());
    c.Cuenta(nn);
    if (!c.Escribe()) m_nombres.assign(c.Fallo() ? 0 : size_t(nn), std::string());
    for (size_t i = 0; i < m_nombres.size() && !c.Fallo(); ++i) {
        int32_t indice = int32_t(i);
        c.Texto(m_nombres[i]);
        c.I32(indice);
        // The stored index is only a check: when reading, it must equal the name's position, or
        // the read is marked as failed.
        if (!c.Escribe() && indice != int32_t(i)) c.Falla();
    }
    // Both counts were read separately; unequal ones would leave a name without a value at its
    // index.
    if (!c.Escribe() && m_nombres.size() != m_valores.size()) c.Falla();
    return c.Resultado();
}

// The code is the position in the table: "NINGUNA" is 0 and "BU" is 1, so an unknown name needs -1
// to differ from "NINGUNA". New names belong at the end, with the loop bound raised to match.
int32_t GetNumMisionLocal(const char* codigo) {
    static const char* const kCodigos[] = {"NINGUNA", "BU", "CZ", "HL",          "IS", "KW",  "PA",
                                           "PT",      "RY", "SB", "SB_NOCTURNA", "SH", "ECL", "TU02"};
    for (int32_t i = 0; i < 14; ++i)
        if (MismoNombre(codigo, kCodigos[i])) return i;
    return -1;
}
