// The terminal's per-frame work with six soldiers, over the demo mission: the item states of six
// portraits with their life bars in the face manager's column, two item buttons, the counter and the
// minimap handed to the layout, the selected soldier's panel (a weapon option list and his life bar),
// then every widget drawn on the software path into an 800 x 600 surface. Beside it, its reference:
// the world view's own frame of the same mission drawn in software through the device; and the least a
// frame's drawing costs, that surface cleared and framed whole.
#include "EntornoBenchMision.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Plataforma/Traza.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using bench::kAlto;
using bench::kAncho;

// The demo mission on its one-view layout, for the minimap's world and the reference frame.
bench::CMisionBench& Mision() {
    static bench::CMisionBench m(0, 1);
    return m;
}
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
    std::vector<CEstadoItemInterfaz> estados, panelEstados;
    bool lista = false;
    // The selected soldier's panel.
    static constexpr int32_t kDueno = 2;

    CTerminalBench() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        Mision();
        std::string general = "( GESTORCARAS [ .ELEM GESTORCARAS .COORDS ( 8 -64 ) .EMPIEZADISPONIBLE 1 ] )";
        for (int i = 0; i < 6; ++i)
            general += "( CARA [ .ELEM " + std::string(kCaras[i]) +
                       " .CONTENIDOEN GESTORCARAS .COORDS ( 0 0 ) .SIZE ( 48 56 ) .EMPIEZADISPONIBLE 1 "
                       ".AREARECTANGULAR 1 ] )";
        general += "( BOTON [ .ELEM MAPA .COORDS ( -252 -40 ) .SIZE ( 36 36 ) .EMPIEZADISPONIBLE 1 ] )"
                   "( BOTON [ .ELEM ABREINVENTARIO1 .COORDS ( -212 -40 ) .SIZE ( 36 36 ) .EMPIEZADISPONIBLE 1 ] )"
                   "( CONTADOR [ .ELEM CONTADOR .COORDS ( \"-SIZEX\" 4 ) .SIZE ( 72 22 ) ] )"
                   "( MINIMAPA [ .ELEM MINIMAPA .COORDS ( \"-SIZEX\" \"-SIZEY\" ) .SIZE ( 168 108 ) ] )";
        const std::string panel =
            "( MULTI [ .ELEM ARMAS .COORDS ( 120 -44 ) .SIZE ( 36 36 ) .EMPIEZADISPONIBLE 1 ] )"
            "( BOTON [ .ELEM PISTOLA .CONTENIDOEN ARMAS .COORDS ( 120 -84 ) .SIZE ( 36 36 ) ] )"
            "( BOTON [ .ELEM CUCHILLO .CONTENIDOEN ARMAS .COORDS ( 160 -84 ) .SIZE ( 36 36 ) ] )"
            "( BARRA [ .ELEM BARRA_VIDA .COORDS ( 196 -12 ) .SIZE ( 76 8 ) .EMPIEZADISPONIBLE 1 ] )";
        const std::string texto = "[ .DUENOS ( ( " + general + " ) ( " + panel + " ) ) ]";
        const CRectangulo r{0, 0, kAncho, kAlto};
        raiz.Create(0, u"RAIZ", &r);
        terminal.SetRaiz(&raiz);
        if (terminal.Load(&receptor, texto.c_str()) != 0) return;
        for (const char* c : kCaras)
            terminal.BuildItem(0, 0, FindItemInterfaz(c));
        terminal.BuildItem(0, 0, ITEM_CONTADOR);
        for (const char* n : {"PISTOLA", "CUCHILLO", "BARRA_VIDA"})
            terminal.BuildItem(kDueno, 1, FindItemInterfaz(n));
        terminal.FinishLoad(kAncho, kAlto);
        terminal.ShowPanel(kDueno, true);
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
        for (const char* n : {"PISTOLA", "CUCHILLO", "BARRA_VIDA"}) {
            panelEstados.emplace_back();
            panelEstados.back().item = FindItemInterfaz(n);
            panelEstados.back().presente = 1;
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
        b.panelEstados[2].nivel = b.estados[0].nivel;
        b.terminal.UpdatePanel(0, b.estados.data(), int32_t(b.estados.size()));
        b.terminal.UpdatePanel(CTerminalBench::kDueno, b.panelEstados.data(), int32_t(b.panelEstados.size()));
        b.raiz.Draw(&b.superficie);
        benchmark::ClobberMemory();
    }
    state.SetLabel(
        "six portraits, bars, buttons, counter, minimap and a soldier's panel: states and drawing");
}
BENCHMARK(BM_TerminalSeisSoldados)->Unit(benchmark::kMicrosecond);

void BM_ReferenciaVistaMundo(benchmark::State& state) {
    bench::CMisionBench& m = Mision();
    CVisorMundo* visor = m.lista ? m.Visor() : nullptr;
    CElementoGrafico* r = visor && visor->GetVista(0) ? visor->GetVista(0)->GetRenderer() : nullptr;
    if (!r) {
        state.SkipWithError("the demo mission or its view did not load");
        return;
    }
    for (auto _ : state) {
        DibujaFotograma(*r, m.dispositivo->Get(), m.buffer, 0, m.px);
        benchmark::DoNotOptimize(m.px.data());
    }
    state.SetLabel("reference: the world view's frame of the demo mission, software device");
}
BENCHMARK(BM_ReferenciaVistaMundo)->Unit(benchmark::kMicrosecond);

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
