// The bottle's and the dog food's throws, the fish food's portion, and their saved forms.
#include "Juego/AccionesUsuario/AccionesCebos.h"

#include "Juego/AccionesUsuario/LanzamientoObjeto.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

using lanzamiento::IsEnEscenario;
using lanzamiento::IsMomentoSoltar;
using lanzamiento::LeePunto;

namespace {

constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t MSG_PORCION_PECES = 164, MSG_ALIMENTADO = 160;
// Five and two degrees of facing as binary angles.
constexpr uint32_t kToleranciaCinco = 59652323, kToleranciaDos = 23860929;

bool IsEnVentana(const CBicho* b) {
    return GetPosVentanaBicho(b, nullptr);
}

// The throw played on the unit, and on its window figure while it stands at a window.
void PlayLanzamiento(ComporUsuario* compor, CBicho* b, int32_t anim) {
    compor->PlayAnimacion(anim);
    if (IsEnVentana(b))
        if (CDummy* d = GetDummyBicho(b)) d->PlayAnimacion(anim, -1.0f);
}

} // namespace

// --- the bottle -------------------------------------------------------------------------------------

void AUUsarBotella::Limpia() {
    // Load, End and a read from a saved game all pass through here, so no new throw inherits the
    // target, the kind or the released mark of an earlier one.
    m_fase = FASE_QUIETO;
    m_botella.Set(nullptr);
    m_bDejada = m_bNarcotizada = m_bLanzada = 0;
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
}

int32_t AUUsarBotella::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// The kind that was ordered, which may differ from that of m_botella: with both kinds carried and
// the drugged one ordered, m_botella is the plain bottle while this answers the drugged kind.
int32_t AUUsarBotella::GetTipoBotella() const {
    return m_bNarcotizada ? TPB_BOTELLA_NARCOTIZADA : TPB_BOTELLA;
}

// Worked out anew at each call from the present posture, so Tick asks about the animation of the
// posture the unit has now, not of the one he had when the throw began.
int32_t AUUsarBotella::GetAnimacion() const {
    return m_pCompor && m_pCompor->GetModoPostura() != 0 ? ANIM_LANZAR_OBJETO_EN_TIERRA : ANIM_LANZAR_OBJETO;
}

// True means that the verb belongs to this action, not that a throw began: an order without a
// bottle or without a readable target is also answered with true.
bool AUUsarBotella::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_PON_BOTELLA_EN_POSICION && orden->Verbo != V_PON_BOTELLA_NARCOTIZADA_EN_POSICION)
        return false;
    if (!m_pBicho || !m_pCompor) return true;
    // A new throw starts over with the next bottle.
    if (m_fase != FASE_QUIETO) End(FIN_OTRA_ORDEN);
    // Set after the End above, for two reasons: End may still release the earlier throw and needs
    // its kind, and its cleaning would wipe a mark set before it.
    m_bNarcotizada = orden->Verbo == V_PON_BOTELLA_NARCOTIZADA_EN_POSICION ? 1 : 0;
    // The first bottle of either kind, as the throw takes it; the release looks for the ordered kind.
    CBicho* botella = m_pBicho->GetItemDeTipo(TPB_BOTELLA);
    if (!botella) botella = m_pBicho->GetItemDeTipo(TPB_BOTELLA_NARCOTIZADA);
    float punto[3];
    CSector* sector = nullptr;
    // Target and sector stay in locals until the order is accepted. On this failure the phase is
    // still quiet and m_sector null, so End releases nothing.
    if (!botella || !LeePunto(orden, punto, &sector)) {
        plat::Traza("Accion de %s: no tiene botella que lanzar", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pBicho->SetObjetoEnUso(botella, 1);
    PlayLanzamiento(m_pCompor, m_pBicho, GetAnimacion());
    m_botella.Set(botella);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    // The unit turns only towards a target in his own scenario that lies outside the five-degree
    // tolerance. A full turn is 2^32, so 5/360 of it gives 59652323.
    if (IsEnEscenario(m_pBicho, m_sector) && !IsPuntoDelanteAngBin(m_pBicho, m_punto, kToleranciaCinco))
        m_pCompor->TurnToPunto(m_punto);
    plat::Traza("Accion de %s: lanza %s a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), botella->GetNombre(),
                double(m_punto[0]), double(m_punto[1]), double(m_punto[2]));
    m_fase = FASE_LANZANDO;
    return true;
}

// Reached from Tick at the release moment and from End when the throw is cut short. Both have
// already checked the unit and his behaviour, which are used here untested. Without a bottle of
// the ordered kind nothing changes and m_bLanzada stays 0.
void AUUsarBotella::Lanza() {
    CBicho* botella = m_pBicho->GetItemDeTipo(GetTipoBotella());
    if (!botella) return;
    m_pCompor->SetOcupado(1);
    m_pBicho->ClearObjetoEnUso();
    // The scenario is the target sector's, which may not be the one the unit stands in.
    m_pBicho->DropItemEn(botella, m_punto, m_sector, GetServiciosMundo()->GetEscenarioSector(m_sector));
    botella->SetPintable(0);
    lanzamiento::EnviaLanzado(m_pBicho, botella, m_punto, m_sector);
    // Keeps the throw to a single release: both Tick and End look at this mark before calling
    // here.
    m_bLanzada = 1;
}

void AUUsarBotella::Tick() {
    // The phase step runs before the base tick: an impact met on this tick still lets the bottle go.
    if (m_fase != FASE_QUIETO && m_pCompor && m_pBicho) {
        const int32_t anim = GetAnimacion();
        if (m_fase == FASE_LANZANDO) {
            // On the tick of the release the animation's end is not looked at; that waits for a
            // later tick. If the ordered kind is no longer carried by then, the action ends
            // without a throw.
            if (!m_bLanzada && IsMomentoSoltar(m_pBicho, anim)) {
                if (m_pBicho->TieneItemDeTipo(GetTipoBotella()))
                    Lanza();
                else
                    End(FIN_PROPIO);
            } else if (m_pCompor->GetEstadoAnimacion() != 1) {
                PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
                // At a window the figure is first put back to looking out, and the action stays
                // active in FASE_VENTANA. That phase is tested in the other branch, so the end
                // comes on the next tick at the earliest.
                if (IsEnVentana(m_pBicho)) {
                    if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(ANIM_MIRAR_POR_VENTANA, -1.0f);
                    m_fase = FASE_VENTANA;
                } else {
                    End(FIN_PROPIO);
                }
            }
        } else if (m_fase == FASE_VENTANA && m_pCompor->GetEstadoAnimacion() != 1) {
            End(FIN_PROPIO);
        }
    }
    PreTick();
}

// Target, sector, kind and phase must last until the possible release has been made, so the
// cleaning comes at the very end.
void AUUsarBotella::End(int32_t modo) {
    // Cut short before its release, the bottle still flies to the target.
    if (!m_bLanzada && m_sector && m_fase == FASE_LANZANDO && m_pBicho && m_pCompor &&
        m_pBicho->TieneItemDeTipo(GetTipoBotella())) {
        m_pCompor->StopAnimacion();
        Lanza();
    }
    // Cleared only if it is still this bottle: another object put in use meanwhile is left alone.
    if (m_pBicho && m_botella.Get() && m_pBicho->GetObjetoEnUso(nullptr) == m_botella.Get())
        m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        // On death this stop is skipped and the animation then playing goes on; the early release
        // above stops it in every mode.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    }
    Limpia();
}

void AUUsarBotella::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (!m_pBicho) return;
    // Bits are added to what the word already holds, while the two counts are overwritten. With
    // two plain bottles and one drugged, flagsUso gains 0x6000 and the counts become 2 and 1.
    if (m_pBicho->TieneItemDeTipo(TPB_BOTELLA)) info->flagsUso |= 0x2000;
    if (m_pBicho->TieneItemDeTipo(TPB_BOTELLA_NARCOTIZADA)) info->flagsUso |= 0x4000;
    info->bloque.numBotellas = m_pBicho->CountItemsDeTipo(TPB_BOTELLA);
    info->bloque.numBotellasNarcotizadas = m_pBicho->CountItemsDeTipo(TPB_BOTELLA_NARCOTIZADA);
}

int32_t AUUsarBotella::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Cleaned before reading, so a read that fails in the base part leaves no remains of the throw
    // that was under way.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // An action that is not loaded has nothing after the base part. Writing and reading take this
    // same test, so they must agree on it for the stream to stay aligned.
    if (!m_bCargada) return 0;
    // The order and size of these fields are the saved layout, shared by both directions. The
    // checks run only on reading, once all fields are in: a known phase, marks of 0 or 1, and a
    // sector for a throw in progress, because the release puts the bottle there.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_botella, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bDejada, flujo) != 0 || SerializeU8(bEscribe, &m_bNarcotizada, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bLanzada, flujo) != 0 ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo) != 0 ||
        (!bEscribe &&
         ((m_fase != FASE_QUIETO && m_fase != FASE_LANZANDO && m_fase != FASE_VENTANA) || m_bDejada > 1 ||
          m_bNarcotizada > 1 || m_bLanzada > 1 || (m_fase == FASE_LANZANDO && !m_sector)))) {
        if (!bEscribe) plat::Traza("AUUsarBotella: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- the dog food -----------------------------------------------------------------------------------

void AUComidaPerro::Limpia() {
    m_fase = FASE_QUIETO;
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
    m_bLanzada = m_bNarcotizada = 0;
    m_comidaNarcotizada.Set(nullptr);
}

int32_t AUComidaPerro::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUComidaPerro::GetTipoComida() const {
    return m_bNarcotizada ? TPB_COMIDA_PERRO_NARCOTIZADA : TPB_COMIDA_PERRO;
}

// Lying down is read from the unit's movement mode, whereas the bottle goes by the posture mode of
// his behaviour.
int32_t AUComidaPerro::GetAnimacion() const {
    return m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? ANIM_LANZAR_OBJETO_EN_TIERRA
                                                                       : ANIM_LANZAR_OBJETO;
}

bool AUComidaPerro::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || (orden->Verbo != V_LANZARCOMIDAPERRO && orden->Verbo != V_LANZARCOMIDAPERRO_NARCOTIZADA))
        return false;
    // An order given during a throw is taken but has no effect, so the throw under way keeps its
    // target and kind. The bottle's action ends the old throw and starts again instead.
    if (m_fase == FASE_LANZANDO || !m_pBicho || !m_pCompor) return true;
    m_bNarcotizada = orden->Verbo == V_LANZARCOMIDAPERRO_NARCOTIZADA ? 1 : 0;
    float punto[3];
    CSector* sector = nullptr;
    // The kind looked for depends on the mark just set, and the other kind is not taken in its
    // place.
    CBicho* comida = m_pBicho->GetItemDeTipo(GetTipoComida());
    if (!comida || !LeePunto(orden, punto, &sector)) {
        plat::Traza("Accion de %s: no tiene comida de perro que lanzar", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    // The unit is busy from the start of the throw, not just from the release as with the bottle.
    m_pCompor->SetOcupado(1);
    Finish(m_pBicho, VOZ_EMPEZAR);
    if (m_bNarcotizada) m_comidaNarcotizada.Set(comida);
    m_pBicho->SetObjetoEnUso(comida, 1);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    PlayLanzamiento(m_pCompor, m_pBicho, GetAnimacion());
    // Same test as for the bottle with a narrower tolerance: 2/360 of 2^32 gives 23860929.
    if (IsEnEscenario(m_pBicho, m_sector) && !IsPuntoDelanteAngBin(m_pBicho, m_punto, kToleranciaDos))
        m_pCompor->TurnToPunto(m_punto);
    plat::Traza("Accion de %s: lanza %s a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), comida->GetNombre(),
                double(m_punto[0]), double(m_punto[1]), double(m_punto[2]));
    m_fase = FASE_LANZANDO;
    return true;
}

void AUComidaPerro::Lanza() {
    // The drugged food is the very object remembered when the order came; the plain one is looked
    // up by kind at this moment.
    CBicho* comida = m_bNarcotizada ? m_comidaNarcotizada.Get() : m_pBicho->GetItemDeTipo(TPB_COMIDA_PERRO);
    // Food that has since left the unit's hands is not thrown, and m_bLanzada stays 0.
    if (!comida || comida->GetPortador() != m_pBicho) return;
    m_pBicho->ClearObjetoEnUso();
    m_pBicho->DropItemEn(comida, m_punto, m_sector, m_pBicho->GetEscenario());
    lanzamiento::EnviaLanzado(m_pBicho, comida, m_punto, m_sector);
    m_bLanzada = 1;
}

void AUComidaPerro::Tick() {
    PreTick();
    if (m_fase != FASE_LANZANDO || !m_pCompor || !m_pBicho) return;
    const int32_t anim = GetAnimacion();
    const bool tiene = m_pCompor->TieneAnimacion(anim);
    // A unit without the animation counts as having finished it. He then releases on the first
    // tick and ends on the next, with no wait for a state that would not come.
    const bool acabada = !tiene || m_pCompor->GetEstadoAnimacion() != 1;
    const bool conMarcas = tiene && m_pBicho->TieneMarcasTiempo(anim);
    // With time marks the release waits for its mark; without them it waits for the animation's
    // end. If a marked animation finishes with its mark unmet, the code falls through to End,
    // which makes the release itself.
    if (!m_bLanzada && (conMarcas ? IsMomentoSoltar(m_pBicho, anim) : acabada)) {
        if (m_pBicho->TieneItemDeTipo(GetTipoComida()))
            Lanza();
        else
            End(FIN_PROPIO);
        // Release and ending fall on different ticks: the finished animation is looked at again on
        // the next one.
        return;
    }
    if (!acabada) return;
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUComidaPerro::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->StopAnimacion();
    // Food not yet released is thrown whatever the mode of ending. Phase and sector are both
    // required, so an order refused at the start throws nothing here.
    if (!m_bLanzada && m_sector && m_fase == FASE_LANZANDO && m_pBicho && m_pCompor &&
        m_pBicho->TieneItemDeTipo(GetTipoComida()))
        Lanza();
    // After a release Lanza has already cleared the object in use, so whatever is in use by now is
    // left alone.
    if (m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) && !m_bLanzada) m_pBicho->ClearObjetoEnUso();
    if (m_pCompor && m_pBicho && m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
    Limpia();
}

void AUComidaPerro::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (!m_pBicho) return;
    // The two kinds are reported in different words: the plain food in the top bit of flagsUso,
    // the drugged one in the lowest bit of flagsObjetos.
    if (m_pBicho->TieneItemDeTipo(TPB_COMIDA_PERRO)) info->flagsUso |= 0x80000000u;
    if (m_pBicho->TieneItemDeTipo(TPB_COMIDA_PERRO_NARCOTIZADA)) info->flagsObjetos |= 0x1;
}

int32_t AUComidaPerro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // As with the bottle, field order is the saved layout and the checks apply only on reading. A
    // mark of 2, or a throw in progress without a sector, rejects the record and leaves the action
    // quiet.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bLanzada, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bNarcotizada, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_comidaNarcotizada, flujo) != 0 ||
        (!bEscribe && ((m_fase != FASE_QUIETO && m_fase != FASE_LANZANDO) || m_bLanzada > 1 ||
                       m_bNarcotizada > 1 || (m_fase == FASE_LANZANDO && !m_sector)))) {
        if (!bEscribe) plat::Traza("AUComidaPerro: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- the fish food ----------------------------------------------------------------------------------

int32_t AUUsarComidaPeces::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_destino.Set(nullptr);
    return CAccionUsuario::Load(nodo);
}

// The count is the first integer of the food's own type data. No unit, no food and no data all
// give 0, so callers need only compare with 0.
int32_t AUUsarComidaPeces::GetPorciones() const {
    CBicho* comida = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_COMIDA_PECES) : nullptr;
    const int32_t* d = comida ? static_cast<const int32_t*>(comida->GetDatosTipo()) : nullptr;
    return d ? *d : 0;
}

bool AUUsarComidaPeces::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_USARCOMIDAPECES) return false;
    // The order only notes who is to be fed; the portion is handed over in Tick.
    m_destino.Set(orden->GetRef<CBicho>(0));
    if (m_destino.Get() && GetPorciones() != 0) {
        m_fase = FASE_DANDO;
    } else {
        if (m_pBicho) plat::Traza("Accion de %s: no tiene comida de peces", m_pBicho->GetNombre());
        End(FIN_PROPIO);
    }
    return true;
}

void AUUsarComidaPeces::Tick() {
    PreTick();
    if (m_fase != FASE_DANDO || !m_pBicho || !m_pCompor) return;
    CBicho* destino = m_destino.Get();
    CBicho* comida = m_pBicho->GetItemDeTipo(TPB_COMIDA_PECES);
    // Checked again because recipient or food may have gone since the order; in that case the
    // action simply ends.
    if (destino && comida && GetPorciones() != 0) {
        // Must come before the trace and the test for empty food, which both read the portions
        // afresh after it.
        comida->RecibeMensaje(MSG_PORCION_PECES, nullptr);
        m_pCompor->SetOcupado(1);
        plat::Traza("Accion de %s: da comida de peces a %s, quedan %d", m_pBicho->GetNombre(),
                    destino->GetNombre(), int(GetPorciones()));
        if (GetPorciones() == 0) {
            // Taken from the unit before it leaves the world, so that he does not go on carrying a
            // removed object.
            m_pBicho->DropItemOculto(comida);
            if (CMundo* m = GetMundo()) m->RemoveBicho(comida);
        }
        // Sent after the food is dealt with, whether or not any is left, and carries the feeding
        // unit as its data.
        destino->RecibeMensaje(MSG_ALIMENTADO, m_pBicho);
    }
    // One order gives one portion at most: the action ends on this tick with or without success.
    End(FIN_PROPIO);
}

void AUUsarComidaPeces::End(int32_t modo) {
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    m_fase = FASE_QUIETO;
    m_destino.Set(nullptr);
}

void AUUsarComidaPeces::TakeResultado(InfoManejable* info) {
    if (info && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_COMIDA_PECES)) info->flagsObjetos |= 0x2;
}

int32_t AUUsarComidaPeces::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_destino.Set(nullptr);
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Only the phase is checked on reading. FASE_DANDO with no recipient is accepted, since the
    // next Tick finds nobody to feed and ends the action.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_destino, flujo) != 0 ||
        (!bEscribe && m_fase != FASE_QUIETO && m_fase != FASE_DANDO)) {
        if (!bEscribe) plat::Traza("AUUsarComidaPeces: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_destino.Set(nullptr);
        return 1;
    }
    return 0;
}
