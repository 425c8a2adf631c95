// The usability tests of the map objects: each stops at the first condition that fails.
#include "Juego/Manejables/TestsUsabilidad.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Manejables/EscenarioVisual.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Volumenes/CAreaBase.h"

using namespace lectura;

namespace {

// Ability word A: the jump through a passage, wall climbing.
constexpr uint32_t HAB_A_SALTO = 0x20, HAB_A_TREPAR = 0x40000;
// The jump action's options in the second status word.
constexpr uint32_t SALTO_FACHADA = 0x1, SALTO_CABLE = 0x2, SALTO_CANALON = 0x8, SALTO_ESCALA = 0x10,
                   SALTO_IMPULSO = 0x20, SALTO_GANCHO = 0x2000;
// Third status word: squeezing through; second: the wall climb's options.
constexpr uint32_t EST3_COLARSE = 0x100, EST2_CRAMPEA = 0x800, EST2_ESCALA = 0x1000;
// Locomotion situations.
constexpr int32_t SIT_ESCALA = 2, SIT_CABLE = 3, SIT_NADA = 5, SIT_BUCEA = 6, SIT_FACHADA = 37,
                  SIT_GANCHO = 41;

// Checks the kind but not PasaFiltro. Clones and looked-at objects are read through this;
// GetDatosVentana adds the filter for a window that is itself the target.
const CDatosVentanaMapa* DatosCrudosVentana(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_VENTANA ? static_cast<const CDatosVentanaMapa*>(b->GetDatosTipo())
                                                  : nullptr;
}
// The window gate of the passing tests: a busy window only for the unit at it, never with the second
// busy byte.
const CDatosVentanaMapa* VentanaUsable(const CBicho* w, const CBicho* u) {
    const CDatosVentanaMapa* d = GetDatosVentana(w);
    // IsVentanaOcupada also counts the clone, and standing at the window excuses all of that. The
    // last condition then takes back the window's own second byte, so a unit at w passes with the
    // clone's second byte set but not with w's.
    if (!d || !u || (IsVentanaOcupada(d) && u->m_pVentana != w) || d->ocupada2) return nullptr;
    return d;
}
const CDatosPuertaMapa* DatosPuerta(const CBicho* b) {
    return PasaFiltro(b, TPB_PUERTA) ? static_cast<const CDatosPuertaMapa*>(b->GetDatosTipo()) : nullptr;
}
bool IsTipoEscala(int32_t t) {
    return t == TPB_ESCALA || t == TPB_ESCALA_ENROLLABLE || t == TPB_ESCALA_SABANA;
}
const CDatosEscalaVolumen* DatosEscala(const CBicho* b) {
    return b && !Inactivo(b) && IsTipoEscala(b->GetTipoObjeto()) ? GetDatosEscalaVolumen(b) : nullptr;
}
const CDatosAccesoEscalaMapa* DatosAcceso(const CBicho* b) {
    return b && !Inactivo(b) ? GetDatosAccesoEscalaMapa(b) : nullptr;
}
// The record's transfer object, transfer place and third transfer word are all empty.
bool SinTransfer(const InfoManejable* i) {
    // A missing record counts as no transfer; callers that need a record must check for it
    // themselves.
    return !i || (!i->objetoMirado && !i->sectorMirado && !i->publicado.terceraTransfer);
}
int32_t IdFachada(const InfoManejable* i) {
    // -1 stands for no facade, and also for no record.
    return i ? i->publicado.idFachada : -1;
}
CBicho* EscalaMotor(const CBicho* u) {
    return u->GetMotor() ? u->GetMotor()->GetEscalaActual() : nullptr;
}
CBicho* GanchoMotor(const CBicho* u) {
    return u->GetMotor() ? u->GetMotor()->GetGanchoActual() : nullptr;
}
// The scenario index of the sector under the object, or its parent's.
const CSector* SectorDe(const CBicho* b) {
    return b->GetPadre() ? b->GetPadre()->GetSector() : b->GetSector();
}
bool SubeFachada(const CInfoFachada* f, uint32_t estado2) {
    // Each facade flag pairs with its own option. A facade that is just CRAMPEABLE is refused to a
    // unit that has EST2_ESCALA alone.
    return ((f->flags & CInfoFachada::CRAMPEABLE) && (estado2 & EST2_CRAMPEA)) ||
           ((f->flags & CInfoFachada::ESCALABLE) && (estado2 & EST2_ESCALA));
}
bool IsExtremo(const CBicho* o, const CCable* c) {
    // The null check on the object matters: a cable end may be unset, and null would otherwise
    // equal it.
    return c && o && (o == c->ventanaFinal || o == c->ventanaInicio);
}
const CCable* BuscaCable(const char* nombre) {
    // An empty name means nothing is attached, so the search is skipped.
    return nombre[0] ? FindCable(nombre) : nullptr;
}

} // namespace

bool IsVentanaOcupada(const CDatosVentanaMapa* d) {
    // Follows one step to the clone, so being busy on either side blocks both. A null record is
    // not busy.
    const CDatosVentanaMapa* c = d && d->clon ? DatosCrudosVentana(d->clon) : nullptr;
    return d && (d->ocupada || d->ocupada2 || (c && (c->ocupada || c->ocupada2)));
}

const CDatosVentanaMapa* GetDatosVentana(const CBicho* ventana) {
    return PasaFiltro(ventana, TPB_VENTANA) ? DatosCrudosVentana(ventana) : nullptr;
}

const CCable* GetCableVentana(const CDatosVentanaMapa* d) {
    return d ? BuscaCable(d->cable) : nullptr;
}
const CCable* GetCanalonVentana(const CDatosVentanaMapa* d) {
    return d ? BuscaCable(d->canalon) : nullptr;
}
const CBicho* GetGanchoClonVentana(const CDatosVentanaMapa* d) {
    // The hook is read from the clone's record, not from the window's own.
    const CDatosVentanaMapa* c = d ? DatosCrudosVentana(d->clon) : nullptr;
    return c ? c->gancho : nullptr;
}

bool GetObjetivoVentana(const CBicho* ventana, const CBicho* unidad) {
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    // Stricter than VentanaUsable: a busy window is refused even to the unit standing at it.
    if (!d || !unidad || IsVentanaOcupada(d) || !(d->flags & VENTANA_MIRA)) return false;
    if (!IsMismoEscenario(ventana, unidad)) return false;
    const InfoManejable* i = Info(unidad);
    // A unit without a record passes the transfer check and goes on with facade -1, since nothing
    // here demands the record.
    if (!SinTransfer(i) || !SinEnganche(unidad)) return false;
    const int32_t fachada = IdFachada(i);
    // A unit on a facade is limited to windows whose facade has the same number; a window without
    // a facade fails.
    if (fachada != -1 && (!d->fachada || d->fachada->numero != fachada)) return false;
    const CDescripcionEscenario* desc =
        GetDescEscenarioVisual(GetServiciosMundo()->GetEscenarioSector(SectorDe(ventana)));
    // With no description, or with a subjective camera, the conditions above are enough and the
    // outside view rules do not apply.
    if (!desc || desc->IsCamaraSubjetiva()) return true;
    // Shown from outside: a window on a facade only for the unit climbing that facade or hanging at
    // that very window from a ladder or a hook.
    CBicho* escala = EscalaMotor(unidad);
    CBicho* gancho = GanchoMotor(unidad);
    // A window off any facade wants a unit with no ladder, hook or facade in use.
    if (!d->fachada) return !escala && !gancho && fachada == -1;
    // The facade number was already matched above, so nothing is left to compare.
    if (fachada != -1) return true;
    // The ladder is judged before the hook, and its answer is final: with a current ladder but
    // another movement mode, e stays null and the result is false.
    if (escala) {
        const CDatosEscalaVolumen* e =
            unidad->m_modoMovimiento == SIT_ESCALA ? GetDatosEscalaVolumen(escala) : nullptr;
        const CDatosVentanaMapa* clon = e && e->colgada ? DatosCrudosVentana(e->ventanaColgada) : nullptr;
        // The ladder records the clone of its window, hence one step back through the clone.
        return clon && clon->clon == ventana;
    }
    if (gancho) {
        const CDatosEscalaVolumen* g =
            unidad->m_modoMovimiento == SIT_GANCHO ? GetDatosEscalaVolumen(gancho) : nullptr;
        // The hook's recorded window is compared directly, without the clone step the ladder
        // needs.
        return g && g->colgada && g->ventanaColgada == ventana;
    }
    return false;
}

bool CanUsarPuerta(const CBicho* puerta, const CBicho* unidad) {
    const CDatosPuertaMapa* d = DatosPuerta(puerta);
    // Any occupant refuses the door here, even the unit itself; CanCruzarPuerta is the test that
    // excuses the unit already at it.
    if (!d || !unidad || d->ocupada || d->abribleConSoplete || unidad->m_modoMovimiento == SIT_BUCEA)
        return false;
    const InfoManejable* i = Info(unidad);
    if (!IsMismoEscenario(puerta, unidad) || !SinTransfer(i) || !SinEnganche(unidad)) return false;
    const int32_t sit = unidad->m_modoMovimiento;
    // A ladder, hook or facade holds the unit back just while the movement mode agrees. An engine
    // that still names a ladder in another mode does not block the door.
    return !(EscalaMotor(unidad) && sit == SIT_ESCALA) && !(GanchoMotor(unidad) && sit == SIT_GANCHO) &&
           !(IdFachada(i) != -1 && sit == SIT_FACHADA);
}

bool CanUsarEscala(const CBicho* escala, const CBicho* unidad) {
    const CDatosEscalaVolumen* d = DatosEscala(escala);
    // Without a sector to climb to, the ladder is unusable even when free.
    if (!d || !unidad || d->enUso || !d->destinoSubida || !SinEnganche(unidad)) return false;
    // In ladder mode the unit may go on with the ladder it is on but not take another.
    return unidad->m_modoMovimiento != SIT_ESCALA || EscalaMotor(unidad) == escala;
}

bool IsTransferLibre(const CSector* origen, const CBicho* /*unidad*/) {
    CMundo* m = GetMundo();
    if (!m || !origen) return false;
    // The first transfer with this origin decides, the same one FindTransfer picks; later ones
    // from the same sector are not looked at. A sector with none gives false.
    for (const CTransfer& t : m->GetListasMundo().transfers.registros)
        if (t.origen == origen) return !t.enUso;
    return false;
}

bool CanUsarAccesoEscala(const CBicho* acceso, const CBicho* unidad) {
    const CDatosAccesoEscalaMapa* d = DatosAcceso(acceso);
    // The access must lead to a ladder. Being in use refuses it for everyone, unlike
    // CanSeguirMirarAccesoEscala.
    return d && unidad && !d->enUso && d->escala && SinEnganche(unidad);
}

bool IsExtremoCable(const CBicho* objeto, const CCable* cable, const CBicho* unidad) {
    return objeto && unidad && SinEnganche(unidad) && IsExtremo(objeto, cable);
}

bool CanUsarVentana(const CBicho* ventana, const CBicho* unidad) {
    const CDatosVentanaMapa* d = VentanaUsable(ventana, unidad);
    const InfoManejable* i = Info(unidad);
    // Both flags must be set together: a window that has VENTANA_PASA without VENTANA_SALTA is
    // refused here.
    if (!d || !i || (d->flags & (VENTANA_PASA | VENTANA_SALTA)) != (VENTANA_PASA | VENTANA_SALTA))
        return false;
    if (d->soloCanijos && !Canijo(unidad)) return false;
    if (!IsMismoEscenario(ventana, unidad) || !(i->flagsDesplazamiento & HAB_A_SALTO)) return false;
    const uint32_t o = i->flagsEstado2;
    // One way is enough, but each needs the unit's option and the matching fitting at the window:
    // option 0x2 without a cable counts for nothing. The impulse jump comes last and checks its
    // own conditions.
    return ((o & SALTO_FACHADA) && d->fachada) || ((o & SALTO_CABLE) && GetCableVentana(d)) ||
           ((o & SALTO_CANALON) && GetCanalonVentana(d)) || ((o & SALTO_ESCALA) && d->escalaColgada) ||
           ((o & SALTO_GANCHO) && GetGanchoClonVentana(d)) || CanSaltarVentana(ventana, unidad);
}

bool CanSaltarVentana(const CBicho* ventana, const CBicho* unidad) {
    const CDatosVentanaMapa* d = VentanaUsable(ventana, unidad);
    // A window reserved for small units is refused to all of them for this jump, small ones
    // included; CanUsarVentana can still accept it by another way.
    if (!d || !(d->flags & VENTANA_SALTA) || d->soloCanijos || !IsMismoEscenario(ventana, unidad))
        return false;
    const InfoManejable* i = Info(unidad);
    // The impulse jump needs no fitting, so the window must offer a landing instead.
    return i && (i->flagsEstado2 & SALTO_IMPULSO) && (i->flagsDesplazamiento & HAB_A_SALTO) &&
           (d->flags & VENTANA_ATERRIZAJE);
}

bool GetBichoEnVentana(const CBicho* ventana, const CBicho* unidad) {
    const CDatosVentanaMapa* d = VentanaUsable(ventana, unidad);
    const InfoManejable* i = Info(unidad);
    // Squeezing in has its own ability and its own window mark; neither the jump flag nor the jump
    // options are asked for.
    if (!d || !i || !(i->flagsUnidad & EST3_COLARSE) || !(d->flags & VENTANA_PASA) || !d->colarse)
        return false;
    if (!IsMismoEscenario(ventana, unidad) || (d->soloCanijos && !Canijo(unidad))) return false;
    // Hanging on a facade is the walking engine's posture, which its movement mode does not follow.
    if (unidad->GetPostura() == SIT_FACHADA) return d->fachada && d->fachada->numero == IdFachada(i);
    return !d->fachada;
}

bool CanCruzarPuerta(const CBicho* puerta, const CBicho* unidad) {
    const CDatosPuertaMapa* d = DatosPuerta(puerta);
    // A busy door is accepted for the unit already linked to it, so that a crossing under way does
    // not refuse itself.
    if (!d || !unidad || (d->ocupada && unidad->m_pPuerta != puerta) || d->abribleConSoplete) return false;
    return Info(unidad) && IsMismoEscenario(puerta, unidad) && (!d->soloCanijos || Canijo(unidad));
}

bool CanSeguirMirarPuerta(const CBicho* puerta, const CBicho* unidad) {
    const CDatosPuertaMapa* d = DatosPuerta(puerta);
    // Bit 2 is the bar: once the door is barred, looking through it ends even for the unit
    // standing there.
    return d && !(d->estadoGuardado & 2u) && CanCruzarPuerta(puerta, unidad);
}

bool CanSeguirMirarEscala(const CBicho* escala, const CBicho* unidad) {
    const CDatosEscalaVolumen* d = DatosEscala(escala);
    // The unit's own use does not count against it, and the scenario must still agree on each
    // call.
    return d && unidad && (!d->enUso || unidad->m_pEscala == escala) && Info(unidad) &&
           IsMismoEscenario(escala, unidad);
}

bool CanSeguirMirarAccesoEscala(const CBicho* acceso, const CBicho* unidad) {
    const CDatosAccesoEscalaMapa* d = DatosAcceso(acceso);
    return d && unidad && (!d->enUso || unidad->m_pAccesoEscala == acceso) && Info(unidad) &&
           IsMismoEscenario(acceso, unidad);
}

bool IsLugarEnEscenarioBicho(const CLugar* lugar, const CBicho* unidad) {
    if (!lugar || !unidad) return false;
    CServiciosMundo* m = GetServiciosMundo();
    int32_t e = m->GetEscenarioSector(lugar->sector);
    // An invalid scenario becomes -1 before comparing, so a place outside any valid scenario
    // matches a unit whose own scenario is -1.
    if (!m->IsEscenarioValido(e)) e = -1;
    return e == unidad->GetEscenario();
}

bool IsVentanaDeCableBicho(const CBicho* ventana, const CBicho* unidad) {
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    const InfoManejable* i = Info(unidad);
    if (!d || IsVentanaOcupada(d) || !i || !IsMismoEscenario(ventana, unidad)) return false;
    // The cable is the one in the unit's record, and the window must be one of its two ends. With
    // no current cable the test fails.
    return IsExtremo(ventana, i->publicado.cableActual) && (!d->soloCanijos || Canijo(unidad));
}

bool CanTreparFachada(const CAreaBase* area, const CBicho* unidad) {
    // Type 3 is checked first and the cast confirms it; an area that is no Fachada leaves f null
    // and is refused below.
    const auto* f = area && area->GetTipo() == 3 ? dynamic_cast<const Fachada*>(area) : nullptr;
    const InfoManejable* i = Info(unidad);
    if (!f || !i || !(i->flagsDesplazamiento & HAB_A_TREPAR)) return false;
    const CInfoFachada* info = f->GetInfoFachada();
    // The unit's starting point decides the rule. A window being looked at comes first and must
    // share this facade's number, whatever facade the record holds.
    if (const CDatosVentanaMapa* v = DatosCrudosVentana(i->objetoMirado)) {
        if (!v->fachada || !info || v->fachada->numero != info->numero) return false;
    } else if (i->publicado.idFachada == -1) {
        const int32_t sit = unidad->m_modoMovimiento;
        // For a unit on no facade: a swimmer cannot start where the base is inaccessible, while a
        // unit on a cable cannot start at all.
        if (sit == SIT_NADA && info && (info->flags & CInfoFachada::BASE_INACCESIBLE)) return false;
        if (sit == SIT_CABLE) return false;
    } else if (!info || i->publicado.idFachada != info->numero) {
        return false;
    }
    // The starting point alone is not enough: facade and unit must also agree on a way of
    // climbing.
    return info && SubeFachada(info, i->flagsEstado2);
}

bool CanTreparInfoFachada(const CInfoFachada* fachada, const CBicho* unidad) {
    const InfoManejable* i = Info(unidad);
    if (!fachada || !i || unidad->m_modoMovimiento == SIT_CABLE || !(i->flagsDesplazamiento & HAB_A_TREPAR))
        return false;
    const int32_t id = i->publicado.idFachada;
    // Works from the facade's data alone, so the window and swimming rules of CanTreparFachada are
    // not applied. A unit on no facade may start, one already climbing must stay on the same
    // number.
    return (id == -1 || id == fachada->numero) && SubeFachada(fachada, i->flagsEstado2);
}

bool IsMinaVisibleParaBando(const CBicho* mina, const CBicho* unidad) {
    const int32_t t = mina ? mina->GetTipoObjeto() : 0;
    if ((t != TPB_MINA && t != TPB_MINACONTRACARRO) || !unidad) return false;
    const auto* d = static_cast<const CDatosMinaMapa*>(mina->GetDatosTipo());
    const int32_t bando = unidad->GetBando();
    // The range check has to precede the array access, since the side is the index: sides 0 to 4
    // are looked up, any other gives false. Bit 0x1 must be clear and bit 0x4 set, so flags of 0x5
    // fail and 0x4 passes once the side knows the mine.
    return d && !(d->flags & 0x1) && bando >= 0 && bando < 5 && d->conocida[bando] && (d->flags & 0x4);
}

bool IsMinaSubmarinaActiva(const CBicho* mina, const CBicho* /*unidad*/) {
    const auto* d = mina && mina->GetTipoObjeto() == TPB_MINA_SUBMARINA
                        ? static_cast<const CDatosMinaSubmarinaMapa*>(mina->GetDatosTipo())
                        : nullptr;
    // Active means neither disarmed nor exploded; any other kind of object gives false.
    return d && !d->desactivada && !d->explotada;
}
