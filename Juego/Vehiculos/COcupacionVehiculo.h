// Who occupies a vehicle: its occupants and seat reservations, the boarding offers it publishes in its
// entity, the boarding, leaving and driving tests, the side it counts for and its occupied flag.
#pragma once

#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSector;

// Messages the vehicle entity hears from its occupancy, and the one its occupants hear when it is run
// over.
constexpr int32_t MSG_VEHICULO_MONTA = 32;
constexpr int32_t MSG_VEHICULO_DESMONTA = 35;
constexpr int32_t MSG_VEHICULO_ATROPELLADO = 87;

// Bits of the entity's first flag word that vehicles read and write.
constexpr uint32_t FV_PRESENTE = 0x2;
constexpr uint32_t FV_OCUPADO = 0x800;
constexpr uint32_t FV_DESTRUIDO = 0x2000;
constexpr uint32_t FV_CAMBIO_OCUPACION = 0x4000;
// Bit of the condition word (9) that the truck and lift rules read.
constexpr uint32_t CV_CONDICION_VEHICULO = 0x200000;
// What a truck or lift holds of the player's units.
constexpr int32_t TIPO_MANEJABLE = 100;

// A place kept by an occupant: where it leaves, or where the vehicle stood when it got in.
struct CLugarOcupante {
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
};

struct COcupanteVehiculo {
    uint8_t activo = 1;
    uint8_t estado = 0;
    int32_t numAsiento = 0;
    CAsientoVehiculo* pAsiento = nullptr;
    uint8_t tomoReservado = 1;
    CRefBicho unidad;
    // The seat occupancy's own part.
    uint8_t haySalida = 0;
    CLugarOcupante salida;
    CLugarOcupante entrada;
};

struct CReservaAsiento {
    CRefBicho unidad;
    int32_t asiento = 0;
    uint8_t reserva = 0;
};

struct MensajeMontaVehiculo {
    COcupanteVehiculo* ocupante;
    int32_t valor;
    uint8_t reserva;
};

struct MensajeDesmontaVehiculo {
    CBicho* unidad;
    int32_t asiento;
    uint8_t estado;
    uint8_t conducido;
    uint8_t salidaAnimada;
    uint8_t conAnimacion;
    int32_t animSalida;
    float pos[3];
    uint32_t angulo;
    // Set by a passenger handling that holds the unit through the exit sequence.
    mutable uint8_t retenido = 0;
};

class COcupacionVehiculo {
public:
    COcupacionVehiculo() = default;
    ~COcupacionVehiculo();
    COcupacionVehiculo(const COcupacionVehiculo&) = delete;
    COcupacionVehiculo& operator=(const COcupacionVehiculo&) = delete;

    // Reads the description and publishes the first offers; 0, or 1 when the description fails.
    int32_t Load(CBicho* vehiculo, CNodoEtiqueta* nodo);
    void Free();
    // At world insertion: the interiors by name, and the place the vehicle starts from.
    void TestInterior();

    CInfoVehiculo& GetInfo() { return m_info; }
    const CInfoVehiculo& GetInfo() const { return m_info; }
    CBicho* GetVehiculo() const { return m_info.GetVehiculo(); }
    bool IsActiva() const { return m_info.IsCargado() && m_bDescripcionValida; }

    bool PuedeConducir(const CBicho* unidad) const;
    bool PuedeMontar(const CBicho* unidad) const;
    COcupanteVehiculo* Monta(CBicho* unidad, int32_t valor);
    COcupanteVehiculo* OcupaAsientoReservado(CBicho* unidad);
    // retenido, when given, says whether the host holds the unit through its exit sequence.
    // fuera: where the seat's own exit search puts the unit (the unit's place when absent).
    bool Desmonta(CBicho* unidad, int32_t modoSalida, bool conAnimacion, bool* retenido = nullptr,
                  const float* fuera = nullptr, uint32_t anguloFuera = 0);
    bool QuitaOcupante(CBicho* unidad);
    void LiberaAsiento(CBicho* unidad, int32_t asiento);
    CAsientoVehiculo* VaciaAsiento(int32_t asiento);
    void ReenganchaOcupante(COcupanteVehiculo* ocupante);
    void Actualiza();
    int32_t CalculaBando() const;
    void Update();
    void SetDestruido();
    void AlarmaAtropello(CBicho* atropellador);
    // The exit point of the occupant's seat: 1 when the seat's exit sequence places it (animation
    // given), else 0 with the caller's position kept. Fails (-1) on a bad mode or a half-given output.
    int32_t GetPuntoSalida(const COcupanteVehiculo* ocupante, int32_t modoSalida, float* pos,
                           CSector** sector, uint32_t* angulo, int32_t* animacion) const;
    bool TieneSalidaAnimada(const COcupanteVehiculo* ocupante, int32_t modoSalida) const;

    int32_t AddReserva(CBicho* unidad, int32_t asiento, uint8_t reserva);
    void RemoveReserva(const CBicho* unidad);
    bool IsReservado(int32_t asiento) const;
    CReservaAsiento* FindReserva(const CBicho* unidad);
    bool TieneInterior(const CBicho* unidad) const;

    COcupanteVehiculo* GetConductor() const;
    bool HasConductor() const;
    COcupanteVehiculo* GetOcupanteAsiento(int32_t asiento) const;
    COcupanteVehiculo* GetOcupanteAleatorio();
    COcupanteVehiculo* GetOcupanteAlAzar();
    COcupanteVehiculo* GetArtillero() const;
    int32_t GetNumOcupantes() const { return int32_t(m_ocupantes.size()); }
    // The occupants in seat order, for readers that must not move the walk's cursor.
    const std::vector<std::unique_ptr<COcupanteVehiculo>>& GetOcupantes() const { return m_ocupantes; }
    COcupanteVehiculo* FindOcupante(const CBicho* unidad) const;
    int32_t CountOcupantesBando(int32_t bando) const;

    // One shared walk over the occupants; boarding refuses while it runs.
    void BeginOcupantes() {
        m_cursor = 0;
        m_bRecorriendo = 1;
    }
    COcupanteVehiculo* GetOcupanteActual() const {
        return m_cursor < m_ocupantes.size() ? m_ocupantes[m_cursor].get() : nullptr;
    }
    bool IsFinOcupantes() const { return m_cursor >= m_ocupantes.size(); }
    void NextOcupante() { m_cursor++; }
    void EndOcupantes() { m_bRecorriendo = 0; }

    // The whole record, description included; 0, or 1 on a bad or truncated record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bHabilitado = 1;
    int32_t m_contadorCambios = 0;
    uint8_t m_bAtropellado = 0;

private:
    COcupanteVehiculo* OcupaAsiento(CBicho* unidad, int32_t desde, bool refresca);
    COcupanteVehiculo* ElegirAsiento(CBicho* unidad, CReservaAsiento* reserva);
    bool BorraOcupante(CBicho* unidad, bool vaciaAsiento);
    void UpdateOfertas();
    void UpdateOcupado(bool entrando);
    bool Presente(const COcupanteVehiculo& o) const;
    void RetieneOfertas();
    void Acopla(CBicho* unidad, CAsientoVehiculo* asiento);
    uint32_t& Ofertas();

    CInfoVehiculo m_info;
    std::vector<std::unique_ptr<COcupanteVehiculo>> m_ocupantes;
    std::vector<std::unique_ptr<CReservaAsiento>> m_reservas;
    int32_t m_bandoCache = 4;
    uint8_t m_bDestruido = 0;
    uint8_t m_bDescripcionValida = 0;
    size_t m_cursor = 0;
    uint8_t m_bRecorriendo = 0;
    float m_posUltima[3] = {};
    uint32_t m_anguloUltimo = 0x7FFFFFFF;
    uint32_t m_ofertasGuardadas = 0;
    uint8_t m_bOfertasRetenidas = 0;
    uint32_t m_ofertasSinVehiculo = 0;
    CAleatorio m_azar;
};
