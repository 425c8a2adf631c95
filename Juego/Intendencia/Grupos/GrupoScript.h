// One script group: its members, the member scripts it launches on them, its own script that it steps
// every tick, its variables, flags, armed interrupts and the events it has heard.
#pragma once

#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CListaMiembrosGrupo.h"
#include "Juego/Intendencia/Grupos/ScriptDeGrupo.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;
class CGruposScript;

// Setup runs LoadNombre, Load, Resolve and SuscribeEventos, in that order; Update then runs once
// per tick. A failure in any reading or resolving step sets m_error, which keeps the group's
// script from stepping.
class GrupoScript : public CReceptorMensajes {
public:
    static constexpr int32_t MAX_INTERRUPCIONES = 30;
    static constexpr int32_t MAX_FLAGS_CONFIGURABLES = 19;
    static constexpr uint32_t TODOS_MIEMBROS_MUERTOS = 1;
    // What m_tipoEspera holds. The values are written to saved games and Serialize accepts -1 to
    // 2, so a new kind must extend that check.
    enum Espera : int32_t { SIN_ESPERA = -1, TICKS = 0, SIEMPRE = 1, CONDICION = 2 };

    // A launch waiting for the next Update. `script` is an index into m_scripts; -1 finds no
    // definition, so nothing is launched.
    struct CLanzamiento {
        int32_t script = -1;
        CRefMiembro miembro;
        uint8_t mantenerAnterior = 0;
    };

    explicit GrupoScript(CGruposScript* gestor) : m_gestor(gestor) {}
    // Events of its subscriptions arrive as messages carrying the event code.
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t LoadNombre(const CNodoEtiqueta* entrada, int32_t indice);
    int32_t Load(const CNodoEtiqueta* entrada, bool restaurando);
    int32_t Resolve(bool restaurando = false);
    void SuscribeEventos();
    void Update();
    void OnEvento(uint32_t codigo);
    void AddLanzamiento(const CLanzamiento& l);
    int32_t Serialize(CCursorGrabacion& c);

    int32_t FindScript(const char* nombre) const;
    // Any index outside the table gives null, including the -1 that FindScript returns for an
    // unknown name.
    CDefinicionScript* GetScript(int32_t i) const {
        return i >= 0 && i < int32_t(m_scripts.size()) ? m_scripts[size_t(i)].get() : nullptr;
    }
    const CDefinicionScript* FindScriptPorNombre(const char* nombre) const { return GetScript(FindScript(nombre)); }
    uint32_t FindFlagGrupo(const char* nombre) const;
    // "TODOS_MIEMBROS_MUERTOS" or one of the group's flag names, added to `flags`; 1 on an unknown name.
    int32_t LeerFlagsGrupo(const CNodoEtiqueta* lista, uint32_t* flags) const;

    int32_t GetIndice() const { return m_indice; }
    uint32_t GetFlags() const { return m_flags; }
    // Only adds bits; it cannot clear one.
    void SetFlags(uint32_t bits) { m_flags |= bits; }
    bool IsCargado() const { return m_cargado; }
    bool IsError() const { return m_error; }
    bool IsTerminado() const { return m_terminado; }
    bool IsEsperando() const { return m_esperando; }
    int32_t GetPc() const { return m_pc; }
    int32_t GetNumInterrupciones() const { return int32_t(m_interrupciones.size()); }
    CListaVariablesScript& GetVariables() { return m_vars; }
    CListaMiembrosGrupo& GetMiembros() { return m_miembros; }
    ScriptDeGrupo& GetScriptGrupo() { return m_script; }
    int32_t GetNumScripts() const { return int32_t(m_scripts.size()); }
    GrupoScript* GetGrupoAsesino() const { return m_asesino; }

private:
    void Paso();
    void LanzaScript(int32_t orden);
    void FinalizaScript(int32_t orden);
    bool LanzaEnMiembro(int32_t script, const CRefMiembro& miembro, int32_t orden, uint8_t mantener);
    void ArmaInterrupcion(int32_t orden, CCondicionGrupo* condicion);
    void CheckInterrupciones();

    // Not owned, and may be null: the code tests it before each use.
    CGruposScript* m_gestor;
    // m_pcValido means that the order at m_pc has already been carried out. m_refrescar is set by
    // a load and cleared by the next Update.
    bool m_cargado = false, m_nombreLeido = false, m_empezado = false, m_esperando = false, m_terminado = false,
         m_error = false, m_pcValido = false, m_refrescar = false;
    int32_t m_pc = 0;
    int32_t m_indice = -1;
    int32_t m_ticksEspera = 0;
    int32_t m_contadorDisparos = 0;
    uint32_t m_flags = 0;
    // Which flags Update keeps up to date in m_flags, not their current values.
    uint32_t m_flagsPublicos = 0;
    int32_t m_tipoEspera = SIN_ESPERA;
    std::vector<CLanzamiento> m_lanzamientos;
    // True while Update walks m_lanzamientos; AddLanzamiento refuses entries meanwhile.
    bool m_recorriendoLanzamientos = false;
    CListaMiembrosGrupo m_miembros;
    ScriptDeGrupo m_script;
    std::vector<std::unique_ptr<CDefinicionScript>> m_scripts;
    GrupoScript* m_asesino = nullptr;
    // Points into an order owned by m_script, and is read only during a CONDICION wait. It is
    // rebuilt from m_pc after a load.
    CCondicionGrupo* m_condicionEspera = nullptr;
    // `orden` is the index of the jump order and identifies the entry. `quitar` asks for removal
    // at the next check. `condicion` belongs to that order, not to the entry.
    struct CInterrupcion {
        int32_t orden = -1;
        uint8_t persistente = 0, quitar = 0;
        CCondicionGrupo* condicion = nullptr;
    };
    std::vector<CInterrupcion> m_interrupciones;
    // The position of a name decides its bit, so the order must not change.
    std::vector<std::string> m_nombresFlags;
    CListaVariablesScript m_vars;
    // Each event code heard so far, once, in order of arrival. It is saved with the group, so
    // retroactive waits still work after a load.
    std::vector<uint32_t> m_eventos;
};
