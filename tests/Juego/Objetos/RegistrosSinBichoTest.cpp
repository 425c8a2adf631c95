// A door's, an interior door's and a barbed wire's saved record names the entity it belongs to; a
// record whose name is empty is damaged and is refused, never read into a behaviour without one.
#include "../AccionesUsuario/EntornoManos.h"

#include "../FlujoPrueba.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "tests/SemillaFuzz.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The record with its owner's name (the counted text after the loaded byte) made empty.
std::vector<uint8_t> SinBicho(const std::vector<uint8_t>& d) {
    const uint32_t n = le::Load32(d.data() + 1);
    std::vector<uint8_t> r = {d[0], 1, 0, 0, 0, 0};
    r.insert(r.end(), d.begin() + 5 + std::ptrdiff_t(n), d.end());
    return r;
}

class RegistrosSinBicho : public EntornoManos {};

} // namespace

TEST_F(RegistrosSinBicho, DoorsAndWireWithoutTheirEntityAreRefused) {
    ASSERT_TRUE(CargaVariante(
        "[ .TOKEN PUERTA_TRASTERO",
        "[ .TOKEN ALAMBRADA_1 .POS [ .ESC INTERIOR .XYZ ( 150 240 0 ) ] .BANDO NEUTRAL .COMPORTAMIENTO ( "
        "ComporAlambrada [ .ESC 1 .POSA ( 150 180 0 ) .POSB ( 150 262 0 ) ] ) .ANIMADOR ( Animador2d [ "
        ".ANI \"BANDERA.AN2\" .VOL ( Cilindro [ .RADIO 6 .ALTURA 10 ] ) ] ) ]\n      [ .TOKEN "
        "PUERTA_TRASTERO"));
    // Each case is kept as a seed of the target that reads its record (with the target's selector bytes).
    struct Caso {
        const char* bicho;
        std::function<std::unique_ptr<CComportamiento>()> crea;
        const char* objetivo;
        std::vector<uint8_t> selector;
    };
    const Caso casos[] = {
        {"PUERTA_SOTANO", [] { return std::make_unique<ComporPuerta>(); }, "fuzz_puerta", {0}},
        {"PUERTA_TRASTERO", [] { return std::make_unique<ComporPuertaSector>(); }, "fuzz_objetos_mapa", {12, 2}},
        {"ALAMBRADA_1", [] { return std::make_unique<ComporAlambrada>(); }, "fuzz_objetos_mapa", {12, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bicho);
        CBicho* b = Bicho(c.bicho);
        ASSERT_TRUE(b && b->GetComportamiento());
        CFlujoPrueba escrito;
        ASSERT_EQ(b->GetComportamiento()->Serialize(1, &escrito), 0);
        {
            // The good record reads, so the refusal below is the name's alone.
            std::unique_ptr<CComportamiento> leido = c.crea();
            CFlujoPrueba lectura(escrito.Datos());
            ASSERT_EQ(leido->Serialize(0, &lectura), 0);
            leido->ResetBicho();
            CFlujoPrueba propio(escrito.Datos());
            ASSERT_EQ(b->GetComportamiento()->Serialize(0, &propio), 0);
        }
        std::string nombre = std::string(c.bicho) + "_sin_bicho";
        std::transform(nombre.begin(), nombre.end(), nombre.begin(), [](char l) { return char(std::tolower(l)); });
        // The door's own target had no seed: its good record is one too.
        if (c.selector.size() == 1) CompruebaSemillaFuzz(c.objetivo, "registro", c.selector, escrito.Datos());
        CompruebaSemillaFuzz(c.objetivo, nombre.c_str(), c.selector, SinBicho(escrito.Datos()));
        std::unique_ptr<CComportamiento> leido = c.crea();
        CFlujoPrueba lectura(SinBicho(escrito.Datos()));
        EXPECT_NE(leido->Serialize(0, &lectura), 0);
        EXPECT_EQ(leido->GetBicho(), nullptr);
        EXPECT_NE(Trazas().find("registro sin su bicho"), std::string::npos);
    }
}
