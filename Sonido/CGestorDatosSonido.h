// Every sound of the game by its four-character code: the sound list SONIDOS.LIS registers each
// code's files, which load on first use and are chosen at random, never the same twice in a row.
#pragma once

#include "Sonido/CDatosSonido.h"
#include "utils/CAleatorio.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

struct CCodigoSonido;
class CLienzoDebug;

// Packs four characters into a sound code, the first in the most significant byte.
constexpr uint32_t CodigoSonido(const char c[4]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint32_t(uint8_t(c[3]));
}
// The four letters of a code and a terminating zero.
void LetrasCodigo(uint32_t codigo, char letras[5]);

class CGestorDatosSonido {
public:
    static constexpr int NUM_BUCKETS = 16;
    static constexpr int MAX_NOMBRE = 260;

    struct CEntrada {
        uint32_t codigo = 0;
        int32_t numCargados = 0;
        CDatosSonido** cargados = nullptr;
        CLista<char*> nombres;
        int32_t ultimo = -1;
        uint8_t multiple = 0;
        int32_t tiempo = 0;
    };

    CGestorDatosSonido() = default;
    ~CGestorDatosSonido() { Free(); }
    CGestorDatosSonido(const CGestorDatosSonido&) = delete;
    CGestorDatosSonido& operator=(const CGestorDatosSonido&) = delete;

    int Init(const char* carpetaSonidos, const char* carpetaStreams);
    void Free();
    void FreeBucket(int bucket);
    int LoadLista();
    CDatosSonido* GetSonido(uint32_t codigo);
    void CargaSonido(uint32_t codigo);
    // The longest of the code's sounds in milliseconds, its data read first when it was not; 0 for a
    // code without a sound that reads.
    uint32_t GetDuracionMaxima(uint32_t codigo);
    void UnloadAll();
    const char* GetNombreFichero(uint32_t codigo);
    // Fills one record per registered entry, bucket by bucket; `capacidad` records at most.
    void ExportaCodigos(CCodigoSonido* codigos, int32_t capacidad);
    // Takes the names over. Gives the registered file count.
    int32_t AddSonido(uint32_t codigo, CLista<char*>* nombres, bool multiple, int32_t tiempo);
    void SetCarpetaSonidos(const char* carpeta);
    void SetCarpetaStreams(const char* carpeta);
    // The debug table of every registered code from line y. Gives the next free line.
    int32_t PrintEstado(CLienzoDebug* lienzo, int32_t y);

    const char* GetCarpetaSonidos() const { return m_carpetaSonidos; }
    const char* GetCarpetaStreams() const { return m_carpetaStreams; }
    int32_t GetNumCargados() const { return m_numCargados; }
    int32_t GetNumRegistrados() const { return m_numRegistrados; }
    int32_t GetNumItemsLista() const { return m_numItemsLista; }
    bool IsInicializado() const { return m_bInicializado; }
    CEntrada* FindEntrada(uint32_t codigo);
    CAleatorio& GetAleatorio() { return m_aleatorio; }

    static int Hash(uint32_t codigo) {
        return int((codigo + (codigo >> 8) + (codigo >> 16) + (codigo >> 24)) & 15);
    }

private:
    void CargaEntrada(CEntrada* e);
    void DescargaEntrada(CEntrada* e);

    CLista<CEntrada*>* m_buckets = nullptr;
    char m_carpetaSonidos[MAX_NOMBRE] = {};
    char m_carpetaStreams[MAX_NOMBRE] = {};
    int32_t m_numCargados = 0;
    int32_t m_numRegistrados = 0;
    CAleatorio m_aleatorio;
    int32_t m_numItemsLista = 0;
    bool m_bInicializado = false;
};

extern CGestorDatosSonido* g_pGestorDatosSonido;
