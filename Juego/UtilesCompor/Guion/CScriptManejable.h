// A player unit driven by a mission script: the script executor hands out orders, and each becomes a
// phase the unit's behaviour carries out with its own services (go, turn, posture, animation, route),
// through the world (hide, show, teleport, deselect) or through its seat and movement engine. When a
// phase ends the next order is taken.
#pragma once

#include "Juego/Contratos/EjecutorScriptGrupo.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CBicho;
class CSector;
class CFlujoGrabacion;

// What the runner asks of the behaviour that owns it.
class IDuenoScript {
public:
    virtual ~IDuenoScript() = default;
    virtual void StopMovimiento() = 0;
    // 2 arrived, 4 failed; anything else still running.
    virtual int32_t GetEstadoMovimiento() = 0;
    virtual bool IrAPunto(const float* punto, CSector* sector, bool corre, int32_t postura) = 0;
    virtual bool IrABicho(CBicho* bicho, bool corre, int32_t postura) = 0;
    virtual bool SeguirRuta(const char* ruta) = 0;
    // Through a transition; false when refused.
    virtual bool CambiaPostura(int32_t postura) = 0;
    virtual void CambiaPosturaYa(int32_t postura) = 0;
    virtual bool Girar(uint32_t angulo) = 0;
    // An animation of the catalogue by name (-1 none) and its frame count for the unit.
    virtual int32_t FindAnimacion(const char* nombre) = 0;
    virtual int32_t GetFramesAnimacion(int32_t animacion) = 0;
    virtual void PlayAnimacion(int32_t animacion) = 0;
    virtual void StopAnimacion() = 0;
    virtual bool HasAccion() = 0;
    virtual void StopAccion() = 0;
    // A pole's hold point; false when the entity offers none.
    virtual bool GetPuntoAgarrePoste(CBicho* poste, float* punto, CSector** sector) = 0;
    // The movement engine's pole moves (8 and 9) and its taking hold of the pole.
    virtual void MovimientoPoste(int32_t fase) = 0;
    virtual void AgarraPoste(CBicho* poste) = 0;
    virtual void EnterVehiculo(const char* vehiculo) = 0;
    virtual void SetModoAsiento(int32_t modo) = 0;
    // The state flag a script sets while the unit is not to take its player's orders.
    virtual void SetBloqueoScript(bool bloqueado) = 0;
};

class CScriptManejable {
public:
    enum Fase : int32_t {
        FASE_NINGUNA = 0,
        FASE_ESPERA = 1,
        FASE_IR_PUNTO = 2,
        FASE_IR_BICHO = 3,
        FASE_RUTA = 4,
        FASE_POSTURA = 5,
        FASE_GIRO = 6,
        FASE_ANIMACION = 7,
        FASE_POSTE_8 = 8,
        FASE_POSTE_9 = 9,
        FASE_IR_AGARRE = 10,
        FASE_AGARRE = 11,
        FASE_FIN_ACCION = 12,
    };
    static constexpr int32_t MODO_GRAFICO_NORMAL = 3;

    virtual ~CScriptManejable() = default;
    // A new executor; 1 when it cannot be made or set up.
    virtual int32_t Init();
    // Where executors come from, for Init and for a saved game's load (tests give their own).
    using FabricaEjecutor = std::unique_ptr<CEjecutorScriptGrupo> (*)();
    void SetFabrica(FabricaEjecutor fabrica) { m_fabrica = fabrica ? fabrica : &CreaEjecutorScriptGrupo; }
    virtual void Free();
    virtual void Update();
    // Binds the executor to the unit; on success keeps unit and owner. The executor's result.
    virtual int32_t SetBicho(CBicho* bicho, IDuenoScript* dueno);
    virtual const char* GetScript() const;

    // A group's launch (message 93): the executor starts the script and the unit takes its first order.
    void Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado);
    // The script ends now (the unit went back to its player, or the group ended it).
    void Stop(CEstadoEjecutor* estado);
    void GetEstado(CEstadoEjecutor* estado) const {
        if (m_pEjecutor) m_pEjecutor->GetEstado(estado);
    }
    // While a phase runs or the next order is due; the unit is driven by the script.
    bool IsActivo() const { return m_fase != FASE_NINGUNA || m_bOtraVez != 0; }

    void RecibeEvento(CBicho* entidad);
    // Ends the running phase and shows the unit normally, remembering how it was shown.
    void Cancela();
    void SetModoGrafico(int32_t modo);
    // The executor's presence word and record, then the runner's own fields; 0, or 1 with the
    // runner freed.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t GetFase() const { return m_fase; }
    int32_t GetModoGrafico() const { return m_modoGrafico; }
    bool IsOculto() const { return m_bOculto != 0; }
    int32_t GetRegistroEvento() const { return m_registroEvento; }

private:
    void AvanzaScript();
    void EjecutaOrden(const COrdenScript& o);
    // False when the phase cannot start (the phase is then 0).
    bool IniciaFase(int32_t fase);
    void IniciaPendiente();
    void Hecha();
    void Falla(const char* porque);
    void Clear();

    int32_t m_fasePendiente = 0;
    uint8_t m_corre = 0;
    int32_t m_postura = 0;
    float m_punto[3] = {};
    CSector* m_pSector = nullptr;
    CRefBicho m_entidad; // weak: the unit walked to may leave the world mid-walk
    uint32_t m_angulo = 0;
    int32_t m_registroEvento = 1;
    int32_t m_animacion = -1;
    uint8_t m_bRepite = 0;
    int32_t m_ticksAnimacion = 0;
    int32_t m_ticksEspera = 0;
    uint8_t m_bEsperaSiempre = 0;
    char m_ruta[32] = {};
    std::unique_ptr<CEjecutorScriptGrupo> m_pEjecutor;
    FabricaEjecutor m_fabrica = &CreaEjecutorScriptGrupo;
    int32_t m_fase = 0;
    uint8_t m_bOtraVez = 0;
    uint8_t m_bPrimerPaso = 0;
    CRefBicho m_nombrada;
    uint8_t m_bDeseleccionado = 0;
    uint8_t m_bOculto = 0;
    uint16_t m_listasGuardadas = 0;
    int32_t m_modoGrafico = MODO_GRAFICO_NORMAL;
    int32_t m_modoGraficoGuardado = MODO_GRAFICO_NORMAL;
    CBicho* m_pBicho = nullptr;
    IDuenoScript* m_pDueno = nullptr;
};
