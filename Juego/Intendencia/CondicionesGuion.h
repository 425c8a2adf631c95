// Conditions about the script's own state and its events: flags, events, lists of events, objectives,
// the mission end; and those that ask subsystems outside the script (script groups, line of sight,
// the interface's selection, suits).
#pragma once

#include "Juego/Intendencia/AlmacenesMision.h"
#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <vector>

class CondFlagIntendencia final : public CCondicionScript {
public:
    CondFlagIntendencia() { m_clase = CLASE_FLAG; }
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;
    // The test against the script's flags, which the rules pass in.
    bool TestFlags(const CListaFlags& flags) const { return flags.GetValor(m_flag) == m_valor; }
    bool TestFlags(const CListaFlags::CVista& flags) const { return flags.GetValor(m_flag) == m_valor; }

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_flag = -1;
    uint8_t m_valor = 1;
};

class CondEvento final : public CCondicionScript {
public:
    CondEvento() { m_clase = CLASE_EVENTO; }
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override { SetRespuesta(TestEvento()); }
    bool TestEvento() {
        const bool respuesta = m_cuentaEventos >= m_minimo && (m_hastaPrimerTrue || m_llegadoDesde);
        m_llegadoDesde = 0;
        return respuesta;
    }
    // The same for a plain condition, which never latches.
    bool TestEventoLlano() {
        const bool respuesta = m_cuentaEventos >= m_minimo && m_llegadoDesde;
        m_llegadoDesde = 0;
        return respuesta;
    }
    void OnEventoClase(uint32_t codigo, int32_t /*dato*/) override { Llega(codigo); }
    // The rules' index delivers straight here: only this condition's code reaches it.
    void OyeEvento() {
        if (m_cumple && m_hastaPrimerTrue) return;
        m_llegadoDesde = 1;
        m_cuentaEventos += m_cuentaEventos < INT32_MAX ? 1 : 0;
        if (m_variable >= 0) CuentaEnVariable();
    }
    // Neither latching nor counting into a variable (both fixed when its keys are read): hearing its
    // event then only marks and counts it, which the rules' index does without a test.
    bool IsOyenteLlano() const { return !m_hastaPrimerTrue && m_variable < 0; }
    void OyeEventoLlano() {
        m_llegadoDesde = 1;
        if (__builtin_add_overflow(m_cuentaEventos, 1, &m_cuentaEventos)) m_cuentaEventos = INT32_MAX;
    }
    bool IsOyenteEventos() const override { return true; }
    void GetCodigosEscuchados(std::vector<uint32_t>& codigos) const override { codigos.push_back(m_codigo); }

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    void Llega(uint32_t codigo) {
        if (codigo != m_codigo) return;
        m_llegadoDesde = 1;
        m_cuentaEventos += m_cuentaEventos < INT32_MAX ? 1 : 0;
        if (m_variable >= 0) CuentaEnVariable();
    }
    void CuentaEnVariable();

    uint32_t m_codigo = 0;
    int32_t m_llegadoDesde = 0, m_variable = -1, m_minimo = 1, m_cuentaEventos = 0;
};

class CondListaEventos : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;
    void OnEventoClase(uint32_t codigo, int32_t dato) override;
    bool IsOyenteEventos() const override { return true; }
    void GetCodigosEscuchados(std::vector<uint32_t>& codigos) const override {
        codigos.insert(codigos.end(), m_codigos.begin(), m_codigos.end());
    }

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    std::vector<uint32_t> m_codigos;
    std::vector<uint8_t> m_llegados;
    uint8_t m_todos = 0, m_llegadoDesde = 0;
};

class CondInfoJug : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_info = -1, m_estado = -1;
};

class CondMisionNoAbortada : public CCondicionScript {
public:
    void Test() override;
};

class CondBichosVivosGS : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Start() override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_grupo[32] = {};
    int32_t m_indiceGrupo = -1, m_cantidad = 0;
    uint8_t m_amordazadosMuertos = 0;
};

class CondLineaVisibilidad : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_escenario = -1;
    float m_p1[3] = {}, m_p2[3] = {};
};

// The two classes that find their creature while reading keep its name and find it again after a load.
class CondBichoSeleccionado : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Restore() override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_nombre[32] = {};
    CRefBicho m_bicho;
    uint8_t m_valeMulti = 0;
};

class CondTrajePuesto : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Restore() override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_nombre[32] = {};
    char m_traje[32] = {}, m_rango[32] = {};
    CRefBicho m_bicho;
};
