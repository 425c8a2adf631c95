// The passenger handling of an object with seats that does not drive (a seat, a hiding seat, a lift,
// a towed gun): the units playing their way in, settling and playing their way out are held here,
// each until its animation ends; once none is, every occupant is kept at the host's place.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
struct MensajeMontaVehiculo;
struct MensajeDesmontaVehiculo;

struct CPasajeroSubiendo {
    CRefBicho host;
    CRefBicho unidad;
    int32_t asiento = 0;
    int32_t transcurridos = 0;
    int32_t restantes = 0;
    int32_t aviso = 0; // the boarding notice's value, kept as it came
};

struct CPasajeroBajando {
    CRefBicho unidad;
    int32_t asiento = 0;
    float punto[3] = {};
    uint32_t angulo = 0;
    int32_t transcurridos = 0;
    int32_t restantes = 0;
};

struct CPasajeroSentandose {
    CRefBicho unidad;
    int32_t restantes = 0;
    int32_t asiento = 0;
};

class CGestorPasajeros {
public:
    // No host seats more; a longer saved list is a corrupt record.
    static constexpr int32_t MAX_PASAJEROS = 64;

    void Clear();
    // Reads "POS_PASAJEROS_DIFERENCIADA", "PASAJEROS_TUMBADOS" and "PASAJEROS_ORDENADOS_POR_ARRIBA";
    // 1 without a node.
    int32_t Load(CNodoEtiqueta* nodo);
    // 1 for a null host, or one outside the world or without seats.
    int32_t SetVehiculo(CBicho* host);
    void ClearVehiculo() { m_host.Set(nullptr); }
    CBicho* GetVehiculo() const { return m_host.Get(); }
    bool IsCargado() const { return m_bCargado != 0; }

    // A unit took a seat (message 32, or 33/34 as the host says); 1 when refused.
    int32_t OnOcupanteEntra(const MensajeMontaVehiculo* aviso, bool mantenerPostura);
    // A unit left its seat (message 35).
    int32_t OnOcupanteSale(const MensajeDesmontaVehiculo* aviso);
    void Update();
    bool IsVacio() const { return m_subiendo.empty() && m_bajando.empty() && m_sentandose.empty(); }
    bool IsSubiendo(const CBicho* unidad) const;
    bool IsSaliendo(const CBicho* unidad) const;
    bool IsSentandose(const CBicho* unidad) const;
    // The unit's way out ended at once (it died while leaving).
    void TerminaSalida(CBicho* unidad);

    const std::vector<CPasajeroSubiendo>& GetSubiendo() const { return m_subiendo; }
    const std::vector<CPasajeroBajando>& GetBajando() const { return m_bajando; }
    const std::vector<CPasajeroSentandose>& GetSentandose() const { return m_sentandose; }

    // Loaded flag; when set the host, the three lists (each counted, the first two tagged "PASA") and
    // the three flag bytes.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Shared with the vehicles' passenger handling: the unit placed at an exit point on the floor of the
    // sector found there from the host (false when the host has no sector or the point none), and the
    // boarding and leaving lists' saved forms (a count, then each record between its "PASA" tags).
    static bool ColocaEnSalida(CBicho* host, CBicho* unidad, const float* punto, uint32_t angulo);
    static int32_t SerializeSubiendo(int32_t bEscribe, std::vector<CPasajeroSubiendo>& lista, CFlujoGrabacion* flujo);
    static int32_t SerializeBajando(int32_t bEscribe, std::vector<CPasajeroBajando>& lista, CFlujoGrabacion* flujo);

private:
    void SubeYa(CBicho* unidad, int32_t asiento, bool mantenerPostura);
    void Sentado(CBicho* unidad, int32_t asiento);
    bool ColocaEnSalida(CBicho* unidad, const float* punto, uint32_t angulo) {
        return ColocaEnSalida(m_host.Get(), unidad, punto, angulo);
    }
    void Suelta(CBicho* unidad);
    void ColocaEnHost(CBicho* unidad);
    void Pega();

    uint8_t m_bCargado = 0;
    CRefBicho m_host;
    std::vector<CPasajeroSubiendo> m_subiendo;
    std::vector<CPasajeroBajando> m_bajando;
    std::vector<CPasajeroSentandose> m_sentandose;
    uint8_t m_bDiferenciada = 0;
    uint8_t m_bTumbados = 0;
    uint8_t m_bPorArriba = 0;
    uint8_t m_bTicado = 0;
};
