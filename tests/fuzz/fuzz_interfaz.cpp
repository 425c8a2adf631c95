// Fuzz target for what the command interface reads from outside: the first byte picks the reader.
// 0: the rest is the text of a mission's "INTERFAZ" node, given to the interface's Init and, when it
// loads, to a few events and buttons. 1 and 2: the rest is the saved record of a per-unit controller or
// of the multiple-selection controller; what reads back must write again and read back to the same
// bytes.
#include "EntornoFuzz.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Provisionales/ControladoresProvisionales.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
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

template <class T> void Registro(const uint8_t* datos, size_t tam) {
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
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    switch (datos[0] % 3) {
    case 0: {
        std::string texto(reinterpret_cast<const char*>(datos + 1), tam - 1);
        CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc) return 0;
        CSupraInterfaz interfaz;
        if (interfaz.Init(doc->GetRaiz()) == 0) {
            for (const CElementoSupraInterfaz& e : interfaz.GetSeccion().elementos)
                interfaz.PulsaItem(0, e.item);
            interfaz.Update();
        }
        entorno.parser.Release(doc);
        break;
    }
    case 1:
        Registro<CControladorMochila>(datos + 1, tam - 1);
        break;
    default:
        Registro<CControladorMultiple>(datos + 1, tam - 1);
        break;
    }
    return 0;
}
