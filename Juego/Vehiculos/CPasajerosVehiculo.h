// A driven vehicle's passenger handling: the units on their way into a seat and those on their way out,
// each held until its seat record has settled (seated, or out), so that driving waits for them; and the
// saved forms of its boarding and leaving records.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
struct COcupanteVehiculo;

struct CPasajeroEntrando {
    CRefBicho unidad;
    CRefBicho vehiculo;
    int32_t asiento = 0;
    int32_t animacion = -1; // the seat's entry sequence
    int32_t conductor = 0;
    int32_t restantes = 0; // ticks of the entry sequence still to play
};

struct CPasajeroSaliendo {
    CRefBicho unidad;
    float punto[3] = {};
    uint32_t angulo = 0;
    int32_t asiento = 0;
    int32_t animacion = -1; // the seat's exit sequence
    int32_t reservado = 0;
};

// "PASA", the unit, the vehicle, four words (seat, sequence, driver flag, ticks left of the sequence), "PASA".
int32_t SerializePasajeroEntrando(int32_t bEscribe, CPasajeroEntrando* p, CFlujoGrabacion* flujo);
// "PASA", the unit, 28 bytes of exit data (point, heading, seat, sequence, a spare word), "PASA".
int32_t SerializePasajeroSaliendo(int32_t bEscribe, CPasajeroSaliendo* p, CFlujoGrabacion* flujo);

class CPasajerosVehiculo {
public:
    // No vehicle seats more; a longer list read back is a corrupt record.
    static constexpr int32_t MAX_PASAJEROS = 64;
    // "GESTOR_PASAJEROS" holds no keys of its own yet.
    int32_t Load(CNodoEtiqueta* nodo);
    void SetVehiculo(CBicho* vehiculo);
    void Free();

    // A unit was given a seat: one whose seat record is not seated yet is held as boarding. With
    // `animado` (a climb in, not a seat restored) a seat's entry sequence is played through first: the
    // unit is held for its frames and then shown at its seat; true when it is held so.
    bool ColocaPasajero(const COcupanteVehiculo* ocupante, bool animado = false);
    // A unit left its seat: one whose seat record is still getting out is held as leaving.
    void SacaPasajero(CBicho* unidad, int32_t asiento);
    void Update();
    bool IsQuieto() const { return m_entrando.empty() && m_saliendo.empty(); }
    bool HasPasajero(const CBicho* unidad) const;
    // Longest entry sequence a saved boarding record may still have to play.
    static constexpr int32_t MAX_TICKS_ENTRADA = 100000;
    bool IsCargado() const { return m_bCargado != 0; }
    const std::vector<CPasajeroEntrando>& GetEntrando() const { return m_entrando; }
    const std::vector<CPasajeroSaliendo>& GetSaliendo() const { return m_saliendo; }

    // Presence flag; a spare word; the vehicle; the boarding and the leaving lists, each counted;
    // two bytes and a byte.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    // The end of a unit's entry sequence: it takes its seat's pose.
    void Sienta(CBicho* unidad, int32_t asiento);

    uint8_t m_bCargado = 0;
    int32_t m_reservadoPalabra = 0;
    CRefBicho m_vehiculo;
    std::vector<CPasajeroEntrando> m_entrando;
    std::vector<CPasajeroSaliendo> m_saliendo;
    uint8_t m_reservado[3] = {};
};
