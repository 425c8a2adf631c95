// The conditions' common part.
#include "Juego/Intendencia/CCondicionScript.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

// Loads and saves what all conditions share and gives the derived classes their name lookups. Load
// resets the state, reads the common keys and then calls the class's LoadParametros, whose result
// decides whether the condition is valid. Both Load and Serialize end by working out the
// evaluation step again, because it depends on the common keys and is not saved itself. The
// lookups go through the script the condition belongs to and find nothing without one.
int32_t CCondicionScript::Load(const CNodoEtiqueta* nodo) {
    m_valida = m_hastaPrimerTrue = m_negada = m_cumple = m_periodica = m_respuesta = 0;
    m_periodo = m_cuenta = m_verdaderas = 0;
    m_necesarias = 1;
    if (nodo) {
        char cuando[100];
        nodo->GetCadena("CUANDOCOMPROBAR", cuando, sizeof(cuando), "");
        m_hastaPrimerTrue = std::strcmp(cuando, "SOLOHASTAPRIMERTRUE") == 0;
        m_negada = nodo->GetBool("NEGADA", false);
        // True answers are added up, not required in a row: with 3, the sequence true, false,
        // true, true makes the condition hold on the last.
        m_necesarias = nodo->GetInt("TICKSPARATRUE", 1);
        m_periodo = nodo->GetInt("CADATICKS", 0);
        if (m_periodo != 0) {
            m_periodica = 1;
            // Starts at the full period, so with CADATICKS 5 the first test runs on the fifth
            // step.
            m_cuenta = m_periodo;
        }
    }
    const int32_t r = LoadParametros(nodo);
    m_valida = r == 0;
    CalculaPaso();
    return r;
}

// A latched condition that already holds receives no further events.
void CCondicionScript::OnEvento(uint32_t codigo, int32_t dato) {
    if (IsOyenteEventos() && !(m_cumple && m_hastaPrimerTrue)) OnEventoClase(codigo, dato);
}

int32_t CCondicionScript::Serialize(CCursorGrabacion& c) {
    c.U8(m_valida);
    // An invalid condition takes a single byte in the save.
    if (!m_valida) {
        CalculaPaso();
        return c.Resultado();
    }
    // The valid byte goes out again as the first of the common block; these five bytes and three
    // of padding make eight.
    c.U8(m_valida);
    c.U8(m_hastaPrimerTrue);
    c.U8(m_negada);
    c.U8(m_cumple);
    c.U8(m_periodica);
    c.Relleno(3);
    c.I32(m_periodo);
    c.I32(m_cuenta);
    c.I32(m_necesarias);
    c.I32(m_verdaderas);
    c.U8(m_respuesta);
    SerializeClase(c);
    CalculaPaso();
    return c.Resultado();
}

CBicho* CCondicionScript::BuscaBicho(const char* nombre) const {
    return m_pGuion ? m_pGuion->BuscaBicho(nombre) : nullptr;
}

void CCondicionScript::AvisaBicho(const char* nombre, const char* clave) const {
    if (m_pGuion) m_pGuion->AvisaBicho(nombre, clave, "la condicion es falsa");
}

void CCondicionScript::Avisa(const char* nombre, const char* efecto) const {
    if (m_pGuion) m_pGuion->AvisaCarga(nombre, efecto);
}

int32_t CCondicionScript::ZonaRequerida(const CNodoEtiqueta* nodo, const char* clave) const {
    const char* nombre = nodo ? nodo->GetCadenaPtr(clave, nullptr) : nullptr;
    const int32_t z = nombre && m_pGuion ? m_pGuion->GetZonas().FindZona(nombre) : -1;
    if (z < 0) TrazaGuion("ERR: %s \"%s\" no es una zona del mapa", clave, nombre ? nombre : "");
    return z;
}

int32_t CCondicionScript::ListaRequerida(const char* nombre) const {
    const int32_t l = nombre && m_pGuion ? m_pGuion->GetListas().FindLista(nombre) : -1;
    if (l < 0) TrazaGuion("ERR: la lista de bichos \"%s\" no existe", nombre ? nombre : "");
    return l;
}
