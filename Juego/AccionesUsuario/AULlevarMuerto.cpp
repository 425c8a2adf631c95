// Carrying bodies and objects: pick-up, the walks with the load, the drops and the burial, the
// release when the action ends, and the saved forms.
#include "Juego/AccionesUsuario/AULlevarMuerto.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/UtilesCompor/Armas/CSalpicadura.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

constexpr int32_t PUNTO_MANEJO_CUERPO = 2;
constexpr int32_t SITUACION_BUCEANDO = 6;
// Lying on the ground, crawling or still.
constexpr int32_t SITUACION_TUMBADO = 11, SITUACION_TUMBADO_QUIETO = 17;
constexpr int32_t COLOCA_SUELO = 4;
// Tested on GetFlags(11) of the load. While it is set the load cannot be picked up, and ending the
// action leaves it in the container instead of dropping it.
constexpr uint32_t COND_EXAMINADO = 0x1000000;
// Category lists a disposed body leaves: selection, visible and collidable.
constexpr uint32_t LISTAS_ELIMINADO = 13;
constexpr int32_t RADIO_CHARCO = 30;
// What the unit's record shows: free to take a body / an object; a body on the back.
constexpr uint32_t COGER_CUERPO = 0x1;
constexpr uint32_t COGER_OBJETO = 0x10000;
constexpr uint32_t UNIDAD_CON_CUERPO = 0x20000000;
constexpr int32_t CODIGO_LLEVANDO = 3;

// The two Load methods prepare the sound under this code and the drops play it by the same one, so
// the two must stay equal.
uint32_t Cacu() {
    return Codigo4("CACU");
}

// Two codes count as prone. The answer decides whether the unit must stand up before a pick-up,
// and whether ending a body errand clears its busy flag.
bool IsTumbado(const CBicho* b) {
    const int32_t s = SituacionUnidad(b);
    return s == SITUACION_TUMBADO || s == SITUACION_TUMBADO_QUIETO;
}

bool IsSectorAgua(const CSector* s) {
    return s && (s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO);
}

// A splash where the load falls into water.
void Salpica(CBicho* cuerpo, const float* pos, CSector* sector, int32_t escenario) {
    // The splash image can fail without harm: the sound has been played by then and only the trace
    // text changes.
    if (!IsSectorAgua(sector)) return;
    PlaySonidoPosEx(Codigo4("ZAMB"), pos, escenario, 2, "ZAMB", 0.75f);
    const bool vista = CreateSalpicaduraSalto(cuerpo, pos, sector);
    plat::Traza("AULlevarMuerto: salpicadura en (%.1f, %.1f, %.1f)%s", pos[0], pos[1], pos[2],
                vista ? "" : " sin imagen");
}

// The carrier's walk shows its load: the carrying kinds of the walking engine, -1 for none.
constexpr int32_t CARGA_NINGUNA = -1, CARGA_CUERPO = 0, CARGA_ARRASTRADO = 1, CARGA_OBJETO = 2, CARGA_BARRIL = 4,
                  CARGA_BUCEANDO = 5;
// Does nothing for a null unit or one without a motor, so both End methods can call it without
// checking first.
void Carga(CBicho* b, int32_t tipo) {
    if (CMotor* m = b ? b->GetMotor() : nullptr) m->SetTransporte(tipo);
}

// The container is created at the first pick-up. Elsewhere in this file it is read with
// GetRemolque, and null there means that nothing is carried.
CContenedorRemolque* Remolque(CBicho* b) {
    if (!b) return nullptr;
    if (!b->GetRemolque()) b->CreaContenedores(false, true, nullptr);
    return b->GetRemolque();
}

int32_t SerializeLugar(int32_t bEscribe, float* pos, CSector** sector, CFlujoGrabacion* flujo) {
    if (SerializeF32s(bEscribe, pos, 3, flujo) != 0) return 1;
    return SerializeRefEnte(bEscribe, sector, flujo);
}

// A result that is not null proves the unit is a sector door, and the door methods below rely on
// that to use the door without another test. The pointer leads into the data held by the door's
// behaviour.
CDatosPuertaSector* DatosPuerta(CBicho* b) {
    if (!b || b->GetTipoObjeto() != TPB_PUERTASECTOR) return nullptr;
    auto* c = dynamic_cast<ComporPuertaSector*>(b->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

bool IsPuertaLibre(const CDatosPuertaSector* d) {
    // cerrada is not the opposite of abierta: a door with cerrada set is refused, while one with
    // abierta at 0 can still be opened. Null counts as not free.
    return d && !d->bloqueada && !d->cerrada;
}

// A window the body can be thrown through to the floor beyond it.
bool IsVentanaConSuelo(const CBicho* b) {
    const CDatosVentanaMapa* v = b && b->GetTipoObjeto() == TPB_VENTANA ? GetDatosVentana(b) : nullptr;
    return v && (v->flags & VENTANA_PASA) && (v->flags & VENTANA_TIENE_SUELO);
}

// The keys of a keyboard-diving order, one byte each in the argument words, as engine control bits.
int32_t PalabraTeclado(const COrdenBicho& orden) {
    static constexpr int32_t kBits[7] = {CONTROL_GIRAR_DERECHA,        CONTROL_GIRAR_IZQUIERDA, CONTROL_AVANZAR,
                                         CONTROL_RETROCEDER,           CONTROL_VELOCIDAD_ALTERNATIVA,
                                         CONTROL_ACCION_A,             CONTROL_ACCION_B};
    int32_t palabra = 0;
    // Each word holds four keys, lowest byte first. Key 5 is word 5 / 4 = 1, shifted by 8 * (5 %
    // 4) = 8 bits, and gives CONTROL_ACCION_A. Any byte other than zero counts as pressed, so the
    // table order must match the byte order.
    for (int i = 0; i < 7; ++i)
        if ((orden.Argumentos[i / 4] >> (8 * (i % 4))) & 0xFFu) palabra |= kBits[i];
    return palabra;
}

// Walks to a unit: close to it first, else to its handling point; 0 when the walk started.
int32_t VaAUnidad(ComporUsuario* c, CBicho* b, uint8_t correr) {
    const int32_t postura = c->GetPosturaAproximacion();
    // A return of 0 is not enough: the movement can already read as failed right after the call.
    // In either case the second approach is tried before giving up.
    if (c->GoToBicho(b, correr, postura, 4) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO) return 0;
    return c->GoToBicho(b, correr, postura, 2) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO ? 0 : 1;
}

} // namespace

// Free means not examined, owned by nobody and carried by nobody. The walk tests it on each tick
// and Coge once more at the pick-up, because another unit may get there first. The object carrier
// uses the same rule.
bool AULlevarMuerto::IsDisponible(const CBicho* cuerpo) {
    return cuerpo && !(cuerpo->GetFlags(11) & COND_EXAMINADO) && !cuerpo->GetPropietario() && !cuerpo->GetPortador();
}

// Forgets the errand without dropping anything, so a load must be put down before this call.
// m_bArrastrar is left alone because it comes from the node and outlives an errand; Load and a
// reading Serialize reset it themselves.
void AULlevarMuerto::Limpia() {
    m_fase = FASE_QUIETO;
    m_cuerpo.Set(nullptr);
    m_destino.Set(nullptr);
    m_transfer.Set(nullptr);
    m_puerta.Set(nullptr);
    m_anguloTiro = 0;
    for (int i = 0; i < 3; ++i)
        m_puntoTiro[i] = m_puntoEntierro[i] = 0.0f;
    m_pSectorTiro = m_pSectorEntierro = nullptr;
    m_bPasoPad = m_bPasoTeclado = 0;
    m_carrera = 0;
    m_bOcultarAlSoltar = 0;
}

int32_t AULlevarMuerto::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_bArrastrar = 0;
    const int32_t r = CAccionUsuario::Load(nodo);
    if (r != 0) return r;
    LoadSonido(Cacu());
    // Without the tag the body is carried. The value later picks the message sent to the body and
    // the load shown by the motor, both at the pick-up and at the drop.
    if (nodo) m_bArrastrar = nodo->GetBool("ARRASTRAR", false) ? 1 : 0;
    return 0;
}

// Asks the container and not the phase, so a body that something else has taken out is noticed.
bool AULlevarMuerto::IsLlevado() const {
    CBicho* c = m_cuerpo.Get();
    return c && m_pBicho && m_pBicho->GetRemolque() && m_pBicho->GetRemolque()->Contains(c);
}

// Goes back to holding without checking that there is a body. If none is held, the next Tick sees
// it and ends the action.
void AULlevarMuerto::Para() {
    if (m_pCompor) m_pCompor->StopMovimiento();
    m_fase = FASE_CON_CUERPO;
}

bool AULlevarMuerto::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    // In the three excluded phases the unit has no body yet. Most orders that need one then return
    // false, which leaves them untaken.
    const bool conCuerpo = m_fase != FASE_QUIETO && m_fase != FASE_YENDO && m_fase != FASE_LEVANTANDOSE;
    switch (orden->Verbo) {
    case V_COGE_CADAVER:
        Recoge(*orden);
        return true;
    case V_TIRA_MUERTO:
        if (!conCuerpo) return false;
        TiraEn(orden->GetRef<CBicho>(0), orden->Correr == 1 ? 1 : 0);
        return true;
    case V_TIRA_MUERTO_A_POS:
        if (!conCuerpo || !orden->GetRef<CSector>(3)) return false;
        TiraAPunto(*orden);
        return true;
    case V_ENTIERRA_MUERTO:
        Entierra(*orden);
        return true;
    case V_VETE_A_PUNTO:
    case V_BUCEA_A_PUNTO:
        if (!conCuerpo) return false;
        AndaCon(*orden);
        return true;
    case V_AVANZA_SEGUN_PAD:
        if (!conCuerpo) return false;
        PasoPad(*orden);
        return true;
    case V_BUCEA_SEGUN_TECLADO:
        Teclado(*orden);
        return true;
    case V_ABRE_CIERRA_PUERTA_INTERIOR:
        return conCuerpo && IsLlevado() && VaAPuerta(*orden);
    case V_DEJA_DE_IR:
    case V_PARA_BUCEAR:
        // Stopping an errand with the load keeps the body; in the other phases the stop ends the
        // action, which puts a carried body down. The range test depends on the order of the phase
        // values, so a phase inserted between those two would be treated as an errand too.
        if (m_fase == FASE_ANDANDO || (m_fase >= FASE_A_TRANSFER && m_fase <= FASE_GIRANDO_ORILLA) ||
            m_fase == FASE_A_PUERTA) {
            Para();
            m_destino.Set(nullptr);
            m_transfer.Set(nullptr);
            m_puerta.Set(nullptr);
            m_pSectorTiro = m_pSectorEntierro = nullptr;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    case V_USA_TRANSFER:
    case V_USA_TRANSFER_SUMERGIDO: {
        CBicho* t = orden->GetRef<CBicho>(0);
        m_transfer.Set(t);
        // A refused crossing is not an end: the unit goes back to holding.
        if (t && m_pCompor && m_pCompor->CruzaTransicion(t, 0, m_pCompor->GetModoPostura()) == 0) {
            m_fase = FASE_A_TRANSFER;
        } else {
            m_transfer.Set(nullptr);
            Para();
        }
        return true;
    }
    default:
        return false;
    }
}

void AULlevarMuerto::Recoge(const COrdenBicho& orden) {
    CBicho* cuerpo = orden.GetRef<CBicho>(0);
    // A repeated order for the same body at the same pace is ignored, so the walk is not started
    // anew. If the pace changes from 0 to 1, the walk is asked for again. Once the body is held,
    // the order is swallowed.
    const bool nueva = (m_fase == FASE_QUIETO || m_fase == FASE_YENDO || m_fase == FASE_LEVANTANDOSE) &&
                       !(cuerpo == m_cuerpo.Get() && orden.Correr == m_carrera);
    m_carrera = orden.Correr;
    if (!nueva) return;
    m_cuerpo.Set(cuerpo);
    if (!cuerpo || !m_pCompor || !m_pBicho) {
        End(FIN_PROPIO);
        return;
    }
    // Set before the walk is tried; if the walk is refused, End clears it again for a unit that is
    // not prone.
    m_pCompor->SetOcupado(1);
    if (VaAUnidad(m_pCompor, cuerpo, orden.Correr == 1 ? 1 : 0) != 0) {
        plat::Traza("AULlevarMuerto: %s no llega a %s", m_pBicho->GetNombre(), cuerpo->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_YENDO;
    plat::Traza("AULlevarMuerto: %s va a por %s", m_pBicho->GetNombre(), cuerpo->GetNombre());
}

void AULlevarMuerto::Coge() {
    CBicho* cuerpo = m_cuerpo.Get();
    CContenedorRemolque* r = Remolque(m_pBicho);
    // Add stands last in the chain, so the container is touched only when the other tests have
    // passed. Any result but 0 is a refusal.
    if (!cuerpo || !r || !IsDisponible(cuerpo) || r->Add(cuerpo) != 0) {
        plat::Traza("AULlevarMuerto: %s no puede coger %s", m_pBicho->GetNombre(), cuerpo ? cuerpo->GetNombre() : "-");
        // Forgetting the body first keeps End from dropping one that this action never took.
        m_cuerpo.Set(nullptr);
        End(FIN_PROPIO);
        return;
    }
    // A diver gets a carrying kind of its own, whatever m_bArrastrar says, and the body gets no
    // message.
    if (SituacionUnidad(m_pBicho) != SITUACION_BUCEANDO) {
        cuerpo->RecibeMensaje(m_bArrastrar ? MSG_ARRASTRADO : MSG_LLEVADO, m_pBicho);
        Carga(m_pBicho, m_bArrastrar ? CARGA_ARRASTRADO : CARGA_CUERPO);
    } else {
        Carga(m_pBicho, CARGA_BUCEANDO);
    }
    // From here the body, the animator, the motor and the movement limit all know about the load.
    // Desacopla undoes the first three and Restringe(false) the last, so a new way of dropping
    // must call both.
    cuerpo->SetBichoAcoplado(m_pBicho);
    if (Animador* a = m_pBicho->GetAnimador()) a->SetTransportado(cuerpo);
    m_fase = FASE_CON_CUERPO;
    Restringe(true);
    plat::Traza("AULlevarMuerto: %s %s %s", m_pBicho->GetNombre(), m_bArrastrar ? "arrastra" : "carga con",
                cuerpo->GetNombre());
}

void AULlevarMuerto::AndaCon(const COrdenBicho& orden) {
    m_pCompor->SetOcupado(1);
    CSector* s = orden.GetRef<CSector>(3);
    if (!s) {
        Para();
        return;
    }
    CPunto3D p = orden.GetPunto(0);
    CSector* destino = s;
    // A point in a sector closed to the unit is replaced by a permitted one, and point and sector
    // change together. If there is none, the unit stays where it is with the body.
    if (!IsSectorPermitido(s, m_pBicho, 0, 0)) {
        CPunto3D q;
        if (!GetPosicionPermitida(p, s, m_pBicho, &destino, &q, 0, 0)) {
            Para();
            return;
        }
        p = q;
    }
    const float punto[3] = {p.x, p.y, p.z};
    // Never at a run with a load.
    if (m_pCompor->GoToPunto(punto, destino, 0, m_pCompor->GetPosturaAproximacion()) != 0) {
        Para();
        return;
    }
    m_fase = FASE_ANDANDO;
    Finish(m_pBicho, VOZ_MOVIMIENTO);
}

// One pad step with the body: the walking engine steers along the pad's heading for this tick.
void AULlevarMuerto::PasoPad(const COrdenBicho& orden) {
    // The earlier walk is stopped only on the first step of a series; later steps just steer.
    if (m_fase != FASE_PASO_PAD) {
        m_pCompor->StopMovimiento();
        plat::Traza("AULlevarMuerto: %s avanza con el pad llevando %s", m_pBicho->GetNombre(),
                    m_cuerpo.Get() ? m_cuerpo.Get()->GetNombre() : "-");
    }
    m_pCompor->SetOcupado(1);
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    // The heading passes through uint32_t so that it is widened without a sign: in a 64-bit
    // intptr_t, 0xC0000000 arrives as 3221225472 and not as a negative number.
    if (CMotor* m = m_pBicho->GetMotor())
        m->GirarEnSitio(intptr_t(uint32_t(orden.GetEntero(0))), ArgReal(m_pCompor->GetVelocidadActual(correr)),
                        correr);
    // Tick clears this mark once. A tick that finds it already clear knows that no new pad order
    // has come, and ends the stepping.
    m_bPasoPad = 1;
    m_fase = FASE_PASO_PAD;
}

// The diving keys with the body: a word of no key or of the speed key alone changes nothing.
void AULlevarMuerto::Teclado(const COrdenBicho& orden) {
    const int32_t palabra = PalabraTeclado(orden);
    if (palabra == 0 || palabra == CONTROL_VELOCIDAD_ALTERNATIVA) return;
    if (m_fase != FASE_TECLADO)
        plat::Traza("AULlevarMuerto: %s bucea con el teclado (%#x)", m_pBicho->GetNombre(), unsigned(palabra));
    m_pCompor->SetOcupado(1);
    if (CMotor* m = m_pBicho->GetMotor()) m->SetControles(palabra);
    m_bPasoTeclado = 1;
    m_fase = FASE_TECLADO;
}

// With the body to an interior door: false when the order names no such door (the order is not ours).
bool AULlevarMuerto::VaAPuerta(const COrdenBicho& orden) {
    CBicho* puerta = orden.GetRef<CBicho>(0);
    CDatosPuertaSector* d = DatosPuerta(puerta);
    // Nothing has been changed yet, so the order can still be handed back as not taken.
    if (!d) return false;
    m_puerta.Set(puerta);
    CLugar primero, segundo;
    d->GetAccesos(m_pBicho, &primero, &segundo);
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    // The second access is tried only if the first has no sector or its walk is refused. If both
    // fail, or the door is not free, the action ends and the body is put down.
    if (!IsPuertaLibre(d) ||
        ((!primero.sector || m_pCompor->GoToPunto(primero.pos, primero.sector, correr, postura) != 0) &&
         (!segundo.sector || m_pCompor->GoToPunto(segundo.pos, segundo.sector, correr, postura) != 0))) {
        plat::Traza("AULlevarMuerto: %s no llega con %s a %s", m_pBicho->GetNombre(),
                    m_cuerpo.Get() ? m_cuerpo.Get()->GetNombre() : "-", puerta->GetNombre());
        End(FIN_PROPIO);
        // The order did name a door, so it counts as taken even though the unit cannot get there.
        return true;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_A_PUERTA;
    plat::Traza("AULlevarMuerto: %s va con %s a %s", m_pBicho->GetNombre(),
                m_cuerpo.Get() ? m_cuerpo.Get()->GetNombre() : "-", puerta->GetNombre());
    return true;
}

void AULlevarMuerto::AbreCierraPuerta() {
    CBicho* puerta = m_puerta.Get();
    CDatosPuertaSector* d = DatosPuerta(puerta);
    // Checked again on arrival, because the door may have been locked during the walk.
    if (!IsPuertaLibre(d)) return;
    const bool abierta = d->abierta != 0;
    // The message follows the state the door has now, so an open door is closed and a shut one
    // opened.
    puerta->RecibeMensaje(abierta ? MSG_PUERTA_SECTOR_CERRAR : MSG_PUERTA_SECTOR_ABRIR, m_pBicho);
    plat::Traza("AULlevarMuerto: %s %s %s", m_pBicho->GetNombre(), abierta ? "cierra" : "abre", puerta->GetNombre());
}

// A walk, pad step or dive that ends on a pedestrian auto-transfer carries the unit through it with
// the body, and the interface follows him there.
void AULlevarMuerto::AutoTransfer() {
    CSector* s = m_pBicho->GetSector();
    CMotor* m = m_pBicho->GetMotor();
    // Does nothing on other sectors, so callers can run it after a move without looking at where
    // the move ended.
    if (!s || !m || !s->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) return;
    m_pBicho->SetReferenciaSuperficie(s);
    m->FinTransicion();
    SetBichoActualInterfaz(m_pBicho);
    plat::Traza("AULlevarMuerto: %s pasa el transfer automatico con %s", m_pBicho->GetNombre(),
                m_cuerpo.Get() ? m_cuerpo.Get()->GetNombre() : "-");
}

// Switched on by Coge and off by each of the drops. End switches it off as well, which covers
// endings where no drop took place.
void AULlevarMuerto::Restringe(bool restringido) {
    if (m_pCompor) m_pCompor->SetMovimientoRestringido(restringido ? 1 : 0);
}

void AULlevarMuerto::TiraEn(CBicho* destino, uint8_t correr) {
    m_destino.Set(destino);
    if (!destino) {
        // A drop order without a destination means here and now: End puts the body down beside the
        // unit.
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    if (m_pCompor->GoToBicho(destino, correr, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO_CUERPO) != 0) {
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_A_DESTINO;
    if (destino->GetTipoObjeto() == TPB_VENTANA) {
        // Adding 0x80000000 is half a turn, and the unsigned sum wraps as an angle should:
        // 0xC0000000 becomes 0x40000000, so 270 degrees turn into 90. The unit ends up facing
        // against the window's own angle.
        m_anguloTiro = destino->GetAngulo() + 0x80000000u;
    } else {
        // For other destinations the angle is the direction from the unit to the target, measured
        // when the order comes. Tick uses it only if the target is not in front on arrival.
        const float* a = m_pBicho->GetPosicion();
        const float* b = destino->GetPosicion();
        m_anguloTiro = AnguloDesdeRadianes(float(std::atan2(double(b[1] - a[1]), double(b[0] - a[0]))));
    }
}

// Towards water: the unit throws the body from the nearest place it may stand on, facing the point.
void AULlevarMuerto::TiraAPunto(const COrdenBicho& orden) {
    // Tira reads this when it lets the body go: a body thrown towards water is hidden and leaves
    // the lists.
    m_bOcultarAlSoltar = 1;
    m_pCompor->SetOcupado(1);
    const CPunto3D p = orden.GetPunto(0);
    CSector* s = orden.GetRef<CSector>(3);
    CSector* orilla = nullptr;
    CPunto3D q;
    // The ordered point may lie where the unit cannot stand, so the nearest permitted place stands
    // in for it. Without one the action ends and the body is put down.
    if (!GetPosicionPermitida(p, s, m_pBicho, &orilla, &q, 0, 0) || !orilla) {
        plat::Traza("AULlevarMuerto: %s no encuentra orilla", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    // The standing place is what gets stored. The ordered point is used only for the facing: from
    // (0, 0) towards (0, 10) atan2 gives a quarter turn.
    m_puntoTiro[0] = q.x, m_puntoTiro[1] = q.y, m_puntoTiro[2] = q.z;
    m_pSectorTiro = orilla;
    m_anguloTiro = AnguloDesdeRadianes(float(std::atan2(double(p.y - q.y), double(p.x - q.x))));
    if (m_pCompor->GoToPunto(m_puntoTiro, orilla, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) !=
        0) {
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_A_ORILLA;
}

void AULlevarMuerto::Entierra(const COrdenBicho& orden) {
    const CPunto3D p = orden.GetPunto(0);
    m_puntoEntierro[0] = p.x, m_puntoEntierro[1] = p.y, m_puntoEntierro[2] = p.z;
    CSector* s = orden.GetRef<CSector>(3);
    m_pSectorEntierro = s;
    // The sector must allow burial and the walk must start. The sector is stored before the test,
    // but it is used only in the burial phase, which is entered after the test has passed.
    if (!m_pCompor || !s || !s->HasFlags(FlagSector::ENTERRABLE) ||
        m_pCompor->GoToPunto(m_puntoEntierro, s, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) !=
            0) {
        if (m_pBicho) plat::Traza("AULlevarMuerto: %s no puede enterrar ahi", m_pBicho->GetNombre());
        // A refused burial keeps the body in hand, and an idle action stays idle.
        if (m_fase != FASE_QUIETO) Para();
        return;
    }
    m_fase = FASE_A_ENTIERRO;
}

// The counterpart of the coupling in Coge. It does not touch the container, so the callers take
// the body out of it first. The message depends on m_bArrastrar, which must therefore not change
// while a body is held.
void AULlevarMuerto::Desacopla(CBicho* cuerpo) {
    if (Animador* a = m_pBicho->GetAnimador()) a->ClearTransportado();
    Carga(m_pBicho, CARGA_NINGUNA);
    cuerpo->ReleaseBichoAcoplado();
    cuerpo->RecibeMensaje(m_bArrastrar ? MSG_DEJADO_ARRASTRADO : MSG_DEJADO, nullptr);
}

void AULlevarMuerto::Tira(const float* pos, CSector* sector) {
    CBicho* cuerpo = m_cuerpo.Get();
    CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    if (!cuerpo || !r) return;
    // The sound and the splash belong to the scenario of the target sector; without a sector the
    // unit's own is used.
    const int32_t escenario = sector ? GetServiciosMundo()->GetEscenarioSector(sector) : m_pBicho->GetEscenario();
    PlaySonidoPos(Cacu(), pos, escenario, "CACU", 0.75f);
    CBicho* ventana = m_destino.Get();
    if (IsVentanaConSuelo(ventana)) {
        // The body falls through the window by its own engine; refused, it is put down beside the unit.
        CMotor* m = cuerpo->GetMotor();
        if (m) m->EntrarVentanaConCarga(reinterpret_cast<intptr_t>(ventana));
        // The motor reports a refusal through its state, which is why it is read right after the
        // call. The body is still in the container at that point, so End can put it down beside
        // the unit.
        if (!m || m->GetEstado() == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("AULlevarMuerto: %s no cae por %s", cuerpo->GetNombre(), ventana->GetNombre());
            End(FIN_PROPIO);
            return;
        }
        // Taken out without a place, because the body's motor is already moving it through the
        // window. The other branch sets the body down at the given point.
        r->Remove(cuerpo);
    } else {
        r->Drop(cuerpo, pos, sector, sector);
    }
    Salpica(cuerpo, pos, sector, escenario);
    Desacopla(cuerpo);
    plat::Traza("AULlevarMuerto: %s tira %s %s (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), cuerpo->GetNombre(),
                IsVentanaConSuelo(ventana) ? "por la ventana en" : "en", pos[0], pos[1], pos[2]);
    // Three steps make the body disappear: it is no longer drawn, it leaves the world's lists, and
    // it is told that it has been disposed of.
    if (m_bOcultarAlSoltar) {
        cuerpo->SetPintable(0);
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(cuerpo, LISTAS_ELIMINADO);
        cuerpo->RecibeMensaje(MSG_ELIMINADO, nullptr);
    }
    Restringe(false);
    // Cleared last, since the steps above still need the body. The End that follows then finds
    // nothing carried and does not drop it a second time.
    m_cuerpo.Set(nullptr);
}

void AULlevarMuerto::EntierraAqui() {
    CBicho* cuerpo = m_cuerpo.Get();
    CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    if (!cuerpo || !r) return;
    PlaySonidoPos(Cacu(), m_puntoEntierro, m_pBicho->GetEscenario(), "CACU", 0.75f);
    // The body goes to the point stored with the order, not to the unit's present position. A
    // buried body is then hidden and delisted without asking m_bOcultarAlSoltar.
    r->Drop(cuerpo, m_puntoEntierro, m_pSectorEntierro, m_pSectorEntierro);
    Desacopla(cuerpo);
    cuerpo->RecibeMensaje(MSG_ELIMINADO, nullptr);
    cuerpo->SetPintable(0);
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(cuerpo, LISTAS_ELIMINADO);
    plat::Traza("AULlevarMuerto: %s entierra %s", m_pBicho->GetNombre(), cuerpo->GetNombre());
    Restringe(false);
    m_cuerpo.Set(nullptr);
}

void AULlevarMuerto::SueltaAlLado() {
    CBicho* cuerpo = m_cuerpo.Get();
    CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    // An examined body stays in the container. End tests for this afterwards and keeps the load
    // shown on the motor.
    if (!cuerpo || !r || !r->Contains(cuerpo) || (cuerpo->GetFlags(11) & COND_EXAMINADO)) return;
    float pos[3];
    CSector* sector = nullptr;
    // If no free place is found nearby, the body is put exactly where the unit stands, so this
    // drop always has a position.
    if (!FindPosicionLibreJunto(m_pBicho, cuerpo, pos, &sector, COLOCA_SUELO, nullptr, false, 0)) {
        const float* p = m_pBicho->GetPosicion();
        pos[0] = p[0], pos[1] = p[1], pos[2] = p[2];
        sector = m_pBicho->GetSector();
    }
    PlaySonidoPos(Cacu(), pos, m_pBicho->GetEscenario(), "CACU", 0.75f);
    r->Drop(cuerpo, pos, sector, sector);
    // Only this drop gives the body a pool zone; thrown and buried bodies get none.
    cuerpo->SetZonaCharco(RADIO_CHARCO);
    Salpica(cuerpo, pos, sector, m_pBicho->GetEscenario());
    Desacopla(cuerpo);
    Restringe(false);
    plat::Traza("AULlevarMuerto: %s deja %s en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), cuerpo->GetNombre(), pos[0],
                pos[1], pos[2]);
}

void AULlevarMuerto::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // Read once, before any phase acts. A movement started in this tick is therefore judged on the
    // next one.
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    const bool enMarcha = mov == GESTOR_EN_MARCHA;
    switch (m_fase) {
    case FASE_YENDO:
        // Another unit may take or examine the body during the walk, and there is then no reason
        // to go on.
        if (!IsDisponible(m_cuerpo.Get())) {
            plat::Traza("AULlevarMuerto: %s pierde %s", m_pBicho->GetNombre(),
                        m_cuerpo.Get() ? m_cuerpo.Get()->GetNombre() : "el cuerpo");
            End(FIN_PROPIO);
            return;
        }
        if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            return;
        }
        if (mov != GESTOR_CUMPLIDO) return;
        // A prone unit has to stand up before it can lift. That change takes time, so it has a
        // phase of its own.
        if (IsTumbado(m_pBicho)) {
            m_pCompor->CambiarPostura(0, nullptr);
            m_fase = FASE_LEVANTANDOSE;
            return;
        }
        Coge();
        return;
    case FASE_LEVANTANDOSE:
        if (enMarcha) return;
        // The body is tested again because it may have been taken while the unit was getting up.
        if (IsDisponible(m_cuerpo.Get()))
            Coge();
        else
            End(FIN_PROPIO);
        return;
    case FASE_ANDANDO:
        if (!IsLlevado()) {
            End(FIN_PROPIO);
            return;
        }
        if (enMarcha) return;
        // A walk that failed is treated like one that arrived: the unit goes on holding the body
        // wherever it stopped.
        m_pCompor->StopMovimiento();
        AutoTransfer();
        m_fase = FASE_CON_CUERPO;
        return;
    case FASE_PASO_PAD:
        // The pad order sets the mark and the first tick clears it. If no order renews it before
        // the next tick, the stepping ends there and the transfer is tried.
        if (m_bPasoPad) {
            m_bPasoPad = 0;
            return;
        }
        AutoTransfer();
        m_fase = FASE_CON_CUERPO;
        return;
    case FASE_TECLADO:
        // Works like the pad mark, but the phase remains: in each tick without a new key word the
        // automatic transfer is tried, until another order or End changes the phase.
        if (m_bPasoTeclado)
            m_bPasoTeclado = 0;
        else
            AutoTransfer();
        return;
    case FASE_A_PUERTA:
        if (enMarcha) return;
        // The door is worked only if the walk got there. In both cases the door is forgotten and
        // the body kept.
        if (mov == GESTOR_CUMPLIDO) AbreCierraPuerta();
        m_puerta.Set(nullptr);
        Para();
        return;
    case FASE_A_TRANSFER:
        if (enMarcha) return;
        if (mov == GESTOR_CUMPLIDO && m_transfer.Get()) PlanAcercamientoObjeto(m_pBicho, m_transfer.Get(), false);
        m_transfer.Set(nullptr);
        Para();
        return;
    case FASE_A_DESTINO: {
        CBicho* destino = m_destino.Get();
        if (enMarcha) return;
        // A failed walk or a destination that is gone does not cost the load; the unit simply
        // keeps holding the body.
        if (mov != GESTOR_CUMPLIDO || !destino) {
            Para();
            return;
        }
        m_pCompor->StopMovimiento();
        if (IsBichoDelante(m_pBicho, destino, 5.0f)) {
            // At a window or a stair access the body stays visible after the drop. With any other
            // destination the value becomes 1 and the body disappears on release.
            m_bOcultarAlSoltar = destino->GetTipoObjeto() != TPB_VENTANA && destino->GetTipoObjeto() != TPB_ACCESOESCALA;
            Tira(destino->GetPosicion(), destino->GetSector());
            End(FIN_PROPIO);
            return;
        }
        m_pCompor->TurnToAngulo(m_anguloTiro);
        m_fase = FASE_GIRANDO_DESTINO;
        return;
    }
    case FASE_GIRANDO_DESTINO:
        if (enMarcha) return;
        // If the destination vanishes during the turn there is no throw, and the End below puts
        // the body down beside the unit.
        if (CBicho* destino = m_destino.Get()) {
            m_bOcultarAlSoltar = destino->GetTipoObjeto() != TPB_VENTANA && destino->GetTipoObjeto() != TPB_ACCESOESCALA;
            Tira(destino->GetPosicion(), destino->GetSector());
        }
        End(FIN_PROPIO);
        return;
    case FASE_A_ORILLA:
        if (enMarcha) return;
        if (mov != GESTOR_CUMPLIDO) {
            Para();
            return;
        }
        m_pCompor->StopMovimiento();
        if (IsPuntoDelanteAngBin(m_pBicho, m_puntoTiro, GetLimiteGrados(5.0f))) {
            Tira(m_puntoTiro, m_pSectorTiro);
            End(FIN_PROPIO);
            return;
        }
        m_pCompor->TurnToAngulo(m_anguloTiro);
        m_fase = FASE_GIRANDO_ORILLA;
        return;
    case FASE_GIRANDO_ORILLA:
        // How the turn ended is not asked: once it is no longer running, the body is thrown.
        if (enMarcha) return;
        Tira(m_puntoTiro, m_pSectorTiro);
        End(FIN_PROPIO);
        return;
    case FASE_A_ENTIERRO:
        if (enMarcha) return;
        if (mov != GESTOR_CUMPLIDO) {
            Para();
            return;
        }
        m_pCompor->StopMovimiento();
        EntierraAqui();
        End(FIN_PROPIO);
        return;
    default:
        // Holding the body: an examined or stolen body is no longer ours.
        if (m_fase == FASE_CON_CUERPO && !IsLlevado()) End(FIN_PROPIO);
        return;
    }
}

bool AULlevarMuerto::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_IMPACTO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    if (m_bImpactada) return true;
    // The body goes down before the impact is passed on, so the unit no longer holds it when its
    // behaviour reacts. The mark set afterwards makes further impacts count as handled without
    // repeating this.
    End(FIN_PROPIO);
    if (m_pCompor) m_pCompor->OnImpacto(datos);
    m_bImpactada = 1;
    return true;
}

void AULlevarMuerto::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->StopMovimiento();
    // This must come before Limpia, which would forget the body and leave it in the container.
    if (IsLlevado()) SueltaAlLado();
    // Asked a second time because the drop may have been refused. While an examined body stays in
    // the container, the motor goes on showing the load.
    if (!IsLlevado()) Carga(m_pBicho, CARGA_NINGUNA);
    const uint8_t arrastrar = m_bArrastrar;
    Limpia();
    m_bArrastrar = arrastrar;
    // A body the examining side keeps in the list is no longer carried by this action either.
    Restringe(false);
    if (m_pCompor && m_pBicho && !IsTumbado(m_pBicho)) m_pCompor->SetOcupado(0);
}

void AULlevarMuerto::TakeResultado(InfoManejable* info) {
    if (!info) return;
    if (!IsLlevado()) {
        // The pick-up bit is offered only while nothing is carried; the codes and the carrying bit
        // below appear only while something is.
        info->bloque.flagsCoger |= COGER_CUERPO;
        return;
    }
    CBicho* c = m_cuerpo.Get();
    info->bloque.flagsUnidad |= UNIDAD_CON_CUERPO;
    // The body itself is named in the record only when it belongs to an enemy of the carrier. The
    // carrying bit and the code are set for any body.
    if (c && m_pBicho && IsBichoEnemigo(m_pBicho, c)) info->bichoLlevado = c;
    info->bloque.codigoAccion = info->bloque.resultadoAccion = CODIGO_LLEVANDO;
}

int32_t AULlevarMuerto::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Limpia();
        // Limpia does not touch this field, so it needs its own reset before reading.
        m_bArrastrar = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    int32_t r = SerializeI32(bEscribe, &m_fase, flujo);
    // A phase outside the known range stops the reading before the references, since nothing after
    // it can be relied on.
    if (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_TECLADO)) r = 1;
    if (r == 0)
        r = SerializeRefBichoReferencia(bEscribe, &m_cuerpo, flujo) |
            SerializeRefBichoReferencia(bEscribe, &m_destino, flujo) |
            SerializeRefBichoReferencia(bEscribe, &m_puerta, flujo) |
            SerializeRefBichoReferencia(bEscribe, &m_transfer, flujo);
    if (r == 0)
        r = SerializeU8(bEscribe, &m_bArrastrar, flujo) | SerializeU32(bEscribe, &m_anguloTiro, flujo) |
            SerializeU8(bEscribe, &m_bPasoPad, flujo) | SerializeU8(bEscribe, &m_bPasoTeclado, flujo) |
            SerializeI32(bEscribe, &m_carrera, flujo) |
            SerializeLugar(bEscribe, m_puntoTiro, &m_pSectorTiro, flujo) |
            SerializeLugar(bEscribe, m_puntoEntierro, &m_pSectorEntierro, flujo) |
            SerializeU8(bEscribe, &m_bOcultarAlSoltar, flujo);
    // The flag bytes hold 0 or 1, so a 2 means a damaged record. The action then goes back to idle
    // and reports failure.
    if (!bEscribe && (m_bArrastrar > 1 || m_bPasoPad > 1 || m_bPasoTeclado > 1 || m_bOcultarAlSoltar > 1)) r = 1;
    if (r != 0) {
        if (!bEscribe) plat::Traza("AULlevarMuerto: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- objects ---------------------------------------------------------------------------------------

void AUTransportaObjeto::Limpia() {
    m_fase = FASE_QUIETO;
    m_objeto.Set(nullptr);
    m_transfer.Set(nullptr);
    // Here this byte is only cleared and saved; it still takes its place in the saved record.
    m_reservado = 0;
}

int32_t AUTransportaObjeto::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    if (r == 0) LoadSonido(Cacu());
    return r;
}

int32_t AUTransportaObjeto::Attach(CBicho* bicho, ComporUsuario* compor) {
    // Attaching to a unit starts from idle, so no phase or object of an earlier use is carried
    // over.
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

void AUTransportaObjeto::Coge() {
    CBicho* o = m_objeto.Get();
    CContenedorRemolque* r = Remolque(m_pBicho);
    // The same tests as for a body, with Add last again so that a refusal leaves the container
    // untouched.
    if (!o || !r || !AULlevarMuerto::IsDisponible(o) || r->Add(o) != 0) {
        plat::Traza("AUTransportaObjeto: %s no puede cargar con %s", m_pBicho->GetNombre(), o ? o->GetNombre() : "-");
        m_objeto.Set(nullptr);
        End(FIN_PROPIO);
        return;
    }
    o->RecibeMensaje(AULlevarMuerto::MSG_LLEVADO, m_pBicho);
    o->SetBichoAcoplado(m_pBicho);
    if (Animador* a = m_pBicho->GetAnimador()) a->SetTransportado(o);
    // A barrel has its own carrying kind, 4; other objects are shown with kind 2.
    Carga(m_pBicho, o->GetTipoObjeto() == TPB_BARRIL ? CARGA_BARRIL : CARGA_OBJETO);
    m_fase = FASE_CON_OBJETO;
    plat::Traza("AUTransportaObjeto: %s carga con %s", m_pBicho->GetNombre(), o->GetNombre());
}

bool AUTransportaObjeto::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (!m_pCompor || !m_pBicho) return false;
    switch (orden->Verbo) {
    case V_TRANSPORTA_OBJETO: {
        CBicho* o = orden->GetRef<CBicho>(0);
        m_objeto.Set(o);
        if (!o) {
            End(FIN_PROPIO);
            return true;
        }
        m_pCompor->SetOcupado(1);
        if (VaAUnidad(m_pCompor, o, orden->Correr == 1 ? 1 : 0) != 0) {
            End(FIN_PROPIO);
            return true;
        }
        m_fase = FASE_YENDO;
        plat::Traza("AUTransportaObjeto: %s va a por %s", m_pBicho->GetNombre(), o->GetNombre());
        return true;
    }
    case V_VETE_A_PUNTO: {
        // Without the object in hand a plain walk is not this action's business, so the order is
        // left untaken.
        if (m_fase == FASE_QUIETO || m_fase == FASE_YENDO || m_fase == FASE_LEVANTANDOSE) return false;
        m_pCompor->SetOcupado(1);
        CSector* s = orden->GetRef<CSector>(3);
        const CPunto3D p = orden->GetPunto(0);
        const float punto[3] = {p.x, p.y, p.z};
        // The pace argument is fixed at 0, so the pace in the order is ignored and a loaded unit
        // does not run. A walk that cannot start leaves him holding the object.
        if (s && m_pCompor->GoToPunto(punto, s, 0, m_pCompor->GetPosturaAproximacion()) == 0) {
            m_fase = FASE_ANDANDO;
        } else {
            m_pCompor->StopMovimiento();
            m_fase = FASE_CON_OBJETO;
        }
        return true;
    }
    case V_DEJA_DE_IR:
        // A stop ends a walk in progress. In the other phases it is taken without effect, unlike
        // the body carrier, where it can end the action.
        if (m_fase == FASE_ANDANDO) {
            m_pCompor->StopMovimiento();
            m_transfer.Set(nullptr);
            m_fase = FASE_CON_OBJETO;
        }
        return true;
    case V_USA_TRANSFER: {
        CBicho* t = orden->GetRef<CBicho>(0);
        m_transfer.Set(t);
        if (t && m_pCompor->CruzaTransicion(t, 0, m_pCompor->GetModoPostura()) == 0) {
            m_fase = FASE_A_TRANSFER;
        } else {
            m_pCompor->StopMovimiento();
            m_transfer.Set(nullptr);
            m_fase = FASE_CON_OBJETO;
        }
        return true;
    }
    default:
        return false;
    }
}

void AUTransportaObjeto::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (!AULlevarMuerto::IsDisponible(m_objeto.Get()) || mov == GESTOR_FALLADO) {
            plat::Traza("AUTransportaObjeto: %s deja de ir a por el objeto", m_pBicho->GetNombre());
            End(FIN_PROPIO);
            return;
        }
        if (mov != GESTOR_CUMPLIDO) return;
        if (IsTumbado(m_pBicho)) {
            m_pCompor->CambiarPostura(0, nullptr);
            m_fase = FASE_LEVANTANDOSE;
            return;
        }
        Coge();
        return;
    case FASE_LEVANTANDOSE:
        if (mov == GESTOR_EN_MARCHA) return;
        // No test is needed here, because Coge checks the object again and ends the action if it
        // is no longer free.
        Coge();
        return;
    case FASE_ANDANDO:
        if (!m_objeto.Get()) {
            End(FIN_PROPIO);
            return;
        }
        if (mov != GESTOR_EN_MARCHA) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_CON_OBJETO;
        }
        return;
    case FASE_A_TRANSFER:
        if (mov == GESTOR_EN_MARCHA) return;
        if (mov == GESTOR_CUMPLIDO && m_transfer.Get()) PlanAcercamientoObjeto(m_pBicho, m_transfer.Get(), false);
        m_pCompor->StopMovimiento();
        m_transfer.Set(nullptr);
        m_fase = FASE_CON_OBJETO;
        return;
    default:
        return;
    }
}

void AUTransportaObjeto::OnTeletransporte() {
    // The walk and the transfer belong to the place the unit has left, so both are dropped. The
    // container is not touched.
    if (m_pCompor) m_pCompor->StopMovimiento();
    m_transfer.Set(nullptr);
    m_fase = FASE_CON_OBJETO;
}

bool AUTransportaObjeto::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_IMPACTO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    if (m_bImpactada) return true;
    // The object is put down before the unit's behaviour reacts to the impact.
    End(FIN_PROPIO);
    if (m_pCompor) m_pCompor->OnImpacto(datos);
    m_bImpactada = 1;
    return true;
}

void AUTransportaObjeto::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->StopMovimiento();
    CBicho* o = m_objeto.Get();
    CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    // An object being examined, or one that is no longer in the container, is left as it is.
    if (o && r && r->Contains(o) && !(o->GetFlags(11) & COND_EXAMINADO)) {
        float pos[3];
        CSector* sector = nullptr;
        if (FindPosicionLibreJunto(m_pBicho, o, pos, &sector, COLOCA_SUELO, nullptr, false, 0)) {
            PlaySonidoPos(Cacu(), pos, m_pBicho->GetEscenario(), "CACU", 0.75f);
            r->Drop(o, pos, sector, sector);
        } else {
            // With no free place nearby the object is only taken out of the container and keeps
            // its own position, so the sound is played there too. A body would be moved to the
            // unit's position instead.
            PlaySonidoPos(Cacu(), o->GetPosicion(), o->GetEscenario(), "CACU", 0.75f);
            r->Remove(o);
        }
        o->RecibeMensaje(AULlevarMuerto::MSG_DEJADO, nullptr);
        if (Animador* a = m_pBicho->GetAnimador()) a->ClearTransportado();
        o->ReleaseBichoAcoplado();
        plat::Traza("AUTransportaObjeto: %s deja %s", m_pBicho->GetNombre(), o->GetNombre());
    }
    Carga(m_pBicho, CARGA_NINGUNA);
    Limpia();
    if (m_pCompor) m_pCompor->SetOcupado(0);
}

void AUTransportaObjeto::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CBicho* o = m_objeto.Get();
    CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    if (!o || !r || !r->Contains(o)) {
        info->bloque.flagsCoger |= COGER_OBJETO;
        return;
    }
    // The carrying codes need the unit to be the owner as well. If the object is held but owned by
    // someone else, the record is left unchanged.
    if (o->GetPropietario() == m_pBicho) info->bloque.codigoAccion = info->bloque.resultadoAccion = CODIGO_LLEVANDO;
}

int32_t AUTransportaObjeto::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The chain stops at the first failure and runs in the written order, which is the saved
    // layout: phase, object, transfer, reserved byte. The phase is checked before the references
    // are read.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_A_TRANSFER)) ||
        SerializeRefBichoReferencia(bEscribe, &m_objeto, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_transfer, flujo) != 0 ||
        SerializeU8(bEscribe, &m_reservado, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUTransportaObjeto: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
