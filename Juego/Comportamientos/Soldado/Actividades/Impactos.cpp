// What happens to a soldier who is hit: his reaction while the hit plays out, his dying (mode 4) and
// the revival of a soldier that comes back at his post; and the short modes other routines put him in:
// running away stripped (13), running to a point (15), changing to the pistol (16), the pause (18) and
// the drunken staggering (19).
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/VentanasGranada.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/LinternaSoldado.h"
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Posiciones/PuntosHuida.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr uint32_t FL_GOLPEADO_TUMBADO = 1u << 11;
constexpr uint32_t FL_SUJETO = 1u << 19;
constexpr uint32_t FL_IMPACTO = 1u << 31;
// The restrained states: tied, knocked down, pushed, hit while lying, down for good.
constexpr uint32_t FL_RETENIDO = (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 22);
// Condition bit of a creature that has just been shot at.
constexpr uint32_t COND_TIROTEADO = 1u << 10;
constexpr uint32_t COND_LIBRE = 1u << 0;
constexpr uint32_t COND_ATADO = 1u << 27;
// The world lists a reviving soldier leaves while he lies dead, and the lists he had.
constexpr uint32_t LISTAS_FUERA = 959;
// Ticks a reviving soldier fades before he comes back.
constexpr int32_t TICKS_REVIVIR = 75;
// The death cause of a flame thrower.
constexpr int32_t CAUSA_LANZALLAMAS = 10;
constexpr float VELOCIDAD_CARRERA = 5.5f;
constexpr int32_t MASCARA_PISTOLA = 0x18006;

// Dead, dying or out of action.
bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2 | EST_MUERTO)) != 0;
}

} // namespace

void CActividadesSoldado::ReaccionImpacto(const CDatosImpacto& impacto) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    int32_t situacion = yo->m_modoMovimiento;
    if (CMotor* motor = yo->GetMotor())
        if (const int32_t m = motor->GetModoMovimiento()) situacion = m;
    if (situacion == 2 || situacion == 14 || situacion == 15) m_s.m_flags |= FL_GOLPEADO_TUMBADO;
    m_s.m_vista.Pause();
    m_s.m_flags |= FL_IMPACTO;
    Enerva();
    m_tirador.Clear();
    if (!(m_s.m_flags & FL_RETENIDO)) {
        if (impacto.fuente) m_tirador.SetBicho(impacto.fuente);
        if (impacto.causa.fuente && impacto.causa.fuente != impacto.fuente) {
            m_tirador.objeto.Set(impacto.causa.fuente);
            std::memcpy(m_tirador.posObjeto, impacto.causa.fuente->GetPosicion(), sizeof m_tirador.posObjeto);
            m_tirador.sectorObjeto = impacto.causa.fuente->GetSector();
        }
        yo->Flags(1) |= COND_TIROTEADO;
    }
    const bool quedaVida = yo->GetVida() > 0;
    if (quedaVida) {
        m_s.m_disparo.SetReposo();
    } else {
        m_s.m_vista.Pause();
        m_s.m_disparo.Stop();
        // Hits on one already dead change nothing: a burning soldier's run goes on through the flame.
        if (m_s.m_pGestor && m_s.m_muerte.GetVida() != 0) m_s.m_pGestor->Stop();
        // Killed while he was raising the alarm toward a point: the place stays alarmed a while.
        if (m_s.m_modo == 2 && m_s.m_actividad == 10 && m_s.m_subestado == 42)
            if (CMundo* mundo = GetMundo())
                if (CGestorZonasAlarma* zonas = mundo->GetGestorZonasAlarma())
                    zonas->AddZona(yo->GetPosicion(), yo->GetEscenario(), 100.0f);
    }
    if (impacto.causa.codigo == CAUSA_LANZALLAMAS) {
        if (m_traje.uniformeMuerte) {
            m_s.m_flags &= ~FL_IMPACTO;
        } else {
            m_bQuemado = 1;
            Habla(Codigo4("AL14"), 0.8f);
        }
    }
    m_s.m_muerte.Impacto(impacto);
    if (GetRutinasSoldado().IsEscuadraEnMarcha(yo)) {
        plat::Traza("Soldado %s: avisa a su escuadra (7) de quien le ha disparado", yo->GetNombre());
        GetRutinasSoldado().AvisaEscuadra(yo, 7, &m_tirador);
    }
    plat::Traza("Soldado %s: modo %d actividad %d: impacto (causa %d, vida %d) de %s", yo->GetNombre(),
                m_s.m_modo, m_s.m_actividad, impacto.causa.codigo, yo->GetVida(),
                impacto.fuente ? impacto.fuente->GetNombre() : "-");
}

void CActividadesSoldado::UpdateImpacto() {
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_muerte.GetEstado() != CComponenteMuerte::ASENTADO) return;
    m_s.m_flags &= ~FL_IMPACTO;
    if (m_s.m_muerte.GetEstadoSalud() == 2) {
        StartMuerte();
        return;
    }
    m_s.m_vista.Resume();
    m_s.m_flags &= ~FL_GOLPEADO_TUMBADO;
    if (!m_tirador.IsVacio() && m_s.m_pSentidos) {
        // The author of the hit becomes what he perceives: he turns on him as if he had seen him.
        m_s.m_pSentidos->AddPercepcionVista(m_tirador);
        plat::Traza("Soldado %s: modo %d actividad %d: busca a quien le ha disparado", yo->GetNombre(),
                    m_s.m_modo, m_s.m_actividad);
    }
}

void CActividadesSoldado::StartMuerte() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo || m_s.m_modo == 4) return;
    m_s.ExitModo(1);
    // A dead soldier deals with nobody.
    SueltaAtenciones();
    m_s.m_modo = 4;
    m_s.m_flags |= FL_SUJETO;
    yo->m_colorLibreta = 0;
    m_s.m_vista.StopMirar(true);
    std::memcpy(m_posMuerte, yo->GetPosicion(), sizeof m_posMuerte);
    m_pSectorMuerte = yo->GetSector();
    GetMascarasBicho(yo).mascaras[0] = GetMascaraModo(4);
    // What he carried stays on the ground by him, for whoever comes to take it.
    SueltaItems();
    if (m_s.m_alerta && yo->GetEscenario() > 0) AvisaMuerteEnSala();
    if (GetRutinasSoldado().IsEscuadraEnMarcha(yo))
        plat::Traza("Soldado %s: avisa a su escuadra (1) de su muerte", yo->GetNombre());
    GetRutinasSoldado().AvisaEscuadra(yo, 1, nullptr);
    plat::Traza("Soldado %s: modo 4: muere", yo->GetNombre());
    if (m_s.m_bSinAturdir && GetRutinasSoldado().GetEntidadAsiento(yo)) EmpiezaRevivir();
}

void CActividadesSoldado::AvisaMuerteEnSala() {
    CBicho* yo = m_s.m_pBicho;
    // An alert soldier dying in a room: its windows are flagged for the grenadiers outside, and the
    // nearest of them is sent to the window he died by.
    CBicho* ventana = FindVentanaCercana(yo->GetPosicion(), yo->GetSector());
    if (!ventana) return;
    AvisaVentanas(ventana);
    CBicho* pareja = GetParejaVentana(ventana);
    plat::Traza("Soldado %s: modo 4: avisa por la ventana %s", yo->GetNombre(), ventana->GetNombre());
    if (!pareja || !pareja->GetSector()) return;
    CBicho* g = FindGranaderoCercano(pareja->GetPosicion(), pareja->GetSector(), yo);
    if (!g) return;
    plat::Traza("Soldado %s: modo 4: pide a %s una granada por %s", yo->GetNombre(), g->GetNombre(),
                pareja->GetNombre());
    CLugarPercibido lugar = CLugarPercibido::En(pareja->GetPosicion(), pareja->GetSector());
    g->RecibeMensaje(MensajeSentidos::AVISO_207, &lugar);
}

void CActividadesSoldado::EmpiezaRevivir() {
    CBicho* yo = m_s.m_pBicho;
    m_listasRevivir = yo->m_categoriasMundo;
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(yo, LISTAS_FUERA);
    m_cuentaRevivir = m_inicioRevivir = TICKS_REVIVIR;
    plat::Traza("Soldado %s: modo %d: volvera a su puesto en %d ticks", yo->GetNombre(), m_s.m_modo,
                m_cuentaRevivir);
}

bool CActividadesSoldado::TickRevivir() {
    if (m_cuentaRevivir < 0) return false;
    if (m_cuentaRevivir > 0) --m_cuentaRevivir;
    if (m_cuentaRevivir == 0) {
        m_cuentaRevivir = -1;
        Revive();
    }
    return true;
}

void CActividadesSoldado::Revive() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    CBicho* asiento = GetRutinasSoldado().GetEntidadAsiento(yo);
    const bool asientoActivo = asiento && !Inactivo(asiento);
    CMundo* mundo = GetMundo();
    if (asientoActivo && m_bPuntoRevivir && m_pSectorRevivir && mundo) {
        yo->Teletransporta(m_puntoRevivir, yo->GetAngulo(), mundo->GetEscenarioSector(m_pSectorRevivir),
                           m_pSectorRevivir, 0);
        if (Inactivo(yo)) {
            m_s.m_muerte.Resucita();
            m_s.m_muerte.ResetVida();
            if (!Inactivo(yo)) {
                yo->Flags(2) |= (1u << 1) | (1u << 2) | (1u << 15) | (1u << 16);
                yo->Flags(1) |= COND_LIBRE;
                mundo->AddBichoListas(yo, m_listasRevivir);
                if (Vista* v = yo->GetVista()) v->Activa(true);
            }
            m_s.m_flags &= ~FL_SUJETO;
            plat::Traza("Soldado %s: modo %d: revive en su puesto", yo->GetNombre(), m_s.m_modo);
            m_s.RestoreActividad();
        } else if (yo->GetFlags(1) & COND_ATADO) {
            m_flagsAtado |= 1u;
            plat::Traza("Soldado %s: modo %d: vuelve a su puesto, pide que le suelten", yo->GetNombre(),
                        m_s.m_modo);
        }
        return;
    }
    // Nothing to come back to: he stays out for good.
    if (!Inactivo(yo)) EnviaImpactoSalvaje(yo, yo);
    yo->SetPintable(0);
    plat::Traza("Soldado %s: modo %d: no revive, desaparece", yo->GetNombre(), m_s.m_modo);
}

void CActividadesSoldado::StartHuidaDesnudo() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    // His torch goes out with his clothes: no later tick looks for it.
    if (m_s.m_bLinterna) UpdateLinterna(yo, false);
    m_s.m_bLinterna = 0;
    m_s.m_flags |= FL_SUJETO;
    yo->m_colorLibreta = 3;
    m_s.InterruptModo(0);
    m_s.ExitModo(1);
    GetMascarasBicho(yo).mascaras[0] = GetMascaraModo(13);
    m_s.m_modo = 13;
    m_s.m_vista.StopMirar(true);
    SueltaItems();
    bool va = false;
    const char* destino = "su sitio";
    if (CGestorMovimiento* g = m_s.m_pGestor) {
        // The first of the map's flight points he can set out for; with none, where he stands.
        const CMundo* mundo = GetMundo();
        if (const CPuntosHuida* puntos = mundo ? mundo->GetPuntosHuida() : nullptr)
            for (const CPosicionEstrategica* p : puntos->GetPosiciones()) {
                if (!p || !p->sector) continue;
                g->RunIrAPosicion(p->pos, p->sector, VELOCIDAD_CARRERA, 1, 0, 0, 6, 203);
                if (g->GetEstado() != GESTOR_FALLADO) {
                    va = true;
                    destino = p->nombre;
                    break;
                }
            }
        if (!va) {
            g->RunIrAPosicion(yo->GetPosicion(), yo->GetSector(), VELOCIDAD_CARRERA, 1, 0, 0, 6, 75);
            va = g->GetEstado() != GESTOR_FALLADO;
        }
    }
    yo->Flags(11) |= 1u << 22;
    plat::Traza("Soldado %s: modo 13: huye desnudo a %s%s", yo->GetNombre(), destino, va ? "" : " (no puede moverse)");
}

void CActividadesSoldado::StartCorrerA(const float* pos) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo || !pos || m_s.m_modo == 15) return;
    const int32_t d = m_s.m_disparo.GetEstado();
    if (d == 1 || d == 3 || d == 5) m_s.m_disparo.Stop();
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
    // Where a straight walk from him toward the point ends up; nowhere, no run.
    CSector* desde = yo->GetSector();
    CSector* sector = nullptr;
    if (desde && desde->escenario)
        sector = desde->escenario->GetSectorRecorrido({yo->GetPosicion()[0], yo->GetPosicion()[1]},
                                                      {pos[0], pos[1]}, desde);
    if (!sector || (yo->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2))) {
        plat::Traza("Soldado %s: modo %d: no puede correr a (%.0f %.0f)", yo->GetNombre(), m_s.m_modo,
                    double(pos[0]), double(pos[1]));
        return;
    }
    m_s.InterruptModo(0);
    m_s.ExitModo(1);
    m_s.EnterModo(15, 0);
    m_s.m_disparo.SetReposo();
    m_s.m_vista.ResetVista();
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPosicion(pos, sector, VELOCIDAD_CARRERA, 1, 0, 0, 6, 75);
    plat::Traza("Soldado %s: modo 15: corre a (%.0f %.0f)", yo->GetNombre(), double(pos[0]), double(pos[1]));
}

void CActividadesSoldado::StartCambioAPistola() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    m_s.InterruptModo(0);
    m_s.ExitModo(1);
    GetMascarasBicho(yo).mascaras[0] = m_s.m_bSinAturdir ? (MASCARA_PISTOLA & ~0x10) : MASCARA_PISTOLA;
    m_s.m_modo = 16;
    m_bMarcaEnfundar = 0;
    if (m_s.m_disparo.IsDesenfundada()) {
        const int32_t d = m_s.m_disparo.GetEstado();
        if (d == 5 || d == 3)
            m_bMarcaEnfundar = 1;
        else
            m_s.m_disparo.Enfunda();
    }
    plat::Traza("Soldado %s: modo 16: cambia a la pistola", yo->GetNombre());
}

void CActividadesSoldado::UpdateCambioAPistola() {
    CBicho* yo = m_s.m_pBicho;
    if (m_bMarcaEnfundar && m_s.m_disparo.GetEstado() == 6) {
        m_bMarcaEnfundar = 0;
        m_s.m_disparo.Enfunda();
    }
    if (m_s.m_disparo.IsDesenfundada()) return;
    // Without a pistol he is left with no weapon, and the next enemy he meets he fights hand to hand.
    m_s.m_disparo.SetArma(2);
    plat::Traza("Soldado %s: modo 16: %s", yo->GetNombre(),
                m_s.m_disparo.HasArma() ? "lleva la pistola" : "no tiene pistola: se queda sin arma");
    m_s.RestoreActividad();
}

void CActividadesSoldado::StartPausa() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo || (yo->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) ||
        (yo->GetFlags(1) & ((1u << 20) | (1u << 30) | COND_ATADO)))
        return;
    m_s.ExitModo(33);
    m_s.EnterModo(18, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_disparo.Stop();
    m_s.m_vista.ResetVista();
    m_s.m_cuentaModo18 = 50;
    plat::Traza("Soldado %s: modo 18: pausa", yo->GetNombre());
}

void CActividadesSoldado::StartTambaleo(int32_t ticks) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    // The posture he staggers in is the one he had; stopping his movement below stands him up.
    const int32_t postura = m_s.m_postura.GetModo();
    m_s.ExitModo(65);
    m_s.EnterModo(19, 0);
    Habla(Codigo4("AL15"), 0.75f);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_disparo.Stop();
    m_s.m_vista.ResetVista();
    m_s.m_vista.StopMirar(true);
    static const char* const nombres[] = {"TAMBALEO_BORRACHO", "TAMBALEO_BORRACHO_ARROD",
                                          "TAMBALEO_BORRACHO_TUMB"};
    const int32_t v = postura == 0 ? 0 : (postura == 1 ? 1 : (postura == 2 || postura == 4 ? 2 : -1));
    if (v >= 0) PlayPropia(nombres[v]);
    m_s.m_cuentaModo19 = ticks;
    plat::Traza("Soldado %s: modo 19: se tambalea %d ticks (postura %d)", yo->GetNombre(), ticks, postura);
}
