// The passenger handling of a driven vehicle (a tank, a patrol boat, a motor launch, a truck): as a seat
// host's, the units playing their way in and out are held until their sequences end, and every tick
// the riders are kept at the vehicle; a driver's boarding tells the vehicle and its pose logic, a
// driver leaving a running engine switches it off, and the tank's hatches hear who comes and goes.
#pragma once

#include "Juego/Vehiculos/CGestorPasajeros.h"

#include <cstdint>
#include <vector>

class CLogicaVehiculo;
class CMotorVehiculo;
struct COcupanteVehiculo;

// What a tank's hatches hear of the passenger handling (the tank logic implements it).
class IEscotillasPasajeros {
public:
    virtual ~IEscotillasPasajeros() = default;
    virtual void OnOcupanteLlega(CBicho* unidad, bool conductor, bool animado) = 0;
    virtual void OnOcupanteSale(CBicho* unidad) = 0;
};

// Vehicle kinds of the passenger handling ("TIPO").
enum : int32_t {
    TIPOP_WILLIS = 0,
    TIPOP_KUBEL = 1,
    TIPOP_SCOUT = 2,
    TIPOP_CAMION = 3,
    TIPOP_TANQUE = 6,
    TIPOP_ZODIAC = 7,
    TIPOP_CANION_ESTATICO = 8,
    TIPOP_PATRULLERA = 12,
    TIPOP_BARCAZA = 13,
    TIPOP_LANCHA_MOTORA = 14,
    TIPOP_SIDECAR = 17,
    TIPOP_NINGUNO = -1,
};

class CGestorPasajerosVehiculo {
public:
    static constexpr int32_t MAX_PASAJEROS = CGestorPasajeros::MAX_PASAJEROS;

    // The kind of a "TIPO" name (compared case-sensitively); TIPOP_NINGUNO for any other.
    static int32_t TipoDeNombre(const char* nombre);
    // Kinds with a driver, and those whose engine the driver's leaving switches off.
    static bool IsConducido(int32_t tipo);
    static bool IsConMotor(int32_t tipo);

    void Clear();
    // Reads "TIPO" and "PASAJEROS_EN_EL_CENTRO"; 1 without a node or for a kind not in the table.
    int32_t Load(CNodoEtiqueta* nodo);
    // 1 for a null vehicle or engine state, or a vehicle without seats.
    int32_t Bind(CBicho* vehiculo, CLogicaVehiculo* logica, IEscotillasPasajeros* escotillas, CMotorVehiculo* motor);
    void Reset();
    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetTipo() const { return m_tipo; }
    // The kind its owner saves beside it (the saved form holds no kind): false for one not in the table.
    bool SetTipo(int32_t tipo);
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }

    // Message 32 and message 35 of the vehicle's occupancy; 1 when refused.
    int32_t OnOcupanteEntra(const MensajeMontaVehiculo* aviso);
    int32_t OnOcupanteSale(const MensajeDesmontaVehiculo* aviso);
    void Update();
    bool IsVacio() const { return m_subiendo.empty() && m_bajando.empty(); }
    bool IsSubiendo(const CBicho* unidad) const;
    bool IsSaliendo(const CBicho* unidad) const;
    void TerminaSalida(CBicho* unidad);

    const std::vector<CPasajeroSubiendo>& GetSubiendo() const { return m_subiendo; }
    const std::vector<CPasajeroBajando>& GetBajando() const { return m_bajando; }

    // Loaded flag; when set the vehicle, the boarding and the leaving lists and the two flag bytes.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    bool IsConductor(const COcupanteVehiculo* o) const;
    void Avisa(CBicho* unidad, bool conductor, bool animado);
    void SubeYa(const COcupanteVehiculo* o);
    // The rider kept at the vehicle's place and heading, with no sector of its own.
    void ColocaOcupante(CBicho* unidad);

    uint8_t m_bCargado = 0;
    int32_t m_tipo = TIPOP_NINGUNO;
    CRefBicho m_vehiculo;
    CLogicaVehiculo* m_pLogica = nullptr;
    IEscotillasPasajeros* m_pEscotillas = nullptr;
    CMotorVehiculo* m_pMotor = nullptr;
    std::vector<CPasajeroSubiendo> m_subiendo;
    std::vector<CPasajeroBajando> m_bajando;
    uint8_t m_reservado = 0;
    uint8_t m_bCentrados = 0;
    uint8_t m_bTicado = 0;
};
