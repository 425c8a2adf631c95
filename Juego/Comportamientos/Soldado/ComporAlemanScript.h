// The enemy soldier's behaviour: its parameters, its senses, the per-tick order in which it senses
// and steps its mode, the unit messages it answers and its saved chunk.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/CComportamiento.h"

#include <cstdint>

class ComporAlemanScript : public CComportamiento {
public:
    // Roles ("MODO_VIGIA" ...).
    enum : int32_t {
        ROL_NINGUNO = -1,
        ROL_VIGIA = 0,
        ROL_FRANCOTIRADOR = 1,
        ROL_TORTURADOR = 2,
        ROL_ARTILLERO = 3,
        ROL_CONDUCTOR_ARMA = 4,
        ROL_DORMILON = 5,
        ROL_PARAPETADOR = 6
    };
    // Bits of the flag word.
    static constexpr uint32_t FL_SIN_PERCEPCION = 1u << 1;
    static constexpr uint32_t FL_PUEDE_DEJAR_PUESTO = 1u << 2;
    static constexpr uint32_t FL_VOLVER_A_RUTA = 1u << 3;
    static constexpr uint32_t FL_NO_ESCANEAR = 1u << 4;
    static constexpr uint32_t FL_SIN_COMPONENTES = 1u << 6;
    static constexpr uint32_t FL_AMORDAZADO = 1u << 19;
    static constexpr uint32_t FL_HERIDO = 1u << 31;

    ComporAlemanScript();
    ~ComporAlemanScript() override;

    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // The parameter node; 0, or 1 when it lacks "ANIMACION".
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    const void* GetSonidosPaso() override { return m_ruidosPasos; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    void ClearCampos();
    CSentidos* GetSentidos() const { return m_pSentidos; }
    int32_t GetModo() const { return m_modo; }
    int32_t GetSubestado() const { return m_subestado; }
    int32_t GetRol() const { return m_rol; }
    int32_t GetEstadoEspecial() const { return m_estadoEspecial; }
    uint32_t GetFlags() const { return m_flags; }
    uint8_t OyeSonidos() const { return m_bOyeSonidos; }
    uint32_t GetAmplitudEspecial() const { return m_vistaEspecial.amplitud; }
    int32_t GetNumGranadas() const { return m_numGranadas; }
    const char* GetAnimacion() const { return m_nombreAni; }
    const CPercepcion& GetReaccion() const { return m_reaccion; }

private:
    void FreeComponentes();
    void TickModo();
    bool EnAccion() const;
    bool Ocupado() const;

    CSentidos* m_pSentidos = nullptr;
    CPercepcion m_reaccion; // the agenda head the soldier last took
    int32_t m_modo = 0;
    int32_t m_subestado = 0;
    uint32_t m_flags = 0;
    uint32_t m_bitsEstado = 0;
    int32_t m_tipoArma = 0;
    int32_t m_alerta = 0;
    int32_t m_cuentaCalma = 0;
    int32_t m_tiempoCalma = 0;
    uint8_t m_bOyeSonidos = 1;
    int32_t m_rol = ROL_NINGUNO;
    uint8_t m_bBuzo = 0;
    int32_t m_estadoEspecial = 3;
    int32_t m_timerOcio = 1300;
    int32_t m_cuentaModo14 = 0, m_cuentaModo18 = 0, m_cuentaModo19 = 0;
    int32_t m_numGranadas = 0;
    uint8_t m_bLinterna = 0;
    uint8_t m_bSiempreNervioso = 0;
    uint8_t m_bRuidoAlDisparar = 1;
    uint8_t m_bJamasSeDistrae = 0;
    uint8_t m_bMeEchanDeMenos = 0;
    int32_t m_esperaDisparoFranco = 125;
    char m_nombreAni[32] = {};
    char m_aspecto[32] = {};
    char m_posInicial[32] = {};
    char m_tooltip[32] = {};
    struct CVistaEspecial {
        uint32_t amplitud = 0;
        uint32_t barrido = 0;
        uint32_t velocidad = 0;
        float distancia = 0.0f;
    } m_vistaEspecial;
    uint32_t m_ruidosPasos[4][5] = {};
};
