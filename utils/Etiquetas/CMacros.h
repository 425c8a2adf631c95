// Macro files (DATA\MACROS\<name>.MAC), the per-parse or per-mission library, and macro calls.
#pragma once

#include "utils/Etiquetas/CLexerEtiquetas.h"

#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;

class CLlamadaMacro {
public:
    struct Parametro {
        std::string nombre;
        CBufferTexto valor;
    };
    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores);
    const Parametro* FindParametro(const char* nombre) const;
    const std::string& GetNombre() const { return m_nombre; }

private:
    bool m_bParseada = false;
    std::string m_nombre;
    std::vector<Parametro> m_parametros;
};

class CMacro {
public:
    struct Parametro {
        std::string nombre;
        bool bTieneDefecto = false;
        std::string defecto;
    };
    // Reads DATA\MACROS\<nombre>.MAC through the file manager. 0 on success, 1 on failure.
    int Load(const char* nombre);
    // The same from the file's text already in memory.
    int LoadTexto(const char* nombre, const char* texto);
    void Free();
    int Expand(const CLlamadaMacro& llamada, CBufferTexto* salida) const;
    const std::string& GetNombre() const { return m_nombre; }
    const std::vector<Parametro>& GetParametros() const { return m_parametros; }

private:
    const Parametro* FindDeclarado(const char* nombre, size_t largo) const;

    std::string m_plantilla;
    std::string m_nombre;
    std::vector<Parametro> m_parametros;
};

class CBibliotecaMacros {
public:
    int Init();
    void Free();
    CMacro* FindOrLoad(const char* nombre);
    int GetNumMacros() const { return static_cast<int>(m_macros.size()); }

private:
    bool m_bInicializada = false;
    std::vector<std::unique_ptr<CMacro>> m_macros;
};

// Whether a macro name stays inside the macro folder: no absolute path, drive or ".." component.
bool IsNombreMacroValido(const char* nombre);

// Expands the macro call at the lexer's position into a node (null on failure, with the record set).
CNodoEtiqueta* ExpandMacro(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros);
