// The debug pages' process-wide state: which kind of page was switched on last, each page's option
// word, the global pages' pending wheel movement, the hot keys' switch and the modifiers held. None of
// it reaches the simulation or a saved game.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t NUM_PAGINAS_VISTA = 58;
constexpr int32_t NUM_PAGINAS_GLOBALES = 17;
constexpr int32_t PRIMERA_PAGINA_GLOBAL = NUM_PAGINAS_VISTA;
constexpr int32_t NUM_PAGINAS_DEBUG = NUM_PAGINAS_VISTA + NUM_PAGINAS_GLOBALES;
constexpr uint8_t TIPO_PAGINA_VISTA = 0, TIPO_PAGINA_GLOBAL = 1;

class CEstadoPaginasDebug {
public:
    // The page-kind stack: one item pushed for every page switched on.
    void PushTipoPagina(uint8_t tipo) { m_tipos.push_back(tipo); }
    // The last item; 0 when the stack is empty.
    uint8_t GetUltimoTipoPagina() const { return m_tipos.empty() ? 0 : m_tipos.back(); }
    // Removes the n-th item (from 0) among the items equal to `tipo`; nothing when there is none.
    void RemoveTipoPagina(uint8_t tipo, int32_t n);
    int32_t GetNumTipos() const { return int32_t(m_tipos.size()); }
    void FreeTipos() { m_tipos.clear(); }

    uint32_t& OpcionesVista(int32_t pagina) { return m_opcionesVista[Dentro(pagina, NUM_PAGINAS_VISTA)]; }
    uint32_t& OpcionesGlobal(int32_t k) { return m_opcionesGlobal[Dentro(k, NUM_PAGINAS_GLOBALES)]; }
    bool IsOpcionVista(int32_t pagina, int32_t bit) const {
        return (m_opcionesVista[Dentro(pagina, NUM_PAGINAS_VISTA)] >> (bit & 31)) & 1u;
    }
    bool IsOpcionGlobal(int32_t k, int32_t bit) const {
        return (m_opcionesGlobal[Dentro(k, NUM_PAGINAS_GLOBALES)] >> (bit & 31)) & 1u;
    }
    // The wheel movement a global page has not taken yet (x, y).
    int32_t* Scroll(int32_t k) { return m_scroll[Dentro(k, NUM_PAGINAS_GLOBALES)]; }

    // The hot keys answer only while this switch is on; it is raised by the typed access code, and
    // the code is only listened to when the developer asked for the debug tools at start-up.
    bool IsDebugActivo() const { return m_bDebug; }
    void SetDebugActivo(bool activo) { m_bDebug = activo; }
    bool IsDebugPermitido() const { return m_bPermitido; }
    void SetDebugPermitido(bool permitido) { m_bPermitido = permitido; }

    // The modifier bits (1 shift, 2 control, 4 alt) of the last input event seen: the help texts show
    // while Alt (and Shift) are held.
    int32_t GetModificadores() const { return m_modificadores; }
    void SetModificadores(int32_t m) { m_modificadores = m; }

    // Back to the program's start (tests).
    void Reset() { *this = CEstadoPaginasDebug(); }

private:
    static int32_t Dentro(int32_t i, int32_t n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

    std::vector<uint8_t> m_tipos;
    uint32_t m_opcionesVista[NUM_PAGINAS_VISTA] = {};
    uint32_t m_opcionesGlobal[NUM_PAGINAS_GLOBALES] = {};
    int32_t m_scroll[NUM_PAGINAS_GLOBALES][2] = {};
    bool m_bDebug = false, m_bPermitido = false;
    int32_t m_modificadores = 0;
};

CEstadoPaginasDebug& GetEstadoPaginasDebug();
