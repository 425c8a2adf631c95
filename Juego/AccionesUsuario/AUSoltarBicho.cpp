// Dropping an item: the free place beside the unit, the turn, the dropping animation and its timed
// event, and the saved form.
#include "Juego/AccionesUsuario/AUSoltarBicho.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

constexpr int32_t SITUACION_BUCEANDO = 6;
// Placement kinds of a dropped item: under water, on the ground.
constexpr int32_t COLOCA_BUCEANDO = 0;
constexpr int32_t COLOCA_SUELO = 4;
constexpr uint32_t MASCARA_BARCA = 0x8;

} // namespace

// Only the action's own fields are reset. The busy mark, the movement and the engine's automatic
// mode are given back by End, which calls this last.
void AUSoltarBicho::Limpia() {
    m_fase = FASE_QUIETO;
    m_objeto.Set(nullptr);
    m_lugar[0] = m_lugar[1] = m_lugar[2] = 0.0f;
    m_pSectorLugar = nullptr;
    m_bSoltado = 0;
    m_animacion = -1;
}

int32_t AUSoltarBicho::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUSoltarBicho::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Asked both when the place is sought and when the item is put down, so a unit that has begun or
// stopped diving in between gets the kind that fits it now.
int32_t AUSoltarBicho::TipoColocacion() const {
    return SituacionUnidad(m_pBicho) == SITUACION_BUCEANDO ? COLOCA_BUCEANDO : COLOCA_SUELO;
}

// Returns -1 when the posture has no dropping animation. An item whose mask has bit 0x8 gets
// TIRAR_ZODIAK in posture 0 but -1 in posture 4, and Tick then drops it without playing anything.
int32_t AUSoltarBicho::EligeAnimacion() const {
    const bool barca = (AUCoger::GetMascaraObjeto(m_objeto.Get()) & MASCARA_BARCA) != 0;
    switch (m_pCompor ? m_pCompor->GetModoPostura() : -1) {
    case 0:
        return IndexOfAnimacion(barca ? "TIRAR_ZODIAK" : "SOLTAR");
    case 4:
        return barca ? -1 : IndexOfAnimacion("SOLTAR_EN_TIERRA");
    default:
        return -1;
    }
}

// The item is still ours to drop: in the inventory, not reserved by another deed, the unit riding
// in nothing.
bool AUSoltarBicho::IsObjetoUsable() const {
    CBicho* o = m_objeto.Get();
    if (!o || !m_pBicho || m_pBicho->GetPadre() || o->GetPortador() != m_pBicho) return false;
    return m_pBicho->GetObjetoEnUso(nullptr) != o;
}

bool AUSoltarBicho::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    switch (orden->Verbo) {
    case V_SUELTA_BICHO_DESDE_JUEGO:
        Inicia(*orden);
        return true;
    case V_DEJA_DE_IR:
        // Only the turn can be called off; once the animation has begun the order is swallowed and
        // the drop goes on.
        if (m_fase == FASE_GIRANDO) End(FIN_PROPIO);
        return true;
    default:
        return false;
    }
}

void AUSoltarBicho::Inicia(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    CBicho* objeto = orden.GetRef<CBicho>(1);
    // Repeating the order for the item already in hand must not restart the turn or the animation.
    if (objeto && objeto == m_objeto.Get()) return;
    m_pCompor->StopMovimiento();
    // Set before the check because IsObjetoUsable reads the member; a null item fails there too,
    // which is why objeto can be used freely below.
    m_objeto.Set(objeto);
    if (!IsObjetoUsable()) {
        plat::Traza("AUSoltarBicho: %s no puede soltar %s", m_pBicho->GetNombre(), objeto ? objeto->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    CSector* sector = nullptr;
    if (!objeto->GetVolumenColision()) {
        // An item without a footprint takes no room: it goes down at the unit's feet.
        const float* p = m_pBicho->GetPosicion();
        m_lugar[0] = p[0], m_lugar[1] = p[1], m_lugar[2] = p[2];
        sector = m_pBicho->GetSector();
    } else if (!FindPosicionLibreJunto(m_pBicho, objeto, m_lugar, &sector, TipoColocacion(), nullptr, false, 0)) {
        plat::Traza("AUSoltarBicho: %s no tiene sitio para %s", m_pBicho->GetNombre(), objeto->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_pSectorLugar = sector;
    // The unit faces the chosen place first; Tick waits for this turn before it starts the
    // animation.
    m_pCompor->TurnToPunto(m_lugar);
    m_fase = FASE_GIRANDO;
    plat::Traza("AUSoltarBicho: %s va a soltar %s", m_pBicho->GetNombre(), objeto->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Reached from the animation's mark, from its end and from End. The m_bSoltado guard lets the item
// go only once, and a call that finds no room leaves the flag at 0, so a later one may try again.
void AUSoltarBicho::Deja() {
    CBicho* objeto = m_objeto.Get();
    if (!objeto || !m_pBicho || m_bSoltado) return;
    // The place may have been taken during the animation: then the item stays in the inventory.
    if (objeto->GetVolumenColision() &&
        !FindPosicionLibrePorTipo(m_pBicho, objeto, m_lugar, m_pSectorLugar, m_pBicho->GetAngulo(), TipoColocacion(),
                                  nullptr, false)) {
        plat::Traza("AUSoltarBicho: %s ya no tiene sitio para %s", m_pBicho->GetNombre(), objeto->GetNombre());
        return;
    }
    if (m_pCompor) m_pCompor->SetOcupado(1);
    // The script hears of it before the drop, while the item is still in the unit's inventory.
    if (CMundo* m = GetMundo())
        if (ISeccionesScript* g = m->GetScript()) g->OnSacaObjeto(objeto, m_pBicho);
    m_pBicho->DropItemEn(objeto, m_lugar, m_pSectorLugar, m_pBicho->GetEscenario());
    m_bSoltado = 1;
    plat::Traza("AUSoltarBicho: %s suelta %s", m_pBicho->GetNombre(), objeto->GetNombre());
}

void AUSoltarBicho::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    if (m_fase == FASE_GIRANDO) {
        // The item can be lost while the unit turns, so it is checked on every tick and not just
        // when the order comes.
        if (!IsObjetoUsable()) {
            End(FIN_PROPIO);
            return;
        }
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        if (mov == GESTOR_EN_MARCHA) return;
        if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            return;
        }
        m_pCompor->SetOcupado(1);
        // Turned off for as long as the drop lasts; End turns it on again on every way out.
        m_pBicho->SetMotorAutomatico(false);
        m_animacion = EligeAnimacion();
        if (m_animacion >= 0) m_pCompor->PlayAnimacion(m_animacion);
        m_fase = FASE_SOLTANDO;
        return;
    }
    // The animation is the posture's, chosen again after a saved game was read.
    if (m_animacion < 0) m_animacion = EligeAnimacion();
    // After the drop the unit no longer carries the item, so the check would fail; m_bSoltado
    // keeps the rest of the animation from being taken for a loss.
    if (!IsObjetoUsable() && !m_bSoltado) {
        plat::Traza("AUSoltarBicho: %s pierde %s", m_pBicho->GetNombre(),
                    m_objeto.Get() ? m_objeto.Get()->GetNombre() : "-");
        End(FIN_PROPIO);
        return;
    }
    // Without an animation the state counts as 2, not playing, so this same tick goes on to the
    // drop and the end.
    const int32_t estado = m_animacion >= 0 ? m_pCompor->GetEstadoAnimacion() : 2;
    if (estado == 1) {
        const int32_t marca = m_pBicho->TieneMarcasTiempo(m_animacion) ? m_pBicho->GetMarcaTiempo(m_animacion, "") : -1;
        // While the animation plays, the item leaves the hand at its marked frame. The voice
        // follows only if Deja really found room.
        if (marca >= 0 && !m_bSoltado && m_pBicho->EstaEnFrame(m_animacion, marca)) {
            Deja();
            if (m_bSoltado) PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        }
        return;
    }
    // This drops the item when there is no animation or it has no time marks. If it has marks but
    // the frame was missed, End makes the drop, as the phase is still FASE_SOLTANDO.
    if (!m_bSoltado && (m_animacion < 0 || !m_pBicho->TieneMarcasTiempo(m_animacion))) Deja();
    End(FIN_PROPIO);
}

void AUSoltarBicho::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE && m_animacion >= 0) m_pCompor->StopAnimacion();
    // Cutting the action short during the animation still puts the item down, while during the
    // turn it stays in the inventory. This must come before the busy mark is cleared, because Deja
    // sets it, and before Limpia, which forgets the item and its place.
    if (!m_bSoltado && m_fase == FASE_SOLTANDO && IsObjetoUsable()) Deja();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

int32_t AUSoltarBicho::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0) return 1;
    // The phase is checked only when reading, and before the other fields are read. The animation
    // is not saved: Limpia leaves it at -1 and Tick chooses it again.
    if ((!bEscribe && m_fase != FASE_QUIETO && m_fase != FASE_GIRANDO && m_fase != FASE_SOLTANDO) ||
        SerializeRefBichoReferencia(bEscribe, &m_objeto, flujo) != 0 ||
        SerializeF32s(bEscribe, m_lugar, 3, flujo) != 0 || SerializeRefEnte(bEscribe, &m_pSectorLugar, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bSoltado, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUSoltarBicho: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
