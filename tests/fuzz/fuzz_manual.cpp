// Fuzzes the in-game manual's reader: the first byte splits the rest into its topic list
// (DATA\INTERFAZ\manualz3.man, tag-tree text) and its text table (manualz3.str). The manual is opened
// over an 800 x 600 screen, drawn, walked with the mouse over its list and buttons and with the keys,
// and closed.
#include "EntornoFuzz.h"
#include "VentanasFuzz.h"

#include "Interfaz/Ventanas/CManualJuego.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    CSuperficieDibujo& superficie = PantallaFuzz();
    if (tam < 1) return 0;
    const size_t corte = tam > 1 ? (size_t(datos[0]) * (tam - 1)) / 255 : 0;
    entorno.Escribe("DATA/INTERFAZ/manualz3.man", datos + 1, corte);
    entorno.Escribe("DATA/INTERFAZ/manualz3.str", datos + 1 + corte, tam - 1 - corte);
    CManualJuego manual;
    manual.Init();
    manual.Open(800, 600);
    for (int paso = 0; paso < 3; ++paso) {
        manual.Draw(&superficie);
        for (int32_t y = 120; y < 600; y += 11) {
            const int32_t x = 160 + (y % 3) * 200;
            manual.OnInput(EventoFuzz(EV_RATON_MOVER, x, y));
            manual.OnInput(EventoFuzz(EV_BOTON1_ARRIBA, x, y));
        }
        for (const CRectangulo* b : {&manual.GetBotonSiguiente(), &manual.GetBotonAnterior()}) {
            manual.OnInput(EventoFuzz(EV_RATON_MOVER, b->x + 2, b->y + 2));
            manual.OnInput(EventoFuzz(EV_BOTON1_ARRIBA, b->x + 2, b->y + 2));
        }
        manual.OnInput(EventoFuzz(EV_RUEDA, 400, -120));
        manual.Update();
    }
    manual.OnInput(EventoFuzz(EV_TECLA_ABAJO, 27, 0));
    manual.Close();
    manual.Free();
    return 0;
}
