// A tag-tree value parsed from text for the description-section tests (a parse error fails the test).
#pragma once

#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <memory>

namespace prueba {

inline std::unique_ptr<CNodoEtiqueta> Nodo(const char* texto) {
    CBibliotecaMacros macros;
    macros.Init();
    CLexerEtiquetas lexer;
    lexer.Init(texto, false);
    CErrorParser errores;
    std::unique_ptr<CNodoEtiqueta> n(CGestorParser::ParseValor(&lexer, &errores, &macros));
    EXPECT_FALSE(errores.bError) << texto;
    return n;
}

} // namespace prueba
