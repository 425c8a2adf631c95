// A switch a unit throws (a wheel, a lever, a generic switch): it tells the creatures and cables that hang
// on it, keeps its sibling switches in its state, plays its pose and raises its mission events.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSector;

// The record the switch publishes as its entity's kind data.
struct CDatosInterruptor {
    int32_t tipo = 4;
    uint8_t visualizacionLarga = 0;
    uint8_t encendido = 0;
    float posCamara[3] = {};
    CSector* sectorCamara = nullptr;
    int32_t escenarioCamara = 0;
    int32_t giroCamara = 0, inclinacionCamara = 0;
    float zoom = 1.0f;
    uint32_t peticiones = 0;
};

class CInterruptor : public CComportamiento {
public:
    enum : int32_t { TIPO_NULO = 0, TIPO_RUEDA = 1, TIPO_PALANCA = 2, TIPO_GENERICO = 4 };
    enum : uint32_t {
        PIDE_CAMBIO = 1u,
        TIENE_CAMARA = 2u,
        SIGUE_ENCENDIDO = 4u,
        SIGUE_APAGADO = 8u,
    };
    enum : int32_t {
        MSG_USADO = 46,
        MSG_EVENTO = 50,
        MSG_SIN_CORRIENTE = 156,
        MSG_CON_CORRIENTE = 157,
        MSG_APAGA = 225,
        MSG_ENCIENDE = 226,
        MSG_HERMANO_ENCENDIDO = 247,
        MSG_HERMANO_APAGADO = 248,
    };

    ~CInterruptor() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The type code of a name (case-insensitive); 0 for an unknown one.
    static int32_t GetTipoInterruptor(const char* nombre);

    const CDatosInterruptor& GetDatos() const { return m_datos; }
    // False when its data named what the mission lacks: such a switch does nothing.
    bool IsRechazado() const { return m_rechazado != 0; }
    size_t GetNumHermanos() const { return m_hermanos.size(); }
    size_t GetNumElectrificados() const { return m_electrificados.size(); }
    size_t GetNumActivables() const { return m_activables.size(); }
    size_t GetNumCables() const { return m_cables.size(); }
    uint32_t GetEventoActiva() const { return m_eventoActiva; }
    uint32_t GetEventoDesactiva() const { return m_eventoDesactiva; }

private:
    void Limpia();
    void Publica();
    void Cambia(bool enciende);
    void Traza(const char* que) const;

    CDatosInterruptor m_datos;
    // Names until the switch enters the world.
    std::vector<std::string> m_nombresHermanos, m_nombresElectrificados, m_nombresActivables;
    std::vector<CRefBicho> m_hermanos, m_electrificados, m_activables;
    // Cables are kept by name and found at each throw: a cable the world has let go is never touched.
    std::vector<std::string> m_cables;
    std::vector<uint32_t> m_eventosActivadores, m_eventosDesactivadores;
    uint32_t m_eventoActiva = 0, m_eventoDesactiva = 0;
    uint8_t m_rechazado = 0;
};
