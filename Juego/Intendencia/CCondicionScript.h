// The base of every condition of a rule: the common keys (how often the test runs, negation, how
// many true answers make it hold, whether it latches), the evaluation step and the saved common block.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CBicho;
class CSeccionesScript;

class CCondicionScript {
public:
    virtual ~CCondicionScript() = default;
    virtual void OnMuerte(CBicho* /*bicho*/) {}
    virtual void OnMeteObjeto(CBicho* /*objeto*/, CBicho* /*contenedor*/) {}
    virtual void OnSacaObjeto(CBicho* /*objeto*/, CBicho* /*contenedor*/) {}
    virtual void Start() {}
    virtual void Restore() {}
    // The valid byte, the common block when valid, then the class part.
    int32_t Serialize(CCursorGrabacion& c);
    // Reads the class's keys; non-zero is an error (with its trace line).
    virtual int32_t LoadParametros(const CNodoEtiqueta* /*nodo*/) { return 0; }
    virtual void Test() {}
    virtual void OnEventoClase(uint32_t /*codigo*/, int32_t /*dato*/) {}
    virtual bool IsOyenteEventos() const { return false; }
    // The event codes a listener wants; the rule list indexes its listeners by them.
    virtual void GetCodigosEscuchados(std::vector<uint32_t>& /*codigos*/) const {}

    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // The common reader, then the class's; answers the class reader's result.
    int32_t Load(const CNodoEtiqueta* nodo);
    // One evaluation step, once a tick of an active rule.
    void Update();
    void OnEvento(uint32_t codigo, int32_t dato);
    // The same for a condition already known to listen (the rule list's index holds only those).
    void OnEventoOyente(uint32_t codigo, int32_t dato) {
        if (!(m_cumple && m_hastaPrimerTrue)) OnEventoClase(codigo, dato);
    }
    bool Cumple() const { return m_cumple != 0; }
    // The classes a rule evaluates without a virtual call, each of them final; every other is OTRA.
    enum Clase : uint8_t { CLASE_OTRA = 0, CLASE_EVENTO = 1, CLASE_FLAG = 2 };
    Clase GetClase() const { return m_clase; }
    // The evaluation step around the class's own test, which the caller names.
    template <class Prueba>
    void UpdateCon(Prueba&& prueba);
    bool IsValida() const { return m_valida != 0; }
    int32_t GetVerdaderas() const { return m_verdaderas; }
    void SetRespuesta(bool respuesta) { m_respuesta = respuesta ? 1 : 0; }

protected:
    virtual void SerializeClase(CCursorGrabacion& /*c*/) {}
    // A creature name checked at load: one that is missing or that no creature of the loading world
    // bears goes into the load report; the test then answers false, and the rule runs on.
    void AvisaBicho(const char* nombre, const char* clave) const;
    // Any other name that resolves to nothing: into the load report with what it leaves off.
    void Avisa(const char* nombre, const char* efecto) const;
    // A map zone by name; -1 with a trace line when unknown.
    int32_t ZonaRequerida(const CNodoEtiqueta* nodo, const char* clave) const;
    // A named unit list by name; -1 with a trace line when unknown.
    int32_t ListaRequerida(const char* nombre) const;
    CBicho* BuscaBicho(const char* nombre) const;

    CSeccionesScript* m_pGuion = nullptr;
    uint8_t m_valida = 0, m_hastaPrimerTrue = 0, m_negada = 0, m_cumple = 0, m_periodica = 0;
    int32_t m_periodo = 0, m_cuenta = 0, m_necesarias = 1, m_verdaderas = 0;
    uint8_t m_respuesta = 0;
    Clase m_clase = CLASE_OTRA;
};

// Inline: the rules run it for every condition every tick.
template <class Prueba>
inline void CCondicionScript::UpdateCon(Prueba&& prueba) {
    if (m_cumple && m_hastaPrimerTrue) return;
    if (m_periodica) {
        if (--m_cuenta > 0) return;
        m_cuenta = m_periodo;
    }
    m_respuesta = 0;
    prueba();
    const bool respuesta = (m_respuesta != 0) != (m_negada != 0);
    if (respuesta) {
        if (m_verdaderas < INT32_MAX) ++m_verdaderas;
        if (m_verdaderas >= m_necesarias) m_cumple = 1;
    } else {
        m_cumple = 0;
    }
}

inline void CCondicionScript::Update() {
    UpdateCon([this] { Test(); });
}
