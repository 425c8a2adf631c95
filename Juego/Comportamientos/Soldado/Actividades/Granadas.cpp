// Grenades: through a window behind which an enemy showed himself (activity 9), at an enemy or a
// remembered point in the open (10), and from a given place at a given point (11). Each throw plays
// the throw animation, and when it has played its frames the grenade leaves with a fuse of 10 ticks.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/Actividades/VentanasGranada.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <cstring>

namespace {

// Window throws: 36 runs to a place, 37 throws, 38 watches the window, 39 scans before giving up,
// 40 picks the next place and passes straight on to 36. The numbers of the three activities do not
// overlap, which lets one DejaSubEstadoGranada serve them all.
constexpr int32_t SUB_IR_VENTANA = 36, SUB_LANZA_VENTANA = 37, SUB_MIRA_VENTANA = 38, SUB_ESCANEA_VENTANA = 39,
                  SUB_NUEVO_LUGAR = 40;
// Throws in the open: 41 runs to look for an enemy, 42 throws at him, 43 throws once at a fixed
// point, 44 pauses between throws, 45 scans before giving up.
constexpr int32_t SUB_BUSCA_ENEMIGO = 41, SUB_LANZA_ENEMIGO = 42, SUB_LANZA_PUNTO = 43, SUB_ESPERA_ENEMIGO = 44,
                  SUB_ESCANEA_ENEMIGO = 45;
constexpr int32_t SUB_IR_LUGAR = 46, SUB_LANZA_LUGAR = 47, SUB_ESPERA_LUGAR = 48;
// Nearer than this (squared) an enemy is not grenaded.
constexpr float DIST2_SIN_GRANADA = 10050.0f;
// A throw reaches this far (squared) and rises this much over the midpoint.
constexpr float DIST2_LANZAMIENTO = 810000.0f;
constexpr float ALTURA_PARABOLA = 200.0f;
constexpr float ALTURA_OJOS = 45.0f;
constexpr float ALTURA_BLANCO = 10.0f;
constexpr float DIST2_VENTANA_CERCANA = 200.0f * 200.0f;
constexpr uint32_t PEDIDO_PUNTO = 73;
// Bit 23 of the soldier's flag word 11, taken away when his last grenade is spent.
constexpr uint32_t EST_CON_GRANADAS = 1u << 23;
constexpr int32_t POSTURA_TUMBADO = 11;

CBicho* Pareja(const CBicho* v) { return GetParejaVentana(v); }

// Also makes sure that the window data exists, so after this test GetInfoVentana can be
// dereferenced, as FindVentanaCercana does.
bool IsVentana(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_VENTANA && GetInfoVentana(b);
}

// A window entity within 2 units of the place, in the place's scenario.
CBicho* FindVentanaEnPunto(const float* pos, CSector* sector) {
    CMundo* m = GetMundo();
    if (!m || !sector) return nullptr;
    const int32_t esc = GetServiciosMundo()->GetEscenarioSector(sector);
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    // The list is circular and its head holds no item, so the walk starts after the head and ends
    // on meeting it again.
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // Positions are compared only within one scenario.
        if (!IsVentana(b) || b->GetEscenario() != esc) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - pos[0], dy = p[1] - pos[1], dz = p[2] - pos[2];
        if (dx * dx + dy * dy + dz * dz <= 4.0f) return b;
    }
    return nullptr;
}

// The windows of the partner's scenario whose own partner is flagged occupied: that partner for the
// one nearest to the soldier.
CBicho* FindVentanaConAlarma(const CBicho* yo, const CBicho* ventana) {
    CBicho* pareja = Pareja(ventana);
    CMundo* m = GetMundo();
    if (!pareja || !m) return nullptr;
    CBicho* mejor = nullptr;
    float mejorD = 0.0f;
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!IsVentana(b) || b->GetEscenario() != pareja->GetEscenario()) continue;
        CBicho* otra = Pareja(b);
        // The flag is read from the partner, not from the window in the room.
        if (!otra || !(otra->GetFlags(ComporVentana::PALABRA_OCUPADA) & ComporVentana::MUNDO_GRANADEROS)) continue;
        // The distance is measured to the window in the partner's scenario, although its partner
        // is what gets returned. On a tie the first one found stays.
        const float d = GetDistanciaBichos(yo, b);
        if (!mejor || d < mejorD) {
            mejor = otra;
            mejorD = d;
        }
    }
    return mejor;
}

} // namespace

CBicho* GetParejaVentana(const CBicho* v) {
    // Null, a thing without window data and a window without another side all give null, so
    // callers need a single test.
    const CInfoVentana* i = v ? GetInfoVentana(v) : nullptr;
    return i ? i->contraparte : nullptr;
}

namespace {

constexpr float ALTURA_MAX_SOBRE_SUELO = 20.0f;

// Measures how high the partner hangs over the floor of its sector. With the floor at 100, a
// partner at 115 passes and one at 130 does not. Without a partner or its sector the answer is no.
bool OtroLadoEnSuelo(const CBicho* ventana) {
    const CBicho* pareja = Pareja(ventana);
    CSector* s = pareja ? pareja->GetSector() : nullptr;
    if (!s) return false;
    const float* p = pareja->GetPosicion();
    return p[2] - GetServiciosMundo()->GetAlturaPlano(s, p[0], p[1]) <= ALTURA_MAX_SOBRE_SUELO;
}

} // namespace

// Returns the first window that passes, in list order, which need not be the nearest. It must lie
// less than 200 units away in the same scenario, be enabled, and have a clear line from the place.
CBicho* FindVentanaCercana(const float* pos, CSector* sector) {
    CMundo* m = GetMundo();
    if (!m || !pos || !sector) return nullptr;
    const int32_t esc = GetServiciosMundo()->GetEscenarioSector(sector);
    const CEscenario* escenario = m->GetEscenario(esc);
    if (!escenario) return nullptr;
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // Only a window with another side gives a grenade somewhere to go, and only one whose other side
        // stands on the ground there (not a jump window's place up a front) a grenadier to throw from.
        if (!IsVentana(b) || b->GetEscenario() != esc || GetInfoVentana(b)->IsDisabled() || !OtroLadoEnSuelo(b))
            continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - pos[0], dy = p[1] - pos[1], dz = p[2] - pos[2];
        // The cheap distance test comes first, so the line is traced only for windows within
        // reach.
        if (dx * dx + dy * dy + dz * dz >= DIST2_VENTANA_CERCANA) continue;
        CSector* fin = nullptr;
        CPunto3D punto;
        // Both ends are lifted by the same 10 units, which keeps the line off the floor.
        if (escenario->TestLineaExplosion({pos[0], pos[1], pos[2] + ALTURA_BLANCO}, {p[0], p[1], p[2] + ALTURA_BLANCO},
                                          sector, &fin, &punto))
            return b;
    }
    return nullptr;
}

namespace {

// The message to the partner of every window of the partner's room seen free from the partner's place.
void AvisaSala(CBicho* ventana, int32_t mensaje) {
    // The message goes out through the room: from the partner's place it looks for the room's
    // other windows, and for each one in clear view it tells that window's partner. The partner
    // itself is skipped, so the callers have to inform the original pair themselves.
    CBicho* pareja = Pareja(ventana);
    CMundo* m = GetMundo();
    const CEscenario* sala = pareja && m ? m->GetEscenario(pareja->GetEscenario()) : nullptr;
    if (!sala || !pareja->GetSector()) return;
    const float* a = pareja->GetPosicion();
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b == pareja || !IsVentana(b) || b->GetEscenario() != pareja->GetEscenario()) continue;
        CBicho* otra = Pareja(b);
        if (!otra) continue;
        const float* p = b->GetPosicion();
        CSector* fin = nullptr;
        CPunto3D punto;
        if (sala->TestLineaExplosion({a[0], a[1], a[2] + ALTURA_BLANCO}, {p[0], p[1], p[2] + ALTURA_BLANCO},
                                     pareja->GetSector(), &fin, &punto))
            otra->RecibeMensaje(mensaje, nullptr);
    }
}

} // namespace

void AvisaVentanas(CBicho* ventana) {
    if (!ventana) return;
    AvisaSala(ventana, MSG_VENTANA_INTERESANTE);
    // Here the far side of the window gets the message directly.
    if (CBicho* pareja = Pareja(ventana)) pareja->RecibeMensaje(MSG_VENTANA_INTERESANTE, nullptr);
}

void AvisaVentanasSegundo(CBicho* ventana) {
    if (!ventana) return;
    AvisaSala(ventana, MSG_VENTANA_NO_INTERESANTE);
    // Here it is the window itself and not its partner, the opposite of AvisaVentanas.
    ventana->RecibeMensaje(MSG_VENTANA_NO_INTERESANTE, nullptr);
}

// Tells whether a throw from his present place can reach pos: same scenario, less than 900 units
// away, not his own spot, and either a free straight line or a free arc.
bool CActividadesSoldado::HayLineaLanzamiento(const float* pos, CSector* sector) const {
    CBicho* yo = m_s.m_pBicho;
    CMundo* m = GetMundo();
    if (!yo || !pos || !sector || !m || GetServiciosMundo()->GetEscenarioSector(sector) != yo->GetEscenario())
        return false;
    const float* a = yo->GetPosicion();
    const float dx = pos[0] - a[0], dy = pos[1] - a[1], dz = pos[2] - a[2];
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 >= DIST2_LANZAMIENTO || d2 <= 0.0f) return false;
    const CEscenario* esc = m->GetEscenario(yo->GetEscenario());
    if (!esc) return false;
    // The target is taken a little over the floor it stands on, which the line would otherwise graze.
    const CPunto3D ojo{a[0], a[1], a[2] + ALTURA_OJOS}, blanco{pos[0], pos[1], pos[2] + ALTURA_BLANCO};
    if (esc->IsSegmentoLibre(ojo, blanco)) return true;
    // The arc is tested as two straight legs through a raised midpoint. For a target 600 units
    // away on level ground at height 0, the eye is at 45 and the target at 10, so the top is 300
    // units out at 27.5 + 200 = 227.5.
    const CPunto3D cima{(ojo.x + blanco.x) * 0.5f, (ojo.y + blanco.y) * 0.5f,
                        (ojo.z + blanco.z) * 0.5f + ALTURA_PARABOLA};
    // Both legs must be free; one blocked side rules out the throw.
    return esc->IsSegmentoLibre(ojo, cima) && esc->IsSegmentoLibre(blanco, cima);
}

// Only begins the throw: the grenade appears when the update of the running activity has counted
// cuentaGranada down and calls SueltaGranada. puntoTiro keeps the target until then.
void CActividadesSoldado::LanzaGranada(const float* pos, CSector* sector) {
    CBicho* yo = m_s.m_pBicho;
    Habla(Codigo4("AL07"), 0.75f);
    PlayPropia(yo->GetPostura() == POSTURA_TUMBADO ? "LANZA_GRANADA_EN_TIERRA" : "LANZA_GRANADA");
    // The animation has to be started before its frames can be asked for. With no animation, or an
    // empty one, the count is 1 and the grenade leaves on the next update.
    m_c.cuentaGranada = m_s.m_animPropia >= 0 ? yo->GetNumFrames(m_s.m_animPropia) : 1;
    if (m_c.cuentaGranada < 1) m_c.cuentaGranada = 1;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // With a null pos the point already stored stays the target.
    if (pos) m_c.puntoTiro.Set(pos, sector);
    // His comrades are to keep clear of where it will burst.
    SetZonaPeligroGranada(m_c.puntoTiro.pos, m_c.puntoTiro.sector);
    TrazaCombate("lanza una granada a (%.0f %.0f %.0f), %d frames", double(m_c.puntoTiro.pos[0]),
                 double(m_c.puntoTiro.pos[1]), double(m_c.puntoTiro.pos[2]), m_c.cuentaGranada);
}

// The grenade is handed to the manager at the landing point itself, with the soldier as its owner.
// A null pos or sector means that nothing lands.
void CActividadesSoldado::SueltaGranada(const float* pos, CSector* sector) {
    CBicho* yo = m_s.m_pBicho;
    CMundo* m = GetMundo();
    // Never at the origin: a place without a sector, or in another scenario, gets nothing.
    if (pos && sector && m && m->GetGestorGranadas()) {
        m->GetGestorGranadas()->AddGranada(pos, sector, TICKS_ESPOLETA_GRANADA, float(TICKS_ESPOLETA_GRANADA), yo);
        TrazaCombate("suelta la granada en (%.0f %.0f %.0f)", double(pos[0]), double(pos[1]), double(pos[2]));
    } else {
        TrazaCombate("la granada no tiene donde caer");
    }
    // One grenade is spent even when it had nowhere to land. Going from 1 to 0 also takes the flag
    // away.
    if (m_s.m_numGranadas > 0) --m_s.m_numGranadas;
    if (m_s.m_numGranadas == 0) yo->Flags(11) &= ~EST_CON_GRANADAS;
}

// Works on the sub-state being left, so it has to run before SetEstado. Runs are stopped, throws
// lose their animation, and the sight is reset in every case.
void CActividadesSoldado::DejaSubEstadoGranada() {
    switch (m_s.m_subestado) {
    case SUB_IR_VENTANA:
    case SUB_NUEVO_LUGAR:
    case SUB_BUSCA_ENEMIGO:
    case SUB_IR_LUGAR:
        m_s.m_vista.ResetVista();
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        break;
    case SUB_LANZA_VENTANA:
    case SUB_LANZA_ENEMIGO:
    case SUB_LANZA_PUNTO:
    case SUB_LANZA_LUGAR:
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_s.m_vista.ResetVista();
        break;
    default:
        m_s.m_vista.ResetVista();
        break;
    }
}

void CActividadesSoldado::ExitGranada() {
    DejaSubEstadoGranada();
    if (m_s.m_numGranadas == 0) m_s.m_pBicho->Flags(11) &= ~EST_CON_GRANADAS;
}

// ---- Activity 9 ----

int32_t CActividadesSoldado::StartGranadaVentana(const CRegistroEstimulo& ventana) {
    // The copy keeps the window's record usable for the trace whatever happens to the argument.
    const CRegistroEstimulo v = ventana;
    m_c.objetivoGranada = v;
    m_c.lugarGranada.Clear();
    // Nonzero means that the activity was not entered now; the target already stands in m_c, and
    // no sub-state may be set.
    if (IniciaCombate(0, ACT_GRANADA_VENTANA)) return 0;
    TrazaCombate("granada por la ventana %s", v.bicho.Get() ? v.bicho.Get()->GetNombre() : "-");
    SetEstadoGranadaVentana(SUB_LANZA_VENTANA, false);
    return 0;
}

int32_t CActividadesSoldado::StartGranadaVentanaPunto(const float* pos, CSector* sector) {
    if (!pos || !sector) return 1;
    // The place is copied before m_c is changed, so pos may point into the very fields that are
    // cleared below.
    const CPuntoCombate l = [&] {
        CPuntoCombate p;
        p.Set(pos, sector);
        return p;
    }();
    m_c.objetivoGranada.Clear();
    m_c.lugarGranada = l;
    if (IniciaCombate(0, ACT_GRANADA_VENTANA)) return 0;
    TrazaCombate("va a lanzar una granada por una ventana cerca de (%.0f %.0f)", double(l.pos[0]), double(l.pos[1]));
    SetEstadoGranadaVentana(SUB_IR_VENTANA, false);
    return 0;
}

void CActividadesSoldado::SetEstadoGranadaVentana(int32_t sub, bool dejar) {
    // A sub-state that cannot be held names its successor and goes round again instead of calling
    // itself. The chain is finite: 40 leads to 36, 36 at worst to 39, and 39 returns.
    for (;;) {
        if (dejar) DejaSubEstadoGranada();
        // Only the sub-state he came from is undone; those passed through on the way are not.
        dejar = false;
        m_s.SetEstado(sub);
        CBicho* objetivo = m_c.objetivoGranada.bicho.Get();
        switch (sub) {
        case SUB_IR_VENTANA:
            m_s.m_vista.StartBarrido();
            // A nonzero result means the run could not start, so he scans where he stands.
            if (Corre(m_c.lugarGranada.pos, m_c.lugarGranada.sector, true)) {
                sub = SUB_ESCANEA_VENTANA;
                continue;
            }
            return;
        case SUB_LANZA_VENTANA:
            if (!objetivo) {
                sub = SUB_ESCANEA_VENTANA;
                continue;
            }
            // He aims and looks at the window itself. The landing point is chosen later, on
            // release, as the place of the window's partner.
            LanzaGranada(m_c.objetivoGranada.posBicho, m_c.objetivoGranada.sectorBicho);
            m_s.m_vista.LookAtPos(CLugarPercibido::En(m_c.objetivoGranada.posBicho, m_c.objetivoGranada.sectorBicho), PEDIDO_PUNTO);
            return;
        case SUB_MIRA_VENTANA:
            m_c.cuentaGranada = 40;
            if (objetivo)
                m_s.m_vista.LookAtPos(CLugarPercibido::En(m_c.objetivoGranada.posBicho, m_c.objetivoGranada.sectorBicho),
                                      PEDIDO_PUNTO);
            return;
        case SUB_NUEVO_LUGAR: {
            if (!objetivo) {
                sub = SUB_ESCANEA_VENTANA;
                continue;
            }
            m_c.lugarGranada.Clear();
            // The other side of the present window is the default place. An occupied window found
            // in that scenario replaces it and drops the old target, since he is now after another
            // window.
            if (CBicho* p = Pareja(objetivo)) m_c.lugarGranada.Set(p->GetPosicion(), p->GetSector());
            if (CBicho* otra = FindVentanaConAlarma(m_s.m_pBicho, objetivo)) {
                m_c.lugarGranada.Set(otra->GetPosicion(), otra->GetSector());
                m_c.objetivoGranada.Clear();
            }
            m_s.m_vista.StartBarrido();
            sub = SUB_IR_VENTANA;
            continue;
        }
        case SUB_ESCANEA_VENTANA:
        default:
            // An unknown sub-state goes round once more as 39, so that SetEstado records a number
            // the update knows.
            if (sub != SUB_ESCANEA_VENTANA) {
                sub = SUB_ESCANEA_VENTANA;
                continue;
            }
            m_s.m_vista.StartEscaneo();
            m_c.cuentaGranada = 100;
            return;
        }
    }
}

void CActividadesSoldado::UpdateGranadaVentana() {
    CSentidos* s = m_s.m_pSentidos;
    CBicho* yo = m_s.m_pBicho;
    // The head of the agenda is looked at only while it is marked as new or to be taken up again.
    // Setting both marks to 0 uses the percept up.
    const CPercepcion* p = s && (s->m_bCabezaCambiada || s->m_bRetomarCabeza) ? s->GetAgenda().GetCabeza() : nullptr;
    const CParametrosCombate& par = GetParametrosCombate();
    switch (m_s.m_subestado) {
    case SUB_IR_VENTANA: {
        // A type 4 percept names the window directly. A type 5 one shows somebody, and if he is at
        // a window the target is that window's other side.
        CBicho* candidato = nullptr;
        if (p && p->tipo == 4) candidato = p->estimulo.bicho.Get();
        if (p && p->tipo == 5) {
            CBicho* quien = p->estimulo.bicho.Get();
            if (quien && quien->m_pVentana) candidato = Pareja(quien->m_pVentana);
        }
        // With a candidate in hand the general reaction is held back, since it could take him out
        // of the activity before the distance is checked.
        if (!candidato && m_s.ReactPercepcion(0)) return;
        const int32_t e = EstadoMov();
        if (e == GESTOR_EN_MARCHA) {
            // Squared, as GetDistanciaBichos and GetDistancia2BichoPunto are compared with it.
            const float lim = par.distanciaVentana * par.distanciaVentana;
            if (candidato && GetDistanciaBichos(yo, candidato) < lim) {
                m_c.objetivoGranada.Clear();
                m_c.objetivoGranada.SetBicho(candidato);
                SetEstadoGranadaVentana(SUB_LANZA_VENTANA, true);
                return;
            }
            if (!candidato && m_c.lugarGranada.sector) {
                CLugar l;
                std::memcpy(l.pos, m_c.lugarGranada.pos, sizeof l.pos);
                l.sector = m_c.lugarGranada.sector;
                CBicho* v = FindVentanaEnPunto(l.pos, l.sector);
                if (v && GetDistancia2BichoPunto(yo, l) < lim && HayLineaLanzamiento(l.pos, l.sector)) {
                    m_c.objetivoGranada.Clear();
                    m_c.objetivoGranada.SetBicho(v);
                    SetEstadoGranadaVentana(SUB_NUEVO_LUGAR, false);
                }
            }
            return;
        }
        // The run is over, whether he arrived or failed, and no window was chosen on the way.
        SetEstadoGranadaVentana(SUB_ESCANEA_VENTANA, true);
        return;
    }
    case SUB_LANZA_VENTANA: {
        if (p && (p->tipo == 4 || p->tipo == 5)) {
            // News of the same window refreshes the target. Percepts of these two types about
            // anything else are used up without effect, so they do not interrupt the throw.
            if (p->estimulo.bicho.Get() == m_c.objetivoGranada.bicho.Get()) m_c.objetivoGranada = p->estimulo;
            s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        } else if (m_s.ReactPercepcion(0)) {
            return;
        }
        CBicho* v = m_c.objetivoGranada.bicho.Get();
        if (!v) {
            TrazaCombate("la ventana ya no esta");
            SetEstadoGranadaVentana(SUB_ESCANEA_VENTANA, true);
            return;
        }
        // Decremented before the test: a count of 12 waits eleven updates and releases on the
        // twelfth, and a count of 1 releases at once.
        if (--m_c.cuentaGranada > 0) return;
        CBicho* otra = IsVentana(v) ? Pareja(v) : nullptr;
        // The windows are told before the grenade is released. When the target is no window with
        // another side, nobody is told and nothing lands, but the grenade is still spent.
        if (otra) AvisaVentanasSegundo(v);
        SueltaGranada(otra ? otra->GetPosicion() : nullptr, otra ? otra->GetSector() : nullptr);
        if (m_s.m_numGranadas == 0)
            m_s.RestoreActividad();
        else
            SetEstadoGranadaVentana(SUB_MIRA_VENTANA, true);
        return;
    }
    case SUB_MIRA_VENTANA: {
        bool confirmado = false;
        // A type 4 percept confirms the window, and so does a type 5 one of somebody at its other
        // side. The extra test of the partner stops two null pointers from passing for a match
        // when he is at no window.
        CBicho* v = m_c.objetivoGranada.bicho.Get();
        if (p && p->tipo == 4) {
            m_c.objetivoGranada = p->estimulo;
            confirmado = true;
        } else if (p && p->tipo == 5 && p->estimulo.bicho.Get() &&
                   p->estimulo.bicho.Get()->m_pVentana == Pareja(v) && Pareja(v)) {
            confirmado = true;
        }
        if (confirmado)
            s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        else if (m_s.ReactPercepcion(0))
            return;
        if (--m_c.cuentaGranada > 0) return;
        if (confirmado)
            SetEstadoGranadaVentana(SUB_LANZA_VENTANA, false);
        else
            SetEstadoGranadaVentana(SUB_NUEVO_LUGAR, true);
        return;
    }
    case SUB_ESCANEA_VENTANA:
        if (m_s.ReactPercepcion(0)) return;
        if (--m_c.cuentaGranada <= 0) m_s.RestoreActividad();
        return;
    case SUB_NUEVO_LUGAR: {
        if (m_s.ReactPercepcion(0)) return;
        const int32_t e = EstadoMov();
        if (e == GESTOR_CUMPLIDO)
            SetEstadoGranadaVentana(SUB_ESCANEA_VENTANA, true);
        else if (e == GESTOR_FALLADO)
            m_s.RestoreActividad();
        return;
    }
    default:
        m_s.RestoreActividad();
        return;
    }
}

// ---- Activity 10 ----

int32_t CActividadesSoldado::StartGranadaEnemigo(const CRegistroEstimulo& objetivo) {
    // An empty record is refused with 1 before anything stored is changed.
    const CRegistroEstimulo o = objetivo;
    if (o.IsVacio()) return 1;
    m_c.objetivoGranada = o;
    m_c.lugarGranada.Clear();
    if (IniciaCombate(0, ACT_GRANADA_ENEMIGO)) return 0;
    CBicho* b = GetBichoEstimulo(o);
    TrazaCombate("granada contra %s", b ? b->GetNombre() : "-");
    SetEstadoGranadaEnemigo(SUB_LANZA_ENEMIGO, false);
    return 0;
}

int32_t CActividadesSoldado::StartGranadaPunto(const float* pos, CSector* sector, bool directo) {
    CBicho* yo = m_s.m_pBicho;
    // No landing place, the soldier's own place or another scenario: nothing is thrown.
    if (!pos || !sector || GetServiciosMundo()->GetEscenarioSector(sector) != yo->GetEscenario()) {
        plat::Traza("Soldado %s: no lanza: el punto no tiene sitio en su escenario", yo->GetNombre());
        return 1;
    }
    const float* a = yo->GetPosicion();
    // Exact comparison: it catches a point copied from his own position, not one merely close by.
    if (pos[0] == a[0] && pos[1] == a[1] && pos[2] == a[2]) {
        plat::Traza("Soldado %s: no lanza a sus pies", yo->GetNombre());
        return 1;
    }
    // Filled before m_c is touched, so pos may point into the fields that are cleared next.
    CPuntoCombate l;
    l.Set(pos, sector);
    m_c.objetivoGranada.Clear();
    m_c.lugarGranada = l;
    if (IniciaCombate(0, ACT_GRANADA_ENEMIGO)) return 0;
    TrazaCombate("granada al punto (%.0f %.0f)%s", double(l.pos[0]), double(l.pos[1]), directo ? " desde aqui" : "");
    // With directo he throws from where he stands, once; otherwise he runs to the point and throws
    // at an enemy met on the way.
    SetEstadoGranadaEnemigo(directo ? SUB_LANZA_PUNTO : SUB_BUSCA_ENEMIGO, false);
    return 0;
}

void CActividadesSoldado::SetEstadoGranadaEnemigo(int32_t sub, bool dejar) {
    if (dejar) DejaSubEstadoGranada();
    m_s.SetEstado(sub);
    switch (sub) {
    case SUB_BUSCA_ENEMIGO:
        m_s.m_vista.StartBarrido();
        // If the run cannot start, he goes straight to the scan. That does not move on by itself,
        // so this nests once.
        if (Corre(m_c.lugarGranada.pos, m_c.lugarGranada.sector, true)) SetEstadoGranadaEnemigo(SUB_ESCANEA_ENEMIGO, false);
        return;
    case SUB_LANZA_ENEMIGO: {
        if (m_c.objetivoGranada.IsVacio()) return;
        const float* pos = GetPosEstimulo(m_c.objetivoGranada);
        CSector* sector = GetSectorEstimulo(m_c.objetivoGranada);
        // LanzaGranada sets the countdown here, but the point is followed on every update until
        // the release.
        LanzaGranada(pos, sector);
        m_s.m_vista.LookAtPos(CLugarPercibido::En(pos, sector), PEDIDO_PUNTO);
        return;
    }
    case SUB_LANZA_PUNTO:
        if (!m_c.lugarGranada.sector) return;
        LanzaGranada(m_c.lugarGranada.pos, m_c.lugarGranada.sector);
        m_s.m_vista.LookAtPos(CLugarPercibido::En(m_c.lugarGranada.pos, m_c.lugarGranada.sector), PEDIDO_PUNTO);
        return;
    case SUB_ESPERA_ENEMIGO:
        m_c.cuentaGranada = 15;
        return;
    case SUB_ESCANEA_ENEMIGO:
    default:
        m_s.m_vista.StartEscaneo();
        m_c.cuentaGranada = 100;
        return;
    }
}

void CActividadesSoldado::UpdateGranadaEnemigo() {
    CBicho* yo = m_s.m_pBicho;
    CPercepcion p;
    const CParametrosCombate& par = GetParametrosCombate();
    // Takes a fresh type 2 percept into p and uses it up. The copy is needed because the agenda
    // may change before p is read. With any other head nothing is touched and ReactPercepcion can
    // still deal with it.
    auto nuevoEnemigo = [&] {
        CSentidos* s = m_s.m_pSentidos;
        const CPercepcion* c = s && (s->m_bCabezaCambiada || s->m_bRetomarCabeza) ? s->GetAgenda().GetCabeza() : nullptr;
        if (!c || c->tipo != 2) return false;
        p = *c;
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        return true;
    };
    switch (m_s.m_subestado) {
    case SUB_BUSCA_ENEMIGO: {
        const bool hay = nuevoEnemigo();
        if (!hay && m_s.ReactPercepcion(0)) return;
        const int32_t e = EstadoMov();
        if (e == GESTOR_EN_MARCHA) {
            CBicho* c = hay ? GetBichoEstimulo(p.estimulo) : nullptr;
            if (!c) return;
            const float d = GetDistanciaBichos(yo, c);
            // An enemy farther than distanciaGrupo is passed over and the run goes on.
            if (d >= par.distanciaGrupo * par.distanciaGrupo) return;
            // The limit of 10050 is squared, a little over 100 units. At 150 units (22500) he
            // throws, at 90 (8100) he turns to an ordinary reaction instead.
            if (d > DIST2_SIN_GRANADA) {
                m_c.objetivoGranada = p.estimulo;
                SetEstadoGranadaEnemigo(SUB_LANZA_ENEMIGO, true);
            } else {
                TrazaCombate("demasiado cerca para una granada");
                m_s.StartReaccionEstimulo(p.estimulo, 0);
            }
            return;
        }
        SetEstadoGranadaEnemigo(SUB_ESCANEA_ENEMIGO, true);
        return;
    }
    case SUB_LANZA_ENEMIGO: {
        CBicho* b = GetBichoEstimulo(m_c.objetivoGranada);
        if (!b) {
            TrazaCombate("su blanco ya no esta");
            SetEstadoGranadaEnemigo(SUB_BUSCA_ENEMIGO, true);
            return;
        }
        // Tested on every update, so an enemy who closes in during the animation stops the throw.
        // The target is copied because the reaction can end this activity and its state.
        if (GetDistanciaBichos(yo, b) < DIST2_SIN_GRANADA) {
            const CRegistroEstimulo o = m_c.objetivoGranada;
            TrazaCombate("demasiado cerca para una granada");
            m_s.StartReaccionEstimulo(o, 0);
            return;
        }
        // The landing point follows the enemy until the release, so the grenade goes to where he
        // is then and not to where he was when the arm went up.
        ActualizaPosEstimulo(m_c.objetivoGranada);
        m_c.puntoTiro.Set(GetPosEstimulo(m_c.objetivoGranada), GetSectorEstimulo(m_c.objetivoGranada));
        if (--m_c.cuentaGranada > 0) return;
        // If the enemy has left for another scenario, nothing lands, yet the grenade is used up.
        if (IsMismoEscenario(yo->GetSector(), m_c.puntoTiro.sector))
            SueltaGranada(m_c.puntoTiro.pos, m_c.puntoTiro.sector);
        else
            SueltaGranada(nullptr, nullptr);
        if (m_s.m_numGranadas > 0)
            SetEstadoGranadaEnemigo(SUB_ESPERA_ENEMIGO, true);
        else
            m_s.RestoreActividad();
        return;
    }
    case SUB_LANZA_PUNTO:
        if (--m_c.cuentaGranada > 0) return;
        // The point was fixed by LanzaGranada and is not followed. One throw ends the activity,
        // however many grenades are left.
        SueltaGranada(m_c.puntoTiro.pos, m_c.puntoTiro.sector);
        m_s.RestoreActividad();
        return;
    case SUB_ESPERA_ENEMIGO: {
        const bool hay = nuevoEnemigo();
        if (hay) {
            m_c.objetivoGranada = p.estimulo;
            m_c.lugarGranada.Set(GetPosEstimulo(p.estimulo), GetSectorEstimulo(p.estimulo));
        } else if (m_s.ReactPercepcion(0)) {
            return;
        }
        if (--m_c.cuentaGranada > 0) return;
        if (hay) {
            SetEstadoGranadaEnemigo(SUB_LANZA_ENEMIGO, true);
        } else {
            // Without a new enemy he runs to where the last grenade was aimed and looks there.
            m_c.lugarGranada = m_c.puntoTiro;
            SetEstadoGranadaEnemigo(SUB_BUSCA_ENEMIGO, true);
        }
        return;
    }
    case SUB_ESCANEA_ENEMIGO:
        if (m_s.ReactPercepcion(0)) return;
        if (--m_c.cuentaGranada <= 0) m_s.RestoreActividad();
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}

// ---- Activity 11 ----

int32_t CActividadesSoldado::StartGranadaLugar(const float* lugar, CSector* sectorLugar, const float* punto,
                                               CSector* sectorPunto) {
    // The place to throw from and the point to hit must lie in the same scenario. It is checked
    // here, before he sets out, and a refusal leaves m_c as it was.
    if (!lugar || !sectorLugar || !punto || !sectorPunto ||
        GetServiciosMundo()->GetEscenarioSector(sectorLugar) != GetServiciosMundo()->GetEscenarioSector(sectorPunto))
        return 1;
    // Both points are copied first, so the arguments may point into m_c.
    CPuntoCombate l, p;
    l.Set(lugar, sectorLugar);
    p.Set(punto, sectorPunto);
    m_c.lugarGranada = l;
    m_c.puntoTiro = p;
    if (IniciaCombate(0, ACT_GRANADA_LUGAR)) return 0;
    TrazaCombate("va a (%.0f %.0f) a lanzar una granada", double(l.pos[0]), double(l.pos[1]));
    SetEstadoGranadaLugar(SUB_IR_LUGAR, false);
    return 0;
}

void CActividadesSoldado::SetEstadoGranadaLugar(int32_t sub, bool dejar) {
    if (dejar) DejaSubEstadoGranada();
    m_s.SetEstado(sub);
    if (sub == SUB_IR_LUGAR) {
        m_s.m_vista.StartBarrido();
        // A run that cannot start ends the whole activity; there is no scan to fall back on here.
        if (Corre(m_c.lugarGranada.pos, m_c.lugarGranada.sector, true)) m_s.RestoreActividad();
    } else if (sub == SUB_LANZA_LUGAR) {
        if (m_c.puntoTiro.sector) LanzaGranada(m_c.puntoTiro.pos, m_c.puntoTiro.sector);
    } else {
        // Any other sub-state is treated as the pause after a throw.
        m_c.cuentaGranada = 15;
    }
}

void CActividadesSoldado::UpdateGranadaLugar() {
    CSentidos* s = m_s.m_pSentidos;
    switch (m_s.m_subestado) {
    case SUB_IR_LUGAR: {
        const CPercepcion* p = s && s->m_bCabezaCambiada ? s->GetAgenda().GetCabeza() : nullptr;
        // Unlike in the other two activities, a new percept is not reacted to here. He drops the
        // errand and leaves the percept marked as new, so it is not used up.
        if (p && p->tipo > 0) {
            TrazaCombate("deja la granada por algo nuevo (percepcion %d)", p->tipo);
            m_s.RestoreActividad();
            return;
        }
        const int32_t e = EstadoMov();
        if (e == GESTOR_CUMPLIDO)
            SetEstadoGranadaLugar(SUB_LANZA_LUGAR, true);
        else if (e == GESTOR_FALLADO)
            m_s.RestoreActividad();
        return;
    }
    case SUB_LANZA_LUGAR:
        // Percepts are not looked at during the throw, so it is carried through.
        if (--m_c.cuentaGranada > 0) return;
        SueltaGranada(m_c.puntoTiro.pos, m_c.puntoTiro.sector);
        if (m_s.m_numGranadas > 0)
            SetEstadoGranadaLugar(SUB_ESPERA_LUGAR, true);
        else
            m_s.RestoreActividad();
        return;
    case SUB_ESPERA_LUGAR:
        if (m_s.ReactPercepcion(0)) return;
        // The pause leads to no second throw: after 15 updates he goes back to his routine, even
        // with grenades left.
        if (--m_c.cuentaGranada <= 0) m_s.RestoreActividad();
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}
