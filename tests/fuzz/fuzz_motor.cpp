// Fuzzes a saved object engine: the input is read as the engine's saved record in a small world (two
// named units, one walkable sector numbered 0 in scenario 0). A record that loads must write back to
// bytes that read and write again unchanged; the loaded engine is then stepped and given orders.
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
class CFlujoBytes : public CFlujoGrabacion {
public:
    CFlujoBytes() = default;
    CFlujoBytes(const uint8_t* datos, size_t tam) : m_datos(datos, datos + tam) {}
    int32_t Read(void* destino, int32_t n) override {
        const size_t k = std::min(size_t(n < 0 ? 0 : n), m_datos.size() - m_pos);
        if (k) std::memcpy(destino, m_datos.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* origen, int32_t n) override {
        const auto* b = static_cast<const uint8_t*>(origen);
        m_datos.insert(m_datos.end(), b, b + n);
        return n;
    }
    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
};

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

    CFlujoBytes entrada(datos, tam);
    MotorObjeto motor;
    if (motor.Serialize(0, &entrada) != 0) {
        if (motor.IsEnganchado()) abort(); // a failed load leaves the engine detached
        return 0;
    }
    CFlujoBytes primera;
    if (motor.Serialize(1, &primera) != 0) abort();
    CFlujoBytes relectura(primera.m_datos.data(), primera.m_datos.size());
    MotorObjeto otro;
    CFlujoBytes segunda;
    if (otro.Serialize(0, &relectura) != 0 || relectura.m_pos != primera.m_datos.size() ||
        otro.Serialize(1, &segunda) != 0 || segunda.m_datos != primera.m_datos)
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
