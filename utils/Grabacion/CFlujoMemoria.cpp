// The saved-game memory streams and their "SAVT" file container.
#include "utils/Grabacion/CFlujoMemoria.h"

#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"
#include "utils/Memoria/Memoria.h"

#include <cstring>

// Collects a saved game in a growing buffer and writes it behind an eight-byte header, and loads
// such a container back to hand out its payload in order. On the writing side a lost write sets a
// flag that is never cleared, so callers may write many fields and learn of the loss from
// SaveFichero. On the reading side LoadFichero must succeed before Read delivers anything. In both
// classes the position never passes the size of the buffer.
CFlujoMemoriaEscritura::CFlujoMemoriaEscritura(size_t capacidadInicial, size_t paso) : m_nPaso(paso) {
    // At least one byte is requested because Write takes a null buffer for a loss; the capacity
    // still stays 0, so the first real write grows the buffer.
    m_pDatos = static_cast<uint8_t*>(AllocMemoria(capacidadInicial ? capacidadInicial : 1));
    if (m_pDatos) m_nCapacidad = capacidadInicial;
    else m_bPerdido = true;
}

CFlujoMemoriaEscritura::~CFlujoMemoriaEscritura() { FreeMemoria(m_pDatos); }

int32_t CFlujoMemoriaEscritura::Write(const void* datos, int32_t n) {
    if (n < 0 || (n > 0 && !datos) || !m_pDatos) {
        m_bPerdido = true;
        return -1;
    }
    size_t nn = size_t(n);
    // Comparing with the free space, instead of adding n to the position, cannot overflow.
    if (nn > m_nCapacidad - m_nPos) {
        // Grow by a whole number of steps that is larger than the write.
        size_t g = m_nPaso ? m_nPaso : nn;
        // With a step of 100 and a write of 250, 250 / 100 + 1 = 3 steps give 300 more bytes.
        if (g < nn) g *= nn / g + 1;
        uint8_t* nuevo = static_cast<uint8_t*>(AllocMemoria(m_nCapacidad + g));
        if (!nuevo) {
            plat::Traza("CFlujoMemoriaEscritura: no memory to grow the save to %zu bytes", m_nCapacidad + g);
            m_bPerdido = true;
            return -1;
        }
        // The old buffer is released only after the copy, and pointers obtained earlier from
        // GetDatos stop being valid here.
        memcpy(nuevo, m_pDatos, m_nPos);
        FreeMemoria(m_pDatos);
        m_pDatos = nuevo;
        m_nCapacidad += g;
    }
    // A write of zero bytes may come with a null pointer, which memcpy must not receive.
    if (nn) memcpy(m_pDatos + m_nPos, datos, nn);
    m_nPos += nn;
    return n;
}

int32_t CFlujoMemoriaEscritura::SaveFichero(CFichero* fichero) {
    if (!fichero) return 1;
    // The header holds the length in 32 bits.
    if (m_bPerdido || m_nPos > UINT32_MAX) {
        plat::Traza("CFlujoMemoriaEscritura::SaveFichero: the save is incomplete, not written");
        return 1;
    }
    uint8_t cabecera[8];
    le::Store32(cabecera, kMarcaSAVT);
    le::Store32(cabecera + 4, uint32_t(m_nPos));
    bool bOk = fichero->Write(cabecera, 8) == 8;
    for (size_t hecho = 0; bOk && hecho < m_nPos;) {
        // Pieces of at most 1 GiB keep k within int32_t.
        int32_t k = int32_t(m_nPos - hecho > 0x40000000 ? 0x40000000 : m_nPos - hecho);
        bOk = fichero->Write(m_pDatos + hecho, uint32_t(k)) == uint32_t(k);
        hecho += size_t(k);
    }
    if (!bOk) plat::Traza("CFlujoMemoriaEscritura::SaveFichero: cannot write the save file");
    return bOk ? 0 : 1;
}

CFlujoMemoriaLectura::~CFlujoMemoriaLectura() { Libera(); }

void CFlujoMemoriaLectura::Libera() {
    FreeMemoria(m_pDatos);
    m_pDatos = nullptr;
    m_nPos = m_nTamano = 0;
}

int32_t CFlujoMemoriaLectura::LoadFichero(CFichero* fichero) {
    // The previous payload is dropped first, so it is gone even when this load fails.
    Libera();
    if (!fichero) return 1;
    uint8_t cabecera[8];
    if (fichero->Read(cabecera, 8) != 8 || le::Load32(cabecera) != kMarcaSAVT) {
        plat::Traza("CFlujoMemoriaLectura::LoadFichero: not a saved game");
        return 1;
    }
    uint32_t l = le::Load32(cabecera + 4);
    // The announced payload must be in the file before anything is allocated for it.
    int64_t quedan = int64_t(fichero->GetSize()) - fichero->Tell();
    // Tell already stands past the header: in a 108-byte file read from its start 100 bytes are
    // left, and a length of 101 is refused. Bytes beyond the announced length are accepted and
    // ignored.
    if (l == 0 || int64_t(l) > quedan || l > INT32_MAX) {
        plat::Traza("CFlujoMemoriaLectura::LoadFichero: saved game of %u bytes in a file with %lld left", l,
                    static_cast<long long>(quedan));
        return 1;
    }
    m_pDatos = static_cast<uint8_t*>(AllocMemoria(l));
    if (!m_pDatos) {
        plat::Traza("CFlujoMemoriaLectura::LoadFichero: no memory for %u bytes", l);
        return 1;
    }
    if (fichero->Read(m_pDatos, l) != l) {
        plat::Traza("CFlujoMemoriaLectura::LoadFichero: cannot read the saved game");
        Libera();
        return 1;
    }
    m_nTamano = l;
    m_nPos = 0;
    return 0;
}

int32_t CFlujoMemoriaLectura::Read(void* destino, int32_t n) {
    if (n < 0 || (n > 0 && !destino)) return -1;
    // With 3 bytes left and n = 8 it copies 3 and returns 3; the next call returns 0, not -1.
    size_t k = GetQuedan() < size_t(n) ? GetQuedan() : size_t(n);
    if (k) memcpy(destino, m_pDatos + m_nPos, k);
    m_nPos += k;
    return int32_t(k);
}
