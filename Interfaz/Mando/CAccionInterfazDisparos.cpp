// The held weapon's shot and the harpoon: their fire tests, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazDisparos.h"

#include "Juego/AccionesUsuario/AUApuntarPorTransfer.h"

#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

namespace {

// The unit's state record's bit 15: a weapon is in use.
constexpr uint32_t ESTADO_ARMA_EN_USO = 1u << 15;
// The entity's interaction bit 1: it can be shot.
constexpr uint32_t INTERACCION_DISPARABLE = 1u << 1;

// The order of the three fire tests at a pick: at the unit under it, else its dummy, else (with neither
// under it, or always when `puntoSiempre`) the floor; verb 0 when every test refuses.
void OrdenTiro(const CSeleccionMundo& pick, CBicho* bicho, int32_t arma, bool puntoSiempre,
               bool (*aplica)(CBicho*, CBicho*), const int32_t (&verbos)[3], COrdenBicho* orden) {
    // Leaves the order untouched when all the tests refuse, so the caller must pass a fresh one
    // and can read verb 0 as no shot. A null `aplica` means any entity other than the shooter may
    // be tried. With `puntoSiempre` false, an enemy behind cover gives no order at all; with it
    // true, the same pick can still become a shot at the floor under it.
    CBicho* objetivo = pick.GetBicho();
    if (objetivo && objetivo != bicho && (!aplica || aplica(objetivo, bicho)) &&
        CanDispararABicho(objetivo, bicho, arma, true)) {
        orden->Verbo = verbos[0];
        orden->SetRef(0, objetivo);
    } else if (pick.dummy && CanDispararADummy(pick.dummy, bicho, arma, true)) {
        orden->Verbo = verbos[1];
        orden->SetRef(0, pick.dummy);
    } else if ((puntoSiempre || (!objetivo && !pick.dummy)) && pick.sector &&
               CanDispararAPuntoSector(pick.mundo, pick.sector, bicho, arma, true)) {
        orden->Verbo = verbos[2];
        AccionInterfaz::SetPuntoPick(orden, pick);
    }
}

// The order of the entries is fixed by OrdenTiro: index 0 for a unit, 1 for a dummy, 2 for a
// point. The other verb tables keep the same order.
constexpr int32_t VERBOS_CRUDOS[3] = {V_DISPARA_A_BICHO_RAW, V_DISPARA_A_DUMMY_RAW, V_DISPARA_A_POSICION_RAW};
constexpr int32_t VERBOS_ARPON[3] = {V_DISPARA_ARPON_A_BICHO, V_DISPARA_ARPON_A_DUMMY,
                                     V_DISPARA_ARPON_A_POSICION};

bool IsObjetivoArpon(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || objetivo == bicho) return false;
    // Mines and barrels are accepted before the side and the interaction bit are looked at, so
    // they count as targets whoever they belong to.
    if (objetivo->GetTipoObjeto() == TPB_MINA || objetivo->GetTipoObjeto() == TPB_BARRIL) return true;
    CServiciosMundo* servicios = GetServiciosMundo();
    return servicios && (GetBitsInteraccion(objetivo) & INTERACCION_DISPARABLE) &&
           IsBandoEnemigo(servicios->GetBandoLocal(), objetivo->GetBando());
}

} // namespace

// Gives 0 when there is no unit, when its behaviour is not a ComporUsuario or when it has no
// weapon record. The cursor and the click both take 0 as nothing to fire.
int32_t CAccionInterfazDisparoArma::GetTipoArma(const CBicho* bicho) {
    const auto* compor = bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
    const CArmaEnMano* arma = compor ? compor->GetArmaEnMano() : nullptr;
    return arma ? arma->GetArmaActual() : 0;
}

int32_t CAccionInterfazDisparoArma::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    const int32_t arma = GetTipoArma(bicho);
    if (!pick || !bicho || arma == 0) return CURSOR_NO;
    COrdenBicho orden;
    // Builds the order a click would build, on a local that is then dropped, and looks only at its
    // verb. Cursor and click share this call, so they agree on what can be shot.
    OrdenTiro(*pick, bicho, arma, false, nullptr, VERBOS_CRUDOS, &orden);
    return orden.Verbo != 0 ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazDisparoArma::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    const int32_t codigo = entrada.evento.codigo;
    // Handled before the weapon is looked up, so a unit with nothing in hand can still be turned.
    // The modifiers are compared as a whole, so Control together with another one does not turn
    // him.
    if (codigo == EV_BOTON2_ABAJO) {
        // Control with a press of button 2 turns the unit to a point of its own scenario.
        if (entrada.modificadores != MOD_CONTROL || !entrada.pick->sector ||
            AccionInterfaz::GetEscenarioSector(entrada.pick->sector) != bicho->GetEscenario())
            return;
        orden.Verbo = V_GIRA_SOBRE_TI_MISMO;
        AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
        SendOrden(orden, false);
        return;
    }
    if (codigo != EV_BOTON1_ABAJO && codigo != EV_BOTON1_DOBLE) return;
    const int32_t arma = GetTipoArma(bicho);
    if (arma == 0) return;
    OrdenTiro(*entrada.pick, bicho, arma, false, nullptr, VERBOS_CRUDOS, &orden);
    // If OrdenTiro refused every test, the order gets here with verb 0.
    SendOrden(orden, false);
}

bool CAccionInterfazArpon::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return IsObjetivoArpon(objetivo, bicho);
}

int32_t CAccionInterfazArpon::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return CURSOR_NO;
    COrdenBicho orden;
    // The floor is allowed even with an entity under the pick, so a friend or a blocked enemy
    // there does not rule out a shot at the point.
    OrdenTiro(*pick, bicho, TPB_ARPON, true, IsObjetivoArpon, VERBOS_ARPON, &orden);
    return orden.Verbo != 0 ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazArpon::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC) return;
    // Clears the run setting Clasifica may have left, so that a double click shoots like a single
    // one.
    orden.Correr = 0;
    OrdenTiro(*entrada.pick, bicho, TPB_ARPON, true, IsObjetivoArpon, VERBOS_ARPON, &orden);
    SendOrden(orden, false);
}

void CAccionInterfazArpon::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // The named entity must be both a valid target and within a clear shot. There is no pick here,
    // so neither the dummy nor the floor is tried instead.
    if (!bicho || !IsAplicable(objetivo, bicho) || !CanDispararABicho(objetivo, bicho, TPB_ARPON, true)) return;
    COrdenBicho orden;
    orden.Verbo = V_DISPARA_ARPON_A_BICHO;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// The tool stays on button 2 only while the unit's state can be read and shows a weapon in use; no
// unit or no state ends it. The record is read only after GetEstado has filled it.
bool CAccionInterfazArpon::IsFinConBoton2(CBicho* bicho) {
    CEstadoManejable e;
    return !(bicho && GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & ESTADO_ARMA_EN_USO));
}

namespace {

// A pick at where an entity stands, in its sector: the burst goes at his feet.
CSeleccionMundo PickEn(const CBicho* b) {
    // Only the place and the sector are filled in, which is what a position order needs. The
    // entity must not be null.
    CSeleccionMundo p;
    std::copy(b->GetPosicion(), b->GetPosicion() + 3, p.mundo);
    p.sector = b->GetSector();
    return p;
}

} // namespace

bool CAccionInterfazMetralletaPosicion::IsPosicionAlcanzable(const float* punto, CSector* sector, CBicho* bicho) {
    if (!punto || !bicho) return false;
    const float* p = bicho->GetPosicion();
    const double dx = double(punto[0]) - p[0], dy = double(punto[1]) - p[1], dz = double(punto[2]) - p[2];
    // Squares are compared, so no root is needed, and the work is done in double because squared
    // world distances outgrow the precision of a float. A point exactly at ALCANCE is refused.
    if (!(dx * dx + dy * dy + dz * dz < double(ALCANCE) * ALCANCE)) return false;
    const CForma* forma = bicho->GetVolumenColision();
    // The line of sight runs from the top of the unit's collision shape, or from its feet if it
    // has none, to 50 above the target point, so that the ground itself does not block it. With
    // both at height 100 and a shape 170 tall, it goes from 270 to 150.
    CLugar ojos{{p[0], p[1], p[2] + (forma ? forma->altura : 0.0f)}, bicho->GetSector()};
    CLugar destino{{punto[0], punto[1], punto[2] + 50.0f}, sector};
    return IsLineaVisionLibreEntre(ojos, destino, bicho, nullptr);
}

int32_t CAccionInterfazMetralletaPosicion::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && pick->sector && IsPosicionAlcanzable(pick->mundo, pick->sector, bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazMetralletaPosicion::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    COrdenBicho orden;
    switch (entrada.evento.codigo) {
    case EV_BOTON1_ABAJO:
        // An entity under the pick is aimed at by its own position. If that is out of reach or
        // hidden, the picked point gets its chance below, so the click may still fire past him.
        // The carrier himself is skipped.
        if (CBicho* b = pick.GetBicho();
            b && b != bicho && IsPosicionAlcanzable(b->GetPosicion(), b->GetSector(), bicho)) {
            orden.Verbo = V_DISPARA_METRALLETA_A_POSICION;
            AccionInterfaz::SetPuntoPick(&orden, PickEn(b));
        } else if (pick.sector && IsPosicionAlcanzable(pick.mundo, pick.sector, bicho)) {
            orden.Verbo = V_DISPARA_METRALLETA_A_POSICION;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        }
        break;
    case EV_BOTON2_ARRIBA:
        // Control turns the carrier to a point of his scenario; any other release stops him.
        if (entrada.modificadores == MOD_CONTROL) {
            // A point without a sector or in another scenario sends nothing, not even the stop
            // order.
            if (!pick.sector || AccionInterfaz::GetEscenarioSector(pick.sector) != bicho->GetEscenario()) return;
            orden.Verbo = V_GIRA_SOBRE_TI_MISMO;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        } else {
            orden.Verbo = V_DEJA_DE_IR;
        }
        break;
    default:
        // Other input, a double press included, ends here without an order.
        return;
    }
    SendOrden(orden, false);
}

void CAccionInterfazMetralletaPosicion::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // The same reach test as the click on an entity, but with no picked point to fall back on.
    if (!bicho || !objetivo || !IsPosicionAlcanzable(objetivo->GetPosicion(), objetivo->GetSector(), bicho)) return;
    COrdenBicho orden;
    orden.Verbo = V_DISPARA_METRALLETA_A_POSICION;
    AccionInterfaz::SetPuntoPick(&orden, PickEn(objetivo));
    SendOrden(orden, false);
}

CBicho* CAccionInterfazDisparoVentana::GetVentanaApuntada(const CBicho* bicho) {
    const auto* compor = bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
    // The action is found by its type number, and the cast then confirms its class before it is
    // asked. Null therefore covers no unit, another behaviour, no such action and an action with
    // nothing aimed at yet; the button 2 code below relies on that.
    auto* apuntar = compor ? dynamic_cast<AUApuntarPorTransfer*>(compor->FindAccionDeTipo(28)) : nullptr;
    return apuntar ? apuntar->GetApuntado() : nullptr;
}

namespace {

// The type is checked first, so that the window test is asked about windows alone.
bool IsVentanaDisparo(CBicho* objetivo, CBicho* bicho) {
    return objetivo && objetivo->GetTipoObjeto() == TPB_VENTANA && CanDispararDesdeVentana(objetivo, bicho, true);
}

constexpr int32_t VERBOS_VENTANA[3] = {V_DISPVENTANA_A_BICHO, V_DISPVENTANA_A_DUMMY, V_DISPVENTANA_A_POSICION};

} // namespace

bool CAccionInterfazDisparoVentana::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho) return false;
    // A window to shoot from counts as a target just as a man to shoot at does. For anything else
    // one clear shot is enough, at the dummy if there is one or at the entity itself.
    if (IsVentanaDisparo(objetivo, bicho)) return true;
    CDummy* dummy = GetDummyBicho(objetivo);
    return (dummy && CanDispararADummy(dummy, bicho, TPB_RIFLE_FRANCO, true)) ||
           CanDispararABicho(objetivo, bicho, TPB_RIFLE_FRANCO, true);
}

int32_t CAccionInterfazDisparoVentana::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return CURSOR_NO;
    // The window comes before the shot, in the same order as in the click, so a window that would
    // take the sight shows CURSOR_MIRA and not the firing cursor.
    if (IsVentanaDisparo(pick->GetBicho(), bicho)) return CURSOR_MIRA;
    COrdenBicho orden;
    OrdenTiro(*pick, bicho, TPB_RIFLE_FRANCO, false, nullptr, VERBOS_VENTANA, &orden);
    return orden.Verbo != 0 ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazDisparoVentana::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (entrada.evento.codigo) {
    case EV_BOTON1_ABAJO:
        if (!entrada.pick) return;
        if (CBicho* ventana = entrada.pick->GetBicho(); IsVentanaDisparo(ventana, bicho)) {
            orden.Verbo = V_METE_MIRA_EN_VENTANA;
            orden.SetRef(0, ventana);
        } else {
            // With no window to aim from, the click is a rifle shot. The floor is tried only when
            // neither a unit nor a dummy lies under the pick.
            OrdenTiro(*entrada.pick, bicho, TPB_RIFLE_FRANCO, false, nullptr, VERBOS_VENTANA, &orden);
        }
        break;
    case EV_BOTON2_ARRIBA:
        // Leaving goes in two steps: while a window is aimed through, the release takes the sight
        // out of it; with none, it stops the aiming altogether.
        orden.Verbo = GetVentanaApuntada(bicho) ? V_SACA_MIRA_DE_VENTANA : V_DEJA_DE_APUNTAR_POR_TRANSFER;
        break;
    default:
        return;
    }
    SendOrden(orden, false);
}

bool CAccionInterfazDisparoVentana::IsFinConBoton2(CBicho* bicho) {
    CEstadoManejable e;
    const bool enUso = bicho && GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & ESTADO_ARMA_EN_USO);
    // Both must hold for the tool to stay: a weapon in use and a window aimed through. With the
    // weapon in use but no window, button 2 ends the tool, which matches the second step of the
    // release above.
    return !(enUso && GetVentanaApuntada(bicho));
}
