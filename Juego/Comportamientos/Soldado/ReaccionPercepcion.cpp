// The soldier's reaction to the best perception: by its kind, the activity he starts, the comrade he
// asks for a grenade, the report he sends his squad, or nothing.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr uint32_t EST_CON_GRANADAS = 0x800000u;

CLugarPercibido LugarDe(const CRegistroEstimulo& e) {
    return CLugarPercibido::En(GetPosEstimulo(e), GetSectorEstimulo(e));
}

bool BichoCaido(const CBicho* b) {
    return b && (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2 | EST_MUERTO));
}

// Lying down or crawling: the posture codes of a unit on the ground.
bool EnElSuelo(const CBicho* b) {
    return b && (b->GetPostura() == POSTURA_AGACHADO || b->GetPostura() == 17);
}

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

bool PideGranada(const CActividadesSoldado& acts, const CBicho* yo, int32_t mensaje, const CLugarPercibido& lugar) {
    CBicho* g = acts.FindGranaderoCercano(lugar.pos, lugar.sector, yo);
    if (!g) return false;
    plat::Traza("Soldado %s: pide a %s una granada (mensaje %d)", yo->GetNombre(), g->GetNombre(), mensaje);
    CLugarPercibido dato = lugar;
    g->RecibeMensaje(mensaje, &dato);
    return true;
}

// How long the link to what he shrugs at is shown.
constexpr int32_t TICKS_ENLACE_ENCOGERSE = 25;

} // namespace

bool ComporAlemanScript::ReactPercepcion(int32_t soltar) {
    if (!m_pSentidos || m_muerte.GetEstadoMuerte() >= CComponenteMuerte::MURIENDO) return false;
    CSentidos& s = *m_pSentidos;
    if (!(s.m_bCabezaCambiada || s.m_bRetomarCabeza) || s.GetAgenda().IsVacia()) return false;
    CPercepcion p;
    s.GetAgenda().GetPrimera(&p);
    s.m_bCabezaCambiada = 0;
    s.m_bRetomarCabeza = 0;
    m_reaccion = p;
    // Busy is his weapon at work alone: whatever activity he is in, a new sighting may take him.
    const int32_t disparo = GetEstadoDisparo();
    const bool ocupado = disparo == 1 || disparo == 3 || disparo == 5;
    const bool granadas = (m_pBicho->GetFlags(11) & EST_CON_GRANADAS) && m_numGranadas != 0;
    const bool enMarcha = GetRutinasSoldado().IsEscuadraEnMarcha(m_pBicho);
    const CRegistroEstimulo& e = p.estimulo;
    CBicho* c = e.bicho.Get();
    auto mira = [&](const CLugarPercibido& l) {
        m_bPuntoMirada = 1;
        m_puntoMirada = l;
    };
    // Going after it takes a weapon of his own that fires; without one he closes in with his fists.
    auto investiga = [&] {
        mira(LugarDe(e));
        PrepareAccion();
        if (!(m_pActs->TieneArmaPropia() && m_disparo.GetControlador()))
            return m_pActs->StartGolpearSiNo(e) == 0;
        return StartReaccionEstimulo(e, 0) == 0;
    };
    auto enActividad = [&](int32_t a) { return m_modo == 2 && m_actividad == a; };
    // What he may not take up he shrugs at, a moment's look at it shown, and the kind stays quiet a while.
    auto encoge = [&] {
        if (p.tipo != 30) m_pActs->SetEnlaceAtencion(c ? c : e.objeto.Get(), TICKS_ENLACE_ENCOGERSE);
        SetTimerReaccionLargo(p.tipo);
        return StartReaccion(CActividadesSoldado::ACT_ENCOGERSE) == 0;
    };
    const CLugarPercibido enPercepcion = CLugarPercibido::En(p.pos, p.sector);
    bool r = false;
    switch (p.tipo) {
    case 2:
    case 4:
        if (!ocupado && granadas) {
            mira(LugarDe(e));
            r = StartAccionEstimulo(p.tipo == 2 ? 10 : 9, e) == 0;
        }
        break;
    case 3:
    case 6:
    case 16:
    case 17:
    case 20:
        if (!ocupado && !BichoCaido(c)) r = investiga();
        break;
    case 5: {
        CBicho* o = e.objeto.Get();
        if (ocupado || !o) break;
        // Without grenades of his own he asks the nearest comrade who has some to throw at it.
        if (!granadas) PideGranada(*m_pActs, m_pBicho, MensajeSentidos::AVISO_207, CLugarPercibido::En(o->GetPosicion(), o->GetSector()));
        r = investiga();
        break;
    }
    case 7:
        if (enMarcha) GetRutinasSoldado().AvisaEscuadra(m_pBicho, 10, &e);
        if (m_flags & CActividadesSoldado::FL_SIN_ARMA) {
            if (!enActividad(CActividadesSoldado::ACT_GRITAR_QUIETO))
                r = StartAccionEstimulo(CActividadesSoldado::ACT_GRITAR_QUIETO, e) == 0;
        } else if (granadas) {
            r = StartAccionEstimulo(10, e) == 0;
        } else if (!m_disparo.TieneArmaUsable()) {
            // Nothing he carries fires: he shouts at the enemy where he stands instead.
            if (!enActividad(CActividadesSoldado::ACT_GRITAR_QUIETO))
                r = StartAccionEstimulo(CActividadesSoldado::ACT_GRITAR_QUIETO, e) == 0;
        } else if (!ocupado) {
            r = investiga();
        }
        break;
    case 8:
        if (!ocupado && !enActividad(38)) r = StartAccionPos(38, LugarDe(e)) == 0;
        break;
    case 9:
    case 10:
        if (!ocupado && !BichoCaido(c)) {
            if (m_alerta || m_bSiempreNervioso || m_rol == ROL_VIGIA || m_rol == ROL_FRANCOTIRADOR) {
                r = investiga();
            } else {
                mira(LugarDe(e));
                r = StartAccionEstimulo(33, e) == 0;
            }
        }
        break;
    case 11:
        if (!ocupado && (m_pBicho->GetFlags(11) & 0x8000u) && m_disparo.TieneArmaUsable()) {
            CBloqueA sitio;
            std::memcpy(sitio.pos[0], p.pos, sizeof sitio.pos[0]);
            sitio.sector[0] = p.sector;
            r = StartAccionDosPos(8, sitio) == 0;
        }
        break;
    case 12:
    case 13:
        if (!ocupado && granadas) {
            mira(enPercepcion);
            r = StartAccionPos(p.tipo == 12 ? 9 : 10, enPercepcion) == 0;
        }
        break;
    case 14:
        if (!ocupado && granadas)
            r = StartAccionDosPos(11, p.bloqueA) == 0;
        break;
    case 22: {
        if (enMarcha || ocupado) break;
        CLugarPercibido objetivo = enPercepcion;
        CBicho* o = p.objeto.Get();
        if (o && !o->GetPadre() && (PuedeMoverse() || o->GetEscenario() == m_pBicho->GetEscenario()))
            objetivo = CLugarPercibido::En(o->GetPosicion(), o->GetSector());
        if (o && m_alerta && EnElSuelo(o)) {
            mira(CLugarPercibido::En(o->GetPosicion(), o->GetSector()));
            r = StartAccionBichoPos(7, CBichoConPos::De(o)) == 0;
        } else {
            mira(objetivo);
            r = StartAccionPos(23, objetivo) == 0;
        }
        break;
    }
    case 23:
    case 26:
        if (!ocupado) {
            mira(enPercepcion);
            r = StartAccionPos(22, enPercepcion) == 0;
        }
        break;
    case 25:
        if (m_alerta) break;
        [[fallthrough]];
    case 24:
    case 44:
        if (!ocupado) {
            mira(enPercepcion);
            r = StartAccionPos(17, enPercepcion) == 0;
        }
        break;
    case 27:
    case 28:
    case 32:
    case 33:
        if (!ocupado && !e.IsVacio()) r = ReaccionCompanieroCaido(e, enMarcha);
        break;
    case 29:
        if (ocupado) break;
        if (PuedeMoverse()) {
            mira(LugarDe(e));
            r = StartAccionBichoPos(4, CBichoConPos::De(e)) == 0;
        } else {
            r = encoge();
        }
        break;
    case 30:
        // Without a creature to ask where the other went, nothing to follow: a shrug.
        if (PuedeMoverse() && !c) r = encoge();
        else if (c && !ocupado) r = m_pActs->PreguntaPosicion(c);
        break;
    case 31:
        if (!ocupado) {
            const CLugarPercibido l = CLugarPercibido::En(p.bloqueC.pos, p.bloqueC.sector);
            mira(l);
            r = StartAccionRuido(16, p.bloqueC) == 0;
        }
        break;
    case 34:
        if (!ocupado) {
            mira(LugarDe(e));
            // The one who spoke is the perception's creature; what he speaks about is the stimulus.
            r = StartAccionLlamada(19, p.objeto.Get(), CBichoConPos::De(e)) == 0;
        }
        break;
    case 35:
        if (!ocupado && PuedeMoverse()) r = StartAccionHuellas(15, p.bloqueB) == 0;
        break;
    case 37:
        GetRutinasSoldado().AvisaEscuadra(m_pBicho, 10, &e);
        break;
    case 39:
        // From his third decoy on he heeds none.
        if (!ocupado && !m_pActs->IsSenuelosAgotados()) {
            const CLugarPercibido l = CLugarPercibido::En(p.bloqueC.pos, p.bloqueC.sector);
            mira(l);
            r = StartAccionRuido(18, p.bloqueC) == 0;
        }
        break;
    case 40:
        if (!ocupado && c && !(c->GetFlags(11) & 0x100u) &&
            (PuedeMoverse() || Dist2(c->GetPosicion(), m_pBicho->GetPosicion()) < 90000.0f)) {
            mira(LugarDe(e));
            r = StartAccionBichoPos(21, CBichoConPos::De(e)) == 0;
        }
        break;
    case 41:
        if (PuedeMoverse() && !ocupado) {
            mira(LugarDe(e));
            r = StartAccionBichoPos(20, CBichoConPos::De(e)) == 0;
        }
        break;
    case 42:
    case 43: {
        if (m_alerta || ocupado || (p.tipo == 43 && (m_modo == 2 || enActividad(27)))) break;
        CBicho* item = c ? c : e.objeto.Get();
        if (PuedeMoverse() && item && !BichoCaido(item) && m_pActs->PuedeCogerObjeto(item)) {
            mira(LugarDe(e));
            r = (p.tipo == 42 ? StartAccionEstimulo(35, e) : StartAccionBicho(27, e.bicho.Get(), 0)) == 0;
        } else {
            r = encoge();
        }
        break;
    }
    case 45:
    case 46:
        if (!ocupado && !m_alerta && !e.IsVacio()) {
            if (p.tipo == 45) {
                r = StartAccionEstimulo(35, e) == 0;
            } else {
                // His script's own cigarette: smoked for the script's time, and the script may go on after.
                mira(LugarDe(e));
                PrepareAccion();
                CBicho* pitillo = c ? c : e.objeto.Get();
                r = m_pActs->StartFumar(pitillo, p.valorMensaje, p.flagMensaje != 0) == 0;
            }
        }
        break;
    case 47:
        if (!ocupado && !m_alerta && !enActividad(37)) {
            const CLugarPercibido aqui = CLugarPercibido::En(m_pBicho->GetPosicion(), m_pBicho->GetSector());
            mira(aqui);
            r = StartAccionPos(37, aqui) == 0;
        }
        break;
    case 48:
        r = StartAccionBicho(42, p.objeto.Get() ? p.objeto.Get() : c, 0) == 0;
        break;
    default:
        // 0, 1, 15, 18, 19, 21, 36 and 38 take no reaction.
        break;
    }
    if (r)
        plat::Traza("Soldado %s: reacciona a la percepcion %d de %s", m_pBicho->GetNombre(), p.tipo,
                    c ? c->GetNombre() : (p.objeto.Get() ? p.objeto.Get()->GetNombre() : "-"));
    // Handled: the activity it started must not take it up again as new within this tick.
    if (r && soltar) m_pActs->ConsumePercepcion();
    return r;
}

bool ComporAlemanScript::ReaccionCompanieroCaido(const CRegistroEstimulo& e, bool enMarcha) {
    CBicho* caido = e.bicho.Get();
    if (!caido) caido = e.objeto.Get();
    // No down kind is recorded for a body here (how its attacker stood, whether he sat in a vehicle), so
    // every body takes the way of a comrade found down: discovered and the alarm raised.
    if (!caido || enMarcha) return false;
    m_bPuntoMirada = 1;
    m_puntoMirada = LugarDe(e);
    PrepareAccion();
    m_pActs->StartDescubrirCadaver(e);
    return (m_modo == 2 && m_actividad == CActividadesSoldado::ACT_DESCUBRIR_CADAVER) || m_modo == 7 ||
           m_modo == 8;
}

bool ComporAlemanScript::ReactPercepcionFiltrada(int32_t soltar) {
    if (!m_pSentidos) return false;
    const CPercepcion* p = m_pSentidos->GetAgenda().GetCabeza();
    if (!p) return false;
    switch (p->tipo) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 16:
    case 17:
    case 20:
        return ReactPercepcion(soltar);
    default:
        m_pSentidos->m_bCabezaCambiada = 0;
        m_pSentidos->m_bRetomarCabeza = 0;
        return false;
    }
}
