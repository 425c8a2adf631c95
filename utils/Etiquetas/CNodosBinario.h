// Binary tag-tree nodes: one 32-bit datum each; lookups go through the document that holds them.
#pragma once

#include "utils/Etiquetas/CNodoEtiqueta.h"

class CNodoBinario : public CNodoEtiqueta {
public:
    CNodoEtiqueta* SetDatoBinario(uint32_t dato) override;
    void Dump(int profundidad, bool enLista) const override;
    uint32_t GetDato() const { return m_dato; }

protected:
    uint32_t m_dato = 0;
};

class CNodoSeccionBinario : public CNodoBinario {
public:
    CNodoEtiqueta* GetHijo(const char* nombre) const override;
    void Dump(int profundidad, bool enLista) const override;
};

class CNodoListaBinario : public CNodoBinario {
public:
    CNodoEtiqueta* GetItem(int indice) const override;
    int GetNumItems() const override;
    void Dump(int profundidad, bool enLista) const override;
};

class CNodoNumeroBinario : public CNodoBinario {
public:
    bool IsValor() const override { return true; }
    bool IsNumero() const override { return true; }
    float ToFloat() const override;
    int32_t ToInt() const override;
    const char* ToCadenaPtr() const override;
    void ToCadena(char* buffer, int capacidad) const override;
    bool ToBool() const override;
};

class CNodoCadenaBinario : public CNodoBinario {
public:
    bool IsValor() const override { return true; }
    float ToFloat() const override;
    int32_t ToInt() const override;
    const char* ToCadenaPtr() const override;
    void ToCadena(char* buffer, int capacidad) const override;
    void ToNombre32(char* nombre32) const override;
    void ToCadenaDinamica(char** texto) const override;
    bool ToBool() const override;

private:
    const char* GetTexto() const;
};

class CNodoVacioBinario : public CNodoBinario {
public:
    const char* ToCadenaPtr() const override;
};
