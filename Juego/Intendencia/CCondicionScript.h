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
    // How a rule steps it: the class tested in place or not, and, from PASO_LLANO up, a condition that
    // is neither latching, periodic nor negated and holds on its first true answer, whose step is then
    // its answer.
    enum Paso : uint8_t { PASO_OTRO = 0, PASO_EVENTO = 1, PASO_FLAG = 2, PASO_LLANO = 3,
                          PASO_OTRO_LLANO = 3, PASO_EVENTO_LLANO = 4, PASO_FLAG_LLANO = 5 };
    Paso GetPaso() const { return m_paso; }
    // The step of a plain condition (PASO_LLANO up) given its test's answer.
    bool PasoLlano(bool respuesta) {
        m_respuesta = respuesta ? 1 : 0;
        m_verdaderas += respuesta && m_verdaderas < INT32_MAX ? 1 : 0;
        m_cumple = respuesta ? 1 : 0;
        return respuesta;
    }
    // The evaluation step around the class's own test, which the caller names and which answers the
    // test's result; true when the condition holds after it.
    template <class Prueba>
    bool UpdateCon(Prueba&& prueba);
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

private:
    // Worked out whenever the common keys are read.
    void CalculaPaso() {
        const bool llana = !m_hastaPrimerTrue && !m_periodica && !m_negada && m_necesarias <= 1;
        m_paso = Paso(uint8_t(m_clase) + (llana ? PASO_LLANO : 0));
    }
    Paso m_paso = PASO_OTRO;
};

// Inline: the rules run it for every condition every tick. The state is read into locals and written
// once: a byte store would otherwise make the compiler read every field again after it.
template <class Prueba>
inline bool CCondicionScript::UpdateCon(Prueba&& prueba) {
    if (m_paso >= PASO_LLANO) return PasoLlano(prueba());
    uint8_t cumple = m_cumple;
    if (cumple && m_hastaPrimerTrue) return true;
    if (m_periodica) {
        if (--m_cuenta > 0) return cumple != 0;
        m_cuenta = m_periodo;
    }
    const bool respuesta = prueba();
    m_respuesta = respuesta ? 1 : 0;
    if (respuesta != (m_negada != 0)) {
        int32_t verdaderas = m_verdaderas;
        verdaderas += verdaderas < INT32_MAX ? 1 : 0;
        m_verdaderas = verdaderas;
        if (verdaderas >= m_necesarias) cumple = 1;
    } else {
        cumple = 0;
    }
    m_cumple = cumple;
    return cumple != 0;
}

inline void CCondicionScript::Update() {
    UpdateCon([this] {
        m_respuesta = 0;
        Test();
        return m_respuesta != 0;
    });
}
