// Script groups: their two reading passes, resolution, subscriptions, per-tick step, interrupts, events
// and saved state.
#include "Juego/Intendencia/Grupos/GrupoScript.h"

#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/CSuscriptoresEvento.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Turns a missing node and a node without text alike into "", so the result can go straight into
// strcasecmp or %s.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

// Null while there is no world or the world has no script, so callers test it before use. The
// static_cast checks nothing: it relies on the world's script being a CSeccionesScript.
CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}

// Orders one group carries out in one tick at most: a group script that only jumps cannot hold the game.
constexpr int32_t MAX_PASOS_TICK = 256;

} // namespace

// For this message the event code travels inside the pointer value itself. `datos` is cast back to
// an integer and must not be dereferenced. Other message codes are ignored.
void GrupoScript::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_EVENTO_MISION) OnEvento(uint32_t(reinterpret_cast<uintptr_t>(datos)));
}

// First reading pass: the name, the flag names and the variables. Load depends on m_nombreLeido,
// which turns true only at the very end, so a failure here makes Load skip the group and leaves it
// unloaded. A null entry is handled like one without a name.
int32_t GrupoScript::LoadNombre(const CNodoEtiqueta* e, int32_t indice) {
    m_indice = indice;
    m_nombreLeido = false;
    const CNodoEtiqueta* n = e ? e->GetHijo("NOMBRE") : nullptr;
    if (!n) {
        // The group still gets a name, a single space, so later traces and lookups have text to
        // work with.
        SetNombre(" ");
        m_error = true;
        ErrorCarga("un grupo sin NOMBRE (grupo %d)", indice);
        return 1;
    }
    SetNombre(Texto(n));
    m_nombresFlags.clear();
    if (const CNodoEtiqueta* f = e->GetHijo("FLAGS_CONFIGURABLES_EP")) {
        const int32_t k = f->GetNumItems();
        // FindFlagGrupo gives name i the bit 4096 << i. Nineteen names take bits 12 to 30, which
        // fits the 32-bit flag word; raising the limit needs a look at that shift.
        if (k > MAX_FLAGS_CONFIGURABLES) {
            m_error = true;
            ErrorCarga("grupo %s: %d FLAGS_CONFIGURABLES_EP (19 como mucho)", GetNombre(), k);
            return 1;
        }
        for (int32_t i = 0; i < k; ++i) {
            char nombre[32];
            CopiaNombre(nombre, 32, Texto(f->GetItem(i)));
            m_nombresFlags.emplace_back(nombre);
        }
    }
    // The manager's variable list is passed as the parent of the group's own list, or null when
    // the group has no manager.
    if (m_vars.Load(e, false, m_gestor ? &m_gestor->GetVariables() : nullptr, false) != 0) {
        m_error = true;
        return 1;
    }
    m_nombreLeido = true;
    return 0;
}

// Second pass, run once the names are known, because GRUPO_ASESINO is looked up among the
// manager's groups. It returns 0 without doing anything for a group whose first pass failed. Only
// a run that reaches the end sets m_cargado, which Resolve and SuscribeEventos require.
int32_t GrupoScript::Load(const CNodoEtiqueta* e, bool restaurando) {
    if (!m_nombreLeido) return 0;
    char asesino[32];
    e->GetCadena("GRUPO_ASESINO", asesino, sizeof asesino, " ");
    m_asesino = m_gestor ? m_gestor->FindGrupo(asesino, nullptr) : nullptr;
    m_miembros.Init(this);
    auto Falla = [this]() {
        m_error = true;
        return 1;
    };
    // When restoring, the members are not read from the data: Serialize fills them from the saved
    // game.
    if (!restaurando && m_miembros.Load(e) != 0) return Falla();
    m_scripts.clear();
    if (const CNodoEtiqueta* s = e->GetHijo("SCRIPTS"))
        for (int32_t i = 0; i < s->GetNumItems(); ++i) {
            // A definition's position in m_scripts is its identifier: orders, queued launches and
            // saved games all hold this index, so the order of the data must be kept. It is added
            // before its Load, so the error text can take its name from back().
            m_scripts.push_back(std::make_unique<CDefinicionScript>());
            if (m_scripts.back()->Load(this, s->GetItem(i), i) != 0) {
                // The inner message is copied out before it is cleared, then raised again with the
                // group and script in front of it.
                const std::string que = GetErrorCarga();
                ClearErrorCarga();
                ErrorCarga("grupo %s, script %d \"%s\": %s", GetNombre(), i, m_scripts.back()->GetNombre(), que.c_str());
                return Falla();
            }
        }
    const CNodoEtiqueta* sg = e->GetHijo("SCRIPT_DE_GRUPO");
    if (!sg) {
        TrazaGuion("ERR: No Encontrado Tag: %s", "SCRIPT_DE_GRUPO");
        TrazaGuion("ERR: en la inicialización del Script de grupo del GrupoScript: %s", GetNombre());
        ErrorCarga("grupo %s: falta SCRIPT_DE_GRUPO", GetNombre());
        return Falla();
    }
    if (m_script.Load(this, sg) != 0) {
        TrazaGuion("ERR: Init_ScriptDeGrupo->Init devolvio un RET_FAIL");
        TrazaGuion("ERR: en la inicialización del Script de grupo del GrupoScript: %s", GetNombre());
        const std::string que = GetErrorCarga();
        ClearErrorCarga();
        ErrorCarga("grupo %s, SCRIPT_DE_GRUPO: %s", GetNombre(), que.c_str());
        return Falla();
    }
    m_flagsPublicos = 0;
    if (const CNodoEtiqueta* f = e->GetHijo("FLAGS_ESTADO_PUBLICO")) {
        const int32_t k = f->GetNumItems();
        // A node without items counts as one value, its own text. Since the loop runs at least
        // once, a tag present but empty fails as an unknown flag, whereas LeerFlagsGrupo accepts
        // an empty one.
        for (int32_t i = 0; i < (k ? k : 1); ++i) {
            const char* w = k ? Texto(f->GetItem(i)) : Texto(f);
            if (strcasecmp(w, "TODOS_MIEMBROS_MUERTOS") != 0) {
                ErrorCarga("grupo %s: FLAGS_ESTADO_PUBLICO \"%s\" desconocido", GetNombre(), w);
                return Falla();
            }
            m_flagsPublicos |= TODOS_MIEMBROS_MUERTOS;
        }
    }
    m_cargado = true;
    return 0;
}

// Binds what Load read. A group not loaded or already in error returns 0 too, so 0 does not mean
// that the group is usable; IsCargado and IsError tell that.
int32_t GrupoScript::Resolve(bool restaurando) {
    if (!m_cargado || m_error) return 0;
    if (restaurando) {
        // The group resolved whole when the mission began (else it would have been saved in error):
        // what fails now has left the world since, and stays unbound as in the game that was saved.
        for (auto& s : m_scripts)
            s->Resolve();
        m_script.Resolve();
        m_miembros.Resolve(true);
        m_vars.Resolve();
        ClearErrorCarga();
        return 0;
    }
    // The first failure stops the chain, so the error text reported below belongs to it. The group
    // is then marked in error, which keeps its script from stepping, refuses new launches and
    // skips its subscriptions.
    int32_t r = 0;
    for (auto& s : m_scripts)
        if (r == 0 && s->Resolve() != 0) r = 1;
    if (r == 0) r = m_script.Resolve();
    if (r == 0) r = m_miembros.Resolve(restaurando);
    if (r == 0) m_vars.Resolve();
    if (r) {
        m_error = true;
        const std::string que = GetErrorCarga();
        ClearErrorCarga();
        if (m_gestor) m_gestor->Informa(GetNombre(), que.empty() ? "no se resuelve; el grupo queda inactivo" : que.c_str());
    }
    return r;
}

// Subscribes the group to the event of each order condition that has one; a negative GetEvento
// means none. The check for an existing subscription keeps two orders that wait for the same event
// from subscribing the group twice.
void GrupoScript::SuscribeEventos() {
    if (!m_cargado || m_error) return;
    CSeccionesScript* guion = Guion();
    if (!guion) return;
    for (int32_t i = 0; i < m_script.GetNumOrdenes(); ++i) {
        const ScriptDeGrupo::COrden* o = m_script.GetOrden(i);
        if (!o->condicion || o->condicion->GetEvento() < 0) continue;
        const uint32_t ev = uint32_t(o->condicion->GetEvento());
        if (!guion->IsGrupoSuscrito(ev, this)) guion->AddSuscriptorGrupo(ev, this);
    }
}

uint32_t GrupoScript::FindFlagGrupo(const char* nombre) const {
    for (size_t i = 0; i < m_nombresFlags.size(); ++i)
        if (MismoNombre(m_nombresFlags[i].c_str(), nombre)) return 4096u << i;
    return 0;
}

// Accepts a list or a single value written as the node's own text; a null or empty node adds
// nothing and succeeds. An unknown name does not stop the reading, so the known flags around it
// are still added although the result is 1.
int32_t GrupoScript::LeerFlagsGrupo(const CNodoEtiqueta* lista, uint32_t* flags) const {
    if (!lista) return 0;
    const int32_t k = lista->GetNumItems();
    int32_t r = 0;
    for (int32_t i = 0; i < (k ? k : (Texto(lista)[0] ? 1 : 0)); ++i) {
        const char* w = k ? Texto(lista->GetItem(i)) : Texto(lista);
        if (strcasecmp(w, "TODOS_MIEMBROS_MUERTOS") == 0)
            *flags |= TODOS_MIEMBROS_MUERTOS;
        else if (const uint32_t b = FindFlagGrupo(w))
            *flags |= b;
        else
            r = 1;
    }
    return r;
}

int32_t GrupoScript::FindScript(const char* nombre) const {
    for (size_t i = 0; i < m_scripts.size(); ++i)
        if (MismoNombre(m_scripts[i]->GetNombre(), nombre)) return int32_t(i);
    return -1;
}

// Queues a launch for the next walk of the queue in Update. One requested during that walk is
// dropped: adding to the vector there could reallocate it under the running loop.
void GrupoScript::AddLanzamiento(const CLanzamiento& l) {
    if (m_error || m_recorriendoLanzamientos) return;
    m_lanzamientos.push_back(l);
}

// One tick, in a fixed order: members refreshed after a load, queued launches, the group's own
// script, the public flag, then interrupts. As interrupts come last, a jump they cause takes
// effect in the next tick's steps.
void GrupoScript::Update() {
    if (m_refrescar) {
        m_miembros.RefreshEstados();
        m_refrescar = false;
    }
    if (!m_lanzamientos.empty()) {
        m_recorriendoLanzamientos = true;
        // Queued launches belong to no order, hence the -1, which leaves aTodaCosta at 0 and
        // indiceLanzamiento at -1.
        for (const CLanzamiento& l : m_lanzamientos)
            LanzaEnMiembro(l.script, l.miembro, -1, l.mantenerAnterior);
        m_recorriendoLanzamientos = false;
        m_lanzamientos.clear();
    }
    if (!m_error && m_script.GetNumOrdenes() > 0) {
        if (!m_empezado) {
            m_pc = 0;
            m_pcValido = false;
            m_contadorDisparos = m_script.GetContadorDisparos();
            m_miembros.RefreshEstados();
            m_empezado = true;
        }
        // A tick either tests the wait or carries out orders, not both: when a wait ends here, the
        // next order runs one tick later. A SIEMPRE wait matches neither branch, so only an
        // interrupt can end it.
        if (m_esperando) {
            if (m_tipoEspera == TICKS) {
                // A wait of 3 set in tick N counts 3, 2, 1 and ends in tick N+3, with orders
                // resuming in N+4. Waits of 1, 0 or less all end at the first test.
                if (m_ticksEspera-- <= 1) m_esperando = false, m_tipoEspera = SIN_ESPERA;
            } else if (m_tipoEspera == CONDICION) {
                if (!m_condicionEspera || m_condicionEspera->Test()) m_esperando = false, m_tipoEspera = SIN_ESPERA;
            }
        } else {
            int32_t pasos = 0;
            while (!m_terminado && !m_esperando && pasos++ < MAX_PASOS_TICK)
                Paso();
            // The post-increment tells the two exits apart. If order 256 starts a wait or ends the
            // script, pasos stays at 256; if the script is still running, the failed test raises
            // it to 257 and the script is stopped.
            if (pasos > MAX_PASOS_TICK) {
                TrazaGuion("WAR: grupo %s: %d ordenes sin esperar en un tick; su script se para", GetNombre(),
                           MAX_PASOS_TICK);
                m_terminado = true;
            }
        }
    }
    // Worked out afresh each tick, so bit 0 also goes down again if the members are no longer all
    // dead. Groups that do not declare the public flag keep whatever bit 0 holds.
    if (m_flagsPublicos & TODOS_MIEMBROS_MUERTOS)
        m_flags = m_miembros.TodosMuertos() ? (m_flags | 1u) : (m_flags & ~1u);
    CheckInterrupciones();
}

// Moves to the next order and acts on it. With m_pcValido set, the order at m_pc has been dealt
// with and Continua goes on from it; clear, after the start or an interrupt's jump, Ejecuta begins
// at m_pc itself. No order at the resulting position ends the script.
void GrupoScript::Paso() {
    m_pc = m_pcValido ? m_script.Continua(m_pc) : m_script.Ejecuta(m_pc);
    m_pcValido = true;
    const ScriptDeGrupo::COrden* o = m_script.GetOrden(m_pc);
    if (!o) {
        m_terminado = true;
        return;
    }
    switch (o->tipo) {
    case ScriptDeGrupo::ESPERAR_TIEMPO:
        m_ticksEspera = o->ticks;
        m_esperando = true;
        m_tipoEspera = TICKS;
        break;
    case ScriptDeGrupo::ESPERAR_INFINITO:
        m_esperando = true;
        m_tipoEspera = SIEMPRE;
        break;
    case ScriptDeGrupo::ESPERAR_CONDICION:
        // m_pc stays on this order for the whole wait; Serialize relies on that to find the
        // condition again after a load.
        m_condicionEspera = o->condicion.get();
        m_esperando = true;
        m_tipoEspera = CONDICION;
        // A retroactive condition also counts an event heard before the wait began, so the list of
        // past events is searched and the condition marked as if it had just come.
        if (m_condicionEspera && m_condicionEspera->tipo == CCondicionGrupo::EVENTO_RETROACTIVO &&
            std::find(m_eventos.begin(), m_eventos.end(), m_condicionEspera->evento) != m_eventos.end())
            m_condicionEspera->ocurrido = 1;
        break;
    case ScriptDeGrupo::LANZAR_SCRIPT:
        LanzaScript(m_pc);
        break;
    case ScriptDeGrupo::FINALIZAR_SCRIPT:
        FinalizaScript(m_pc);
        break;
    case ScriptDeGrupo::LANZAR_EVENTO:
        TrazaGuion("grupo %s: lanza el evento %s", GetNombre(), TextoCodigo(o->codigo).c_str());
        if (CSeccionesScript* g = Guion()) g->SendEvento(o->codigo);
        break;
    case ScriptDeGrupo::ON_GOTO:
    case ScriptDeGrupo::ON_GOSUB:
        ArmaInterrupcion(m_pc, o->condicion.get());
        break;
    case ScriptDeGrupo::FIN:
        m_terminado = true;
        TrazaGuion("grupo %s: su script llega a FIN", GetNombre());
        break;
    case ScriptDeGrupo::BREAKPOINT:
        TrazaGuion("BREAKPOINT en el Grupo: %s", GetNombre());
        break;
    case ScriptDeGrupo::ACTIVA_FLAGS:
        m_flags |= o->codigo;
        break;
    case ScriptDeGrupo::DESACTIVA_FLAGS:
        m_flags &= ~o->codigo;
        break;
    case ScriptDeGrupo::SET_FLAG_INTENDENCIA:
        if (CSeccionesScript* g = Guion()) g->GetFlags().SetValorPorNombre(o->nombre, 1);
        break;
    case ScriptDeGrupo::NOTIFICA_APLICACION:
        TrazaGuion("grupo %s: aviso a la pantalla actual: %s", GetNombre(), o->nombre);
        GetSecuenciasAplicacion().ForwardPantallaActual(o->nombre);
        break;
    case ScriptDeGrupo::ELIMINA_ON_GOTOGOSUB:
        // The interrupt armed by the jump order that names this label goes at the next check.
        for (CInterrupcion& i : m_interrupciones)
            if (const ScriptDeGrupo::COrden* a = m_script.GetOrden(i.orden); a && MismoNombre(a->nombre, o->nombre))
                i.quitar = 1;
        break;
    default:
        break;
    }
}

// Launches a member script on the members chosen by the order's criterion, or by the script's own
// when the order has none. kNadie stands in when neither exists, so the selection gets a valid
// pointer.
void GrupoScript::LanzaScript(int32_t orden) {
    const ScriptDeGrupo::COrden* o = m_script.GetOrden(orden);
    CDefinicionScript* d = o ? GetScript(o->script) : nullptr;
    if (!d) return;
    static const CCriterioSeleccion kNadie;
    const CCriterioSeleccion* propio = d->GetCriterio() ? d->GetCriterio() : &kNadie;
    const CCriterioSeleccion* c = o->criterio ? o->criterio.get() : propio;
    std::vector<CRefMiembro> sel;
    m_miembros.SeleccionarMiembros(c, sel, nullptr);
    bool tomado = false;
    // The launch stands before the || on purpose: the other way round, the first member to take
    // the script would keep the rest from being offered it.
    for (const CRefMiembro& m : sel)
        tomado = LanzaEnMiembro(o->script, m, orden, 0) || tomado;
    // Second try with the script's own criterion, only if the order's criterion found no taker and
    // the order allows it. Without an order criterion the first try already used the script's own.
    if (o->criterio && !tomado && o->usarCriterioScript) {
        sel.clear();
        m_miembros.SeleccionarMiembros(propio, sel, nullptr);
        for (const CRefMiembro& m : sel)
            LanzaEnMiembro(o->script, m, orden, 0);
    }
}

bool GrupoScript::LanzaEnMiembro(int32_t script, const CRefMiembro& miembro, int32_t orden, uint8_t mantener) {
    CReceptorMensajes* objeto = miembro.GetObjeto();
    CDefinicionScript* d = GetScript(script);
    if (!objeto || !d) return false;
    CLanzamientoScript l;
    l.definicion = d;
    l.grupo = this;
    l.indiceLanzamiento = orden;
    l.mantenerAnterior = mantener;
    const ScriptDeGrupo::COrden* o = orden >= 0 ? m_script.GetOrden(orden) : nullptr;
    l.aTodaCosta = o ? o->aTodaCosta : 0;
    objeto->RecibeMensaje(mensajes_script::LANZA_SCRIPT, &l);
    TrazaGuion("grupo %s: lanza %s en %s: %s", GetNombre(), d->GetNombre(), miembro.nombre,
               l.tomado ? "lo toma" : "no lo toma");
    return l.tomado != 0;
}

void GrupoScript::FinalizaScript(int32_t orden) {
    const ScriptDeGrupo::COrden* o = m_script.GetOrden(orden);
    if (!o) return;
    std::vector<CRefMiembro> sel;
    m_miembros.SeleccionarMiembros(o->criterio.get(), sel, nullptr);
    for (const CRefMiembro& m : sel) {
        CReceptorMensajes* objeto = m.GetObjeto();
        if (!objeto) continue;
        objeto->RecibeMensaje(mensajes_script::FIN_SCRIPT, nullptr);
        TrazaGuion("grupo %s: acaba el script de %s", GetNombre(), m.nombre);
        // Read after FIN_SCRIPT has been delivered, so the member's entry receives the finished
        // definition as its state stands after the message.
        const int32_t i = m_miembros.IndiceDeObjeto(objeto);
        if (i >= 0 && m_miembros.Get(i).Estado()) m_miembros.Get(i).terminada = m_miembros.Get(i).estado->definicionTerminada;
    }
}

// Arms the interrupt of a jump order. There is one entry per order: arming it again refreshes that
// entry and cancels a pending removal, so a script that loops over its ON_GOTO does not fill the
// table.
void GrupoScript::ArmaInterrupcion(int32_t orden, CCondicionGrupo* condicion) {
    const ScriptDeGrupo::COrden* o = m_script.GetOrden(orden);
    for (CInterrupcion& i : m_interrupciones)
        if (i.orden == orden) {
            i.condicion = condicion;
            i.persistente = o ? o->persistente : 0;
            i.quitar = 0;
            return;
        }
    // A full table takes no further interrupt.
    if (int32_t(m_interrupciones.size()) >= MAX_INTERRUPCIONES) {
        TrazaGuion("WAR: grupo %s: ya tiene %d interrupciones armadas", GetNombre(), MAX_INTERRUPCIONES);
        return;
    }
    m_interrupciones.push_back({orden, uint8_t(o ? o->persistente : 0), 0, condicion});
}

// Tests the armed interrupts and jumps for those that fire. A jump also ends the current wait and
// revives a script that had finished. If several fire in one tick, each starts from the m_pc left
// by the one before, so the order of the table matters.
void GrupoScript::CheckInterrupciones() {
    for (size_t k = 0; k < m_interrupciones.size();) {
        CInterrupcion& i = m_interrupciones[k];
        if (!i.quitar && i.condicion && i.condicion->Test()) {
            // Rearmed before the jump, so that a persistent interrupt can wait for its next
            // occurrence.
            i.condicion->Rearm();
            m_pc = m_script.DisparaOnGosub(i.orden, m_pc);
            m_pcValido = false;
            m_esperando = false;
            m_tipoEspera = SIN_ESPERA;
            m_terminado = false;
            TrazaGuion("grupo %s: salta su interrupcion de la orden %d", GetNombre(), i.orden);
            if (!i.persistente) i.quitar = 1;
        }
        if (i.quitar) {
            // The last entry fills the hole and k does not advance, so the moved entry is tested
            // in its turn.
            m_interrupciones[k] = m_interrupciones.back();
            m_interrupciones.pop_back();
            continue;
        }
        ++k;
    }
}

// Ends a matching wait at once instead of leaving it for the next Test, marks matching interrupts
// for CheckInterrupciones, and remembers the code once for retroactive waits. Codes are compared
// as int64_t, so a condition's negative "no event" cannot equal a large unsigned code.
void GrupoScript::OnEvento(uint32_t codigo) {
    if (m_esperando && m_tipoEspera == CONDICION && m_condicionEspera &&
        m_condicionEspera->GetEvento() == int64_t(codigo))
        m_esperando = false, m_tipoEspera = SIN_ESPERA;
    for (CInterrupcion& i : m_interrupciones)
        if (i.condicion && i.condicion->GetEvento() == int64_t(codigo)) i.condicion->ocurrido = 1;
    if (std::find(m_eventos.begin(), m_eventos.end(), codigo) == m_eventos.end()) m_eventos.push_back(codigo);
}

// One routine both saves and loads: each cursor call writes or fills its variable, so the sequence
// of calls is the save format. For loading, the group's data must already have been read, since
// orders and scripts are referred to by index. Returns nonzero on failure.
int32_t GrupoScript::Serialize(CCursorGrabacion& c) {
    // The first 80 bytes.
    // The refresh byte is written clear: it only says that a load just happened, which every load sets.
    uint8_t b[8] = {m_cargado, m_nombreLeido, m_empezado, m_esperando, m_terminado, m_error, m_pcValido, 0};
    for (uint8_t& x : b)
        c.U8(x);
    char nombre[32];
    CopiaNombre(nombre, 32, GetNombre());
    c.Nombre(nombre, 32);
    c.I32(m_pc);
    int32_t numScripts = GetNumScripts(), numInt = GetNumInterrupciones(), numFlags = int32_t(m_nombresFlags.size());
    c.I32(numScripts);
    c.I32(numInt);
    c.I32(numFlags);
    c.I32(m_indice);
    c.I32(m_ticksEspera);
    c.I32(m_contadorDisparos);
    c.U32(m_flags);
    c.U32(m_flagsPublicos);
    c.I32(m_tipoEspera);
    if (c.Fallo()) return 1;
    if (!c.Escribe()) {
        // What the data gave again must be what was saved.
        if (numScripts != GetNumScripts() || numFlags != int32_t(m_nombresFlags.size()) || numInt < 0 ||
            numInt > MAX_INTERRUPCIONES || !MismoNombre(nombre, GetNombre()) || m_tipoEspera < -1 || m_tipoEspera > 2 ||
            (m_pc < 0 || m_pc >= std::max(1, m_script.GetNumOrdenes())))
            return c.Falla(), 1;
        m_cargado = b[0], m_nombreLeido = b[1], m_empezado = b[2], m_esperando = b[3], m_terminado = b[4];
        m_error = b[5], m_pcValido = b[6];
    }
    int32_t numLanz = int32_t(m_lanzamientos.size());
    c.Cuenta(numLanz, 1024);
    // When loading, the entries are created first so that the loop below can fill them in place.
    if (!c.Escribe() && !c.Fallo()) m_lanzamientos.assign(size_t(numLanz), CLanzamiento{});
    for (CLanzamiento& l : m_lanzamientos) {
        c.I32(l.script);
        c.Nombre(l.miembro.nombre, 32);
        c.I32(l.miembro.tipo);
        c.U8(l.mantenerAnterior);
        if (!c.Escribe() && (l.script < -1 || l.script >= GetNumScripts() || l.miembro.tipo < -1 || l.miembro.tipo > 1))
            c.Falla();
    }
    if (!c.Escribe() && !c.Fallo()) m_interrupciones.assign(size_t(numInt), CInterrupcion{});
    for (CInterrupcion& i : m_interrupciones) {
        c.I32(i.orden);
        c.U8(i.persistente);
        c.U8(i.quitar);
        if (!c.Escribe()) {
            // The condition pointer is not saved but taken again from the order, which must be one
            // of the two jump kinds that arm interrupts.
            const ScriptDeGrupo::COrden* o = m_script.GetOrden(i.orden);
            if (!o || (o->tipo != ScriptDeGrupo::ON_GOTO && o->tipo != ScriptDeGrupo::ON_GOSUB)) c.Falla();
            i.condicion = o ? o->condicion.get() : nullptr;
        }
    }
    int32_t numEv = int32_t(m_eventos.size());
    c.Cuenta(numEv, 1 << 16);
    if (!c.Escribe() && !c.Fallo()) m_eventos.assign(size_t(numEv), 0);
    for (uint32_t& e : m_eventos)
        c.U32(e);
    // The conditions' own state (an event come, a call counter) goes with them.
    for (int32_t i = 0; i < m_script.GetNumOrdenes() && !c.Fallo(); ++i)
        if (CCondicionGrupo* cond = m_script.GetOrden(i)->condicion.get()) {
            c.U8(cond->ocurrido);
            c.I32(cond->llamadas);
        }
    if (c.Fallo() || m_vars.Serialize(c) != 0) return 1;
    // The link to the manager's variables is a pointer, so it is set again after loading.
    if (!c.Escribe()) m_vars.SetPadre(m_gestor ? &m_gestor->GetVariables() : nullptr);
    if (m_miembros.Serialize(c) != 0) return 1;
    m_script.Serialize(c);
    if (!c.Escribe() && !c.Fallo()) {
        // Makes the next Update refresh the member states before anything else uses them.
        m_refrescar = true;
        m_condicionEspera = nullptr;
        if (m_esperando && m_tipoEspera == CONDICION) {
            const ScriptDeGrupo::COrden* o = m_script.GetOrden(m_pc);
            m_condicionEspera = o ? o->condicion.get() : nullptr;
            if (!m_condicionEspera) c.Falla();
        }
    }
    return c.Resultado();
}
