// A field gun on wheels, worked by a unit at its trail or by a crew of two: it turns on the spot towards a
// target between its shortest and longest range, sets its trail down, fires through its gun logic and lifts
// the trail again to move. Damage makes it smoke, and below its percentage of life it can no longer move.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CGestorPasajeros.h"
#include "Juego/Vehiculos/CLogicaCanon.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"

#include <cstdint>

class CBicho;

class ComporCanonArrastrable : public CComporObjeto {
public:
    enum Fase : int32_t {
        INICIO = 0, LISTO = 1, MOVIENDOSE = 2, GIRANDO = 3, DISPARANDO = 4, LEVANTANDO = 5, POSANDO = 6,
        POSANDO_PARA_DISPARAR = 7, POSADO = 8, LEVANTA_TRAS_MONTAR = 9, LEVANTANDO_PARA_GIRAR = 10,
        SE_FUE_UNO = 11, ESPERA_SOLDADO = 12, SOLDADO_SENTADO = 13, SOLDADO_LEVANTA = 14, SOLDADO_ESPERA = 15,
        GIRADO_POR_ORDEN = 16, NUM_FASES = 17
    };
    static constexpr int32_t MSG_IMPACTO = 5, MSG_PARA = 9, MSG_DISPARA_BICHO = 10, MSG_DISPARA_PUNTO = 11,
                             MSG_ORDEN_RUTA = 19, MSG_DESMONTA = 35, MSG_DISPARO_HECHO = 268, MSG_INMOVIL = 270,
                             MSG_CONDUCE = 7, MSG_GIRA = 8, MSG_CONDUCTOR = 20, MSG_MONTA = 32,
                             MSG_ENTRA_MUNDO = 34, MSG_SUELTA = 267;
    // The damage-table code of a towed gun.
    static constexpr int32_t TIPO_CANON = 16;

    ~ComporCanonArrastrable() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t GetFase() const { return m_fase; }
    bool IsActivo() const { return m_bActivo != 0; }
    bool IsDesplegado() const { return m_bDesplegado != 0; }
    bool IsInmovil() const { return m_bInmovil != 0; }
    bool IsModoTripulacion() const { return m_bTripulacion != 0; }
    const float* GetObjetivo() const { return m_objetivo; }
    float GetMinDist() const { return m_minDist; }
    float GetMaxDist() const { return m_maxDist; }
    const CLogicaCanon& GetCanon() const { return m_canon; }
    const CLogicaVehiculo& GetLogica() const { return m_logica; }
    const CDatosVehiculo& GetDatos() const { return m_datos; }
    const CControlGiro& GetTorreta() const { return m_torreta; }
    // Who works the gun: the man at seat 1 of a crew, else the driver.
    CBicho* Operador() const;

protected:
    int32_t GetTipoDeclarado() const override;
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CBicho* Ocupante(int32_t asiento) const;
    void Apunta(const float* punto);
    void Dispara();
    // Lifts the trail, or sets it down, and moves on to that phase.
    void Cola(bool levanta, int32_t fase);
    void AnimaGiro();
    // The turn controller and the movement engine both start towards the target angle.
    void IniciaGiro();
    bool PasoGiro();
    void ParaGiro();
    void Para();
    void Impacto(const void* datos);
    void Destruye();
    void AnimaTripulacion(const char* solo, const char* operador, const char* copiloto);
    void Reposo();
    void PasoFase();
    void Conduce(const float* punto);
    void Monta(const void* datos);
    void ColocaTripulacion();

    CDatosVehiculo m_datos;
    CLogicaCanon m_canon;
    CLogicaVehiculo m_logica;
    CMotorVehiculo m_motor;
    // Holds the crew on their way in and out, then at the trail.
    CGestorPasajeros m_pasajeros;
    uint8_t m_bAbordaSoldado = 0, m_bEsperaMostrada = 0;
    uint8_t m_bActivo = 0;
    float m_velNormal = 0.0f, m_velAtras = 0.0f;
    float m_minDist = 400.0f, m_maxDist = 800.0f;
    uint8_t m_bRestoDone = 0;
    uint8_t m_bEnListas = 0;
    int32_t m_fase = INICIO;
    int32_t m_faseGuardada = LISTO;
    uint32_t m_giro = 0;
    float m_objetivo[3] = {};
    int32_t m_cuenta = 0;
    uint8_t m_bDesplegado = 1;
    uint8_t m_bGirandoDer = 0, m_bGirandoIzq = 0;
    uint8_t m_bTripulacion = 0;
    uint8_t m_bSeFueOperador = 0, m_bSeFueCopiloto = 0;
    uint32_t m_anguloObjetivo = 0;
    uint8_t m_bDirGiro = 0;
    // Times the turn: the gun fires once it has stopped on the target angle.
    CControlGiro m_torreta;
    float m_giroVel = 0.0f, m_giroAcel = 0.0f, m_umbral = 1.0f;
    int32_t m_bInmovil = 0;
    uint8_t m_porcentajeInmovil = 0;
};
