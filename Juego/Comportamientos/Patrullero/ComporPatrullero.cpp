// The patrol soldier's object, parameters, binding, per-tick frame and the patrol's going away.
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Actividades/ArmasInventario.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"
#include "Juego/Figuras/Vestuario.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Every patrol soldier draws the same sequence: the generator is seeded by one fixed text.
constexpr const char* SEMILLA = "PATRULLA";
// The categories a patrol soldier's cone looks for, in the two words of the condition set.
constexpr uint64_t MASCARA_CONO = uint64_t(0x0A159BEF) | (uint64_t(0x3B) << 32);
// The state word his creature gets on ticks when no patrol is there to supply one.
constexpr uint32_t MASCARA_DESPIERTO = 0x18006;
// PrimerTick raises this bit and StepEstado lowers it on a tick when a patrol supplies the state
// word.
constexpr uint32_t COND_EN_PATRULLA = 1u << 3;

// A missing parameter takes the free soldier's default, so that both kinds of soldier lie down alike.
int32_t ParametroTicks(const char* nombre, int32_t* indice, int32_t defecto) {
    int32_t valor = 0;
    // A non-zero answer means the parameter was not found, and the caller's default is used
    // unchanged.
    if (GetParametroGlobalInt(nombre, indice, &valor) != 0) {
        static bool avisado = false;
        if (!avisado) plat::Traza("Patrullero: falta %s; vale %d ticks", nombre, defecto);
        avisado = true;
        return defecto;
    }
    // A negative setting counts as no time at all: -5 gives 0.
    return valor < 0 ? 0 : valor;
}

} // namespace

ComporPatrullero::ComporPatrullero() {
    m_orden.Indice = -1;
    Clear();
}

ComporPatrullero::~ComporPatrullero() {
    Reset();
    m_informados.clear();
}

// The message is cut at 255 characters, and a soldier without a creature is traced as "-".
void ComporPatrullero::Traza(const char* formato, ...) const {
    char texto[256];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    plat::Traza("Patrullero %s: estado %d: %s", m_pBicho ? m_pBicho->GetNombre() : "-", m_estado, texto);
}

// Puts the soldier's own state back to its starting values. It frees no component and does not
// touch m_pGestor, so Load calls Reset before it. The two times set to 0 here get their real
// values later in Load.
void ComporPatrullero::Clear() {
    m_pPatrulla = nullptr;
    m_refPatrulla.Set(nullptr);
    m_bPatrullaSeguible = 0;
    m_portadorCuchillo.Set(nullptr);
    m_objetivo.Set(nullptr);
    m_visto.Set(nullptr);
    m_objetoCoger.Set(nullptr);
    m_orden = COrdenSoldado();
    m_fuenteImpacto.Clear();
    m_seguimiento = CSeguimientoBlanco();
    m_informados.clear();
    m_estado = E_NINGUNO;
    m_flags = 0;
    m_faseAtontado = 7;
    m_cuentaAtontado = 0;
    m_cuentaVeneno = 0;
    m_bEmpujado = 0;
    m_tiempoAtontado = m_tiempoEmpujado = 0;
    m_bCaidaAtendida = 0;
    m_faseAtado = 0;
    m_flagsAtado = 0;
    m_cuentaAtado = 0;
    m_faseVeneno = 0;
    m_faseOcio = 0;
    m_bEnColumna = 1;
    m_bFlasheo = 0;
    m_fundidoTotal = m_fundidoRestante = -1;
    m_graciaImpacto = 0;
    m_dosisVeneno = 0;
    m_armaPresente = m_armaValor = 0;
    static const uint32_t fila[5] = {Codigo4("AN10"), Codigo4("AN30"), Codigo4("NA10"), Codigo4("NA30"), Codigo4("AN10")};
    // Each of the four rows gets the same five codes; GetSonidosPaso hands out this table itself,
    // not a copy.
    for (auto& f : m_ruidos)
        std::memcpy(f, fila, sizeof f);
    m_pasoOrdenado = m_pasoAplicado = 0;
    m_bAlPaso = 0;
    m_listasGuardadas = 0;
    // The timer serves the creature the behaviour is bound to, through a reset or a load alike.
    m_indicador.Init();
    // Init has just emptied the timer's creature, so the binding must come after it; without it
    // Tick would skip the indicator.
    m_indicador.SetBicho(m_pBicho);
    std::memset(m_posDesnudo, 0, sizeof m_posDesnudo);
    m_sectorDesnudo = nullptr;
    m_numInformados = 0;
    m_voz = 1;
    m_bDesnudo = m_bDesarmado = 0;
}

void ComporPatrullero::FreeComponentes() {
    // The pointer is nulled after the delete, so calling this twice does no harm and the checks on
    // m_pGestor elsewhere stay valid.
    delete m_pGestor;
    m_pGestor = nullptr;
    m_muerte.Free();
    m_vista.Free();
    m_disparo.Free();
    m_reproductor.Free();
    m_postura.Free();
}

// The components go only when the base class answers non-zero, and that same answer is passed on
// to the caller.
int32_t ComporPatrullero::Reset() {
    const int32_t antes = CComportamiento::Reset();
    if (antes) FreeComponentes();
    return antes;
}

// Builds the components from the node's children. The first error is kept in r and the later
// fallible steps are skipped; m_bCargado is then not set here, and Tick does nothing while it is
// unset. Without a node the load still succeeds but makes no movement manager, which is why
// m_pGestor is tested before use throughout.
int32_t ComporPatrullero::Load(CNodoEtiqueta* nodo) {
    Reset();
    Clear();
    int32_t r = 0;
    m_muerte.Init(1);
    if (nodo) {
        if (const CNodoEtiqueta* v = nodo->GetHijo("VIGILADOR")) r = m_vista.LoadParams(v);
        if (r == 0) r = m_disparo.Init(nodo->GetHijo("DISPARADOR"));
        m_reproductor.Init();
        m_postura.Init();
        if (r == 0) {
            // The nothrow form answers null when memory runs out, so that case and a failed Init
            // end the same way: no manager and r = 1.
            m_pGestor = new (std::nothrow) CGestorMovimiento;
            if (!m_pGestor || m_pGestor->Init(nodo->GetHijo("GESTOR_MOVIMIENTO")) != 0) {
                delete m_pGestor;
                m_pGestor = nullptr;
                r = 1;
            }
        }
    } else {
        m_reproductor.Init();
        m_postura.Init();
    }
    // Static, so the loads of all soldiers pass the same two index slots, and what the lookup
    // leaves in them lasts from one load to the next.
    static int32_t indiceAtontado = -2, indiceEmpujado = -2;
    m_tiempoAtontado = ParametroTicks("TIEMPO_ATONTADO", &indiceAtontado, 250);
    m_tiempoEmpujado = ParametroTicks("TIEMPO_EMPUJADO", &indiceEmpujado, 100);
    m_estado = E_PARADO;
    // Load may run before a creature is bound, so the setup that needs one waits for the first
    // Tick that has it.
    m_flags |= FL_PRIMER_TICK;
    m_aleatorio.Set(SEMILLA);
    if (r == 0) m_bCargado = 1;
    return r;
}

// Binds the creature to the components and then the components to each other. The base class goes
// first, and a failure there, in m_muerte or in the manager skips the remaining wiring. The
// manager is optional, but one that refuses the creature is an error.
int32_t ComporPatrullero::SetBicho(CBicho* bicho) {
    int32_t r = CComportamiento::SetBicho(bicho);
    if (r == 0 && bicho) {
        m_postura.SetBicho(bicho);
        m_indicador.SetBicho(bicho);
        if (m_muerte.SetBicho(bicho) != 0) r = 1;
        if (r == 0 && m_pGestor && m_pGestor->SetBicho(bicho) != 0) r = 1;
        if (r == 0) {
            if (m_pGestor) m_pGestor->SetEstadoPostura(&m_postura);
            m_reproductor.SetBicho(bicho);
            m_vista.SetBicho(bicho);
            m_vista.SetGestorMovimiento(m_pGestor);
            m_vista.SetPostura(&m_postura);
            m_muerte.SetGestorMovimiento(m_pGestor);
            m_muerte.SetPostura(&m_postura);
            m_muerte.SetVoz(&m_voz);
            // Only a creature without an object type gets the patrol soldier's; one already set is
            // kept.
            if (!bicho->GetTipoObjeto()) bicho->SetTipoObjeto(TPB_PATRULLERO, nullptr);
            // No weapon kind is given here; BindPatrulla binds the firing component again when the
            // appearance record brings a weapon.
            m_disparo.SetBicho(bicho, 0);
            m_disparo.SetPostura(&m_postura);
            if (m_pGestor) m_pGestor->SetComponenteDisparo(&m_disparo);
        }
    }
    if (bicho) bicho->m_tipoTraza = 3;
    return r ? 1 : 0;
}

void ComporPatrullero::ClearBicho() {
    // The masks are cleared through m_pBicho, so this comes before the base class's ClearBicho,
    // which runs last. In between, the links among components are undone along with their creature
    // bindings.
    if (m_pBicho) ClearMascarasBicho(m_pBicho);
    m_reproductor.ClearBicho();
    m_vista.ClearGestorMovimiento();
    m_vista.ClearBicho();
    m_muerte.ClearGestorMovimiento();
    if (m_pGestor) {
        m_pGestor->ClearComponenteDisparo();
        m_pGestor->ClearBicho();
    }
    m_disparo.ClearBicho();
    m_muerte.ClearBicho();
    m_postura.SetBicho(nullptr);
    m_indicador.ClearBicho();
    CComportamiento::ClearBicho();
}

bool ComporPatrullero::GetNombrePieza(char* nombre) {
    if (nombre) {
        // The caller's buffer must hold 32 bytes; a longer weapon name is cut to 31 characters. A
        // null buffer just gets the answer true.
        std::snprintf(nombre, 32, "%s", m_disparo.GetNombreArma());
    }
    return true;
}

void ComporPatrullero::SetPatrulla(CPatrullaSoldados* patrulla) {
    m_pPatrulla = patrulla;
    // A patrol that is also a named world object is followed by a weak link, so that its going away
    // is seen instead of leaving the soldier with a dead commander.
    CReceptorMensajes* objeto = dynamic_cast<CReceptorMensajes*>(patrulla);
    m_refPatrulla.Set(objeto);
    // The flag tells two empty references apart: with 1 the patrol has gone away, with 0 it never
    // was an object that could be followed and the plain pointer is used.
    m_bPatrullaSeguible = objeto ? 1 : 0;
    // The tip text names his place in the column, whatever his appearance says.
    if (patrulla && m_pBicho) m_pBicho->m_codigoTexto = IsLider() ? Codigo4("JEPA") : Codigo4("PATU");
}

CPatrullaSoldados* ComporPatrullero::GetPatrulla() const {
    // A followed patrol that has gone answers null even before SinPatrulla has cleared the raw
    // pointer, so callers should use this method and not m_pPatrulla.
    if (m_bPatrullaSeguible && m_refPatrulla.IsNula()) return nullptr;
    return m_pPatrulla;
}

// Runs when the patrol makes the soldier; SetPatrulla alone renews the link without handing out
// equipment. The patrol is bound first because it supplies the animation and appearance names from
// which the uniform, the voice and the weapon are found. Without a creature only the binding is
// made, and the answer is 0.
int32_t ComporPatrullero::BindPatrulla(CPatrullaSoldados* patrulla) {
    m_voz = 1;
    SetPatrulla(patrulla);
    if (!m_pBicho) return 0;
    CBicho* yo = m_pBicho;
    const char* ani = patrulla ? patrulla->GetAnimMiembro(yo) : "";
    const char* nombreAspecto = patrulla ? patrulla->GetAspectoMiembro(yo) : "";
    const int32_t aspecto = GetAspectoPorNombre(nombreAspecto ? nombreAspecto : "");
    int32_t r = 0;
    const CParametrosGlobales* g = g_pParametrosGlobales;
    char uniforme[64];
    // A uniform object is made only when uniforms are not virtual, he carries none yet and the
    // table names one for his figure. The second test keeps a soldier who already has one from
    // getting another.
    if (!(g && g->m_bUniformeVirtual) && !yo->TieneItemDeTipo(TPB_TRAJEGENERICO) &&
        GetNombreUniforme(uniforme, sizeof uniforme, ani ? ani : "", aspecto)) {
        CMundo* m = GetMundo();
        const char* esc = m ? m->GetNombreEscenario(yo->GetEscenario()) : nullptr;
        char texto[320];
        // The uniform is created through a macro text, at the soldier's position and under a name
        // built from his own; an unnamed scenario becomes EXTERIOR.
        std::snprintf(texto, sizeof texto, " MACRO %s Token U_%s PosMundo [ .XYZ ( %f %f %f ) .ESC %s ] ENDMACRO ",
                      uniforme, yo->GetNombre(), double(yo->GetPosicion()[0]), double(yo->GetPosicion()[1]),
                      double(yo->GetPosicion()[2]), esc ? esc : "EXTERIOR");
        if (CBicho* traje = CreateBichoMacro(texto, CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_EJEC |
                                                        CMundo::CAT_FLAS)) {
            yo->AddItem(traje, false, -1, -1);
        } else {
            r = 1;
            Traza("el uniforme %s no se crea", uniforme);
        }
    }
    CRegistroTraje traje;
    const bool conTraje = GetRegistroTraje(&traje, ani ? ani : "", aspecto);
    if (conTraje) {
        // The record's nation overrides the voice of 1 set at the start: 1 for the German nation,
        // 0 for any other. Without a record the 1 stands.
        m_voz = traje.nacion == NACION_ALEMANA ? 1 : 0;
        if (traje.bEspecial) {
            // A special uniform's wearer sees at full range those who would hide from an ordinary one.
            yo->Flags(11) |= 1u << 31;
            if (VistaTriangular* v = yo->GetVista()) v->SetFlags(v->GetFlags() | Vista::FL_VE_OCULTOS);
            Traza("uniforme especial: su vista alcanza a los ocultos");
        }
    }
    int32_t tipoArma = 0;
    // A uniform that could not be made (r = 1) also stops the weapon, while the voice and the
    // special sight above have already been applied.
    if (r == 0 && conTraje && traje.tipoArma != 0) {
        // A virtual weapon is his built-in one; otherwise the uniform's weapon goes into his inventory.
        if (g && g->m_bArmaVirtual) {
            // tipoArma ends as the record's kind when weapons are virtual, or when the weapon
            // object could not be made, so he still has a built-in one. It stays 0 when the object
            // was made. A failed weapon does not change the answer r.
            tipoArma = traje.tipoArma;
        } else {
            bool tiene = false;
            if (CreateArmaTraje(yo, ani, aspecto, &tiene) != 0) {
                Traza("el arma de su traje no se crea");
                tipoArma = traje.tipoArma;
            }
        }
        m_disparo.SetBicho(yo, tipoArma);
    }
    Traza("en la patrulla, %s: traje %s, arma %s, voz %d", IsLider() ? "jefe" : "soldado",
          conTraje ? "de la tabla" : "ninguno", m_disparo.GetNombreArma(), m_voz);
    return r;
}

CBicho* ComporPatrullero::GetLider() const {
    CPatrullaSoldados* p = GetPatrulla();
    return p ? p->GetLider() : nullptr;
}

bool ComporPatrullero::IsLider() const {
    // The test of m_pBicho matters: without it, a soldier with no creature and no leader would
    // compare null with null and count as the leader.
    return m_pBicho && GetLider() == m_pBicho;
}

bool ComporPatrullero::EnAccion() const {
    return m_pBicho && !(m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2));
}

// Stricter than the creature's own answer: a living soldier stripped of his uniform or his weapon
// counts as not alive here.
bool ComporPatrullero::EstaVivo() const {
    return m_pBicho && m_pBicho->EstaVivo() && !m_bDesnudo && !m_bDesarmado;
}

void ComporPatrullero::PasaAPatrulla(int32_t codigo, void* datos) {
    // While he is in states 47 to 52 (fleeing, tied, stunned, falling, poisoned) nothing he hears
    // is passed on; the message is dropped, not kept for later.
    if (Incapacitado()) {
        Traza("mensaje %d descartado: fuera de combate", codigo);
        return;
    }
    CPatrullaSoldados* p = GetPatrulla();
    // The patrol contract has no way to take messages, so the patrol is cast across to its
    // receiver side; one without that side drops the message like a missing patrol.
    CReceptorMensajes* receptor = p ? dynamic_cast<CReceptorMensajes*>(p) : nullptr;
    if (!receptor) {
        Traza("mensaje %d descartado: sin patrulla", codigo);
        return;
    }
    receptor->RecibeMensaje(codigo, datos);
}

void ComporPatrullero::Indicador(int32_t tipo) {
    // The kinds the soldier shows and the timer's rows that show them: the alarm (kind 4) stays up for
    // the whole alert, the others only a moment.
    static constexpr int32_t kFilaDeTipo[5] = {-1, 3, 2, 1, 4};
    // The range test also keeps the -1 in the table from being used as a row. Kind 1 shows row 3
    // and kind 3 shows row 1, so the two numberings must not be mixed.
    if (tipo <= 0 || tipo > 4)
        m_indicador.Oculta();
    else
        m_indicador.Muestra(kFilaDeTipo[tipo]);
}

// The caller must have checked m_pBicho. Clearing the flag at the end makes this run once per
// Load.
void ComporPatrullero::PrimerTick() {
    m_pBicho->Flags(1) |= COND_EN_PATRULLA;
    m_vista.InvalidateCono();
    // The patrol's categories are added to the creature's own mask, so what it already looked for
    // is kept.
    if (VistaTriangular* v = m_pBicho->GetVista()) v->SetMascaraInteres(v->GetMascaraInteres() | MASCARA_CONO);
    m_flags &= ~FL_PRIMER_TICK;
}

void ComporPatrullero::SinPatrulla() {
    // The patrol that commanded him is gone: he is a soldier on his own now, at the nearest post.
    m_pPatrulla = nullptr;
    // With the flag down, Tick does not come here again on the next tick.
    m_bPatrullaSeguible = 0;
    // A soldier who is dead, inactive or incapacitated loses the patrol but keeps his state and is
    // sent nowhere.
    if (!m_pBicho || !EnAccion() || Incapacitado() || m_estado == E_MUERTO) return;
    CPosicionEstrategica* mejor = nullptr;
    float mejorD = 0.0f;
    for (CPosicionEstrategica* p : GetPosicionesEstrategicas()) {
        // A post counts only if it has a sector, lies in his scenario and is free; one he occupies
        // himself is free for him.
        if (!p || !p->sector || p->escenario != m_pBicho->GetEscenario() || (p->ocupante && p->ocupante != m_pBicho))
            continue;
        const float* a = m_pBicho->GetPosicion();
        const float dx = p->pos[0] - a[0], dy = p->pos[1] - a[1], dz = p->pos[2] - a[2];
        // The squared distance is enough to compare posts and saves the root: offsets of 3, 4 and
        // 0 give 25. On a tie the post found first stays.
        const float d = dx * dx + dy * dy + dz * dz;
        if (!mejor || d < mejorD) {
            mejor = p;
            mejorD = d;
        }
    }
    // The current state is left before m_estado is overwritten below, while the member still says
    // which state is ending.
    LeaveEstado();
    SetPaso(0);
    m_bEnColumna = 0;
    if (mejor && m_pGestor) {
        m_pGestor->RunIrYGirar(mejor->pos, mejor->sector, mejor->angulo, 3.5f, 0, 0, 0, 6, 75);
        Traza("sin patrulla: queda como soldado suelto en el puesto %s", mejor->nombre);
    } else {
        if (m_pGestor) m_pGestor->Stop();
        Traza("sin patrulla: queda como soldado suelto donde esta (ningun puesto)");
    }
    // Walking to the post and turning there stands as his order from now on.
    m_orden = COrdenSoldado(8);
    m_estado = E_IR_Y_GIRAR;
    // A done bit from his last order would make StepEstado return before StepOrdenes, and the walk
    // to the post would not be followed.
    m_flags &= ~(ORDEN_HECHA | ORDEN_FALLIDA);
}

// Hands the patrol this tick's seen creatures, perceived objects and noises, and calls it even
// when all the lists are empty. A creature without sight or hearing just gives empty lists.
void ComporPatrullero::Informa() {
    CPatrullaSoldados* p = GetPatrulla();
    if (!p || !m_pBicho) return;
    std::vector<CEntradaPercibida> vistos, objetos;
    const auto copia = [](const std::vector<CRegistroVisto>& lista, std::vector<CEntradaPercibida>& salida) {
        for (const CRegistroVisto& r : lista) {
            CEntradaPercibida e;
            e.bicho = r.objetivo.Get();
            // An entry whose creature no longer exists is skipped, so the patrol receives no null
            // creature.
            if (!e.bicho) continue;
            std::memcpy(e.pos, r.pos, sizeof e.pos);
            e.sector = r.sector;
            e.tipo = r.cerca;
            salida.push_back(e);
        }
    };
    if (const VistaTriangular* v = m_pBicho->GetVista()) {
        copia(v->GetVistos(), vistos);
        copia(v->GetDummiesVistos(), objetos);
    }
    // A static empty list lets the reference below bind to something lasting when he has no
    // hearing, without copying the noises.
    static const std::vector<CRuido*> ninguno;
    const Oido* oido = m_pBicho->GetOido();
    const std::vector<CRuido*>& ruidos = oido ? oido->GetRuidos() : ninguno;
    // The first two arrays live in local vectors and are gone when this returns, so the patrol
    // must copy what it wants to keep.
    p->PercibirListas(m_pBicho, vistos.data(), int32_t(vistos.size()), objetos.data(), int32_t(objetos.size()),
                      ruidos.data(), int32_t(ruidos.size()));
}

// One frame of the soldier. A lost patrol is dealt with first, so everything after it already sees
// a soldier on his own. The components advance before StepEstado, which therefore judges this
// tick's impact, movement and sight and not those of the last one.
void ComporPatrullero::Tick() {
    if (!m_bCargado || !m_pBicho) return;
    if (m_bPatrullaSeguible && m_refPatrulla.IsNula()) SinPatrulla();
    if (m_graciaImpacto > 0) --m_graciaImpacto;
    // A weapon whose kind is 0 counts as none: m_armaPresente is then 1, and 3 with any other
    // kind.
    m_armaValor = m_disparo.HasArma() ? m_disparo.GetTipoArma() : 0;
    m_armaPresente = m_armaValor ? 3 : 1;
    if (m_flags & FL_PRIMER_TICK) PrimerTick();
    m_muerte.Update();
    m_disparo.Update();
    m_reproductor.Update();
    // His sight is not updated while he is stepping aside.
    if (!(m_flags & FL_APARTANDOSE)) m_vista.Update(1);
    if (m_indicador.bicho) m_indicador.Update();
    if (m_pGestor) m_pGestor->Update();
    // Only the order kinds with a target (19, 21, 22, 23 and 32) follow one, and the tracking is
    // brought up to date before the state uses it.
    if (IsOrdenConObjetivo(m_orden.Tipo)) UpdateSeguimiento();
    StepEstado();
    MarcharAlPaso();
}

// Decides what the tick is spent on, the first match winning: an impact still playing, a death,
// stepping aside, and last the order. Before that, a soldier in action who is not incapacitated
// copies the patrol's state word and reports what he perceives, even during an impact.
void ComporPatrullero::StepEstado() {
    // The seen creature holds for one tick only.
    m_visto.Set(nullptr);
    CPatrullaSoldados* p = GetPatrulla();
    if (!Incapacitado()) {
        // These two bits describe the current tick, so they are lowered here and whatever applies
        // has to raise them again. The done and failed bits stay.
        m_flags &= ~(OCUPADO | OBJETIVO_CAMBIADO);
        if (EnAccion()) {
            // What can be done to him follows what his patrol is doing.
            const uint32_t palabra = p ? p->GetFlagsEstado() : MASCARA_DESPIERTO;
            m_pBicho->m_palabrasPatrulla.estado = palabra;
            GetMascarasBicho(m_pBicho).mascaras[0] = palabra;
            if (p) m_pBicho->Flags(1) &= ~COND_EN_PATRULLA;
            Informa();
        }
    }
    if (m_flags & FL_IMPACTO) {
        // Until the impact has settled, nothing below runs and FL_IMPACTO stays up, so the order
        // and its state wait.
        if (m_muerte.GetEstado() != CComponenteMuerte::ASENTADO) return;
        m_flags &= ~FL_IMPACTO;
        MotorAutomatico(true);
        // Once settled there are three outcomes: a soldier out of action passes to E_MUERTO, an
        // incapacitated one keeps his state, and any other starts his stored order again. The
        // state itself is stepped from the next tick on.
        if (!EnAccion()) {
            LeaveEstado();
            SetPaso(0);
            EndMuerte();
            m_estado = E_MUERTO;
        } else if (!Incapacitado()) {
            RunOrden();
        }
        return;
    }
    // Killed by anything else than a hit he took as an impact (a blast, a fall): he dies all the same.
    if (!EnAccion() && m_estado != E_MUERTO) {
        LeaveEstado();
        SetPaso(0);
        EndMuerte();
        m_estado = E_MUERTO;
        return;
    }
    if (m_flags & FL_APARTANDOSE) {
        UpdateApartarse();
        return;
    }
    // A dead soldier fades whatever his last order left in the status word.
    if ((m_flags & ORDEN_HECHA) && !Incapacitado() && m_estado != E_MUERTO) return;
    StepOrdenes();
}
