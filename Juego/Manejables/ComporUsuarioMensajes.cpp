// The messages a player unit's behaviour answers besides orders: impacts, stuns, hiding, release,
// the script's hold, exhaustion and the watched objects; a dead unit answers only a few.
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Contadores.h"

#include <algorithm>
#include <cstdint>

namespace {

// RecibeMensaje is the way in, and it splits first on whether the unit is alive. A dead unit's
// messages go to RunMensajeMuerto, which serves orders and otherwise leaves the matter to the
// death component. For a living one, orders pass a check on m_estado before RunOrden, impacts are
// offered to the running action before they wound, and a code without a case of its own goes to
// the running action. Several branches start an internal action, which StartAccionInterna may
// refuse when the unit is busy.
constexpr uint32_t kBitsVivo = 0x2u | 0x4u | 0x8000u | 0x10000u;

} // namespace

// The action that takes over an exhausted unit by where it hangs; 0 for none.
static int32_t TipoAgotado(int32_t situacion) {
    // A result of 0 makes the caller start nothing, so exhaustion anywhere but on a ladder, cable
    // or wall has no effect here.
    switch (situacion) {
    case 2:
        return FindTipoAccion("AUUsarEscala");
    case 3:
    case 20:
    case 22:
        return FindTipoAccion("AUTreparCable");
    case 36:
    case 37:
        return FindTipoAccion("AUTreparPared");
    default:
        return 0;
    }
}

// Takes whatever arrives for a dead unit, so the result is true on every path. Orders still go to
// RunOrden, because it carries out hand-over verbs before its own check for the dead or
// unconscious turns the others away.
bool ComporUsuario::RunMensajeMuerto(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_ORDEN:
        if (datos) RunOrden(*static_cast<const COrdenBicho*>(datos));
        return true;
    case 111:
        // First aid brings a fallen unit back: the living bits return.
        if (m_pMuerte) m_pMuerte->RecibeMensaje(codigo, datos);
        // The component must get the message first, since its answer decides this test. If the
        // unit is still down afterwards, the bits stay off and it goes on being treated as dead.
        if (!IsMuertoOInconsciente()) m_pBicho->Flags(1) |= kBitsVivo;
        return true;
    default:
        // The body's own messages (carried, laid down) are the death component's.
        if (m_pMuerte) m_pMuerte->RecibeMensaje(codigo, datos);
        return true;
    }
}

// Undoes captivity: it may start the freed unit's own action, restores the state bits, lifts the
// captivity mark and stops the animation. The start comes first and can be refused without
// stopping the rest.
void ComporUsuario::Libera(void* datos) {
    if (m_pBicho->GetFlags(3) & 0x20u)
        StartAccionInterna(FindAccionTipo(FindTipoAccion("AUDetenido")), 234, datos);
    m_pBicho->Flags(10) &= ~0x400000u;
    m_pBicho->Flags(1) |= 0x1u | 0x10u;
    m_pBicho->Flags(1) &= ~0x800u;
    // RunOrden rejects nearly all orders while 0x20 or 0x4 is up in word 4, so lowering the bit
    // gives the unit back to the player. 0x4 is looked at only when 0x20 was down.
    if (m_pBicho->GetFlags(4) & 0x20u) {
        m_pBicho->Flags(4) &= ~0x20u;
        m_pBicho->Flags(10) &= ~0x1000u;
    } else if (m_pBicho->GetFlags(4) & 0x4u) {
        m_pBicho->Flags(4) &= ~0x4u;
        m_pBicho->Flags(10) &= ~0x1000u;
    }
    ParaAnimacionPropia();
    // Other states, such as a stun, outlast the release.
    if (m_estado == ESTADO_ATADO) m_estado = ESTADO_NORMAL;
}

void ComporUsuario::OnImpacto(void* impacto) {
    m_guardados.golpeadoTick = 1;
    AbreVistaDramatica(2, true);
    OnImpactoAgresivo();
    // An active action may consume the impact by returning true. Then the death component,
    // FinImpacto and the resumed walk are all skipped, so such an action takes over the whole
    // reaction to the blow.
    if (m_pAccionActual && m_pAccionActual->IsActiva() &&
        m_pAccionActual->RecibeMensaje(MSG_IMPACTO, impacto))
        return;
    if (IsMuertoOInconsciente()) return;
    StopAnimacion();
    if (m_pMuerte && impacto) m_pMuerte->Impacto(*static_cast<const CDatosImpacto*>(impacto));
    FinImpacto();
    // A wound pauses nobody's walk for good.
    if (!HeridoDeMuerte() && m_pGestor) m_pGestor->Resume();
}

// The short road for a blow: no dramatic view, no offer to the running action and no stopped
// animation. FinImpacto runs even when there was no impact data or the unit was already down.
void ComporUsuario::AplicaImpacto(void* impacto) {
    if (m_pMuerte && impacto && !IsMuertoOInconsciente())
        m_pMuerte->Impacto(*static_cast<const CDatosImpacto*>(impacto));
    FinImpacto();
}

void ComporUsuario::OlvidaAtenciones() {
    // The loop takes references because it writes the counters in place; a unit without this
    // record is left alone.
    if (CAtencionesBicho* a = m_pBicho->GetAtenciones())
        for (int32_t& c : a->contadores)
            c = 0;
}

// A killed unit's eyes close and what it stood at, hung on or went through is free for others.
void SueltaAlMorir(CBicho* bicho) {
    if (Vista* v = bicho->GetVista()) {
        // Read before the sight is switched off, or the trace below could not tell whether there
        // was anything to close.
        const bool activa = v->IsActiva();
        v->Activa(false);
        // The lists empty at the sense's next look.
        v->PideVaciado();
        if (activa) plat::Traza("Muerte %s: vista apagada", bicho->GetNombre());
    }
    int32_t valor = 0;
    if (CBicho* o = bicho->GetObjetoEnUso(&valor)) {
        plat::Traza("Muerte %s: suelta %s", bicho->GetNombre(), o->GetNombre());
        bicho->ClearObjetoEnUso();
    }
    // Member pointers let one loop treat the four links alike. Just the unit's own pointer is set
    // to null; the window, door or ladder itself is not touched, and empty links leave no trace
    // line.
    CBicho* CBicho::*const lugares[] = {&CBicho::m_pVentana, &CBicho::m_pPuerta, &CBicho::m_pEscala,
                                        &CBicho::m_pAccesoEscala};
    for (CBicho* CBicho::*l : lugares) {
        if (!(bicho->*l)) continue;
        plat::Traza("Muerte %s: deja %s", bicho->GetNombre(), (bicho->*l)->GetNombre());
        bicho->*l = nullptr;
    }
}

void ComporUsuario::SueltaBandera() {
    CContenedorItems* inv = m_pBicho->GetInventario();
    CBicho* bandera = inv ? inv->FindItem(TPB_BANDERACTF) : nullptr;
    if (!bandera) return;
    // Inside a vehicle the banner falls where the vehicle stands.
    const CBicho* lugar = m_pBicho->GetPadre() ? m_pBicho->GetPadre() : m_pBicho;
    // Position, sector and stage all come from the same object, so the three agree with one
    // another.
    m_pBicho->DropItemEn(bandera, lugar->GetPosicion(), lugar->GetSector(), lugar->GetEscenario());
}

void ComporUsuario::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    if (!m_pBicho->EstaVivo()) {
        RunMensajeMuerto(codigo, datos);
        return;
    }
    switch (codigo) {
    case MSG_ORDEN: {
        if (!datos) return;
        const COrdenBicho& orden = *static_cast<const COrdenBicho*>(datos);
        // The test is a range, so it depends on the order of the state values: a state placed
        // between ESTADO_BORRACHO and ESTADO_OCULTO will ignore orders too. Hand-overs pass. An
        // ignored order still leaves both trace lines, with the state as its code, but never
        // becomes m_ultimaOrden.
        if (m_estado >= ESTADO_BORRACHO && m_estado <= ESTADO_OCULTO && !IsVerboEntrega(orden.Verbo)) {
            TrazaToma(orden);
            TrazaFin(orden.Verbo, "ignorada", m_estado);
            return;
        }
        // The player's order takes the unit back from a script, which ends here.
        if (m_estado == ESTADO_SCRIPT) StopScript();
        // A linked unit stays linked through an order.
        if (m_estado != ESTADO_ENLAZADO) m_estado = ESTADO_NORMAL;
        RunOrden(orden);
        return;
    }
    case MSG_IMPACTO: {
        if (!datos) return;
        // The player is shown the sight of whoever hits his unit (his own screen only).
        CBicho* fuente = static_cast<const CDatosImpacto*>(datos)->fuente;
        if (fuente && fuente != m_pBicho && fuente->GetVista() && !GetPropietariosRed().IsRed())
            if (CMundo* mundo = GetMundo()) mundo->SetBichoFoco(fuente);
        // Such a unit takes no harm, but the focus has already moved to whoever hit it.
        if (IsBandoConFlagJuego(m_pBicho)) return;
        OnImpacto(datos);
        return;
    }
    case 37:
        if (m_pMuerte) m_pMuerte->RecibeMensaje(codigo, datos);
        FinImpacto();
        return;
    case 50:
        // Here datos carries a number and not an address: its low 32 bits are compared with the
        // awaited event. A zero m_eventoManejable means none is awaited, and bits already up are
        // left alone.
        if (m_eventoManejable && uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_eventoManejable &&
            !(m_pBicho->GetFlags(1) & 0x1u))
            m_pBicho->Flags(1) |= 0x1u | 0x10u;
        return;
    case MSG_DISTRACCION_RECHAZADA:
        // A soldier who will not be addressed is no longer distracted, whatever the unit does now.
        if (m_pAccionActual) m_pAccionActual->RecibeMensaje(codigo, datos);
        if (GetDistraido()) SetDistraido(nullptr);
        return;
    case 52:
        if (m_estadoImpacto != 1) StartAccionInterna(FindAccionTipo(FindTipoAccion("AUDetenido")), 52, datos);
        return;
    case mensajes_script::PIDE_ESTADO:
    case mensajes_script::LANZA_SCRIPT:
    case mensajes_script::FIN_SCRIPT:
        RecibeMensajeScript(codigo, datos);
        return;
    // Both healing notices are swallowed while the unit lives, so they don't reach the running
    // action through the default case. CuraDesdeInventario sets the life itself between sending
    // 110 and 111.
    case 110:
        return;
    case 111:
        return;
    case 133:
        m_pBicho->SetVida(m_pBicho->GetVidaMaxima());
        return;
    case 144:
    case 185:
    case 249:
        // The count grows with the kind of stun: 144 gives 375, 185 gives 750, and 249, the case
        // left over, gives 1500.
        m_cuentaAtontado = codigo == 144 ? 375 : codigo == 185 ? 750 : 1500;
        SetEstado(ESTADO_ATONTADO);
        return;
    // 161 lowers and 162 raises the same bit that MarcaSospechoso handles when a disguise goes on
    // or comes off.
    case 161:
        m_pBicho->Flags(3) &= ~0x2u;
        return;
    case 162:
        m_pBicho->Flags(3) |= 0x2u;
        return;
    case 163:
        m_estado = ESTADO_NORMAL;
        return;
    case 171:
        if (m_pAccionActual) m_pAccionActual->RecibeMensaje(codigo, datos);
        return;
    case 176: {
        // The running action may deal with exhaustion itself. The hanging place is consulted only
        // when it declines or none is active.
        if (m_pAccionActual && m_pAccionActual->IsActiva() && m_pAccionActual->RecibeMensaje(codigo, datos))
            return;
        if (const int32_t tipo = TipoAgotado(GetSituacion()))
            StartAccionInterna(FindAccionTipo(tipo), 176, nullptr);
        return;
    }
    case 179:
        SetEstado(ESTADO_OCULTO);
        EnviaImpactoSalvaje(m_pBicho, m_pBicho);
        return;
    case 214: {
        // The effect depends on how often this message has come: a count of 1 stuns for 625, a
        // count of 2 sends the savage impact, and later ones do nothing more.
        const int32_t veces = m_guardados.cuenta214 = PasoSaturado(m_guardados.cuenta214);
        if (veces == 1) {
            m_cuentaAtontado = 625;
            SetEstado(ESTADO_ATONTADO);
        } else if (veces == 2) {
            EnviaImpactoSalvaje(m_pBicho, static_cast<CBicho*>(datos));
        }
        return;
    }
    case 234:
        Libera(datos);
        return;
    case 276:
    case 277:
    case 278:
        // The code picks the slot: 276 fills refs[0], 277 refs[1] and 278 refs[2]. A null datos is
        // stored as well, and the slot's hold count starts again from zero.
        m_guardados.refs[codigo - 276].Set(static_cast<CBicho*>(datos));
        m_guardados.retenciones[codigo - 276] = 0;
        return;
    default:
        if (m_pAccionActual) m_pAccionActual->RecibeMensaje(codigo, datos);
        return;
    }
}
