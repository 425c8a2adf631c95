// Fuzz target for the scenario files: the first byte picks the file the rest of the bytes stand for
// (0 graphic file, 1 object file beside a good graphic file, 2 water overlay), which is loaded with
// every camera and its masks, then its masks are read row by row and its scenery states switched.
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EntornoFuzz.h"
#include "tools/EscritorEscenario.h"

#include <cstdlib>

namespace {

// A small good graphic file for the object and water inputs to hang on.
std::vector<uint8_t> GraficoBase() {
    esg::Grafico g;
    g.orden = 0;
    g.camaras.resize(2);
    esg::Elemento e;
    e.radio = 5;
    e.altura = 10;
    g.elementos = {e, e};
    g.camaras[0].mascaras = {esg::MascaraElipse(0, 0, 0, 20, 12), esg::MascaraRectangulo(1, 5, 5, 9, 9)};
    g.camaras[1].mascaras = {esg::MascaraRectangulo(1, 0, 0, 30, 3)};
    return esg::EscribeGrafico(g, 2);
}

void Recorre(CEscenarioGrafico& e) {
    uint8_t fila[512];
    for (uint32_t i = 0; i < e.GetNumCamaras(); i++) {
        CCamaraEscenario* c = e.GetCamara(int32_t(i));
        for (int32_t g = 0; g < c->numGrupos; g++)
            for (uint32_t m = 0; m < c->GetGrupo(g)->GetNum(); m++) {
                CMascaraGrafica* mascara = c->GetGrupo(g)->GetMascara(m);
                const CRectangulo r{mascara->rect.x - 3, mascara->rect.y, 256, 64};
                mascara->SetClip(0, r);
                for (int32_t f = 0; f < 64; f += 3)
                    mascara->EscribeFila(0, f, 0, 256, fila);
            }
    }
    CEstadosEscenario& s = e.GetEstados();
    for (int32_t k = 0; k < s.GetNumEstados() && k < 8; k++)
        s.ActivaEstado(k);
    for (int32_t k = 0; k < s.GetNumEstados() && k < 8; k++)
        s.DesactivaEstado(k);
    for (uint32_t v = 0; v < e.GetCapaAgua().GetNumVistas() && v < 8; v++)
        e.GetCapaAgua().LoadItems(v);
    e.Update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static EntornoFuzz entorno;
    static const std::vector<uint8_t> base = GraficoBase();
    if (n < 1) return 0;
    const uint8_t tipo = datos[0] % 3;
    const char* objetos = nullptr;
    const char* agua = nullptr;
    if (tipo == 0) {
        entorno.Escribe("E.ESG", datos + 1, n - 1);
    } else {
        entorno.Escribe("E.ESG", base.data(), base.size());
        entorno.Escribe(tipo == 1 ? "E.FDE" : "E.H2O", datos + 1, n - 1);
        (tipo == 1 ? objetos : agua) = tipo == 1 ? "E.FDE" : "E.H2O";
    }
    CEscenarioGrafico e;
    if (e.Load("E.ESG", 0, agua, nullptr, objetos, nullptr, true) == 0) Recorre(e);
    if (tipo == 0 && e.GetNumCamaras() != 0 && !e.IsInicializado()) abort();
    return 0;
}
