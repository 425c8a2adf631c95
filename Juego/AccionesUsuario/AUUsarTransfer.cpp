// The door action. The walk through a door on foot is a route to the door's far-side point: the route
// follower waits at the shut door until it has opened for the unit and puts the unit across, so the
// door is seen to open before the unit passes.
#include "Juego/AccionesUsuario/AUUsarTransfer.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The handling point's kind the walk to a door ends at.
constexpr int32_t PUNTO_MANEJO_PUERTA = 2;
// The pedestrian state of a unit down on the ground.
constexpr int32_t SITUACION_TUMBADO = 11;
// Ability word A: the unit can go through doors.
constexpr uint32_t HAB_A_PUERTA = 0x4;

bool IsEntradaAgua(int32_t modo) {
    return modo == MODO_PUERTA_BUCEAR || modo == MODO_PUERTA_NADAR;
}

} // namespace

void AUUsarTransfer::Limpia() {
    m_fase = FASE_QUIETO;
    m_bAgachadoPorEl = 0;
    m_bCruzado = 0;
    m_transfer.Set(nullptr);
}

int32_t AUUsarTransfer::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUUsarTransfer::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

const CDatosPuerta* AUUsarTransfer::Registro() const {
    CBicho* t = m_transfer.Get();
    const auto* puerta = t ? dynamic_cast<const ComporPuerta*>(t->GetComportamiento()) : nullptr;
    return puerta ? &puerta->GetDatos() : nullptr;
}

bool AUUsarTransfer::IsPasoPequeno(const CDatosPuerta& d) const {
    return d.soloAgachado || d.soloCanijosDesc;
}

bool AUUsarTransfer::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_USA_TRANSFER:
        Usa(*orden);
        return true;
    case V_DEJA_DE_IR:
        if (m_fase != FASE_YENDO || !m_pCompor) return true;
        if (m_pCompor->GetModoPostura() == 0) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else {
            End(FIN_PROPIO);
        }
        return true;
    default:
        return false;
    }
}

void AUUsarTransfer::Usa(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    CBicho* objeto = orden.GetRef<CBicho>(0);
    if (!objeto) {
        End(FIN_PROPIO);
        return;
    }
    if (m_fase != FASE_QUIETO) End(FIN_OTRA_ORDEN);
    m_transfer.Set(objeto);
    m_bCruzado = m_bAgachadoPorEl = 0;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    const CDatosPuerta* d = Registro();
    // A door cut open with a torch, one in use or an object that is no door is not passed (the game's
    // side switch lets a unit through all the same when there is a door).
    const bool libre = d && !d->abribleConSoplete && !d->ocupada;
    if (!d || (!libre && !IsBandoConFlagJuego(m_pBicho))) {
        plat::Traza("AUUsarTransfer: %s no puede pasar por %s", m_pBicho->GetNombre(), objeto->GetNombre());
        m_transfer.Set(nullptr);
        return;
    }
    m_pCompor->SetOcupado(1);
    int32_t r = 1;
    bool acuse = true;
    if (IsEntradaAgua(d->modoAlEntrar)) {
        r = m_pCompor->GoToBicho(objeto, correr, postura, PUNTO_MANEJO_PUERTA);
        acuse = false;
    } else if (IsPasoPequeno(*d) && SituacionUnidad(m_pBicho) != SITUACION_TUMBADO) {
        r = m_pCompor->GoToBicho(objeto, correr, postura, PUNTO_MANEJO_PUERTA);
    } else if (d->sectorSalida) {
        r = m_pCompor->GoToPunto(d->puntoSalida, d->sectorSalida, correr, postura);
    }
    if (r != 0) {
        plat::Traza("AUUsarTransfer: %s no llega a %s", m_pBicho->GetNombre(), objeto->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarTransfer: %s va a %s", m_pBicho->GetNombre(), objeto->GetNombre());
    if (acuse) Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUUsarTransfer::Cruza() {
    if (m_bCruzado) return;
    m_bCruzado = 1;
    CBicho* objeto = m_transfer.Get();
    const CDatosPuerta* d = Registro();
    if (!objeto || !d || !m_pBicho) {
        End(FIN_PROPIO);
        return;
    }
    if (IsEntradaAgua(d->modoAlEntrar)) {
        // The engine's water placement beyond a door is not there yet: the unit stays where it is.
        plat::Traza("AUUsarTransfer: %s no entra en el agua tras %s", m_pBicho->GetNombre(), objeto->GetNombre());
    } else {
        if (!(m_pBicho->m_categoriasMundo & CMundo::CAT_VISI))
            if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, CMundo::CAT_VISI);
        if (m_bAgachadoPorEl && m_pCompor && SituacionUnidad(m_pBicho) == SITUACION_TUMBADO) {
            m_fase = FASE_LEVANTANDOSE;
            m_pCompor->CambiarPostura(0, nullptr);
        }
    }
    plat::Traza("AUUsarTransfer: %s cruza %s al escenario %d", m_pBicho->GetNombre(), objeto->GetNombre(),
                m_pBicho->GetEscenario());
    PlanAcercamientoObjeto(m_pBicho, objeto, false);
}

void AUUsarTransfer::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO: {
        if (!m_transfer.Get()) {
            End(FIN_PROPIO);
            return;
        }
        const CDatosPuerta* d = Registro();
        if (!d) return;
        if (!m_bCruzado && d->escenarioSalida == m_pBicho->GetEscenario()) Cruza();
        if (m_fase != FASE_YENDO) return;
        if (m == GESTOR_CUMPLIDO) {
            if (IsEntradaAgua(d->modoAlEntrar)) {
                Cruza();
                End(FIN_PROPIO);
            } else if (IsPasoPequeno(*d) && !m_bCruzado && SituacionUnidad(m_pBicho) != SITUACION_TUMBADO) {
                m_pCompor->StopMovimiento();
                m_pCompor->CambiarPostura(4, nullptr);
                m_bAgachadoPorEl = 1;
                m_fase = FASE_AGACHANDOSE;
            } else {
                End(FIN_PROPIO);
            }
        } else if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    }
    case FASE_AGACHANDOSE:
        if (m == GESTOR_CUMPLIDO) {
            CBicho* objeto = m_transfer.Get();
            if (objeto && m_pBicho->ColocaEnObjeto(objeto))
                Cruza();
            else
                End(FIN_PROPIO);
        } else if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_LEVANTANDOSE:
        if (m == GESTOR_CUMPLIDO || m == GESTOR_FALLADO) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
        }
        return;
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    default:
        // A door leads into no seat interior: nothing waits in the interior phases.
        End(FIN_PROPIO);
        return;
    }
}

void AUUsarTransfer::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_bAgachadoPorEl = m_bCruzado = 0;
    m_transfer.Set(nullptr);
}

void AUUsarTransfer::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info) info->bloque.flagsDesplazamiento |= HAB_A_PUERTA;
}

int32_t AUUsarTransfer::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU8(bEscribe, &m_bAgachadoPorEl, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bCruzado, flujo) != 0)
        return 1;
    if (m_fase < FASE_QUIETO || m_fase > FASE_LEVANTA_INTERIOR ||
        SerializeRefBichoReferencia(bEscribe, &m_transfer, flujo) != 0) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}
