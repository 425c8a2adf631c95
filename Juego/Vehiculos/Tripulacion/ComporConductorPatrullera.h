// The enemy crewman who drives a patrol boat alone: he waits, patrols his rail route, goes where he is
// sent, looks round there, comes home, and attacks the first foe he sees by turning the boat's turret to
// him and ordering shots; he commands the boat only by its messages.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Vehiculos/Rutas/CArtilleroPatrullera.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CSector;

class ComporConductorPatrullera : public CComportamiento {
public:
    enum Estado : int32_t { ESPERANDO = 2, PATRULLANDO = 3, YENDO = 4, MIRANDO = 5, VOLVIENDO = 6, ATACANDO = 7 };
    enum Flags : int32_t {
        FL_ARRANCA = 1,
        FL_DESTINO = 2,
        FL_ENEMIGO = 4,
        FL_PATRULLA_EMPEZADA = 0x10000000,
        FL_VIAJE = 0x20000000,
    };
    static constexpr int32_t MSG_EVENTO = 50, MSG_VE_A = 175;
    static constexpr int32_t TICKS_ENTRE_DISPAROS = 100;

    ~ComporConductorPatrullera() override { Libera(); }
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetFlags() const { return m_flags; }
    int32_t GetCuentaDisparo() const { return m_cuentaDisparo; }
    float GetVigia() const { return m_vigia; }
    CBicho* GetPatrullera() const { return m_patrullera.Get(); }
    CBicho* GetObjetivo() const { return m_objetivo.Get(); }
    const CPatrullaRail* GetPatrulla() const { return m_patrulla.get(); }

private:
    void Libera();
    void Enlaza();
    void Busca();
    void Barre();
    void Mira(float grados);
    void SetEstado(int32_t estado);
    void Orden(int32_t orden);
    int32_t RutaA(const float* punto);
    int32_t EstadoTrasObjetivo() const;

    // The 44-byte block.
    int32_t m_estado = ESPERANDO;
    int32_t m_flags = 0;
    uint32_t m_evento = 0;
    int32_t m_cuentaDisparo = 0;
    float m_velocidad = 2.5f;
    uint8_t m_sentido = 0;
    float m_vuelta = 0.0f;
    float m_vigia = 0.0f;
    CRefBicho m_patrullera;
    CRefBicho m_objetivo;
    float m_casa[3] = {};
    CSector* m_sectorCasa = nullptr;
    float m_destino[3] = {};
    CSector* m_sectorDestino = nullptr;
    std::unique_ptr<CPeticionRuta> m_peticion;
    std::unique_ptr<CArtilleroPatrullera> m_artillero;
    std::unique_ptr<CPatrullaRail> m_patrulla;
};
