// Fuzz target for the terminal's layout reader: the input is an "INTERFAZ.MSB" (text or binary form),
// loaded, built for a few owners, asked its tooltips and help topics, fed item states, clicks and frames, and its saved state written, read back
// and written again to the same bytes.
#include "EntornoFuzz.h"

#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "utils/Entrada/CEventoEntrada.h"

#include "../Juego/FlujoPrueba.h"

#include <fstream>
#include <vector>

namespace {

struct Receptor : IReceptorTerminal {
    void OnClickItem(int32_t, int32_t) override {}
    void OnClickDerechoItem(int32_t, int32_t) override {}
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t) const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    std::filesystem::create_directories(entorno.carpeta + "DATA/INTERFAZ");
    {
        std::ofstream f(entorno.carpeta + "DATA/INTERFAZ/INTERFAZ.MSB", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(datos), std::streamsize(tam));
    }
    Receptor r;
    CDescripcionInterfaz t;
    if (t.Load(&r) != 0) return 0;
    for (int32_t dueno : {0, 2, 3})
        for (int32_t grupo = 0; grupo < 4; ++grupo)
            for (int32_t item = 1; item < NUM_ITEMS_INTERFAZ; ++item)
                t.BuildItem(dueno, grupo, item);
    t.FinishLoad(800, 600);
    std::vector<CEstadoItemInterfaz> estados(NUM_ITEMS_INTERFAZ);
    for (int32_t i = 0; i < NUM_ITEMS_INTERFAZ; ++i) {
        estados[size_t(i)].item = i;
        estados[size_t(i)].presente = uint8_t(i & 1);
        estados[size_t(i)].estadoImagen = i - 3;
        estados[size_t(i)].nivel = i * 3 - 100;
    }
    for (int32_t dueno : {0, 2, 3}) {
        t.ShowPanel(dueno, true);
        t.UpdatePanel(dueno, estados.data(), int32_t(estados.size()));
        for (const auto& e : t.GetElementos(dueno)) {
            // Tooltips and help topics of whatever the file made, bounded whatever its texts say.
            if (e->GetTooltip().size() >= CElementoTerminal::TAM_TOOLTIP) abort();
            if (const CVentanaTerminal* v = e->GetVentana()) (void)v->GetTemaAyuda(), (void)v->GetNombreAyuda();
            e->OnClick();
            t.ClickDerechoElemento(dueno, e->GetItem());
        }
    }
    // The containers (face manager, option lists) read their children a frame late; a few more frames
    // place the faces again and fold the lists the right clicks opened.
    for (int i = 0; i < 10; ++i)
        for (int32_t dueno : {0, 2, 3})
            t.UpdatePanel(dueno, estados.data(), int32_t(estados.size()));
    t.OnTeclaMapeada(CEventoEntrada{});
    t.SetDisponibleItem(3, false);
    t.SetResolucion(1024, 768);
    CFlujoPrueba escrito;
    if (t.Serialize(1, &escrito, nullptr) != 0) abort();
    CDescripcionInterfaz b;
    CFlujoPrueba lectura(escrito.Datos());
    if (b.Serialize(0, &lectura, &r) != 0) abort();
    CFlujoPrueba reescrito;
    if (b.Serialize(1, &reescrito, nullptr) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    return 0;
}
