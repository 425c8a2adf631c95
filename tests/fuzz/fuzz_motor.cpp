// Fuzzes a saved object engine: the input is read as the engine's saved record in a small world (two
// named units, one walkable sector numbered 0 in scenario 0). A record that loads must write back to
// bytes that read and write again unchanged; the loaded engine is then stepped and given orders.
#include "tests/Juego/FlujoPrueba.h"
#include "EntornoFuzz.h"

#include "Juego/Motores/MotoresRegistro.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class CMundoFuzz : public CServiciosMundo {
public:
    CBicho a, b;
    int sector = 0;
    CMundoFuzz() {
        a.SetNombre("UNIDAD_A");
        b.SetNombre("UNIDAD_B");
    }
    CSector* Sector() { return reinterpret_cast<CSector*>(&sector); }
    uint32_t GetFlagsSector(const CSector* s) override { return s == Sector() ? 1u : 0u; }
    int32_t GetEscenarioSector(const CSector* s) override { return s == Sector() ? 0 : -1; }
    CBicho* BuscaBicho(const char* n) override {
        return std::strcmp(n, "UNIDAD_A") == 0 ? &a : std::strcmp(n, "UNIDAD_B") == 0 ? &b : nullptr;
    }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = *e = s == Sector() ? 0 : -1;
        return s == Sector();
    }
    CSector* BuscaSector(int32_t n, int32_t e) override { return n == 0 && e == 0 ? Sector() : nullptr; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CMundoFuzz mundo;
    static bool listo = [] {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        return true;
    }();
    (void)listo;
    const float origen[3] = {0, 0, 0};
    mundo.a.SetPosicion(origen, mundo.Sector(), 0);
    mundo.a.SetPadre(nullptr);

    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    MotorObjeto motor;
    if (motor.Serialize(0, &entrada) != 0) {
        if (motor.IsEnganchado()) abort(); // a failed load leaves the engine detached
        return 0;
    }
    CFlujoPrueba primera;
    if (motor.Serialize(1, &primera) != 0) abort();
    CFlujoPrueba relectura(primera.Datos());
    MotorObjeto otro;
    CFlujoPrueba segunda;
    if (otro.Serialize(0, &relectura) != 0 || relectura.Quedan() != 0 ||
        otro.Serialize(1, &segunda) != 0 || segunda.Datos() != primera.Datos())
        abort();

    for (int i = 0; i < 4; i++)
        motor.Update();
    motor.Pausa();
    motor.Update();
    motor.Reanuda();
    motor.GirarA(0x60000000u);
    for (int i = 0; i < 12; i++)
        motor.Update();
    const float destino[3] = {5, 5, 0};
    motor.Teletransporta(mundo.Sector(), destino, 0x80000000u, 1, 0);
    motor.Reset();
    return 0;
}
