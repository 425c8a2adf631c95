// Fuzz target for the saved forms of a scenario description's rub lines and 3D camera limits: the first
// byte picks the record, the rest is its saved form. What reads back must write again and read back to
// the same bytes.
#include "Juego/Geometria/CControladorLimites3D.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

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

template <class T> void Prueba(const uint8_t* datos, size_t tam) {
    Flujo entrada(datos, tam);
    T a;
    if (a.Serialize(0, &entrada) != 0) return;
    Flujo escrito;
    if (a.Serialize(1, &escrito) != 0) abort();
    Flujo lectura(escrito.Datos().data(), escrito.Datos().size());
    T b;
    if (b.Serialize(0, &lectura) != 0) abort();
    Flujo reescrito;
    if (b.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    if (tam < 1) return 0;
    if (datos[0] & 1)
        Prueba<CControladorLimites3D>(datos + 1, tam - 1);
    else
        Prueba<CLineasRoce>(datos + 1, tam - 1);
    return 0;
}
