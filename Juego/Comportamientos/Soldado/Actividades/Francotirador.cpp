// Activity 25: the sniper fires at a perceived enemy without leaving his place. He turns to him, aims
// long at a distant one (a short aim within 200 units), fires, keeps him in sight, and when he loses him
// watches his last place a while before going back. An enemy showing the search bit is searched for; a
// sniper whose rifle cannot be used fights hand to hand.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <cmath>

namespace {

// Keeps a copy of the enemy's record in m_c.enemigo and drives the whole fight from it.
// DecideDisparoFranco chooses the way: seen and straight ahead leads to aiming (16), on his stage
// but to one side leads to turning (14), and the rest goes to EntraPerdidoFranco, which waits (15)
// or gives up. From a window a posture change (17) comes first. UpdateFrancotirador deals with
// news before it runs the sub-state, and ApuntaFranco repeats the cycle of counting down, firing
// and loading the count again. ExitFrancotirador takes back the attention, indicator, mark and
// motor settings made on the way.
constexpr int32_t SUB_GIRA = 14, SUB_PERDIDO = 15, SUB_APUNTA = 16, SUB_POSTURA = 17;
constexpr int32_t TICKS_PERDIDO = 30;
// Compared with squared distances, which spares the square root: 200 * 200 = 40000.
constexpr float DIST2_CERCA = 40000.0f;
constexpr uint32_t PEDIDO_SEGUIR = 2;
constexpr uint32_t COND_APUNTA = 0x400;
constexpr uint32_t COND_BUSCAR = 0x1000;
constexpr uint32_t SENTIDOS_EN_COMBATE = 0x2;
// The view a long aim opens on the sniper: a view of the unit itself, for 75 ticks.
constexpr int32_t VISTA_DE_UNIDAD = 4, TICKS_VISTA_DRAMATICA = 75;

// A null creature gives false, so its absence has to be tested separately.
bool Caido(const CBicho* b) {
    return b && (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)) != 0;
}

// The firing component's states during which UpdateFrancotirador does not let other news pull him
// away.
bool Ocupado(int32_t d) {
    return d == 1 || d == 3 || d == 5;
}

float Dist2(const CBicho* a, const float* b) {
    const float* p = a->GetPosicion();
    const float dx = p[0] - b[0], dy = p[1] - b[1], dz = p[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// Judges the live creature, not the recorded position. It tests EST_INACTIVO2 where Caido tests
// EST_INACTIVO, so a creature can pass here and still count as fallen; callers therefore ask both.
bool CActividadesSoldado::CanVerRegistro(const CRegistroEstimulo& e) const {
    CBicho* yo = m_s.m_pBicho;
    Vista* v = yo ? yo->GetVista() : nullptr;
    CBicho* b = e.bicho.Get();
    return v && b && !(b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO2)) && v->PuedeVerBicho(b);
}

int32_t CActividadesSoldado::StartFrancotirador(const CRegistroEstimulo& enemigo) {
    // The copy keeps the record whole should the argument refer to a part of the soldier's own
    // state that the calls below rewrite.
    const CRegistroEstimulo e = enemigo;
    if (e.IsVacio()) return 1;
    if (!m_s.m_disparo.TieneArmaUsable()) {
        // He engages all the same, with his fists: his senses are set for the fight as any sniper's,
        // so that the enemy he keeps in sight stays a sighting the fight takes, not a new alarm that
        // starts it over.
        const int32_t r = StartGolpear(e);
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= SENTIDOS_EN_COMBATE;
        return r;
    }
    // Stored before ExitModo is asked, so the enemy is already in m_c if the start is put off.
    m_c.enemigo = e;
    if (const int32_t r = m_s.ExitModo(1)) {
        AplazaCombate(r, ACT_FRANCOTIRADOR);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= SENTIDOS_EN_COMBATE;
    // Has to be read before EnterActividad changes the activity. A man already fighting, for
    // instance one restarting 25 in mode 2, does not show the alert indicator again.
    const bool yaEnCombate = m_s.m_modo == 2 && (m_s.m_actividad == ACT_INVESTIGAR ||
                                                 m_s.m_actividad == ACT_DEFENDER_PUESTO ||
                                                 m_s.m_actividad == ACT_FRANCOTIRADOR);
    m_s.EnterActividad(ACT_FRANCOTIRADOR, 0);
    // Paired with DejaBicho(3) in ExitFrancotirador; the aim has its own pair with 1, closed
    // whenever sub-state 16 is left.
    AtiendeBicho(3, e.bicho.Get());
    m_c.apuntando = 0;
    m_c.esperaEnfundarPostura = 0;
    CBicho* otro = GetBichoEstimulo(e);
    TrazaCombate("el tirador apunta a %s", otro ? otro->GetNombre() : "-");
    if (!yaEnCombate) m_s.SetIndicadorTemporal(1, 15);
    if (yo->m_pVentana && otro && otro->GetEscenario() == yo->GetEscenario()) {
        m_s.SetEstado(SUB_POSTURA);
        CComponenteDisparo& d = m_s.m_disparo;
        // A drawn weapon is put away before the posture changes; the flag makes
        // UpdateFrancotirador hold the posture order until the component reports ENFUNDADO.
        if (d.IsDesenfundada()) {
            d.Enfunda();
            m_c.esperaEnfundarPostura = 1;
        } else if (d.GetEstado() == CComponenteDisparo::DESENFUNDANDO) {
            m_c.esperaEnfundarPostura = 1;
        } else if (m_s.m_pGestor) {
            m_s.m_pGestor->RunCambiarPosturaTr(0, nullptr);
        }
    } else {
        DecideDisparoFranco();
    }
    yo->SetMotorAutomatico(false);
    return 0;
}

void CActividadesSoldado::DecideDisparoFranco() {
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_c.esperaPostura = 0;
    const float* pos = GetPosEstimulo(m_c.enemigo);
    // Works from the recorded position. Within the 5 degree limit turning would gain nothing, so
    // an enemy unseen there goes straight to the lost branch.
    if (IsPuntoDelanteAngBin(yo, pos, GetLimiteGrados(5.0f))) {
        if (CanVerRegistro(m_c.enemigo) && !Caido(m_c.enemigo.bicho.Get())) {
            ActualizaPosEstimulo(m_c.enemigo);
            EntraApuntarFranco();
            return;
        }
        TrazaCombate("el tirador no le ve");
    } else if (IsEnMiEscenario(pos, GetSectorEstimulo(m_c.enemigo))) {
        yo->m_actividadVisible &= ~COND_APUNTA;
        // Tested before SetEstado, while m_subestado still tells whether he was aiming; later the
        // aim's AtiendeBicho(1) would be left without its DejaBicho(1).
        if (m_s.m_subestado == SUB_APUNTA) DejaBicho(1);
        m_s.SetEstado(SUB_GIRA);
        m_s.m_vista.FollowEstimulo(&m_c.enemigo, PEDIDO_SEGUIR);
        return;
    }
    EntraPerdidoFranco();
}

void CActividadesSoldado::EntraPerdidoFranco() {
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // An enemy on another stage leaves no place to watch, so the activity ends instead of waiting.
    if (!IsEnMiEscenario(GetPosEstimulo(m_c.enemigo), GetSectorEstimulo(m_c.enemigo))) {
        TrazaCombate("su enemigo esta en otro escenario");
        m_s.RestoreActividad();
        return;
    }
    m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_subestado == SUB_APUNTA) DejaBicho(1);
    m_s.SetEstado(SUB_PERDIDO);
    m_c.ticksEnemigo = TICKS_PERDIDO;
    DestroyMarcaMira();
    m_s.m_vista.FollowEstimulo(&m_c.enemigo, PEDIDO_SEGUIR);
    m_s.SetIndicadorTemporal(2, 30);
    TrazaCombate("el tirador le pierde: mira donde estaba");
}

void CActividadesSoldado::EntraApuntarFranco() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~COND_APUNTA;
    m_s.SetEstado(SUB_APUNTA);
    AtiendeBicho(1, m_c.enemigo.bicho.Get());
    m_s.m_vista.StopMirar(true);
    const float* pos = GetPosEstimulo(m_c.enemigo);
    // At 250 units the square is 62500 and he waits the full m_esperaDisparoFranco; at 150 it is
    // 22500 and he waits a single tick. Exactly 200 counts as near.
    m_c.ticksApuntado = Dist2(yo, pos) > DIST2_CERCA ? m_s.m_esperaDisparoFranco : 1;
    if (Dist2(yo, pos) > DIST2_CERCA && m_bDramaticaFranco && m_s.m_pOrdenes)
        m_s.m_pOrdenes->AbreVistaPropia(VISTA_DE_UNIDAD, TICKS_VISTA_DRAMATICA);
    if (!m_s.m_disparo.IsDesenfundada()) m_s.m_disparo.Desenfunda();
    if (m_s.m_pGestor) m_s.m_pGestor->RunGirarHaciaPunto(pos, 0);
    // All four slots start at the current position, so a delayed read cannot return a place left
    // over from an earlier aim.
    for (auto& h : m_c.historialMira)
        for (int i = 0; i < 3; ++i)
            h[i] = pos[i];
    TrazaCombate("apunta %d ticks", m_c.ticksApuntado);
}

// Places the mark at a recent position of the enemy plus a slow sway. amplitud scales the sway,
// and retardo says how many entries back in the ring of four to read. A missing or near enemy
// takes the mark away.
void CActividadesSoldado::ActualizaMarcaMira(float amplitud, int32_t retardo) {
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = m_c.enemigo.bicho.Get();
    if (!otro || Dist2(yo, otro->GetPosicion()) < DIST2_CERCA) {
        DestroyMarcaMira();
        return;
    }
    const float* r = yo->GetPosicion();
    const int32_t viejo = m_c.indiceHistorial;
    for (int i = 0; i < 3; ++i)
        m_c.historialMira[viejo][i] = otro->GetPosicion()[i];
    m_c.indiceHistorial = (viejo + 1) % 4;
    m_c.faseMira += 0.1f;
    // The newest position sits at viejo, so a retardo of 0 reads it and 3 reads the oldest. The
    // added 4 is needed because a C++ remainder keeps the sign: viejo 1 and retardo 3 give -2,
    // then 2.
    const int32_t k = (((viejo - retardo) % 4) + 4) % 4;
    const float* p = m_c.historialMira[k];
    const float t = m_c.faseMira;
    // The sideways sway stays within 84 either way (40 + 16 + 28).
    const float h = 40.0f * std::cos(1.3f * t + 0.4487986f) + 16.0f * std::cos(4.777f * t + 0.628318f) +
                    28.0f * std::cos(t);
    // The constant 52 equals 24 + 28, so v runs from 0 to 104 and the sway never takes the mark
    // lower than 20 above the position read.
    const float v = 24.0f * std::cos(0.9f * t + 0.5235984f) + 28.0f * std::cos(0.7f * t) + 52.0f;
    float dx = otro->GetPosicion()[0] - r[0], dy = otro->GetPosicion()[1] - r[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    // An enemy straight above or below has no horizontal direction; the test avoids dividing by
    // almost zero.
    if (l > 0.0001f) {
        dx /= l;
        dy /= l;
    }
    // (dy, -dx) is at right angles to the line of sight, so the sway goes across his view: with
    // the enemy due along x, only y moves.
    m_c.marcaMira[0] = p[0] + amplitud * h * dy;
    m_c.marcaMira[1] = p[1] - amplitud * h * dx;
    m_c.marcaMira[2] = p[2] + amplitud * v + 20.0f;
    if (!m_c.hayMarca)
        TrazaCombate("muestra su marca de mira sobre %s en (%.0f %.0f %.0f)", otro->GetNombre(), double(m_c.marcaMira[0]),
                     double(m_c.marcaMira[1]), double(m_c.marcaMira[2]));
    m_c.hayMarca = 1;
    m_marcaMira.Coloca(otro->GetEscenario(), m_c.marcaMira);
}

void CActividadesSoldado::DestroyMarcaMira() {
    if (m_c.hayMarca) TrazaCombate("quita su marca de mira");
    m_c.hayMarca = 0;
    m_marcaMira.Quita();
}

void CActividadesSoldado::ExitFrancotirador() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~COND_APUNTA;
    DejaBicho(3);
    if (m_s.m_subestado == SUB_APUNTA) DejaBicho(1);
    if (m_s.m_subestado == SUB_PERDIDO || m_s.m_subestado == SUB_APUNTA) {
        DestroyMarcaMira();
        m_s.m_vista.InvalidateCono();
    }
    yo->SetMotorAutomatico(true);
    m_s.ClearIndicador();
    yo->ApagaFlasheo();
}

// Called on each update of sub-state 16. ticksApuntado above 0 means an aim is running; 0 means he
// waits for the weapon before loading the next one.
void CActividadesSoldado::ApuntaFranco() {
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = m_c.enemigo.bicho.Get();
    // Kept at 1 or more because it divides below.
    const int32_t espera = m_s.m_esperaDisparoFranco > 0 ? m_s.m_esperaDisparoFranco : 1;
    if (!CanVerRegistro(m_c.enemigo)) {
        m_c.apuntando = 0;
        m_c.ticksApuntado = 0;
        EntraPerdidoFranco();
        return;
    }
    // From the second aim on, the sway narrows as the shot nears. With a wait of 40, 40 ticks left
    // give amplitude 1 and a delay of 156 / 40 = 3 entries; 10 left give 0.25 and 36 / 40 = 0, so
    // the mark also catches up with him.
    const float a = m_c.apuntando ? float(m_c.ticksApuntado) / float(espera) : 1.0f;
    ActualizaMarcaMira(a, (4 * m_c.ticksApuntado - 4) / espera);
    const float d2 = Dist2(yo, otro->GetPosicion());
    // An enemy who comes close during a long aim cuts what is left of it to 5 ticks.
    if (d2 < DIST2_CERCA && m_c.ticksApuntado > 5) m_c.ticksApuntado = 5;
    const int32_t mov = EstadoMov();
    // A new turn is ordered only when the last movement is over, so a turn under way is not
    // started again on each tick.
    if ((mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) &&
        !IsPuntoDelanteAngBin(yo, otro->GetPosicion(), GetLimiteGrados(5.0f)) && m_s.m_pGestor)
        m_s.m_pGestor->RunGirarHaciaPunto(otro->GetPosicion(), 0);
    // Reached only while he is visible, so once he is lost the record still holds the last place
    // he was seen.
    ActualizaPosEstimulo(m_c.enemigo);
    CComponenteDisparo& d = m_s.m_disparo;
    if (m_c.ticksApuntado != 0) {
        if (--m_c.ticksApuntado != 0) return;
        d.SetDistanciaDisparo(3);
        if (Caido(otro)) {
            m_c.apuntando = 0;
            TrazaCombate("su enemigo ha caido");
            m_s.RestoreActividad();
            return;
        }
        // The first time, the count is loaded again at once; after later shots it stays at 0 until
        // the component is ready, further down.
        if (!m_c.apuntando) {
            m_c.apuntando = 1;
            m_c.ticksApuntado = d2 > DIST2_CERCA ? espera : 1;
        }
        const bool dispara = d.DisparaAEstimulo(m_c.enemigo);
        TrazaCombate("el tirador %s", dispara ? "dispara" : "no puede disparar");
        if (!d.TieneArmaUsable()) {
            // A copy, because StartGolpear replaces this activity and must not depend on the
            // record it leaves behind.
            const CRegistroEstimulo e = m_c.enemigo;
            StartGolpear(e);
        }
        return;
    }
    const int32_t e = d.GetEstado();
    if (e != CComponenteDisparo::REPOSO && e != 7) return;
    // Asked again before a new aim, since the enemy may have fallen to the last shot.
    if (Caido(otro)) {
        m_c.apuntando = 0;
        m_s.RestoreActividad();
        return;
    }
    m_c.ticksApuntado = d2 > DIST2_CERCA ? espera : 1;
}

void CActividadesSoldado::UpdateFrancotirador() {
    CBicho* otro = m_c.enemigo.bicho.Get();
    if (!otro) {
        TrazaCombate("su enemigo ya no esta");
        m_s.RestoreActividad();
        return;
    }
    const bool ocupado = Ocupado(m_s.m_disparo.GetEstado());
    const int32_t sub = m_s.m_subestado;
    bool sigue = true, reacciona = false;
    CPercepcion p;
    if (TomaPercepcion(&p)) {
        CBicho* quien = GetBichoEstimulo(p.estimulo);
        if (p.tipo == 1 && quien == otro) {
            m_s.ClearIndicador();
            m_s.RestoreActividad();
            return;
        }
        if (p.tipo == 3) {
            // While turning, a new sighting of the same enemy only refreshes his position. While
            // aiming, sightings are passed over so that the aim is not begun again; otherwise
            // ReaccionaEnemigo decides, unless the weapon is busy.
            if (sub == SUB_GIRA && quien == otro) {
                ActualizaPosEstimulo(m_c.enemigo);
            } else if (sub != SUB_APUNTA && !ocupado) {
                m_s.ReaccionaEnemigo(p.estimulo);
                return;
            }
        } else if (p.tipo != 22) {
            reacciona = true;
        }
    }
    if (otro->GetFlags(1) & COND_BUSCAR) {
        m_s.m_disparo.Stop();
        const CRegistroEstimulo e = m_c.enemigo;
        StartBuscarObjeto(e);
        return;
    }
    if (reacciona && !ocupado) {
        // TomaPercepcion has already taken this news, so it is flagged as pending again for
        // ReactPercepcion to find.
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_bRetomarCabeza = 1;
        sigue = !m_s.ReactPercepcion(0);
    }
    if (!sigue) return;
    switch (sub) {
    case SUB_GIRA: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase != 1 && clase != 2) return;
        if (CanVerRegistro(m_c.enemigo)) {
            ActualizaPosEstimulo(m_c.enemigo);
            if (!Caido(otro)) {
                EntraApuntarFranco();
                return;
            }
        }
        EntraPerdidoFranco();
        return;
    }
    case SUB_PERDIDO: {
        ActualizaMarcaMira(1.0f, 0);
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // The 30 ticks run only while the view is in state 1 or 2; in other states the short
        // circuit leaves the count alone.
        if ((clase == 1 || clase == 2) && --m_c.ticksEnemigo <= 0) {
            TrazaCombate("el tirador vuelve a su sitio");
            m_s.RestoreActividad();
        }
        return;
    }
    case SUB_POSTURA:
        if (m_c.esperaEnfundarPostura) {
            if (m_s.m_disparo.GetEstado() == CComponenteDisparo::ENFUNDADO) {
                if (m_s.m_pGestor) m_s.m_pGestor->RunCambiarPosturaTr(0, nullptr);
                m_c.esperaEnfundarPostura = 0;
            }
        } else if (EstadoMov() != GESTOR_EN_MARCHA) {
            DecideDisparoFranco();
        }
        return;
    case SUB_APUNTA:
        ApuntaFranco();
        return;
    // An unexpected sub-state goes back to the decision instead of ending the fight.
    default:
        DecideDisparoFranco();
        return;
    }
}
