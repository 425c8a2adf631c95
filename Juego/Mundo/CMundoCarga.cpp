// Loading the world from the mission's and the base mission's "MUNDO" sections: the managers in
// their fixed order, the scenario set, the descriptions, the entities and the command entities.
#include "Juego/Contratos/AsientosVehiculo.h"
#include "Juego/Contratos/VistaCompartidaMundo.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Mundo/CarcelesMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "Juego/Mundo/FiltroVisualMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/InformeCargaMapa.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/ServiciosVolumenesMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Plataforma/Traza.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/TipoNodo.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {
// Builds a world in one guarded pass: LoadMundo() empties the object, runs the numbered steps of
// CargaPartesEstaticas(), and frees what was built if a step fails. The steps lean on each other:
// scenarios get their numbers first, descriptions and per-scenario tables are sized and indexed by
// those numbers, and entities, script and destruction data come later because they refer to things
// by name. LoadBichos() calls itself for the contents of an entity, while LoadEntes() reads a flat
// list. The loaders return 0 for success and non-zero to stop. ColocaChusma() stands apart: it
// finds free spots around a point for crowd units and leaves their creation to a callback.
int NumItems(const CNodoEtiqueta* lista) {
    return lista ? lista->GetNumItems() : 0;
}
// A null node gives a null child, and NumItems() counts a null list as 0. The steps can therefore
// ask a base mission that is absent for its sections and get the same answer as from one that
// lacks them.
const CNodoEtiqueta* Hijo(const CNodoEtiqueta* nodo, const char* clave) {
    return nodo ? nodo->GetHijo(clave) : nullptr;
}
// Returns null instead of throwing when memory runs out, so each caller must test the result
// before using it. There are no parentheses after T, so a plain type without initialisers or a
// constructor would come back with indeterminate fields; types made here have to set up their own
// members.
template <class T> T* Crea() {
    return new (std::nothrow) T;
}

// Pairs a name as written in an entity's LISTAS with the bit that AddBichoListas() takes for it.
struct CCategoria {
    const char* nombre;
    uint16_t bit;
};
// LoadListas() searches this table with an exact, case-sensitive comparison. A category that is to
// be readable from a mission needs a row here, since a name not found is passed over without a
// trace.
constexpr CCategoria CATEGORIAS[] = {{"SELE", CMundo::CAT_SELE}, {"SELP", CMundo::CAT_SELP},
                                     {"VISI", CMundo::CAT_VISI}, {"CHOC", CMundo::CAT_CHOC},
                                     {"OCLU", CMundo::CAT_OCLU}, {"ESQU", CMundo::CAT_ESQU},
                                     {"EJEC", CMundo::CAT_EJEC}, {"FLAS", CMundo::CAT_FLAS},
                                     {"FLAE", CMundo::CAT_FLAE}, {"FLAC", CMundo::CAT_FLAC}};
} // namespace

// Traces the folder, the step and the reason, then returns 1 whatever the step, so that a caller
// can report and fail in one return statement. The text is used at once and not kept, which lets
// callers pass a local buffer.
int32_t CMundo::FallaCarga(int32_t paso, const char* que) {
    plat::Traza("Mundo: la carga de %s falla en el paso %d: %s",
                m_rutaMundo[0] ? m_rutaMundo : "(sin carpeta)", paso, que);
    return 1;
}

// Returns 0 when the world is ready and 1 when it is not. The folder is stored after Clear() and
// before the steps, because the scenario and description loaders take their paths from
// m_rutaMundo. A null carpeta is stored as an empty path, and b may be null when there is no base
// mission.
int32_t CMundo::LoadMundo(const CNodoEtiqueta* m, const CNodoEtiqueta* b, const char* carpeta) {
    // A world is loaded once; loading again over a loaded one starts from nothing.
    if (m_cargado || m_escenarios || m_descEscenarios) Free();
    Clear();
    std::snprintf(m_rutaMundo, sizeof(m_rutaMundo), "%s", carpeta ? carpeta : "");
    SetServiciosMundo(this);
    // A failing step leaves earlier managers and arrays behind in the members; the steps do not
    // undo their own work. This one Free() covers them, so whatever a step creates must already
    // hang from a member when that step fails.
    if (CargaPartesEstaticas(m, b) != 0) {
        Free();
        return 1;
    }
    // Runs once the steps have succeeded, on a restore as well. The wall section creator was reset
    // in step 1.
    UpdateTramosPared();
    return 0;
}

// The loader's steps. While a saved game is read the entities, the command entities and the final
// insertion are not made here: they come from the saved game, and the world is not loaded yet.
int32_t CMundo::CargaPartesEstaticas(const CNodoEtiqueta* m, const CNodoEtiqueta* b) {
    int32_t r = 0;
    // The step number is only a label for the traces and does not give the order of execution:
    // step 30 runs before step 25. Moving a step means checking what it reads, not its number.
    auto Falla = [&](int32_t paso, const char* que) {
        r = FallaCarga(paso, que);
        return r;
    };

    // The steps sit in a lambda so that a failure can leave from any depth with a plain return,
    // while the function keeps a single exit below.
    auto Pasos = [&]() -> int32_t {
        Orden("carga 1 valores");
        GetCreadorTramosPared().Reset();
        if (!m) return Falla(1, "no hay seccion MUNDO");
        // The trailing parentheses zero the table, so no object type is marked at the start.
        m_tiposConocidos = new (std::nothrow) uint8_t[NUM_TIPOS_OBJETO]();
        if (!m_tiposConocidos) return Falla(1, "sin memoria");
        m_radioCache = -10000.0f;
        // Every machine of a network game draws the same numbers: the seed is the game's.
        GetRedMundo().aleatorio.Set(GetPropietariosRed().GetSemilla());

        Orden("carga 2 gestores");
        m_gestorSonidos = Crea<CGestorSonidosFisicos>();
        m_gestorRastros = Crea<CGestorRastros>();
        m_gestorBichosPorEsc = Crea<CGestorBichosPorEsc>();
        if (!m_gestorSonidos || !m_gestorRastros || !m_gestorBichosPorEsc) return Falla(2, "sin memoria");
        // The loop variable is a reference to the pointer, so the assignment fills the slot in
        // m_bichosBando itself. A plain copy would lose the new list and leave the slot unset.
        for (CListaDiferida<CBicho>*& bando : m_bichosBando)
            if (!(bando = Crea<CListaDiferida<CBicho>>())) return Falla(2, "sin memoria");

        Orden("carga 5 modificaciones post init");
        // Hijo() gives null when the mission lacks the section, and the loader is called all the
        // same. The same holds for many of the loads below, so those loaders have to accept a null
        // node.
        m_listasMundo.datosPuertas.Load(Hijo(m, "MODIF_DAT_POST_INIT"));

        Orden("carga 6 chusmas paracaidistas");
        if (const CNodoEtiqueta* p = Hijo(m, "POS_CHUSMAS_PARACAIDISTAS_MULTIPLAYER"))
            p->GetVector3("XYZ", m_posChusmasParacaidistas, 0.0f, 0.0f, 0.0f);

        Orden("carga 7 vista compartida y angulo interesantes");
        vista_compartida::Init();
        // The index is static so that whatever the lookup stores in it lasts from one world load
        // to the next.
        static int32_t indiceAngulo = -1;
        int32_t grados = 0;
        if (GetParametroGlobalInt("ANGULO_BICHOS_INTERESANTES_CERCANOS", &indiceAngulo, &grados) != 0)
            return Falla(7, "falta el parametro global ANGULO_BICHOS_INTERESANTES_CERCANOS");
        // The parameter is the whole opening and both copies hold half of it, the global in
        // degrees and the member as a binary angle. A value of 90 gives 45.0 here and an angle of
        // 45 degrees in the member. Change one and the other must follow.
        g_semiAnguloBichosInteresantes = float(grados) * 0.5f;
        m_anguloBichosInteresantes = GradosAAngulo(double(grados) * 0.5);

        Orden("carga 8 parametrica de chusmas");
        {
            // One set of crowd tables at a time: the previous world's go first. A world without the
            // file has no crowd kinds, which only crowd units read.
            char chusma[64];
            m->GetCadena("PARAMETRICA_CHUSMA", chusma, sizeof(chusma), CTablasSoldados::FICHERO_DEFECTO);
            CTablasSoldados::Free();
            CTablasSoldados::LoadFichero(chusma);
        }

        Orden("carga 11 contador nombres");
        if (!(m_contadorNombres = Crea<CContadorNombres>())) return Falla(11, "sin memoria");
        m_contadorNombres->Init();

        Orden("carga 12 combate");
        m_enCombate = m->GetBool("ENCOMBATE", false) ? 1 : 0;

        Orden("carga 13 filtro visual y huellas");
        // The mission's section replaces the base's as a whole; the two are not merged. The base
        // is asked only when the mission has no such section at all, so an empty section in the
        // mission still hides the base's. The footprints, rails, cables, facades, fences and
        // several sections further down follow the same rule.
        filtro_visual::Load(m_listasMundo, Hijo(m, "DATOS_LUZAMBIENTE") ? Hijo(m, "DATOS_LUZAMBIENTE")
                                                                         : Hijo(b, "DATOS_LUZAMBIENTE"));
        filtro_visual::LoadTonoHuellas(m_listasMundo, Hijo(m, "HUELLAS") ? Hijo(m, "HUELLAS") : Hijo(b, "HUELLAS"));

        Orden("carga 14 escenarios");
        // From here on GetNumEscenarios() and GetNumEscenario() have something to answer with.
        // Steps that size a table by scenario or turn a scenario name into a number must stay
        // after this one.
        if (LoadEscenarios(Hijo(m, "ESCENARIOS"), Hijo(b, "ESCENARIOS"), m_rutaMundo,
                           Hijo(m, "ESPECIAL_ESCENARIOS")))
            return Falla(14, "el conjunto de escenarios no se construye");

        Orden("carga 15 descripciones");
        if (LoadDescEscenarios(m, Hijo(m, "ESCENARIOS"), Hijo(b, "ESCENARIOS"), m_rutaMundo,
                               Hijo(m, "ESPECIAL_ESCENARIOS")))
            return Falla(15, "las descripciones de escenario no se leen");
        // LoadDescEscenarios() has already checked that there are as many descriptions as
        // scenarios, so a scenario number can be used directly as the description's index. One
        // description with errors is enough to stop the load.
        for (int32_t i = 0; i < GetNumEscenarios(); ++i)
            if (const CDescripcionEscenario* d = m_descEscenarios->GetDescripcion(i); d->HasError()) {
                char que[96];
                std::snprintf(que, sizeof(que), "la descripcion del escenario %s tiene errores",
                              d->GetNombre());
                return Falla(15, que);
            }
        // The second half of step 6: the position was read there, but the name of its scenario can
        // only be resolved now. A missing ESC means EXTERIOR, and a name that matches no scenario
        // falls back to scenario 0 instead of failing.
        if (const CNodoEtiqueta* p = Hijo(m, "POS_CHUSMAS_PARACAIDISTAS_MULTIPLAYER")) {
            char esc[40];
            p->GetCadena("ESC", esc, sizeof(esc), "EXTERIOR");
            const int32_t e = GetNumEscenario(esc);
            m_escenarioChusmasParacaidistas = e >= 0 ? e : 0;
        }

        Orden("carga 16 minimapa");
        // The minimap comes from the base mission alone. Without a base the member is left as it
        // was.
        if (b) b->GetCadena("GRL_MINI_MAPA", m_grlMiniMapa, sizeof(m_grlMiniMapa), "");

        Orden("carga 17 bichos por escenario");
        if (m_gestorBichosPorEsc->Init(GetNumEscenarios()) != 0) return Falla(17, "sin memoria");

        Orden("carga 19 colores vista");
        for (int i = 0; i < CDescripcionEscenario::NUM_COLORES_VISTA; ++i) {
            const CNodoEtiqueta* c = Hijo(m, CDescripcionEscenario::CLAVES_COLOR_VISTA[i]);
            if (!c) continue;
            uint32_t rgb[3] = {};
            for (int k = 0; k < 3 && k < c->GetNumItems(); ++k)
                rgb[k] = uint32_t(c->GetItem(k)->ToInt()) & 0xFFu;
            // Packs the colour as opaque alpha, red, green, blue from the high byte down. Items
            // 255, 128 and 0 give 0xFFFF8000. Components that are not listed count as 0, and each
            // is cut to its low byte, so 300 becomes 44. A colour without a section is skipped
            // above and keeps its earlier value.
            m_coloresVista[i] = 0xFF000000u + rgb[0] * 65536u + rgb[1] * 256u + rgb[2];
        }

        Orden("carga 21 ruidos y sonidos");
        if (!(m_gestorRuidos = GetFabricaPartesMundo().creaGestorRuidos())) return Falla(21, "sin memoria");
        m_gestorRuidos->Init();
        EnlazaSonidoMundo();
        if (m_gestorSonidos->Init("DATA\\SONIDOS\\") != 0)
            return Falla(21, "el gestor de sonidos no arranca");
        // The ambient sounds are the mission's on a restore too: the saved game holds only their state.
        delete m_sonidosAmbiente;
        // Cleared at once because a mission without SONIDOSAMBIENTE creates no new manager, and
        // the member would go on pointing at the deleted one.
        m_sonidosAmbiente = nullptr;
        if (const CNodoEtiqueta* ambiente = Hijo(m, "SONIDOSAMBIENTE")) {
            if (!(m_sonidosAmbiente = Crea<CGestorSonidosAmbiente>())) return Falla(21, "sin memoria");
            m_sonidosAmbiente->Load(ambiente, GetNumEscenarios(),
                                    [this](const char* nombre) { return GetNumEscenario(nombre); });
        }
        if (!(m_gestorColisionables = Crea<CGestorColisionables>()) || m_gestorColisionables->Init() != 0)
            return Falla(21, "sin memoria");

        Orden("carga 22 bichos");
        // The mission's entities go in before the base's. LoadBichos() drops a later entity whose
        // name is taken, so this order is what lets a mission redefine an entity of its base. The
        // null container marks the list as top level.
        if (!m_bRestaurando && LoadBichos(Hijo(m, "BICHOS"), nullptr) != 0)
            return Falla(22, "los BICHOS de la mision no se leen");
        if (!m_bRestaurando && GetPropietariosRed().IsRed()) {
            const CPropietariosRed& red = GetPropietariosRed();
            // The draw gets 2 when the setting AJ_OPCION37 is 1, however many players are listed;
            // otherwise it gets the number of listed players. It comes before the crowd is created
            // and before the base's entities enter.
            SorteaSalidasRed(red.GetAjuste(CPropietariosRed::AJ_OPCION37) == 1 ? 2 : GetPartidaRed().GetNumJugadoresLista());
            // A crowd that cannot be placed is traced; the mission goes on with what was placed.
            if (const int32_t e = CreateChusmasMultijugador(); e != 0)
                plat::Traza("Mundo: la chusma de la partida en red se queda a medias (%d)", e);
        }
        if (!m_bRestaurando && LoadBichos(Hijo(b, "BICHOS"), nullptr) != 0)
            return Falla(22, "los BICHOS de la base no se leen");

        Orden("carga 23 transfers hermanos");
        // This section does not fall back like the others: with a base mission present only the
        // base is asked, even if it lacks the section, and the mission's own list counts only when
        // there is no base.
        const CNodoEtiqueta* hermanos = b ? Hijo(b, "TRANSFERS_HERMANOS") : Hijo(m, "TRANSFERS_HERMANOS");
        for (int i = 0; !m_bRestaurando && i < NumItems(hermanos); ++i) {
            const CNodoEtiqueta* par = hermanos->GetItem(i);
            if (!par || par->GetNumItems() < 2) continue;
            CBicho* x = FindBicho(TextoEtiqueta(par->GetItem(0), "TRANSFERS_HERMANOS"));
            CBicho* y = FindBicho(TextoEtiqueta(par->GetItem(1), "TRANSFERS_HERMANOS"));
            // Message 77 goes both ways, each entity receiving the other. A pair with a name that
            // is not found is skipped whole, so neither side hears of a partner that does not
            // exist. Both BICHOS lists must have been read by now.
            if (x && y) {
                x->RecibeMensaje(77, y);
                y->RecibeMensaje(77, x);
            }
        }

        // The patrols find their prison by name when they load.
        Orden("carga 24 carceles");
        if (CargaCarcelesMundo(*this, m) != 0) return Falla(24, "GESTOR_CARCELES no se lee");
        Orden("carga 24 entes");
        if (!m_bRestaurando && LoadEntes(Hijo(m, "ENTES")) != 0) return Falla(24, "los ENTES no se leen");

        // The strategic positions come before the script, whose values and criteria name them.
        Orden("carga 24 posiciones");
        m_listasMundo.posiciones = std::make_unique<CPosicionesEstrategicas>();
        // The cast is there only because Load() takes a node that is not const.
        if (m_listasMundo.posiciones->Load(const_cast<CNodoEtiqueta*>(Hijo(m, "BANCOPOSICIONES"))) != 0)
            return Falla(24, "BANCOPOSICIONES no se lee");
        // The invasion map's crossings name entities and positions: its second pass comes now, or
        // once a restored game's entities are read.
        Orden("carga 30 mapa de invasion");
        // The restore flag tells the loader whether the entities are already in place, which
        // decides when the second pass can run.
        if (CargaMapaInvasion(*this, m, m_bRestaurando) != 0) return Falla(30, "MAPA_INVASION no se lee");

        Orden("carga 25 intendencia");
        if (!(m_script = GetFabricaPartesMundo().creaScript())) return Falla(25, "sin memoria");
        if (m_script->Load(Hijo(m, "INTENDENCIA")) != 0) return Falla(25, "INTENDENCIA no se lee");
        // Runs on the script that has just read INTENDENCIA, and takes the whole mission node
        // rather than one section. It is called on a restore as well, with the flag to tell the
        // two cases apart.
        if (m_script->LoadGrupos(m, m_bRestaurando) != 0) return Falla(25, "GRUPOS_SCRIPT no se lee");

        Orden("carga 29 pasadas");
        m_pasadaFachadas = m_marcaVisita = m_marcaBusqueda = 1;

        Orden("carga 32 grupos percepcion");
        if (!(m_gestorListas = Crea<CGruposPercepcion>())) return Falla(32, "sin memoria");
        m_gestorListas->Init();

        Orden("carga 36 interruptores");
        // Both switches default to on, so a mission has to name them to turn them off. ENCOMBATE
        // above is the reverse and defaults to off.
        m_pintarAliasPies = m->GetBool("PINTAR_ALIAS_PIES_BICHOS_EN_ORILLA", true) ? 1 : 0;
        m_infiltracion = m->GetBool("INFILTRACION", true) ? 1 : 0;

        Orden("carga 37 radios de ruido");
        // The radii go into the noise manager made in step 21, after its Init(). Without global
        // parameters the loop is skipped and nothing is overridden.
        if (g_pParametrosGlobales)
            for (const CParametrosGlobales::CInfoRadio& info : g_pParametrosGlobales->GetInfoRadio())
                m_gestorRuidos->SetRadio(info.codigo, float(info.valor));

        Orden("carga 39 objetos por escenario");
        // The count is kept beside the array because a raw array does not know its length. The
        // array has one list per scenario and is indexed by scenario number.
        m_numEscenariosObjetos = GetNumEscenarios();
        m_objetosPorEscenario = new (std::nothrow) CLista<CBicho*>[size_t(m_numEscenariosObjetos)];
        if (!m_objetosPorEscenario) return Falla(39, "sin memoria");

        Orden("carga 40 rastros granadas zonas alarma");
        m_gestorRastros->Init();
        if (!(m_gestorZonasAlarma = Crea<CGestorZonasAlarma>()) ||
            !(m_gestorGranadas = Crea<CGestorGranadas>()))
            return Falla(40, "sin memoria");
        if (m_gestorZonasAlarma->Init() != 0)
            return Falla(40, "falta el parametro global TICKS_DURACION_ZONA_ALARMA");
        m_gestorGranadas->Init();
        // The grenade blast scales by normal / hard radius: both must exist and the divisor be non-zero.
        static int32_t indiceNormal = -1, indiceDificil = -1;
        // The two radii are read here only to be checked; neither value is kept. The load stops if
        // one is missing or if the hard radius is exactly 0, which would be the divisor.
        float normal = 0.0f, dificil = 0.0f;
        if (GetParametroGlobalFloat("RADIO_GRANADA_MODO_NORMAL", &indiceNormal, &normal) != 0 ||
            GetParametroGlobalFloat("RADIO_GRANADA_MODO_DIFICIL", &indiceDificil, &dificil) != 0)
            return Falla(
                40, "faltan los parametros globales RADIO_GRANADA_MODO_NORMAL o RADIO_GRANADA_MODO_DIFICIL");
        if (dificil == 0.0f) return Falla(40, "el parametro global RADIO_GRANADA_MODO_DIFICIL vale 0");

        Orden("carga 43 mascaras y ruido por escenario");
        // The order within the condition matters: Init() is reached only when the allocation
        // succeeded. The noise object below is built in the same way.
        if (!(m_mascarasEscenario = Crea<CMascarasEscenario>()) ||
            m_mascarasEscenario->Init(GetNumEscenarios()) != 0)
            return Falla(43, "las mascaras por escenario no se crean");
        if (!(m_ruidoEscenarios = Crea<CRuidoEscenarios>()) ||
            m_ruidoEscenarios->Init(GetNumEscenarios()) != 0)
            return Falla(43, "el ruido por escenario no se crea");

        Orden("carga 45 final");
        // One zeroed byte per scenario.
        m_bufferEscenarios = new (std::nothrow) uint8_t[size_t(GetNumEscenarios())]();
        if (!m_bufferEscenarios) return Falla(45, "sin memoria");
        // A restore rebuilds the graphs from the mission too: saved units stand on their edges.
        Orden("carga 45 railes");
        // Load() receives two lookups instead of the world itself: one from a scenario name to its
        // number, one from a number to the scenario. Both depend on step 14.
        if (!(m_redCarreteras = Crea<CRedCarreteras>()) ||
            m_redCarreteras->Load(
                Hijo(m, "RAILES_NUEVOS") ? Hijo(m, "RAILES_NUEVOS") : Hijo(b, "RAILES_NUEVOS"),
                [this](const char* nombre) { return GetNumEscenario(nombre); },
                [this](int32_t i) { return GetEscenario(i); }) != 0)
            return Falla(45, "RAILES_NUEVOS no se lee");
        // The graph is labelled before SetRedCarreteras() hands it out, so those who get it
        // through that call do not see it unlabelled.
        m_redCarreteras->EtiquetaManiobras();
        SetRedCarreteras(m_redCarreteras);
        // The list registries exist before a restore reads into them.
        CreaRegistrosListas();
        InstalaServiciosVolumenesMundo(this);
        // The waves are the mission's on a restore too: the saved game holds only where each stands.
        GetOlasMundo().Load(Hijo(m, "OLAS") || Hijo(m, "OLAS_GRAFICAS") ? m : b);
        // A mission played on a moving train has its phase from its load, or its saved game's, on.
        if (EsFaseTren(*this))
            CreaFaseTren();
        else
            FreeFaseTren();
        // A restore ends here with success. The destruction data, cables, facades, fences,
        // transfers and effects below are not loaded, FinalizaCarga() is not called and m_cargado
        // is not set. A new step that a saved game also needs must go above this line, and one
        // that would clash with saved data must go below it.
        if (m_bRestaurando) return 0;
        Orden("carga 45 destrozos");
        // The logical and graphic destruction data load without a result to check, while the
        // scripts and detectors after them can stop the load. These steps do not create
        // m_destrozos or m_efectos, so both must exist before the load begins.
        m_destrozos->logicos.Load(Hijo(m, "DESTROZOS_LOGICOS"), *this);
        m_destrozos->graficos.Load(Hijo(m, "DESTROZOS_GRAFICOS"), *this);
        if (m_destrozos->scripts.Load(Hijo(m, "SCRIPTS_EVENTOS_DESTRUCCION"), *this) != 0)
            return Falla(45, "SCRIPTS_EVENTOS_DESTRUCCION no se lee");
        if (m_destrozos->detectores.Load(Hijo(m, "DETECTORES_EXPLOSION"), *this) != 0)
            return Falla(45, "DETECTORES_EXPLOSION no se lee");
        if (const CNodoEtiqueta* bombardeos = Hijo(m, "GESTOR_BOMBARDEOS")) {
            m_destrozos->bombardeos = std::make_unique<CGestorBombardeos>();
            if (m_destrozos->bombardeos->Init(bombardeos, *this) != 0)
                return Falla(45, "GESTOR_BOMBARDEOS no se lee");
        }
        Orden("carga 45 cables");
        CInformeCargaMapa& informe = GetInformeCargaMapa();
        // The report is a shared object, so it is reset first; otherwise the counts of the
        // previous map would show through. The counts of rejected cables, facades and the like are
        // only recorded and do not make the load fail.
        informe = CInformeCargaMapa();
        informe.cablesInvalidos = LoadCablesMundo(Hijo(m, "CABLES") ? Hijo(m, "CABLES") : Hijo(b, "CABLES"));
        Orden("carga 45 fachadas");
        informe.fachadasDescartadas =
            LoadFachadasMundo(Hijo(m, "FACHADAS") ? Hijo(m, "FACHADAS") : Hijo(b, "FACHADAS"));
        Orden("carga 45 vallas y paredes");
        CMapaMundo& mapa = GetMapaMundo();
        // The map object is shared too, so it is emptied before the fences and walls of this world
        // are read into it.
        mapa.Free();
        if (mapa.LoadVallas(Hijo(m, "VALLAS") ? Hijo(m, "VALLAS") : Hijo(b, "VALLAS")) != 0)
            return Falla(45, "VALLAS no se lee");
        if (mapa.LoadParedesGolpeables(Hijo(m, "PAREDES_GOLPEABLES") ? Hijo(m, "PAREDES_GOLPEABLES")
                                                                     : Hijo(b, "PAREDES_GOLPEABLES")) != 0)
            return Falla(45, "PAREDES_GOLPEABLES no se lee");
        mapa.AddAreasFachadas(m_contadorNombres);
        Orden("carga 45 autotransfers");
        m_listasMundo.transfers.Load(*this, Hijo(m, "AUTOTRANSFERS") ? Hijo(m, "AUTOTRANSFERS")
                                                                     : Hijo(b, "AUTOTRANSFERS"));
        informe.transfersDescartados = m_listasMundo.transfers.descartados;
        Orden("carga 45 chuminadas");
        informe.chuminadasDescartadas = LoadChuminadasMundo(
            *m_efectos, Hijo(m, "CHUMINADAS") ? Hijo(m, "CHUMINADAS") : Hijo(b, "CHUMINADAS"), this);
        Orden("carga 45 mangueras");
        m_efectos->GetMangueras().Load(
            Hijo(m, "PARTICULAS") ? Hijo(m, "PARTICULAS") : Hijo(b, "PARTICULAS"),
            [](const char* nombre, void* mundo) {
                // The lambda captures nothing and gets the world through the void pointer, which
                // must be the CMundo passed as the last argument. It answers -1 when there are no
                // descriptions to search.
                const CGestorDescEscenarios* d = static_cast<CMundo*>(mundo)->GetDescEscenarios();
                return d ? d->FindEscenario(nombre) : -1;
            },
            this);
        // Set before FinalizaCarga(), so code called from there already finds the world marked as
        // loaded.
        m_cargado = 1;
        FinalizaCarga();
        return 0;
    };

    return Pasos() != 0 || r != 0 ? 1 : 0;
}

// A scenario's number is its place in the two lists taken one after the other, the mission's
// first. With 3 scenarios in the mission and 2 in the base, the base's first one is number 3. Any
// item that cannot be read stops the whole load, since skipping it would renumber the rest. The
// carpeta is joined to the file name without a separator, so it has to end in one.
int32_t CMundo::LoadEscenarios(const CNodoEtiqueta* mision, const CNodoEtiqueta* base, const char* carpeta,
                               const CNodoEtiqueta* especial) {
    // The sum is made in 64 bits so that two large counts cannot overflow before the limit is
    // checked. A total of 0 is also refused.
    const int64_t total = int64_t(NumItems(mision)) + NumItems(base);
    if (total <= 0) {
        plat::Traza("Mundo: ESCENARIOS no tiene ningun escenario");
        return 1;
    }
    if (total > MAX_ESCENARIOS) {
        plat::Traza("Mundo: ESCENARIOS tiene %lld escenarios (maximo %d)", static_cast<long long>(total),
                    MAX_ESCENARIOS);
        return 1;
    }
    CCargadorSectores cargador;
    if (cargador.Init(uint32_t(total)) != 0) return 1;
    uint32_t contador = 0;
    for (const CNodoEtiqueta* lista : {mision, base})
        for (int i = 0; i < NumItems(lista); ++i) {
            const CNodoEtiqueta* item = lista->GetItem(i);
            char nombre[256] = "";
            if (item) item->GetCadena("NOMBRE", nombre, sizeof(nombre), "");
            // A null item leaves the name empty and stops here as well, so the lines below can use
            // item without testing it.
            if (!nombre[0]) {
                plat::Traza("Mundo: un escenario de ESCENARIOS no tiene NOMBRE");
                return 1;
            }
            bool noche = false;
            for (int j = 0; j < NumItems(especial); ++j) {
                const CNodoEtiqueta* e = especial->GetItem(j);
                const char* n = e ? e->GetCadenaPtr("NOMBRE", nullptr) : nullptr;
                // The first entry with this name decides, even if its NOCTURNO is false; later
                // entries for the same scenario are not looked at.
                if (n && std::strcmp(n, nombre) == 0) {
                    noche = e->GetBool("NOCTURNO", false);
                    break;
                }
            }
            char fichero[260] = "";
            if (noche) item->GetCadena("SECTORES_NOCHE", fichero, sizeof(fichero), "");
            // Serves both the day scenarios and the night ones that have no SECTORES_NOCHE, which
            // then use their day file.
            if (!fichero[0]) item->GetCadena("SECTORES", fichero, sizeof(fichero), "");
            // Every scenario needs its sector file: an item without one would shift the scenario
            // numbers away from the descriptions' (description i is scenario i).
            if (!fichero[0]) {
                plat::Traza("Mundo: el escenario %s no tiene fichero de SECTORES", nombre);
                return 1;
            }
            char ruta[520];
            std::snprintf(ruta, sizeof(ruta), "%s%s", carpeta ? carpeta : "", fichero);
            if (cargador.LoadFichero(ruta, contador) != 0) {
                plat::Traza("Mundo: el fichero de sectores %s del escenario %s no se lee: %s", ruta, nombre,
                            cargador.GetUltimoError());
                return 1;
            }
            CEscenario* esc = cargador.GetEscenario(contador);
            if (esc) {
                std::snprintf(esc->nombre, sizeof(esc->nombre), "%s", nombre);
                esc->MarcaBordesPared(item->GetBool("PAREDESSOLIDAS_FINALMUNDO", false),
                                      item->GetBool("PAREDESSOLIDAS_GOLPEABLES", false));
            }
            contador++;
        }
    // The member is set only when all the files have been read. On the earlier returns it keeps
    // the value it had.
    m_escenarios = cargador.GetArray();
    if (!m_escenarios) return 1;
    return 0;
}

// Takes the lists in the same order as LoadEscenarios(), mission before base, because description
// i has to belong to scenario i. It needs m_escenarios from that call, and the filter members of
// m_listasMundo, which is why the visual filter step comes earlier.
int32_t CMundo::LoadDescEscenarios(const CNodoEtiqueta* mision, const CNodoEtiqueta* listaMision,
                                   const CNodoEtiqueta* listaBase, const char* carpeta,
                                   const CNodoEtiqueta* especial) {
    m_descEscenarios = Crea<CGestorDescEscenarios>();
    if (!m_descEscenarios) return 1;
    m_descEscenarios->SetEscenarios(m_escenarios);
    curvas_mundo::SetColorize(m_listasMundo.colorFiltro);
    if (m_descEscenarios->Load(mision, listaMision, listaBase, carpeta, m_listasMundo.filtroVisual, especial) != 0)
        return 1;
    // The last guard on that pairing: with different counts a scenario number could reach past the
    // descriptions or point at the wrong one.
    if (m_escenarios && uint32_t(m_descEscenarios->GetNumDescripciones()) != m_escenarios->GetNum()) {
        plat::Traza("Mundo: %d descripciones para %u escenarios", m_descEscenarios->GetNumDescripciones(),
                    m_escenarios->GetNum());
        return 1;
    }
    return 0;
}

// Reads one list of entities; contenedor is the entity they go into, or null at the top level.
// Each entity is loaded, registered, given its categories and put in its container, and then its
// own BICHOS list is read with it as the container. The size limit applies to each list, not to
// the total. The first hard failure ends the load at every level, with the entities already
// registered left in the world.
int32_t CMundo::LoadBichos(const CNodoEtiqueta* lista, CBicho* contenedor) {
    if (EsValorEtiqueta(lista))
        plat::Traza("Mundo: BICHOS es un valor (\"%s\"), no una lista; no se lee ningun bicho",
                    lista->ToCadenaPtr() ? lista->ToCadenaPtr() : "");
    const int n = NumItems(lista);
    if (n > MAX_BICHOS_LISTA) {
        plat::Traza("Mundo: la lista BICHOS tiene %d elementos (maximo %d)", n, MAX_BICHOS_LISTA);
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        CNodoEtiqueta* item = lista->GetItem(i);
        CBicho* bicho = new (std::nothrow) CBicho;
        if (!bicho) return 1;
        // Until AddBicho() succeeds the entity belongs to this function, so each way out before
        // that deletes it.
        if (!item || bicho->Load(item, contenedor) != 0) {
            plat::Traza("Mundo: el bicho %d de BICHOS no se lee", i);
            delete bicho;
            return 1;
        }
        // The search must come before AddBicho(), or the entity would find itself. A dropped
        // duplicate takes its LISTAS and nested BICHOS with it, since the rest of the turn is
        // skipped; the entities listed inside it are never created.
        if (FindBicho(bicho->GetNombre())) {
            delete bicho; // a later entity of the same name is dropped
            continue;
        }
        if (AddBicho(bicho) != 0) {
            plat::Traza("Mundo: el bicho %s no entra en el mundo", bicho->GetNombre());
            delete bicho;
            return 1;
        }
        if (LoadListas(item, bicho) != 0) {
            // Entered but unreadable: the registry keeps it until the teardown deletes it.
            plat::Traza("Mundo: las LISTAS del bicho %s no se leen", bicho->GetNombre());
            return 1;
        }
        // A seat is taken only if the container has vehicle seating and the entity can occupy a
        // seat. An entity without seat data inside a vehicle goes to the next branch and needs the
        // vehicle to have an inventory.
        if (contenedor && contenedor->GetOcupacionVehiculo() && bicho->GetOcupacionAsiento()) {
            // A vehicle's crew: each takes a seat as the world comes in.
            SetVehiculoPendienteAsiento(bicho, contenedor);
        } else if (contenedor) {
            // A unit with an inventory takes the item.
            if (!contenedor->GetInventario()) {
                plat::Traza("Mundo: el bicho %s no cabe en %s", bicho->GetNombre(), contenedor->GetNombre());
                return 1;
            }
            contenedor->AddItem(bicho, false, -1, -1);
        }
        // What the entity's own description lists goes into it.
        if (const CNodoEtiqueta* dentro = Hijo(item, "BICHOS"); dentro && LoadBichos(dentro, bicho) != 0)
            return 1;
    }
    return 0;
}

// Adds the entity to each category named in its LISTAS. No LISTAS section means nothing to add and
// counts as success. An item without text is an error, but an unknown name is ignored.
int32_t CMundo::LoadListas(const CNodoEtiqueta* nodo, CBicho* bicho) {
    const CNodoEtiqueta* listas = Hijo(nodo, "LISTAS");
    for (int i = 0; i < NumItems(listas); ++i) {
        const CNodoEtiqueta* item = listas->GetItem(i);
        const char* nombre = item ? item->ToCadenaPtr() : nullptr;
        if (!nombre) return 1;
        for (const CCategoria& c : CATEGORIAS)
            if (std::strcmp(nombre, c.nombre) == 0) AddBichoListas(bicho, c.bit);
    }
    return 0;
}

// Each entry is a pair: the class name first, its definition second. Unlike an unknown class, a
// known one without a definition or with unreadable parameters stops the load.
int32_t CMundo::LoadEntes(const CNodoEtiqueta* lista) {
    const int n = NumItems(lista);
    if (n > MAX_ENTES_LISTA) {
        plat::Traza("Mundo: la lista ENTES tiene %d elementos (maximo %d)", n, MAX_ENTES_LISTA);
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* entrada = lista->GetItem(i);
        if (!entrada || entrada->GetNumItems() < 1 || !entrada->GetItem(0)) {
            plat::Traza("Mundo: la entrada %d de ENTES no se lee", i);
            return 1;
        }
        char clase[256];
        entrada->GetItem(0)->ToCadena(clase, sizeof(clase));
        Ente* ente = CreateEnte(clase);
        if (!ente) continue; // an unknown class is skipped
        const CNodoEtiqueta* definicion = entrada->GetNumItems() > 1 ? entrada->GetItem(1) : nullptr;
        if (!definicion || ente->LoadParams(definicion) != 0) {
            plat::Traza("Mundo: el ente %d (%s) de ENTES no se lee", i, clase);
            delete ente;
            return 1;
        }
        bool repetido = false;
        // Walks the list until it comes back round to its head node, or until a name matches.
        // Entities with an empty name are not compared, so several can live side by side; of two
        // with the same name the first stays.
        for (CNodoListaBase* nodo = m_entes.GetPrimerNodo(); nodo != m_entes.GetCabeza() && !repetido;
             nodo = nodo->m_sig)
            repetido = ente->GetNombre()[0] &&
                       std::strcmp(static_cast<CNodoLista<Ente*>*>(nodo)->m_item->GetNombre(),
                                   ente->GetNombre()) == 0;
        // An entity that repeats a name or cannot be added is deleted here and the load goes on.
        // The flag is set only on those that the list has taken.
        if (repetido || !m_entes.Add(ente)) delete ente;
        else ente->m_flagsMundo |= Ente::FLAG_MUNDO_ENLAZADO;
        CambianEntes();
    }
    return 0;
}

int32_t CMundo::CreateChusmasMultijugador() {
    return CreateChusmasRed(this);
}

// Tries points on a widening spiral around inicio and calls crea for each usable one until n units
// are placed. Zero or a negative n returns 0 without a call. On failure the units already created
// stay, so the caller may be left with a part of the crowd.
int32_t CMundo::ColocaChusma(int32_t escenario, const float* inicio, int32_t n, FuncionCreaChusma crea,
                             void* usuario) {
    const CEscenario* e = GetEscenario(escenario);
    if (!e || !inicio || !crea) return 1;
    // Past this radius every ring lies wholly outside the scenario's box.
    const float dx = std::max(std::fabs(inicio[0] - e->minX), std::fabs(inicio[0] - e->maxX));
    const float dy = std::max(std::fabs(inicio[1] - e->minY), std::fabs(inicio[1] - e->maxY));
    // The distance to the farthest corner of the box plus a margin. From the centre of a box 100
    // by 100 it is 70.7 + 2 = 72.7, so the radii 12.1, 14.1 and so on up to 72.1 are tried: 31
    // points, and therefore at most 31 units. This bound is what ends the loop when sectors refuse
    // the points.
    const float radioMaximo = std::sqrt(dx * dx + dy * dy) + 2.0f;
    float radio = 12.1f;
    float grados = 0.0f;
    while (n > 0) {
        if (radio > radioMaximo) {
            plat::Traza("Mundo: no hay sitio para %d unidades de chusma en el escenario %s", n, e->nombre);
            return 1;
        }
        // The angle goes through a binary angle and back, as every stored angle does.
        const int32_t binario = int32_t(GradosAAngulo(double(grados)));
        // A full turn is 2 to the power 32, so half a turn, 2147483648, becomes pi. For 60 degrees
        // the integer is about 715827882, or 1.0472 radians. A value that wraps to negative
        // differs by a whole turn and gives the same sine and cosine.
        const double radianes = double(binario) * 3.14159265358979323846 / 2147483648.0;
        // Sine goes to x and cosine to y, so 0 degrees points along +y and the angle grows towards
        // +x. The first point is 12.1 along y; the second, at 14.1 and 60 degrees, is about 12.2
        // in x and 7.05 in y. The height stays that of inicio.
        const float punto[3] = {inicio[0] + radio * float(std::sin(radianes)),
                                inicio[1] + radio * float(std::cos(radianes)), inicio[2]};
        const CSector* s = e->GetSectorBajo(punto[0], punto[1], punto[2]);
        // The point counts only if there is a sector under it with bit 0 set and bit 5 clear.
        if (s && s->HasFlags(1u) && !s->HasFlags(1u << 5)) {
            // A non-zero result from the callback ends the placing and is returned unchanged, so
            // callers can tell it from the 1 given for lack of room only if the callback uses
            // other values. It receives the angle in degrees, not the binary one.
            if (const int32_t r = crea(punto, grados, usuario); r != 0) return r;
            n--;
        }
        // Radius and angle advance whether or not the point was used, so no point is tried twice.
        // After six turns of the loop the direction repeats, 12 units farther out.
        radio += 2.0f;
        grados += 60.0f;
        if (grados >= 360.0f) grados -= 360.0f;
    }
    return 0;
}
