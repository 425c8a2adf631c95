// The walking engine's state machine: entering a state, leaving a kind, the failure exit every order
// shares, and the per-tick step with the contact reactions it starts by itself.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

#include <cmath>

namespace {

// The counter is reloaded with 75 and the sound comes when it drops below 0, so two bubbles are 76
// ticks apart.
constexpr int32_t BURBUJAS_PERIODO = 75;

// A unit held by a vehicle or carrier takes the kind its posture gives; -1 for none.
int32_t TipoPorPostura(int32_t postura) {
    if (postura == 7 || postura == 33 || postura == 34) return TEP_PASAJERO;
    if (postura == 39) return TEP_VEHICULO;
    return -1;
}

} // namespace

// Changes only the state, the kind and the handler flag. m_estado, speeds and animations stay as
// they were, so a caller that ends or starts an order sets those itself.
void MotorPeaton::SetEstado(int32_t estado) {
    // A number outside the table never reaches a row: the engine rests instead.
    if (!CTablaEstadosMotorPeaton::IsValido(estado)) estado = EP_ORDEN_FALLIDA;
    const CEstadoPeaton& fila = CTablaEstadosMotorPeaton::Get(estado);
    m_estadoPeaton = estado;
    // A row marked TEP_MANTENER leaves the kind alone, so the same state can be entered from
    // several kinds without losing which one the creature is in.
    if (fila.tipo != TEP_MANTENER) m_tipoEstado = fila.tipo;
    if (fila.conManejador)
        m_flags |= FLAG_MOTOR_PASO;
    else
        m_flags &= ~FLAG_MOTOR_PASO;
}

// The caller drops its own m_escala or m_garfio first; this gives the rest of the exit. The kind
// is set free before RefreshPostura, which only takes a kind from the posture when it finds
// TEP_MANTENER, so the free kind survives that call.
void MotorPeaton::SalidaComunEscala() {
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    SetAnimacionesMarcha();
    SetEstado(EP_LLEGADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
}

// Brings the current kind to its resting state. False means the kind does not count as left, and
// those paths return early, past the animation stop at the end.
bool MotorPeaton::LeaveTipo() {
    // State and properties are read before the switch because its cases enter other states, after
    // which GetFilaEstado would give the new row.
    const int32_t estado = m_estadoPeaton;
    const uint32_t propiedades = GetFilaEstado().propiedades;
    bool resultado = true;
    switch (m_tipoEstado) {
    case TEP_LIBRE:
    case TEP_DESPLAZAMIENTO:
        SetVelocidad(0.0f);
        // Only the free kind also drops its vertical speed and pending turn; a displacement leaves
        // both untouched here.
        if (m_tipoEstado == TEP_LIBRE) {
            m_velVertical = 0.0f;
            m_deltaGiro = 0;
        }
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_paso.dx = m_paso.dy = 0.0f;
        {
            // Noted before EnterLibre, because the test below is about the kind being left and not
            // the one entered.
            const bool libre = m_tipoEstado == TEP_LIBRE;
            EnterLibre();
            if (libre && (m_peticion.avanceAplicado == 39 || m_peticion.avanceAplicado == 40) &&
                m_tieneQuietoNadar && !m_congelado)
                m_peticion.PlayAnimacion(IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR));
        }
        break;
    // These kinds cannot be broken off from here: nothing is changed and the caller gets false.
    case TEP_PARED:
    case TEP_CANALON:
    case TEP_BARRA:
    case TEP_SALTO:
    case TEP_DERRIBADO:
    case TEP_PASAJERO:
        return false;
    case TEP_ESCALA:
        if (!LeaveTipoEscala()) return false;
        break;
    case TEP_GARFIO:
        // Getting on or off at the top or at a fence ends in the same common exit as at the
        // bottom. The two groups differ in the result, and so in whether the animation stop at the
        // end of the method is reached.
        switch (estado) {
        case EP_GARFIO_INC_ARRIBA:
        case EP_GARFIO_INC_VALLA:
        case EP_GARFIO_SALIR_VALLA:
        case EP_GARFIO_SALIR_ARRIBA:
            CancelManiobra();
            return false;
        case EP_GARFIO_INC_ABAJO:
        case EP_GARFIO_SALIR_ABAJO:
            m_garfio = nullptr;
            SalidaComunEscala();
            break;
        // In mid-climb the creature stays on the hook: only the advance stops, and the state does
        // not change here. When FailOrden is the caller, it then moves on to the row's next state.
        case EP_GARFIO_TREPAR:
        case EP_GARFIO_HASTA_ARRIBA:
            m_peticion.SetAvance(0);
            if (m_garfio) m_peticion.SetQuieto(12);
            break;
        case EP_GARFIO_QUIETO:
        case EP_ORDEN_FALLIDA:
            break;
        default:
            return false;
        }
        break;
    case TEP_CABLE:
        // Only the two advancing states can stop where they are and hang still; any other cable
        // state refuses.
        if (estado == EP_CABLE_AVANZAR_RUTA || estado == EP_CABLE_AVANZAR_A_PUNTO) {
            EnterParadoEnCable();
            break;
        }
        return false;
    case TEP_PEGADO_PARED: {
        // Straight into 128 with its row's kind and handler bit.
        const CEstadoPeaton& fila = CTablaEstadosMotorPeaton::Get(128);
        m_estadoPeaton = 128;
        m_tipoEstado = fila.tipo;
        if (fila.conManejador)
            m_flags |= FLAG_MOTOR_PASO;
        else
            m_flags &= ~FLAG_MOTOR_PASO;
        // With contacts off, Paso neither sidesteps nor probes for a way out while the creature is
        // against the wall.
        m_contactosActivos = 0;
        m_peticion.SetAvance(0);
        m_peticion.SetQuieto(6);
        if (m_pBicho) SetPosturaUnidad(13);
        break;
    }
    case TEP_PALO:
        EnterSujetoAPoste();
        break;
    // A diver does not become free: it goes back to plain diving with its handler still running,
    // since the diving kind goes on needing a step each tick.
    case TEP_BUCEO: {
        const CEstadoPeaton& fila = CTablaEstadosMotorPeaton::Get(EP_BUCEANDO);
        m_estadoPeaton = EP_BUCEANDO;
        m_tipoEstado = fila.tipo;
        m_flags |= FLAG_MOTOR_PASO;
        m_peticion.SetGiro(0, 0, 0);
        m_peticion.SetQuieto(0);
        // Only in mode 1 does the advance follow the speed: above the threshold it is 42, at or
        // below it 41.
        if (m_modoBuceo == 1) m_peticion.SetAvance(GetVelocidadActual() > m_umbralVelBuceo ? 42 : 41);
        break;
    }
    case TEP_TRANSICION:
        // The posture change is completed first, so an interrupted transition ends in its target
        // posture, if one is set, and not halfway.
        EndCambioPostura();
        EnterLibre();
        break;
    case TEP_POSTURA_ESPECIAL:
        break;
    case TEP_FACHADA:
        if (!LeaveTipoFachada()) return false;
        break;
    case TEP_VEHICULO:
        EnterLibre();
        break;
    case TEP_ESPERA:
        SetVelocidad(0.0f);
        m_velVertical = 0.0f;
        m_deltaGiro = 0;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_paso.dx = m_paso.dy = 0.0f;
        if (!m_congelado) m_peticion.StopAnimacion();
        SetEstado(EP_LLEGADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_peticion.SetQuieto(28);
        m_modoMarcha = 2;
        // The stop and the idle request are sent now, before EnterLibre runs, and do not wait for
        // the flush at the end of Paso.
        m_peticion.Flush();
        EnterLibre();
        break;
    default:
        break;
    }
    // Judged by the row held on entry: the single animation belongs to the state being left.
    if ((propiedades & PEP_ANIMACION_UNICA) && !m_congelado) m_peticion.StopAnimacion();
    return resultado;
}

void MotorPeaton::LiberaTrasVehiculo() {
    CBicho* b = m_pBicho;
    if (!b) return;
    // RefreshPostura does not replace a seat kind, as it only fills in TEP_MANTENER; the test
    // below is what really frees the creature.
    if (b->GetSector()) RefreshPostura();
    // A posture the engine gives no kind to (or no floor to read it from) still leaves it free.
    if (m_tipoEstado == TEP_VEHICULO || m_tipoEstado == TEP_PASAJERO) {
        m_tipoEstado = TEP_LIBRE;
        EnterLibre();
    }
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("MotorPeaton: %s deja su asiento, libre (postura %d)", b->GetNombre(), b->GetPostura());
}

// The order is marked failed first, then the turn, advance and animation requests are dropped
// before the kind is left.
void MotorPeaton::FailOrden() {
    m_estado = ESTADO_MOTOR_FALLIDO;
    SetManiobraEspecial(false);
    ClearAnimacionGiro();
    m_peticion.SetGiro(0, 0, 0);
    m_peticion.SetAvance(0);
    if (!m_congelado) m_peticion.StopAnimacion();
    // The result is not used. A kind that refuses, such as TEP_SALTO, keeps its row, and the next
    // line then follows that row.
    LeaveTipo();
    // Read after LeaveTipo, so it is the successor of the state just entered. A creature failing
    // while it advances along a cable goes first to EP_PARADO_EN_CABLE and then to that row's next
    // state.
    SetEstado(GetFilaEstado().siguiente);
}

void MotorPeaton::Update() {
    // Pending references are resolved before the step, which may use them.
    if (m_obstaculoPendiente) ResolveReferencias();
    if (m_bEnganchado && m_pBicho) Paso();
    // Others than the engine set postures too (a seat, a carrier): the mode follows them here.
    UpdateModoAgua();
    // 12. The base's bookkeeping last: the contact lists filled since the previous tick were read above
    // and now hold nothing; the positions are this tick's.
    CMotor::Update();
}

// Needs a creature, which Update checks. The order matters: the holder settles the kind, contacts
// may start a state, the handler runs it, separation corrects the place, and the animation
// requests go out last.
void MotorPeaton::Paso() {
    CBicho* b = m_pBicho;
    // 1. The sector held for a few ticks.
    if (m_flagsSectorTemporal & 1) {
        // A count of 3 lets go of the sector on the third tick; a count of 0 with the flag set
        // lets go at once.
        if (m_ticksSectorTemporal > 0) m_ticksSectorTemporal--;
        if (m_ticksSectorTemporal == 0) {
            m_flagsSectorTemporal &= ~1;
            m_sectorTemporal = nullptr;
        }
    }
    // 2. A vehicle or carrier holding the creature.
    CBicho* portador = b->GetPadre();
    const int32_t postura = b->GetPostura();
    // m_enVehiculo remembers the previous tick, so comparing it with the present holder shows the
    // moment of getting in or out.
    if (m_enVehiculo) {
        if (!portador) {
            ClearEmpujes();
            m_bloqueoEsteTick = 0;
            m_enVehiculo = false;
            // Out of the seat or the carrier's arms: the kind the holder gave must not outlast it, or
            // every later order would be refused as if the creature still sat there.
            if (m_tipoEstado == TEP_VEHICULO || m_tipoEstado == TEP_PASAJERO) LiberaTrasVehiculo();
        } else if (const int32_t tipo = TipoPorPostura(postura); tipo >= 0) {
            // Set again on every held tick, so a posture that changes from 39 to 7 in the seat
            // turns the vehicle kind into the passenger kind.
            m_tipoEstado = tipo;
            if (tipo == TEP_VEHICULO) m_contactosActivos = 0;
        }
    } else if (portador) {
        if (const int32_t tipo = TipoPorPostura(postura); tipo >= 0) {
            m_tipoEstado = tipo;
            if (tipo == TEP_VEHICULO) m_contactosActivos = 0;
        }
        EnterLibre();
        m_enVehiculo = true;
    }
    // 3. A diver's bubbles, spread over time by the phase set at world entry.
    if (postura == 6) {
        if (m_ticksBurbujas > BURBUJAS_PERIODO) m_ticksBurbujas = BURBUJAS_PERIODO;
        if (--m_ticksBurbujas < 0) {
            m_ticksBurbujas = BURBUJAS_PERIODO;
            CServiciosMundo* mundo = GetServiciosMundo();
            const bool amigo = mundo->IsBandoAmigo(mundo->GetBandoLocal(), b->GetBandoActual());
            PlaySonidoPos(amigo ? CodigoSonido("BUZ1") : CodigoSonido("BUZ3"), b->GetPosicion(),
                          b->GetEscenario(), b->GetNombre(), 0.75f);
        }
    }
    // A held creature is stepped only in the vehicle kind. Otherwise all that follows is skipped,
    // the animation flush and the clearing of pushes included.
    if (!m_enVehiculo || m_tipoEstado == TEP_VEHICULO) {
        // 5. Contacts: a friendly bump makes an idle creature step aside.
        m_bichoEmpuje = nullptr;
        m_numChoques = static_cast<int32_t>(GetContactos().size());
        int32_t solapados = 0;
        for (CBicho* otro : GetSolapados())
            if (otro && !otro->GetPadre() && otro->m_tipoColision < b->m_tipoColision) solapados++;
        // An overlapping creature counts only if nobody holds it and its collision type is lower.
        // Between types 2 and 3 only the 3 counts the other, and equal types do not count each
        // other, so one side alone yields.
        m_numContactos = static_cast<int32_t>(GetColisionables().size()) + solapados;
        if ((m_flags & FLAG_MOTOR_PASO) || !m_contactosActivos || !m_esquivaActiva || m_numChoques == 0 ||
            m_bloqueoEsteTick) {
            TestBuscarSalida();
        } else {
            CServiciosMundo* mundo = GetServiciosMundo();
            for (CBicho* otro : GetContactos()) {
                // Enemies are passed over; the first other contact is enough to start the
                // sidestep.
                if (!otro || mundo->IsBandoEnemigo(b->GetBandoActual(), otro->GetBandoActual())) continue;
                SetEstado(EP_ESQUIVAR);
                m_corriendo = 0;
                m_ticksSinContacto = 0;
                StartAnimacionMarcha();
                m_buscandoSalida = 0;
                break;
            }
        }
        // 6. The state's handler; a creature on a ladder that is no longer there falls off it first.
        TestEscalaPerdida();
        TestPosteCablePerdido();
        // Fetched after the two loss tests, which may have changed the state. Flag and row are
        // both checked because some paths, such as TestBuscarSalida, raise the flag without asking
        // the row.
        const CEstadoPeaton& fila = GetFilaEstado();
        if ((m_flags & FLAG_MOTOR_PASO) && fila.conManejador && fila.manejador) (this->*fila.manejador)();
        if (m_tipoEstado == TEP_BUCEO) {
            // Diving controls last one tick, so they must be given again before the next.
            m_empujeBuceo = m_giroBuceo = m_controlVerticalBuceo = 0;
            m_segundaVelAnterior = m_segundaVelBuceo;
            m_segundaVelBuceo = 0;
        }
        // 7. Separation from what overlaps the creature.
        m_empujadoEsteTick = 0;
        if (m_numContactos > 0 || !GetImpactos().empty()) AplicaSeparacion();
        // 8. Knock-back once the pushes stop or the knock-down ends.
        const bool fin = m_empujadoTickAnterior && (!m_empujadoEsteTick || m_ticksAnimacion == 0);
        // Pushed last tick but not in this one ends the knock-down, and so does an animation with
        // no ticks left while the pushes go on.
        if (m_estadoPeaton == EP_DERRIBADO && fin)
            EnterEmpujado();
        else if (m_estadoPeaton == EP_DERRIBADO_EXPLOSION && fin)
            EnterEmpujadoSuelo();
        m_empujadoTickAnterior = m_empujadoEsteTick;
        UpdateLevantarse();
        // 9. A floating body bobs.
        if (!(m_flags & FLAG_MOTOR_PASO) && m_estadoPeaton == EP_LIBRE && m_flotando) {
            const float radianes = AnguloARadianesPeaton(m_faseFlotacion);
            const float a = -1.8f * std::sin(radianes);
            // Only the difference from the last offset is added, so the body swings 1.8 either
            // side of its height without drifting. From phase 0 to 7 degrees the offset goes from
            // 0 to -0.22; at 14 degrees it is -0.44, a further step of about -0.22.
            m_paso.pos[2] += a - m_alturaFlotacion;
            ApplyPasoYGiro();
            m_alturaFlotacion = a;
            m_faseFlotacion += AngulosPeaton::Grados(7.0f);
            if (m_faseFlotacion > AngulosPeaton::Grados(359.0f)) m_faseFlotacion = 0;
        }
        // 10-11. Presentation, then the tick's animation requests go to the animator once.
        UpdatePresentacion();
        ClearEmpujes();
        m_bloqueoEsteTick = 0;
        m_peticion.Flush();
        m_peticion.Clear();
    }
}

// For an idle creature in posture 11: if something stands close behind it, it starts looking for a
// way out.
void MotorPeaton::TestBuscarSalida() {
    CBicho* b = m_pBicho;
    if (!b || (m_flags & FLAG_MOTOR_PASO) || !m_contactosActivos || !m_esquivaActiva ||
        b->GetPostura() != 11) {
        // Clearing the mark lets the probe run again later. During the search itself the handler
        // flag brings every tick through here, so the mark must be kept.
        if (m_estadoPeaton != EP_BUSCAR_SALIDA) m_buscandoSalida = 0;
        return;
    }
    if (m_buscandoSalida) return;
    CSector* sector = b->GetSector();
    if (!sector || !sector->escenario) return;
    const float* p = b->GetPosicion();
    const float radianes = AnguloARadianesPeaton(b->GetAngulo() + AngulosPeaton::Grados(180.0f));
    const CPunto3D desde{p[0], p[1], p[2]};
    // A level probe 35 units straight behind the creature; if the line is free there is nothing to
    // do.
    const CPunto3D sonda{p[0] + 35.0f * std::cos(radianes), p[1] + 35.0f * std::sin(radianes), p[2]};
    CSector* fin = nullptr;
    CPunto3D parada{};
    if (sector->escenario->IsLineaLibre(desde, sonda, sector, 15.0f, 15.0f, &fin, &parada, nullptr)) return;
    const CEstadoPeaton& fila = CTablaEstadosMotorPeaton::Get(EP_BUSCAR_SALIDA);
    m_estadoPeaton = EP_BUSCAR_SALIDA;
    if (fila.tipo != TEP_MANTENER) m_tipoEstado = fila.tipo;
    m_flags |= FLAG_MOTOR_PASO;
    const float dParada = std::hypot(parada.x - desde.x, parada.y - desde.y, parada.z - desde.z);
    const float dSonda = std::hypot(sonda.x - desde.x, sonda.y - desde.y, sonda.z - desde.z);
    // Keeps 99 % of the share of the probe that was free: stopped after 14 of 35 units, it stores
    // 0.4 * 0.99 = 0.396.
    m_mejorRazonSalida = dSonda > 0.0f ? dParada / dSonda * 0.99f : 0.0f;
    m_corriendo = 0;
    m_ticksSinContacto = 0;
    StartAnimacionMarcha();
}

void MotorPeaton::AplicaSeparacion() {
    if (m_estadoPeaton == EP_MUERTO || m_tipoEstado == TEP_PASAJERO || !SeparaDeBichos()) return;
    CBicho* b = m_pBicho;
    if (!b) return;
    m_paso.dx = m_empuje[0];
    m_paso.dy = m_empuje[1];
    // The two states of being thrown by a blast project the push as a fall, the others along the
    // floor.
    if (m_estadoPeaton == EP_DERRIBADO_EXPLOSION || m_estadoPeaton == EP_EMPUJADO_SUELO)
        ProjectPasoCaida();
    else
        ProjectPasoSuelo();
    // A push that does not fit leaves the creature in place and m_empujadoEsteTick at 0, which
    // Paso reads as the pushing having stopped.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) return;
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    m_empujadoEsteTick = 1;
    // The height must be read before SetPosicionSector moves the creature.
    m_zAntesPaso = b->GetPosicion()[2];
    SetPosicionSector(m_paso.pos, m_paso.sector);
    switch (m_estadoPeaton) {
    case EP_LIBRE:
    case EP_ESQUIVAR:
    case EP_MUERTO:
    case EP_EMPUJADO:
    case EP_DERRIBADO:
    case EP_DERRIBADO_EXPLOSION:
    case EP_EMPUJADO_SUELO:
        break;
    default:
        // Being pushed away ends any other move.
        FailOrden();
    }
}

// Starts the slide after a knock-down, with the speed of whatever ran the creature over or,
// without one, the creature's own last velocity, which separation sets to the push.
void MotorPeaton::EnterEmpujado() {
    CBicho* b = m_pBicho;
    const float* v = m_velocidad;
    if (m_ultimoAtropellador && m_ultimoAtropellador->GetMotor())
        v = m_ultimoAtropellador->GetMotor()->GetVectorVelocidad();
    m_vectorEmpuje[0] = v[0];
    m_vectorEmpuje[1] = v[1];
    m_numTicksEmpuje = static_cast<int32_t>(m_ticksAnimacion) + 1;
    const double n = m_ticksAnimacion;
    // The first step is cut by the cube of n/(n+1): with 4 ticks left it is 0.8 cubed, 0.512 of
    // the vector. With none left it is 0, and the added 1 avoids a division by zero.
    const float x = static_cast<float>(std::pow(n / (n + 1.0), 3.0));
    m_paso.dx = x * m_vectorEmpuje[0];
    m_paso.dy = x * m_vectorEmpuje[1];
    ProjectPasoSuelo();
    // Touching the one that ran the creature over does not stop this step. If the step is refused
    // the creature stays put but still enters the state.
    if (b && IsPasoPermitido(&m_paso) &&
        (!TestColisionPaso(&m_paso, 0) || m_bichoBloqueante == m_ultimoAtropellador)) {
        m_velocidad[0] = m_paso.dx;
        m_velocidad[1] = m_paso.dy;
        m_zAntesPaso = b->GetPosicion()[2];
        SetPosicionSector(m_paso.pos, m_paso.sector);
    }
    SetEstado(EP_EMPUJADO);
    // While this is set, FailOrden and LeaveTipo leave the running animation alone and orders such
    // as HangFromAccesoCable return without effect.
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_contactosActivos = 0;
}

void MotorPeaton::EnterEmpujadoSuelo() {
    CBicho* b = m_pBicho;
    m_numTicksEmpuje = static_cast<int32_t>(m_ticksAnimacion) + 1;
    CBicho* ventana = m_ventanaImpacto;
    if (b && ventana) {
        // The window stands where it was hit: its place, sector and heading; the creature is thrown back
        // the opposite way.
        const uint32_t rumbo = ventana->GetAngulo();
        // For a window heading of 90 degrees the creature is turned to 270, while the push below
        // still points along 90, so it flies backwards.
        const float grados = GradosDeAnguloCompleto(rumbo) + 180.0f;
        for (int i = 0; i < 3; i++)
            m_paso.pos[i] = ventana->GetPosicion()[i];
        m_paso.sector = ventana->GetSector();
        m_paso.angulo = AngulosPeaton::Grados(grados);
        // Placed directly, without the step checks that EnterEmpujado makes.
        b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
        b->SetReferenciaBicho(ventana);
        const float r = AnguloARadianesPeaton(rumbo);
        // A fixed push of 10 units along the window's heading; without a window the vector keeps
        // its earlier value.
        m_vectorEmpuje[0] = 10.0f * std::cos(r);
        m_vectorEmpuje[1] = 10.0f * std::sin(r);
    }
    SetEstado(EP_EMPUJADO_SUELO);
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_contactosActivos = 0;
    // Negative is downwards, so the creature starts out already falling.
    m_velVertical = -1.0f;
}
