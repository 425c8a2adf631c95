// The process-wide cache of picture libraries: each library is read once, handed out with a use count
// and freed by its last release; the cache also brings the libraries' device pictures back after a
// device reset.
#pragma once

#include <cstdint>
#include <vector>

#include "utils/Contenedores/CLista.h"

class CLibreriaGrafica;
class CImagen;

// Objects whose device textures were made from cached pictures; they make them again after a device
// reset, once the cache's own libraries are back.
class IRecargaDispositivo {
public:
    virtual ~IRecargaDispositivo() = default;
    virtual void Recargar() = 0;
};

class CFactoriaGRL {
public:
    static constexpr int kLargoRuta = 256;

    CFactoriaGRL();
    ~CFactoriaGRL() { Free(); }
    CFactoriaGRL(const CFactoriaGRL&) = delete;
    CFactoriaGRL& operator=(const CFactoriaGRL&) = delete;

    // Frees what an earlier Init left (with the release report); also hangs the cache on the device.
    int Init();
    void Free();
    bool IsInicializada() const { return m_inicializada != 0; }

    // The cached library of that path (letter case ignored) or a newly read one; null when unreadable.
    CLibreriaGrafica* Load(const char* ruta);
    CLibreriaGrafica* LoadAnim(const char* nombre);
    // As Load, but while a mission's ambient tone is set its pictures come toned: a copy of their own,
    // cached apart from the plain one and from another mission's tone.
    CLibreriaGrafica* LoadTonada(const char* ruta);
    // LoadTonada of an animation library's pictures, by name as LoadAnim takes it.
    CLibreriaGrafica* LoadAnimTonada(const char* nombre);
    CImagen* FindImagen(const char* nombre) const;
    void Release(CLibreriaGrafica* libreria);

    // Device copies of every cached picture go before a reset and come back after it.
    void ReleaseImagenesDispositivo();
    void RestoreImagenesDispositivo();
    void AddRecarga(IRecargaDispositivo* objeto);
    void RemoveRecarga(IRecargaDispositivo* objeto);

    uint32_t GetNumLibrerias() const { return m_lista.GetNumElementos(); }

    struct CEntrada {
        char ruta[kLargoRuta];
        CLibreriaGrafica* libreria;
        uint32_t tono = 0; // the tone's number its colours went through; 0 its own colours
    };

private:
    CLibreriaGrafica* Load(const char* ruta, uint32_t tono);
    void FreeConInforme();
    template <class F> void ParaEntradas(F&& f) const;

    uint8_t m_inicializada;
    CLista<CEntrada*> m_lista;
    std::vector<IRecargaDispositivo*> m_recargas;
};

// The application's cache; null while no application runs.
extern CFactoriaGRL* g_pFactoriaGRL;
