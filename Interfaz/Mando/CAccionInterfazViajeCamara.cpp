// The camera-travel tool.
#include "Interfaz/Mando/CAccionInterfazViajeCamara.h"

#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/CInfoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Half of the 2^32 units of a full turn. Angles are added and subtracted as unsigned 32-bit
// values, so passing a full turn wraps by itself.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

// The view's journey to a place of a sector, in the scenario the sector belongs to.
bool DestinoEn(CSector* sector, const float* punto, uint32_t giro, CAccionInterfazViajeCamara::CDestino* d) {
    CMundo* mundo = GetMundo();
    // A null sector or a missing world becomes -1 and is refused before the scenario lookup.
    // Nothing is written to the destination on failure.
    const int32_t escenario = sector && mundo ? mundo->GetEscenarioSector(sector) : -1;
    if (escenario < 0 || !mundo->GetEscenario(escenario)) return false;
    d->escenario = escenario;
    for (int i = 0; i < 3; i++)
        d->punto[i] = punto[i];
    d->sector = sector;
    d->giro = giro;
    return true;
}

// The far side of a window (its clone in the neighbouring scenario), of a door (its way out), of a ladder
// (where its climb comes out in another scenario, the top first) or of a ladder access (the ladder's end
// it leads to).
bool DestinoEntidad(const CBicho* e, uint32_t giroActual, CAccionInterfazViajeCamara::CDestino* d) {
    CMundo* mundo = GetMundo();
    if (!e || !mundo) return false;
    if (e->GetTipoObjeto() == TPB_VENTANA && e->GetDatosTipo()) {
        const CBicho* clon = static_cast<const CDatosVentanaMapa*>(e->GetDatosTipo())->clon;
        if (!clon || !mundo->GetEscenario(clon->GetEscenario())) return false;
        d->escenario = clon->GetEscenario();
        for (int i = 0; i < 3; i++)
            d->punto[i] = clon->GetPosicion()[i];
        d->sector = clon->GetSector();
        // Turns the view by the difference between both sides, less the half turn between faces
        // that look opposite ways. A window at 0x40000000 with its clone at 0xC0000000 differs by
        // 0x80000000, so the view keeps its turn. With the clone at 0, the sum wraps to a quarter
        // turn more, 0x40000000.
        d->giro = giroActual + clon->GetAngulo() - e->GetAngulo() - MEDIA_VUELTA;
        return true;
    }
    if (e->GetTipoObjeto() == TPB_PUERTA && e->GetDatosTipo()) {
        const auto* p = static_cast<const CDatosPuerta*>(static_cast<const CDatosPuertaMapa*>(e->GetDatosTipo()));
        // The exit scenario is checked before any field is filled, as with the window's clone
        // above.
        if (!mundo->GetEscenario(p->escenarioSalida)) return false;
        d->escenario = p->escenarioSalida;
        for (int i = 0; i < 3; i++)
            d->punto[i] = p->puntoSalida[i];
        d->sector = p->sectorSalida;
        d->giro = giroActual + p->anguloSalida - e->GetAngulo() - MEDIA_VUELTA;
        return true;
    }
    if (const CInfoEscala* l = GetInfoEscala(e)) {
        // A top destination decides alone: if DestinoEn refuses it, the bottom is not tried. With
        // no destination at either end, the null sector makes DestinoEn return false. Ladder
        // angles are added to the current turn as they are, without the half turn used for windows
        // and doors.
        if (l->destinoSubida)
            return DestinoEn(l->destinoSubida, l->puntoDestinoSubida, giroActual + l->anguloDestinoSubida, d);
        return DestinoEn(l->sectorDestinoBajada, l->puntoDestinoBajada, giroActual + l->anguloDestinoBajada,
                         d);
    }
    if (const CDatosAccesoEscalaMapa* a = GetDatosAccesoEscalaMapa(e))
        return DestinoEn(a->lugarPie.sector, a->lugarPie.pos, giroActual + a->angulo, d);
    return false;
}

// The scenario a passage, a dive or a surfacing from the picked floor leads to.
bool DestinoSector(const CSeleccionMundo& pick, uint32_t giroActual, CAccionInterfazViajeCamara::CDestino* d) {
    CMundo* mundo = GetMundo();
    const CSector* s = pick.sector;
    if (!mundo || !s) return false;
    // A sector with this flag is settled here, even when its transfer has no usable destination;
    // the water rules below are not tried for it.
    if (s->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) {
        const CTransfer* t = mundo->GetListasMundo().transfers.FindTransfer(s);
        if (!t || !t->destino || !mundo->GetEscenario(t->escenarioDestino)) return false;
        d->escenario = t->escenarioDestino;
        for (int i = 0; i < 3; i++)
            d->punto[i] = t->puntoDestino[i];
        d->sector = t->destino;
        // The transfer's own angle replaces the view's turn instead of being added to it, unlike
        // the other destinations.
        d->giro = t->anguloDestino;
        return true;
    }
    if (s->medio != MEDIO_AGUA && s->medio != MEDIO_SUBMARINO) return false;
    const bool buceo = s->medio == MEDIO_AGUA;
    // A dive is looked up by the water sector itself, a surfacing by the scenario that the
    // submerged sector belongs to.
    const int32_t escenario =
        buceo ? mundo->GetDestinoBuceo(s) : mundo->GetDestinoSalidaBuceo(mundo->GetEscenarioSector(s));
    const CEscenario* destino = mundo->GetEscenario(escenario);
    if (!destino) return false;
    // The picked coordinates are kept in the other scenario: a pick at (120, 40) arrives at (120,
    // 40) there. What changes is the sector, searched with the height for a dive and by x and y
    // alone for a surfacing. No sector at that place means no journey.
    CSector* alli = buceo ? destino->GetSectorBajo(pick.mundo[0], pick.mundo[1], pick.mundo[2])
                          : destino->GetSector(pick.mundo[0], pick.mundo[1]);
    if (!alli) return false;
    d->escenario = escenario;
    for (int i = 0; i < 3; i++)
        d->punto[i] = pick.mundo[i];
    d->sector = alli;
    d->giro = giroActual;
    return true;
}

} // namespace

bool CAccionInterfazViajeCamara::GetDestino(const CSeleccionMundo& pick, uint32_t giroActual, CDestino* destino) {
    if (!destino) return false;
    // A picked unit comes before the dummy's, and either comes before the floor. An entity that
    // leads nowhere ends the search, so the sector under it is not used.
    if (CBicho* e = pick.GetBicho() ? pick.GetBicho() : pick.dummy ? pick.dummy->bicho : nullptr)
        return DestinoEntidad(e, giroActual, destino);
    return DestinoSector(pick, giroActual, destino);
}

void CAccionInterfazViajeCamara::OnInput(const CEntradaInterfaz& entrada, CBicho*) {
    if (!entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    // Must choose the entity by the same rule as GetDestino, since the highlight and the trace
    // below speak of the entity whose destination is asked for.
    CBicho* e = pick.GetBicho() ? pick.GetBicho() : pick.dummy ? pick.dummy->bicho : nullptr;
    // A player's unit takes these codes for other things (a full heal): only others are highlighted.
    const bool resalta = e && e->GetTipoObjeto() != TPB_MANEJABLE;
    // The highlight ends with button 2 coming up, on whatever is under the cursor at that moment;
    // no record is kept of what was highlighted before.
    if (entrada.evento.codigo == EV_BOTON2_ARRIBA) {
        if (resalta) e->RecibeMensaje(MSG_FIN_RESALTE, nullptr);
        return;
    }
    if (entrada.evento.codigo != EV_BOTON1_ABAJO) return;
    // Sent before the destination is known, so an entity that leads nowhere is highlighted as
    // well.
    if (resalta) e->RecibeMensaje(MSG_RESALTA, nullptr);
    // With no mission, or a viewer of another class, the pointer is null and so is the view; the
    // trace below then reports that no view is active.
    auto* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
    CDestino destino;
    // The view is tested first because its turn is an argument of GetDestino. On failure the
    // destination is not used.
    if (!vista || !GetDestino(pick, uint32_t(vista->GetGiro()), &destino)) {
        plat::Traza("Interfaz: la camara no viaja: %s", !vista ? "ninguna vista activa"
                                                       : e   ? e->GetNombre()
                                                             : "nada lleva a otro escenario");
        return;
    }
    plat::Traza("Interfaz: la camara viaja a (%.0f, %.0f) del escenario %d%s%s", double(destino.punto[0]),
                double(destino.punto[1]), int(destino.escenario), e ? " tras " : "", e ? e->GetNombre() : "");
    visor->ViajaA(vista, destino.punto, destino.escenario, destino.giro);
}
