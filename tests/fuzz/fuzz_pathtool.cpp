// Fuzz target for the saved form of a path tool (its paths, route, follower and candidate routes)
// in the fixture pair of scenarios: what reads back must write again and read back to the same bytes,
// and a few updates of the loaded tool must stay on its route.
#include "EntornoFuzz.h"

#include "Juego/Caminos/CPathTool.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"
#include "tools/MapasCaminos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class Flujo : public CFlujoGrabacion {
public:
    Flujo(const uint8_t* d, size_t n) : m_datos(d, d + n) {}
    Flujo() = default;
    int32_t Read(void* b, int32_t n) override {
        const size_t k = std::min(size_t(n), m_datos.size() - m_pos);
        if (k) std::memcpy(b, m_datos.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* b, int32_t n) override {
        m_datos.insert(m_datos.end(), static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
        return n;
    }
    const std::vector<uint8_t>& Datos() const { return m_datos; }

private:
    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
};

struct Mundo {
    EntornoFuzz entorno;
    mapas::CParMapas mapa;
    CServiciosCaminos servicios;
    CBicho bicho;
    Mundo() {
        if (!mapa.Crea()) abort();
        servicios.escenarios = &mapa.escenarios;
        SetServiciosMundo(&servicios);
        bicho.SetNombre("SOLDADO_PRUEBA");
        servicios.bichos.push_back(&bicho);
        float p[3];
        mapas::CParMapas::Centro(mapa.A(8, 4), p);
        bicho.SetPosicion(p, mapa.A(8, 4), 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static Mundo mundo;
    if (InitPathTools(450) != 0) abort();
    {
        Flujo entrada(datos, tam);
        CPathTool a;
        if (a.Serialize(0, &entrada) == 0) {
            Flujo escrito;
            if (a.Serialize(1, &escrito) != 0) abort();
            FreePathTools();
            if (InitPathTools(450) != 0) abort();
            Flujo lectura(escrito.Datos().data(), escrito.Datos().size());
            CPathTool b;
            if (b.Serialize(0, &lectura) != 0) abort();
            Flujo reescrito;
            if (b.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
            for (int i = 0; i < 4; ++i)
                b.Update();
            FreePathTools();
        }
    }
    FreePathTools();
    return 0;
}
