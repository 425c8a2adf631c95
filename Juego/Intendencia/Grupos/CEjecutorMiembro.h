// The member-script runner: runs one compiled member script for one performer ("Yo"), carries out the
// immediate orders itself, stops at each action order for its owner, keeps the resume information and
// a stack of up to ten suspended scripts.
#pragma once

#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CRefMiembro.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include <cstdint>

class CPosicionEstrategica;
class CCursorGrabacion;

class CEjecutorMiembro : public IEjecutorMiembro {
public:
    static constexpr int32_t MAX_MARCOS = 10;
    // Immediate and control orders one call carries out at most: a script that never waits is stopped.
    static constexpr int32_t MAX_ORDENES_LLAMADA = 1000;

    int32_t Init() override;
    void Free() override;
    void SetYoBicho(CBicho* bicho) override;
    void Start(CLanzamientoScript& l, CEstadoEjecutor* estado) override;
    void Step() final;
    void Stop(CEstadoEjecutor* estado) override;
    bool HasScript() const override { return m_def != nullptr; }
    bool IsTerminado() const override { return m_terminado != 0; }
    // Asked by its owner every tick.
    int32_t GetOrdenActual() const final { return m_def ? m_def->GetIdOrden(m_pc) : -1; }
    const char* GetNombreScript() const override;
    int32_t GetArgEntero(int32_t i) const final {
        CDatoScript* d = Arg(i);
        return d && d->valor ? d->valor->entero : 0;
    }
    bool GetArgBool(int32_t i) const override;
    const char* GetArgTexto(int32_t i) const override;
    CBicho* GetArgBicho(int32_t i) const override;
    bool GetDestino(float* pos, CSector** sector, int32_t* estado, bool* corre, bool* lento) const override;
    uint32_t GetAngulo() const override;
    bool GetOrden(COrdenScript* orden) const override;
    // SET_ESTADO_ESPECIAL: "FANTASMA" 0, "SOLOGRAFICO" 1, "INSENSIBLE" 2, any other text 3.
    int32_t GetEstadoEspecial() const;
    // PONTE_EN_MODO_ESPECIAL's mode (-1 for a text that names none); ABRIR_DRAMATICA_BICHO's follow word.
    int32_t GetModo() const;
    bool IsSeguir() const;
    // Argument i's name: a member's, a creature's, a position's or a text.
    void Nombre(int32_t i, char* destino) const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t SerializeCursor(CCursorGrabacion& c);

    void ResumeEnEtiqueta() override;
    void SetInterrupcion() override;
    const char* GetNombreOrdenActual() const override;
    void GetEstado(CEstadoEjecutor* estado) const override { CopiaEstado(estado); }
    int32_t GetPc() const { return m_pc; }
    int32_t GetNumMarcos() const { return m_numMarcos; }
    int32_t GetEtiqRecontinuar() const { return m_etiqRecontinuar; }
    uint32_t GetFlagsReactividad() const override { return m_flagsReact; }
    CListaVariablesScript& GetVariables() { return m_vars; }
    // The current order's evaluated argument i; null without one.
    const CDatoScript* GetArgDato(int32_t i) const { return Arg(i); }
    const CEstadoEjecutor& GetEstado() const { return m_estado; }
    const CDefinicionScript* GetDefinicion() const { return m_def; }

private:
    void Corre();
    // The current order, of that id, as the runner reaches it.
    void EntradaAccion(int32_t id);
    void Inmediata(int32_t id);
    void InmediataGuion(int32_t id);
    // At the end of the script: back to the suspended one (true when it steps on at once), or finished.
    bool Vuelve();
    CDatoScript* Arg(int32_t i) const { return m_def ? m_def->GetArgumento(m_pc, i, &m_vars) : nullptr; }
    void SetEtiqRecontinuar(int32_t e);
    void SetPosRecontinuar(CPosicionEstrategica* p);
    void CopiaEstado(CEstadoEjecutor* salida) const;

    uint8_t m_inicializado = 0, m_terminado = 0, m_actualizarPos = 1, m_autoEtiq = 1, m_etiqEnAccion = 1;
    uint32_t m_eventoInterrupcion = 0;
    uint32_t m_flagsReact = 0;
    uint32_t m_anguloInterrupcion = 0;
    int32_t m_pc = -1;
    int32_t m_indiceLanzamiento = 0;
    int32_t m_numMarcos = 0;
    int32_t m_varPos = 0, m_varEtiq = 0;
    int32_t m_etiqRecontinuar = 0;
    CPosicionEstrategica* m_posRecontinuar = nullptr;
    const CDefinicionScript* m_def = nullptr;
    CRefMiembro m_yo;
    CEstadoEjecutor m_estado;
    mutable CListaVariablesScript m_vars;
    struct CMarco {
        uint8_t terminado = 0;
        int32_t pc = 0, etiq = 0;
        uint32_t evento = 0, flags = 0;
        CPosicionEstrategica* pos = nullptr;
        CListaVariablesScript vars;
        const CDefinicionScript* def = nullptr;
    } m_marcos[MAX_MARCOS];
};
