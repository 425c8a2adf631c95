// The explosives action: placing, numbering, setting off and disarming, what it publishes for the
// interface's explosive tools, and its saved form.
#include "Juego/AccionesUsuario/AUManejarExplosivos.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

// The handling point a disarming unit walks to.
constexpr int32_t PUNTO_MANEJO_MINA = 2;
// Tolerance for skipping the turn: a unit that arrives already facing the mine this closely starts
// the disarm animation at once, otherwise it turns first.
constexpr float GRADOS_DELANTE_MINA = 2.0f;
// What the unit's record shows of this action.
constexpr uint32_t ESTADO2_EXPLOSIVOS = 0x1000000u;
// Bits of flagsUso that TakeResultado sets while the matching count is above zero and clears when
// it reaches zero.
constexpr uint32_t USO_BOMBA_TIEMPO = 0x2u, USO_BOMBA_ACT = 0x4u;
constexpr uint32_t USO_MINA = 0x2000000u, USO_MINA_CONTRACARRO = 0x4000000u;
constexpr uint32_t OBJETOS_ACTIVADOR = 0x1000u;
constexpr uint32_t UNIDAD_SENUELO_SUENA = 0x4u, UNIDAD_SENUELO_CALLA = 0x8u;
// Published as both codigoAccion and resultadoAccion while the drop or disarm animation is
// running.
constexpr int32_t CODIGO_MANOS_OCUPADAS = 7;

// The cast holds just for the four explosive types, so the type is tested first. Callers can pass
// a null or unrelated object and need only test the result.
CDatosExplosivo* Datos(const CBicho* b) {
    const int32_t t = b ? b->GetTipoObjeto() : 0;
    if (t != TPB_BOMBA && t != TPB_BOMBA_ACT && t != TPB_MINA && t != TPB_MINACONTRACARRO) return nullptr;
    return static_cast<CDatosExplosivo*>(b->GetDatosTipo());
}

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

bool IsMina(int32_t tipo) {
    return tipo == TPB_MINA || tipo == TPB_MINACONTRACARRO;
}

} // namespace

// Lets go of the reference and does nothing more: no item is dropped and no mine is told anything.
// Those effects belong to End and Abandona, which must have run before.
AUManejarExplosivos::~AUManejarExplosivos() {
    m_explosivo.Set(nullptr);
}

// Plain reset without side effects. Calling it in the middle of a phase would lose a pending drop
// or leave a mine waiting, so running work goes through Abandona, which calls this last.
void AUManejarExplosivos::Limpia() {
    m_fase = FASE_QUIETO;
    m_explosivo.Set(nullptr);
    m_bColocado = 0;
    m_bDesactivacionEnviada = 0;
    m_puntoSoltar[0] = m_puntoSoltar[1] = m_puntoSoltar[2] = 0.0f;
    m_pSectorSoltar = nullptr;
    m_animacion = -1;
}

int32_t AUManejarExplosivos::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Zero means "no number". Deja numbers from the published count plus one, so a first bomb gets 1
// and does not collide with it.
int32_t AUManejarExplosivos::GetNumeroBomba(const CBicho* bomba) {
    const CDatosExplosivo* d = bomba && bomba->GetTipoObjeto() == TPB_BOMBA_ACT ? Datos(bomba) : nullptr;
    // The record's second word holds the number the unit gave the bomb.
    return d && (d->flags & FLAG_NUMERADA) ? d->reservado : 0;
}

// Asked again at each step of the disarm, because the mine may have gone off or been dealt with
// while the unit was walking, turning or playing the animation.
bool AUManejarExplosivos::IsMinaViva() const {
    return IsMinaVisibleParaBando(m_explosivo.Get(), m_pBicho);
}

// Posture is read when the turn ends, not when the order came, so a unit that changed posture on
// the way gets the matching animation.
int32_t AUManejarExplosivos::AnimacionSoltar() const {
    return IndexOfAnimacion(m_pCompor && m_pCompor->GetModoPostura() != 0 ? "SOLTAR_EN_TIERRA" : "SOLTAR");
}

// Returns how far bomb numbers are shifted, 0 or 1. Without an activator in the inventory and its
// bit in flagsObjetos there is no shift. With them, the shift is 1 if the sounding bit is set and
// the decoy is whole, if the silencing bit is set, or if the decoy is broken.
int32_t AUManejarExplosivos::GetDesplazamientoDetonacion(const InfoManejable* info) const {
    if (!m_pBicho || !info) return 0;
    CBicho* activador = m_pBicho->GetItemDeTipo(TPB_ACTIVADOR);
    if (!activador || !(info->bloque.flagsObjetos & OBJETOS_ACTIVADOR)) return 0;
    const auto* da = static_cast<const CDatosActivador*>(activador->GetDatosTipo());
    const CBicho* senuelo = da ? da->senuelo : nullptr;
    const auto* ds = senuelo && senuelo->GetTipoObjeto() == TPB_SENUELO
                         ? static_cast<const CDatosSenuelo*>(senuelo->GetDatosTipo())
                         : nullptr;
    const uint32_t u = info->bloque.flagsUnidad;
    if ((u & UNIDAD_SENUELO_SUENA) && ds && ds->roto == 0) return 1;
    if (u & UNIDAD_SENUELO_CALLA) return 1;
    return ds && ds->roto != 0 ? 1 : 0;
}

// --- orders --------------------------------------------------------------------------------------

bool AUManejarExplosivos::OnNuevaOrden(const COrdenBicho* orden) {
    // False tells the caller that this action did not take the order; true is returned even when
    // the order was taken and then refused with a voice.
    if (!orden) return false;
    const int32_t v = orden->Verbo;
    switch (v) {
    case V_PON_BOMBA_ACT_EN_POSICION:
        Coloca(*orden, TPB_BOMBA_ACT);
        return true;
    case V_PON_BOMBA_TIEMPO_EN_POSICION:
        Coloca(*orden, TPB_BOMBA);
        return true;
    case V_PON_MINA_EN_POSICION:
        Coloca(*orden, TPB_MINA);
        return true;
    case V_PON_MINACONTRACARRO_EN_POSICION:
        Coloca(*orden, TPB_MINACONTRACARRO);
        return true;
    case V_DESACTIVA_EXPLOSIVO:
        Desactiva(*orden);
        return true;
    case V_DEJA_DE_IR:
        // Abandona settles the running phase and returns it to FASE_QUIETO, so End finds no drop
        // or disarm left to finish and just has to free the motor, the movement and the busy mark.
        Abandona(true);
        End(FIN_PROPIO);
        return true;
    default:
        // The detonation verbs are used as a consecutive range: V_ACTIVA_BOMBA_1 + 2 becomes bomb
        // 3. A verb inserted between them would shift the numbers.
        if (v >= V_ACTIVA_BOMBA_1 && v <= V_ACTIVA_BOMBA_6) {
            Detona(v - V_ACTIVA_BOMBA_1 + 1);
            return true;
        }
        return false;
    }
}

// Reserves the carried item, picks a place to stand and a place to drop, and starts the walk; Tick
// does the rest. Each refusal leaves the phase at FASE_QUIETO, so End drops nothing and merely
// undoes the reservation.
void AUManejarExplosivos::Coloca(const COrdenBicho& orden, int32_t tipo) {
    // Must come before anything is stored: it finishes the previous job and then wipes the phase,
    // the reference and the drop point.
    Abandona(true);
    if (!m_pCompor || !m_pBicho) return;
    CBicho* explosivo = m_pBicho->GetItemDeTipo(tipo);
    if (!explosivo) {
        plat::Traza("AUManejarExplosivos: %s no lleva explosivo de tipo %d", m_pBicho->GetNombre(), int(tipo));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // The reference is set before the search for a place because Abandona compares it with the
    // object in use to release the reservation if the search fails.
    m_explosivo.Set(explosivo);
    m_pBicho->SetObjetoEnUso(explosivo, 1);
    m_pCompor->SetOcupado(1);
    // The order's point, or the nearest the unit may stand at.
    CSector* sector = orden.GetRef<CSector>(3);
    CPunto3D p = orden.GetPunto(0);
    // An order into a sector the unit may not enter is moved to a permitted point. If there is
    // none, sector becomes null and the test below refuses the order before any search.
    if (sector && !IsSectorPermitido(sector, m_pBicho, 0, 0)) {
        CPunto3D q;
        CSector* permitido = nullptr;
        sector = GetPosicionPermitida(p, sector, m_pBicho, &permitido, &q, 0, 0) ? permitido : nullptr;
        p = q;
    }
    float pie[3] = {};
    CSector* sectorPie = nullptr;
    uint32_t rumbo = 0;
    const float punto[3] = {p.x, p.y, p.z};
    // The chain relies on its order: the walk is requested only once both the standing place and
    // the drop place are known. The standing place is needed just here, while the drop point stays
    // in members because Tick uses it after the walk.
    if (!sector || !FindSitioDejarObjeto(m_pBicho, explosivo, punto, sector, pie, &sectorPie, &rumbo, m_puntoSoltar,
                               &m_pSectorSoltar) ||
        !sectorPie || !m_pSectorSoltar ||
        m_pCompor->GoToPosicionYGira(pie, sectorPie, rumbo, orden.Correr == 1 ? 1 : 0,
                                     m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUManejarExplosivos: %s no tiene donde poner %s", m_pBicho->GetNombre(), explosivo->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_A_SOLTAR;
    plat::Traza("AUManejarExplosivos: %s va a poner %s en (%.0f, %.0f, %.0f)", m_pBicho->GetNombre(),
                explosivo->GetNombre(), double(m_puntoSoltar[0]), double(m_puntoSoltar[1]), double(m_puntoSoltar[2]));
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Sets off the remote bombs that answer to the number. It does not abandon running work at the
// start; the End call at the bottom settles it, so a drop in progress lands after the loop and is
// not among the bombs tried.
void AUManejarExplosivos::Detona(int32_t numero) {
    if (!m_pCompor || !m_pBicho) return;
    // The shift is taken off the ordered number before comparing: with a shift of 1, an order for
    // bomb 3 looks for a record holding 2.
    const int32_t d = GetDesplazamientoDetonacion(&m_pCompor->GetInfo());
    int32_t detonadas = 0;
    // A copy: a bomb that goes off may change the owner's list.
    const std::vector<CBicho*> bombas = m_pCompor->GetBombasArmadas();
    for (CBicho* b : bombas) {
        const CDatosExplosivo* e = Datos(b);
        if (!e || b->GetTipoObjeto() != TPB_BOMBA_ACT || (e->flags & CDatosExplosivo::EXPLOTADO) ||
            e->reservado != numero - d)
            continue;
        // A bomb held by someone who is not an enemy is passed over; one lying free or carried by
        // an enemy goes off.
        const CBicho* portador = b->GetPortador();
        if (portador &&
            !GetServiciosMundo()->IsBandoEnemigo(portador->GetBandoActual(), m_pBicho->GetBandoActual()))
            continue;
        plat::Traza("AUManejarExplosivos: %s activa %s (bomba %d)", m_pBicho->GetNombre(), b->GetNombre(),
                    int(numero));
        // Deja sends this same message to the other kinds as soon as they are put down, but leaves
        // it out for remote bombs, which get it here instead.
        b->RecibeMensaje(MSG_ARMA, m_pBicho);
        ++detonadas;
    }
    if (detonadas == 0) plat::Traza("AUManejarExplosivos: %s no tiene bomba %d", m_pBicho->GetNombre(), int(numero));
    // The order is carried out whether or not a bomb answered: done, with the unit's word for it.
    Finish(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUManejarExplosivos::Desactiva(const COrdenBicho& orden) {
    Abandona(true);
    if (!m_pCompor || !m_pBicho) return;
    CBicho* mina = orden.GetRef<CBicho>(0);
    // Tested before anything is reserved or sent, so a refusal leaves no mine expecting the unit.
    if (!IsMinaVisibleParaBando(mina, m_pBicho)) {
        plat::Traza("AUManejarExplosivos: %s no conoce mina viva en %s", m_pBicho->GetNombre(), Nombre(mina));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_explosivo.Set(mina);
    m_pCompor->SetOcupado(1);
    m_pCompor->GoToBicho(mina, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO_MINA);
    // Paired with MSG_NO_VIENE, which Abandona sends from any of the disarm phases. Leaving those
    // phases without passing through Abandona would keep the mine waiting.
    mina->RecibeMensaje(MSG_VIENE, m_pBicho);
    m_fase = FASE_A_MINA;
    plat::Traza("AUManejarExplosivos: %s va a desactivar %s", m_pBicho->GetNombre(), mina->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// --- the phases ----------------------------------------------------------------------------------

void AUManejarExplosivos::Deja() {
    CBicho* explosivo = m_explosivo.Get();
    // Tick, End and Abandona can each ask for the drop; m_bColocado makes it happen once.
    if (!explosivo || !m_pBicho || m_bColocado) return;
    // Given away or dropped on the way: nothing is put down.
    if (explosivo->GetPortador() != m_pBicho) {
        plat::Traza("AUManejarExplosivos: %s ya no lleva %s", m_pBicho->GetNombre(), explosivo->GetNombre());
        // Marked as placed although nothing went down, so that later frames and End do not try
        // again.
        m_bColocado = 1;
        return;
    }
    const int32_t tipo = explosivo->GetTipoObjeto();
    // Cleared before a stack is split: afterwards m_explosivo names the separated mine, and the
    // comparison in Abandona would no longer match the stack that was reserved.
    if (m_pBicho->GetObjetoEnUso(nullptr) == explosivo) m_pBicho->ClearObjetoEnUso();
    if (!m_pSectorSoltar) return;
    CDatosExplosivo* d = Datos(explosivo);
    // A stack of 3 leaves 2 in the inventory and one new mine to drop. The last mine is not split;
    // its own item goes down.
    if (IsMina(tipo) && d && d->cantidad > 1) {
        // One mine of the stack goes down; the rest stay in the inventory.
        CBicho* una = CGeneradorMacros::CreaMina(m_puntoSoltar[0], m_puntoSoltar[1], m_puntoSoltar[2],
                                                 m_pSectorSoltar, tipo == TPB_MINACONTRACARRO,
                                                 m_pBicho->GetBandoActual());
        if (!una) {
            plat::Traza("AUManejarExplosivos: %s no puede separar una mina de %s", m_pBicho->GetNombre(),
                        explosivo->GetNombre());
            m_bColocado = 1;
            return;
        }
        // The count falls only after the new mine exists, so a failed creation costs the unit
        // nothing. The new mine then enters the inventory and leaves it through the same
        // DropItemEn as any other explosive.
        d->cantidad--;
        m_pBicho->AddItem(una, true, -1, -1);
        m_explosivo.Set(una);
        explosivo = una;
        d = Datos(una);
    }
    m_pBicho->DropItemEn(explosivo, m_puntoSoltar, m_pSectorSoltar, m_pBicho->GetEscenario());
    m_bColocado = 1;
    if (tipo == TPB_BOMBA_ACT) {
        if (m_pCompor) m_pCompor->RegistraBomba(explosivo);
        if (d && m_pCompor) {
            // The number follows the count last published by TakeResultado: with two bombs
            // counted, this one becomes 3. Without FLAG_NUMERADA the bomb would neither be counted
            // there nor show a number.
            d->reservado = m_pCompor->GetInfo().bloque.numBombasColocadas + 1;
            d->flags |= FLAG_NUMERADA;
            d->bandoDueno = m_pBicho->GetBandoActual();
        }
        plat::Traza("AUManejarExplosivos: %s pone %s, bomba %d", m_pBicho->GetNombre(), explosivo->GetNombre(),
                    d ? int(d->reservado) : 0);
        return;
    }
    explosivo->RecibeMensaje(MSG_ARMA, m_pBicho);
    plat::Traza("AUManejarExplosivos: %s pone %s armada", m_pBicho->GetNombre(), explosivo->GetNombre());
}

void AUManejarExplosivos::EnviaDesarme() {
    // The flag keeps the mine from getting the message twice, since Tick, End and Abandona all
    // come through here.
    if (m_bDesactivacionEnviada) return;
    if (IsMinaViva()) {
        CBicho* mina = m_explosivo.Get();
        mina->RecibeMensaje(MSG_DESARMA, m_pBicho);
        m_bDesactivacionEnviada = 1;
        plat::Traza("AUManejarExplosivos: %s desactiva %s", m_pBicho->GetNombre(), mina->GetNombre());
    }
}

void AUManejarExplosivos::Tick() {
    // Runs even when the action is idle, ahead of the phase test.
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_A_SOLTAR:
        if (mov == GESTOR_CUMPLIDO) {
            if (!m_pSectorSoltar) {
                End(FIN_PROPIO);
                return;
            }
            m_pCompor->TurnToPunto(m_puntoSoltar);
            m_fase = FASE_GIRANDO_SOLTAR;
        } else if (mov == GESTOR_FALLADO) {
            plat::Traza("AUManejarExplosivos: %s no llega a donde poner %s", m_pBicho->GetNombre(),
                        Nombre(m_explosivo.Get()));
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO_SOLTAR:
        // Any end of the turn will do, a failed one included: the drop goes ahead with whatever
        // facing the unit has.
        if (mov == GESTOR_EN_MARCHA) return;
        // Switched off for the animation; End switches it on again.
        m_pBicho->SetMotorAutomatico(false);
        m_animacion = AnimacionSoltar();
        m_pCompor->PlayAnimacion(m_animacion);
        m_fase = FASE_SOLTANDO;
        return;
    case FASE_SOLTANDO: {
        // The animation index is not part of the saved form, so a game loaded in this phase works
        // it out again here.
        if (m_animacion < 0) m_animacion = AnimacionSoltar();
        // With no such animation the state is taken as 2, which ends the action at once; End then
        // sees that nothing was placed and calls Deja, so the explosive still lands.
        const int32_t a = m_animacion >= 0 ? m_pCompor->GetEstadoAnimacion() : 2;
        if (!m_bColocado && a == 1) {
            // The drop moment: the first timed event, else the first frame.
            const int32_t marca =
                m_pBicho->TieneMarcasTiempo(m_animacion) ? m_pBicho->GetMarcaTiempo(m_animacion, "") : 0;
            if (m_pBicho->EstaEnFrame(m_animacion, std::max(marca, 0))) Deja();
        }
        // Also the way out when the drop frame was never seen: End performs the missing drop
        // before it clears the phase.
        if (a == 2 || a == 3 || a == 0) End(FIN_PROPIO);
        return;
    }
    case FASE_A_MINA:
        if (mov == GESTOR_CUMPLIDO) {
            if (!IsMinaViva()) {
                End(FIN_PROPIO);
            } else if (IsBichoDelante(m_pBicho, m_explosivo.Get(), GRADOS_DELANTE_MINA)) {
                m_pCompor->PlayAnimacion(IndexOfAnimacion("DESACTIVAR_EXPLOSIVO"));
                m_fase = FASE_DESACTIVANDO;
            } else {
                m_pCompor->TurnToPunto(m_explosivo.Get()->GetPosicion());
                m_fase = FASE_GIRANDO_MINA;
            }
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO_MINA:
        if (mov != GESTOR_CUMPLIDO) return;
        if (IsMinaViva()) {
            m_pCompor->PlayAnimacion(IndexOfAnimacion("DESACTIVAR_EXPLOSIVO"));
            m_fase = FASE_DESACTIVANDO;
        } else {
            End(FIN_PROPIO);
        }
        return;
    case FASE_DESACTIVANDO:
        // State 1 means still playing; any other state counts as finished. If the mine is gone by
        // then, the action ends without the voice.
        if (m_pCompor->GetEstadoAnimacion() == 1) return;
        if (IsMinaViva()) {
            EnviaDesarme();
            // Moves on before End so that the disarm is not attempted again, yet Abandona still
            // includes this phase when it sends MSG_NO_VIENE.
            m_fase = FASE_DESACTIVADA;
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        }
        End(FIN_PROPIO);
        return;
    default:
        // A game saved in FASE_DESACTIVADA is accepted on loading and ends here at its next tick.
        End(FIN_PROPIO);
        return;
    }
}

// Ends what runs: a drop cut short still lands, a disarm cut short during its animation still disarms,
// and a mine that was coming to be disarmed hears that nobody comes.
void AUManejarExplosivos::Abandona(bool paraAnimacion) {
    if (m_fase == FASE_SOLTANDO && !m_bColocado) Deja();
    if (m_fase == FASE_DESACTIVANDO) EnviaDesarme();
    if (m_fase == FASE_A_MINA || m_fase == FASE_GIRANDO_MINA || m_fase == FASE_DESACTIVANDO ||
        m_fase == FASE_DESACTIVADA)
        if (CBicho* mina = m_explosivo.Get()) mina->RecibeMensaje(MSG_NO_VIENE, m_pBicho);
    // An idle action does not stop the animation, since what is playing then was not started by
    // its current phase.
    if (paraAnimacion && m_pCompor && m_fase != FASE_QUIETO) m_pCompor->StopAnimacion();
    // A placement refused before its walk leaves no item reserved.
    if (CBicho* e = m_explosivo.Get(); e && m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) == e)
        m_pBicho->ClearObjetoEnUso();
    // Last, because everything above reads the phase and the reference.
    Limpia();
}

void AUManejarExplosivos::End(int32_t modo) {
    // Pending work is finished first, while the phase still tells what it is. Abandona repeats
    // both tests below, but the two flags turn those repeats into no-ops.
    if (m_fase == FASE_SOLTANDO && !m_bColocado) Deja();
    if (m_fase == FASE_DESACTIVANDO) EnviaDesarme();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    // Ending by FIN_MUERTE leaves the current animation alone; other endings stop it.
    Abandona(modo != FIN_MUERTE);
}

// --- what the interface reads --------------------------------------------------------------------

void AUManejarExplosivos::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho || !m_pCompor) return;
    InfoManejable::CBloque& b = info->bloque;
    b.flagsEstado2 |= ESTADO2_EXPLOSIVOS;
    b.numBombasTiempo = m_pBicho->CountItemsDeTipo(TPB_BOMBA);
    b.flagsUso = b.numBombasTiempo > 0 ? b.flagsUso | USO_BOMBA_TIEMPO : b.flagsUso & ~USO_BOMBA_TIEMPO;
    b.numBombasRemotas = m_pBicho->CountItemsDeTipo(TPB_BOMBA_ACT);
    b.flagsUso = b.numBombasRemotas > 0 ? b.flagsUso | USO_BOMBA_ACT : b.flagsUso & ~USO_BOMBA_ACT;
    // Mines are stacked in one item, so the figure comes from the record and not from counting
    // items: a single item with cantidad 4 publishes 4.
    if (const CDatosExplosivo* d = Datos(m_pBicho->GetItemDeTipo(TPB_MINA))) {
        b.numMinas = d->cantidad;
        b.flagsUso = d->cantidad ? b.flagsUso | USO_MINA : b.flagsUso & ~USO_MINA;
    }
    if (const CDatosExplosivo* d = Datos(m_pBicho->GetItemDeTipo(TPB_MINACONTRACARRO))) {
        b.numMinasContracarro = d->cantidad;
        b.flagsUso = d->cantidad ? b.flagsUso | USO_MINA_CONTRACARRO : b.flagsUso & ~USO_MINA_CONTRACARRO;
    }
    const int32_t desp = GetDesplazamientoDetonacion(info);
    const std::vector<CBicho*>& bombas = m_pCompor->GetBombasArmadas();
    std::vector<CBicho*>& lista = info->bombasColocadas;
    // A bomb the owner no longer knows of (gone from the world) leaves the list with it.
    lista.erase(std::remove_if(lista.begin(), lista.end(),
                               [&](CBicho* x) { return std::find(bombas.begin(), bombas.end(), x) == bombas.end(); }),
                lista.end());
    int32_t cuenta = 0;
    for (CBicho* bomba : bombas) {
        CDatosExplosivo* d = bomba && bomba->GetTipoObjeto() == TPB_BOMBA_ACT ? Datos(bomba) : nullptr;
        // Exploded, unnumbered and carried bombs are left out of both the count and the list.
        if (!d || (d->flags & CDatosExplosivo::EXPLOTADO) || !(d->flags & FLAG_NUMERADA) || bomba->GetPortador())
            continue;
        ++cuenta;
        if (std::find(lista.begin(), lista.end(), bomba) == lista.end()) {
            // The shift is added just on the call that first lists the bomb. Adding it outside
            // this test would raise the number at every refresh.
            d->reservado += desp;
            lista.push_back(bomba);
        }
    }
    // Deja takes the next bomb's number from this value.
    b.numBombasColocadas = cuenta;
    if (m_fase == FASE_SOLTANDO || m_fase == FASE_DESACTIVANDO) {
        b.codigoAccion = CODIGO_MANOS_OCUPADAS;
        b.resultadoAccion = CODIGO_MANOS_OCUPADAS;
    }
}

// --- saved form ----------------------------------------------------------------------------------

int32_t AUManejarExplosivos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Loading starts from a clean state, so nothing of the previous action survives beside the
    // values read.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // One chain serves both directions, so its order is the saved layout and a new field must be
    // placed with that in mind. Loaded phases and flags are checked for range before use, as Tick
    // switches on the phase.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_DESACTIVADA)) ||
        SerializeRefBichoReferencia(bEscribe, &m_explosivo, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bColocado, flujo) != 0 || SerializeU8(bEscribe, &m_bDesactivacionEnviada, flujo) != 0 ||
        (!bEscribe && (m_bColocado > 1 || m_bDesactivacionEnviada > 1)) ||
        SerializeDato12(bEscribe, m_puntoSoltar, &m_pSectorSoltar, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUManejarExplosivos: registro no valido en la partida");
        // A failure in either direction leaves the action idle and marked as not loaded.
        Limpia();
        m_bCargada = 0;
        return 1;
    }
    return 0;
}
