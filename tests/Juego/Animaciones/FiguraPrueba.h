// A figure double for the definition and animator tests: a fixed model animation list, mesh bits, one
// geometry and two materials, and a parser that keeps its documents.
#pragma once

#include <cstring>
#include <string>
#include <vector>
#include <strings.h>

#include <gtest/gtest.h>

#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Modelos/CListaAnimaciones.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

// Lets definitions and animators be tested from short texts, without loading a real figure.
// CFiguraPrueba answers the name lookups made while a definition is read: animations come from the
// list it is given but does not own, the rest from fixed names. Documentos turns a text into the
// node that such a read starts from. It keeps each parsed document until its destructor, so a node
// must not be used after its Documentos is gone.
class CFiguraPrueba : public IFiguraAnimacion {
public:
    explicit CFiguraPrueba(const CListaAnimaciones* lista) : m_lista(lista) {}
    int32_t FindAnimacionABI(const char* nombre) const override { return m_lista->IndexOf(nombre); }
    const CRegistroAnimacion* GetAnimacionABI(int32_t i) const override { return m_lista->Get(i); }
    int32_t FindMalla(const char* nombre) const override {
        static const char* mallas[] = {"CUERPO", "CASCO", "FUSIL"};
        // FUSIL answers 40 instead of 2 so that its bit falls beyond the first 32-bit mask word.
        for (int32_t i = 0; i < 3; ++i)
            if (strcasecmp(mallas[i], nombre) == 0) return i == 2 ? 40 : i;
        return -1;
    }
    int32_t FindGeometria(const char* nombre) const override {
        return strcmp(nombre, "SIMPLE") == 0 ? 1 : -1;
    }
    // Exact comparison here, as for the geometry, while meshes and aspects ignore case.
    int32_t FindMaterial(const char* nombre) const override {
        return strcmp(nombre, "UNIFORME") == 0 ? 0 : strcmp(nombre, "NIEVE") == 0 ? 1 : -1;
    }
    int32_t FindAspecto(const char* nombre) const override {
        return strcasecmp(nombre, "Default") == 0 ? 0 : 7;
    }

private:
    const CListaAnimaciones* m_lista;
};

class Documentos {
public:
    Documentos() { m_parser.Init(); }
    // The body runs before the members are destroyed, so the parser is still alive to take its
    // documents back.
    ~Documentos() {
        for (auto* d : m_docs)
            m_parser.Release(d);
    }
    // The keys of one section, written without its brackets.
    const CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = m_parser.ParseTexto(("[ " + texto + " ]").c_str(), nullptr);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void; a
        // text that fails to parse is reported and gives null.
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        m_docs.push_back(d);
        return d->GetRaiz();
    }

private:
    CGestorParser m_parser;
    std::vector<CFicheroEtiquetas*> m_docs;
};
