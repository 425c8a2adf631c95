// Fuzz target for the mission's tips window. The first byte picks the reader: 0, the rest is a tips
// file, loaded, shown at each tip's event, drawn, scrolled and closed, and its saved form checked; 1,
// the rest is the window's saved record, read, drawn, fed input and written back to the same bytes.
#include "EntornoFuzz.h"
#include "IdaVueltaFuzz.h"
#include "VentanasFuzz.h"

#include "Interfaz/Ventanas/CVentanaTips.h"

namespace {

// Every window of a run measures text alike.
void Prepara(CVentanaTips& v) {
    v.SetMetricas([](char16_t) { return 3; }, 5);
}

int32_t Serializa(CVentanaTips& v, int32_t escribe, CFlujoGrabacion* f) {
    return v.Serialize(escribe, f);
}

// Clicks over both arrows' column where the box last stood (a restored window has not drawn yet), draws,
// clicks again where it stands now, then closes it with Escape.
void Usa(CVentanaTips& v, CSuperficieDibujo& s) {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (int32_t y = 0; y < 600; y += 7)
            v.OnInput(EventoFuzz(EV_BOTON1_ARRIBA, 170 + 427 + (y & 15), y));
        v.Draw(&s);
    }
    v.OnInput(EventoFuzz(EV_TECLA_ABAJO, 27, 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    CSuperficieDibujo& superficie = PantallaFuzz();
    if (tam < 1) return 0;
    if (datos[0] & 1) {
        CFlujoPrueba entrada(std::vector<uint8_t>(datos + 1, datos + tam));
        CVentanaTips v;
        Prepara(v);
        if (v.Serialize(0, &entrada) != 0) return 0;
        CompruebaIdaVuelta(v, Serializa, Prepara);
        Usa(v, superficie);
        for (const CVentanaTips::CTip& t : std::vector<CVentanaTips::CTip>(v.GetTips()))
            if (v.OnEvento(t.evento)) Usa(v, superficie);
        return 0;
    }
    entorno.Escribe("DATA/MISIONES/TIPS.MSB", datos + 1, tam - 1);
    CVentanaTips v;
    Prepara(v);
    if (v.Init("TIPS.MSB") != 0) return 0;
    // Every tip's event, twice: each shows once at most.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const CVentanaTips::CTip& t : std::vector<CVentanaTips::CTip>(v.GetTips()))
            if (v.OnEvento(t.evento)) {
                CompruebaIdaVuelta(v, Serializa, Prepara);
                Usa(v, superficie);
            }
    CompruebaIdaVuelta(v, Serializa, Prepara);
    return 0;
}
