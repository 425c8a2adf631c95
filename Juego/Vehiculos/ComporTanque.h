// A tank (and the vehicles built like one): driven by its crew or the player to a point or by keys,
// turning its turret and firing its cannon at a unit or a point, immobilised or destroyed by the hits it
// takes, floating when it is amphibious, its crew boarding through its hatch, its turret back to the
// front when it stands empty, and lit up once it has rested a while.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"

#include <cstdint>

class CMotor;
struct COcupanteVehiculo;

// The tank's own orders: fire at a unit or a point, drop the aim, turn the turret to an angle, stop it,
// centre it; and its hatch and repair messages.
enum EMensajeTanque : int32_t {
    MSG_TANQUE_DISPARA_BICHO = 10,
    MSG_TANQUE_DISPARA_PUNTO = 11,
    MSG_TANQUE_SUELTA_OBJETIVO = 12,
    MSG_TANQUE_ENCARA_TORRETA = 13,
    MSG_TANQUE_PARA_TORRETA = 14,
    MSG_TANQUE_CENTRA_TORRETA = 15,
    MSG_TANQUE_ABRE_ESCOTILLA = 22,
    MSG_TANQUE_CIERRA_ESCOTILLA = 23,
};

// Vehicle type code a tank publishes in its kind data: its row of the damage table.
constexpr int32_t CODIGO_TANQUE = 6;

class ComporTanque : public CComporObjeto {
public:
    // Ticks after the last turret order or shot before an empty tank turns its turret to the front.
    static constexpr int32_t TICKS_REPOSO_TORRETA = 125;
    // Consecutive still ticks before the tank lights up: the first starts the count at this value.
    static constexpr int32_t RETARDO_QUIETO = 6;
    // No tank drives or turns its turret faster, whatever its data says.
    static constexpr float MAX_VELOCIDAD = 40.0f;
    static constexpr float MAX_GIRO_TORRETA = 45.0f;

    ComporTanque();
    ~ComporTanque() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    bool IsActivo() const { return m_bActivo != 0; }
    bool IsEstropeado() const { return m_bEstropeado != 0; }
    bool IsInmovil() const { return m_bInmovil != 0; }
    bool IsDisparoPendiente() const { return m_bDisparoPendiente != 0; }
    bool IsApuntando() const { return m_bApuntando != 0; }
    bool IsResaltado() const { return m_bResaltado != 0; }
    int32_t GetRecarga() const { return m_recarga; }
    int32_t GetReposoTorreta() const { return m_reposoTorreta; }
    int32_t GetMarcha() const { return m_marcha; }
    const float* GetObjetivo() const { return m_objetivo; }
    const CControlGiro& GetTorreta() const { return m_torreta; }
    const CControlGiro& GetCanion() const { return m_canion; }
    const CLogicaTanque& GetLogica() const { return m_logica; }
    CLogicaTanque& GetLogica() { return m_logica; }
    const CMotorVehiculo& GetEstadoMotor() const { return m_motor; }
    const CDatosVehiculo& GetDatos() const { return m_datos; }
    const CPasajerosVehiculo& GetPasajeros() const { return m_pasajeros; }
    // Who aims and fires: the driver, else one of those aboard; null when the tank is empty.
    CBicho* GetArtillero() const;

protected:
    int32_t GetTipoDeclarado() const override { return 21; } // TPB_VEHICULO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CMotor* Motor() const;
    void AbreEscotilla();
    bool IsTorreta() const { return m_logica.HasTorreta() || !m_logica.IsCargado(); }
    bool IsPasajerosOcupados() const { return !m_pasajeros.IsQuieto(); }
    void SetEstado(int32_t estado);
    void Enlaza();
    void Conduce(const float* punto, int32_t marcha);
    void DejaDeConducir();
    void ControlDirecto(const uint8_t* teclas);
    void EstadoPorRuta(int32_t orden);
    void ArrancaConductor(CBicho* unidad);
    void Impacto(const void* datos);
    void Muere();
    void AnimConductor(bool atras);
    void TickVivo();
    void TickMuerto();
    void Agua();
    void AnimacionesConductor();
    void UpdateQuieto();
    // Aim and fire.
    void DisparaA(const float* punto);
    void PersigueObjetivo();
    void Dispara(float distancia);
    void SueltaObjetivo();
    void ApuntaTorreta(uint32_t angulo);
    void ParaTorreta();
    void CentraTorreta();
    void PasoManual(bool positivo);
    void SonidoTorreta();
    float Alcance() const;
    uint32_t AnguloHacia(const float* punto) const;

    float m_velocidades[3] = {};
    uint32_t m_giro = 0;
    uint8_t m_bAutocentrado = 0;
    uint8_t m_bRailes = 0;
    int32_t m_ticksNuevoDisparo = 0;
    uint8_t m_bArrancado = 0;
    uint8_t m_bEstropeado = 0;
    uint8_t m_porcentajeInmovil = 0;
    float m_alturaMuerto = 1.0f;
    uint8_t m_bPresenciaMuerto = 0;
    int32_t m_ticksPeticion = 0;
    float m_umbralDisparo = 1.0f;
    float m_maxInclinacion = 8.0f;
    float m_minDistancia = 70.0f;
    float m_offsetTorreta[3] = {};

    CControlGiro m_torreta;
    CControlGiro m_canion;
    CLogicaTanque m_logica;
    CMotorVehiculo m_motor;
    CPasajerosVehiculo m_pasajeros;
    CDatosVehiculo m_datos;

    float m_objetivo[3] = {};
    CRefBicho m_bichoObjetivo;
    uint8_t m_bTeclado = 0;
    int32_t m_marcha = 0;
    float m_lugarApunte[3] = {};
    uint32_t m_anguloApunte = 0;
    uint8_t m_bAtras = 0;
    uint8_t m_bApuntando = 0, m_bDisparoPendiente = 0, m_bDisparoPermitido = 0;
    uint8_t m_bActivo = 0;
    uint8_t m_bPeticionCorta = 0, m_bPeticionLarga = 0;
    int32_t m_cuentaPeticion = 0;
    int32_t m_recarga = 0;
    int32_t m_reposoTorreta = 0;
    uint8_t m_bInmovil = 0;
    uint8_t m_bEnAgua = 0;
    int32_t m_estadoPausa = 0;
    uint8_t m_bAtrasPausa = 0;
    // Stillness: last tick's place, heading and turret angle, the delay and the lit flag.
    float m_posUltima[3] = {};
    uint32_t m_anguloUltimo = 0, m_torretaUltima = 0;
    uint8_t m_bRetardo = 0;
    int32_t m_cuentaRetardo = 0;
    uint8_t m_bResaltado = 0;
    uint8_t m_bFueraListas = 0, m_bAsentado = 0;
    uint8_t m_bSonidoTorreta = 0;
    uint8_t m_dirManual = 0;
};
