// The enemy co-driver: reading, binding, his watch and his fight from the seat, his saved form.
#include "Juego/Vehiculos/Tripulacion/ComporCopilotoAleman.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/ArmasInventario.h"
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Runs a co-driver as a small state machine on m_estado, with m_subestado telling search from
// firing while he fights. Load builds his parts, SetBicho then ties them to the creature and to
// each other, and the first Tick finds his vehicle through his seat. Each later Tick takes in what
// the senses report, then steps the state, then updates sight, shooting and movement, so an order
// given in the step is worked on in the same tick. Messages bring him damage and the event that
// ends his hiding.
constexpr int32_t MSG_EVENTO = 50;
constexpr uint32_t FLAGS_VISTA = 0x8002;
constexpr uint32_t PEDIDO_SEGUIR = 2;
constexpr int32_t TRAZA_ALEMAN = 3;
// Sets bits 0 to 41. The 1 is widened to 64 bits first because shifting a 32-bit one by 42 is
// undefined.
constexpr uint64_t MASCARA_VISTA = (uint64_t(1) << 42) - 1;
} // namespace

// Goes up once per tick of each co-driver in VIGILANDO, so with two of them watching the 100-step
// cycle lasts 50 ticks.
int32_t ComporCopilotoAleman::s_contadorEscotilla = 0;

ComporCopilotoAleman::ComporCopilotoAleman() = default;

ComporCopilotoAleman::~ComporCopilotoAleman() {
    Libera();
}

// Serves the destructor, Reset and a failed Serialize. The owned pointers are nulled after
// deletion, so a second call does no harm, and SIN_CARGAR makes Tick return at once. The shared
// hatch count is left alone, since other co-drivers use it.
void ComporCopilotoAleman::Libera() {
    delete m_pSentidos;
    m_pSentidos = nullptr;
    delete m_pGestor;
    m_pGestor = nullptr;
    m_vista.Desactiva();
    m_disparo.Free();
    m_postura.Free();
    m_estado = SIN_CARGAR;
    m_subestado = 0;
    m_bFantasmaInicial = 0;
    m_eventoReaccion = 0;
    std::memset(m_nombreAni, 0, sizeof(m_nombreAni));
    m_aspecto = 0;
    m_vehiculo.Set(nullptr);
    m_objetivo.Clear();
    m_bytePercepcion = 0;
}

int32_t ComporCopilotoAleman::Reset() {
    const int32_t antes = CComportamiento::Reset();
    Libera();
    return antes;
}

int32_t ComporCopilotoAleman::Load(CNodoEtiqueta* nodo) {
    Reset();
    // The hatch pace is shared by every co-driver of the program: a mission starts it afresh, so what an
    // earlier mission left does not shift this one's hatches.
    s_contadorEscotilla = 0;
    CNodoEtiqueta* ani = nodo ? nodo->GetHijo("ANIMACION") : nullptr;
    // The base's Load runs before the ANIMACION test, so it may have succeeded when the block is
    // lacking; the base Reset below undoes it before 1 reports the failure.
    if (CComportamiento::Load(nodo) != 0 || !ani) {
        plat::Traza("ComporCopilotoAleman: sin bloque ANIMACION");
        CComportamiento::Reset();
        m_estado = SIN_CARGAR;
        return 1;
    }
    m_bFantasmaInicial = nodo->GetBool("EMPIEZA_FANTASMA", false) ? 1 : 0;
    char texto[32] = {};
    nodo->GetCadena("EVENTO_REACCION", texto, sizeof(texto), "");
    // An event name counts only with exactly four characters; "ABC" gives 0, which means no event:
    // PrimerTick then subscribes to nothing and RecibeMensaje wakes him for none.
    m_eventoReaccion = std::strlen(texto) == 4 ? CodigoEvento(texto) : 0;
    ani->GetNombre32("NOMBRE_ANI", m_nombreAni, "");
    char aspecto[32] = {};
    ani->GetNombre32("ASPECTO", aspecto, "");
    m_aspecto = GetAspectoPorNombre(aspecto);
    m_vista.LoadParams(nullptr);
    m_pSentidos = new CSentidos;
    m_pSentidos->Init();
    m_disparo.Init(nodo->GetHijo("DISPARADOR"));
    m_postura.Init();
    m_pGestor = new (std::nothrow) CGestorMovimiento;
    // The movement manager is optional. If it can't be made or its Init fails it is dropped, Load
    // still returns 0, and the later calls on it are guarded by a null test.
    if (!m_pGestor || m_pGestor->Init(nodo->GetHijo("GESTOR_MOVIMIENTO")) != 0) {
        delete m_pGestor;
        m_pGestor = nullptr;
    }
    // The rest of the start waits for the first Tick, which is where his seat is asked for the
    // vehicle.
    m_estado = NO_EMPEZADO;
    return 0;
}

// Load must have run before, since the outfit name, the aspect and the owned parts come from it.
// With a null creature only the base's work is done.
int32_t ComporCopilotoAleman::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    bicho->m_tipoTraza = TRAZA_ALEMAN;
    // Stays 0 when the outfit has no record, and the shooting component is bound with that 0 all
    // the same.
    int32_t tipoArma = 0;
    CRegistroTraje traje;
    if (GetRegistroTraje(&traje, m_nombreAni, m_aspecto)) {
        tipoArma = traje.tipoArma;
        const bool virtual_ = g_pParametrosGlobales && g_pParametrosGlobales->m_bArmaVirtual;
        bool tiene = false;
        // His kit's weapon goes into his inventory too (it is found on him); he fires it as his own, as
        // his kind is no soldier's that the weapon list would search.
        if (!virtual_ && tipoArma != 0) CreateArmaTraje(bicho, m_nombreAni, m_aspecto, &tiene);
    }
    // The shooting and movement components are handed the address of this posture, a member, so it
    // stays valid as long as the co-driver does.
    m_postura.SetBicho(bicho);
    m_disparo.SetPostura(&m_postura);
    m_disparo.SetBicho(bicho, tipoArma);
    if (m_pSentidos) m_pSentidos->SetBicho(bicho);
    if (m_pGestor && m_pGestor->SetBicho(bicho) == 0) {
        m_pGestor->SetEstadoPostura(&m_postura);
        m_pGestor->SetComponenteDisparo(&m_disparo);
    }
    m_vista.SetBicho(bicho);
    m_vista.SetGestorMovimiento(m_pGestor);
    m_vista.SetPostura(&m_postura);
    bicho->SetTipoObjeto(TPB_COPILOTO_SCRIPT, nullptr);
    // He watches for what an enemy soldier watches for.
    if (Vista* v = bicho->GetVista()) v->SetMascaraInteres(MASCARA_VISTA);
    return 0;
}

// Undoes SetBicho from the users down to what they use: sight lets go of the manager and the
// manager of the shooting component before that component and the posture lose the creature.
void ComporCopilotoAleman::ClearBicho() {
    if (m_pSentidos) m_pSentidos->ClearBicho();
    m_vista.ClearBicho();
    m_vista.ClearGestorMovimiento();
    if (m_pGestor) {
        m_pGestor->ClearComponenteDisparo();
        m_pGestor->ClearBicho();
    }
    m_disparo.ClearBicho();
    m_postura.SetBicho(nullptr);
    CComportamiento::ClearBicho();
}

// Reads m_pBicho without a test, so it may be called only while he has a creature; Tick and
// RecibeMensaje check that on entry.
void ComporCopilotoAleman::Traza(const char* que) const {
    plat::Traza("ComporCopilotoAleman: %s %s (estado %d)", m_pBicho->GetNombre(), que, m_estado);
}

void ComporCopilotoAleman::VistaActiva(bool si) {
    if (Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr) v->Activa(si);
}

// Shows him and his vehicle again but leaves m_estado at OCULTO: the caller must set the next
// state, COMBATIENDO from a percept or VIGILANDO from the event.
void ComporCopilotoAleman::Despierta() {
    if (m_estado != OCULTO) return;
    VistaActiva(true);
    if (CBicho* v = m_vehiculo.Get()) v->m_bFantasma = 0;
    m_pBicho->m_bFantasma = 0;
    Traza("despierta");
}

// Runs once, because both ways out leave NO_EMPEZADO. Without a seat m_vehiculo stays null, and
// the hatch messages are then skipped.
void ComporCopilotoAleman::PrimerTick() {
    COcupacionAsiento* a = m_pBicho->GetOcupacionAsiento();
    m_vehiculo.Set(a ? a->GetVehiculo() : nullptr);
    if (!m_vehiculo.Get()) plat::Traza("ComporCopilotoAleman: %s no va sentado en ningun vehiculo", m_pBicho->GetNombre());
    m_vista.SetBicho(m_pBicho);
    if (Vista* v = m_pBicho->GetVista()) v->SetFlags(FLAGS_VISTA);
    // A hidden start returns before the sweep begins, so whoever wakes him has to set sight going.
    if (m_bFantasmaInicial) {
        VistaActiva(false);
        m_pBicho->m_bFantasma = 1;
        m_estado = OCULTO;
        CMundo* m = GetMundo();
        auto* guion = m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
        if (guion && m_eventoReaccion) guion->AddSuscriptorEvento(m_eventoReaccion, m_pBicho);
        return;
    }
    m_estado = VIGILANDO;
    m_vista.StartBarrido();
}

// BUSCANDO is set before the early return, so even when the target's place has no sector or lies
// outside his scenario, the next Tick judges the search by the state of m_vista.
void ComporCopilotoAleman::SigueObjetivo() {
    m_subestado = BUSCANDO;
    const CLugarPercibido l = CLugarPercibido::En(m_objetivo.posBicho, m_objetivo.sectorBicho);
    if (!l.sector || !m_vista.IsEnMiEscenario(l)) return;
    m_vista.FollowEstimulo(&m_objetivo, PEDIDO_SEGUIR);
}

void ComporCopilotoAleman::Tick() {
    if (!m_bCargado || !m_pBicho || m_estado == SIN_CARGAR || m_estado == MUERTO) return;
    if (m_estado == NO_EMPEZADO) {
        PrimerTick();
        return;
    }
    // Set when a percept was taken in this tick. The state step is then left out, because m_vista
    // gets its Update only further down and its state does not yet reflect the new request.
    bool saltar = false;
    if (m_pSentidos) {
        m_pSentidos->Update();
        CPercepcion p;
        // The two marks are cleared only once the agenda yields a percept; with an empty agenda
        // they stay set and the next tick tries again.
        if ((m_pSentidos->m_bCabezaCambiada || m_pSentidos->m_bRetomarCabeza) && m_pSentidos->GetAgenda().GetPrimera(&p)) {
            m_pSentidos->m_bCabezaCambiada = 0;
            m_pSentidos->m_bRetomarCabeza = 0;
            if (p.tipo == 3 && p.estimulo.bicho.Get()) {
                // The senses also run while he is OCULTO, so a percept can wake him without the
                // event.
                Despierta();
                // Compared before the state and target are overwritten. It decides only the trace
                // line: the same foe reported again still restarts the follow.
                const bool nuevo = m_estado != COMBATIENDO || m_objetivo.bicho.Get() != p.estimulo.bicho.Get();
                m_estado = COMBATIENDO;
                m_objetivo = p.estimulo;
                m_bytePercepcion = uint8_t(p.subtipo);
                if (nuevo)
                    plat::Traza("ComporCopilotoAleman: %s ve a %s desde su asiento", m_pBicho->GetNombre(),
                                p.estimulo.bicho.Get()->GetNombre());
                SigueObjetivo();
                saltar = true;
            }
        }
    }
    if (!saltar) {
        switch (m_estado) {
        case VIGILANDO:
            // Starting from 0, the 50th count opens the hatch and the 100th closes it and returns
            // the count to 0. The count goes on even when this co-driver has no vehicle.
            if (++s_contadorEscotilla == 50) {
                if (CBicho* v = m_vehiculo.Get()) v->RecibeMensaje(MSG_ABRE_ESCOTILLA, nullptr);
            } else if (s_contadorEscotilla >= 100) {
                if (CBicho* v = m_vehiculo.Get()) v->RecibeMensaje(MSG_CIERRA_ESCOTILLA, nullptr);
                s_contadorEscotilla = 0;
            }
            break;
        case COMBATIENDO:
            if (m_subestado == BUSCANDO) {
                const int32_t t = m_vista.GetTipoEstado();
                // Any other value means waiting in BUSCANDO for a later tick.
                if (t == 1 || t == 2) {
                    if (m_vista.IsMirandoA(&m_objetivo)) {
                        // The record is set from the creature again just before the shot; if the
                        // reference no longer resolves, he fires at the record as it stands.
                        if (CBicho* b = m_objetivo.bicho.Get()) m_objetivo.SetBicho(b);
                        // Set whether or not the shot is accepted. If the component is found in
                        // REPOSO on a later tick, the branch below goes back to following.
                        m_subestado = DISPARANDO;
                        if (m_disparo.DisparaAEstimulo(m_objetivo))
                            plat::Traza("ComporCopilotoAleman: %s dispara a %s", m_pBicho->GetNombre(),
                                        m_objetivo.bicho.Get() ? m_objetivo.bicho.Get()->GetNombre() : "-");
                    } else {
                        m_estado = ESCANEANDO;
                        m_vista.StartEscaneo();
                        Traza("pierde a su objetivo y escanea");
                    }
                }
            } else if (m_subestado == DISPARANDO) {
                const int32_t d = m_disparo.GetEstado();
                // Closes the loop of the fight: a finished shot or a lost target leads back to
                // BUSCANDO, and from there to the next shot or to the scan.
                if (d == CComponenteDisparo::REPOSO || d == CComponenteDisparo::OBJETIVO_PERDIDO) SigueObjetivo();
            }
            break;
        case ESCANEANDO: {
            const int32_t t = m_vista.GetTipoEstado();
            if (t == 1 || t == 2) {
                m_estado = VIGILANDO;
                m_vista.StartBarrido();
            }
            break;
        }
        default:
            break;
        }
    }
    m_vista.Update(1);
    m_disparo.Update();
    if (m_pGestor) m_pGestor->Update();
}

void ComporCopilotoAleman::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    if (codigo == MSG_IMPACTO) {
        const auto* i = static_cast<const CDatosImpacto*>(datos);
        if (!i || m_estado == OCULTO || m_estado == MUERTO || m_estado == SIN_CARGAR) return;
        // Worked out in 64 bits so that neither the subtraction nor a negative valor can overflow.
        // With a life of 30 and a valor of 45 the result is -15: 0 is stored and he dies.
        const int64_t vida = int64_t(m_pBicho->GetVida()) - int64_t(i->causa.valor);
        m_pBicho->SetVida(vida <= 0 ? 0 : int32_t(std::min<int64_t>(vida, INT32_MAX)));
        if (vida > 0) return;
        m_estado = MUERTO;
        m_pBicho->Flags(11) |= EST_MUERTO;
        VistaActiva(false);
        // Firing has to be stopped here, since Tick returns at once for MUERTO and m_disparo gets
        // no further Update.
        m_disparo.Stop();
        Traza("muere en su asiento");
        return;
    }
    // The event code travels in the pointer value itself, not in memory it points to, so datos
    // must not be dereferenced here.
    if (codigo == MSG_EVENTO && m_estado == OCULTO && m_eventoReaccion &&
        uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_eventoReaccion) {
        // Must come before the change of state, because Despierta does nothing unless it finds
        // OCULTO.
        Despierta();
        m_estado = VIGILANDO;
        m_vista.StartBarrido();
    }
}

// One routine for both directions: a nonzero e writes and zero reads. The order of the fields is
// the format, so a change here makes older records unreadable.
int32_t ComporCopilotoAleman::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t resultado = 0;
    const auto limpia = [this] { Libera(); };
    if (!AbreRegistro(e, f, limpia, &resultado)) return resultado;
    const auto falla = [&] { return FallaRegistro(limpia); };
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_subestado, f) |
                SerializeU8(e, &m_bFantasmaInicial, f) | SerializeU32(e, &m_eventoReaccion, f) |
                SerializeTextoFijo(e, m_nombreAni, sizeof(m_nombreAni), f) | SerializeI32(e, &m_aspecto, f);
    // The limits guard the state machine against values it has no case for. A substate of 0 is
    // valid: he has it until his first fight.
    if (r || m_estado < VIGILANDO || m_estado > MUERTO || m_subestado < 0 || m_subestado > DISPARANDO ||
        m_bFantasmaInicial > 1 || SerializeRefBichoReferencia(e, &m_vehiculo, f) != 0 ||
        m_objetivo.Serialize(e, f) != 0 || SerializeU8(e, &m_bytePercepcion, f) != 0)
        return falla();
    // The shared hatch pace goes with each co-driver's record (all hold the same value), so that a
    // loaded game opens and closes its hatches on the ticks the saved one would.
    int32_t contador = s_contadorEscotilla;
    // Tick returns the count to 0 on reaching 100, so 0 to 99 is what it leaves behind.
    if (SerializeI32(e, &contador, f) != 0 || contador < 0 || contador >= 100) return falla();
    if (!e) s_contadorEscotilla = contador;
    // Gives 1 or 0 for present or absent and -1 for a failed transfer, so callers must test for a
    // negative before using it as a yes or no.
    auto presencia = [&](bool hay) {
        bool h = hay;
        return SerializePresencia(e, &h, f) != 0 ? -1 : int32_t(h);
    };
    const int32_t gestor = presencia(m_pGestor != nullptr);
    if (gestor < 0) return falla();
    if (gestor) {
        if (!e && !m_pGestor) m_pGestor = new CGestorMovimiento;
        if (m_pGestor->Serialize(e, f) != 0) return falla();
    }
    // Shooting and sight are members and always exist, so a presence word that reads as absent is
    // an error here, not an empty part.
    if (presencia(true) != 1 || m_disparo.Serialize(e, f) != 0 || presencia(true) != 1 || m_vista.Serialize(e, f) != 0)
        return falla();
    const int32_t sentidos = presencia(m_pSentidos != nullptr);
    if (sentidos < 0) return falla();
    if (sentidos) {
        if (!e && !m_pSentidos) m_pSentidos = new CSentidos;
        if (m_pSentidos->Serialize(e, f) != 0) return falla();
    }
    // The parts hold pointers to one another, which must be those of this object, so after reading
    // they are set anew.
    if (!e && m_pBicho) {
        m_postura.SetBicho(m_pBicho);
        m_disparo.SetPostura(&m_postura);
        if (m_pSentidos) m_pSentidos->SetBicho(m_pBicho);
        if (m_pGestor) {
            m_pGestor->SetEstadoPostura(&m_postura);
            m_pGestor->SetComponenteDisparo(&m_disparo);
        }
        m_vista.SetGestorMovimiento(m_pGestor);
        m_vista.SetPostura(&m_postura);
        m_pBicho->SetTipoObjeto(TPB_COPILOTO_SCRIPT, nullptr);
    }
    return 0;
}
