// The knife thrower's order handling, phase machine, blow, landing place and saved form.
#include "Juego/AccionesUsuario/AULanzarCuchillo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {
// Cause code stored in the impact that Suelta sends to the victim, together with the thrower as
// the one responsible.
constexpr int32_t CAUSA_CUCHILLO = 2;
// Compared with the unit's m_modoMovimiento, while MODO_POSTURA_AGACHADO below is compared with
// GetModoPostura: the two numbers belong to different scales and can't be swapped.
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t MODO_POSTURA_AGACHADO = 4;
// Bit of the unit's status record: a knife to throw.
constexpr uint32_t OBJETOS_CUCHILLO = 0x200000;
} // namespace

// Returns the action to idle and drops every kind of target. Suelta picks its target by which of
// these fields is set, so a leftover dummy or unit from an earlier throw would win over a newly
// ordered point.
void AULanzarCuchillo::Limpia() {
    m_fase = FASE_QUIETO;
    m_bicho.Clear();
    m_duenoDummy.Clear();
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
}

// The state is cleared before the base class reads the node, so a failed load still leaves an idle
// action. The throw sound is loaded only on success, under the same code that Suelta plays.
int32_t AULanzarCuchillo::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    if (r == 0) LoadSonido(Codigo4("CUCH"));
    return r;
}

// Worked out anew from the unit's posture at each call and never stored, so Tick follows the lying
// or upright animation that fits the unit at that moment.
int32_t AULanzarCuchillo::GetAnimacion() const {
    return m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? ANIM_LANZAR_CUCHILLO_EN_TIERRA
                                                                       : ANIM_LANZAR_CUCHILLO;
}

// Returns false only for verbs of other actions; a null order or a refused throw still counts as
// handled. An accepted order stores the target, starts the animation and the turn, and leaves the
// release itself to Tick.
bool AULanzarCuchillo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    const int32_t v = orden->Verbo;
    if (v != V_LANZA_CUCHILLO_A_BICHO && v != V_LANZA_CUCHILLO_A_DUMMY && v != V_LANZA_CUCHILLO_A_POS)
        return false;
    if (!m_pBicho || !m_pCompor) return true;
    m_pCompor->SetOcupado(1);
    // A second order during a throw is refused, as is one without a knife. The busy mark set just
    // above is lifted only when idle, because a throw under way still needs it.
    if (m_fase != FASE_QUIETO || !m_pBicho->TieneItemDeTipo(TPB_CUCHILLO)) {
        plat::Traza("Accion de %s: no puede lanzar el cuchillo", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        if (m_fase == FASE_QUIETO) m_pCompor->SetOcupado(0);
        return true;
    }
    // Needed before the new target is stored, so that exactly one of unit, dummy owner or point
    // can be set afterwards.
    Limpia();
    float p[3] = {};
    const char* blanco = "un punto";
    if (v == V_LANZA_CUCHILLO_A_BICHO) {
        CBicho* b = orden->GetRef<CBicho>(0);
        m_bicho.Set(b);
        if (b) {
            std::memcpy(p, b->GetPosicion(), sizeof p);
            blanco = b->GetNombre();
        }
    } else if (v == V_LANZA_CUCHILLO_A_DUMMY) {
        CDummy* d = orden->GetRef<CDummy>(0);
        if (d && d->bicho) {
            // The dummy itself is not kept: Suelta asks the owner for it again, and so notices
            // when it has gone in the meantime.
            m_duenoDummy.Set(d->bicho);
            std::memcpy(p, d->pos, sizeof p);
            blanco = "un doble";
        }
    } else {
        const CPunto3D q = orden->GetPunto(0);
        // Only a point order fills m_punto. For units and dummies p serves just the turn, and the
        // position is read again on release, so a target that walks on is hit where it then
        // stands.
        m_punto[0] = p[0] = q.x, m_punto[1] = p[1] = q.y, m_punto[2] = p[2] = q.z;
        m_sector = orden->GetRef<CSector>(3);
    }
    plat::Traza("Accion de %s: lanza el cuchillo a %s", m_pBicho->GetNombre(), blanco);
    m_pCompor->PlayAnimacion(GetAnimacion());
    m_pCompor->TurnToPunto(p);
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_LANZANDO;
    return true;
}

// Fills pos and sector as a pair in three steps: the victim's place, then the nearest answer
// GetPosicionPermitida gives if that sector is barred, then the thrower's own place. Requires a
// valid m_pBicho and victim.
void AULanzarCuchillo::GetLugarCaida(CBicho* victima, float* pos, CSector** sector) const {
    // A unit in a vehicle: the knife falls by the vehicle.
    CBicho* lugar =
        victima->GetPadre() && victima->GetPadre()->GetOcupacionVehiculo() ? victima->GetPadre() : victima;
    std::memcpy(pos, lugar->GetPosicion(), 3 * sizeof(float));
    *sector = lugar->GetSector();
    // Permission is judged with the thrower's movement type and path flags, not the victim's.
    // Without a behaviour both count as 0.
    const int32_t modo = m_pCompor ? m_pCompor->GetTipoMovimiento() : 0;
    const uint32_t flags = m_pCompor ? m_pCompor->GetFlagsCamino(0) : 0;
    if (*sector && !IsSectorPermitido(*sector, m_pBicho, modo, flags)) {
        CSector* otro = nullptr;
        CPunto3D q;
        if (GetPosicionPermitida({pos[0], pos[1], pos[2]}, *sector, m_pBicho, &otro, &q, modo, flags) &&
            otro) {
            pos[0] = q.x, pos[1] = q.y, pos[2] = q.z;
            *sector = otro;
        } else {
            *sector = nullptr;
        }
    }
    // Reached both when the victim has no sector and when no permitted spot was found, since the
    // branch above nulls the sector in that case.
    if (!*sector) {
        std::memcpy(pos, m_pBicho->GetPosicion(), 3 * sizeof(float));
        *sector = m_pBicho->GetSector();
    }
    // The height comes from the final sector's plane at the final x and y, so it has to be
    // computed after every change of place above.
    if (*sector) pos[2] = GetServiciosMundo()->GetAlturaPlano(*sector, pos[0], pos[1]);
}

// Delivers the blow and puts the knife in the world. The phase moves on first, so an End that
// arrives while the impact is being handled can't release a second time.
void AULanzarCuchillo::Suelta() {
    m_fase = FASE_LANZADO;
    CBicho* cuchillo = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_CUCHILLO) : nullptr;
    if (!cuchillo) return;
    CBicho* victima = m_bicho.Get();
    const float* donde = nullptr;
    int32_t escenario = -1;
    // The dummy's owner is tested first. If the owner exists but its dummy is gone, no other
    // target is tried and donde stays null.
    if (CBicho* dueno = m_duenoDummy.Get()) {
        if (CDummy* d = GetDummyBicho(dueno)) {
            victima = dueno;
            donde = d->pos;
            escenario = GetServiciosMundo()->GetEscenarioSector(d->sector);
        }
    } else if (victima) {
        donde = victima->GetPosicion();
        escenario = victima->GetEscenario();
    } else if (m_sector) {
        donde = m_punto;
        escenario = GetServiciosMundo()->GetEscenarioSector(m_sector);
    }
    // The target vanished before the release: no sound, no impact, and the knife stays in the
    // inventory. The phase is already FASE_LANZADO, so Tick ends the action as usual.
    if (!donde) return;
    PlaySonidoPos(Codigo4("CUCH"), donde, escenario, m_pBicho->GetNombre(), 0.75f);
    float pos[3];
    CSector* sector = nullptr;
    if (victima) {
        CDatosImpacto impacto;
        impacto.fuente = m_pBicho;
        impacto.causa.Set(CAUSA_CUCHILLO, -1, m_pBicho);
        // Position and sector of the impact are the thrower's, telling the victim where the blow
        // came from.
        std::memcpy(impacto.pos, m_pBicho->GetPosicion(), sizeof impacto.pos);
        impacto.sector = m_pBicho->GetSector();
        plat::Traza("Accion de %s: el cuchillo alcanza a %s", m_pBicho->GetNombre(), victima->GetNombre());
        victima->RecibeMensaje(MSG_IMPACTO, &impacto);
        // Asked for after the impact has been handled, so the knife falls by the place the victim
        // has then.
        GetLugarCaida(victima, pos, &sector);
    } else {
        std::memcpy(pos, m_punto, sizeof pos);
        sector = m_sector;
    }
    m_pBicho->DropItemEn(cuchillo, pos, sector, GetServiciosMundo()->GetEscenarioSector(sector));
}

// Moves FASE_LANZANDO to FASE_LANZADO through Suelta, and from there to idle through End. The base
// PreTick runs last, even without a unit or behaviour.
void AULanzarCuchillo::Tick() {
    if (m_pCompor && m_pBicho) {
        const int32_t anim = GetAnimacion();
        const int32_t estado = m_pCompor->GetEstadoAnimacion();
        switch (m_fase) {
        case FASE_LANZANDO: {
            // With time marks the knife leaves on the marked frame. Without them it leaves once
            // the animation stops running (state other than 1), or at once if the unit lacks that
            // animation.
            const bool marcas = m_pBicho->TieneMarcasTiempo(anim);
            if (marcas ? m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""))
                       : (!m_pCompor->TieneAnimacion(anim) || estado != 1))
                Suelta();
            break;
        }
        case FASE_LANZADO:
            // Done once the throw is over and the turn has stopped, whether it finished or failed.
            if (estado != 1 && m_pCompor->GetEstadoMovimiento() != GESTOR_EN_MARCHA) End(FIN_PROPIO);
            break;
        default:
            break;
        }
    }
    PreTick();
}

// Ending during the wind-up still throws the knife. That must come before Limpia, which forgets
// the target.
void AULanzarCuchillo::End(int32_t modo) {
    if (m_fase == FASE_LANZANDO) Suelta();
    if (m_pCompor) {
        // On death the animation is left alone, so it isn't cut off by this action. A crouched
        // unit also keeps its busy mark.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        if (m_pCompor->GetModoPostura() != MODO_POSTURA_AGACHADO) m_pCompor->SetOcupado(0);
    }
    Limpia();
}

// Adds its bit with OR on top of what the base class has filled in, so bits set by others survive.
void AULanzarCuchillo::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_CUCHILLO)) info->flagsObjetos |= OBJETOS_CUCHILLO;
}

// The order of the calls is the saved layout and serves both directions. Returns 0 on success, 1
// on failure, and a failure leaves the action idle.
int32_t AULanzarCuchillo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // References pass through locals, so a read touches the members only after the checks below
    // have accepted the record.
    CBicho* bicho = m_bicho.Get();
    CBicho* dueno = m_duenoDummy.Get();
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeDato12(bEscribe, m_punto, &m_sector, flujo) ||
        SerializeRefBicho(bEscribe, &bicho, flujo) || SerializeRefBicho(bEscribe, &dueno, flujo)) {
        Limpia();
        return 1;
    }
    if (bEscribe) return 0;
    // A phase outside 0 to 2 would match no case in Tick and leave the action active for good; a
    // dummy's owner without a dummy would give Suelta no target.
    if (m_fase < FASE_QUIETO || m_fase > FASE_LANZADO || (dueno && !GetDummyBicho(dueno))) {
        plat::Traza("AULanzarCuchillo: fase %d o doble sin figura en la partida", int(m_fase));
        Limpia();
        return 1;
    }
    m_bicho.Set(bicho);
    m_duenoDummy.Set(dueno);
    return 0;
}
