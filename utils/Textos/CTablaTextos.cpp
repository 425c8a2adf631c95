// Text tables: one pass over the UTF-16 file, with comments, escapes and a bounded scan.
#include "utils/Textos/CTablaTextos.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/LittleEndian.h"

#include <vector>

CTablaTextos* g_pTablaTextos = nullptr;

namespace {
const char16_t g_szBlanco[2] = {u' ', 0};

bool EsBlanco(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
} // namespace

int CTablaTextos::Init() {
    Free();
    return 0;
}

void CTablaTextos::Free() {
    Entrada* e;
    while (m_entradas.PopPrimero(&e)) delete e;
    m_bCargada = false;
}

int CTablaTextos::Load(const char* nombre) {
    Free();
    uint32_t tam = 0;
    char* datos = ReadFicheroCompleto(nombre, &tam);
    if (!datos) {
        plat::Traza("Textos: no se puede leer %s", nombre ? nombre : "");
        return 1;
    }
    int resultado = LoadMemoria(reinterpret_cast<const uint8_t*>(datos), tam);
    // LoadMemoria has copied all it keeps, so the file's bytes can go.
    delete[] datos;
    return resultado;
}

int CTablaTextos::LoadMemoria(const uint8_t* datos, size_t tam) {
    Free();
    // Code units with a zero unit after the last one: an odd last byte is dropped, and every scan
    // below stops at that zero instead of running past the buffer.
    std::vector<char16_t> u(tam / 2 + 1, 0);
    for (size_t i = 0; i + 1 < tam; i += 2) u[i / 2] = char16_t(le::Load16(datos + i));

    size_t i = 1; // the first unit (the byte-order mark) is skipped whatever it is
    // With fewer than two bytes of input only the closing zero exists, and starting at 1 would
    // read past it.
    if (u.size() < 2) i = 0;
    while (u[i] != 0 && (u[i] & 0xFF) != 0) {
        // Blanks and comments may alternate any number of times. A comment stops at its line
        // break, which the next turn skips as a blank.
        for (;;) {
            if (EsBlanco(u[i])) {
                ++i;
            } else if (u[i] == u'/' && u[i + 1] == u'/') {
                while (u[i] != 0 && u[i] != u'\r' && u[i] != u'\n') ++i;
            } else {
                break;
            }
        }
        if ((u[i] & 0xFF) == 0) break;
        uint32_t id = 0;
        int k = 0;
        // Takes the low byte of four units, the first ending up highest: D, X, E, 1 give
        // 0x44584531, the same value IdTexto makes.
        for (; k < 4 && u[i] != 0; ++k, ++i) id = (id << 8) | (u[i] & 0xFF);
        if (k < 4) {
            plat::Traza("Textos: identificador cortado al final del fichero");
            break;
        }
        while (u[i] != 0 && u[i] != u'"') ++i;
        if (u[i] == 0) {
            plat::Traza("Textos: la entrada %08X no tiene texto entre comillas", id);
            break;
        }
        ++i;
        std::u16string texto;
        auto pon = [&](char16_t c) {
            if (texto.size() < size_t(MAX_TEXTO_TABLA)) texto.push_back(c);
        };
        // Only \n and \t are escapes. A backslash before anything else is kept as it stands, so a
        // quote after one still ends the text.
        while (u[i] != 0 && u[i] != u'"') {
            if (u[i] == u'\\' && u[i + 1] == u'n') {
                pon(u'\n');
                i += 2;
            } else if (u[i] == u'\\' && u[i + 1] == u't') {
                // A tab becomes two blanks, and both count towards MAX_TEXTO_TABLA.
                pon(u' ');
                pon(u' ');
                i += 2;
            } else {
                pon(u[i]);
                ++i;
            }
        }
        if (u[i] == 0) {
            plat::Traza("Textos: el texto de la entrada %08X no tiene comillas finales", id);
            break;
        }
        ++i;
        if (!m_entradas.Add(new Entrada{id, std::move(texto)})) {
            plat::Traza("Textos: no se puede guardar la entrada %08X", id);
            break;
        }
    }
    // Set even when the scan stopped early, so the entries read before the break can still be
    // looked up.
    m_bCargada = true;
    return 0;
}

const char16_t* CTablaTextos::GetTexto(uint32_t id, int* error) const {
    if (m_bCargada) {
        CIteradorLista<Entrada*> it;
        // The walk ends at the first match, so a later entry with the same identifier is not
        // reached. The text returned belongs to its entry and is gone after the next Free, Load or
        // LoadMemoria.
        for (it.Begin(const_cast<CLista<Entrada*>*>(&m_entradas), true); !it.IsFin(); it.Next()) {
            if (it.GetActual()->id == id) {
                if (error) *error = 0;
                return it.GetActual()->texto.c_str();
            }
        }
    }
    if (error) *error = 1;
    return g_szBlanco;
}

const char16_t* CTablaTextos::GetTextoPorClave(const char* clave, int* error) const {
    uint32_t id = 0;
    // A null or empty key searches for 0, which no parsed entry has, because the first byte of an
    // identifier is never zero.
    if (clave && *clave) {
        for (int k = 0; k < 4; ++k) {
            id = (id << 8) | uint8_t(clave[k]);
            if (!clave[k]) {
                // Short keys are filled with zero bytes on the right: "AB" stops at k = 2 with
                // 0x414200, and the shift by 8 gives 0x41420000.
                id <<= 8 * (3 - k);
                break;
            }
        }
    }
    return GetTexto(id, error);
}
