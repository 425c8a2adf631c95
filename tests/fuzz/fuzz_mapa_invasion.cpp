// Fuzz target for the invasion map: the input's text up to a line "@@" is a mission's map section,
// read in both passes over a small world of one scenario and one floor under every point; the bytes
// after it are a saved state of its edges. A state that reads must write again and read back to the
// same bytes.
#include "tests/Juego/FlujoPrueba.h"
#include "Juego/Caminos/CGrafoRutas.h"
#include "Juego/Geometria/CSector.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CNodoEtiqueta> Parsea(const std::string& texto) {
    CBibliotecaMacros macros;
    macros.Init();
    CLexerEtiquetas lexer;
    lexer.Init(texto.c_str(), false);
    CErrorParser errores;
    std::unique_ptr<CNodoEtiqueta> n(CGestorParser::ParseValor(&lexer, &errores, &macros));
    if (errores.bError) n.reset();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static CSector suelo;
    std::string texto(reinterpret_cast<const char*>(datos), tam);
    const size_t marca = texto.find("\n@@\n");
    const std::string mapa = marca == std::string::npos ? texto : texto.substr(0, marca);
    const size_t inicioEstado = marca == std::string::npos ? tam : marca + 4;
    std::unique_ptr<CNodoEtiqueta> nodo = Parsea(mapa);
    if (!nodo) return 0;
    CEntornoGrafoRutas entorno;
    entorno.escenario = [](const char* n) { return std::strcmp(n, "EXTERIOR") == 0 ? 0 : -1; };
    entorno.sectorBajo = [](int32_t i, const float*) -> CSector* { return i == 0 ? &suelo : nullptr; };
    entorno.bicho = [](const char*) -> CBicho* { return nullptr; };
    entorno.posicion = [](const char*) -> CPosicionEstrategica* { return nullptr; };
    CGrafoRutas g;
    if (g.Load(nodo.get(), entorno) != 0) return 0;
    g.ResolveObjetos(nodo.get(), entorno);
    for (uint32_t i = 0; i < g.GetNumNodos(); ++i)
        g.FindNodoId(g.GetNodo(i)->id);
    g.Tick();
    CFlujoPrueba entrada(std::vector<uint8_t>(datos + inicioEstado, datos + tam));
    if (g.Serialize(0, &entrada) != 0) return 0;
    CFlujoPrueba escrito;
    if (g.Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    if (g.Serialize(0, &lectura) != 0) abort();
    CFlujoPrueba reescrito;
    if (g.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    return 0;
}
