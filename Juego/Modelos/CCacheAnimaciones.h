// The world's cache of animated model files: each file is loaded once per spelling and shared by every
// figure and instance that names it until the world frees the cache.
#pragma once

#include <cstdint>

#include "utils/Contenedores/CLista.h"

class CRecursoABI;
class CInstanciaABI;

constexpr int32_t NUM_CUBETAS_CACHE = 16;
constexpr int32_t MAX_NOMBRE_CACHE = 35;
constexpr int32_t MAX_CARPETA_CACHE = 260;

struct CEntradaCacheABI {
    char nombre[MAX_NOMBRE_CACHE + 1] = {};
    CRecursoABI* recurso = nullptr;
};

class CCacheAnimaciones {
public:
    CCacheAnimaciones() = default;
    virtual ~CCacheAnimaciones() { Free(); }
    CCacheAnimaciones(const CCacheAnimaciones&) = delete;
    CCacheAnimaciones& operator=(const CCacheAnimaciones&) = delete;

    // Frees the old contents and keeps both folders, each ending with a backslash; 0 on success.
    int32_t SetCarpetas(const char* carpeta2D, const char* carpetaABI);
    virtual void Free();

    // The resource of a file name, loaded on first use; null when it cannot be loaded (or the name is
    // longer than an entry holds).
    CRecursoABI* GetRecursoABI(const char* nombre, int32_t opcionMalla);
    // A new instance bound to the named resource, owned by the caller; null when the file cannot be had.
    CInstanciaABI* CreateInstancia(const char* nombre);

    // The bucket of a name as passed, letter case included.
    static int32_t GetCubeta(const char* nombre);
    bool IsInicializado() const { return m_bInicializado; }
    const char* GetCarpetaABI() const { return m_carpetaABI; }
    const char* GetCarpeta2D() const { return m_carpeta2D; }

private:
    CLista<CEntradaCacheABI*>* m_cubetas2D[NUM_CUBETAS_CACHE] = {};
    CLista<CEntradaCacheABI*>* m_cubetasABI[NUM_CUBETAS_CACHE] = {};
    char m_carpeta2D[MAX_CARPETA_CACHE + 1] = {};
    char m_carpetaABI[MAX_CARPETA_CACHE + 1] = {};
    bool m_bInicializado = false;
};
