// Reading and writing the scenario thumbnails' file.
#include "Interfaz/Visor/FicheroATE.h"

#include "utils/LittleEndian.h"

#include <cstring>
#include <strings.h>

namespace ate {

namespace {

// A forward-only cursor over a buffer it does not own. Reads compare the bytes left with the bytes
// wanted before advancing, so m_p never passes m_n and the unsigned m_n - m_p cannot wrap round to
// a huge remainder.
class CLector {
public:
    // A null buffer counts as empty whatever size comes with it, so the first read fails instead
    // of touching it.
    CLector(const uint8_t* d, size_t n) : m_d(d), m_n(d ? n : 0) {}
    bool U32(uint32_t* v) {
        if (m_n - m_p < 4) return false;
        *v = le::Load32(m_d + m_p);
        m_p += 4;
        return true;
    }
    const uint8_t* Bytes(size_t n) {
        if (m_n - m_p < n) return nullptr;
        const uint8_t* r = m_d + m_p;
        m_p += n;
        return r;
    }
    // A counted name with its zero inside the count.
    bool Nombre(std::string* s) {
        // The count includes the zero, so it runs from 1 to 128. Requiring a zero among those
        // bytes keeps the string conversion inside the field; whatever follows the first zero is
        // dropped.
        uint32_t l = 0;
        if (!U32(&l) || l == 0 || l > MAX_NOMBRE) return false;
        const uint8_t* b = Bytes(l);
        if (!b || !std::memchr(b, 0, l)) return false;
        *s = reinterpret_cast<const char*>(b);
        return true;
    }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_p = 0;
};

// The pixels start as index 0, so the whole blank picture takes the single value 0xFFFF from
// palette entry 0.
void Blanca(CMiniaturaEscenario& m, const std::string& nombre) {
    m = CMiniaturaEscenario{};
    m.nombre = nombre;
    m.paleta[0] = 0xFFFF;
}

void Pon32(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t b[4];
    le::Store32(b, x);
    v.insert(v.end(), b, b + 4);
}

// Cutting at 127 characters keeps the stored count within the 128 that Nombre accepts. "abc" is
// written as the count 4, its three letters and a zero.
void PonNombre(std::vector<uint8_t>& v, const std::string& s) {
    const std::string corto = s.substr(0, MAX_NOMBRE - 1);
    Pon32(v, uint32_t(corto.size() + 1));
    v.insert(v.end(), corto.begin(), corto.end());
    v.push_back(0);
}

} // namespace

int32_t Lee(const uint8_t* datos, size_t tam, const std::vector<std::string>& escenarios,
            std::vector<CMiniaturaEscenario>& salida, const char** motivo) {
    const char* sinMotivo = nullptr;
    if (!motivo) motivo = &sinMotivo;
    salida.assign(escenarios.size(), CMiniaturaEscenario{});
    for (size_t i = 0; i < escenarios.size(); ++i)
        Blanca(salida[i], escenarios[i]);
    CLector r(datos, tam);
    uint32_t cabecera[3], n = 0;
    if (!r.U32(&cabecera[0]) || !r.U32(&cabecera[1]) || !r.U32(&cabecera[2]) || !r.U32(&n)) {
        *motivo = "la cabecera esta cortada";
        return 1;
    }
    // Entries are filled in a copy, so an error halfway leaves the caller's list blank rather than
    // partly filled.
    std::vector<CMiniaturaEscenario> leidas = salida;
    size_t j = 0;
    // Reading ends as soon as every scenario has its picture; entries after that are not looked
    // at, so damage there is not reported.
    for (uint32_t k = 0; k < n && j < escenarios.size(); ++k) {
        std::string corto, nombre;
        if (!r.Nombre(&corto) || !r.Nombre(&nombre)) {
            *motivo = "un nombre esta cortado o es demasiado largo";
            return 1;
        }
        // 512 bytes of palette (256 little-endian 16-bit values) and then 256 x 192 = 49152 pixel
        // indices. They are consumed before the name is compared, so a skipped entry still leaves
        // the cursor at the next one.
        const uint8_t* imagen = r.Bytes(TAM_IMAGEN);
        if (!imagen) {
            *motivo = "una imagen esta cortada";
            return 1;
        }
        // j stays put on a mismatch, so order matters: for scenarios A, B a file holding B, A
        // fills only A, because B went by while A was awaited.
        if (strcasecmp(nombre.c_str(), escenarios[j].c_str()) != 0) continue;
        CMiniaturaEscenario& m = leidas[j++];
        m.corto = corto;
        m.nombre = nombre;
        for (int c = 0; c < 256; ++c)
            m.paleta[c] = le::Load16(imagen + 2 * c);
        std::memcpy(m.pixeles.data(), imagen + 512, m.pixeles.size());
    }
    salida = std::move(leidas);
    return 0;
}

std::vector<uint8_t> Escribe(const std::vector<CMiniaturaEscenario>& miniaturas) {
    std::vector<uint8_t> v;
    Pon32(v, VERSION);
    Pon32(v, CMiniaturaEscenario::ANCHO);
    Pon32(v, CMiniaturaEscenario::ALTO);
    Pon32(v, uint32_t(miniaturas.size()));
    for (const CMiniaturaEscenario& m : miniaturas) {
        PonNombre(v, m.corto);
        PonNombre(v, m.nombre);
        for (uint16_t c : m.paleta) {
            v.push_back(uint8_t(c));
            v.push_back(uint8_t(c >> 8));
        }
        // A picture of another size is cut or padded with index 0: the file's size is fixed.
        std::vector<uint8_t> p = m.pixeles;
        p.resize(size_t(CMiniaturaEscenario::ANCHO) * CMiniaturaEscenario::ALTO, 0);
        v.insert(v.end(), p.begin(), p.end());
    }
    return v;
}

} // namespace ate
