// The member-script runner: start, step, stop, the immediate orders, the action entry, frames and saving.
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"

#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Contratos/FachadaSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Textos/CarpetasVoz.h"
#include <cstdio>

#include <cmath>
#include <cstring>

namespace {

// A script's one-shot sounds play at three quarters of full volume, below the scene's own.
constexpr float VOLUMEN_SONIDO_GUION = 0.75f;
// The longest streamed file name a script may give, its kind's folder included.
constexpr int32_t MAX_FICHERO_STREAM = 259;

// Null without a world, and also when the world has no script, so callers test the result before
// they send events or look up groups.
CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}

// The runner holds its definition as const; this drops the const for the calls that walk its
// orders or read its variables.
CDefinicionScript* Def(const CDefinicionScript* d) {
    return const_cast<CDefinicionScript*>(d);
}

} // namespace

std::unique_ptr<IEjecutorMiembro> CreaEjecutorMiembro() {
    auto e = std::make_unique<CEjecutorMiembro>();
    e->Init();
    return e;
}

// Everything goes back to its default by assigning a fresh runner, except the performer, who is
// put aside and restored: SetYoBicho may therefore come before or after Init. The initialised mark
// is set last because the assignment clears it.
int32_t CEjecutorMiembro::Init() {
    if (m_inicializado) Free();
    const CRefMiembro yo = m_yo;
    *this = CEjecutorMiembro();
    m_yo = yo;
    m_inicializado = 1;
    return 0;
}

// Releases the variables of all ten frames, not just those in use, and forgets the script. The
// performer and the finished mark stay as they were.
void CEjecutorMiembro::Free() {
    m_vars.Free();
    for (CMarco& f : m_marcos)
        f.vars.Free();
    m_numMarcos = 0;
    m_def = nullptr;
}

void CEjecutorMiembro::SetYoBicho(CBicho* bicho) {
    if (bicho)
        m_yo.SetBicho(bicho);
    else
        m_yo.Clear();
}

const char* CEjecutorMiembro::GetNombreScript() const {
    return m_def ? m_def->GetNombre() : "";
}

bool CEjecutorMiembro::GetArgBool(int32_t i) const {
    CDatoScript* d = Arg(i);
    return d && d->IsCierto();
}

const char* CEjecutorMiembro::GetArgTexto(int32_t i) const {
    CDatoScript* d = Arg(i);
    return d && d->valor ? d->valor->nombre : "";
}

// A value with no creature of its own falls back on its member reference, so an argument can name
// its target either way.
CBicho* CEjecutorMiembro::GetArgBicho(int32_t i) const {
    CDatoScript* d = Arg(i);
    if (!d || !d->valor) return nullptr;
    if (CBicho* b = d->valor->GetBicho()) return b;
    return d->valor->miembro.GetBichoPosicion();
}

// Reads the arguments of a move in fixed places: 0 destination, 1 posture, 2 run, 3 slow.
// OS_IRAPOSP takes point and sector from a strategic position, other orders from the value itself.
// Both failing checks come before the first write, so on false the caller's variables are
// untouched.
bool CEjecutorMiembro::GetDestino(float* pos, CSector** sector, int32_t* estado, bool* corre, bool* lento) const {
    CDatoScript* d = Arg(0);
    if (!d || !d->valor) return false;
    if (GetOrdenActual() == OS_IRAPOSP) {
        if (!d->valor->posicion) return false;
        std::memcpy(pos, d->valor->posicion->pos, 3 * sizeof(float));
        *sector = d->valor->posicion->sector;
    } else {
        std::memcpy(pos, d->valor->pos, 3 * sizeof(float));
        *sector = d->valor->sector;
    }
    *estado = GetArgEntero(1);
    *corre = GetArgBool(2);
    *lento = GetArgBool(3);
    return true;
}

// With a creature as argument 1 the heading is the one from the performer towards it; otherwise it
// is the angle given as argument 0, or 0 without one.
uint32_t CEjecutorMiembro::GetAngulo() const {
    CDatoScript* b = Arg(1);
    CBicho* yo = m_yo.GetBichoPosicion();
    const CBicho* otro = b && b->valor ? b->valor->GetBicho() : nullptr;
    if (otro && yo) {
        const float dx = otro->GetPosicion()[0] - yo->GetPosicion()[0];
        const float dy = otro->GetPosicion()[1] - yo->GetPosicion()[1];
        const float rad = float(std::atan2(double(dy), double(dx)));
        // Radians become a 32-bit angle in which a full turn is 2^32: the factor is 2^31 divided
        // by pi. A target straight along +y gives pi/2, about 2^30. One along -y gives about
        // -2^30, and the step through int64_t lets it wrap to about 3221225472, since converting a
        // negative double straight to unsigned is undefined.
        return uint32_t(uint64_t(int64_t(double(rad) * 2147483648.0 * double(0.31830987f))));
    }
    CDatoScript* a = Arg(0);
    return a && a->valor ? a->valor->angulo : 0;
}

int32_t CEjecutorMiembro::GetEstadoEspecial() const {
    const char* texto = GetArgTexto(0);
    // The place in the list is the value returned, so the order of the names matters.
    static constexpr const char* kEstados[3] = {"FANTASMA", "SOLOGRAFICO", "INSENSIBLE"};
    for (int32_t i = 0; i < 3; ++i)
        if (MismoNombre(texto, kEstados[i])) return i;
    return 3;
}

int32_t CEjecutorMiembro::GetModo() const {
    const char* texto = GetArgTexto(0);
    // The index is the mode handed to the owner, for instance 2 for MODO_TORTURADOR; a name
    // inserted in the middle would shift the ones after it.
    static constexpr const char* kModos[7] = {"MODO_VIGIA",   "MODO_FRANCOTIRADOR",           "MODO_TORTURADOR",
                                              "MODO_ARTILLERO", "MODO_CONDUCTOR_ARMA_ESTATICA", "MODO_DORMILON",
                                              "MODO_PARAPETADOR"};
    for (int32_t i = 0; i < 7; ++i)
        if (MismoNombre(texto, kModos[i])) return i;
    return -1;
}

bool CEjecutorMiembro::IsSeguir() const {
    CDatoScript* d = Arg(2);
    return d && d->valor && std::strcmp(d->valor->nombre, "SEGUIR") == 0;
}

// Builds the order record in two passes: first each argument goes by its declared kind into the
// matching field, then the orders with a special reading correct those fields. False means no
// script, a finished one or an unknown order. Missing arguments do not make it fail; their fields
// keep the record's defaults.
bool CEjecutorMiembro::GetOrden(COrdenScript* salida) const {
    if (!salida || !m_def || m_terminado) return false;
    COrdenScript& o = *salida;
    o = COrdenScript();
    o.tipo = GetOrdenActual();
    const CDescOrdenScript* desc = o.tipo >= 0 ? ::GetOrden(o.tipo) : nullptr;
    if (!desc) return false;
    // Every argument lands in the field of its kind, in order; the orders whose arguments mean more
    // than their kind (a destination, a heading, a posture, a mode) are read below.
    bool hayEntidad = false, hayPunto = false, hayBool = false;
    int32_t angulos = 0;
    for (int32_t i = 0; i < desc->args.numArgs; ++i) {
        const CDatoScript* d = Arg(i);
        const CValorScript* v = d ? d->valor.get() : nullptr;
        if (!v) continue;
        switch (desc->args.tipos[i]) {
        case TDS_NUMERO:
            // Numbers beyond the record's capacity are dropped; the check keeps the write inside
            // the array. The texts below follow the same rule, and the first non-empty one also
            // becomes the order's name.
            if (o.numNumeros < int32_t(std::size(o.numeros))) o.numeros[o.numNumeros++] = v->entero;
            break;
        case TDS_CADENA:
            if (o.numTextos < int32_t(std::size(o.textos))) CopiaNombre(o.textos[o.numTextos++], 32, v->nombre);
            if (!o.nombre[0]) CopiaNombre(o.nombre, 32, v->nombre);
            break;
        case TDS_BICHO:
        case TDS_MIEMBRO:
        case TDS_POSPREDEF:
            // The first argument that names someone or something wins; later ones of these three
            // kinds are ignored.
            if (hayEntidad) break;
            hayEntidad = true;
            CopiaNombre(o.entidad, 32, v->tipo == TDS_MIEMBRO ? v->miembro.nombre : v->nombre);
            // A creature's place, for the orders aimed at him.
            if (const CBicho* b = v->tipo == TDS_MIEMBRO ? v->miembro.GetBicho() : v->GetBicho(); b && !hayPunto) {
                // hayPunto stays false here, so explicit coordinates later in the argument list
                // still replace the creature's place. Coordinates that came earlier are kept, by
                // the test above.
                std::memcpy(o.punto, b->GetPosicion(), sizeof o.punto);
                o.sector = b->GetSector();
            }
            break;
        case TDS_POSXYZESC:
            if (hayPunto) break;
            hayPunto = true;
            std::memcpy(o.punto, v->pos, sizeof o.punto);
            o.sector = v->sector;
            break;
        case TDS_ANGULO:
            (angulos++ == 0 ? o.angulo : o.angulo2) = v->angulo;
            break;
        case TDS_BOOL:
            if (!hayBool) o.booleano = d->IsCierto() ? 1 : 0;
            hayBool = true;
            break;
        case TDS_ESTADOLOGICO:
            if (o.postura < 0) o.postura = v->entero;
            break;
        default:
            break;
        }
    }
    switch (o.tipo) {
    case OS_ESPERAR_TIEMPO:
        o.ticks = GetArgEntero(0);
        break;
    case OS_IRAPOS:
    case OS_IRAPOSP: {
        int32_t estado = -1;
        bool corre = false, lento = false;
        // The destination is a point, even when a strategic position names it.
        o.postura = -1;
        // The first pass put the run argument here as the order's first boolean; for a move it
        // belongs in corre, so it is cleared.
        o.booleano = 0;
        o.entidad[0] = 0;
        if (GetDestino(o.punto, &o.sector, &estado, &corre, &lento)) {
            o.corre = corre ? 1 : 0;
            o.lento = lento ? 1 : 0;
            o.postura = estado;
        }
        break;
    }
    case OS_ENGANCHA_POSTE:
        // Takes the name of argument 0 whatever its kind, where the first pass fills the entity
        // from three kinds only.
        Nombre(0, o.entidad);
        break;
    case OS_SET_ANGULO:
        o.angulo = GetAngulo();
        break;
    case OS_PON_ANIMSECUENCIA:
    case OS_PON_ANIMSECUENCIA_ALEATORIA:
        o.repite = GetArgBool(1) ? 1 : 0;
        break;
    case OS_PONTE_EN_MODO_ESPECIAL:
        o.modo = GetModo();
        break;
    case OS_SET_ESTADO_ESPECIAL:
        o.modoGrafico = GetEstadoEspecial();
        break;
    case OS_ABRIR_DRAMATICA_BICHO:
        o.booleano = IsSeguir() ? 1 : 0;
        break;
    default:
        break;
    }
    return true;
}

void CEjecutorMiembro::Nombre(int32_t i, char* destino) const {
    const CDatoScript* d = Arg(i);
    if (!d || !d->valor) return;
    CopiaNombre(destino, 32, d->valor->tipo == TDS_MIEMBRO ? d->valor->miembro.nombre : d->valor->nombre);
}

// The caller's own propio survives the copy; the other fields are replaced by the runner's state.
// A null record is accepted, and Start uses that when it stops the previous script.
void CEjecutorMiembro::CopiaEstado(CEstadoEjecutor* salida) const {
    if (!salida) return;
    const uint8_t propio = salida->propio;
    *salida = m_estado;
    salida->propio = propio;
}

// The label is kept twice: in the runner, which resumes from it, and in the script's
// EtiqRecontinuar variable, where its orders can read it. Simple scripts have no such variables,
// and m_varEtiq is an index valid just for the list built in Start.
void CEjecutorMiembro::SetEtiqRecontinuar(int32_t e) {
    m_etiqRecontinuar = e;
    if (m_def && !m_def->IsSimple())
        if (CDatoScript* d = m_vars.GetDato(m_varEtiq); d && d->valor) d->valor->entero = e;
}

void CEjecutorMiembro::SetPosRecontinuar(CPosicionEstrategica* p) {
    m_posRecontinuar = p;
    if (m_def && !m_def->IsSimple())
        if (CDatoScript* d = m_vars.GetDato(m_varPos); d && d->valor) d->valor->posicion = p;
}

// Takes over a launch: suspends or drops the script in progress, builds the new one's variables,
// then runs up to its first action order. Without a definition nothing changes and the launch is
// not marked as taken.
void CEjecutorMiembro::Start(CLanzamientoScript& l, CEstadoEjecutor* estado) {
    if (!l.definicion) return;
    if (m_def) {
        const bool accion = m_def->GetClaseOrden(m_pc) == CDescOrdenScript::ACCION;
        if (l.mantenerAnterior) {
            // A frame is pushed only if the old script stands at an action order and fewer than
            // ten are suspended. In the other cases the new script takes its place without a frame
            // to return to.
            if (accion && m_numMarcos < MAX_MARCOS) {
                CMarco& f = m_marcos[m_numMarcos++];
                f.terminado = m_terminado;
                f.pc = m_pc;
                f.etiq = m_etiqRecontinuar;
                f.evento = m_eventoInterrupcion;
                f.flags = m_flagsReact;
                f.pos = m_posRecontinuar;
                // The declaration creates the slots and the loop then copies the values, since
                // m_vars is about to be freed for the new script.
                f.vars.CopyDeclaracion(m_vars);
                for (int32_t i = 0; i < m_vars.GetNum(); ++i)
                    if (CDatoScript* d = f.vars.GetDato(i)) d->Copy(*m_vars.GetDato(i));
                f.def = m_def;
            }
        } else {
            for (int32_t i = 0; i < m_numMarcos; ++i)
                m_marcos[i].vars.Free();
            m_numMarcos = 0;
            // Null, because the caller's record is filled once at the end of Start; by then
            // m_estado holds both the script stopped here and the new one.
            Stop(nullptr);
        }
    }
    m_def = l.definicion;
    m_indiceLanzamiento = l.indiceLanzamiento;
    m_terminado = 0;
    l.tomado = 1;
    m_flagsReact = m_def->GetFlagsReactividad();
    m_vars.Free();
    if (!m_def->IsSimple()) {
        m_vars.CopyDeclaracion(Def(m_def)->GetVariables());
        // Fills a built-in variable by name if the script declares it, and returns its index so
        // that the two resume variables can be updated later without a search.
        auto Pon = [&](const char* nombre, auto&& f) {
            const int32_t i = m_vars.FindIndice(nombre);
            if (CDatoScript* d = m_vars.GetDato(i); d && d->valor) f(*d->valor);
            return i;
        };
        Pon("Yo", [&](CValorScript& v) { v.miembro = m_yo; });
        Pon("EsteScript", [&](CValorScript& v) { v.entero = m_def->GetIndice(); });
        Pon("MiGrupo", [&](CValorScript& v) { v.entero = m_def->GetGrupo() ? m_def->GetGrupo()->GetIndice() : -1; });
        m_varPos = Pon("PosRecontinuar", [](CValorScript& v) { v.posicion = nullptr; });
        m_varEtiq = Pon("EtiqRecontinuar", [](CValorScript& v) { v.entero = -1; });
        // Parameters fill the first variables in order. One that is missing or of another type is
        // skipped and its variable keeps the declared value; those beyond the script's own count
        // are ignored.
        for (int32_t i = 0; i < l.numParametros && i < m_def->GetNumParametros(); ++i)
            if (l.parametros && l.parametros[i] && m_vars.GetTipo(i) == l.parametros[i]->GetTipo())
                m_vars.SetDato(i, *l.parametros[i]);
    }
    // Each script starts with automatic resume tracking; its own orders can turn it off. Label 0
    // means that an interruption before the first action restarts it from the top.
    m_actualizarPos = m_autoEtiq = m_etiqEnAccion = 1;
    m_posRecontinuar = nullptr;
    m_etiqRecontinuar = 0;
    m_eventoInterrupcion = 0;
    m_estado.definicionEnCurso = m_def;
    m_estado.indiceEnCurso = m_indiceLanzamiento;
    TrazaGuion("%s empieza el script %s", m_yo.nombre, m_def->GetNombre());
    if (m_def->GetNumOrdenes() == 0) {
        m_terminado = 1;
    } else {
        // PrimeraOrden settles which order to run starting from order 0, so a script that opens
        // with a control order is handled too.
        m_pc = Def(m_def)->PrimeraOrden(0, &m_vars);
        Corre();
    }
    CopiaEstado(estado);
}

// Inline in Step, which each member runs every few ticks.
[[gnu::always_inline]] inline void CEjecutorMiembro::Corre() {
    if (!m_def || m_def->GetNumOrdenes() == 0) return;
    // Runs immediate and control orders in a row until an action, the end or the limit. A loop
    // that just adds to a variable and jumps back would otherwise never return; after 1000 passes
    // it is stopped and marked finished.
    for (int32_t n = 0; n < MAX_ORDENES_LLAMADA; ++n) {
        if (m_pc < 0) {
            TrazaGuion("WAR: %s: el script %s no tiene orden que ejecutar; se para", m_yo.nombre, m_def->GetNombre());
            m_terminado = 1;
            return;
        }
        const CDescOrdenScript* d = m_def->GetDesc(m_pc);
        // The runner stays on the end order without being marked finished: Step decides whether a
        // suspended script takes over. When Start gets here, that decision waits for the next
        // Step.
        if (d && d->id == OS_FIN) return;
        switch (d ? d->clase : -1) {
        case CDescOrdenScript::INMEDIATA:
            Inmediata(d->id);
            if (!m_def) return; // the order ended this script
            m_pc = Def(m_def)->SiguienteOrden(m_pc, &m_vars);
            break;
        case CDescOrdenScript::ACCION:
            // The action is only noted here; the owner carries it out and calls Step when it is
            // done, which moves on from this m_pc.
            EntradaAccion(d->id);
            return;
        default:
            // Control orders and those without a description land here: nothing is carried out,
            // the definition just works out from the variables which order comes next.
            m_pc = Def(m_def)->PrimeraOrden(m_pc, &m_vars);
            break;
        }
    }
    TrazaGuion("WAR: %s: el script %s lleva %d ordenes sin esperar; se para", m_yo.nombre, m_def->GetNombre(),
               MAX_ORDENES_LLAMADA);
    m_pc = -1;
    m_terminado = 1;
}

// Decides where an interrupted performer resumes. A move to a strategic position records that
// position and the order after it, and from then on plain actions no longer touch the label. Until
// such a move, each action is its own label: interrupted at order 7, the script resumes at 7.
void CEjecutorMiembro::EntradaAccion(int32_t id) {
    if (id == OS_IRAPOSP || id == OS_ENGANCHA_POSICION) {
        CDatoScript* d = Arg(0);
        m_etiqEnAccion = 0;
        if (m_actualizarPos) SetPosRecontinuar(d && d->valor ? d->valor->posicion : nullptr);
        if (m_autoEtiq) SetEtiqRecontinuar(Def(m_def)->SiguienteOrden(m_pc, &m_vars));
    } else if (m_etiqEnAccion) {
        SetEtiqRecontinuar(m_pc);
    }
}

// Called when the current action is over, since it begins by moving past it. The loop runs again
// only when a suspended script comes back and must also move past its saved action: eleven passes
// cover the present script and ten frames.
void CEjecutorMiembro::Step() {
    if (!m_def) return;
    for (int32_t vueltas = 0; vueltas <= MAX_MARCOS; ++vueltas) {
        m_pc = Def(m_def)->SiguienteOrden(m_pc, &m_vars);
        Corre();
        if (!m_def || m_terminado) return;
        if (!m_def->IsFin(m_pc)) return;
        if (!Vuelve()) return;
    }
}

// Out of Step's loop, which every member runs every few ticks.
[[gnu::noinline]] bool CEjecutorMiembro::Vuelve() {
    if (m_numMarcos == 0) {
        m_terminado = 1;
        TrazaGuion("%s acaba el script %s", m_yo.nombre, m_def->GetNombre());
        return false;
    }
    // The last script suspended is the first to return. Its frame is copied back whole before its
    // variables are freed.
    CMarco& f = m_marcos[--m_numMarcos];
    m_terminado = f.terminado;
    m_pc = f.pc;
    m_etiqRecontinuar = f.etiq;
    m_eventoInterrupcion = f.evento;
    m_flagsReact = f.flags;
    m_posRecontinuar = f.pos;
    m_def = f.def;
    m_vars.CopyDeclaracion(f.vars);
    for (int32_t i = 0; i < f.vars.GetNum(); ++i)
        if (CDatoScript* d = m_vars.GetDato(i)) d->Copy(*f.vars.GetDato(i));
    f.vars.Free();
    TrazaGuion("%s vuelve al script %s", m_yo.nombre, m_def->GetNombre());
    // False leaves the performer at the saved action, which is then carried out again; true makes
    // Step go on to the one after it.
    return !m_def->IsRepetirAlVolver(m_pc);
}

// Records the script as finished and lets it go. The group's death flags are read from the
// definition, so that step has to come before m_def is cleared.
void CEjecutorMiembro::Stop(CEstadoEjecutor* estado) {
    m_estado.definicionEnCurso = nullptr;
    m_estado.definicionTerminada = m_def;
    m_estado.indiceTerminado = m_indiceLanzamiento;
    m_terminado = 1;
    if (m_def && m_yo.IsMuerto())
        if (GrupoScript* g = m_def->GetGrupo()) g->SetFlags(m_def->GetFlagsGrupoMuerte());
    m_vars.Free();
    m_vars.SetPadre(nullptr);
    m_def = nullptr;
    CopiaEstado(estado);
}

// Runs from the label itself, not from the order after it, so an action used as its own label is
// done again. Label -1 means there is nowhere to resume and the script stays where it is.
void CEjecutorMiembro::ResumeEnEtiqueta() {
    if (!m_def || m_etiqRecontinuar == -1) return;
    m_pc = m_etiqRecontinuar;
    Corre();
}

// The heading is kept at every interruption, but an event goes out only if the script has set one;
// 0 stands for none.
void CEjecutorMiembro::SetInterrupcion() {
    m_anguloInterrupcion = m_yo.GetAngulo();
    if (!m_eventoInterrupcion) return;
    TrazaGuion("%s interrumpido en su script %s: evento %s", m_yo.nombre, GetNombreScript(),
               TextoCodigo(m_eventoInterrupcion).c_str());
    if (CSeccionesScript* g = Guion()) g->SendEvento(m_eventoInterrupcion);
}

const char* CEjecutorMiembro::GetNombreOrdenActual() const {
    const CDescOrdenScript* d = ::GetOrden(GetOrdenActual());
    return d ? d->palabra : "";
}

void CEjecutorMiembro::Inmediata(int32_t id) {
    // What a member's loop does every few ticks, ahead of the orders that reach the script's sections.
    switch (id) {
    case OS_ADDVAR:
        // The first argument is taken as a term, not as a value: the sum has to reach the
        // variable's own slot in m_vars. If the term is no variable, nothing is added.
        if (CArgumentoScript* t = m_def->GetTermino(m_pc, 0);
            t && t->GetClase() == CArgumentoScript::VARIABLE)
            if (CDatoScript* v = Arg(1))
                if (CDatoScript* destino = m_vars.GetDato(t->GetIndiceVariable())) destino->Add(*v);
        return;
    case OS_ACTIVA_FLAGS:
        m_flagsReact |= uint32_t(GetArgEntero(0));
        return;
    case OS_DESACTIVA_FLAGS:
        m_flagsReact &= ~uint32_t(GetArgEntero(0));
        return;
    default:
        InmediataGuion(id);
    }
}

// Carries out the immediate orders that reach sounds, groups, events or other creatures. An order
// whose arguments or targets are missing does nothing, and Corre goes on to the next one.
void CEjecutorMiembro::InmediataGuion(int32_t id) {
    CDefinicionScript* def = Def(m_def);
    CSeccionesScript* guion = Guion();
    CGruposScript* grupos = guion ? &guion->GetGrupos() : nullptr;
    auto Texto = [&](int32_t i) -> const char* {
        CDatoScript* d = Arg(i);
        return d && d->valor ? d->valor->nombre : "";
    };
    switch (id) {
    case OS_SETVAR: {
        CDatoScript* v = Arg(1);
        CArgumentoScript* destino = def->GetTermino(m_pc, 0);
        if (!v || !destino) break;
        // The value may live in a slot the assignment reuses: it is copied first.
        CDatoScript copia;
        copia.SetTipo(v->GetTipo());
        copia.Copy(*v);
        destino->Assign(copia, &m_vars);
        break;
    }
    case OS_GLOGVAR:
        if (CDatoScript* v = Arg(0)) v->Glog(Texto(1));
        break;
    case OS_GLOG:
        TrazaGuion("INF: %s: %s", m_yo.nombre, Texto(0));
        break;
    case OS_LANZAR_SCRIPT:
    case OS_LANZAR_SCRIPT_NOMBRE: {
        GrupoScript* g = nullptr;
        GrupoScript::CLanzamiento l;
        if (id == OS_LANZAR_SCRIPT) {
            // The group and script come as indices here and as names in the other branch. A failed
            // lookup leaves the group null or the script invalid, and the test further down drops
            // the launch.
            g = grupos ? grupos->GetGrupo(GetArgEntero(0)) : nullptr;
            l.script = GetArgEntero(1);
        } else {
            g = grupos ? grupos->FindGrupo(Texto(0), nullptr) : nullptr;
            l.script = g ? g->FindScript(Texto(1)) : -1;
        }
        CDatoScript* m = Arg(2);
        if (!g || !g->GetScript(l.script) || !m || !m->valor) break;
        l.miembro = m->valor->miembro;
        l.mantenerAnterior = GetArgBool(3) ? 1 : 0;
        // The launch is handed to the group, with the member and the choice to keep his present
        // script, and is not started from here.
        g->AddLanzamiento(l);
        break;
    }
    case OS_SET_ETIQ_RECONTINUAR:
        SetEtiqRecontinuar(GetArgEntero(0));
        // With both marks cleared, neither branch of EntradaAccion overwrites the label the script
        // has chosen.
        m_autoEtiq = m_etiqEnAccion = 0;
        break;
    case OS_SET_POS_RECONTINUAR: {
        CDatoScript* p = Arg(0);
        SetPosRecontinuar(p && p->valor ? p->valor->posicion : nullptr);
        // Later moves no longer replace the position. They may still update the label, as
        // m_autoEtiq is left alone.
        m_actualizarPos = m_etiqEnAccion = 0;
        break;
    }
    case OS_QUITA_POS_RECONTINUAR:
        m_posRecontinuar = nullptr;
        break;
    case OS_ACTUALIZAR_POS_RECONTINUAR:
        m_actualizarPos = GetArgBool(0) ? 1 : 0;
        break;
    case OS_NOTIFICA_APLICACION:
        Arg(1);
        TrazaGuion("%s: aviso a la pantalla actual: %s", m_yo.nombre, Texto(0));
        GetSecuenciasAplicacion().ForwardPantallaActual(Texto(0));
        break;
    case OS_LANZA_EVENTO:
        TrazaGuion("%s lanza el evento %s", m_yo.nombre, TextoCodigo(CodigoEvento(Texto(0))).c_str());
        if (guion) guion->SendEvento(CodigoEvento(Texto(0)));
        break;
    case OS_LANZA_WAV_STREAM: {
        char fichero[MAX_FICHERO_STREAM + 1];
        // The folder of the voice kind goes before the name; a path longer than 259 characters is
        // cut to fit the buffer.
        std::snprintf(fichero, sizeof fichero, "%s%s", GetCarpetaVozTipo(Texto(2)), Texto(0));
        const float volumen = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal(Texto(1)) : 1.0f;
        TrazaGuion("%s: habla %s", m_yo.nombre, fichero);
        PlayStreamSonido(fichero, volumen);
        break;
    }
    case OS_LANZA_WAV:
        PlaySonido(CodigoEvento(Texto(0)), 0, VOLUMEN_SONIDO_GUION, nullptr);
        break;
    case OS_LANZA_WAV_POS: {
        CDatoScript* p = Arg(1);
        CMundo* mundo = GetMundo();
        // The sector is needed as well as the point, because the scene in which the sound is heard
        // is looked up from it.
        if (!p || !p->valor || !p->valor->sector || !mundo) break;
        PlaySonidoPosEx(CodigoEvento(Texto(0)), p->valor->pos, mundo->GetEscenarioSector(p->valor->sector), 0,
                        nullptr, VOLUMEN_SONIDO_GUION);
        break;
    }
    case OS_LANZA_WAV_BICHO: {
        CDatoScript* m = Arg(1);
        const CBicho* b = m && m->valor ? m->valor->miembro.GetBicho() : nullptr;
        if (!b) break;
        PlaySonidoPosEx(CodigoEvento(Texto(0)), b->GetPosicion(), b->GetEscenario(), 0, b->GetNombre(),
                        VOLUMEN_SONIDO_GUION);
        break;
    }
    case OS_SET_NO_CONTROLABLE_CHUSMA:
        if (CBicho* b = m_yo.GetBicho()) b->RecibeMensaje(222, nullptr);
        break;
    case OS_SET_EVENTO_INTERRUPCION:
        m_eventoInterrupcion = CodigoEvento(Texto(0));
        break;
    case OS_MUERE: {
        CDatoScript* v = Arg(0);
        CBicho* victima = v && v->valor ? v->valor->GetBicho() : nullptr;
        CBicho* yo = m_yo.GetBicho();
        const int32_t causa = GetCausaMuertePorNombre(Texto(1));
        // All three are needed: a victim, a living reference to the performer as author, and a
        // known cause of death.
        if (!victima || !yo || causa < 0) break;
        CDatosImpacto d;
        d.causa.Set(causa, 30000, yo);
        // Place and sector are the performer's, not the victim's, so the impact comes from where
        // he stands.
        std::memcpy(d.pos, yo->GetPosicion(), sizeof d.pos);
        d.sector = yo->GetSector();
        victima->RecibeMensaje(MSG_IMPACTO, &d);
        break;
    }
    case OS_ACTIVA_FLAGS_GRUPO:
        if (GrupoScript* g = m_def->GetGrupo()) {
            uint32_t bits = 0;
            if (MismoNombre(Texto(0), "TODOS_MIEMBROS_MUERTOS"))
                bits = GrupoScript::TODOS_MIEMBROS_MUERTOS;
            else
                bits = g->FindFlagGrupo(Texto(0));
            g->SetFlags(bits);
        }
        break;
    default:
        break;
    }
}

int32_t CEjecutorMiembro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    CCursorGrabacion c(bEscribe, flujo);
    return SerializeCursor(c);
}

// One routine both saves and loads: each call writes or fills its variable according to the
// cursor. The order and width of the calls are the save format, so moving or adding one breaks
// existing saves.
int32_t CEjecutorMiembro::SerializeCursor(CCursorGrabacion& c) {
    // The marks go through a local array, so on loading the members are set only after the read
    // has succeeded. Five bytes plus three of padding make eight.
    uint8_t f[5] = {m_inicializado, m_terminado, m_actualizarPos, m_autoEtiq, m_etiqEnAccion};
    for (uint8_t& x : f)
        c.U8(x);
    c.Relleno(3);
    c.U32(m_eventoInterrupcion);
    c.U32(m_flagsReact);
    c.U32(m_anguloInterrupcion);
    c.I32(m_pc);
    c.I32(m_indiceLanzamiento);
    c.I32(m_numMarcos);
    c.I32(m_varPos);
    c.I32(m_varEtiq);
    c.I32(m_etiqRecontinuar);
    c.Relleno(4);
    if (c.Fallo()) return 1;
    if (!c.Escribe()) {
        // Checked before the count is used to index m_marcos, which has room for ten.
        if (m_numMarcos < 0 || m_numMarcos > MAX_MARCOS) return c.Falla(), 1;
        m_inicializado = f[0], m_terminado = f[1], m_actualizarPos = f[2], m_autoEtiq = f[3], m_etiqEnAccion = f[4];
    }
    // Strategic positions are saved by name and looked up again on loading, as a pointer means
    // nothing in another session. An empty name gives null.
    auto Posicion = [&c](CPosicionEstrategica*& p) {
        char nombre[32] = {};
        if (c.Escribe() && p) CopiaNombre(nombre, 32, p->nombre);
        c.Nombre(nombre, 32);
        if (!c.Escribe()) p = nombre[0] ? BuscaPosicionEstrategica(nombre) : nullptr;
    };
    auto Variables = [&c](CListaVariablesScript& vars, const CDefinicionScript* def) {
        if (!c.Escribe()) {
            vars.Free();
            // On loading, the slots must exist before their values are read, so the definition has
            // to be known first; that is why both calls to this follow the reading of a
            // definition.
            if (def && !def->IsSimple()) vars.CopyDeclaracion(Def(def)->GetVariables());
        }
        vars.Serialize(c);
    };
    Posicion(m_posRecontinuar);
    // Where the last interruption found him: not kept yet, saved as none.
    float pos[3] = {};
    CSector* sector = nullptr;
    for (float& x : pos)
        c.F32(x);
    SerializaSector(c, &sector);
    // Like the point and sector above, these are written blank, and what a load reads is dropped;
    // they keep the cursor in step.
    char padre[32] = {};
    c.Nombre(padre, 32);
    int32_t estadoLogico = 0;
    c.I32(estadoLogico);
    for (int32_t i = 0; i < m_numMarcos && !c.Fallo(); ++i) {
        CMarco& m = m_marcos[i];
        c.U8(m.terminado);
        c.Relleno(3);
        c.I32(m.pc);
        c.I32(m.etiq);
        c.U32(m.evento);
        c.U32(m.flags);
        Posicion(m.pos);
        SerializaRefDefinicion(c, &m.def);
        // A suspended script needs a definition and a valid order, since Vuelve uses both
        // unchecked. For the current script the test below also allows -1, the value Corre leaves
        // when it stops a runaway script.
        if (!c.Escribe() && !c.Fallo() && (!m.def || m.pc < 0 || m.pc >= m.def->GetNumOrdenes())) c.Falla();
        if (!c.Fallo()) Variables(m.vars, m.def);
    }
    SerializaRefDefinicion(c, &m_def);
    if (!c.Escribe() && !c.Fallo() && m_def && (m_pc < -1 || m_pc >= m_def->GetNumOrdenes())) c.Falla();
    if (c.Presencia(true)) {
        uint8_t uno = 1;
        c.U8(uno);
        c.Relleno(3);
        c.I32(m_estado.indiceTerminado);
        c.I32(m_estado.indiceEnCurso);
        c.I32(m_estado.actitud);
        SerializaRefDefinicion(c, &m_estado.definicionEnCurso);
        SerializaRefDefinicion(c, &m_estado.definicionTerminada);
    }
    if (c.Presencia(true)) {
        c.Nombre(m_yo.nombre, 32);
        c.I32(m_yo.tipo);
        if (!c.Escribe() && (m_yo.tipo < -1 || m_yo.tipo > 1)) c.Falla();
    }
    if (c.Fallo()) return 1;
    Variables(m_vars, m_def);
    if (!c.Escribe() && !c.Fallo()) {
        // The link to the group's variables is a pointer, so it is made again after loading, as is
        // the performer's reference, restored from name and type.
        if (m_def && m_def->GetGrupo()) m_vars.SetPadre(&m_def->GetGrupo()->GetVariables());
        m_yo.Resolve();
    }
    if (!c.Escribe() && c.Fallo()) {
        // If reading the variables fails, the script and its frames are dropped and the runner
        // counts as finished, so that it does not go on with a half-filled list.
        Free();
        m_terminado = 1;
    }
    return c.Resultado();
}
