// A squad member's side: taking up the order his squad wrote for him, the steps of the squad routine
// (mode 20) that carry it out, the status the squad reads back, and his reports to the squad. The
// member's step arguments and status live in the squad's member record, saved with the squad.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>

namespace {

using Aux = CAuxMiembroEscuadra;
using Orden = COrdenMiembroEscuadra;

// Routine sub-modes and sub-states.
enum : int32_t {
    // Sub-modes given to EnterRutina and read back with GetDetalle. An order picks one in Ejecuta,
    // and Acaba leaves him in SUB_REPOSO.
    SUB_IR_Y_ESPERAR = 1,
    SUB_ACUDIR = 2,
    SUB_REPOSO = 4,
    SUB_IR_A_OBJETIVO = 5,
    SUB_GIRAR = 6,
    SUB_ANIMACION = 7,
    SUB_COLOCARSE = 8
};
enum : int32_t {
    // Each working sub-mode goes through its own sub-states in order: a call 1, 2 and perhaps back
    // to 1; taking a position 3, 4; a surrounding point 5, 6; a look 7; a pose 8, 9; a placing 10,
    // 11, 12. UpdateRutinaEscuadra switches on these values and not on the sub-mode.
    SE_ANDANDO_LLAMADA = 1,
    SE_GIRANDO_LLAMADA = 2,
    SE_ESPERANDO = 3,
    SE_OCUPANDO = 4,
    SE_ANDANDO_OBJETIVO = 5,
    SE_ESCANEANDO = 6,
    SE_GIRANDO = 7,
    SE_ESPERA_ANIMACION = 8,
    SE_ANIMANDO = 9,
    SE_ANDANDO_SITIO = 10,
    SE_GIRANDO_SITIO = 11,
    SE_CAMBIANDO_POSTURA = 12
};
constexpr float LONGITUD_ABANDONO = 800.0f;
// Ticks he passes over the creature he is called to before he may notice it again on the way.
constexpr int32_t TICKS_IGNORAR_LLAMADA = 50;
// The standing points tried on the line towards an enemy out of sight, nearest last.
constexpr float DISTANCIAS_SITIO[] = {100.0f, 80.0f, 60.0f, 40.0f, 20.0f};

ComporAlemanScript* Soldado(CBicho* b) {
    return b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr;
}

// A movement counts as over however it ended, failure and stop included, and so does having no
// movement manager; otherwise a step waiting on it would hold the soldier for good.
bool Acabado(const CGestorMovimiento* g) {
    return !g || g->GetEstado() == GESTOR_CUMPLIDO || g->GetEstado() == GESTOR_FALLADO ||
           g->GetEstado() == GESTOR_TERMINADO || g->GetEstado() == GESTOR_PARADO;
}

void Trazo(const CBicho* b, const char* que, int32_t valor) {
    plat::Traza("Soldado %s: escuadra: %s (%d)", b->GetNombre(), que, valor);
}

// What he has news of goes: the perceptions he had listed and the marks of a new head.
void OlvidaPercepciones(CSentidos* sen) {
    if (!sen) return;
    sen->GetAgenda().Vacia();
    sen->m_bCabezaCambiada = sen->m_bRetomarCabeza = 0;
}

// Where a call's target is: the creature where it stands when it is in his scenario, else the second
// body it leans out with; an object where it was perceived.
const float* PosLlamada(const CBicho* yo, const CRegistroEstimulo& e) {
    const CBicho* t = e.bicho.Get();
    if (!t) return e.posObjeto;
    if (t->GetEscenario() != yo->GetEscenario() && t->m_pDummy) return t->m_pDummy->pos;
    return t->GetPosicion();
}

// The creature is tried first and the object after it; a record with neither, or a soldier without
// a view, counts as not seeing.
bool VeLlamada(CBicho* yo, const CRegistroEstimulo& e) {
    VistaTriangular* v = yo->GetVista();
    if (!v) return false;
    if (CBicho* t = e.bicho.Get()) return v->PuedeVerBicho(t);
    return e.objeto.Get() && v->PuedeVerPunto(e.posObjeto, e.sectorObjeto);
}

// A standing point from which a call's target out of sight can be seen: on the line from him towards
// it, 100 units away first and 20 less each time; the first that he can walk to straight and that has
// a free line of sight to the target.
bool BuscaSitio(CBicho* yo, const CRegistroEstimulo& e, float* pos, CSector** sector) {
    const float* t = PosLlamada(yo, e);
    CSector* secT = e.bicho.Get() ? e.bicho.Get()->GetSector() : e.sectorObjeto;
    const float* p = yo->GetPosicion();
    const float dx = t[0] - p[0], dy = t[1] - p[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    // Standing on the target gives no direction and would divide by zero below; the checks that
    // follow also need both sectors.
    if (d <= 0.0f || !secT || !yo->GetSector()) return false;
    // From (0, 0) to a target at (300, 400), d is 500 and the direction (0.6, 0.8), so the points
    // tried are (60, 80), (48, 64), (36, 48), (24, 32) and (12, 16).
    for (const float dist : DISTANCIAS_SITIO) {
        float cand[3];
        CSector* sc = nullptr;
        if (!ColocaPuntoEscuadra(p, yo->GetSector(), p[0] + dx / d * dist, p[1] + dy / d * dist, cand, &sc)) continue;
        if (!CaminoRectoEscuadra(p, yo->GetSector(), cand)) continue;
        // Eye to eye: a line along the floor would graze it.
        const CLugar desde{{cand[0], cand[1], cand[2] + ALTURA_OJOS_ESCUADRA}, sc};
        const CLugar hacia{{t[0], t[1], t[2] + ALTURA_OJOS_ESCUADRA}, secT};
        if (!IsLineaVisionLibreEntre(desde, hacia, yo, e.bicho.Get())) continue;
        std::memcpy(pos, cand, sizeof cand);
        *sector = sc;
        return true;
    }
    return false;
}

// What a step left half done when he leaves it: his hearing and the creature he passed over.
void DejaPaso(CBicho* b) {
    ComporAlemanScript* s = Soldado(b);
    CSentidos* sen = s ? s->GetSentidos() : nullptr;
    if (!sen) return;
    // Keyed on the sub-state as well, because on arrival UpdateRutinaEscuadra has already given
    // hearing and attention back. A new order and leaving the routine both come through here;
    // without it he would stay deaf and go on passing over the same creature.
    if (s->GetDetalle() == SUB_ACUDIR && s->GetSubestado() == SE_ANDANDO_LLAMADA) {
        sen->m_bOido = 1;
        sen->SetIgnorado(nullptr, false);
        Trazo(b, "deja la llamada a medio camino: vuelve a oir", SE_ANDANDO_LLAMADA);
    } else if (s->GetDetalle() == SUB_IR_A_OBJETIVO && s->GetSubestado() == SE_ANDANDO_OBJETIVO) {
        sen->SetIgnorado(nullptr, false);
    }
}

class CRutinasEscuadra : public CRutinasSoldado {
public:
    bool IsEscuadraEnMarcha(const CBicho* soldado) const override {
        const EnteEscuadra* e = GetEscuadraDeBicho(soldado);
        return e && e->IsEnMarcha();
    }
    void EjecutaAvisoEscuadra(CBicho* soldado) override;
    CBicho* GetEntidadAsiento(const CBicho* soldado) const override {
        const COcupacionAsiento* o = soldado ? soldado->GetOcupacionAsiento() : nullptr;
        return o ? o->GetVehiculo() : nullptr;
    }
    // A soldier's group script is his own runner's, which he asks himself.
    bool TieneScript(const CBicho*) const override { return false; }
    void AvisaEscuadra(CBicho* soldado, int32_t tipo, const CRegistroEstimulo* estimulo) override;
    void AvisaPercepcionEscuadra(CBicho* soldado, int32_t tipo, const CRegistroEstimulo& estimulo, const float* pos,
                                 CSector* sector) override;
    bool IsMismaEscuadra(const CBicho* a, const CBicho* b) const override {
        const EnteEscuadra* e = GetEscuadraDeBicho(a);
        return e && e == GetEscuadraDeBicho(b);
    }
    void AtiendeEscuadra(CBicho* soldado) override;
    void UpdateRutinaEscuadra(CBicho* soldado) override;
    void ExitRutinaEscuadra(CBicho* soldado) override;

private:
    static void Acudir(ComporAlemanScript& s, CBicho* b, const Orden& o, Aux& aux);
    static void Ejecuta(ComporAlemanScript& s, CBicho* b, EnteEscuadra& e, const Orden& o, Aux& aux);
    static void Entra(ComporAlemanScript& s, int32_t sub, int32_t estado);
    static void Acaba(ComporAlemanScript& s, Aux& aux, uint32_t bit);
    static bool Valida(const Orden& o);
};

void CRutinasEscuadra::Entra(ComporAlemanScript& s, int32_t sub, int32_t estado) {
    // The routine is entered again just for another sub-mode or from another mode. Moving between
    // sub-states of the same one, as when a call restarts from a new standing point, changes the
    // state alone.
    if (s.GetModo() != 20 || s.GetDetalle() != sub) s.EnterRutina(sub);
    // The routine's own sub-states: every reaction open again and the engine switch of mode 20.
    s.SetEstado(estado);
    if (CSentidos* sen = s.GetSentidos()) {
        sen->EnableReacciones();
        sen->SetPrioridadInterrupcion(0);
    }
    // A negative answer leaves the engine switch as it is; 1 turns it on and any other value turns
    // it off.
    const int32_t automatico = GetAutomaticoSubEstado(20, estado);
    if (automatico >= 0) s.GetBicho()->SetMotorAutomatico(automatico == 1);
}

void CRutinasEscuadra::Acaba(ComporAlemanScript& s, Aux& aux, uint32_t bit) {
    // The bit goes in before the rest is entered: an EjecutaAvisoEscuadra reached from there finds
    // HECHO and returns instead of starting the finished order again.
    aux.Pon(bit, true);
    Trazo(s.GetBicho(), bit == Aux::HECHO ? "orden cumplida" : "orden fallida", s.GetDetalle());
    s.EnterRutina(SUB_REPOSO);
}

// Tells whether the order carries what its step needs. Both callers mark the order as seen
// whatever the answer, so an invalid one is not started and AtiendeEscuadra does not pick it up
// again.
bool CRutinasEscuadra::Valida(const Orden& o) {
    switch (o.tipo) {
    case Orden::BICHO:
        return o.bicho.Get() != nullptr;
    case Orden::MIRAR:
    case Orden::RODEO_SECUNDARIO:
    case Orden::RODEO_PRIMARIO:
        return o.sector != nullptr;
    case Orden::ATACAR:
        return !o.estimulo.IsVacio() && o.sector != nullptr;
    // Valid with neither sector nor creature too: Ejecuta then sends him back to his own activity.
    // A creature without a sector is refused.
    case Orden::RODEO_ENEMIGO:
        return o.sector != nullptr || !o.bicho.Get();
    case Orden::POSICION:
    case Orden::POSE:
        return true;
    case Orden::COLOCARSE:
        return o.sector2 != nullptr;
    default:
        return false;
    }
}

// Walking to a call he hears nothing and passes over the creature he is called to for a while, and
// stays nervous; a restart from a standing point takes the same way.
void CRutinasEscuadra::Acudir(ComporAlemanScript& s, CBicho* b, const Orden& o, Aux& aux) {
    CGestorMovimiento* g = s.GetGestorMovimiento();
    s.GetVista().StartBarrido();
    if (g) g->Stop();
    if (CSentidos* sen = s.GetSentidos()) {
        OlvidaPercepciones(sen);
        // Given back on arrival, or by DejaPaso when the walk is cut short.
        sen->m_bOido = 0;
        sen->SetIgnorado(o.estimulo.bicho.Get(), true);
    }
    // palabras[2] is the step's counter and its sense changes with the step: here ticks left of
    // ignoring, for a position ticks left of waiting, for a pose ticks already waited.
    aux.palabras[2] = TICKS_IGNORAR_LLAMADA;
    s.GetRutina().PonNerviosoEscuadra(false);
    b->Flags(11) &= ~(1u << 3);
    // Walks to aux.pos and not to the order's point, since a restart puts its new standing point
    // there while the order stays unchanged.
    if (g) g->RunIrAPosicion(aux.pos, aux.sector, 5.5f, 1, 0, 0, 6, 75);
    Entra(s, SUB_ACUDIR, SE_ANDANDO_LLAMADA);
    Trazo(b, "acude sin oir nada y sin atender a quien le llaman", TICKS_IGNORAR_LLAMADA);
}

void CRutinasEscuadra::ExitRutinaEscuadra(CBicho* b) {
    DejaPaso(b);
}

void CRutinasEscuadra::EjecutaAvisoEscuadra(CBicho* b) {
    ComporAlemanScript* s = Soldado(b);
    EnteEscuadra* e = GetEscuadraDeBicho(b);
    Aux* aux = e ? e->GetAuxMiembro(b) : nullptr;
    const Orden* o = e ? e->GetOrdenMiembro(b) : nullptr;
    if (!s || !aux || !o) return;
    if (aux->Tiene(Aux::ORDEN_VISTA)) {
        aux->Pon(Aux::ALERTA, s->IsOcupado());
        if (o->tipo == Orden::POSICION && !o->posicion) aux->Pon(Aux::HECHO, true);
        if (aux->Tiene(Aux::HECHO)) return;
    }
    aux->Pon(Aux::ORDEN_VISTA, true);
    if (!Valida(*o)) return;
    Ejecuta(*s, b, *e, *o, *aux);
}

void CRutinasEscuadra::Ejecuta(ComporAlemanScript& s, CBicho* b, EnteEscuadra&, const Orden& o, Aux& aux) {
    // Every start runs inside mode 20: from any other mode the soldier first enters its rest, which
    // brings him back here.
    if (s.GetModo() != 20) {
        s.ResumeEscuadra();
        return;
    }
    // A new order inside the routine leaves the step under way as leaving the routine would.
    DejaPaso(b);
    // These result bits come from an earlier run; left set, they would show the order now starting
    // as already finished or in place.
    aux.Pon(Aux::HECHO | Aux::FALLO | Aux::EN_SITIO, false);
    CGestorMovimiento* g = s.GetGestorMovimiento();
    std::memcpy(aux.pos, o.pos, sizeof aux.pos);
    aux.sector = o.sector;
    switch (o.tipo) {
    case Orden::BICHO:
        Trazo(b, "le nombra a una criatura: nada que hacer", o.tipo);
        return;
    case Orden::MIRAR:
        s.GetVista().StartBarrido();
        if (g) {
            g->Stop();
            g->RunGirarHaciaPunto(o.pos, 0);
        }
        OlvidaPercepciones(s.GetSentidos());
        Entra(s, SUB_GIRAR, SE_GIRANDO);
        Trazo(b, "mira al punto que le manda", o.tipo);
        return;
    case Orden::ATACAR:
        if (!s.GetDisparo().MantenArma()) {
            // Nothing to fire: he goes for the enemy with his fists, the order counted as done.
            aux.Pon(Aux::HECHO, true);
            s.EnterRutina(SUB_REPOSO);
            s.StartAccionEstimulo(36, o.estimulo);
            Trazo(b, "sin arma, ataca cuerpo a cuerpo", o.tipo);
            return;
        }
        Trazo(b, "acude a un punto desde el que ver al enemigo", o.tipo);
        Acudir(s, b, o, aux);
        return;
    case Orden::RODEO_SECUNDARIO:
    case Orden::RODEO_PRIMARIO:
    case Orden::RODEO_ENEMIGO:
        if (!o.sector) {
            s.RestoreActividad();
            return;
        }
        // Pon is given false as well as true, so a mark left by an earlier order does not carry
        // over to a secondary point.
        aux.Pon(Aux::NO_ABANDONA, o.tipo != Orden::RODEO_SECUNDARIO);
        if (g) {
            b->Flags(11) &= ~(1u << 3);
            g->RunIrAPosicion(o.pos, o.sector, 5.5f, 1, 0, 0, 6, 64);
        }
        if (CSentidos* sen = s.GetSentidos()) sen->SetIgnorado(o.bicho.Get(), true);
        Entra(s, SUB_IR_A_OBJETIVO, SE_ANDANDO_OBJETIVO);
        Trazo(b, "va a su punto del rodeo", o.tipo);
        if (o.bicho.Get()) plat::Traza("Soldado %s: escuadra: no atiende a %s por el camino", b->GetNombre(), o.bicho.Get()->GetNombre());
        return;
    case Orden::POSICION: {
        if (!o.posicion) return;
        int32_t espera = 0;
        // The higher the estrategico of the position he holds, the shorter he waits before leaving
        // it: 0 gives 6250 / 250 = 25 ticks, 100 gives 3750 / 250 = 15 and 250 gives 0. Above 250
        // the result drops to 0 or below, which the waiting step treats as no wait. If he is not
        // the occupant, espera stays 0.
        if (const CPosicionEstrategica* p = GetPosicionDeBicho(b))
            if (p->ocupante == b) espera = (6250 - 25 * p->estrategico) / 250;
        aux.posicion = o.posicion;
        aux.palabras[2] = espera;
        Entra(s, SUB_IR_Y_ESPERAR, SE_ESPERANDO);
        Trazo(b, "toma su posicion en la formacion tras la espera", espera);
        return;
    }
    case Orden::POSE:
        aux.palabras[2] = 0;
        Entra(s, SUB_ANIMACION, SE_ESPERA_ANIMACION);
        Trazo(b, "posa tras la espera", o.retardo);
        return;
    case Orden::COLOCARSE:
        std::memcpy(aux.pos, o.pos2, sizeof aux.pos);
        aux.sector = o.sector2;
        if (g) {
            g->Stop();
            b->Flags(11) &= ~(1u << 3);
            g->RunIrAPosicion(o.pos2, o.sector2, 5.5f, 1, 0, 0, 6, 75);
        }
        Entra(s, SUB_COLOCARSE, SE_ANDANDO_SITIO);
        Trazo(b, "va a un sitio a colocarse", o.tipo);
        return;
    default:
        return;
    }
}

void CRutinasEscuadra::AtiendeEscuadra(CBicho* b) {
    EnteEscuadra* e = GetEscuadraDeBicho(b);
    ComporAlemanScript* s = Soldado(b);
    Aux* aux = e ? e->GetAuxMiembro(b) : nullptr;
    if (!s || !aux) return;
    // Being busy inside mode 20 does not count here, unlike in EjecutaAvisoEscuadra: carrying out
    // the squad's own order is no alert.
    aux->Pon(Aux::ALERTA, s->IsOcupado() && s->GetModo() != 20);
    if (!e->IsEnMarcha() || aux->Tiene(Aux::ORDEN_VISTA)) return;
    const int32_t disparo = s->GetDisparo().GetEstado();
    // This return and the next leave the order unseen, so it is tried again at a later call. That
    // is how an order waits for a soldier held up by his weapon's state, his flags or other work.
    if (disparo == 1 || disparo == 3 || disparo == 5 || s->IsOcupado()) return;
    if ((b->GetFlags(1) & ((1u << 27) | (1u << 20) | (1u << 30))) != 0 ||
        (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0 || s->GetModo() == 21 || !b->EstaVivo())
        return;
    // Marked before Ejecuta, which outside mode 20 just asks for the routine: the order then
    // starts through EjecutaAvisoEscuadra, and this method must not take it a second time.
    aux->Pon(Aux::ORDEN_VISTA, true);
    const Orden* o = e->GetOrdenMiembro(b);
    if (o && Valida(*o)) Ejecuta(*s, b, *e, *o, *aux);
}

void CRutinasEscuadra::UpdateRutinaEscuadra(CBicho* b) {
    ComporAlemanScript* s = Soldado(b);
    EnteEscuadra* e = GetEscuadraDeBicho(b);
    Aux* aux = e ? e->GetAuxMiembro(b) : nullptr;
    if (!s) return;
    const int32_t sub = s->GetDetalle();
    // A perception he reacts to ends the tick before the step advances, and this is tried even
    // without a squad record. Once aux is non-null so is e, which the lines below rely on.
    if (s->ReactPercepcion(sub == SUB_ANIMACION ? 0 : 1) || sub == SUB_REPOSO || !aux) return;
    CGestorMovimiento* g = s->GetGestorMovimiento();
    const Orden* o = e->GetOrdenMiembro(b);
    switch (s->GetSubestado()) {
    case SE_ESPERANDO:
        // A wait of 3 returns on three ticks, taking it to 0, and the walk starts on the fourth.
        if (aux->palabras[2] > 0) {
            aux->palabras[2]--;
            return;
        }
        if (g && aux->posicion) {
            const float vel = o ? o->GetVelocidad() : 3.0f;
            s->GetVista().StartBarrido();
            g->Stop();
            g->RunOcuparPosicion({aux->posicion, vel, uint8_t(vel > 3.0f ? 1 : 0), 0, 6, 75});
        }
        Entra(*s, SUB_IR_Y_ESPERAR, SE_OCUPANDO);
        return;
    case SE_OCUPANDO:
        if (!Acabado(g)) return;
        aux->Pon(Aux::EN_SITIO, true);
        Acaba(*s, *aux, Aux::HECHO);
        return;
    case SE_ANDANDO_LLAMADA: {
        CSentidos* sen = s->GetSentidos();
        // The counter starts at 50, so this fires once, on the fiftieth tick of a walk still under
        // way; afterwards it stays at 0 and the block is skipped.
        if (aux->palabras[2] > 0 && --aux->palabras[2] == 0 && sen) {
            sen->SetIgnorado(nullptr, false);
            Trazo(b, "vuelve a atender a quien le llaman", 0);
        }
        if (!Acabado(g)) return;
        if (g && o) g->RunGirarHaciaPunto(PosLlamada(b, o->estimulo), 0);
        // Arriving before the count runs out has to lift the ignoring as well, or he would go on
        // passing over the creature he now turns to.
        if (sen) {
            sen->m_bOido = 1;
            sen->SetIgnorado(nullptr, false);
        }
        Entra(*s, SUB_ACUDIR, SE_GIRANDO_LLAMADA);
        Trazo(b, "llega a la llamada: vuelve a oir y se vuelve hacia el", 0);
        return;
    }
    case SE_GIRANDO_LLAMADA: {
        if (!Acabado(g)) return;
        aux->Pon(Aux::EN_SITIO, true);
        float pos[3];
        CSector* sector = nullptr;
        // If he sees the target the order is done. If not, a new standing point goes into aux,
        // Acudir walks him there and the check is repeated on arrival; with no such point the
        // order is closed as done too. Acudir itself clears no bits, so EN_SITIO stays set during
        // the new walk.
        if (o && !VeLlamada(b, o->estimulo)) {
            if (BuscaSitio(b, o->estimulo, pos, &sector)) {
                std::memcpy(aux->pos, pos, sizeof pos);
                aux->sector = sector;
                plat::Traza("Soldado %s: escuadra: no lo ve desde aqui, busca otro sitio en (%.0f %.0f)",
                            b->GetNombre(), double(pos[0]), double(pos[1]));
                Acudir(*s, b, *o, *aux);
                return;
            }
            Trazo(b, "no lo ve y no hay sitio desde el que verlo", 0);
        }
        Acaba(*s, *aux, Aux::HECHO);
        return;
    }
    case SE_ANDANDO_OBJETIVO:
        // Checked on each tick of the walk that gets this far, so a path that grows past the limit
        // is caught too: at 850 units he stops and the order ends as FALLO. NO_ABANDONA, set for
        // the other two surrounding orders, keeps him going.
        if (g && !aux->Tiene(Aux::NO_ABANDONA) && g->GetLongitudCamino() > LONGITUD_ABANDONO) {
            g->Stop();
            Acaba(*s, *aux, Aux::FALLO);
            return;
        }
        if (!Acabado(g)) return;
        aux->Pon(Aux::EN_SITIO, true);
        // At his point he looks for the enemy he passed over on the way.
        if (CSentidos* sen = s->GetSentidos()) sen->SetIgnorado(nullptr, false);
        s->GetVista().StartEscaneo();
        Entra(*s, SUB_IR_A_OBJETIVO, SE_ESCANEANDO);
        return;
    case SE_ESCANEANDO: {
        const int32_t clase = s->GetVista().GetTipoEstado();
        if (clase != 1 && clase != 2) return;
        // He goes back to his own activity rather than to rest, so HECHO is set here and not
        // through Acaba.
        aux->Pon(Aux::HECHO, true);
        Trazo(b, "ha mirado en su punto del rodeo", sub);
        s->RestoreActividad();
        return;
    }
    case SE_GIRANDO:
        if (!Acabado(g)) return;
        Acaba(*s, *aux, Aux::HECHO);
        return;
    case SE_ESPERA_ANIMACION:
        // With a retardo of 3 the counter goes from 0 to 3 over three ticks and the pose starts on
        // the fourth; 0 or less starts it at once.
        if (o && aux->palabras[2] < o->retardo) {
            aux->palabras[2]++;
            return;
        }
        if (!o || o->animacion < 0) {
            // A pose whose animation the catalogue does not know is over once its wait is.
            Acaba(*s, *aux, Aux::HECHO);
            return;
        }
        s->GetRutina().PlayPoseEscuadra(o->animacion);
        Entra(*s, SUB_ANIMACION, SE_ANIMANDO);
        Trazo(b, "empieza su pose", o->animacion);
        return;
    case SE_ANIMANDO: {
        const CReproductorAnimacion& r = s->GetReproductor();
        const int32_t anim = o ? o->animacion : -1;
        // Frames count from 0, so a 30-frame animation is over at frame 29. A player that is no
        // longer playing ends the pose too, or an interrupted one would hold him here.
        if (r.GetEstado() == CReproductorAnimacion::REPRODUCIENDO && !r.IsEnFrame(anim, r.GetNumFrames(anim) - 1))
            return;
        aux->Pon(Aux::HECHO, true);
        Trazo(b, "acaba su pose", anim);
        s->EnterRutina(SUB_REPOSO);
        s->GetRutina().StopPoseEscuadra();
        return;
    }
    case SE_ANDANDO_SITIO:
        if (!Acabado(g)) return;
        // Walk, turn and posture change run one after the other, each waiting for Acabado, because
        // they share one movement manager with a single state. The turn is taken from the order's
        // aux[2].
        if (g && o) g->RunGirar(uint32_t(o->aux[2]), 0);
        Entra(*s, SUB_COLOCARSE, SE_GIRANDO_SITIO);
        return;
    case SE_GIRANDO_SITIO:
        if (!Acabado(g)) return;
        if (g && o) g->RunCambiarPosturaTr(o->aux[0], nullptr);
        Entra(*s, SUB_COLOCARSE, SE_CAMBIANDO_POSTURA);
        return;
    case SE_CAMBIANDO_POSTURA:
        if (!Acabado(g)) return;
        // Asked for again without const because the order itself is changed: aux[0] goes to 0 once
        // the posture step is over, and the squad saves the order in that form. aux[1] becomes the
        // engine's movement mode.
        if (COrdenMiembroEscuadra* escrita = e->GetOrdenMiembro(b)) {
            if (CMotor* motor = b->GetMotor()) motor->SetModoMovimiento(escrita->aux[1]);
            Trazo(b, "colocado: anda con la variacion", escrita->aux[1]);
            escrita->aux[0] = 0;
        }
        aux->Pon(Aux::EN_SITIO, true);
        Acaba(*s, *aux, Aux::HECHO);
        return;
    default:
        // A sub-state with no step here closes the order, so he does not stay in the routine with
        // nothing to advance.
        Acaba(*s, *aux, Aux::HECHO);
        return;
    }
}

void CRutinasEscuadra::AvisaEscuadra(CBicho* soldado, int32_t tipo, const CRegistroEstimulo* estimulo) {
    EnteEscuadra* e = GetEscuadraDeBicho(soldado);
    // Types below 4 get through even when the squad is not running; from 4 up they are dropped
    // until it is. AvisaPercepcionEscuadra exempts no type.
    if (!e || (tipo >= 4 && !e->IsEnMarcha())) return;
    CAvisoEscuadra a;
    a.tipo = tipo;
    a.autor.Set(soldado);
    if (estimulo) a.estimulo = *estimulo;
    std::memcpy(a.pos, soldado->GetPosicion(), sizeof a.pos);
    a.sector = soldado->GetSector();
    e->AddAviso(a);
}

void CRutinasEscuadra::AvisaPercepcionEscuadra(CBicho* soldado, int32_t tipo, const CRegistroEstimulo& estimulo,
                                               const float* pos, CSector* sector) {
    EnteEscuadra* e = GetEscuadraDeBicho(soldado);
    if (!e || !e->IsEnMarcha()) return;
    CAvisoEscuadra a;
    a.tipo = tipo;
    a.autor.Set(soldado);
    a.estimulo = estimulo;
    if (pos) std::memcpy(a.pos, pos, sizeof a.pos);
    // Without a position the sector is dropped as well, so the report does not pair a sector with
    // a place nobody gave.
    a.sector = pos ? sector : nullptr;
    e->AddAviso(a);
}

// Holds no data of its own: what a member is doing lives in his behaviour and in his aux record,
// so one instance serves every soldier.
CRutinasEscuadra g_escuadras;
CRutinasSoldado* g_rutinas = &g_escuadras;

} // namespace

void UneMiembroEscuadra(CBicho* b) {
    ComporAlemanScript* s = Soldado(b);
    if (!s) return;
    s->GetRutina().PonNerviosoEscuadra(true);
    plat::Traza("Soldado %s: se une a su escuadra: ya no se calma", b->GetNombre());
}

CRutinasSoldado& GetRutinasSoldado() {
    return *g_rutinas;
}

// Null brings back the built-in routines, so GetRutinasSoldado has an object to return. The
// pointer is kept without taking ownership: an installed object has to outlive its use or be
// replaced first.
void SetRutinasSoldado(CRutinasSoldado* rutinas) {
    g_rutinas = rutinas ? rutinas : &g_escuadras;
}
