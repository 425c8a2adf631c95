// Taking an item: the walk to it, the turn, the taking animation with its timed event, the merge into
// a stack or the place in the inventory, and the saved form.
#include "Juego/AccionesUsuario/AUCoger.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <vector>

namespace {

// The handling point's kind the walk to an item ends at.
constexpr int32_t PUNTO_MANEJO_COGER = 6;
constexpr int32_t SITUACION_BUCEANDO = 6;
// The item's take-mask bit of a boat; the plain item class.
constexpr uint32_t MASCARA_BARCA = 0x8;
constexpr uint32_t MASCARA_OBJETO = 0x2;
// Bit 0, which MASCARA_COGER leaves out: 0xcfffe & 0x1 is 0, so this action's own mask does not
// admit a body. The bit has to reach flagsCoger from somewhere else.
constexpr uint32_t MASCARA_CUERPO = 0x1;
// A generic suit of this data kind is put on at once.
constexpr int32_t TRAJE_PUESTO_AL_COGER = 4;
constexpr uint32_t COMPOR_SIN_TRAJES = 0x40;
// An armed mine's data bit; an active bomb's; the unit's status bit that renumbers bombs taken.
constexpr uint32_t MINA_ARMADA = 0x4;
constexpr uint32_t BOMBA_ACTIVA = 0x8;
// Read from flagsEstado2 in TomaSuelto: a unit that has it clears BOMBA_ACTIVA in the data of a
// bomb it takes.
constexpr uint32_t ESTADO2_RENUMERA_BOMBAS = 0x1000000;
// TakeResultado copies this bit from flagsEstado2 into flagsCoger without shifting it, so its
// value has to stay equal to MASCARA_BARCA.
constexpr uint32_t ESTADO2_COGER = 0x8;

bool IsInactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}

// In the world and not on its way out of it.
bool IsEnMundo(const CBicho* b) {
    return (b->m_estadoMundo & CMundo::EST_EN_MUNDO) && !(b->m_estadoMundo & CMundo::EST_EN_BAJAS);
}

bool IsEscalaOGancho(int32_t tipo) {
    return tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA || tipo == TPB_GANCHO;
}

// The same test decides in IsObjetoValido whether such a suit may be taken; there it skips the
// inventory checks, since a worn suit needs no room.
bool IsTrajePuesto(const CBicho* objeto, const ComporUsuario* compor) {
    return objeto->GetTipoObjeto() == TPB_TRAJEGENERICO && GetDatoTipo(objeto, 0) == TRAJE_PUESTO_AL_COGER &&
           compor && !(compor->GetFlagsCompor() & COMPOR_SIN_TRAJES);
}

ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// The ladder or hook's record: whether it hangs, and whether a unit uses it.
struct CEstadoColgado {
    bool registro = false, colgado = false, enUso = false;
};
// An item without a record gives all three fields false, so callers must look at registro before
// they read the other two as facts.
CEstadoColgado EstadoColgado(const CBicho* objeto) {
    CEstadoColgado e;
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(objeto);
    if (!d) return e;
    e.registro = true;
    // Placed on a border counts as hung too: taken as a plain item, it would sit in the kit with its
    // record still placed and the route search still climbing it.
    e.colgado = d->colgada != 0 || d->colocada != 0;
    e.enUso = d->enUso != 0;
    return e;
}

} // namespace

// Missing type data counts as closed, and so does an empty box, which is then treated like any
// other item.
bool AUCoger::IsCajaAbierta(const CBicho* objeto) {
    if (!objeto || objeto->GetTipoObjeto() != TPB_CAJA) return false;
    const auto* cerrada = static_cast<const uint8_t*>(objeto->GetDatosTipo());
    return cerrada && !*cerrada && objeto->GetNumItems() > 0;
}

// The order decides: an open box is the plain class even if it sets a mask of its own, then comes
// the entity's own mask, then the fallbacks. 0 means no unit can take it, because Tick ANDs the
// result with flagsCoger.
uint32_t AUCoger::GetMascaraObjeto(const CBicho* objeto) {
    if (!objeto) return 0;
    if (IsCajaAbierta(objeto)) return MASCARA_OBJETO;
    const uint32_t m = FindMascarasBicho(objeto).mascaras[1];
    if (m) return m;
    if (objeto->m_bTieneTamanoCuadricula) return MASCARA_OBJETO;
    // A soldier out of action is a body to carry.
    const int32_t t = objeto->GetTipoObjeto();
    return (t == TPB_SOLDADO || t == TPB_PATRULLERO) && IsInactivo(objeto) ? MASCARA_CUERPO : 0;
}

bool AUCoger::IsObjetoValido(const CBicho* unidad, const ComporUsuario* compor, CBicho* objeto) {
    if (!objeto || !unidad) return false;
    // An item the unit already carries is valid before anything else is asked; the next test would
    // refuse it for having a carrier.
    if (objeto->GetPortador() == unidad) return true;
    if (IsInactivo(objeto) || objeto->GetPortador() || objeto->GetPropietario() || !IsEnMundo(objeto)) return false;
    if (objeto->GetTipoObjeto() == TPB_TRAJEGENERICO && GetDatoTipo(objeto, 0) == TRAJE_PUESTO_AL_COGER)
        return compor && !(compor->GetFlagsCompor() & COMPOR_SIN_TRAJES);
    CBicho* u = const_cast<CBicho*>(unidad);
    // One item that fits is enough, and the box itself is not measured. VaciaCaja later leaves
    // behind whatever does not fit.
    if (IsCajaAbierta(objeto)) {
        for (const CEntradaItem* e : objeto->GetInventario()->GetLista())
            if (e->objeto && u->CabeItem(e->objeto)) return true;
        return false;
    }
    // When a stack to merge with exists, it alone decides: if the two cannot be stacked the item
    // is refused, even with free room in the inventory. TomaSuelto follows the same rule.
    if (CBicho* pila = u->FindItemFusionable(objeto)) return CanApilarObjetos(pila, objeto);
    return u->CabeItem(objeto);
}

// Leaves m_mascaraCoger alone: that is the ability given by Load, not part of one taking, and it
// has to outlive every End. Load and a reading Serialize reset it themselves.
void AUCoger::Limpia() {
    m_fase = FASE_QUIETO;
    m_cuentaAtras = 0;
    m_bAnimacionIniciada = 0;
    m_bEscalaLista = m_bGanchoListo = m_bCogido = 0;
    m_objeto.Set(nullptr);
}

int32_t AUCoger::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_mascaraCoger = 0;
    const int32_t r = CAccionUsuario::Load(nodo);
    // Set only when the base loaded well, so a failed load leaves the unit without any class from
    // this action.
    if (r == 0) m_mascaraCoger = MASCARA_COGER;
    return r;
}

int32_t AUCoger::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Once taken, the item may be merged, worn or out of the world and would fail the tests; the flag
// lets the rest of the animation play out.
bool AUCoger::EsValido() {
    if (m_bCogido) return true;
    return IsObjetoValido(m_pBicho, m_pCompor, m_objeto.Get());
}

void AUCoger::Acaba(const char* porque) {
    if (m_pBicho) {
        // The names are traced before End, which clears the reference to the item.
        CBicho* o = m_objeto.Get();
        plat::Traza("AUCoger: %s deja de coger %s (%s)", m_pBicho->GetNombre(), o ? o->GetNombre() : "-", porque);
    }
    End(FIN_PROPIO);
}

bool AUCoger::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    switch (orden->Verbo) {
    case V_COGE_BICHO:
        Inicia(*orden);
        return true;
    case V_DEJA_DE_IR:
        // The stop order counts as handled in every phase but acts on the walk alone: a turn, a
        // wait or a taking under way goes on.
        if (m_fase != FASE_YENDO || !m_pCompor) return true;
        // Upright, the unit brakes and Tick ends the action once it has stopped; in any other
        // posture it ends at once.
        if (m_pCompor->GetModoPostura() == 0) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    default:
        return false;
    }
}

void AUCoger::Inicia(const COrdenBicho& orden) {
    CBicho* objeto = orden.GetRef<CBicho>(0);
    if (!objeto || !m_pCompor || !m_pBicho) return;
    // A repeated order for the item being taken is swallowed, so the animation does not start
    // over.
    if (m_fase == FASE_COGIENDO && objeto == m_objeto.Get()) return;
    // The previous taking is wiped here by hand and not through End, which would still take an
    // item the hands were reaching for.
    m_objeto.Set(nullptr);
    m_fase = FASE_QUIETO;
    m_bEscalaLista = m_bGanchoListo = m_bCogido = 0;
    m_cuentaAtras = 0;
    if (m_bAnimacionIniciada) m_pCompor->StopAnimacion();
    m_bAnimacionIniciada = 0;
    // Set before the checks because each refusal below leaves through Acaba, and End sets it back
    // to 0.
    m_pCompor->SetOcupado(1);
    m_objeto.Set(objeto);
    if (!EsValido()) {
        Fail(m_pBicho, VOZ_NEGACION);
        Acaba("no puede cogerlo");
        return;
    }
    CBicho* ventana = m_pBicho->m_pVentana;
    if (!ventana) {
        // The walk can be refused by the return value or show up at once as a failed movement
        // state; both count as not reachable. Only a Correr of exactly 1 makes the unit run.
        if (m_pCompor->GoToBicho(objeto, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                                 PUNTO_MANEJO_COGER) != 0 ||
            m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
            Fail(m_pBicho, VOZ_NEGACION);
            Acaba("no llega");
            return;
        }
        m_fase = FASE_YENDO;
        plat::Traza("AUCoger: %s va a coger %s", m_pBicho->GetNombre(), objeto->GetNombre());
        Finish(m_pBicho, VOZ_EMPEZAR);
        return;
    }
    // At a window only a ladder or hook hung there and unused can be taken: it is asked up first.
    const CEstadoColgado e = EstadoColgado(objeto);
    if (IsEscalaOGancho(objeto->GetTipoObjeto()) && e.registro && e.colgado && !e.enUso) {
        const bool gancho = objeto->GetTipoObjeto() == TPB_GANCHO;
        // The answer arrives through RecibeMensaje and only raises a flag, cleared above, so it is
        // not lost even if it comes during this very call; Tick acts on it later.
        objeto->RecibeMensaje(gancho ? MSG_SUBE_GANCHO : MSG_SUBE_ESCALA, m_pBicho);
        m_fase = FASE_ESPERA_SUBIDA;
        plat::Traza("AUCoger: %s sube %s desde la ventana", m_pBicho->GetNombre(), objeto->GetNombre());
        Finish(m_pBicho, VOZ_EMPEZAR);
        return;
    }
    Acaba("desde una ventana");
}

// Reached from Tick with the unit at the item and facing it. A hung ladder or hook is asked up
// first, one in use or without a record ends the action, and one that is not hung is taken like
// any other item.
void AUCoger::Aproxima() {
    CBicho* objeto = m_objeto.Get();
    if (!objeto) return;
    const int32_t tipo = objeto->GetTipoObjeto();
    if (IsEscalaOGancho(tipo)) {
        const CEstadoColgado e = EstadoColgado(objeto);
        if (!e.registro || e.enUso) {
            Acaba("en uso");
            return;
        }
        if (e.colgado) {
            objeto->RecibeMensaje(tipo == TPB_GANCHO ? MSG_SUBE_GANCHO : MSG_SUBE_ESCALA, m_pBicho);
            m_fase = FASE_ESPERA_SUBIDA;
            return;
        }
    }
    EmpiezaCoger();
}

// -1 means no animation, which makes EmpiezaCoger take the item at once, as with a boat in posture
// mode 4. Diving is tested before the posture and overrides it. The index is not stored: Tick asks
// again to find the timed mark.
int32_t AUCoger::EligeAnimacion() const {
    const CBicho* objeto = m_objeto.Get();
    if (SituacionUnidad(m_pBicho) == SITUACION_BUCEANDO) return IndexOfAnimacion("COGER_BUCEANDO");
    const bool barca = objeto && (GetMascaraObjeto(objeto) & MASCARA_BARCA);
    switch (m_pCompor ? m_pCompor->GetModoPostura() : -1) {
    case 0:
        return IndexOfAnimacion(barca ? "COGER_ZODIAK" : "COGER");
    case 4:
        return barca ? -1 : IndexOfAnimacion("COGER_EN_TIERRA");
    default:
        return -1;
    }
}

void AUCoger::EmpiezaCoger() {
    CBicho* objeto = m_objeto.Get();
    if (!EsValido() || !objeto) {
        Acaba("ya no se puede coger");
        return;
    }
    objeto->RecibeMensaje(MSG_EMPIEZA_COGER, m_pBicho);
    // 1 is the count that makes the deed immediate. An animation of 40 frames raises it to 40, and
    // Tick counts that down.
    m_cuentaAtras = 1;
    const int32_t animacion = EligeAnimacion();
    const int32_t frames = animacion >= 0 ? m_pBicho->GetNumFrames(animacion) : 0;
    if (frames > 0) {
        m_cuentaAtras = frames;
        m_pCompor->PlayAnimacion(animacion);
    }
    if (m_cuentaAtras == 1) {
        // No animation: the deed happens at once.
        Toma();
        // Set before End, which would otherwise see an item not yet taken.
        m_bCogido = 1;
        End(FIN_PROPIO);
        return;
    }
    m_bAnimacionIniciada = 1;
    m_fase = FASE_COGIENDO;
}

// Does the deed but leaves m_bCogido to its callers, which set it right after. An item already
// carried needs nothing more.
void AUCoger::Toma() {
    CBicho* objeto = m_objeto.Get();
    if (m_bCogido) return;
    if (!objeto || !IsObjetoValido(m_pBicho, m_pCompor, objeto)) {
        Acaba("ya no se puede coger");
        return;
    }
    if (objeto->GetPortador() == m_pBicho) return;
    if (IsCajaAbierta(objeto)) {
        VaciaCaja(objeto);
        return;
    }
    TomaSuelto(objeto);
}

void AUCoger::VaciaCaja(CBicho* caja) {
    // The contents are copied first because DropItemEn takes items out of the list that would be
    // walked.
    std::vector<CBicho*> dentro;
    for (const CEntradaItem* e : caja->GetInventario()->GetLista())
        if (e->objeto) dentro.push_back(e->objeto);
    for (CBicho* objeto : dentro) {
        // Asked again for each item, since those already taken have used up room. What does not
        // fit stays in the box.
        if (!m_pBicho->CabeItem(objeto)) continue;
        caja->DropItemEn(objeto, caja->GetPosicion(), caja->GetSector(), caja->GetEscenario());
        plat::Traza("AUCoger: %s saca %s de %s", m_pBicho->GetNombre(), objeto->GetNombre(), caja->GetNombre());
        TomaSuelto(objeto);
    }
}

void AUCoger::TomaSuelto(CBicho* objeto) {
    // The script is told first, while the item is still whole: further down it may be merged, worn
    // or removed from the world.
    if (ISeccionesScript* g = Guion()) g->OnMeteObjeto(objeto, m_pBicho);
    CMundo* mundo = GetMundo();
    if (IsTrajePuesto(objeto, m_pCompor)) {
        objeto->SetPintable(0);
        m_pCompor->SetTraje(objeto);
        if (mundo) mundo->RemoveBicho(objeto);
        plat::Traza("AUCoger: %s se pone %s", m_pBicho->GetNombre(), objeto->GetNombre());
        return;
    }
    if (!m_pBicho->GetInventario()) return;
    const int32_t tipo = objeto->GetTipoObjeto();
    // Only the armed bit counts: data 5 (binary 101) sends the message, data 3 (binary 011) does
    // not.
    if ((tipo == TPB_MINA || tipo == TPB_MINACONTRACARRO) && (GetDatoTipo(objeto, 0) & MINA_ARMADA))
        objeto->RecibeMensaje(MSG_MINA_COGIDA, nullptr);
    if (IsObjetoApilable(objeto)) {
        if (CBicho* pila = m_pBicho->FindItemFusionable(objeto)) {
            if (!CanApilarObjetos(pila, objeto)) {
                plat::Traza("AUCoger: %s no apila %s sobre %s", m_pBicho->GetNombre(), objeto->GetNombre(),
                            pila->GetNombre());
                return;
            }
            // The result names the object left over. If it is the new item, that one leaves the
            // world; if it is another, that one is dropped hidden and the new item takes a place
            // in the inventory.
            CBicho* sobra = m_pBicho->FusionaItem(objeto);
            if (sobra == objeto) {
                objeto->SetPintable(0);
                if (mundo) mundo->RemoveBichoListas(objeto, 1023);
            } else if (sobra) {
                m_pBicho->DropItemOculto(sobra);
                if (mundo) mundo->RemoveBichoListas(sobra, 1023);
                m_pBicho->AddItem(objeto, false, -1, -1);
            }
            plat::Traza("AUCoger: %s apila %s en %s", m_pBicho->GetNombre(), objeto->GetNombre(), pila->GetNombre());
            // Removed last, because the trace above still reads the item's name and the leftover
            // may be that item.
            if (sobra && mundo) mundo->RemoveBicho(sobra);
            return;
        }
    }
    if (tipo == TPB_CAJA_GRANADAS) {
        objeto->TransfiereItems(m_pBicho);
        // The box goes only when everything was transferred; otherwise it stays selectable with
        // the rest inside.
        if (objeto->GetNumItems() == 0) {
            objeto->SetPintable(0);
            if (mundo) mundo->RemoveBichoListas(objeto, CMundo::CAT_SELE);
        }
        plat::Traza("AUCoger: %s vacia %s", m_pBicho->GetNombre(), objeto->GetNombre());
        return;
    }
    if (!m_pBicho->CabeItem(objeto)) return;
    m_pBicho->AddItem(objeto, false, -1, -1);
    // Only the active bit is cleared and the others are kept: data 0xD becomes 0x5.
    if (tipo == TPB_BOMBA_ACT && m_pCompor &&
        (m_pCompor->GetInfo().bloque.flagsEstado2 & ESTADO2_RENUMERA_BOMBAS))
        if (auto* d = static_cast<int32_t*>(objeto->GetDatosTipo())) d[0] &= ~int32_t(BOMBA_ACTIVA);
    plat::Traza("AUCoger: %s coge %s", m_pBicho->GetNombre(), objeto->GetNombre());
}

void AUCoger::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // One state serves both the walk and the turn: it describes the last movement asked for, and
    // the phase tells which that was.
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO: {
        if (!EsValido()) {
            Acaba("el objeto ya no esta");
            return;
        }
        if (mov == GESTOR_FALLADO) {
            Acaba("no llega");
            return;
        }
        if (mov != GESTOR_CUMPLIDO) return;
        m_pCompor->StopMovimiento();
        CBicho* objeto = m_objeto.Get();
        // Checked on arrival against the mask TakeResultado helps to fill. An item of class 0x1
        // gives 0 against 0xcfffe and is refused unless something else added that bit.
        if (!(GetMascaraObjeto(objeto) & m_pCompor->GetInfo().bloque.flagsCoger)) {
            Acaba("no es de los que coge");
            return;
        }
        // Stays off through the turn and the animation. End turns it on again, so every way out
        // from here has to pass through End.
        m_pBicho->SetMotorAutomatico(false);
        if (!IsBichoDelante(m_pBicho, objeto, 2.0f)) {
            m_pCompor->TurnToPunto(objeto->GetPosicion());
            m_fase = FASE_GIRANDO;
            return;
        }
        Aproxima();
        return;
    }
    case FASE_COGIENDO:
        if (!EsValido()) {
            Acaba("el objeto ya no esta");
            return;
        }
        // Without a mark the item is not taken here: the count runs out and End takes it, as
        // m_bCogido is still 0.
        if (!m_bCogido) {
            const int32_t animacion = EligeAnimacion();
            const int32_t marca =
                animacion >= 0 && m_pBicho->TieneMarcasTiempo(animacion) ? m_pBicho->GetMarcaTiempo(animacion, "") : -1;
            if (marca >= 0 && m_pBicho->EstaEnFrame(animacion, marca)) {
                Toma();
                m_bCogido = 1;
                // The frame of the mark counts too, so the countdown keeps step with the
                // animation.
                m_cuentaAtras--;
                return;
            }
        }
        if (m_cuentaAtras > 0) m_cuentaAtras--;
        if (m_cuentaAtras <= 0) End(FIN_PROPIO);
        return;
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    case FASE_GIRANDO:
        if (!EsValido()) {
            Acaba("el objeto ya no esta");
            return;
        }
        // A failed turn also goes on to the taking; the facing is not tested again.
        if (mov != GESTOR_EN_MARCHA) Aproxima();
        return;
    case FASE_ESPERA_SUBIDA:
        // No validity test is needed while waiting, because EmpiezaCoger makes it before touching
        // the item.
        if (m_bEscalaLista || m_bGanchoListo) EmpiezaCoger();
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

bool AUCoger::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_ESCALA_ARRIBA) m_bEscalaLista = 1;
    if (codigo == MSG_GANCHO_ARRIBA) m_bGanchoListo = 1;
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

// Every finish goes through here: the normal one, a refusal and an interruption. It must work from
// any phase and with no item set.
void AUCoger::End(int32_t /*modo*/) {
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        if (m_bAnimacionIniciada) m_pCompor->StopAnimacion();
    }
    CBicho* objeto = m_objeto.Get();
    // Cut short while the hands already reach for it: the item is taken all the same.
    if (!m_bCogido && (m_fase == FASE_COGIENDO || m_fase == FASE_ESPERA_SUBIDA) && objeto &&
        IsObjetoValido(m_pBicho, m_pCompor, objeto)) {
        // The item is still on its way up, so it is told not to wait, unless it has already
        // reported being up.
        if (m_fase == FASE_ESPERA_SUBIDA) {
            const bool gancho = objeto->GetTipoObjeto() == TPB_GANCHO;
            if (gancho && !m_bGanchoListo) objeto->RecibeMensaje(MSG_GANCHO_SIN_ESPERA, nullptr);
            if (!gancho && !m_bEscalaLista) objeto->RecibeMensaje(MSG_ESCALA_SIN_ESPERA, nullptr);
        }
        // Idle before Toma, because Toma can call Acaba and so End again; with this phase the
        // nested call does not try to take the item a second time.
        m_fase = FASE_QUIETO;
        Toma();
        m_bCogido = 1;
    }
    Limpia();
    if (m_pCompor) m_pCompor->SetOcupado(0);
}

void AUCoger::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    // Bits are added to what others have put there, not replaced. With flagsEstado2 at 0x1000008
    // the first part gives 0x8, which the loaded mask already holds.
    info->bloque.flagsCoger |= (info->bloque.flagsEstado2 & ESTADO2_COGER) | m_mascaraCoger;
}

int32_t AUCoger::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        // Limpia spares the mask, so a read clears it separately; otherwise a failed read would
        // leave the old ability in place.
        Limpia();
        m_mascaraCoger = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Three filler bytes follow the one-byte flag, so the mask after them starts on a multiple of
    // four. They are part of the saved form and must stay in both directions.
    uint8_t relleno[3] = {};
    int32_t r = SerializeI32(bEscribe, &m_fase, flujo);
    r |= SerializeI32(bEscribe, &m_cuentaAtras, flujo);
    r |= SerializeU8(bEscribe, &m_bAnimacionIniciada, flujo);
    for (uint8_t& b : relleno)
        r |= SerializeU8(bEscribe, &b, flujo);
    r |= SerializeU32(bEscribe, &m_mascaraCoger, flujo);
    r |= SerializeU8(bEscribe, &m_bEscalaLista, flujo);
    r |= SerializeU8(bEscribe, &m_bGanchoListo, flujo);
    r |= SerializeU8(bEscribe, &m_bCogido, flujo);
    if (r != 0) {
        Limpia();
        return 1;
    }
    // Tested only when reading: a phase of 6 or -1, or a negative count, rejects the saved game's
    // data before Tick can act on it.
    if (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_ESPERA_SUBIDA || m_cuentaAtras < 0)) {
        plat::Traza("AUCoger: fase %d no valida en la partida", m_fase);
        Limpia();
        return 1;
    }
    if (SerializeRefBichoReferencia(bEscribe, &m_objeto, flujo) != 0) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}
