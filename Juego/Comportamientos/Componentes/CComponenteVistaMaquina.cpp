// The look component's per-tick machine: following, watching, turning to a point, glancing, sweeping
// and scanning, and the head angle handed to the model and the sight cone.
#include "Juego/Comportamientos/AS_Sentidos/LineaVision.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"

#include <cmath>
#include <cstdlib>

namespace {

// The scan program: per probe row, five steps {kind, value}: 0 end, 1 turn the body by value degrees,
// 2 glance value times, 3 wait value ticks.
struct CPasoEscaneo {
    int16_t tipo, valor;
};
// The row number is the m_sondeo mask from ProbeEscaneo: bit 0 is -45 degrees, bit 1 is 45, bit 2
// is 135 and bit 3 is -135. With -45 and 135 open the mask is 1 + 4 = 5, and row 5 turns by -45
// and then by 180, ending at 135. Steps left out are zero, so kind 0 closes each row.
constexpr CPasoEscaneo kEscaneo[16][5] = {
    {{3, 8}},
    {{1, -45}, {3, 8}},
    {{1, 45}, {3, 8}},
    {{2, 2}},
    {{1, 135}, {3, 8}},
    {{1, -45}, {1, 180}},
    {{1, 90}, {2, 2}},
    {{2, 2}, {1, 135}, {3, 8}},
    {{1, -135}, {3, 8}},
    {{1, -90}, {2, 2}},
    {{1, 45}, {3, 8}, {1, 180}, {3, 8}},
    {{2, 2}, {1, -135}, {3, 8}},
    {{1, 180}, {3, 8}, {2, 2}},
    {{1, -90}, {2, 2}, {1, -135}, {3, 8}},
    {{1, 90}, {2, 2}, {1, 135}, {3, 8}},
    {{1, 90}, {2, 2}, {1, 180}, {2, 2}},
};
// Top bit of m_pasoEscaneo, set once the current step has been started; the bits below it hold the
// step's index in the row.
constexpr uint32_t PASO_EMPEZADO = 0x80000000u;

// Degrees to a binary angle, rounded: a step of 12 degrees then lands five times on 60.
uint32_t Grados(float g) {
    // The signed 64-bit step lets negative angles wrap: -45 becomes 0xE0000000, the same direction
    // as 315.
    return uint32_t(int64_t(std::llround(double(g) * 4294967296.0 / 360.0)));
}
float EnGrados(uint32_t a) {
    // Read as signed, so the result runs from -180 up to but not including 180; 0xE0000000 gives
    // -45.
    return float(double(int32_t(a)) * 180.0 / 2147483648.0);
}
uint32_t Abs(uint32_t a) {
    // Size of a turn whichever way it goes. A half turn, 0x80000000, maps to itself and, compared
    // unsigned, is the largest value.
    return int32_t(a) < 0 ? 0u - a : a;
}

} // namespace

// Moves the head by one step and snaps it to the target when no more than a step is left, so it
// cannot overshoot. From 0 towards 60 at 12 a call, the fourth call reaches 48, sees 12 left and
// lands on 60. Called again on the target it steps off, snaps back and returns true once more,
// which lets a caller count ticks while the head holds.
bool CComponenteVista::StepCabeza() {
    m_cabeza += m_velocidadCabeza;
    if (Abs(m_objetivo - m_cabeza) <= Abs(m_velocidadCabeza)) {
        m_cabeza = m_objetivo;
        return true;
    }
    return false;
}

// One tick of a glance. At each side the head holds while m_contador runs from 8 down to 0, then
// target and speed change sign. Two repetitions from 60 go to 60, to -60 and back to 0.
void CComponenteVista::PasoVistazo() {
    if (StepCabeza()) {
        const int32_t c = m_contador;
        m_contador = c - 1;
        if (c == 0) {
            m_contador = 8;
            const int32_t antes = m_repeticiones;
            m_repeticiones = antes - 1;
            m_objetivo = 0u - m_objetivo;
            m_velocidadCabeza = 0u - m_velocidadCabeza;
            // The last side has been held, so the head goes back to the centre. With the counter
            // at 0 the arrival there counts at once and takes m_repeticiones to -1, the value
            // callers test for the end.
            if (antes == 1) {
                m_objetivo = 0;
                m_contador = 0;
            }
        }
    }
}

void CComponenteVista::PasoBarrido(int32_t ticks) {
    if (ticks == 1) {
        if (StepCabeza()) {
            m_objetivo = m_objetivo == m_limite1 ? m_limite2 : m_limite1;
            m_velocidadCabeza = 0u - m_velocidadCabeza;
        }
        return;
    }
    // Several ticks at once: the whole travel is worked out and folded back at the limits. With
    // limits -45 and 45, head at 0 heading for 45 and 5.625 degrees a tick, 16 ticks make 90: 45
    // up to the limit, 45 back, so the head ends at 0 heading for -45 with its speed reversed.
    const float l1 = EnGrados(m_limite1), l2 = EnGrados(m_limite2);
    const float amplitud = std::fabs(l1 - l2);
    const int32_t vuelta = int32_t(2.0f * amplitud);
    const bool positiva = int32_t(m_velocidadCabeza) >= 0;
    // Also keeps the remainder below from dividing by zero, since widths under half a degree
    // truncate to 0 here.
    if (vuelta <= 0) {
        // A sweep of no width stays where it is.
        return;
    }
    // A full there-and-back returns the head to the same place and direction, so only the
    // remainder matters.
    int32_t d = int32_t(EnGrados(m_velocidadCabeza) * float(ticks)) % vuelta;
    if (d < 0) d = -d;
    float dist = float(d);
    bool dir = positiva;
    float prev = EnGrados(m_cabeza), cur = EnGrados(m_objetivo);
    for (int guarda = 0; dist >= std::fabs(cur - prev) && guarda < 8; ++guarda) {
        dist -= std::fabs(cur - prev);
        dir = !dir;
        prev = cur;
        cur = cur == l2 ? l1 : l2;
    }
    m_cabeza = Grados(dir ? prev + dist : prev - dist);
    m_objetivo = Grados(cur);
    if (dir != positiva) m_velocidadCabeza = 0u - m_velocidadCabeza;
}

void CComponenteVista::UpdateSeguir() {
    if (m_estimulo.IsVacio() || !GetSectorEstimulo(m_estimulo)) {
        SetEstado(PERDIDO);
        return;
    }
    const bool visto = IsMirandoA(&m_estimulo);
    if (visto) ActualizaPosEstimulo(m_estimulo);
    // The stimulus has been handed to other calls since the first test, so it is tested again
    // before its position and sector are used.
    if (m_estimulo.IsVacio() || !GetSectorEstimulo(m_estimulo)) {
        SalirEstado();
        AplicaConoNormal();
        m_estado = PERDIDO;
        return;
    }
    const uint32_t antes = m_objetivo;
    CalcAnguloObjetivo(GetPosEstimulo(m_estimulo), GetSectorEstimulo(m_estimulo), true);
    SnapCabeza(GetPosEstimulo(m_estimulo));
    // The body turns only while the target angle keeps changing and lies more than 5 degrees off.
    // Otherwise following ends, in MIRANDO if the stimulus was seen this tick and in PERDIDO if
    // not.
    if (m_objetivo != antes && Abs(m_objetivo) > Grados(5.0f)) {
        GiraCuerpo();
        return;
    }
    SetEstado(visto ? MIRANDO : PERDIDO);
}

void CComponenteVista::UpdateMirando() {
    if (!IsMirandoA(&m_estimulo)) {
        SetEstado(PERDIDO);
        return;
    }
    ActualizaPosEstimulo(m_estimulo);
    if (m_estimulo.IsVacio() || !GetSectorEstimulo(m_estimulo)) {
        SetEstado(PERDIDO);
        return;
    }
    SnapCabeza(GetPosEstimulo(m_estimulo));
    CalcAnguloObjetivo(GetPosEstimulo(m_estimulo), GetSectorEstimulo(m_estimulo), true);
    GiraCuerpo();
    ApplyConoPedido();
}

// The angle to the point is worked out anew each tick, so it stays right if the unit moves or
// turns.
void CComponenteVista::UpdateMirarPunto() {
    CalcAnguloObjetivo(m_punto, m_sectorPunto, false);
    if (const VistaTriangular* v = Cono())
        if (Abs(v->GetDireccionCabeza() - m_objetivo) <= Grados(5.0f)) ApplyConoPedido();
    m_velocidadCabeza = Grados(10.0f);
    // The signed difference picks the shorter way round. From 170 to -160 it is 330, which wraps
    // to -30, so the head goes up through 180 instead of back through 0.
    if (int32_t(m_cabeza - m_objetivo) >= 0) m_velocidadCabeza = 0u - m_velocidadCabeza;
    m_cabeza += m_velocidadCabeza;
    if (Abs(m_objetivo - m_cabeza) <= Abs(m_velocidadCabeza)) m_cabeza = m_objetivo;
}

// Leaves the mask at 0 without a cone, a unit or an eye sector, which selects the row that just
// waits. Otherwise it tests a point 15 units away at eye height in four diagonal directions, and a
// bit needs both a sector under the point and a clear line to it.
void CComponenteVista::ProbeEscaneo() {
    m_sondeo = 0;
    const VistaTriangular* v = Cono();
    if (!v || !m_pBicho) return;
    CPosOjos ojos;
    v->GetPosOjos(&ojos);
    if (!ojos.sector) return;
    // The order fixes the bit numbers, and the rows of kEscaneo depend on it.
    static const float giros[4] = {-45.0f, 45.0f, 135.0f, -135.0f};
    for (int i = 0; i < 4; ++i) {
        const float r = RadianesDeAngulo(m_pBicho->GetAngulo() + Grados(giros[i]));
        const float p[3] = {ojos.pos[0] + 15.0f * std::cos(r), ojos.pos[1] + 15.0f * std::sin(r),
                            ojos.pos[2]};
        CSector* s = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), p);
        if (s && IsLineaVisionLibre(ojos.pos, ojos.sector, p, s, m_pBicho, nullptr)) m_sondeo |= 1 << i;
    }
}

// Each step takes a starting call, which sets PASO_EMPEZADO, and then polling calls until it is
// done. An index past the row reads as kind 0 and ends the scan.
void CComponenteVista::UpdateEscaneo() {
    const uint32_t indice = m_pasoEscaneo & ~PASO_EMPEZADO;
    const CPasoEscaneo paso = indice < 5 ? kEscaneo[m_sondeo & 15][indice] : CPasoEscaneo{0, 0};
    if (!(m_pasoEscaneo & PASO_EMPEZADO)) {
        switch (paso.tipo) {
        case 0:
            SetEstado(ESCANEO_ACABADO);
            return;
        case 1:
            m_objetivo = Grados(float(paso.valor));
            m_bGiroBajoVentana = 0;
            GiraCuerpo();
            break;
        case 2:
            m_contador = 8;
            m_repeticiones = paso.valor;
            m_objetivo = Grados(60.0f);
            m_velocidadCabeza = Grados(12.0f);
            break;
        default:
            m_contador = paso.valor;
            break;
        }
        m_pasoEscaneo |= PASO_EMPEZADO;
        return;
    }
    bool fin = false;
    switch (paso.tipo) {
    case 1: {
        // A failed turn ends the step just as a finished one does, so the scan goes on; without a
        // manager the turn counts as done.
        const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_CUMPLIDO;
        fin = e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO;
        break;
    }
    case 2:
        PasoVistazo();
        fin = m_repeticiones == -1;
        break;
    default: {
        const int32_t c = m_contador;
        m_contador = c - 1;
        fin = c == 0;
        break;
    }
    }
    // Storing the bare index also clears PASO_EMPEZADO, so the next call starts the following
    // step.
    if (fin) m_pasoEscaneo = indice + 1;
}

void CComponenteVista::UpdateCabeza() {
    if (!m_pBicho) return;
    VistaTriangular* v = Cono();
    const bool t = m_pPostura && m_pPostura->IsCambiandoModo();
    const bool w = m_pPostura && m_pPostura->GetModo() == CEstadoAnimacionUnidad::VENTANA_ABAJO;
    const bool ventana = m_pPostura && m_pPostura->IsEnVentana();
    const bool p = false; // a player's unit with its own head rule: the soldier never is one
    // Head and cone both already point straight ahead, so the joint is switched off and the cone
    // is left untouched.
    const bool recta = !t && !w && !p && v && v->GetDireccionCabeza() == m_cabeza && m_cabeza == 0;
    auto limita = [](uint32_t h) {
        const uint32_t noventa = Grados(90.0f);
        if (int32_t(h) > int32_t(noventa)) return noventa;
        if (int32_t(h) < -int32_t(noventa)) return 0u - noventa;
        return h;
    };
    uint32_t angulo;
    // Away from the window the low window posture shifts the angle by -90, and a posture change
    // forces 0. At the window the clamped angle is halved as a signed number, so -60 gives -30.
    if (w && !ventana)
        angulo = m_cabeza - Grados(90.0f);
    else if (t)
        angulo = 0;
    else if ((w || p) && ventana)
        angulo = uint32_t(int32_t(limita(m_cabeza)) / 2);
    else
        angulo = limita(m_cabeza);
    const bool articulacion = !(recta || t || (w && ventana));
    // The figure has no head joint of its own: the upper body turns with the head.
    m_pBicho->ModeloOp8(articulacion, int32_t(angulo));
    if (!recta && v) v->SetDireccionCabeza(angulo);
}

void CComponenteVista::Update(int32_t ticks) {
    if (!m_bActivo || !m_pBicho) return;
    // An inactive unit gets its head straightened and its cone switched off, and returns before
    // UpdateCabeza could set them again.
    if (m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) {
        m_pBicho->ModeloOp8(false, 0);
        if (VistaTriangular* v = Cono()) v->Activa(false);
        SetEstado(AL_FRENTE);
        return;
    }
    // A pause stops the state machine, while UpdateCabeza below still passes the current angle on.
    if (!m_bPausado) {
        switch (m_estado) {
        case SIGUIENDO:
            UpdateSeguir();
            break;
        case GIRANDO_A_PUNTO:
        case GIRANDO_A_PUNTO_B: {
            SnapCabeza(m_punto);
            // Without a manager the turn counts as done. A failed turn leads to INALCANZABLE only
            // from GIRANDO_A_PUNTO; the B state stays as it is.
            const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_CUMPLIDO;
            if (e == GESTOR_CUMPLIDO)
                SetEstado(m_estado == GIRANDO_A_PUNTO ? MIRANDO_PUNTO : TRAS_GIRO_B);
            else if (e == GESTOR_FALLADO && m_estado == GIRANDO_A_PUNTO)
                SetEstado(INALCANZABLE);
            break;
        }
        case VISTAZO:
            PasoVistazo();
            if (m_repeticiones == -1) SetEstado(VISTAZO_ACABADO);
            break;
        case ESCANEO:
            UpdateEscaneo();
            break;
        case BARRIDO:
            PasoBarrido(ticks);
            break;
        case CABEZA_A_PUNTO:
            UpdateMirarPunto();
            break;
        case MIRANDO:
            UpdateMirando();
            break;
        case MIRANDO_PUNTO:
            ApplyConoPedido();
            break;
        default:
            break;
        }
    }
    UpdateCabeza();
}
