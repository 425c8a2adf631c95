// The shadowing's order handling, phase machine and saved form.
#include "Juego/Contratos/PeticionIntercambio.h"
#include "Juego/AccionesUsuario/AUPegarseABicho.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

namespace {
constexpr int32_t APROX_PUNTO_MANEJO = 2;
// The condition word: out of action, being examined (by a thief or through an inventory).
constexpr int PALABRA_CONDICION = 11;
// One bit serves both sides of an exchange: Roba sets it on the thief and on the victim, and it
// keeps either from entering a second one.
constexpr uint32_t COND_EXAMINADO = 0x1000000u;
// The situation word: stuck to an enemy's back, which a soldier's sight looks for.
constexpr int PALABRA_SITUACION = 1;
constexpr uint32_t SIT_PEGADO = 0x4000000u;

bool Examinado(const CBicho* b) {
    return (b->GetFlags(PALABRA_CONDICION) & COND_EXAMINADO) != 0;
}

// Null is accepted because the victim's reference may already be empty when the exchange is
// closed.
void MarcaExaminado(CBicho* b, bool marca) {
    if (!b) return;
    if (marca)
        b->Flags(PALABRA_CONDICION) |= COND_EXAMINADO;
    else
        b->Flags(PALABRA_CONDICION) &= ~COND_EXAMINADO;
}

// The motor holds the followed unit as a plain integer, and a null victim stores 0. End relies on
// that to stop the following.
void SigueA(CBicho* unidad, CBicho* victima) {
    if (CMotor* m = unidad->GetMotor()) m->SetBichoObjetivo(reinterpret_cast<intptr_t>(victima));
}
} // namespace

int32_t AUPegarseABicho::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_soltado = 0;
    return CAccionUsuario::Load(nodo);
}

// The victim must still exist, carry neither inactive bit and not be under examination. The last
// part makes this test false during the unit's own theft, since Roba sets that mark on the victim.
bool AUPegarseABicho::IsVictimaValida() const {
    const CBicho* v = m_victima.Get();
    return v && !(v->GetFlags(PALABRA_CONDICION) & (EST_INACTIVO | EST_INACTIVO2)) && !Examinado(v);
}

// False leaves the order to others: a verb not listed here, or the end of an examination when this
// action is idle.
bool AUPegarseABicho::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_PEGATE_A_BICHO: {
        CBicho* v = orden->GetRef<CBicho>(0);
        Finish(m_pBicho, VOZ_EMPEZAR);
        // Stored before the null test. End then finds an empty reference and sends no parting
        // message.
        m_victima.Set(v);
        if (!v) {
            End(FIN_PROPIO);
            return true;
        }
        m_pCompor->GoToBicho(v, 0, m_pCompor->GetPosturaAproximacion(), APROX_PUNTO_MANEJO);
        m_pCompor->SetOcupado(1);
        m_fase = FASE_ACERCANDOSE;
        plat::Traza("Accion de %s: va a pegarse a %s", m_pBicho->GetNombre(), v->GetNombre());
        return true;
    }
    case V_DESPEGATE_DE_BICHO:
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
        return true;
    case V_ROBA:
        Roba();
        return true;
    case V_DEJA_DE_EXAMINAR:
        if (m_fase == FASE_QUIETO) return false;
        DejaDeExaminar();
        return true;
    default:
        return false;
    }
}

// FASE_ROBANDO passes the phase test, yet a repeated order during an open exchange is still
// refused, because the thief already carries the examined mark.
void AUPegarseABicho::Roba() {
    CBicho* v = m_victima.Get();
    // Only a unit stuck to its victim, and not already in another exchange, opens one.
    if ((m_fase != FASE_PEGADO && m_fase != FASE_ROBANDO) || !v || Examinado(m_pBicho) ||
        GetPropietariosRed().IsBichoBloqueado(m_pBicho)) {
        plat::Traza("Accion de %s: no puede robar", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    MarcaExaminado(m_pBicho, true);
    MarcaExaminado(v, true);
    // In a network game the thief's player takes part in an exchange with all his units.
    if (const CPropietariosRed& red = GetPropietariosRed(); red.IsRed())
        BloqueaUnidadesJugador(red.GetPropietario(m_pBicho->GetNombre()));
    plat::Traza("Accion de %s: roba a %s, abre el intercambio", m_pBicho->GetNombre(), v->GetNombre());
    // The window opens on the machine of the thief's player only.
    const CPropietariosRed& red = GetPropietariosRed();
    // Without a network the window always opens. In a network game the other machines still set
    // the marks and the phase, so the state agrees everywhere.
    if (!red.IsRed() || red.IsBichoMio(m_pBicho->GetNombre()))
        PideIntercambio(m_pBicho, v);
    if (!red.IsRed()) PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    // From here Tick neither checks the victim nor moves the phase; the exchange lasts until an
    // order or another call to End closes it.
    m_fase = FASE_ROBANDO;
}

// The order of steps matters. The marks need m_victima and the unlocking needs FASE_ROBANDO, and
// End wipes both, so End comes last. It also breaks the contact: after a theft the unit is no
// longer stuck.
void AUPegarseABicho::DejaDeExaminar() {
    MarcaExaminado(m_victima.Get(), false);
    MarcaExaminado(m_pBicho, false);
    if (const CPropietariosRed& red = GetPropietariosRed(); red.IsRed() && m_fase == FASE_ROBANDO)
        DesbloqueaUnidadesJugador(red.GetPropietario(m_pBicho->GetNombre()));
    plat::Traza("Accion de %s: cierra el intercambio", m_pBicho->GetNombre());
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

// Only notes the discovery. Tick acts on it in FASE_PEGADO, so the action is not torn down inside
// the sender's call. The data may be null, as it serves just for the trace.
bool AUPegarseABicho::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_DESCUBIERTO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    if (m_fase != FASE_QUIETO && !m_soltado && m_pBicho) {
        const CBicho* quien = static_cast<const CBicho*>(datos);
        plat::Traza("Accion de %s: %s lo ve pegado", m_pBicho->GetNombre(), quien ? quien->GetNombre() : "alguien");
    }
    m_soltado = 1;
    return true;
}

// Needs a victim that is not null; Tick guarantees it by checking validity before the switch. The
// flag, the message and the motor's target set here are undone by End.
void AUPegarseABicho::Pegate(CBicho* victima) {
    m_pBicho->Flags(PALABRA_SITUACION) |= SIT_PEGADO;
    victima->RecibeMensaje(MSG_PEGADO, m_pBicho);
    m_pCompor->PegarseA(victima);
    SigueA(m_pBicho, victima);
    m_fase = FASE_PEGADO;
    plat::Traza("Accion de %s: se pega a %s", m_pBicho->GetNombre(), victima->GetNombre());
}

void AUPegarseABicho::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // The theft is exempt because its own examined mark would make the victim invalid and end it
    // on the next tick.
    if (m_fase != FASE_ROBANDO && !IsVictimaValida()) {
        plat::Traza("Accion de %s: pierde a su victima", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    CBicho* v = m_victima.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_ACERCANDOSE: {
        // The walk to a handling point ends at arm's reach, as every close-combat walk does.
        const EPasoAcercamiento paso = PasoAcercamientoLlega(m_pCompor, m_pBicho, v);
        if (paso == ACERCAMIENTO_SIGUE) break;
        if (paso == ACERCAMIENTO_FALLA) {
            plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
            End(FIN_PROPIO);
            break;
        }
        // The unit sticks only when upright. From any other posture it rises first, and a later
        // tick makes the contact.
        if (m_pCompor->GetModoPostura() != 0) {
            m_pCompor->CambiarPostura(0, nullptr);
            m_fase = FASE_LEVANTANDOSE;
            break;
        }
        Pegate(v);
        break;
    }
    case FASE_LEVANTANDOSE:
        // Any end of the rise will do, even a failed one; the victim was checked again at the top
        // of this tick.
        if (mov != GESTOR_EN_MARCHA) Pegate(v);
        break;
    case FASE_PEGADO:
        // The mark is consumed here, so one sighting ends one contact.
        if (m_soltado) {
            m_soltado = 0;
            End(FIN_PROPIO);
            break;
        }
        // Following counts as a running movement, so any other state means the unit has lost his
        // back.
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

// The mode is ignored, so death undoes the contact just as a normal end does.
void AUPegarseABicho::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->StopMovimiento();
    CBicho* v = m_victima.Get();
    // Tests the phase before it is reset below. During the approach the victim has been told
    // nothing, so there is nothing to take back.
    if (m_fase != FASE_ACERCANDOSE && m_fase != FASE_QUIETO && v && m_pBicho) {
        m_pBicho->Flags(PALABRA_SITUACION) &= ~SIT_PEGADO;
        v->RecibeMensaje(MSG_DESPEGADO, m_pBicho);
        MarcaExaminado(v, false);
        MarcaExaminado(m_pBicho, false);
        plat::Traza("Accion de %s: se despega de %s", m_pBicho->GetNombre(), v->GetNombre());
    }
    if (m_pCompor) m_pCompor->SetOcupado(0);
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    // Done even when the contact never began, so that the motor keeps no raw pointer to a unit
    // this action has let go.
    if (m_pBicho) SigueA(m_pBicho, nullptr);
}

void AUPegarseABicho::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // The followed unit is published only once contact exists; during the approach and the rise
    // the field is left as the base set it.
    if (info && (m_fase == FASE_PEGADO || m_fase == FASE_ROBANDO)) info->bichoSeguido = m_victima.Get();
}

int32_t AUPegarseABicho::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Clears old state before reading, so a record without this action's data leaves it idle.
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_victima.Clear();
        m_soltado = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_ROBANDO, &m_victima, &m_soltado,
                             FLAG_TRAS_VICTIMA, "AUPegarseABicho") != 0) {
        // On failure the phase, victim and mark go together, since a phase without its victim
        // would be inconsistent.
        m_fase = FASE_QUIETO;
        m_victima.Clear();
        m_soltado = 0;
        return 1;
    }
    return 0;
}
