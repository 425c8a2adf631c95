// The route follower: gives the creature's movement engine one order per leg of its route and
// watches the engine's state to move on, arrive or fail.
#pragma once

#include <cstdint>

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
};

class CSeguidorRuta {
public:
    // Binds the follower to its creature and clears it; 0 on success.
    int32_t Init(CBicho* bicho);
    void SetRuta(CRuta* ruta) { m_ruta = ruta; }
    CRuta* GetRuta() const { return m_ruta; }
    // Starts on the route from its first leg.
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
    // The point the last issued leg started from.
    int32_t GetOrigenTramo() const { return m_tramo; }
    // The interior door being passed; no map object enters interior doors yet.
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
    void EmiteTramo();
    float AlturaBuceo(uint32_t i, const float* destino) const;
    bool TomaValla(const CElementoCamino& origen);
    bool TomaEscalon(const CElementoCamino& origen, const float* destino, CSector* sectorDestino);
    void TomaEscala(const CElementoCamino& origen);
    bool Avanza();

    CBicho* m_bicho = nullptr;
    CRuta* m_ruta = nullptr;
    int32_t m_estado = SEGUIDOR_PARADO;
    int32_t m_tramo = 0;
    uint8_t m_emitido = 0; // 1 walking, 2 done on issue, 3 waiting for a door to open
    uint8_t m_especial = 0;
    uint8_t m_suelto = 0;
    uint32_t m_opciones = 0;
};
