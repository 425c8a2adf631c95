// The hung-ladder action. The ladder leaves the inventory only at its animation's release moment (or
// when the action ends before it, so that a started hanging always completes); the world then hangs
// it on the border or out of the window and the ladder answers with its end message.
#include "Juego/AccionesUsuario/AUSoltarEscalaEnrollable.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <array>

namespace {
constexpr int ARG_BORDE = 0, ARG_PUNTO = 1, ARG_SECTOR = 4;
constexpr int32_t PUNTO_MANEJO_VENTANA = 13;
// Bits that TakeResultado raises in flagsObjetos, one for each kind of ladder the unit carries.
constexpr uint32_t OBJETOS_ENROLLABLE = 0x80, OBJETOS_SABANA = 0x100000;

// The border's point nearest to p: where the unit at its standing point faces to let the ladder down.
std::array<float, 3> PuntoDelBorde(const CBordeSector* e, const float* p) {
    // Projects p on the border's line in plan and clamps the result to the segment. For a border
    // from (0,0) to (10,0) and p at (12,5), l2 is 100 and t is 1.2, cut to 1, which gives (10,0)
    // at p's height. A border of no length keeps t at 0 and yields v0. Both vertices must exist;
    // Tick checks them before it calls.
    const float ax = e->v0->x, ay = e->v0->y, dx = e->v1->x - ax, dy = e->v1->y - ay;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0.0f ? ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {ax + t * dx, ay + t * dy, p[2]};
}
} // namespace

// Forgets the ladder without lifting its in-use mark, so a caller that has set the mark must clear
// it first, as End does. The wanted kind, m_tipoEscala, is not reset here; Load, Attach and a
// reading Serialize set it themselves.
void AUSoltarEscalaEnrollable::Limpia() {
    m_fase = FASE_QUIETO;
    m_borde = nullptr;
    m_escala.Set(nullptr);
    m_ventana.Set(nullptr);
    m_punto[0] = m_punto[1] = m_punto[2] = 0.0f;
    m_sector = nullptr;
    m_soltada = 0;
    m_respondida = 0;
}

int32_t AUSoltarEscalaEnrollable::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_tipoEscala = TPB_ESCALA_ENROLLABLE;
    return CAccionUsuario::Load(nodo);
}

int32_t AUSoltarEscalaEnrollable::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    m_tipoEscala = TPB_ESCALA_ENROLLABLE;
    return CAccionUsuario::Attach(bicho, compor);
}

// True means that the verb belongs to this action, not that the order succeeded: a refused order
// has already ended the action through Rechaza and still returns true.
bool AUSoltarEscalaEnrollable::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_DEJA_ESCALA:
    case V_DEJA_ESCALA_SABANA:
        // The kind has to be set before EnBorde or EnVentana runs, because TomaEscala searches the
        // inventory by it.
        m_tipoEscala = orden->Verbo == V_DEJA_ESCALA ? TPB_ESCALA_ENROLLABLE : TPB_ESCALA_SABANA;
        EnBorde(*orden);
        return true;
    case V_SACA_ESCALA_POR_VENTANA:
    case V_SACA_ESCALA_SABANA_POR_VENTANA:
        m_tipoEscala = orden->Verbo == V_SACA_ESCALA_POR_VENTANA ? TPB_ESCALA_ENROLLABLE : TPB_ESCALA_SABANA;
        EnVentana(*orden);
        return true;
    // Stops only the approach. A turn ends at once; a walk in posture mode 0 brakes first and Tick
    // ends it later, while in other modes it ends directly. Once the ladder is being let down the
    // verb is accepted but changes nothing.
    case V_DEJA_DE_IR:
        if (m_fase == FASE_GIRANDO) {
            End(FIN_PROPIO);
        } else if (m_fase == FASE_YENDO) {
            if (m_pCompor && m_pCompor->GetModoPostura() == 0) {
                m_pCompor->FrenaMovimiento();
                m_fase = FASE_FRENANDO;
            } else {
                End(FIN_PROPIO);
            }
        }
        return true;
    default:
        return false;
    }
}

void AUSoltarEscalaEnrollable::Rechaza(const char* por) {
    plat::Traza("AUSoltarEscalaEnrollable: %s no cuelga la escala: %s", m_pBicho ? m_pBicho->GetNombre() : "", por);
    Fail(m_pBicho, VOZ_NEGACION);
    End(FIN_PROPIO);
}

// Only refers to the item, which stays in the inventory until Entrega. An earlier reference is
// replaced even when nothing is found.
bool AUSoltarEscalaEnrollable::TomaEscala() {
    CBicho* escala = m_pBicho ? m_pBicho->GetItemDeTipo(m_tipoEscala) : nullptr;
    m_escala.Set(escala);
    return escala != nullptr;
}

// Works through m_escala, so it has to be called before Limpia drops that reference; without
// ladder data it does nothing.
void AUSoltarEscalaEnrollable::SetEnUso(uint8_t valor) {
    if (CInfoEscala* e = GetInfoEscala(m_escala.Get())) e->enUso = valor;
}

void AUSoltarEscalaEnrollable::EnBorde(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    m_pCompor->StopMovimiento();
    // A unit inside another object is refused here but not in EnVentana; Tick makes the same
    // distinction while the ladder is being let down.
    if (m_pBicho->GetPadre()) return Rechaza("dentro de otro");
    if (!TomaEscala()) return Rechaza("no lleva escala");
    CBordeSector* borde = orden.GetRef<CBordeSector>(ARG_BORDE);
    const CPunto3D p = orden.GetPunto(ARG_PUNTO);
    const float punto[3] = {p.x, p.y, p.z};
    CMundo* mundo = GetMundo();
    m_borde = borde;
    // Phase and in-use mark are set before the checks that can still fail. Rechaza undoes both,
    // since End clears the mark and then the state.
    m_fase = FASE_YENDO;
    SetEnUso(1);
    // On success the call returns 0 and fills m_punto and m_sector, which serve twice: as the
    // walking goal here and as the drop place in Entrega.
    if (!mundo || mundo->GetPuntoEscalaTrasBorde(borde, punto, m_punto, &m_sector) != 0 || !m_sector)
        return Rechaza("el borde no admite escala");
    if (m_pCompor->GoToPunto(m_punto, m_sector, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0)
        return Rechaza("no llega al borde");
    plat::Traza("AUSoltarEscalaEnrollable: %s va a colgar %s en un borde", m_pBicho->GetNombre(),
                m_escala.Get()->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUSoltarEscalaEnrollable::EnVentana(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    m_pCompor->StopMovimiento();
    CBicho* ventana = orden.GetRef<CBicho>(0);
    const CInfoVentana* v = GetInfoVentana(ventana);
    if (!TomaEscala()) return Rechaza("no lleva escala");
    if (!v || v->IsDisabled()) return Rechaza("ventana no utilizable");
    m_ventana.Set(ventana);
    m_fase = FASE_YENDO;
    SetEnUso(1);
    if (m_pCompor->GoToBicho(ventana, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             PUNTO_MANEJO_VENTANA) != 0)
        return Rechaza("no llega a la ventana");
    plat::Traza("AUSoltarEscalaEnrollable: %s va a sacar %s por %s", m_pBicho->GetNombre(),
                m_escala.Get()->GetNombre(), ventana->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Gives -1 in any posture mode other than 0 and 4; the turning phase then hands the ladder over
// without playing anything.
int32_t AUSoltarEscalaEnrollable::GetAnimacion() const {
    const int32_t postura = m_pCompor ? m_pCompor->GetModoPostura() : 0;
    if (postura == 0) return IndexOfAnimacion("SOLTAR");
    if (postura == 4) return IndexOfAnimacion("SOLTAR_EN_TIERRA");
    return -1;
}

bool AUSoltarEscalaEnrollable::IsEnMarca() const {
    const int32_t anim = GetAnimacion();
    // Without the animation, or without timed marks, the ladder goes at once or at the end.
    if (anim < 0 || !m_pBicho->HasAnimacion(anim)) return true;
    // Stays false for the whole animation, so the handover falls to the branch in Tick that runs
    // once the animation state is no longer 1.
    if (!m_pBicho->TieneMarcasTiempo(anim)) return false;
    return m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""));
}

void AUSoltarEscalaEnrollable::Entrega() {
    CBicho* escala = m_escala.Get();
    CMundo* mundo = GetMundo();
    // Set before any check so that neither Tick nor End attempts the handover a second time, even
    // if this one returns early.
    m_soltada = 1;
    // The ladder may have changed hands since the order; only one still carried by this unit is
    // dropped.
    if (!escala || !mundo || !m_pBicho || escala->GetPortador() != m_pBicho) return;
    CBicho* ventana = m_ventana.Get();
    int32_t r = 1;
    if (!ventana) {
        const int32_t n = m_sector && m_sector->escenario ? mundo->GetEscenarios()->GetIndice(m_sector->escenario) : -1;
        // The ladder leaves the inventory and loses its in-use mark before the world is asked to
        // hang it.
        m_pBicho->DropItemEn(escala, m_punto, m_sector, n);
        SetEnUso(0);
        r = mundo->SoltarEscalaBorde(m_borde, m_pBicho, escala, m_punto);
    } else {
        const CInfoVentana* v = GetInfoVentana(ventana);
        CBicho* fuera = v ? v->contraparte : nullptr;
        if (fuera) {
            // Let down outside: the ladder lies at the partner window before the world hangs it.
            m_pBicho->DropItemEn(escala, fuera->GetPosicion(), fuera->GetSector(), fuera->GetEscenario());
            SetEnUso(0);
            r = mundo->SoltarEscalaVentana(m_pBicho, ventana, escala);
        }
    }
    plat::Traza("AUSoltarEscalaEnrollable: %s suelta %s%s", m_pBicho->GetNombre(), escala->GetNombre(),
                r == 0 ? "" : " (el mundo no la cuelga)");
    m_fase = FASE_ESPERANDO;
}

void AUSoltarEscalaEnrollable::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    // Read once, before the switch: a turn ordered in this tick is judged only from the next one
    // on.
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (mov == GESTOR_CUMPLIDO) {
            m_fase = FASE_GIRANDO;
            if (CBicho* v = m_ventana.Get())
                m_pCompor->TurnToAngulo(v->GetAngulo() + 0x80000000u);
            else if (m_borde && m_borde->v0 && m_borde->v1)
                m_pCompor->TurnToPunto(PuntoDelBorde(m_borde, m_pBicho->GetPosicion()).data());
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_CUMPLIDO) {
            // Both settings hold until End reverses them, which is why each way out of the action
            // has to pass through End.
            m_pCompor->SetOcupado(1);
            m_pBicho->SetMotorAutomatico(false);
            const int32_t anim = GetAnimacion();
            if (anim >= 0) m_pCompor->PlayAnimacion(anim);
            // Must come before the direct Entrega below, which moves the phase on to
            // FASE_ESPERANDO; set afterwards, it would undo that.
            m_fase = FASE_SOLTANDO;
            if (anim < 0 || !m_pBicho->HasAnimacion(anim)) Entrega();
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_SOLTANDO: {
        // End still attempts the handover from this phase. If the ladder is gone, Entrega returns
        // without dropping anything.
        if ((!m_ventana.Get() && m_pBicho->GetPadre()) || !m_escala.Get()) return End(FIN_PROPIO);
        const int32_t a = m_pCompor->GetEstadoAnimacion();
        if (a == 1) {
            if (!m_soltada && IsEnMarca()) Entrega();
        } else if (a == 2 || a == 3 || a == 0) {
            // The release moment was missed or never marked, so the ladder goes now.
            if (!m_soltada) Entrega();
        }
        return;
    }
    case FASE_FRENANDO:
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) End(FIN_PROPIO);
        return;
    case FASE_ESPERANDO:
        if (m_respondida) {
            plat::Traza("AUSoltarEscalaEnrollable: %s ve colgada %s", m_pBicho->GetNombre(),
                        m_escala.Get() ? m_escala.Get()->GetNombre() : "la escala");
            End(FIN_PROPIO);
        }
        return;
    default:
        return;
    }
}

bool AUSoltarEscalaEnrollable::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    if (codigo != MSG_ESCALA_COLGADA) return false;
    // Only a flag is set and Tick acts on it later, so an answer that arrives while Entrega is
    // still inside the world's call is not lost.
    m_respondida = 1;
    return true;
}

void AUSoltarEscalaEnrollable::End(int32_t modo) {
    // On death the animation is left running.
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    // Entrega needs the ladder, window and border references, so it runs before Limpia. The
    // FASE_ESPERANDO it may set is wiped there too.
    if (!m_soltada && m_fase == FASE_SOLTANDO)
        Entrega();
    else
        SetEnUso(0);
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUSoltarEscalaEnrollable::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (!m_pBicho) return;
    // Reported whatever the phase, even at rest. A unit with both kinds gets both bits, 0x100080.
    if (m_pBicho->TieneItemDeTipo(TPB_ESCALA_ENROLLABLE)) info->flagsObjetos |= OBJETOS_ENROLLABLE;
    if (m_pBicho->TieneItemDeTipo(TPB_ESCALA_SABANA)) info->flagsObjetos |= OBJETOS_SABANA;
}

int32_t AUSoltarEscalaEnrollable::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Limpia();
        m_tipoEscala = TPB_ESCALA_ENROLLABLE;
    }
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    // The order of the fields is the layout of the saved data, the same for writing and reading;
    // the chain stops at the first failure.
    const bool bien = SerializeI32(e, &m_fase, f) == 0 && SerializeRefBichoReferencia(e, &m_escala, f) == 0 &&
                      SerializeRefBorde(e, &m_borde, f) == 0 && SerializeRefBichoReferencia(e, &m_ventana, f) == 0 &&
                      SerializeF32s(e, m_punto, 3, f) == 0 && SerializeRefEnte(e, &m_sector, f) == 0 &&
                      SerializeU8(e, &m_soltada, f) == 0 && SerializeU8(e, &m_respondida, f) == 0 &&
                      SerializeI32(e, &m_tipoEscala, f) == 0;
    // Values are range-checked only when reading: a phase of 6 or a flag of 2 rejects the record.
    // A failed read clears the action, while a failed write leaves the running one untouched.
    if (!bien || (!e && (m_fase < FASE_QUIETO || m_fase > FASE_ESPERANDO || m_soltada > 1 || m_respondida > 1 ||
                         (m_tipoEscala != TPB_ESCALA_ENROLLABLE && m_tipoEscala != TPB_ESCALA_SABANA)))) {
        if (!e) {
            Limpia();
            Clear();
        }
        return 1;
    }
    return 0;
}
