// A unit's own record of sitting in a seat of something occupiable: getting in, staying in (out of
// the world lists or shown at the vehicle) and getting out into a posture at a checked place.
#pragma once

#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
struct COcupanteVehiculo;
class COcupacionVehiculo;

// Posture codes of a unit in or at a seat.
constexpr int32_t POSTURA_EN_VEHICULO = 7;
constexpr int32_t POSTURA_ENTRANDO_VEHICULO = 33;
constexpr int32_t POSTURA_SALIENDO_VEHICULO = 34;
constexpr int32_t POSTURA_EN_VEHICULO_FUERA = 39;

// Seat modes: how a unit gets out.
enum : int32_t {
    MODO_ASIENTO_AGACHADO = 0,
    MODO_ASIENTO_DE_PIE = 1,
    MODO_ASIENTO_NADANDO = 2,
    MODO_ASIENTO_BUCEANDO = 3,
    MODO_ASIENTO_EXPULSADO = 4,
    NUM_MODOS_ASIENTO = 5,
};

class COcupacionAsiento {
public:
    COcupacionAsiento() = default;
    virtual ~COcupacionAsiento() = default;
    COcupacionAsiento(const COcupacionAsiento&) = delete;
    COcupacionAsiento& operator=(const COcupacionAsiento&) = delete;

    int32_t Init(CBicho* unidad, CNodoEtiqueta* nodo);
    // 1 when the unit now sits in a seat.
    int32_t EnterVehiculo(CBicho* vehiculo, bool mantenerSitio);
    // 1 when the unit left its seat; a unit that sits nowhere answers the flag.
    int32_t SetModo(int32_t modo, bool inmediato, int32_t flag);
    int32_t SetModoConAngulo(int32_t modo, uint32_t angulo, bool inmediato);
    // Taken out of the vehicle at once: thrown out of his seat, or, held by the vehicle's passenger
    // handling for his seat's exit sequence, put at its exit point now. 1 when he is out.
    int32_t Abandona();
    void Update();
    void InsertaEnMundo();
    void RestoreTrasCarga();
    void SetVehiculoPendiente(CBicho* vehiculo) {
        if (vehiculo) m_pendiente.Set(vehiculo);
    }
    // A way out the passenger handling played to its end: the unit, already at its exit place, is
    // no longer seated, and the seat is free.
    void EndSalidaPasajero(int32_t asiento);
    // The place the unit would get out at; 0 when found.
    int32_t GetPuntoSalida(float* pos, CSector** sector);

    bool IsDentro() const { return m_estado != 0 && m_pOcupante != nullptr; }
    bool IsConductor() const { return m_bConductor != 0; }
    int32_t GetEstado() const { return m_estado; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    COcupanteVehiculo* GetOcupante() const { return m_pOcupante; }

    // A unit seated on an object leaves the world lists of the mask (8: the seated state) until
    // QuitaListasAsiento puts it back.
    void PonListasAsiento(uint32_t mascara);
    void QuitaListasAsiento() { VuelveAListas(); }
    // The world lists the seat keeps the unit out of.
    uint32_t GetListasQuitadas() const { return m_mascaraQuitada; }

    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Clear();
    COcupacionVehiculo* Ocupacion() const;
    int32_t Leave(int32_t postura, int32_t tipoMov, bool inmediato, int32_t flag);
    bool BuscaSalida(int32_t postura, int32_t tipoMov, int32_t flag, float* pos, CSector** sector,
                     uint32_t* angulo);
    bool PuntoFuera(float* pos, CSector** sector, uint32_t* angulo) const;
    bool TestSitioSalida(float* pos, CSector** sector, int32_t tipoMov) const;
    void ColocaEnPostura(const float* pos, CSector* sector, uint32_t angulo, int32_t postura);
    void QuitaDeListas();
    void VuelveAListas();

    uint8_t m_bEnlazado = 0;
    uint8_t m_bArtillero = 0;
    CBicho* m_pUnidad = nullptr;
    COcupanteVehiculo* m_pOcupante = nullptr;
    uint32_t m_mascaraQuitada = 0;
    uint32_t m_mascaraFuera = 0;
    uint8_t m_bConductor = 0;
    uint8_t m_bSalidaPendiente = 0;
    uint8_t m_bMostrado = 0;
    int32_t m_posturaGuardada = 1;
    int32_t m_posturaSalida = 1;
    int32_t m_tipoMovSalida = 0;
    uint32_t m_anguloDado = 0;
    uint8_t m_bHayAngulo = 0;
    int32_t m_modo = 0;
    int32_t m_estado = 0;
    uint8_t m_bMantenerSitio = 0;
    CRefBicho m_pendiente;
    CAleatorio m_azar;
    uint8_t m_bHayAzar = 0;
    int32_t m_framesRestantes = 0;
    CRefBicho m_vehiculo;
    int32_t m_asientoSalida = -1;
};
