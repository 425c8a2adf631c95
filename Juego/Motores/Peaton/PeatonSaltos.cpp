// Jumps, falls and landings of the walking engine: the jump arc, the jump off an edge (turn, flight),
// the falls after a jump, with forward motion, straight down and into water, the landing with its
// noise and fall damage, and the water entry a fall ends in.
#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/UtilesCompor/Armas/CSalpicadura.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <algorithm>
#include <cmath>

using namespace peaton;

namespace {

constexpr int32_t CAUSA_CAIDA = 23;
constexpr int32_t TIPO_OBJETO_MANEJABLE = 100;
// Fixed limit for creatures that are not of type 100. The tests count the limit itself, so a fall
// of exactly 400.0 hurts and one of 399.9 does not.
constexpr float ALTURA_CAIDA_SIN_DANO = 400.0f;

} // namespace

// A named float of the game's global parameters, the default when the data lack it. Looked up on each
// landing: the list is that of the running game, which a new mission may have replaced.
float MotorPeaton::ParametroGlobalMundo(const char* nombre, float porDefecto) {
    const CParametrosGlobales* pg = g_pParametrosGlobales;
    // A missing list and a missing datum both leave d null and end in the default; a datum that is
    // neither float nor int ends there too.
    const CParametrosGlobales::CDatoNombre* d = pg ? pg->GetDato(pg->FindDato(nombre)) : nullptr;
    if (!d) return porDefecto;
    if (d->tipo == CParametrosGlobales::DATO_FLOAT) return d->valorFloat;
    if (d->tipo == CParametrosGlobales::DATO_INT) return float(d->valorInt);
    return porDefecto;
}
// TestCaidaConRuido reads its threshold through this pointer, so another source of parameters can
// take the place of the game's list. The call has no null check: it must point at a function.
float (*MotorPeaton::s_parametroGlobal)(const char* nombre,
                                        float porDefecto) = &MotorPeaton::ParametroGlobalMundo;

// Keeps the count between 1 and MAX_TICKS_ANIMACION. No creature, a negative animation or a count
// of zero gives 1, so Aterriza can take one off the unsigned result without wrapping below zero.
uint32_t MotorPeaton::FramesAnim(int32_t animacion) const {
    const int32_t n = m_pBicho && animacion >= 0 ? m_pBicho->GetNumFrames(animacion) : 1;
    return n > 0 ? std::min<uint32_t>(uint32_t(n), MAX_TICKS_ANIMACION) : 1u;
}

// Fits height = a * t * t + b * t for t from 0 to 1, so that a + b equals fin and the highest
// point equals apice. With apice 100 and fin 36 the root is 0.8, b is 360 and a is -324; the peak
// is 129600 / 1296 = 100, a little past half way.
bool MotorPeaton::ArcoSalto(float fin, float apice, float* a, float* b) {
    // An apex at or below the take-off, or below the end, has no arc: the jump is refused.
    if (!(apice > 0.0f) || !(apice >= fin) || !std::isfinite(fin)) return false;
    *b = 2.0f * apice * (1.0f + std::sqrt((apice - fin) / apice));
    *a = fin - *b;
    // An infinite apex passes the comparisons but gives NaN here. Both outputs have been written
    // by then, so a caller must go by the returned value.
    return std::isfinite(*a) && std::isfinite(*b);
}

// ---- Landing noise and fall damage -------------------------------------------------------------------

float MotorPeaton::GetAlturaCaidaMaxima() const {
    const CBicho* b = m_pBicho;
    if (!b || b->GetTipoObjeto() != TIPO_OBJETO_MANEJABLE) return ALTURA_CAIDA_SIN_DANO;
    return GetAlturaMinimaImpactoUsuario(b);
}

bool MotorPeaton::IsCaidaPeligrosa(float altura) const {
    return altura >= GetAlturaCaidaMaxima();
}

// True only when the damage message was sent, which makes Aterriza choose the big-fall animation.
// A missing creature or sector, a COLCHONETA floor or a height under the limit sends nothing.
bool MotorPeaton::ImpactoCaida(float altura, const CPasoMotor& paso) {
    CBicho* b = m_pBicho;
    if (!b || !paso.sector || paso.sector->HasFlags(FlagSector::COLCHONETA) ||
        GetAlturaCaidaMaxima() > altura)
        return false;
    CDatosImpacto datos;
    datos.fuente = b;
    datos.causa.Set(CAUSA_CAIDA, -1, nullptr);
    for (int i = 0; i < 3; ++i)
        datos.pos[i] = paso.pos[i];
    datos.sector = paso.sector;
    plat::Traza("PEATON %s: cae %.1f y se hace dano", b->GetNombre(), double(altura));
    // The data live on this call's stack and go by address, so a handler that needs them later
    // must copy them.
    b->RecibeMensaje(MSG_IMPACTO, &datos);
    return true;
}

bool MotorPeaton::TestCaidaConRuido(float altura, const CPasoMotor& paso) {
    CBicho* b = m_pBicho;
    if (!b) return false;
    // The default of -1 fails the test below, so data without this parameter give quiet landings.
    // Noise and damage are decided apart, and the returned value speaks of the damage only.
    const float umbral = s_parametroGlobal("DISTANCIA_CAIDA_CON_RUIDO", -1.0f);
    if (umbral >= 0.0f && altura >= umbral) {
        const bool orilla = paso.sector && paso.sector->medio == MEDIO_ORILLA;
        CServiciosMundo* mundo = GetServiciosMundo();
        const int32_t escenario = paso.sector && mundo ? mundo->GetEscenarioSector(paso.sector) : -1;
        // Who hears the landing sound is the listener's business: the mode only picks its channel.
        const int32_t grupo = IsManejableDeJugadorRed(b) ? 1 : 2;
        PlaySonidoPosEx(CodigoSonido(orilla ? "NDR4" : "SAHI"), paso.pos, escenario, grupo, nullptr, 0.75f);
        AddRuido(CodigoSonido(orilla ? "CAAG" : "CAAL"), paso.pos, paso.sector, b);
        plat::Traza("PEATON %s: aterriza con ruido tras caer %.1f", b->GetNombre(), double(altura));
    }
    // Either of these bits spares the creature the damage. The test stands after the noise, so
    // such a landing can still be heard.
    if (b->GetFlags(1) & 0x11u) return false;
    return ImpactoCaida(altura, paso);
}

// ---- Pieces shared by the falls ----------------------------------------------------------------------

void MotorPeaton::ConfirmaPasoCaida() {
    // The step's displacement becomes the stored speed. A caller that wants no sideways speed
    // zeroes m_paso.dx and dy first, as UpdateCaidaVertical does, or clears m_velocidad
    // afterwards, as VuelaPrecipicio does.
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    // Read before SetPosicionSector moves the creature; after that the old height is gone.
    m_zAntesPaso = m_pBicho->GetPosicion()[2];
    SetPosicionSector(m_paso.pos, m_paso.sector);
}

void MotorPeaton::EmpiezaCaida() {
    m_modoSalto = 1;
    // Rearms AterrizajeSuaveTemprano, which acts once per fall and gives up while this flag is
    // set.
    m_avisoAterrizaje = 0;
    m_caidaDeCabeza = 0;
    if (m_pBicho) SetPosturaUnidad(8);
    m_peticion.SetAvance(0);
    if (m_pBicho) m_zInicioCaida = m_pBicho->GetPosicion()[2];
}

void MotorPeaton::Aterriza(float suelo) {
    const float h = std::fabs(m_zInicioCaida - suelo);
    if (TestCaidaConRuido(h, m_paso)) {
        const uint32_t n = FramesAnim(IdAnimPeaton(AP_CAIDA_GRANDE));
        // One tick fewer than the frames. With a single frame the counter starts at 0 and the
        // animation is stopped as soon as it is played.
        m_ticksAnimacion = n - 1;
        if (!m_congelado) {
            m_peticion.PlayAnimacion(IdAnimPeaton(AP_CAIDA_GRANDE));
            if (n == 1) m_peticion.StopAnimacion();
        }
    } else if (m_avisoAterrizaje) {
        // AterrizajeSuaveTemprano has already started this animation, so it is not played a second
        // time; only the tick count is set again.
        m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T4));
    } else {
        m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T4));
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T4));
    }
    // The planned sector ends with its fall. Left in place, EligeSectorCaida would force the next
    // fall into it.
    m_sectorCaida = nullptr;
    EnterAterrizaje();
}

void MotorPeaton::AterrizajeSuaveTemprano(float suelo, bool conVelocidad) {
    if (m_avisoAterrizaje) return;
    const float llega = conVelocidad ? m_paso.pos[2] + m_velVertical : m_paso.pos[2] + m_velVertical;
    // Looks one step ahead, so the animation starts just before the touch. With the floor at 100
    // and a speed of -13, a step at 105 would reach 92 and starts it; one at 120 would reach 107
    // and waits.
    if (llega > suelo) return;
    // A fall high enough to hurt is left alone here, because Aterriza may have to play the
    // big-fall animation.
    if (std::fabs(m_zInicioCaida - suelo) >= GetAlturaCaidaMaxima()) return;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T4));
    m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T4));
    // Set for a frozen creature too, as it governs more than the animation: without a planned
    // sector, EligeSectorCaida now holds the fall in the sector the creature is in.
    m_avisoAterrizaje = 1;
}

// Ends a fall stopped by something other than a creature. The step in m_paso is not committed, so
// he stays where the last one left him, and the engine counts as arrived, not failed.
void MotorPeaton::ParaEnElAire(bool maniobra) {
    if (maniobra) SetManiobraEspecial(false);
    m_sectorCaida = nullptr;
    m_tipoEstado = TEP_LIBRE;
    SetEstado(EP_LLEGADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
    RefreshPostura();
    SetAnimacionesMarcha();
}

void MotorPeaton::FallaSinSector() {
    // Nothing under the step: the creature stays where it is and the order fails, never committing a
    // position without a sector.
    FailOrden();
    m_sectorCaida = nullptr;
    m_velVertical = 0.0f;
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    m_estado = ESTADO_MOTOR_FALLIDO;
}

void MotorPeaton::ApartaDeBicho(bool conImpacto) {
    CBicho* b = m_pBicho;
    CBicho* u = m_bichoBloqueante;
    if (!b || !u) return;
    CSector* s = b->GetSector();
    const int32_t tipo = s && IsMedioAgua(s->medio) ? 2 : 4;
    const float* pu = u->GetPosicion();
    const float* pb = b->GetPosicion();
    const uint32_t angulo = AnguloDesdeDireccion(pb[0] - pu[0], pb[1] - pu[1]);
    float pos[3] = {};
    CSector* sector = nullptr;
    if (FindPosicionLibreJunto(u, b, pos, &sector, tipo, b->GetVolumenColision(), true, angulo) && sector) {
        // The height is taken from the floor, so the faller goes straight to the ground beside the
        // blocker without passing through Aterriza: no landing noise and no fall damage.
        pos[2] = sector->GetAltura(pos[0], pos[1]);
        b->SetPosicion(pos, sector, b->GetAngulo());
        if (!m_congelado) m_peticion.StopAnimacion();
        FailOrden();
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_tipoEstado = TEP_LIBRE;
        RefreshPostura();
        SetAnimacionesMarcha();
        return;
    }
    if (conImpacto) {
        EnviaImpactoSalvaje(b, nullptr);
    } else {
        FailOrden();
    }
}

// The creature's position must be committed before this call, since the splash is made at his own
// place and sector.
void MotorPeaton::CaeAlAgua(bool bucear) {
    CBicho* b = m_pBicho;
    if (!b) return;
    CreateSalpicadura(b->GetPosicion(), b->GetSector());
    m_tipoEstado = TEP_LIBRE;
    m_modoMarcha = 1;
    m_contactosActivos = 1;
    SetPosturaUnidad(5);
    if (!m_congelado) m_peticion.StopAnimacion();
    SetFiltroSector(1);
    // Once SumergeTrasCaida has taken the creature over, the arrival set below must not overwrite
    // its state.
    if (SumergeTrasCaida(bucear)) return;
    SetEstado(EP_LLEGADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_velVertical = 0.0f;
    SetAnimacionesMarcha();
    SetManiobraEspecial(false);
    plat::Traza("PEATON %s: cae al agua", b->GetNombre());
}

void MotorPeaton::CreateSalpicadura(const float* pos, CSector* sector) {
    CBicho* b = m_pBicho;
    if (!b || !pos) return;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t escenario = sector && mundo ? mundo->GetEscenarioSector(sector) : -1;
    const bool jugador = IsManejableDeJugadorRed(b);
    PlaySonidoPosEx(CodigoSonido("ZAMB"), pos, escenario, jugador ? 1 : 2, nullptr, 0.75f);
    if (jugador) AddRuido(CodigoSonido("CHP2"), pos, sector, b);
    // Only seen: a splash that cannot be shown (no screen, no pictures) changes nothing else.
    CreateSalpicaduraSalto(b, pos, sector);
}

// ---- Falls (states 130 to 133) -----------------------------------------------------------------------

bool MotorPeaton::EligeSectorCaida(CSector* s0) {
    // The planned landing sector comes first, then, once the landing animation has begun, the
    // creature's own sector, and last the one the step found. On false the order has already
    // failed and the caller just returns.
    if (m_sectorCaida)
        m_paso.sector = m_sectorCaida;
    else if (m_avisoAterrizaje)
        m_paso.sector = s0;
    // Cleared before the callers test for collisions, so a blocker found there belongs to this
    // step.
    m_bichoBloqueante = nullptr;
    if (m_paso.sector) return true;
    FallaSinSector();
    return false;
}

void MotorPeaton::TerminaPasoCaida(float suelo, bool tocaAlIgualar) {
    // tocaAlIgualar settles the exact touch. With step and floor both at 100.0 the fall with
    // forward motion lands now, while the fall after a jump goes on for another step.
    if (suelo > m_paso.pos[2] || (tocaAlIgualar && suelo == m_paso.pos[2])) {
        m_paso.pos[2] = suelo;
        // Must be tested before Aterriza, which clears m_sectorCaida. A planned landing drops the
        // sideways part of the last step and comes down on the creature's present x and y.
        if (m_sectorCaida) {
            m_paso.pos[0] = m_pBicho->GetPosicion()[0];
            m_paso.pos[1] = m_pBicho->GetPosicion()[1];
        }
        Aterriza(suelo);
    } else {
        AterrizajeSuaveTemprano(suelo, true);
    }
    ConfirmaPasoCaida();
}

void MotorPeaton::UpdateCaidaTrasSalto() {
    CSector* s0 = m_pBicho->GetSector();
    CalcPasoCaidaFrenada();
    if (!EligeSectorCaida(s0)) return;
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        m_sectorCaida = nullptr;
        if (m_bichoBloqueante)
            ApartaDeBicho(true);
        else
            ParaEnElAire(false);
        return;
    }
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // Water has no landing animation: above the surface he simply falls on, and once below it he
    // is raised to the surface and handed to CaeAlAgua.
    if (AguaOSumergido(m_paso.sector)) {
        if (f > m_paso.pos[2]) {
            m_paso.pos[2] = f;
            ConfirmaPasoCaida();
            m_sectorCaida = nullptr;
            CaeAlAgua(IsManiobraEspecial());
            return;
        }
        ConfirmaPasoCaida();
        return;
    }
    TerminaPasoCaida(f, false);
}

void MotorPeaton::UpdateCaidaConAvance() {
    CSector* s0 = m_pBicho->GetSector();
    CalcPasoCaida();
    if (!EligeSectorCaida(s0)) return;
    // With no creature in the way a collision only drops this step: nothing is committed and the
    // fall keeps its state.
    if (TestColisionPaso(&m_paso, 0)) {
        m_sectorCaida = nullptr;
        if (m_bichoBloqueante) ApartaDeBicho(false);
        return;
    }
    if (AguaOSumergido(m_paso.sector)) return;
    TerminaPasoCaida(m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]), true);
}

void MotorPeaton::UpdateCaidaVertical() {
    CalcPasoCaidaVertical();
    if (!m_paso.sector) {
        FallaSinSector();
        return;
    }
    if (TestColisionPaso(&m_paso, 0)) return;
    // Without a planned landing sector the fall lands on the sector under the step.
    CSector* k = m_sectorCaida ? m_sectorCaida : m_paso.sector;
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    // A planned fall ends on m_destino itself, whatever x and y the step reached. The displacement
    // is zeroed so that ConfirmaPasoCaida stores no sideways speed.
    if (m_sectorCaida && f > m_paso.pos[2]) {
        m_paso.dx = m_paso.dy = 0.0f;
        for (int i = 0; i < 3; ++i)
            m_paso.pos[i] = m_destino[i];
        m_paso.sector = k;
        if (AguaOSumergido(k)) {
            m_velocidad[0] = m_velocidad[1] = 0.0f;
            SetPosicionSector(m_paso.pos, k);
            m_sectorCaida = nullptr;
            CaeAlAgua(IsManiobraEspecial());
            return;
        }
        Aterriza(f);
    } else if (!m_sectorCaida && f > m_paso.pos[2]) {
        m_paso.pos[2] = f;
        if (AguaOSumergido(k)) {
            ConfirmaPasoCaida();
            CaeAlAgua(IsManiobraEspecial());
            return;
        }
        Aterriza(f);
    } else {
        AterrizajeSuaveTemprano(f, true);
    }
    ConfirmaPasoCaida();
}

void MotorPeaton::UpdateCaidaAlAgua() {
    CalcPasoCaidaFrenada();
    m_bichoBloqueante = nullptr;
    if (!m_paso.sector) {
        FallaSinSector();
        return;
    }
    if (IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0)) {
        const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        if (f > m_paso.pos[2]) {
            m_paso.pos[2] = f;
            // Takes off the quarter turn VuelaPrecipicio gave the animator for the head-first
            // dive.
            if (Animador* a = m_pBicho->GetAnimador()) a->ClearAngulo();
            ConfirmaPasoCaida();
            CaeAlAgua(IsManiobraEspecial());
            m_sectorCaida = nullptr;
            return;
        }
        ConfirmaPasoCaida();
        return;
    }
    if (m_bichoBloqueante) {
        m_sectorCaida = nullptr;
        ApartaDeBicho(true);
        return;
    }
    ParaEnElAire(true);
    if (Animador* a = m_pBicho->GetAnimador()) a->ClearAngulo();
}

// ---- The jump off an edge (slot 66, states 126 and 125) ----------------------------------------------

void MotorPeaton::JumpPrecipicio(CBordeSector* borde, uint8_t conBorde) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    // The twin's sector is the landing side, so an edge with nothing beyond it cannot be jumped.
    if (!b || m_tipoEstado != TEP_LIBRE || !borde || !borde->gemelo || !borde->gemelo->sector) {
        FailOrden();
        return;
    }
    if (!borde->v0 || !borde->v1) {
        FailOrden();
        return;
    }
    // Across the edge, to the right of P0 to P1: out of the edge's own sector.
    const uint32_t h = AnguloDesdeDireccion(borde->v1->y - borde->v0->y, -(borde->v1->x - borde->v0->x));
    // An edge from (0, 0) to (10, 0) gives the direction (0, -10).
    m_anguloObjetivo = h;
    m_bordeSalto = borde;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_GIRAR_ANTES_PRECIPICIO);
    for (int i = 0; i < 3; ++i)
        m_paso.pos[i] = b->GetPosicion()[i];
    m_paso.sector = b->GetSector();
    m_velGiro = m_velAngularMax;
    StartGiroEnSitio(h);
    m_saltoConBorde = conBorde;
    plat::Traza("PEATON %s: salta abajo desde (%.1f, %.1f, %.1f)", b->GetNombre(),
                double(b->GetPosicion()[0]), double(b->GetPosicion()[1]), double(b->GetPosicion()[2]));
}

void MotorPeaton::GiraAntesPrecipicio() {
    CBicho* b = m_pBicho;
    CalcGiroPaso();
    if (AbsDiferenciaAngulos(m_paso.angulo, m_anguloObjetivo) >= GetAngulos().g1) {
        ApplyGiroPaso();
        return;
    }
    b->SetAngulo(m_anguloObjetivo);
    CBordeSector* e = m_bordeSalto;
    // The turn may have taken several ticks, so what JumpPrecipicio checked is checked again
    // before it is used.
    if (m_tipoEstado != TEP_LIBRE || !e || !e->gemelo || !e->gemelo->sector || !e->sector || !e->v0 ||
        !e->v1) {
        FailOrden();
        return;
    }
    const float p0[2] = {e->v0->x, e->v0->y};
    const float p1[2] = {e->v1->x, e->v1->y};
    const float ex = p1[0] - p0[0], ey = p1[1] - p0[1];
    const float largo = std::hypot(ex, ey);
    // An edge without length has no normal and would divide by zero below; the negated form also
    // catches NaN.
    if (!(largo > 0.0f)) {
        FailOrden();
        return;
    }
    // The unit left normal of P0 to P1: the edge's own sector lies on its left.
    const float lx = -ey / largo, ly = ex / largo;
    const float* p = b->GetPosicion();
    // Where the line through the creature along the normal meets the edge.
    const float t = ((p[0] - p0[0]) * ex + (p[1] - p0[1]) * ey) / (largo * largo);
    float q[2];
    // Strict on both sides, so a foot on a vertex counts as outside. Then an edge longer than 20
    // uses the point nine tenths of the way to P1, whichever end was passed, and a shorter one its
    // middle.
    if (t > 0.0f && t < 1.0f) {
        q[0] = p0[0] + t * ex;
        q[1] = p0[1] + t * ey;
    } else if (largo > 20.0f) {
        q[0] = p0[0] + 0.9f * ex;
        q[1] = p0[1] + 0.9f * ey;
    } else {
        q[0] = p0[0] + 0.5f * ex;
        q[1] = p0[1] + 0.5f * ey;
    }
    // The take-off 12 inside the edge's sector, the flight 30.2 across it.
    float m[2] = {q[0] + 12.0f * lx, q[1] + 12.0f * ly};
    // For an edge from (0, 0) to (100, 0) and a creature at (30, 8), t is 0.3 and q is (30, 0).
    // The take-off is (30, 12) and the landing (30, -18.2), so 18.2 of the flight lies beyond the
    // edge.
    const float rayo[2] = {-30.2f * lx, -30.2f * ly};
    m_correccionSalto[0] = m_correccionSalto[1] = 0.0f;
    m_factorEmpujeSalto = 0.0f;
    CSector* k = e->gemelo->sector;
    float tierra[2] = {m[0] + rayo[0], m[1] + rayo[1]};
    CSector* bajo = k->escenario ? k->escenario->GetSector(tierra[0], tierra[1]) : nullptr;
    if (bajo && bajo != k) {
        // The ray leaves the landing sector: land short, inside it.
        for (float u = 0.9f; u > 0.0f; u -= 0.1f) {
            // Shortens the flight a tenth at a time. At u = 0.7 it is 21.14 long, 9.14 of it past
            // the edge, and m_factorEmpujeSalto keeps the 0.3 that was cut.
            tierra[0] = m[0] + u * rayo[0];
            tierra[1] = m[1] + u * rayo[1];
            if (k->escenario->GetSector(tierra[0], tierra[1]) == k) {
                m_factorEmpujeSalto = 1.0f - u;
                break;
            }
        }
    }
    b->SetAngulo(AnguloDesdeDireccion(rayo[0], rayo[1]));
    CSector* propio = b->GetSector();
    float pos[3] = {m[0], m[1], p[2]};
    // A take-off point outside his own sector is given up and he jumps from where he stands; the
    // landing point worked out above is kept.
    if (!propio || !propio->ContainsPunto(pos[0], pos[1])) {
        pos[0] = p[0];
        pos[1] = p[1];
    }
    b->SetPosicion(pos, propio, b->GetAngulo());
    for (int i = 0; i < 3; ++i)
        m_posDibujoSalto[i] = pos[i];
    m_sectorDestinoSalto = k;
    m_puntoDestinoSalto[0] = tierra[0];
    m_puntoDestinoSalto[1] = tierra[1];
    m_puntoDestinoSalto[2] = k->GetAltura(tierra[0], tierra[1]);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_sectorCaida = k;
    m_zInicioCaida = pos[2];
    EnterSaltoPrecipicio();
}

void MotorPeaton::VuelaPrecipicio() {
    CBicho* b = m_pBicho;
    // A counter out of range or a flight without a length cannot be stepped through, so the order
    // fails here.
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION || m_tickMarca <= 0) {
        FallaSinSector();
        return;
    }
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    CalcPasoSalto(m_tickMarca);
    if (!m_paso.sector) {
        FallaSinSector();
        return;
    }
    // The drawn position is kept apart from the real one: it gathers the correction tick by tick
    // while ConfirmaPasoCaida moves the creature along the arc.
    m_posDibujoSalto[0] += m_correccionSalto[0];
    m_posDibujoSalto[1] += m_correccionSalto[1];
    b->SetPosOrdAnimacion(m_posDibujoSalto);
    ConfirmaPasoCaida();
    // The flight ends when the counter reaches 1, not 0: started at 10, it ends on the ninth call.
    if (m_ticksAnimacion > 1) return;
    b->ClearPosOrdAnimacion();
    // Comes after ConfirmaPasoCaida, which has just stored the flight's speed, so the fall starts
    // without it.
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    const bool agua = b->GetSector() && b->GetSector()->medio == MEDIO_AGUA;
    if (agua) {
        if (Animador* a = b->GetAnimador()) a->SetAngulo(b->GetAngulo() + GetAngulos().g90);
        b->SetZonaCharco(30);
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_CAIDA_DE_CABEZA));
    } else {
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
    }
    m_velVertical = -13.0f;
    SetManiobraEspecial(false);
    SetEstado(agua ? EP_CAIDA_AL_AGUA : EP_CAIDA_TRAS_SALTO);
    m_caidaAlAgua = agua ? 1 : 0;
    // EmpiezaCaida overwrites this height, so it is held here. A take-off at 500, a flight ending
    // at 480 and a floor at 100 count as 400, which reaches the fixed damage limit; measured from
    // 480 it would be 380.
    const float z = m_zInicioCaida;
    EmpiezaCaida();
    // The fall height counts from the take-off, not from the end of the flight.
    m_zInicioCaida = z;
}
