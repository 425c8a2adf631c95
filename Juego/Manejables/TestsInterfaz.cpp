// The interface's applicability tests: a target bit meets a unit bit, and the target's kind state
// allows it.
#include "Juego/Manejables/TestsInterfaz.h"

#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <algorithm>

using namespace lectura;

namespace {

// The entity's words these tests read besides the condition flags (0x1000000 examined, 0x2000000
// frozen). Control flags: 0x10 selectable, 0x100 the local player's side, 0x800 interactable, 0x2000
// and 0x4000 offers.
constexpr int PALABRA_CONTROL = 1;
constexpr int PALABRA_DETECCION = 3; // 0x8000000 tied; 0x100000 and 0x40000000 only gagging applies

// First status word: at a window, door, ladder, ladder access, special link.
constexpr uint32_t EST1_VENTANA = 0x100, EST1_PUERTA = 0x200, EST1_ESCALA = 0x400, EST1_ACCESO = 0x800;
constexpr uint32_t EST1_ENLACE = 0x80000000u;
constexpr uint32_t EST1_MIRA_PASO = 0x1, EST1_CAMARA = 0x2, EST1_APUNTA_PASO = 0x1000;
constexpr uint32_t EST1_ESCONDIDO = 0x40000;
constexpr uint32_t EST2_ESQUINA = 0x20000;
// Third status word.
constexpr uint32_t EST3_EXAMINAR = 0x2, EST3_NADAR = 0x4, EST3_BUCEAR = 0x20, EST3_DERRIBAR = 0x20000;
constexpr uint32_t EST3_AMORDAZAR = 0x40000, EST3_DETONADOR = 0x200000, EST3_MINA_MARINA = 0x8000000;
// Ability word A, the movement word (`flagsDesplazamiento`) the door actions publish: doors and interior
// doors; carried equipment: a lockpick (low) and a key (high).
constexpr uint32_t HAB_A_PUERTA = 0x4, HAB_A_PUERTA_INTERIOR = 0x400000;
constexpr uint32_t EQUIPO_GANZUA = 0x8000000, EQUIPO_LLAVE = 0x400;

// Mask B is the take mask: an item that fits an inventory grid offers itself without setting one.
uint32_t Mascara(const CBicho* b, int i) {
    // Index 1 is worked out by AUCoger at each call, the other indices are read from the stored
    // array. The tests below pass 0 and 1.
    return i == 1 ? AUCoger::GetMascaraObjeto(b) : FindMascarasBicho(b).mascaras[i];
}

bool LlevaGanzua(const InfoManejable* i) {
    // The lockpick bit sits in the first equipment word and the key bit in the second, so the two
    // constants are not interchangeable. Without a record the unit carries neither.
    return i && (i->bloque.equipo[0] & EQUIPO_GANZUA);
}
bool LlevaLlave(const InfoManejable* i) {
    return i && (i->bloque.equipo[1] & EQUIPO_LLAVE);
}
// The body the unit carries on its back is dead or tied.
bool LlevaCuerpoRendido(const InfoManejable* i) {
    const CBicho* b = i ? i->bichoLlevado : nullptr;
    return b &&
           ((b->GetFlags(PALABRA_CONDICION) & EST_INACTIVO) || (b->GetFlags(PALABRA_DETECCION) & 0x8000000));
}
// Serves as kind test and cast in one: the type check must come before the static_cast, and a null
// result means "not a door" to the callers.
const CDatosPuertaMapa* Puerta(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_PUERTA ? static_cast<const CDatosPuertaMapa*>(b->GetDatosTipo())
                                                 : nullptr;
}
const CDatosPuertaSectorMapa* PuertaSector(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_PUERTASECTOR
               ? static_cast<const CDatosPuertaSectorMapa*>(b->GetDatosTipo())
               : nullptr;
}
const CDatosCajaMapa* Caja(const CBicho* b) {
    // A null object gets type 0, which must stay distinct from both box constants, because a match
    // reads through b.
    const int32_t t = b ? b->GetTipoObjeto() : 0;
    return t == TPB_CAJA || t == TPB_CAJA_GRANADAS ? static_cast<const CDatosCajaMapa*>(b->GetDatosTipo())
                                                   : nullptr;
}
// Swimming and diving doors are the two modes that ask something of the unit; every other mode
// lets it through. Both refuse movement mode 27 and need their own ability bit, so a unit without
// a record fails them. u is read unchecked, hence callers reject a null unit first.
bool ModoEntrada(int32_t modo, const CBicho* u, const InfoManejable* i) {
    const uint32_t e3 = i ? i->bloque.flagsUnidad : 0;
    if (modo == MODO_PUERTA_BUCEAR) return u->m_modoMovimiento != 27 && (e3 & EST3_BUCEAR);
    if (modo == MODO_PUERTA_NADAR) return u->m_modoMovimiento != 27 && (e3 & EST3_NADAR);
    return true;
}

} // namespace

bool IsBichoLibre(const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    // No record counts as not free, so a caller never starts an action for a unit whose state is
    // unknown.
    if (!i) return false;
    return !(i->bloque.flagsEstado &
             (EST1_VENTANA | EST1_PUERTA | EST1_ESCALA | EST1_ACCESO | EST1_ENLACE)) &&
           !(i->bloque.flagsEstado2 & EST2_ESQUINA);
}

// The tests run by priority and the first match wins; the movement mode is consulted last. For
// example, first status word 0x100 in mode 1 gives 512, not 8; 0x102 gives 256; and 0x101 gives 2,
// because the look bit 0x1 is already caught by the first group.
int32_t GetActividadBicho(const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i) return 1;
    const uint32_t e1 = i->bloque.flagsEstado;
    // 0x80000E01 joins link, ladder access, ladder, door and the 0x1 look bit. EST1_VENTANA is
    // left out on purpose of this mask, since a unit at a window gets its own codes just below.
    if (Inactivo(unidad) || (unidad->GetFlags(PALABRA_CONDICION) & EST_FUERA_DE_JUEGO) || (e1 & 0x4000) ||
        (e1 & 0x80000E01u))
        return 2;
    if ((e1 & EST1_VENTANA) && !(e1 & EST1_MIRA_PASO)) return (e1 & EST1_CAMARA) ? 256 : 512;
    if (e1 & EST1_APUNTA_PASO) return 1024;
    // 0xC0000 is EST1_ESCONDIDO together with the next higher bit; either one is enough.
    if (e1 & 0xC0000) return 2048;
    // A linked unit reports 16 whatever its movement mode, so this has to stay ahead of the
    // switch.
    if (i->bichoEnlazado) return 16;
    switch (unidad->m_modoMovimiento) {
    case 1:
    case 11:
    case 13:
    case 27:
        return 8;
    case 2:
    case 41:
        return 0x8000;
    case 3:
        return 0x4000;
    case 5:
        return 64;
    case 6:
        return 128;
    // A seat: 32 while the unit's place there lets it act; the vehicle's seats are not kept yet.
    case 7:
    case 39:
        return unidad->GetPadre() ? 32 : 2;
    case 8:
    case 9:
    case 10:
    case 43:
        return 4;
    case 14:
    case 15:
    case 21:
    case 22:
    case 23:
    case 28:
    case 33:
    case 34:
    case 35:
        return 2;
    case 20:
        return 4096;
    case 36:
    case 37:
        return 8192;
    case 46:
        return 0x10000;
    // Any mode without a case shares code 1 with a unit that has no record.
    default:
        return 1;
    }
}

// Returns the first trouble found: lack of oxygen hides cold, and cold hides wounds. An inactive
// unit reports 0 unless it is invulnerable, in which case its values are still examined.
int32_t GetEstadoSalud(const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i || (Inactivo(unidad) && !unidad->m_bInvulnerable)) return 0;
    if (i->bloque.porcentajeOxigeno <= 0) return 1;
    if (i->bloque.porcentajeFrio <= 0) return 2;
    const int32_t l = unidad->GetVida(), m = unidad->GetVidaMaxima();
    // Integer division sets the limits. With a maximum of 100 they are 66 and 33: life 66 or more
    // gives 0, 33 to 65 gives 3, and 32 or less gives 4.
    if (l >= 2 * m / 3) return 0;
    return l < m / 3 ? 4 : 3;
}

bool CanEntrarModoPuerta(const CBicho* puerta, const CBicho* unidad) {
    const CDatosPuertaMapa* d = Puerta(puerta);
    // An object that is not a door has no entry mode to fail and passes; the null unit is what
    // gets refused.
    return unidad && (!d || ModoEntrada(d->modoAlEntrar, unidad, Info(unidad)));
}

bool CanUsarPuertaInterfaz(const CBicho* puerta, const CBicho* unidad) {
    if (!unidad) return false;
    // Units of a side with the game flag skip every later condition, even the check that the
    // object is a door.
    if (IsBandoConFlagJuego(unidad)) return true;
    const CDatosPuertaMapa* d = Puerta(puerta);
    if (!d) return false;
    const InfoManejable* i = Info(unidad);
    const bool cerrada = d->estadoGuardado & 1u, atrancada = d->estadoGuardado & 2u;
    // An occupied door is settled here: it must be closed and the unit must hold a key. Entry
    // mode, size and bar are not consulted.
    if (d->ocupada) return cerrada && LlevaLlave(i);
    // Kept rather than returned, because the water and size rules can still refuse and a barred
    // door adds its own demands.
    bool r = ModoEntrada(d->modoAlEntrar, unidad, i);
    if (d->tipoPuerta == TIPO_PUERTA_ACUATICA && unidad->m_modoMovimiento != 5) return false;
    if (d->soloCanijos && !Canijo(unidad)) return false;
    // The closed bit plays no part from here on. An unoccupied door with estadoGuardado 1 returns
    // r without asking for a key; with 2 or 3 it goes on to the barred cases.
    if (!atrancada) return r;
    // The order decides which means counts. A barred door that can be forced needs the lockpick,
    // so a unit with just the breaking ability is refused. Otherwise a door already broken down is
    // open to the entry mode, and a standing one needs the breaking ability and must allow
    // breaking.
    if (d->forzable) return r && LlevaGanzua(i);
    if (d->derribada) return r;
    return r && !d->noDerribable && i && (i->bloque.flagsUnidad & EST3_DERRIBAR);
}

bool CanUsarPuertaSector(const CBicho* puerta, const CBicho* unidad) {
    if (!unidad) return false;
    if (IsBandoConFlagJuego(unidad)) return true;
    const CDatosPuertaSectorMapa* d = PuertaSector(puerta);
    if (!d) return false;
    const InfoManejable* i = Info(unidad);
    const bool r = ModoEntrada(d->modoAlEntrar, unidad, i);
    // A blocked door is forgiven here when it can be forced, because the lockpick test below then
    // takes over. A barred one has no such way out.
    if (d->atrancada || (d->bloqueada && !d->forzable)) return false;
    // Key and lockpick are separate demands: a door that is both closed and forceable needs both,
    // and a forceable one asks for the lockpick even when it is not blocked.
    if (d->cerrada && !LlevaLlave(i)) return false;
    if (d->forzable && !LlevaGanzua(i)) return false;
    return r;
}

bool IsObjetivoRegistrado(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    // Compares addresses in the record's list, so another object of the same kind does not match.
    return i && objetivo &&
           std::find(i->objetivosRegistrados.begin(), i->objetivosRegistrados.end(), objetivo) !=
               i->objetivosRegistrados.end();
}

bool CanDerribarPuerta(const CBicho* puerta, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    const CDatosPuertaMapa* d = Puerta(puerta);
    // The bar bit (2) must be set: a door that is merely closed, with estadoGuardado 1, offers
    // nothing to break, nor does one already down.
    return i && d && (i->bloque.flagsUnidad & EST3_DERRIBAR) && (d->estadoGuardado & 2u) && !d->derribada;
}

bool CanExaminar(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i || !objetivo || !(i->bloque.flagsUnidad & EST3_EXAMINAR)) return false;
    if (objetivo->GetTipoObjeto() == TPB_ARMARIO) return true;
    // Caja also accepts grenade boxes, so the type is narrowed first: among boxes, just TPB_CAJA
    // with cerrada 0 can be examined. A cupboard needs no state at all.
    const CDatosCajaMapa* c = objetivo->GetTipoObjeto() == TPB_CAJA ? Caja(objetivo) : nullptr;
    return c && c->cerrada == 0;
}

bool CanDesactivarDetonador(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    // Both halves are required: the target's offer bit 0x4000 and the unit's own detonator
    // ability.
    return i && objetivo && (objetivo->GetFlags(PALABRA_CONTROL) & 0x4000) &&
           (i->bloque.flagsUnidad & EST3_DETONADOR);
}

bool IsObjetivoMascaraA(const CBicho* objetivo, const CBicho* unidad, const CLugarPantalla* /*lugar*/) {
    const InfoManejable* i = Info(unidad);
    if (!i || !objetivo) return false;
    const uint32_t m = Mascara(objetivo, 0);
    // A shared bit is necessary but not sufficient; the switch below then applies the rule of the
    // target's kind. An empty mask on either side ends the test.
    if (!m || !i->bloque.flagsDesplazamiento || !(m & i->bloque.flagsDesplazamiento)) return false;
    switch (objetivo->GetTipoObjeto()) {
    case TPB_PUERTA:
        // The bit shared above may be another one, so the door ability is asked for explicitly.
        return Puerta(objetivo) && (i->bloque.flagsDesplazamiento & HAB_A_PUERTA);
    case TPB_VENTANA:
        // Two ways through a window, each with its own ability: jumping, or squeezing in.
        return CanUsarVentana(objetivo, unidad) || GetBichoEnVentana(objetivo, unidad);
    case TPB_CAJA:
    case TPB_CAJA_GRANADAS: {
        const CDatosCajaMapa* c = Caja(objetivo);
        // Here a closed box is wanted and the lockpick opens it. An open one fails this test and
        // is covered by CanExaminar instead.
        return c && c->cerrada && LlevaGanzua(i);
    }
    case TPB_ATRIL_METRALLON:
        // Fits the mode 46 branch of IsInteractuable, which relies on this test alone; in any
        // other mode this kind is refused.
        return unidad->m_modoMovimiento == 46;
    default:
        return true;
    }
}

bool IsObjetivoMascaraBLugar(const CBicho* objetivo, const CBicho* unidad, const CLugarPantalla* /*lugar*/) {
    const InfoManejable* i = Info(unidad);
    if (!i || !objetivo) return false;
    const uint32_t m = Mascara(objetivo, 1);
    // After this line the checks read the target's entire mask, not the shared bits. A mask of 0x9
    // met by ability 0x8 therefore still ends at the carrying rule, because 0x1 is set.
    if (!(m & i->bloque.flagsCoger)) return false;
    // Carrying asks for free hands; sector kinds are not kept yet, so none is kind 2.
    if (m & (0x1 | 0x10000)) return i->bichoLlevado == nullptr;
    if (m & 0x8) return false;
    // An object with this bit can be taken while it hangs from no parent.
    if (m & 0x100000) return objetivo->GetPadre() == nullptr;
    return true;
}

bool IsObjetivoMascaraB(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i || !objetivo) return false;
    const uint32_t m = Mascara(objetivo, 1);
    // When both masks are non-empty this line is final and the fallbacks below are not reached.
    // Target 0x2 against ability 0x4 is false even for a registered target.
    if (m && i->bloque.flagsCoger) return (m & i->bloque.flagsCoger) && !(m & 0x10000) && !Inactivo(objetivo);
    if (objetivo->GetTipoObjeto() == TPB_MINA_SUBMARINA && (i->bloque.flagsUnidad & EST3_MINA_MARINA))
        return true;
    // Reached when the target has no take mask or the unit no take ability. Any one of these
    // offers is then enough.
    if (IsObjetivoRegistrado(objetivo, unidad)) return true;
    if (objetivo->GetFlags(PALABRA_CONTROL) & 0x2000) return true;
    return Puerta(objetivo) && (i->bloque.flagsDesplazamiento & HAB_A_PUERTA);
}

bool IsObjetivoMascaraC(const CBicho* objetivo, const CBicho* unidad) {
    // Seats are kept by the vehicles, which hand no occupancy yet: no target offers one.
    (void)objetivo;
    (void)unidad;
    return false;
}

bool IsInteractuable(const CBicho* objetivo, const CBicho* unidad) {
    // Bit 0x4 of the unit's own auxiliary mask shuts off all interaction, and a unit is no target
    // for itself.
    if (!unidad || !objetivo || (FindMascarasBicho(unidad).auxiliar & 0x4) || objetivo == unidad)
        return false;
    const InfoManejable* i = Info(unidad);
    switch (unidad->m_modoMovimiento) {
    case 1:
    case 11:
    case 13:
        // These bits settle the matter: such a target can be gagged by a unit with the ability,
        // and every other interaction is withheld.
        if (objetivo->GetFlags(PALABRA_DETECCION) & (0x100000 | 0x40000000))
            return i && (i->bloque.flagsUnidad & EST3_AMORDAZAR);
        // One passing test is enough. They check the record themselves, which is why i may be null
        // here. The null place is allowed because the two tests that take one do not read it.
        if (IsObjetivoMascaraA(objetivo, unidad, nullptr) || IsObjetivoRegistrado(objetivo, unidad) ||
            IsObjetivoMascaraBLugar(objetivo, unidad, nullptr) || IsObjetivoMascaraC(objetivo, unidad) ||
            CanDerribarPuerta(objetivo, unidad) || CanExaminar(objetivo, unidad) ||
            CanDesactivarDetonador(objetivo, unidad) || (objetivo->GetFlags(PALABRA_CONTROL) & 0x100))
            return true;
        // What remains is a target that passed no test: it must be interactable and friendly to
        // side 0, and then neither examined nor inactive.
        if (!(objetivo->GetFlags(PALABRA_CONTROL) & 0x800) || !IsBandoAmigo(objetivo->GetBando(), 0))
            return false;
        return !(objetivo->GetFlags(PALABRA_CONDICION) & (0x1000000 | EST_INACTIVO | EST_INACTIVO2));
    case 22:
        return objetivo->GetTipoObjeto() == TPB_VENTANA;
    case 27:
        if (!i) return false;
        // In mode 27 the door ability and the door's size limit decide, without the other door
        // conditions. Objects that are no door of either sort need mask bit 0x2000000, the same
        // bit CanActuarSobre reads.
        if (const CDatosPuertaMapa* d = Puerta(objetivo))
            return (i->bloque.flagsDesplazamiento & HAB_A_PUERTA) && (Canijo(unidad) || !d->soloCanijos);
        if (PuertaSector(objetivo)) return (i->bloque.flagsDesplazamiento & HAB_A_PUERTA_INTERIOR) != 0;
        return (Mascara(objetivo, 0) & 0x2000000) != 0;
    case 46:
        return IsObjetivoMascaraA(objetivo, unidad, nullptr);
    default:
        return false;
    }
}

bool CanActuarSobre(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i || !objetivo) return false;
    const int32_t t = objetivo->GetTipoObjeto();
    // Ladder accesses, windows and masked objects want a dead or tied body on the unit's back; the
    // two door kinds below ask for the door abilities instead.
    if (t == TPB_ACCESOESCALA) return LlevaCuerpoRendido(i);
    if (t == TPB_VENTANA) {
        const CDatosVentanaMapa* v = GetDatosVentana(objetivo);
        // Passing through is not enough: the window must also have floor.
        return LlevaCuerpoRendido(i) && v && (v->flags & VENTANA_PASA) && (v->flags & VENTANA_TIENE_SUELO);
    }
    if (const CDatosPuertaMapa* d = Puerta(objetivo))
        return (i->bloque.flagsDesplazamiento & HAB_A_PUERTA) && (Canijo(unidad) || !d->soloCanijos);
    if (t == TPB_PUERTASECTOR) return (i->bloque.flagsDesplazamiento & HAB_A_PUERTA_INTERIOR) != 0;
    return LlevaCuerpoRendido(i) && (Mascara(objetivo, 0) & 0x2000000);
}

bool IsAccesoSectorEspecial(const CBicho* objetivo, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!objetivo) return false;
    // A boat on the water, or one lying where water meets the shore, that none of the unit's foes holds.
    if (const COcupacionVehiculo* o = objetivo->GetOcupacionVehiculo()) {
        // A target with vehicle occupancy is answered entirely inside this block and does not fall
        // through to the ladder and door rules.
        const int32_t tipo = o->GetInfo().GetTipo();
        if ((tipo != 1 && tipo != 9) || !unidad || !objetivo->GetSector() || !objetivo->GetSector()->IsAcuatico())
            return false;
        // Empty seats are skipped and friendly occupants tolerated; a single enemy of the unit's
        // side refuses the vehicle.
        for (uint32_t n = 0; n < o->GetInfo().GetNumAsientos(); ++n) {
            const COcupanteVehiculo* oc = o->GetOcupanteAsiento(int32_t(n));
            const CBicho* u = oc ? oc->unidad.Get() : nullptr;
            if (u && IsBandoEnemigo(unidad->GetBando(), u->GetBando())) return false;
        }
        return true;
    }
    const int32_t t = objetivo->GetTipoObjeto();
    // Ladders of these two kinds qualify before the unit is looked at, so they pass even with a
    // null unit or no record.
    if (t == TPB_ESCALA || t == TPB_ESCALA_SABANA) return true;
    const CDatosPuertaMapa* d = Puerta(objetivo);
    // The destination sector type must be 2, 3 or 4, on top of a free door that needs no
    // blowtorch.
    return d && i && (i->bloque.flagsDesplazamiento & HAB_A_PUERTA) && !d->ocupada && !d->abribleConSoplete &&
           d->tipoSectorDestino >= 2 && d->tipoSectorDestino <= 4;
}

namespace {

// Gives the first transfer that starts in the sector. The pointer leads into the world's own list,
// so use it at once and do not keep it.
const CTransfer* FindTransfer(const CSector* origen) {
    CMundo* m = GetMundo();
    if (!m || !origen) return nullptr;
    for (const CTransfer& t : m->GetListasMundo().transfers.registros)
        if (t.origen == origen) return &t;
    return nullptr;
}
int32_t EscenarioSector(const CSector* s) {
    return s ? GetServiciosMundo()->GetEscenarioSector(s) : -1;
}
// The scenario a ladder or hook takes its unit to.
int32_t EscenarioEscala(const CBicho* b) {
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(b);
    return d ? EscenarioSector(d->destinoSubida) : -1;
}

} // namespace

// The object looked at merely chooses the kind of passage; the scenario comes from the unit's own
// link of that kind. Looking at a window with m_pVentana null gives -1. Once an object is being
// looked at, the transfer at the end is not tried.
int32_t GetEscenarioPasoBicho(const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!i) return -1;
    if (const CBicho* o = i->objetoMirado) {
        switch (o->GetTipoObjeto()) {
        case TPB_VENTANA: {
            const CBicho* w = unidad->m_pVentana;
            const auto* d = w ? static_cast<const CDatosVentanaMapa*>(w->GetDatosTipo()) : nullptr;
            return d ? d->escenarioDestino : -1;
        }
        case TPB_PUERTA: {
            const CDatosPuertaMapa* d = Puerta(unidad->m_pPuerta);
            return d ? d->escenarioDestino : -1;
        }
        case TPB_ESCALA:
        case TPB_ESCALA_ENROLLABLE:
        case TPB_ESCALA_SABANA:
            return EscenarioEscala(unidad->m_pEscala);
        case TPB_ACCESOESCALA: {
            const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(unidad->m_pAccesoEscala);
            return d ? d->escenarioDestino : -1;
        }
        case TPB_GANCHO:
            return EscenarioEscala(unidad->m_pEnlace);
        default:
            return -1;
        }
    }
    // Looking along a transfer: the scenario it leads into from the sector looked through.
    if (const CTransfer* t = FindTransfer(i->sectorMirado)) return EscenarioSector(t->destino);
    return -1;
}

int32_t GetTipoSaltoVentana(const CBicho* unidad, const CBicho* ventana, bool impulsoPrimero) {
    const InfoManejable* i = Info(unidad);
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    // This gate applies the size, scenario and jump ability rules, so the choices below need to
    // match just option and fitting.
    if (!i || !d || !CanUsarVentana(ventana, unidad)) return 0;
    // The same bits as the SALTO_ constants in TestsUsabilidad.cpp; the two sets must change
    // together, or a window found usable would yield no code.
    constexpr uint32_t FACHADA = 0x1, CABLE = 0x2, CANALON = 0x8, ESCALA = 0x10, IMPULSO = 0x20,
                       GANCHO = 0x2000;
    const uint32_t o = i->flagsEstado2;
    // Computed ahead of the others because it can be either the first choice or the last. With
    // options 0x21 at a window that has a facade and a landing, the result is 271, but 267 when
    // impulse goes first.
    const bool impulso = (o & IMPULSO) && CanSaltarVentana(ventana, unidad);
    if (impulsoPrimero && impulso) return 267;
    // From here the order is the priority: hook, hanging ladder, cable, facade, gutter.
    if ((o & GANCHO) && GetGanchoClonVentana(d)) return 272;
    if ((o & ESCALA) && d->escalaColgada) return 268;
    if ((o & CABLE) && GetCableVentana(d)) return 269;
    if ((o & FACHADA) && d->fachada) return 271;
    if ((o & CANALON) && GetCanalonVentana(d)) return 270;
    return impulso ? 267 : 0;
}

bool IsVentanaDeEscalaBicho(const CBicho* objeto, const CBicho* unidad) {
    if (!objeto || !unidad) return false;
    const int32_t t = objeto->GetTipoObjeto();
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(objeto);
    if (t == TPB_ESCALA_ENROLLABLE || t == TPB_ESCALA_SABANA) {
        // A ladder that is not hung belongs to no window, so it matches a unit that stands at
        // none.
        if (!d || !d->colgada) return !unidad->m_pVentana;
        // The ladder records the clone of the window it hangs from; the clone names that window.
        const auto* clon = d->ventanaColgada && d->ventanaColgada->GetTipoObjeto() == TPB_VENTANA
                               ? static_cast<const CDatosVentanaMapa*>(d->ventanaColgada->GetDatosTipo())
                               : nullptr;
        // Example: window A has clone B and the ladder records B. For a unit at A, B's clone is A,
        // and the test holds.
        return unidad->m_pVentana && clon && clon->clon == unidad->m_pVentana;
    }
    if (t == TPB_GANCHO) {
        const auto* v = unidad->m_pVentana
                            ? static_cast<const CDatosVentanaMapa*>(unidad->m_pVentana->GetDatosTipo())
                            : nullptr;
        const CBicho* colgada = d && d->colgada ? d->ventanaColgada : nullptr;
        // The hook is followed the other way round, from the unit's window to its clone, which
        // must be the recorded one. A null recorded window is excluded first, so that a window
        // without a clone cannot match it.
        return v && colgada && v->clon == colgada;
    }
    return false;
}
