// Activity 36: the soldier fights hand to hand. He stares at the enemy while a countdown shows over his
// head, gets nervous, runs at him and strikes; a blow whose mark comes while the enemy is within reach
// is an impact. He chases an enemy he lost, scans, and raises the alarm when he cannot reach him.
// Activity 43: the startled look-around, one scan and back.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <cmath>

namespace {

// Usual course: 125 stares, 126 runs, 127 strikes. A lost enemy leads to 128, the chase, and from
// there to 129, the scan; a run that cannot be made leads to 130, the alarm.
constexpr int32_t SUB_MIRA = 125, SUB_CORRE = 126, SUB_GOLPEA = 127, SUB_PERSIGUE = 128, SUB_ESCANEA = 129,
                  SUB_ALARMA = 130;
// ActualizaFlagsGolpe works these out on every update and TablaGolpe matches them against the
// rows. F_PERSIGUE stands in no row's mask.
constexpr uint32_t F_MIRA = 0x1, F_CERCA = 0x2, F_LEJOS = 0x4, F_MOVIDO = 0x8, F_PERDIDO = 0x10, F_PERSIGUE = 0x80;
// Squared distances, to be compared with Dist2: 900 is 30 units and 62500 is 250 units.
constexpr float DIST2_CERCA = 900.0f;
constexpr float DIST2_PREVISION = 62500.0f;
constexpr int32_t CAUSA_GOLPE = 21;
constexpr int32_t POSTURA_TUMBADO = 11;
constexpr uint32_t EST_NERVIOSO = 0x2;

// dejar tells whether the sub-state being left is first undone by DejaSubEstadoGolpe. It is false
// where one run follows another, so the movement is not stopped just to be ordered again.
struct CFilaGolpe {
    uint32_t mascara;
    int32_t sub;
    bool dejar;
};
// The sub-state tables: the first row whose mask meets the flags is taken.
constexpr CFilaGolpe T125[] = {{F_PERDIDO, SUB_PERSIGUE, true}, {F_MOVIDO, SUB_CORRE, true}};
// Row order is priority. With F_MOVIDO and F_CERCA both set, as for an enemy 20 units away who is
// off the expected place, he runs again; he strikes only when F_CERCA comes without F_MOVIDO.
constexpr CFilaGolpe T126[] = {{F_PERDIDO, SUB_PERSIGUE, false}, {F_MOVIDO, SUB_CORRE, false}, {F_CERCA, SUB_GOLPEA, true}};
constexpr CFilaGolpe T127A[] = {{F_PERDIDO, SUB_PERSIGUE, true}};
// The A tables are tried on every update, the B tables only when the sub-state's countdown has run
// out. An enemy who steps back therefore does not cut short a blow already begun.
constexpr CFilaGolpe T127B[] = {{F_LEJOS, SUB_CORRE, true}};
constexpr CFilaGolpe T128[] = {{F_CERCA, SUB_GOLPEA, true}, {F_LEJOS, SUB_CORRE, false}};
constexpr CFilaGolpe T129[] = {{F_CERCA, SUB_GOLPEA, true}, {F_LEJOS, SUB_CORRE, true}};
constexpr CFilaGolpe T130A[] = {{F_PERDIDO, SUB_PERSIGUE, true}};
constexpr CFilaGolpe T130B[] = {{F_CERCA, SUB_GOLPEA, true}, {F_LEJOS, SUB_CORRE, true}};
struct CTablaGolpe {
    const CFilaGolpe* filas;
    int32_t n;
};
template <size_t N>
constexpr CTablaGolpe T(const CFilaGolpe (&f)[N]) {
    return {f, int32_t(N)};
}
// The enum below indexes this array, so both must keep the same order. A new table needs an entry
// at the same place in each.
constexpr CTablaGolpe kTablas[] = {T(T125), T(T126), T(T127A), T(T127B), T(T128), T(T129), T(T130A), T(T130B)};
enum { TB125, TB126, TB127A, TB127B, TB128, TB129, TB130A, TB130B };

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// A unit that ends a climb stands on the very border of the ledge's sector, which by its own test does
// not hold him, and the path tool refuses a goal outside its sector: the goal is drawn into the sector.
void MeteEnSector(float* pos, const CSector* sector) {
    // The test and the shift work in plan, so the height stays as it was. A null sector skips the
    // loop, and after 16 steps the point is kept even if it still lies outside.
    for (int i = 0; sector && i < 16 && !sector->ContainsPunto(pos[0], pos[1]); ++i)
        sector->MovePuntoHaciaCentro(&pos[0], &pos[1], 0.2f);
}

// Where the enemy himself stands, as a goal.
void GetPosPropia(const CRegistroEstimulo& o, float* pos, CSector** sector) {
    const float* q = GetPosEstimulo(o);
    for (int i = 0; i < 3; ++i)
        pos[i] = q[i];
    *sector = GetSectorEstimulo(o);
    MeteEnSector(pos, *sector);
}

// Only his sight cone turns to the enemy: the body keeps its facing, so a staring soldier does not
// swing round, and a running one keeps to his path.
void GiraCabezaHacia(CComponenteVista& vista, const CRegistroEstimulo& enemigo) {
    CLugarPercibido l;
    const float* q = GetPosEstimulo(enemigo);
    for (int i = 0; i < 3; ++i)
        l.pos[i] = q[i];
    l.sector = GetSectorEstimulo(enemigo);
    vista.MirarPunto(l, 73);
}

} // namespace

// tabla is one of the TB values and is not range checked. On true the new sub-state has already
// been entered, possibly even another activity, so callers have to leave their own step there.
bool CActividadesSoldado::TablaGolpe(int32_t tabla) {
    const CTablaGolpe& t = kTablas[tabla];
    for (int32_t i = 0; i < t.n; ++i)
        if (t.filas[i].mascara & m_c.flagsGolpe) {
            SetEstadoGolpear(t.filas[i].sub, t.filas[i].dejar);
            return true;
        }
    return false;
}

// Picks the goal of a run: the place foreseen by the tracking or the enemy's own. The foreseen one
// is used when the soldier is not looking at him, or when it lies ahead and the enemy is more than
// 250 units away. Without a foreseen sector it is the enemy's own place.
void CActividadesSoldado::GetPosObjetivo(float* pos, CSector** sector) const {
    CBicho* yo = m_s.m_pBicho;
    const CRegistroEstimulo& o = m_c.objetivoGolpe;
    float prevista[3];
    CSector* sp = nullptr;
    m_c.seguimiento.GetPosPrevista(prevista, &sp);
    bool usaPrevista = !m_s.m_vista.IsMirandoA(&o);
    if (!usaPrevista && sp) {
        const uint32_t a = yo->GetAngulo();
        // The angle is a full turn spread over 32 bits: 0x40000000 gives a quarter turn, about
        // 1.571 radians.
        const float ang = float(double(a) * (2.0 * 3.14159265358979 / 4294967296.0));
        const float* p = yo->GetPosicion();
        // Length of the way to the foreseen place along his facing; negative means behind him.
        // Facing along x from the origin, a foreseen (300, 50) gives 300. With the enemy 260 units
        // away (67600) it is used, with him at 240 (57600) it is not.
        const float proy = (prevista[0] - p[0]) * std::cos(ang) + (prevista[1] - p[1]) * std::sin(ang);
        usaPrevista = proy > 0.0f && Dist2(p, GetPosEstimulo(o)) > DIST2_PREVISION;
    }
    if (usaPrevista && sp) {
        for (int i = 0; i < 3; ++i)
            pos[i] = prevista[i];
        *sector = sp;
        MeteEnSector(pos, sp);
        return;
    }
    GetPosPropia(o, pos, sector);
}

int32_t CActividadesSoldado::StartGolpear(const CRegistroEstimulo& enemigo) {
    // Worked on as a copy, because the argument may refer to state that changes while the current
    // activity is being left.
    const CRegistroEstimulo e = enemigo;
    if (e.IsVacio()) return 1;
    m_c.objetivoGolpe = e;
    // A nonzero result means he cannot leave what he is doing yet. The fight is put off, which
    // still counts as a successful start.
    if (const int32_t r = m_s.ExitModo(0)) {
        AplazaCombate(r, ACT_GOLPEAR);
        return 0;
    }
    m_c.seguimiento.Update(e, m_c.relojGolpe);
    m_c.flagsGolpe |= F_MIRA;
    // A soldier already alarmed skips the stare and runs at once.
    const bool nervioso = m_s.m_alerta || m_s.m_cuentaCalma > 0 || m_s.m_bSiempreNervioso;
    m_s.EnterActividad(ACT_GOLPEAR, 0);
    CBicho* b = GetBichoEstimulo(e);
    TrazaCombate("pelea cuerpo a cuerpo con %s", b ? b->GetNombre() : "-");
    SetEstadoGolpear(nervioso ? SUB_CORRE : SUB_MIRA, false);
    return 0;
}

// The sub-state is undone first, while m_subestado still tells what has to be stopped.
void CActividadesSoldado::ExitGolpear() {
    DejaSubEstadoGolpe();
    m_c.flagsGolpe = 0;
    m_c.objetivoGolpe.Clear();
}

// Undoes what entering the current sub-state started, so it must run before SetEstado changes it.
// The alarm has nothing to undo here.
void CActividadesSoldado::DejaSubEstadoGolpe() {
    switch (m_s.m_subestado) {
    case SUB_CORRE:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        break;
    case SUB_GOLPEA:
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        break;
    case SUB_PERSIGUE:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_c.flagsGolpe &= ~F_PERSIGUE;
        break;
    case SUB_ESCANEA:
        m_s.m_vista.ResetVista();
        m_s.ClearIndicador();
        break;
    case SUB_MIRA:
        m_s.ClearIndicador();
        break;
    default:
        break;
    }
}

// Turns the head of the senses' agenda into flags. True means that the activity was ended or
// handed to ReactPercepcion, and the caller must not go on with the fight.
bool CActividadesSoldado::ActualizaFlagsGolpe() {
    // F_PERDIDO alone outlives the update; the others have to be earned again from the present
    // percept.
    m_c.flagsGolpe &= F_PERDIDO;
    CSentidos* s = m_s.m_pSentidos;
    const CPercepcion* p = s ? s->GetAgenda().GetCabeza() : nullptr;
    CBicho* enemigo = GetBichoEstimulo(m_c.objetivoGolpe);
    if (!p) {
        m_c.flagsGolpe = F_PERDIDO;
        return false;
    }
    CBicho* quien = GetBichoEstimulo(p->estimulo);
    switch (p->tipo) {
    case 1:
        if (quien == enemigo) {
            m_s.ClearIndicador();
            m_s.RestoreActividad();
            return true;
        }
        m_c.flagsGolpe = F_PERDIDO;
        return false;
    case 3:
    case 5:
    case 6: {
        // The percept is copied because p points into the agenda. Whoever it shows becomes the new
        // target, even if he is not the former one.
        const CPercepcion c = *p;
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        m_c.flagsGolpe = (m_c.flagsGolpe & ~F_PERDIDO) | F_MIRA;
        m_c.objetivoGolpe = c.estimulo;
        float pos[3];
        CSector* sector = nullptr;
        // The goal is taken before the tracking learns the new position. F_MOVIDO thus means that
        // the goal held so far is more than one unit from where the enemy is now perceived.
        GetPosObjetivo(pos, &sector);
        const float* aqui = GetPosEstimulo(c.estimulo);
        if (!sector || Dist2(pos, aqui) > 1.0f) m_c.flagsGolpe |= F_MOVIDO;
        m_c.seguimiento.Update(c.estimulo, m_c.relojGolpe);
        // One of the two is set, never both: at exactly 30 units he counts as far.
        m_c.flagsGolpe |= Dist2(m_s.m_pBicho->GetPosicion(), aqui) >= DIST2_CERCA ? F_LEJOS : F_CERCA;
        return false;
    }
    case 24:
        // A type 24 percept caused by the enemy gives a place but not the man. The tracking takes
        // the place, the target record stays, and F_LEJOS with F_MOVIDO makes the tables choose a
        // run.
        if (p->bloqueC.fuente.Get() && p->bloqueC.fuente.Get() == enemigo) {
            m_c.seguimiento.Update(p->estimulo, m_c.relojGolpe);
            m_c.flagsGolpe = (m_c.flagsGolpe & ~(F_CERCA | F_PERDIDO)) | F_MIRA | F_LEJOS | F_MOVIDO;
            return false;
        }
        break;
    case 7:
    case 15:
        m_c.flagsGolpe = F_PERDIDO;
        return false;
    default:
        break;
    }
    if (!(s->m_bCabezaCambiada || s->m_bRetomarCabeza)) {
        // Nothing new to react to: the enemy is simply not perceived.
        m_c.flagsGolpe = F_PERDIDO;
        return false;
    }
    m_s.ReactPercepcion(1);
    return true;
}

void CActividadesSoldado::ImpactoGolpe() {
    CBicho* yo = m_s.m_pBicho;
    // The target may have gone since the blow began; then there is neither impact nor noise.
    CBicho* otro = m_c.objetivoGolpe.bicho.Get();
    if (!otro) return;
    CDatosImpacto d;
    // The impact carries the striker's own position and sector, not the victim's. The record lives
    // on the stack, so it is valid only during the message call.
    d.fuente = yo;
    d.causa.Set(CAUSA_GOLPE, -1, nullptr);
    for (int i = 0; i < 3; ++i)
        d.pos[i] = yo->GetPosicion()[i];
    d.sector = yo->GetSector();
    TrazaCombate("golpea a %s", otro->GetNombre());
    otro->RecibeMensaje(5, &d);
    AddRuido(Codigo4("CACU"), yo->GetPosicion(), yo->GetSector(), yo);
}

// Enters a sub-state and may move on by itself: a run that cannot start becomes the alarm, a chase
// that cannot start becomes the scan. Neither of those moves on again, so the nesting stays
// shallow. Undoing the old sub-state has to precede SetEstado.
void CActividadesSoldado::SetEstadoGolpear(int32_t sub, bool dejar) {
    CBicho* yo = m_s.m_pBicho;
    if (dejar) DejaSubEstadoGolpe();
    m_s.SetEstado(sub);
    const CParametrosCombate& par = GetParametrosCombate();
    auto giraCabeza = [&] {
        if (m_c.flagsGolpe & F_MIRA) GiraCabezaHacia(m_s.m_vista, m_c.objetivoGolpe);
    };
    // The run at him: 0 when he set off, 1 when he cannot, 2 when a long detour makes him raise the alarm
    // instead. A point ahead of him that no way reaches (up a ledge, over water) is his own place.
    auto corre = [&]() -> int32_t {
        float pos[3];
        CSector* sector = nullptr;
        GetPosObjetivo(pos, &sector);
        if (Corre(pos, sector, true)) {
            float propia[3];
            CSector* sectorPropio = nullptr;
            GetPosPropia(m_c.objetivoGolpe, propia, &sectorPropio);
            // When the refused goal was already the enemy's own place, within one unit in the same
            // sector, asking again would give the same answer.
            if (sectorPropio == sector && Dist2(propia, pos) <= 1.0f) return 1;
            for (int i = 0; i < 3; ++i)
                pos[i] = propia[i];
            if (Corre(pos, sectorPropio, true)) return 1;
        }
        const float d2 = Dist2(yo->GetPosicion(), pos);
        const float l = m_s.m_pGestor ? m_s.m_pGestor->GetLongitudCamino() : 0.0f;
        return d2 < 1e8f && l > 600.0f && l > 4.0f * d2 ? 2 : 0;
    };
    switch (sub) {
    case SUB_MIRA:
        m_s.m_vista.ResetVista();
        giraCabeza();
        m_c.ticksActividad = par.tiempoApuntandoFijo;
        return;
    case SUB_CORRE: {
        m_s.m_vista.ResetVista();
        giraCabeza();
        Enerva();
        yo->Flags(11) |= EST_NERVIOSO;
        const int32_t r = corre();
        if (r == 1) {
            TrazaCombate("no puede correr hacia el");
            SetEstadoGolpear(SUB_ALARMA, true);
        } else if (r == 2) {
            TrazaCombate("el rodeo es muy largo: corre a dar la alarma");
            // Copied because starting the shout can end this activity, and ExitGolpear clears the
            // stored target.
            const CRegistroEstimulo o = m_c.objetivoGolpe;
            StartGritarQuieto(o);
        }
        return;
    }
    case SUB_GOLPEA: {
        giraCabeza();
        CBicho* otro = m_c.objetivoGolpe.bicho.Get();
        // An enemy lying down is kicked. Otherwise the low bit of a random number picks one of two
        // blows, and that number is drawn only in this case.
        const char* golpe = otro && otro->GetPostura() == POSTURA_TUMBADO ? "GOLPEAR_PATADA"
                            : (m_s.m_aleatorio.Next() & 1u)            ? "GOLPEAR"
                                                                        : "GOLPEAR_2";
        PlayPropia(golpe);
        // May be negative when no animation was started; UpdateGolpear then falls back on the
        // halfway mark.
        m_c.golpe = m_s.m_animPropia;
        m_c.ticksGolpe = par.ticksEntreGolpes;
        return;
    }
    case SUB_PERSIGUE: {
        m_s.m_vista.ResetVista();
        const int32_t r = corre();
        if (r == 0) {
            m_c.flagsGolpe |= F_PERSIGUE;
            TrazaCombate("le persigue");
        } else {
            // A way that is too long counts as a failure here, unlike in SUB_CORRE. The run may
            // already be under way in that case, and passing true stops it.
            SetEstadoGolpear(SUB_ESCANEA, true);
        }
        return;
    }
    case SUB_ESCANEA:
        m_s.SetIndicadorTemporal(2, -1);
        m_s.m_vista.ResetVista();
        m_c.ticksActividad = 85;
        m_s.m_vista.StartEscaneo();
        return;
    case SUB_ALARMA:
    default:
        m_c.ticksActividad = 100;
        DaAlarma(true);
        return;
    }
}

// Order matters: the clock is advanced before the flags are worked out, since the tracking is
// stamped with it, and the flags must be fresh before a table is consulted.
void CActividadesSoldado::UpdateGolpear() {
    // The clock goes back to 0 at MAX_CUENTA, so it can neither overflow nor turn negative, which
    // the loading check would refuse.
    m_c.relojGolpe = m_c.relojGolpe < CEstadoCombate::MAX_CUENTA ? m_c.relojGolpe + 1 : 0;
    if (ActualizaFlagsGolpe()) return;
    if (m_s.m_modo != 2 || m_s.m_actividad != ACT_GOLPEAR) return;
    CBicho* yo = m_s.m_pBicho;
    if (!GetBichoEstimulo(m_c.objetivoGolpe)) {
        TrazaCombate("su enemigo ya no esta");
        m_s.RestoreActividad();
        return;
    }
    if (m_c.ticksActividad > 0) --m_c.ticksActividad;
    const CParametrosCombate& par = GetParametrosCombate();
    const int32_t e = EstadoMov();
    auto giraCabeza = [&] {
        if (m_c.flagsGolpe & F_MIRA) GiraCabezaHacia(m_s.m_vista, m_c.objetivoGolpe);
    };
    switch (m_s.m_subestado) {
    case SUB_MIRA:
        if (TablaGolpe(TB125)) {
            Enerva();
            return;
        }
        giraCabeza();
        if (m_c.ticksActividad > 0) --m_c.ticksActividad;
        // The indicator goes from 20 down to 0 as the stare runs out: with a full time of 100, 50
        // ticks left show 10. The full time is a divisor and must be above zero.
        m_s.SetIndicadorTemporal(m_c.ticksActividad * 20 / par.tiempoApuntandoFijo, 50);
        if (m_c.ticksActividad == 0) {
            Enerva();
            SetEstadoGolpear(SUB_CORRE, true);
        }
        return;
    case SUB_CORRE:
        if (TablaGolpe(TB126)) return;
        giraCabeza();
        // He arrived but no row applied, so the run is ordered again towards a freshly computed
        // goal.
        if (e == GESTOR_CUMPLIDO)
            SetEstadoGolpear(SUB_CORRE, false);
        else if (e == GESTOR_FALLADO)
            SetEstadoGolpear(SUB_ALARMA, true);
        return;
    case SUB_GOLPEA: {
        if (TablaGolpe(TB127A)) return;
        giraCabeza();
        if ((m_c.flagsGolpe & F_MIRA) && m_s.m_pGestor) {
            float pos[3];
            CSector* sector = nullptr;
            GetPosObjetivo(pos, &sector);
            // A turn is ordered only when no movement is in progress, so one under way is not
            // restarted on every update.
            if (e != GESTOR_EN_MARCHA) m_s.m_pGestor->RunGirarHaciaPunto(pos, 0);
        }
        if (m_c.ticksGolpe > 0) --m_c.ticksGolpe;
        // The blow lands at its mark; a blow without one lands halfway.
        int32_t marca = m_c.golpe >= 0 ? m_s.m_reproductor.GetMarcaTiempo(m_c.golpe, nullptr) : -1;
        // With 30 ticks between blows and no usable mark, the mark becomes 15. ticksGolpe counts
        // down, so the blow lands with 15 ticks left, and the equality test lets it land once.
        if (marca < 0 || marca > par.ticksEntreGolpes) marca = par.ticksEntreGolpes / 2;
        CBicho* otro = m_c.objetivoGolpe.bicho.Get();
        // Both tests are needed: F_CERCA comes from what he perceives, while the distance uses
        // where the enemy really stands at that moment.
        if ((m_c.flagsGolpe & F_CERCA) && m_c.ticksGolpe == marca && otro &&
            Dist2(yo->GetPosicion(), otro->GetPosicion()) < par.distanciaGolpe * par.distanciaGolpe)
            ImpactoGolpe();
        if (m_c.ticksGolpe == 0) {
            m_c.ticksActividad = 40;
            // If the enemy is not far, SUB_GOLPEA is entered again, which stops the old animation,
            // chooses a new blow and refills the countdown.
            if (!TablaGolpe(TB127B)) SetEstadoGolpear(SUB_GOLPEA, true);
        }
        return;
    }
    case SUB_PERSIGUE:
        if (TablaGolpe(TB128)) return;
        if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) SetEstadoGolpear(SUB_ESCANEA, true);
        return;
    case SUB_ESCANEA:
        if (TablaGolpe(TB129)) return;
        if (m_c.ticksActividad == 0) m_s.RestoreActividad();
        return;
    case SUB_ALARMA:
        giraCabeza();
        // Losing the enemy breaks off the alarm at once, whereas his being near or far is
        // considered only after the countdown. With no flag that fits, he returns to his routine.
        if (TablaGolpe(TB130A)) return;
        if (m_c.ticksActividad == 0 && !TablaGolpe(TB130B)) m_s.RestoreActividad();
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}

int32_t CActividadesSoldado::StartMirarAlrededor() {
    // Nonzero means the activity was not entered now, so neither his movement nor his sight may be
    // touched.
    if (IniciaCombate(1, ACT_MIRAR_ALREDEDOR)) return 0;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_vista.StartEscaneo();
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetPrioridadInterrupcion(0);
    m_s.SetIndicadorTemporal(2, -1);
    TrazaCombate("mira alrededor");
    return 0;
}

void CActividadesSoldado::UpdateMirarAlrededor() {
    if (m_s.ReactPercepcion(0)) return;
    if (m_s.m_vista.GetTipoEstado() != 0) {
        m_s.ClearIndicador();
        m_s.RestoreActividad();
    }
}
