// Text tag-tree nodes built by the parser: values, sections in [ ] and lists in ( ).
#pragma once

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>
#include <utility>
#include <vector>

// A value text read as the C library reads a decimal number (no number gives 0).
float LeeFloatTexto(const char* texto);
int32_t LeeEnteroTexto(const char* texto);

class CNodoTexto : public CNodoEtiqueta {
public:
    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) override;
    void Clear() override;
    void Dump(int profundidad, bool enLista) const override;
};

class CNodoValorTexto : public CNodoTexto {
public:
    CNodoValorTexto() = default;
    explicit CNodoValorTexto(const char* texto);
    ~CNodoValorTexto() override;

    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) override;
    void Clear() override;
    float ToFloat() const override;
    int32_t ToInt() const override;
    const char* ToCadenaPtr() const override;
    void ToCadena(char* buffer, int capacidad) const override;
    void ToNombre32(char* nombre32) const override;
    void ToCadenaDinamica(char** texto) const override;
    bool ToBool() const override;
    void WriteTexto(CBufferTexto* buffer) const override;

private:
    std::string m_texto;
    bool m_bTieneTexto = false;
};

class CNodoSeccionTexto : public CNodoTexto {
public:
    ~CNodoSeccionTexto() override;

    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) override;
    void Clear() override;
    CNodoEtiqueta* GetHijo(const char* nombre) const override;
    void WriteTexto(CBufferTexto* buffer) const override;
    void Dump(int profundidad, bool enLista) const override;

    // The children in the order read, for writers that walk a whole tree.
    int GetNumHijos() const { return static_cast<int>(m_hijos.size()); }
    const char* GetTagHijo(int i) const;
    CNodoEtiqueta* GetHijoIndice(int i) const;
    // Takes ownership of the node; 1 (and the node destroyed) when the tag is already there.
    int AddHijo(const char* tag, CNodoEtiqueta* nodo);

private:
    std::vector<std::pair<std::string, CNodoEtiqueta*>> m_hijos;
};

class CNodoListaTexto : public CNodoTexto {
public:
    ~CNodoListaTexto() override;

    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) override;
    void Clear() override;
    CNodoEtiqueta* GetItem(int indice) const override;
    int GetNumItems() const override;
    void WriteTexto(CBufferTexto* buffer) const override;
    void Dump(int profundidad, bool enLista) const override;

private:
    std::vector<CNodoEtiqueta*> m_items;
};
