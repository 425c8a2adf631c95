// The scripted player unit (see the header).
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstring>

namespace {
// The world lists: all of them, the executing list, and those of a unit shown normally.
constexpr uint32_t LISTAS_TODAS = 1023;
constexpr uint16_t LISTA_EJEC = 64;
// 77 is 64 + 8 + 4 + 1, so it already contains LISTA_EJEC: a unit put back in these lists is
// executed as well.
constexpr uint16_t LISTAS_VISIBLE = 77;
// Control flags (first flag word): the unit can be selected.
constexpr uint32_t FLAG_SELECCIONABLE = 0x10;
// The locomotion situation of a unit on a pole.
constexpr int32_t SITUACION_POSTE = 20;
// The two current postures that a move order naming no posture will keep.
constexpr int32_t POSTURA_PIE_GUION = 0, POSTURA_SIGILO_GUION = 4;
// Engine states and the owner's movement results.
constexpr int32_t MOTOR_SIN_ORDEN = 0, MOTOR_LLEGO = 2, MOTOR_FALLO = 3;
// The owner's failure value is 4 while the engine's is 3, so the two sets of results cannot be
// swapped when polling.
constexpr int32_t MOV_LLEGO = 2, MOV_FALLO = 4;

// Values are matched against COrdenScript::tipo. A number not listed here reaches the default case
// of EjecutaOrden and is skipped.
enum TipoOrden : int32_t {
    ORDEN_ESPERA = 36,
    ORDEN_ESPERA_SIEMPRE = 37,
    ORDEN_IR = 38,
    ORDEN_IR_2 = 39,
    ORDEN_IR_A_BICHO = 40,
    ORDEN_GIRA = 42,
    ORDEN_POSTURA = 44,
    ORDEN_POSTURA_YA = 45,
    ORDEN_RUTA = 46,
    ORDEN_OCULTA = 47,
    ORDEN_MUESTRA = 48,
    ORDEN_ANIMACION = 52,
    ORDEN_TELETRANSPORTE = 56,
    ORDEN_BLOQUEO = 57,
    ORDEN_IR_A_POSTE = 65,
    ORDEN_POSTE_9 = 66,
    ORDEN_POSTE_8 = 67,
    ORDEN_ENTRA_VEHICULO = 70,
    ORDEN_MODO_ASIENTO = 71,
    ORDEN_SELECCIONABLE = 77,
    ORDEN_DESELECCIONA = 78,
    ORDEN_MODO_GRAFICO = 88,
    ORDEN_FIN_ACCION = 89,
    ORDEN_ACTIVA_CONTROLADOR = 90,
};
} // namespace

// Resets the script state but leaves m_pBicho, m_pDueno and the executor alone. -1 in m_animacion
// means no animation.
void CScriptManejable::Clear() {
    m_fasePendiente = 0;
    m_corre = 0;
    m_postura = 0;
    std::memset(m_punto, 0, sizeof m_punto);
    m_pSector = nullptr;
    m_entidad.Set(nullptr);
    m_angulo = 0;
    m_registroEvento = 1;
    m_animacion = -1;
    m_bRepite = 0;
    m_ticksAnimacion = m_ticksEspera = 0;
    m_bEsperaSiempre = 0;
    std::memset(m_ruta, 0, sizeof m_ruta);
    m_fase = 0;
    m_bOtraVez = m_bPrimerPaso = 0;
    m_nombrada.Set(nullptr);
    m_bDeseleccionado = m_bOculto = 0;
    m_listasGuardadas = 0;
    m_modoGrafico = m_modoGraficoGuardado = MODO_GRAFICO_NORMAL;
}

// Returns 0 on success and 1 on failure. A failed executor is dropped, so the methods that test
// m_pEjecutor then do nothing.
int32_t CScriptManejable::Init() {
    Free();
    m_pEjecutor = m_fabrica();
    if (!m_pEjecutor || m_pEjecutor->Init() != 0) {
        m_pEjecutor.reset();
        return 1;
    }
    return 0;
}

void CScriptManejable::Free() {
    if (m_pEjecutor) m_pEjecutor->Free();
    m_pEjecutor.reset();
    Clear();
}

// The unit and its owner are stored only once the executor has accepted the unit; on a refusal the
// previous pair stays and the executor's code is returned.
int32_t CScriptManejable::SetBicho(CBicho* bicho, IDuenoScript* dueno) {
    if (!m_pEjecutor) return 1;
    const int32_t r = m_pEjecutor->SetBicho(bicho);
    if (r == 0) {
        m_pBicho = bicho;
        m_pDueno = dueno;
    }
    return r;
}

const char* CScriptManejable::GetScript() const {
    return m_pEjecutor ? m_pEjecutor->GetScript() : nullptr;
}

void CScriptManejable::Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) {
    if (!m_pEjecutor || !m_pBicho) return;
    m_pEjecutor->Start(lanzamiento, estado);
    m_fase = FASE_NINGUNA;
    m_fasePendiente = 0;
    // 0 means no order has been taken yet, so AvanzaScript runs the script's first order instead
    // of stepping past it.
    m_bPrimerPaso = 0;
    AvanzaScript();
}

void CScriptManejable::Stop(CEstadoEjecutor* estado) {
    if (!m_pEjecutor || !m_pEjecutor->GetScript()) return;
    // A script that ran to its end said so; one cut short says it is left.
    if (m_pBicho && !m_pEjecutor->IsTerminado())
        plat::Traza("Script de %s: deja su script %s", m_pBicho->GetNombre(), m_pEjecutor->GetScript());
    m_pEjecutor->Stop(estado);
    // Done before m_fase is cleared, while the running phase is still recorded. The hidden and
    // deselected marks are not reset here, so a later script can still undo them.
    if (m_pDueno && IsActivo()) m_pDueno->StopMovimiento();
    m_fase = FASE_NINGUNA;
    m_fasePendiente = 0;
    m_bOtraVez = m_bPrimerPaso = 0;
}

void CScriptManejable::RecibeEvento(CBicho* entidad) {
    if (!m_pEjecutor) return;
    m_pEjecutor->Evento(entidad, &m_registroEvento);
    // Skips the Step in AvanzaScript: the order the executor stands on after the event is taken
    // from its beginning, and the movement under way is stopped.
    m_bPrimerPaso = 0;
    AvanzaScript();
}

// Drops the phase without touching the executor. Only the mode fields change; the world lists and
// the paintable state stay as they are.
void CScriptManejable::Cancela() {
    if (m_fase == FASE_NINGUNA) return;
    m_modoGraficoGuardado = m_modoGrafico;
    m_modoGrafico = MODO_GRAFICO_NORMAL;
    m_fase = FASE_NINGUNA;
}

// The unit first leaves the lists it is in, then joins those of the new mode, so nothing of the
// old mode lingers. Going from 1 to 2, it leaves list 64 and joins the lists in 77. Mode 0 joins
// none, and a value above 3 only takes the unit out.
void CScriptManejable::SetModoGrafico(int32_t modo) {
    if (!m_pBicho) return;
    SacaDeListas(m_pBicho, m_pBicho->m_categoriasMundo);
    if (modo == 0) {
        m_pBicho->SetPintable(0);
    } else if (modo == 1) {
        VuelveAListas(m_pBicho, LISTA_EJEC);
    } else if (modo == 2 || modo == 3) {
        VuelveAListas(m_pBicho, LISTAS_VISIBLE);
        m_pBicho->SetPintable(1);
    }
    m_modoGrafico = modo;
}

// Ends an order that needs no waiting. It does not call AvanzaScript itself, which is what is
// running at that moment; the mark makes the next Update advance, so a row of instant orders runs
// one per Update without recursion.
void CScriptManejable::Hecha() {
    m_fase = FASE_NINGUNA;
    m_bOtraVez = 1;
}

// A phase that cannot go on ends the unit's script run: its owner takes the unit back.
void CScriptManejable::Falla(const char* porque) {
    if (m_pBicho && m_pEjecutor)
        plat::Traza("Script de %s: script %s: falla la orden %s (%s)", m_pBicho->GetNombre(),
                    m_pEjecutor->GetScript() ? m_pEjecutor->GetScript() : "", m_pEjecutor->GetNombreOrden(), porque);
    // m_bOtraVez is 0 by now, so Update stays idle until Start or RecibeEvento sets the script
    // going again.
    m_fase = FASE_NINGUNA;
    m_fasePendiente = 0;
}

// Moves to the next order and starts it. For a wait followed by a turn, Start gets here with
// m_bPrimerPaso at 0 and takes the wait; when the wait ends the mark is 1, so Step runs first and
// the turn is taken.
void CScriptManejable::AvanzaScript() {
    // Cleared before the order runs, because EjecutaOrden may set it again for the next Update.
    m_bOtraVez = 0;
    if (!m_pBicho || !m_pDueno || !m_pEjecutor) {
        m_fase = FASE_NINGUNA;
        return;
    }
    m_pDueno->StopMovimiento();
    if (!m_pEjecutor->GetScript()) {
        m_fase = FASE_NINGUNA;
        return;
    }
    if (m_bPrimerPaso) {
        plat::Traza("Script de %s: script %s: acaba la orden %s", m_pBicho->GetNombre(), m_pEjecutor->GetScript(),
                    m_pEjecutor->GetNombreOrden());
        m_pEjecutor->Step(&m_registroEvento);
    }
    const COrdenScript* o = m_pEjecutor->IsTerminado() ? nullptr : m_pEjecutor->GetOrden();
    if (!o) {
        if (m_pEjecutor->GetScript())
            plat::Traza("Script de %s: acaba su script %s", m_pBicho->GetNombre(), m_pEjecutor->GetScript());
        // With no phase and no repeat mark, Update has nothing more to do for a finished script.
        m_fase = FASE_NINGUNA;
        return;
    }
    plat::Traza("Script de %s: script %s: toma la orden %s", m_pBicho->GetNombre(), m_pEjecutor->GetScript(),
                m_pEjecutor->GetNombreOrden());
    EjecutaOrden(*o);
    m_bPrimerPaso = 1;
}

// Each order either starts a phase that Update will watch, or sets m_bOtraVez so the script
// advances on the next Update. An order that fails to start its phase does neither, and the run
// ends.
void CScriptManejable::EjecutaOrden(const COrdenScript& o) {
    CServiciosMundo* mundo = GetServiciosMundo();
    switch (o.tipo) {
    case ORDEN_ESPERA:
    case ORDEN_ESPERA_SIEMPRE:
        m_ticksEspera = o.ticks;
        m_bEsperaSiempre = o.tipo == ORDEN_ESPERA_SIEMPRE;
        IniciaFase(FASE_ESPERA);
        break;
    case ORDEN_IR:
    case ORDEN_IR_2: {
        m_corre = o.corre;
        const int32_t actual = m_pBicho->GetPostura();
        // A negative posture means the order names none. Then a unit in posture 4 stays in 4 and
        // one in 0 stays in 0, while one in any other, say 2, goes to 0.
        m_postura = o.postura >= 0
                        ? o.postura
                        : (actual == POSTURA_PIE_GUION || actual == POSTURA_SIGILO_GUION ? actual : 0);
        // A named unit takes precedence over the point. If m_entidad is empty when the posture
        // change is over, the walk fails then, not here.
        if (o.entidad[0]) {
            m_entidad.Set(mundo->BuscaBicho(o.entidad));
            m_fasePendiente = FASE_IR_BICHO;
        } else {
            std::memcpy(m_punto, o.punto, sizeof m_punto);
            m_pSector = o.sector;
            m_fasePendiente = FASE_IR_PUNTO;
        }
        // The posture comes first; when the owner reports arrival, IniciaPendiente starts the walk
        // kept in m_fasePendiente.
        IniciaFase(FASE_POSTURA);
        break;
    }
    // The order's posture is not read here: the walk uses m_postura as an earlier order left it,
    // or 0 after Clear.
    case ORDEN_IR_A_BICHO:
        m_entidad.Set(mundo->BuscaBicho(o.entidad));
        m_corre = o.corre;
        IniciaFase(FASE_IR_BICHO);
        break;
    case ORDEN_GIRA:
        m_angulo = o.angulo;
        IniciaFase(FASE_GIRO);
        break;
    case ORDEN_POSTURA:
        // The script's posture is converted to the engine's numbering for the comparison, but
        // m_postura keeps the script's value. A unit already in that posture skips the phase.
        if (o.postura >= 0 && CEstadoAnimacionUnidad::GetPosturaMotor(o.postura) != m_pBicho->GetPostura()) {
            m_postura = o.postura;
            IniciaFase(FASE_POSTURA);
        } else {
            Hecha();
        }
        break;
    case ORDEN_POSTURA_YA:
        if (o.postura >= 0) m_pDueno->CambiaPosturaYa(o.postura);
        Hecha();
        break;
    case ORDEN_RUTA:
        // Copies the whole size of m_ruta, so o.nombre must be at least that long. The last byte
        // is then forced to zero, which cuts a name that fills the buffer.
        std::memcpy(m_ruta, o.nombre, sizeof m_ruta);
        m_ruta[sizeof m_ruta - 1] = 0;
        IniciaFase(FASE_RUTA);
        break;
    case ORDEN_OCULTA:
        // Hiding twice would overwrite m_listasGuardadas, the lists that the show order needs to
        // put back.
        if (!m_bOculto) {
            m_pBicho->SetPintable(0);
            m_listasGuardadas = SacaDeListas(m_pBicho, LISTAS_TODAS);
            m_bOculto = 1;
        }
        Hecha();
        break;
    case ORDEN_MUESTRA:
        // Has an effect only on a unit hidden by this script object.
        if (m_bOculto) {
            m_pBicho->SetPintable(1);
            VuelveAListas(m_pBicho, m_listasGuardadas);
            m_bOculto = 0;
        }
        Hecha();
        break;
    case ORDEN_ANIMACION:
        m_animacion = m_pDueno->FindAnimacion(o.nombre);
        m_bRepite = o.repite;
        // An animation the owner does not find is skipped; it does not end the run.
        if (m_animacion < 0)
            Hecha();
        else
            IniciaFase(FASE_ANIMACION);
        break;
    case ORDEN_TELETRANSPORTE:
        // The unit keeps its angle, and a null sector gives scenario -1.
        m_pBicho->Teletransporta(o.punto, m_pBicho->GetAngulo(),
                                 o.sector ? mundo->GetEscenarioSector(o.sector) : -1, o.sector, 0);
        // m_fase keeps the value of the previous phase here. That is harmless because Update looks
        // at m_bOtraVez first.
        m_bOtraVez = 1;
        break;
    case ORDEN_BLOQUEO:
        // The sense is inverted: a true order value lifts the block and a false one sets it.
        m_pDueno->SetBloqueoScript(!o.booleano);
        Hecha();
        break;
    case ORDEN_IR_A_POSTE:
        m_nombrada.Set(mundo->BuscaBicho(o.entidad));
        IniciaFase(FASE_IR_AGARRE);
        break;
    case ORDEN_POSTE_9:
        IniciaFase(FASE_POSTE_9);
        break;
    case ORDEN_POSTE_8:
        IniciaFase(FASE_POSTE_8);
        break;
    case ORDEN_ENTRA_VEHICULO:
        m_pDueno->EnterVehiculo(o.entidad);
        m_bOtraVez = 1;
        break;
    case ORDEN_MODO_ASIENTO:
        m_pDueno->SetModoAsiento(1);
        m_bOtraVez = 1;
        break;
    case ORDEN_SELECCIONABLE:
        // Gives the flag back only if a deselect order took it away, so a unit that was not
        // selectable to begin with does not become so.
        if (m_bDeseleccionado) {
            m_pBicho->Flags(1) |= FLAG_SELECCIONABLE;
            m_bDeseleccionado = 0;
        }
        Hecha();
        break;
    case ORDEN_DESELECCIONA:
        if (m_pBicho->GetFlags(1) & FLAG_SELECCIONABLE) {
            m_pBicho->Flags(1) &= ~FLAG_SELECCIONABLE;
            m_bDeseleccionado = 1;
            AvisaBichoDeseleccionado(m_pBicho);
        }
        Hecha();
        break;
    case ORDEN_MODO_GRAFICO:
        SetModoGrafico(o.modoGrafico);
        m_bOtraVez = 1;
        break;
    case ORDEN_FIN_ACCION:
        if (m_pDueno->HasAccion()) {
            m_pDueno->StopAccion();
            // Set directly, since IniciaFase has no case for this phase and would treat it as a
            // failure.
            m_fase = FASE_FIN_ACCION;
        } else {
            Hecha();
        }
        break;
    case ORDEN_ACTIVA_CONTROLADOR:
        ActivaControladorBicho(m_pBicho);
        m_bOtraVez = 1;
        break;
    default:
        m_bOtraVez = 1;
        break;
    }
}

// Stops the previous movement and asks the owner for the new one. m_fase takes the new value only
// if the start succeeds; otherwise Falla ends the run and false is returned.
bool CScriptManejable::IniciaFase(int32_t fase) {
    m_pDueno->StopMovimiento();
    bool ok = true;
    switch (fase) {
    case FASE_NINGUNA:
    case FASE_ESPERA:
        break;
    case FASE_IR_PUNTO:
        ok = m_pDueno->IrAPunto(m_punto, m_pSector, m_corre, m_postura);
        break;
    case FASE_IR_BICHO:
        ok = m_entidad.Get() && m_pDueno->IrABicho(m_entidad.Get(), m_corre, m_postura);
        break;
    case FASE_RUTA:
        ok = m_pDueno->SeguirRuta(m_ruta);
        break;
    case FASE_POSTURA:
        ok = m_pDueno->CambiaPostura(m_postura);
        break;
    case FASE_GIRO:
        ok = m_pDueno->Girar(m_angulo);
        break;
    case FASE_ANIMACION:
        m_ticksAnimacion = m_pDueno->GetFramesAnimacion(m_animacion);
        m_pDueno->PlayAnimacion(m_animacion);
        break;
    case FASE_POSTE_8:
    case FASE_POSTE_9:
        // Movements on the pole are possible only for a unit already in the pole situation.
        ok = m_pBicho->GetPostura() == SITUACION_POSTE;
        // The phase number itself is passed as the movement, so renumbering these phases changes
        // what the owner receives.
        if (ok) m_pDueno->MovimientoPoste(fase);
        break;
    case FASE_IR_AGARRE: {
        // Set before the walk is tried, so that arrival leads to the grab; if the walk cannot
        // start, Falla clears it.
        m_fasePendiente = FASE_AGARRE;
        float p[3];
        CSector* s = nullptr;
        // The order of the tests matters: p and s hold nothing usable until GetPuntoAgarrePoste
        // succeeds.
        ok = m_nombrada.Get() && m_pDueno->GetPuntoAgarrePoste(m_nombrada.Get(), p, &s) &&
             m_pDueno->IrAPunto(p, s, m_corre, m_postura);
        break;
    }
    case FASE_AGARRE:
        ok = m_nombrada.Get() != nullptr;
        if (ok) m_pDueno->AgarraPoste(m_nombrada.Get());
        break;
    default:
        ok = false;
        break;
    }
    if (ok)
        m_fase = fase;
    else
        Falla("no empieza");
    return ok;
}

// Called when a phase finishes. For the pole order, the walk ends with FASE_AGARRE pending, which
// is started; when the grab ends nothing is pending and the script advances.
void CScriptManejable::IniciaPendiente() {
    if (m_fasePendiente == 0) {
        AvanzaScript();
        return;
    }
    const int32_t f = m_fasePendiente;
    // Cleared before starting, since the new phase may set its own successor and would otherwise
    // be started again on finishing.
    m_fasePendiente = 0;
    IniciaFase(f);
}

// One step per call: either take the next order or poll the phase under way. Without a unit or an
// owner it does nothing.
void CScriptManejable::Update() {
    if (!m_pBicho || !m_pDueno) return;
    if (m_bOtraVez) {
        AvanzaScript();
        return;
    }
    switch (m_fase) {
    case FASE_NINGUNA:
        return;
    case FASE_ESPERA:
        // The count drops before the test: 3 ticks advance on the third Update, and 0 or 1 on the
        // first. An endless wait is left through an event, a new Start, Stop or Cancela.
        if (!m_bEsperaSiempre && --m_ticksEspera <= 0) AvanzaScript();
        return;
    case FASE_ANIMACION:
        if (--m_ticksAnimacion > 0) return;
        // A repeating animation reloads its frame count and plays again, so it does not advance
        // the script by itself.
        if (m_bRepite) {
            IniciaFase(FASE_ANIMACION);
        } else {
            m_pDueno->StopAnimacion();
            AvanzaScript();
        }
        return;
    case FASE_POSTE_8:
    case FASE_POSTE_9:
    case FASE_AGARRE: {
        CMotor* motor = m_pBicho->GetMotor();
        // Pole phases are polled on the engine, not the owner. A unit without an engine counts as
        // failed, while an engine with no order counts as finished.
        const int32_t e = motor ? motor->GetEstado() : MOTOR_FALLO;
        if (e == MOTOR_SIN_ORDEN || e == MOTOR_LLEGO)
            IniciaPendiente();
        else if (e == MOTOR_FALLO)
            Falla("el motor falla");
        return;
    }
    case FASE_FIN_ACCION:
        if (!m_pDueno->HasAccion()) AvanzaScript();
        return;
    // Walks, routes, posture changes and turns end through the owner's movement state; any value
    // other than arrival or failure means keep waiting.
    default: {
        const int32_t e = m_pDueno->GetEstadoMovimiento();
        if (e == MOV_LLEGO)
            IniciaPendiente();
        else if (e == MOV_FALLO)
            Falla("no llega");
        return;
    }
    }
}

// Writes or reads the state in one fixed order, so both directions must change together. Any
// failure frees everything and returns 1. The unit and its owner are not in the stream.
int32_t CScriptManejable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    auto falla = [this] {
        Free();
        return 1;
    };
    if (!bEscribe) Free();
    int32_t presente = m_pEjecutor ? 1 : 0;
    if (SerializeDatos(flujo, bEscribe, &presente, 4) != 0) return falla();
    if (!bEscribe) {
        if (presente != 0 && presente != 1) return falla();
        // The executor must exist before its own data can be read into it.
        if (presente && (!(m_pEjecutor = m_fabrica()) || m_pEjecutor->Init() != 0)) return falla();
    }
    if (m_pEjecutor && m_pEjecutor->Serialize(bEscribe, flujo) != 0) return falla();
    // The fields go through local arrays of fixed width. On reading, the values these start with
    // are overwritten, and the eighth byte is a filler that must come back as 0.
    uint8_t b[8] = {m_corre,       m_bRepite,         m_bEsperaSiempre, m_bOtraVez,
                    m_bPrimerPaso, m_bDeseleccionado, m_bOculto,        0};
    int32_t n[10] = {m_fasePendiente, m_postura, m_registroEvento, m_animacion,           m_ticksAnimacion,
                     m_ticksEspera,   m_fase,    m_modoGrafico,    m_modoGraficoGuardado, m_listasGuardadas};
    if (SerializeDatos(flujo, bEscribe, b, sizeof b) != 0 ||
        SerializeDatos(flujo, bEscribe, n, sizeof n) != 0 ||
        SerializeDatos(flujo, bEscribe, m_punto, sizeof m_punto) != 0 ||
        SerializeDatos(flujo, bEscribe, &m_angulo, 4) != 0 ||
        SerializeNombre32(bEscribe, m_ruta, flujo) != 0 ||
        SerializeRefEnte(bEscribe, &m_pSector, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_entidad, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_nombrada, flujo) != 0)
        return falla();
    if (bEscribe) return 0;
    // Phases are accepted as a range, so one numbered outside FASE_NINGUNA to FASE_FIN_ACCION
    // would make its own save unreadable.
    auto fase = [](int32_t f) { return f >= FASE_NINGUNA && f <= FASE_FIN_ACCION; };
    auto modo = [](int32_t m) { return m >= 0 && m <= MODO_GRAFICO_NORMAL; };
    bool bytes = true;
    for (int i = 0; i < 7; ++i)
        bytes &= b[i] <= 1;
    // The marks must be 0 or 1, -1 is accepted as no animation, and the saved lists must fit in 16
    // bits because they are narrowed to uint16_t below.
    if (!bytes || b[7] != 0 || !fase(n[0]) || !fase(n[6]) || n[3] < -1 || n[4] < 0 || n[5] < 0 ||
        !modo(n[7]) || !modo(n[8]) || n[9] < 0 || n[9] > 0xFFFF) {
        plat::Traza("Script de unidad: campos fuera de rango en la partida");
        return falla();
    }
    // Members are filled from the arrays only after the checks have passed. The point, angle,
    // route and references were read straight in, and a failure wipes them through Free.
    m_corre = b[0], m_bRepite = b[1], m_bEsperaSiempre = b[2], m_bOtraVez = b[3], m_bPrimerPaso = b[4];
    m_bDeseleccionado = b[5], m_bOculto = b[6];
    m_fasePendiente = n[0], m_postura = n[1], m_registroEvento = n[2], m_animacion = n[3];
    m_ticksAnimacion = n[4], m_ticksEspera = n[5], m_fase = n[6], m_modoGrafico = n[7];
    m_modoGraficoGuardado = n[8], m_listasGuardadas = uint16_t(n[9]);
    return 0;
}
