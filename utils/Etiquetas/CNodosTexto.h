// Text tag-tree nodes built by the parser: values, sections in [ ] and lists in ( ).
#pragma once

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstddef>
#include <cstdint>

class CArenaEtiquetas;

// A value text read as the C library reads a decimal number (no number gives 0).
float LeeFloatTexto(const char* texto);
int32_t LeeEnteroTexto(const char* texto);

// Text nodes live in their document's arena when the parse has one, else on the heap; `delete` works on
// both.
class CNodoTexto : public CNodoEtiqueta {
public:
    static void* operator new(size_t tam, CArenaEtiquetas* arena);
    static void* operator new(size_t tam) { return operator new(tam, nullptr); }
    static void operator delete(void* p);
    static void operator delete(void* p, CArenaEtiquetas*) { operator delete(p); }

    int Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) override;
    void Clear() override;
    void Dump(int profundidad, bool enLista) const override;

protected:
    // Where the node's own texts and tables come from: the arena of the parse that filled it, or
    // the heap (null).
    CArenaEtiquetas* m_pArena = nullptr;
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
    void SetTexto(const char* texto, size_t largo);

    char* m_pTexto = nullptr; // null when the node holds no text
    uint32_t m_largo = 0;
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
    int GetNumHijos() const { return static_cast<int>(m_numHijos); }
    const char* GetTagHijo(int i) const;
    CNodoEtiqueta* GetHijoIndice(int i) const;
    // Takes ownership of the node; 1 (and the node destroyed) when the tag is already there.
    int AddHijo(const char* tag, CNodoEtiqueta* nodo);
    int AddHijo(const char* tag, size_t largo, CNodoEtiqueta* nodo);

private:
    struct Hijo {
        char* tag;
        uint32_t largo;
        uint32_t hash;
        CNodoEtiqueta* nodo;
    };
    // The child of that tag, or -1; through the hash index once the section is wide enough to have one.
    int32_t Busca(const char* tag, uint32_t largo, uint32_t hash) const;
    void RehaceIndice(CArenaEtiquetas* arena);

    Hijo* m_pHijos = nullptr;
    uint32_t m_numHijos = 0;
    uint32_t m_capacidad = 0;
    int32_t* m_pIndice = nullptr; // open addressing over child numbers, -1 empty; null while small
    uint32_t m_mascaraIndice = 0;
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
    CNodoEtiqueta** m_pItems = nullptr;
    uint32_t m_numItems = 0;
    uint32_t m_capacidad = 0;
};
