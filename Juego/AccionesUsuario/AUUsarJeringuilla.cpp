// The syringe's order handling, phase machine, dose and saved form.
#include "Juego/AccionesUsuario/AUUsarJeringuilla.h"

#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

namespace {
constexpr int32_t APROX_PUNTO_MANEJO = 2;
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t MODO_POSTURA_DE_PIE = 0;
// Taken and ignored while the action runs.
constexpr int32_t MSG_IGNORADO = 213;
constexpr uint32_t USO_JERINGUILLA = 0x10000000;

// A null pointer counts as dead, so a target whose reference has emptied takes the same exits as a
// killed one, and a false result guarantees a pointer that can be used.
bool IsMuerto(const CBicho* b) {
    return !b || (b->GetFlags(11) & EST_MUERTO) != 0;
}

// The doses left of a syringe (its first data word), 0 without data.
int32_t* DosisJeringuilla(CBicho* jeringuilla) {
    // Points into the syringe's own data, so Dosis lowers the count in place; callers test for
    // null before reading it.
    return jeringuilla ? static_cast<int32_t*>(jeringuilla->GetDatosTipo()) : nullptr;
}
} // namespace

void AUUsarJeringuilla::Limpia() {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_bInyectada = 0;
}

int32_t AUUsarJeringuilla::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

CBicho* AUUsarJeringuilla::GetJeringuilla() const {
    return m_pBicho && m_pBicho->GetInventario() ? m_pBicho->GetItemDeTipo(TPB_JERINGUILLA) : nullptr;
}

int32_t AUUsarJeringuilla::GetAnimacion() const {
    CBicho* v = m_victima.Get();
    const bool tumbado = m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO;
    const bool caida = v && AUAcuchillar::IsCaida(v);
    // Rows are the unit's posture, columns the victim's. A lying unit with a standing victim reads
    // kAnim[1][0], ANIM_INYECTAR_EN_TIERRA.
    static const int32_t kAnim[2][2] = {{ANIM_INYECTAR, ANIM_INYECTAR_ENEMIGO_EN_TIERRA},
                                        {ANIM_INYECTAR_EN_TIERRA, ANIM_INYECTAR_EN_TIERRA_A_EN_TIERRA}};
    return kAnim[tumbado][caida];
}

bool AUUsarJeringuilla::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_IGNORADO) return true;
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

bool AUUsarJeringuilla::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // A standing unit brakes first, and Tick ends the action once the movement stops; in
        // another posture, or without m_pCompor, it ends at once.
        if (!m_pCompor || m_pCompor->GetModoPostura() != MODO_POSTURA_DE_PIE) {
            End(FIN_PROPIO);
        } else {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        }
        return true;
    }
    if (orden->Verbo != V_USA_JERINGUILLA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // A dose still due to the current target is given before the syringe turns to another.
    if (m_fase == FASE_INYECTANDO && !m_bInyectada && m_victima.Get()) Dosis();
    // Cleared after the pending dose above, since Dosis sets it; the new target then has a dose of
    // its own due.
    m_bInyectada = 0;
    if (m_fase != FASE_QUIETO) m_pCompor->StopAnimacion();
    CBicho* v = orden->GetRef<CBicho>(0);
    m_victima.Set(v);
    if (EmpiezaAcercamiento(this, v, !IsMuerto(v), GetJeringuilla(), "jeringuilla",
                            orden->Correr == 1 ? 1 : 0, APROX_PUNTO_MANEJO, "inyectar"))
        m_fase = FASE_ACERCANDOSE;
    else
        End(FIN_PROPIO);
    return true;
}

// Tests victim and doses again, because either can change while the unit walks and turns. The
// count is left alone here: Dosis lowers it later, from Tick or End.
void AUUsarJeringuilla::Inyecta() {
    CBicho* v = m_victima.Get();
    const int32_t* dosis = DosisJeringuilla(GetJeringuilla());
    if (IsMuerto(v) || !dosis || *dosis <= 0) {
        plat::Traza("Accion de %s: la jeringuilla no inyecta", m_pBicho->GetNombre());
        // The phase is still FASE_GIRANDO here, so End gives no dose.
        End(FIN_PROPIO);
        return;
    }
    // From here v is not null, as IsMuerto(nullptr) is true.
    v->RecibeMensaje(MSG_QUIETO, nullptr);
    m_pCompor->PlayAnimacion(GetAnimacion());
    m_fase = FASE_INYECTANDO;
}

void AUUsarJeringuilla::Dosis() {
    // Set before the target is told, so if its answer leads back into End, no second dose follows.
    m_bInyectada = 1;
    CBicho* v = m_victima.Get();
    // A TPB_TRAMPA_FOSO target gets no message, yet the dose below is still used up.
    if (v && v->GetTipoObjeto() != TPB_TRAMPA_FOSO) {
        plat::Traza("Accion de %s: inyecta una dosis a %s", m_pBicho->GetNombre(), v->GetNombre());
        v->RecibeMensaje(MSG_DOSIS, m_pBicho);
    }
    // A count of 3 becomes 2 and 0 stays 0. The syringe is looked up again, after the target has
    // handled the message.
    if (int32_t* dosis = DosisJeringuilla(GetJeringuilla()); dosis && *dosis > 0) --*dosis;
}

void AUUsarJeringuilla::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        if (IsMuerto(v)) {
            End(FIN_PROPIO);
            break;
        }
        // Results other than these two leave the phase as it is, so the approach goes on with the
        // next Tick.
        if (const auto paso = PasoAcercamiento(m_pCompor, m_pBicho, v, [] { return true; });
            paso == ACERCAMIENTO_FALLA)
            End(FIN_PROPIO);
        else if (paso == ACERCAMIENTO_GIRA)
            m_fase = FASE_GIRANDO;
        break;
    case FASE_GIRANDO:
        // While the turn runs nothing happens; a failed turn ends the action, and whatever other
        // state remains starts the injection.
        if (mov == GESTOR_EN_MARCHA) break;
        if (mov == GESTOR_FALLADO)
            End(FIN_PROPIO);
        else
            Inyecta();
        break;
    case FASE_INYECTANDO: {
        // End gives a dose still due, so an animation without time marks injects when it finishes,
        // and a victim that dies before the mark still costs the dose.
        if (m_pCompor->GetEstadoAnimacion() != 1 || IsMuerto(v)) {
            End(FIN_PROPIO);
            break;
        }
        const int32_t anim = GetAnimacion();
        // The flag limits the injection to one dose even if several ticks see the marked frame.
        if (!m_bInyectada && m_pBicho->TieneMarcasTiempo(anim) &&
            m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, "")))
            Dosis();
        break;
    }
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

// Safe order matters: the pending dose needs m_fase and m_victima, so it comes first and Limpia
// last. This holds for each mode, FIN_MUERTE included.
void AUUsarJeringuilla::End(int32_t modo) {
    if (m_fase == FASE_INYECTANDO && !m_bInyectada) Dosis();
    if (m_pBicho && GetJeringuilla()) m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        // A lying unit keeps its busy state; the others are freed.
        if (!m_pBicho || m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

void AUUsarJeringuilla::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info && GetJeringuilla()) info->flagsUso |= USO_JERINGUILLA;
}

int32_t AUUsarJeringuilla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from the idle state, so a failure in the base part leaves no old victim or
    // phase behind.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_FRENANDO, &m_victima, &m_bInyectada,
                             FLAG_TRAS_VICTIMA, "AUUsarJeringuilla") != 0) {
        // Drops values that were half read, so the action is left idle.
        Limpia();
        return 1;
    }
    return 0;
}
