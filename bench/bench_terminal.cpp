// The terminal's per-frame work with six soldiers: the item states of six portraits with their life
// bars, two item buttons, the counter and the minimap handed to the layout, then every widget drawn on
// the software path into an 800 x 600 surface; beside it, its reference: that surface cleared and
// framed whole, the least a frame's drawing costs.
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Plataforma/Traza.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kAncho = 800, kAlto = 600;
constexpr const char* kCaras[] = {"CARATURVANO", "CARAARTIFICIERO", "CARAFRANCOTIRADOR",
                                  "CARALANCHERO", "CARAESPIA",       "CARARATERO"};

struct Receptor : IReceptorTerminal {
    void OnClickItem(int32_t, int32_t) override {}
    void OnClickDerechoItem(int32_t, int32_t) override {}
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t) const override { return false; }
};

struct CTerminalBench {
    Receptor receptor;
    CDescripcionInterfaz terminal;
    V_Ventana raiz;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;
    std::vector<CEstadoItemInterfaz> estados;
    bool lista = false;

    CTerminalBench() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        std::string general;
        for (int i = 0; i < 6; ++i)
            general += "( CARA [ .ELEM " + std::string(kCaras[i]) + " .COORDS ( " + std::to_string(8 + 54 * i) +
                       " -64 ) .SIZE ( 48 56 ) .EMPIEZADISPONIBLE 1 .AREARECTANGULAR 1 ] )";
        general += "( BOTON [ .ELEM MAPA .COORDS ( -252 -40 ) .SIZE ( 36 36 ) .EMPIEZADISPONIBLE 1 ] )"
                   "( BOTON [ .ELEM ABREINVENTARIO1 .COORDS ( -212 -40 ) .SIZE ( 36 36 ) .EMPIEZADISPONIBLE 1 ] )"
                   "( CONTADOR [ .ELEM CONTADOR .COORDS ( \"-SIZEX\" 4 ) .SIZE ( 72 22 ) ] )"
                   "( MINIMAPA [ .ELEM MINIMAPA .COORDS ( \"-SIZEX\" \"-SIZEY\" ) .SIZE ( 168 108 ) ] )";
        const std::string texto = "[ .DUENOS ( ( " + general + " ) ) ]";
        const CRectangulo r{0, 0, kAncho, kAlto};
        raiz.Create(0, u"RAIZ", &r);
        terminal.SetRaiz(&raiz);
        if (terminal.Load(&receptor, texto.c_str()) != 0) return;
        for (const char* c : kCaras)
            terminal.BuildItem(0, 0, FindItemInterfaz(c));
        terminal.BuildItem(0, 0, ITEM_CONTADOR);
        terminal.FinishLoad(kAncho, kAlto);
        if (buffer.Create(kAncho, kAlto) != 0 || superficie.SetBuffer(&buffer) != 0) return;
        for (const char* c : kCaras) {
            estados.emplace_back();
            estados.back().item = FindItemInterfaz(c);
            estados.back().presente = 1;
        }
        for (int32_t item : {int32_t(ITEM_CONTADOR), FindItemInterfaz("MINIMAPA"), FindItemInterfaz("MAPA")}) {
            estados.emplace_back();
            estados.back().item = item;
            estados.back().presente = 1;
        }
        lista = true;
    }
    ~CTerminalBench() { terminal.Free(); }
};

CTerminalBench& Bench() {
    static CTerminalBench b;
    return b;
}

void BM_TerminalSeisSoldados(benchmark::State& state) {
    CTerminalBench& b = Bench();
    if (!b.lista) {
        state.SkipWithError("the terminal did not load");
        return;
    }
    int32_t tick = 0;
    for (auto _ : state) {
        // The lives and the counter change every frame, as in play.
        for (size_t i = 0; i < 6; ++i)
            b.estados[i].nivel = (tick + int32_t(i) * 17) % 101;
        b.estados[6].ticks = 750 - tick % 750;
        ++tick;
        b.terminal.UpdatePanel(0, b.estados.data(), int32_t(b.estados.size()));
        b.raiz.Draw(&b.superficie);
        benchmark::ClobberMemory();
    }
    state.SetLabel("six portraits, bars, buttons, counter and minimap: states and drawing");
}
BENCHMARK(BM_TerminalSeisSoldados)->Unit(benchmark::kMicrosecond);

void BM_ReferenciaPantallaLimpia(benchmark::State& state) {
    CTerminalBench& b = Bench();
    const CRectangulo r{0, 0, kAncho, kAlto};
    for (auto _ : state) {
        b.superficie.FillRect(r, 0x1234, 1);
        b.superficie.DrawMarco(r, 0xFFFF, 1);
        benchmark::ClobberMemory();
    }
    state.SetLabel("reference: the 800 x 600 surface cleared and framed");
}
BENCHMARK(BM_ReferenciaPantallaLimpia)->Unit(benchmark::kMicrosecond);

} // namespace
