// Pack archives: a directory tree of 48-byte records read at mount time, and files read from inside a pack.
#pragma once

#include "utils/Ficheros/CFichero.h"

#include <cstdint>
#include <string>
#include <vector>

// Directory record layout.
constexpr uint32_t PACK_TAM_REGISTRO = 48;
constexpr uint32_t PACK_TAM_NOMBRE = 36;
constexpr uint32_t PACK_TIPO_FICHERO = 0;
constexpr uint32_t PACK_TIPO_FIN = 255;
// Deepest folder nesting a pack may hold; deeper directories are refused as damaged.
constexpr int PACK_MAX_PROFUNDIDAD = 64;

// Mask of the byte stored at an absolute pack offset; only offsets that are multiples of 16 are scrambled.
// The mask is (o * 0x9E3779B1) >> 24 with o = offset / 16: a fixed function of the offset, so any part of a
// file can be read in any order. The pack builder uses this same function.
inline uint8_t MascaraPack(uint32_t offsetAbsoluto) {
    return static_cast<uint8_t>(((offsetAbsoluto >> 4) * 0x9E3779B1u) >> 24);
}
// Scrambles or unscrambles (the same operation) n bytes that lie at an absolute pack offset.
void MezclaPack(uint8_t* datos, uint32_t n, uint32_t offsetAbsoluto);

struct CEntradaPack {
    std::string nombre;
    uint32_t offset = 0;
    uint32_t tam = 0;
};

class CCarpetaPack {
public:
    // What a walk of one pack's directory shares: the file's size and how many records are left to read,
    // so a directory that loops back on itself or fans out over shared runs ends instead of running away.
    struct Lectura {
        uint32_t tamFichero = 0;
        uint32_t registrosRestantes = 0;
    };

    CCarpetaPack() = default;
    ~CCarpetaPack() { Free(); }
    CCarpetaPack(const CCarpetaPack&) = delete;
    CCarpetaPack& operator=(const CCarpetaPack&) = delete;

    int ReadDirectorio(const char* nombre, CFichero* fichero, uint32_t offset, Lectura& lectura,
                       int profundidad);
    void Free();
    const CEntradaPack* FindEntrada(const char* ruta) const;

    const std::string& GetNombre() const { return m_nombre; }
    const std::vector<CEntradaPack*>& GetFicheros() const { return m_ficheros; }
    const std::vector<CCarpetaPack*>& GetCarpetas() const { return m_carpetas; }

private:
    std::vector<CEntradaPack*> m_ficheros;
    std::vector<CCarpetaPack*> m_carpetas;
    std::string m_nombre;
};

class CFicheroPack {
public:
    CFicheroPack() = default;
    ~CFicheroPack() { Unmount(); }
    CFicheroPack(const CFicheroPack&) = delete;
    CFicheroPack& operator=(const CFicheroPack&) = delete;

    int Mount(const char* ruta);
    void Unmount();
    // An upper-cased relative name whose first component is the root folder's name.
    const CEntradaPack* FindEntrada(const char* nombre) const;
    // Reads and unscrambles n bytes at an absolute offset of the pack file.
    uint32_t ReadEnOffset(uint32_t offset, void* buffer, uint32_t n);

    bool IsMontado() const { return m_bMontado; }
    const CCarpetaPack* GetRaiz() const { return m_pRaiz; }

private:
    CCarpetaPack* m_pRaiz = nullptr;
    CFichero* m_pFichero = nullptr;
    uint32_t m_posicionCache = 0;
    bool m_bMontado = false;
};

class CFicheroEnPack : public CFichero {
public:
    CFicheroEnPack() = default;
    ~CFicheroEnPack() override;

    int Open(CFicheroPack* pack, uint32_t offset, uint32_t tam);

    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void* buffer, uint32_t n) override;
    void ReadLinea(char* buffer, int capacidad) override;
    int WriteLinea(const char* texto) override;
    bool IsEof() override;
    int Seek(int32_t offset, int whence) override;
    int32_t Tell() override;
    int32_t GetSize() override;
    FILE* GetHandle() override;
    void Close() override;

private:
    CFicheroPack* m_pPack = nullptr;
    uint32_t m_offset = 0;
    uint32_t m_posicion = 0;
    uint32_t m_tam = 0;
};
