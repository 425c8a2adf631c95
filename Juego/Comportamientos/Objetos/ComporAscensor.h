// The lift: a platform whose point engine carries its riders between stops. It answers the orders to
// go up and down with the next stop that takes riders, publishes whether it moves and where it can go,
// lights up once it has stood idle a moment, and an impact puts it out of service for good.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"

#include <cstdint>

class MotorPuntos;

// The lift's kind data: what the interface and the rider's action read.
struct CEstadoAscensor {
    uint8_t bMoviendose = 0;
    uint8_t bPuedeSubir = 0;
    uint8_t bPuedeBajar = 0;
};

constexpr int32_t MSG_ASCENSOR_SUBE = 27;
constexpr int32_t MSG_ASCENSOR_BAJA = 28;

class ComporAscensor : public CComporObjeto {
public:
    // Idle ticks before the highlight: the first ready tick starts the delay at this count.
    static constexpr int32_t RETARDO_RESALTADO = 6;
    // A trip whose platform has not moved for this many ticks (something stands in its way for good)
    // is given up where it stands, so that nobody riding or waiting waits for ever.
    static constexpr int32_t MAX_TICKS_ATASCADO = 75;

    ComporAscensor() = default;
    ~ComporAscensor() override { LiberaPropio(); }

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    // The next stop above (or below) the engine's current point that takes riders; -1 for none.
    int32_t FindParada(bool arriba) const;

    const CEstadoAscensor& GetEstado() const { return m_estado; }
    bool IsEnServicio() const { return m_bEnServicio != 0; }
    bool IsResaltado() const { return m_bResaltado != 0; }
    bool IsInterescenario() const { return m_bInterescenario != 0; }
    bool IsEstropeado() const { return m_bEstropeado != 0; }
    float GetVelocidadSubida() const { return m_velSubida; }
    const CPasajerosVehiculo& GetPasajeros() const { return m_pasajeros; }

protected:
    int32_t GetTipoDeclarado() const override;
    void* GetDatosTipo() override { return &m_estado; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    MotorPuntos* Motor() const;
    void Viaja(bool arriba);
    void Romper();
    void UpdateResaltado();
    void TestAtasco(MotorPuntos* motor, bool movido);

    float m_velSubida = 0.0f;
    float m_velBajada = 0.0f;
    CEstadoAscensor m_estado;
    float m_posUltima[3] = {};
    uint32_t m_anguloUltimo = 0;
    uint8_t m_bEnServicio = 0;
    uint8_t m_bRetardo = 0;
    int32_t m_cuentaRetardo = 0;
    uint8_t m_bResaltado = 0;
    uint8_t m_bEstropeado = 0;
    uint8_t m_bInterescenario = 0;
    int32_t m_ticksAtascado = 0;
    CPasajerosVehiculo m_pasajeros;
};
