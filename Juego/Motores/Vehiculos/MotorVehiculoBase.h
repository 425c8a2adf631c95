// What the driven vehicles' engines share: the order mode kept aside by a pause, the movement record of
// this tick and the last, turning and speeds, the impulse, placing and turning on the spot, and the
// test of a step against the scenario and the other units. Each engine keeps its own mode numbers and
// saved record; the parts they share are written here in the same order each of them uses.
#pragma once

#include "Juego/Motores/CMotor.h"

class MotorVehiculoBase : public CMotor {
public:
    // What tells one engine's modes and footprint apart.
    struct Perfil {
        const char* nombre;
        int32_t modoLlegado;
        int32_t modoPausado;
        int32_t modoFallido;
        int32_t modoGira;
        int32_t modoControl;
        int32_t ultimoModo;
        uint32_t toleranciaGiro; // GirarA turns when the difference is larger
        float margenForma;       // height margin of the footprint test
    };
    static constexpr int32_t MODO_REPOSO = 0;
    static constexpr int32_t MODO_CONGELADO = 1;

    // The defaults of an engine's driving keys.
    struct Ajustes {
        float velAngularMax; // "VELANGULARMAX", degrees a tick
        float acelAngular;   // "ACELANGULAR", degrees a tick
        float velMax;        // "VELMAX"
        float acel;          // "ACEL"
    };

    explicit MotorVehiculoBase(const Perfil& perfil) : m_perfil(perfil) {}

    void Stop() override;
    void Detener() override;
    void Congela() override;
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                        int32_t modo) override;
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    void SetAnguloGiro(uint32_t angulo) override { m_pasoGiro = angulo; }
    void GirarA(uint32_t rumbo) override;
    void Pausa() override;
    void Reanuda() override;
    bool StopControlDirecto() override;
    const float* GetVectorVelocidad() override { return m_velocidad; }
    float* GetVelocidadFrontal(float* salida) override;
    float GetVelocidadMax() override { return m_velMax; }
    float GetAceleracion() override { return m_acel; }
    uint32_t* GetRumbo(uint32_t* s) override { return Escribe(s, m_anguloObjetivo); }
    uint32_t* GetVelocidadAngular(uint32_t* s) override { return Escribe(s, m_velocidadGiro); }
    uint32_t* GetAnguloGiro(uint32_t* s) override { return Escribe(s, m_pasoGiro); }
    bool IsPausado() override { return m_modo == m_perfil.modoPausado; }
    bool TestColisionBicho(CRegistroMovimiento* registro, CBicho* otro, const float* pos,
                           uint32_t angulo) override;
    bool TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) override;
    CRegistroMovimiento* GetRegistroMovimiento() override { return &m_registro; }
    void AplicaRumbo(CRegistroMovimiento* registro) override;
    void AplicaPosicion(CRegistroMovimiento* registro) override;
    bool IsPosicionLibre(CRegistroMovimiento* registro) override;

    int32_t GetModo() const { return m_modo; }

    int32_t m_modo = MODO_REPOSO;
    int32_t m_modoGuardado = MODO_REPOSO;
    uint8_t m_bControlDirecto = 0;
    CRegistroMovimiento m_registro;
    CRegistroMovimiento m_registroPrevio;
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_velAngularMax = 0;
    uint32_t m_pasoGiro = 0;
    uint32_t m_velocidadGiro = 0;
    uint32_t m_aceleracionGiro = 0;
    float m_objetivo[3] = {};
    float m_velocidad[2] = {};
    float m_velMax = 0.0f;
    float m_velocidadDeseada = 0.0f;
    float m_acel = 0.0f;
    uint8_t m_bMezcla = 0;
    float m_empuje[2] = {};
    int32_t m_numEmpujes = 0;
    uint32_t m_giroEmpuje = 0;
    uint8_t m_bMovido = 0;
    CSector* m_transferPendiente = nullptr;
    uint8_t m_bTransferArmado = 1;

protected:
    virtual void SetModo(int32_t modo) = 0;
    // Empties the shared block (the engines' ClearPropio calls it first).
    void ClearComun();
    bool IsModoValido(int32_t m) const { return m >= MODO_REPOSO && m <= m_perfil.ultimoModo; }
    // The record taken again from the unit, nothing moving.
    void ResincronizaRegistro();
    // The land engines' shared forms: a push kept for the pushed mode's steps (none while frozen), the
    // pushes forgotten, and the record taken again with the unit standing.
    void TomaImpulso(intptr_t impulso, int32_t modoEmpujado);
    void BorraEmpujes();
    void ResincronizaEnTierra();
    // A boat's resynchronisation: the record again, and its crew swims on water and stands elsewhere.
    void ResincronizaFlotante();
    // The record after a displacement d from a point: length, velocity, point, sector and ground height.
    void Termina(CRegistroMovimiento* r, const float* d, const float* desde, float factor);
    // The step tested against the scenario (sliding along it with a scrape sound past a length) and the
    // other units: true when it may be applied.
    bool PruebaPaso(const float* pos, float largoSonido);
    // A step that may not be applied: under direct control the vehicle only halts, an order fails.
    void Rechazado(const float* pos);
    // The turning block of the saved record: heading aimed at, top turning speed, turn step, turning
    // speed, turning acceleration.
    int32_t SerializeGiros(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Ends a load or save: a record out of range is refused with a trace line and the engine cleared.
    int32_t CierraSerialize(int32_t bEscribe, bool ok, bool enRango, bool (*filtro)(const CSector*));
    virtual void ClearPropio() = 0;
    // The start every driven engine shares: cleared, the base engine started (1 when it fails), the
    // driving keys read, idle, of its kind and sector rule.
    int32_t InitVehiculo(CNodoEtiqueta* config, CBicho* bicho, const Ajustes& ajustes, int32_t tipo,
                         bool (*filtro)(const CSector*));
    // The heading change of a direct-control tick: with the turn key the turning speed moves by the
    // angular acceleration towards the turn step, taking it once within the tolerance; without it the
    // last change dies away by the factor.
    uint32_t GiroControl(bool giroUsado, uint32_t tolerancia, float amortigua, uint32_t ultimo) const;
    // The throttle's displacement of a direct-control tick: the velocity pushed along the unit's heading,
    // its length held to the top speed, then projected on the heading.
    void AvanceControl(float empuje, float tope, float* d) const;

    static uint32_t* Escribe(uint32_t* s, uint32_t v) {
        *s = v;
        return s;
    }
    static uint32_t Rumbo(float dx, float dy);
    static float Distancia2(const float* a, const float* b) {
        const float dx = a[0] - b[0], dy = a[1] - b[1];
        return dx * dx + dy * dy;
    }
    static constexpr double kRad = 3.14159265358979323846 / 2147483648.0;
    static constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

    const Perfil& m_perfil;
};
