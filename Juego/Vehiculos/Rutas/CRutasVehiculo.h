// A rail driver's route set: named routes over the road and rail graph, each a list of points on its
// edges. The set drives its vehicle from point to point through one route request and tells the
// vehicle when a route starts (0), ends (3), pauses (4) and resumes (5), as message 19.
#pragma once

#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CNodoEtiqueta;

struct CPuntoRecorrido {
    int32_t arista = 0;
    float t = 0.0f;
};

struct CRutaRecorrido {
    char nombre[32] = {};
    int32_t escenario = -1;
    uint8_t sentidoInicial = 0;
    std::vector<CPuntoRecorrido> puntos;
};

class CRutasVehiculo {
public:
    // More than any driver lists; a longer list is a broken file.
    static constexpr int32_t MAX_RUTAS = 64;
    static constexpr int32_t MAX_PUNTOS = 256;
    // The message the vehicle gets, with the request code.
    static constexpr int32_t MSG_ORDEN_RUTA = 19;
    enum : int32_t { ORDEN_ARRANCA = 0, ORDEN_PARA = 3, ORDEN_PAUSA = 4, ORDEN_REANUDA = 5 };

    // The block holding the list "RUTAS": 0, or 1 (nothing kept) for a route without its points or a
    // list too long.
    int32_t Load(CNodoEtiqueta* nodo);
    void Free();
    void SetVehiculo(CBicho* vehiculo);
    void ClearVehiculo();
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }

    int32_t StartRuta(int32_t indice);
    // The name compared with case.
    int32_t StartRutaPorNombre(const char* nombre);
    void Update();
    void Pausa();
    void Reanuda();
    void Stop();

    int32_t GetNumRutas() const { return int32_t(m_rutas.size()); }
    const CRutaRecorrido* GetRuta(int32_t i) const {
        return i >= 0 && i < GetNumRutas() ? &m_rutas[size_t(i)] : nullptr;
    }
    int32_t GetIndiceRuta() const { return m_indiceRuta; }
    bool IsEnMarcha() const { return m_bEnMarcha != 0; }
    bool IsEnPausa() const { return m_bEnPausa != 0; }
    const CPeticionRuta& GetPeticion() const { return m_peticion; }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void PideTramo();
    void Avisa(int32_t orden);

    uint8_t m_bCargado = 0;
    CRefBicho m_vehiculo;
    CPeticionRuta m_peticion;
    std::vector<CRutaRecorrido> m_rutas;
    uint8_t m_bSeleccionada = 0;
    uint8_t m_bEnMarcha = 0;
    uint8_t m_bDirecta = 0;
    uint8_t m_bUltimoTramo = 0;
    uint8_t m_bEnPausa = 0;
    int32_t m_indiceRuta = -1;
    int32_t m_siguientePunto = 0;
};
