// What a unit that others can occupy is: its vehicle kind with its capability and driving bits, its
// flags, driving animations, side permissions and seats, read from the description's "HABITACULO"
// block. Who sits where lives beside it, in the vehicle's occupancy (COcupacionVehiculo.h).
#pragma once

#include "utils/CIdNombre.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
struct COcupanteVehiculo;

// Capability bits of a kind.
constexpr uint32_t CAPV_BANDO_A = 0x1;
constexpr uint32_t CAPV_BANDO_B = 0x2;
constexpr uint32_t CAPV_CONDUCTOR = 0x4; // seat 0 is the driver's
constexpr uint32_t CAPV_TERRESTRE = 0x10;
constexpr uint32_t CAPV_ACUATICO = 0x20;
constexpr uint32_t CAPV_RECINTO = 0x40;
constexpr uint32_t CAPV_ARMADO = 0x80;
constexpr uint32_t CAPV_INTERFAZ = 0x100;

// Kind numbers the occupancy rules name.
constexpr int32_t TIPOV_CAMION = 0;
constexpr int32_t TIPOV_ZODIAC = 1;
constexpr int32_t TIPOV_WILLIS = 6;
constexpr int32_t TIPOV_LANCHA_MOTORA = 9;
constexpr int32_t TIPOV_ASCENSOR = 15;
constexpr int32_t TIPOV_NINGUNO = -1;
constexpr int32_t NUM_TIPOS_VEHICULO = 21;

// The boarding right of side s in a unit's driving mask, and a free passenger seat for that side in a
// vehicle's offers word.
constexpr uint32_t BitBandoVehiculo(int32_t bando) {
    return 0x8000000u << bando;
}
constexpr uint32_t BITS_BANDOS_VEHICULO = 0xF8000000u;

// The kind table: name, kind number, capability bits, driving bit.
struct CTipoVehiculo {
    const char* nombre;
    int32_t tipo;
    uint32_t capacidades;
    uint32_t bitConduccion;
};
// The row of a kind number, or null.
const CTipoVehiculo* GetTipoVehiculo(int32_t tipo);

struct CAsientoVehiculo {
    // Description.
    uint8_t hayEntrada = 0;
    int32_t secEntrada = -1;
    uint8_t hayPostEntrada = 0;
    int32_t secPostEntrada = -1;
    int32_t animDentro = -1;
    uint8_t haySalida = 0;
    int32_t secSalida = -1;
    uint8_t exterior = 0;
    float posFuera[3] = {};
    uint32_t anguloFuera = 0;
    int32_t numero = 0;
    uint8_t pintado = 0;   // "PINT"
    uint8_t conductor = 0; // "COND"
    uint8_t artilleroPreferente = 0;
    char interior[31] = {};
    CBicho* pInterior = nullptr;
    // Run time.
    uint8_t ocupado = 0;
    uint8_t conducido = 0;
    int32_t reservas = 0;
    COcupanteVehiculo* pOcupante = nullptr;
};

class CInfoVehiculo {
public:
    static constexpr int32_t NUM_BANDOS_PERMISO = 5;

    CInfoVehiculo() = default;
    ~CInfoVehiculo() { Free(); }
    CInfoVehiculo(const CInfoVehiculo&) = delete;
    CInfoVehiculo& operator=(const CInfoVehiculo&) = delete;

    // Reads the "HABITACULO" block of the vehicle; 0, or 1 without seats ("DATOS" missing or empty).
    int32_t Load(CBicho* vehiculo, CNodoEtiqueta* nodo);
    void Free();
    // Resolves the seats' interiors by name in the world.
    void TestInterior();

    bool IsCargado() const { return m_bCargado != 0; }
    CBicho* GetVehiculo() const { return m_pVehiculo; }
    int32_t GetTipo() const { return m_tipo; }
    uint32_t GetCapacidades() const { return m_capacidades; }
    bool Tiene(uint32_t capacidad) const { return (m_capacidades & capacidad) != 0; }
    // The driving bit of the kind; 0 for no kind.
    uint32_t GetBitConduccion() const;
    uint32_t GetNumAsientos() const { return m_numAsientos; }
    CAsientoVehiculo* GetAsiento(int32_t i) const {
        return i >= 0 && uint32_t(i) < m_numAsientos ? &m_pAsientos[i] : nullptr;
    }
    int32_t GetAnimConduccion(int32_t i) const { return i >= 0 && i < 4 ? m_animConducir[i] : -1; }
    bool PermiteBando(int32_t bando) const {
        return bando >= 0 && bando < NUM_BANDOS_PERMISO && m_permiteBando[bando] != 0;
    }
    const char* GetNombre() const;

    // The record belongs to its entity, which names itself before a saved record is read.
    void SetVehiculo(CBicho* vehiculo) { m_pVehiculo = vehiculo; }
    // Description saved beside the occupancy: the seats' run-time fields are the occupancy's.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Flags.
    uint8_t m_bMontableConEnemigos = 0;
    uint8_t m_bSeparableSuelo = 0;
    uint8_t m_bSalidaPuntoManejo = 0;
    uint8_t m_bSalidaFueraHab = 0;
    uint8_t m_bObviaBandos = 0;
    uint8_t m_bSiempreContiene = 1;
    uint8_t m_bEnganchaAvance = 0;

private:
    friend class COcupacionVehiculo;
    void Clear();

    uint8_t m_bCargado = 0;
    CBicho* m_pVehiculo = nullptr;
    CIdNombre m_id;
    int32_t m_tipo = TIPOV_NINGUNO;
    uint32_t m_capacidades = 0;
    uint32_t m_numAsientos = 0;
    // Seats read from "DATOS": the count may stay 0 for a driver kind without a "COND" seat.
    uint32_t m_numLeidos = 0;
    CAsientoVehiculo* m_pAsientos = nullptr;
    int32_t m_animConducir[4] = {-1, -1, -1, -1};
    uint8_t m_permiteBando[NUM_BANDOS_PERMISO] = {1, 1, 1, 1, 1};
};
