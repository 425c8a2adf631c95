// Conditions about the script's state and events, and those that ask other subsystems.
#include "Juego/Intendencia/CondicionesGuion.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/InterfazMando.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Intendencia/ServiciosGuion.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include <cstring>
#include <strings.h>

// Conditions read their settings from a tag node in LoadParametros, where 1 reports a failure and
// 0 success, and give their answer through SetRespuesta in Test. Flags, variables, objectives and
// script groups are held as indices, with -1 for one not found, while creatures are held by name
// and looked up again in Restore. The event conditions gather arrivals between tests, and a test
// uses up the pending mark. Each SerializeClase makes the same cursor calls to save and to load,
// so the order and width of those calls are the format of the record.
int32_t CondFlagIntendencia::LoadParametros(const CNodoEtiqueta* nodo) {
    const char* nombre = nodo ? nodo->GetCadenaPtr("NOMBREFLAG", nullptr) : nullptr;
    m_flag = nombre && m_pGuion ? m_pGuion->GetFlags().FindFlag(nombre) : -1;
    // Without the key the condition waits for a set flag. With VALORQUEMEACTIVA false, m_valor is
    // 0 and the condition holds while the flag reads 0.
    m_valor = !nodo || nodo->GetBool("VALORQUEMEACTIVA", true);
    if (m_flag < 0) TrazaGuion("ERR: NOMBREFLAG \"%s\" no es un flag", nombre ? nombre : "");
    return m_flag < 0 ? 1 : 0;
}

void CondFlagIntendencia::Test() {
    SetRespuesta(TestFlags(m_pGuion->GetFlags()));
}

// The flag is saved by its index, not its name, so a record only fits a flag list in the same
// order.
void CondFlagIntendencia::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_flag);
    c.U8(m_valor);
}

int32_t CondEvento::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo || !nodo->GetHijo("EVENTO")) {
        TrazaGuion("ERR: CondEvento sin EVENTO");
        return 1;
    }
    m_codigo = CodigoEvento(nodo->GetCadenaPtr("EVENTO", ""));
    // This class latches unless told "SIEMPRE", whatever its case.
    char cuando[100];
    nodo->GetCadena("CUANDOCOMPROBAR", cuando, sizeof(cuando), "");
    // A missing key leaves an empty text, which differs from SIEMPRE, so the condition latches by
    // default.
    m_hastaPrimerTrue = strcasecmp(cuando, "SIEMPRE") != 0;
    if (const char* var = nodo->GetCadenaPtr("VARCONT", nullptr)) {
        // An unknown counter variable counts nowhere; the condition itself still works.
        m_variable = m_pGuion ? m_pGuion->GetVariables().FindVariable(var) : -1;
        if (m_variable < 0) Avisa(var, "VARCONT no es una variable de la mision; no se cuenta en ella");
    }
    // With NUM_MINIMO 3, the first two events give false and the third gives true. Under SIEMPRE a
    // later test is true only if another event has come since the previous one; the count itself
    // does not start again.
    m_minimo = nodo->GetInt("NUM_MINIMO", 1);
    // A minimum of 0 would make a latching condition true before any event, since a count of 0
    // already reaches it.
    if (m_minimo <= 0) {
        TrazaGuion("ERR: CondEvento con NUM_MINIMO %d", m_minimo);
        return 1;
    }
    return 0;
}

// Callers check m_variable first. The total is stored, not added, so two conditions naming the
// same variable overwrite each other's count.
void CondEvento::CuentaEnVariable() {
    m_pGuion->GetVariables().SetEntero(m_variable, m_cuentaEventos);
}

void CondEvento::SerializeClase(CCursorGrabacion& c) {
    c.U32(m_codigo);
    c.I32(m_llegadoDesde);
    c.I32(m_variable);
    c.I32(m_minimo);
    c.I32(m_cuentaEventos);
}

int32_t CondListaEventos::LoadParametros(const CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* eventos = nodo ? nodo->GetHijo("EVENTOS") : nullptr;
    if (!eventos || eventos->GetNumItems() <= 0) {
        TrazaGuion("ERR: CondListaEventos sin EVENTOS");
        return 1;
    }
    for (int i = 0; i < eventos->GetNumItems(); ++i)
        m_codigos.push_back(CodigoEvento(TextoEtiqueta(eventos->GetItem(i), "EVENTOS")));
    // One mark per code, at the same position; OnEventoClase relies on the two vectors having
    // equal length.
    m_llegados.assign(m_codigos.size(), 0);
    m_todos = nodo->GetBool("NECESARIOS_TODOS", false);
    return 0;
}

void CondListaEventos::Test() {
    // With no new event the previous answer is left as it was.
    if (!m_llegadoDesde) return;
    bool todos = true;
    for (uint8_t l : m_llegados)
        todos = todos && l;
    // The marks in m_llegados are not cleared by a test, so the events may come in different
    // ticks. With two codes and m_todos set, the first arrival gives marks 1, 0 and false, and the
    // second gives 1, 1 and true. Without m_todos one arrival is enough.
    SetRespuesta(!m_todos || todos);
    m_llegadoDesde = 0;
}

void CondListaEventos::OnEventoClase(uint32_t codigo, int32_t) {
    // The search goes on after a match, so a code listed twice gets both its marks; otherwise
    // m_todos could never be met for such a list.
    for (size_t i = 0; i < m_codigos.size(); ++i)
        if (m_codigos[i] == codigo) {
            m_llegados[i] = 1;
            m_llegadoDesde = 1;
        }
}

void CondListaEventos::SerializeClase(CCursorGrabacion& c) {
    int32_t n = int32_t(m_codigos.size());
    c.Cuenta(n, 1 << 16);
    c.U8(m_todos);
    c.U8(m_llegadoDesde);
    const bool hayCodigos = c.Presencia(!m_codigos.empty());
    // When loading, the vector must get its size before the loop, which runs over the elements it
    // finds.
    if (!c.Escribe()) m_codigos.assign(hayCodigos ? size_t(n) : 0, 0);
    for (uint32_t& k : m_codigos)
        c.U32(k);
    const bool hayLlegados = c.Presencia(!m_llegados.empty());
    if (!c.Escribe()) m_llegados.assign(hayLlegados ? size_t(n) : 0, 0);
    for (uint8_t& l : m_llegados)
        c.U8(l);
    // Both sizes come from n, so they differ only when one presence mark is set and the other is
    // not: with n at 3, codes present and arrivals absent give 3 and 0, and the load fails.
    if (!c.Escribe() && m_llegados.size() != m_codigos.size()) c.Falla();
}

int32_t CondInfoJug::LoadParametros(const CNodoEtiqueta* nodo) {
    const char* info = nodo ? nodo->GetCadenaPtr("INFOJUG", nullptr) : nullptr;
    m_info = m_pGuion ? m_pGuion->GetObjetivos().FindInfo(info) : -1;
    // An unknown name is an objective never achieved nor visible.
    if (m_info < 0) Avisa(info, "INFOJUG no es un objetivo ni una info; cuenta como no conseguido");
    const char* estado = nodo ? nodo->GetCadenaPtr("ESTADO", "") : "";
    // An unrecognised ESTADO becomes -1 and is not a load error; Test then never sets an answer.
    m_estado = MismoNombre(estado, "CONSEGUIDO")      ? 0
               : MismoNombre(estado, "NO_CONSEGUIDO") ? 1
               : MismoNombre(estado, "VISIBLE")       ? 2
                                                      : -1;
    return 0;
}

void CondInfoJug::Test() {
    // When there is no such objective, NO_CONSEGUIDO is true and the other two states are false.
    const CObjetivosMision::CInfoJugador* i = m_pGuion->GetObjetivos().GetInfo(m_info);
    switch (m_estado) {
    case 0:
        return SetRespuesta(i && i->conseguido);
    case 1:
        return SetRespuesta(!i || !i->conseguido);
    case 2:
        return SetRespuesta(i && i->visible);
    default:
        return;
    }
}

void CondInfoJug::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_info);
    c.I32(m_estado);
}

void CondMisionNoAbortada::Test() {
    SetRespuesta(!m_pGuion->GetFinMision().IsAbortado());
}

int32_t CondBichosVivosGS::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo || !nodo->GetHijo("GRUPO_SCRIPT")) {
        TrazaGuion("ERR: CondBichosVivosGS sin GRUPO_SCRIPT");
        return 1;
    }
    nodo->GetCadena("GRUPO_SCRIPT", m_grupo, sizeof(m_grupo), "");
    m_cantidad = nodo->GetInt("CANTIDAD", 0);
    m_amordazadosMuertos = nodo->GetBool("AMORDAZADOS_SON_MUERTOS", false);
    return 0;
}

// The group is looked up here and not while reading the keys. The index it finds is part of the
// record.
void CondBichosVivosGS::Start() {
    m_indiceGrupo = -1;
    if (m_pGuion) m_pGuion->GetGrupos().FindGrupo(m_grupo, &m_indiceGrupo);
    if (m_indiceGrupo < 0) Avisa(m_grupo, "GRUPO_SCRIPT no existe; la condicion es falsa");
}

void CondBichosVivosGS::Test() {
    GrupoScript* g = m_indiceGrupo >= 0 && m_pGuion ? m_pGuion->GetGrupos().GetGrupo(m_indiceGrupo) : nullptr;
    if (!g) return;
    CListaMiembrosGrupo& miembros = g->GetMiembros();
    int32_t vivos = 0;
    for (int32_t i = 0; i < miembros.GetNum(); ++i) {
        const CRefMiembro& m = miembros.Get(i).ref;
        if (m.IsMuerto()) continue;
        // A gagged soldier counts as dead when the condition says so.
        if (m_amordazadosMuertos && m.GetBicho() && servicios_guion::IsAmordazado(m.GetBicho())) continue;
        ++vivos;
    }
    // Holds when at most m_cantidad members live. Of five members with two dead and one gagged,
    // three count as living, or two if the gagged are taken as dead; with CANTIDAD 2 that is
    // false, then true. An empty group gives 0 and meets the default of 0.
    SetRespuesta(vivos <= m_cantidad);
}

void CondBichosVivosGS::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_indiceGrupo);
    c.I32(m_cantidad);
    c.U8(m_amordazadosMuertos);
    c.Nombre(m_grupo, 32);
}

int32_t CondLineaVisibilidad::LoadParametros(const CNodoEtiqueta* nodo) {
    const char* esc = nodo ? nodo->GetCadenaPtr("ESC", nullptr) : nullptr;
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    m_escenario = esc && mundo ? mundo->GetNumEscenario(esc) : -1;
    // The test of esc comes first and also covers a null node, so the GetHijo calls are reached
    // only with a node. A missing world is not an error: the scenario then stays at -1.
    if (!esc || (mundo && m_escenario < 0) || !nodo->GetHijo("POS1") || !nodo->GetHijo("POS2")) {
        TrazaGuion("ERR: CondLineaVisibilidad necesita ESC, POS1 y POS2 validos");
        return 1;
    }
    nodo->GetVector3("POS1", m_p1, 0, 0, 0);
    nodo->GetVector3("POS2", m_p2, 0, 0, 0);
    return 0;
}

void CondLineaVisibilidad::Test() {
    SetRespuesta(servicios_guion::IsLineaLibre(m_escenario, m_p1, m_p2));
}

void CondLineaVisibilidad::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_escenario);
    c.F32(m_p1[0]), c.F32(m_p1[1]), c.F32(m_p1[2]);
    c.F32(m_p2[0]), c.F32(m_p2[1]), c.F32(m_p2[2]);
}

int32_t CondBichoSeleccionado::LoadParametros(const CNodoEtiqueta* nodo) {
    if (nodo) nodo->GetCadena("BICHO", m_nombre, sizeof(m_nombre), "");
    m_valeMulti = nodo && nodo->GetBool("VALE_MULTISELECCIONADO", false);
    AvisaBicho(m_nombre, "BICHO");
    // Finds the creature at once, through the same lookup that a load uses. A name that matches
    // nothing does not fail the reading; the condition is then false.
    Restore();
    return 0;
}

void CondBichoSeleccionado::Restore() {
    m_bicho.Set(BuscaBicho(m_nombre));
}

void CondBichoSeleccionado::Test() {
    const CMision* mision = g_pMision;
    // Each player's selection is his own: read in a network game it would part the machines' worlds.
    if (mision && mision->IsPartidaRed()) {
        // Shared by all conditions of this class, so the notice is written once per run and not at
        // every test.
        static bool avisado = false;
        if (!avisado) plat::Traza("Guion: en una partida en red ninguna unidad cuenta como seleccionada");
        avisado = true;
        return SetRespuesta(false);
    }
    const ISupraInterfaz* interfaz = mision ? mision->GetInterfaz() : nullptr;
    SetRespuesta(m_bicho.Get() && interfaz && interfaz->IsBichoSeleccionado(m_bicho.Get(), m_valeMulti));
}

// The reference is not saved, so Restore has to run after a load, once the name is back.
void CondBichoSeleccionado::SerializeClase(CCursorGrabacion& c) {
    c.U8(m_valeMulti);
    c.Nombre(m_nombre, 32);
}

int32_t CondTrajePuesto::LoadParametros(const CNodoEtiqueta* nodo) {
    if (nodo) {
        nodo->GetCadena("BICHO", m_nombre, sizeof(m_nombre), "");
        nodo->GetCadena("TRAJE", m_traje, sizeof(m_traje), "");
        nodo->GetCadena("RANGO", m_rango, sizeof(m_rango), "");
    }
    AvisaBicho(m_nombre, "BICHO");
    Restore();
    return 0;
}

void CondTrajePuesto::Restore() {
    m_bicho.Set(BuscaBicho(m_nombre));
}

void CondTrajePuesto::Test() {
    // An unset TRAJE or RANGO is passed on as an empty text; only a missing creature settles the
    // answer here.
    SetRespuesta(m_bicho.Get() && servicios_guion::TrajePuesto(m_bicho.Get(), m_traje, m_rango));
}

// The names go in the reverse of the order in which they are read from the keys; saving and
// loading both depend on it.
void CondTrajePuesto::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_rango, 32);
    c.Nombre(m_traje, 32);
    c.Nombre(m_nombre, 32);
}
