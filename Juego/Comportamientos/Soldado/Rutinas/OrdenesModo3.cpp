// The orders of mode 3: each start (through the start protocol, the order kept pending while the weapon
// or a movement ends first) and its per-tick step, which hands on to the next script order when the
// order is done, or scans and goes back to the routine when it failed.
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/CSeguidorPatrulla.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

namespace {

// A missing movement manager reads as failed, so the failure branches of the steps also cover a
// soldier who has none.
int32_t Estado(const CGestorMovimiento* g) {
    return g ? g->GetEstado() : GESTOR_FALLADO;
}

// Used where the outcome does not matter and the order moves on whether the movement succeeded or
// failed.
bool Acabado(int32_t estado) {
    return estado == GESTOR_CUMPLIDO || estado == GESTOR_FALLADO;
}

// The gait a posture walks with.
int32_t Paso(int32_t postura) {
    // Codes 1 to 5 give 4 and the rest give 0, so Paso(3) is 4 while Paso(0) and Paso(6) are 0.
    return postura >= 1 && postura <= 5 ? 4 : 0;
}

// The posture a walk back to a held position keeps: the gait of the low codes, and for a posture of its
// own (lying, crawling, at a window) the posture mode that takes the engine to that code. The code itself
// names no posture mode: the take failed at its posture step, and he scanned and resumed for ever.
int32_t PasoVuelta(int32_t postura) {
    if (postura < 8) return Paso(postura);
    // Inverts GetPosturaMotor by trial: the first mode whose engine code equals the posture is
    // taken, and 0 is the fallback when none matches.
    for (int32_t m = 0; m < CEstadoAnimacionUnidad::NUM_MODOS; ++m)
        if (CEstadoAnimacionUnidad::GetPosturaMotor(m) == postura) return m;
    return 0;
}

} // namespace

// The gate the starts pass before they touch the current order. A nonzero answer from ExitModo
// means something must end first: the order is noted as pending under mode 3 and that answer
// becomes the weapon mode. On true the caller must return at once, because nothing has been
// entered and ApplyPendiente will start the order again.
bool COrdenesSoldado::Aplaza(uint32_t opciones, int32_t tipo) {
    const int32_t r = m_s.ExitModo(opciones);
    if (!r) return false;
    m_s.m_modoPendiente = 3;
    m_s.m_detallePendiente = tipo;
    m_s.SetModoArma(r);
    return true;
}

void COrdenesSoldado::Entra(int32_t tipo, int32_t sub) {
    m_s.EnterOrden(tipo, sub);
    if (m_s.m_bBarridoScript) m_s.m_vista.StartBarrido();
}

// Changes the step inside the current order. It restarts the sweep or resets the view each time,
// so a look, scan or sweep that the new step needs has to be started after this call or it would
// be lost. The substate is stored before ApplySubEstado runs.
void COrdenesSoldado::Sub(int32_t s) {
    m_s.m_pBicho->m_actividadVisible &= ~0x400u;
    m_s.m_subestado = s;
    if (m_s.m_bBarridoScript)
        m_s.m_vista.StartBarrido();
    else
        m_s.m_vista.ResetVista();
    m_s.ApplySubEstado();
}

// True means a perception has taken over, and the step that asked returns without touching its
// order any further.
bool COrdenesSoldado::Reacciona() {
    return m_s.ReactPercepcion(1);
}

// The index is stored even when negative; the code that stops an own animation tests m_animPropia
// >= 0 first, so a negative one counts as none.
void COrdenesSoldado::PlayPropia(int32_t animacion) {
    m_s.m_animPropia = animacion;
    if (animacion >= 0) m_s.m_reproductor.Play(animacion);
}

// Three orders have a start that needs nothing from the script. The others keep no arguments while
// pending, so Interpreta has to read the script's order again to start them.
void COrdenesSoldado::ApplyPendiente(int32_t tipo) {
    if (tipo == CActividadesSoldado::ORD_PRISMATICOS)
        m_s.m_pActs->StartPrismaticos(m_s.m_pActs->GetOcio().tiempoPendiente);
    else if (tipo == ORD_VOLVER)
        StartVolverAPunto();
    else if (tipo == ORD_ESCANEAR)
        StartEscanearYVolver();
    else
        Interpreta();
}

void COrdenesSoldado::StartEspera(int32_t ticks, int32_t animacion) {
    if (Aplaza(68, ORD_ESPERA)) return;
    Entra(ORD_ESPERA, 0);
    if (m_s.m_rol == ComporAlemanScript::ROL_FRANCOTIRADOR) m_s.SetConoEspecial();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_cuentaEspera = ticks;
    // Only -1 waits without end. Any other count below 1 is over at the first update that no
    // perception interrupts.
    m_bParaSiempre = ticks == -1 ? 1 : 0;
    if (animacion >= 0) PlayPropia(animacion);
}

void COrdenesSoldado::StartIr(const float* pos, CSector* sector, float velocidad, int32_t modo) {
    if (Aplaza(0, ORD_IR)) return;
    Entra(ORD_IR, 0);
    // The place is copied before the run because the movement is given m_pos, and the caller's
    // array need not outlive this call.
    std::copy(pos, pos + 3, m_pos);
    m_sector = sector;
    CGestorMovimiento* g = m_s.m_pGestor;
    // A speed above 3.0 also sets the flag after it: 5.5 passes 1, 3.0 passes 0. A nonzero result
    // is a refusal and ends in the scan, as does a missing manager.
    if (!g || g->RunIrAPosicion(m_pos, m_sector, velocidad, velocidad > 3.0f ? 1 : 0, modo, 0, 6, 75) != 0)
        StartEscanearYVolver();
}

// Speed and mode count only when directo is set, since the other run takes the position alone. The
// last argument chooses what follows in UpdateMovimiento: true steps the script to its next order,
// false reads the current order again, which is what a return after an interruption needs.
void COrdenesSoldado::StartOcupar(CPosicionEstrategica* pos, bool directo, float velocidad, int32_t modo,
                                  bool stepDespues) {
    if (Aplaza(0, ORD_OCUPAR)) return;
    Entra(ORD_OCUPAR, 0);
    m_s.m_vista.StartBarrido();
    m_posicion = pos;
    m_bStepDespues = stepDespues ? 1 : 0;
    CGestorMovimiento* g = m_s.m_pGestor;
    if (!g) {
        StartEscanearYVolver();
        return;
    }
    // The movement under way is stopped before the new one is asked for.
    g->Stop();
    const int32_t r = directo ? g->RunOcuparPosicion({pos, velocidad, uint8_t(velocidad > 3.0f ? 1 : 0), modo, 6, 75})
                              : g->RunOcuparPosicionSinIr(pos);
    if (r != 0) StartEscanearYVolver();
}

void COrdenesSoldado::StartPostura(int32_t postura) {
    if (Aplaza(0, ORD_POSTURA)) return;
    Entra(ORD_POSTURA, 0);
    // The result is not looked at here: UpdateMovimiento hands on at success and at failure alike,
    // and a soldier without a manager reads as failed, so the script cannot hang on this order.
    if (m_s.m_pGestor) m_s.m_pGestor->RunCambiarPosturaTr(postura, nullptr);
}

void COrdenesSoldado::StartGirar(uint32_t rumbo) {
    if (Aplaza(0, ORD_GIRAR)) return;
    Entra(ORD_GIRAR, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->RunGirar(rumbo, 0);
}

// True means the route cannot be followed at all and nothing was started. False covers a deferred
// order, a patrol under way and a refused run that turned into a scan. The checks stand before
// Aplaza, so an unknown route does not make him leave what he is doing.
bool COrdenesSoldado::StartPatrulla(const char* ruta) {
    CMundo* mundo = GetMundo();
    ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr;
    CRutaPasos* r = guion ? guion->FindRuta(ruta) : nullptr;
    CGestorMovimiento* g = m_s.m_pGestor;
    if (!r || !g || !g->GetSeguidorPatrulla()) {
        plat::Traza("Soldado %s: no sigue la ruta %s: %s", m_s.m_pBicho->GetNombre(), ruta,
                    r ? "no tiene seguidor de rutas" : "el banco de rutas no la tiene");
        return true;
    }
    if (Aplaza(0, ORD_PATRULLA)) return false;
    Entra(ORD_PATRULLA, 0);
    if (g->RunPatrullaRuta(r) != 0) StartEscanearYVolver();
    return false;
}

void COrdenesSoldado::StartAnimacion(int32_t animacion, bool pararAlFinal) {
    if (Aplaza(64, ORD_ANIMACION)) return;
    Entra(ORD_ANIMACION, 0);
    // The length in frames serves as a countdown of one per update, so the end is found without
    // asking the player.
    m_cuentaAnim = m_s.m_reproductor.GetNumFrames(animacion);
    m_bPararAlFinal = pararAlFinal ? 1 : 0;
    PlayPropia(animacion);
}

void COrdenesSoldado::StartSacarArma() {
    if (Aplaza(1, ORD_SACAR_ARMA)) return;
    Entra(ORD_SACAR_ARMA, 0);
    CComponenteDisparo& d = m_s.m_disparo;
    // Draws only a weapon of nonzero type that is not out yet. In the other cases nothing is begun
    // and UpdateMovimiento decides from the weapon's state when to hand on.
    if (d.HasArma() && d.GetTipoArma() != 0 && !d.IsDesenfundada()) d.Desenfunda();
}

void COrdenesSoldado::StartGuardarArma() {
    if (Aplaza(0, ORD_GUARDAR_ARMA)) return;
    Entra(ORD_GUARDAR_ARMA, 0);
    if (m_s.m_disparo.IsDesenfundada()) m_s.m_disparo.Enfunda();
    m_s.m_vista.ResetVista();
}

// The common way out of a failed order. It does not go through Aplaza, so a start that has already
// entered its order can switch to it directly. StartEscaneo comes after Entra because Entra may
// start a sweep.
void COrdenesSoldado::StartEscanearYVolver() {
    Entra(ORD_ESCANEAR, 0);
    m_s.m_vista.StartEscaneo();
}

void COrdenesSoldado::UpdateEspera() {
    if (Reacciona()) return;
    // The count is tested before it drops: a wait of 3 sees 3, 2, 1 and 0 and hands on at the
    // fourth update.
    if (!m_bParaSiempre && m_cuentaEspera < 1) Siguiente();
    m_cuentaEspera--;
}

// Orders 1, 5-8, 10, 13 and 21: each waits for its movement, weapon or look to end.
void COrdenesSoldado::UpdateMovimiento() {
    if (Reacciona()) return;
    const int32_t tipo = m_s.m_detalle;
    CGestorMovimiento* g = m_s.m_pGestor;
    const int32_t estado = Estado(g);
    switch (tipo) {
    case ORD_IR:
        if (estado == GESTOR_CUMPLIDO)
            Siguiente();
        else if (estado == GESTOR_FALLADO)
            StartEscanearYVolver();
        return;
    case ORD_OCUPAR:
        if (estado == GESTOR_CUMPLIDO) {
            // An alert soldier who arrives starts his calm countdown, but one already running is
            // not set back to its full length.
            if (m_s.m_alerta && m_s.m_cuentaCalma == 0) m_s.m_cuentaCalma = m_s.m_tiempoCalma;
            if (m_bStepDespues) {
                Siguiente();
            } else {
                // The return record is dropped only once the position is held. A failed take
                // leaves m_posicionVuelta as it was, so ResumePosicion can try again. Interpreta
                // then takes up the current order without stepping past it.
                m_posicionVuelta = nullptr;
                m_bVuelta = 0;
                Interpreta();
            }
        } else if (estado == GESTOR_FALLADO) {
            StartEscanearYVolver();
        }
        return;
    case ORD_SACAR_ARMA: {
        const int32_t d = m_s.m_disparo.GetEstado();
        // The last test covers a start that had no weapon to draw, which would otherwise wait for
        // a state that does not come.
        if (d == CComponenteDisparo::DESENFUNDADO || d == CComponenteDisparo::DETENIDO ||
            !m_s.m_disparo.IsDesenfundada())
            Siguiente();
        return;
    }
    case ORD_GUARDAR_ARMA:
        if (m_s.m_disparo.GetEstado() == CComponenteDisparo::ENFUNDADO || !m_s.m_disparo.HasArma() ||
            m_s.m_disparo.GetEstado() == CComponenteDisparo::DETENIDO)
            Siguiente();
        return;
    case ORD_PATRULLA: {
        const CSeguidorPatrulla* s = g ? g->GetSeguidorPatrulla() : nullptr;
        // A missing follower counts as a finished route, so the script goes on.
        if (!s || s->GetEstado() == CSeguidorPatrulla::TERMINADO || s->GetEstado() == CSeguidorPatrulla::SIN_RUTA)
            Siguiente();
        return;
    }
    case ORD_POSTURA:
    case ORD_GIRAR:
        if (Acabado(estado)) Siguiente();
        return;
    case ORD_ESCANEAR:
        // A view state of 0 means the scan is still running; any other value ends it and sends him
        // back to the routine.
        if (m_s.m_vista.GetTipoEstado() != 0) m_s.RestoreActividad();
        return;
    default:
        return;
    }
}

void COrdenesSoldado::UpdateAnimacion() {
    if (Reacciona()) return;
    if (m_cuentaAnim < 1) {
        // Without the flag the animation is left on the soldier and the next order begins over it.
        if (m_bPararAlFinal) {
            m_s.StopAnimacionPropia();
            m_bPararAlFinal = 0;
        }
        Siguiente();
    }
    m_cuentaAnim--;
}

// Notes where he stands, how he is turned, his posture, his vehicle and the position he occupies.
// ResumePosicion and StartVolverAPunto work from this record, so it has to be taken before he
// moves away.
void COrdenesSoldado::RecordVuelta() {
    CBicho* yo = m_s.m_pBicho;
    m_bVuelta = 1;
    std::copy(yo->GetPosicion(), yo->GetPosicion() + 3, m_posVuelta);
    m_sectorVuelta = yo->GetSector();
    m_anguloVuelta = yo->GetAngulo();
    m_posturaVuelta = yo->GetPostura();
    const COcupacionAsiento* o = yo->GetOcupacionAsiento();
    // Being linked to a seat is not enough: unless he is inside, the handle is emptied, which also
    // wipes a vehicle from an earlier record.
    m_vehiculoVuelta.Set(o && o->IsDentro() ? o->GetVehiculo() : nullptr);
    m_posicionVuelta = nullptr;
    for (CPosicionEstrategica* p : GetPosicionesEstrategicas())
        if (p->ocupante == yo) m_posicionVuelta = p;
}

bool COrdenesSoldado::ResumePosicion() {
    // Kept until he holds it again: taken away once more on his way, he makes for it again.
    CPosicionEstrategica* p = m_posicionVuelta;
    if (!p) return false;
    CBicho* yo = m_s.m_pBicho;
    const int32_t paso = PasoVuelta(yo->GetPostura());
    plat::Traza("Soldado %s: vuelve a su posicion %s", yo->GetNombre(), p->nombre);
    // Bit 3 selects 5.5, which StartOcupar also turns into the fast flag; otherwise he goes at
    // 3.0. The final false makes him resume the interrupted order on arrival.
    StartOcupar(p, true, (yo->GetFlags(11) & (1u << 3)) ? 5.5f : 3.0f, paso, false);
    return true;
}

void COrdenesSoldado::StartVolverAPunto() {
    if (Aplaza(0, ORD_VOLVER)) return;
    Entra(ORD_VOLVER, 29);
    CGestorMovimiento* g = m_s.m_pGestor;
    const int32_t paso = Paso(m_s.m_pBicho->GetPostura());
    // Starts as a refusal, so that a soldier with neither a vehicle nor a recorded place goes on
    // to the scan. The vehicle has priority over the bare place.
    int32_t r = 1;
    if (g && m_vehiculoVuelta.Get())
        r = g->RunIrAPuntoManejo(m_vehiculoVuelta.Get(), 3.0f, 0, paso, 2, 6, 75);
    else if (g && m_bVuelta && m_sectorVuelta)
        r = g->RunIrYGirar(m_posVuelta, m_sectorVuelta, m_anguloVuelta, 3.0f, 0, paso, 0, 6, 75);
    plat::Traza("Soldado %s: vuelve a donde dejo su script", m_s.m_pBicho->GetNombre());
    if (r != 0 || Estado(g) == GESTOR_FALLADO) StartEscanearYVolver();
}

// Substate 29 is the way back and 30 the change to the recorded posture. Both end in Interpreta,
// so the script resumes at the order it was on.
void COrdenesSoldado::UpdateVolverAPunto() {
    if (Reacciona()) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    if (m_s.m_subestado == 29) {
        if (Estado(g) != GESTOR_CUMPLIDO) return;
        if (m_s.m_alerta && m_s.m_cuentaCalma == 0) m_s.m_cuentaCalma = m_s.m_tiempoCalma;
        m_bVuelta = 0;
        // Going back into the vehicle replaces the posture step. The handle is emptied so that a
        // later return does not lead to the same vehicle.
        if (CBicho* v = m_vehiculoVuelta.Get()) {
            if (COcupacionAsiento* o = m_s.m_pBicho->GetOcupacionAsiento()) o->EnterVehiculo(v, false);
            m_vehiculoVuelta.Set(nullptr);
            Interpreta();
            return;
        }
        if (m_s.m_pBicho->GetPostura() == m_posturaVuelta || !g) {
            Interpreta();
            return;
        }
        g->RunCambiarPosturaTr(m_posturaVuelta, nullptr);
        Sub(30);
        return;
    }
    if (Acabado(Estado(g))) Interpreta();
}

void COrdenesSoldado::Update() {
    switch (m_s.m_detalle) {
    case ORD_ESPERA:
        UpdateEspera();
        return;
    case ORD_ANIMACION:
        UpdateAnimacion();
        return;
    case ORD_DISPARAR_A:
        UpdateDispararA();
        return;
    case ORD_GUARDIA:
        UpdateGuardia();
        return;
    case ORD_USAR_OBJETO:
        UpdateUsarObjeto();
        return;
    case ORD_TORTURA:
        UpdateTortura();
        return;
    case ORD_VOLVER:
        UpdateVolverAPunto();
        return;
    case ORD_CORTAR_VALLA:
        UpdateCortarValla();
        return;
    case ORD_SENTARSE:
        UpdateSentado();
        return;
    case ORD_SUBIR_VEHICULO:
        UpdateSubirVehiculo();
        return;
    case ORD_SECUENCIA:
        UpdateSecuencia();
        return;
    case CActividadesSoldado::ORD_PRISMATICOS:
        m_s.m_pActs->UpdatePrismaticos();
        return;
    case 0:
        // A script taken up while busy: its current order starts now.
        Interpreta();
        return;
    default:
        UpdateMovimiento();
        return;
    }
}

// Undoes what the current order left on the soldier. It chooses by m_detalle and m_subestado, so
// it must run while both still describe the order being left.
void COrdenesSoldado::Exit() {
    CBicho* yo = m_s.m_pBicho;
    switch (m_s.m_detalle) {
    case ORD_DISPARAR_A:
    case ORD_GUARDIA:
        yo->m_actividadVisible &= ~0x400u;
        yo->SetMotorAutomatico(true);
        m_s.m_disparo.SetDistanciaLarga();
        yo->SetFlasheo(false);
        return;
    case ORD_CORTAR_VALLA:
        // Substate 13 is his own cut, which claimed the fence; the null message gives it up. A
        // soldier waiting in 14 has claimed nothing and must leave another's claim alone.
        if (m_s.m_subestado == 13)
            if (CBicho* valla = m_objetivo.Get()) valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, nullptr);
        m_bYendoACortar = 0;
        return;
    case ORD_SENTARSE:
        LeaveSubSentado();
        return;
    case ORD_SUBIR_VEHICULO:
        // Only the walk to the vehicle is stopped; in the later step he is already aboard.
        if (m_s.m_subestado == 22 && m_s.m_pGestor) m_s.m_pGestor->Stop();
        return;
    case ORD_SECUENCIA:
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        yo->SetFlasheo(false);
        return;
    case CActividadesSoldado::ORD_PRISMATICOS:
        m_s.m_vista.SetConoNormal();
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        return;
    default:
        return;
    }
}
