// Typed tuning variables read from DATA\VAR.DAT, and the global functions that read them by name.
#pragma once

#include <cstdint>

enum ETipoVariable { VARIABLE_FLOAT = 0, VARIABLE_INT = 1, VARIABLE_BOOL = 2, VARIABLE_CADENA = 3 };

struct CVariable {
    char* nombre = nullptr;
    union {
        int32_t iValor;
        float fValor;
        char* pTexto; // booleans are 0 or 1 in iValor

    };
    union {
        int32_t iMin;
        float fMin;
    };
    union {
        int32_t iMax;
        float fMax;
    };
    int32_t tipo = VARIABLE_FLOAT;
    CVariable() : pTexto(nullptr), iMin(0), iMax(0) {}
};

class CFicheroVariables {
public:
    CFicheroVariables() = default;
    ~CFicheroVariables() { Free(); }
    CFicheroVariables(const CFicheroVariables&) = delete;
    CFicheroVariables& operator=(const CFicheroVariables&) = delete;

    // A missing file leaves an empty set; always 0.
    int Load(const char* nombre);
    void Free();
    CVariable* GetVariable(const char* nombre) const;
    // Writes the records back to the file they came from, unless it is write-protected.
    void Save();

    bool IsCargado() const { return m_bCargado; }
    int GetNumVariables() const { return m_numVariables; }
    CVariable* GetVariableIndice(int i) const { return i >= 0 && i < m_numVariables ? &m_pVariables[i] : nullptr; }

private:
    bool m_bCargado = false;
    char* m_pNombreFichero = nullptr;
    CVariable* m_pVariables = nullptr;
    int m_numVariables = 0;
};

extern CFicheroVariables* g_pFicheroVariables;

int LoadVariables(const char* nombre);
int FreeVariables();
CFicheroVariables* GetFicheroVariables();
int32_t GetVariableInt(const char* nombre);
float GetVariableFloat(const char* nombre);
bool GetVariableBool(const char* nombre);
// The raw value: the number's bits, or a text's pointer.
intptr_t GetVariableValor(const char* nombre);
