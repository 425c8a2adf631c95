// The sniper rifle's order handling, phase machine, shots and saved form.
#include "Juego/AccionesUsuario/AUDispararRifle.h"
#include "Juego/AccionesUsuario/DisparoRifle.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {
// Movement situations that change the animations.
constexpr int32_t SIT_POSTE = 20, SIT_TUMBADO = 11, SIT_ESCALA = 2;
// Countdown of the unit's effort: on a pole it lets go of the rifle.
constexpr int32_t MSG_AGOTADO = 176;
// The status record's bits.
constexpr uint32_t UNIDAD_RIFLE = 0x20000u, UNIDAD_DESENFUNDANDO = 0x8000u, USO_RIFLE = 0x100u;
// The dramatic view that aims at an object: what the player sees through the sight.
constexpr int32_t VISTA_MIRA = 3;
// The carried-equipment word's sniper rifle.
constexpr uint32_t EQUIPO_RIFLE = 0x100u;

// Rows follow EUso and columns follow Columna, and this order must match the id table below entry
// for entry. Use 1 in posture 11 reads row 1, column 1: "DISPARAR_FUSIL_EN_TIERRA".
constexpr const char* kAnimaciones[3][3] = {
    // on a pole, lying, standing
    {"DESENFUNDAR_FUSIL_EN_POSTE", "DESENFUNDAR_FUSIL_EN_TIERRA", "DESENFUNDAR_FUSIL"},
    {"DISPARAR_FUSIL_EN_POSTE", "DISPARAR_FUSIL_EN_TIERRA", "DISPARAR_FUSIL"},
    {"ENFUNDAR_FUSIL_EN_POSTE", "ENFUNDAR_FUSIL_EN_TIERRA", "ENFUNDAR_FUSIL"},
};
// PlayUso indexes this table with no bounds check, so a new use needs its row here as well as in
// the name table.
constexpr int32_t kIdsAnimaciones[3][3] = {
    {ANIM_DESENFUNDAR_FUSIL_EN_POSTE, ANIM_DESENFUNDAR_FUSIL_EN_TIERRA, ANIM_DESENFUNDAR_FUSIL},
    {ANIM_DISPARAR_FUSIL_EN_POSTE, ANIM_DISPARAR_FUSIL_EN_TIERRA, ANIM_DISPARAR_FUSIL},
    {ANIM_ENFUNDAR_FUSIL_EN_POSTE, ANIM_ENFUNDAR_FUSIL_EN_TIERRA, ANIM_ENFUNDAR_FUSIL},
};

// A posture other than 20 or 11 gets the standing column, including the 0 that Situacion gives
// when there is no unit.
int32_t Columna(int32_t situacion) {
    return situacion == SIT_POSTE ? 0 : situacion == SIT_TUMBADO ? 1 : 2;
}

// The unit must not be null. Position and sector are copied together so that the shot gets a point
// and the sector it belongs to.
CLugar LugarDe(const CBicho* b) {
    CLugar l;
    for (int i = 0; i < 3; i++)
        l.pos[i] = b->GetPosicion()[i];
    l.sector = b->GetSector();
    return l;
}

// Without a sector the stage is -1, so the world services are not asked about a null sector.
int32_t EscenarioDe(const CSector* sector) {
    return sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
}
} // namespace

const char* AUDispararRifle::GetNombreAnimacion(int32_t uso, int32_t situacion) {
    return uso >= 0 && uso < 3 ? kAnimaciones[uso][Columna(situacion)] : nullptr;
}

int32_t AUDispararRifle::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_INACTIVA;
    m_pendiente = PEND_NADA;
    m_idVista = -1;
    m_bListo = m_bMira = 0;
    LimpiaBlancos();
    return CAccionUsuario::Load(nodo);
}

int32_t AUDispararRifle::Attach(CBicho* bicho, ComporUsuario* compor) {
    const int32_t r = CAccionUsuario::Attach(bicho, compor);
    // A unit without the rifle shows none on its back.
    if (bicho && !bicho->TieneItemDeTipo(TPB_RIFLE_FRANCO)) bicho->OcultaMalla("fusil");
    return r;
}

// Forgets the targets and the window only. Phase, pending order and sight flag are left to the
// caller, which has to reset them itself.
void AUDispararRifle::LimpiaBlancos() {
    m_ventana.Clear();
    m_bicho.Clear();
    m_duenoDummy.Clear();
    m_punto[0] = m_punto[1] = m_punto[2] = 0.0f;
    m_sector = nullptr;
}

int32_t AUDispararRifle::Situacion() const {
    // The movement situation the walking engine writes as the unit's posture code.
    return m_pBicho ? m_pBicho->GetPostura() : 0;
}

// The posture test also covers a missing unit, because Situacion then returns 0. The result can be
// null even on a pole if the unit has no engine, so callers test it before use.
CMotor* AUDispararRifle::MotorEnPoste() const {
    return Situacion() == SIT_POSTE ? m_pBicho->GetMotor() : nullptr;
}

// The column is picked from the posture at the moment of playing, so a draw and its later holster
// can use different columns if the posture changed in between. Needs m_pCompor and a use from 0 to
// 2.
void AUDispararRifle::PlayUso(int32_t uso) {
    m_pCompor->PlayAnimacion(kIdsAnimaciones[uso][Columna(Situacion())]);
}

// Looked up again on each call and not kept, so a rifle lost in the middle of the action shows up
// as null.
CBicho* AUDispararRifle::Rifle() const {
    return m_pBicho ? m_pBicho->GetItemDeTipo(TPB_RIFLE_FRANCO) : nullptr;
}

// Goes through the owner on each call, so no dummy pointer is held between ticks. Null means that
// the owner is gone or has no dummy.
CDummy* AUDispararRifle::Dummy() const {
    CBicho* d = m_duenoDummy.Get();
    return d ? GetDummyBicho(d) : nullptr;
}

void AUDispararRifle::Gira(const float* punto) {
    // On a pole the engine turns the body at the pole's axis; on the ground the unit's movement turns it.
    if (CMotor* m = MotorEnPoste()) {
        const float* p = m_pBicho->GetPosicion();
        // Only x and y count, not height. With the unit at (0, 0) and the target at (0, 10),
        // atan2(10, 0) gives pi/2, a quarter turn, which is then converted to a binary angle.
        m->Girar(AnguloDesdeRadianes(float(std::atan2(punto[1] - p[1], punto[0] - p[0]))), 0);
        return;
    }
    m_pCompor->TurnToPunto(punto);
}

// Must ask the same mover that Gira used, so both choose it with MotorEnPoste. A failed turn also
// counts as finished; Dispara then decides whether the shot is possible.
bool AUDispararRifle::TurnoTerminado() const {
    if (CMotor* m = MotorEnPoste()) return m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE;
    return m_pCompor->GetEstadoMovimiento() != GESTOR_EN_MARCHA;
}

// Starts a draw on behalf of a target order. The pending code is what Tick hands to HazPendiente
// once the animation is over; the target itself is already stored by the caller.
void AUDispararRifle::EmpiezaDesenfunde(int32_t pendiente) {
    if (CBicho* r = Rifle()) m_pBicho->SetObjetoEnUso(r, 1);
    m_pCompor->SetOcupado(1);
    // Puts the pole engine into its aiming mode before the draw animation starts; End leaves that
    // mode again.
    if (CMotor* m = MotorEnPoste()) m->EmpiezaApuntarEnPoste();
    PlayUso(USO_DESENFUNDAR);
    m_pendiente = pendiente;
    m_fase = FASE_DESENFUNDANDO;
    plat::Traza("Accion de %s: desenfunda el rifle", m_pBicho->GetNombre());
}

void AUDispararRifle::Desenfunda() {
    CBicho* rifle = Rifle();
    if (!rifle) {
        plat::Traza("Accion de %s: no tiene rifle", m_pBicho->GetNombre());
        return;
    }
    // A second draw order during a draw must not restart the animation, and it leaves the pending
    // order as it was. Other phases do draw again; from FASE_MIRA, HazPendiente goes back to the
    // sight because m_bMira is still set.
    if (m_fase == FASE_DESENFUNDANDO) return;
    m_pCompor->SetOcupado(1);
    if (CMotor* m = MotorEnPoste()) m->EmpiezaApuntarEnPoste();
    PlayUso(USO_DESENFUNDAR);
    m_fase = FASE_DESENFUNDANDO;
    m_pBicho->SetObjetoEnUso(rifle, 1);
    plat::Traza("Accion de %s: desenfunda el rifle", m_pBicho->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// The result tells whether the verb belongs to this action, not whether it worked: an order with a
// missing target still returns true.
bool AUDispararRifle::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_DESENFUNDA_RIFLE:
        Desenfunda();
        return true;
    case V_DISPARA_RIFLE_A_BICHO:
    case V_DISPARA_A_BICHO_RAW:
        OrdenBicho(orden->GetRef<CBicho>(0));
        return true;
    case V_DISPARA_RIFLE_A_POSICION:
    case V_DISPARA_A_POSICION_RAW: {
        m_pendiente = PEND_NADA;
        CSector* sector = orden->GetRef<CSector>(3);
        // By now the pending order has been cancelled, but the stored point and targets are still
        // untouched, so an order without a sector does not leave a half-written target.
        if (!sector) return true;
        const CPunto3D p = orden->GetPunto(0);
        m_punto[0] = p.x, m_punto[1] = p.y, m_punto[2] = p.z;
        m_sector = sector;
        m_bicho.Clear();
        m_duenoDummy.Clear();
        OrdenBlanco(PEND_PUNTO, FASE_GIRO_PUNTO);
        return true;
    }
    case V_DISPARA_RIFLE_A_DUMMY:
    case V_DISPARA_A_DUMMY_RAW: {
        m_pendiente = PEND_NADA;
        const CDummy* d = orden->GetRef<CDummy>(0);
        // Only the owner is stored and Dummy finds the dummy again through it, so a dummy without
        // a unit cannot be kept as a target.
        if (!d || !d->bicho) return true;
        m_duenoDummy.Set(d->bicho);
        m_bicho.Clear();
        OrdenBlanco(PEND_DUMMY, FASE_GIRO_DUMMY);
        return true;
    }
    case V_METE_MIRA_EN_VENTANA:
        OrdenVentana(orden->GetRef<CBicho>(0));
        return true;
    case V_SACA_MIRA_DE_VENTANA:
        // Taking the sight out does not holster: the rifle stays drawn and the phase returns to
        // FASE_LISTO.
        if (m_bMira) {
            CierraMira();
            m_ventana.Clear();
            m_fase = FASE_LISTO;
        }
        return true;
    case V_APUNTA_A_DIRECCION:
        Apunta(*orden);
        return true;
    case V_ENFUNDA_ARMA:
        if (m_fase != FASE_INACTIVA) Enfunda();
        return true;
    case V_DEJA_DE_IR:
    case V_PAUSA_ESCALADA_POSTE:
        // The first stop order starts the holster. A second one during the holster cuts it short,
        // because End does not holster again in this phase.
        if (m_fase == FASE_ENFUNDANDO)
            End(FIN_PROPIO);
        else if (m_fase != FASE_INACTIVA)
            Enfunda();
        return true;
    default:
        return false;
    }
}

// HazPendiente also comes through here with the stored unit. If that unit is gone, the null test
// leaves the phase at FASE_LISTO, where Tick has just put it.
void AUDispararRifle::OrdenBicho(CBicho* objetivo) {
    m_pendiente = PEND_NADA;
    if (!objetivo) return;
    m_bicho.Set(objetivo);
    m_duenoDummy.Clear();
    OrdenBlanco(PEND_BICHO, FASE_GIRO_BICHO);
}

// The turn phase given in giro doubles as the kind of target, while pendiente matters only when
// the rifle must be drawn first. Turning, holstering or leaving a pole, the order starts nothing,
// but the caller has already stored the new target: a turn towards one unit ends in a shot at the
// newly ordered one.
void AUDispararRifle::OrdenBlanco(int32_t pendiente, int32_t giro) {
    switch (m_fase) {
    case FASE_INACTIVA:
        EmpiezaDesenfunde(pendiente);
        break;
    case FASE_MIRA:
        Dispara(giro);
        break;
    case FASE_DESENFUNDANDO:
    case FASE_LISTO:
    case FASE_APUNTANDO: {
        // Drawing, a unit target is dropped; a point or a dummy is turned to at once.
        float punto[3];
        if ((m_fase == FASE_DESENFUNDANDO && giro == FASE_GIRO_BICHO) || !GetPuntoBlanco(giro, punto)) break;
        // The limit is two degrees of a 2^32 circle: 2 x 4294967296 / 360 is about 23860929.
        // During a draw the test is skipped, so no shot starts in the middle of that animation.
        if (m_fase != FASE_DESENFUNDANDO && IsPuntoDelanteAngBin(m_pBicho, punto, kAnguloDelante)) {
            Dispara(giro);
        } else {
            Gira(punto);
            m_fase = giro;
        }
        break;
    }
    case FASE_DISPARANDO:
        // The order is refused and not queued, so nothing fires by itself when the current shot
        // ends.
        plat::Traza("Accion de %s: el rifle aun dispara", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        break;
    default:
        break;
    }
}

// Orders that come while the sight is already up, or during a target turn, a shot or a holster,
// are ignored; the sight has to be taken out before it can go to another window.
void AUDispararRifle::OrdenVentana(CBicho* ventana) {
    m_pendiente = PEND_NADA;
    if (!ventana) return;
    switch (m_fase) {
    case FASE_INACTIVA:
        if (!CanDispararDesdeVentana(ventana, m_pBicho, true)) break;
        m_ventana.Set(ventana);
        // On a pole the sight goes up at once with no draw. m_bListo stays 0, so End will finish
        // directly without a holster.
        if (Situacion() == SIT_POSTE) {
            AbreMira();
            break;
        }
        m_pCompor->SetOcupado(1);
        PlayUso(USO_DESENFUNDAR);
        // The turn runs along with the draw. When the draw ends, HazPendiente calls this method
        // again in FASE_LISTO, and if the window is then ahead the sight opens with no second
        // turn.
        Gira(ventana->GetPosicion());
        if (CBicho* r = Rifle()) m_pBicho->SetObjetoEnUso(r, 1);
        m_pendiente = PEND_VENTANA;
        m_fase = FASE_DESENFUNDANDO;
        break;
    // The window is only remembered here. Whether it can be fired through is tested when the draw
    // is over and the order is run again.
    case FASE_DESENFUNDANDO:
        m_ventana.Set(ventana);
        m_pendiente = PEND_VENTANA;
        break;
    case FASE_LISTO:
    case FASE_APUNTANDO:
        if (!CanDispararDesdeVentana(ventana, m_pBicho, true)) break;
        m_ventana.Set(ventana);
        if (Situacion() == SIT_POSTE || IsPuntoDelanteAngBin(m_pBicho, ventana->GetPosicion(), kAnguloDelante)) {
            AbreMira();
        } else {
            Gira(ventana->GetPosicion());
            m_fase = FASE_GIRO_VENTANA;
        }
        break;
    default:
        break;
    }
}

void AUDispararRifle::Apunta(const COrdenBicho& orden) {
    // The phase changes before the order is checked. If the checks below refuse it, no turn
    // starts, and Tick puts the phase back once no movement is running.
    if (m_fase == FASE_LISTO || m_fase == FASE_APUNTANDO) m_fase = FASE_APUNTANDO;
    if (m_fase != FASE_DESENFUNDANDO && m_fase != FASE_APUNTANDO) return;
    CSector* sector = orden.GetRef<CSector>(3);
    // A waiting target or window order has priority over plain aiming. A point on another stage is
    // ignored, as its coordinates give no direction from this unit.
    if (m_pendiente != PEND_NADA || !sector || EscenarioDe(sector) != m_pBicho->GetEscenario()) return;
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    Gira(punto);
}

// Only starts the holster. Tick waits for the animation and then calls End, so the action stays
// active until then.
void AUDispararRifle::Enfunda() {
    if (m_fase == FASE_ENFUNDANDO) return;
    PlayUso(USO_ENFUNDAR);
    CierraMira();
    m_fase = FASE_ENFUNDANDO;
    plat::Traza("Accion de %s: enfunda el rifle", m_pBicho->GetNombre());
}

void AUDispararRifle::AbreMira() {
    // What the sight shows is the world viewer's; the action keeps the id it was given to take it away.
    CBicho* v = m_ventana.Get();
    IVistasDramaticas* vistas = GetVistasDramaticas();
    // Without a viewer the id is -1, yet the sight still counts as up: m_bMira, not the id,
    // decides whether shots go through the window.
    m_idVista = vistas ? vistas->AddVista(m_pBicho, VISTA_MIRA, v, -1, 0) : -1;
    m_bMira = 1;
    m_fase = FASE_MIRA;
    plat::Traza("Accion de %s: pone la mira en %s (vista %d)", m_pBicho->GetNombre(), v ? v->GetNombre() : "-",
                int(m_idVista));
}

// Can be called twice without harm. Enfunda calls it and End calls it again later; the flag makes
// the second call do nothing.
void AUDispararRifle::CierraMira() {
    if (!m_bMira) return;
    IVistasDramaticas* vistas = GetVistasDramaticas();
    if (vistas && m_idVista != -1) vistas->RemoveVista(m_idVista);
    m_bMira = 0;
    m_idVista = -1;
    if (m_pBicho) plat::Traza("Accion de %s: saca la mira", m_pBicho->GetNombre());
}

// Reads the target's position at the moment of the call, so a unit that has moved is turned to
// where it is now. False means that the unit or dummy is gone; a stored point always succeeds, and
// its sector is checked in Dispara.
bool AUDispararRifle::GetPuntoBlanco(int32_t giro, float* punto) const {
    const float* p = nullptr;
    if (giro == FASE_GIRO_BICHO) {
        if (const CBicho* b = m_bicho.Get()) p = b->GetPosicion();
    } else if (giro == FASE_GIRO_DUMMY) {
        if (const CDummy* d = Dummy()) p = d->pos;
    } else {
        p = m_punto;
    }
    if (!p) return false;
    for (int i = 0; i < 3; i++)
        punto[i] = p[i];
    return true;
}

// Tests the target again although the order was accepted, because ticks may have passed during a
// draw or turn and the target may be gone or out of the line of fire.
void AUDispararRifle::Dispara(int32_t giro) {
    CBicho* b = m_bicho.Get();
    CDummy* d = Dummy();
    bool puede = false;
    if (giro == FASE_GIRO_BICHO)
        puede = b && CanDispararABicho(b, m_pBicho, TPB_RIFLE_FRANCO, true);
    else if (giro == FASE_GIRO_DUMMY)
        puede = d && CanDispararADummy(d, m_pBicho, TPB_RIFLE_FRANCO, true);
    else
        puede = m_sector && CanDispararAPuntoSector(m_punto, m_sector, m_pBicho, TPB_RIFLE_FRANCO, true);
    // The retry depends on Tick finding a turn phase. When OrdenBlanco calls this directly, a
    // refused dummy or point leaves FASE_LISTO, FASE_APUNTANDO or FASE_MIRA as it was, and nothing
    // is retried.
    if (!puede) {
        // A unit target is given up; a dummy or a point is tried again on the next tick.
        if (giro == FASE_GIRO_BICHO) m_fase = FASE_LISTO;
        return;
    }
    // Through the sight the shot leaves from the window it looks into; else from the unit's own window
    // when it stands at one.
    CBicho* mira = m_bMira ? m_ventana.Get() : nullptr;
    CLugar ventana;
    // The comma expression fills the place and yields true. In the other branch GetPosVentanaBicho
    // fills it and tells whether there is one. If the sight's window is gone, that branch is used
    // too.
    const bool desdeVentana = mira ? (ventana = LugarDe(mira), true) : GetPosVentanaBicho(m_pBicho, &ventana);
    // Only the target of the ordered kind is passed, so a target left over from an earlier order
    // cannot be hit instead.
    EjecutaDisparoRifle(m_pBicho, desdeVentana ? &ventana : nullptr, giro == FASE_GIRO_BICHO ? b : nullptr,
                        giro == FASE_GIRO_DUMMY ? d : nullptr, m_punto, EscenarioDe(m_sector));
    UseBalaRifleFranco(m_pBicho);
    // The shot has already been made and its round spent; the animation only holds the phase until
    // Tick sees it end.
    PlayUso(USO_DISPARAR);
    m_fase = FASE_DISPARANDO;
    plat::Traza("Accion de %s: dispara el rifle a %s%s", m_pBicho->GetNombre(),
                giro == FASE_GIRO_BICHO   ? b->GetNombre()
                : giro == FASE_GIRO_DUMMY ? "un dummy"
                                          : "un punto",
                desdeVentana ? " por la ventana" : "");
}

void AUDispararRifle::HazPendiente() {
    // Copied and cleared first, so that a handler may queue something new without it being wiped
    // afterwards.
    const int32_t p = m_pendiente;
    m_pendiente = PEND_NADA;
    switch (p) {
    case PEND_BICHO:
        OrdenBicho(m_bicho.Get());
        break;
    case PEND_PUNTO:
        OrdenBlanco(PEND_PUNTO, FASE_GIRO_PUNTO);
        break;
    case PEND_DUMMY:
        OrdenBlanco(PEND_DUMMY, FASE_GIRO_DUMMY);
        break;
    case PEND_VENTANA:
        OrdenVentana(m_ventana.Get());
        break;
    default:
        m_fase = m_bMira ? FASE_MIRA : FASE_LISTO;
        break;
    }
}

void AUDispararRifle::Tick() {
    PreTick();
    if (m_fase == FASE_INACTIVA || !m_pCompor || !m_pBicho) return;
    switch (m_fase) {
    case FASE_GIRO_VENTANA: {
        CBicho* v = m_ventana.Get();
        // A window that is missing or cannot be fired through does not end the action. The phase
        // waits and tests again on the next tick.
        if (!v || !CanDispararDesdeVentana(v, m_pBicho, true)) break;
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        // Success and failure differ here, so TurnoTerminado would not do. The pole engine need
        // not be asked, since on a pole OrdenVentana opens the sight without this phase.
        if (mov == GESTOR_CUMPLIDO)
            AbreMira();
        else if (mov != GESTOR_EN_MARCHA)
            End(FIN_PROPIO);
        break;
    }
    case FASE_DESENFUNDANDO:
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        // Must be set before HazPendiente: still in FASE_DESENFUNDANDO, OrdenBlanco would drop a
        // unit target and OrdenVentana would queue the window again on each tick.
        m_fase = FASE_LISTO;
        m_bListo = 1;
        HazPendiente();
        break;
    case FASE_GIRO_BICHO:
    case FASE_GIRO_DUMMY:
    case FASE_GIRO_PUNTO:
        // The phase is passed on as the target kind, which is why the turn phases and the giro
        // values are the same constants.
        if (TurnoTerminado()) Dispara(m_fase);
        break;
    case FASE_DISPARANDO:
        if (m_pCompor->GetEstadoAnimacion() == 2) m_fase = m_bMira ? FASE_MIRA : FASE_LISTO;
        break;
    case FASE_ENFUNDANDO:
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        m_bListo = 0;
        // The phase is still FASE_ENFUNDANDO, so End goes through to the clean-up and does not
        // start another holster.
        End(FIN_PROPIO);
        break;
    case FASE_APUNTANDO:
        if (TurnoTerminado()) m_fase = m_bMira ? FASE_MIRA : FASE_LISTO;
        break;
    case FASE_DEJANDO_POSTE:
        if (!m_pBicho->GetMotor() || m_pBicho->GetMotor()->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
            m_pCompor->SetOcupado(0);
            End(FIN_PROPIO);
        }
        break;
    default:
        break;
    }
}

bool AUDispararRifle::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_AGOTADO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    // In the remaining phases the message is taken but changes nothing.
    if (m_fase == FASE_DESENFUNDANDO || m_fase == FASE_DISPARANDO || m_fase == FASE_LISTO ||
        m_fase == FASE_ENFUNDANDO) {
        if (m_pBicho) plat::Traza("Accion de %s: agotado, suelta el rifle", m_pBicho->GetNombre());
        // Without an engine there is nothing to wait for, and the next Tick ends the action.
        if (CMotor* m = m_pBicho ? m_pBicho->GetMotor() : nullptr) m->AbandonaModoEspecial();
        m_fase = FASE_DEJANDO_POSTE;
    }
    return true;
}

// May need two passes, so the action can still be active after the call. From FASE_LISTO with
// m_bListo set, the first call starts the holster; when its animation ends, Tick calls again and
// the phase becomes FASE_INACTIVA.
void AUDispararRifle::End(int32_t modo) {
    if (m_fase == FASE_INACTIVA) return;
    // A ready rifle is holstered first, and the holster ends the action; a dead unit holsters nothing.
    if (modo != FIN_MUERTE && m_bListo && m_fase != FASE_ENFUNDANDO && m_fase != FASE_DEJANDO_POSTE) {
        Enfunda();
        return;
    }
    if (CMotor* m = MotorEnPoste()) m->TerminaApuntarEnPoste();
    if (CBicho* r = Rifle()) m_pBicho->SetObjetoEnUso(r, 0);
    if (modo != FIN_MUERTE && m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
        // A unit posted at a window goes back to its look-out animation, and its dummy has to play
        // the same one to match.
        if (m_pBicho->m_pVentana) {
            m_pCompor->PlayAnimacion(ANIM_MIRAR_POR_VENTANA);
            if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(ANIM_MIRAR_POR_VENTANA, -1.0f);
        }
    }
    // Done for a dead unit too; otherwise its view would stay with the viewer after the id is
    // forgotten.
    CierraMira();
    m_fase = FASE_INACTIVA;
    m_pendiente = PEND_NADA;
    m_bListo = 0;
    LimpiaBlancos();
}

void AUDispararRifle::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    if (m_fase != FASE_INACTIVA) info->flagsUnidad |= UNIDAD_RIFLE;
    if (m_fase == FASE_DESENFUNDANDO) info->flagsUnidad |= UNIDAD_DESENFUNDANDO;
    if (CBicho* r = Rifle()) {
        // What the shot tests read: the rifle carried and its rounds.
        info->flagsUso |= USO_RIFLE;
        info->bloque.equipo[0] |= EQUIPO_RIFLE;
        // Rounds are added, not assigned, so a count already published is kept.
        if (const auto* d = static_cast<const int32_t*>(r->GetDatosTipo()))
            info->publicado.municion[InfoManejable::CPublicado::MUN_RIFLE_FRANCO] += d[1];
    }
}

int32_t AUDispararRifle::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_INACTIVA;
        m_pendiente = PEND_NADA;
        m_bListo = m_bMira = 0;
        m_idVista = -1;
        LimpiaBlancos();
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Shared by a broken read and by values out of range. Dropping the unit and the component
    // along with the targets leaves an idle action that Tick passes over.
    auto falla = [this] {
        m_fase = FASE_INACTIVA;
        m_pendiente = PEND_NADA;
        m_bListo = m_bMira = 0;
        LimpiaBlancos();
        m_pBicho = nullptr;
        m_pCompor = nullptr;
        m_bCargada = 0;
        return 1;
    };
    CBicho* ventana = m_ventana.Get();
    CBicho* bicho = m_bicho.Get();
    CBicho* dueno = m_duenoDummy.Get();
    // The owner is written only when there is one, so this flag tells the reader whether a
    // reference follows. A value other than 0 or 1 is refused before that reference is read.
    uint32_t hayDummy = dueno ? 1 : 0;
    // Reading and writing share this chain, so its order is the saved format. It stops at the
    // first failure. The references go through locals and reach the members only after the checks
    // below.
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeI32(bEscribe, &m_pendiente, flujo) ||
        SerializeI32(bEscribe, &m_idVista, flujo) || SerializeU8(bEscribe, &m_bListo, flujo) ||
        SerializeU8(bEscribe, &m_bMira, flujo) || SerializeRefBicho(bEscribe, &ventana, flujo) ||
        SerializeRefBicho(bEscribe, &bicho, flujo) || SerializeU32(bEscribe, &hayDummy, flujo) || hayDummy > 1 ||
        (hayDummy && SerializeRefBicho(bEscribe, &dueno, flujo)) || SerializeDato12(bEscribe, m_punto, &m_sector, flujo))
        return falla();
    if (bEscribe) return 0;
    // Phases run from 0 to 11 and pending codes from 0 to 4, so a saved phase of 12 is refused. A
    // raised sight or a turn to a window must have its window, and a dummy's owner must really
    // have a dummy.
    if (m_fase < FASE_GIRO_VENTANA || m_fase > FASE_INACTIVA || m_pendiente < PEND_NADA ||
        m_pendiente > PEND_VENTANA || m_bListo > 1 || m_bMira > 1 || (m_bMira && !ventana) ||
        (m_fase == FASE_GIRO_VENTANA && !ventana) || (hayDummy && (!dueno || !GetDummyBicho(dueno)))) {
        plat::Traza("AUDispararRifle: estado fuera de rango en la partida");
        return falla();
    }
    m_ventana.Set(ventana);
    // A missing unit target is accepted: a loaded FASE_GIRO_BICHO without one falls back to
    // FASE_LISTO in Dispara.
    m_bicho.Set(bicho);
    m_duenoDummy.Set(hayDummy ? dueno : nullptr);
    return 0;
}
