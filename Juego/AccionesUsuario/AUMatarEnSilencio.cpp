// The neck break's and the garrotte's order handling, phase machines, blows and saved forms.
#include "Juego/AccionesUsuario/AUMatarEnSilencio.h"

#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Cause sent by the neck break in Rompe. The garrotte uses one of the next two, chosen in Golpe by
// whether AUAcuchillar::IsCaida holds for the victim.
constexpr int32_t CAUSA_CUCHILLO_CUELLO = 3;
constexpr int32_t CAUSA_CUERDA_EN_CUELLO = 26;
constexpr int32_t CAUSA_CUERDA_EN_CUELLO_EN_TIERRA = 27;
// Messages to the victim: taken, let go, frozen for the blow.
constexpr int32_t MSG_ATENDIDO = 97;
// Undoes MSG_ATENDIDO. SueltaVictima sends it, and End calls that only while m_bSujeta is set, so
// the two messages stay paired.
constexpr int32_t MSG_DESATENDIDO = 98;
constexpr int32_t MSG_APUNALADO = 167;
// Approach kind: close to the victim.
constexpr int32_t APROX_CERCA = 4;
// Compared with m_modoMovimiento through Situacion, whereas the posture modes below are compared
// with GetModoPostura and passed to CambiarPostura. The two scales must not be mixed.
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t MODO_POSTURA_DE_PIE = 0, MODO_POSTURA_AGACHADO = 4;
// Bits of the unit's status record: a rope in the inventory; the garrotte's mark.
constexpr uint32_t OBJETOS_CUERDA = 0x400000, ESTADO2_CUERDA = 0x1;
constexpr double kPi = 3.14159265358979323846;

// A null unit gives 0, which is not SITUACION_TUMBADO, so a victim that has gone counts as not
// lying down.
int32_t Situacion(const CBicho* b) {
    return b ? b->m_modoMovimiento : 0;
}

// Null counts as dead, so a reference that no longer resolves fails the same checks as a corpse
// and callers need no separate null test.
bool IsMuerto(const CBicho* b) {
    return !b || (b->GetFlags(11) & EST_MUERTO) != 0;
}

// The impact a silent kill delivers: the attacker, the cause, and where the attacker stands.
void Impacta(CBicho* atacante, CBicho* victima, int32_t causa) {
    // The impact lives on this stack frame and is passed by pointer, so it is valid only while
    // RecibeMensaje runs.
    CDatosImpacto impacto;
    impacto.fuente = atacante;
    impacto.causa.Set(causa, -1, atacante);
    const float* p = atacante->GetPosicion();
    for (int i = 0; i < 3; ++i)
        impacto.pos[i] = p[i];
    impacto.sector = atacante->GetSector();
    victima->RecibeMensaje(MSG_IMPACTO, &impacto);
}

} // namespace

// The neck break.

void AURomperCuello::Limpia() {
    // Only resets fields and tells nobody. A held victim has to be let go first, because m_victima
    // and m_bSujeta are what SueltaVictima and End work from.
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_bSujeta = 0;
    m_bAcoplada = 0;
}

int32_t AURomperCuello::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Steps back from the victim against his heading. Angles are 32-bit with the half circle at
// 2147483648: a heading of 1073741824 becomes pi/2, so cos is 0, sin is 1 and the point is (x, y -
// kDistanciaDetras). The height is the victim's own.
void AURomperCuello::GetPuntoDetras(const CBicho* victima, float* punto) {
    const double h = double(victima->GetAngulo()) * kPi / 2147483648.0;
    const float* v = victima->GetPosicion();
    punto[0] = float(double(v[0]) - kDistanciaDetras * std::cos(h));
    punto[1] = float(double(v[1]) - kDistanciaDetras * std::sin(h));
    punto[2] = v[2];
}

// Covers the attacker as well as the victim: once EsVisibleParaBandos is true for him the kill is
// off. The phases before the blow ask this again, since either side can change between ticks.
bool AURomperCuello::IsVictimaValida() const {
    CBicho* v = m_victima.Get();
    return v && !IsMuerto(v) && m_pBicho && !m_pBicho->EsVisibleParaBandos();
}

void AURomperCuello::Sujeta() {
    CBicho* v = m_victima.Get();
    if (!v) {
        End(FIN_PROPIO);
        return;
    }
    // Holding happens once per victim; m_bSujeta also tells End that there is someone to let go.
    if (m_bSujeta) return;
    v->RecibeMensaje(MSG_ATENDIDO, m_pBicho);
    // The attacker's own engine keeps stepping while he walks up: it stops for the neck break.
    v->SetMotorAutomatico(false);
    m_bSujeta = 1;
}

void AURomperCuello::SueltaVictima() {
    CBicho* v = m_victima.Get();
    if (!v) return;
    v->RecibeMensaje(MSG_DESATENDIDO, m_pBicho);
    v->SetMotorAutomatico(true);
    // Rompe stops the attacker's own engine too, so letting go has to restart both.
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    m_bSujeta = 0;
}

// Returns false only for a verb that belongs to another action. An order that is refused or fails
// still returns true, because it was dealt with here.
bool AURomperCuello::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // Only a standing attacker still walking to the point behind the victim brakes. The victim
        // stays held during FASE_FRENANDO, and Tick calls End, which frees him, once the movement
        // is over. In other cases the action ends at once.
        if (m_fase == FASE_DETRAS && m_pCompor && m_pCompor->GetModoPostura() == MODO_POSTURA_DE_PIE) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    }
    if (orden->Verbo != V_ROMPE_CUELLO) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // Must come before m_victima is replaced: End frees the previous victim through that
    // reference, and he would stay held if it were overwritten first.
    if (m_fase != FASE_QUIETO) End(FIN_OTRA_ORDEN);
    CBicho* v = orden->GetRef<CBicho>(0);
    if (!v || IsMuerto(v) || m_pBicho->EsVisibleParaBandos()) {
        plat::Traza("Accion de %s: no rompe el cuello a %s", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "nadie");
        End(FIN_PROPIO);
        return true;
    }
    // Set before Sujeta, which reads the victim from here. If the route fails below, End sends no
    // release because m_bSujeta is still 0.
    m_victima.Set(v);
    float punto[3];
    GetPuntoDetras(v, punto);
    // The victim's own sector may end short of the point behind him: the sector under it holds.
    CSector* detras = GetServiciosMundo()->GetSectorBajo(v->GetEscenario(), punto);
    if (m_pCompor->GoToPunto(punto, detras ? detras : v->GetSector(), orden->Correr == 1 ? 1 : 0,
                             m_pCompor->GetPosturaAproximacion()) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega detras de %s", m_pBicho->GetNombre(), v->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    plat::Traza("Accion de %s: va a romper el cuello a %s", m_pBicho->GetNombre(), v->GetNombre());
    // The victim is held only after the route has been accepted, so an order that cannot be
    // carried out never disturbs him.
    Sujeta();
    m_pCompor->SetOcupado(1);
    m_fase = FASE_DETRAS;
    return true;
}

// Second leg, from the point behind the victim up to the victim himself. It uses m_pCompor
// unchecked and relies on Tick having tested it. Validity is tested before v is passed on.
void AURomperCuello::EmpiezaAcercamiento() {
    CBicho* v = m_victima.Get();
    if (!IsVictimaValida() ||
        m_pCompor->GoToBicho(v, 0, m_pCompor->GetPosturaAproximacion(), APROX_CERCA) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_ACERCANDOSE;
}

// Runs when the close approach is over. The phase is set before Impacta, so anything the victim's
// message handling triggers already finds the action in FASE_ROMPIENDO.
void AURomperCuello::Rompe() {
    CBicho* v = m_victima.Get();
    if (!IsVictimaValida()) {
        End(FIN_PROPIO);
        return;
    }
    // The victim hangs from the attacker for the joint animation (no model coupling here yet: he stays
    // held where he stands).
    m_bAcoplada = 1;
    m_pBicho->SetMotorAutomatico(false);
    m_pCompor->TurnToAngulo(v->GetAngulo());
    // The attacker's own situation picks the animation; FASE_GIRANDO has already matched his
    // posture to the victim's.
    m_pCompor->PlayAnimacion(Situacion(m_pBicho) == SITUACION_TUMBADO ? ANIM_ROMPER_CUELLO_EN_TIERRA
                                                                      : ANIM_ROMPER_CUELLO);
    plat::Traza("Accion de %s: rompe el cuello a %s", m_pBicho->GetNombre(), v->GetNombre());
    m_fase = FASE_ROMPIENDO;
    Impacta(m_pBicho, v, CAUSA_CUCHILLO_CUELLO);
}

void AURomperCuello::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    // A failed movement ends every active phase but the break itself, where the blow has already
    // been delivered and the animation state decides instead.
    if (mov == GESTOR_FALLADO && m_fase != FASE_ROMPIENDO) {
        plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(),
                    m_victima.Get() ? m_victima.Get()->GetNombre() : "nadie");
        End(FIN_PROPIO);
        return;
    }
    // May be null. The cases below either pass it to helpers that accept null or test
    // IsVictimaValida before using it.
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_DETRAS:
        // While walking, the victim is only checked, so his death or the attacker being seen stops
        // the approach midway.
        if (mov == GESTOR_EN_MARCHA) {
            if (!IsVictimaValida()) End(FIN_PROPIO);
            break;
        }
        if (!IsVictimaValida()) {
            End(FIN_PROPIO);
            break;
        }
        m_pCompor->TurnToAngulo(v->GetAngulo());
        m_fase = FASE_GIRANDO;
        break;
    // Matches postures before closing in. Victim not lying and attacker lying or crouched: stand
    // up. Victim lying and attacker not lying: crouch. Otherwise, for example both standing, the
    // approach starts directly.
    case FASE_GIRANDO: {
        if (mov == GESTOR_EN_MARCHA) break;
        const bool victimaTumbada = Situacion(v) == SITUACION_TUMBADO;
        const bool yoTumbado = Situacion(m_pBicho) == SITUACION_TUMBADO;
        if (!victimaTumbada && (yoTumbado || m_pCompor->GetModoPostura() == MODO_POSTURA_AGACHADO)) {
            if (!IsVictimaValida()) {
                End(FIN_PROPIO);
                break;
            }
            // A crouched attacker stands up to a standing victim first.
            m_pCompor->CambiarPostura(MODO_POSTURA_DE_PIE, nullptr);
            m_fase = FASE_LEVANTANDOSE;
        } else if (victimaTumbada && !yoTumbado) {
            if (!IsVictimaValida()) {
                End(FIN_PROPIO);
                break;
            }
            m_pCompor->CambiarPostura(MODO_POSTURA_AGACHADO, nullptr);
            m_fase = FASE_AGACHANDOSE;
        } else {
            EmpiezaAcercamiento();
        }
        break;
    }
    case FASE_LEVANTANDOSE:
    case FASE_AGACHANDOSE:
        // No validity test is needed here, since EmpiezaAcercamiento makes it before moving.
        if (mov != GESTOR_EN_MARCHA) EmpiezaAcercamiento();
        break;
    case FASE_ACERCANDOSE:
        if (mov == GESTOR_EN_MARCHA) {
            if (!IsVictimaValida()) End(FIN_PROPIO);
            break;
        }
        Rompe();
        break;
    case FASE_ROMPIENDO:
        // Ends on whichever comes first: the animation leaves state 1, the victim is dead or gone,
        // or the attacker is seen.
        if (m_pCompor->GetEstadoAnimacion() != 1 || IsMuerto(v) || m_pBicho->EsVisibleParaBandos())
            End(FIN_PROPIO);
        break;
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AURomperCuello::End(int32_t modo) {
    // Has to precede Limpia, which forgets both the victim and the fact that he is held.
    if (m_bSujeta) SueltaVictima();
    m_bAcoplada = 0;
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        // With FIN_MUERTE the animation is left alone; only the movement is stopped.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

int32_t AURomperCuello::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Loading starts from the quiet state, so a record that fails or is absent leaves no old
    // victim or phase behind.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_FRENANDO, &m_victima, &m_bSujeta,
                             FLAG_TRAS_VICTIMA, "AURomperCuello") != 0 ||
        SerializeU8(bEscribe, &m_bAcoplada, flujo) != 0 || (!bEscribe && m_bAcoplada > 1)) {
        Limpia();
        return 1;
    }
    return 0;
}

// The garrotte.

void AUMatarConCuerda::Limpia() {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_bGolpeDado = 0;
}

int32_t AUMatarConCuerda::Load(CNodoEtiqueta* nodo) {
    Clear();
    Limpia();
    return CAccionUsuario::Load(nodo);
}

bool AUMatarConCuerda::IsRumboPorDetras(uint32_t rumboAtacante, uint32_t rumboVictima) {
    const double h = double(int32_t(rumboVictima)) * 180.0 / 2147483648.0;
    // Truncated towards zero, then wrapped into the unsigned circle.
    const uint32_t alto = uint32_t(int64_t((h + 90.0) * 2147483648.0 / 180.0));
    // The cast goes through int64_t because converting a negative double straight to uint32_t is
    // undefined. For a victim heading of 0, -90 degrees gives -1073741824, which wraps to
    // 3221225472.
    const uint32_t bajo = uint32_t(int64_t((h - 90.0) * 2147483648.0 / 180.0));
    // Without wrap the range is plain: a victim at 90 degrees accepts 0 to 180. For a victim at 0,
    // bajo is 270 and alto 90, so the range crosses zero and either side is enough: 350 passes,
    // 180 does not.
    if (alto >= bajo) return rumboAtacante >= bajo && rumboAtacante <= alto;
    return rumboAtacante >= bajo || rumboAtacante <= alto;
}

CBicho* AUMatarConCuerda::GetCuerda() const {
    return m_pBicho && m_pBicho->GetInventario() ? m_pBicho->GetItemDeTipo(TPB_CUERDA) : nullptr;
}

bool AUMatarConCuerda::IsVictimaViva() const {
    return !IsMuerto(m_victima.Get());
}

void AUMatarConCuerda::Golpe() {
    CBicho* v = m_victima.Get();
    // Marked before anything else. If the impact leads back into End while the phase is still
    // FASE_ESTRANGULANDO, the blow is not struck a second time.
    m_bGolpeDado = 1;
    if (!v || !m_pBicho) return;
    const bool caida = AUAcuchillar::IsCaida(v);
    plat::Traza("Accion de %s: estrangula a %s", m_pBicho->GetNombre(), v->GetNombre());
    Impacta(m_pBicho, v, caida ? CAUSA_CUERDA_EN_CUELLO_EN_TIERRA : CAUSA_CUERDA_EN_CUELLO);
}

bool AUMatarConCuerda::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // A standing attacker brakes first and Tick ends the action later; in another posture the
        // action ends at once.
        if (!m_pCompor || m_pCompor->GetModoPostura() != MODO_POSTURA_DE_PIE) {
            End(FIN_PROPIO);
        } else {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        }
        return true;
    }
    if (orden->Verbo != V_MATA_CON_CUERDA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    CBicho* v = orden->GetRef<CBicho>(0);
    // The same order again while strangling finishes him at once.
    if (m_fase == FASE_ESTRANGULANDO && !m_bGolpeDado && v && v == m_victima.Get()) {
        Golpe();
        return true;
    }
    m_bGolpeDado = 0;
    m_victima.Set(v);
    if (m_fase != FASE_QUIETO) m_pCompor->StopAnimacion();
    if (EmpiezaAcercamiento(this, v, !IsMuerto(v), GetCuerda(), "cuerda", 0, APROX_CERCA, "estrangular"))
        m_fase = FASE_ACERCANDOSE;
    else
        End(FIN_PROPIO);
    return true;
}

// Ending in the middle of strangling with the blow still pending delivers it through End. The
// phase is quiet afterwards, so a further impact goes straight to the base class.
bool AUMatarConCuerda::RecibeMensaje(int32_t codigo, void* datos) {
    // Hit, the attacker lets go before the impact is dealt with.
    if (codigo == MSG_IMPACTO && m_fase != FASE_QUIETO) End(FIN_PROPIO);
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUMatarConCuerda::Estrangula() {
    CBicho* v = m_victima.Get();
    // Checked after the turn, when the attacker faces the victim: headings within 90 degrees of
    // each other then mean he stands behind. The victim test comes first, so v is not null when
    // its angle is read.
    if (!IsVictimaViva() || !GetCuerda() || !IsRumboPorDetras(m_pBicho->GetAngulo(), v->GetAngulo())) {
        plat::Traza("Accion de %s: no esta detras de %s", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "nadie");
        End(FIN_PROPIO);
        return;
    }
    v->RecibeMensaje(MSG_APUNALADO, nullptr);
    m_pCompor->PlayAnimacion(AUAcuchillar::IsCaida(v) ? ANIM_CUERDA_ENEMIGO_EN_TIERRA
                                                      : ANIM_CUERDA_ENEMIGO_DE_PIE);
    // No blow is dealt here. Tick strikes once it finds the animation in state 1, a repeated order
    // can strike sooner, and End strikes if neither has.
    m_fase = FASE_ESTRANGULANDO;
}

void AUMatarConCuerda::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        if (mov == GESTOR_EN_MARCHA) {
            if (!IsVictimaViva()) End(FIN_PROPIO);
            break;
        }
        // Stricter than the neck break's walk: only GESTOR_CUMPLIDO counts as having arrived.
        if (mov != GESTOR_CUMPLIDO || !IsVictimaViva()) {
            End(FIN_PROPIO);
            break;
        }
        m_pCompor->TurnToPunto(v->GetPosicion());
        m_fase = FASE_GIRANDO;
        break;
    case FASE_GIRANDO:
        if (mov == GESTOR_EN_MARCHA) break;
        if (mov == GESTOR_FALLADO)
            End(FIN_PROPIO);
        else
            Estrangula();
        break;
    case FASE_ESTRANGULANDO:
        if (m_pCompor->GetEstadoAnimacion() != 1) {
            End(FIN_PROPIO);
            break;
        }
        if (!IsVictimaViva()) {
            End(FIN_PROPIO);
            break;
        }
        // The action goes on after the blow, until the animation ends or a later tick finds the
        // victim dead.
        if (!m_bGolpeDado) Golpe();
        break;
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUMatarConCuerda::End(int32_t modo) {
    // Needs the phase and the victim, so it runs before Limpia. Leaving the strangling phase this
    // way still delivers the pending blow.
    if (m_fase == FASE_ESTRANGULANDO && !m_bGolpeDado) Golpe();
    if (m_pBicho && m_pBicho->GetInventario()) m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        // For a lying attacker the busy mark is not touched here; a null m_pBicho counts as not
        // lying.
        if (Situacion(m_pBicho) != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

// Bits are added on top of what the base class reports. The rope bit depends on carrying a rope,
// while the garrotte's mark is set whether or not there is one.
void AUMatarConCuerda::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    if (GetCuerda()) info->flagsObjetos |= OBJETOS_CUERDA;
    info->flagsEstado2 |= ESTADO2_CUERDA;
}

int32_t AUMatarConCuerda::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // m_bGolpeDado goes with the phase, so strangling resumed from a save does not repeat a blow
    // already dealt.
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_FRENANDO, &m_victima, &m_bGolpeDado,
                             FLAG_TRAS_VICTIMA, "AUMatarConCuerda") != 0) {
        Limpia();
        return 1;
    }
    return 0;
}
