// Climbing onto a ledge and hopping down from it over a sector border: the order (slot 38 of the base's
// table), the turn to face across the border (state 85) and the move itself (state 86), whose drawing
// is corrected for the ledge's real height while the creature stands at its start, until the end puts
// it on the far side.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

using namespace peaton;

namespace {
// A climb starts this far above its start point; a hop this far beyond it, across the border.
constexpr float ALTURA_INICIO_ENCARAMARSE = 45.0f;
// Measured in the plane along the heading across the border; ClimbObstaculo adds it to the start
// point of a hop.
constexpr float AVANCE_SALTITO = 24.7757f;
// The height the climbing animations are drawn for.
constexpr float ALTURA_ANIMACION_ENCARAMARSE = 47.9562f;
// The second value is also how a creature that was lying down is recognised before the move, and
// both are the postures it can finish in.
constexpr int32_t POSTURA_ENCARAMADO = 1, POSTURA_ENCARAMADO_TUMBADO = 11;
} // namespace

// Checks the far side first, then stores direction, border, start step and destination, and
// finally turns the creature or starts the move directly. Everything the later states need is kept
// in members, so the three pointers need not outlive the call, apart from the border itself, which
// is kept by address.
void MotorPeaton::ClimbObstaculo(CBordeSector* borde, const float* inicio, const float* fin) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CSector* propio = b ? b->GetSector() : nullptr;
    if (!b || !propio || !propio->escenario || m_tipoEstado != TEP_LIBRE || !borde || !borde->gemelo ||
        !borde->v0 || !borde->v1 || !inicio || !fin) {
        FallaOrden("ClimbObstaculo", "estado o argumentos");
        return;
    }
    const CEscenario* esc = propio->escenario;
    CSector* s = esc->GetSectorDestino(P3(b->GetPosicion()), P3(inicio), propio);
    // The landing is tried on a copy, so a refusal leaves the engine's own step untouched.
    CPasoMotor prueba = m_paso;
    Copia3(prueba.pos, fin);
    prueba.sector = borde->gemelo->sector;
    if (!s || !prueba.sector || !IsPasoPermitido(&prueba) || TestColisionPaso(&prueba, 0)) {
        FallaOrden("ClimbObstaculo", "sin sitio al otro lado");
        return;
    }
    m_subiendo = borde->HasFlag(FlagBorde::BAJADA) ? 0 : 1;
    // Taking the twin for a hop means the stored border belongs to the low side in both
    // directions: its sector is the lower floor and its neighbour the ledge. The height correction
    // and the final placement depend on this.
    m_bordeActual = m_subiendo ? borde : borde->gemelo;
    m_paso.dx = m_paso.dy = 0.0f;
    Copia3(m_destino, fin);
    const float ex = borde->v1->x - borde->v0->x, ey = borde->v1->y - borde->v0->y;
    // The heading is the normal on the right of the edge from v0 to v1: an edge from (0, 0) to (0,
    // 10) makes the creature face along +x.
    const uint32_t rumbo = AnguloDesdeDireccion(ey, -ex);
    Copia3(m_paso.pos, inicio);
    m_paso.sector = s;
    if (m_subiendo) {
        m_paso.pos[2] = inicio[2] + ALTURA_INICIO_ENCARAMARSE;
    } else {
        const float h = AnguloARadianesPeaton(rumbo);
        m_paso.pos[0] = inicio[0] + AVANCE_SALTITO * std::cos(h);
        m_paso.pos[1] = inicio[1] + AVANCE_SALTITO * std::sin(h);
        // The advanced start usually lies beyond the border, so its sector is found by walking
        // there from the start; if that fails, the start's own sector is kept.
        CSector* r = esc->GetSectorRecorrido({inicio[0], inicio[1]}, {m_paso.pos[0], m_paso.pos[1]}, s);
        if (r) m_paso.sector = r;
    }
    // Noted now because EnterCorreccionAltura changes the posture to 1, after which it could no
    // longer be read from the creature.
    m_enTierra = b->GetPostura() == POSTURA_ENCARAMADO_TUMBADO ? 1 : 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: %s hacia (%.1f, %.1f, %.1f)", b->GetNombre(), m_subiendo ? "se encarama" : "salta abajo",
                double(fin[0]), double(fin[1]), double(fin[2]));
    // A creature facing near enough skips state 85. Otherwise UpdateGirarAntesEncaramarse begins
    // the move when the turn is done.
    if (AbsDiferenciaAngulos(b->GetAngulo(), rumbo) > GetAngulos().g1) {
        m_velGiro = m_velAngularMax;
        m_anguloObjetivo = rumbo;
        SetEstado(EP_GIRAR_ANTES_ENCARAMARSE);
        StartGiroEnSitio(rumbo);
        return;
    }
    EmpiezaEncaramarse();
}

void MotorPeaton::EmpiezaEncaramarse() {
    CBicho* b = m_pBicho;
    EnterCorreccionAltura();
    const AnimPeaton cual = m_subiendo ? (m_enTierra ? AP_ENCARAMARSE_EN_TIERRA : AP_ENCARAMARSE)
                                       : (m_enTierra ? AP_SALTITO_EN_TIERRA : AP_SALTITO);
    const int32_t anim = IdAnimPeaton(cual);
    m_animVuelo = anim;
    const int32_t frames = int32_t(FramesAnim(anim));
    m_ticksAnimacion = uint32_t(frames);
    // Zero also means "not worked out yet": UpdateEncaramarse computes the correction on the first
    // tick that finds it so.
    m_correccionAlturaTick = 0.0f;
    m_correccionAlturaTotal = 0.0f;
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    const int32_t t = b ? b->GetMarcaTiempo(anim, "CAMBIO_POS_DESTINO") : 0;
    // Turns the frame mark into a value of the countdown. With 30 frames, a mark at 12 gives 18; a
    // mark of 31 gives 29, the value after the first tick. A mark of 0 gives 30, which the
    // countdown has already left when it is compared, so the reference is not changed early.
    m_tickCambio = t == frames + 1 ? frames - 1 : frames - t;
    m_peticion.Flush();
}

void MotorPeaton::UpdateGirarAntesEncaramarse() {
    if (!GiraAntesDeManiobra()) return;
    EmpiezaEncaramarse();
}

// Counts the animation down, shifts the drawing and, at zero, hands over to CancelEncaramar. The
// creature's real position stays at the start all the while.
void MotorPeaton::UpdateEncaramarse() {
    CBicho* b = m_pBicho;
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) m_ticksAnimacion = 0;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    const int32_t frames = int32_t(FramesAnim(m_animVuelo));
    if (frames > 0 && m_bordeActual && m_bordeActual->v0 && m_bordeActual->v1) {
        // A climb is corrected over the whole animation, a hop just between its two marks.
        int32_t desde = 0, hasta = frames;
        if (!m_subiendo) {
            desde = b->GetMarcaTiempo(m_animVuelo, "ORIG_CORRECION_POS");
            hasta = b->GetMarcaTiempo(m_animVuelo, "DEST_CORRECION_POS");
        }
        const int32_t ventana = hasta - desde;
        if (m_correccionAlturaTick == 0.0f && ventana > 0) {
            const CPunto2D p{m_paso.pos[0], m_paso.pos[1]};
            CPunto2D x{};
            GetPuntoMasCercanoBorde(p, m_bordeActual, &x);
            CSector* lejos = m_bordeActual->GetVecino();
            const CSector* cerca = m_bordeActual->sector;
            // Real height of the ledge at the border point nearest the start; the stored border
            // makes it ledge minus lower floor for both directions.
            const float h = lejos && cerca ? lejos->GetAltura(x.x, x.y) - cerca->GetAltura(x.x, x.y) : 0.0f;
            m_correccionAlturaTotal = 0.0f;
            // The difference from the drawn height is shared over the window. A ledge of 40 in 20
            // frames gives 7.9562 / 20, about 0.398 a frame; one higher than 47.9562 gives a
            // negative share and shifts the drawing the other way.
            m_correccionAlturaTick = (ALTURA_ANIMACION_ENCARAMARSE - h) / float(ventana);
        }
        const int32_t transcurrido = frames - int32_t(m_ticksAnimacion);
        if (ventana > 0 && transcurrido >= desde && transcurrido <= hasta) {
            m_correccionAlturaTotal += m_correccionAlturaTick;
            float dibujo[3];
            Copia3(dibujo, m_paso.pos);
            dibujo[2] += m_subiendo ? -m_correccionAlturaTotal : m_correccionAlturaTotal;
            b->SetPosOrdAnimacion(dibujo);
        }
    }
    // From this tick the drawing is referred to the destination instead of the start, as the
    // animation's own mark asks.
    if (int32_t(m_ticksAnimacion) == m_tickCambio) b->SetPosRefAnimacion(m_destino);
    if (m_ticksAnimacion > 0) return;
    if (frames > 0) b->ClearPosOrdAnimacion();
    CancelEncaramar();
}

// Serves as the normal end of the move as well as a cancellation: either way it tries to put the
// creature on the far side.
void MotorPeaton::CancelEncaramar() {
    CBicho* b = m_pBicho;
    if (!b) return;
    b->ClearPosRefAnimacion();
    b->ClearPosOrdAnimacion();
    m_correccionAlturaTick = 0.0f;
    Copia3(m_paso.pos, m_destino);
    // A climb ends on the neighbour of the stored border and a hop on its own sector. Without a
    // border the sector is null, and the move ends in one of the failure paths below.
    m_paso.sector = !m_bordeActual ? nullptr : m_subiendo ? m_bordeActual->GetVecino() : m_bordeActual->sector;
    if (m_congelado) {
        CongelaPorTipo();
        return;
    }
    // The place was tested when the order was given, but the animation took time and another
    // creature may have moved in, so it is tested again.
    if (m_paso.sector && IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0)) {
        m_velocidad[0] = m_paso.dx;
        m_velocidad[1] = m_paso.dy;
        // Must be read before SetPosicionSector, which changes the height.
        m_zAntesPaso = b->GetPosicion()[2];
        SetPosicionSector(m_paso.pos, m_paso.sector);
        m_peticion.StopAnimacion();
        SetEstado(EP_LLEGADA);
        m_velVertical = 0.0f;
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_tipoEstado = TEP_LIBRE;
        m_modoMarcha = m_enTierra ? 3 : 2;
        // Gives back the lying posture that the move replaced with 1, for a creature that started
        // lying down.
        SetPosturaUnidad(m_enTierra ? POSTURA_ENCARAMADO_TUMBADO : POSTURA_ENCARAMADO);
        SetAnimacionesMarcha();
        plat::Traza("PEATON %s: acaba de encaramarse en (%.1f, %.1f, %.1f)", b->GetNombre(),
                    double(m_paso.pos[0]), double(m_paso.pos[1]), double(m_paso.pos[2]));
        return;
    }
    if (m_bichoBloqueante) {
        ApartaDeBicho(true);
        return;
    }
    FallaOrden("ClimbObstaculo", "el otro lado esta ocupado");
}
