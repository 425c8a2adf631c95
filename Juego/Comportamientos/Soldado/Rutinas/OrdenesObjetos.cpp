// The mode-3 orders that work on something of the world: firing at a target, guarding and firing from
// a position, using an object, cutting a wire fence, taking a seat, boarding a vehicle, an animation
// sequence and torturing; and the orders' sub-record of the saved soldier.
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CEsquemaHuida.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {
// The longest countdown a saved dramatic view may carry: far beyond any mission.
constexpr int32_t MAX_CUENTA_VISTA = 1 << 24;

int32_t Estado(const CGestorMovimiento* g) {
    return g ? g->GetEstado() : GESTOR_FALLADO;
}

// Being inside is not enough: the seat must also report state 1, so a soldier who is still getting
// in or out does not count as seated.
bool Sentado(const CBicho* b) {
    const COcupacionAsiento* o = b->GetOcupacionAsiento();
    return o && o->IsDentro() && o->GetEstado() == 1;
}

// Both bounds can come out: for 1 and 3 the span is 3, the remainder is 0 to 2 and the result 1 to
// 3.
int32_t Entre(CAleatorio& a, int32_t minimo, int32_t maximo) {
    // The span in 64 bits: the bounds may come from a saved game, and no pair of them may overflow.
    const uint64_t span = uint64_t(int64_t(maximo) - int64_t(minimo)) + 1u;
    // The remainder is taken only when the maximum is greater. Bounds 5 and 4 give a span of 0,
    // and the test returns 5 without dividing by it or drawing a number.
    return maximo > minimo ? int32_t(int64_t(minimo) + int64_t(a.Next() % span)) : minimo;
}

} // namespace

// Firing at a target (order 4): turn, draw when needed, one shot, holster.
bool COrdenesSoldado::StartDispararA(const float* pos, CSector* sector, CBicho* objetivo) {
    // True tells the caller that the target cannot be fired at and the script may go on; false
    // means the order was deferred or is under way.
    if (Aplaza(1, ORD_DISPARAR_A)) return false;
    Entra(ORD_DISPARAR_A, 0);
    m_objetivo.Set(objetivo);
    std::copy(pos, pos + 3, m_pos);
    m_sector = sector;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // Stays off for the whole order; Exit turns it on again.
    m_s.m_pBicho->SetMotorAutomatico(false);
    // In these three posture modes he draws first, in step 4, and looks at the target afterwards.
    // In the others he looks first, in step 1, and draws after that.
    if (const int32_t m = m_s.m_postura.GetModo(); m == 3 || m == 7 || m == 8) {
        Sub(4);
        m_s.m_disparo.Desenfunda();
        return false;
    }
    // Must come before the look, because Sub resets the view or starts a sweep and would undo it.
    Sub(1);
    CLugarPercibido lugar{{m_pos[0], m_pos[1], m_pos[2]}, m_sector};
    // A target out of his scenario is not fired at.
    if (!m_s.m_vista.IsEnMiEscenario(lugar)) return true;
    m_s.m_vista.LookAtPos(lugar, 73);
    return false;
}

// The steps run 4 (when used), 1, 2, 3: draw, look, shoot, holster. The weapon's state is read
// once at the top, so a change asked for in this update is acted on in a later one.
void COrdenesSoldado::UpdateDispararA() {
    if (Reacciona()) return;
    CComponenteDisparo& d = m_s.m_disparo;
    const int32_t estado = d.GetEstado();
    CLugarPercibido lugar{{m_pos[0], m_pos[1], m_pos[2]}, m_sector};
    switch (m_s.m_subestado) {
    case 1:
        if (m_s.m_vista.GetTipoEstado() == 0) return;
        Sub(2);
        // With the weapon out and ready the shot goes off now and step 2 only waits for its end.
        // Otherwise step 2 fires once the draw is finished.
        if (d.IsDesenfundada() && estado == CComponenteDisparo::DESENFUNDADO)
            d.DisparaYaAPunto(m_pos, m_sector);
        else
            d.Desenfunda();
        return;
    case 2:
        // Either state means that the shot is over, hit or not, and the weapon is put away.
        if (estado == CComponenteDisparo::REPOSO || estado == CComponenteDisparo::OBJETIVO_PERDIDO) {
            Sub(3);
            d.Enfunda();
        } else if (estado == CComponenteDisparo::DESENFUNDADO) {
            d.DisparaYaAPunto(m_pos, m_sector);
            plat::Traza("Soldado %s: dispara a su blanco", m_s.m_pBicho->GetNombre());
        } else if (estado == CComponenteDisparo::DETENIDO && !d.HasArma()) {
            Siguiente();
        }
        return;
    case 3:
        if (estado == CComponenteDisparo::ENFUNDADO || estado == CComponenteDisparo::DETENIDO) Siguiente();
        return;
    case 4:
        if (estado != CComponenteDisparo::DESENFUNDADO) return;
        Sub(1);
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        // Checked again after the draw. Here nobody waits for a return value, so a target outside
        // his scenario moves the script on directly.
        if (m_s.m_vista.IsEnMiEscenario(lugar))
            m_s.m_vista.LookAtPos(lugar, 73);
        else
            Siguiente();
        return;
    default:
        return;
    }
}

// Guard and fire (order 14): sweeps from his position, and fires bursts while its target zone is ready.
// Ready is what the zone's occupancy byte of an enemy side says: a living enemy of his stands in the zone.
bool COrdenesSoldado::AtrilListo() const {
    const CBicho* yo = m_s.m_pBicho;
    const CPosicionEstrategica* p = GetPosicionDeBicho(yo);
    CMundo* mundo = GetMundo();
    // He must be the occupant of his position, and the position must name a target zone; without
    // both there is nothing to watch.
    if (!p || p->ocupante != yo || !p->nombreZona[0] || !mundo) return false;
    const CEscenario* escenario = mundo->GetEscenario(p->escenarioZona);
    const int32_t zona = escenario ? escenario->FindZona(p->nombreZona) : -1;
    if (zona < 0) return false;
    for (int32_t bando = 0; bando < NUM_BANDOS; ++bando) {
        const CListaDiferida<CBicho>* lista = IsBandoEnemigo(yo->GetBando(), bando) ? mundo->GetListaBando(bando) : nullptr;
        if (!lista) continue;
        const CLista<CBicho*>& bichos = lista->GetElementos();
        // The list is circular, with its head as a sentinel that holds no soldier, so the walk
        // ends on coming back to the head and an empty list gives no pass.
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            const CSector* s = b && !(b->GetFlags(11) & 1u) && b->EstaVivo() ? b->GetSector() : nullptr;
            // The scenario is compared as well, because the zone number was looked up in that
            // scenario and means nothing in another.
            if (s && s->escenario == escenario && IsSectorEnZona(s, zona)) return true;
        }
    }
    return false;
}

void COrdenesSoldado::StartGuardia(int32_t ticks) {
    if (Aplaza(0, ORD_GUARDIA)) return;
    Entra(ORD_GUARDIA, 0);
    // A negative time guards without end and 0 ends at the first update. The sign is kept apart
    // because the counter itself goes below zero.
    m_bParaSiempre = ticks < 0 ? 1 : 0;
    m_ticksOrden = ticks;
    m_s.m_pBicho->SetMotorAutomatico(false);
    Sub(8);
    m_s.m_vista.StartBarrido();
}

// Step 8 sweeps until the zone is occupied, 9 lets a short delay pass, 12 draws, 11 fires the
// burst and returns to 9, and 10 holsters when the time is up. The time itself is handled after
// the switch, whichever step ran.
void COrdenesSoldado::UpdateGuardia() {
    if (Reacciona()) return;
    CComponenteDisparo& d = m_s.m_disparo;
    switch (m_s.m_subestado) {
    case 8:
        if (AtrilListo()) {
            Sub(9);
            // A delay of 1 to 5 updates before he reacts. The test in step 9 comes before the
            // decrement, so a value of 2 lets two updates pass and acts on the third.
            m_ticksEspera = int32_t(m_s.m_aleatorio.Next() % 5) + 1;
        }
        break;
    case 9:
        if (m_ticksEspera < 1) {
            // The zone is looked at again because the enemy may have left or died during the
            // delay.
            if (AtrilListo()) {
                Sub(12);
                d.Desenfunda();
            } else {
                Sub(8);
                m_s.m_vista.StartBarrido();
            }
        }
        m_ticksEspera--;
        break;
    case 10:
        if (d.GetEstado() == CComponenteDisparo::ENFUNDADO) {
            Sub(8);
            m_s.m_vista.StartBarrido();
        }
        break;
    case 11:
        if (d.GetEstado() != CComponenteDisparo::REPOSO && d.GetEstado() != CComponenteDisparo::OBJETIVO_PERDIDO)
            break;
        // The time is checked only between shots, so a shot in progress is finished before he
        // holsters.
        if (!m_bParaSiempre && m_ticksOrden <= 0) {
            Sub(10);
            d.Enfunda();
        } else if (--m_disparos > 0 && AtrilListo()) {
            d.DisparaRecto();
        } else {
            Sub(9);
            // A pause of 5 to 15 updates between bursts.
            m_ticksEspera = int32_t(m_s.m_aleatorio.Next() % 11) + 5;
        }
        break;
    case 12:
        if (d.GetEstado() == CComponenteDisparo::DESENFUNDADO) {
            Sub(11);
            // Two draws favour short bursts: half of the time it is 1 at once, otherwise 1 to 3
            // evenly. One shot therefore comes out in 4 of 6 cases, two and three in 1 of 6 each.
            m_disparos = Entre(m_s.m_aleatorio, 1, 2) == 1 ? 1 : Entre(m_s.m_aleatorio, 1, 3);
            d.DisparaRecto();
        }
        break;
    default:
        break;
    }
    if (m_bParaSiempre || m_s.m_modo != 3 || m_s.m_detalle != ORD_GUARDIA) return;
    // Steps 10 to 12 are allowed to finish. When the time runs out in 11 he goes to 10, and the
    // update that brings him from there to 8 passes this test and hands on.
    if (m_ticksOrden <= 0 && m_s.m_subestado != 10 && m_s.m_subestado != 11 && m_s.m_subestado != 12) {
        Siguiente();
        return;
    }
    m_ticksOrden--;
}

// Using an object (order 11): walk to it, look at it, stand on it facing away, take its posture.
void COrdenesSoldado::StartUsarObjeto(CBicho* objeto) {
    if (Aplaza(0, ORD_USAR_OBJETO)) return;
    Entra(ORD_USAR_OBJETO, 0);
    m_objetivo.Set(objeto);
    // The place is copied so that the walk and the look still have a goal if the object leaves the
    // world. The object must exist here, since it is read directly.
    std::copy(objeto->GetPosicion(), objeto->GetPosicion() + 3, m_pos);
    m_sector = objeto->GetSector();
    Sub(5);
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPosicion(m_pos, m_sector, 3.0f, 0, 0, 0, 6, 75);
}

void COrdenesSoldado::UpdateUsarObjeto() {
    if (Reacciona()) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    CBicho* objeto = m_objetivo.Get();
    switch (m_s.m_subestado) {
    case 5: {
        const int32_t e = Estado(g);
        // A failed walk goes on like a successful one, because step 6 places him on the spot
        // anyway.
        if (e != GESTOR_CUMPLIDO && e != GESTOR_FALLADO) return;
        Sub(6);
        CLugarPercibido lugar{{m_pos[0], m_pos[1], m_pos[2]}, m_sector};
        if (m_s.m_vista.IsEnMiEscenario(lugar))
            m_s.m_vista.LookAtPos(lugar, 0);
        else
            Siguiente();
        return;
    }
    case 6: {
        const int32_t t = m_s.m_vista.GetTipoEstado();
        if (t != 1 && t != 2) return;
        if (!objeto) {
            plat::Traza("Soldado %s: la orden de usar un objeto falla: ya no esta en el mundo; el script sigue",
                        m_s.m_pBicho->GetNombre());
            Siguiente();
            return;
        }
        // Angles cover a full turn in 32 bits, so adding 0x80000000 turns him half round and wraps
        // by itself: 0x40000000 becomes 0xC0000000. He is set on the place noted at the start,
        // with the object's present angle.
        if (CMundo* mundo = GetMundo())
            m_s.m_pBicho->Teletransporta(m_pos, objeto->GetAngulo() + 0x80000000u,
                                         mundo->GetEscenarioSector(m_sector), m_sector, 0);
        Sub(7);
        if (g) g->RunCambiarPosturaTr(3, objeto);
        return;
    }
    case 7: {
        const int32_t e = Estado(g);
        if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) Siguiente();
        return;
    }
    default:
        return;
    }
}

// Cutting a wire fence (order 17), as a route's cut; he waits beside one somebody else cuts.
void COrdenesSoldado::EmpiezaCorte(CBicho* valla) {
    // Claims the fence and walks to it. The message with a pointer marks it as taken, which sends
    // other soldiers to wait; the same message with null gives it back, so each end of the cut has
    // to send that.
    m_bYendoACortar = 1;
    if (m_s.m_pGestor)
        m_s.m_pGestor->RunIrAPosicion(valla->GetPosicion(), valla->GetSector(), 5.5f, 1, 0, 0, 6, 75);
    int32_t viene = 1;
    valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, &viene);
    Sub(13);
    plat::Traza("Soldado %s: va a cortar la alambrada %s", m_s.m_pBicho->GetNombre(), valla->GetNombre());
}

void COrdenesSoldado::StartCortarValla(CBicho* valla) {
    if (Aplaza(0, ORD_CORTAR_VALLA)) return;
    Entra(ORD_CORTAR_VALLA, 0);
    m_objetivo.Set(valla);
    const CDatosAlambrada* d = GetDatosAlambrada(valla);
    if (d && d->tocada) {
        // If no waiting place is free he stays where he is and still watches the fence from step
        // 14.
        if (CPosicionEstrategica* espera = d->GetPosEsperaLibre(); espera && m_s.m_pGestor)
            m_s.m_pGestor->RunOcuparPosicion({espera, 5.5f, 1, 0, 6, 75});
        Sub(14);
        return;
    }
    EmpiezaCorte(valla);
}

void COrdenesSoldado::UpdateCortarValla() {
    CGestorMovimiento* g = m_s.m_pGestor;
    CBicho* valla = m_objetivo.Get();
    const CDatosAlambrada* d = GetDatosAlambrada(valla);
    static const int32_t enTierra = IndexOfAnimacion("CORTAR_ALAMBRADA_EN_TIERRA");
    static const int32_t dePie = IndexOfAnimacion("CORTAR_ALAMBRADA");
    const int32_t postura = m_s.m_postura.GetModo();
    const int32_t anim = postura == CEstadoAnimacionUnidad::TUMBADO || postura == CEstadoAnimacionUnidad::AGACHADO
                             ? enTierra
                             : dePie;
    // The data go with the fence: without them there is nothing to cut or to give back, so the
    // script moves on. This is checked before the steps, which read the data freely.
    if (!d) {
        plat::Traza("Soldado %s: la alambrada ya no esta en el mundo; el script sigue", m_s.m_pBicho->GetNombre());
        Siguiente();
        return;
    }
    if (m_s.m_subestado == 14) {
        if (Reacciona()) return;
        if (d->cortada) {
            Siguiente();
            return;
        }
        // The other soldier gave the fence up without cutting it, so he takes the job.
        // EmpiezaCorte moves him to step 13, which is why the next line tests for step 14 again.
        if (!d->tocada) EmpiezaCorte(valla);
        if (m_s.m_subestado == 14 && Estado(g) == GESTOR_FALLADO) Siguiente();
        return;
    }
    // From here on there is no call to Reacciona: once he has claimed the fence, perceptions do
    // not turn him from it in this step.
    if (m_bYendoACortar) {
        const int32_t e = Estado(g);
        if (e == GESTOR_CUMPLIDO) {
            m_bYendoACortar = 0;
            PlayPropia(anim);
            // An animation that is not found gives 0, so the next update finishes the cut at once.
            m_ticksOrden = anim >= 0 ? m_s.m_reproductor.GetNumFrames(anim) : 0;
            plat::Traza("Soldado %s: corta la alambrada", m_s.m_pBicho->GetNombre());
        } else if (e == GESTOR_FALLADO) {
            valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, nullptr);
            Siguiente();
        }
        return;
    }
    // The wire opens on the marked frame, in the middle of the animation. The test on cortada
    // keeps the message from being sent again once it is open.
    if (m_s.m_reproductor.IsEnMarca(anim, "CORTA_ALAMBRADA") && !d->cortada) {
        int32_t corta = 0;
        valla->RecibeMensaje(MSG_ALAMBRADA_CORTAR, &corta);
    }
    if (--m_ticksOrden > 0) return;
    m_s.StopAnimacionPropia();
    // A cut whose animation lacks its frame still opens the wire.
    if (!GetDatosAlambrada(valla)->cortada) {
        int32_t corta = 0;
        valla->RecibeMensaje(MSG_ALAMBRADA_CORTAR, &corta);
    }
    valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, nullptr);
    // Leaves step 13 before handing on; otherwise Exit would take the cut for unfinished and give
    // the fence up a second time.
    m_s.m_subestado = 0;
    Siguiente();
}

// Taking a seat (order 18): walk there, sit for the time, get up towards what he perceives.
void COrdenesSoldado::StartSentarse(CBicho* asiento, int32_t ticks) {
    // Time and seat are stored before Aplaza, so they are recorded even when the start is
    // deferred.
    m_ticksSentado = ticks;
    m_objetivo.Set(asiento);
    if (Aplaza(0, ORD_SENTARSE)) return;
    Entra(ORD_SENTARSE, 0);
    SetSubSentado(15, false);
}

// Ends what a seat step had running. SetSubSentado calls it when changing from a step in progress,
// and Exit when the whole order is left.
void COrdenesSoldado::LeaveSubSentado() {
    switch (m_s.m_subestado) {
    case 15:
    case 20:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        break;
    case 17:
        m_s.ClearIndicador();
        break;
    case 21:
        m_s.m_vista.ResetVista();
        break;
    default:
        break;
    }
}

// Enters a step of the seat order: 15 walks to the seat, 16 waits to be seated, 17 sits, 19 gets
// up, 20 goes to what he perceived and 21 looks around there. A step that is not needed or cannot
// begin passes to another from inside, with saliendo false because it left nothing to undo.
void COrdenesSoldado::SetSubSentado(int32_t sub, bool saliendo) {
    if (saliendo) LeaveSubSentado();
    Sub(sub);
    CBicho* yo = m_s.m_pBicho;
    CGestorMovimiento* g = m_s.m_pGestor;
    switch (sub) {
    case 15:
        if (Sentado(yo)) {
            SetSubSentado(17, false);
            return;
        }
        if (!m_objetivo.Get() || !g || g->RunIrAPuntoManejo(m_objetivo.Get(), 3.0f, 0, 0, 0, 6, 75) != 0)
            SetSubSentado(16, false);
        return;
    case 17:
        m_s.m_vista.ResetVista();
        m_ticksOrden = m_ticksSentado;
        plat::Traza("Soldado %s: se sienta", yo->GetNombre());
        return;
    case 19: {
        if (!Sentado(yo)) {
            SetSubSentado(20, false);
            return;
        }
        const double a = std::atan2(double(m_pos[1] - yo->GetPosicion()[1]), double(m_pos[0] - yo->GetPosicion()[0]));
        // Radians become 32-bit angle units, with half a turn as 2^31. A quarter turn gives about
        // 0x40000000 and minus a quarter about 0xC0000000. The detour through int64_t is needed
        // because converting a negative float straight to an unsigned type is undefined.
        const uint32_t rumbo = uint32_t(int64_t(float(a) * 2147483648.0f * 0.31830987f));
        m_s.SuspendScript();
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento()) o->SetModoConAngulo(1, rumbo, true);
        return;
    }
    case 20:
        // With no known sector, no manager or a refused walk he gives up the search and returns to
        // his routine.
        if (!g || !m_sector || g->RunIrAPosicion(m_pos, m_sector, 5.5f, 1, 0, 0, 6, 75) != 0) m_s.RestoreActividad();
        return;
    case 21:
        m_s.m_vista.StartEscaneo();
        m_ticksOrden = 100;
        return;
    default:
        return;
    }
}

void COrdenesSoldado::UpdateSentado() {
    CBicho* yo = m_s.m_pBicho;
    switch (m_s.m_subestado) {
    case 15:
        if (Reacciona()) return;
        // Reaching the seat and failing to reach it are treated alike: he tries to enter, and step
        // 16 waits until he is really seated.
        if (Estado(m_s.m_pGestor) == GESTOR_CUMPLIDO || Estado(m_s.m_pGestor) == GESTOR_FALLADO) {
            if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && m_objetivo.Get())
                o->EnterVehiculo(m_objetivo.Get(), false);
            SetSubSentado(16, true);
        }
        return;
    case 16:
        if (Sentado(yo)) SetSubSentado(17, true);
        return;
    case 17: {
        CSentidos* s = m_s.m_pSentidos;
        // Only a change at the head of the agenda counts, so the same perception does not raise
        // him again and again.
        if (s && s->m_bCabezaCambiada && !s->GetAgenda().IsVacia()) {
            const CPercepcion& p = *s->GetAgenda().GetCabeza();
            if (p.tipo == 3 || p.tipo == 22 || p.tipo == 23 || p.tipo == 24 || p.tipo == 25 || p.tipo == 26 ||
                p.tipo == 31) {
                // For kind 3 the place is the one of the soldier in the stimulus; the other kinds
                // carry it themselves. It is copied because he walks there several steps later.
                const float* pos = p.tipo == 3 ? p.estimulo.posBicho : p.pos;
                std::copy(pos, pos + 3, m_pos);
                m_sector = p.tipo == 3 ? p.estimulo.sectorBicho : p.sector;
                m_s.SetIndicadorTemporal(3, 50);
                SetSubSentado(19, true);
                return;
            }
        }
        // Neither 0 nor -1 is counted down. With -1 he stays seated until a perception raises him,
        // while 0 lets him rise at the first update.
        if (m_ticksOrden != 0 && m_ticksOrden != -1) m_ticksOrden--;
        if (m_ticksOrden != 0) return;
        if (m_s.TieneScriptGrupo() && !m_s.m_pScript->IsTerminado()) {
            m_s.m_pScript->Step();
            // Marks that he gets up because his time is over. Step 19 reads the mark to return to
            // the routine, where otherwise he would go to the perceived place.
            m_s.m_flags |= 1u << 14;
            SetSubSentado(19, true);
        }
        return;
    }
    case 19:
        if (Sentado(yo)) return;
        if (m_s.m_flags & ((1u << 13) | (1u << 14))) {
            // Only bit 14 is used up here; bit 13 leads to the same branch but is left set.
            m_s.m_flags &= ~(1u << 14);
            m_s.RestoreActividad();
        } else {
            SetSubSentado(20, true);
        }
        return;
    case 20:
        if (Reacciona()) return;
        if (Estado(m_s.m_pGestor) == GESTOR_CUMPLIDO || Estado(m_s.m_pGestor) == GESTOR_FALLADO)
            SetSubSentado(21, true);
        return;
    case 21:
        if (Reacciona()) return;
        // The count drops before the test, so the 100 set on entry ends the scan at the hundredth
        // update.
        if (m_ticksOrden > 0) m_ticksOrden--;
        if (m_ticksOrden == 0) m_s.RestoreActividad();
        return;
    default:
        return;
    }
}

// Boarding a vehicle (order 19).
void COrdenesSoldado::StartSubirVehiculo(CBicho* vehiculo) {
    if (Aplaza(0, ORD_SUBIR_VEHICULO)) return;
    Entra(ORD_SUBIR_VEHICULO, 22);
    m_objetivo.Set(vehiculo);
    // A soldier who is already seated skips the walk; the next update steps the script from 23.
    if (Sentado(m_s.m_pBicho)) {
        Sub(23);
        return;
    }
    if (!m_s.m_pGestor || m_s.m_pGestor->RunIrAPuntoManejo(vehiculo, 3.0f, 0, 0, 0, 6, 75) != 0)
        StartEscanearYVolver();
}

void COrdenesSoldado::UpdateSubirVehiculo() {
    if (m_s.m_subestado == 22) {
        if (Reacciona()) {
            // A reaction on the way clears the interruption mark, so the boarding is not noted as
            // a broken-off script.
            m_s.m_bScriptInterrumpido = 0;
            return;
        }
        const int32_t e = Estado(m_s.m_pGestor);
        if (e == GESTOR_CUMPLIDO) {
            CBicho* v = m_objetivo.Get();
            if (COcupacionAsiento* o = m_s.m_pBicho->GetOcupacionAsiento(); o && v) o->EnterVehiculo(v, false);
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            Sub(23);
            plat::Traza("Soldado %s: sube al vehiculo %s", m_s.m_pBicho->GetNombre(), v ? v->GetNombre() : "");
        } else if (e == GESTOR_FALLADO) {
            m_s.RestoreActividad();
        }
        return;
    }
    // Reached in step 23. The script is stepped before going back to the routine, so that the
    // boarding is not ordered again.
    if (m_s.TieneScriptGrupo() && !m_s.m_pScript->IsTerminado()) {
        m_s.m_pScript->Step();
        m_s.RestoreActividad();
    }
}

// An animation sequence (order 20).
void COrdenesSoldado::StartSecuencia(const CSecuencia& s) {
    if (Aplaza(0, ORD_SECUENCIA)) return;
    Entra(ORD_SECUENCIA, 0);
    // The sequence is copied, so the caller's record need not live as long as the order.
    m_sec = s;
    m_cuentaTotal = s.ticks;
    m_cuentaFrames = 0;
    SetSubSecuencia(24, false);
}

// Starts a step of the sequence: 24 opening, 25 the draw of repetitions, 26 main animation, 27
// second one, 28 closing, and any other number the end. An opening or closing with a negative
// index is skipped by passing straight on.
void COrdenesSoldado::SetSubSecuencia(int32_t sub, bool saliendo) {
    if (saliendo && m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
    Sub(sub);
    CReproductorAnimacion& r = m_s.m_reproductor;
    // Normal end of the sequence: the script moves on first and the interruption mark is cleared,
    // so the routine does not take it for one that was broken off.
    auto Fin = [&] {
        if (m_s.TieneScriptGrupo() && !m_s.m_pScript->IsTerminado()) m_s.m_pScript->Step();
        m_s.m_bScriptInterrumpido = 0;
        m_s.RestoreActividad();
    };
    switch (sub) {
    case 24:
        if (m_sec.apertura < 0) {
            SetSubSecuencia(25, false);
            return;
        }
        PlayPropia(m_sec.apertura);
        m_cuentaFrames = r.GetNumFrames(m_sec.apertura);
        return;
    case 25:
        m_cuentaFrames = 0;
        // Step 25 plays nothing; it draws how often each animation is repeated in this round and
        // goes on to 26 in the same call.
        m_repPrincipal = Entre(m_s.m_aleatorio, m_sec.minPrincipal, m_sec.maxPrincipal);
        m_repSegunda = m_sec.segunda >= 0 ? Entre(m_s.m_aleatorio, m_sec.minSegunda, m_sec.maxSegunda) : 0;
        SetSubSecuencia(26, false);
        return;
    case 26:
        PlayPropia(m_sec.principal);
        m_cuentaFrames = r.GetNumFrames(m_sec.principal);
        // Counts the repetitions left after this one. A draw of 2 leaves 1, which plays it again,
        // then 0, which moves on. Even a draw of 0 plays once, since the test comes after playing.
        m_repPrincipal--;
        return;
    case 27:
        PlayPropia(m_sec.segunda);
        m_cuentaFrames = r.GetNumFrames(m_sec.segunda);
        m_repSegunda--;
        return;
    case 28:
        if (m_sec.cierre < 0) {
            Fin();
            return;
        }
        PlayPropia(m_sec.cierre);
        m_cuentaFrames = r.GetNumFrames(m_sec.cierre);
        return;
    default:
        Fin();
        return;
    }
}

void COrdenesSoldado::UpdateSecuencia() {
    if (m_cuentaTotal > 0) m_cuentaTotal--;
    if (m_cuentaFrames > 0) m_cuentaFrames--;
    const int32_t sub = m_s.m_subestado;
    // Something that carries a place takes him from the sequence to the next order.
    if (m_s.m_pSentidos && m_s.m_pSentidos->m_bCabezaCambiada && !m_s.m_pSentidos->GetAgenda().IsVacia()) {
        if (m_s.ReactPercepcion(0)) return;
    }
    // The total time ends the sequence only when the current animation is over. With 50 ticks and
    // animations of 30 frames, the second still has 10 to go at tick 50, and the closing starts at
    // 60. Step 28 is left out so that the closing does not start itself again.
    if (m_cuentaTotal <= 0 && m_cuentaFrames <= 0 && sub != 28) {
        SetSubSecuencia(28, true);
        return;
    }
    if (m_cuentaFrames > 0) return;
    if (sub == 24 || (sub == 26 && m_repPrincipal > 0))
        SetSubSecuencia(26, true);
    else if (sub == 26 && m_sec.segunda >= 0)
        SetSubSecuencia(27, true);
    else if (sub == 26)
        SetSubSecuencia(25, true);
    else if (sub == 27)
        SetSubSecuencia(m_repSegunda > 0 ? 27 : 25, true);
    else if (sub == 28)
        SetSubSecuencia(29, true);
}

// Torturing (order 15): his victim's animations, his threats.
void COrdenesSoldado::StartTortura() {
    if (Aplaza(4, ORD_TORTURA)) return;
    Entra(ORD_TORTURA, 0);
    m_s.m_vista.ResetVista();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_pBicho->SetMotorAutomatico(false);
    // Zero makes the first update choose an animation.
    m_cuentaTortura = 0;
}

void COrdenesSoldado::UpdateTortura() {
    if (Reacciona()) return;
    static const int32_t tortura1 = IndexOfAnimacion("TORTURAR_1");
    static const int32_t tortura2 = IndexOfAnimacion("TORTURAR_2");
    CBicho* victima = m_s.m_pActs->GetTorturado();
    // Zero means that no round is running. While there is no victim, or its flag is not set, the
    // count stays at zero and the question is asked again at each update.
    if (m_cuentaTortura == 0) {
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        if (victima && (victima->GetFlags(2) & (1u << 2))) {
            // Remainders 0 to 6 are reduced to their lowest bit, so the second animation comes up
            // in 3 of 7 cases and the first in 4.
            m_eleccionTortura = int32_t((m_s.m_aleatorio.Next() % 7) & 1);
            const int32_t anim = m_eleccionTortura ? tortura2 : tortura1;
            PlayPropia(anim);
            // The round outlasts the animation by a fixed pause and a random one of 0 to 30. With
            // 40 frames, the first animation and a draw of 10 it lasts 40 + 25 + 10 = 75 updates.
            m_cuentaTortura = (anim >= 0 ? m_s.m_reproductor.GetNumFrames(anim) : 0) +
                              (m_eleccionTortura ? 35 : 25) + int32_t(m_s.m_aleatorio.Next() % 31);
        }
        return;
    }
    // The threat has one chance in a round, 2 in 9, when 50 updates are left. A round that starts
    // below 50 has none.
    if (m_cuentaTortura == 50 && m_s.m_aleatorio.Next() % 9 < 2) m_s.m_pActs->Habla(Codigo4("AL06"), 0.75f);
    m_cuentaTortura--;
    const int32_t anim = m_eleccionTortura ? tortura2 : tortura1;
    // On the marked frame the victim is told which of the two animations is striking, so that its
    // reaction can match.
    if (victima && m_s.m_reproductor.IsEnMarca(anim, nullptr)) {
        int32_t dato = m_eleccionTortura;
        victima->RecibeMensaje(159, &dato);
    }
}

// Empties the orders' state, releasing the handles to objects and dropping the position pointers.
// m_idVista goes to -1, as 0 could be a real id. m_bBarridoScript belongs to the soldier and is
// not touched.
void COrdenesSoldado::Clear() {
    m_contador = m_movilidad = 0;
    m_idVista = -1;
    m_cuentaVista = 0;
    m_cuentaEspera = m_cuentaAnim = 0;
    m_bParaSiempre = m_bPararAlFinal = m_bStepDespues = m_bYendoACortar = m_bVuelta = 0;
    m_posicion = nullptr;
    m_objetivo.Set(nullptr);
    m_pos[0] = m_pos[1] = m_pos[2] = 0;
    m_sector = nullptr;
    m_ticksOrden = m_ticksSentado = m_ticksEspera = m_disparos = 0;
    m_sec = CSecuencia();
    m_cuentaTotal = m_cuentaFrames = m_repPrincipal = m_repSegunda = 0;
    m_cuentaTortura = m_eleccionTortura = 0;
    m_posVuelta[0] = m_posVuelta[1] = m_posVuelta[2] = 0;
    m_sectorVuelta = nullptr;
    m_anguloVuelta = 0;
    m_posturaVuelta = 0;
    m_vehiculoVuelta.Set(nullptr);
    m_posicionVuelta = nullptr;
}

// Saves or loads the record through one chain of calls, so both directions share the same order of
// fields. Moving or inserting a field changes the format of the saved game. Returns 0 on success
// and 1 on failure; the chain stops at the first call that fails.
int32_t COrdenesSoldado::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Loading starts from an empty record, so nothing of the soldier's earlier orders mixes with
    // what is read.
    if (!bEscribe) Clear();
    // The same mark opens and closes the record. On loading it is overwritten by what was read and
    // then compared, so a stream that has slipped out of step is noticed at either end.
    char etiqueta[4] = {'O', 'R', 'D', 'S'};
    auto I = [&](int32_t* v) { return SerializeI32(bEscribe, v, flujo) != 0; };
    auto B = [&](uint8_t* v) { return SerializeU8(bEscribe, v, flujo) != 0; };
    if (SerializeDatos(flujo, bEscribe, etiqueta, 4) || std::memcmp(etiqueta, "ORDS", 4) != 0 ||
        I(&m_contador) || I(&m_movilidad) || I(&m_cuentaEspera) || B(&m_bParaSiempre) || I(&m_cuentaAnim) ||
        B(&m_bPararAlFinal) || SerializePosicionNombre(bEscribe, &m_posicion, flujo) || B(&m_bStepDespues) ||
        SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) ||
        SerializeDato12(bEscribe, m_pos, &m_sector, flujo) || I(&m_ticksOrden) || I(&m_ticksSentado) ||
        I(&m_ticksEspera) || I(&m_disparos) || B(&m_bYendoACortar) || I(&m_sec.ticks) || I(&m_sec.principal) ||
        I(&m_sec.minPrincipal) || I(&m_sec.maxPrincipal) || I(&m_sec.segunda) || I(&m_sec.minSegunda) ||
        I(&m_sec.maxSegunda) || I(&m_sec.apertura) || I(&m_sec.cierre) || I(&m_cuentaTotal) ||
        I(&m_cuentaFrames) || I(&m_repPrincipal) || I(&m_repSegunda) || I(&m_cuentaTortura) ||
        I(&m_eleccionTortura) || B(&m_bVuelta) || SerializeDato12(bEscribe, m_posVuelta, &m_sectorVuelta, flujo) ||
        SerializeU32(bEscribe, &m_anguloVuelta, flujo) || I(&m_posturaVuelta) ||
        SerializeRefBichoReferencia(bEscribe, &m_vehiculoVuelta, flujo) || B(&m_s.m_bBarridoScript) ||
        SerializePosicionNombre(bEscribe, &m_posicionVuelta, flujo) || I(&m_idVista) || I(&m_cuentaVista) ||
        SerializeDatos(flujo, bEscribe, etiqueta, 4) || std::memcmp(etiqueta, "ORDS", 4) != 0)
        return 1;
    // The dramatic view he opened is the viewer's, saved with it: its id and countdown come back with
    // him, so that the view still closes on time.
    if (!bEscribe && (m_bParaSiempre > 1 || m_bPararAlFinal > 1 || m_bStepDespues > 1 || m_bYendoACortar > 1 ||
                      m_bVuelta > 1 || m_s.m_bBarridoScript > 1 || m_movilidad < 0 || m_movilidad > 1 ||
                      m_eleccionTortura < 0 || m_eleccionTortura > 1 || m_idVista < -1 || m_cuentaVista < 0 ||
                      m_cuentaVista > MAX_CUENTA_VISTA)) {
        // The bytes were read whole but a value lies outside its range: a flag above 1, a negative
        // countdown or one that is too long. The record is emptied and the load reported as
        // failed, so that no step runs on such values.
        Clear();
        return 1;
    }
    return 0;
}
