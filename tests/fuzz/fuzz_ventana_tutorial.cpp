// Fuzz target for the mission's tutorial (objectives) panel. The first byte picks the reader: 0, the
// rest is a panel file, loaded, stepped through its events and timers, drawn, scrolled and its saved
// form checked; 1, the rest is the panel's saved record, read, drawn, fed input and written back to the
// same bytes.
#include "EntornoFuzz.h"
#include "IdaVueltaFuzz.h"
#include "VentanasFuzz.h"

#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Interfaz/Ventanas/V_Ventana.h"

#include <vector>

namespace {

// Every window of a run measures text alike and hears no sound.
void Prepara(CVentanaTutorial& v) {
    v.SetSonando([](uint32_t) { return false; });
    v.SetMetricas([](char16_t) { return 3; }, 5);
}

int32_t Serializa(CVentanaTutorial& v, int32_t escribe, CFlujoGrabacion* f) {
    return v.Serialize(escribe, f);
}

// A few frames, then both arrows pressed and released where the panel last drew, up and down, each
// more than once, and a press dragged off its arrow.
void Usa(CVentanaTutorial& v, CSuperficieDibujo& s) {
    for (int i = 0; i < 12; ++i) {
        v.Update();
        v.Draw(&s);
    }
    const CRectangulo r = v.GetVentana() ? v.GetVentana()->GetRect() : CRectangulo{0, 0, 0, 0};
    const int32_t x = int32_t(int64_t(r.x) + 265), arriba = int32_t(int64_t(r.y) + 40),
                  abajo = int32_t(int64_t(r.y) + 195);
    for (int32_t y : {abajo, abajo, abajo, arriba, arriba, abajo}) {
        v.OnMouse(EventoFuzz(EV_BOTON1_ABAJO, x, y));
        v.OnMouse(EventoFuzz(EV_BOTON1_ARRIBA, x, y));
        v.Draw(&s);
    }
    v.OnMouse(EventoFuzz(EV_BOTON1_ABAJO, x, abajo));
    v.OnMouse(EventoFuzz(EV_RATON_MOVER, 1000, 1000));
    v.Draw(&s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    CSuperficieDibujo& superficie = PantallaFuzz();
    if (tam < 1) return 0;
    if (datos[0] & 1) {
        CFlujoPrueba entrada(std::vector<uint8_t>(datos + 1, datos + tam));
        CVentanaTutorial v;
        Prepara(v);
        if (v.Serialize(0, &entrada) != 0) return 0;
        CompruebaIdaVuelta(v, Serializa, Prepara);
        Usa(v, superficie);
        CompruebaIdaVuelta(v, Serializa, Prepara);
        return 0;
    }
    entorno.Escribe("DATA/MISIONES/TUTORIAL.MSB", datos + 1, tam - 1);
    CVentanaTutorial v;
    Prepara(v);
    if (v.Init("TUTORIAL.MSB") != 0) return 0;
    Usa(v, superficie);
    std::vector<uint32_t> eventos;
    for (const CVentanaTutorial::CPaso& p : v.GetPasos())
        eventos.push_back(p.evento);
    for (uint32_t e : eventos) {
        v.OnEvento(e);
        Usa(v, superficie);
        CompruebaIdaVuelta(v, Serializa, Prepara);
    }
    return 0;
}
