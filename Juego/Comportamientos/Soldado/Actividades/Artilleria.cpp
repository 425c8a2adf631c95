// The lookout calling the artillery (24): with his special cone on a far suspect he calls his gunner
// ("ARTILLERO") to fire at the suspect's place every 100 ticks while it stays beyond 400 units inside
// the cannon's zone ("ZONA_DISPARO_CANON"); a nearer suspect gets the ordinary reaction, a lost one
// 30 ticks of waiting. Watching a stimulus while it stays in view (26). The gunner at his cannon:
// going to it, sitting down and turning it to rest (29), seated (28).
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr int32_t SUB_SIGUE = 83, SUB_PERDIDO = 84, SUB_LLAMA = 85, SUB_VIGILA_ESTIMULO = 86;
constexpr int32_t SUB_VA_AL_CANON = 91, SUB_GIRA_CANON = 92, SUB_SENTADO = 93;
constexpr int32_t MSG_DISPARA_A = 24, MSG_GIRA_ARMA = 25;
// Squared, so that Dist2 needs no square root: 400 * 400 = 160000. An offset of (300, 200, 0)
// gives 130000 and counts as near; (300, 300, 0) gives 180000 and leaves the suspect to the
// cannon.
constexpr float DIST2_ARTILLERIA = 160000.0f;
constexpr int32_t TICKS_ENTRE_LLAMADAS = 100;
constexpr int32_t TICKS_PERDIDO = 30;

CGestorZonasMapa* ZonasMapa() {
    CMundo* mundo = GetMundo();
    auto* script = mundo ? static_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    return script ? &script->GetZonas() : nullptr;
}

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

bool Inactivo(const CBicho* b) {
    return !b || (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)) != 0;
}

} // namespace


// ---- 24: the lookout ----

int32_t CActividadesSoldado::StartVigiaArtilleria(const CRegistroEstimulo& e) {
    if (AplazaOcio(1, ACT_VIGIA_ARTILLERIA, [&] { m_ocio.vigilado = e; })) return 0;
    // Has to be read before EnterActividad, which replaces the activity. Coming from
    // investigating, from defending his post or from this same watch, he gets no new indicator.
    const bool ya = m_s.m_modo == 2 && (m_s.m_actividad == ACT_INVESTIGAR || m_s.m_actividad == ACT_DEFENDER_PUESTO ||
                                        m_s.m_actividad == ACT_VIGIA_ARTILLERIA);
    m_s.EnterActividad(ACT_VIGIA_ARTILLERIA, 0);
    m_s.m_vista.SetCono(1, m_s.m_vistaEspecial.amplitud, m_s.m_vistaEspecial.distancia);
    m_ocio.vigilado = e;
    m_ocio.cuenta2 = 0;
    if (!ya) m_s.SetIndicadorTemporal(1, 15);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    CBicho* c = m_ocio.vigilado.bicho.Get();
    plat::Traza("Soldado %s: modo 2 actividad 24: vigila a %s para la artilleria", m_s.m_pBicho->GetNombre(),
                c ? c->GetNombre() : "-");
    ActualizaPosEstimulo(m_ocio.vigilado);
    if (IsEnMiEscenario(GetPosEstimulo(m_ocio.vigilado), GetSectorEstimulo(m_ocio.vigilado))) {
        m_s.SetEstado(SUB_SIGUE);
        m_s.m_vista.SetCono(1, m_s.m_vistaEspecial.amplitud, m_s.m_vistaEspecial.distancia);
        m_s.m_vista.FollowEstimulo(&m_ocio.vigilado, 2);
    } else {
        // A suspect outside his stage skips SUB_SIGUE: the watch begins in the waiting state and
        // ends when its count runs out, unless a perception changes that first.
        EntraVigia(SUB_PERDIDO);
    }
    if (m_s.m_modo == 2 && m_s.m_actividad == ACT_VIGIA_ARTILLERIA) m_s.m_pBicho->SetMotorAutomatico(false);
    return 0;
}

// Enters the calling or the waiting state; SUB_SIGUE is set up by StartVigiaArtilleria itself. The
// two states use different counters: cuenta runs down the wait for a lost suspect, cuenta2 the
// pause between calls to the gunner.
void CActividadesSoldado::EntraVigia(int32_t sub) {
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(sub);
    m_s.m_vista.SetCono(1, m_s.m_vistaEspecial.amplitud, m_s.m_vistaEspecial.distancia);
    if (sub == SUB_LLAMA) {
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 2u;
        Alerta();
        // Zero lets the first update in SUB_LLAMA go on to a call at once instead of after a full
        // pause.
        m_ocio.cuenta2 = 0;
        Traza("avisa a la artilleria");
    } else {
        m_ocio.cuenta = TICKS_PERDIDO;
    }
    if (!SigueEstimulo(m_ocio.vigilado, 2)) return;
    if (sub == SUB_PERDIDO) {
        m_s.SetIndicadorTemporal(2, TICKS_PERDIDO);
        Traza("pierde al sospechoso");
    }
}

// One tick of the watch. A vanished suspect ends it first, then at most one perception is handled,
// and the substate advances only if that perception did not start another reaction. From there on
// c is known to be non-null.
void CActividadesSoldado::UpdateVigiaArtilleria() {
    CBicho* c = EnMundo(m_ocio.vigilado.bicho.Get());
    if (!c) {
        Traza("el sospechoso ya no esta");
        m_s.ClearIndicador();
        m_s.RestoreActividad();
        return;
    }
    const int32_t d = m_s.m_disparo.GetEstado();
    const bool ocupado = d == 1 || d == 3 || d == 5;
    bool sigue = true;
    CPercepcion p;
    if (TomaPercepcion(&p)) {
        CBicho* pc = p.estimulo.bicho.Get();
        if (p.tipo == 1) {
            if (pc == c) {
                m_s.ClearIndicador();
                m_s.RestoreActividad();
                return;
            }
        } else if (p.tipo == 3 || p.tipo == 7) {
            // In SUB_SIGUE, types 3 and 7 about the suspect only refresh his position. In the
            // waiting state, or about another creature, they turn into an enemy reaction unless
            // the shot state makes him busy. In SUB_LLAMA neither branch applies, so they do not
            // interrupt the calls to the gunner.
            if (m_s.m_subestado == SUB_SIGUE && pc == c) {
                ActualizaPosEstimulo(m_ocio.vigilado);
            } else if (!ocupado && (m_s.m_subestado == SUB_SIGUE || m_s.m_subestado == SUB_PERDIDO)) {
                m_s.m_reaccion = p;
                m_s.ReaccionaEnemigo(p.estimulo);
                return;
            }
        } else if (pc == c && (p.tipo == 9 || p.tipo == 10 || p.tipo == 16 || p.tipo == 17 || p.tipo == 20)) {
            // News of the suspect he already watches (his senses' own or a comrade's): reacting to it
            // would start this watch over every tick, and the gunner would never be called.
            ActualizaPosEstimulo(m_ocio.vigilado);
        } else if (p.tipo != 22 && !ocupado) {
            // A true result means a reaction has taken over, so the substate below may belong to
            // an activity he has left and must not run.
            sigue = !ReactTomada(0);
        }
    }
    if (!sigue) return;
    Vista* v = m_s.m_pBicho->GetVista();
    const bool loVe = v && !Inactivo(c) && v->PuedeVerBicho(c);
    switch (m_s.m_subestado) {
    case SUB_SIGUE: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase != 1 && clase != 2) return;
        if (loVe) {
            ActualizaPosEstimulo(m_ocio.vigilado);
            EntraVigia(Inactivo(c) ? SUB_PERDIDO : SUB_LLAMA);
        } else {
            EntraVigia(SUB_PERDIDO);
        }
        return;
    }
    case SUB_PERDIDO:
        // Sight is not tested here, so seeing the suspect again does not by itself bring back the
        // calls; only a perception handled above gets him out earlier. Starting from 30, thirty
        // updates count down to 0 and the thirty-first gives the suspect up.
        if (m_ocio.cuenta <= 0) {
            plat::Traza("Soldado %s: modo 2 actividad 24: da por perdido a %s en (%.0f %.0f)",
                        m_s.m_pBicho->GetNombre(), c->GetNombre(), double(m_ocio.vigilado.posBicho[0]),
                        double(m_ocio.vigilado.posBicho[1]));
            m_s.RestoreActividad();
            return;
        }
        m_ocio.cuenta--;
        return;
    case SUB_LLAMA: {
        // Sight and distance are tested only when the pause is over, so a suspect who hides or
        // comes close in between is noticed at the next call. After a call sets 100, a hundred
        // updates count down and the hundred-and-first may call again.
        if (m_ocio.cuenta2 != 0) {
            m_ocio.cuenta2--;
            return;
        }
        if (!loVe) {
            EntraVigia(SUB_PERDIDO);
            return;
        }
        ActualizaPosEstimulo(m_ocio.vigilado);
        if (Dist2(m_s.m_pBicho->GetPosicion(), c->GetPosicion()) < DIST2_ARTILLERIA) {
            Traza("el sospechoso se acerca");
            m_s.ReaccionaEnemigo(m_ocio.vigilado);
            return;
        }
        CMundo* mundo = GetMundo();
        // Gunner and zone are looked up by name for each call, so nothing is kept that could go
        // stale between calls. A missing gunner or a negative zone just skips the message.
        CBicho* artillero = mundo && m_artillero[0] ? mundo->FindBicho(m_artillero) : nullptr;
        CGestorZonasMapa* zonas = ZonasMapa();
        const int32_t zona = zonas && m_zonaCanon[0] ? zonas->FindZona(m_zonaCanon) : -1;
        if (artillero && zona >= 0 && zonas->IsBichoEnZona(c, zona)) {
            CDisparoA disparo{};
            std::memcpy(disparo.pos, c->GetPosicion(), sizeof disparo.pos);
            plat::Traza("Soldado %s: pide a %s fuego sobre (%.0f %.0f %.0f)", m_s.m_pBicho->GetNombre(),
                        artillero->GetNombre(), double(disparo.pos[0]), double(disparo.pos[1]),
                        double(disparo.pos[2]));
            artillero->RecibeMensaje(MSG_DISPARA_A, &disparo);
        } else {
            Traza("el sospechoso no esta al alcance del canon");
        }
        // Set whether or not the message went out, so a suspect outside the zone is also tested
        // again only after the full pause.
        m_ocio.cuenta2 = TICKS_ENTRE_LLAMADAS;
        return;
    }
    default:
        return;
    }
}

// ---- 26: watching a stimulus ----

int32_t CActividadesSoldado::StartVigilarEstimulo(const CRegistroEstimulo& e) {
    m_ocio.vigilado = e;
    m_s.ExitModo(1);
    m_s.EnterActividad(ACT_VIGILAR_ESTIMULO, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_ocio.vigilado = e;
    m_s.SetEstado(SUB_VIGILA_ESTIMULO);
    SigueEstimulo(m_ocio.vigilado, 146);
    return 0;
}

void CActividadesSoldado::UpdateVigilarEstimulo() {
    CPercepcion p;
    const int32_t d = m_s.m_disparo.GetEstado();
    // The perception is taken before the shot state is tested, so one that arrives in state 1, 3
    // or 5 is used up without a reaction and the tick goes on to the sight test.
    if (TomaPercepcion(&p) && d != 1 && d != 3 && d != 5 && ReactTomada(0)) return;
    CBicho* c = GetBichoEstimulo(m_ocio.vigilado);
    Vista* v = m_s.m_pBicho->GetVista();
    const bool loVe = c && v &&
                      (m_ocio.vigilado.bicho.Get() ? v->PuedeVerBicho(c) : v->PuedeVerPunto(c->GetPosicion(), c->GetSector()));
    if (!loVe) {
        Traza("deja de verlo");
        m_s.RestoreActividad();
    }
}

// ---- 28 and 29: the gunner ----

int32_t CActividadesSoldado::StartIrAlCanon() {
    if (AplazaOcio(0, ACT_IR_AL_CANON)) return 0;
    CBicho* yo = m_s.m_pBicho;
    CBicho* canon = m_vehiculoInicial.Get();
    m_s.EnterActividad(ACT_IR_AL_CANON, 0);
    if (!canon) {
        // Without his gun he is a soldier like the others: his post, not a gun, is what he goes back to.
        plat::Traza("Soldado %s: artillero sin canon: deja de serlo", yo->GetNombre());
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return 0;
    }
    const COcupacionAsiento* o = yo->GetOcupacionAsiento();
    // Already in the seat he has no way to go, so the next update turns the gun and starts
    // activity 28. StartEnCanon is not called from here, because it falls back on this method when
    // he is not seated.
    if (o && o->IsDentro()) {
        m_s.SetEstado(SUB_GIRA_CANON);
        return 0;
    }
    if (m_s.m_pGestor) {
        m_s.m_pGestor->Stop();
        m_s.SetEstado(SUB_VA_AL_CANON);
        m_s.m_pGestor->RunIrAPuntoManejo(canon, 5.5f, 1, m_s.m_postura.GetModo(), 0, 6, 1);
    }
    plat::Traza("Soldado %s: modo 2 actividad 29: va a su canon %s", yo->GetNombre(), canon->GetNombre());
    return 0;
}

// Walking, SUB_SENTADO and SUB_GIRA_CANON follow one another, one step per update, and the last
// one hands over to StartEnCanon. The gun is looked up on each tick because it can leave the world
// while he walks.
void CActividadesSoldado::UpdateIrAlCanon() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* canon = EnMundo(m_vehiculoInicial.Get());
    if (!canon) {
        Traza("su canon ha desaparecido");
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return;
    }
    switch (m_s.m_subestado) {
    case SUB_VA_AL_CANON: {
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (g == GESTOR_CUMPLIDO) {
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            m_s.SetEstado(SUB_SENTADO);
            if (COcupacionAsiento* o = m_s.m_pBicho->GetOcupacionAsiento()) o->EnterVehiculo(canon, false);
            Traza("se sienta en su canon");
        } else if (g == GESTOR_FALLADO) {
            Traza("no llega a su canon: mira alrededor");
            m_s.m_pOrdenes->StartEscanearYVolver();
        }
        return;
    }
    case SUB_GIRA_CANON: {
        // m_anguloInicial is the heading stored by Start on his first tick. The turn is sent
        // before StartEnCanon, which leaves this activity.
        CGiroArma giro{m_anguloInicial, 2000.0f};
        canon->RecibeMensaje(MSG_GIRA_ARMA, &giro);
        StartEnCanon();
        return;
    }
    case SUB_SENTADO:
        m_s.SetEstado(SUB_GIRA_CANON);
        return;
    default:
        return;
    }
}

// A nonzero result from ExitModo puts the start off: mode 2 with activity 28 is noted as pending
// and the result goes to SetModoArma. The return is 0 either way, so a caller cannot tell from it
// whether he is seated.
int32_t CActividadesSoldado::StartEnCanon() {
    if (const int32_t r = m_s.ExitModo(4)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_EN_CANON;
        m_s.SetModoArma(r);
        return 0;
    }
    const COcupacionAsiento* o = m_s.m_pBicho->GetOcupacionAsiento();
    if (!o || !o->IsDentro()) return StartIrAlCanon();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.EnterActividad(ACT_EN_CANON, 0);
    plat::Traza("Soldado %s: modo 2 actividad 28: sentado en su canon", m_s.m_pBicho->GetNombre());
    return 0;
}

// Does nothing unless he is inside a seat. Without a known point to face, the plain SetModo is
// used and no angle is given.
void CActividadesSoldado::SetModoAsiento() {
    CBicho* yo = m_s.m_pBicho;
    COcupacionAsiento* o = yo->GetOcupacionAsiento();
    if (!o || !o->IsDentro()) return;
    // He gets up facing what he last reacted to, when he knows where it was.
    if (m_s.m_bPuntoMirada)
        o->SetModoConAngulo(1, GetAnguloHaciaPunto(yo->GetPosicion(), m_s.m_puntoMirada.pos), true);
    else
        o->SetModo(1, true, 1);
}
