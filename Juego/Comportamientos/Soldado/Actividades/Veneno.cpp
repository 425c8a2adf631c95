// Poison doses (activity 34): the first dose makes the soldier stagger and then look warily about him,
// the second knocks him out, the third kills him. A restrained soldier only counts the dose.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"

namespace {

// Runs a soldier's poisoning as a small state machine whose memory is the dose count. RecibeDosis
// either books the dose on a restrained soldier or clears his mind and hands over to StartVeneno,
// which picks the substate from the doses taken before. SetEstadoVeneno does the entry work of a
// substate, and UpdateVeneno, called once per tick, counts it down or passes him on to the
// knock-out or death code. The stagger and the recovery share one countdown, m_cuentaVeneno, so
// entering a substate that waits must set it again.
constexpr int32_t SUB_TAMBALEO = 111, SUB_DESPLOME = 112, SUB_MUERE = 113, SUB_RECUPERA = 114;
// Restrained: tied, knocked out, pushed, down for good.
constexpr uint32_t FL_SUJETADO = (1u << 8) | (1u << 9) | (1u << 10) | (1u << 22);
// The knock-out the dose time adds to: knocked out, pushed, down for good.
constexpr uint32_t FL_CAIDO = (1u << 9) | (1u << 10) | (1u << 22);
// Notebook dot colours: soldier, useless soldier, knocked-out soldier.
constexpr int32_t COLOR_ALEMAN = 2, COLOR_INUTIL = 3, COLOR_ATONTADO = 4;
constexpr int32_t TICKS_RECUPERA = 150;
// The second dose knocks out for this much beyond the fall.
constexpr int32_t EXTRA_DESPLOME = 500;
// Dose times when the mission's global parameters lack them.
constexpr int32_t TICKS_PRIMERA_DEFECTO = 250;
constexpr int32_t TICKS_SEGUNDA_DEFECTO = 500;

// Looks the duration up by name, with a cached index for each dose. A return of 0 from the lookup
// means found, and a negative value then counts as 0. Any dose other than 1 uses the second dose's
// parameter.
int32_t TiempoDosis(int32_t dosis) {
    static int32_t indices[2] = {-2, -2};
    static bool avisado[2] = {};
    const int32_t i = dosis == 1 ? 0 : 1;
    const char* nombre =
        i == 0 ? "TICKS_DURACION_PRIMERA_DOSIS_VENENO" : "TICKS_DURACION_SEGUNDA_DOSIS_VENENO";
    const int32_t defecto = i == 0 ? TICKS_PRIMERA_DEFECTO : TICKS_SEGUNDA_DEFECTO;
    int32_t valor = 0;
    if (GetParametroGlobalInt(nombre, &indices[i], &valor) == 0) return valor < 0 ? 0 : valor;
    // The flag keeps a missing parameter to one trace line per dose number, however often it is
    // asked for.
    if (!avisado[i]) plat::Traza("Soldado: falta %s; la dosis dura %d ticks", nombre, defecto);
    avisado[i] = true;
    return defecto;
}

// An impact of cause 12 at the soldier's own place.
void ImpactoVeneno(CBicho* yo, CBicho* fuente) {
    CDatosImpacto impacto;
    impacto.fuente = fuente;
    impacto.causa.Set(CAUSA_IMPACTO_SALVAJE, -1, fuente);
    for (int i = 0; i < 3; ++i)
        impacto.pos[i] = yo->GetPosicion()[i];
    impacto.sector = yo->GetSector();
    yo->RecibeMensaje(MSG_IMPACTO, &impacto);
}

} // namespace

// Doses taken while restrained and free share one count: a soldier dosed once while tied collapses
// at the next dose he takes free.
void CActividadesSoldado::RecibeDosis(CBicho* inyector) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    if (m_s.m_flags & FL_SUJETADO) {
        // Two doses are already in him, so this is the third. The impact alone carries the death
        // here, with no change of activity.
        if (m_dosisVeneno >= 2) {
            plat::Traza("Soldado %s: modo %d: tercera dosis, muere", yo->GetNombre(), m_s.m_modo);
            ImpactoVeneno(yo, inyector);
            return;
        }
        ++m_dosisVeneno;
        // The count has just gone up, so the time is that of the new dose: a first dose adds 250
        // ticks by default, a second 500. A soldier who is only tied (bit 8) has no knock-out to
        // lengthen.
        if (m_s.m_flags & FL_CAIDO) m_cuentaAtontado += TiempoDosis(m_dosisVeneno);
        plat::Traza("Soldado %s: modo %d: dosis %d mientras esta sujeto", yo->GetNombre(), m_s.m_modo,
                    m_dosisVeneno);
        return;
    }
    if (m_s.m_pSentidos) {
        // Earlier perceptions are dropped together with their flags, so that old news does not
        // drive the poisoned soldier's reactions.
        m_s.m_pSentidos->GetAgenda().Vacia();
        m_s.m_pSentidos->m_bCabezaCambiada = m_s.m_pSentidos->m_bRetomarCabeza = 0;
    }
    if (m_s.m_bMiradaFija) m_s.m_vista.InvalidateCono();
    m_s.PrepareAccion();
    StartVeneno();
}

int32_t CActividadesSoldado::StartVeneno() {
    // A nonzero result means the current mode cannot be left at once. The activity is left pending
    // and the dose is not counted yet, because the count goes up only past this point.
    if (const int32_t r = m_s.ExitModo(0)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_VENENO;
        m_s.SetModoArma(r);
        return 0;
    }
    m_s.EnterActividad(ACT_VENENO, 0);
    const int32_t d = m_s.m_disparo.GetEstado();
    if (d == 1 || d == 3 || d == 5) m_s.m_disparo.Stop();
    m_s.m_vista.StopMirar(true);
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 0;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // The count still holds the earlier doses: 0 gives the stagger (111), 1 the collapse (112), 2
    // or more death (113). It is raised afterwards and stops at 3.
    const int32_t sub = m_dosisVeneno == 0 ? SUB_TAMBALEO : (m_dosisVeneno == 1 ? SUB_DESPLOME : SUB_MUERE);
    if (m_dosisVeneno <= 2) ++m_dosisVeneno;
    SetEstadoVeneno(sub, false);
    plat::Traza("Soldado %s: modo 2 actividad 34: dosis %d (subestado %d)", m_s.m_pBicho->GetNombre(),
                m_dosisVeneno, sub);
    return 0;
}

// With dejar set, the substate being left is cleaned up first. That must come before SetEstado,
// since the cleanup reads the old m_subestado.
void CActividadesSoldado::SetEstadoVeneno(int32_t sub, bool dejar) {
    CBicho* yo = m_s.m_pBicho;
    if (dejar) {
        yo->m_colorLibreta = COLOR_ALEMAN;
        if (m_s.m_subestado == SUB_TAMBALEO && m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        if (m_s.m_subestado == SUB_RECUPERA) m_s.ClearIndicador();
    }
    m_s.SetEstado(sub);
    switch (sub) {
    case SUB_TAMBALEO: {
        yo->m_colorLibreta = COLOR_ATONTADO;
        m_cuentaVeneno = TiempoDosis(1);
        const int32_t postura = m_s.m_postura.GetModo();
        const char* nombre = postura == 0                     ? "TAMBALEO_BORRACHO"
                             : postura == 1                   ? "TAMBALEO_BORRACHO_ARROD"
                             : (postura == 2 || postura == 4) ? "TAMBALEO_BORRACHO_TUMB"
                                                              : nullptr;
        // Postures without a stagger animation give -1. Nothing is played then, but the countdown
        // still runs and ends the stagger.
        m_s.m_animPropia = nombre ? IndexOfAnimacion(nombre) : -1;
        if (m_s.m_animPropia >= 0) m_s.m_reproductor.Play(m_s.m_animPropia);
        break;
    }
    case SUB_DESPLOME:
        yo->m_colorLibreta = COLOR_ATONTADO;
        break;
    case SUB_MUERE:
        yo->m_colorLibreta = COLOR_INUTIL;
        break;
    case SUB_RECUPERA:
        yo->m_colorLibreta = COLOR_ALEMAN;
        m_s.m_vista.InvalidateCono();
        m_s.m_vista.StartEscaneo();
        // StartVeneno switched the senses off; they come back on here so that the recovering
        // soldier can notice something and react.
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
        m_cuentaVeneno = TICKS_RECUPERA;
        m_s.SetIndicadorTemporal(2, 50);
        plat::Traza("Soldado %s: modo 2 actividad 34: se recupera y vigila", yo->GetNombre());
        break;
    default:
        break;
    }
}

void CActividadesSoldado::UpdateVeneno() {
    CBicho* yo = m_s.m_pBicho;
    switch (m_s.m_subestado) {
    case SUB_TAMBALEO:
        // The guard keeps the count from going below zero, so a duration of 0 ends the stagger on
        // the first update.
        if (m_cuentaVeneno > 0) --m_cuentaVeneno;
        if (m_cuentaVeneno == 0) {
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            SetEstadoVeneno(SUB_RECUPERA, true);
        }
        break;
    case SUB_DESPLOME:
        plat::Traza("Soldado %s: modo 2 actividad 34: se desploma", yo->GetNombre());
        StartAtontado(EXTRA_DESPLOME);
        break;
    case SUB_MUERE:
        plat::Traza("Soldado %s: modo 2 actividad 34: muere envenenado", yo->GetNombre());
        ImpactoVeneno(yo, yo);
        // The impact is handled first and may already have put him in mode 4; death is started
        // here only if it has not.
        if (m_s.m_modo != 4) StartMuerte();
        break;
    case SUB_RECUPERA:
        // A perception he reacts to ends the recovery early. The return matters, because the
        // reaction may have changed the activity this countdown belongs to.
        if (m_s.ReactPercepcion(1)) return;
        if (m_cuentaVeneno > 0) --m_cuentaVeneno;
        if (m_cuentaVeneno == 0) m_s.RestoreActividad();
        break;
    default:
        break;
    }
}
