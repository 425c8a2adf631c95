// The towed cannon's engine: over land and shore only, to a point (turning on the way when far, on the
// spot first when near, backing when the point lies behind), to a heading, or pushed about by the
// crew under direct control; it takes no impulses and makes no sound.
#pragma once

#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

class MotorCanonArrastrable : public MotorVehiculoBase {
public:
    enum Modo : int32_t {
        MODO_GIRA_EN_MARCHA = 4,
        MODO_GIRA_PRIMERO = 5,
        MODO_RECTO = 6,
        MODO_CONTROL = 7,
        MODO_GIRA = 8,
        MODO_LLEGADO = 9,
        MODO_PAUSADO = 10,
        MODO_FALLIDO = 11,
    };
    static constexpr int32_t TIPO_MOTOR = 12;
    static const Perfil PERFIL;

    MotorCanonArrastrable() : MotorVehiculoBase(PERFIL) { ClearPropio(); }

    int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    void Update() override;
    void SetVelocidad(float velocidad) override;
    void GoToDestino(intptr_t punto) override;
    void Stop() override;
    bool StartControlDirecto(intptr_t paso, intptr_t velocidad, intptr_t, intptr_t, intptr_t) override;
    float GetVelocidadActual() override;
    float GetVelocidad() override;
    bool IsMoviendose() override;
    void Resincroniza() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // The cannon's records are its own: no other code is offered them.
    CRegistroMovimiento* GetRegistroMovimiento() override { return nullptr; }
    void ControlAvanzar() override;
    void ControlRetroceder() override;
    void ControlGirarIzquierda() override;
    void ControlGirarDerecha() override;

    void ClearPropio() override;
    // Dry land, snow or shore, passable, not off the map, closed to vehicles or next to the impassable.
    static bool IsSectorCanon(const CSector* sector);

    float m_velControl = 0.0f;
    float m_reservadoReal = 0.0f;
    uint8_t m_reservadoByte = 0;
    uint8_t m_bMoviendoControl = 0;
    uint8_t m_bAcelerador = 0;
    uint8_t m_bGiroUsado = 0;
    uint8_t m_bPopa = 0;

protected:
    void SetModo(int32_t modo) override;

private:
    void CalculaPaso(CRegistroMovimiento* r);
    bool PasoGiro(CRegistroMovimiento* r);
    void PasoAvance(CRegistroMovimiento* r, float* d);
    void PasoControl(CRegistroMovimiento* r, float* d);
    void Mezcla(float* d) const;
    bool Llegado(const CRegistroMovimiento* r) const;
    void Aceptado();
    void Rechazado();
};
