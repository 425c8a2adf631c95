// The throwing, trap, decoy, limpet-mine and mine-detector tools' tests, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazObjetos.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

namespace {

// The interaction rows of a throw from where the unit stands and from its window.
constexpr int32_t FILA_LANZAR = 75, FILA_LANZAR_VENTANA = 76;

// Dry means only neither water nor submerged, so a shore sector passes. A null sector counts as
// not dry, which lets callers hand in a pick's sector unchecked.
bool IsSeco(const CSector* s) {
    return s && s->medio != MEDIO_AGUA && s->medio != MEDIO_SUBMARINO;
}

} // namespace

void SendSoltarEstandar(CBicho* bicho) {
    COrdenBicho orden;
    // With no order in progress the verb keeps its initial 0, meaning no order, and the order is
    // still handed to SendOrden.
    if (AccionInterfaz::IsOrdenEnCurso(bicho)) orden.Verbo = V_DEJA_DE_IR;
    CAccionInterfaz::SendOrden(orden, false);
}

// The trap, the decoy and the limpet mine share this path. The callback runs before the function
// returns, and only for a click that has a pick, so it may use the pick without a null test.
void SendClicItem(const CEntradaInterfaz& entrada, CBicho* bicho,
                  const std::function<void(const CSeleccionMundo& pick, COrdenBicho* orden)>& rellena) {
    if (!bicho) return;
    COrdenBicho orden;
    // Clasifica also receives the order because it marks in it whether the unit runs. The callback
    // must therefore add to this order and not replace it.
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        SendSoltarEstandar(bicho);
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        if (entrada.pick) rellena(*entrada.pick, &orden);
        break;
    default:
        break;
    }
    // A click the callback refused and an event that is no click both arrive here with verb 0;
    // only the release has returned earlier.
    CAccionInterfaz::SendOrden(orden, false);
}

// --- throws -----------------------------------------------------------------------------------------

bool CAccionInterfazLanzaObjeto::IsLanzable(const CSeleccionMundo* pick, CBicho* bicho, int32_t tipoObjeto) {
    // A null pick, sector or unit is refused at once, so a caller that gets true may use
    // pick->sector without testing it, as GetCursor does.
    if (!pick || !pick->sector || !bicho || !pick->sector->HasFlags(FlagSector::TRANSITABLE)) return false;
    const CContenedorItems* inv = bicho->GetInventario();
    if (!inv || !inv->HasItem(tipoObjeto)) return false;
    CEstadoManejable e;
    // The call serves as a test here: a unit whose state cannot be obtained cannot throw.
    if (!GetFuenteManejables()->GetEstado(bicho, &e)) return false;
    // The window's row goes first and the standing row second. Both are plain integers, so
    // swapping them would compile and measure the reach with the wrong row.
    return AccionInterfaz::IsPuntoAlAlcance(bicho, *pick, FILA_LANZAR_VENTANA, FILA_LANZAR);
}

int32_t CAccionInterfazLanzaObjeto::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!IsLanzable(pick, bicho, m_p.tipoObjeto)) return m_p.cursorNo;
    // With soloSeco the sector must be dry and inside the map. Without it only water is refused,
    // so a bottle may be aimed at a submerged sector where dog food may not.
    const bool sitio = m_p.soloSeco ? IsSeco(pick->sector) && !pick->sector->HasFlags(FlagSector::FUERA_MAPA)
                                    : pick->sector->medio != MEDIO_AGUA;
    return sitio ? m_p.cursorSi : m_p.cursorNo;
}

// A single press only: a double click throws nothing.
void CAccionInterfazLanzaObjeto::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    if (entrada.evento.codigo == EV_BOTON2_ARRIBA) {
        SendSoltarEstandar(bicho);
        return;
    }
    COrdenBicho orden;
    // The press asks GetCursor instead of repeating the rules, so the order agrees with the cursor
    // shown. This needs the two cursor numbers to differ: if they were equal, a press on a refused
    // point would throw too.
    if (entrada.evento.codigo == EV_BOTON1_ABAJO && entrada.pick &&
        GetCursor(entrada.pick, bicho) == m_p.cursorSi) {
        orden.Verbo = m_p.verbo;
        AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    }
    SendOrden(orden, false);
}

// The braces fill CParametros by position: kind, verb, yes cursor, no cursor, soloSeco. Swapping
// the two cursors would still compile and would show the refusing picture over valid points.
CAccionInterfazBotella::CAccionInterfazBotella()
    : CAccionInterfazLanzaObjeto({TPB_BOTELLA, V_PON_BOTELLA_EN_POSICION, CURSOR_SI, CURSOR_NO, false}) {}
CAccionInterfazBotellaNarcotizada::CAccionInterfazBotellaNarcotizada()
    : CAccionInterfazLanzaObjeto(
          {TPB_BOTELLA_NARCOTIZADA, V_PON_BOTELLA_NARCOTIZADA_EN_POSICION, CURSOR_SI, CURSOR_NO, false}) {}
// The yes cursor is the lower number here, 126 against 127, while the bottle has 45 against 44, so
// one cannot be computed from the other.
CAccionInterfazComidaPerro::CAccionInterfazComidaPerro()
    : CAccionInterfazLanzaObjeto({TPB_COMIDA_PERRO, V_LANZARCOMIDAPERRO, CURSOR_SI, CURSOR_NO, true}) {}
CAccionInterfazComidaPerroNarcotizada::CAccionInterfazComidaPerroNarcotizada()
    : CAccionInterfazLanzaObjeto(
          {TPB_COMIDA_PERRO_NARCOTIZADA, V_LANZARCOMIDAPERRO_NARCOTIZADA, CURSOR_SI, CURSOR_NO, true}) {}
CAccionInterfazTabaco::CAccionInterfazTabaco()
    : CAccionInterfazLanzaObjeto({TPB_TABACO, V_LANZARTABACO, CURSOR_SI, CURSOR_NO, false}) {}

// --- the trap and the decoy -------------------------------------------------------------------------

bool CAccionInterfazPonEnSuelo::IsSectorColocable(const CSector* sector) {
    // IsSeco must stay first: it refuses a null sector, on which HasFlags would otherwise be
    // called.
    return IsSeco(sector) && !sector->HasFlags(FlagSector::FUERA_MAPA);
}

// Only the ground decides. Neither the unit's inventory nor its distance to the point is looked at
// here.
int32_t CAccionInterfazPonEnSuelo::GetCursor(const CSeleccionMundo* pick, CBicho* /*bicho*/) {
    return pick && IsSectorColocable(pick->sector) ? m_cursorSi : m_cursorNo;
}

void CAccionInterfazPonEnSuelo::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    SendClicItem(entrada, bicho, [this](const CSeleccionMundo& pick, COrdenBicho* orden) {
        // The ground is tested again for the clicked pick, and returning here leaves the verb at
        // 0.
        if (!IsSectorColocable(pick.sector)) return;
        orden->Verbo = m_verbo;
        AccionInterfaz::SetPuntoPick(orden, pick);
    });
}

CAccionInterfazCepo::CAccionInterfazCepo() : CAccionInterfazPonEnSuelo(V_PON_CEPO, CURSOR_SI, CURSOR_NO) {}
CAccionInterfazSenuelo::CAccionInterfazSenuelo()
    : CAccionInterfazPonEnSuelo(V_PON_SENUELO, CURSOR_SI, CURSOR_NO) {}

// --- the limpet mine --------------------------------------------------------------------------------

bool CAccionInterfazBombaLapa::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo->GetTipoObjeto() != TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA)
        return false;
    // The type data may be read as bytes only after the kind test above, since its layout belongs
    // to that kind. A first byte of 0 is what makes the receptacle count as empty; missing data
    // refuses the target.
    const uint8_t* d = static_cast<const uint8_t*>(objetivo->GetDatosTipo());
    const CContenedorItems* inv = bicho->GetInventario();
    return d && d[0] == 0 && inv && inv->HasItem(TPB_BOMBA_LAPA_SUBMARINA);
}

int32_t CAccionInterfazBombaLapa::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // A pick with no entity under it yields a null target, which IsAplicable refuses.
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazBombaLapa::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    SendClicItem(entrada, bicho, [this, bicho](const CSeleccionMundo& pick, COrdenBicho* orden) {
        if (!IsAplicable(pick.GetBicho(), bicho)) return;
        orden->Verbo = V_PON_BOMBA_LAPA_SUBMARINA;
        // The order carries the receptacle itself as reference 0 and no point, unlike the trap and
        // the decoy.
        orden->SetRef(0, pick.GetBicho());
    });
}

// --- the mine detector ------------------------------------------------------------------------------

bool CAccionInterfazDetector::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && IsMinaVisibleParaBando(objetivo, bicho);
}

int32_t CAccionInterfazDetector::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazDetector::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    if (entrada.evento.codigo == EV_BOTON2_ARRIBA) {
        SendSoltarEstandar(bicho);
        return;
    }
    // Other events, the double click among them, leave without reaching SendOrden, whereas
    // SendClicItem passes on an order with verb 0.
    if (entrada.evento.codigo != EV_BOTON1_ABAJO || !entrada.pick) return;
    COrdenBicho orden;
    // IsAplicable steers only the cursor in this class; the press takes whatever entity is under
    // it. The entity travels as reference 0, and without one the clicked point is sent instead.
    if (CBicho* objetivo = entrada.pick->GetBicho()) {
        orden.Verbo = V_DESACTIVA_EXPLOSIVO;
        orden.SetRef(0, objetivo);
    } else {
        orden.Verbo = V_VETE_A_PUNTO_DETECTANDO;
        AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    }
    SendOrden(orden, false);
}
