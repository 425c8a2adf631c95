// What a car, truck, boat or towed gun shows of its driving each tick: the steering wheel and the
// driver's hands on it, the wheels' steer and spin, the half-track's tracks and rear door, the body's
// lean, the occupants riding with the body, the smoke of a damaged vehicle, and on destruction the
// explosion sequence and its sound.
// The behaviour that owns a vehicle steps it once a tick after the engine moved.
#pragma once

#include "Juego/Vehiculos/CControlRuedas.h"
#include "Juego/Vehiculos/CDatosLogicaVehiculo.h"

#include <cstdint>

class CBicho;
class CMotorVehiculo;
class IRecursoFigura;

// The values handed to the vehicle's model on the last tick, kept where the model types that draw
// wheels and doors, and the tests, read them.
struct CPoseVehiculo {
    float anguloRuedas = 0;         // front-wheel steer, degrees
    uint32_t giros[4] = {};         // front pair, then rear pair (binary angles)
    uint32_t giroComun = 0;         // the six-wheel truck's one spin
    uint32_t girosCanon[2] = {};    // the towed gun's left and right wheels
    float cabeceo = 0, alabeo = 0;  // total pitch and roll of the body, degrees
    float altura = 0;               // vertical offset of the body
    float puerta = 0;               // the half-track's door opening
    float fraccionConductor = 0.5f; // the driver's animations start here (the wheel's position)
};

class CLogicaVehiculo {
public:
    // The hold of the half-track's door after each boarding, in ticks.
    static constexpr int32_t TICKS_PUERTA_ABIERTA = 300;
    enum : int32_t { MAMBOLEO_QUIETO = 0, MAMBOLEO_MECIENDO = 1, MAMBOLEO_ASENTANDO = 2 };
    enum : int32_t { DERRAPE_NO = 0, DERRAPE_SI = 1, DERRAPE_CORRIGIENDO = 2, DERRAPE_INESTABLE = 3 };
    static constexpr int32_t NUM_HISTORIAL_DERRAPE = 10;
    // The frame of a timed mark the animation does not have.
    static constexpr int32_t NINGUNA_MARCA = 0x7fffffff;

    // Reads the description block; 0, or 1 when it names no kind or mode it knows.
    int32_t Load(CNodoEtiqueta* nodo);
    void Reset();
    // 1 when the vehicle or the engine state is missing, something is attached already or the kind
    // cannot be bound; else the vehicle is posed from the next update on.
    int32_t Attach(CBicho* vehiculo, CMotorVehiculo* estadoMotor);
    void Detach();
    // Binds the kind's wheels to the model's bones of their names. A model without them (a plain box)
    // keeps its wheels unturned and says so once; 1 only for a kind that has nothing to bind.
    int32_t BindRuedas(const IRecursoFigura* recurso);
    void SetMotorVehiculo(CMotorVehiculo* estadoMotor) { m_pEstadoMotor = estadoMotor; }
    // The speed gear the behaviour drives in (0 normal, 1 fast, 2 fastest).
    void SetIndiceVelocidad(int32_t indice) { m_indiceVel = indice < 0 ? 0 : indice > 2 ? 2 : indice; }

    void Update();
    bool IsReposo() const;
    void StartDestruccion();
    // The smoke of a damaged vehicle, heavy or light; a new start replaces the smoke there was.
    void StartHumo(bool pesado);
    // The boats' rocking while they lie still: start it, or let each phase run on to level.
    void StartMamboleo();
    void StopMamboleo();
    // The dinghy's rower took the oars (driver: the seat is the wheel): the stroke marks of his driving
    // animations and where the paddle dips.
    void InitRemo(bool conductor);
    // A pitch or roll lean is still easing toward its target.
    bool IsSuavizando() const;
    // A unit took a seat (boarding 0) or started getting in (boarding 1); driver: the seat is the wheel.
    void SetConductor(bool conductor, bool subiendo);
    // Pitch and roll of the body in radians; false when not loaded or an output is missing.
    bool GetInclinacion(float* cabeceo, float* alabeo) const;

    // 0, or 1 on a bad or truncated record; reading leaves the logic cleared and unloaded on failure.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_bCargado != 0; }
    bool IsAdjunto() const { return m_pVehiculo != nullptr; }
    bool IsExplotando() const { return m_bExplotando != 0; }
    const CDatosLogicaVehiculo& GetDatos() const { return m_datos; }
    const CPoseVehiculo& GetPose() const { return m_pose; }
    float GetVolante() const { return m_volante; }
    bool IsPuertaAbierta() const { return m_bPuertaAbierta != 0; }
    bool IsPuertaCerrando() const { return m_bPuertaCerrando != 0; }
    int32_t GetCuentaPuerta() const { return m_cuentaPuerta; }
    int32_t GetFramesExplosion() const { return m_framesExplosion; }
    const float* GetCadenas() const { return m_cadenas; }
    int32_t GetEstadoMamboleo() const { return m_estadoMamboleo; }
    const float* GetMamboleoActual() const { return m_mamboleo; }
    int32_t GetEstadoDerrape() const { return m_estadoDerrape; }
    float GetDerrape() const { return m_derrape; }
    float GetAcelCabeceo() const { return m_acelCabeceo; }
    float GetAcelAlabeo() const { return m_acelAlabeo; }
    float GetSueloCabeceo() const { return m_sueloCabeceo; }
    float GetSueloAlabeo() const { return m_sueloAlabeo; }
    float GetDesplazamiento() const { return m_desplazamiento; }
    // Each wheel's contact height over the entity's, in the order of the kind's wheel bones.
    const float* GetAlturasRuedas() const { return m_alturasRuedas; }
    const CControlRuedas& GetControlRuedas() const { return m_ruedas; }
    int32_t GetIdHumo() const { return m_idHumo; }
    bool IsRemoDado() const { return m_bRemoDado != 0; }
    int32_t GetMarcaRemo(int32_t k) const { return k >= 0 && k < 2 ? m_marcaRemo[k] : NINGUNA_MARCA; }
    float GetEscalaHumo() const { return m_escalaHumo; }

private:
    void MideMovimiento();
    CBicho* Conductor(bool variante) const;
    void StepVolante(bool variante);
    float GetVolanteLibre() const;
    void MueveVolanteHacia(float objetivo);
    void GiraRuedas();
    void AvanzaCadenas();
    void CuentaExplosion();
    void StartSecuencia();
    void ArrastraOcupantes();
    void AplicaModelo();
    void AplicaRuedas();
    void AplicaRuedasModelo();
    void SigueHumo();
    void BorraHumo();
    void Puerta();
    void AjusteAceleracion();
    void InclinaPorAceleracion();
    void AjusteSuelo();
    // The contact height of each wheel; false when no wheel of the kind stands on the ground.
    bool MideSuelo(float* contactos, int32_t* n);
    // The floor's height under a vehicle-frame point; false with no floor found there.
    bool AlturaSuelo(float x, float y, float* z) const;
    // The plane z = A x + B y + C through the contact points; false when they fix none.
    bool AjustaPlano(const float* contactos, int32_t n, double* plano) const;
    void StepMamboleo();
    void StepRemo();
    void GetMamboleo();
    void StepDerrape();
    void SetEstadoDerrape(int32_t estado);
    void SonidoDerrape(bool suena);
    void MuestraDerrape();
    void TerminaDerrape();
    int32_t SerializeCuerpo(int32_t bEscribe, CFlujoGrabacion* flujo);
    float Cabeceo() const;
    float Alabeo() const;

    CDatosLogicaVehiculo m_datos;
    uint8_t m_bCargado = 0;
    CBicho* m_pVehiculo = nullptr;
    CMotorVehiculo* m_pEstadoMotor = nullptr;
    int32_t m_estadoMamboleo = 0;
    int32_t m_indiceVel = 0;
    uint8_t m_bExplotando = 0;
    // The steering wheel: 0 full lock one way, 1 the other, 0.5 straight.
    float m_volante = 0.5f;
    uint8_t m_bVolanteMoviendo = 0;
    float m_pasoVolante = 0;
    float m_objetivoVolante = 0;
    // The body's lean: from acceleration, from the ground, and its vertical offset.
    float m_acelCabeceo = 0, m_acelAlabeo = 0, m_sueloCabeceo = 0, m_sueloAlabeo = 0, m_desplazamiento = 0;
    // The lean's easing: pitch flag (kept where it was saved before), roll flag, steps and targets.
    uint8_t m_bSuavizando = 0;
    uint8_t m_bSuavizandoAlabeo = 0;
    float m_pasoLean[2] = {}, m_metaLean[2] = {};
    float m_velAnterior[2] = {};
    // The sway's phases (pitch, roll, rise) and their flags.
    uint32_t m_fasesMamboleo[3] = {};
    uint8_t m_dirMamboleo[3] = {1, 1, 1};
    uint8_t m_mitadMamboleo[3] = {1, 1, 1};
    uint8_t m_asentadaMamboleo[3] = {};
    // The skid: state, its history, side, hold and counter.
    int32_t m_estadoDerrape = DERRAPE_NO;
    int32_t m_historialDerrape[NUM_HISTORIAL_DERRAPE] = {};
    int32_t m_indiceHistorial = 1, m_cuentaHistorial = 1, m_totalHistorial = 1;
    uint8_t m_bLadoDerrape = 0;
    int32_t m_ticksParoDerrape = 0;
    int32_t m_cuentaDerrape = 0;
    // The sway's pitch, roll (radians) and height, and the skid's turn (degrees).
    float m_mamboleo[3] = {};
    float m_derrape = 0;
    // This tick's motion: place, heading, velocity, signed speed, ordered speed, turn rate.
    float m_pos[3] = {};
    uint32_t m_angulo = 0;
    float m_vel[2] = {};
    float m_velFirmada = 0;
    float m_velOrden = 0;
    int32_t m_giro = 0;
    int32_t m_framesExplosion = 0;
    int32_t m_retardoExplosion = 0;
    float m_cadenas[2] = {};
    uint8_t m_bPuertaAbierta = 0;
    uint8_t m_bPuertaCerrando = 0;
    int32_t m_cuentaPuerta = 0;
    int32_t m_pasoPuerta = 0;
    CPoseVehiculo m_pose;
    // The smoke is a special object of the world's list, found by its number; -1: none.
    int32_t m_idHumo = -1;
    float m_escalaHumo = 1.0f;
    // Each wheel's contact height over the entity's, and the last ground it stood on (kept over
    // ground that cannot be measured).
    float m_alturasRuedas[CControlRuedas::MAX_RUEDAS] = {};
    float m_sueloRuedas[CControlRuedas::MAX_RUEDAS] = {};
    uint8_t m_bSueloMedido = 0;
    // Bound at attach from the model; not saved, since the model is bound again on a restore: the wheel
    // bones, and their rest positions in the order of the kind's bone names.
    CControlRuedas m_ruedas;
    float m_reposoRuedas[CControlRuedas::MAX_RUEDAS][3] = {};
    // The dinghy's rowing, forward then backward: the driving animations, the frames of their stroke
    // and splash marks (NINGUNA_MARCA without), the paddle's place (binary angle off the rower's
    // heading, distance, height); whether the stroke at the remembered mark was played.
    int32_t m_animRemo[2] = {-1, -1};
    int32_t m_marcaRemo[2] = {NINGUNA_MARCA, NINGUNA_MARCA};
    int32_t m_marcaChapuzon[2] = {NINGUNA_MARCA, NINGUNA_MARCA};
    float m_posRemo[2][3] = {};
    uint8_t m_bRemoDado = 0;
    int32_t m_marcaDada = NINGUNA_MARCA;
};
