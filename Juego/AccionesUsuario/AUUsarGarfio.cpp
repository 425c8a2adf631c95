// The grappling-hook action. Hanging: the unit walks to where it throws (below the border) or lets the
// hook down (above it), plays the animation and at its release moment drops the hook there and asks
// the world to hang it; an animation stopped early hands the hook over at the end, so a started hanging
// always completes. Climbing: the unit walks to the nearer usable end of a hung hook's rope and the
// walking engine takes it. Laying: from a first point the unit walks to a second one with the rope
// stretched behind it, 15 units over the ground, until it lets go.
#include "Juego/AccionesUsuario/AUUsarGarfio.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCuerda.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// Runs three uses of the hook on one phase machine: laying a rope between two points, hanging the
// hook on a border or window, and climbing a hung hook's rope. OnNuevaOrden sends each verb to a
// method that checks it, starts a walk and sets the phase; Tick moves the phase on as the walk,
// the animation or the engine reports. Refusals go through Rechaza. Every finish goes through End,
// which also takes up a rope still being laid and hands over a hook whose throw had begun, before
// Limpia clears the shared state.
constexpr int ARG_BORDE = 0, ARG_PUNTO = 1, ARG_SECTOR = 4;
constexpr int32_t PUNTO_MANEJO_LANZAR = 14, PUNTO_MANEJO_SOLTAR = 13;
// The unit lies on the ground in this posture; on a hook's rope in this one.
constexpr int32_t POSTURA_EN_TIERRA = 11, POSTURA_EN_CUERDA = 41;
constexpr uint32_t OBJETOS_GANCHO = 0x10000, ESTADO_PUNTO_A = 0x800, ESTADO_PUNTO_B = 0x1000,
                   ESTADO_LANZANDO = 0x4000, ESTADO_TENDIENDO = 0x10000, DESPLAZAMIENTO_GARFIO = 0x40000000;

// Squared distance, enough to tell which of two points is nearer without taking a root: an offset
// of (3, 4, 0) gives 25.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

// Drops the hook reference, the rope's id and the points without acting on them. The rope must be
// removed, the hook handed over and its in-use mark lifted beforehand, as End does.
void AUUsarGarfio::Limpia() {
    m_idCuerda = -1;
    m_fase = FASE_QUIETO;
    m_ultimoEscenario = -1;
    m_tendiendo = m_soltado = m_respondido = m_enVentana = m_lanzar = 0;
    m_gancho.Set(nullptr);
    m_ventana.Set(nullptr);
    m_pared = nullptr;
    m_puntoA = m_puntoB = m_puntoPie = CPuntoSector{};
}

int32_t AUUsarGarfio::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

void AUUsarGarfio::Clear() {
    CAccionUsuario::Clear();
    Limpia();
}

// The rope is kept by id and looked up on each use, not held by pointer. A rope that is no longer
// in the map gives null, which Tick treats as a failed laying.
CCuerda* AUUsarGarfio::GetCuerda() const {
    return m_idCuerda >= 0 ? GetMapaMundo().FindCuerda(m_idCuerda) : nullptr;
}

bool AUUsarGarfio::EnCuerda() const {
    return m_pBicho && m_pBicho->GetPostura() == POSTURA_EN_CUERDA;
}

// Goes through m_gancho, so it has to be called while the reference is still set; without a hook
// it does nothing.
void AUUsarGarfio::SetEnUso(uint8_t valor) {
    if (CInfoEscala* g = GetInfoGancho(m_gancho.Get())) g->enUso = valor;
}

// Checked again during the approach and the grab, since the hook may stop being usable while the
// unit is on its way.
bool AUUsarGarfio::IsGanchoValido() const {
    const CInfoEscala* g = GetInfoGancho(m_gancho.Get());
    return g && g->colocada && g->utilizable;
}

// Ends the whole action, including whatever was running before the refused order, and not just the
// order.
void AUUsarGarfio::Rechaza(const char* por) {
    plat::Traza("AUUsarGarfio: %s no usa el garfio: %s", m_pBicho ? m_pBicho->GetNombre() : "", por);
    Fail(m_pBicho, VOZ_NEGACION);
    End(FIN_PROPIO);
}

// Takes the hook from the unit's own items. m_gancho is overwritten even when none is found, so a
// refusal leaves no earlier hook behind.
bool AUUsarGarfio::TomaGancho() {
    CBicho* g = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_GANCHO) : nullptr;
    m_gancho.Set(g);
    return g != nullptr;
}

bool AUUsarGarfio::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_GUARDA_PRIMERA_POSICION_CABLE_GARFIO:
        EmpiezaCuerda(*orden);
        return true;
    case V_PON_GARFIO:
        PonCuerda(*orden);
        return true;
    case V_ANULA_TENDER_CABLE_GARFIO:
        // While the rope is being stretched the engine is stopped directly; in the other phases
        // the movement is stopped through the behaviour. The rope goes next, and End then finds
        // m_tendiendo already cleared.
        if (m_fase == FASE_TENDIENDO) {
            if (CMotor* m = m_pBicho->GetMotor()) m->Stop();
        } else {
            m_pCompor->StopMovimiento();
        }
        if (m_tendiendo) RecogeCuerda(false);
        End(FIN_PROPIO);
        return true;
    case V_CUELGA_GARFIO_DE_VENTANA:
    case V_DESCUELGA_GARFIO_DE_VENTANA:
        ColgarEnVentana(*orden, orden->Verbo == V_CUELGA_GARFIO_DE_VENTANA);
        return true;
    case V_CUELGA_GARFIO_DE_PARED:
        ColgarEnPared(*orden);
        return true;
    case V_USA_GARFIO:
        UsaGancho(*orden);
        return true;
    case V_SUBE_GARFIO:
    case V_BAJA_GARFIO:
        Manda(orden->Verbo);
        return true;
    case V_PAUSA_ESCALADA_GARFIO:
        Pausa();
        return true;
    case V_DEJA_DE_IR:
        End(FIN_PROPIO);
        return true;
    default:
        return false;
    }
}

// ---- Laying the rope ----

void AUUsarGarfio::EmpiezaCuerda(const COrdenBicho& orden) {
    if (!TomaGancho()) return Rechaza("no lleva garfio");
    const CPunto3D p = orden.GetPunto(0);
    // The point fills arguments 0 to 2 and its sector is argument 3. A sector that is not null
    // also serves as the sign that the first point exists, for PonCuerda and TakeResultado.
    m_puntoA = {{p.x, p.y, p.z}, orden.GetRef<CSector>(3)};
    Finish(m_pBicho, VOZ_EMPEZAR);
    if (!m_puntoA.sector || m_pCompor->GoToPunto(m_puntoA.pos, m_puntoA.sector, orden.Correr == 1 ? 1 : 0,
                                                 m_pCompor->GetPosturaAproximacion()) != 0)
        return Rechaza("no llega al primer punto");
    m_fase = FASE_A_PRIMERA;
    SetEnUso(1);
    plat::Traza("AUUsarGarfio: %s va a atar la cuerda en (%.0f, %.0f)", m_pBicho->GetNombre(), double(p.x),
                double(p.y));
}

// Needs the hook and the first point left by EmpiezaCuerda. The second point is stored before
// anything else, so that it is at hand when the rope is laid, now or after the walk back.
void AUUsarGarfio::PonCuerda(const COrdenBicho& orden) {
    if (!m_gancho.Get() || !m_puntoA.sector) return Rechaza("sin cuerda empezada");
    const CPunto3D p = orden.GetPunto(0);
    m_puntoB = {{p.x, p.y, p.z}, orden.GetRef<CSector>(3)};
    Finish(m_pBicho, VOZ_EMPEZAR);
    if (m_fase != FASE_ESPERA_SEGUNDA) {
        // Not waiting at the first point yet: back there first, and the rope is laid on arrival.
        if (m_tendiendo) RecogeCuerda(false);
        if (m_pCompor->GoToPunto(m_puntoA.pos, m_puntoA.sector, orden.Correr == 1 ? 1 : 0,
                                 m_pCompor->GetPosturaAproximacion()) != 0)
            return Rechaza("no llega al primer punto");
        m_fase = FASE_A_PRIMERA_TENDER;
        return;
    }
    TiendeCuerda();
}

// Runs with the unit at the first point, either from PonCuerda or from Tick on arrival.
void AUUsarGarfio::TiendeCuerda() {
    CCuerda* c = GetMapaMundo().CreateCuerda();
    if (!c) return Rechaza("no caben mas cuerdas");
    m_idCuerda = c->id;
    const float a[3] = {m_puntoA.pos[0], m_puntoA.pos[1], m_puntoA.pos[2] + ALTURA_CUERDA};
    // Both ends start at the first point, so the rope has no length yet; Tick moves the second end
    // along with the unit.
    c->SetExtremos(a, a, m_pBicho->GetEscenario());
    c->bando = m_pBicho->GetBando();
    c->dueno = m_pBicho;
    c->SetModo(1);
    c->SetActiva(true);
    // Set before the walk is tried: from here on the rope exists, and any ending has to take it
    // out of the map.
    m_tendiendo = 1;
    if (!m_puntoB.sector ||
        m_pCompor->GoToPunto(m_puntoB.pos, m_puntoB.sector, 0, m_pCompor->GetPosturaAproximacion()) != 0) {
        RecogeCuerda(false);
        return Rechaza("no llega al segundo punto");
    }
    m_fase = FASE_TENDIENDO;
    plat::Traza("AUUsarGarfio: %s tiende la cuerda %d hacia (%.0f, %.0f)", m_pBicho->GetNombre(), int(c->id),
                double(m_puntoB.pos[0]), double(m_puntoB.pos[1]));
}

// Removes the rope and gives the engine back its automatic mode, which Tick switches off once the
// rope is laid. With suelta the hook is also dropped at the unit's feet, provided the unit still
// carries it; otherwise it stays with the unit. Clearing m_tendiendo keeps the End that follows
// from doing this twice.
void AUUsarGarfio::RecogeCuerda(bool suelta) {
    if (m_idCuerda >= 0) GetMapaMundo().RemoveCuerda(m_idCuerda);
    if (m_tendiendo && m_pBicho) plat::Traza("AUUsarGarfio: %s recoge la cuerda", m_pBicho->GetNombre());
    m_idCuerda = -1;
    m_tendiendo = 0;
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    CBicho* g = m_gancho.Get();
    if (suelta && g && m_pBicho && g->GetPortador() == m_pBicho) {
        m_pBicho->DropItemEn(g, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho->GetEscenario());
        SetEnUso(0);
    }
}

// ---- Hanging the hook ----

void AUUsarGarfio::ColgarEnPared(const COrdenBicho& orden) {
    if (!TomaGancho()) return Rechaza("no lleva garfio");
    // A unit inside another object is refused, for borders and windows alike.
    if (m_pBicho->GetPadre()) return Rechaza("dentro de otro");
    CMundo* mundo = GetMundo();
    m_pared = orden.GetRef<CBordeSector>(ARG_BORDE);
    // The arguments are the border at 0, the point on it from 1 to 3, and the sector at 4.
    const CPunto3D p = orden.GetPunto(ARG_PUNTO);
    m_puntoA = {{p.x, p.y, p.z}, orden.GetRef<CSector>(ARG_SECTOR)};
    CPuntoSector abajo, arriba;
    // Asks the world for two places to stand, one before the border and one behind it. Either may
    // be missing, and its slot below is then null.
    const bool hayAbajo = mundo && mundo->GetPuntoGanchoBorde(m_pared, m_puntoA.pos, abajo.pos, &abajo.sector) == 0;
    const bool hayArriba =
        mundo && mundo->GetPuntoGanchoTrasBorde(m_pared, m_puntoA.pos, arriba.pos, &arriba.sector) == 0;
    const float* puntos[2] = {hayAbajo ? abajo.pos : nullptr, hayArriba ? arriba.pos : nullptr};
    CSector* const sectores[2] = {hayAbajo ? abajo.sector : nullptr, hayArriba ? arriba.sector : nullptr};
    int32_t elegido = -1;
    m_enVentana = 0;
    // With no place at all the walk is not even tried. Otherwise elegido receives the index of the
    // place chosen: 0 is the one below, where the hook is thrown, and 1 the one above, where it is
    // let down.
    if ((!hayAbajo && !hayArriba) ||
        m_pCompor->GoToMejorPunto(puntos, sectores, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                                  &elegido) != 0)
        return Rechaza("el borde no admite el garfio");
    m_lanzar = elegido == 0 ? 1 : 0;
    // Two points are kept apart: m_puntoPie is where the unit stands and the hook is dropped,
    // m_puntoA is the spot on the border where it is to hang.
    m_puntoPie = elegido == 0 ? abajo : arriba;
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_A_LANZAR;
    SetEnUso(1);
    plat::Traza("AUUsarGarfio: %s va a %s el garfio en un borde", m_pBicho->GetNombre(),
                m_lanzar ? "lanzar" : "descolgar");
}

void AUUsarGarfio::ColgarEnVentana(const COrdenBicho& orden, bool lanzar) {
    if (!TomaGancho()) return Rechaza("no lleva garfio");
    if (m_pBicho->GetPadre()) return Rechaza("dentro de otro");
    CBicho* v = orden.GetRef<CBicho>(0);
    if (!GetInfoVentana(v)) return Rechaza("no es una ventana");
    m_ventana.Set(v);
    // The window offers a different handling point for each way, and the unit must stand at the
    // right one for the animation that follows.
    if (m_pCompor->GoToBicho(v, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             lanzar ? PUNTO_MANEJO_LANZAR : PUNTO_MANEJO_SOLTAR) != 0)
        return Rechaza("no llega a la ventana");
    Finish(m_pBicho, VOZ_EMPEZAR);
    SetEnUso(1);
    m_enVentana = 1;
    m_lanzar = lanzar ? 1 : 0;
    // Throwing can be done lying down, so it goes to FASE_A_LANZAR. Letting down goes through
    // FASE_A_VENTANA, where a lying unit gets up first.
    m_fase = lanzar ? FASE_A_LANZAR : FASE_A_VENTANA;
    plat::Traza("AUUsarGarfio: %s va a %s el garfio en %s", m_pBicho->GetNombre(), lanzar ? "lanzar" : "descolgar",
                v->GetNombre());
}

// The posture is read at the moment of the call. Asked again after the unit has stood up, it gives
// the standing animation, so the result should not be kept across a change of posture. A negative
// index means there is none to play.
int32_t AUUsarGarfio::GetAnimacion() const {
    const bool tierra = m_pBicho && m_pBicho->GetPostura() == POSTURA_EN_TIERRA;
    if (m_lanzar) return IndexOfAnimacion(tierra ? "LANZAR_GARFIO_EN_TIERRA" : "LANZAR_GARFIO");
    return IndexOfAnimacion(tierra ? "SOLTAR_EN_TIERRA" : "SOLTAR");
}

// Tells when the hook leaves the hand. Without a usable animation that is at once; with an
// animation that has no time marks, when it stops playing; with marks, on the marked frame.
bool AUUsarGarfio::IsEnMarca() const {
    const int32_t anim = GetAnimacion();
    if (anim < 0 || !m_pBicho->HasAnimacion(anim)) return true;
    if (!m_pBicho->TieneMarcasTiempo(anim)) return m_pCompor->GetEstadoAnimacion() != 1;
    return m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""));
}

void AUUsarGarfio::Entrega() {
    CBicho* g = m_gancho.Get();
    CMundo* mundo = GetMundo();
    // Set before any test, so the handover is tried once per throw: Tick may call this and then
    // End in the same step, and End looks at this flag.
    m_soltado = 1;
    if (!g || !mundo || g->GetPortador() != m_pBicho) return;
    int32_t r = 1;
    // On a border the hook is dropped first and then hung by the world, with a different call for
    // each side. An index of -1 is passed when the standing point's scenario cannot be found.
    if (!m_enVentana) {
        const CArrayEscenarios* e = mundo->GetEscenarios();
        const int32_t n = m_puntoPie.sector && m_puntoPie.sector->escenario && e ? e->GetIndice(m_puntoPie.sector->escenario) : -1;
        m_pBicho->DropItemEn(g, m_puntoPie.pos, m_puntoPie.sector, n);
        SetEnUso(0);
        r = m_lanzar ? mundo->EngancharGanchoBordeA(m_pared, m_pBicho, g, m_puntoA.pos)
                     : mundo->EngancharGanchoBordeB(m_pared, m_pBicho, g, m_puntoA.pos);
    } else if (CBicho* v = m_ventana.Get()) {
        if (m_lanzar) {
            m_pBicho->DropItemEn(g, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho->GetEscenario());
            SetEnUso(0);
            // Letting down from a window puts the hook at its counterpart, on the other side,
            // before the world is asked to hang it there. Without a counterpart nothing is dropped
            // and the unit keeps the hook.
            r = mundo->EngancharGanchoVentanaA(m_pBicho, v, g);
        } else if (const CInfoVentana* i = GetInfoVentana(v); i && i->contraparte) {
            CBicho* fuera = i->contraparte;
            m_pBicho->DropItemEn(g, fuera->GetPosicion(), fuera->GetSector(), fuera->GetEscenario());
            SetEnUso(0);
            r = mundo->EngancharGanchoVentanaB(m_pBicho, fuera, g);
            // This way alone waits for MSG_GANCHO_COLGADO. Leaving FASE_LANZANDO also keeps Tick
            // from ending the action when the animation stops.
            m_fase = FASE_ESPERA_GANCHO;
        }
    }
    plat::Traza("AUUsarGarfio: %s suelta el garfio %s%s", m_pBicho->GetNombre(), g->GetNombre(),
                r == 0 ? "" : " (el mundo no lo cuelga)");
}

// ---- The rope of a hung hook ----

void AUUsarGarfio::UsaGancho(const COrdenBicho& orden) {
    // Accepted when idle or already walking to a rope, so the player can choose another hook on
    // the way. In other phases the order is ignored.
    if (m_fase != FASE_QUIETO && m_fase != FASE_A_CUERDA) return;
    CBicho* objeto = orden.GetRef<CBicho>(0);
    const CInfoEscala* g = GetInfoGancho(objeto);
    if (!g || !g->colocada || !g->utilizable) return Rechaza("el garfio no cuelga");
    m_pCompor->SetOcupado(1);
    m_gancho.Set(objeto);
    int32_t r;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    // A hook with colgada set is taken by its lower end alone, and TomaCuerda keeps to the same
    // rule when it decides which end the unit is at.
    if (g->colgada) {
        r = m_pCompor->GoToPunto(g->puntoInferior, g->sectorInferior, correr, m_pCompor->GetPosturaAproximacion());
    } else {
        // The foot is offered only when the rope reaches down to it.
        const bool pie = g->puntoSuperior[2] - g->puntoInferior[2] <= g->altura;
        // With the top at 400, the foot at 100 and a rope of 250, the drop of 300 is too long and
        // the foot's slot is null, which leaves the top as the one choice.
        const float* puntos[2] = {g->puntoSuperior, pie ? g->puntoInferior : nullptr};
        CSector* const sectores[2] = {g->sectorSuperior, pie ? g->sectorInferior : nullptr};
        int32_t elegido = -1;
        r = m_pCompor->GoToMejorPunto(puntos, sectores, correr, m_pCompor->GetPosturaAproximacion(), &elegido);
    }
    if (r != 0) {
        // End does not lift the busy mark, so the one set above is taken back here before the
        // refusal.
        m_pCompor->SetOcupado(0);
        return Rechaza("no llega a la cuerda");
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_A_CUERDA;
    plat::Traza("AUUsarGarfio: %s va a la cuerda de %s", m_pBicho->GetNombre(), objeto->GetNombre());
}

void AUUsarGarfio::TomaCuerda() {
    CMotor* motor = m_pBicho->GetMotor();
    const CInfoEscala* g = GetInfoGancho(m_gancho.Get());
    if (!motor || !g) return End(FIN_PROPIO);
    m_ultimoEscenario = m_pBicho->GetEscenario();
    motor->StartGancho(intptr_t(m_gancho.Get()), 0);
    const float* p = m_pBicho->GetPosicion();
    // The nearer end tells where the unit got on; a tie counts as the top. From the top the climb
    // is already under way, while from below FASE_AGARRADO waits until the engine has the unit on
    // the rope, and Tick then sends it up.
    const bool arriba = !g->colgada && Distancia2(p, g->puntoSuperior) <= Distancia2(p, g->puntoInferior);
    m_fase = arriba ? FASE_TREPANDO : FASE_AGARRADO;
    plat::Traza("AUUsarGarfio: %s se agarra a la cuerda de %s por %s", m_pBicho->GetNombre(), m_gancho.Get()->GetNombre(),
                arriba ? "arriba" : "abajo");
}

void AUUsarGarfio::Manda(int32_t verbo) {
    CMotor* motor = m_pBicho->GetMotor();
    // The posture shows that the unit is on a rope. An idle phase is accepted too, because the
    // action ends when a climb does and may leave the unit hanging there.
    if (!motor || !EnCuerda() || (m_fase != FASE_QUIETO && m_fase != FASE_TREPANDO && m_fase != FASE_PARADO)) return;
    m_ultimoEscenario = m_pBicho->GetEscenario();
    if (verbo == V_SUBE_GARFIO)
        motor->SubirGancho();
    else
        motor->BajarGancho();
    m_fase = FASE_TREPANDO;
    // After such an ending m_gancho is empty, so the hook is taken again from the engine.
    m_gancho.Set(motor->GetGanchoActual());
    plat::Traza("AUUsarGarfio: %s %s por la cuerda", m_pBicho->GetNombre(), verbo == V_SUBE_GARFIO ? "sube" : "baja");
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Works in two steps: a pause while climbing holds the unit still, and a pause while it is held,
// or hanging with the action idle, lets go of the rope. If the unit was still on its way to a
// rope, the action just ends.
void AUUsarGarfio::Pausa() {
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor || !EnCuerda()) return;
    if (m_fase == FASE_A_CUERDA || m_fase == FASE_LEVANTANDOSE) return End(FIN_PROPIO);
    if (m_fase == FASE_QUIETO || m_fase == FASE_PARADO) {
        motor->StopGancho();
        m_fase = FASE_SOLTANDOSE;
        plat::Traza("AUUsarGarfio: %s se suelta de la cuerda", m_pBicho->GetNombre());
    } else {
        motor->Stop();
        m_fase = FASE_PARADO;
        plat::Traza("AUUsarGarfio: %s se para en la cuerda", m_pBicho->GetNombre());
    }
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
}

// ---- The step ----

void AUUsarGarfio::Tick() {
    // The base step runs once on either path: here when there is nothing to do, and after the
    // phase step otherwise.
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return PreTick();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CMotor* motor = m_pBicho->GetMotor();
    const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
    switch (m_fase) {
    case FASE_A_PRIMERA:
        if (mov == GESTOR_CUMPLIDO) {
            m_fase = FASE_ESPERA_SEGUNDA;
            plat::Traza("AUUsarGarfio: %s espera en el primer punto de la cuerda", m_pBicho->GetNombre());
        }
        else if (mov == GESTOR_FALLADO) End(FIN_PROPIO);
        break;
    case FASE_A_PRIMERA_TENDER:
        if (mov == GESTOR_CUMPLIDO) TiendeCuerda();
        else if (mov == GESTOR_FALLADO) End(FIN_PROPIO);
        break;
    case FASE_TENDIENDO: {
        CCuerda* c = GetCuerda();
        // While the walk goes on, the rope's far end follows the unit. Both ends are raised by
        // ALTURA_CUERDA: at 15 units, a unit standing at z 40 holds its end at z 55.
        if (c && mov == GESTOR_EN_MARCHA) {
            const float* p = m_pBicho->GetPosicion();
            const float a[3] = {m_puntoA.pos[0], m_puntoA.pos[1], m_puntoA.pos[2] + ALTURA_CUERDA};
            const float b[3] = {p[0], p[1], p[2] + ALTURA_CUERDA};
            c->SetExtremos(a, b, m_pBicho->GetEscenario());
        } else if (mov == GESTOR_CUMPLIDO && c) {
            m_fase = FASE_TENDIDA;
            // The engine's automatic mode stays off while the unit holds the laid rope;
            // RecogeCuerda turns it on again.
            m_pBicho->SetMotorAutomatico(false);
            plat::Traza("AUUsarGarfio: %s sujeta la cuerda tendida", m_pBicho->GetNombre());
        } else if (mov == GESTOR_FALLADO || !c) {
            RecogeCuerda(false);
            End(FIN_PROPIO);
        }
        break;
    }
    case FASE_A_LANZAR:
        if (mov == GESTOR_CUMPLIDO) {
            m_fase = FASE_LANZANDO;
            // A lying unit plays no animation here. With none running, the next step ends the
            // action, and End hands the hook over if that has not happened yet.
            if (m_pBicho->GetPostura() != POSTURA_EN_TIERRA && GetAnimacion() >= 0) m_pCompor->PlayAnimacion(GetAnimacion());
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_A_VENTANA:
        if (mov == GESTOR_CUMPLIDO) {
            if (m_pBicho->GetPostura() == POSTURA_EN_TIERRA) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE_VENTANA;
            } else {
                if (GetAnimacion() >= 0) m_pCompor->PlayAnimacion(GetAnimacion());
                m_fase = FASE_LANZANDO;
            }
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_LEVANTANDOSE_VENTANA:
        if (mov == GESTOR_CUMPLIDO) {
            if (GetAnimacion() >= 0) m_pCompor->PlayAnimacion(GetAnimacion());
            m_fase = FASE_LANZANDO;
        }
        break;
    case FASE_LANZANDO:
        if (!m_soltado && IsEnMarca()) Entrega();
        // The phase is tested again because Entrega may just have changed it to
        // FASE_ESPERA_GANCHO, which has to outlast the animation. If the animation stopped before
        // its mark, this End makes the handover.
        if (m_fase == FASE_LANZANDO && m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        break;
    case FASE_ESPERA_GANCHO:
        if (m_respondido) End(FIN_PROPIO);
        break;
    case FASE_A_CUERDA:
    case FASE_LEVANTANDOSE:
        if (!IsGanchoValido()) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // The rope is taken standing. A lying unit gets up first, and the next
            // GESTOR_CUMPLIDO, now in FASE_LEVANTANDOSE, leads to TomaCuerda.
            if (m_fase == FASE_A_CUERDA && m_pBicho->GetPostura() == POSTURA_EN_TIERRA) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                TomaCuerda();
            }
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_AGARRADO:
        // LLEGADO here means that the grab is done, not the climb. The hook is checked once more
        // before the unit is sent up; if it has gone, or the engine failed, the action ends.
        if (e == ESTADO_MOTOR_LLEGADO && IsGanchoValido()) {
            motor->SubirGancho();
            m_fase = FASE_TREPANDO;
            plat::Traza("AUUsarGarfio: %s sube por la cuerda", m_pBicho->GetNombre());
        } else if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_TREPANDO:
        if (m_pBicho->GetEscenario() != m_ultimoEscenario) m_ultimoEscenario = m_pBicho->GetEscenario();
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("AUUsarGarfio: %s termina en la cuerda (%s)", m_pBicho->GetNombre(),
                        EnCuerda() ? "colgado" : "fuera");
            End(FIN_PROPIO);
        }
        break;
    case FASE_SOLTANDOSE:
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            m_pCompor->SetOcupado(0);
            End(FIN_PROPIO);
        }
        break;
    default:
        break;
    }
    PreTick();
}

bool AUUsarGarfio::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_GANCHO_COLGADO) {
        // The answer is noted whatever the phase, so one that arrives during the world's call,
        // before the waiting phase is set, still counts. Tick does the ending.
        m_respondido = 1;
        return true;
    }
    if (codigo != MSG_SUELTA) return CAccionUsuario::RecibeMensaje(codigo, datos);
    // Letting go depends on the phase: a laid rope is taken up and the hook dropped on the spot,
    // while a unit on a hung rope is released by the engine and Tick waits for it to come to rest.
    // In other phases the message is consumed without effect.
    if (m_fase == FASE_TENDIDA) {
        RecogeCuerda(true);
        End(FIN_PROPIO);
    } else if ((m_fase == FASE_TREPANDO || m_fase == FASE_PARADO) && m_pBicho && m_pBicho->GetMotor()) {
        m_pBicho->GetMotor()->StopGancho();
        m_fase = FASE_SOLTANDOSE;
    }
    return true;
}

// The order matters: the rope and a pending handover need the hook, the points and the phase, so
// Limpia comes last. Entrega runs only if a throw had begun and the hook was not yet released.
void AUUsarGarfio::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->StopAnimacion();
    }
    if (m_tendiendo) RecogeCuerda(false);
    if (!m_soltado && m_fase == FASE_LANZANDO) Entrega();
    SetEnUso(0);
    Limpia();
}

void AUUsarGarfio::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (m_pBicho && m_pBicho->TieneItemDeTipo(TPB_GANCHO)) info->flagsObjetos |= OBJETOS_GANCHO;
    if (m_puntoA.sector) info->flagsEstado |= ESTADO_PUNTO_A;
    if (m_puntoB.sector) info->flagsEstado |= ESTADO_PUNTO_B;
    info->flagsDesplazamiento |= DESPLAZAMIENTO_GARFIO;
    // The two bits together tell the stages apart: waiting for the second point sets 0x4000,
    // stretching the rope sets 0x10000, and holding it laid sets both, 0x14000.
    if (m_fase == FASE_ESPERA_SEGUNDA) info->flagsEstado |= ESTADO_LANZANDO;
    if (m_fase == FASE_TENDIENDO) info->flagsEstado |= ESTADO_TENDIENDO;
    if (m_fase == FASE_TENDIDA) info->flagsEstado |= ESTADO_LANZANDO | ESTADO_TENDIENDO;
}

int32_t AUUsarGarfio::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Limpia();
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    // A point is saved as its three coordinates followed by its sector.
    const auto Punto = [&](CPuntoSector& p) {
        return SerializeF32s(e, p.pos, 3, f) == 0 && SerializeRefEnte(e, &p.sector, f) == 0;
    };
    // This sequence is the saved layout, the same for writing and reading; the chain stops at the
    // first failure. After a read, the phase and the one-or-zero marks are also checked for range.
    bool bien = SerializeI32(e, &m_idCuerda, f) == 0 && SerializeI32(e, &m_fase, f) == 0 &&
                SerializeI32(e, &m_ultimoEscenario, f) == 0 && SerializeU8(e, &m_tendiendo, f) == 0 &&
                SerializeU8(e, &m_soltado, f) == 0 && SerializeRefBichoReferencia(e, &m_gancho, f) == 0 &&
                SerializeRefBorde(e, &m_pared, f) == 0 && SerializeRefBichoReferencia(e, &m_ventana, f) == 0 &&
                Punto(m_puntoA) && Punto(m_puntoB) && Punto(m_puntoPie) && SerializeU8(e, &m_respondido, f) == 0 &&
                SerializeU8(e, &m_enVentana, f) == 0 && SerializeU8(e, &m_lanzar, f) == 0;
    if (bien && !e)
        bien = m_fase >= FASE_QUIETO && m_fase <= FASE_ESPERA_GANCHO && m_tendiendo <= 1 && m_soltado <= 1 &&
               m_respondido <= 1 && m_enVentana <= 1 && m_lanzar <= 1;
    if (!bien) {
        // A bad read leaves the action cleared. A failed write returns 1 but does not disturb the
        // running action.
        if (!e) Clear();
        return 1;
    }
    return 0;
}
