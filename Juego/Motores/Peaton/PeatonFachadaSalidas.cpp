// Leaving a facade: the drop to the floor at its foot or from any height, the climb over the top edge
// onto the floor beyond (or over the fence standing there), taking hold of the gutter along the top edge,
// and squeezing in through a window of the wall.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {
// The SUBIDA pair is the height gained in StartSalirPorArriba, the AVANCE pair the distance ahead
// at which ColocaTrasBorde looks for a floor. Each pair holds one value for the plain edge and one
// for the fence.
constexpr float SUBIDA_SALIDA = 44.29f, SUBIDA_VALLA = 24.42f;
constexpr float AVANCE_SALIDA = 25.18f, AVANCE_VALLA = 39.68f;
// Outline value worn only while passing over the edge; EndSalirPorArriba replaces it with
// `m_valorContorno`.
constexpr float CONTORNO_SALIDA = 8.0f;
constexpr int32_t POSTURA_CAYENDO = 8, POSTURA_DE_PIE_F = 1, POSTURA_CANALON = 22;
// Taken from the vertical speed once a tick in the falling phase, so the drops run 9.45, 12.45,
// 15.45 and so on.
constexpr float GRAVEDAD = 3.0f;
// Letting go over water drops him this far at once; a jump away from the wall reaches this far.
constexpr float CAIDA_AGUA = 40.0f, SALTO_LEJOS = 80.0f;

// The sector filter a fall starts with: the water's own kinds keep it on the water.
int32_t FiltroAgua(const CSector* s) {
    // A null sector gives 0, the same filter as dry ground.
    return s && IsMedioAgua(s->medio) ? 1 : 0;
}
// The gutter's hanging creature keeps its hands this far below the gutter.
constexpr float MANOS_CANALON = 50.0f;

// Counts an animation down and returns true on the tick it ends. A count of 3 gives false, false,
// true. Zero, or a count above MAX_TICKS_ANIMACION, ends at once, so a bad length cannot hold a
// manoeuvre for ever. After the end it stays 0 and keeps returning true.
bool Cuenta(uint32_t* ticks) {
    if (*ticks > 1 && *ticks <= MAX_TICKS_ANIMACION) {
        (*ticks)--;
        // The caller must do nothing more for this stage until a later tick.
        return false;
    }
    *ticks = 0;
    return true;
}

} // namespace

// ---- The drop ----
void MotorPeaton::StartSaltoDesdeFachada() {
    CBicho* b = m_pBicho;
    // Frees the occupant's place on the wall before the state changes. EndSalirPorArriba has
    // already done so when it calls here, and the second release then finds no facade to clear.
    SueltaFachada();
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    m_velVertical = -1.0f;
    SetManiobraEspecial(true);
    SetEstado(EP_SALTO_DESDE_FACHADA);
    m_modoSalto = 1;
    SetPosturaUnidad(POSTURA_CAYENDO);
    m_peticion.SetAvance(0);
    const int32_t anim = IdAnimPeaton(AP_FACHADA_SALTAR_T1);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    // The phases are 1 for the letting-go animation, 2 for the fall, 3 for the landing animation
    // and 0 once finished. UpdateSaltoDesdeFachada moves through them.
    m_faseCaidaFachada = 1;
    m_aterrizajePedido = 0;
    // Kept until the landing, where the whole drop, not the last step, decides between the quiet
    // and the noisy one.
    m_zInicioCaida = b->GetPosicion()[2];
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    // Gives back the outline that AsientaEnFachada saved before it set the hanging one.
    b->SetValorContorno(m_valorContornoGuardado);
    plat::Traza("PEATON %s: se suelta de la fachada a altura %.1f", b->GetNombre(), double(m_zInicioCaida));
}

// Puts the step on the floor and starts phase 3. It does not move the creature itself: the
// ApplyPaso at the end of UpdateSaltoDesdeFachada does that in the same tick.
void MotorPeaton::AterrizaDesdeFachada(float suelo) {
    const bool ruido = TestCaidaConRuido(m_zInicioCaida - suelo, m_paso);
    m_paso.pos[2] = suelo;
    const int32_t anim = IdAnimPeaton(ruido ? AP_CAIDA_GRANDE : AP_FACHADA_SALTAR_T3);
    // A noisy landing plays its animation in any case, a quiet one only if no landing has been
    // asked for yet in this drop.
    if (!m_congelado && (ruido || !m_aterrizajePedido)) m_peticion.PlayAnimacion(anim);
    m_aterrizajePedido = 1;
    m_ticksAnimacion = FramesAnim(anim);
    m_faseCaidaFachada = 3;
    m_tipoEstado = TEP_LIBRE;
    SetPosturaUnidad(POSTURA_DE_PIE_F);
}

// Runs one tick of the drop. The step is rebuilt from the creature's position each time, tested,
// and applied at the end, so a blocked step leaves the creature where it was.
void MotorPeaton::UpdateSaltoDesdeFachada() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    if (m_faseCaidaFachada == 2) {
        // The speed is used before gravity is added to it, so the first falling tick moves the
        // full 9.45 set at the end of phase 1.
        m_paso.pos[2] = p[2] + m_velVertical;
        m_velVertical -= GRAVEDAD;
    }
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        // Nowhere to fall through: the creature lands where it is.
        m_tipoEstado = TEP_LIBRE;
        // This path returns before ApplyPaso, so the refused step is dropped.
        EnterReposo();
        RefreshPostura();
        SetAnimacionesMarcha();
        return;
    }
    // A step without a sector takes its own height as the floor, which the tests below count as
    // having landed.
    const float suelo = m_paso.sector ? m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]) : m_paso.pos[2];
    switch (m_faseCaidaFachada) {
    case 1:
        if (!Cuenta(&m_ticksAnimacion)) break;
        m_velVertical = -9.45f;
        // The end of the first animation lowers the creature by 12.73 at once. From height 100
        // that gives 87.27: a floor at 90 is above it and is landed on now. With a floor at 80
        // phase 2 begins, and the next tick reaches 77.82 and lands at 80.
        m_paso.pos[2] -= 12.73f;
        if (suelo > m_paso.pos[2]) {
            AterrizaDesdeFachada(suelo);
        } else {
            const int32_t anim = IdAnimPeaton(AP_FACHADA_SALTAR_T2);
            if (!m_congelado) m_peticion.PlayAnimacion(anim);
            m_faseCaidaFachada = 2;
        }
        break;
    case 2:
        // An overshoot is corrected here, since AterrizaDesdeFachada puts the step back up to the
        // floor height.
        if (suelo >= m_paso.pos[2]) AterrizaDesdeFachada(suelo);
        break;
    default:
        // The landing animation holds the creature on the spot; only when it ends do rest, gait
        // and contacts come back.
        if (Cuenta(&m_ticksAnimacion)) {
            if (!m_congelado) m_peticion.StopAnimacion();
            m_tipoEstado = TEP_LIBRE;
            EnterReposo();
            RefreshPostura();
            SetAnimacionesMarcha();
            m_contactosActivos = 1;
            m_faseCaidaFachada = 0;
            ApplyPaso();
            plat::Traza("PEATON %s: en el suelo tras soltarse de la fachada", b->GetNombre());
            return;
        }
        break;
    }
    ApplyPaso();
}

// Returns 0 when a way down has begun and 1 when none has. The ways are tried in order: free floor
// below, water below, then a jump away from the wall.
int32_t MotorPeaton::LeaveFachada() {
    if (m_congelado) return 1;
    m_paradaPedida = 0;
    if (m_tipoEstado == TEP_SALTO) return 1;
    // From the gutter the creature lets go as from the wall below it.
    VuelveDeCanalon();
    // Read after VuelveDeCanalon, which turns a creature held at the gutter back into one on the
    // facade, so that it passes the test below.
    CInfoFachada* f = GetFachada();
    if (!f || m_tipoEstado != TEP_FACHADA) {
        FallaOrden("SalirFachada", "no esta en una fachada");
        return 1;
    }
    if (GetFilaEstado().propiedades & PEP_CANCELABLE_RUTA) CancelManiobra();
    // A corner turn in progress has not moved the creature yet. Settling puts it at one end of the
    // turn, so this has to come before its position is read.
    SettleCambioFachada();
    CBicho* b = m_pBicho;
    CSector* s = SectorBajoFachada(b->GetPosicion(), f);
    if (SueloLibre(s)) {
        // The sector of the floor is set before the drop starts, because UpdateSaltoDesdeFachada
        // takes the floor height from the creature's own sector.
        b->SetPosicion(b->GetPosicion(), s, b->GetAngulo());
        StartSaltoDesdeFachada();
        SetFiltroSector(FiltroAgua(b->GetSector()));
        return 0;
    }
    // Over water he lets go straight down into it.
    if (AguaOSumergido(s) && Transitable(s) && IsSectorPermitidoCanijo(s) && !s->HasFlags(FlagSector::ALAMBRADA)) {
        SueltaFachada();
        b->SetValorContorno(m_valorContornoGuardado);
        SetManiobraEspecial(true);
        EnterCaida();
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m_velVertical = -1.0f;
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_FACHADA_SALTAR_T3));
        // The drop to the water is a single move, not a fall tick by tick: a creature at height
        // 100 is put at 60.
        float p[3] = {b->GetPosicion()[0], b->GetPosicion()[1], b->GetPosicion()[2] - CAIDA_AGUA};
        b->SetPosicion(p, s, b->GetAngulo());
        // The step gets the same place and sector as the creature, so the fall goes on from there.
        Copia3(m_paso.pos, p);
        m_paso.sector = s;
        SetFormaPostura(10.0f, 10.0f, 20.0f, true);
        SetFiltroSector(FiltroAgua(s));
        plat::Traza("PEATON %s: se suelta de la fachada al agua", b->GetNombre());
        return 0;
    }
    // Nothing to stand on below: a jump away from the wall, out first, then to either side.
    if (FindAterrizajeFachada(-1.0f)) {
        if (!m_congelado) m_peticion.StopAnimacion();
        SueltaFachada();
        b->SetValorContorno(m_valorContornoGuardado);
        // The horizontal speed goes into the step as well as the velocity, so both describe the
        // same jump. `m_velSalto` is read only after the landing search has succeeded.
        m_velocidad[0] = m_paso.dx = m_velSalto[0];
        m_velocidad[1] = m_paso.dy = m_velSalto[1];
        m_velVertical = -1.0f;
        m_peticion.SetAvance(0);
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
        SetFiltroSector(FiltroAgua(m_sectorAterrizaje));
        SetManiobraEspecial(true);
        SalDelCable();
        plat::Traza("PEATON %s: salta desde la fachada a (%.1f, %.1f, %.1f)", b->GetNombre(),
                    double(m_puntoAterrizaje[0]), double(m_puntoAterrizaje[1]), double(m_puntoAterrizaje[2]));
        return 0;
    }
    // With no landing place the creature keeps its hold on the wall and only a stop is requested.
    plat::Traza("PEATON %s: no hay donde caer desde la fachada", b->GetNombre());
    PedirParada();
    return 1;
}

// Looks for a landing 80 units away at right angles to the wall's base, then 80 units along the
// base each way. With base direction (1, 0) the probes are (0, -80), (80, 0) and (-80, 0).
bool MotorPeaton::FindAterrizajeFachada(float velVertical) {
    const CInfoFachada* f = GetFachada();
    float d[2] = {1.0f, 0.0f};
    if (!f) return false;
    f->GetDireccionBase2D(d);
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    // A direction of zero length has to stop here, before the division below.
    if (!(l > 0.0f)) return false;
    const float k = SALTO_LEJOS / l;
    const float sondas[3][2] = {{k * d[1], -k * d[0]}, {k * d[0], k * d[1]}, {-k * d[0], -k * d[1]}};
    return BuscaAterrizaje(sondas, 3, velVertical);
}

// ---- Over the top edge ----
void MotorPeaton::ExitPorElemento() {
    CBicho* b = m_pBicho;
    switch (m_tipoRefObjetivo) {
    case CInfoFachada::ELEM_VALLA:
    case CInfoFachada::ELEM_SALIDA:
        b->SetValorContorno(CONTORNO_SALIDA);
        // The animation stays anchored to the hanging position while the creature's own position
        // rises. EndSalirPorArriba must clear this anchor.
        b->SetPosOrdAnimacion(b->GetPosicion());
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        StartSalirPorArriba(m_tipoRefObjetivo == CInfoFachada::ELEM_VALLA);
        break;
    case CInfoFachada::ELEM_CANALON:
        StartPasarACanalon();
        break;
    // Other kinds of element start nothing and leave `m_estado` as it was, which is how
    // FinRutaPorElemento notices that there was no exit.
    default:
        break;
    }
}

// Splits the climb into a rise up to a time mark in the animation and a single move beyond the
// edge at that mark. UpdateSalirFachadaArriba carries both out.
void MotorPeaton::StartSalirPorArriba(bool valla) {
    CBicho* b = m_pBicho;
    SetEstado(valla ? EP_ENCARAMARSE_VALLA : EP_SALIR_FACHADA_ARRIBA);
    SetPosturaUnidad(POSTURA_DE_PIE_F);
    m_aterrizajeCalculado = 0;
    const float subida = valla ? SUBIDA_VALLA : SUBIDA_SALIDA;
    // Each way over needs its own bit in `m_capacidades`; without it `t` is -1 and the climb goes
    // through the branch without animation.
    const uint32_t capacidad = valla ? 0x800u : 0x4000u;
    Copia3(m_puntoIntermedio, b->GetPosicion());
    // The top of the full rise, kept so that EndSalirPorArriba can try again from there.
    m_puntoIntermedio[2] += subida;
    const int32_t anim = IdAnimPeaton(valla ? AP_FACHADA_ENCARAMARSE_A_VALLA : AP_FACHADA_SALIR_POR_ARRIBA);
    const int32_t t = anim >= 0 && (m_capacidades & capacidad) ? b->GetMarcaTiempo(anim, nullptr) : -1;
    if (t > 0) {
        if (!m_congelado) m_peticion.PlayAnimacion(anim);
        m_ticksAnimacion = FramesAnim(anim);
        // The change tick is counted from the end, like `m_ticksAnimacion`. With 30 ticks and the
        // mark at 20 it is 10, and the speed is 44.29 / 20, about 2.21 a tick.
        m_tickCambio = int32_t(m_ticksAnimacion) - t;
        m_velVertical = subida / float(t);
        m_peticion.Flush();
    } else {
        // Without the rise the creature is over the edge at once.
        Copia3(m_paso.pos, m_puntoIntermedio);
        m_paso.sector = b->GetSector();
        ApplyPaso();
        // One tick left and a change at 0 make the next update count down to 0, place the creature
        // beyond the edge and finish, all in that tick.
        m_ticksAnimacion = 1;
        m_tickCambio = 0;
        m_velVertical = 0.0f;
    }
    plat::Traza("PEATON %s: sale por arriba de la fachada", b->GetNombre());
}

// Moves the creature `avance` units along its heading and down onto the floor there. From (100,
// 50) with heading 0 the plain exit looks at (125.18, 50). On false neither the creature nor
// `m_paso` has changed, so the call can be repeated.
bool MotorPeaton::ColocaTrasBorde(float avance) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    const float h = AnguloARadianesPeaton(b->GetAngulo());
    // The 11 units here and the 15 added in SectorBajoFachada start the search 26 above the
    // creature, so a floor somewhat higher than it can still be found.
    float q[3] = {p[0] + avance * std::cos(h), p[1] + avance * std::sin(h), p[2] + 11.0f};
    CSector* s = SectorBajoFachada(q, nullptr);
    if (!s || !Transitable(s)) return false;
    q[2] = s->GetAltura(q[0], q[1]);
    Copia3(m_paso.pos, q);
    m_paso.sector = s;
    ApplyPaso();
    return true;
}

void MotorPeaton::UpdateSalirFachadaArriba() {
    const bool valla = m_estadoPeaton == EP_ENCARAMARSE_VALLA;
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) m_ticksAnimacion = 0;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    // The cast matters when the mark lies beyond the animation's length: 20 ticks with a mark at
    // 25 give a change tick of -5, which an unsigned comparison would take for a huge number. The
    // rise then lasts to the end and EndSalirPorArriba does the placing.
    if (int32_t(m_ticksAnimacion) > m_tickCambio) {
        Copia3(m_paso.pos, m_pBicho->GetPosicion());
        m_paso.pos[2] += m_velVertical;
        m_paso.sector = m_pBicho->GetSector();
        ApplyPaso();
    } else if (int32_t(m_ticksAnimacion) == m_tickCambio && !m_aterrizajeCalculado) {
        m_aterrizajeCalculado = ColocaTrasBorde(valla ? AVANCE_VALLA : AVANCE_SALIDA) ? 1 : 0;
    }
    if (m_ticksAnimacion == 0) EndSalirPorArriba();
}

// Finishes the climb. If the creature is not beyond the edge yet, it is lifted to the top of the
// rise and the move is tried once more.
void MotorPeaton::EndSalirPorArriba() {
    CBicho* b = m_pBicho;
    // Must be read before the state changes below, as the state is the only record of which exit
    // this is.
    const bool valla = m_estadoPeaton == EP_ENCARAMARSE_VALLA;
    if (!m_aterrizajeCalculado) {
        Copia3(m_paso.pos, m_puntoIntermedio);
        m_paso.sector = b->GetSector();
        ApplyPaso();
        m_aterrizajeCalculado = ColocaTrasBorde(valla ? AVANCE_VALLA : AVANCE_SALIDA) ? 1 : 0;
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    b->SetValorContorno(m_valorContorno);
    b->ClearPosOrdAnimacion();
    b->ClearAnguloAnimacion();
    SueltaFachada();
    m_contactosActivos = 1;
    if (!m_aterrizajeCalculado) {
        // Nowhere to stand beyond the edge: the creature lets go where the rise left it.
        m_tipoEstado = TEP_FACHADA;
        // This also sets the saved outline again, in place of the one set above.
        StartSaltoDesdeFachada();
        return;
    }
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    SetAnimacionesMarcha();
    EnterReposo();
    plat::Traza("PEATON %s: arriba, en (%.1f, %.1f, %.1f)", b->GetNombre(), double(m_paso.pos[0]),
                double(m_paso.pos[1]), double(m_paso.pos[2]));
}

// ---- The gutter ----
void MotorPeaton::StartPasarACanalon() {
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.angulo = b->GetAngulo();
    ApplyPasoYGiro();
    // Contacts stay off until UpdatePasarACanalon has the creature hanging.
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    // The facade is not released here: UpdatePasarACanalon needs it to find the top edge, and
    // VuelveDeCanalon to return to the wall.
    SetEstado(EP_PASAR_A_CANALON);
    const int32_t anim = IdAnimPeaton(AP_SAL_PALO_POR_ARRIBA);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    b->SetValorContorno(m_valorContornoGuardado);
    plat::Traza("PEATON %s: se agarra al canalon", b->GetNombre());
}

void MotorPeaton::UpdatePasarACanalon() {
    if (!Cuenta(&m_ticksAnimacion)) return;
    CBicho* b = m_pBicho;
    CInfoFachada* f = GetFachada();
    float arriba[3];
    // The hands at the gutter: the top edge straight above.
    if (f && f->FindElementoFrente(b->GetPosicion(), arriba)) {
        Copia3(m_paso.pos, b->GetPosicion());
        // With the top edge at 300 the creature hangs at 250. If no edge is found above, it keeps
        // its present height.
        m_paso.pos[2] = arriba[2] - MANOS_CANALON;
        m_paso.sector = b->GetSector();
        ApplyPaso();
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    SetEstado(EP_SUJETO_A_CANALON);
    SetPosturaUnidad(POSTURA_CANALON);
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_contactosActivos = 1;
    plat::Traza("PEATON %s: colgado del canalon a altura %.1f", b->GetNombre(), double(b->GetPosicion()[2]));
}

// Back from the gutter onto the facade below it.
void MotorPeaton::VuelveDeCanalon() {
    CInfoFachada* f = GetFachada();
    // In any other state this does nothing, so LeaveFachada can call it without asking first.
    if (!f || m_estadoPeaton != EP_SUJETO_A_CANALON) return;
    m_tipoEstado = TEP_FACHADA;
    QuietoEnFachada();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// ---- Into a window ----
void MotorPeaton::EnterVentanaDesdeFachada(CBicho* ventana) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    const CInfoVentana* info = InfoVentana(ventana);
    CBicho* b = m_pBicho;
    // The window must let someone through and have a sector on its inner side, since
    // UpdateColarseDesdeFachada places the creature there.
    if (m_tipoEstado != TEP_FACHADA || !info || !info->colarse || !info->posicion.sector || !ventana->GetSector()) {
        FallaOrden("EntrarVentanaFachada", m_tipoEstado != TEP_FACHADA ? "no esta en una fachada" : "ventana sin paso");
        return;
    }
    // Remembered for the later ticks, which look the window's data up again through it.
    m_objetoUsado = ventana;
    Copia3(m_paso.pos, info->puntoFachada);
    const CEscenario* esc = ventana->GetSector()->escenario;
    // The sector at the facade point is traced from the window's own; if that gives none, the
    // creature keeps its current one.
    CSector* s = esc ? esc->GetSectorDestino(P3(ventana->GetPosicion()), P3(m_paso.pos), ventana->GetSector()) : nullptr;
    m_paso.sector = s ? s : b->GetSector();
    // Adding 0x80000000 is a half turn in these 32-bit angles and wraps by itself: 90 degrees
    // becomes 270, and 270 becomes 90.
    m_paso.angulo = ventana->GetAngulo() + 0x80000000u;
    ApplyPasoYGiro();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_COLARSE_VENTANA_DESDE_FACHADA);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    const int32_t anim = IdAnimPeaton(AP_COLARSE_VENTANA_DESDE_FCHD_T1);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    b->SetValorContorno(m_valorContornoGuardado);
    m_contactosActivos = 0;
    plat::Traza("PEATON %s: entra por %s desde la fachada", b->GetNombre(), ventana->GetNombre());
}

// Called for two stages in turn. When the first animation ends, the creature is moved to the inner
// side and the second one starts; when that ends, the arrival is tested and becomes standing or
// falling.
void MotorPeaton::UpdateColarseDesdeFachada() {
    if (!Cuenta(&m_ticksAnimacion)) return;
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (m_estadoPeaton == EP_COLARSE_VENTANA_DESDE_FACHADA) {
        if (!info || !info->posicion.sector) {
            FallaOrden("EntrarVentanaFachada", "ventana perdida");
            return;
        }
        m_paso.angulo = info->anguloVentana;
        SetEstado(EP_COLARSE_VENTANA);
        m_modoSalto = MODO_SALTO_VENTANA;
        const int32_t anim = IdAnimPeaton(AP_COLARSE_VENTANA_T2);
        if (!m_congelado) m_peticion.PlayAnimacion(anim);
        m_ticksAnimacion = FramesAnim(anim);
        Copia3(m_paso.pos, info->posicion.pos);
        m_paso.sector = info->posicion.sector;
        // The wall stays occupied through the whole first animation and is released only once the
        // window is known to be still there.
        SueltaFachada();
        ApplyPasoYGiro();
        b->SetReferenciaBicho(m_objetoUsado);
        return;
    }
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.angulo = b->GetAngulo();
    // The inner place was set without a test, so it is tested now, before the creature takes up
    // normal movement.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("EntrarVentanaFachada", "llegada ocupada");
        return;
    }
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    m_contactosActivos = 1;
    // A floor within MARGEN_SUELO below counts as reached and the creature is set on it; a deeper
    // one makes it fall.
    if (suelo + MARGEN_SUELO >= m_paso.pos[2]) {
        m_tipoEstado = TEP_LIBRE;
        if (!m_congelado) m_peticion.StopAnimacion();
        SetPosturaUnidad(POSTURA_DE_PIE_F);
        m_paso.pos[2] = suelo;
        EnterReposo();
        SetAnimacionesMarcha();
        ApplyPasoYGiro();
        plat::Traza("PEATON %s: dentro por %s", b->GetNombre(), m_objetoUsado ? m_objetoUsado->GetNombre() : "?");
        return;
    }
    m_velVertical = -1.0f;
    m_peticion.SetAvance(0);
    SetManiobraEspecial(true);
    EnterCaida();
    ApplyPasoYGiro();
}
