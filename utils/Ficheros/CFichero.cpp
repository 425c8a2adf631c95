// Open-file objects: base behaviour, the shared line rule and the disk file.
#include "utils/Ficheros/CFichero.h"

#include "Plataforma/Ficheros.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstring>

// Gives files that lack an operation a harmless answer, splits lines for every kind of file, and
// implements the disk file over a C stream. The line rule uses only the virtual Read and Seek, so
// it works on any derived file. On disk, the handle decides whether an operation does anything:
// without one, reads and writes give 0.
const uint8_t* CFichero::ReadEnSitio(uint32_t) {
    return nullptr;
}
uint32_t CFichero::Write(const void*, uint32_t) {
    return 0;
}
int CFichero::WriteLinea(const char*) {
    return 0;
}
FILE* CFichero::GetHandle() {
    return nullptr;
}
CFichero::~CFichero() {
    m_bAbierto = false;
}
void CFichero::Close() {
    m_bAbierto = false;
}

// With capacity 4, "abcde" comes as "abc" and then "de". The buffer is always terminated, and at
// the end of the file it comes back empty.
void CFichero::LeerLineaPorBytes(char* buffer, int capacidad) {
    if (!buffer || capacidad <= 0) return;
    int n = 0;
    bool retorno = false;
    char c;
    while (n < capacidad - 1) {
        if (Read(&c, 1) != 1) break;
        if (c == '\r') {
            retorno = true;
            break;
        }
        if (c == '\n') break;
        buffer[n++] = c;
    }
    buffer[n] = 0;
    // After "\r" one more byte is read: a "\n" is swallowed as part of the same end, another byte
    // is given back by stepping back one.
    if (retorno && Read(&c, 1) == 1 && c != '\n') Seek(-1, SEEK_DESDE_ACTUAL);
}

CFicheroDisco::~CFicheroDisco() {
    CFicheroDisco::Close();
}

int CFicheroDisco::Open(const char* ruta, int modo) {
    Close();
    const char* modos[] = {"rb", "wb", "ab"};
    if (!ruta || modo < 0 || modo > 2) return 1;
    m_pHandle = plat::AbrirFichero(ruta, modos[modo]);
    if (!m_pHandle) return 1;
    m_tamanoLectura = modo == 0 ? plat::GetTamanoAbierto(m_pHandle) : -1;
    m_bAbierto = true;
    return 0;
}

uint32_t CFicheroDisco::Read(void* buffer, uint32_t n) {
    if (!m_pHandle || !buffer || n == 0) return 0;
    uint32_t leidos = static_cast<uint32_t>(fread(buffer, 1, n, m_pHandle));
    // Only the bytes really read enter the running checksum, and only while the manager has it
    // switched on.
    if (leidos && g_pGestorFicheros && g_pGestorFicheros->crcActivo)
        g_pGestorFicheros->AcumulaCrcLectura(buffer, leidos);
    return leidos;
}

uint32_t CFicheroDisco::Write(const void* buffer, uint32_t n) {
    if (!m_pHandle || (!buffer && n)) return 0;
    if (n == 0) return 0;
    // The block goes as a single element, so a partial write counts as failure and gives 0.
    return fwrite(buffer, n, 1, m_pHandle) == 1 ? n : 0;
}

void CFicheroDisco::ReadLinea(char* buffer, int capacidad) {
    LeerLineaPorBytes(buffer, capacidad);
}

int CFicheroDisco::WriteLinea(const char* texto) {
    if (!m_pHandle || !texto) return 0;
    size_t n = strlen(texto);
    if (n && fwrite(texto, n, 1, m_pHandle) != 1) return 0;
    // Success returns 2, the length of the line end, whatever the length of the text.
    return Write("\r\n", 2);
}

// feof turns true only after a read has tried to pass the end: just after the last byte is read,
// this is still false.
bool CFicheroDisco::IsEof() {
    // A stream that failed to read gives nothing more: loops that read until the end must stop.
    return !m_pHandle || feof(m_pHandle) || ferror(m_pHandle);
}

int CFicheroDisco::Seek(int32_t offset, int whence) {
    if (!m_pHandle) return 0;
    // The size is asked once: each ask is a call to the system.
    const int64_t tam = GetSize();
    int64_t base = 0;
    if (whence == SEEK_DESDE_ACTUAL)
        base = Tell();
    else if (whence == SEEK_DESDE_FINAL)
        base = tam;
    int64_t destino = base + offset;
    if (destino < 0) destino = 0;
    // In a file of 100 bytes, 10 past the end lands on 100 and 300 before it on 0.
    if (destino > tam) destino = tam;
    fseek(m_pHandle, static_cast<long>(destino), SEEK_SET);
    return 0;
}

int32_t CFicheroDisco::Tell() {
    return m_pHandle ? static_cast<int32_t>(ftell(m_pHandle)) : 0;
}

int32_t CFicheroDisco::GetSize() {
    // Only writes move a file's size: one read here keeps the size it had when opened.
    int64_t tam = m_tamanoLectura >= 0 ? m_tamanoLectura : plat::GetTamanoAbierto(m_pHandle);
    if (tam < 0) return 0;
    return tam > INT32_MAX ? INT32_MAX : static_cast<int32_t>(tam);
}

FILE* CFicheroDisco::GetHandle() {
    return m_pHandle;
}

void CFicheroDisco::Close() {
    if (m_pHandle) fclose(m_pHandle);
    m_pHandle = nullptr;
    m_tamanoLectura = -1;
    m_bAbierto = false;
}
