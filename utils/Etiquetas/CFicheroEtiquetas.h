// Tag-tree documents: the text form (a tree of text nodes) and the binary "BSMB" form (flat tables).
#pragma once

#include "utils/Etiquetas/CArenaEtiquetas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CNodoBinario;
class CBibliotecaMacros;

class CFicheroEtiquetas {
public:
    CFicheroEtiquetas() = default;
    CFicheroEtiquetas(const CFicheroEtiquetas&) = delete;
    CFicheroEtiquetas& operator=(const CFicheroEtiquetas&) = delete;
    virtual ~CFicheroEtiquetas();

    virtual void Close();
    virtual CNodoEtiqueta* GetNodo(uint32_t indice) const;
    virtual bool Contiene(const CNodoEtiqueta* nodo) const;
    virtual uint32_t GetNumItemsLista(uint32_t lista) const;
    virtual CNodoEtiqueta* GetItemLista(uint32_t lista, uint32_t i) const;
    virtual uint32_t GetNumTagsSeccion(uint32_t seccion) const;
    // The tag's name through pNombre when given; its node as result.
    virtual CNodoEtiqueta* GetTagSeccion(uint32_t seccion, uint32_t i, const char** pNombre) const;
    virtual CNodoEtiqueta* FindTagSeccion(uint32_t seccion, const char* nombre) const;
    virtual const char* GetCadena(uint32_t offset) const;
    virtual const char* GetDato(uint32_t offset) const;

    bool IsOk() const { return m_bOk; }
    CNodoEtiqueta* GetRaiz() const { return m_pRaiz; }

protected:
    bool m_bOk = false;
    CNodoEtiqueta* m_pRaiz = nullptr;
};

class CFicheroEtiquetasTexto : public CFicheroEtiquetas {
public:
    ~CFicheroEtiquetasTexto() override;
    void Close() override;
    // Parses a zero-terminated text; 0 on success. The error record of a failed parse goes to the trace.
    int Parse(const char* texto, CBibliotecaMacros* macros);

private:
    CArenaEtiquetas m_arena; // every node and text of the tree
};

class CFicheroEtiquetasBinario : public CFicheroEtiquetas {
public:
    ~CFicheroEtiquetasBinario() override;
    void Close() override;
    // Reads a whole "BSMB" file; every count, index and offset is checked. 0 on success.
    int Read(const uint8_t* datos, size_t tam);

    CNodoEtiqueta* GetNodo(uint32_t indice) const override;
    bool Contiene(const CNodoEtiqueta* nodo) const override;
    uint32_t GetNumItemsLista(uint32_t lista) const override;
    CNodoEtiqueta* GetItemLista(uint32_t lista, uint32_t i) const override;
    uint32_t GetNumTagsSeccion(uint32_t seccion) const override;
    CNodoEtiqueta* GetTagSeccion(uint32_t seccion, uint32_t i, const char** pNombre) const override;
    CNodoEtiqueta* FindTagSeccion(uint32_t seccion, const char* nombre) const override;
    const char* GetCadena(uint32_t offset) const override;
    const char* GetDato(uint32_t offset) const override;

private:
    struct Par {
        uint32_t a, b;
    };
    void DestruyeNodos();

    // All nodes share one size so that they sit in one array and an address tells its document.
    struct alignas(16) Hueco {
        unsigned char bytes[32];
    };
    Hueco* m_pNodos = nullptr;
    uint32_t m_numNodos = 0;
    std::vector<Par> m_secciones;  // {tag count, first tag entry}
    std::vector<Par> m_tags;       // {name offset, node index}
    std::vector<Par> m_listas;     // {item count, first item entry}
    std::vector<uint32_t> m_items; // node index
    std::vector<char> m_nombres;
    std::vector<char> m_valores;
};
