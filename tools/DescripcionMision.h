// A scenario's description as a mission file holds it (an entry of its world's scenario list, found by
// name), read through the file manager, for the tools that use the demo mission's descriptions.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>

#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

struct CDescripcionMision {
    CFicheroEtiquetasTexto documento;
    const CNodoEtiqueta* descripcion = nullptr;

    // false, with a line on stderr, when the file cannot be read or parsed or has no such scenario.
    bool Carga(const char* fichero, const char* escenario) {
        descripcion = nullptr;
        std::unique_ptr<char[]> texto(ReadFicheroCompleto(fichero));
        CBibliotecaMacros macros;
        macros.Init();
        if (!texto || documento.Parse(texto.get(), &macros) != 0 || !documento.GetRaiz()) {
            fprintf(stderr, "cannot read the mission file %s\n", fichero);
            return false;
        }
        const CNodoEtiqueta* mundo = documento.GetRaiz()->GetHijo("MUNDO");
        const CNodoEtiqueta* lista = mundo ? mundo->GetHijo("ESCENARIOS") : nullptr;
        for (int i = 0; lista && i < lista->GetNumItems() && !descripcion; ++i) {
            const CNodoEtiqueta* e = lista->GetItem(i);
            const char* nombre = e ? e->GetCadenaPtr("NOMBRE", nullptr) : nullptr;
            if (nombre && std::strcmp(nombre, escenario) == 0) descripcion = e;
        }
        if (!descripcion) fprintf(stderr, "%s describes no scenario %s\n", fichero, escenario);
        return descripcion != nullptr;
    }
};
