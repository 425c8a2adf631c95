// The grappling hook's, the rolled ladder's and the sheet ladder's tools.
#include "Interfaz/Mando/CAccionInterfazEscalar.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {
// A floor's border this near the picked point counts as under the cursor.
constexpr float ALCANCE_BORDE = 12.0f;
// The player-unit state bits: an order under way, and a rope started at its first point.
constexpr uint32_t ESTADO_ORDEN = 1u << 7, ESTADO_PUNTO_A = 1u << 11;

// A border without a twin has no other side and never serves. The test looks at one side only,
// which is why callers try the border and then its twin.
bool Sirve(const CBordeSector* e, const CPunto3D& p, bool cruzable) {
    if (!e || !e->gemelo) return false;
    return cruzable ? IsBordeCruzable(e, p) : GetPuntoTrasBorde(e, p, true);
}

// Null stands for no object, for an object that is not a window and for a window without a record,
// so the tools below need a single check.
const CInfoVentana* Ventana(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(b) : nullptr;
}

// A unit whose state can't be read gives 0, which callers see as no order under way and no first
// rope point.
uint32_t EstadoUnidad(CBicho* bicho) {
    CEstadoManejable e;
    return bicho && GetFuenteManejables()->GetEstado(bicho, &e) ? e.estado : 0;
}

// A wall order: the border, the picked point and its sector.
void OrdenBorde(COrdenBicho* orden, int32_t verbo, CBordeSector* e, const CSeleccionMundo& pick) {
    // Slot 0 holds the border, slots 1 to 3 the point's x, y and z, and slot 4 the picked sector.
    // The border may be the twin of the one picked, so its side and the picked sector need not
    // agree.
    orden->Verbo = verbo;
    orden->SetRef(0, e);
    orden->SetReal(1, pick.mundo[0]);
    orden->SetReal(2, pick.mundo[1]);
    orden->SetReal(3, pick.mundo[2]);
    orden->SetRef(4, pick.sector);
}
} // namespace

CBordeSector* AccionInterfaz::GetBordePick(const CSeleccionMundo& pick, bool cruzable) {
    const CPunto3D p{pick.mundo[0], pick.mundo[1], pick.mundo[2]};
    // The border hit by the view ray is tried first, on its own side and then on its twin's. If
    // neither serves, the search goes on along the floor's borders instead of giving up.
    if (CBordeSector* e = pick.objeto) {
        if (Sirve(e, p, cruzable)) return e;
        if (Sirve(e->gemelo, p, cruzable)) return e->gemelo;
    }
    CSector* s = pick.sector;
    CBordeSector* mejor = nullptr;
    // This value is both the limit and the best distance so far. With usable borders at 9, 5 and 5
    // units the first is taken, the second replaces it and the third is skipped as no nearer. A
    // border at exactly 12 is refused.
    float mejorD = ALCANCE_BORDE;
    // The sector is tested in the loop condition, so a pick without one runs no turn and returns
    // null.
    for (int32_t i = 0; s && i < int32_t(s->numBordes); ++i) {
        CBordeSector* e = s->GetBorde(i);
        if (!e || !e->v0 || !e->v1) continue;
        CPunto2D x{};
        GetPuntoMasCercanoBorde({p.x, p.y}, e, &x);
        // The distance is measured in plan only; the height of the picked point matters to the
        // tests in Sirve, not to this ranking.
        const float d = std::hypot(x.x - p.x, x.y - p.y);
        // The cheap distance test comes before the usability tests, which then run only for
        // borders that could still win.
        if (d >= mejorD) continue;
        // The border from either side: the order names the side the unit stands below.
        CBordeSector* c = Sirve(e, p, cruzable) ? e : (Sirve(e->gemelo, p, cruzable) ? e->gemelo : nullptr);
        // The limit shrinks only for a border that serves. An unusable one at 3 units leaves it
        // alone, so a usable one at 8 can still be chosen.
        if (c) mejorD = d, mejor = c;
    }
    return mejor;
}

// ---- The grappling hook ----

bool CAccionInterfazGarfio::IsAplicable(CBicho* objetivo, CBicho* /*bicho*/) {
    const CInfoVentana* v = Ventana(objetivo);
    if (!v) return false;
    const CInfoVentana* otra = v->contraparte ? GetInfoVentana(v->contraparte) : nullptr;
    // A window applies in two cases: both of its hook places have a sector, so a hook can be hung,
    // or its counterpart holds a hook unit, so one can be taken down. OnInput repeats the first
    // half to tell the cases apart.
    return (v->pieGancho.sector && v->lugarGancho.sector) || (otra && otra->unidadGancho);
}

int32_t CAccionInterfazGarfio::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    CEstadoManejable e;
    // The state is read directly here and not through EstadoUnidad, because an unreadable state
    // must refuse the cursor and not pass for an empty one.
    if (!bicho || !GetFuenteManejables()->GetEstado(bicho, &e)) return CURSOR_NO;
    if (!pick || (e.estado & ESTADO_PUNTO_A)) return CURSOR_NO;
    return IsAplicable(pick->GetBicho(), bicho) || AccionInterfaz::GetBordePick(*pick, true) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazGarfio::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_ANULA_TENDER_CABLE_GARFIO)) return;
    if (!entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    CBicho* objetivo = pick.GetBicho();
    // The window is tried first, then the border, then the ground. Reordering them would change
    // what a click does where they overlap, since a pick on a window or near a wall can also have
    // a floor sector.
    if (IsAplicable(objetivo, bicho)) {
        const CInfoVentana* v = Ventana(objetivo);
        // Hanging has priority: a window that has both hook places and also a hook on its
        // counterpart gets the hanging verb.
        orden.Verbo = v->pieGancho.sector && v->lugarGancho.sector ? V_CUELGA_GARFIO_DE_VENTANA
                                                                    : V_DESCUELGA_GARFIO_DE_VENTANA;
        orden.SetRef(0, objetivo);
    } else if (CBordeSector* e = AccionInterfaz::GetBordePick(pick, true)) {
        OrdenBorde(&orden, V_CUELGA_GARFIO_DE_PARED, e, pick);
    } else if (pick.sector) {
        // On the ground the hook's rope is laid: the first click ties it, the second stretches it there.
        orden.Verbo = (EstadoUnidad(bicho) & ESTADO_PUNTO_A) ? V_PON_GARFIO : V_GUARDA_PRIMERA_POSICION_CABLE_GARFIO;
        // Both clicks send their point in the same form. Which of the two it is comes from the
        // unit's state bit and not from the tool, which keeps no count of clicks.
        AccionInterfaz::SetPuntoPick(&orden, pick);
    } else {
        return;
    }
    plat::Traza("Interfaz: %s garfio: %s", bicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
    SendOrden(orden, false);
}

bool CAccionInterfazGarfio::IsFinConBoton2(CBicho* bicho) {
    // While an order is under way button 2 does not end the tool. A unit without a readable state
    // counts as idle, so the tool ends.
    return !(EstadoUnidad(bicho) & ESTADO_ORDEN);
}

// ---- The rolled ladder ----

bool CAccionInterfazEscalaEnrollable::IsAplicable(CBicho* objetivo, CBicho* /*bicho*/) {
    const CInfoVentana* v = Ventana(objetivo);
    // Both the ladder's foot and its hanging place need a sector; a window with just one of them
    // is refused.
    return v && v->pieEscala.sector && v->colgado.sector;
}

int32_t CAccionInterfazEscalaEnrollable::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return CURSOR_NO;
    return IsAplicable(pick->GetBicho(), bicho) || AccionInterfaz::GetBordePick(*pick, false) ? CURSOR_SI : CURSOR_NO;
}


namespace {
// The window order or the wall order of a ladder tool; false (nothing built) for neither.
bool OrdenEscala(COrdenBicho* orden, CAccionInterfaz* herramienta, CBicho* bicho, const CSeleccionMundo& pick,
                 int32_t verboVentana, int32_t verboBorde) {
    // The virtual call lets the two ladder tools share this code: the rolled ladder demands its
    // two places, the sheet ladder accepts a window with a record. A suitable window wins over a
    // border.
    if (herramienta->IsAplicable(pick.GetBicho(), bicho)) {
        orden->Verbo = verboVentana;
        orden->SetRef(0, pick.GetBicho());
    } else if (CBordeSector* e = AccionInterfaz::GetBordePick(pick, false)) {
        OrdenBorde(orden, verboBorde, e, pick);
    } else {
        return false;
    }
    return true;
}

// A click with a ladder tool: button 2 sends the release order, button 1 the ladder's order.
void ClicEscala(CAccionInterfaz* herramienta, const CEntradaInterfaz& entrada, CBicho* bicho, int32_t verboVentana,
                int32_t verboBorde) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        // No verb is set here, so the release order goes out just as Clasifica left it.
        CAccionInterfaz::SendOrden(orden, true);
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    // The order already passed through Clasifica is completed here, not rebuilt, so whatever was
    // put in it before is kept. With neither window nor border nothing is sent.
    if (!entrada.pick || !OrdenEscala(&orden, herramienta, bicho, *entrada.pick, verboVentana, verboBorde)) return;
    plat::Traza("Interfaz: %s escala: %s", bicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
    CAccionInterfaz::SendOrden(orden, false);
}

// The controller's event names a window: the ladder goes out of it when the tool takes it.
void EventoEscala(CAccionInterfaz* herramienta, const CEventoEntrada& evento, CBicho* bicho, int32_t verbo) {
    CBicho* ventana = AccionInterfaz::GetBichoEvento(evento);
    // The event path has no picked point, so it offers windows only, never a wall border. An event
    // without a window needs no check of its own: both ladder tools refuse null through Ventana.
    if (!bicho || !herramienta->IsAplicable(ventana, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = verbo;
    orden.SetRef(0, ventana);
    plat::Traza("Interfaz: %s escala: %s", bicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
    CAccionInterfaz::SendOrden(orden, false);
}
} // namespace

void CAccionInterfazEscalaEnrollable::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    ClicEscala(this, entrada, bicho, V_SACA_ESCALA_POR_VENTANA, V_DEJA_ESCALA);
}

void CAccionInterfazEscalaEnrollable::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    EventoEscala(this, evento, bicho, V_SACA_ESCALA_POR_VENTANA);
}

// ---- The sheet ladder ----

bool CAccionInterfazEscalaSabanas::IsAplicable(CBicho* objetivo, CBicho* /*bicho*/) {
    return Ventana(objetivo) != nullptr;
}

int32_t CAccionInterfazEscalaSabanas::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return CURSOR_NO;
    return IsAplicable(pick->GetBicho(), bicho) || pick->objeto || AccionInterfaz::GetBordePick(*pick, false)
               ? CURSOR_SI
               : CURSOR_NO;
}

void CAccionInterfazEscalaSabanas::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    ClicEscala(this, entrada, bicho, V_SACA_ESCALA_SABANA_POR_VENTANA, V_DEJA_ESCALA_SABANA);
}

void CAccionInterfazEscalaSabanas::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    EventoEscala(this, evento, bicho, V_SACA_ESCALA_SABANA_POR_VENTANA);
}
