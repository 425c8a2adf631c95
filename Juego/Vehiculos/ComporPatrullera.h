// The armed patrol boat: driven by its enemy driver or by a player's driving action, freely on the water
// or along the road and rail graph, it turns its turret towards a point and sweeps it with its machine
// gun once the turret is on target, rocks when a heavy shot lands near it and sinks when destroyed.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CLogicaPatrullera.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMotor;

// The route request is held by a unique_ptr, so the boat cannot be copied; the turret, logic,
// crew, engine and shared vehicle data are held by value and live exactly as long as the
// behaviour.
class ComporPatrullera : public CComporObjeto {
public:
    // Held in m_disparo as a plain int32_t and returned that way by GetDisparo, so callers compare
    // that number with these enumerators.
    enum Disparo : int32_t { SIN_DISPARO = 0, GIRANDO = 1, DISPARADO = 2 };
    static constexpr int32_t CODIGO_PATRULLERA = 12;
    static constexpr int32_t MSG_IMPACTO = 5, MSG_CONDUCE = 7, MSG_PARA = 9, MSG_DISPARA = 11,
                             MSG_PARA_TORRETA = 12, MSG_GIRA_TORRETA = 13, MSG_DEJA_GIRAR = 14,
                             MSG_ORDEN_RUTA = 19, MSG_CONDUCTOR = 20, MSG_ASIENTO_LIBRE = 21, MSG_MONTA = 32,
                             MSG_MONTA_2 = 33, MSG_MONTA_3 = 34, MSG_DESMONTA = 35;

    ComporPatrullera();
    ~ComporPatrullera() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    // The type behind datos depends on codigo. Conduce and Impacto take the payload as untyped
    // memory and must cast it themselves, while Apunta and OrdenRuta take values already unpacked.
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t GetDisparo() const { return m_disparo; }
    // The flags are stored as bytes; these getters turn a nonzero byte into true.
    bool IsActiva() const { return m_bActiva != 0; }
    bool IsHundida() const { return m_bHundida != 0; }
    bool IsEnListas() const { return m_bEnListas != 0; }
    bool IsRailes() const { return m_bRailes != 0; }
    int32_t GetRecarga() const { return m_recarga; }
    const CControlGiro& GetTorreta() const { return m_torreta; }
    const CLogicaPatrullera& GetLogica() const { return m_logica; }
    const CDatosVehiculo& GetDatos() const { return m_datos; }
    const CMotorVehiculo& GetEstadoMotor() const { return m_motor; }
    float GetMinDist() const { return m_minDist; }

protected:
    int32_t GetTipoDeclarado() const override { return 21; } // TPB_VEHICULO
    // Returns the address of a member as untyped memory: the receiver must read it as
    // CDatosVehiculo and must not keep it beyond the life of this object.
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CMotor* Motor() const;
    void SetEstado(int32_t estado);
    void Conduce(const void* datos);
    void Para();
    void Apunta(const float* punto);
    void PasoDisparo();
    void Impacto(const void* datos);
    void OrdenRuta(int32_t orden);
    bool EnHuella(const float* punto) const;
    void SonidoTorreta(bool on);
    void TickReposo();
    void Enlaza();

    // Sole owner of the request, empty after construction; assigning another request or resetting
    // the pointer destroys the old one.
    std::unique_ptr<CPeticionRuta> m_peticion;
    CControlGiro m_torreta;
    float m_puntoTorreta[3] = {};
    float m_objetivo[3] = {};
    int32_t m_disparo = SIN_DISPARO;
    float m_umbral = 1.0f;
    float m_velocidades[3] = {};
    uint32_t m_giro = 0;
    int32_t m_marcha = 0;
    float m_lugarDisparo[3] = {};
    uint32_t m_rumboDisparo = 0;
    uint8_t m_bAtras = 0;
    CLogicaPatrullera m_logica;
    CPasajerosVehiculo m_pasajeros;
    float m_posUltima[3] = {};
    uint32_t m_anguloUltimo = 0;
    uint32_t m_torretaUltima = 0;
    CMotorVehiculo m_motor;
    // The 46-byte block's fields.
    int32_t m_cuentaBajada = 0;
    int32_t m_recarga = 0;
    int32_t m_ticksBajada = 0;
    uint8_t m_bBajada = 0;
    uint8_t m_destinoBajada = 0;
    int32_t m_ticksNuevoDisparo = 0;
    uint8_t m_bAutocentrado = 0;
    // Starts at 1, unlike the flags around it, so a new boat's turret counts as stopped before any
    // order reaches it.
    uint8_t m_bTorretaParada = 1;
    // Starts at 0, so IsActiva() is false on a boat that has only been constructed.
    uint8_t m_bActiva = 0;
    float m_minDist = 70.0f;
    int32_t m_estadoPausa = 0;
    uint8_t m_bAtrasPausa = 0;
    uint8_t m_bRailes = 0;
    CDatosVehiculo m_datos;
    uint8_t m_bArrancada = 0;
    uint8_t m_bRetardo = 0;
    int32_t m_cuentaRetardo = 0;
    uint8_t m_bResaltado = 0;
    uint8_t m_bEstropeada = 0;
    uint8_t m_bEnListas = 0;
    uint8_t m_bHundida = 0;
    // The counts below are separate from the vectors' own sizes, so a change to one side must keep
    // the matching count in step.
    std::vector<float> m_posIzq, m_posDer;
    int32_t m_numIzq = 0, m_numDer = 0;
};
