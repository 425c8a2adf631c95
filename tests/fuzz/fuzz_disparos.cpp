// Fuzzes the weapon-use controllers' saved form: the first input byte picks the kind (1 to 8) and the
// rest is the saved controller. A small world answers two units by name ("A" and "B") and one sector
// (number 0 of scenario 0); whatever is read is written back, read again to the same bytes, and
// stepped for a burst's and a flight's worth of ticks.
#include "EntornoFuzz.h"
#include "MundoSentidosFuzz.h"
#include "FlujoFuzz.h"

#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/UtilesCompor/Armas/ControladoresArma.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Nothing a shot does leaves the fuzzed world.
struct SalidaMuda : ISalidaInteracciones {
    void Impacto(const CAltaImpactoBala&) override {}
    bool ImpactoTrayectoria(const CImpactoTrayectoria&) override { return true; }
    void Explosion(int32_t, const float*, CSector*, CBicho*) override {}
    void EfectoExplosion(int32_t, const float*, CSector*, bool) override {}
    void Sonido(uint32_t, const float*, int32_t, int32_t, float) override {}
    void Ruido(uint32_t, const float*, CSector*, CBicho*) override {}
};

std::vector<uint8_t> Escribe(CControladorArma& c) {
    CFlujoMemoriaEscritura w(256, 256);
    if (c.Serialize(1, &w) != 0) abort();
    return {w.GetDatos(), w.GetDatos() + w.GetTamano()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CMundoSentidosFuzz mundo;
    static SalidaMuda salida;
    if (tam < 1) return 0;
    SetServiciosMundo(&mundo);
    SetSalidaInteracciones(&salida);
    const int32_t tipo = 1 + datos[0] % 8;
    std::unique_ptr<CControladorArma> c(CreateControladorArma(tipo));
    CFlujoFuzz f(datos + 1, tam - 1);
    if (c && c->Serialize(0, &f) == 0) {
        const std::vector<uint8_t> a = Escribe(*c);
        std::unique_ptr<CControladorArma> b(CreateControladorArma(tipo));
        CFlujoFuzz g(a.data(), a.size());
        if (b->Serialize(0, &g) != 0 || Escribe(*b) != a) abort();
        for (int i = 0; i < 16; ++i)
            c->Update();
    }
    SetSalidaInteracciones(nullptr);
    SetServiciosMundo(nullptr);
    return 0;
}
