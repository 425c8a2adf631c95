// Posture changes of the walking engine: whether a posture may be taken where the creature stands, the
// change itself (at once, or through the transition animation of the posture table), and what each
// posture gives the engine: its kind, gait, sector filter, contacts and body.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"
#include "Plataforma/Traza.h"

namespace {

// What a posture gives the engine at the end of a change; filtro -1 leaves the filter as it is.
struct CEfectoPostura {
    int32_t postura;
    // Becomes m_tipoEstado at the end of the change. It also decides how the next field is read.
    int32_t tipo;
    // Goes to m_modoMarcha when tipo is TEP_LIBRE and to m_selectorQuieto when it is
    // TEP_POSTURA_ESPECIAL; for other types it is ignored. Row 16 sets selector 1 and leaves the
    // gait alone, while row 12 sets gait 4 and leaves the selector alone.
    int32_t marchaOSelector;
    int32_t filtro;
    uint8_t contactos;
};
// clang-format off
constexpr CEfectoPostura kEfectos[] = {
    {1, TEP_LIBRE, 2, 0, 1},         {5, TEP_LIBRE, 1, 1, 1},
    {7, TEP_PASAJERO, 0, -1, 0},     {33, TEP_PASAJERO, 0, -1, 0},    {34, TEP_PASAJERO, 0, -1, 0},
    {11, TEP_LIBRE, 3, -1, 1},       {12, TEP_LIBRE, 4, 0, 1},
    {16, TEP_POSTURA_ESPECIAL, 1, 0, 0}, {17, TEP_POSTURA_ESPECIAL, 2, -1, 0},
    {44, TEP_POSTURA_ESPECIAL, 2, -1, 0}, {18, TEP_POSTURA_ESPECIAL, 3, 0, 0},
    {24, TEP_DESPLAZAMIENTO, 0, 0, 1}, {26, TEP_POSTURA_ESPECIAL, 5, 0, 0},
    {27, TEP_LIBRE, 5, 0, 0},        {29, TEP_POSTURA_ESPECIAL, 6, 0, 0},
    {38, TEP_POSTURA_ESPECIAL, 4, 0, 0}, {39, TEP_PASAJERO, 0, 0, 0},
    {40, TEP_POSTURA_ESPECIAL, 7, 0, 0},
};
// clang-format on

const CEfectoPostura* Efecto(int32_t postura) {
    for (const CEfectoPostura& e : kEfectos)
        if (e.postura == postura) return &e;
    // Posture 6 has no row and lands here, so callers must test the result; EndCambioPostura gives
    // 6 a branch of its own.
    return nullptr;
}

bool IsSelector(int32_t selector, std::initializer_list<int32_t> admitidos) {
    for (int32_t a : admitidos)
        if (a == selector) return true;
    return false;
}

} // namespace

// Water for a swimmer: the open water, the shore and the water under the surface.
bool MotorPeaton::IsAguaParaPeaton(const CSector* s) const {
    return peaton::Transitable(s) && s->IsAcuatico() && IsSectorPermitidoCanijo(s);
}

// Only the engine's half of the question: the sector is judged apart, by IsAguaParaPeaton.
// conVehiculo decides the answer for TEP_VEHICULO and nothing else.
bool MotorPeaton::PuedeNadar(bool conVehiculo) const {
    switch (m_tipoEstado) {
    case TEP_LIBRE:
        // By the table these are the gaits of postures 5 (1), 1 (2) and 11 (3). Gaits 4 and 5,
        // given by postures 12 and 27, cannot go into the water directly.
        return m_modoMarcha >= 1 && m_modoMarcha <= 3;
    case TEP_BUCEO:
        return m_modoBuceo == 1;
    case TEP_PASAJERO:
        return true;
    case TEP_VEHICULO:
        return conVehiculo;
    default:
        return false;
    }
}

bool MotorPeaton::PuedeCambiarPostura(int32_t postura) {
    if (!m_pBicho) return false;
    const int32_t actual = m_pBicho->GetPostura();
    switch (postura) {
    case 44:
        // Depends on the present posture alone; neither the sector nor the engine's state is
        // asked. From 5, for example, it is refused.
        return actual == 1 || actual == 11 || actual == 12 || actual == 16 || actual == 17 || actual == 18 ||
               actual == 26 || actual == 38 || actual == 40;
    case 7:
    case 33:
    case 34:
    case 39:
        // The four postures whose table row is TEP_PASAJERO: granted in any sector and any state.
        return true;
    case 6:
        // Never granted on request. The creature gets posture 6 through RefreshPostura, when it is
        // already in the diving state with m_modoBuceo 1.
        return false;
    default:
        return PuedeCambiarPosturaEn(postura, m_pBicho->GetSector());
    }
}

// Two separate answers must both hold: motor (the engine's state lets it leave for this posture)
// and sector (the ground admits it). Only the sector comes from the caller; posture and state are
// the creature's present ones.
bool MotorPeaton::PuedeCambiarPosturaEn(int32_t postura, const CSector* s) {
    if (!m_pBicho) return false;
    const int32_t actual = m_pBicho->GetPostura();
    const int32_t t = m_tipoEstado, g = m_modoMarcha, sel = m_selectorQuieto;
    // A running transition may be turned round only between the postures it joins.
    auto entre = [&](int32_t a, int32_t b) {
        // While a transition runs, GetPostura still gives the posture it started from, because
        // only EndCambioPostura writes the new one. So entre(1, 11) holds for 1 -> 11 and 11 -> 1,
        // but not for 5 -> 11.
        return (actual == a && m_posturaObjetivo == b) || (actual == b && m_posturaObjetivo == a);
    };
    bool motor = false;
    bool sector = false;
    switch (postura) {
    case 1:
        // During a transition, posture 1 is granted in two cases: 1 -> 11 is turned back, or the
        // change already leads to 1 from 5, 11 or 44.
        motor = t == TEP_LIBRE || t == TEP_POSTURA_ESPECIAL || t == TEP_DERRIBADO || t == TEP_VEHICULO ||
                t == TEP_PASAJERO || (t == TEP_BUCEO && m_modoBuceo == 1) ||
                (t == TEP_TRANSICION &&
                 ((actual == 1 && m_posturaObjetivo == 11) ||
                  ((actual == 5 || actual == 11 || actual == 44) && m_posturaObjetivo == 1)));
        sector = peaton::SueloLibre(s);
        break;
    case 5:
        motor =
            (t == TEP_LIBRE && g >= 1 && g <= 3) || t == TEP_PASAJERO || (t == TEP_BUCEO && m_modoBuceo == 1);
        sector = peaton::Transitable(s) && s->IsAcuatico();
        break;
    case 6:
        motor = PuedeNadar(false);
        sector = IsAguaParaPeaton(s);
        break;
    case 11:
    case 17:
        motor = (t == TEP_LIBRE && g >= 1 && g <= 4) ||
                (t == TEP_TRANSICION && (entre(1, 11) || entre(5, 11) || entre(12, 11))) ||
                (t == TEP_POSTURA_ESPECIAL && IsSelector(sel, {1, 2, 3, 5, 6})) || t == TEP_VEHICULO ||
                t == TEP_PASAJERO;
        // Posture 17 replaces the engine test of 11 with a narrower one but keeps its sector test.
        // Gait 1, vehicles, passengers and the transitions between 11 and 5 or 12 drop out: a
        // swimmer may ask for 11, not for 17.
        if (postura == 17)
            motor = (t == TEP_LIBRE && g >= 2 && g <= 4) || (t == TEP_TRANSICION && entre(1, 11)) ||
                    (t == TEP_POSTURA_ESPECIAL && IsSelector(sel, {1, 2, 3, 5, 6}));
        // A sector flagged ALAMBRADA is admitted only with FLAG_MOTOR_PASA_ALAMBRADA, the same
        // flag that picks the sector filter in StartCambioPostura.
        sector = peaton::Transitable(s) && !peaton::AguaOSumergido(s) &&
                 (!s->HasFlags(FlagSector::ALAMBRADA) || (m_flags & FLAG_MOTOR_PASA_ALAMBRADA));
        break;
    case 12:
        motor = (t == TEP_LIBRE && (g == 2 || g == 3)) || (t == TEP_TRANSICION && entre(1, 11)) ||
                (t == TEP_POSTURA_ESPECIAL && IsSelector(sel, {1, 2, 3, 5, 6}));
        sector = peaton::SueloLibre(s);
        break;
    case 16:
        // The range 1 to 6 includes selector 4 (posture 38), which the lists of the neighbouring
        // cases leave out; selector 7 (posture 40) is refused.
        motor = (t == TEP_LIBRE && g >= 2 && g <= 4) || (t == TEP_TRANSICION && entre(1, 11)) ||
                (t == TEP_POSTURA_ESPECIAL && sel >= 1 && sel <= 6);
        sector = peaton::SueloLibre(s);
        break;
    case 18:
        motor = t == TEP_LIBRE || (t == TEP_POSTURA_ESPECIAL && IsSelector(sel, {1, 2, 3, 5, 6}));
        sector = peaton::SueloLibre(s);
        break;
    case 26:
        motor = t == TEP_LIBRE && (g == 2 || g == 3);
        sector = peaton::SueloLibre(s);
        break;
    case 27:
    case 38:
    case 40:
        motor = t == TEP_LIBRE && g == 2;
        sector = peaton::SueloLibre(s);
        break;
    case 29:
        // Selector 3 is missing from this list, so posture 18 cannot lead straight to 29.
        motor = (t == TEP_LIBRE && g >= 2 && g <= 4) ||
                (t == TEP_POSTURA_ESPECIAL && IsSelector(sel, {1, 2, 5, 6}));
        sector = peaton::SueloLibre(s);
        break;
    default:
        // Having a row in kEfectos does not make a posture available here: 24 has one and is still
        // refused.
        return false;
    }
    return motor && sector && IsSectorPermitidoCanijo(s);
}

// A table height of exactly 50 stands for the engine's own m_alturaManos, but only when
// alturaPropia is set. StartCambioPostura passes false and takes 50 literally; EndCambioPostura
// passes true.
void MotorPeaton::AplicaFormaPostura(const CDatosPostura& d, bool alturaPropia) {
    SetFormaPostura(alturaPropia && d.altura == 50.0f ? m_alturaManos : d.altura, d.alturaContorno, d.radio,
                    d.zonaCharco);
}

// Needs m_posturaObjetivo set beforehand. The creature keeps its old posture until
// EndCambioPostura, which must follow, at once or after the animation.
void MotorPeaton::StartCambioPostura() {
    // The rows of 11 and 17 carry filter -1, so the filter chosen here is the one that stays after
    // the change ends.
    if (m_posturaObjetivo == 11 || m_posturaObjetivo == 17)
        SetFiltroSector(m_flags & FLAG_MOTOR_PASA_ALAMBRADA ? 3 : 2);
    m_tipoEstado = TEP_TRANSICION;
    const CDatosPostura& d = CTransicionesPostura::Get().GetDatosPostura(m_posturaObjetivo);
    m_radioPostura = d.radioPostura;
    m_desplCentroPostura = d.desplCentroPostura;
    // EndCambioPostura tests the same flag the other way round, so a completed change applies the
    // shape once, at its start or at its end.
    if (d.dimensionesAlInicio) AplicaFormaPostura(d, false);
}

// Posture and movement mode must change together; writing the creature's posture directly would
// leave the mode stale.
void MotorPeaton::SetPosturaUnidad(int32_t postura) {
    if (!m_pBicho) return;
    m_pBicho->SetPostura(postura);
    UpdateModoAgua();
}

// Swimming and diving are the unit's movement mode as well as its posture: whoever asks how the unit
// moves reads the mode. Out of the water the mode goes back to on foot, unless something else (the
// heavy gun) holds it.
void MotorPeaton::UpdateModoAgua() {
    CBicho* b = m_pBicho;
    if (!b) return;
    const int32_t p = b->GetPostura();
    if (p == POSTURA_NADANDO || p == POSTURA_BUCEANDO)
        b->m_modoMovimiento = p;
    else if (b->m_modoMovimiento == POSTURA_NADANDO || b->m_modoMovimiento == POSTURA_BUCEANDO)
        b->m_modoMovimiento = POSTURA_DE_PIE;
}

// Completes the change towards m_posturaObjetivo, whether or not an animation ran. It takes the
// engine out of TEP_TRANSICION and gives it the state of the new posture.
void MotorPeaton::EndCambioPostura() {
    CBicho* b = m_pBicho;
    if (!b) return;
    if (!m_congelado) m_peticion.StopAnimacion();
    if (Animador* a = b->GetAnimador()) {
        a->ClearAngulo();
        a->ClearPosOrdenFija();
        a->ClearPosReferenciaFija();
    }
    // Read before SetPosturaUnidad overwrites it: the pitch reset, the removal of the second body
    // and the trace all depend on the posture being left.
    const int32_t antes = b->GetPostura();
    const CTransicionesPostura& tabla = CTransicionesPostura::Get();
    if (antes == 6) ResetCabeceo();
    const int32_t p = m_posturaObjetivo;
    // Leaving a posture that shows the second body takes it away; a change back into the same
    // posture keeps it where it is.
    if (antes != p && tabla.GetDatosPostura(antes).conDummy) RemoveDummyMundo(b);
    SetPosturaUnidad(p);
    const CDatosPostura& d = tabla.GetDatosPostura(p);
    m_radioPostura = d.radioPostura;
    m_desplCentroPostura = d.desplCentroPostura;
    if (p == 6) {
        m_tipoEstado = TEP_BUCEO;
        SetFiltroSector(4);
        m_giroBrazada = AngulosPeaton::Grados(0.5f);
        m_peticion.SetAvance(41);
        m_peticion.SetQuieto(9);
        m_contactosActivos = 0;
        m_peticion.Flush();
        SetEstado(EP_BUCEANDO);
    } else if (const CEfectoPostura* e = Efecto(p)) {
        m_tipoEstado = e->tipo;
        if (e->tipo == TEP_LIBRE) m_modoMarcha = e->marchaOSelector;
        if (e->tipo == TEP_POSTURA_ESPECIAL) m_selectorQuieto = e->marchaOSelector;
        int32_t filtro = e->filtro;
        // Posture 1 normally takes filter 0 from its row; with both the engine flag and this
        // creature bit set it takes 5 instead.
        if (p == 1 && (m_flags & FLAG_MOTOR_PASA_ALAMBRADA) && (b->GetFlags(1) & 0x40000000u)) filtro = 5;
        if (filtro >= 0) SetFiltroSector(filtro);
        // The contacts are written after this call, so the row's value is the one that stands.
        EnterLibre();
        m_contactosActivos = e->contactos;
    } else {
        // A code the engine gives nothing to is kept by the creature; the engine rests as it was.
        if (m_tipoEstado == TEP_TRANSICION) m_tipoEstado = TEP_LIBRE;
        EnterLibre();
    }
    if (!d.dimensionesAlInicio) AplicaFormaPostura(d, true);
    if (antes != p) plat::Traza("PEATON %s: postura %d -> %d", b->GetNombre(), antes, p);
}

// True means an animation is running and UpdateTransicionPostura will finish the change; false
// means it is already finished, and callers then mark the order as arrived themselves.
bool MotorPeaton::CambiaPosturaConTransicion(int32_t postura) {
    m_posturaObjetivo = postura;
    const int32_t desde = m_pBicho ? m_pBicho->GetPostura() : 0;
    const int32_t anim = CTransicionesPostura::Get().GetTransicion(desde, postura);
    StartCambioPostura();
    // A transition the figure lacks, or one of no frames, ends in the same call.
    const int32_t frames = anim >= 0 && m_pBicho ? m_pBicho->GetNumFrames(anim) : 0;
    if (anim < 0 || frames <= 0) {
        m_tipoEstado = TEP_TRANSICION;
        EndCambioPostura();
        ResetCabeceo();
        return false;
    }
    // The limit matters to UpdateTransicionPostura, which takes a count above MAX_TICKS_ANIMACION
    // as finished: an unclamped long animation would be cut at its first tick.
    m_ticksAnimacion = std::min<uint32_t>(uint32_t(frames), MAX_TICKS_ANIMACION);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    EnterTransicionPostura();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    ResetCabeceo();
    return true;
}

// With 3 frames the count goes 3, 2, 1 and the change ends on the third call. A count of 0 or 1
// ends it on the first.
void MotorPeaton::UpdateTransicionPostura() {
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    EndCambioPostura();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPeaton::CambiaAPosturaDePieOTumbado(int32_t postura, bool limpiaReferencia) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (!PuedeCambiarPostura(postura)) {
        FailOrden();
        return;
    }
    if (limpiaReferencia && m_pBicho) m_pBicho->ClearPosRefAnimacion();
    // Comes after the permission test, which reads the running transition, and before
    // m_posturaObjetivo is overwritten. Asked for 1 during 1 -> 11, the creature is first put in
    // 11, and the transition 11 -> 1 is then looked up.
    if (m_tipoEstado == TEP_TRANSICION) EndCambioPostura();
    if (!CambiaPosturaConTransicion(postura)) m_estado = ESTADO_MOTOR_LLEGADO;
    m_peticion.Flush();
}

void MotorPeaton::Levantate() {
    CambiaAPosturaDePieOTumbado(1, true);
}

void MotorPeaton::Tumbate() {
    CambiaAPosturaDePieOTumbado(11, true);
}

void MotorPeaton::MuestraDummyPostura(int32_t postura, CBicho* objeto) {
    if (m_pBicho && objeto && CTransicionesPostura::Get().GetDatosPostura(postura).conDummy)
        AddDummyMundo(m_pBicho, objeto);
}

void MotorPeaton::CambiaPostura(int32_t postura, CBicho* objeto) {
    if (m_congelado || !m_pBicho) return;
    m_paradaPedida = 0;
    // The manoeuvre is cancelled even if the posture is then refused.
    CancelManiobra();
    if (!PuedeCambiarPostura(postura)) {
        FailOrden();
        return;
    }
    m_pBicho->ClearPosRefAnimacion();
    switch (postura) {
    case 1:
        if (m_tipoEstado == TEP_TRANSICION) EndCambioPostura();
        if (!CambiaPosturaConTransicion(1)) m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case 5: {
        CSector* s = m_pBicho->GetSector();
        if (s && (s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA)) {
            // Entering the water plays no transition: the change starts and ends inside this call.
            if (EntraEnAguaEnPunto(m_pBicho->GetPosicion(), s))
                m_estado = ESTADO_MOTOR_LLEGADO;
            else
                FailOrden();
        }
        break;
    }
    case 6:
        break;
    case 7:
    case 33:
    case 34:
    case 39:
        // No start or end of change here: the posture and engine type are written directly,
        // without applying the table's shape or filter.
        SetPosturaUnidad(postura);
        if (const CEfectoPostura* e = Efecto(postura)) m_tipoEstado = e->tipo;
        EnterLibre();
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    default:
        if (m_tipoEstado == TEP_TRANSICION) EndCambioPostura();
        // Follows the end of any running change, because that end may remove the second body of
        // the posture being left.
        MuestraDummyPostura(postura, objeto);
        if (!CambiaPosturaConTransicion(postura)) m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    }
    m_peticion.Flush();
}

// A running transition is not completed first; its target is simply replaced. Asked for 1 during 1
// -> 11, the creature never reaches 11.
bool MotorPeaton::SetPosturaAlInstante(int32_t postura, CBicho* objeto) {
    if (!PuedeCambiarPostura(postura)) {
        FailOrden();
        return false;
    }
    m_posturaObjetivo = postura;
    StartCambioPostura();
    MuestraDummyPostura(postura, objeto);
    EndCambioPostura();
    m_peticion.Flush();
    return true;
}

// Derives the posture from the sector and present state, without asking PuedeCambiarPostura. The
// order of the tests is the priority: water, then lying, then 44, then the states left alone, and
// 1 as the rest.
void MotorPeaton::RefreshPostura() {
    CBicho* b = m_pBicho;
    if (!b) return;
    CSector* s = b->GetSector();
    if (!s) return;
    const int32_t actual = b->GetPostura();
    if (s->medio == MEDIO_AGUA || s->medio == MEDIO_SUBMARINO) {
        if (m_tipoEstado == TEP_BUCEO && m_modoBuceo == 1) {
            m_posturaObjetivo = 6;
            SetPosturaUnidad(6);
            m_peticion.SetAvance(41);
            m_peticion.SetQuieto(9);
            m_contactosActivos = 0;
            m_peticion.Flush();
        } else {
            // The shore is not among the media tested above, so a free swimmer refreshed there
            // normally ends in posture 1.
            m_posturaObjetivo = 5;
        }
    } else if (actual == 11 || (b->GetFlags(1) & 0x40u) ||
               s->HasFlags(FlagSector::ALAMBRADA | FlagSector::SOLOAGACHADO)) {
        m_posturaObjetivo = 11;
    } else if (actual == 44) {
        m_posturaObjetivo = 44;
    } else if (actual == 27 || m_tipoEstado == TEP_DESPLAZAMIENTO || m_tipoEstado == TEP_POSTURA_ESPECIAL) {
        return;
    } else {
        m_posturaObjetivo = 1;
    }
    // Run even when the target equals the present posture, which reapplies its filter, gait and
    // shape and keeps a second body in place.
    StartCambioPostura();
    EndCambioPostura();
}

// All conditions are tested before anything changes, so false leaves the engine as it was and the
// caller decides whether the order fails.
bool MotorPeaton::EntraEnAguaEnPunto(const float* punto, CSector* sector) {
    CBicho* b = m_pBicho;
    if (!b || !punto || !PuedeNadar(false) || !IsAguaParaPeaton(sector)) return false;
    m_posturaObjetivo = 5;
    StartCambioPostura();
    EndCambioPostura();
    m_peticion.SetAvance(0);
    m_peticion.Flush();
    LeaveTipo();
    // The creature is moved only when the sector differs from its own. The height comes from that
    // sector at the point's x and y; punto[2] is not used.
    if (sector != b->GetSector()) {
        const float p[3] = {punto[0], punto[1], sector->GetAltura(punto[0], punto[1])};
        b->SetPosicion(p, sector, b->GetAngulo());
        ResetCabeceo();
    }
    return true;
}

void MotorPeaton::EntraEnAgua() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    // A null sector also covers a missing creature, so the test below can use b once s is known to
    // be set.
    CSector* s = b ? b->GetSector() : nullptr;
    if (!s || !PuedeNadar(false) || !IsAguaParaPeaton(s) || !EntraEnAguaEnPunto(b->GetPosicion(), s)) {
        FailOrden();
        return;
    }
    m_peticion.Flush();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPeaton::ResetCabeceo() {
    m_cabeceo = 0.0f;
}

// A refused change is passed over in silence and the route goes on. Hence the test before
// SetPosturaAlInstante, which would otherwise fail the order.
void MotorPeaton::CambiaMedioRuta(int32_t medio) {
    CBicho* b = m_pBicho;
    CSector* s = b ? b->GetSector() : nullptr;
    if (!s || m_congelado || m_tipoEstado != TEP_LIBRE) return;
    const int32_t postura = b->GetPostura();
    switch (medio) {
    case MEDIO_CAMINO_NADAR:
        // From the shore or the water itself; a unit on dry ground keeps walking and the leg fails
        // at the water's edge as before.
        if (postura != 5 && s->IsAcuatico() && EntraEnAguaEnPunto(b->GetPosicion(), s))
            plat::Traza("PEATON %s: entra en el agua", b->GetNombre());
        break;
    case MEDIO_CAMINO_REPTAR:
        if (postura == 1 && PuedeCambiarPostura(11)) SetPosturaAlInstante(11, nullptr);
        break;
    case MEDIO_CAMINO_A_PIE:
        // Only a crawling unit is raised here; a swimmer in posture 5 is left to
        // SalDelAguaAlLlegar.
        if (postura == 11 && PuedeCambiarPostura(1)) SetPosturaAlInstante(1, nullptr);
        break;
    default:
        break;
    }
}

void MotorPeaton::SalDelAguaAlLlegar() {
    CBicho* b = m_pBicho;
    CSector* s = b ? b->GetSector() : nullptr;
    if (!s || b->GetPostura() != 5 || m_tipoEstado != TEP_LIBRE || IsMedioAgua(s->medio) ||
        !PuedeCambiarPostura(1))
        return;
    SetPosturaAlInstante(1, nullptr);
    plat::Traza("PEATON %s: sale del agua", b->GetNombre());
}
