// The patrol soldier's orders: which order he takes, what each kind starts, the look commands and
// what the patrol asks of him.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

#include <cmath>
#include <cstring>

namespace {

// Takes an order into the patrol soldier and turns it into movement, gaze, weapon and animation
// requests. SetOrden filters repeats through CompareOrden, stores the order and calls RunOrden,
// which either holds it back or passes it to EntraOrden; that one leaves the old state, starts the
// work and settles the new m_estado. These steps share m_orden and the bits of m_flags, so the
// comparison has to come before the store. The remaining methods steer the gaze, deliver the kick
// or the pick-up, and answer questions about the target.
constexpr float SIN_VELOCIDAD = 1e8f;
constexpr uint32_t PEDIDO_SEGUIR = 146;
constexpr uint32_t PEDIDO_PUNTO = 73;
constexpr uint32_t PEDIDO_SEGUIR_LARGO = 290;
constexpr int32_t MSG_CHARLA = 113;
constexpr int32_t MSG_PREGUNTA_TRAJE = 232;
constexpr uint32_t COND_PATRULLA = 1u << 3;
// Either bit in flag word 1 rules a target out: 0x1008 masked with 0x1020 leaves 0x1000, so that
// creature is refused, while 0x0008 leaves 0 and passes.
constexpr uint32_t COND_NO_OBJETIVO = 0x20 | 0x1000;

// Callers test the pointer for null first, since it is dereferenced here at once.
bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}

} // namespace

// Tells whether the order should replace the stored one: a different order does, an equal one only
// after the stored one has finished or failed. It also writes flags, even when the answer is no:
// an order with a target sets OCUPADO each time.
bool ComporPatrullero::CompareOrden(const COrdenSoldado& orden) {
    const bool igual = orden.IsIgual(m_orden);
    const bool acepta = !igual || (m_flags & (ORDEN_HECHA | ORDEN_FALLIDA));
    if (IsOrdenConObjetivo(orden.Tipo)) {
        m_flags |= OCUPADO;
        const CBicho* nuevo = orden.Estimulo.bicho.Get();
        // The target is the same if it is the creature in m_objetivo, the kind of order matches,
        // and both orders have a creature or neither does; when both have one, their scenarios
        // must match too. A difference raises OBJETIVO_CAMBIADO, which lets RunOrden past its
        // first test.
        const bool mismo = nuevo == m_objetivo.Get() && orden.Tipo == m_orden.Tipo &&
                           (nuevo != nullptr) == (m_orden.Estimulo.bicho.Get() != nullptr) &&
                           (!nuevo || !m_orden.Estimulo.bicho.Get() ||
                            nuevo->GetEscenario() == m_orden.Estimulo.bicho.Get()->GetEscenario());
        if (!mismo) m_flags |= OBJETIVO_CAMBIADO;
    }
    return acepta;
}

void ComporPatrullero::SetOrden(const COrdenSoldado& orden) {
    if (!CompareOrden(orden)) return;
    m_orden = orden;
    RunOrden();
}

// The order's own speed counts only if it is above zero and is not the 1e8 marker; otherwise Flag
// chooses. A value of 0 with Flag set gives 6.5, while 4.2 is returned as it is.
float ComporPatrullero::GetVelocidadOrden() const {
    const float v = m_orden.GetValorFloat();
    if (v > 0.0f && v != SIN_VELOCIDAD) return v;
    return m_orden.Flag ? 6.5f : 3.5f;
}

void ComporPatrullero::RunOrden() {
    // An order with a target goes on only if the last one has ended or the target has changed;
    // otherwise the work under way would be started again from the beginning.
    if (!(m_flags & (ORDEN_HECHA | ORDEN_FALLIDA | OBJETIVO_CAMBIADO)) && IsOrdenConObjetivo(m_orden.Tipo)) return;
    // Cleared before the checks below, so an order that is held back counts as pending, not as
    // done or failed.
    m_flags &= ~(ORDEN_HECHA | ORDEN_FALLIDA);
    // m_orden already holds the order, so returning here does not lose it: RunOrden can start it
    // on a later call, once these bits are gone.
    if (m_flags & (FL_IMPACTO | FL_APARTANDOSE)) {
        Traza("orden %d guardada hasta acabar el impacto o el paso a un lado", m_orden.Tipo);
        return;
    }
    if (!m_pBicho || m_pBicho->IsModoMovimientoEspecial()) {
        if (m_pBicho) Traza("orden %d guardada: su modo de movimiento no la admite", m_orden.Tipo);
        return;
    }
    EntraOrden(m_orden.Tipo);
}

// Counter 2 goes up on each call that finds a target, the other two on request: (false, true)
// raises 2 and 1, (true, false) raises 2 and 0. It works on m_objetivo, not on the creature in the
// order.
void ComporPatrullero::IncContadores(bool primero, bool segundo) {
    CBicho* b = m_objetivo.Get();
    if (!b) return;
    b->IncContadorMovimiento(2);
    if (segundo) b->IncContadorMovimiento(1);
    if (primero) b->IncContadorMovimiento(0);
}

void ComporPatrullero::MirarObjetivo() {
    Parar();
    m_vista.FollowEstimuloEnEscenario(&m_orden.Estimulo, PEDIDO_SEGUIR);
}

// Starts an order in two passes. The first switch deals with the kinds that leave the state alone;
// the second runs after LeaveEstado, makes the requests and picks the state. m_pBicho must be set,
// which RunOrden checks, but the manager may be null: the state is then entered without its
// movement.
void ComporPatrullero::EntraOrden(int32_t tipo) {
    CBicho* yo = m_pBicho;
    CGestorMovimiento* g = m_pGestor;
    // A negative Indice asks for no posture, so he keeps the one he has.
    const int32_t postura = m_orden.Indice >= 0 ? m_orden.Indice : m_postura.GetModo();
    const uint8_t correr = m_orden.Flag ? 1 : 0;
    // The kinds that change no state.
    switch (tipo) {
    case 0:
        m_flags |= ORDEN_HECHA;
        Traza("orden 0: hecha");
        return;
    case 35:
        DaAlarma(false);
        m_flags |= ORDEN_HECHA;
        Traza("orden 35: da la alarma");
        return;
    case 36:
        // Only remembered here; SetPaso applies it when a later order 4 or 7 is entered.
        m_pasoOrdenado = m_orden.Param2;
        m_flags |= ORDEN_HECHA;
        Traza("orden 36: paso %d", m_pasoOrdenado);
        return;
    case 29:
    case 30:
    case 37:
    case 38:
        Traza("orden %d: nada que hacer", tipo);
        return;
    default:
        // A kind outside 0 to 39 returns before LeaveEstado, so it does not disturb the state he
        // is in.
        if (tipo < 0 || tipo > 39) {
            Traza("orden %d: desconocida, nada que hacer", tipo);
            return;
        }
        break;
    }
    // Kept because LeaveEstado may change m_estado, and orders 6 and 18 depend on the state he
    // came from.
    const int32_t anterior = m_estado;
    LeaveEstado();
    // The step from order 36 serves kinds 4 and 7; entering another kind puts it back to 0.
    SetPaso((tipo == 4 || tipo == 7) ? m_pasoOrdenado : 0);
    int32_t nuevo = m_estado;
    switch (tipo) {
    case 1:
        yo->Flags(1) = 0;
        yo->Flags(2) = 0;
        nuevo = E_CONDICION_FUERA;
        break;
    case 2:
        yo->Flags(1) |= COND_PATRULLA;
        nuevo = E_CONDICION_DENTRO;
        break;
    case 3:
        nuevo = E_PASO_PROPIO;
        break;
    case 4:
        // Set before the walk is requested, so that the clearance already applies to this path.
        FijaHolguraLider();
        if (g) g->RunIrAPosicion(m_orden.Pos, m_orden.Sector, GetVelocidadOrden(), correr, postura, 1, 6, 75);
        nuevo = E_IR;
        break;
    case 5:
        FijaHolguraLider();
        // The creature may be missing by now; the state is entered all the same, without a walk or
        // a counter.
        if (CBicho* b = m_orden.Estimulo.bicho.Get()) {
            if (g) g->RunIrAPuntoManejo(b, GetVelocidadOrden(), correr, postura, 2, 6, 75);
            b->IncContadorMovimiento(2);
        }
        nuevo = E_IR_A_BICHO;
        break;
    case 6:
        nuevo = E_ATRAVESAR;
        // Atravesar reads m_estado to tell a crossing under way from a fresh start, so the state
        // from before LeaveEstado is put back first. It sets the new state itself, which is why
        // the assignment at the end skips kind 6.
        m_estado = anterior;
        Atravesar();
        break;
    case 7: {
        FijaHolguraLider();
        float v = GetVelocidadOrden();
        CPatrullaSoldados* p = GetPatrulla();
        // A follower takes his speed from the patrol's spacing, worked out from the length of his
        // own path to the point. The leader, or a man without a patrol, keeps the speed of the
        // order.
        if (!IsLider() && p) {
            const float largo = g ? g->GetDistanciaCamino(m_orden.Pos, m_orden.Sector, 6, 75) : SIN_VELOCIDAD;
            v = p->GetEspaciado(largo);
        }
        if (g) g->RunIrAPosicion(m_orden.Pos, m_orden.Sector, v, correr, postura, 1, 6, 75);
        nuevo = E_COLUMNA;
        break;
    }
    case 8:
        FijaHolguraLider();
        if (g)
            g->RunIrYGirar(m_orden.Pos, m_orden.Sector, m_orden.Angulo, GetVelocidadOrden(), correr, postura, 0, 6, 75);
        nuevo = E_IR_Y_GIRAR;
        break;
    case 9:
        m_disparo.EnfundaSiSi();
        nuevo = E_ENFUNDADO;
        break;
    case 10:
        Indicador(2);
        nuevo = E_MIRADA;
        break;
    case 11:
        MotorAutomatico(false);
        Parar();
        if (g) g->RunGirar(m_orden.Angulo, 0);
        nuevo = E_GIRAR;
        break;
    case 12:
        Parar();
        if (g) {
            // The point gives a usable heading only within his own scenario. Otherwise a relative
            // turn of 0 is requested, so the manager still has a turn to complete.
            if (m_orden.Sector && m_orden.Sector->escenario && yo->GetSector() &&
                m_orden.Sector->escenario == yo->GetSector()->escenario)
                g->RunGirarHaciaPunto(m_orden.Pos, 0);
            else
                g->RunGirarRelativo(0, 0);
        }
        nuevo = E_GIRAR_A_PUNTO;
        break;
    case 13:
        MotorAutomatico(false);
        PlayAnimacion("MIRAR_MUERTO");
        nuevo = E_MIRAR_MUERTO;
        break;
    case 14:
        // The weapon drawn first; the state step aims it once it is out.
        MotorAutomatico(false);
        m_disparo.DesenfundaSiNo();
        if (m_disparo.GetEstado() != CComponenteDisparo::DESENFUNDANDO && m_disparo.IsDesenfundada())
            m_disparo.ApuntaAPosicion(m_orden.Pos, m_orden.Sector);
        nuevo = E_APUNTAR_POSICION;
        break;
    case 15:
        Parar();
        if (g) g->RunCambiarPosturaTr(m_orden.Indice, nullptr);
        nuevo = E_POSTURA;
        break;
    case 16:
        Parar();
        m_flags |= ORDEN_HECHA;
        nuevo = E_PARADO;
        break;
    case 17:
        if (CMundo* m = GetMundo()) {
            // Saved before he is removed, because order 18 needs these categories to put him back
            // in the same lists.
            m_listasGuardadas = yo->m_categoriasMundo;
            m->RemoveBichoListas(yo, m_listasGuardadas);
        }
        yo->m_colorLibreta = 0;
        if (VistaTriangular* v = yo->GetVista()) {
            v->Activa(false);
            v->PideVaciado();
        }
        if (Oido* o = yo->GetOido()) o->Activa(false);
        nuevo = E_FUERA_LISTAS;
        break;
    case 18:
        // Out of the lists since an order 17, whatever orders came between (a patrol taking a script
        // halts its column first): left out, he would never tick again.
        if (anterior == E_FUERA_LISTAS || m_listasGuardadas != 0) {
            if (CMundo* m = GetMundo()) m->AddBichoListas(yo, m_listasGuardadas);
            m_listasGuardadas = 0;
            yo->m_colorLibreta = 2;
            if (VistaTriangular* v = yo->GetVista()) v->Activa(true);
            m_vista.InvalidateCono();
            if (Oido* o = yo->GetOido()) o->Activa(true);
        } else {
            // He is not out of the lists, so there is nothing to restore and the order ends at
            // once.
            m_flags |= ORDEN_HECHA;
        }
        nuevo = E_DENTRO_LISTAS;
        break;
    case 19:
        Parar();
        MotorAutomatico(false);
        IncContadores(false, true);
        MirarObjetivo();
        nuevo = E_VIGILAR;
        break;
    case 20:
        MotorAutomatico(false);
        m_disparo.DesenfundaSiNo();
        MirarObjetivo();
        IncContadores(false, true);
        nuevo = E_DESENFUNDADO;
        break;
    case 21:
        IncContadores(false, true);
        MirarObjetivo();
        nuevo = E_VIGILAR_TIEMPO;
        break;
    case 22:
        MotorAutomatico(false);
        MirarObjetivo();
        IncContadores(true, false);
        nuevo = E_VIGILAR_FUEGO;
        break;
    case 23:
        m_vista.ResetVista();
        if (CBicho* b = m_objetivo.Get()) {
            b->IncContadorMovimiento(2);
            if (g) g->RunIrAPuntoManejo(b, 3.5f, 0, 0, 2, 6, 75);
        }
        nuevo = E_RECOGER_BICHO;
        break;
    case 24:
        nuevo = E_ESPERAR;
        break;
    case 25:
        MotorAutomatico(false);
        Indicador(2);
        PlayAnimacion("BUSCAR");
        nuevo = E_BUSCAR;
        break;
    case 26: {
        MotorAutomatico(false);
        Indicador(3);
        PlayAnimacion("PATADA");
        const int32_t a = m_reproductor.GetAnimacion();
        // Without an animation (index below 0), or with one that has no marks, there is no moment
        // in it to tie the kick to, so it lands at once. With marks, it is not given here.
        if (a < 0 || !m_reproductor.TieneMarcas(a)) DarPatada();
        nuevo = E_PATADA;
        break;
    }
    case 27:
        MotorAutomatico(false);
        PlayAnimacion("ECHAR_CHARLA");
        if (CBicho* b = m_orden.Estimulo.bicho.Get()) b->RecibeMensaje(MSG_CHARLA, yo);
        nuevo = E_CHARLA;
        break;
    case 28: {
        if (COcupacionAsiento* asiento = yo->GetOcupacionAsiento()) asiento->SetModo(1, true, 0);
        // The angle is a 32-bit binary one, where 4294967296 is a full turn. Angle 0 puts the goal
        // at y + 50; a quarter turn, 1073741824, gives a sine of 1 and puts it at x - 50.
        const float a = float(yo->GetAngulo()) * 6.2831853f / 4294967296.0f;
        const float* p = yo->GetPosicion();
        const float destino[3] = {p[0] - 50.0f * std::sin(a), p[1] + 50.0f * std::cos(a), p[2]};
        CMundo* m = GetMundo();
        // The sector is looked up under the goal, 50 units away, as it may differ from his own;
        // his own is used if none is found.
        CSector* sector = m ? m->GetSectorBajo(yo->GetEscenario(), destino) : nullptr;
        if (g) g->RunIrAPosicion(destino, sector ? sector : yo->GetSector(), 6.5f, 1, 0, 0, 6, 75);
        nuevo = E_SALIR_ASIENTO;
        break;
    }
    case 31: {
        MotorAutomatico(false);
        Indicador(1);
        PlayAnimacion("COGER");
        m_objetoCoger.Set(m_orden.Puntero);
        const int32_t a = m_reproductor.GetAnimacion();
        if (a < 0 || !m_reproductor.TieneMarcas(a)) {
            CogerObjeto(m_objetoCoger.Get());
            // Forgotten once handled, so the object is not left pending for a second take.
            m_objetoCoger.Set(nullptr);
        }
        nuevo = E_COGER;
        break;
    }
    case 32: {
        Parar();
        // The turn goes by the position recorded in the stimulus, not by where the creature stands
        // now.
        const CRegistroEstimulo& e = m_orden.Estimulo;
        if (g) {
            if (e.sectorBicho && yo->GetSector() && e.sectorBicho->escenario == yo->GetSector()->escenario)
                g->RunGirarHaciaPunto(e.posBicho, 0);
            else
                g->RunGirarRelativo(0, 0);
        }
        const CBicho* b = GetBichoObjetivo();
        // The eyes follow only a creature that passes IsObjetivoValido and shares his scenario;
        // failing that, he just makes the turn.
        if (IsObjetivoValido() && b && b->GetEscenario() == yo->GetEscenario())
            m_vista.FollowEstimulo(&m_orden.Estimulo, PEDIDO_SEGUIR);
        nuevo = E_SEGUIR_CON_OJOS;
        break;
    }
    case 33: {
        CPuntoOcio ocio;
        // Bloque is raw storage, so its bytes are copied into a real CPuntoOcio rather than read
        // through a cast pointer. Whoever fills an order 33 must have put that type there.
        std::memcpy(&ocio, m_orden.Bloque, sizeof ocio);
        m_faseOcio = 1;
        if (g) g->RunIrAPosicion(ocio.pos, m_orden.Sector ? m_orden.Sector : yo->GetSector(), 3.0f, 0, 0, 0, 6, 75);
        MotorAutomatico(false);
        nuevo = E_PUNTO_OCIO;
        break;
    }
    case 34:
        Flasheo();
        nuevo = E_FLASHEO;
        break;
    case 39:
        if (m_orden.Param1 >= 0) m_reproductor.Play(m_orden.Param1);
        nuevo = E_ANIMACION;
        break;
    default:
        break;
    }
    if (tipo != 6) m_estado = nuevo;
    Traza("orden %d: entra en el estado %d", tipo, m_estado);
}

// Acts only for the patrol's leader; for another man the manager's option stays as it was.
void ComporPatrullero::FijaHolguraLider() {
    CPatrullaSoldados* p = GetPatrulla();
    if (!m_pGestor || !p || !IsLider()) return;
    // The option the manager passes with each path request is its path clearance.
    const int32_t holgura = p->GetHolguraCamino();
    m_pGestor->SetOpcionCamino(holgura);
    Traza("jefe de la patrulla: holgura de camino %d", holgura);
}

// Starts a crossing or queues it. While the manager is still busy with an earlier crossing, the
// object is appended to it, so the first one is not cut short.
void ComporPatrullero::Atravesar() {
    FijaHolguraLider();
    CBicho* objeto = m_orden.Puntero;
    CGestorMovimiento* g = m_pGestor;
    // With no object or no manager nothing can be crossed, so the order ends as done instead of
    // staying open.
    if (!objeto || !g) {
        m_flags |= ORDEN_HECHA;
        m_estado = E_ATRAVESAR;
        return;
    }
    const int32_t e = g->GetEstado();
    if (m_estado == E_ATRAVESAR && e == GESTOR_EN_MARCHA) {
        // Still crossing the last one: the new one waits behind it.
        g->AddTr(objeto);
        return;
    }
    if (m_estado == E_ATRAVESAR && e == GESTOR_FALLADO) m_flags |= ORDEN_FALLIDA;
    g->RunAtravesarTr(objeto, GetVelocidadOrden(), m_orden.Flag ? 1 : 0, m_orden.Indice >= 0 ? m_orden.Indice : 0,
                      1, 6, 75);
    m_estado = E_ATRAVESAR;
}

void ComporPatrullero::DarPatada() {
    CBicho* objeto = m_orden.Puntero;
    // The object is read from the order when the kick lands, so it may have become inactive since
    // the order came; such an object is left alone.
    if (!objeto || Inactivo(objeto)) return;
    // A decoy takes the kick as an impact without reading it: a bare death cause is enough.
    CCausaMuerte causa;
    causa.Set(CAUSA_IMPACTO_SALVAJE, 500, nullptr);
    Traza("patea a %s", objeto->GetNombre());
    // The cause is a local, so its address is good only while this call lasts.
    objeto->RecibeMensaje(MSG_IMPACTO, &causa);
}

// Refuses an object that somebody already carries, and a taker without an inventory. A grenade box
// is emptied into his inventory rather than carried off; other objects are taken whole, if they
// fit.
void ComporPatrullero::CogerObjeto(CBicho* objeto) {
    CBicho* yo = m_pBicho;
    if (!objeto || !yo || objeto->GetPortador() || !yo->GetInventario()) return;
    if (objeto->GetTipoObjeto() == TPB_CAJA_GRANADAS) {
        objeto->TransfiereItems(yo);
        // The box is hidden and taken off list 1 only once it is empty; if items remain in it, it
        // stays in the world.
        if (objeto->GetNumItems() == 0) {
            objeto->SetPintable(0);
            if (CMundo* m = GetMundo()) m->RemoveBichoListas(objeto, 1);
        }
        Traza("vacia la caja %s", objeto->GetNombre());
        return;
    }
    if (!yo->CabeItem(objeto)) return;
    yo->AddItem(objeto, false, -1, -1);
    Traza("coge %s", objeto->GetNombre());
}

// Runs a look command by number; an unlisted number leaves the gaze as it is. Modes 2 and 11
// follow the same stimulus, but 2 halts him first and 11 passes 290 instead of 146.
void ComporPatrullero::SetModoMirar(int32_t modo) {
    switch (modo) {
    case 1:
    case 6:
        m_vista.StartBarrido();
        break;
    case 2:
        Parar();
        m_vista.FollowEstimuloEnEscenario(&m_orden.Estimulo, PEDIDO_SEGUIR);
        break;
    case 3: {
        CLugarPercibido l;
        std::memcpy(l.pos, m_orden.Pos, sizeof l.pos);
        l.sector = m_orden.Sector;
        m_vista.LookAtPosEnEscenario(l, PEDIDO_PUNTO);
        break;
    }
    case 4:
        // Without a patrol or a destination the gaze is not touched. The destination comes as a
        // bare position, so his own sector is paired with it.
        if (CPatrullaSoldados* p = GetPatrulla())
            if (const float* destino = p->GetPosDestino()) {
                CLugarPercibido l;
                std::memcpy(l.pos, destino, sizeof l.pos);
                l.sector = m_pBicho ? m_pBicho->GetSector() : nullptr;
                m_vista.LookAtPosEnEscenario(l, PEDIDO_PUNTO);
            }
        break;
    case 5:
        m_vista.ResetVista();
        break;
    case 7:
        m_vista.InvalidateCono();
        break;
    case 8:
        m_vista.StopMirar(true);
        break;
    case 9:
        m_vista.StartVistazo(2);
        break;
    case 10:
        m_vista.StartEscaneo();
        break;
    case 11:
        m_vista.FollowEstimuloEnEscenario(&m_orden.Estimulo, PEDIDO_SEGUIR_LARGO);
        break;
    default:
        break;
    }
}

// An order that names only an object has no valid target by this test, even if somebody carries
// that object.
bool ComporPatrullero::IsObjetivoValido() const {
    const CBicho* b = m_orden.Estimulo.bicho.Get();
    return b && !Inactivo(b) && !(b->GetFlags(1) & COND_NO_OBJETIVO);
}

// The creature in the stimulus comes first; failing that, whoever carries its object.
CBicho* ComporPatrullero::GetBichoObjetivo() const {
    if (CBicho* b = m_orden.Estimulo.bicho.Get()) return b;
    if (CBicho* o = m_orden.Estimulo.objeto.Get()) return o->GetPortador();
    return nullptr;
}

// Only order 6 yields an object, and only until ORDEN_HECHA is set; after that the answer is null
// although Puntero still holds it.
CBicho* ComporPatrullero::GetObjetoOrden() const {
    return m_orden.Tipo == 6 && !(m_flags & ORDEN_HECHA) ? m_orden.Puntero : nullptr;
}

// Room for the item is not the only way: one that can be merged with something he already carries
// also counts.
bool ComporPatrullero::PuedeCoger(CBicho* objeto) const {
    if (!objeto || !m_pBicho || Inactivo(objeto) || objeto->GetPortador()) return false;
    return m_pBicho->CabeItem(objeto) || m_pBicho->FindItemFusionable(objeto) != nullptr;
}

// Looking at the stimulus is enough; otherwise the list of what his sight has registered is
// searched, which needs a sight component.
bool ComporPatrullero::PercibeEstimulo(const CRegistroEstimulo& estimulo) const {
    if (m_vista.IsMirandoA(&estimulo)) return true;
    const VistaTriangular* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    if (!v) return false;
    // The object is searched for only when the stimulus has no creature.
    const CBicho* buscado = estimulo.bicho.Get() ? estimulo.bicho.Get() : estimulo.objeto.Get();
    if (!buscado) return false;
    for (const CRegistroVisto& r : v->GetVistos())
        if (r.objetivo.Get() == buscado) return true;
    return false;
}

// The message number is fixed and datos is passed on untouched, so its layout is a matter between
// the caller and the receiver.
void ComporPatrullero::EnviarMensaje(CBicho* bicho, void* datos) {
    if (bicho) bicho->RecibeMensaje(MSG_PREGUNTA_TRAJE, datos);
}
