// Activity 13: watching a suspect. The soldier follows him with his eyes, fires when he sees him again,
// walks up to where he was (or scans when he may not leave his post) and turns to a newer suspect.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Keeps one suspect record, m_sospechoso, and moves between looking, firing, walking and scanning
// around it. Each tick UpdateVigilar takes at most one perception, sorts it into the same suspect,
// another one, an enemy or an object to search for, and lets the current substate decide.
// Substates are changed through DejaSubEstadoVigilar, which undoes what the old one left on the
// creature. The look, weapon and movement components do the lasting work, and the steps poll their
// states. The watch ends by restoring the earlier activity or by handing over to another reaction.
constexpr int32_t SUB_MIRAR = 49;
constexpr int32_t SUB_DISPARAR = 50;
constexpr int32_t SUB_IR = 51;
constexpr int32_t SUB_ESCANEAR = 52;
// Condition bit of a soldier that aims at or watches a target.
constexpr uint32_t COND_APUNTA = 0x400;
constexpr uint32_t PEDIDO_CONO = 146;
constexpr float VELOCIDAD_CARRERA = 5.5f;
// The search around an object that takes over on a kind-37 perception.
constexpr int32_t ACT_BUSCAR_OBJETO = 14;

// A null creature counts as fallen, so a suspect who no longer exists ends the watch like a dead
// one.
bool Caido(const CBicho* b) {
    return !b || (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)) != 0;
}

} // namespace

// Succeeds only when the senses flag a change at the head of the agenda and the agenda is not
// empty; otherwise p is left untouched.
bool CActividadesSoldado::TomaPercepcion(CPercepcion* p) {
    CSentidos* s = m_s.m_pSentidos;
    if (!s || !(s->m_bCabezaCambiada || s->m_bCabezaCambiadaTick || s->m_bRetomarCabeza) ||
        s->GetAgenda().IsVacia())
        return false;
    s->GetAgenda().GetPrimera(p);
    // Clearing these two marks the news as taken, so a later call waits for a new change. The
    // per-tick flag is only read here.
    s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
    return true;
}

// Must run before SetEstado, because it reads the substate being left to know whether to stop the
// flash or clear the indicator.
void CActividadesSoldado::DejaSubEstadoVigilar() {
    m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_subestado == SUB_DISPARAR) m_s.m_pBicho->ApagaFlasheo();
    if (m_s.m_subestado == SUB_IR) m_s.ClearIndicador();
}

void CActividadesSoldado::EntraMirarSospechoso() {
    DejaSubEstadoVigilar();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(SUB_MIRAR);
    // A suspect in another scenario cannot be watched, so the activity ends here, before the look
    // is given anything to follow.
    if (!IsEnMiEscenario(m_sospechoso.posBicho, m_sospechoso.sectorBicho)) {
        Traza("el sospechoso esta en otro escenario");
        m_s.RestoreActividad();
        return;
    }
    // The look receives a pointer to this member, not to a local. RefrescaSospechoso changes only
    // m_sospechoso, so the followed copy is renewed when this method runs again.
    m_estimuloMirado = m_sospechoso;
    m_s.m_vista.FollowEstimulo(&m_estimuloMirado, PEDIDO_CONO);
}

int32_t CActividadesSoldado::StartVigilar(const CRegistroEstimulo& sospechoso) {
    if (const int32_t r = m_s.ExitModo(1)) {
        // The record is copied before returning because the argument may be a perception local to
        // UpdateVigilar, gone by the time the pending activity is taken up.
        m_sospechoso = sospechoso;
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_VIGILAR;
        m_s.SetModoArma(r);
        return 0;
    }
    m_s.EnterActividad(ACT_VIGILAR, 0);
    m_s.SetIndicadorTemporal(3, 15);
    m_sospechoso = sospechoso;
    // A restart on a newer suspect can come while he waits to holster; the old wait must not carry
    // over.
    m_bEsperaEnfundar = 0;
    Traza(sospechoso.bicho.Get() ? sospechoso.bicho.Get()->GetNombre() : "vigila a un sospechoso");
    EntraMirarSospechoso();
    return 0;
}

// When the creature is gone, the last known place and sector stay as they were, and he still has
// somewhere to walk to.
void CActividadesSoldado::RefrescaSospechoso() {
    if (CBicho* b = m_sospechoso.bicho.Get()) {
        std::memcpy(m_sospechoso.posBicho, b->GetPosicion(), sizeof m_sospechoso.posBicho);
        m_sospechoso.sectorBicho = b->GetSector();
    }
}

void CActividadesSoldado::EntraSubVigilar(int32_t sub) {
    DejaSubEstadoVigilar();
    m_s.SetEstado(sub);
}

void CActividadesSoldado::DecideVigilar() {
    if (m_s.PuedeMoverse()) {
        EntraSubVigilar(SUB_IR);
        m_s.SetIndicadorTemporal(2, -1);
        // With the weapon out he holsters first, and the walk is put off: UpdateVigilar starts it
        // once the weapon reports state 4.
        if (m_s.m_disparo.IsDesenfundada()) {
            m_s.m_disparo.Enfunda();
            m_bEsperaEnfundar = 1;
        } else {
            if (m_s.m_modo != 3) m_s.m_pBicho->Flags(11) &= ~(1u << 3);
            if (m_s.m_pGestor)
                m_s.m_pGestor->RunIrAPosicionYVer(m_sospechoso.posBicho, m_sospechoso.sectorBicho,
                                                  VELOCIDAD_CARRERA, 1, 0, 0, 6, 75);
            m_bEsperaEnfundar = 0;
        }
        Traza("va a donde vio al sospechoso");
    } else {
        EntraSubVigilar(SUB_ESCANEAR);
        m_s.m_vista.StartEscaneo();
        Traza("no puede dejar su puesto: mira alrededor");
    }
}

// A soldier who may move starts the search; one held at his post cowers instead.
void CActividadesSoldado::EntregaBusqueda(const CPercepcion& p) {
    if (m_s.PuedeMoverse()) {
        // The search takes one creature and where it was: the suspect object when no creature is named.
        CBichoConPos buscado = CBichoConPos::De(p.estimulo);
        if (buscado.bicho.IsNula()) {
            buscado.bicho.Set(p.estimulo.objeto.Get());
            std::memcpy(buscado.pos, p.estimulo.posObjeto, sizeof buscado.pos);
            buscado.sector = p.estimulo.sectorObjeto;
        }
        m_s.StartAccionBichoPos(ACT_BUSCAR_OBJETO, buscado);
    } else {
        if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(37, 3000);
        m_s.StartReaccion(ACT_ENCOGERSE);
    }
}

void CActividadesSoldado::UpdateVigilar() {
    CPercepcion p;
    const bool hay = TomaPercepcion(&p);
    // Read once, before the step acts, so all the tests below judge the weapon as it stood at the
    // start of the tick.
    const int32_t d = m_s.m_disparo.GetEstado();
    // Sighting his enemy ends the watch, unless he is already firing. Other news goes to the step: a
    // perception taken here and dropped would never let a second sighting of the suspect be seen.
    if (hay && (p.tipo == 3 || p.tipo == 5) && m_s.m_subestado != SUB_DISPARAR && d != 1 && d != 3 &&
        d != 5) {
        m_s.m_reaccion = p;
        Traza("ve a su enemigo");
        m_s.ReaccionaEnemigo(p.estimulo);
        return;
    }
    CBicho* suyo = m_sospechoso.bicho.Get();
    // Both sides must name a creature: two null ones would otherwise compare equal and pass for
    // the same suspect.
    const bool mismo = hay && p.tipo == 7 && p.estimulo.bicho.Get() && p.estimulo.bicho.Get() == suyo;
    const bool otro = hay && p.tipo == 7 && !mismo && p.estimulo.bicho.Get();
    switch (m_s.m_subestado) {
    case SUB_MIRAR: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // Nothing is decided until the look reports kind 1 or 2, the same pair that ends the scan
        // below.
        if (clase != 1 && clase != 2) return;
        if (!hay) {
            DecideVigilar();
        } else if (mismo) {
            RefrescaSospechoso();
            EntraSubVigilar(SUB_DISPARAR);
            m_s.m_disparo.DisparaABicho(suyo);
            Traza("dispara al sospechoso");
        } else if (otro) {
            StartVigilar(p.estimulo);
        } else if (p.tipo == 37) {
            EntregaBusqueda(p);
        }
        return;
    }
    case SUB_DISPARAR: {
        // The step waits for the weapon to reach state 2 or 7 before choosing what comes next.
        if (d != 2 && d != 7) return;
        if (!hay) {
            // With no news, a fallen suspect closes the watch, while one still up is gone after.
            if (Caido(suyo))
                m_s.RestoreActividad();
            else
                DecideVigilar();
        } else if (p.tipo == 3 || p.tipo == 5) {
            // The enemy test above skips this substate, so an enemy noticed here is answered once
            // the firing is over.
            m_s.m_reaccion = p;
            m_s.ReaccionaEnemigo(p.estimulo);
        } else if (mismo) {
            if (Caido(suyo)) {
                EntraSubVigilar(SUB_ESCANEAR);
                m_s.m_vista.StartEscaneo();
            } else {
                RefrescaSospechoso();
                // Entering the same substate again puts out the flash of the last shot before the
                // next is ordered.
                EntraSubVigilar(SUB_DISPARAR);
                m_s.m_disparo.DisparaABicho(suyo);
            }
        } else if (otro) {
            StartVigilar(p.estimulo);
        } else if (p.tipo == 37) {
            EntregaBusqueda(p);
        } else {
            DecideVigilar();
        }
        return;
    }
    case SUB_IR:
        if (mismo) {
            RefrescaSospechoso();
            EntraMirarSospechoso();
        } else if (otro) {
            StartVigilar(p.estimulo);
        } else if (hay && p.tipo == 37) {
            EntregaBusqueda(p);
        } else if (!hay && m_bEsperaEnfundar) {
            // This is the delayed start of the walk. Clearing the wait afterwards lets the next
            // ticks poll the movement manager instead.
            if (d == 4) {
                if (m_s.m_modo != 3) m_s.m_pBicho->Flags(11) &= ~(1u << 3);
                if (m_s.m_pGestor)
                    m_s.m_pGestor->RunIrAPosicion(m_sospechoso.posBicho, m_sospechoso.sectorBicho,
                                                  VELOCIDAD_CARRERA, 1, 0, 0, 6, 75);
                m_bEsperaEnfundar = 0;
            }
        } else if (!hay && m_s.m_pGestor) {
            const int32_t g = m_s.m_pGestor->GetEstado();
            // Failure is treated like arrival: if the place cannot be reached, he scans from where
            // he stopped and the watch can still end.
            if (g == GESTOR_CUMPLIDO || g == GESTOR_FALLADO) {
                EntraSubVigilar(SUB_ESCANEAR);
                m_s.m_vista.StartEscaneo();
                Traza("ha llegado: mira alrededor");
            }
        } else if (!hay) {
            // Without a movement manager no arrival would ever be reported, so he goes straight to
            // scanning.
            EntraSubVigilar(SUB_ESCANEAR);
            m_s.m_vista.StartEscaneo();
        }
        return;
    case SUB_ESCANEAR:
        if (mismo) {
            RefrescaSospechoso();
            EntraMirarSospechoso();
        } else if (otro) {
            StartVigilar(p.estimulo);
        } else if (hay && p.tipo == 37) {
            EntregaBusqueda(p);
        } else if (!hay) {
            const int32_t clase = m_s.m_vista.GetTipoEstado();
            if (clase == 1 || clase == 2) {
                Traza("no ve a nadie: vuelve");
                m_s.RestoreActividad();
            }
        }
        return;
    default:
        return;
    }
}

void CActividadesSoldado::ExitVigilar() {
    DejaSubEstadoVigilar();
    // DejaSubEstadoVigilar clears the indicator only when he was walking; the one set at the start
    // of the watch needs this call.
    m_s.ClearIndicador();
    m_bEsperaEnfundar = 0;
}
