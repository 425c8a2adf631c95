// The patrol soldier's states while he carries out orders: the step of each, the follow-up states of
// the target orders, leaving a state, raising the alarm, the fade of a dead soldier and marching in
// step with the leader.
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/AlcanceUnidad.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t PEDIDO_SEGUIR = 146;
constexpr uint32_t COND_APUNTANDO = 1u << 10;
constexpr int32_t MSG_FIN_CHARLA = 114;
constexpr int32_t MSG_FUNDIDO = 262;
constexpr int32_t GAIT_AL_PASO = 10;
// DaAlarma covers this radius around the place of the alarm; the shout over a body in
// StepMirarMuerto adds a zone of half that radius.
constexpr float RADIO_ALARMA = 800.0f;
constexpr float RADIO_GRITO = 400.0f;
constexpr uint32_t LISTA_EJEC = 64;

bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}

bool En(int32_t e, std::initializer_list<int32_t> lista) {
    for (int32_t x : lista)
        if (x == e) return true;
    return false;
}

} // namespace

void ComporPatrullero::Parar() {
    if (m_pGestor) m_pGestor->Stop();
}

void ComporPatrullero::MotorAutomatico(bool si) {
    if (m_pBicho) m_pBicho->SetMotorAutomatico(si);
}

void ComporPatrullero::PlayAnimacion(const char* nombre) {
    const int32_t a = IndexOfAnimacion(nombre);
    if (a >= 0)
        m_reproductor.Play(a);
    else
        Traza("sin animacion %s", nombre);
}

void ComporPatrullero::Flasheo() {
    if (m_pBicho && m_pBicho->TieneAnimador()) m_pBicho->SetFlasheo(true);
    // Set even when he has no animator. ApagaFlasheo does not clear it; only LeaveEstado does, so
    // it may switch the flash off a second time, after a phase has already done so.
    m_bFlasheo = 1;
}

void ComporPatrullero::ApagaFlasheo() {
    if (m_pBicho) m_pBicho->ApagaFlasheo();
}

// m_pasoAplicado is the gait last asked for, and it is recorded even when there is no engine to
// hear it. MarcharAlPaso goes by this value.
void ComporPatrullero::SetPaso(int32_t paso) {
    if (paso == m_pasoAplicado) return;
    m_pasoAplicado = paso;
    // The engine hears of a gait only when it changes: its walk variation (10 marches in step).
    if (CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr) motor->SetModoMovimiento(paso);
    Traza("paso %d", paso);
}

void ComporPatrullero::SetMarchaEstado(int32_t estado) {
    // Only the two marching states keep the gait of the order; any other goes back to 0, which
    // also makes MarcharAlPaso let go of the leader's animation.
    SetPaso(estado == E_IR || estado == E_COLUMNA ? m_pasoOrdenado : 0);
}

// Undoes what the current state set up, and so must run while m_estado still holds it; it does not
// change m_estado itself. The lists below use the numeric values of the states, so renumbering or
// adding a state means going through them.
void ComporPatrullero::LeaveEstado() {
    CBicho* yo = m_pBicho;
    if (!yo) return;
    const int32_t e = m_estado;
    if (m_bFlasheo) {
        ApagaFlasheo();
        m_bFlasheo = 0;
    }
    if (EnAccion() && En(e, {13, 14, 15, 16, 19, 39, 40, 45, 46, 49, 50, 52})) m_reproductor.Stop();
    if (En(e, {12, 13, 14, 15, 19, 21, 23, 24, 25, 28, 29, 30, 31, 39, 40, 41})) MotorAutomatico(true);
    if (En(e, {24, 29, 30})) yo->Flags(1) &= ~COND_APUNTANDO;
    // These decrements pair with the IncContadores calls made on entering a target state, and the
    // ranges must match them or the target's counts drift. Leaving state 29, for example, lowers
    // counters 0 and 2; leaving 24 lowers 1 and 2.
    if (CBicho* b = m_objetivo.Get()) {
        if (e >= 28 && e <= 30) b->DecContadorMovimiento(0);
        if (e >= 21 && e <= 24) b->DecContadorMovimiento(1);
        if (e == 2 || (e >= 21 && e <= 33)) b->DecContadorMovimiento(2);
    }
    if (En(e, {47, 49, 50, 52})) yo->m_colorLibreta = 2;
    if (e == E_PUNTO_OCIO) MotorAutomatico(false);
    // Comes after the decrements, which need the target that was counted. From here on the target
    // is the one of the current order, or none if that kind of order has no target.
    m_objetivo.Set(IsOrdenConObjetivo(m_orden.Tipo) ? m_orden.Estimulo.bicho.Get() : nullptr);
}

// Turns the state of the march into the result of the order. While he is still on his way neither
// flag is raised, so it can be called on each step. With no manager the order fails at once.
void ComporPatrullero::ResultadoMovimiento() {
    if (!m_pGestor) {
        m_flags |= ORDEN_FALLIDA;
        return;
    }
    const int32_t r = m_pGestor->GetEstado();
    if (r == GESTOR_CUMPLIDO) m_flags |= ORDEN_HECHA;
    if (r == GESTOR_FALLADO) m_flags |= ORDEN_FALLIDA;
}

void ComporPatrullero::UpdateSeguimiento() {
    // Only what his sight holds of the target moves his record: one out of sight is chased to where it
    // was last seen going, not to where it stands.
    CRegistroEstimulo visto = m_orden.Estimulo;
    if (const CBicho* b = visto.bicho.Get()) {
        const auto* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
        const CRegistroVisto* r = nullptr;
        if (v)
            for (const CRegistroVisto& x : v->GetVistos())
                if (x.objetivo.Get() == b) r = &x;
        if (!r) return;
        std::memcpy(visto.posBicho, r->pos, sizeof visto.posBicho);
        visto.sectorBicho = r->sector;
    }
    // The record worked on is a copy, so the stimulus in the order keeps the position it came
    // with. A stimulus without a creature goes into the tracking as it stands.
    CServiciosMundo* w = GetServiciosMundo();
    m_seguimiento.Update(visto, w ? w->GetTick() : 0);
}

void ComporPatrullero::GetPosPrevista(float* pos, CSector** sector) const {
    m_seguimiento.GetPosPrevista(pos, sector);
}

void ComporPatrullero::IrHaciaObjetivo(float velocidad, uint8_t correr, int32_t postura) {
    if (!m_pGestor || !m_pBicho) return;
    const CRegistroEstimulo& e = m_orden.Estimulo;
    float destino[3];
    CSector* sector = nullptr;
    // The sources are tried from best to worst: the predicted position while the creature exists,
    // the last place noted for it, the owner of the object, and the position of the object itself.
    if (e.bicho.Get()) {
        GetPosPrevista(destino, &sector);
    } else if (e.sectorBicho) {
        std::memcpy(destino, e.posBicho, sizeof destino);
        sector = e.sectorBicho;
    } else if (const CBicho* duenio = GetBichoObjetivo()) {
        std::memcpy(destino, duenio->GetPosicion(), sizeof destino);
        sector = duenio->GetSector();
    } else {
        std::memcpy(destino, e.posObjeto, sizeof destino);
        sector = e.sectorObjeto;
    }
    m_pGestor->RunIrAPosicion(destino, sector, velocidad, correr, postura, 0, 6, 75);
    // Only a march refused on the spot is replaced. He then goes to the patrol member nearest the
    // stimulus or, with no patrol or no such member, to his own position, so the manager is left
    // with a reachable goal.
    if (m_pGestor->GetEstado() != GESTOR_FALLADO) return;
    const CPatrullaSoldados* p = GetPatrulla();
    const CBicho* cerca = p ? p->GetMiembroCercano(e) : nullptr;
    if (!cerca) cerca = m_pBicho;
    m_pGestor->RunIrAPosicion(cerca->GetPosicion(), cerca->GetSector(), velocidad, correr, postura, 0, 6, 75);
}

// Changes state within one target order. LeaveEstado comes first because it releases the old
// state's counters and weapon flag, and m_estado is written last. The IncContadores call of each
// case must agree with what LeaveEstado takes off for that state.
void ComporPatrullero::SetEstadoObjetivo(int32_t estado) {
    CBicho* yo = m_pBicho;
    LeaveEstado();
    SetMarchaEstado(estado);
    switch (estado) {
    case E_VIGILAR:
        Parar();
        MotorAutomatico(false);
        IncContadores(false, true);
        MirarObjetivo();
        break;
    case E_A_LA_VISTA:
        MotorAutomatico(false);
        yo->Flags(1) |= COND_APUNTANDO;
        m_disparo.DesenfundaSiNo();
        MirarObjetivo();
        IncContadores(false, true);
        break;
    case E_GIRAR_PREVISTO:
    case E_GIRAR_PREVISTO_FUEGO: {
        MotorAutomatico(false);
        IncContadores(false, false);
        Parar();
        float prevista[3];
        CSector* sectorPrevisto = nullptr;
        GetPosPrevista(prevista, &sectorPrevisto);
        if (m_pGestor) {
            // A heading only makes sense inside one setting. If the target went into another, or
            // its sector is unknown, he makes a turn of zero instead, which still gives
            // StepOrdenes a movement to wait for before the chase.
            if (sectorPrevisto && yo->GetSector() && sectorPrevisto->escenario == yo->GetSector()->escenario)
                m_pGestor->RunGirarHaciaPunto(prevista, 0);
            else
                m_pGestor->RunGirarRelativo(0, 0);
        }
        break;
    }
    case E_PERSEGUIR:
    case E_PERSEGUIR_FUEGO:
        IncContadores(false, false);
        IrHaciaObjetivo(6.5f, 1, 0);
        break;
    case E_MIRAR_ALREDEDOR:
    case E_MIRAR_ALREDEDOR_FUEGO:
        IncContadores(false, false);
        Indicador(2);
        m_vista.StartVistazo(2);
        break;
    case E_VIGILAR_FUEGO:
        MotorAutomatico(false);
        MirarObjetivo();
        IncContadores(true, false);
        break;
    case E_APUNTAR:
    case E_DISPARAR:
        MotorAutomatico(false);
        IncContadores(true, false);
        yo->Flags(1) |= COND_APUNTANDO;
        if (estado == E_APUNTAR) m_disparo.DesenfundaSiNo();
        MirarObjetivo();
        if (estado == E_DISPARAR) {
            // Raised with the script check on, so firing alarms the area only where the mission
            // allows it. It is repeated for each shot, but DaAlarma adds no zone where one already
            // exists.
            DaAlarma(true);
            m_disparo.DisparaAEstimulo(m_orden.Estimulo);
        }
        break;
    default:
        break;
    }
    Traza("pasa al estado %d", estado);
    m_estado = estado;
}

// Runs one step of the current state. Sight, animation and movement are sampled once at the top,
// so a change of state made in a case is judged with fresh values only on the next step.
// ORDEN_HECHA and ORDEN_FALLIDA are how a state reports its order finished.
void ComporPatrullero::StepOrdenes() {
    const bool valido = IsObjetivoValido();
    const bool visto = VeEstimulo();
    const bool libre = m_vista.IsLibre();
    const bool acabado = m_reproductor.GetEstado() == 2;
    const int32_t mov = m_pGestor ? m_pGestor->GetEstado() : GESTOR_FALLADO;
    const bool movAcabado = mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO;
    switch (m_estado) {
    case E_IR:
    case E_COLUMNA:
    case E_ATRAVESAR:
    case E_IR_Y_GIRAR:
    case E_SALIR_ASIENTO:
    case E_POSTURA:
    case E_GIRAR_A_PUNTO:
    case E_GIRAR:
        ResultadoMovimiento();
        break;
    case E_IR_A_BICHO:
        ResultadoMovimiento();
        if (m_flags & ORDEN_HECHA) {
            CBicho* b = m_orden.Estimulo.bicho.Get();
            // Bit 27 is the tied condition and bit 26 says someone is already freeing him. Setting
            // bit 26 here keeps the LIBERAR animation from starting again on later steps or with
            // another soldier; StepAtado clears it on the tied man when his release begins.
            if (b && (b->GetFlags(1) & (1u << 27)) && !(b->GetFlags(11) & (1u << 26))) {
                b->Flags(11) |= 1u << 26;
                PlayAnimacion("LIBERAR");
                Traza("libera a %s", b->GetNombre());
            }
        }
        break;
    case E_MIRADA:
        if (libre) m_flags |= ORDEN_HECHA;
        break;
    case E_SEGUIR_CON_OJOS:
        if (!visto) m_flags |= ORDEN_HECHA;
        break;
    case E_BUSCAR:
    case E_GRITAR_ALARMA:
    case E_ANIMACION:
        if (acabado) m_flags |= ORDEN_HECHA;
        break;
    case E_PATADA: {
        const int32_t a = m_reproductor.GetAnimacion();
        if (a >= 0 && m_reproductor.TieneMarcas(a) && m_reproductor.IsEnMarca(a, "")) DarPatada();
        if (acabado) m_flags |= ORDEN_HECHA;
        break;
    }
    case E_CHARLA:
        if (acabado) {
            // The partner is told the talk is over, if he still exists, before the order is marked
            // done.
            if (CBicho* b = m_orden.Estimulo.bicho.Get()) b->RecibeMensaje(MSG_FIN_CHARLA, nullptr);
            m_flags |= ORDEN_HECHA;
        }
        break;
    case E_ESPERAR:
        // Tested before it is lowered, so a wait of 3 is done on the fourth step, after reading 3,
        // 2, 1 and 0.
        if (m_orden.Aux-- <= 0) m_flags |= ORDEN_HECHA;
        break;
    // The work of these orders does not happen in this step; they are complete as soon as they are
    // stepped.
    case E_CONDICION_FUERA:
    case E_CONDICION_DENTRO:
    case E_FLASHEO:
    case E_FUERA_LISTAS:
    case E_DENTRO_LISTAS:
        m_flags |= ORDEN_HECHA;
        break;
    case E_COGER: {
        const int32_t a = m_reproductor.GetAnimacion();
        if (a >= 0 && m_objetoCoger.Get() && m_reproductor.IsEnMarca(a, "")) {
            CogerObjeto(m_objetoCoger.Get());
            // Emptying the reference makes the pick-up happen once, even if the animation is still
            // at its mark on the next step.
            m_objetoCoger.Set(nullptr);
        }
        if (acabado) m_flags |= ORDEN_HECHA;
        break;
    }
    case E_VIGILAR_TIEMPO:
        if (m_orden.Aux-- <= 0) SetEstadoObjetivo(E_VIGILAR);
        break;
    // Start of the cycle for a target he only watches: if seen he keeps it in sight; if not, he
    // turns to the predicted position, chases, and looks round. Sighting it at any stage brings
    // him back here. The FUEGO states follow the same cycle but lead to aiming and firing.
    case E_VIGILAR:
        if (visto) {
            Indicador(3);
            SetEstadoObjetivo(E_A_LA_VISTA);
        } else if (libre) {
            SetEstadoObjetivo(E_GIRAR_PREVISTO);
        }
        break;
    case E_A_LA_VISTA:
        if (!valido)
            m_flags |= ORDEN_HECHA;
        else if (!visto)
            SetEstadoObjetivo(E_GIRAR_PREVISTO);
        break;
    case E_GIRAR_PREVISTO:
    case E_GIRAR_PREVISTO_FUEGO:
        if (visto) {
            SetEstadoObjetivo(m_estado == E_GIRAR_PREVISTO ? E_VIGILAR : E_VIGILAR_FUEGO);
        } else if (movAcabado) {
            if (mov == GESTOR_FALLADO) m_flags |= ORDEN_FALLIDA;
            SetEstadoObjetivo(m_estado == E_GIRAR_PREVISTO ? E_PERSEGUIR : E_PERSEGUIR_FUEGO);
        }
        break;
    case E_PERSEGUIR:
    case E_PERSEGUIR_FUEGO:
        if (!valido) {
            m_flags |= ORDEN_HECHA;
        } else if (visto) {
            SetEstadoObjetivo(m_estado == E_PERSEGUIR ? E_VIGILAR : E_VIGILAR_FUEGO);
        } else if (movAcabado) {
            // Failing to reach the place does not fail the order. The mission logic is told, and
            // he looks round from where he got to.
            if (mov == GESTOR_FALLADO) AvisaPersecucionPerdida();
            SetEstadoObjetivo(m_estado == E_PERSEGUIR ? E_MIRAR_ALREDEDOR : E_MIRAR_ALREDEDOR_FUEGO);
        }
        break;
    case E_MIRAR_ALREDEDOR:
    case E_MIRAR_ALREDEDOR_FUEGO:
        if (!valido)
            m_flags |= ORDEN_HECHA;
        else if (visto)
            SetEstadoObjetivo(m_estado == E_MIRAR_ALREDEDOR ? E_VIGILAR : E_VIGILAR_FUEGO);
        else if (libre)
            m_flags |= ORDEN_HECHA;
        break;
    case E_VIGILAR_FUEGO:
        if (!valido) {
            m_flags |= ORDEN_HECHA;
        } else if (visto) {
            Indicador(3);
            SetEstadoObjetivo(E_APUNTAR);
        } else if (libre) {
            SetEstadoObjetivo(E_GIRAR_PREVISTO_FUEGO);
        }
        break;
    case E_APUNTAR:
        if (!valido)
            m_flags |= ORDEN_HECHA;
        else if (visto)
            SetEstadoObjetivo(E_DISPARAR);
        else if (libre)
            SetEstadoObjetivo(E_GIRAR_PREVISTO_FUEGO);
        break;
    case E_DISPARAR: {
        const int32_t d = m_disparo.GetEstado();
        // In these states of the weapon the shot is over. He goes back to E_APUNTAR, which fires
        // again if the target is still seen, so the burst lasts until sight or the target is lost.
        if (d == 0 || d == 2 || d == 4 || d == 6 || d == 7) {
            m_disparo.AcercaDistancia();
            SetEstadoObjetivo(E_APUNTAR);
        }
        break;
    }
    case E_RECOGER_BICHO:
        StepRecogerBicho();
        break;
    case E_ENFUNDADO:
    case E_APUNTAR_POSICION: {
        if (m_disparo.GetEstado() == CComponenteDisparo::DESENFUNDADO)
            m_disparo.ApuntaAPosicion(m_orden.Pos, m_orden.Sector);
        // Read again because the call above may have changed it.
        const int32_t d = m_disparo.GetEstado();
        if (d == 0 || d == 2 || d == 4 || d == 6 || d == 7) m_flags |= ORDEN_HECHA;
        break;
    }
    case E_MIRAR_MUERTO:
        StepMirarMuerto();
        break;
    case E_MUERTO:
        StepFundido();
        break;
    case E_PUNTO_OCIO:
        StepPuntoOcio();
        break;
    case E_HUIDA:
        StepHuida();
        break;
    case E_VOLVER_AL_LIDER:
        StepVolverAlLider();
        break;
    case E_ATADO:
        StepAtado();
        break;
    case E_ATONTADO:
        StepAturdido();
        break;
    case E_CAYENDO:
        StepCaida();
        break;
    case E_ENVENENADO:
        StepVeneno();
        break;
    default:
        // 0, 21, 35, 36: only the next order moves him on.
        break;
    }
}

// Reach is tested on each step of the march, so he stops as soon as he is near enough instead of
// walking all the way up. A target no longer valid ends the order as done. If the march ends
// without reach, its own result closes the order.
void ComporPatrullero::StepRecogerBicho() {
    if (!IsObjetivoValido()) {
        m_flags |= ORDEN_HECHA;
        return;
    }
    CBicho* b = m_orden.Estimulo.bicho.Get();
    if (IsBichoAlcanzable(m_pBicho, b, 6, 1500.0f)) {
        Parar();
        if (CPatrullaSoldados* p = GetPatrulla()) {
            p->InsertarMiembro(b);
            Traza("lleva a %s a la columna", b->GetNombre());
        }
        m_flags |= ORDEN_HECHA;
        return;
    }
    ResultadoMovimiento();
}

void ComporPatrullero::StepMirarMuerto() {
    if (m_reproductor.GetEstado() != 2) return;
    m_reproductor.Stop();
    RetirarCuerpos();
    CMundo* m = GetMundo();
    CGestorZonasAlarma* zonas = m ? m->GetGestorZonasAlarma() : nullptr;
    // Worked out before DaAlarma, which may add a zone at this very place and would then make the
    // shout look unnecessary.
    const bool cubierto = zonas && zonas->IsEnZona(m_pBicho->GetPosicion(), m_pBicho->GetEscenario());
    // He shouts only out of combat and where no alarm zone covers him; otherwise the order ends
    // here. After the shout, E_GRITAR_ALARMA marks the order done when the animation finishes.
    if (m && !m->IsEnCombate() && zonas && !cubierto) {
        LeaveEstado();
        SetPaso(0);
        MotorAutomatico(false);
        DaAlarma(true);
        PlayAnimacion("GRITAR_ALARMA");
        zonas->AddZona(m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), RADIO_GRITO);
        Traza("grita la alarma tras ver el cuerpo");
        m_estado = E_GRITAR_ALARMA;
    } else {
        m_flags |= ORDEN_HECHA;
    }
}

// Returns true only when a new zone was added. With comprobar set, the mission script must allow
// the alarm, and having no script counts as a refusal.
bool ComporPatrullero::DaAlarma(bool comprobar) {
    CBicho* yo = m_pBicho;
    CMundo* m = GetMundo();
    if (!yo || !m) return false;
    if (comprobar) {
        // The cast is not checked at run time; it relies on the world's script being a
        // CSeccionesScript.
        const CSeccionesScript* s = static_cast<const CSeccionesScript*>(m->GetScript());
        if (!s || !s->IsDarAlarmaAlVerAliado()) return false;
    }
    CGestorZonasAlarma* zonas = m->GetGestorZonasAlarma();
    if (!zonas) return false;
    // When he is inside or attached to another creature, the zone is centred on that one, while
    // the voice and the noise still come from his own position.
    const CBicho* lugar = yo->GetPadre() ? yo->GetPadre() : yo;
    const float* pos = lugar->GetPosicion();
    const int32_t escenario = lugar->GetEscenario();
    if (yo->GetSector() && m_voz == 1)
        PlaySonidoPos(Codigo4("AL02"), yo->GetPosicion(), yo->GetEscenario(), "AL02", 0.8f);
    // The cry above has already sounded by now: inside an existing zone he still shouts, but
    // neither a second zone nor the noise is added.
    if (zonas->IsEnZona(pos, escenario)) return false;
    zonas->AddZona(pos, escenario, RADIO_ALARMA);
    AddRuido(Codigo4("ALAR"), yo->GetPosicion(), yo->GetSector(), yo);
    Traza("da la alarma en (%.0f %.0f %.0f)", double(pos[0]), double(pos[1]), double(pos[2]));
    return true;
}

void ComporPatrullero::RetirarCuerpos() {
    CMundo* m = GetMundo();
    if (!m || !m_pBicho) return;
    const float* yo = m_pBicho->GetPosicion();
    // The bodies are gathered first and messaged after the walk, so whatever the message sets off
    // cannot disturb the list while it is being followed.
    std::vector<CBicho*> cuerpos;
    const CLista<CBicho*>& lista = m->GetBichos().GetElementos();
    // The list is circular and its head is a sentinel without an item, so reaching the head again
    // is the end; an empty list ends at once.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b == m_pBicho || !Inactivo(b) || b->GetEscenario() != m_pBicho->GetEscenario()) continue;
        if (b->GetTipoObjeto() != TPB_SOLDADO && b->GetTipoObjeto() != TPB_PATRULLERO) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - yo[0], dy = p[1] - yo[1], dz = p[2] - yo[2];
        // Squared distance, so 1600 is a radius of 40, exclusive. An offset of (30, 20, 10) gives
        // 1400 and the body is taken; (40, 0, 0) gives exactly 1600 and it is left.
        if (dx * dx + dy * dy + dz * dz < 1600.0f) cuerpos.push_back(b);
    }
    int32_t ticks = 50;
    for (CBicho* b : cuerpos)
        b->RecibeMensaje(MSG_FUNDIDO, &ticks);
}

void ComporPatrullero::StepFundido() {
    // A remainder of -1 means there is no fade under way, which is also how the last step leaves
    // it.
    if (m_fundidoRestante == -1 || !m_pBicho) return;
    CModelo3D* modelo = m_pBicho->GetAnimador() ? m_pBicho->GetAnimador()->GetModelo() : nullptr;
    if (m_fundidoRestante == 0) {
        // At zero the model gets its alpha setting taken off and the body is hidden instead. This
        // happens with or without a model, so a body with no animator is still removed on time.
        if (modelo) modelo->QuitaAlfa();
        m_pBicho->SetPintable(0);
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, LISTA_EJEC);
        m_fundidoRestante = m_fundidoTotal = -1;
        Traza("cuerpo retirado");
        return;
    }
    const int32_t opacidad =
        m_fundidoTotal > 0 ? int32_t(std::lround(255.0 * double(m_fundidoRestante) / double(m_fundidoTotal))) : 0;
    if (modelo) modelo->SetAlfa(opacidad);
    if (m_fundidoRestante == m_fundidoTotal) Traza("el cuerpo se desvanece (opacidad %d)", opacidad);
    --m_fundidoRestante;
}

void ComporPatrullero::AvisaPersecucionPerdida() {
    Traza("pierde al objetivo: no llega a donde se le vio");
    // Where he chased it: ahead of where he last saw it, or where the patrol told him it was when his own
    // sight never held it.
    float pos[3] = {};
    CSector* sector = nullptr;
    if (m_seguimiento.fuente.Get())
        m_seguimiento.GetPosPrevista(pos, &sector);
    else
        std::memcpy(pos, m_orden.Estimulo.posBicho, sizeof pos);
    CMundo* m = GetMundo();
    // Without a script nobody is told. The target can be null if the creature no longer exists,
    // and the position is still passed on.
    if (ISeccionesScript* guion = m ? m->GetScript() : nullptr) {
        CBicho* objetivo = m_orden.Estimulo.bicho.Get();
        guion->TestLogicaMision(objetivo, pos);
        Traza("la logica de la mision sabe que perdio a %s en (%.0f %.0f)", objetivo ? objetivo->GetNombre() : "-",
              double(pos[0]), double(pos[1]));
    }
}

void ComporPatrullero::StepPuntoOcio() {
    CPuntoOcio ocio;
    // The order carries the idle point as raw bytes, copied out on each step. The order's block
    // must hold a whole CPuntoOcio, which has to stay a plain type that can be copied this way.
    std::memcpy(&ocio, m_orden.Bloque, sizeof ocio);
    // Without a manager this is false, so the phases that wait for a march or a turn pass straight
    // through.
    const bool enMarcha = m_pGestor && m_pGestor->GetEstado() == GESTOR_EN_MARCHA;
    switch (m_faseOcio) {
    case 0:
        LeaveEstado();
        SetPaso(0);
        m_estado = E_PASO_PROPIO;
        break;
    case 1:
        if (!enMarcha) {
            if (m_pGestor) m_pGestor->RunGirar(ocio.angulo, 0);
            m_faseOcio = 2;
        }
        break;
    case 2:
        if (!enMarcha) {
            Flasheo();
            Parar();
            if (ocio.animA >= 0) m_reproductor.Play(ocio.animA);
            m_faseOcio = 3;
        }
        break;
    default:
        if (m_reproductor.GetEstado() == 2) {
            const float r = float(m_aleatorio.Next()) / 32767.0f;
            // Once an animation ends, a new draw picks the next. With a probability of 0.25, a
            // draw of 8000 gives about 0.244 and plays animB; 8192 gives just over 0.25 and plays
            // animA.
            const int32_t a = r < ocio.probabilidad ? ocio.animB : ocio.animA;
            if (a >= 0) m_reproductor.Play(a);
        }
        break;
    }
}

void ComporPatrullero::EndMuerte() {
    CBicho* yo = m_pBicho;
    yo->m_colorLibreta = 0;
    Parar();
    if (VistaTriangular* v = yo->GetVista()) v->SetMascaraInteres(0);
    // A man already knocked out was reported by CaeFueraDeColumna and is not reported again. The
    // report has to come before SetPatrulla(nullptr), after which there is no patrol to tell.
    if (!Incapacitado())
        if (CPatrullaSoldados* p = GetPatrulla()) p->OnMiembroBaja(yo, false);
    yo->Flags(11) |= EST_FUERA_DE_JUEGO;
    Traza("muere; deja la patrulla");
    SetPatrulla(nullptr);
}

// Keeps him in step by playing the leader's own animation from the same point of its cycle. The
// leader himself is left out, and if there is no leader to copy, whatever is playing goes on.
void ComporPatrullero::MarcharAlPaso() {
    if (!m_pBicho) return;
    CBicho* lider = GetLider();
    if (m_pasoAplicado == GAIT_AL_PASO && lider && lider != m_pBicho) {
        const Animador* a = lider->GetAnimador();
        if (a && a->GetAnimacionActual() >= 0) {
            const int32_t frames = a->GetNumFramesActual();
            m_pBicho->PlayAnimacion(a->GetAnimacionActual(), 0.0f, 1.0f);
            // A fraction is passed instead of a frame number: the leader at frame 12 of 48 gives
            // 0.25. The test on frames avoids dividing by zero.
            if (frames > 0) m_pBicho->SetFraccionInicial(a->GetFrameActual() / float(frames));
            m_bAlPaso = 1;
        }
    } else if (m_pasoAplicado != GAIT_AL_PASO && m_bAlPaso) {
        m_pBicho->StopAnimacion();
        m_bAlPaso = 0;
    }
}
