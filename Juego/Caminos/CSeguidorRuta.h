// The route follower: gives the creature's movement engine one order per leg of its route and
// watches the engine's state to move on, arrive or fail.
#pragma once

#include <cstdint>
#include <cstddef>

class CBicho;
struct CElementoCamino;
class CRuta;
class CSector;
class CFlujoGrabacion;

enum EEstadoSeguidor : int32_t {
    SEGUIDOR_PARADO = 0,
    SEGUIDOR_MOVIENDO = 1,
    SEGUIDOR_LLEGADO = 2,
    SEGUIDOR_FALLADO = 3,
    SEGUIDOR_ABANDONADO = 4,
};

// Options of a start.
enum : uint32_t {
    SEGUIDOR_OPCION_FLAG2 = 0x1,
    SEGUIDOR_OPCION_ANFIBIO = 0x2,
    SEGUIDOR_OPCION_3D = 0x4,
    SEGUIDOR_OPCION_FLAG4 = 0x8,
    SEGUIDOR_OPCION_10 = 0x10,
    SEGUIDOR_OPCION_LEVANTARSE = 0x20,
    SEGUIDOR_OPCION_40 = 0x40,
};

// The medium code a cleared follower holds (on foot).
constexpr int32_t MEDIO_SEGUIDOR_A_PIE = 2;

class CSeguidorRuta {
public:
    // Binds the follower to its creature and clears it; 0 on success.
    int32_t Init(CBicho* bicho);
    // Takes the route and counts the door transfers still to be held on it.
    void SetRuta(CRuta* ruta);
    // The route given back after a load: the doors the loaded follower holds stay as they were saved.
    void RestauraRuta(CRuta* ruta);
    CRuta* GetRuta() const { return m_ruta; }
    // Starts on the route from its first leg, issuing at once every leg that ends at once.
    void Start(uint32_t opciones);
    void Update();
    // Stops the engine and the follower (state 0 when it was following).
    void Stop();
    // Lets the engine finish its current order without further legs, and watches it.
    void Suelta();

    int32_t GetEstado() const { return m_estado; }
    void SetEstado(int32_t estado) { m_estado = estado; }
    CBicho* GetBicho() const { return m_bicho; }
    bool IsTramoEspecial() const { return m_especial != 0; }
    bool IsSiguiendo() const { return m_siguiendo != 0; }
    // The point the last issued leg started from.
    int32_t GetOrigenTramo() const { return m_tramo; }
    // The go-to flags every walking order of the route carries.
    intptr_t GetFlagsOrden() const;
    // No world object enters interior doors, so no passage ever runs (see the path search's records).
    CSector* GetSectorPuertaInterior() const { return nullptr; }
    int32_t GetSubestadoPuerta() const { return 0; }

    // Whether a loaded follower's leg lies on the route it is given back.
    bool IsTramoEnRuta(const CRuta* ruta) const;

    // The saved form (the route is not part of it: its owner gives it back).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    float velocidad = 0.0f;
    uint8_t entregado = 0;
    uint8_t correr = 0;
    uint8_t vigilaMotor = 0;

private:
    void Clear();
    int32_t EmiteTramo();
    float AlturaBuceo(uint32_t i, const float* destino) const;
    bool TomaValla(const CElementoCamino& origen);
    bool TomaEscalon(const CElementoCamino& origen, const float* destino, CSector* sectorDestino);
    int32_t TomaEscala(const CElementoCamino& origen);
    int32_t Avanza();
    void ReservaSiguientePuerta();
    void SueltaPuerta();
    // Ends the following after a failure: no leg, no watch, the held door let go.
    void TerminaFallo();
    // The state the engine's order state gives while following.
    int32_t EstadoDeMotor(int32_t e);
    void AplicaLlegada();
    void ColocaAterrizaje();

    CBicho* m_bicho = nullptr;
    CRuta* m_ruta = nullptr;
    uint8_t m_iniciado = 0;
    int32_t m_estado = SEGUIDOR_PARADO;
    uint8_t m_siguiendo = 0;
    int32_t m_siguiente = 0; // the point the next leg starts from
    int32_t m_tramo = 0;     // the point the last issued leg started from
    uint8_t m_ultimoEmitido = 0;
    uint8_t m_medioPendiente = 0;
    uint8_t m_motorOcupado = 0;
    uint8_t m_restaurarAndar = 0;
    uint8_t m_medioHecho = 0;
    uint8_t m_levantadoHecho = 0;
    int32_t m_codigoMedio = MEDIO_SEGUIDOR_A_PIE;
    uint8_t m_opcionesBytes[7] = {}; // flag 2, amphibious, stand up, flag 4, two unused, 3D
    int32_t m_puertasPendientes = 0;
    int32_t m_ultimaPuerta = -1;
    uint8_t m_especial = 0;
    uint8_t m_restaurarNadar = 0;
    float m_puntoA[3] = {};
    float m_puntoB[3] = {};
    uint8_t m_aterrizaje = 0;
    uint8_t m_soltarEscala = 0;
    uint8_t m_esperaPuerta = 0; // waiting at a shut door of the route for it to open
    CBicho* m_puertaReservada = nullptr; // the door held as the object in use; found again on a load
    uint32_t m_opciones = 0;
};
