// The running mission's script: it reads the mission file's "INTENDENCIA" block, owns every section of
// it, starts them on the first tick, steps them once a tick, carries the mission's events to their
// listeners, hears the game's notifications, and saves and restores the whole.
#pragma once

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Intendencia/AlmacenesMision.h"
#include "Juego/Intendencia/CFinMision.h"
#include "Juego/Intendencia/CGestorRutas.h"
#include "Juego/Intendencia/CListaReglas.h"
#include "Juego/Intendencia/CListasBichos.h"
#include "Juego/Intendencia/CLogicaMision.h"
#include "Juego/Intendencia/CObjetivosMision.h"
#include "Juego/Intendencia/CReaccionesRuido.h"
#include "Juego/Intendencia/CSuscriptoresEvento.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Mision/CGestorAlarmas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMundo;

class CSeccionesScript : public ISeccionesScript {
public:
    // Deepest nesting of event deliveries: an event sent from inside the delivery of others deeper
    // than this is dropped with a trace line, so a listener that answers an event with itself ends.
    static constexpr int32_t MAX_ANIDAMIENTO_EVENTOS = 8;

    CSeccionesScript();
    ~CSeccionesScript() override;
    CSeccionesScript(const CSeccionesScript&) = delete;
    CSeccionesScript& operator=(const CSeccionesScript&) = delete;

    // Always 0 for a script whose sections read: a bad item of a rule or of the mission end only
    // switches that item off and is listed in the load report.
    int32_t Load(const CNodoEtiqueta* nodo) override;
    // The mission file named in the load report; the running mission's own when there is one.
    void SetFichero(const char* fichero);
    void Free();
    int32_t LoadGrupos(const CNodoEtiqueta* mision, bool restaurando) override;
    void UpdateGrupos() override;
    void Update() override;
    void SendEvento(uint32_t codigo) override { Envia(codigo); }
    // True when the event was delivered.
    bool Envia(uint32_t codigo);
    // On, every stage of the script hears every event whether or not it waits for one, as the plain
    // delivery does: what the dispatch list is checked against.
    void SetEntregaGeneral(bool general) {
        m_entregaGeneral = general;
        ArmaEntrega();
    }
    void Restore() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void OnMuerte(CBicho* bicho, CBicho* asesino) override;
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor) override;
    void OnSacaObjeto(CBicho* objeto, CBicho* contenedor) override;
    bool TestLogicaMision(CBicho* bicho, const float* pos) override;
    void OnRuido(const CRuido& ruido) override;

    // Subscriptions (0 on success, 1 refused).
    int32_t AddSuscriptorEvento(uint32_t codigo, CBicho* bicho) override;
    int32_t AddSuscriptorGrupo(uint32_t codigo, CReceptorMensajes* grupo);
    bool IsGrupoSuscrito(uint32_t codigo, const CReceptorMensajes* grupo) const;
    int32_t RemoveSuscriptorGrupo(uint32_t codigo, const CReceptorMensajes* grupo);

    // The interface unlock table: -1 and 0 while the script is not loaded.
    int32_t FindDesbloqueo(const char* nombre);
    uint8_t GetDesbloqueo(int32_t indice) const;

    bool IsCargado() const { return m_cargado; }
    bool IsPrimerTickHecho() const { return m_primerTick; }
    bool IsDarAlarmaAlVerAliado() const { return m_darAlarmaAliado; }
    bool HasEventoCheat() const { return m_hayCheat; }
    uint32_t GetEventoCheat() const { return m_eventoCheat; }
    int32_t GetCodigoLogica() const { return m_codigoLogica; }

    // The sections the conditions and operations reach.
    CMundo* GetMundo() const;
    // A creature of the world by name (any case); null for none or an empty name.
    CBicho* BuscaBicho(const char* nombre) const;
    // Checked while the script loads: the name is given and, when a world is loading the script, a
    // creature bears it; otherwise a trace line names the key.
    bool CompruebaBicho(const char* nombre, const char* clave) const;

    // One item of the load report: where in the script (a rule, or a section), the name that did not
    // resolve or the class that did not read, and what that leaves switched off.
    struct CAvisoCarga {
        std::string lugar, nombre, efecto;
    };
    // Lists an item once, on the trace channel with the mission file, in the report a test reads.
    void AvisaCarga(const char* nombre, const char* efecto);
    // A creature name that no creature of the loading world bears (or none at all) is listed with
    // the key that held it; it is never a load error.
    void AvisaBicho(const char* nombre, const char* clave, const char* efecto);
    // Where the items being read belong: the rule's name, or a section's ("FINMISION").
    void SetLugarCarga(const char* regla, bool esRegla);
    const std::vector<CAvisoCarga>& GetInformeCarga() const { return m_informe; }
    const char* GetFichero() const { return m_fichero.c_str(); }
    CListaFlags& GetFlags() { return m_flags; }
    CListaVariablesMision& GetVariables() { return m_variables; }
    CGestorZonasMapa& GetZonas() { return m_zonas; }
    CGestorAlarmas& GetAlarmas() { return m_alarmas; }
    CObjetivosMision& GetObjetivos() { return m_objetivos; }
    CListasBichos& GetListas() { return m_listas; }
    CFinMision& GetFinMision() { return m_fin; }
    CListaReglas& GetReglas() { return m_reglas; }
    CSuscriptoresEvento& GetSuscriptores() { return m_suscriptores; }
    CReaccionesRuido& GetReacciones() { return m_reacciones; }
    CGruposScript& GetGrupos() { return m_grupos; }
    CGestorRutas& GetRutas() { return m_rutas; }
    CModoDemo& GetModoDemo() { return m_modoDemo; }
    CRutaPasos* FindRuta(const char* nombre) override { return m_rutas.FindRuta(nombre); }
    CZonasVisibles& GetZonasVisibles() { return m_zonasVisibles; }
    CCondicionesDesbloqueo& GetDesbloqueos() { return m_desbloqueos; }

private:
    int32_t LoadSecciones(const CNodoEtiqueta* nodo);
    int32_t LoadCambiosSectores(const CNodoEtiqueta* nodo);
    int32_t LoadLogica(const CNodoEtiqueta* nodo);
    // The dispatch list: the script's stages that wait for events register here, in delivery order,
    // whenever what they wait for may have changed (a load, a restored game, a rule that stopped); the
    // subscribers are not in it, as patrols and squads subscribe straight to their list.
    void ArmaEntrega();
    // Tells the statistics whether the interface has a clock and, with `conVisitas`, the world's
    // scenario count.
    void EnlazaEstadisticas(bool conVisitas);
    // The same, once the codes heard beyond the rules are known not to have changed.
    void ArmaEtapas();
    // The codes that stages other than the rules may hear, taken again when anything that may come to
    // hear a new code has changed (see EscuchasEventos.h): the world, the mission and the application
    // moving on that version as they are set, and checked once a tick besides.
    bool IsEscuchasAlDia() const;
    bool IsMismoEntornoEscuchas() const;
    [[gnu::noinline, gnu::cold]] void ArmaEscuchas();
    // The version the plain delivery is taken at, from the codes' version, whether it may be taken and
    // the depth of the deliveries under way.
    void ArmaVersionLlana();
    // An event while the codes are not up to date or the plain delivery may not be taken: takes them
    // when they are not, then sends it.
    [[gnu::noinline, gnu::cold]] bool EnviaNoLlana(uint32_t codigo);
    [[gnu::noinline, gnu::cold]] bool DescartaEvento(uint32_t codigo);
    // The event's checks, its trace line, then its delivery.
    [[gnu::noinline]] bool EnviaGeneral(uint32_t codigo);
    // True when the rules alone heard it, as their plain event conditions: nothing else may hear its
    // code.
    bool EntregaLlana(uint32_t codigo);
    // Every stage of the delivery, in order, with the depth count.
    [[gnu::noinline]] bool EntregaGeneral(uint32_t codigo);
    // The stages of a delivery before the rules (subscribers, groups, the screen) and after them
    // (objectives, the mission's logic, the world and the mission).
    [[gnu::noinline]] void EntregaAntesDeReglas(uint32_t codigo);
    [[gnu::noinline]] void EntregaTrasReglas(uint32_t codigo);
    enum : uint8_t { ETAPA_GRUPOS = 1, ETAPA_REGLAS = 2, ETAPA_OBJETIVOS = 4 };
    uint8_t m_entrega = 0;
    bool m_entregaGeneral = false;
    CCodigosEscuchados m_escuchas;
    // Loaded, and no stage hears every code: the plain delivery may be taken.
    bool m_llana = false;
    // 1 when an interface was there as the codes were taken: the events that pass it by are counted.
    uint32_t m_avisaPasados = 0;
    // Never the version's value at first: the codes are taken at the first event.
    uint32_t m_versionEscuchas = VersionEscuchasEventos() - 1;
    // The same when the plain delivery may be taken; another value otherwise.
    uint32_t m_versionLlana = VersionEscuchasEventos() - 1;
    uintptr_t m_mundoEscuchas = 0, m_misionEscuchas = 0, m_secuenciasEscuchas = 0;

    bool m_cargado = false;
    bool m_primerTick = false;
    bool m_darAlarmaAliado = false;
    bool m_hayCheat = false;
    uint32_t m_eventoCheat = 0x2D2D2D2D; // "----"
    int32_t m_anidamiento = 0;
    int32_t m_codigoLogica = -1;
    CModoDemo m_modoDemo;
    CGestorRutas m_rutas;
    std::string m_fichero;
    std::string m_lugarCarga;
    std::vector<CAvisoCarga> m_informe;

    CSuscriptoresEvento m_suscriptores;
    CFinMision m_fin;
    CListaReglas m_reglas;
    CReaccionesRuido m_reacciones;
    CListaFlags m_flags;
    std::unique_ptr<CLogicaMision> m_logica;
    CGestorZonasMapa m_zonas;
    CObjetivosMision m_objetivos;
    CZonasVisibles m_zonasVisibles;
    CGestorAlarmas m_alarmas;
    CCondicionesDesbloqueo m_desbloqueos;
    CListasBichos m_listas;
    CListaVariablesMision m_variables;
    CGruposScript m_grupos;
};

// The world's maker of the mission script.
ISeccionesScript* CreaSeccionesScript();
