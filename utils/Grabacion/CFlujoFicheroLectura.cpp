// A saved game read straight from its open file, a piece at a time.
#include "utils/Grabacion/CFlujoFicheroLectura.h"

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"

#include <algorithm>
#include <cstring>
#include <new>

CFlujoFicheroLectura::CFlujoFicheroLectura(CFichero* fichero, int32_t inicio, int32_t fin)
    : m_pFichero(fichero), m_pos(inicio), m_fin(fin) {
    m_bError = !fichero || inicio < 0 || fin < inicio || fichero->Seek(inicio, SEEK_DESDE_INICIO) != 0 ||
               fichero->Tell() != inicio;
    if (!m_bError) {
        m_pieza.reset(new (std::nothrow) uint8_t[kPieza]);
        m_bError = !m_pieza;
    }
}

CFlujoFicheroLectura::~CFlujoFicheroLectura() = default;

bool CFlujoFicheroLectura::Rellena() {
    // Called with the piece used up: the file stands at m_pos.
    const size_t k = size_t(std::min<int64_t>(int64_t(kPieza), m_fin - m_pos));
    m_enPieza = m_usados = 0;
    if (k == 0) return false;
    if (m_pFichero->Read(m_pieza.get(), uint32_t(k)) != k) {
        // The size was checked before the stream was made: a short read is the disk's fault or a file
        // that changed under the game.
        plat::Traza("Partida: el fichero no da los %zu bytes que le quedan", k);
        m_bError = true;
        return false;
    }
    m_enPieza = k;
    return true;
}

int32_t CFlujoFicheroLectura::Read(void* destino, int32_t n) {
    if (m_bError || n < 0 || (n > 0 && !destino)) return -1;
    auto* salida = static_cast<uint8_t*>(destino);
    int32_t hechos = 0;
    while (hechos < n && m_pos < m_fin) {
        if (m_usados == m_enPieza && !Rellena()) break;
        const size_t k = std::min(size_t(n - hechos), m_enPieza - m_usados);
        std::memcpy(salida + hechos, m_pieza.get() + m_usados, k);
        m_usados += k;
        m_pos += int64_t(k);
        hechos += int32_t(k);
    }
    return m_bError ? -1 : hechos;
}
