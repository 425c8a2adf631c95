// Fuzzes the movement manager's saved form: the input is read as a saved manager (with its path tool,
// patrol follower and destination resolver); a load that succeeds is written again and freed.
#include "EntornoFuzz.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
class CFlujoBytes : public CFlujoGrabacion {
public:
    CFlujoBytes(const uint8_t* datos, size_t tam) : m_datos(datos), m_tam(tam) {}
    int32_t Read(void* buffer, int32_t n) override {
        const size_t k = n < 0 ? 0 : std::min(size_t(n), m_tam - m_pos);
        if (k) std::memcpy(buffer, m_datos + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* buffer, int32_t n) override {
        const auto* b = static_cast<const uint8_t*>(buffer);
        m_escritos.insert(m_escritos.end(), b, b + n);
        return n;
    }

private:
    const uint8_t* m_datos;
    size_t m_tam, m_pos = 0;
    std::vector<uint8_t> m_escritos;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool herramientas = [] { return InitPathTools(450) == 0; }();
    (void)herramientas;
    CGestorMovimiento gestor;
    CFlujoBytes flujo(datos, tam);
    if (gestor.Serialize(0, &flujo) == 0) {
        gestor.Paso();
        gestor.Serialize(1, &flujo);
    }
    gestor.Free();
    if (GetNumPathTools() != 0) abort(); // a failed or freed load leaves no path tool behind
    return 0;
}
