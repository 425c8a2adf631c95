// The engine of a motor vehicle as it is heard: the sound model read from "GESTOR_ESTADOS" (sound kind,
// frequency ramps, the four-character code of every state) and the state machine of ten engine states
// and three extra states that starts, stops and ramps the positional sounds and raises the engine's
// noise for enemy hearing.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
struct CRuido;

enum EEstadoMotorVehiculo : int32_t {
    ST_INACTIVO = 0,
    ST_ARRANCANDO = 1,
    ST_RALENTI = 2,
    ST_MOVIENDOSE = 3,
    ST_MOVIENDOSE_RAPIDO = 4,
    ST_MOVIENDOSE_SUPER_RAPIDO = 5,
    ST_APAGANDO = 6,
    ST_INFLANDO = 7,
    ST_DESINFLANDO = 8,
    ST_PINCHADO = 9,
    NUM_ESTADOS_MOTOR_VEHICULO = 10,
};
constexpr uint32_t STX_GIRATORRETA = 0x1;
constexpr uint32_t STX_INCLINACANION = 0x2;
constexpr uint32_t STX_DERRAPANDO = 0x4;

// Sound kinds of the engine (not the vehicle kinds).
constexpr int32_t SONIDO_MOTOR_NINGUNO = -1;
constexpr int32_t SONIDO_MOTOR_ZODIAC = 7;

// A four-character code from the first four characters of a text, the first in the top byte.
uint32_t CodigoCuatroMotor(const char* texto);

class CMotorVehiculo {
public:
    // The code table's slots.
    enum : int32_t {
        COD_LOGICO,
        COD_ARRANCAR,
        COD_RALENTI,
        COD_MOVIENDOSE,
        COD_RAPIDO,
        COD_SRAPIDO,
        COD_APAGANDO,
        COD_INFLAR,
        COD_DESINFLAR,
        COD_PINCHAR,
        COD_TORRETA,
        COD_DERRAPE,
        COD_CANION,
        NUM_CODIGOS
    };
    // The "FREQ_" and "VEL_" values, in the order of the sound model's keys.
    enum : int32_t {
        FREQ_MOV,
        FREQ_MOV_RAP,
        FREQ_MOV_SRAP,
        FREQ_FINAL_RAL_A_MOV,
        FREQ_FINAL_RAL_A_MOV_RAP,
        FREQ_FINAL_RAL_A_MOV_SRAP,
        VEL_RAL_A_MOV,
        VEL_RAL_A_MOV_RAP,
        VEL_RAL_A_MOV_SRAP,
        FREQ_FINAL_MOV_A_RAL,
        VEL_MOV_A_RAL,
        FREQ_FINAL_MOV_A_APAGANDO,
        VEL_MOV_A_APAGANDO,
        FREQ_FINAL_MOV_RAP_A_RAL,
        VEL_MOV_RAP_A_RAL,
        FREQ_FINAL_MOV_RAP_A_APAGANDO,
        VEL_MOV_RAP_A_APAGANDO,
        FREQ_FINAL_MOV_SRAP_A_RAL,
        VEL_MOV_SRAP_A_RAL,
        FREQ_FINAL_MOV_SRAP_A_APAGANDO,
        VEL_MOV_SRAP_A_APAGANDO,
        VEL_MOV_RAP_MOV,
        VEL_MOV_SRAP_MOV,
        VEL_MOV_SRAP_MOV_RAP,
        VEL_VOL_SLIDE,
        NUM_VALORES
    };

    CMotorVehiculo() { Clear(); }
    ~CMotorVehiculo() { Free(); }
    CMotorVehiculo(const CMotorVehiculo&) = delete;
    CMotorVehiculo& operator=(const CMotorVehiculo&) = delete;

    // The sound model from "GESTOR_ESTADOS"; 0, or 1 with the engine not loaded.
    int32_t Load(CNodoEtiqueta* nodo);
    // Stops every sound and ends the noise.
    void Free();
    void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    // In a network game no state change waits for a sound to end.
    void SetPartidaRed(bool red) { m_bRed = red ? 1 : 0; }

    void SetEstado(int32_t estado);
    void SetEstadoExtra(uint32_t extra);
    void ClearEstadoExtra(uint32_t extra);
    void Update();

    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetEstado() const { return m_estado; }
    uint32_t GetEstadosExtra() const { return m_extra; }
    int32_t GetTipoSonido() const { return m_tipoSonido; }
    uint32_t GetCodigo(int32_t i) const { return i >= 0 && i < NUM_CODIGOS ? m_codigos[i] : 0; }
    float GetValor(int32_t i) const { return i >= 0 && i < NUM_VALORES ? m_valores[i] : 0.0f; }
    float GetFactor() const { return m_factor; }
    float GetFactorDinamico() const { return m_factorDinamico; }
    float GetProfundidadDinamica() const { return m_profundidadDinamica; }
    bool IsRampa() const { return m_bRampa != 0; }
    int32_t GetOrigen() const { return m_origen; }
    // The state sound's code and whether it plays, for the tests and the trace.
    uint32_t GetCodigoSonando() const { return m_bSonando ? m_codigoSonando : 0; }
    int32_t GetNumHistoria() const { return m_numHistoria; }
    int32_t GetHistoria(int32_t i) const { return i >= 0 && i < 10 ? m_historia[i] : -1; }

    uint8_t m_bSonidoInit = 0;
    uint8_t m_bSonido = 0;
    uint8_t m_bControlDinamico = 0;

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Clear();
    void Entra(int32_t estado);
    void StopEstado();
    void PlayUnaVez(int32_t codigo);
    void PlayBucle(int32_t codigo);
    void LevantaRuido();
    void TerminaRuido();
    void Rampa(float objetivo, float velocidad, int32_t origen);
    // V with the sign of T - f.
    float ConSigno(float objetivo, float velocidad) const;
    // The state's one-shot still plays in the world.
    bool EsperaUnaVez() const;
    bool PasoRampa();
    bool Gated() const { return m_bSonido && !m_bSonidoInit; }
    void Dinamico();
    void AplicaFactor(float factor);
    static int32_t SerializeSonido(int32_t e, uint8_t* sonando, int32_t* handle, CFlujoGrabacion* flujo);

    uint8_t m_bCargado = 0;
    uint8_t m_bRed = 0;
    int32_t m_estado = ST_INACTIVO;
    int32_t m_origen = 0;
    uint32_t m_extra = 0;
    int32_t m_tipoSonido = SONIDO_MOTOR_NINGUNO;
    CBicho* m_pBicho = nullptr;
    uint8_t m_bBucle = 0;
    uint8_t m_bSonando = 0;
    uint8_t m_bSonandoTorreta = 0, m_bSonandoDerrape = 0, m_bSonandoCanion = 0;
    int32_t m_handle = 0;
    uint32_t m_codigoSonando = 0;
    // When the state's one-shot ends, in the world's milliseconds (0: none to wait for). The states that
    // wait for their one-shot wait on this, not on the mixer: the noise the engine makes starts and ends
    // with them, and they are saved, so every machine and every load must step them alike.
    uint32_t m_finUnaVez = 0;
    // The world's milliseconds the state's one-shot was asked for at, which its stop names; none here.
    static constexpr uint32_t SIN_UNA_VEZ = UINT32_MAX;
    uint32_t m_inicioUnaVez = SIN_UNA_VEZ;
    int32_t m_handleTorreta = 0, m_handleDerrape = 0, m_handleCanion = 0;
    CRuido* m_pRuido = nullptr;
    uint32_t m_codigos[NUM_CODIGOS] = {};
    float m_valores[NUM_VALORES] = {};
    float m_factor = 1.0f;
    float m_objetivo = 0.0f;
    float m_velocidad = 0.0f;
    uint8_t m_bRampa = 0;
    float m_factorDinamico = 1.0f;
    float m_profundidadDinamica = 1.0f;
    int32_t m_historia[10] = {};
    int32_t m_indiceHistoria = 1;
    int32_t m_numHistoria = 1;
};
