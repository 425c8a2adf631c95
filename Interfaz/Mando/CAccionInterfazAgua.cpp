// The swimming and diving tools' cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazAgua.h"

#include "Interfaz/Mando/TablasMano.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// The swim's verb for a sector: on in the water, out onto walkable ground; 0 for neither.
int32_t VerboNado(const CSector* sector) {
    // Water is tested first, so a water sector that is also walkable still means swimming on.
    if (AccionInterfaz::IsSectorAgua(sector)) return V_NADA_A_PUNTO;
    if (sector && sector->HasFlags(FlagSector::TRANSITABLE)) return V_SAL_DEL_AGUA_EN_PUNTO;
    return 0;
}

} // namespace

int32_t CAccionInterfazNadarAPunto::GetCursor(const CSeleccionMundo* pick, CBicho* /*bicho*/) {
    // Walkable ground shows no cursor of its own here, though a click on it orders the swimmer out
    // of the water.
    return pick && AccionInterfaz::IsSectorAgua(pick->sector) ? CURSOR_AGUA : 0;
}

void CAccionInterfazNadarAPunto::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    // This comes before the pick is looked at, so releasing button 2 stops the swimmer even with
    // the cursor off the world.
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_PARA_NADAR)) return;
    if (!entrada.pick || !entrada.pick->sector) return;
    // A copy is taken because the sector may be replaced below, while the input's pick is
    // read-only.
    CSeleccionMundo pick = *entrada.pick;
    orden.Verbo = VerboNado(pick.sector);
    if (orden.Verbo == 0) {
        // Neither water nor ground under the click (a wall, a roof): the walk from the swimmer towards
        // the point says which sector the stroke reaches there.
        CSector* desde = bicho->GetSector();
        // Without a sector or scenario to start from there is no walk; the null result gives verb
        // 0 and the click is dropped.
        CSector* alcanzado = desde && desde->escenario
                                 ? desde->escenario->GetSectorRecorrido(
                                       {bicho->GetPosicion()[0], bicho->GetPosicion()[1]},
                                       {pick.mundo[0], pick.mundo[1]}, desde)
                                 : nullptr;
        orden.Verbo = VerboNado(alcanzado);
        if (orden.Verbo == 0) return;
        // The order keeps the clicked point but carries the sector that the walk reached, the one
        // its verb was chosen for.
        pick.sector = alcanzado;
    }
    AccionInterfaz::SetPuntoPick(&orden, pick);
    SendOrden(orden, false);
}

int32_t CAccionInterfazSumergido::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !pick->sector || !bicho || !bicho->GetSector()) return CURSOR_NORMAL;
    // The passage cursor needs the flagged sector to be in the diver's own scenario; anything else
    // keeps the normal cursor, missing data included.
    const bool mismo = pick->sector->escenario == bicho->GetSector()->escenario;
    return mismo && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES) ? CURSOR_PASO : CURSOR_NORMAL;
}

void CAccionInterfazSumergido::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    const int32_t codigo = entrada.evento.codigo;
    // Button 2 is handled before Clasifica, which knows its release but not its double click. Here
    // both stop the diver, and neither needs a pick.
    if (codigo == EV_BOTON2_ARRIBA || codigo == EV_BOTON2_DOBLE) {
        orden.Verbo = V_PARA_BUCEAR;
        SendOrden(orden, false);
        return;
    }
    // Clasifica clears the order and sets the run flag on a double click, so the verb has to be
    // filled in after it. A pick without a sector counts as no water and gives no order.
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC || !entrada.pick ||
        !AccionInterfaz::IsSectorAgua(entrada.pick->sector))
        return;
    orden.Verbo = V_BUCEA_A_PUNTO;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    SendOrden(orden, false);
}

// --- the swimmer's own tool ---------------------------------------------------------------------------

namespace {

constexpr uint32_t Bit(int n) {
    return 1u << n;
}

// What the unit's record and the entity say for the interface's tables; each at its default (offering
// nothing) when unknown.
void Lee(const CBicho* objetivo, const CBicho* bicho, CEstadoManejable* e, CObjetivoMano* o) {
    // A failed query puts the record back to its defaults, so nothing half filled is read. With a
    // null unit or entity the record is left as it came, so callers pass freshly built ones.
    if (bicho && !GetFuenteManejables()->GetEstado(bicho, e)) *e = CEstadoManejable{};
    if (objetivo && bicho && !GetFuenteManejables()->GetObjetivoMano(objetivo, bicho, o)) *o = CObjetivoMano{};
}

bool IsEscala(const CBicho* b) {
    return b->GetTipoObjeto() == TPB_ESCALA || b->GetTipoObjeto() == TPB_ESCALA_SABANA;
}

// The verb of a swimmer's click on an entity his tool takes: a boat is boarded, a door passed, a ladder
// climbed.
int32_t VerboNadoA(const CBicho* objetivo) {
    // The vehicle test comes first, so an entity with an occupation record is boarded whatever its
    // object type. Anything that is neither vehicle, door nor ladder gives 0.
    if (objetivo->GetOcupacionVehiculo()) return V_MONTA_VEHICULO;
    if (objetivo->GetTipoObjeto() == TPB_PUERTA) return V_USA_TRANSFER_ACUATICO;
    return IsEscala(objetivo) ? V_USA_ESCALA : 0;
}

// The facade a swimmer may climb under the cursor and where he takes hold of it at its foot; false when
// the facade is none he may climb, or gives no foot (a base out of reach, no floor there).
bool PieFachada(CAccionInterfaz* herramienta, const CSeleccionMundo& pick, CBicho* bicho, CInfoFachada** fachada,
                float pie[3], CSector** sector) {
    CAreaBase* area = pick.fachada ? pick.fachada : pick.area;
    // This test also guards the cast below: the swimmer's IsAplicableObjeto turns down a null area
    // and any whose type is not 3.
    if (!herramienta->IsAplicableObjeto(area, bicho)) return false;
    CInfoFachada* f = static_cast<Fachada*>(area)->GetInfoFachada();
    if (!f || (f->flags & CInfoFachada::BASE_INACCESIBLE)) return false;
    // The hit point on the facade is used when the pick holds both the facade and its sector;
    // otherwise the world point stands in for it.
    const float* donde = pick.fachada && pick.sectorFachada ? pick.puntoFachada : pick.mundo;
    // The foot must be computed before the sector lookup, which searches under it.
    f->AjustaABase(donde, pie, true);
    *sector = GetServiciosMundo()->GetSectorBajo(f->escenario, pie);
    *fachada = f;
    // When no floor is found the outputs have already been written, so callers may use them just
    // on a true answer.
    return *sector != nullptr;
}

} // namespace

bool CAccionInterfazNadar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    // The swimmer himself is left out, so he is no target for his own tool.
    return objetivo && bicho && objetivo != bicho && IsAccesoSectorEspecial(objetivo, bicho);
}

bool CAccionInterfazNadar::IsAplicableObjeto(CAreaBase* area, CBicho* bicho) {
    // Type 3 is what lets PieFachada treat the area as a facade, so the test must stay ahead of
    // any looser one.
    return area && bicho && area->GetTipo() == 3 && CanTreparFachada(area, bicho);
}

int32_t CAccionInterfazNadar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return 0;
    CBicho* objetivo = pick->GetBicho();
    if (IsAplicable(objetivo, bicho)) {
        CEstadoManejable e;
        CObjetivoMano o;
        Lee(objetivo, bicho, &e, &o);
        if (objetivo->GetOcupacionVehiculo()) {
            const bool barca = o.tipoVehiculo == 1 || o.tipoVehiculo == 9;
            // Three things are needed together: the unit may board, no enemies are aboard, and the
            // vehicle is of one of the two kinds. Otherwise the answer is 0, without trying the
            // facade or the water behind it.
            return o.montarVehiculo && !o.ocupadoEnemigos && barca ? CURSOR_BARCA : 0;
        }
        if (objetivo->GetTipoObjeto() == TPB_PUERTA) return o.puedePasar ? CURSOR_PUERTA : 0;
        return IsEscala(objetivo) ? CURSOR_ESCALA : 0;
    }
    if (!pick->sector) return 0;
    CAreaBase* area = pick->fachada ? pick->fachada : pick->area;
    if (IsAplicableObjeto(area, bicho)) {
        CInfoFachada* f = nullptr;
        float pie[3];
        CSector* s = nullptr;
        // The foot must lie in a water sector; a climbable facade whose foot is on dry ground
        // shows no cursor.
        return PieFachada(this, *pick, bicho, &f, pie, &s) && s->medio == MEDIO_AGUA ? CURSOR_FACHADA : 0;
    }
    // The qualified call runs the plain swim's own version, for picks with neither an entity nor a
    // facade the tool takes.
    return CAccionInterfazNadarAPunto::GetCursor(pick, bicho);
}

void CAccionInterfazNadar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    const CSeleccionMundo* pick = entrada.pick;
    CBicho* objetivo = pick ? pick->GetBicho() : nullptr;
    CInfoFachada* f = nullptr;
    float pie[3] = {};
    CSector* s = nullptr;
    const bool aplicable = IsAplicable(objetivo, bicho);
    // The facade is looked for just when the entity does not apply, so `f`, `pie` and `s` are
    // filled exactly when the facade branch below needs them. With neither target, the whole
    // input, button releases included, goes to the plain swim.
    if (!aplicable && !(pick && PieFachada(this, *pick, bicho, &f, pie, &s))) {
        CAccionInterfazNadarAPunto::OnInput(entrada, bicho);
        return;
    }
    COrdenBicho orden;
    // On a target, releasing button 2 sends V_PARA_NADAR from inside this call, and just a click
    // goes on to fill the order.
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_PARA_NADAR)) return;
    if (aplicable) {
        orden.Verbo = VerboNadoA(objetivo);
        orden.SetRef(0, objetivo);
    } else {
        // Out of the water onto the facade: only its foot is given, the top stays empty.
        orden.Verbo = V_TREPA_PARED_DESDE_AGUA;
        // The facade goes into argument 0, its foot into 5 to 7 and the foot's sector into 8.
        // Arguments 1 to 4 are left as Clasifica cleared them.
        orden.SetRef(0, f);
        orden.SetPunto(5, {pie[0], pie[1], pie[2]});
        orden.SetRef(8, s);
    }
    plat::Traza("Interfaz: %s nadando: %s", bicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
    SendOrden(orden, false);
}

void CAccionInterfazNadar::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // The test also covers an event whose place holds no unit, since a null target is turned down.
    // Past it the verb is chosen as for a click, but the run flag is not set.
    if (!IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = VerboNadoA(objetivo);
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// --- the diver's own tool -----------------------------------------------------------------------------

namespace {

// A hull's data says in its first byte whether a mine is fixed to it; -1 for no hull record.
int32_t CargaCasco(const CBicho* casco) {
    const uint8_t* d = casco ? static_cast<const uint8_t*>(casco->GetDatosTipo()) : nullptr;
    // The byte is unsigned, so a stored value lies between 0 and 255 and cannot be mistaken for
    // the -1 of a missing record.
    return d ? d[0] : -1;
}

bool MismoEscenario(const CSector* sector, const CBicho* bicho) {
    // An unknown sector on either side counts as another scenario. The unit itself must not be
    // null.
    return sector && bicho->GetSector() && sector->escenario == bicho->GetSector()->escenario;
}

bool IsCortable(const CObjetivoMano& o) {
    return (o.interaccion & Bit(13)) != 0;
}

// A sea mine the diver knows how to disarm, still live.
bool IsMinaDesactivable(const CBicho* objetivo, const CBicho* bicho, const CEstadoManejable& e) {
    // The type is tested first, so the mine's state is not asked of other objects. Bit 17 of the
    // unit's use mask must be set as well.
    return objetivo->GetTipoObjeto() == TPB_MINA_SUBMARINA && (e.mascaraUso & Bit(17)) &&
           IsMinaSubmarinaActiva(objetivo, bicho);
}

// Whether a door or window is passed under water by a click; a door the unit may not open is not.
bool IsPasoSumergido(const CBicho* objetivo, const CObjetivoMano& o) {
    const int32_t t = objetivo->GetTipoObjeto();
    // A window passes by its type alone, while a door needs its data record and the unit's leave
    // to open it.
    return t == TPB_VENTANA || (t == TPB_PUERTA && o.datos && o.puedeAbrir);
}

// The pick-up test under water: the hand's own answer counts the diver as one who cannot reach, so the
// object's carry flags are read against his, whatever way he moves.
bool IsCogible(const CBicho* objetivo, const CBicho* bicho, const CObjetivoMano& o) {
    // An object that someone carries or owns is refused before the mask test, whatever its carry
    // flags say.
    return o.flagsCarga && !objetivo->GetPortador() && !objetivo->GetPropietario() &&
           IsObjetivoMascaraBLugar(objetivo, bicho, nullptr);
}

int32_t VerboCoger(const CObjetivoMano& o) {
    // Bit 0 decides: flags 1 or 3 give V_COGE_CADAVER, flags 2 give V_COGE_BICHO. Flags of 0 would
    // give V_COGE_BICHO too, so IsCogible should have answered true first.
    return (o.flagsCarga & Bit(0)) ? V_COGE_CADAVER : V_COGE_BICHO;
}

} // namespace

bool CAccionInterfazBucear::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho) return false;
    CEstadoManejable e;
    CObjetivoMano o;
    Lee(objetivo, bicho, &e, &o);
    // These tests hold for things used in place; the pick-up and the acting list follow. The hull
    // that takes a limpet mine is not tested by name, which is why GetCursor deals with it before
    // asking this method.
    if (IsPasoSumergido(objetivo, o) || IsMinaDesactivable(objetivo, bicho, e) || IsCortable(o)) return true;
    return IsCogible(objetivo, bicho, o) || o.enListaActuar;
}

int32_t CAccionInterfazBucear::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return CURSOR_NORMAL;
    // The order of the tests below matters beyond the picture shown, because OnInput picks several
    // of its verbs from the cursor returned here.
    if (CBicho* objetivo = pick->GetBicho()) {
        CEstadoManejable e;
        CObjetivoMano o;
        Lee(objetivo, bicho, &e, &o);
        // Doors are settled here by the hand's table, so none of the later tests sees one.
        if (objetivo->GetTipoObjeto() == TPB_PUERTA) return TablasMano::CursorPuerta(o, e);
        if (IsMinaDesactivable(objetivo, bicho, e)) return CURSOR_USAR;
        // Without the limpet mine in his inventory the diver falls through to the general tests,
        // as with any other object.
        if (objetivo->GetTipoObjeto() == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA &&
            bicho->TieneItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA)) {
            const int32_t carga = CargaCasco(objetivo);
            // A missing hull record (-1) keeps the normal cursor, 0 offers to fix the mine, and
            // any other value shows it as already fixed.
            return carga < 0 ? CURSOR_NORMAL : carga == 0 ? CURSOR_LAPA : CURSOR_LAPA_PUESTA;
        }
        // The cursor tells the diver with cutters from the one without; in the second case the
        // click gives no order.
        if (IsCortable(o)) return e.tenazas ? CURSOR_TENAZAS : CURSOR_SIN_TENAZAS;
        if (!IsAplicable(objetivo, bicho)) return CURSOR_NORMAL;
        if (o.enListaActuar) return CURSOR_USAR;
        if (!IsCogible(objetivo, bicho, o)) return CURSOR_NORMAL;
        // The room test counts just for an object with `retrato` set: without it the pick-up
        // cursor shows even when `cabe` is false.
        return !o.retrato || o.cabe ? CURSOR_COGER : CURSOR_NO_CABE;
    }
    // MismoEscenario also rules out a null sector, so it must come before the flags are read.
    return MismoEscenario(pick->sector, bicho) && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)
               ? CURSOR_PASO
               : CURSOR_NORMAL;
}

void CAccionInterfazBucear::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    const int32_t codigo = entrada.evento.codigo;
    // A release sends the stop order whether or not one is under way, and before the pick is
    // needed.
    if (codigo == EV_BOTON2_ARRIBA) {
        orden.Verbo = V_DEJA_DE_IR;
        SendOrden(orden, false);
        return;
    }
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    CBicho* objetivo = pick.GetBicho();
    if (!objetivo) {
        // With no entity under the click, any sector of the diver's own scenario will do; the
        // medium is not tested here, unlike in CAccionInterfazSumergido.
        if (!MismoEscenario(pick.sector, bicho)) return;
        orden.Verbo = V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
        SendOrden(orden, false);
        return;
    }
    CEstadoManejable e;
    CObjetivoMano o;
    Lee(objetivo, bicho, &e, &o);
    // Passages and cuttable things are settled before the cursor is asked, so a window or a door
    // he may open gives the passage verb whatever cursor it shows.
    if (IsPasoSumergido(objetivo, o)) {
        orden.Verbo = V_USA_TRANSFER_SUMERGIDO;
    } else if (IsCortable(o)) {
        // Without cutters the verb is 0 and the click ends at the test below.
        orden.Verbo = e.tenazas ? V_CORTA_ALAMBRADA : 0;
    } else {
        // Taking the verb from the cursor keeps the click in step with what the player sees.
        // CURSOR_USAR stands for two cases, told apart by the acting list, which goes first;
        // cursors not named here leave the verb at 0.
        switch (GetCursor(&pick, bicho)) {
        case CURSOR_USAR: orden.Verbo = o.enListaActuar ? V_ACTUAR_SOBRE : V_DESACTIVA_MINA_MARINA; break;
        case CURSOR_COGER: orden.Verbo = VerboCoger(o); break;
        case CURSOR_LAPA: orden.Verbo = V_PON_BOMBA_LAPA_SUBMARINA; break;
        default: break;
        }
    }
    // Leaving here skips SendOrden, so a click that gives nothing writes no trace line.
    if (!orden.Verbo) return;
    orden.SetRef(0, objetivo);
    plat::Traza("Interfaz: %s buceando: %s a %s", bicho->GetNombre(), CVerboOrden::GetNombre(orden.Verbo),
                objetivo->GetNombre());
    SendOrden(orden, false);
}

void CAccionInterfazBucear::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    if (!objetivo || !bicho) return;
    CEstadoManejable e;
    CObjetivoMano o;
    Lee(objetivo, bicho, &e, &o);
    COrdenBicho orden;
    // No cursor is asked for an event, and the pick-up comes ahead of acting on the object,
    // whereas a click tries the acting list first. An object that can be both carried and acted on
    // is therefore picked up here, but acted on by a click.
    if (IsPasoSumergido(objetivo, o))
        orden.Verbo = V_USA_TRANSFER_SUMERGIDO;
    else if (IsCogible(objetivo, bicho, o))
        orden.Verbo = VerboCoger(o);
    else if (IsObjetivoMascaraA(objetivo, bicho, nullptr) || o.enListaActuar)
        orden.Verbo = o.enListaActuar ? V_ACTUAR_SOBRE : V_DESACTIVA_MINA_MARINA;
    // An entity that passed none of the tests ends here without an order.
    if (!orden.Verbo) return;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}
