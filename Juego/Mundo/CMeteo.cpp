// The weather clock: snow's curves, rain's lightning pattern and its saved form.
#include "Juego/Mundo/CMeteo.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Contadores.h"
#include "utils/Grabacion/SerializacionValores.h"

// Advances one scenario's weather by a step per Update call: snow moves along two curves read from
// constant tables, both rain kinds walk a repeating pattern of lightning steps, and fog only
// counts. Init clears the state and leaves the kind at fog, so SetModo has to come after it to
// choose the kind and attach the tables. Paused, inactive or unbuilt clocks return before the
// counter moves. Serialize uses one path for writing and reading, and after a good read restores
// what the stream lacks: the table pointers and the need to load the sounds again.
CMeteo::PreguntaCinematica CMeteo::s_cinematica = nullptr;

namespace {

// Point 0 serves only at the start: after the last point the curve runs back to point 1. The
// length is also the bound that a saved index is checked against.
constexpr float NIEVE_A[CMeteo::PUNTOS_A] = {0.6f, 0.4f, 0.6f, 0.5f, 0.5f, 1.0f, 1.0f, 0.9f, 0.7f, 0.6f,
                                             0.2f, 0.3f, 0.8f, 0.5f, 0.6f, 0.3f, 0.5f, 0.6f, 0.9f, 0.6f,
                                             0.3f, 0.2f, 0.3f, 0.2f, 0.5f, 0.1f, 0.7f, 1.0f, 1.0f, 0.6f,
                                             1.0f, 0.5f, 0.2f, 0.4f, 0.3f, 0.7f, 0.6f, 0.4f, 0.5f, 0.6f};
constexpr float NIEVE_B[CMeteo::PUNTOS_B] = {
    0.3f,  0.7f,  0.6f,  0.4f,  0.6f,  0.9f,  0.6f,  0.8f,  1.0f,  1.0f,  1.0f,  1.0f,  0.6f,  1.0f,
    1.0f,  1.0f,  0.7f,  0.5f,  0.3f,  0.2f,  0.1f,  0.6f,  0.9f,  0.5f,  0.5f,  0.2f,  0.1f,  -0.2f,
    -0.3f, -0.5f, -0.9f, -0.5f, -0.5f, -0.5f, -0.8f, -1.0f, -0.6f, -0.5f, -0.8f, -0.4f, -0.3f, -0.9f,
    -0.5f, -0.7f, -0.8f, -0.4f, -0.5f, 0.8f,  0.5f,  0.3f,  0.4f,  0.7f,  0.2f,  0.5f,  0.5f,  0.7f,
    0.3f,  0.9f,  0.3f,  0.5f,  0.9f,  0.4f,  0.5f,  0.7f,  0.6f,  0.2f,  0.6f,  0.5f,  0.8f,  0.3f,
    0.9f,  0.5f,  0.6f,  0.2f,  0.1f,  0.5f,  0.4f,  0.7f,  0.8f,  0.5f};

// The lightning pattern: ticks per step and steps of each row, used in turn.
constexpr int32_t TICKS_PASO[4] = {250, 350, 420, 115};
// Row by row the pattern lasts 3 x 250, 2 x 350, 2 x 420 and 5 x 115 ticks, so it repeats after
// 2865.
constexpr int32_t PASOS_FILA[4] = {3, 2, 2, 5};

// The first curve takes about 600 updates from one point to the next and the second about 300.
constexpr float PASO_A = 1.0f / 600.0f, PASO_B = 1.0f / 300.0f;

// Only the place and value are saved. The table pointer and its length stay unset after a read
// until TomaTablas fills them in.
int32_t Curva(int32_t e, CMeteo::CCurva* c, int32_t puntos, CFlujoGrabacion* f) {
    if ((SerializeI32(e, &c->siguiente, f) | SerializeI32(e, &c->anterior, f) |
         SerializeF32(e, &c->fraccion, f) | SerializeF32(e, &c->valor, f)) != 0)
        return 1;
    if (e) return 0;
    // A curve's indices pick points of its table: out of it they would read past the table.
    const bool indices = c->siguiente >= 1 && c->siguiente < puntos && c->anterior >= 0 && c->anterior < puntos;
    // Avanza keeps the fraction below 1, so 1.0 itself is refused; a NaN fails both comparisons
    // and is refused too.
    return indices && c->fraccion >= 0.0f && c->fraccion < 1.0f ? 0 : 1;
}

} // namespace

void CMeteo::CCurva::Avanza(float paso) {
    // In fog or rain no table is attached, and the curve keeps its place and value.
    if (!puntos || numPuntos < 2) return;
    const float f = fraccion + paso;
    if (f >= 1.0f) {
        fraccion = 0.0f;
        anterior = siguiente;
        if (++siguiente >= numPuntos) siguiente = 1;
    } else {
        fraccion = f;
    }
    // At fraction 0.25 between points 0.6 and 0.4 the value is 0.75 x 0.6 + 0.25 x 0.4 = 0.55.
    valor = (1.0f - fraccion) * puntos[anterior] + fraccion * puntos[siguiente];
}

void CMeteo::Limpia() {
    m_contador = 0;
    m_tipo = NIEBLA;
    m_sonidoLluvia = -1;
    m_primerTickLluvia = PRIMER_TICK_LLUVIA;
    m_fila = m_paso = m_tickPaso = 0;
    // 200 lies above both the lit window and the re-flash window, so a new clock stays dark until
    // the first pattern step draws a low value.
    m_rayo = RAYO_INICIAL;
    m_reflashes = 0;
    m_curvaA = CCurva{};
    m_curvaB = CCurva{};
}

int32_t CMeteo::Init(int32_t escenario, bool enCinematica) {
    Limpia();
    m_escenario = escenario;
    m_bEnCinematica = enCinematica;
    m_bConstruido = m_bActivo = true;
    m_aleatorio.Set("METEOSAT");
    CargaSonidos();
    return 0;
}

void CMeteo::CargaSonidos() {
    // A mission's descriptions are made before the world's sound manager runs: then the first
    // lightning step loads them, as it does after a saved game is read, so both games hold alike.
    CMundo* mundo = GetMundo();
    CGestorSonidosFisicos* sonidos = mundo ? mundo->GetGestorSonidos() : nullptr;
    // Returning with the flag still clear makes PasoRayos try again at its next tick.
    if (!sonidos || !sonidos->IsInicializado()) return;
    for (const char* c : {"LLV1", "TRN1", "TRN2", "TRN3"})
        LoadSonido(CodigoSonido(c));
    m_bSonidosCargados = true;
}

void CMeteo::TomaTablas() {
    m_curvaA.puntos = m_curvaB.puntos = nullptr;
    m_curvaA.numPuntos = m_curvaB.numPuntos = 0;
    if (m_tipo != NIEVE) return;
    m_curvaA.puntos = NIEVE_A;
    m_curvaA.numPuntos = PUNTOS_A;
    m_curvaB.puntos = NIEVE_B;
    m_curvaB.numPuntos = PUNTOS_B;
}

void CMeteo::SetModo(int32_t tipo) {
    m_tipo = tipo;
    TomaTablas();
}

void CMeteo::Desactiva() {
    if (!m_bActivo) return;
    m_curvaA.valor = 0.0f;
    // A held rain sound is not stopped here; the next Update that is not paused does it.
    m_bActivo = false;
}

void CMeteo::Free() {
    m_bConstruido = false;
}

void CMeteo::Update() {
    if (!m_bConstruido) return;
    if (!m_bEnCinematica && s_cinematica && s_cinematica()) return;
    if (!m_bActivo) {
        if (m_sonidoLluvia != -1) {
            StopSonido(m_sonidoLluvia);
            m_sonidoLluvia = -1;
        }
        return;
    }
    m_contador = PasoSaturado(m_contador);
    if (m_tipo == NIEVE) {
        m_curvaA.Avanza(PASO_A);
        m_curvaB.Avanza(PASO_B);
    } else if (m_tipo == LLUVIA || m_tipo == LLUVIA_FUERTE) {
        PasoRayos();
    }
}

void CMeteo::PasoRayos() {
    if (!m_bSonidosCargados) CargaSonidos();
    ++m_rayo;
    const int32_t fila = m_fila;
    if (++m_tickPaso >= TICKS_PASO[fila]) {
        m_tickPaso = 0;
        if (++m_paso >= PASOS_FILA[fila]) {
            m_paso = 0;
            m_fila = (m_fila + 1) % 4;
        }
        // A draw of 0 to 7 then climbs by one per tick, so the light comes 4 to 11 ticks after the
        // step: from 7 it reaches 11 in four.
        m_rayo = int32_t(m_aleatorio.Next() & 7);
    }
    // Values 11 to 14 may fall back for another flash, with 85% chance per tick. The count returns
    // to zero only in Limpia, or is replaced by a read, so four is the limit for the whole run of
    // the clock.
    if (m_rayo > 10 && float(m_rayo) < 14.5f && m_reflashes < MAX_REFLASHES) {
        const float r = float(m_aleatorio.Next()) / float(CAleatorio::GetMax());
        if (r >= 0.15f) {
            ++m_reflashes;
            // The scaled draw stays below 3, so the result is 10, 11 or 12: 10 lights up on the
            // next tick, the others at once.
            m_rayo = 10 + int32_t(float(m_aleatorio.Next()) * 2.98f / float(CAleatorio::GetMax()) + 0.01f);
        }
    }
    if (m_rayo == RAYO_ENCENDIDO) plat::Traza("Meteo %d: relampago (tick %d)", int(m_escenario), int(m_contador));
}

int32_t CMeteo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Limpia();
        m_bConstruido = false;
    }
    // A local copy carries the flag, so a read that fails halfway leaves the clock unbuilt and
    // Update ignores it.
    bool construido = m_bConstruido;
    if (SerializeBool(e, &construido, f) != 0) return 1;
    if (!construido) return 0;
    int32_t r = SerializeI32(e, &m_contador, f) | SerializeI32(e, &m_tipo, f) | SerializeI32(e, &m_escenario, f) |
                SerializeI32(e, &m_sonidoLluvia, f) | SerializeI32(e, &m_primerTickLluvia, f) |
                SerializeBool(e, &m_bActivo, f) | SerializeBool(e, &m_bEnCinematica, f) |
                SerializeI32(e, &m_rayo, f) | SerializeI32(e, &m_reflashes, f) | SerializeI32(e, &m_fila, f) |
                SerializeI32(e, &m_paso, f) | SerializeI32(e, &m_tickPaso, f);
    if (r) return 1;
    // No rain sound is held across a save: a handle in the file would reach the sound system unchecked.
    if (!e && (m_sonidoLluvia != -1 || m_contador < 0 || m_tipo < NIEBLA || m_tipo > LLUVIA_FUERTE ||
               m_fila < 0 || m_fila > 3 || m_paso < 0 || m_paso >= PASOS_FILA[m_fila] || m_tickPaso < 0 ||
               m_tickPaso >= TICKS_PASO[m_fila] || m_reflashes < 0 || m_reflashes > MAX_REFLASHES))
        return 1;
    if (Curva(e, &m_curvaA, PUNTOS_A, f) != 0 || Curva(e, &m_curvaB, PUNTOS_B, f) != 0) return 1;
    uint32_t estado = m_aleatorio.GetEstado();
    if (SerializeU32(e, &estado, f) != 0) return 1;
    if (!e) {
        m_aleatorio.SetEstado(estado);
        m_bSonidosCargados = false;
        TomaTablas();
        m_bConstruido = true;
    }
    return 0;
}
