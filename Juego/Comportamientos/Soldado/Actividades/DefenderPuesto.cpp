// Activity 12: a soldier who may not leave his post fires at the enemy from it. He turns to him, fires
// while he sees him, watches where he lost him, waits a while and goes back to his post.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

namespace {

// The activity's sub-states: turning, enemy lost, firing, waiting before giving up.
constexpr int32_t SUB_GIRAR = 9, SUB_PERDIDO = 10, SUB_DISPARAR = 11, SUB_ESPERAR = 13;
// Ticks of watching the lost enemy's place, then of waiting before going back.
constexpr int32_t TICKS_PERDIDO = 30, TICKS_ESPERA = 40;
// Cone request of the look that follows the enemy: long amplitude and length, alternative kind.
constexpr uint32_t PEDIDO_SEGUIR = 0x92;
// Condition bit of an aimed-at creature.
constexpr uint32_t COND_APUNTADO = 0x400;

// A null creature is not fallen, so a false answer does not prove that there is still somebody to
// shoot at.
bool Caido(const CBicho* b) {
    return b && (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO2)) != 0;
}

// The weapon is busy: firing, being put away or being drawn. ReactDefensa holds back most changes
// of activity meanwhile.
bool Disparando(int32_t estado) {
    return estado == CComponenteDisparo::DISPARANDO || estado == CComponenteDisparo::ENFUNDANDO ||
           estado == CComponenteDisparo::DESENFUNDANDO;
}

} // namespace

int32_t CActividadesSoldado::StartDefenderPuesto(const CRegistroEstimulo& enemigo) {
    // The weapon must change first. The enemy is kept both as the pending stimulus and in
    // m_estimulo, and nothing else of the activity is begun.
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_DEFENDER_PUESTO;
        m_s.m_estimuloPendiente = enemigo;
        m_estimulo = enemigo;
        m_s.SetModoArma(r);
        return 0;
    }
    // Worked out before EnterActividad replaces the mode and activity it reads. Coming from one of
    // these three he is already in the fight, and the indicator is not shown again.
    const bool yaEnCombate = m_s.m_modo == 2 && (m_s.m_actividad == ACT_INVESTIGAR ||
                                                 m_s.m_actividad == ACT_DEFENDER_PUESTO || m_s.m_actividad == 25);
    m_s.EnterActividad(ACT_DEFENDER_PUESTO, 0);
    m_estimulo = enemigo;
    // Slot 3 holds the enemy for the whole activity and slot 1 from the first time he goes to
    // fire; ExitDefenderPuesto lets go of both.
    AtiendeBicho(3, enemigo.bicho.Get());
    m_bEsperaArma = 0;
    CBicho* otro = GetBichoEstimulo(m_estimulo);
    plat::Traza("Soldado %s: modo 2 actividad 12: defiende su puesto de %s", m_s.m_pBicho->GetNombre(),
                otro ? otro->GetNombre() : "-");
    if (!yaEnCombate) m_s.SetIndicadorTemporal(1, 15);
    m_s.m_pBicho->SetMotorAutomatico(false);
    DecideDefensa();
    return 0;
}

// Picks the sub-state from where the enemy is now. Within the 5 degree limit he fires if he sees
// him standing, else counts him as lost. Beyond it, say 40 degrees aside, he turns first, provided
// the place is in his scenario. It is called again after each shot, so an enemy who moves aside
// makes him turn again.
void CActividadesSoldado::DecideDefensa() {
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    const float* pos = GetPosEstimulo(m_estimulo);
    CSector* sector = GetSectorEstimulo(m_estimulo);
    if (IsPuntoDelanteAngBin(yo, pos, GetLimiteGrados(5.0f))) {
        if (CanVerEstimulo() && !Caido(m_estimulo.bicho.Get())) {
            ActualizaPosEstimulo(m_estimulo);
            EntraDisparoPuesto();
            return;
        }
    } else if (IsEnMiEscenario(pos, sector)) {
        DejaSubEstadoDefensa();
        m_s.SetEstado(SUB_GIRAR);
        m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_SEGUIR);
        return;
    }
    EntraPerdidoPuesto();
}

void CActividadesSoldado::EntraPerdidoPuesto() {
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // A place in another scenario cannot be watched, so he gives up at once instead of going
    // through the two countdowns.
    if (!IsEnMiEscenario(GetPosEstimulo(m_estimulo), GetSectorEstimulo(m_estimulo))) {
        m_s.RestoreActividad();
        return;
    }
    DejaSubEstadoDefensa();
    m_s.SetEstado(SUB_PERDIDO);
    // Undisturbed, the 30th update from here passes to the wait and the 40th after that ends it:
    // 70 updates in all before he returns to his post.
    m_cuentaMirar = TICKS_PERDIDO;
    Traza("le pierde de vista: mira donde estaba");
    m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_SEGUIR);
    m_s.SetIndicadorTemporal(2, 30);
}

void CActividadesSoldado::EntraDisparoPuesto() {
    CBicho* yo = m_s.m_pBicho;
    DejaSubEstadoDefensa();
    m_s.SetEstado(SUB_DISPARAR);
    AtiendeBicho(1, m_estimulo.bicho.Get());
    if (IsEnMiEscenario(GetPosEstimulo(m_estimulo), GetSectorEstimulo(m_estimulo)))
        m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_SEGUIR);
    CComponenteDisparo& d = m_s.m_disparo;
    // With the weapon out he fires right away. Otherwise m_bEsperaArma is set and
    // UpdateDefenderPuesto fires once the draw is over; a draw already under way is not asked for
    // again.
    if (d.IsDesenfundada()) {
        m_bEsperaArma = 0;
        DisparaDesdePuesto();
    } else {
        if (d.GetEstado() != CComponenteDisparo::DESENFUNDANDO) d.Desenfunda();
        m_bEsperaArma = 1;
        Traza("le ve: saca el arma");
    }
    // Set last, because DejaSubEstadoDefensa above clears this very bit.
    yo->m_actividadVisible |= COND_APUNTADO;
}

// A refused shot is only traced. The sub-state stays, and the update decides again once the weapon
// is at rest.
void CActividadesSoldado::DisparaDesdePuesto() {
    CComponenteDisparo& d = m_s.m_disparo;
    const bool dispara = d.DisparaAEstimulo(m_estimulo);
    plat::Traza("Soldado %s: modo 2 actividad 12: %s con %s", m_s.m_pBicho->GetNombre(),
                dispara ? "dispara" : "no puede disparar", d.GetNombreArma());
}

// Must run before SetEstado: it reads the sub-state being left, and with the new one already in
// place the flash of SUB_DISPARAR would not be turned off.
void CActividadesSoldado::DejaSubEstadoDefensa() {
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_subestado == SUB_DISPARAR) yo->ApagaFlasheo();
    yo->m_actividadVisible &= ~COND_APUNTADO;
}

void CActividadesSoldado::ExitDefenderPuesto() {
    DejaSubEstadoDefensa();
    DejaBicho(1);
    DejaBicho(3);
}

// True lets the sub-state run this tick. False ends the tick, because the perception changed the
// activity or the enemy record.
bool CActividadesSoldado::ReactDefensa() {
    CPercepcion p;
    if (!TomaPercepcion(&p)) return true;
    const bool disparando = Disparando(m_s.m_disparo.GetEstado());
    CBicho* suyo = p.estimulo.bicho.Get();
    // Needs a live reference, so a stimulus without a creature does not match an enemy record that
    // has none either.
    const bool mismo = suyo && suyo == m_estimulo.bicho.Get();
    const int32_t sub = m_s.m_subestado;
    switch (p.tipo) {
    case 1:
        if (!mismo) return true;
        m_s.ClearIndicador();
        m_s.RestoreActividad();
        return false;
    case 3:
        // While he turns or fires, news of his own enemy just refreshes the position, and another
        // enemy has to wait until the weapon is free. Once the enemy is lost, even the same one
        // goes through ReaccionaEnemigo.
        if (sub == SUB_GIRAR || sub == SUB_DISPARAR) {
            if (mismo) {
                ActualizaPosEstimulo(m_estimulo);
                return true;
            }
            if (disparando) return true;
        } else if (disparando) {
            return true;
        }
        m_s.m_reaccion = p;
        m_s.ReaccionaEnemigo(p.estimulo);
        return false;
    case 22:
        // The perception names his enemy as its object and brings a stimulus that replaces the
        // record. If he was only watching or waiting he decides again at once; when turning or
        // firing he carries on with the new record.
        if (!disparando && p.objeto.Get() && p.objeto.Get() == m_estimulo.bicho.Get() &&
            !Caido(p.objeto.Get())) {
            m_estimulo = p.estimulo;
            if (sub == SUB_PERDIDO || sub == SUB_ESPERAR) DecideDefensa();
            return false;
        }
        return true;
    default:
        break;
    }
    // Anything else goes to the reaction table, which the agenda head was taken from: put it back.
    if (disparando) return true;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_bRetomarCabeza = 1;
    // The answer is turned round: ReactPercepcion gives true when it has reacted, and then this
    // tick must not go on.
    return !m_s.ReactPercepcion(0);
}

void CActividadesSoldado::UpdateDefenderPuesto() {
    if (!ReactDefensa()) return;
    CComponenteDisparo& d = m_s.m_disparo;
    switch (m_s.m_subestado) {
    case SUB_GIRAR: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // Still turning. Whether the look then succeeds (1) or fails (2), sight alone decides
        // between firing and losing him.
        if (clase != 1 && clase != 2) return;
        if (CanVerEstimulo()) {
            ActualizaPosEstimulo(m_estimulo);
            if (!Caido(m_estimulo.bicho.Get())) {
                EntraDisparoPuesto();
                return;
            }
        }
        EntraPerdidoPuesto();
        return;
    }
    case SUB_PERDIDO:
        if (--m_cuentaMirar > 0) return;
        DejaSubEstadoDefensa();
        m_s.SetEstado(SUB_ESPERAR);
        m_cuentaMirar = TICKS_ESPERA;
        return;
    case SUB_ESPERAR:
        if (--m_cuentaMirar > 0) return;
        Traza("no le ve mas: vuelve a su puesto");
        m_s.RestoreActividad();
        return;
    case SUB_DISPARAR: {
        if (m_bEsperaArma) {
            if (d.GetEstado() != CComponenteDisparo::DESENFUNDADO) return;
            m_bEsperaArma = 0;
            // The draw took some ticks and the enemy may have gone from sight, so he is looked for
            // again before the first shot.
            if (CanVerEstimulo())
                DisparaDesdePuesto();
            else
                DecideDefensa();
            return;
        }
        const int32_t e = d.GetEstado();
        // Any other state means the shot is still going on. Even at rest, nothing is decided until
        // the weapon is ready again.
        if (e != CComponenteDisparo::REPOSO && e != CComponenteDisparo::OBJETIVO_PERDIDO) return;
        if (!IsArmaLista()) return;
        // Checked before deciding again: DecideDefensa would treat a fallen enemy in front of him
        // as lost, and he would spend both countdowns on him.
        if (Caido(m_estimulo.bicho.Get())) {
            Traza("su enemigo ha caido: vuelve a su puesto");
            m_s.RestoreActividad();
            return;
        }
        d.AcercaDistancia();
        DecideDefensa();
        return;
    }
    default:
        // An unknown sub-state is not left hanging: he chooses one afresh from the enemy's place.
        DecideDefensa();
        return;
    }
}
