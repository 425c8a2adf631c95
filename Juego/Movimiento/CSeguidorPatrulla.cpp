// The patrol-route follower: its steps through the movement manager, its stop and resume, its save.
#include "Juego/Movimiento/CSeguidorPatrulla.h"

#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CSector.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"


namespace {

// The begin messages go out when a step starts and the end ones when Update sees the manager done.
// Stop also sends MSG_TERMINA_ESPERA, whatever the state was.
constexpr int32_t MSG_EMPIEZA_GIRO = 99, MSG_TERMINA_GIRO = 100, MSG_EMPIEZA_ESPERA = 271, MSG_TERMINA_ESPERA = 272;
constexpr int32_t MSG_FUMA = 242;
// Five degrees as a binary angle: a smaller turn is not worth a step.
constexpr uint32_t GIRO_MINIMO = uint32_t(5.0 * 2147483648.0 / 180.0);

// The block of the smoking message: the tobacco, how long to smoke it, and a byte the route leaves 0.
struct CDatosFumar {
    CBicho* tabaco = nullptr;
    int32_t tiempo = 0;
    uint8_t flag = 0;
};
// A step whose mode is neither of these walks upright: m_correr and m_agachado both become 0.
constexpr int32_t MODO_CORRIENDO = 1, MODO_AGACHADO = 2;
// StartPaso cuts larger counts down to this and Serialize refuses a loaded count above it, so the
// two must change together.
constexpr int32_t MAX_REPETICIONES = 1 << 20;

} // namespace

// The cursor is allocated here and never released before the follower, which is why the methods
// use it without a null test.
CSeguidorPatrulla::CSeguidorPatrulla() : m_cursor(std::make_unique<CCursorRuta>()) {}
// Defined here rather than in the header because the unique_ptr members need the full types of the
// bank and the cursor to destroy them.
CSeguidorPatrulla::~CSeguidorPatrulla() = default;

// Tells about the follower's own bank, not the cursor: a route handed over by SetRuta can be
// walked while this is false.
bool CSeguidorPatrulla::HayRutas() const {
    return m_banco && m_banco->GetNumRutas() > 0;
}

// Puts back the starting values but keeps the bank, the creature and the manager. It also
// overwrites what SetParams stored, so SetParams has to come after Load.
void CSeguidorPatrulla::Clear() {
    m_bIniciado = 0;
    m_estado = SIN_RUTA;
    m_flags = 75;
    m_tipoMovimiento = 6;
    *m_cursor = CCursorRuta();
    m_repeticiones = m_frames = m_animacion = 0;
    m_vuelta = CLugarVuelta();
    m_velocidad = 4.0f;
    m_correr = 0;
    m_agachado = 0;
    m_reintento = 0;
}

int32_t CSeguidorPatrulla::Load(const CNodoEtiqueta* nodo) {
    Clear();
    // The bank object stays even when its data does not load, because SetRuta needs one to place
    // the cursor on an outside route.
    m_banco = std::make_unique<CBancoRutas>();
    m_bIniciado = 1;
    const bool bien = nodo && m_banco->Load(nodo->GetHijo("RECPATRULLA"), m_cursor.get()) == 0;
    m_estado = bien ? LISTO : SIN_RUTA;
    if (!bien) plat::Traza("PATRULLAJE: el banco de rutas no se lee; no hay ruta que seguir");
    return 0;
}

// The pointer must really be a CRutaPasos, as the cast checks nothing. Without a bank the state is
// left alone; a null or empty route drops the follower to SIN_RUTA.
int32_t CSeguidorPatrulla::SetRuta(void* ruta) {
    if (!m_banco) return 1;
    auto* r = static_cast<CRutaPasos*>(ruta);
    m_banco->SetCursorRutaExterna(r, m_cursor.get());
    if (r && r->GetNumPasos() > 0) {
        // A follower whose own bank gave it nothing to walk is ready once it is handed a route.
        if (m_estado == SIN_RUTA) m_estado = LISTO;
        return 0;
    }
    m_estado = SIN_RUTA;
    return 1;
}

int32_t CSeguidorPatrulla::SetRutaBicho(CBicho* /*bicho*/) {
    // No route of the mission is owned by a creature.
    m_estado = SIN_RUTA;
    return 1;
}

// The cursor's route is looked at after the bank has reported 0. A missing bank, an unknown index
// and a route without steps all end in SIN_RUTA.
int32_t CSeguidorPatrulla::SetRutaIndice(int32_t indice) {
    if (m_banco && m_banco->SetCursorRutaIndice(indice, m_cursor.get()) == 0 && m_cursor->ruta &&
        m_cursor->ruta->GetNumPasos() > 0)
        return 0;
    m_estado = SIN_RUTA;
    return 1;
}

int32_t CSeguidorPatrulla::SetRutaCodigo(uint32_t codigo) {
    if (m_banco && m_banco->SetCursorRutaCodigo(codigo, m_cursor.get()) == 0 && m_cursor->ruta &&
        m_cursor->ruta->GetNumPasos() > 0)
        return 0;
    m_estado = SIN_RUTA;
    return 1;
}

void CSeguidorPatrulla::Stop() {
    // Read before m_estado is overwritten below, since it decides whether the return place may be
    // replaced.
    const bool volvia = m_estado == VOLVIENDO;
    if (m_pBicho) {
        // A wait or a repeated pose turns this off, so it is turned on again whichever step was
        // interrupted.
        m_pBicho->SetMotorAutomatico(true);
        m_pBicho->ApagaFlasheo();
        m_pBicho->StopAnimacion();
    }
    // SIN_RUTA survives a stop, so that Resume still sees there is nothing to walk.
    m_estado = m_estado == SIN_RUTA ? SIN_RUTA : PARADO;
    if (m_pGestor) m_pGestor->Stop();
    if (m_pBicho) {
        m_pBicho->RecibeMensaje(MSG_TERMINA_ESPERA, nullptr);
        // Stopped while walking back, the creature is somewhere off its route; keeping the older
        // place means the next Resume still leads to where the patrol was first broken off.
        if (!volvia) {
            for (int i = 0; i < 3; ++i) m_vuelta.pos[i] = m_pBicho->GetPosicion()[i];
            // The sector doubles as the mark that a return place exists: Resume, Avanza and
            // HayVuelta test it and not the position.
            m_vuelta.sector = m_pBicho->GetSector();
        }
    }
}

void CSeguidorPatrulla::Resume() {
    if (m_estado == SIN_RUTA) return;
    if (m_vuelta.sector) {
        if (m_pGestor) m_pGestor->Stop();
        GoBack();
        return;
    }
    Avanza();
}

// The program follows the ground at both ends: out of the water the soldier swims to the shore and walks
// on; into it he walks to a shore point, dives in and swims to the point; under water he dives the way
// there in three dimensions unless he walks back by his own rules.
void CSeguidorPatrulla::Ir(const float* pos, CSector* sector, bool propio) {
    if (m_pGestor) {
        const CSector* actual = m_pBicho ? m_pBicho->GetSector() : nullptr;
        // A missing sector, at either end, counts as dry land.
        const int32_t s = actual ? int32_t(actual->medio) : int32_t(MEDIO_TIERRA);
        const int32_t d = sector ? int32_t(sector->medio) : int32_t(MEDIO_TIERRA);
        const bool enAgua = s == MEDIO_AGUA || s == MEDIO_ORILLA || s == MEDIO_SUBMARINO;
        const bool aTierra = d == MEDIO_TIERRA || d == MEDIO_NIEVE;
        // Tested first, so a creature under water and bound for land takes this branch and not the
        // diving one below. From the shore, land leads here and water leads to the next branch.
        if (enAgua && aTierra) {
            m_pGestor->RunIrAPosicionAndando(pos, sector, m_velocidad, m_correr, m_agachado, 1, m_tipoMovimiento,
                                             m_flags);
        } else if ((s == MEDIO_TIERRA || s == MEDIO_NIEVE || s == MEDIO_ORILLA) && d == MEDIO_AGUA) {
            m_pGestor->RunIrAPosicionNadando(pos, sector, m_velocidad, m_correr, m_agachado, 1, m_tipoMovimiento,
                                             m_flags);
        } else if (s == MEDIO_SUBMARINO && !propio) {
            // The diving movement type and the 3D flag go into this one order; m_tipoMovimiento
            // and m_flags keep their values for later walks.
            m_pGestor->RunIrAPosicion(pos, sector, m_velocidad, m_correr, m_agachado, 1, TMOV_AUTOMATICO_BUCEANDO,
                                      m_flags | FL_USA_MODO_3D);
        } else {
            // Takes the remaining pairs, such as land to land, water to water or land to shore,
            // and a walk back from under water to anything but land.
            m_pGestor->RunIrAPosicion(pos, sector, m_velocidad, m_correr, m_agachado, 1, m_tipoMovimiento,
                                      m_flags);
        }
    }
    if (m_pBicho) m_pBicho->ApagaFlasheo();
}

void CSeguidorPatrulla::GoToPunto(const float* pos, CSector* sector, float velocidad, int32_t modo) {
    // Speed, running and crouching are kept in members because GoBack walks with those of the last
    // walk.
    m_velocidad = velocidad;
    m_correr = modo == MODO_CORRIENDO ? 1 : 0;
    m_agachado = modo == MODO_AGACHADO ? 4 : 0;
    Ir(pos, sector, false);
    m_estado = YENDO;
}

// Both callers have checked that the return place has a sector. Before any walk the speed is the
// 4.0 set by Clear.
void CSeguidorPatrulla::GoBack() {
    Ir(m_vuelta.pos, m_vuelta.sector, true);
    m_estado = VOLVIENDO;
}

// Update finds the end of the wait by the manager's state, not by counting ticks here. Callers
// pass zero or more.
void CSeguidorPatrulla::Espera(int32_t ticks) {
    if (m_pGestor) m_pGestor->RunEsperar(ticks);
    if (m_pBicho) {
        m_pBicho->SetMotorAutomatico(false);
        m_pBicho->RecibeMensaje(MSG_EMPIEZA_ESPERA, nullptr);
    }
    m_estado = ESPERANDO;
}

// False means there is nothing to wait for, and Avanza goes on to the next step within the same
// call. True ends that call, and Update then watches for the step to finish.
bool CSeguidorPatrulla::StartPaso() {
    CPasoRuta* actual = m_cursor->ruta ? m_cursor->ruta->GetPaso(*m_cursor) : nullptr;
    if (!actual) return false;
    CPasoRuta& p = *actual;
    switch (p.tipo) {
    case CPasoRuta::IR_A_PUNTO: {
        // Has to come before p.sector is read, by the test below and by GoToPunto.
        SectorDelPaso(p);
        if (m_pBicho && p.sector == m_pBicho->GetSector()) {
            const float* q = m_pBicho->GetPosicion();
            const float dx = q[0] - p.pos[0], dy = q[1] - p.pos[1], dz = q[2] - p.pos[2];
            // The limit is a squared distance, about 3.16 units: 3 units away gives 9 and the step
            // is skipped, 3.2 gives 10.24 and the creature walks. Being near in another sector
            // does not count.
            if (dx * dx + dy * dy + dz * dz < 10.0f) return false;
        }
        GoToPunto(p.pos, p.sector, p.velocidad, p.modo);
        return true;
    }
    case 2:
    case 3:
    case 5:
        if (m_pGestor) m_pGestor->RunCambiarPosturaTr(p.tipo == 2 ? 4 : p.tipo == 3 ? 0 : 1, nullptr);
        m_estado = POSTURA;
        return true;
    case CPasoRuta::ESPERAR:
        // A negative time becomes a wait of 0.
        Espera(p.tiempo < 0 ? 0 : p.tiempo);
        return true;
    case 9:
        if (m_pGestor) m_pGestor->RunSumergir();
        m_estado = BUCEANDO;
        return true;
    case 10:
        if (m_pGestor) m_pGestor->RunEmerger();
        m_estado = EMERGIENDO;
        return true;
    case CPasoRuta::LANZAR_TRIGGER:
        if (CMundo* m = GetMundo())
            if (ISeccionesScript* g = m->GetScript()) g->SendEvento(p.trigger);
        // The empty wait gives the manager something to finish, so the next step starts in a later
        // Update and not in this call.
        if (m_pGestor) m_pGestor->RunEsperar(0);
        m_estado = TRAS_TRIGGER;
        return true;
    case CPasoRuta::ENCARARSE: {
        // Unsigned subtraction wraps round the circle and the sign picks the shorter way: facing
        // 0x10 with 0xFFFFFFF0 wanted gives 0x20, a tiny turn. An exact half turn stays
        // 0x80000000, the largest value.
        const uint32_t d = m_pBicho ? m_pBicho->GetAngulo() - p.angulo : 0u;
        const uint32_t giro = int32_t(d) < 0 ? 0u - d : d;
        if (!m_pBicho || giro < GIRO_MINIMO) return false;
        m_pBicho->RecibeMensaje(MSG_EMPIEZA_GIRO, nullptr);
        if (m_pGestor) m_pGestor->RunGirar(p.angulo, 1);
        m_estado = GIRANDO;
        return true;
    }
    case CPasoRuta::IR_A_TRANSFER: {
        // A transfer the world does not hold cannot be gone through: the step is passed over.
        CBicho* t = TransferDelPaso(p, m_cursor->sentido);
        if (!t) {
            plat::Traza("Patrullaje %s: el paso %d no halla su transfer", m_pBicho ? m_pBicho->GetNombre() : "?",
                        m_cursor->paso);
            return false;
        }
        m_velocidad = p.velocidad;
        m_correr = p.modo == MODO_CORRIENDO ? 1 : 0;
        m_agachado = p.modo == MODO_AGACHADO ? 4 : 0;
        if (m_pGestor) m_pGestor->RunAtravesarTr(t, m_velocidad, m_correr, m_agachado, 1, m_tipoMovimiento, m_flags);
        m_estado = TRANSFER;
        return true;
    }
    case CPasoRuta::ENLAZAR_CON_RUTA:
        // Moving the cursor counts as a started step, so routes that link to each other advance
        // one link per update instead of spinning inside Avanza.
        if (m_banco) m_banco->SetCursorRutaNombre(p.ruta, m_cursor.get());
        if (m_pGestor) m_pGestor->RunEsperar(0);
        m_estado = TRAS_ENLACE;
        return true;
    case CPasoRuta::POSE_REPETIDA:
        m_animacion = p.animacion;
        m_repeticiones = p.repeticiones < MAX_REPETICIONES ? p.repeticiones : MAX_REPETICIONES;
        if (m_pBicho) {
            m_frames = m_pBicho->GetNumFrames(m_animacion);
            m_pBicho->PlayAnimacion(m_animacion, -1.0f, 1.0f);
            m_pBicho->SetMotorAutomatico(false);
        }
        m_estado = POSE;
        return true;
    case CPasoRuta::FUMAR:
        // With tobacco the creature's behaviour smokes and the route goes on; without, it waits as long.
        if (CBicho* tabaco = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_TABACO) : nullptr) {
            // The block lives on the stack and is gone once this branch returns. The time is
            // passed as the route gives it, while the plain wait below raises negatives to 0.
            CDatosFumar d{tabaco, p.tiempoFumando, 0};
            m_pBicho->RecibeMensaje(MSG_FUMA, &d);
            return false;
        }
        Espera(p.tiempoFumando < 0 ? 0 : p.tiempoFumando);
        return true;
    default:
        // Stooping and the kinds past smoking do nothing here but count as started.
        return p.tipo == 4 || p.tipo > CPasoRuta::FUMAR;
    }
}

// Moves the cursor first and then starts the step it lands on, repeating while steps have nothing
// to do. A stopped follower does not move its cursor here: it walks back if it has a place to
// return to, or stays put.
void CSeguidorPatrulla::Avanza() {
    if (m_estado == PARADO) {
        if (m_vuelta.sector) {
            if (m_pGestor) m_pGestor->Stop();
            GoBack();
        }
        return;
    }
    // Direction and step together mark where the search began; coming back to both means a whole
    // round found nothing to start.
    const int32_t sentido = m_cursor->sentido;
    const int32_t pasoAntes = m_cursor->paso;
    if (m_pBicho) m_pBicho->StopAnimacion();
    // The limit ends a search that never returns to its starting place; running out of it counts
    // as TERMINADO.
    for (int32_t vueltas = 0; vueltas < 4096; ++vueltas) {
        const int32_t r = m_cursor->Step();
        if (r == 0 || r == 1) {
            const CPasoRuta* p = m_cursor->ruta ? m_cursor->ruta->GetPaso(*m_cursor) : nullptr;
            // With result 0 the step is tried before the comparison, so a route that comes
            // straight back to its only step can repeat it. With result 1 the comparison comes
            // first, and the same place ends the patrol.
            if (r == 0 && p && StartPaso()) return;
            if (m_cursor->sentido == sentido && m_cursor->paso == pasoAntes) {
                m_estado = TERMINADO;
                return;
            }
            if (r == 1 && p && StartPaso()) return;
            continue;
        }
        if (r == 2) {
            m_estado = SALIDO;
        } else if (r == 3) {
            m_estado = TERMINADO;
        } else if (r == 4) {
            if (m_banco) m_banco->SetCursorRutaAlFinal(m_cursor.get());
            if (m_pGestor) m_pGestor->RunEsperar(0);
            m_estado = TRAS_ENLACE;
        }
        return;
    }
    m_estado = TERMINADO;
}

void CSeguidorPatrulla::Update() {
    // Runs in every state. A retry sets 4, so the next three updates see 3, 2 and 1 and treat a
    // failure as a repeated one; by the fourth it is 0 and a failure gets a fresh retry.
    if (m_reintento > 0) --m_reintento;
    // Having no manager reads as a failed order. Walks, transfers and the walk back treat failure
    // specially; the other steps that watch the manager just move on.
    const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_FALLADO;
    switch (m_estado) {
    case LISTO:
        Avanza();
        return;
    case YENDO:
    case TRANSFER:
        if (e == GESTOR_EN_MARCHA) return;
        if (e == GESTOR_FALLADO) {
            if (m_reintento > 0) {
                // The same trouble again within the retry window: the bank is asked to reverse the
                // cursor before the patrol moves on.
                if (m_banco) m_banco->Invierte(*m_cursor);
                Avanza();
                m_reintento = 0;
            } else {
                const CPasoRuta* p = m_cursor->ruta ? m_cursor->ruta->GetPaso(*m_cursor) : nullptr;
                // On a first failure the same step is ordered again; if it now has nothing to do,
                // the next one is taken. The window opens in both cases.
                if (!p || !StartPaso()) Avanza();
                m_reintento = 4;
            }
            return;
        }
        Avanza();
        return;
    case ESPERANDO:
        if (e == GESTOR_EN_MARCHA) return;
        if (m_pBicho) {
            // Sent before Avanza, which may start another wait and send its begin message.
            m_pBicho->RecibeMensaje(MSG_TERMINA_ESPERA, nullptr);
            m_pBicho->ApagaFlasheo();
        }
        Avanza();
        return;
    case GIRANDO:
        if (e == GESTOR_EN_MARCHA) return;
        if (m_pBicho) m_pBicho->RecibeMensaje(MSG_TERMINA_GIRO, nullptr);
        Avanza();
        return;
    case POSTURA:
    case BUCEANDO:
    case EMERGIENDO:
    case TRAS_TRIGGER:
    case TRAS_ENLACE:
        if (e != GESTOR_EN_MARCHA) Avanza();
        return;
    case POSE:
        if (!m_pBicho) return;
        // An animation of one frame or none counts as ended at every update; otherwise the last
        // frame is number m_frames - 1.
        if (m_frames <= 1 || m_pBicho->EstaEnFrame(m_animacion, m_frames - 1)) {
            // The first play came from StartPaso, so 3 repetitions mean two replays here and the
            // advance at the third end. A count of 1 or less plays once.
            if (--m_repeticiones <= 0) {
                m_pBicho->StopAnimacion();
                m_pBicho->ApagaFlasheo();
                Avanza();
            } else {
                m_pBicho->PlayAnimacion(m_animacion, -1.0f, 1.0f);
                m_frames = m_pBicho->GetNumFrames(m_animacion);
            }
        }
        return;
    case VOLVIENDO: {
        if (e == GESTOR_EN_MARCHA) return;
        // Dropped whether or not the walk back succeeded, so that a later Resume does not head for
        // it again.
        m_vuelta = CLugarVuelta();
        const CPasoRuta* p = m_cursor->ruta ? m_cursor->ruta->GetPaso(*m_cursor) : nullptr;
        // The interrupted step starts over from its beginning: a wait, for example, runs its full
        // time again.
        if (e == GESTOR_FALLADO || !p || !StartPaso()) {
            // Set first because Avanza may return without choosing a state; the next Update then
            // advances instead of handling a walk back again.
            m_estado = LISTO;
            Avanza();
        }
        return;
    }
    default:
        return;
    }
}

// A nonzero e writes and zero reads. The first byte stands alone: for a follower that was not
// started nothing else is stored, and a load returns leaving its other members as they were.
int32_t CSeguidorPatrulla::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_bIniciado, f) != 0) return 1;
    if (!m_bIniciado) return 0;
    bool banco = m_banco != nullptr;
    int32_t r = SerializeEtiqueta4(e, "PATRULLAJE", f) | SerializePresencia(e, &banco, f);
    if (r == 0 && banco) {
        if (!e && !m_banco) m_banco = std::make_unique<CBancoRutas>();
        r = m_banco->Serialize(e, f);
    } else if (r == 0 && !e) {
        // A record saved without a bank removes the one this follower holds.
        m_banco.reset();
    }
    // Read into a local and stored at the very end, so a failed load keeps the current creature
    // pointer.
    CBicho* bicho = m_pBicho;
    // From here a group of fields is handled only if everything before it went well.
    r = r ? r
          : SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_flags, f) | SerializeI32(e, &m_tipoMovimiento, f);
    r = r ? r : SerializeRefBicho(e, &bicho, f);
    r = r ? r
          : SerializeI32(e, &m_cursor->paso, f) | SerializeI32(e, &m_cursor->sentido, f) |
                SerializeI32(e, &m_cursor->iteracion, f);
    r = r ? r
          : SerializeI32(e, &m_repeticiones, f) | SerializeI32(e, &m_frames, f) | SerializeI32(e, &m_animacion, f);
    r = r ? r : SerializeDato12(e, m_vuelta.pos, &m_vuelta.sector, f);
    r = r ? r
          : SerializeF32(e, &m_velocidad, f) | SerializeU8(e, &m_correr, f) | SerializeI32(e, &m_agachado, f) |
                SerializeI32(e, &m_reintento, f);
    CRutaPasos* ruta = m_cursor->ruta;
    if (r == 0 && m_banco) r = m_banco->SerializeRefRuta(e, f, &ruta);
    r = r ? r : SerializeEtiqueta4(e, "PATRULLAJE", f);
    // Checked on loading alone: the state must be one of 0 to 15, and the retry count at most the
    // 4 that Update sets.
    if (r == 0 && !e &&
        (m_estado < SIN_RUTA || m_estado > VOLVIENDO || m_repeticiones < 0 || m_repeticiones > MAX_REPETICIONES ||
         m_correr > 1 || m_reintento < 0 || m_reintento > 4))
        r = 1;
    if (r != 0) {
        // A failed write leaves the follower as it was; a failed read leaves it not started and
        // without a bank.
        if (!e) {
            Clear();
            m_banco.reset();
        }
        return 1;
    }
    if (!e) {
        m_pBicho = bicho;
        m_cursor->ruta = ruta;
    }
    return 0;
}
