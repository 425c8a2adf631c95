// The player unit's aggressive mode: it draws its firearm, watches for enemies, turns to the nearest
// and fires on its own, changes weapon when the ammunition runs out, and holsters to carry out an
// order that needs its hands, taking the watch up again afterwards.
#include "Juego/AccionesUsuario/AUAndarConMetrallon.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"

#include <cstdlib>

namespace {

// DespuesOrdenAgresivo compares a finished action's type with this value. A match while the heavy
// gun is the mode's weapon makes the mode choose its weapon again.
constexpr int32_t kTipoAndarConMetrallon = 84;
// The farthest a target may be: squared, about 775 units.
constexpr float kDistanciaBlanco2 = 600000.0f;
// Counted in calls of TickAgresivo: an order let through gets at most 125 ticks in
// AGR_CUMPLE_ORDEN before the watch resumes, or fewer if its action ends sooner.
constexpr int32_t kCuentaOrden = 125;
// Ten degrees as a binary angle.
constexpr uint32_t kDiezGrados = uint32_t(10.0 * 4294967296.0 / 360.0);

// Who the heavy gun's sweep may hit: anyone alive but the shooter and the gun he carries.
bool FiltroRafagaAgresiva(CBicho* b, void* usuario) {
    // The void pointer must be the shooting ComporUsuario itself; DisparaAgresivo passes this
    // along with the filter.
    const auto* c = static_cast<const ComporUsuario*>(usuario);
    return b && c && b != c->GetBicho() && b != c->GetArmaObjeto() && b->EstaVivo();
}

// A vehicle is the enemy its crew is: the driver's side, or when no one drives, a crew member's.
bool IsTripulacionEnemiga(CBicho* vehiculo, int32_t bando, CServiciosMundo* mundo) {
    COcupacionVehiculo* o = vehiculo->GetOcupacionVehiculo();
    // An empty vehicle belongs to no side here, so it is never taken as a target.
    if (!o || o->GetNumOcupantes() == 0) return false;
    COcupanteVehiculo* t = o->GetConductor();
    if (!t) t = o->GetOcupanteAleatorio();
    CBicho* tripulante = t ? t->unidad.Get() : nullptr;
    return tripulante && mundo->IsBandoEnemigo(bando, tripulante->GetBandoActual());
}

bool IsArmaAgresiva(int32_t tipo) {
    return tipo == CArmaEnMano::ARMA_PISTOLA || tipo == CArmaEnMano::ARMA_RIFLECORTO ||
           tipo == CArmaEnMano::ARMA_BAZOOKA || tipo == CArmaEnMano::ARMA_METRALLETA ||
           tipo == CArmaEnMano::ARMA_SUBFUSIL;
}

bool IsTipoDisparoAgresivo(int32_t tipo) {
    // SalModoAgresivo uses this list to spot a shot under way. It is wider than DisparaArmaActual,
    // which pairs five of these types with a weapon and leaves out 38 and 60.
    return tipo == 3 || tipo == 38 || tipo == 39 || tipo == 60 || tipo == 64 || tipo == 67 || tipo == 68;
}

// The action that fires the weapon in hand needs no holstering.
bool DisparaArmaActual(int32_t tipoAccion, int32_t arma) {
    // Both halves must match: type 39 with the bazooka in hand is true, but type 39 with a pistol
    // in hand is false, so that order goes through holstering first.
    return (tipoAccion == 3 && arma == CArmaEnMano::ARMA_PISTOLA) ||
           (tipoAccion == 39 && arma == CArmaEnMano::ARMA_BAZOOKA) ||
           (tipoAccion == 64 && arma == CArmaEnMano::ARMA_METRALLETA) ||
           (tipoAccion == 67 && arma == CArmaEnMano::ARMA_RIFLECORTO) ||
           (tipoAccion == 68 && arma == CArmaEnMano::ARMA_SUBFUSIL);
}

// The orders a drawn weapon lets through in the requested mode.
bool IsVerboConArma(int32_t v) {
    switch (v) {
    case V_DESENFUNDA_PISTOLA:
    case V_ENFUNDA_ARMA:
    case V_DISPARA_PISTOLA_A_BICHO:
    case V_DISPARA_PISTOLA_A_POSICION:
    case V_DISPARA_PISTOLA_A_DUMMY:
    case V_APUNTA_A_DIRECCION:
    case V_DISPARA_A_BICHO_RAW:
    case V_DISPARA_A_POSICION_RAW:
    case V_DEJA_DE_IR:
    case V_DEJA_DE_EXAMINAR:
    case V_DISPARA_BAZOOKA_A_BICHO:
    case V_DISPARA_BAZOOKA_A_DUMMY:
    case V_DISPARA_BAZOOKA_A_POSICION:
    case V_DESENFUNDA_BAZOOKA:
    case V_ENFUNDA_BAZOOKA:
    case V_DESENFUNDA_RIFLECORTO:
    case V_ENFUNDA_RIFLECORTO:
    case V_DISPARA_RIFLECORTO_A_BICHO:
    case V_DISPARA_RIFLECORTO_A_POSICION:
    case V_DISPARA_RIFLECORTO_A_DUMMY:
    case V_GIRA_SOBRE_TI_MISMO:
        return true;
    default:
        return false;
    }
}

bool IsCaido(const CBicho* b) {
    // Being alive is not enough: a unit with bit 0x10 of flag word 10 set is also passed over by
    // the target search.
    return !b->EstaVivo() || (b->GetFlags(10) & 0x10u);
}

} // namespace

bool ComporUsuario::IsOcupadoAgresivo() const {
    CMotor* motor = m_pBicho->GetMotor();
    // Any one of these is enough to keep the mode from drawing or turning on its own. Bit 0x80 of
    // m_flags is the one VigilaAgresivo sets when it starts a turn, so a turn already ordered
    // counts as being busy.
    return m_estadoAnimacion == 1 || m_estadoImpacto == 1 || (motor && motor->GetEstado() == 1) ||
           m_bOcupado || (m_pAccionActual && m_pAccionActual->IsActiva()) ||
           (m_pBicho->GetFlags(3) & 0x20u) || (m_flags & 0x80u);
}

void ComporUsuario::ParaAnimacionSiVivo() {
    // A dead or unconscious unit keeps the animation it is in, but the m_bAnimacion mark is
    // cleared either way.
    if (!IsMuertoOInconsciente()) StopAnimacion();
    m_bAnimacion = 0;
}

// Only starts the draw. TickAgresivo moves on to AGR_VIGILA once the weapon reports that it is
// out. The angle held now becomes the one the watch turns back to when nothing is going on.
bool ComporUsuario::DesenfundaAgresivo() {
    if (!m_pArma) return false;
    m_pArma->Desenfundar();
    m_guardados.subEstadoAgresivo = AGR_DESENFUNDA;
    m_guardados.anguloMirada = m_pBicho->GetAngulo();
    m_pBicho->SetMotorAutomatico(false);
    return true;
}

void ComporUsuario::SueltaArmaObjeto() {
    // Only the reference is dropped; the weapon object itself is not touched.
    m_guardados.armaObjeto = nullptr;
}

void ComporUsuario::LimpiaAgresivo() {
    CDatosGuardados& g = m_guardados;
    // The slots, as the code uses them: 0 is set on entering the mode, 1 when the heavy gun is its
    // weapon, 2 while a burst runs, and 3 when leaving has been asked for during a burst.
    // armaObjeto and agresivoPedido are not reset here, so callers deal with them separately.
    for (uint8_t& b : g.agresivo)
        b = 0;
    g.armaModo = 0;
    g.anguloMirada = 0;
    g.cuentaAgresivo = 0;
    g.subEstadoAgresivo = AGR_NINGUNO;
    g.ordenDiferida = COrdenBicho();
    g.objetivoAgresivo = nullptr;
}

// The heavy gun goes in the unit's carried load, not its inventory; a gun that is no vehicle of its own
// is known by the carrying action.
CBicho* ComporUsuario::MetrallonCargado() const {
    const CContenedorRemolque* r = m_pBicho ? m_pBicho->GetRemolque() : nullptr;
    if (CBicho* b = r ? r->FindItem(TPB_VEHICULO) : nullptr) return b;
    const auto* a = dynamic_cast<const AUAndarConMetrallon*>(FindAccionTipo(AUAndarConMetrallon::TIPO));
    CBicho* metrallon = a && a->IsCargado() ? a->GetMetrallon() : nullptr;
    // The action's gun counts only while the carried load still contains it; otherwise the result
    // is null, as it is when nothing is carried.
    return metrallon && r && r->Contains(metrallon) ? metrallon : nullptr;
}

void ComporUsuario::TomaMetrallon() {
    // Outside the mode nothing is recorded; EligeArmaAgresivo finds the gun by itself when the
    // mode starts in situation 46.
    if (!IsModoAgresivo()) return;
    m_guardados.agresivo[1] = 1;
    m_guardados.armaObjeto = MetrallonCargado();
}

void ComporUsuario::ActivaModoAgresivo() {
    // Returning when the mode is already on keeps a second call from overwriting the watch angle.
    if (IsModoAgresivo() || !m_bModoAgresivo) return;
    EntraModoAgresivo();
}

void ComporUsuario::EntraModoAgresivo() {
    // The mode is marked as on before any weapon is chosen. If none turns out to be suitable,
    // IniciaModoAgresivo undoes this through SalModoAgresivo.
    m_guardados.agresivo[0] = 1;
    m_guardados.anguloMirada = m_pBicho->GetAngulo();
    m_pBicho->SetMotorAutomatico(false);
    plat::Traza("AGRESIVO %s: entra", m_pBicho->GetNombre());
    const int32_t postura = m_postura.GetModo();
    // Lying down the mode waits in sub-state 0 until an action takes it up.
    if ((m_info.flagsEstado & 0x100u) || postura == 0 || postura == 4) IniciaModoAgresivo();
}

void ComporUsuario::IniciaModoAgresivo() {
    m_guardados.anguloMirada = m_pBicho->GetAngulo();
    m_pBicho->SetMotorAutomatico(false);
    if (IsOcupadoAgresivo()) {
        // A busy unit only picks its weapon here. The draw is left to VigilaAgresivo, which does
        // it once the unit is free.
        if (EligeArmaAgresivo()) m_guardados.subEstadoAgresivo = AGR_VIGILA;
    } else {
        ParaAnimacionSiVivo();
        if (!EligeArmaAgresivo()) {
            SalModoAgresivo(false);
            return;
        }
        // A weapon already out goes straight to the watch, unless it is on its way back to the
        // holster because the mode was ending; then it is drawn again.
        if (m_guardados.subEstadoAgresivo != AGR_ENFUNDA_Y_SALE && m_pArma->IsDesenfundada())
            m_guardados.subEstadoAgresivo = AGR_VIGILA;
        else
            DesenfundaAgresivo();
    }
    m_guardados.agresivoPedido = 1;
}

bool ComporUsuario::EligeArmaAgresivo() {
    // Cleared before anything can fail, so a false result also means the heavy gun is no longer
    // the mode's weapon.
    m_guardados.agresivo[1] = 0;
    const int32_t s = GetSituacion();
    int32_t arma = 0;
    if (s == 1 || s == 11 || s == 17) {
        // Zero means success for both calls: the pistol is tried only when CambiaArma returns
        // something else, and the choice fails only when both do.
        if (!m_pArma || (m_pArma->CambiaArma() != 0 && m_pArma->SeleccionaPistola() != 0)) return false;
        arma = m_pArma->GetArmaActual();
        // The swap above has already taken place by now, so a refusal here leaves the newly
        // selected weapon current.
        if (!IsArmaAgresiva(arma)) return false;
    } else if (s == 46) {
        m_guardados.agresivo[1] = 1;
    } else {
        return false;
    }
    // The sight watches for the mode.
    if (Vista* v = m_pBicho->GetVista()) v->Activa(true);
    m_bLlamativo = 1;
    const CContenedorItems* inv = m_pBicho->GetInventario();
    // An unlimited item of the weapon's type is preferred to a limited one. If neither is found
    // armaObjeto is null, and BuscaBlancoAgresivo then accepts no person as a target.
    if (m_guardados.agresivo[1])
        m_guardados.armaObjeto = MetrallonCargado();
    else if (inv)
        m_guardados.armaObjeto = inv->FindItemIlimitado(arma, nullptr) ? inv->FindItemIlimitado(arma, nullptr)
                                                                       : inv->FindItemLimitado(arma, nullptr);
    return true;
}

// Leaving takes one of several routes: forced, ignored during a weapon change, immediate, or in
// two stages when the weapon must be put away first. In the two-stage case TickAgresivo calls this
// again when the weapon is no longer out.
void ComporUsuario::SalModoAgresivo(bool forzado) {
    CDatosGuardados& g = m_guardados;
    // Shared by the unforced exits. In the two-stage exit it runs twice, and the trace appears
    // only the second time, because the mode is still on during the first.
    auto cierra = [this, &g] {
        if (Vista* v = m_pBicho->GetVista()) {
            v->Activa(false);
            v->PideVaciado();
        }
        // Situation 11 keeps the mark even after the mode has gone.
        if (GetSituacion() != 11) m_bLlamativo = 0;
        m_pBicho->SetMotorAutomatico(true);
        g.agresivoPedido = 0;
        if (!IsModoAgresivo()) plat::Traza("AGRESIVO %s: sale", m_pBicho->GetNombre());
    };
    // The forced exit drops weapon and state at once and skips the closing steps, so the sight,
    // m_bLlamativo, agresivoPedido and the automatic motor stay as they were.
    if (forzado) {
        SueltaArmaObjeto();
        if (m_pArma) m_pArma->Suelta();
        LimpiaAgresivo();
        return;
    }
    // A request made while weapons are being changed has no effect; the mode goes on with the new
    // weapon.
    if (g.subEstadoAgresivo == AGR_CAMBIA_ARMA) return;
    const bool disparando =
        m_pAccionActual && m_pAccionActual->IsActiva() && IsTipoDisparoAgresivo(m_pAccionActual->GetTipo());
    // Reached on the second stage of a two-stage exit, or when a firing action is running. In the
    // latter case its animation is left alone so that the shot can finish.
    if (g.subEstadoAgresivo == AGR_ENFUNDA_Y_SALE || disparando) {
        SueltaArmaObjeto();
        if (m_pArma) m_pArma->Suelta();
        if (!disparando) ParaAnimacionSiVivo();
        LimpiaAgresivo();
        cierra();
        return;
    }
    // A draw still in progress counts as out, so it is holstered too. If the weapon refuses the
    // holster request, the code falls through and leaves at once.
    const bool fuera = m_pArma && (m_pArma->IsDesenfundada() || g.subEstadoAgresivo == AGR_DESENFUNDA);
    if (fuera && m_pArma->PideEnfundar() == 0) {
        // It ends once the weapon is put away.
        g.subEstadoAgresivo = AGR_ENFUNDA_Y_SALE;
        cierra();
        return;
    }
    SueltaArmaObjeto();
    LimpiaAgresivo();
    cierra();
}

void ComporUsuario::RunVerboAgresivo(const COrdenBicho& orden) {
    CDatosGuardados& g = m_guardados;
    // While the heavy gun is in the middle of a burst, a request to leave is only noted in slot 3.
    // TickAgresivo carries it out when the burst count runs out.
    const bool rafaga = IsMetrallon() && IsRafagaAgresiva();
    switch (orden.Verbo) {
    case V_MODO_AGRESIVO:
        if (IsModoAgresivo()) {
            if (rafaga)
                g.agresivo[3] = 1;
            else
                SalModoAgresivo(false);
        } else if (m_bModoAgresivo) {
            EntraModoAgresivo();
        }
        break;
    case V_MODO_AGRESIVO_PONER:
        // The request is recorded even when the unit may not enter the mode now.
        g.agresivoPedido = 1;
        if (!IsModoAgresivo() && m_bModoAgresivo) EntraModoAgresivo();
        break;
    default:
        if (rafaga) {
            g.agresivo[3] = 1;
        } else {
            // Cleared before leaving, so the mode no longer counts as requested while the weapon
            // is still being put away.
            g.agresivoPedido = 0;
            if (IsModoAgresivo()) SalModoAgresivo(false);
        }
        break;
    }
    const bool hecho = IsModoAgresivo() == (orden.Verbo != V_MODO_AGRESIVO_QUITAR) || rafaga;
    TrazaFin(orden.Verbo, hecho ? "hecha" : "sin efecto", GetSubEstadoAgresivo());
}

void ComporUsuario::TickAgresivo() {
    CDatosGuardados& g = m_guardados;
    const int32_t s = GetSituacion();
    // In any other situation the sub-states stand still, but the burst countdown and m_rafaga.Tick
    // below go on running.
    const bool permitido = s == 1 || s == 11 || s == 13 || s == 16 || s == 17 || s == 24 || s == 46;
    if (IsModoAgresivo() && permitido) {
        const bool desenfundada = m_pArma && m_pArma->IsDesenfundada();
        // An empty weapon takes precedence over the sub-state, but only with no action in progress
        // and no change already begun. The heavy gun is exempt.
        if (!IsMetrallon() && !m_pAccionActual && desenfundada && !m_pArma->HasMunicion() &&
            g.subEstadoAgresivo != AGR_CAMBIA_ARMA) {
            ArmaDeRecambio(m_pArma->GetArmaActual());
        } else {
            switch (g.subEstadoAgresivo) {
            case AGR_ENFUNDA_Y_SALE:
                if (!desenfundada) {
                    StopAnimacion();
                    // This second call finds AGR_ENFUNDA_Y_SALE still set, and that is what makes
                    // it finish the exit instead of asking for another holster.
                    SalModoAgresivo(false);
                }
                break;
            case AGR_DESENFUNDA:
                if (desenfundada) g.subEstadoAgresivo = AGR_VIGILA;
                break;
            case AGR_VIGILA:
                VigilaAgresivo();
                break;
            case AGR_ENFUNDA_PARA_ORDEN:
                if (!desenfundada) {
                    g.subEstadoAgresivo = AGR_VIGILA;
                    ParaAnimacionSiVivo();
                    // Run from a copy, so the order stays intact if ordenDiferida is rewritten
                    // while it is being carried out.
                    const COrdenBicho orden = g.ordenDiferida;
                    RunOrdenAccion(orden);
                }
                break;
            case AGR_DISPARA:
                DisparaAgresivo();
                break;
            case AGR_CAMBIA_ARMA:
                RecogeArmaAgresivo();
                break;
            case AGR_ENFUNDA_APUNTANDO:
                if (!desenfundada) {
                    // Unlike AGR_ENFUNDA_PARA_ORDEN, which returns to the watch before running its
                    // order, this route gives the order up to 125 ticks first, since a target was
                    // being engaged when it arrived.
                    g.cuentaAgresivo = kCuentaOrden;
                    g.subEstadoAgresivo = AGR_CUMPLE_ORDEN;
                    ParaAnimacionSiVivo();
                    const COrdenBicho orden = g.ordenDiferida;
                    RunOrdenAccion(orden);
                }
                break;
            case AGR_ORDEN_EN_RAFAGA:
                if (g.cuentaAgresivo > 0) {
                    --g.cuentaAgresivo;
                } else {
                    m_pBicho->StopAnimacion();
                    // Ending the burst here also keeps the burst block below from counting down
                    // the fresh 125 in this same tick.
                    g.agresivo[2] = 0;
                    g.cuentaAgresivo = kCuentaOrden;
                    g.subEstadoAgresivo = AGR_CUMPLE_ORDEN;
                    const COrdenBicho orden = g.ordenDiferida;
                    RunOrdenAccion(orden);
                }
                break;
            case AGR_CUMPLE_ORDEN:
                // The count drops before it is tested: starting from 125, the 125th tick returns
                // to the watch.
                if (--g.cuentaAgresivo <= 0 || !m_pAccionActual) g.subEstadoAgresivo = AGR_VIGILA;
                break;
            default:
                break;
            }
        }
    }
    // Runs after the sub-states, so a burst fired in this tick is already counted. With 30 frames
    // the count is 29 at the end of the first tick and the burst ends on the 30th; with 0 it ends
    // in the tick that fired it.
    if (IsRafagaAgresiva()) {
        if (g.cuentaAgresivo > 0) --g.cuentaAgresivo;
        if (g.cuentaAgresivo <= 0) {
            m_pBicho->StopAnimacion();
            g.agresivo[2] = 0;
            if (g.agresivo[3]) {
                g.agresivo[3] = 0;
                g.agresivoPedido = 0;
                SalModoAgresivo(false);
            }
        }
    }
    m_rafaga.Tick();
}

void ComporUsuario::BuscaBlancoAgresivo() {
    CDatosGuardados& g = m_guardados;
    g.objetivoAgresivo = nullptr;
    const bool metrallon = IsMetrallon();
    // The two starting values turn the search around: a hand weapon takes the nearest target
    // inside the limit, the heavy gun the farthest one seen, with no limit. With enemies at 400
    // and 500 units, squared 160000 and 250000, the first picks 400 and the second 500.
    float mejor = metrallon ? -1.0f : kDistanciaBlanco2;
    // The previous target has already been cleared, so a unit with a door set, or one without
    // sight, ends up with no target.
    if (m_pBicho->m_pPuerta) return;
    const VistaTriangular* vista = m_pBicho->GetVista();
    if (!vista) return;
    const float* yo = m_pBicho->GetPosicion();
    const bool bazooka = g.armaObjeto && g.armaObjeto->GetTipoObjeto() == CArmaEnMano::ARMA_BAZOOKA;
    CServiciosMundo* mundo = GetServiciosMundo();
    for (const CRegistroVisto& r : vista->GetVistos()) {
        CBicho* b = r.objetivo.Get();
        if (!b || b == m_pBicho || IsCaido(b)) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - yo[0], dy = p[1] - yo[1], dz = p[2] - yo[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        // Equal distances are skipped in both modes, so the first one seen is kept.
        if (metrallon ? d2 <= mejor : d2 >= mejor) continue;
        const int32_t tipo = b->GetTipoObjeto();
        const bool persona = tipo == TPB_MANEJABLE || tipo == TPB_SOLDADO || tipo == TPB_PATRULLERO;
        const bool enemigo = mundo->IsBandoEnemigo(m_pBicho->GetBandoActual(), b->GetBandoActual());
        // These flag bits rule out persons only; a vehicle is judged by its crew.
        const bool blancoValido = !(b->GetFlags(3) & (0x8000000u | 0x100000u | 0x40000000u));
        // A crewed vehicle of an enemy side is the bazooka's only target.
        const bool vehiculo =
            tipo == TPB_VEHICULO && IsTripulacionEnemiga(b, m_pBicho->GetBandoActual(), mundo);
        if ((persona && enemigo && blancoValido && g.armaObjeto && !bazooka) || vehiculo) {
            g.objetivoAgresivo = b;
            mejor = d2;
        }
    }
}

CBicho* ComporUsuario::BuscaBichoOido() {
    const Oido* oido = m_pBicho->GetOido();
    if (!oido) return nullptr;
    CServiciosMundo* mundo = GetServiciosMundo();
    CBicho* mejor = nullptr;
    int32_t puntos = 0;
    for (const CRuido* r : oido->GetRuidos()) {
        CBicho* b = r ? r->fuente : nullptr;
        if (!b || b == m_pBicho || (r->tipo != 1 && r->tipo != 4)) continue;
        if (!mundo->IsBandoEnemigo(m_pBicho->GetBandoActual(), b->GetBandoActual())) continue;
        // The source last looked at scores 5000, or 1667 when within 3333 units; a new one scores
        // 0, or -3333 when near. The old source therefore wins for as long as it is heard, and a
        // tie keeps the first noise in the list.
        int32_t p = b == m_guardados.oidoMirado ? 5000 : 0;
        if (GetDistanciaBichos(m_pBicho, b) <= 3333.0f) p -= 3333;
        if (!mejor || p > puntos) {
            mejor = b;
            puntos = p;
        }
    }
    return mejor;
}

// The order matters: draw if the hands are free, then look for a target, then answer a noise, and
// only then turn back to the watch angle.
void ComporUsuario::VigilaAgresivo() {
    CDatosGuardados& g = m_guardados;
    const bool desenfundada = m_pArma && m_pArma->IsDesenfundada();
    // A target found below may replace the draw's sub-state with AGR_DISPARA at once. That does no
    // harm to the draw, as DisparaAgresivo holds its fire until the weapon is out.
    if (!IsMetrallon() && !IsOcupadoAgresivo() && !desenfundada && EligeArmaAgresivo()) DesenfundaAgresivo();
    BuscaBlancoAgresivo();
    if (CBicho* t = g.objetivoAgresivo) {
        if (IsMetrallon()) {
            if (IsRafagaAgresiva()) return;
            if (m_pGestor) m_pGestor->Stop();
        } else if (IsOcupadoAgresivo()) {
            CAccionUsuario* c = m_pAccionActual;
            if (c && c->IsActiva() && c->IsInterrumpible()) {
                c->End(FIN_PROPIO);
                // End may leave the action active, so the pointer is let go only when it has
                // really stopped. Turning and firing wait for a later tick in either case.
                if (!c->IsActiva()) {
                    TrazaFinEnCurso("interrumpida", c->GetResultadoFin());
                    m_pAccionActual = nullptr;
                }
                if (m_pGestor) m_pGestor->Stop();
                if (!(m_pArma && m_pArma->IsDesenfundada()) && EligeArmaAgresivo()) DesenfundaAgresivo();
            }
            return;
        }
        // The turn starts first, and DisparaAgresivo waits while the movement manager is in state
        // 1.
        if (m_pGestor) m_pGestor->RunGirarHaciaPunto(t->GetPosicion(), 0);
        g.subEstadoAgresivo = AGR_DISPARA;
        plat::Traza("AGRESIVO %s: blanco %s", m_pBicho->GetNombre(), t->GetNombre());
        return;
    }
    if (IsOcupadoAgresivo() || !m_pBicho->GetSector() || !m_pGestor) return;
    CBicho* oido = BuscaBichoOido();
    // A noise is answered only with a clear line to its source. The unit just turns; firing still
    // needs the sight to find a target.
    if (oido && IsLineaVisionLibreBichos(m_pBicho, oido)) {
        m_pGestor->Stop();
        g.oidoMirado = oido;
        m_pGestor->RunGirarHaciaPunto(oido->GetPosicion(), 0);
        // Marks the unit as busy, so the next tick does not order the same turn again.
        m_flags |= 0x80u;
        return;
    }
    // Unsigned subtraction wraps round the circle: facing 350 degrees with the watch at 5 gives
    // 345, which reads as -15 when signed, so the unit is 15 degrees off and turns back. An exact
    // half turn is INT32_MIN, which std::abs cannot represent, hence the separate case.
    const int32_t diferencia = int32_t(m_pBicho->GetAngulo() - g.anguloMirada);
    const uint32_t absoluta = diferencia == INT32_MIN ? 0x7FFFFFFFu : uint32_t(std::abs(diferencia));
    if (absoluta > kDiezGrados) {
        m_pGestor->RunGirar(g.anguloMirada, 0);
        m_flags |= 0x80u;
    }
}

void ComporUsuario::DisparaAgresivo() {
    CDatosGuardados& g = m_guardados;
    // The target is chosen anew on each call, so the aim can pass to another enemy between shots.
    BuscaBlancoAgresivo();
    CBicho* t = g.objetivoAgresivo;
    if (m_pGestor && m_pGestor->GetEstado() == 1) {
        // The turn is renewed towards the target's present position, except during a burst, which
        // keeps its direction.
        if (t && !IsRafagaAgresiva()) m_pGestor->RunGirarHaciaPunto(t->GetPosicion(), 0);
        return;
    }
    if (!t) {
        g.subEstadoAgresivo = AGR_VIGILA;
        return;
    }
    if (!IsMetrallon()) {
        // No new shot is asked for while the weapon is still busy with an operation or has not
        // been drawn yet.
        if (m_pArma && m_pArma->GetEstado() != CArmaEnMano::EST_EN_CURSO && m_pArma->IsDesenfundada())
            m_pArma->DispararABicho(t, 1);
        return;
    }
    if (IsRafagaAgresiva()) return;
    const int32_t anim = IndexOfAnimacion("DISPARA_CON_METRALLON");
    // The burst lasts as many ticks as its animation has frames. Without the animation the count
    // is 0, and the burst flag is cleared later in the same tick.
    g.cuentaAgresivo = anim >= 0 ? m_pBicho->GetNumFrames(anim) : 0;
    g.agresivo[2] = 1;
    if (anim >= 0) m_pBicho->PlayAnimacion(anim, -1.0f, 1.0f);
    m_rafaga.Dispara(t->GetPosicion(), GetAlcanceMetrallon(0), FiltroRafagaAgresiva, this);
}

void ComporUsuario::RecogeArmaAgresivo() {
    CDatosGuardados& g = m_guardados;
    // Called on every tick of the change: it does nothing until the old weapon is away and the new
    // one is accepted, so a refusal is simply tried again.
    if (!m_pArma || m_pArma->IsDesenfundada() || m_pArma->SetArmaActual(g.armaModo) != 0) return;
    DesenfundaAgresivo();
    const CContenedorItems* inv = m_pBicho->GetInventario();
    const int32_t arma = m_pArma->GetArmaActual();
    if (inv)
        g.armaObjeto = inv->FindItemIlimitado(arma, nullptr) ? inv->FindItemIlimitado(arma, nullptr)
                                                             : inv->FindItemLimitado(arma, nullptr);
}

// Returns true only when a holster-and-draw change has begun. False also covers the swap made at
// once while an action is in progress.
bool ComporUsuario::CambiaArmaAgresivo(int32_t tipo) {
    CDatosGuardados& g = m_guardados;
    if (!m_pArma) return false;
    if (m_pAccionActual) {
        m_pArma->SetArmaActual(tipo);
        g.armaModo = tipo;
        if (const CContenedorItems* inv = m_pBicho->GetInventario())
            g.armaObjeto = inv->FindItem(m_pArma->GetArmaActual());
        return false;
    }
    // Relies on the numeric order of the sub-states: those above AGR_CAMBIA_ARMA, where a shot or
    // a waiting order is being handled, refuse the change.
    if (g.subEstadoAgresivo > AGR_CAMBIA_ARMA) return false;
    m_pArma->PideEnfundar();
    m_pBicho->SetMotorAutomatico(true);
    g.subEstadoAgresivo = AGR_CAMBIA_ARMA;
    g.armaModo = tipo;
    plat::Traza("AGRESIVO %s: cambia al arma %d", m_pBicho->GetNombre(), int(tipo));
    return true;
}

void ComporUsuario::ArmaDeRecambio(int32_t tipo) {
    using A = CArmaEnMano;
    // Column 0 is the weapon that ran dry, the rest its replacements in order of preference. With
    // an empty pistol and ammunition only for ARMA_SUBFUSIL and ARMA_BAZOOKA, the first row gives
    // ARMA_SUBFUSIL.
    static constexpr int32_t kOrden[5][5] = {
        {A::ARMA_PISTOLA, A::ARMA_RIFLECORTO, A::ARMA_METRALLETA, A::ARMA_SUBFUSIL, A::ARMA_BAZOOKA},
        {A::ARMA_RIFLECORTO, A::ARMA_SUBFUSIL, A::ARMA_METRALLETA, A::ARMA_PISTOLA, A::ARMA_BAZOOKA},
        {A::ARMA_BAZOOKA, A::ARMA_RIFLECORTO, A::ARMA_SUBFUSIL, A::ARMA_METRALLETA, A::ARMA_PISTOLA},
        {A::ARMA_METRALLETA, A::ARMA_RIFLECORTO, A::ARMA_SUBFUSIL, A::ARMA_PISTOLA, A::ARMA_BAZOOKA},
        {A::ARMA_SUBFUSIL, A::ARMA_RIFLECORTO, A::ARMA_METRALLETA, A::ARMA_PISTOLA, A::ARMA_BAZOOKA},
    };
    const CContenedorItems* inv = m_pBicho->GetInventario();
    if (!inv) return;
    for (const auto& fila : kOrden) {
        if (fila[0] != tipo) continue;
        for (int i = 1; i < 5; ++i)
            if (inv->FindArmaConMunicion(fila[i], nullptr, false)) {
                CambiaArmaAgresivo(fila[i]);
                return;
            }
        return;
    }
}

// Returns 0 to let the order run now and 1 when it is held back or dropped. A held order is run
// later by TickAgresivo, when its sub-state allows it.
int32_t ComporUsuario::FiltraOrdenAgresivo(const COrdenBicho& orden, int32_t clase) {
    CDatosGuardados& g = m_guardados;
    // There is a single slot, so deferring an order replaces the one stored before.
    auto difiere = [this, &g, &orden](int32_t subEstado) {
        g.ordenDiferida = orden;
        g.subEstadoAgresivo = subEstado;
        plat::Traza("ORDEN %s: en espera %s", m_pBicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
        return 1;
    };
    auto descarta = [this, &orden] {
        TrazaFin(orden.Verbo, "descartada", GetSubEstadoAgresivo());
        return 1;
    };
    auto enfunda = [this] {
        m_pBicho->SetMotorAutomatico(true);
        EndOrden(m_pBicho, 10);
    };
    switch (g.subEstadoAgresivo) {
    case AGR_DESENFUNDA:
        // An order that arrives during the draw cuts it short and runs at once; the watch draws
        // again when the unit is free.
        if (m_pArma) m_pArma->Suelta();
        ParaAnimacionSiVivo();
        g.subEstadoAgresivo = AGR_VIGILA;
        return 0;
    case AGR_DISPARA:
        if (IsMetrallon()) return difiere(AGR_ORDEN_EN_RAFAGA);
        // If the weapon refuses to be holstered, the order is not held back but runs straight
        // away.
        if (m_pArma && m_pArma->PideEnfundar() == 0) {
            difiere(AGR_ENFUNDA_APUNTANDO);
            enfunda();
            return 1;
        }
        return 0;
    case AGR_ENFUNDA_APUNTANDO:
        // A second order cuts the holstering short and runs now. The one that was waiting is not
        // run, because this sub-state change skips the step that would have started it.
        if (m_pArma) m_pArma->Suelta();
        ParaAnimacionSiVivo();
        g.subEstadoAgresivo = AGR_CUMPLE_ORDEN;
        g.cuentaAgresivo = kCuentaOrden;
        return 0;
    case AGR_ORDEN_EN_RAFAGA:
        // One order is already waiting for the burst to end; later ones are dropped, not queued.
        return descarta();
    case AGR_CUMPLE_ORDEN:
        return 0;
    default:
        break;
    }
    // Sub-states 0, 1, 3, 4 and 6.
    const int32_t sub = g.subEstadoAgresivo;
    if (sub == AGR_VIGILA && IsRafagaAgresiva()) return difiere(AGR_ORDEN_EN_RAFAGA);
    if (clase != FIN_ORDEN_CORRER && IsAgresivoPedido()) {
        if (sub == AGR_ENFUNDA_Y_SALE || sub == AGR_ENFUNDA_PARA_ORDEN || sub == AGR_CAMBIA_ARMA ||
            IsRafagaAgresiva())
            return descarta();
        // A weapon halfway through being drawn counts as out, so the order has to wait for it to
        // be put away.
        const bool fuera =
            m_pArma && (m_pArma->IsDesenfundada() || m_pArma->GetOperacion() == CArmaEnMano::OP_DESENFUNDAR);
        if (!fuera) return 0;
        const CAccionUsuario* a = FindAccionOrden(orden);
        const int32_t arma = m_pArma->GetArmaActual();
        // Only an order with an action of its own can cause holstering. With the bazooka in hand,
        // an action of type 39 fires it and goes on to the verb list; with a pistol in hand the
        // same order is deferred.
        if (a && !DisparaArmaActual(a->GetTipo(), arma) && orden.Verbo != V_DEJA_DE_IR &&
            orden.Verbo != V_GIRA_SOBRE_TI_MISMO && m_pArma->PideEnfundar() == 0) {
            difiere(AGR_ENFUNDA_PARA_ORDEN);
            enfunda();
            return 1;
        }
        return IsVerboConArma(orden.Verbo) ? 0 : descarta();
    }
    // A run or a shot, or a mode nobody asked for.
    if (IsMetrallon()) return descarta();
    // These three leave the weapon and the sub-state as they are.
    if (orden.Verbo == V_DEJA_DE_IR || orden.Verbo == V_DEJA_DE_EXAMINAR ||
        orden.Verbo == V_GIRA_SOBRE_TI_MISMO)
        return 0;
    // The weapon is dropped from the hands without waiting for a holster, so the order is not
    // delayed. The watch can draw again afterwards.
    if (m_pArma) m_pArma->Suelta();
    g.subEstadoAgresivo = AGR_VIGILA;
    g.ordenDiferida = orden;
    ParaAnimacionSiVivo();
    return 0;
}

void ComporUsuario::DespuesOrdenAgresivo(CAccionUsuario* terminada) {
    if (!IsMetrallon() || !terminada || terminada->GetTipo() != kTipoAndarConMetrallon) return;
    // Once that action ends, the weapon is chosen again from the current situation. If nothing
    // suits, the request is cleared as well and the mode ends.
    m_guardados.agresivo[1] = 0;
    if (!EligeArmaAgresivo()) {
        m_guardados.agresivoPedido = 0;
        SalModoAgresivo(false);
    }
}

// A hit settles a weapon operation left halfway: holstering is cut short with Suelta, while a draw
// or a weapon change ends with the weapon marked as out.
void ComporUsuario::OnImpactoAgresivo() {
    switch (m_guardados.subEstadoAgresivo) {
    case AGR_ENFUNDA_Y_SALE:
    case AGR_ENFUNDA_PARA_ORDEN:
        if (m_pArma) m_pArma->Suelta();
        break;
    case AGR_DESENFUNDA:
    case AGR_CAMBIA_ARMA:
        if (m_pArma) m_pArma->SetDesenfundada();
        // Same setting as after a normal draw: the automatic motor stays off while the mode holds
        // a weapon ready.
        m_pBicho->SetMotorAutomatico(false);
        break;
    default:
        break;
    }
}
