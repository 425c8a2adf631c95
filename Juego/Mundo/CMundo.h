// The world of the running mission: scenarios, entities, the entity registry and the world managers,
// loaded from the mission's "MUNDO" sections, ticked once a frame and torn down in a fixed order.
#pragma once

#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Mundo/OloresMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Contenedores/CLista.h"
#include "utils/Contenedores/CListaDiferida.h"

#include <cstdint>
#include <functional>
#include <vector>

class CNodoEtiqueta;
class CBicho;
class CSector;
class CEscenario;
class CArrayEscenarios;
class CGestorSonidosFisicos;
class CGestorSonidosAmbiente;
class CGestorDescEscenarios;
class CDescripcionEscenario;
class ISeccionesScript;
class CGestorBichosPorEsc;
class CGestorColisionables;
class IGestorRuidos;
class CGestorGranadas;
class CGestorZonasAlarma;
class CBordeSector;
class CGruposPercepcion;
class CRuidoEscenarios;
class CMascarasEscenario;
class CRedCarreteras;
class CGestorRastros;
class CContadorNombres;
class Ente;
class CFlujoGrabacion;
class CEfectosMundo;
class CObjetoVolumen;
struct CDestrozosMundo;

// The growable array of the player's units (grows by 4).
using CArrayBichos = CArrayPunteros<CBicho>;

class CMundo : public CServiciosMundo {
public:
    // Category bits of the registry, one list each.
    static constexpr uint16_t CAT_SELE = 1, CAT_SELP = 2, CAT_VISI = 4, CAT_CHOC = 8, CAT_OCLU = 16,
                              CAT_ESQU = 32, CAT_EJEC = 64, CAT_FLAS = 128, CAT_FLAE = 256, CAT_FLAC = 512;
    static constexpr int NUM_CATEGORIAS = 10;
    // State byte of an entity in the registry.
    static constexpr uint8_t EST_EN_MUNDO = 1, EST_EN_BAJAS = 4;
    static constexpr int32_t NUM_BANDOS = 5;
    static constexpr int32_t NUM_TIPOS_OBJETO = 115;
    // Limits past which the world's data is refused instead of trusted.
    static constexpr int32_t MAX_ESCENARIOS = 256;
    static constexpr int32_t MAX_BICHOS_LISTA = 20000;
    static constexpr int32_t MAX_ENTES_LISTA = 20000;
    // Explosion kinds the grenades raise.
    static constexpr int32_t EXPLOSION_TRAS_GRANADA = 3, EXPLOSION_GRANADA = 4;

    CMundo();
    ~CMundo() override;
    CMundo(const CMundo&) = delete;
    CMundo& operator=(const CMundo&) = delete;

    // Builds the world from the mission's "MUNDO" node, the base mission's "MUNDO" node (or null) and
    // the mission folder ("DATA\MISIONES\<folder>\"). 0 on success; 1 with the world freed and the
    // reason (folder, step and what failed) on the trace channel.
    int32_t LoadMundo(const CNodoEtiqueta* mision, const CNodoEtiqueta* base, const char* carpeta);
    // Network set-up after a successful mission load; nothing outside a network game.
    void PreparaPartidaRed();

    // The world's part of a saved game ("MUND"); a non-zero flag writes. Reading rebuilds the world
    // from nothing: on a failure it is left empty and not loaded. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Told, while the world is written, as each of its parts begins: 1 the scenarios, 2 the units,
    // 3 their lists, 4 the command entities, 5 their managers. Empty for a save nobody watches.
    void SetAvisoGrabacion(std::function<void(int32_t parte)> aviso) { m_avisoGrabacion = std::move(aviso); }
    // Reads the world's part with the mission's "MUNDO" node (and its base's, or null) at hand for
    // the parts that are read again from the mission file.
    int32_t SerializeConContexto(const CNodoEtiqueta* nodo, const CNodoEtiqueta* base, int32_t valor,
                                 CFlujoGrabacion* flujo);
    // The static parts and mission-wide managers, and the world's three saved parts of its managers.
    int32_t ReloadMundoEstatico(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeImpactos(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeObjetosEscenario(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeGestores(int32_t bEscribe, CFlujoGrabacion* flujo);
    // A fingerprint of the running world's state (every entity's place, state and life, the registry's
    // lists, the tick): two worlds that will go on alike give the same value.
    uint64_t GetHash() const;

    // One world tick.
    void Update();
    // Drawing preparation around the world views.
    void PreparaDibujo();
    void FinDibujo();

    // Every field to its empty default.
    void Clear();
    // Destroys every entity, list and manager in the fixed teardown order; always 0.
    int32_t Free();
    // Free when loaded; the free's result, else 0.
    int32_t FreeSiCargado();
    bool IsCargado() const { return m_cargado != 0; }

    // Ladders and hooks across sector borders: where a unit stands to drop, use or take one, and the
    // checked dispatchers that hand one its messages. 0 done, 1 refused; the standing points refuse
    // while the world is not loaded.
    int32_t GetPuntoEscalaTrasBorde(const CBordeSector* borde, const float* punto, float* pos, CSector** sector,
                                    uint32_t* angulo = nullptr) const;
    int32_t GetPuntoEscalaColocada(const CBicho* escala, float* pos, CSector** sector,
                                   uint32_t* angulo = nullptr) const;
    int32_t GetPuntoGanchoBorde(const CBordeSector* borde, const float* punto, float* pos, CSector** sector,
                                uint32_t* angulo = nullptr) const;
    int32_t GetPuntoGanchoTrasBorde(const CBordeSector* borde, const float* punto, float* pos, CSector** sector,
                                    uint32_t* angulo = nullptr) const;
    int32_t GetPuntoGanchoColocado(const CBicho* gancho, float* pos, CSector** sector, uint32_t* angulo) const;
    int32_t SoltarEscalaVentana(CBicho* unidad, CBicho* ventana, CBicho* escala);
    int32_t SoltarEscalaBorde(CBordeSector* borde, CBicho* unidad, CBicho* escala, const float* punto);
    int32_t RecogerEscala(CBicho* unidad, CBicho* escala);
    int32_t RecogerGancho(CBicho* unidad, CBicho* gancho);
    int32_t EngancharGanchoVentanaA(CBicho* unidad, CBicho* ventana, CBicho* gancho);
    int32_t EngancharGanchoVentanaB(CBicho* unidad, CBicho* ventana, CBicho* gancho);
    int32_t EngancharGanchoBordeA(CBordeSector* borde, CBicho* unidad, CBicho* gancho, const float* punto);
    int32_t EngancharGanchoBordeB(CBordeSector* borde, CBicho* unidad, CBicho* gancho, const float* punto);

    // Scenario index of a scenario name (any case), -1 when unknown.
    int32_t GetNumEscenario(const char* nombre) const;
    int32_t GetNumEscenarios() const;
    // The current scenario of the views (the descriptions manager's, and the atlases' flush).
    void SetEscenarioActual(int32_t escenario);
    // Known object kinds, rebuilt after a mission load.
    void RecalculaTiposConocidos();

    // Managers the mission reaches; null when absent.
    CGestorSonidosFisicos* GetGestorSonidos() const;
    CGestorDescEscenarios* GetDescEscenarios() const;
    ISeccionesScript* GetScript() const;

    // Entity registry.
    int32_t AddBicho(CBicho* bicho);
    int32_t RemoveBicho(CBicho* bicho);
    int32_t AddBichoListas(CBicho* bicho, uint32_t mascara);
    // The lists a unit leaves while he hangs under a canopy (selection, sight and collision) and
    // rejoins on landing.
    static constexpr uint32_t LISTAS_PARACAIDISTA = 13;
    int32_t RemoveBichoListas(CBicho* bicho, uint32_t mascara);
    int32_t SacaBicho(CBicho* bicho);
    void ProcessBajas();
    void AplicaCambios();
    int32_t AddBichoBando(CBicho* bicho, int32_t bando);
    int32_t RemoveBichoBando(CBicho* bicho, int32_t bando);
    int32_t AddBichoInsertado(CBicho* bicho);
    int32_t RemoveBichoInsertado(CBicho* bicho);
    void ClearMarcasBichos();
    int32_t AvanzaMarcaBusqueda();

    // Lookups.
    CBicho* FindBicho(const char* nombre);
    CBicho* GetManejable(int32_t i) const;
    const char* GetNombreManejable(int32_t i) const;
    int32_t GetNumManejables() const { return int32_t(m_bichosManejables.GetNum()); }
    void ClearManejables() { m_bichosManejables.Clear(); }
    int32_t FindManejable(const CBicho* bicho) const;
    int32_t FindManejablePorNombre(const char* nombre) const;
    CEscenario* GetEscenario(int32_t i) const;
    CEscenario* GetEscenarioPorNombre(const char* nombre) const;
    CDescripcionEscenario* GetDescripcionEscenario(const char* nombre) const;
    const char* GetNombreEscenario(int32_t i) const;
    int32_t GetDestinoSalidaBuceo(int32_t i) const;
    int32_t GetDestinoBuceoEscenario(int32_t i) const;
    // The scenario reached by diving from the sector: its scenario's last diving zone holding it, else
    // that scenario's "DESTINOBUCEO"; -1 for none.
    int32_t GetDestinoBuceo(const CSector* sector) const;
    uint32_t GetColorVista(int color, int32_t escenario) const;
    int32_t CambiaEscenarioBicho(CBicho* bicho, int32_t nuevo);

    // Loading pieces (also called by the entity reader for nested entities).
    int32_t LoadBichos(const CNodoEtiqueta* lista, CBicho* contenedor);
    int32_t LoadListas(const CNodoEtiqueta* nodo, CBicho* bicho);
    int32_t LoadEscenarios(const CNodoEtiqueta* mision, const CNodoEtiqueta* base, const char* carpeta,
                           const CNodoEtiqueta* especial);
    int32_t LoadDescEscenarios(const CNodoEtiqueta* mision, const CNodoEtiqueta* listaMision,
                               const CNodoEtiqueta* listaBase, const char* carpeta,
                               const CNodoEtiqueta* especial);
    int32_t LoadEntes(const CNodoEtiqueta* lista);
    int32_t CreateChusmasMultijugador();
    // Places n crowd units around a start point on growing rings (radius 12.1 + 2 per attempt,
    // 60 degrees further each time) wherever the scenario's sector under the point is usable; the
    // creator is called with each point and its angle in degrees and answers 0 when it made the
    // unit. 0 when all were placed, the creator's failure code, or 1 when the rings left the
    // scenario without finding room (a scenario with no usable sector never loops forever).
    using FuncionCreaChusma = int32_t (*)(const float* punto, float grados, void* usuario);
    int32_t ColocaChusma(int32_t escenario, const float* inicio, int32_t n, FuncionCreaChusma crea,
                         void* usuario);
    void FinalizaCarga();

    // The blast of an explosion kind (it hurts what it reaches while it grows) and the visible
    // explosion; both count in the world's explosions.
    void* GetRadioGranada(const float* pos, CSector* sector, int32_t tipo, CBicho* fuente);
    void Explosion(const float* pos, CSector* sector, int32_t tipo);
    int32_t GetNumExplosiones() const { return m_numExplosiones; }
    // The blasts in progress and the effect objects of the world; never null.
    CEfectosMundo* GetEfectos() const { return m_efectos; }
    // The prepared destructions, run once when their code arrives, and the destruction scripts.
    void ActivaDestrozoLogico(uint32_t codigo);
    void ActivaDestrozoGrafico(uint32_t codigo);
    void ActivaScriptDestruccion(uint32_t codigo);
    CDestrozosMundo* GetDestrozos() const { return m_destrozos; }

    // World managers and lists.
    IGestorRuidos* GetGestorRuidos() const { return m_gestorRuidos; }
    const CListaOlores& GetOlores() const { return m_olores; }
    CGestorGranadas* GetGestorGranadas() const { return m_gestorGranadas; }
    CGestorZonasAlarma* GetGestorZonasAlarma() const { return m_gestorZonasAlarma; }
    CGestorBichosPorEsc* GetGestorBichosPorEsc() const { return m_gestorBichosPorEsc; }
    CGruposPercepcion* GetGruposPercepcion() const { return m_gestorListas; }
    CRuidoEscenarios* GetRuidoEscenarios() const { return m_ruidoEscenarios; }
    // The scenarios' ambient sounds; null when the mission's world section names none.
    CGestorSonidosAmbiente* GetSonidosAmbiente() const { return m_sonidosAmbiente; }
    CMascarasEscenario* GetMascarasEscenario() const { return m_mascarasEscenario; }
    CGestorRastros* GetGestorRastros() const { return m_gestorRastros; }
    CContadorNombres* GetContadorNombres() const { return m_contadorNombres; }
    CArrayEscenarios* GetEscenarios() const { return m_escenarios; }
    CGestorColisionables* GetColisionables() const { return m_gestorColisionables; }
    CListaDiferida<CBicho>& GetBichos() { return m_bichos; }
    CListaDiferida<CBicho>& GetLista(uint32_t bit);
    // The entities inserted in the world (drawn or not: their own visibility decides).
    const CListaDiferida<CBicho>& GetBichosInsertados() const { return m_bichosInsertados; }
    // The entities that leave the world at the end of the frame.
    const CLista<CBicho*>& GetBajas() const { return m_bajas; }
    CListaDiferida<CBicho>* GetListaBando(int32_t bando) const {
        return bando >= 0 && bando < NUM_BANDOS ? m_bichosBando[bando] : nullptr;
    }
    CLista<Ente*>& GetEntes() { return m_entes; }
    // Taken anew, unique among all worlds, whenever the entities' list changes: what is derived from the
    // list may be kept while this stays.
    uint64_t GetGeneracionEntes() const { return m_generacionEntes; }
    // The placed volume objects (door leaves, smoke clouds), in the order they came. Adding is refused
    // (false) while the list is being walked.
    bool AddObjetoVolumen(CObjetoVolumen* objeto);
    // Takes out the first node holding it; the wall-run builder forgets it at once.
    void RemoveObjetoVolumen(CObjetoVolumen* objeto);
    const CLista<CObjetoVolumen*>& GetObjetosVolumen() const { return m_objetosVolumen; }
    // A volume object starts or stops being walked round (its obstacle bit, and the builder told).
    void SetObjetoEsquivable(CObjetoVolumen* objeto);
    void ClearObjetoEsquivable(CObjetoVolumen* objeto);
    const uint8_t* GetBufferEscenarios() const { return m_bufferEscenarios; }
    uint32_t GetColorVistaMundo(int color) const { return m_coloresVista[color]; }
    uint32_t GetAnguloBichosInteresantes() const { return m_anguloBichosInteresantes; }
    const char* GetRutaMundo() const { return m_rutaMundo; }
    const char* GetGrlMiniMapa() const { return m_grlMiniMapa; }
    int32_t GetNumTicks() const { return m_numTicks; }
    bool IsEnCombate() const { return m_enCombate != 0; }

    // A watcher of the world's fixed orders (tick steps, load steps, teardown steps): tests and the
    // debug trace hang one here; each step calls it with its name.
    using FuncionOrden = void (*)(const char* paso, void* usuario);
    static void SetTrazaOrden(FuncionOrden funcion, void* usuario);

    // The world services the entities call.
    int32_t GetNumEscenario(const char* nombre) override;
    bool IsEscenarioValido(int32_t escenario) override;
    bool GetCajaMundo(float* minimo, float* maximo) override;
    int32_t GetEscenarioSector(const CSector* sector) override;
    CSector* GetSectorBajo(int32_t escenario, const float* pos) override;
    CSector* GetSectorEncima(int32_t escenario, const float* pos) override;
    CSector* GetPrimerSector(int32_t escenario, float* puntoReferencia) override;
    float GetAlturaPlano(const CSector* sector, float x, float y) override;
    int32_t GetEscenarioBuceo(const CSector* sector) override { return GetDestinoBuceo(sector); }
    uint32_t GetFlagsSector(const CSector* sector) override;
    const char* GetNombreEscenario(int32_t escenario) override {
        return static_cast<const CMundo*>(this)->GetNombreEscenario(escenario);
    }
    int32_t GetTick() override { return m_numTicks; }
    void RegistraEnBando(CBicho* bicho, int32_t bando) override;
    void QuitaDeBando(CBicho* bicho, int32_t bando) override;
    void CambiaEscenario(CBicho* bicho, int32_t de, int32_t a) override;
    CBicho* BuscaBicho(const char* nombre) override;
    bool GetRefSector(const CSector* sector, int32_t* numero, int32_t* escenario) override;
    CSector* BuscaSector(int32_t numero, int32_t escenario) override;

private:
    // The load-time name tables of a saved game's read: every entity and command entity, made empty
    // before any object's data is read.
    struct CNombreBicho {
        CBicho* bicho;
        bool adoptado; // in the world's list; the table no longer owns it
    };
    struct CTablasNombres;
    int32_t SerializeParte(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeNombres(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeBloqueBichos(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeBloqueEntes(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeCola(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeListaDiferida(int32_t bEscribe, CListaDiferida<CBicho>& lista, CFlujoGrabacion* flujo);
    int32_t CargaPartesEstaticas(const CNodoEtiqueta* m, const CNodoEtiqueta* b);
    void FinalizaRestauracion();
    void FreeTablasNombres();
    CBicho* FindBichoTabla(const char* nombre) const;
    int32_t FallaCarga(int32_t paso, const char* que);
    void Orden(const char* paso) const;
    void MarcaEscenariosJugador();
    void UpdateEntidades();
    void LlenaRejillasVision();
    // The wall-run builder's rebuild over the dodgeable entities and volume objects now.
    void UpdateTramosPared();
    void AplicaExtraCategoria(CBicho* bicho, uint16_t bit, bool entra);

    // Registry.
    CListaDiferida<CBicho> m_bichos;
    CListaDiferida<CBicho> m_listas[NUM_CATEGORIAS];
    CListaDiferida<CBicho> m_bichosEstado;
    CListaDiferida<CBicho> m_bichosInsertados;
    CListaDiferida<CBicho>* m_bichosBando[NUM_BANDOS] = {};
    CLista<CBicho*> m_bajas;
    CArrayBichos m_bichosManejables;
    CListaOlores m_olores;
    CLista<Ente*> m_entes;
    uint64_t m_generacionEntes = 0;
    void CambianEntes();
    CLista<CObjetoVolumen*> m_objetosVolumen;
    // Scratch room for the volume objects handed to the wall-run builder each tick.
    std::vector<CObjetoVolumen*> m_listaVolumenesTick;
    CLista<Ente*> m_bajasEntes;
    int32_t m_marcaBusqueda = 1;
    uint8_t m_busquedaEnCurso = 0;

    // Scenarios and managers.
    CArrayEscenarios* m_escenarios = nullptr;
    CGestorDescEscenarios* m_descEscenarios = nullptr;
    CGestorBichosPorEsc* m_gestorBichosPorEsc = nullptr;
    CGestorColisionables* m_gestorColisionables = nullptr;
    CGestorSonidosFisicos* m_gestorSonidos = nullptr;
    CGestorSonidosAmbiente* m_sonidosAmbiente = nullptr;
    std::function<void(int32_t)> m_avisoGrabacion;
    IGestorRuidos* m_gestorRuidos = nullptr;
    CGestorGranadas* m_gestorGranadas = nullptr;
    CGestorZonasAlarma* m_gestorZonasAlarma = nullptr;
    CGruposPercepcion* m_gestorListas = nullptr;
    CRuidoEscenarios* m_ruidoEscenarios = nullptr;
    CMascarasEscenario* m_mascarasEscenario = nullptr;
    // The mission's road and rail graphs, installed for the engines while the world is loaded.
    CRedCarreteras* m_redCarreteras = nullptr;
    CGestorRastros* m_gestorRastros = nullptr;
    CContadorNombres* m_contadorNombres = nullptr;
    ISeccionesScript* m_script = nullptr;
    uint8_t* m_tiposConocidos = nullptr;
    uint8_t* m_bufferEscenarios = nullptr;
    int32_t m_numEscenariosObjetos = 0;
    CLista<CBicho*>* m_objetosPorEscenario = nullptr;

    // Values read at load.
    uint8_t m_cargado = 0;
    char m_rutaMundo[260] = {};
    char m_grlMiniMapa[31] = {};
    uint32_t m_coloresVista[6] = {};
    uint32_t m_anguloBichosInteresantes = 0;
    float m_posChusmasParacaidistas[3] = {};
    int32_t m_escenarioChusmasParacaidistas = 0;
    int32_t m_enCombate = 0;
    uint8_t m_pintarAliasPies = 1;
    uint8_t m_infiltracion = 1;
    float m_radioCache = -10000.0f;
    int32_t m_pasadaFachadas = 1;
    int32_t m_marcaVisita = 1;
    int32_t m_cuentaSeleccion = 0;

    // A saved game's read: its name tables and the mission's world nodes.
    CTablasNombres* m_tablasNombres = nullptr;
    const CNodoEtiqueta* m_ctxRestauracion = nullptr;
    const CNodoEtiqueta* m_ctxRestauracionBase = nullptr;
    int32_t m_valorRestauracion = 0;
    bool m_bRestaurando = false;

    // Tick state.
    int32_t m_numTicks = 0;
    int32_t m_numExplosiones = 0;
    CEfectosMundo* m_efectos = nullptr;
    CDestrozosMundo* m_destrozos = nullptr;

    // ---- Object lists and small registers: dummies, vehicles, companions, impacts, sector records,
    // focus and selection, proximity searches (bodies in ListasMundo*.cpp and BusquedasMundo.cpp).
public:
    CListasMundo& GetListasMundo() { return m_listasMundo; }
    int32_t& CuentaSeleccion() { return m_cuentaSeleccion; }
    int32_t GetNumEscenariosObjetos() const { return m_numEscenariosObjetos; }
    CLista<CBicho*>* GetObjetosEscenario(int32_t i) const {
        return i >= 0 && i < m_numEscenariosObjetos ? &m_objetosPorEscenario[i] : nullptr;
    }
    // Takes a new array of per-scenario door lists (n lists made with new[]), freeing the old one.
    void SetObjetosPorEscenario(CLista<CBicho*>* listas, int32_t n);
    // Dummies.
    int32_t RegistraDummy(CDummy* dummy);
    int32_t AddDummyMundo(CDummy* dummy);
    int32_t RemoveDummyMundo(CDummy* dummy);
    CDummy* FindDummyPorNombre(const char* nombre);
    CDummy* FindDummy(const CBicho* bicho);
    // Vehicles and companions.
    int32_t AddVehiculo(CBicho* bicho);
    int32_t RemoveVehiculo(CBicho* bicho);
    int32_t RegistraVehiculoEscenario(CBicho* bicho);
    int32_t AddAcompanante(CBicho* bicho);
    // Shot impacts: 1 when the list is being walked.
    int32_t AddImpacto(CImpactoBala* impacto);
    // Pending sector-flag changes.
    void AddRegistroSector(CSector* sector, CSector* segundo, uint64_t activa, uint64_t desactiva);
    CSector* GetValorRegistroSector(const CSector* sector) const;
    void AplicaRegistrosSector();
    // Focus and selection.
    void SetBichoSeleccion(CBicho* bicho);
    void SetBichoFoco(CBicho* bicho);
    void SuspendeFoco();
    void AddBichoFoco(CBicho* bicho);
    void RemoveBichoFoco(CBicho* bicho);
    void PermiteFocoCola(bool permite);
    CBicho* GetBichoFoco() const;
    void SetBichoSeleccionEspecial(CBicho* bicho) { m_listasMundo.bichoSeleccionEspecial = bicho; }
    bool SetBichoConoFijo(CBicho* bicho);
    // Player-recorded units.
    int32_t AddBichoUsuario(CBicho* bicho);
    int32_t RemoveBichoUsuario(CBicho* bicho);
    // Searches around a unit and in a direction (appends to the caller's list).
    int32_t FindBichosCercanos(CLista<CBicho*>& salida, CBicho* u, float radio, uint32_t mascara1,
                               uint32_t mascara2, uint32_t mascara3, bool incluyeU);
    int32_t FindDummiesCercanos(CLista<CDummy*>& salida, CBicho* u, float radio, bool incluyeU);
    using FiltroBichos = bool (*)(CBicho* u, CBicho* e, void* usuario);
    int32_t FindBichosFiltro(CLista<CBicho*>& salida, CBicho* u, FiltroBichos filtro, void* usuario);
    int32_t FindBichosEnDireccion(CLista<CBicho*>& bichos, CLista<CDummy*>& dummies,
                                  const CPosicionMundo& pos, uint32_t direccion, uint32_t mascara1);
    // Creates the registers the mission's world holds from its load on (focus holder, sector-change
    // manager, player-recorded units).
    void CreaRegistrosListas();

private:
    CListasMundo m_listasMundo;
};

// The one world of the running mission; null between missions. The mission sets and clears it.
CMundo* GetMundo();
void SetMundo(CMundo* mundo);
// The process-wide half angle, in degrees, of nearby interesting entities.
extern float g_semiAnguloBichosInteresantes;
