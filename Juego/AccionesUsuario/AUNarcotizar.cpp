// The drugging's order handling, phase machine, dose and saved form.
#include "Juego/AccionesUsuario/AUNarcotizar.h"

#include "Juego/AccionesUsuario/AcercamientoVictima.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Plataforma/Traza.h"

namespace {
constexpr int32_t APROX_PUNTO_MANEJO = 2;
// Compared with GetModoPostura to decide whether the unit has to squat before the work and stand
// up after it.
constexpr int32_t MODO_POSTURA_DE_PIE = 0;
constexpr uint32_t ESTADO2_NARCOTIZAR = 0x80000, OBJETOS_NARCOTICOS = 0x8000;

// The doses left of the narcotics (their first data word), null without data.
int32_t* DosisNarcoticos(CBicho* narcoticos) {
    // The pointer aims into the item's own data, so a write through it changes the count the item
    // carries.
    return narcoticos ? static_cast<int32_t*>(narcoticos->GetDatosTipo()) : nullptr;
}
} // namespace

// Null gives false, so callers can pass a reference that may have gone empty without testing it
// first.
bool AUNarcotizar::IsNarcotizable(const CBicho* objeto) {
    return objeto && (objeto->GetTipoObjeto() == TPB_BOTELLA || objeto->GetTipoObjeto() == TPB_COMIDA_PERRO);
}

// Resets only this action's own fields. Movement, animation and the busy mark are not touched
// here, so End deals with those before calling it.
void AUNarcotizar::Limpia() {
    m_fase = FASE_QUIETO;
    m_objetivo.Clear();
    m_bDosis = 0;
}

int32_t AUNarcotizar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Reads m_objetivo, so the target must be stored before this is asked. Tick asks again on every
// pass, because the object or the narcotics can go away while the unit walks or works.
bool AUNarcotizar::IsObjetivoValido() const {
    return m_pBicho && m_pBicho->TieneItemDeTipo(TPB_NARCOTICOS) && IsNarcotizable(m_objetivo.Get());
}

// Marks the dose as given before anything can return early, so a target or narcotics without data
// are not tried again on the next tick. A count of 3 becomes 2, but a unit for which
// IsBandoConFlagJuego holds drugs the object without spending any.
void AUNarcotizar::Dosis(CBicho* objetivo, CBicho* narcoticos) {
    m_bDosis = 1;
    if (!narcoticos) narcoticos = m_pBicho->GetItemDeTipo(TPB_NARCOTICOS);
    int32_t* dosis = DosisNarcoticos(narcoticos);
    if (!dosis || !objetivo) return;
    // A dose count already at 0 (a hand-made record) stays there.
    if (!IsBandoConFlagJuego(m_pBicho) && *dosis > 0) --*dosis;
    plat::Traza("Accion de %s: narcotiza %s (quedan %d dosis)", m_pBicho->GetNombre(), objetivo->GetNombre(),
                int(*dosis));
    objetivo->RecibeMensaje(MSG_NARCOTIZADO, nullptr);
}

// The order may name the two objects either way round, so their types decide which is which. With
// a bottle first and narcotics second, the second is the narcotics and the bottle the target. With
// two narcotics the first is taken as the dose, and the second is then refused as a target.
void AUNarcotizar::DesdeInventario(const COrdenBicho* orden) {
    CBicho* a = orden->GetRef<CBicho>(0);
    CBicho* b = orden->GetRef<CBicho>(1);
    CBicho* narcoticos = a && a->GetTipoObjeto() == TPB_NARCOTICOS   ? a
                         : b && b->GetTipoObjeto() == TPB_NARCOTICOS ? b
                                                                     : nullptr;
    CBicho* objetivo = narcoticos == a ? b : a;
    if (narcoticos && m_pBicho->TieneItemDeTipo(TPB_NARCOTICOS) && IsNarcotizable(objetivo)) {
        m_pCompor->SetOcupado(1);
        // Passes the very item that was dropped, so the dose comes off that one and not off
        // whichever GetItemDeTipo would find.
        Dosis(objetivo, narcoticos);
    } else {
        plat::Traza("Accion de %s: nada que narcotizar en el inventario", m_pBicho->GetNombre());
    }
    // The inventory drag belongs to the command interface, which ends it when the order is done.
}

// False is returned only for a verb this action does not handle. A null order, a refused target
// and a failed approach all count as handled.
bool AUNarcotizar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo == V_NARCOTIZA_DESDE_INVENTARIO) {
        if (m_pBicho && m_pCompor) DesdeInventario(orden);
        // The window is told even when nothing was drugged, since it waits for the order to be
        // done and not for its success.
        if (IVentanaInventario* v = CCuadriculaInventario::GetVentana()) v->OrdenHecha();
        return true;
    }
    if (orden->Verbo != V_NARCOTIZA_A_BICHO) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // A drugging under way gives its dose before the unit turns to another object.
    if ((m_fase == FASE_AGACHANDOSE || m_fase == FASE_TRABAJANDO) && !m_bDosis && IsObjetivoValido())
        Dosis(m_objetivo.Get(), nullptr);
    CBicho* objetivo = orden->GetRef<CBicho>(0);
    m_objetivo.Set(objetivo);
    m_bDosis = 0;
    if (!IsObjetivoValido()) {
        plat::Traza("Accion de %s: no puede narcotizar %s", m_pBicho->GetNombre(),
                    objetivo ? objetivo->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    if (!EmpiezaAcercamiento(this, objetivo, true, m_pBicho->GetItemDeTipo(TPB_NARCOTICOS), "narcoticos",
                             orden->Correr == 1 ? 1 : 0, APROX_PUNTO_MANEJO, "narcotizar")) {
        End(FIN_PROPIO);
        return true;
    }
    m_fase = FASE_ACERCANDOSE;
    return true;
}

// A standing unit passes through approach, turn, squat, work and standing up; one already down
// skips the squat and the standing up. The phase is advanced by polling the movement and animation
// states.
void AUNarcotizar::Tick() {
    if (m_fase != FASE_QUIETO && m_pCompor && m_pBicho) {
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        const int32_t anim = m_pCompor->GetEstadoAnimacion();
        CBicho* o = m_objetivo.Get();
        // Worked out once for the whole switch. The pointer o may be null when this is false, so
        // each use of it below comes after this test.
        const bool valido = IsObjetivoValido();
        switch (m_fase) {
        case FASE_ACERCANDOSE:
            if (!valido || mov == GESTOR_FALLADO || mov == GESTOR_TERMINADO || mov == GESTOR_PARADO) {
                End(FIN_PROPIO);
            } else if (mov == GESTOR_CUMPLIDO) {
                m_pCompor->TurnToPunto(o->GetPosicion());
                m_fase = FASE_GIRANDO;
            }
            break;
        case FASE_GIRANDO:
            if (!valido) {
                End(FIN_PROPIO);
            } else if (mov != GESTOR_EN_MARCHA) {
                // The turn is over as soon as the movement is no longer running, whatever its
                // outcome.
                const bool dePie = m_pCompor->GetModoPostura() == MODO_POSTURA_DE_PIE;
                m_pCompor->PlayAnimacion(dePie ? ANIM_DE_PIE_A_CUCLILLAS : ANIM_CUCLILLAS_ACTIVIDAD);
                m_fase = dePie ? FASE_AGACHANDOSE : FASE_TRABAJANDO;
            }
            break;
        case FASE_AGACHANDOSE:
            if (!valido) {
                End(FIN_PROPIO);
            } else if (anim != 1) {
                m_pCompor->PlayAnimacion(ANIM_CUCLILLAS_ACTIVIDAD);
                m_fase = FASE_TRABAJANDO;
            }
            break;
        case FASE_TRABAJANDO:
            if (anim == 1) {
                // While the animation runs, the dose falls on its marked frame, if it has marks.
                // The phase then stays the same until the animation ends, and m_bDosis keeps later
                // ticks from giving a second dose.
                if (!m_bDosis && valido && m_pBicho->TieneMarcasTiempo(ANIM_CUCLILLAS_ACTIVIDAD) &&
                    m_pBicho->EstaEnFrame(ANIM_CUCLILLAS_ACTIVIDAD,
                                          m_pBicho->GetMarcaTiempo(ANIM_CUCLILLAS_ACTIVIDAD, "")))
                    Dosis(o, nullptr);
                break;
            }
            // Reached once the animation has stopped. It gives the dose if the marked frame was
            // never hit, for instance because there are no marks or a tick stepped over it.
            // Validity matters only here: after the dose, losing the target no longer stops the
            // unit from standing up.
            if (!m_bDosis) {
                if (!valido) {
                    End(FIN_PROPIO);
                    break;
                }
                Dosis(o, nullptr);
            }
            // The squat was played as an animation and the posture mode was not changed here, so a
            // unit that began upright still reads as standing and needs the closing animation.
            if (m_pCompor->GetModoPostura() == MODO_POSTURA_DE_PIE) {
                m_pCompor->PlayAnimacion(ANIM_CUCLILLAS_A_DE_PIE);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                End(FIN_PROPIO);
            }
            break;
        case FASE_LEVANTANDOSE:
            if (anim != 1) End(FIN_PROPIO);
            break;
        default:
            break;
        }
    }
    PreTick();
}

// Ending during the squat or the work still gives a dose that is owed, unless the unit died. This
// has to come before Limpia, which clears the phase, the target and the dose mark that the test
// reads.
void AUNarcotizar::End(int32_t modo) {
    if (m_pCompor) m_pCompor->StopMovimiento();
    if (modo != FIN_MUERTE) {
        if (m_pCompor) m_pCompor->StopAnimacion();
        if ((m_fase == FASE_AGACHANDOSE || m_fase == FASE_TRABAJANDO) && !m_bDosis && IsObjetivoValido())
            Dosis(m_objetivo.Get(), nullptr);
    }
    if (m_pCompor) m_pCompor->SetOcupado(0);
    Limpia();
}

void AUNarcotizar::TakeResultado(InfoManejable* info) {
    // A drugging's result is never published: only the marks are.
    if (!info) return;
    // Set whatever the phase is, so it does not tell whether a drugging is under way.
    info->flagsEstado2 |= ESTADO2_NARCOTIZAR;
    // The record has no word for the doses left: only whether any are.
    const int32_t* dosis = DosisNarcoticos(m_pBicho ? m_pBicho->GetItemDeTipo(TPB_NARCOTICOS) : nullptr);
    if (dosis && *dosis > 0) info->flagsObjetos |= OBJETOS_NARCOTICOS;
}

int32_t AUNarcotizar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from a blank state, so a record without data for this action leaves it idle.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // An action that is not loaded has nothing of its own in the record beyond the base part.
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_LEVANTANDOSE, &m_objetivo, &m_bDosis,
                             FLAG_TRAS_VICTIMA, "AUNarcotizar") != 0) {
        // A failed record must not leave a phase without its matching target.
        Limpia();
        return 1;
    }
    return 0;
}
