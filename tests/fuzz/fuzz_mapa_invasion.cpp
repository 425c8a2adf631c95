// Fuzz target for the invasion map: the input's text up to a line "@@" is a mission's map section,
// read in both passes over a small world of one scenario and one floor under every point; the bytes
// after it are a saved state of its edges. A state that reads must write again and read back to the
// same bytes.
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

class Flujo : public CFlujoGrabacion {
public:
    Flujo(const uint8_t* d, size_t n) : m_datos(d, d + n) {}
    Flujo() = default;
    int32_t Read(void* b, int32_t n) override {
        const size_t k = std::min(size_t(n), m_datos.size() - m_pos);
        if (k) std::memcpy(b, m_datos.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* b, int32_t n) override {
        m_datos.insert(m_datos.end(), static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
        return n;
    }
    const std::vector<uint8_t>& Datos() const { return m_datos; }

private:
    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
};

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
    Flujo entrada(datos + inicioEstado, tam - inicioEstado);
    if (g.Serialize(0, &entrada) != 0) return 0;
    Flujo escrito;
    if (g.Serialize(1, &escrito) != 0) abort();
    Flujo lectura(escrito.Datos().data(), escrito.Datos().size());
    if (g.Serialize(0, &lectura) != 0) abort();
    Flujo reescrito;
    if (g.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    return 0;
}
