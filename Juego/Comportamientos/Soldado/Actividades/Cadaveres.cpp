// Bodies: a soldier who perceives one looks at it quietly (activity 5), or reports it aloud, runs to
// it, examines it, declares the bodies near it handled, looks around and raises the alarm (activity 6).
// At most three soldiers examine a body at once; one living soldier takes charge of each body.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// Sub-states of looking at a body and of discovering one.
constexpr int32_t SUB_VA_AL_MUERTO = 23, SUB_MIRA_MUERTO = 24, SUB_ESCANEA_MUERTO = 25;
// The first three belong to activity 5, these and the next two to activity 6.
// LeaveSubEstadoCadaver serves both, so the numbers must stay distinct.
constexpr int32_t SUB_CORRE_MAS_ALLA = 26, SUB_SE_ACERCA = 27, SUB_MIRA_CADAVER = 28, SUB_ESCANEA = 29,
                  SUB_GRITA = 30, SUB_CORRE_AL_CADAVER = 31;
// A body is examined by three soldiers at most; a fourth ignores it this long.
constexpr int32_t MAX_EXAMINADORES = 3;
constexpr int32_t TICKS_IGNORA_CADAVER = 1000;
// Perception kinds of bodies, quiet while a soldier who may not leave his post shrugs.
constexpr int32_t KINDS_CADAVER[] = {27, 28, 32, 33};
constexpr int32_t TICKS_SIN_REACCION = 3000;
// Bodies closer than this (squared) to the examined one are declared handled with it.
constexpr float DIST2_CUERPOS_CERCANOS = 1600.0f;
constexpr int32_t MSG_CUERPO_ATENDIDO = 262;
// What the soldier does while looking at a body when the parameter is missing.
constexpr int32_t TIEMPO_CADAVER_DEFECTO = 50;

// Null answers false, so a caller may test a list item with this alone before using it.
bool FueraDeCombate(const CBicho* b) {
    return b && (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO | EST_INACTIVO2)) != 0;
}

// The lookup index is kept between calls and a missing parameter is traced only once. A value that
// is found comes back unchecked, so zero and negative times reach the callers.
int32_t TiempoCadaver() {
    static int32_t indice = -2;
    static bool avisado = false;
    int32_t valor = 0;
    if (GetParametroGlobalInt("TIEMPO_CADAVER", &indice, &valor) == 0) return valor;
    if (!avisado) plat::Traza("Soldado: falta TIEMPO_CADAVER; se miran los cadaveres %d ticks", TIEMPO_CADAVER_DEFECTO);
    avisado = true;
    return TIEMPO_CADAVER_DEFECTO;
}

// Every soldier of the world, the given function called on each until it answers true.
template <class F> void ParaCadaSoldado(F&& f) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_EJEC).GetElementos();
    // The list is circular and its head is a marker, not an element, so the walk ends on coming
    // back to it. The next link is read after the call, so the function must not remove the
    // current node.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (auto* s = b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr)
            if (f(b, *s)) return;
    }
}

} // namespace

// The body keeps no count. It is worked out from the soldiers whose m_bExaminando is set and whose
// m_cadaver is this body, so it includes the caller if he is already examining it.
int32_t CActividadesSoldado::GetExaminadores(const CBicho* cuerpo) {
    int32_t n = 0;
    ParaCadaSoldado([&](CBicho*, ComporAlemanScript& s) {
        const CActividadesSoldado& a = s.GetActividades();
        if (a.m_bExaminando && a.m_cadaver.bicho.Get() == cuerpo) n++;
        return false;
    });
    return n;
}

// Gives the first soldier in charge of the body, or null. One who is dead or inactive no longer
// counts, which lets another take charge. ExitDescubrirCadaver leaves m_bDescubridor set, so the
// charge outlasts the activity while m_cadaver still names the body.
CBicho* CActividadesSoldado::GetDescubridor(const CBicho* cuerpo) {
    CBicho* d = nullptr;
    ParaCadaSoldado([&](CBicho* b, ComporAlemanScript& s) {
        const CActividadesSoldado& a = s.GetActividades();
        if (a.m_bDescubridor && a.m_cadaver.bicho.Get() == cuerpo && !FueraDeCombate(b)) d = b;
        return d != nullptr;
    });
    return d;
}

// Call this before SetEstado: it reads the sub-state being left to know whether the automatic
// motor, switched off for the look, must be switched on again.
void CActividadesSoldado::LeaveSubEstadoCadaver() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~0x400u;
    if (m_s.m_subestado == SUB_MIRA_CADAVER || m_s.m_subestado == SUB_MIRA_MUERTO) yo->SetMotorAutomatico(true);
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
}

// Runs to a point on the line from the soldier through the recorded body position, that far beyond
// it, or short of it if negative. From (0,0) with the body at (30,40), d is 50: 40 leads to
// (54,72) and -10 to (24,32).
void CActividadesSoldado::CorreMasAlla(float distancia) {
    CBicho* yo = m_s.m_pBicho;
    const float* a = yo->GetPosicion();
    const float* p = m_cadaver.posBicho;
    const float dx = p[0] - a[0], dy = p[1] - a[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    float q[3] = {p[0], p[1], p[2]};
    // Standing on the body there is no direction to divide out, so the target stays the body's own
    // position.
    if (d > 0.001f) {
        q[0] += dx / d * distancia;
        q[1] += dy / d * distancia;
    }
    CSector* s = GetServiciosMundo()->GetSectorBajo(yo->GetEscenario(), q);
    // No ground sector at the computed point: he goes to the recorded position and sector of the
    // body instead.
    if (!s) {
        q[0] = p[0];
        q[1] = p[1];
        s = m_cadaver.sectorBicho;
    }
    if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPosicion(q, s, 5.5f, 1, 0, 0, 6, 75);
}

// Starts the closing look round. It leaves m_bMiradoCadaver alone; the callers set it, and
// SUB_ESCANEA reads it to decide whether an alarm may follow.
void CActividadesSoldado::Escanea29() {
    LeaveSubEstadoCadaver();
    m_s.SetEstado(SUB_ESCANEA);
    m_s.m_vista.StartEscaneo();
    m_s.m_pBicho->SetIndicador(2);
}

int32_t CActividadesSoldado::StartMirarMuerto(const CRegistroEstimulo& estimulo) {
    // A non-zero answer is a weapon mode to change to first. The activity is left as pending with
    // its stimulus stored, and nothing else starts in this call.
    if (const int32_t r = m_s.ExitModo(0)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_MIRAR_MUERTO;
        m_cadaver = estimulo;
        m_s.SetModoArma(r);
        return 0;
    }
    m_s.EnterActividad(ACT_MIRAR_MUERTO, 0);
    m_cadaver = estimulo;
    CBicho* cuerpo = m_cadaver.bicho.Get();
    if (m_s.PuedeMoverse()) {
        LeaveSubEstadoCadaver();
        m_s.SetEstado(SUB_VA_AL_MUERTO);
        // He stops 10 units short of the body, on his own side of it.
        CorreMasAlla(-10.0f);
        plat::Traza("Soldado %s: modo 2 actividad 5: va a mirar a %s", m_s.m_pBicho->GetNombre(),
                    cuerpo ? cuerpo->GetNombre() : "-");
        return 0;
    }
    // He may not leave his post: the body is marked examined and the body perceptions are silenced
    // for 3000 ticks, then he only shrugs.
    if (m_s.m_pSentidos) {
        m_s.m_pSentidos->MarcaExaminado(cuerpo);
        for (int32_t k : KINDS_CADAVER)
            m_s.m_pSentidos->SetTimerReaccion(k, TICKS_SIN_REACCION);
    }
    return m_s.StartReaccion(ACT_ENCOGERSE);
}

void CActividadesSoldado::ExitMirarMuerto() {
    LeaveSubEstadoCadaver();
}

// Walks up, plays the look, scans round and goes back to the earlier activity. If the body is not
// as recorded or the walk fails, the look is left out and only the scan is done.
void CActividadesSoldado::UpdateMirarMuerto() {
    if (m_s.ReactPercepcion(0)) return;
    switch (m_s.m_subestado) {
    case SUB_VA_AL_MUERTO: {
        const int32_t e = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (e == GESTOR_EN_MARCHA) break;
        CBicho* c = m_cadaver.bicho.Get();
        // The comparison is exact: a body that has moved at all since it was perceived, or changed
        // sector, is no longer looked at.
        const bool igual = c && e == GESTOR_CUMPLIDO && c->GetSector() == m_cadaver.sectorBicho &&
                           c->GetPosicion()[0] == m_cadaver.posBicho[0] &&
                           c->GetPosicion()[1] == m_cadaver.posBicho[1] &&
                           c->GetPosicion()[2] == m_cadaver.posBicho[2];
        LeaveSubEstadoCadaver();
        if (igual) {
            m_s.SetEstado(SUB_MIRA_MUERTO);
            m_s.m_pBicho->SetMotorAutomatico(false);
            m_s.m_animPropia = IndexOfAnimacion("MIRAR_MUERTO");
            m_s.m_reproductor.Play(m_s.m_animPropia);
        } else if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) {
            m_s.SetEstado(SUB_ESCANEA_MUERTO);
            m_s.m_vista.StartEscaneo();
        }
        break;
    }
    case SUB_MIRA_MUERTO:
        // With a negative animation index there is nothing to wait for, so he passes straight to
        // the scan.
        if (m_s.m_reproductor.GetEstado() != 2 && m_s.m_animPropia >= 0) break;
        LeaveSubEstadoCadaver();
        m_s.SetEstado(SUB_ESCANEA_MUERTO);
        m_s.m_vista.StartEscaneo();
        break;
    case SUB_ESCANEA_MUERTO: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase == 1 || clase == 2) m_s.RestoreActividad();
        break;
    }
    default:
        break;
    }
}

// Claims one of the examiner places and picks the approach: straight to the body, past it and
// back, or a shrug when he may not move. UpdateDescubrirCadaver carries on from the sub-state set
// here.
int32_t CActividadesSoldado::StartDescubrirCadaver(const CRegistroEstimulo& estimulo) {
    CBicho* yo = m_s.m_pBicho;
    CBicho* cuerpo = estimulo.bicho.Get();
    // Nothing to do if the body is gone or he is already in charge of it; without this he would
    // discover the same body again.
    if (!cuerpo || GetDescubridor(cuerpo) == yo || (yo->GetFlags(3) & (1u << 3))) {
        m_s.RestoreActividad();
        return 0;
    }
    // One who already examines this body is in the count himself. With three examiners including
    // him the count is 3, and without this test he would be turned away from his own place.
    const bool sigue = m_bExaminando && m_cadaver.bicho.Get() == cuerpo;
    if (!sigue && GetExaminadores(cuerpo) >= MAX_EXAMINADORES) {
        if (m_s.m_pSentidos) m_s.m_pSentidos->AddIgnoradoTemporal(cuerpo, TICKS_IGNORA_CADAVER);
        plat::Traza("Soldado %s: %s ya tiene %d examinadores: lo ignora %d ticks", yo->GetNombre(),
                    cuerpo->GetNombre(), MAX_EXAMINADORES, TICKS_IGNORA_CADAVER);
        return 0;
    }
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_DESCUBRIR_CADAVER;
        m_cadaver = estimulo;
        m_s.SetModoArma(r);
        return 0;
    }
    // From here he fills a place in GetExaminadores, until ExitDescubrirCadaver frees it.
    m_bExaminando = 1;
    m_bDescubridor = 0;
    m_s.EnterActividad(ACT_DESCUBRIR_CADAVER, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_cadaver = estimulo;
    yo->SetIndicador(3);
    const bool enemigo = IsBichoEnemigo(yo, cuerpo);
    // Spoken only over a body of his own side that nobody has taken charge of yet, so later
    // arrivals stay quiet.
    if (!enemigo && !GetDescubridor(cuerpo)) Habla(Codigo4("AL08"), 0.75f);
    plat::Traza("Soldado %s: modo 2 actividad 6: descubre el cadaver de %s", yo->GetNombre(), cuerpo->GetNombre());
    if (m_s.PuedeMoverse()) {
        const CLugar* guardado = cuerpo->GetPuntoGuardado();
        const bool hayPuntos = guardado && guardado->sector;
        // Only a body of his own side without a saved point is run to directly. An enemy, or a
        // body with a saved point, is first passed by 40 units.
        if (!enemigo && !hayPuntos) {
            LeaveSubEstadoCadaver();
            m_s.SetEstado(SUB_CORRE_AL_CADAVER);
            if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
            if (m_s.m_pGestor)
                m_s.m_pGestor->RunIrAPosicion(m_cadaver.posBicho, m_cadaver.sectorBicho, 5.5f, 1, 0, 0, 6, 75);
            return 0;
        }
        LeaveSubEstadoCadaver();
        m_s.SetEstado(SUB_CORRE_MAS_ALLA);
        m_bLlegadoMasAlla = 0;
        CorreMasAlla(40.0f);
        return 0;
    }
    if (m_s.m_pSentidos)
        for (int32_t k : KINDS_CADAVER)
            m_s.m_pSentidos->SetTimerReaccion(k, TICKS_SIN_REACCION);
    return m_s.StartReaccion(ACT_ENCOGERSE);
}

int32_t CActividadesSoldado::CompruebaCuentaCadaver(int32_t cuenta) {
    // A time set below -1 is taken as it is and never lowered.
    const int32_t tiempo = TiempoCadaver();
    // The floor is -1, where the countdown rests, and the ceiling at least 25, the wait after
    // running past. A time of 50 allows -1 to 50, a time of 10 allows -1 to 25, and a time of -5
    // allows -5 to 25.
    return CompruebaRango(cuenta, std::min(tiempo, -1), std::max(tiempo, 25), "body look count");
}

// Frees the examiner place and forgets that the body was looked at, so the next discovery starts
// afresh. Being in charge is kept.
void CActividadesSoldado::ExitDescubrirCadaver() {
    m_bExaminando = 0;
    LeaveSubEstadoCadaver();
    m_bMiradoCadaver = 0;
    m_s.m_pBicho->SetIndicador(0);
}

// Runs past, waits, comes back and looks, or runs straight there and looks; then he scans, and the
// one in charge may shout. The body may vanish at any step, so cuerpo is tested before use.
void CActividadesSoldado::UpdateDescubrirCadaver() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* yo = m_s.m_pBicho;
    CBicho* cuerpo = m_cadaver.bicho.Get();
    const int32_t mov = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
    // Leaving comes first because it may switch the automatic motor on, and the look needs it off.
    auto mira = [&] {
        LeaveSubEstadoCadaver();
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.SetEstado(SUB_MIRA_CADAVER);
        yo->SetMotorAutomatico(false);
        m_cuentaCadaver = TiempoCadaver();
    };
    // A walk that failed: he looks round from where he stands, without having looked at the body.
    auto fallo = [&] {
        if (mov != GESTOR_FALLADO) return;
        m_bMiradoCadaver = 0;
        Escanea29();
    };
    switch (m_s.m_subestado) {
    case SUB_CORRE_MAS_ALLA:
        // The update that sees him arrive sets 25, the next 25 lower it to 0, and the one after
        // that starts the approach.
        if (!m_bLlegadoMasAlla) {
            if (mov == GESTOR_CUMPLIDO) {
                m_bLlegadoMasAlla = 1;
                m_cuentaCadaver = 25;
                m_s.m_vista.StartVistazo(2);
            } else if (mov == GESTOR_FALLADO) {
                // The run past failed: the body is ignored for a while, and he scans from where he
                // stands.
                if (m_s.m_pSentidos) m_s.m_pSentidos->AddIgnoradoTemporal(cuerpo, TICKS_IGNORA_CADAVER);
                m_bMiradoCadaver = 0;
                Escanea29();
            }
        } else if (m_cuentaCadaver > 0) {
            m_cuentaCadaver--;
        } else {
            LeaveSubEstadoCadaver();
            m_s.SetEstado(SUB_SE_ACERCA);
            // The line is taken from where he stands now, so having run past he stops 10 units
            // short on the far side.
            CorreMasAlla(-10.0f);
            if (m_cuentaCadaver >= 0) m_cuentaCadaver--;
        }
        break;
    case SUB_SE_ACERCA:
        if (mov == GESTOR_CUMPLIDO) {
            const float* p = cuerpo ? cuerpo->GetPosicion() : m_cadaver.posBicho;
            const float dx = p[0] - m_cadaver.posBicho[0], dy = p[1] - m_cadaver.posBicho[1],
                        dz = p[2] - m_cadaver.posBicho[2];
            // The body must lie less than 10 units from where it was recorded. A shift of (6,8,0)
            // gives 36+64=100 and he gives up, as he does if the body is gone.
            if (!cuerpo || dx * dx + dy * dy + dz * dz >= 100.0f) {
                m_s.RestoreActividad();
                break;
            }
            mira();
        } else {
            fallo();
        }
        break;
    case SUB_CORRE_AL_CADAVER:
        if (mov == GESTOR_CUMPLIDO)
            mira();
        else
            fallo();
        break;
    case SUB_MIRA_CADAVER:
        // With a time of 50, fifty updates bring the count to 0 and the next one starts the
        // animation. A negative time never meets this test, so the animation is left out.
        if (m_cuentaCadaver == 0) {
            m_s.m_animPropia = IndexOfAnimacion("MIRAR_MUERTO");
            m_s.m_reproductor.Play(m_s.m_animPropia);
        }
        // Past 0 only "below 0" tells: the count rests at -1 however long the look's animation runs.
        if (m_cuentaCadaver >= 0) m_cuentaCadaver--;
        if (m_cuentaCadaver < 0 && (m_s.m_animPropia < 0 || m_s.m_reproductor.GetEstado() == 2)) {
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            // The bodies lying with it are handled with it.
            if (CMundo* mundo = GetMundo()) {
                const CLista<CBicho*>& l = mundo->GetLista(CMundo::CAT_VISI).GetElementos();
                // A body that has gone leaves no centre to measure from, so the whole walk is
                // skipped.
                for (const CNodoListaBase* n = l.GetCabeza()->m_sig; cuerpo && n != l.GetCabeza(); n = n->m_sig) {
                    CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
                    if (!FueraDeCombate(b) || b->GetEscenario() != cuerpo->GetEscenario()) continue;
                    const float* p = b->GetPosicion();
                    const float* q = cuerpo->GetPosicion();
                    const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
                    // The limit is 40 units. The examined body is at distance 0 from itself, so it
                    // is handled here too if it is in this list.
                    if (dx * dx + dy * dy + dz * dz >= DIST2_CUERPOS_CERCANOS) continue;
                    int32_t dato = 50;
                    b->RecibeMensaje(MSG_CUERPO_ATENDIDO, &dato);
                    if (m_s.m_pSentidos) m_s.m_pSentidos->MarcaExaminado(b);
                }
            }
            Escanea29();
            m_bMiradoCadaver = 1;
            plat::Traza("Soldado %s: modo 2 actividad 6: examina a %s y mira alrededor", yo->GetNombre(),
                        cuerpo ? cuerpo->GetNombre() : "-");
        }
        break;
    case SUB_ESCANEA: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase != 1 && clase != 2) break;
        yo->SetIndicador(0);
        // After a failed walk, or with the body gone, the scan ends the matter without an alarm.
        if (!m_bMiradoCadaver || !cuerpo) {
            m_s.RestoreActividad();
            break;
        }
        CBicho* descubridor = GetDescubridor(cuerpo);
        // The first to finish the scan with nobody in charge takes charge. This comes before the
        // enemy test, so an enemy body gets someone in charge too, though no alarm.
        if (!descubridor) {
            m_bDescubridor = 1;
            descubridor = yo;
        }
        if (IsBichoEnemigo(yo, cuerpo)) {
            m_s.RestoreActividad();
            break;
        }
        // DaAlarma stands first so that it is called even for a soldier who is not in charge;
        // swapping the operands would skip it for him. Only the one in charge goes on to shout,
        // and only if it answers true.
        if (!DaAlarma(false) || descubridor != yo) {
            m_s.RestoreActividad();
            break;
        }
        LeaveSubEstadoCadaver();
        m_s.SetEstado(SUB_GRITA);
        DaAlarma(false);
        m_s.m_animPropia = IndexOfAnimacion("GRITAR_ALARMA");
        m_s.m_reproductor.Play(m_s.m_animPropia);
        plat::Traza("Soldado %s: modo 2 actividad 6: grita la alarma", yo->GetNombre());
        break;
    }
    case SUB_GRITA:
        // He shouts until the player reaches state 2; without an animation he returns to the
        // earlier activity at once.
        if (m_s.m_animPropia >= 0 && m_s.m_reproductor.GetEstado() != 2) break;
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_s.RestoreActividad();
        break;
    default:
        break;
    }
}
