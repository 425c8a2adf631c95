// The orders on foot: walk or run to a point of the creature's sector or to a border of it, the same
// round obstacles, dive to a point or a border, stop, stop braking, halt. Each checks that it
// applies, chooses between turning first and walking at once, and hands its requests over.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// Lets a runner that is already moving turn on the spot before it goes on; without it only
// creatures that are not running turn first.
constexpr uint32_t ORDEN_GIRAR_CORRIENDO = 0x4;
constexpr uint32_t CAP_GIRO_ANDAR = 0x20;
constexpr int32_t AV_NADAR_LENTO = 39;

// A walk ordered while the engine is under outside control is not made: its status says so (failed),
// or the previous order's arrival would stand for this one.
void TrazaCongelado(const CBicho* b, const char* orden) {
    plat::Traza("MotorPeaton: %s rechaza %s (congelado)", b->GetNombre(), orden);
}

} // namespace

// ---- Slot words to typed orders ----
void MotorPeaton::GoToPunto(intptr_t punto, intptr_t velocidad, intptr_t flags) {
    // The cast to const float* selects the typed overload; passing the raw words on would call
    // this same method again.
    GoToPunto(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad), static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t trasBorde,
                                     intptr_t flags) {
    GoToBorde(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
              FloatDeArg(velocidad), reinterpret_cast<const float*>(trasBorde), static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoRuta(intptr_t punto, intptr_t velocidad, intptr_t flags) {
    GoToPuntoDesvio(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad),
                    static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad,
                                         intptr_t trasBorde, intptr_t flags, intptr_t indiceArista) {
    // The last word is the section of a split border, -1 for the whole border.
    GoToBordeDesvio(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
                    FloatDeArg(velocidad), reinterpret_cast<const float*>(trasBorde),
                    static_cast<uint32_t>(flags), static_cast<int32_t>(indiceArista));
}
void MotorPeaton::DiveToPunto(intptr_t punto, intptr_t velocidad) {
    DiveToPunto(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad));
}
void MotorPeaton::DiveToBorde(intptr_t punto, intptr_t borde, intptr_t velocidad) {
    DiveToBorde(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
                FloatDeArg(velocidad));
}

// ---- Shared pieces ----
int32_t MotorPeaton::GetLadoEsquina(const float* punto) {
    // Callers may have no point beyond the border; a null one means there is no corner to lean
    // into. The corner itself is m_destino, which must be set before the call.
    if (!punto) return 0;
    const float* p = m_pBicho->GetPosicion();
    const float d1x = m_destino[0] - p[0], d1y = m_destino[1] - p[1];
    const float d2x = punto[0] - m_destino[0], d2y = punto[1] - m_destino[1];
    const float n = std::sqrt(d1x * d1x + d1y * d1y) * std::sqrt(d2x * d2x + d2y * d2y);
    // A corner with either leg of no length has no side.
    if (!(n > 0)) return 0;
    // The cross product over both lengths is the sine of the turn. Going (10, 0) and then (0, 10)
    // gives 1, side 1; going (10, 0) and then (10, 2) gives about 0.196, under the sine of 15
    // degrees (0.259), so it counts as straight.
    const float s = (d1x * d2y - d1y * d2x) / n;
    static const float kSeno15 = float(std::sin(15.0 * 3.14159265358979323846 / 180.0));
    // The sine is small near a full reversal too, so turning straight back also yields no side.
    if (std::fabs(s) <= kSeno15) return 0;
    return s > 0 ? 1 : 2;
}

void MotorPeaton::PreparaMarcha(uint32_t flags, float velocidad) {
    // Gait 5 never runs, even when the order asks for it. The turning angle at the end depends on
    // this result, not on the flag.
    m_corriendo = (flags & ORDEN_PEATON_CORRER) && m_modoMarcha != 5 ? 1 : 0;
    m_ajusteRuta = (flags & ORDEN_PEATON_SIN_AJUSTE_RUTA) ? 0 : 1;
    // This looks at the state the previous order left, so it has to run before SetEstado brings in
    // the new one. An animation that plays once, or a stroke under way, would otherwise go on into
    // the new walk.
    if (((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) ||
         (m_modoMarcha == 1 && m_estadoPeaton != EP_LLEGADA)) &&
        !m_congelado)
        m_peticion.StopAnimacion();
    SetVelocidad(velocidad);
    SetAnguloGiro(m_corriendo ? GetAngulos().g15 : GetAngulos().g8);
}

// The creature stays where it is while a turn state turns it.
void MotorPeaton::PasoEnSitio() {
    // Only position and sector are filled in; the turn calculation supplies the angle.
    Copia3(m_paso.pos, m_pBicho->GetPosicion());
    m_paso.sector = m_pBicho->GetSector();
}

void MotorPeaton::ArrancaNadando() {
    Animador* an = m_pBicho->GetAnimador();
    // For a swimmer that was already under way but whose animator shows no advance: the change
    // from idle to stroke is played, and its length in frames is kept as the tick count.
    // m_enMarchaOrden must already be noted by MarcaInicioOrden.
    if (m_modoMarcha == 1 && m_enMarchaOrden && an && an->GetAvance() == 0 && !m_congelado) {
        m_peticion.PlayAnimacion(IdAnimPeaton(AP_QUIETO_NADAR_A_NADAR));
        m_ticksAnimacion = uint32_t(m_pBicho->GetNumFrames(IdAnimPeaton(AP_QUIETO_NADAR_A_NADAR)));
    }
}

// Turn first or walk at once (the decision of the walks to a point and to a border).
void MotorPeaton::DecideArranque(int32_t estadoGiro, int32_t estadoAndar, uint32_t flags, bool borde) {
    const uint32_t d = AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo());
    // A creature that is not running may always turn first. A runner does so only if the order
    // carries the flag and found it moving; otherwise it curves while running.
    const bool girarPrimero = ((flags & ORDEN_GIRAR_CORRIENDO) && m_enMarchaOrden) || !m_corriendo;
    const Angulos& a = GetAngulos();
    bool enGiro = false;
    // Above g91 the turn comes first even if the order asked not to turn beforehand;
    // m_noGirarAntes only rules out the smaller turns of the next branch.
    if (d > a.g91 && girarPrimero) {
        if (borde) m_primerTick = 0;
        SetEstado(estadoGiro);
        PasoEnSitio();
        SetAvanceAnimalAgua();
        if (m_corriendo && m_modoMarcha != 3) SetAnguloGiro(a.g15);
        StartGiroEnSitio(m_anguloObjetivo);
        enGiro = true;
    } else if (!m_noGirarAntes && d > a.g45 && girarPrimero) {
        const uint32_t giro = m_anguloObjetivo - m_pBicho->GetAngulo();
        if (m_modoMarcha == 3) {
            // This may decide that no turning animation is needed; it then leaves m_giroIniciado
            // at 0 and the walk starts below.
            StartGiroEnSitio(m_anguloObjetivo);
        } else if (m_modoMarcha == 2 && (m_capacidades & CAP_GIRO_ANDAR)) {
            // The same three-way choice as PideGiro, but always with the 90 animation, because
            // larger turns were taken by the branch above.
            m_giroIniciado = 1;
            const CFilaAndar f = GetFilaAnimaciones();
            const int32_t anim = f.giroAndar90;
            if (anim != 0 && IsGiroAnimadorCerca(anim, m_anguloObjetivo)) {
                m_peticion.SetParamGiro(giro);
            } else if (anim != 0) {
                m_peticion.SetAvance(0);
                m_peticion.SetGiro(anim, giro, m_anguloObjetivo);
            } else {
                m_peticion.SetAvance(f.avance);
                ClearAnimacionGiro();
            }
        }
        // The order cleared this flag before calling, so it is up only if a branch above raised
        // it. A swimmer, or a walker without CAP_GIRO_ANDAR, therefore goes on to walk at once.
        if (m_giroIniciado) {
            m_peticion.SetAvance(0);
            SetEstado(estadoGiro);
            PasoEnSitio();
            SetAvanceAnimalAgua();
            enGiro = true;
        }
    }
    if (!enGiro) {
        // Point orders arrive here with m_primerTick at 0 and border orders with 1, so a walk that
        // starts at once has 1 in both cases.
        if (!borde) m_primerTick = 1;
        SetEstado(estadoAndar);
        StartAnimacionMarcha();
        SetAvanceAnimalAgua();
        ArrancaNadando();
    }
    if (m_modoMarcha == 1 && m_enMarchaOrden) {
        Animador* an = m_pBicho->GetAnimador();
        // The -1 of a missing animator fails both comparisons through the test on actual >= 0,
        // whatever IdAnimPeaton returns.
        const int32_t actual = an ? an->GetAnimacionActual() : -1;
        if (actual >= 0 && actual == IdAnimPeaton(AP_QUIETO_NADAR)) {
            m_peticion.SetAvance(AV_NADAR_LENTO);
            if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_QUIETO_NADAR_A_NADAR));
        } else if (actual >= 0 && actual == IdAnimPeaton(AP_NADAR_A_QUIETO_NADAR) && !m_congelado) {
            // The swimmer was settling into its idle; that change is cut short because it is to
            // move on.
            m_peticion.StopAnimacion();
        }
    }
}

// What every walking order notes of its start: the start-turn flag and whether it came while moving.
void MotorPeaton::MarcaInicioOrden(uint32_t flags) {
    m_noGirarAntes = (flags & ORDEN_PEATON_NO_GIRAR_ANTES) ? 1 : 0;
    // Reads the state before the order changes it, so it must come before DecideArranque or
    // ArrancaDesvio. Any state other than EP_LLEGADA counts as moving.
    m_enMarchaOrden = m_estadoPeaton != EP_LLEGADA ? 1 : 0;
}

// The closing step of an accepted walk: by now state and animations are chosen, and the gathered
// requests go out together.
void MotorPeaton::EntregaOrden() {
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::FallaOrden(const char* orden, const char* motivo) {
    // Tolerates a missing creature in the trace, so an order can be refused without checking for
    // one first.
    plat::Traza("MotorPeaton: %s rechaza %s (%s)", m_pBicho ? m_pBicho->GetNombre() : "?", orden, motivo);
    FailOrden();
}

// The detour plan of the obstacle walks: the side of the first corner, 0 without an obstacle.
int32_t MotorPeaton::GetLadoDesvio() const {
    // A single point is the target itself, reached in a straight line, so there is no corner. The
    // result uses the codes of GetLadoEsquina: 0 none, 1 and 2 the two sides.
    if (m_puntosDesvio.size() < 2 || (!m_obstaculoDesvio.bicho && !m_obstaculoDesvio.objeto)) return 0;
    return m_ladoDesvio == 0 ? 1 : 2;
}

// ---- The orders ----
void MotorPeaton::GoToPunto(const float* punto, float velocidad, uint32_t flags) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "GoToPunto");
    }
    // A motor without a creature drops the order silently, with its status unchanged; only a
    // frozen one with a creature reports failure.
    if (m_congelado || !m_pBicho) return;
    // A new order cancels a stop still waiting to be carried out.
    m_paradaPedida = 0;
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    CSector* s = propio && propio->escenario && punto
                     ? propio->escenario->GetSectorDestino(P3(p), P3(punto), propio)
                     : nullptr;
    // The walk stays inside the creature's own sector: a point that resolves to another sector, or
    // to none, is refused. A null point also ends here, because it left s null.
    if (m_tipoEstado != TEP_LIBRE || !(velocidad > 0) || !s || s != propio) {
        // The null point is named first; it leaves s null as well and would otherwise read as a
        // point outside the sector.
        FallaOrden("GoToPunto", !punto        ? "sin punto"
                                : s != propio ? "punto fuera del sector"
                                              : "estado o velocidad");
        return;
    }
    plat::Traza("MotorPeaton: %s va a (%.1f, %.1f)", m_pBicho->GetNombre(), punto[0], punto[1]);
    PreparaMarcha(flags, velocidad);
    // The threshold is squared: 2 units or less counts as already there, so an offset of (1, 1)
    // gives 2 and comes to rest, while (2, 1) gives 5 and walks.
    if (Distancia2(p, punto) <= 4.0f) {
        SetReposo();
        return;
    }
    Copia3(m_origen, p);
    Copia3(m_destino, punto);
    m_ruta.clear();
    // The route starts as the target alone. Dodging a creature in the way may add points, and only
    // then is there a corner whose side is worth working out.
    m_ruta.push_back(P3(punto));
    FindBichoEnPuntoRuta(propio);
    EsquivaBichoRuta(propio, p);
    if (m_ruta.size() > 1) {
        const float fin[3] = {m_ruta.back().x, m_ruta.back().y, m_ruta.back().z};
        m_ladoGiroRuta = GetLadoEsquina(fin);
    }
    // Unless the state is EP_LIBRE, the door mode survives only while the creature is using an
    // object that reports 3; GetObjetoEnUso returning false clears it.
    if (m_modoDerribarPuerta && m_estadoPeaton != EP_LIBRE) {
        int32_t valor = 0;
        m_modoDerribarPuerta = m_pBicho->GetObjetoEnUso(&valor) && valor == 3;
    }
    m_giroIniciado = m_giroEsquina = m_acercandose = m_frenando = 0;
    m_primerTick = 0;
    MarcaInicioOrden(flags);
    // Taken after the dodge and from m_destino, the point the walk heads for first, and used by
    // DecideArranque to measure the turn.
    m_anguloObjetivo = RumboHacia(p, m_destino);
    DecideArranque(EP_ARRANCAR_GIRANDO, EP_ANDAR_RUTA, flags, false);
    EntregaOrden();
}

// The border needs its sector, a neighbour and both ends, and must belong to the sector the
// creature stands in. The creature is read without a check, so callers make sure of it first.
bool MotorPeaton::IsBordeDeOrden(const CBordeSector* borde) const {
    return borde && borde->sector && borde->GetVecino() && borde->v0 && borde->v1 &&
           borde->sector == m_pBicho->GetSector();
}

// Within 2 units of the border the order ends on it at once: arrived, or failed when the step there
// may not stand.
bool MotorPeaton::LlegaABorde() {
    // IsCercaBorde works on m_segmento, so the order sets that beforehand; t then tells
    // CalcPasoBorde where along the border to put the step.
    float t = 0;
    if (!IsCercaBorde(&t)) return false;
    CalcPasoBorde(t);
    if (IsPasoPermitido(&m_paso)) {
        ApplyPaso();
        SetReposo();
    } else {
        FallaOrden("GoToBorde", "paso al borde no permitido");
    }
    // True means the order is over, not that it succeeded: a refused step has failed it by now.
    // Callers return at once in both cases.
    return true;
}

void MotorPeaton::GoToBorde(const float* punto, CBordeSector* borde, float velocidad, const float* trasBorde,
                            uint32_t flags) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "GoToBorde");
    }
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    if (m_tipoEstado != TEP_LIBRE || !punto || !IsBordeDeOrden(borde) || !(velocidad > 0)) {
        FallaOrden("GoToBorde", "estado, borde o velocidad");
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    PreparaMarcha(flags, velocidad);
    // Stored before LlegaABorde, which measures against this border.
    m_segmento = borde;
    m_indiceSegmento = -1;
    if (LlegaABorde()) return;
    Copia3(m_origen, p);
    Copia3(m_destino, punto);
    Copia3(m_puntoBorde, punto);
    // The point beyond is optional, and the flag tells whether m_puntoTrasBorde belongs to this
    // order or is left from an earlier one.
    m_hayPuntoTrasBorde = trasBorde ? 1 : 0;
    if (trasBorde) Copia3(m_puntoTrasBorde, trasBorde);
    m_ruta.clear();
    m_ruta.push_back(P3(punto));
    EsquivaBichoRuta(propio, p);
    // With a straight route the corner is the crossing itself, between the way to the border and
    // the way beyond it. With a dodge it lies on the route, so the last route point closes the
    // angle.
    if (m_ruta.size() == 1) {
        m_ladoGiroRuta = GetLadoEsquina(trasBorde);
    } else {
        const float fin[3] = {m_ruta.back().x, m_ruta.back().y, m_ruta.back().z};
        m_ladoGiroRuta = GetLadoEsquina(fin);
    }
    if (m_estadoPeaton != EP_LIBRE) m_modoDerribarPuerta = false;
    m_giroIniciado = m_giroEsquina = m_frenando = m_primerPaso = 0;
    // Starts raised, unlike in GoToPunto; DecideArranque lowers it when a large turn comes first.
    m_primerTick = 1;
    MarcaInicioOrden(flags);
    m_anguloObjetivo = RumboHacia(p, m_destino);
    DecideArranque(EP_ARRANCAR_GIRANDO_BORDE, EP_ANDAR_RUTA_BORDE, flags, true);
    EntregaOrden();
}

// A test step at the point: nothing may stand there.
bool MotorPeaton::IsPuntoOcupado(const float* punto) {
    // m_paso is borrowed for the test and put back, so the question leaves no trace in the step
    // the motor is working on.
    const CPasoMotor guardado = m_paso;
    Copia3(m_paso.pos, punto);
    m_paso.sector = m_pBicho->GetSector();
    const bool ocupado = TestColisionPaso(&m_paso, 0);
    m_paso = guardado;
    return ocupado;
}

// The start of the obstacle walks: the walk state at once, or the turn first when the first detour
// point lies far off the heading.
void MotorPeaton::ArrancaDesvio(int32_t estadoGiro, int32_t estadoAndar, uint32_t flags) {
    const float* p = m_pBicho->GetPosicion();
    bool enGiro = false;
    // Heading and destination are set here only for creatures that can turn while walking; the
    // others start at once with the values they had. The list of detour points must not be empty,
    // since its front is read.
    if (m_capacidades & CAP_GIRO_ANDAR) {
        const CPunto3D& primero = m_puntosDesvio.front();
        Copia3(m_destino, primero);
        m_anguloObjetivo = RumboHacia(p, m_destino);
        const uint32_t d = AbsDiferenciaAngulos(m_anguloObjetivo, m_pBicho->GetAngulo());
        const bool girarPrimero = ((flags & ORDEN_GIRAR_CORRIENDO) && m_enMarchaOrden) || !m_corriendo;
        // There is no middle band as in DecideArranque: up to g91 the creature walks off and turns
        // on the way.
        if (d > GetAngulos().g91 && girarPrimero) {
            EntraGiroDesvio(estadoGiro);
            StartGiroEnSitio(m_anguloObjetivo);
            enGiro = true;
        }
    }
    if (!enGiro) {
        SetEstado(estadoAndar);
        StartAnimacionMarcha();
        SetAvanceAnimalAgua();
        ArrancaNadando();
    }
}

void MotorPeaton::GoToPuntoDesvio(const float* punto, float velocidad, uint32_t flags) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "GoToPuntoDesvio");
    }
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    CSector* propio = m_pBicho->GetSector();
    // The order of the tests matters: the null checks on point and sector come before
    // IsPuntoOcupado and ContainsPunto, which read them.
    if (m_tipoEstado != TEP_LIBRE || !(velocidad > 0) || !punto || !propio || IsPuntoOcupado(punto) ||
        !propio->ContainsPunto(punto[0], punto[1])) {
        FallaOrden("GoToPuntoDesvio", "estado, velocidad o punto");
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    PreparaMarcha(flags, velocidad);
    // Squared limits: an order to run ends within 4 units and a walk within 2. The flag of the
    // order decides, not m_corriendo, so gait 5 also gets the wider limit.
    const float limite = (flags & ORDEN_PEATON_CORRER) ? 16.0f : 4.0f;
    if (Distancia2(p, punto) <= limite) {
        SetReposo();
        return;
    }
    Copia3(m_origen, p);
    Copia3(m_destino, punto);
    // What the last detour avoided is forgotten before planning; GetLadoDesvio reads this
    // reference and would otherwise take an old obstacle for a corner.
    m_obstaculoDesvio = CRefColisionable();
    m_obstaculoPendiente = false;
    m_puntosDesvio.clear();
    m_puntosDesvio.push_back(P3(punto));
    // Planning starts from a list with only the target. If no way is found the order fails here,
    // before any walking state is entered.
    if (!ReplanDesvio(propio, p)) {
        FallaOrden("GoToPuntoDesvio", "sin camino");
        return;
    }
    m_ladoGiroRuta = GetLadoDesvio();
    if (m_estadoPeaton != EP_LIBRE) m_modoDerribarPuerta = false;
    m_giroIniciado = m_giroEsquina = m_acercandose = m_frenando = 0;
    m_primerTick = 1;
    MarcaInicioOrden(flags);
    ArrancaDesvio(EP_GIRAR_ANTES_DESVIO, EP_ANDAR_DESVIO, flags);
    EntregaOrden();
}

void MotorPeaton::GoToBordeDesvio(const float* punto, CBordeSector* borde, float velocidad,
                                  const float* trasBorde, uint32_t flags, int32_t indice) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "GoToBordeDesvio");
    }
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    // A section of a border split by obstacles is walked as its border: the route put the point inside
    // the section, and the walk dodges the obstacles of the sector on its way there.
    const bool tramoValido =
        indice == -1 || (borde && borde->tramos && indice >= 0 && indice < borde->tramos->num);
    // IsPuntoOcupado comes last because it reads the point, which must first be known not to be
    // null.
    if (m_tipoEstado != TEP_LIBRE || !punto || !IsBordeDeOrden(borde) || !(velocidad > 0) || !tramoValido ||
        IsPuntoOcupado(punto)) {
        FallaOrden("GoToBordeDesvio", "estado, borde, indice o punto");
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    SetAnguloGiro(m_velAngularMax);
    PreparaMarcha(flags, velocidad);
    m_segmento = borde;
    m_indiceSegmento = -1;
    m_obstaculoDesvio = CRefColisionable();
    m_obstaculoPendiente = false;
    m_puntosDesvio.clear();
    m_puntosDesvio.push_back(P3(punto));
    Copia3(m_origen, p);
    Copia3(m_puntoBorde, punto);
    m_hayPuntoTrasBorde = trasBorde ? 1 : 0;
    if (trasBorde) Copia3(m_puntoTrasBorde, trasBorde);
    if (!ReplanDesvio(propio, p)) {
        FallaOrden("GoToBordeDesvio", "sin camino");
        return;
    }
    // The first leg goes to the first detour point, or to the border point itself when nothing
    // stands in the way.
    Copia3(m_destino, m_puntosDesvio.front());
    if (IsCercaBorde(nullptr)) {
        // Already at the border: LlegaABorde ends the order, so no start is made and its result
        // needs no look.
        m_bordeAlcanzado = 1;
        LlegaABorde();
        return;
    }
    // Two or more points mean a detour, whose side was planned; otherwise the only corner is the
    // one at the border, towards the point beyond.
    m_ladoGiroRuta = m_puntosDesvio.size() >= 2 ? GetLadoDesvio() : GetLadoEsquina(trasBorde);
    if (m_estadoPeaton != EP_LIBRE) m_modoDerribarPuerta = false;
    m_giroIniciado = m_giroEsquina = m_frenando = m_primerPaso = 0;
    m_primerTick = 1;
    MarcaInicioOrden(flags);
    ArrancaDesvio(EP_GIRAR_ANTES_SEGMENTO, EP_ANDAR_SEGMENTO, flags);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::DiveToPunto(const float* punto, float velocidad) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "DiveToPunto");
    }
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    if (m_tipoEstado != TEP_BUCEO || !(velocidad > 0) || !punto) {
        FallaOrden("DiveToPunto", "estado o velocidad");
        // Even a refused dive tilts the body towards its point; a null point is ignored there.
        SetObjetivoTorsionRaiz(punto);
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    SetVelocidad(velocidad);
    SetAnguloGiro(GetAngulos().g3);
    // Depth counts for a diver, so the distance is taken in three dimensions: a point 5 units
    // straight below is 25 away in squares and is dived to.
    if (Distancia2_3D(p, punto) <= 4.0f) {
        SetReposo();
    } else {
        Copia3(m_origen, p);
        Copia3(m_destino, punto);
        m_primerTick = 0;
        m_anguloObjetivo = RumboHacia(p, punto);
        SetEstado(EP_BUCEAR_A_PUNTO);
        SetAnimacionesBuceo();
        SetAvanceAnimalAgua();
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
    }
    SetObjetivoTorsionRaiz(punto);
}

void MotorPeaton::DiveToBorde(const float* punto, CBordeSector* borde, float velocidad) {
    if (m_congelado && m_pBicho) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        TrazaCongelado(m_pBicho, "DiveToBorde");
    }
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    if (m_tipoEstado != TEP_BUCEO || !punto || !IsBordeDeOrden(borde) || !(velocidad > 0)) {
        FallaOrden("DiveToBorde", "estado, borde o velocidad");
        SetObjetivoTorsionRaiz(punto);
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    SetVelocidad(velocidad);
    SetAnguloGiro(GetAngulos().g3);
    m_segmento = borde;
    m_indiceSegmento = -1;
    const float dz = punto[2] - p[2];
    // Arriving needs the right depth as well: 1.5 units off gives 2.25 and the dive goes on. The
    // depth is tested first because LlegaABorde would already take the step and end the order.
    if (dz * dz <= 1.0f && LlegaABorde()) {
        SetObjetivoTorsionRaiz(punto);
        return;
    }
    Copia3(m_origen, p);
    Copia3(m_destino, punto);
    // Only the moving flag is noted, and before SetEstado changes the state it reads; the wish not
    // to turn first has no part in a dive.
    m_enMarchaOrden = m_estadoPeaton != EP_LLEGADA ? 1 : 0;
    SetEstado(EP_BUCEAR_SEGMENTO);
    SetAnimacionesBuceo();
    SetAvanceAnimalAgua();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetObjetivoTorsionRaiz(punto);
}

void MotorPeaton::Stop() {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    CancelManiobra();
    // Arrival is reported only if LeaveTipo agrees to leave the state; otherwise the motor keeps
    // its status. The requests go out in both cases.
    if (LeaveTipo()) m_estado = ESTADO_MOTOR_LLEGADO;
    m_peticion.Flush();
}

void MotorPeaton::StopFrenando() {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    CancelManiobra();
    // Braking exists only on foot or swimming freely; in other state types just the manoeuvre is
    // cancelled and the status stays.
    if (m_tipoEstado != TEP_LIBRE) return;
    PasoEnSitio();
    // The test gets a step that stands where the creature is but carries its last speed, which is
    // what the braking is judged by.
    m_paso.dx = m_velocidad[0];
    m_paso.dy = m_velocidad[1];
    // With nothing to brake the stop is immediate, by the same way out as Stop.
    if (!TestFrenada(&m_paso)) {
        if (LeaveTipo()) m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    // GetPuntoParada starts from the creature's own place and sector, so both are filled in before
    // the call. The sector goes by address, since the stopping point may lie in another one.
    Copia3(m_puntoFrenada, m_pBicho->GetPosicion());
    m_sectorFrenada = m_pBicho->GetSector();
    GetPuntoParada(m_puntoFrenada, &m_sectorFrenada);
    // A swimmer brakes along its speed through its own state; the other gaits share
    // EP_FRENAR_PARADA.
    if (m_modoMarcha == 1) {
        EntraFrenadaNadando(m_velocidad[0], m_velocidad[1]);
    } else {
        EntraFrenada(EP_FRENAR_PARADA);
    }
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::Detiene() {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    SetVelocidad(0);
    m_velocidad[0] = m_velocidad[1] = 0;
    EnterLibre();
    // Ends with no order at all and not with an arrival, so whoever watches the status does not
    // take the halt for a completed walk.
    m_estado = ESTADO_MOTOR_NINGUNO;
}
