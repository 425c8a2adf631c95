// Range reads of the scenario files: every read is checked against the file's size first, so an
// offset or count taken from the file can never read past it.
#pragma once

#include <cstdint>
#include <vector>

#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

class CLecturaFichero {
public:
    CLecturaFichero() = default;
    ~CLecturaFichero() { Close(); }
    CLecturaFichero(const CLecturaFichero&) = delete;
    CLecturaFichero& operator=(const CLecturaFichero&) = delete;

    bool Open(const char* nombre) {
        Close();
        if (!nombre || !g_pGestorFicheros) return false;
        m_fichero = g_pGestorFicheros->Open(nombre, 0);
        if (!m_fichero) return false;
        m_bPropio = true;
        const int32_t tam = m_fichero->GetSize();
        m_tam = tam > 0 ? uint32_t(tam) : 0;
        return true;
    }
    // A file opened by someone else; not closed here.
    void Usa(CFichero* fichero) {
        Close();
        m_fichero = fichero;
        const int32_t tam = fichero ? fichero->GetSize() : 0;
        m_tam = tam > 0 ? uint32_t(tam) : 0;
    }
    void Close() {
        if (m_fichero && m_bPropio && g_pGestorFicheros) g_pGestorFicheros->Close(m_fichero);
        m_fichero = nullptr;
        m_bPropio = false;
        m_tam = 0;
    }

    bool IsAbierto() const { return m_fichero != nullptr; }
    uint32_t GetTam() const { return m_tam; }
    // Whether n bytes lie at offset.
    bool Cabe(uint64_t offset, uint64_t n) const { return offset <= m_tam && n <= m_tam - offset; }

    // n bytes at offset; false when they are not all there.
    bool Lee(uint64_t offset, void* destino, uint32_t n) {
        if (!m_fichero || !Cabe(offset, n)) return false;
        if (m_fichero->Seek(int32_t(offset), SEEK_DESDE_INICIO) != 0) return false;
        return m_fichero->Read(destino, n) == n;
    }
    bool Lee(uint64_t offset, std::vector<uint8_t>& destino, uint32_t n) {
        if (!Cabe(offset, n)) return false;
        destino.resize(n);
        return n == 0 || Lee(offset, destino.data(), n);
    }
    bool LeeU32(uint64_t offset, uint32_t& v) {
        uint8_t b[4];
        if (!Lee(offset, b, 4)) return false;
        v = le::Load32(b);
        return true;
    }

private:
    CFichero* m_fichero = nullptr;
    bool m_bPropio = false;
    uint32_t m_tam = 0;
};
