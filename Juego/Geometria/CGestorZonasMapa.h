// Map zones: mission-wide names for sector zones of several scenarios, read from the script's
// "ZONAS" section, with their occupants; and the short list that marks some of them with a kind.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CNodoEtiqueta;
class CArrayEscenarios;
class CSector;
class CZonaSectores;
class CBicho;

class CZonaMapa {
public:
    CZonaMapa() = default;
    ~CZonaMapa() { Free(); }
    CZonaMapa(const CZonaMapa&) = delete;
    CZonaMapa& operator=(const CZonaMapa&) = delete;
    void Free();

    char nombre[32] = {};
    int32_t numPares = 0;
    int32_t* zonas = nullptr;
    int32_t* escenarios = nullptr;
    CZonaSectores** registros = nullptr;
    CLista<void*> ocupantes;
};

class CGestorZonasMapa {
public:
    CGestorZonasMapa() = default;
    ~CGestorZonasMapa() { Free(); }
    CGestorZonasMapa(const CGestorZonasMapa&) = delete;
    CGestorZonasMapa& operator=(const CGestorZonasMapa&) = delete;

    // The world's scenarios, by which "ESC" names are resolved.
    void SetEscenarios(CArrayEscenarios* escenarios) { m_escenarios = escenarios; }
    int LoadZonas(const CNodoEtiqueta* nodo);
    int Load(const CNodoEtiqueta* nodo, int32_t indice);
    void Free();
    void ResuelveRegistros(bool recarga);

    int32_t FindZona(const char* nombre) const;
    // The zone record, or the text "DESCONOCIDA" for an index past the count; null when not loaded.
    const void* GetZona(int32_t indice) const;
    int32_t GetNumZonas() const { return m_numZonas; }
    int32_t GetNumPares(int32_t indice) const;
    int32_t GetEscenarioPar(int32_t indice, int32_t par) const;
    int32_t GetZonaPar(int32_t indice, int32_t par) const;
    bool IsBichoEnZona(const CBicho* e, int32_t indice) const;
    bool IsSectorEnZona(const CSector* s, int32_t indice) const;
    int32_t FindZonaN(const CSector* s, int32_t n) const;
    bool HasFlagZona(int32_t indice, int32_t k) const;

    int AddOcupante(int32_t indice, void* objeto);
    void RemoveOcupante(int32_t indice, void* objeto);
    CLista<void*>* GetOcupantes(int32_t indice);

    bool IsCargado() const { return m_cargado; }

private:
    bool m_cargado = false;
    int32_t m_numZonas = 0;
    CZonaMapa* m_zonas = nullptr;
    CArrayEscenarios* m_escenarios = nullptr;
};

class CListaZonasTipo {
public:
    struct Par {
        int32_t zona;
        int32_t tipo;
    };
    void Init() { m_inicializado = true; }
    void Add(int32_t zona, int32_t tipo);
    void Remove(int32_t zona);
    bool IsSectorEnZonaDeTipo(const CSector* s, int32_t tipo, const CGestorZonasMapa& zonas) const;

private:
    bool m_inicializado = false;
    CLista<Par> m_pares;
};

// 0 for "HUIDA" (case ignored); -1 with *desconocido set otherwise.
int32_t GetTipoZona(const char* nombre, bool* desconocido);
